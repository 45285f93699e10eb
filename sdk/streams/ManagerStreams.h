#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/quillbex/ReceiveHandlers.h"
#include "sdk/quillbex/StreamProperties.h"

namespace Quillbex {
class Stream;
}

namespace Vantrix::V0 {

// The two framework streams of one stream manager: the live stream and the player stream
// that replays a recorded folder, both opened lazily through the core manager's session with
// the manager's frame receiver registered on them, plus the three flags that gate them: the
// SDK's pause (no live stream is opened or written while paused), the latched open failure,
// and whether a recording plays.
//
// Threads: main thread only. The frame receiver runs on the framework's thread with the
// stream it came from; it must not call into this object. Closing a stream returns only when
// no receiver of it runs any more (Quillbex::Stream::Dispose), so the receiver may use its
// manager until the manager's streams are closed.
//
// Ownership: this object owns both streams; callers get shared references for the duration
// of a call and never keep them across frames.
class ManagerStreams {
public:
    // What a failure to open (or to prepare) the live stream does.
    enum class OpenFailure {
        // The exception reaches the caller; a stream opened before the failing step is closed
        // again, so the next access tries anew (colour, SLAM, plane, mesh managers).
        ReachesCaller,
        // Logged once (ManagerLog::Caught) and latched: Live() gives the stream as it is (none
        // when the open failed, the half-prepared stream otherwise) and tries nothing more
        // until ClearOpenFailure (the ToF manager's StopStream).
        LoggedOnce,
    };

    struct Config {
        std::string_view streamKey;
        std::string_view playerKey;
        OpenFailure openFailure = OpenFailure::ReachesCaller;
        // Read the core manager's core stream before opening the live stream (its permission
        // wait and device profile come first); the scene managers open on the session only.
        bool coreStreamFirst = true;
        // Registered on both streams; called on the framework's thread for every frame.
        Quillbex::FrameReceiveHandler receiver = {};
        // Run on a newly opened stream before the receiver is registered (main thread).
        std::function<void(Quillbex::Stream& live)> prepareLive = {};
        std::function<void(Quillbex::Stream& player)> preparePlayer = {};
    };

    // The three attempts of a playback start (PreparePlayback).
    struct Playback {
        std::shared_ptr<Quillbex::PlayProperty> play = {};
        // Reads a record from the player stream after the play request; an ApiException means
        // the recording is not ready: the attempt failed.
        std::function<void(Quillbex::Stream& player)> probe = {};
        // A failed attempt's line "Start playback failed. Trying again " goes to the debug
        // file (SDKDebug, Save) as well as at Debug.
        bool logToDebugFile = false;
    };

    explicit ManagerStreams(Config config);
    ~ManagerStreams();
    ManagerStreams(const ManagerStreams&) = delete;
    ManagerStreams& operator=(const ManagerStreams&) = delete;

    // The live stream, opened on first use unless paused or latched; none while paused.
    std::shared_ptr<Quillbex::Stream> Live();
    // The key the live stream opens under from now on, for a manager whose stream depends on a
    // setting (the hand manager's NN library); the stream held, if any, is not touched.
    void LiveKey(std::string_view key) { config_.streamKey = key; }
    std::string_view LiveKey() const { return config_.streamKey; }
    // The live stream without opening it.
    const std::shared_ptr<Quillbex::Stream>& HeldLive() const { return live_; }
    // The live stream exists and is started (opens nothing).
    bool LiveStarted() const;
    // Holds a stream opened elsewhere as the live stream (the ToF device probe, which opens
    // without preparation or receiver); the one held before must have been closed.
    void HoldLive(std::shared_ptr<Quillbex::Stream> stream) { live_ = std::move(stream); }

    // The player stream, opened on first use (no pause check); an open failure reaches the
    // caller and nothing is kept.
    std::shared_ptr<Quillbex::Stream> Player();
    const std::shared_ptr<Quillbex::Stream>& HeldPlayer() const { return player_; }
    bool PlayerStarted() const;

    // The stream a property read goes to: none while paused and not playing; the started
    // player stream while a recording plays; else the live stream (opened if needed).
    std::shared_ptr<Quillbex::Stream> ReadTarget();

    // Up to three attempts: take the player stream (opened if needed), write the play
    // request, run the probe. A probe failing with Quillbex::ApiException is logged, the
    // player stream disposed and forgotten, and the next attempt made; any other exception,
    // and a refused play request, reach the caller. The player stream of the attempt that
    // succeeded, not yet started; none after three failed attempts (IsPlaying unchanged).
    std::shared_ptr<Quillbex::Stream> PreparePlayback(const Playback& playback);

    // Disposes the live stream (without stopping it) and forgets it.
    void CloseLive();
    // Clears IsPlaying, disposes the player stream and forgets it (nothing without one).
    void ClosePlayer();
    // Both, the live stream first. A failure to dispose reaches the caller after both were
    // tried and forgotten.
    void Close();

    // The SDK's pause: clears IsUnPaused; a started live stream is stopped through `stop` (the
    // manager's StopStream, which raises its events) and then, started or not, disposed. True
    // when the live stream was started (the resume starts it again).
    bool PauseLive(const std::function<void()>& stop);

    // false from the SDK's pause (the core manager's PauseStream) to its resume.
    bool IsUnPaused() const { return isUnPaused_; }
    void IsUnPaused(bool value) { isUnPaused_ = value; }
    bool IsPlaying() const { return isPlaying_; }
    void IsPlaying(bool value) { isPlaying_ = value; }
    bool OpenFailed() const { return streamOpenErrorOccured_; }
    void ClearOpenFailure() { streamOpenErrorOccured_ = false; }

private:
    // Opens `key` into `slot` (set as soon as the stream is open), prepares it and registers
    // the receiver.
    void OpenInto(std::shared_ptr<Quillbex::Stream>& slot, std::string_view key, bool coreStreamFirst,
                  const std::function<void(Quillbex::Stream&)>& prepare);
    // The same, all or nothing: a stream whose preparation failed is closed again.
    std::shared_ptr<Quillbex::Stream> OpenWhole(std::string_view key, bool coreStreamFirst,
                                                const std::function<void(Quillbex::Stream&)>& prepare);

    Config config_;
    bool isUnPaused_ = true;
    bool streamOpenErrorOccured_ = false;
    bool isPlaying_ = false;
    std::shared_ptr<Quillbex::Stream> live_;
    std::shared_ptr<Quillbex::Stream> player_;
};

}  // namespace Vantrix::V0

#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/core/Published.h"
#include "engine/scene/Coroutine.h"
#include "sdk/core/IStreamStoppable.h"
#include "sdk/core/Singleton.h"
#include "sdk/core/Utils.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/quillbex/Channel.h"
#include "sdk/quillbex/RawData.h"
#include "sdk/quillbex/Stream.h"
#include "sdk/quillbex/StreamProperties.h"
#include "sdk/quillbex/FrameProperties.h"
#include "sdk/streams/ManagerHelpers.h"
#include "sdk/streams/ManagerLog.h"
#include "sdk/streams/ManagerStreams.h"
#include "sdk/streams/NewestFrame.h"
#include "sdk/streams/PlaybackRequest.h"
#include "sdk/streams/StreamEvents.h"

namespace Vantrix::V0 {

// The frame of a scene stream manager (SLAM, plane, mesh): a scene singleton that owns a live
// framework stream and a player stream, opens them lazily through the core manager's session,
// starts and stops the live stream, replays recorded folders on the player stream, parses
// every frame's first channel on the framework's thread, raises class-wide events with
// per-instance forwarders, registers with the core manager (which pauses, resumes and
// disposes it), pauses with the application, and routes typed property records to and from
// its streams.
//
// Writing a manager:
//
//     class VantrixPlaneManager
//         : public StreamManager<VantrixPlaneManager, std::shared_ptr<AlgorithmConfigProperty>,
//                                Engine::Event<void(VantrixPlaneManager*,
//                                                   std::shared_ptr<AlgorithmConfigProperty>)>> {
//     public:
//         static constexpr std::string_view StreamKey = "vantrix_plane_camera2_stream";
//         static constexpr std::string_view StreamPlayerKey = "player_plane_stream";
//         std::shared_ptr<const Plane::PlaneData> PlaneData() const { return data_.load(); }
//     protected:
//         void ParseChannel(const Quillbex::RawData& raw) override {
//             data_.store(std::make_shared<const Plane::PlaneData>(raw));  // throws if malformed
//         }
//         void ReadPlaybackProbe(Quillbex::Stream& player) override {
//             player.GetProperty<AlgorithmConfigProperty>();
//         }
//         void BeforeStart(const std::shared_ptr<AlgorithmConfigProperty>& config) override;
//         bool ReadyToAutoStart() override;   // the ToF stream runs
//     private:
//         Engine::Published<const Plane::PlaneData> data_;
//     };
//
// Template arguments: `Derived` the manager (public static constexpr std::string_view
// StreamKey and StreamPlayerKey); `StartArgument` what StartStream takes (a default-built
// value means "none": a null pointer or an empty Ref); `StartedEvent` the type of
// OnStreamStarted, taking the sender alone or the sender and the start argument.
//
// Threads: everything runs on the main thread except the frame receiver, which runs on the
// framework's thread: it takes the newest frame, calls ParseChannel with the frame's first
// channel, gives the frame back and raises OnFrameArrived there. ParseChannel must publish its
// data object whole (one store of a new or no-longer-read object, for example into an
// Engine::Published) and must not touch scene objects. The manager takes no lock; OnFrameArrived
// handlers that touch scene objects post to the main thread.
//
// Ownership and lifetime: the manager owns both streams. The live stream is disposed by
// PauseStream and Dispose, the player stream only by a failed playback attempt; both are
// closed in OnDestroy before the singleton unregisters, and closing waits for a running frame
// receiver, so no frame reaches a destroyed manager. Data objects are shared with readers by
// reference and never changed after they are published.
//
// Failures: opening a stream, starting it and reading or writing a property throw
// Quillbex::ApiException to the caller, and nothing is latched: the next call tries again
// (a stream whose preparation failed is closed again). A frame that fails to parse (or to be
// given back) is logged by LogCallbackFailure; the previous data object stays published and
// OnFrameArrived is not raised. Playback retries a failing probe read three times in all.
// While paused by the SDK, reads answer none (unless a recording plays) and writes are dropped
// without report.
template <class Derived, class StartArgument = std::nullptr_t,
          class StartedEvent = Engine::Event<void(Derived* sender)>>
class StreamManager : public Singleton<Derived>,
                      public IStreamStoppable,
                      public StreamEvents<Derived, StartedEvent> {
public:
    using Events = StreamEvents<Derived, StartedEvent>;
    using Events::OnFrameArrived;
    using Events::OnStreamStarted;
    using Events::OnStreamStopped;

    // Editor-set: start the live stream by itself when the component first runs (AutoStart).
    bool autoStart = false;

    // --- Streams (main thread) -----------------------------------------------------------
    // The live stream, opened on first use; none while paused by the SDK. A manager that
    // keeps it private redeclares it under `private:` (using Base::Stream).
    std::shared_ptr<Quillbex::Stream> Stream() { return streams_.Live(); }
    // The live stream exists and is started (opens nothing).
    bool IsStreamActive() const { return streams_.LiveStarted(); }
    // The player stream, opened on first use.
    std::shared_ptr<Quillbex::Stream> StreamPlay() { return streams_.Player(); }
    // A recording is being replayed: set by a successful StartPlayback(path) or by the start
    // inside StartPlayback(), cleared only by StopPlayback().
    bool IsPlaying() const { return streams_.IsPlaying(); }

    // --- Starting and stopping (main thread; events on the caller's thread) ---------------
    // Nothing when the live stream runs. Stops a running playback first, runs BeforeStart,
    // starts the live stream (opening it) and raises OnStreamStarted.
    void StartStream() { StartStream(StartArgument{}); }
    void StartStream(StartArgument argument);
    // Stops a started live stream, runs StopExtra and raises OnStreamStopped; clears the open
    // failure in every case. The stream stays open; IsPlaying is not changed.
    void StopStream();
    // Replays through the live stream itself: writes a 15/1 frame rate to it and starts it;
    // then IsPlaying (nothing more when it already ran).
    void StartPlayback();
    // Replays the recorded folder `path` (a phone path) on the player stream: refused with the
    // Error line "path <path> contained symlink" when the folder is missing or holds a symbolic
    // link; else PlaybackExtra, three attempts of the play request and the probe read, and on
    // success the player starts, IsPlaying is set and OnStreamStarted raised (with a none
    // start argument). The live stream is left as it is.
    void StartPlayback(const std::string& path);
    // StopExtra; stops a started player stream and raises OnStreamStopped, else StopStream();
    // then clears IsPlaying. The player stream stays open.
    void StopPlayback();

    // --- Properties (main thread) ----------------------------------------------------------
    // Reads go to the started player stream while a recording plays, else to the live stream
    // (opened if needed); none without a framework call while paused and not playing. Read
    // buffer: Derived::DefaultBufferSize<P>() (1,024 bytes unless the manager redeclares it
    // as a public static constexpr template), or the caller's. A manager that answers a
    // record from elsewhere redeclares the three forms and calls Base:: for the others.
    template <class P>
    std::shared_ptr<P> GetProperty() {
        return GetProperty<P>(std::make_shared<P>());
    }
    template <class P>
    std::shared_ptr<P> GetProperty(std::shared_ptr<P> value) {
        return GetProperty<P>(std::move(value), Derived::template DefaultBufferSize<P>());
    }
    template <class P>
    std::shared_ptr<P> GetProperty(std::shared_ptr<P> value, std::size_t bufferSize);
    // FilterWrite first (also while paused); then, unless paused, the record is written to the
    // live stream (opened if needed). Writes never go to the player stream.
    template <class P>
    void SetProperty(std::shared_ptr<P> value);
    // The live stream's property keys; empty while paused.
    std::vector<std::string> GetPropertyList();

    template <class P>
    static constexpr std::size_t DefaultBufferSize() {
        return Quillbex::Stream::DefaultPropertyBufferSize;
    }

    // --- The core manager's calls (IStreamStoppable) --------------------------------------
    // Stops a started live stream (OnStreamStopped), remembers that it ran, disposes it; no
    // stream is opened or written until UnpauseStream. The player stream is not touched.
    void PauseStream() override;
    // Starts the live stream again (a new one) when it ran at the pause.
    void UnpauseStream() override;
    // Logs "<Manager>.Dispose()" at Debug and disposes the live stream without stopping it.
    void Dispose() override;

protected:
    StreamManager();

    // Registers with the core manager and, with autoStart, runs AutoStart.
    void Start() override;
    // The application goes to the background: a started live stream is stopped (it stays
    // open); coming back starts it again.
    void OnApplicationPause(bool paused) override;
    // Closes both streams (waiting for a running frame receiver), then unregisters.
    void OnDestroy() override;

    // --- What each manager adds ------------------------------------------------------------
    // Framework thread: parses the frame's first channel and publishes the data object.
    // Throw on a malformed record: the frame is then dropped and logged.
    virtual void ParseChannel(const Quillbex::RawData& firstChannel) = 0;
    // Main thread: the probe read of a playback attempt on the player stream; an
    // ApiException makes the attempt fail.
    virtual void ReadPlaybackProbe(Quillbex::Stream& player) = 0;
    // Main thread, before the live stream starts (the writes that go with a start).
    virtual void BeforeStart(const StartArgument& argument) { (void)argument; }
    // Raises OnStreamStarted; by default with the sender, or the sender and the argument.
    virtual void RaiseStreamStarted(const StartArgument& argument);
    // After StopStream stopped a started stream (before OnStreamStopped), and first in
    // StopPlayback.
    virtual void StopExtra() {}
    // Before the attempts of StartPlayback(path).
    virtual void PlaybackExtra() {}
    // Before every write (also while paused); false drops the record without report.
    virtual bool FilterWrite(const Quillbex::IBaseProperty& value) {
        (void)value;
        return true;
    }
    // A frame that failed; by default "{type} : {message}\n{stack}" at Debug.
    virtual void LogCallbackFailure(const std::exception& e) { Debug(Utils::DescribeException(e)); }
    // The automatic start, a routine on this component: by default it asks ReadyToAutoStart
    // once per frame (from the first run on) and then runs StartStream() on the instance.
    virtual Engine::Routine AutoStart();
    virtual bool ReadyToAutoStart() { return true; }

    // The failed attempts of StartPlayback(path) also go to the debug file.
    bool playbackFailuresToDebugFile = false;

    ManagerStreams& Streams() { return streams_; }
    const ManagerStreams& Streams() const { return streams_; }
    bool IsStreamPausing() const { return isStreamPausing_; }
    bool StartingPlayback() const { return startingPlayback_; }

private:
    Derived* Self() { return static_cast<Derived*>(this); }
    void StreamCallBack(Quillbex::Stream& stream);

    ManagerStreams streams_;
    bool isStreamPausing_ = false;
    bool startingPlayback_ = false;
};

// --- Implementation ------------------------------------------------------------------------

template <class D, class A, class E>
StreamManager<D, A, E>::StreamManager()
    : streams_(ManagerStreams::Config{
          .streamKey = D::StreamKey,
          .playerKey = D::StreamPlayerKey,
          .openFailure = ManagerStreams::OpenFailure::ReachesCaller,
          .coreStreamFirst = false,
          .receiver = [this](Quillbex::Stream& stream) { StreamCallBack(stream); },
      }) {}

template <class D, class A, class E>
void StreamManager<D, A, E>::StartStream(A argument) {
    if (streams_.LiveStarted()) return;
    if (streams_.PlayerStarted()) StopPlayback();
    BeforeStart(argument);
    std::shared_ptr<Quillbex::Stream> stream = streams_.Live();
    if (!stream) return;  // paused by the SDK: nothing to start
    stream->Start();
    if (startingPlayback_) streams_.IsPlaying(true);
    RaiseStreamStarted(argument);
}

template <class D, class A, class E>
void StreamManager<D, A, E>::RaiseStreamStarted(const A& argument) {
    if constexpr (std::is_invocable_v<const E&, D*>) {
        (void)argument;
        OnStreamStarted(Self());
    } else {
        OnStreamStarted(Self(), argument);
    }
}

template <class D, class A, class E>
void StreamManager<D, A, E>::StopStream() {
    if (streams_.LiveStarted()) {
        streams_.HeldLive()->Stop();
        StopExtra();
        OnStreamStopped(Self());
    }
    streams_.ClearOpenFailure();
}

template <class D, class A, class E>
void StreamManager<D, A, E>::StartPlayback() {
    if (std::shared_ptr<Quillbex::Stream> stream = streams_.Live()) {
        Quillbex::FrameRateProperty rate;
        rate.Num = 15;
        stream->SetProperty(rate);
    }
    startingPlayback_ = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{startingPlayback_};
    StartStream();
}

template <class D, class A, class E>
void StreamManager<D, A, E>::StartPlayback(const std::string& path) {
    if (!PlaybackRequest::CheckFolder(path)) return;
    PlaybackExtra();
    std::shared_ptr<Quillbex::Stream> player = streams_.PreparePlayback({
        .play = PlaybackRequest::For(path),
        .probe = [this](Quillbex::Stream& s) { ReadPlaybackProbe(s); },
        .logToDebugFile = playbackFailuresToDebugFile,
    });
    if (!player) return;
    player->Start();
    streams_.IsPlaying(true);
    RaiseStreamStarted(A{});
}

template <class D, class A, class E>
void StreamManager<D, A, E>::StopPlayback() {
    StopExtra();
    if (streams_.PlayerStarted()) {
        streams_.HeldPlayer()->Stop();
        OnStreamStopped(Self());
    } else {
        StopStream();
    }
    streams_.IsPlaying(false);
}

template <class D, class A, class E>
template <class P>
std::shared_ptr<P> StreamManager<D, A, E>::GetProperty(std::shared_ptr<P> value, std::size_t bufferSize) {
    static_assert(std::is_base_of_v<Quillbex::IBaseProperty, P>, "a property record");
    std::shared_ptr<Quillbex::Stream> stream = streams_.ReadTarget();
    if (!stream) return nullptr;
    if (!value) value = std::make_shared<P>();
    stream->GetProperty(value->Key(), value, bufferSize);
    return value;
}

template <class D, class A, class E>
template <class P>
void StreamManager<D, A, E>::SetProperty(std::shared_ptr<P> value) {
    static_assert(std::is_base_of_v<Quillbex::IBaseProperty, P>, "a property record");
    if (!value) throw std::invalid_argument("Value cannot be null. (Parameter 'value')");
    if (!FilterWrite(*value) || !streams_.IsUnPaused()) return;
    if (std::shared_ptr<Quillbex::Stream> stream = streams_.Live()) stream->SetProperty(value);
}

template <class D, class A, class E>
std::vector<std::string> StreamManager<D, A, E>::GetPropertyList() {
    if (!streams_.IsUnPaused()) return {};
    std::shared_ptr<Quillbex::Stream> stream = streams_.Live();
    return stream ? stream->GetPropertyList() : std::vector<std::string>{};
}

template <class D, class A, class E>
void StreamManager<D, A, E>::PauseStream() {
    isStreamPausing_ = streams_.PauseLive([this] { StopStream(); });
}

template <class D, class A, class E>
void StreamManager<D, A, E>::UnpauseStream() {
    streams_.IsUnPaused(true);
    // The flag stays set: an application pause that follows restarts what ran.
    if (isStreamPausing_ && !streams_.LiveStarted()) StartStream();
}

template <class D, class A, class E>
void StreamManager<D, A, E>::Dispose() {
    Debug(ManagerLog::ClassName(typeid(D)) + ".Dispose()");
    streams_.CloseLive();
}

template <class D, class A, class E>
void StreamManager<D, A, E>::Start() {
    Core().AddSubManager(this);
    if (autoStart) this->StartCoroutine(AutoStart());
}

template <class D, class A, class E>
Engine::Routine StreamManager<D, A, E>::AutoStart() {
    while (!ReadyToAutoStart()) co_await Engine::WaitForNextFrame{};
    if (D* instance = Singleton<D>::Instance()) instance->StartStream();
}

template <class D, class A, class E>
void StreamManager<D, A, E>::OnApplicationPause(bool paused) {
    if (paused) {
        if (streams_.LiveStarted()) {
            StopStream();
            isStreamPausing_ = true;
        }
    } else if (isStreamPausing_) {
        StartStream();
        isStreamPausing_ = false;
    }
}

template <class D, class A, class E>
void StreamManager<D, A, E>::OnDestroy() {
    // Closed first: the frame receiver reads the singleton's registration, which is changed
    // only when no receiver can run any more.
    try {
        streams_.Close();
    } catch (const std::exception& e) {
        ManagerLog::Frame(e);
    }
    Singleton<D>::OnDestroy();
}

template <class D, class A, class E>
void StreamManager<D, A, E>::StreamCallBack(Quillbex::Stream& stream) {
    if (!Singleton<D>::Instantiated()) return;
    try {
        NewestFrame::Use(stream, [this](Quillbex::Frame& frame) {
            const auto& channels = frame.Channels();
            if (channels.empty()) throw std::out_of_range("the frame has no channel");
            ParseChannel(channels.front()->GetRawData());
        });
        OnFrameArrived(Self());
    } catch (const std::exception& e) {
        LogCallbackFailure(e);
    } catch (...) {
        Debug("a frame failed with an exception of an unknown type");
    }
}

}  // namespace Vantrix::V0

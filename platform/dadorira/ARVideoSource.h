#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/dadorira/ARCameraFeed.h"

namespace Engine {
class RenderTexture;
class VideoDecoder;
}  // namespace Engine

namespace Platform::DaDorira {

// The player states of a video source.
enum class VideoPlayerState { Created, Ready, Playing, Paused, Ended, Stopped, Error };

// A video file played to the session in place of its camera: while it plays, the session's
// frames carry the video's pictures, and its trackers (bodies, planes, ...) follow the world the
// video was filmed in at the time of each picture. The stand-in can follow only what it can see
// the ground truth of, so a video must be a recording of the simulated camera
// (kvar::device::CameraVideoRecorder): an MP4 with its CameraVideoSidecar beside it.
//
// The path is a phone path (under the device root), a path relative to StreamingAssets or a
// host path, with "file://" dropped (as the engine's video players take them); the video is
// opened read-only and only as a regular file, never through a symbolic link in the phone's
// storage. A file that is missing, unreadable or refused puts the player into Error with one
// log line ("DA Dorira: the video source 'PATH' couldn't be opened: REASON"); it then shows
// nothing and the session keeps its camera.
//
// Playback runs on the session clock: Start shows the first picture at the next update, each
// update shows the picture due by the time played since, Pause holds the picture shown (the
// session then gets no new frames), and at the end the last picture stays (Ended). Decoding
// happens in the session's update, on the main thread. Main thread only.
class ARVideoSource : public ARCameraFeed, public std::enable_shared_from_this<ARVideoSource> {
public:
    // A source on the current session; throws DaDoriraException SessionNotCreated without one.
    static std::shared_ptr<ARVideoSource> Create(const std::string& path);
    ~ARVideoSource() override;

    // Opens the video and its sidecar (Ready), or reports why not (Error). Once.
    void Initialize();
    // Attaches the source to the session and plays from the first picture (from Ready, Ended or
    // Stopped).
    void Start();
    // Playing -> Paused and back; otherwise nothing.
    void Pause();
    void Resume();
    // Detaches the source: the session shows its camera again.
    void Stop();

    VideoPlayerState State() const { return state_; }
    const std::string& Path() const { return path_; }
    // Why the player is in Error; empty otherwise.
    const std::string& ErrorText() const { return error_; }
    // Seconds of the video played so far.
    double PlayedSeconds() const { return played_; }

    std::optional<Picture> PictureAt(double sessionSeconds) override;

    explicit ARVideoSource(std::string path);  // use Create

private:
    void Fail(const std::string& reason);
    bool Open(std::string& error);

    std::string path_;
    VideoPlayerState state_ = VideoPlayerState::Created;
    std::string error_;
    struct Playback;
    std::unique_ptr<Playback> p_;
    double played_ = 0;
    std::optional<double> lastSessionSeconds_;
    std::optional<Picture> shown_;
};

}  // namespace Platform::DaDorira

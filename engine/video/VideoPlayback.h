#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/video/VideoDecoder.h"

namespace Engine {

class GameObject;
class RenderTexture;

// The playing side of a video shared by the engine's player and the plugin's: a decoder, the
// texture its frames go into and a play head in seconds that moves on the engine clock. At the
// end a looping video starts again from 0; otherwise it stops there with the last frame shown
// and the time at the length. Main thread only.
class VideoPlayback {
public:
    // `who` names the player in log lines ("VideoPlayer on \"Screen\"").
    explicit VideoPlayback(std::string who);

    // Where a player's path is on this machine: "file://" is dropped; an absolute phone path
    // whose file exists under the device root (DeviceStorage) is that file, another absolute
    // path is taken as is, a relative one lies under the package's StreamingAssets.
    static std::string HostPathOf(const std::string& url);

    // Opens a host file; a failure logs one line ("<who>: 'path' couldn't be opened: why")
    // and leaves the playback closed.
    bool Open(const std::string& hostPath);
    void Close();
    bool isOpen() const { return decoder_.isOpen(); }
    const std::string& path() const { return path_; }

    void Play();
    void Pause() { playing_ = false; }
    // Not playing, back at 0 with the first frame shown.
    void Stop();
    bool isPlaying() const { return playing_; }
    bool looping = false;

    double time() const { return time_; }
    // Moves the play head (clamped to 0..length) and shows the frame there.
    void Seek(double seconds);
    double length() const { return decoder_.duration(); }
    int width() const { return decoder_.width(); }
    int height() const { return decoder_.height(); }

    // Moves the play head by `seconds` while playing and shows the frame due.
    void Advance(double seconds);
    // Called when the end is reached (each pass of a loop).
    std::function<void()> onEnd;

    // The frames: a render texture (no depth) of the video's size, 1 x 1 until one is open,
    // rows top first (see VideoDecoder).
    const std::shared_ptr<RenderTexture>& texture() const { return texture_; }
    // Makes the object's first renderer (its material's main texture) or, without one, its
    // first raw image show the texture, the right way up.
    void ShowOn(GameObject& object) const;

private:
    void Show();

    std::string who_;
    std::string path_;
    VideoDecoder decoder_;
    std::shared_ptr<RenderTexture> texture_;
    double time_ = 0;
    bool playing_ = false;
};

}  // namespace Engine

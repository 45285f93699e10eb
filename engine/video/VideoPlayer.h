#pragma once

#include <string>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/video/VideoPlayback.h"

namespace Engine {

// The engine's video player: plays `url` (see VideoPlayback::HostPathOf) into a texture shown
// by the object's renderer or raw image, advancing with the engine clock (scaled time) in
// Update. Setting the url prepares it at once; a file that cannot be opened logs one line and
// leaves the player unprepared. Main thread only.
class VideoPlayer : public Component {
public:
    static void DeclareFields(FieldList<VideoPlayer>& f) {
        f.Field("url", &VideoPlayer::url_)
            .Field("isLooping", &VideoPlayer::looping_)
            .Field("playOnAwake", &VideoPlayer::playOnAwake);
    }
    // Play when the player becomes enabled (and prepared).
    bool playOnAwake = true;

    const std::string& url() const { return url_; }
    void url(std::string value);
    // Opens the url when it is not open yet; isPrepared tells the outcome.
    void Prepare();
    bool isPrepared() const { return playback_.isOpen(); }

    void Play();
    void Pause() { playback_.Pause(); }
    void Stop() { playback_.Stop(); }
    bool isPlaying() const { return playback_.isPlaying(); }
    bool isLooping() const { return looping_; }
    void isLooping(bool value) { looping_ = value; playback_.looping = value; }

    // Seconds; setting the time seeks.
    double time() const { return playback_.time(); }
    void time(double seconds) { playback_.Seek(seconds); }
    double length() const { return playback_.length(); }
    const std::shared_ptr<RenderTexture>& texture() const { return playback_.texture(); }

    // Raised on the main thread when the end is reached (each pass of a loop).
    Event<void(VideoPlayer&)> loopPointReached;

    VideoPlayer();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    std::string url_;
    bool looping_ = false;
    VideoPlayback playback_;
    bool opened_ = false;  // url_ tried
};

}  // namespace Engine

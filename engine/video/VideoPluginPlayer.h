#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/video/VideoPlayback.h"

namespace Engine {

// The video player plugin's form of the same playback: times in milliseconds, opening
// without starting, loop off unless set. Frames go into `texture()`, shown by the object's
// renderer or raw image, and advance with the engine clock in Update. Main thread only.
class VideoPluginPlayer : public Component {
public:
    static void DeclareFields(FieldList<VideoPluginPlayer>& f) { f.Field("loop", &VideoPluginPlayer::loop_); }

    // Opens a file by absolute path (VideoPlayback::HostPathOf), playing it when `autoPlay`.
    // False (logged) when it cannot be opened.
    bool Load(const std::string& path, bool autoPlay = false);
    void Play() { playback_.Play(); }
    void Pause() { playback_.Pause(); }
    // Not playing, back at 0.
    void Stop() { playback_.Stop(); }
    void SetLoop(bool loop) { loop_ = loop; playback_.looping = loop; }
    bool IsPlaying() const { return playback_.isPlaying(); }
    std::int64_t GetCurrentTimeMs() const;
    void SeekTo(std::int64_t milliseconds) { playback_.Seek(milliseconds / 1000.0); }
    std::int64_t GetDurationMs() const;
    // A file is open and its length and picture size are known.
    bool HasMediaInfo() const { return playback_.isOpen(); }
    // The path given to Load (empty when none is open).
    const std::string& CurrentPath() const { return path_; }
    const std::shared_ptr<RenderTexture>& texture() const { return playback_.texture(); }

    VideoPluginPlayer() : playback_("VideoPluginPlayer") {}

protected:
    void Awake() override { playback_.ShowOn(gameObject()); }
    void Update() override;

private:
    bool loop_ = false;
    std::string path_;
    VideoPlayback playback_;
};

}  // namespace Engine

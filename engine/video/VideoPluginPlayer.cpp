/*
 * Opens a file for the plugin-style player, moves playback on by the engine's frame time and
 * rounds the playback's seconds to whole milliseconds.
 */
#include "engine/video/VideoPluginPlayer.h"

#include <cmath>

#include "engine/runtime/Time.h"

namespace Engine {

bool VideoPluginPlayer::Load(const std::string& path, bool autoPlay) {
    // Cleared first, so that after a failed Load CurrentPath doesn't name the file loaded before.
    path_.clear();
    if (!playback_.Open(VideoPlayback::HostPathOf(path))) return false;
    path_ = path;
    playback_.looping = loop_;
    if (autoPlay) playback_.Play();
    return true;
}

std::int64_t VideoPluginPlayer::GetCurrentTimeMs() const {
    return std::llround(playback_.time() * 1000.0);
}

std::int64_t VideoPluginPlayer::GetDurationMs() const {
    return std::llround(playback_.length() * 1000.0);
}

void VideoPluginPlayer::Update() { playback_.Advance(Time::deltaTime()); }

}  // namespace Engine

/*
 * Connects a component's life cycle to a VideoPlayback: Awake attaches the texture, OnEnable may
 * start playing and Update advances the head by the scaled frame time.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace Engine {

VideoPlayer::VideoPlayer() : playback_("VideoPlayer") {
    playback_.onEnd = [this] { loopPointReached.Invoke(*this); };
}

void VideoPlayer::Awake() { playback_.ShowOn(gameObject()); }

void VideoPlayer::OnEnable() {
    if (playOnAwake && !url_.empty()) Play();
}

void VideoPlayer::url(std::string value) {
    url_ = std::move(value);
    playback_.Close();
    opened_ = false;
    Prepare();
}

void VideoPlayer::Prepare() {
    if (opened_ || url_.empty()) return;
    // Set before the attempt, so a url that failed is not opened and logged again by each Play;
    // setting the url clears it.
    opened_ = true;
    playback_.looping = looping_;
    playback_.Open(VideoPlayback::HostPathOf(url_));
}

void VideoPlayer::Play() {
    Prepare();
    playback_.looping = looping_;
    playback_.Play();
}

void VideoPlayer::Update() { playback_.Advance(Time::deltaTime()); }

}  // namespace Engine

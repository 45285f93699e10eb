/*
 * Keeps the playback state of one source: a main clip with position, start frame and pause flag,
 * plus a list of one-shots. The play calls just set that state; sound comes out when the mixer
 * calls TakeBlock, which moves each sound on by one block and describes it as a Voice. Positions
 * count clip frames, start frames count output frames.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/Console.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void AudioSource::OnEnable() {
    AudioMixer::Register(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { AudioMixer::Unregister(this); }

void AudioSource::Play() {
    if (!clip) {
        Console::LogWarning("AudioSource.Play on \"" + gameObject().name() + "\": no clip");
        return;
    }
    // After Pause the place is kept, so Play resumes; otherwise it starts over.
    if (!paused_) position_ = 0;
    paused_ = false;
    playing_ = true;
    startFrame_ = AudioMixer::nextBlockStart();
}

void AudioSource::PlayDelayed(float seconds) {
    Play();
    if (playing_ && seconds > 0)
        startFrame_ += std::llround(static_cast<double>(seconds) * AudioSettings::outputSampleRate());
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!shot) {
        Console::LogWarning("AudioSource.PlayOneShot on \"" + gameObject().name() + "\": no clip");
        return;
    }
    shots_.push_back({std::move(shot), 0, AudioMixer::nextBlockStart(), volumeScale, false});
}

void AudioSource::Stop() {
    playing_ = paused_ = false;
    position_ = 0;
    shots_.clear();
}

void AudioSource::Pause() {
    // One-shots do not look at this flag and play on.
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    startFrame_ = AudioMixer::nextBlockStart();
}

bool AudioSource::isPlaying() const { return (playing_ && !paused_) || !shots_.empty(); }

float AudioSource::time() const {
    return clip && clip->frequency() > 0 ? static_cast<float>(position_ / clip->frequency()) : 0.0f;
}

void AudioSource::time(float seconds) {
    if (!clip) return;
    position_ = std::clamp(static_cast<double>(seconds) * clip->frequency(), 0.0,
                           static_cast<double>(clip->samples()));
}

// Emits at most one voice for the block and moves the position past it. False means the sound is
// over and can be dropped.
bool AudioSource::Advance(Playing& p, std::int64_t blockStart, int frames, int rate,
                          std::vector<Voice>& out) {
    if (!p.clip || !p.clip->data() || p.clip->samples() == 0) return false;
    const int clipFrames = p.clip->samples();
    const double step = static_cast<double>(p.clip->frequency()) / rate;
    // A start before this block gives 0; a start 480 frames into it leaves that many frames
    // silent.
    const std::int64_t offset = std::max<std::int64_t>(0, p.startFrame - blockStart);
    if (offset >= frames) return true;  // still waiting for its delay
    int count = frames - static_cast<int>(offset);
    if (!p.loop) {
        // Output frames left in the clip: 2400 clip frames at step 0.5 give 4800. The small
        // subtraction keeps a rounding error from adding a frame.
        const double left = std::ceil((clipFrames - p.position) / step - 1e-9);
        if (left <= 0) return false;
        count = static_cast<int>(std::min<double>(count, left));
    }
    Voice v;
    v.samples = p.clip->data();
    v.channels = p.clip->channels();
    v.clipFrames = clipFrames;
    v.position = p.position;
    v.step = step;
    v.offset = static_cast<int>(offset);
    v.count = count;
    v.loop = p.loop;
    // Muting changes the gain alone, so the sound keeps moving on.
    v.gain = mute ? 0.0f : volume * p.volumeScale;
    out.push_back(std::move(v));
    p.position += count * step;
    if (p.loop) {
        p.position = std::fmod(p.position, static_cast<double>(clipFrames));
        return true;
    }
    return p.position < clipFrames - 1e-9;
}

void AudioSource::TakeBlock(std::int64_t blockStart, int frames, int rate, std::vector<Voice>& out) {
    if (playing_ && !paused_) {
        Playing main{clip, position_, startFrame_, 1, loop};
        bool goesOn = Advance(main, blockStart, frames, rate, out);
        position_ = main.position;
        if (!goesOn) {
            playing_ = false;
            position_ = 0;
        }
    }
    // Runs even when the main clip is paused, and drops each shot once it has ended.
    std::erase_if(shots_, [&](Playing& s) { return !Advance(s, blockStart, frames, rate, out); });
}

}  // namespace Engine

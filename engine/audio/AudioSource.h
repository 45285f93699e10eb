#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioJson.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Engine {

// Plays clips on its object, mixed by the AudioMixer in blocks that follow the engine's clock
// (unscaled time). The main thread owns every playing position: `time()` and `isPlaying()`
// change only when the mixer renders a block, in the render step of the frame. A source that
// is disabled, or whose object is inactive, is silent and keeps its position.
// Main thread only.
class AudioSource : public Component {
public:
    // Editor-set.
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    // Play the clip when the source becomes enabled on an active object.
    bool playOnAwake = true;

    static void DeclareFields(FieldList<AudioSource>& f) {
        f.Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("loop", &AudioSource::loop)
            .Field("mute", &AudioSource::mute)
            .Field("playOnAwake", &AudioSource::playOnAwake);
    }

    // Plays `clip` from the start (or from `time()` after a Pause); a playing clip restarts.
    void Play();
    // The same, heard `seconds` after the start of the next block.
    void PlayDelayed(float seconds);
    // Plays a clip once beside the main clip, at volume * volumeScale; Stop ends it too.
    void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1);
    // Stops the clip and every one-shot; the position goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    // True while the clip or a one-shot plays, or waits for its delay.
    bool isPlaying() const;
    // Seconds into the clip; setting it moves the position (clamped to the clip).
    float time() const;
    void time(float seconds);

    // The mixer's part: the voices of the next block of `frames` output frames at `rate` Hz,
    // starting at output frame `blockStart`; positions move on as if the block was heard.
    struct Voice {
        AudioClip::Samples samples;
        int channels = 1;
        int clipFrames = 0;
        double position = 0;  // clip frames
        double step = 1;      // clip frames per output frame
        int offset = 0;       // first output frame of the block it is heard in
        int count = 0;        // output frames heard
        bool loop = false;
        float gain = 1;
    };
    void TakeBlock(std::int64_t blockStart, int frames, int rate, std::vector<Voice>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playing {
        std::shared_ptr<AudioClip> clip;
        double position = 0;
        std::int64_t startFrame = 0;  // output frame from which it is heard
        float volumeScale = 1;
        bool loop = false;
    };
    bool Advance(Playing& p, std::int64_t blockStart, int frames, int rate, std::vector<Voice>& out);

    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;  // of the main clip, while stopped or paused
    std::int64_t startFrame_ = 0;
    std::vector<Playing> shots_;
};

}  // namespace Engine

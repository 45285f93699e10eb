/*
 * Holds the process-wide output rate and speaker layout in two atomics, which Reset writes and the
 * getters read from any thread. The two are stored separately, not as one unit.
 */
#include "engine/audio/AudioSettings.h"

#include <atomic>
#include <string>

#include "engine/core/Console.h"

namespace Engine {
namespace {

std::atomic<int> gRate{48000};
std::atomic<int> gMode{static_cast<int>(AudioSpeakerMode::Stereo)};

}  // namespace

int AudioSettings::outputSampleRate() { return gRate.load(); }
AudioSpeakerMode AudioSettings::speakerMode() { return static_cast<AudioSpeakerMode>(gMode.load()); }

int AudioSettings::ChannelCount(AudioSpeakerMode mode) {
    switch (mode) {
        case AudioSpeakerMode::Mono: return 1;
        case AudioSpeakerMode::Stereo:
        case AudioSpeakerMode::Prologic: return 2;
        case AudioSpeakerMode::Quad: return 4;
        case AudioSpeakerMode::Surround: return 5;
        case AudioSpeakerMode::Mode5point1: return 6;
        case AudioSpeakerMode::Mode7point1: return 8;
    }
    // Reached for an integer code outside the enum; such a layout counts as stereo.
    return 2;
}

bool AudioSettings::Reset(int sampleRate, AudioSpeakerMode mode) {
    // Checked before anything is stored, so a refused call leaves the rate and the layout as they
    // were.
    if (sampleRate < 8000 || sampleRate > 192000) {
        Console::LogError("AudioSettings.Reset: sample rate " + std::to_string(sampleRate) +
                          " is outside 8000..192000");
        return false;
    }
    gRate.store(sampleRate);
    gMode.store(static_cast<int>(mode));
    return true;
}

}  // namespace Engine

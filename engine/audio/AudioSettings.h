#pragma once

namespace Engine {

// Speaker layouts of the output, with the engine's integer codes (what a recorder is given).
enum class AudioSpeakerMode { Mono = 1, Stereo = 2, Quad = 3, Surround = 4, Mode5point1 = 5, Mode7point1 = 6, Prologic = 7 };

// The output the mixer renders: sample rate and speaker layout. Defaults: 48000 Hz, stereo.
// The getters may be read from any thread; Reset belongs to the main thread and applies from
// the next rendered block.
class AudioSettings {
public:
    static int outputSampleRate();
    static AudioSpeakerMode speakerMode();
    // Channels of a layout: mono 1, stereo and prologic 2, quad 4, surround 5, 5.1 6, 7.1 8.
    static int ChannelCount(AudioSpeakerMode mode);
    // A rate outside 8000..192000 is logged and refused (false).
    static bool Reset(int sampleRate, AudioSpeakerMode mode);
};

}  // namespace Engine

#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace Engine {

class AudioSource;
class Player;

// Mixes every enabled AudioSource into the engine's output (AudioSettings' rate and speaker
// layout) in step with the engine clock: in the render step of each frame it renders the
// output frames that the frame's unscaled time covers (1600 at 48 kHz and 30 frames per
// second), so a run hears the same samples every time.
//
// Each block is mixed on the audio thread while the main thread waits: per source its voices
// (resampled linearly to the output rate, channels spread or folded), then the AudioFilter
// components on the source's object, then into the mix; then the filters on the listener's
// object; then the output sinks. Main thread for everything but the sinks and filters, which
// run on the audio thread.
class AudioMixer {
public:
    // Hooks the mixer into the player's render step; the output starts at the clock's time.
    static void Install(Player& player);
    static void Uninstall(Player& player);

    // Output frames rendered since Install; the next block starts there.
    static std::int64_t nextBlockStart();

    // Sees every finished block (interleaved, `channels` per frame) on the audio thread; the
    // span is valid during the call. Returns an id for RemoveOutputSink. Main thread.
    using Sink = std::function<void(std::span<const float> block, int channels, int sampleRate)>;
    static int AddOutputSink(Sink sink);
    static void RemoveOutputSink(int id);

    // Renders the frames due now (the installed handler of the render step).
    static void RenderFrame();

    // Sources announce themselves while enabled (AudioSource does this).
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
};

}  // namespace Engine

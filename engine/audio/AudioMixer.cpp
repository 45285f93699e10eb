/*
 * Renders the output in blocks that follow the unscaled clock. RenderFrame works out how many
 * frames are due, collects voices and filters from the registered sources on the main thread, then
 * hands the mixing to the audio thread and waits for it. State holds the sources, the sinks and
 * the count of rendered frames; sources take that count as the start of their next sound. The
 * count moves on after the block is done, so its start stays fixed while the block is made.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "engine/audio/AudioFilter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioThread.h"
#include "engine/core/Console.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Player.h"
#include "engine/scene/TypeName.h"

namespace Engine {
namespace {

// What one source adds to a block; its filters run once over the sum of all its voices.
struct SourceBlock {
    std::vector<AudioSource::Voice> voices;
    std::vector<AudioFilter*> filters;
};

struct State {
    std::vector<AudioSource*> sources;
    std::vector<std::pair<int, AudioMixer::Sink>> sinks;
    int nextSink = 0;
    std::int64_t rendered = 0;  // output frames
    int rate = 0;               // of `rendered`
};

State& S() {
    static State state;
    return state;
}

std::vector<AudioFilter*> EnabledFilters(const GameObject& object) {
    std::vector<AudioFilter*> out;
    for (AudioFilter* f : object.GetComponents<AudioFilter>())
        if (f->isActiveAndEnabled()) out.push_back(f);
    return out;
}

// Runs the filters in order over the same buffer, so each hears what the one before it left. An
// exception is logged and the next filter still runs, with any samples already changed kept.
void RunFilters(const std::vector<AudioFilter*>& filters, std::span<float> data, int channels) {
    for (AudioFilter* f : filters) {
        try {
            f->OnAudioFilterRead(data, channels);
        } catch (const std::exception& e) {
            Console::LogError("Exception in OnAudioFilterRead of " + TypeName(typeid(*f)) + ": " +
                              e.what());
        }
    }
}

// Adds one voice into an interleaved block of `channels`.
void MixVoice(const AudioSource::Voice& v, std::span<float> out, int channels) {
    const std::vector<float>& s = *v.samples;
    const int src = v.channels;
    // Room for the 8 channels that DecodeWav allows at most.
    float frame0[8], frame1[8];
    for (int i = 0; i < v.count; ++i) {
        // Computed from the start for each frame, so rounding does not pile up. With a 24000 Hz
        // clip at 48000 Hz the step is 0.5, and frame 3 falls at 1.5, halfway between clip frames
        // 1 and 2.
        double pos = v.position + i * v.step;
        if (v.loop) pos = std::fmod(pos, static_cast<double>(v.clipFrames));
        int a = static_cast<int>(pos);
        if (a >= v.clipFrames) a = v.clipFrames - 1;
        const float frac = static_cast<float>(pos - a);
        int b = a + 1;
        // The frame after the last is the first one in a loop, which keeps the seam smooth;
        // otherwise the last frame is blended with itself.
        if (b >= v.clipFrames) b = v.loop ? 0 : a;
        for (int c = 0; c < src; ++c) {
            frame0[c] = s[static_cast<std::size_t>(a) * src + c];
            frame1[c] = s[static_cast<std::size_t>(b) * src + c];
        }
        float* dst = out.data() + static_cast<std::size_t>(v.offset + i) * channels;
        auto value = [&](int c) { return (frame0[c] + (frame1[c] - frame0[c]) * frac) * v.gain; };
        if (src == channels) {
            for (int c = 0; c < channels; ++c) dst[c] += value(c);
        } else if (src == 1) {
            const float m = value(0);
            for (int c = 0; c < channels; ++c) dst[c] += m;
        } else if (channels == 1) {
            // Folding to mono takes the average, so a stereo clip with 0.5 on both sides gives 0.5
            // and not 1.0.
            float sum = 0;
            for (int c = 0; c < src; ++c) sum += value(c);
            dst[0] += sum / src;
        } else {
            // Channels are matched by index: stereo in a quad output fills the first two, and
            // surplus clip channels are dropped.
            for (int c = 0; c < std::min(src, channels); ++c) dst[c] += value(c);
        }
    }
}

}  // namespace

void AudioMixer::Install(Player& player) {
    // Removing first keeps a repeated Install from rendering twice per frame.
    player.OnRender.Remove(&AudioMixer::RenderFrame);
    player.OnRender.Add(&AudioMixer::RenderFrame);
    S().rate = AudioSettings::outputSampleRate();
    // Starting at the present time avoids rendering the time that passed before the mixer was
    // installed.
    S().rendered = std::llround(Time::unscaledTimeAsDouble() * S().rate);
}

void AudioMixer::Uninstall(Player& player) { player.OnRender.Remove(&AudioMixer::RenderFrame); }

std::int64_t AudioMixer::nextBlockStart() { return S().rendered; }

int AudioMixer::AddOutputSink(Sink sink) {
    S().sinks.emplace_back(++S().nextSink, std::move(sink));
    return S().nextSink;
}

void AudioMixer::RemoveOutputSink(int id) {
    std::erase_if(S().sinks, [id](const auto& e) { return e.first == id; });
}

void AudioMixer::Register(AudioSource* source) {
    auto& list = S().sources;
    if (std::find(list.begin(), list.end(), source) == list.end()) list.push_back(source);
}

void AudioMixer::Unregister(AudioSource* source) { std::erase(S().sources, source); }

void AudioMixer::RenderFrame() {
    State& st = S();
    const int rate = AudioSettings::outputSampleRate();
    if (st.rate != rate) {
        // Keeps the same moment in time under the new rate: 48000 frames at 48000 Hz become 44100
        // at 44100 Hz.
        st.rendered = std::llround(static_cast<double>(st.rendered) * rate / std::max(1, st.rate));
        st.rate = rate;
    }
    const std::int64_t due = std::llround(Time::unscaledTimeAsDouble() * rate);
    if (due <= st.rendered) {
        st.rendered = std::min(st.rendered, due);  // the clock went back (a new boot)
        return;
    }
    // One block covers at most ten seconds. After a longer gap the rest stays due and is rendered
    // in later calls.
    const int frames = static_cast<int>(std::min<std::int64_t>(due - st.rendered, rate * 10LL));
    const int channels = AudioSettings::ChannelCount(AudioSettings::speakerMode());

    // What the block holds is settled here, on the main thread; the audio thread only mixes.
    std::vector<SourceBlock> blocks;
    for (AudioSource* source : st.sources) {
        if (!source->isActiveAndEnabled()) continue;
        SourceBlock b;
        // Asked before TakeBlock, which may end the sound. A source still waiting for its delay
        // gives no voices but keeps its block, so its filters run on silence.
        bool playing = source->isPlaying();
        source->TakeBlock(st.rendered, frames, rate, b.voices);
        if (!playing && b.voices.empty()) continue;
        b.filters = EnabledFilters(source->gameObject());
        blocks.push_back(std::move(b));
    }
    std::vector<AudioFilter*> listenerFilters;
    if (auto* listener = Object::FindObjectOfType<AudioListener>())
        if (listener->isActiveAndEnabled()) listenerFilters = EnabledFilters(listener->gameObject());
    std::vector<Sink> sinks;
    // A copy, so the audio thread does not walk the shared list.
    for (const auto& [id, sink] : st.sinks) sinks.push_back(sink);

    const std::size_t values = static_cast<std::size_t>(frames) * channels;
    std::vector<float> mix(values, 0.0f);
    std::vector<float> own(values);
    AudioThread::Instance().Run([&] {
        for (const SourceBlock& b : blocks) {
            std::fill(own.begin(), own.end(), 0.0f);
            for (const auto& v : b.voices) MixVoice(v, own, channels);
            RunFilters(b.filters, own, channels);
            for (std::size_t i = 0; i < values; ++i) mix[i] += own[i];
        }
        RunFilters(listenerFilters, mix, channels);
        for (const auto& sink : sinks) sink(mix, channels, rate);
    });
    st.rendered += frames;
}

}  // namespace Engine

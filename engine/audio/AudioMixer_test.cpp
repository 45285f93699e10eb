/*
 * Checks the mixer end to end: components are set up on a booted player, frames are run, and a
 * sink collects every block so tests can compare single output values. At 48000 Hz each player
 * frame gives 1600 output frames, or 3200 values in stereo, and most expected numbers follow from
 * that. Constant clips make sums easy to predict, and Tap records what a filter is handed on the
 * audio thread.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioFilter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace Engine {
namespace {

// Copies what it is given and, when asked, silences it: the recorder's tap.
class Tap : public AudioFilter {
public:
    bool zero = false;
    std::vector<float> seen;
    int channels = 0;
    std::thread::id thread;
    void OnAudioFilterRead(std::span<float> data, int ch) override {
        seen.insert(seen.end(), data.begin(), data.end());
        channels = ch;
        thread = std::this_thread::get_id();
        if (zero) std::fill(data.begin(), data.end(), 0.0f);
    }
};

// Builds a clip with the same value in each channel of each frame, so interpolation between frames
// cannot change the result.
std::shared_ptr<AudioClip> Constant(float value, int frames, int channels = 1, int rate = 48000) {
    return AudioClip::Create("c", frames, channels, rate,
                             std::vector<float>(static_cast<std::size_t>(frames) * channels, value));
}

// Output fixture: the mixer installed on the booted player, every block kept.
class AudioMixerTest : public Testing::PlayerTest {
protected:
    // The output format is set before Install, which reads the rate to place the start of the
    // output.
    void SetUp() override {
        PlayerTest::SetUp();
        ASSERT_TRUE(AudioSettings::Reset(48000, AudioSpeakerMode::Stereo));
        RegisterAudioComponents();
        AudioMixer::Install(player);
        sink = AudioMixer::AddOutputSink([this](std::span<const float> block, int ch, int rate) {
            out.insert(out.end(), block.begin(), block.end());
            channels = ch;
            sampleRate = rate;
        });
        speaker = GameObject::Create("Speaker");
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture does.
        AudioMixer::RemoveOutputSink(sink);
        AudioMixer::Uninstall(player);
        PlayerTest::TearDown();
        // Output settings are shared by the whole process, and one test changes them to mono at
        // 44100 Hz.
        AudioSettings::Reset(48000, AudioSpeakerMode::Stereo);
    }
    // Adds a further source on each call, also on the same object, and leaves starting it to the
    // test.
    AudioSource* Source(std::shared_ptr<AudioClip> clip, GameObject* on = nullptr) {
        auto* s = (on ? on : speaker)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = std::move(clip);
        return s;
    }
    // Left and right of output frame i.
    float L(std::size_t i) const { return out[i * 2]; }
    float R(std::size_t i) const { return out[i * 2 + 1]; }

    int sink = 0;
    std::vector<float> out;
    int channels = 0, sampleRate = 0;
    GameObject* speaker = nullptr;
};

TEST_F(AudioMixerTest, EachFrameRendersTheOutputFramesItsTimeCovers) {
    player.RunFrames(3);
    EXPECT_EQ(out.size(), 3u * 1600 * 2);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(sampleRate, 48000);
    ASSERT_TRUE(AudioSettings::Reset(44100, AudioSpeakerMode::Mono));
    out.clear();
    player.RunFrames(3);
    // 44100 / 30 = 1470 frames, with one value per frame in mono.
    EXPECT_EQ(out.size(), 3u * 1470);
    EXPECT_EQ(channels, 1);
}

TEST_F(AudioMixerTest, TwoClipsAreSummedWithTheirVolumes) {
    auto* a = Source(Constant(0.25f, 4800));
    auto* b = Source(AudioClip::Create("st", 4800, 2, 48000,
                                       std::vector<float>(9600, 0.5f)));  // stereo, both 0.5
    b->volume = 0.5f;
    a->Play();
    b->Play();
    player.RunFrames(1);
    ASSERT_EQ(out.size(), 3200u);
    for (std::size_t i : {0u, 800u, 1599u}) {
        // The mono clip gives 0.25 on both sides and the stereo clip 0.5 * 0.5 = 0.25, together
        // 0.5.
        EXPECT_FLOAT_EQ(L(i), 0.5f);
        EXPECT_FLOAT_EQ(R(i), 0.5f);
    }
    EXPECT_TRUE(a->isPlaying());
    EXPECT_NEAR(a->time(), 1600 / 48000.0f, 1e-6f);
}

TEST_F(AudioMixerTest, ALoopWrapsAndAClipWithoutLoopEnds) {
    std::vector<float> ramp(1000);
    for (int i = 0; i < 1000; ++i) ramp[i] = i / 1000.0f;
    auto clip = AudioClip::Create("ramp", 1000, 1, 48000, ramp);
    auto* looped = Source(clip);
    looped->loop = true;
    looped->Play();
    player.RunFrames(3);
    ASSERT_EQ(out.size(), 4800u * 2);
    // Frames 999 and 1000 sit on either side of the first wrap; frame 2345 is the third pass at
    // ramp index 345.
    for (std::size_t i : {0u, 999u, 1000u, 2345u, 4799u}) EXPECT_FLOAT_EQ(L(i), ramp[i % 1000]) << i;
    EXPECT_TRUE(looped->isPlaying());

    looped->Stop();
    auto* once = Source(clip);
    once->Play();
    out.clear();
    player.RunFrames(1);
    EXPECT_FLOAT_EQ(L(999), ramp[999]);
    // The clip holds 1000 frames, so the rest of the 1600-frame block is silent and the source has
    // rewound to 0.
    EXPECT_FLOAT_EQ(L(1000), 0.0f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->time(), 0.0f);
}

TEST_F(AudioMixerTest, AOneShotPlaysOnceBesideTheClipAndStopEndsBoth) {
    auto* s = Source(Constant(0.25f, 48000));
    s->Play();
    s->PlayOneShot(Constant(1.0f, 800), 0.5f);
    player.RunFrames(1);
    // The clip's 0.25 plus the shot's 1.0 * 0.5 gives 0.75 until the shot's 800 frames are used
    // up.
    EXPECT_FLOAT_EQ(L(0), 0.75f);
    EXPECT_FLOAT_EQ(L(799), 0.75f);
    EXPECT_FLOAT_EQ(L(800), 0.25f);
    s->PlayOneShot(Constant(1.0f, 800));
    // Stop comes before any frame is run, so the second shot is dropped without being heard.
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    out.clear();
    player.RunFrames(1);
    for (float v : out) ASSERT_EQ(v, 0.0f);
}

TEST_F(AudioMixerTest, DelayedPlayStartsWhenItsDelayIsOver) {
    auto* s = Source(Constant(0.5f, 48000));
    s->PlayDelayed(0.01f);  // 480 frames
    EXPECT_TRUE(s->isPlaying());
    player.RunFrames(1);
    EXPECT_EQ(L(479), 0.0f);
    EXPECT_EQ(L(480), 0.5f);
    // 480 of the 1600 frames were spent waiting, so the clip itself moved on by 1120.
    EXPECT_NEAR(s->time(), 1120 / 48000.0f, 1e-6f);
}

TEST_F(AudioMixerTest, AClipAtAnotherRateIsResampled) {
    auto* s = Source(Constant(0.5f, 2400, 1, 24000));  // 0.1 s
    s->Play();
    player.RunFrames(3);  // 4800 output frames = 0.1 s
    // The last output frame reads clip position 4799 * 0.5 = 2399.5, past the last whole frame,
    // and must hold that frame's value instead of fading out.
    EXPECT_EQ(L(4799), 0.5f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioMixerTest, TheFilterHookSeesTheSourceOnTheAudioThreadAndCanSilenceIt) {
    auto* s = Source(Constant(0.5f, 48000));
    auto* tap = speaker->AddComponent<Tap>();
    tap->zero = true;
    s->Play();
    player.RunFrames(2);
    ASSERT_EQ(tap->seen.size(), 2u * 1600 * 2);
    EXPECT_EQ(tap->channels, 2);
    // Tap copies the block before it clears it, so it has the sound that the output lacks.
    EXPECT_EQ(tap->seen[0], 0.5f);
    EXPECT_NE(tap->thread, std::this_thread::get_id());
    for (float v : out) ASSERT_EQ(v, 0.0f);  // recorded, not heard
}

TEST_F(AudioMixerTest, ListenerFiltersGetTheWholeMix) {
    Source(Constant(0.25f, 48000))->Play();
    auto* other = GameObject::Create("Other");
    // This source sits on another object, so only a filter that gets the whole mix can see 0.25 +
    // 0.5.
    Source(Constant(0.5f, 48000), other)->Play();
    auto* ears = GameObject::Create("Ears");
    ears->AddComponent<AudioListener>();
    auto* tap = ears->AddComponent<Tap>();
    player.RunFrames(1);
    ASSERT_EQ(tap->seen.size(), 3200u);
    EXPECT_FLOAT_EQ(tap->seen[0], 0.75f);
}

TEST_F(AudioMixerTest, ADisabledSourceIsSilentAndKeepsItsPlace) {
    auto* s = Source(Constant(0.5f, 48000));
    s->Play();
    player.RunFrames(1);
    s->enabled(false);
    out.clear();
    player.RunFrames(1);
    for (float v : out) ASSERT_EQ(v, 0.0f);
    // The place is that of the first frame run: the second one rendered 1600 frames without asking
    // the disabled source for a block.
    EXPECT_NEAR(s->time(), 1600 / 48000.0f, 1e-6f);
}

TEST_F(AudioMixerTest, PlayOnAwakeStartsWithTheComponent) {
    auto* s = speaker->AddComponent<AudioSource>();
    EXPECT_FALSE(s->isPlaying());  // no clip yet
    s->clip = Constant(0.5f, 48000);
    // OnEnable is what looks at playOnAwake, so switching the component off and on gives it a
    // second chance, now with a clip.
    s->enabled(false);
    s->enabled(true);
    EXPECT_TRUE(s->isPlaying());
}

}  // namespace
}  // namespace Engine

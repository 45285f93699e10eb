/*
 * Exercises clips from three sides: WAV bytes built in memory and decoded, damaged bytes that must
 * be refused with a reason, and clips loaded by resource path. The byte tests hand Decode an error
 * string and look at it afterwards, while the missing-resource test reads the captured console
 * instead.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include "engine/audio/testing/WavBytes.h"
#include "engine/core/Console.h"

namespace Engine {
namespace {

TEST(AudioClipTest, DecodesPcmAndFloatWav) {
    const std::vector<float> stereo = {0.5f, -0.5f, 0.25f, -0.25f, 0.0f, 1.0f};
    struct Case {
        const char* what;
        bool asFloat;
        // Allowed error per sample: 16-bit values are rounded to steps of about 1/32768, so the
        // bound leaves two steps, while floats must come back exactly.
        float tolerance;
    } cases[] = {{"16-bit PCM", false, 1.0f / 16384}, {"32-bit float", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto clip = AudioClip::Decode(Testing::WavBytes(stereo, 2, 22050, c.asFloat), "s", error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_EQ(clip->frequency(), 22050);
        // Samples are counted per channel: six interleaved values over two channels make 3.
        EXPECT_EQ(clip->samples(), 3);
        std::vector<float> got(6);
        ASSERT_TRUE(clip->GetData(got, 0));
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], stereo[i], c.tolerance);
    }
}

TEST(AudioClipTest, DamagedFilesAreRefusedWithAReason) {
    auto good = Testing::WavBytes({0.1f, 0.2f, 0.3f, 0.4f}, 1, 8000);
    auto noChannels = good;
    noChannels[22] = 0;  // channel count
    auto badRate = good;
    // WAV fields are little-endian, so the bytes 1, 0, 0, 0 read as 1, below the decoder's minimum
    // of 8000.
    badRate[24] = 1, badRate[25] = 0, badRate[26] = 0, badRate[27] = 0;  // 1 Hz
    // Twenty bytes hold the RIFF header (12) and the format chunk's own header (8), so the cut
    // falls before the format fields.
    auto header = std::vector<std::uint8_t>(good.begin(), good.begin() + 20);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "empty file"},
        {"not a WAV file", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a WAV file"},
        {"a cut header", header, "not a WAV file"},
        {"no channels", noChannels, ""},
        {"a rate of 1 Hz", badRate, "sample rate 1 Hz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(AudioClip::Decode(c.bytes, "bad", error));
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(AudioClipTest, TheBuiltInNullSoundExistsAndIsSilent) {
    auto clip = AudioClip::LoadFromResources("sound/null");
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->samples(), 0);
    std::vector<float> all(static_cast<std::size_t>(clip->samples()) * clip->channels());
    ASSERT_TRUE(clip->GetData(all, 0));
    for (float s : all) EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(AudioClip::LoadFromResources("sound/null"), clip);  // shared while held
}

TEST(AudioClipTest, AMissingResourceIsOneLogLine) {
    ConsoleCapture console;
    EXPECT_FALSE(AudioClip::LoadFromResources("sound/none"));
    EXPECT_EQ(console.Entries().size(), 1u);
    EXPECT_TRUE(console.ContainsError("AudioClip 'sound/none' couldn't be loaded")) << console.Text();
}

}  // namespace
}  // namespace Engine

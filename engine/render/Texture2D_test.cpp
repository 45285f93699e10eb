/*
 * Checks that Texture2D keeps its CPU texels and its rendered copy apart, and that each format
 * survives being written and read back. Uploads are looked at from both sides: Sampler() shows
 * what rendering gets, GetPixel and GetRawTextureData show the CPU copy. Refused calls are checked
 * twice, by the error caught in a ConsoleCapture and by the texture staying as it was. A table of
 * one texel per format drives the raw upload test, while a second list gives the colours expected
 * from SetPixel.
 */
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Console.h"
#include "engine/runtime/MainThread.h"

namespace Engine {
namespace {

// Channels a format doesn't store come back as 0, except alpha, which comes back as 1; Alpha8
// gives black with its alpha.
struct FormatCase {
    TextureFormat format;
    std::vector<std::uint8_t> texel;  // one texel's bytes
    Color expected;                    // what sampling gives
};

// One texel of each format, decoded as shaders see it.
const FormatCase kFormats[] = {
    {TextureFormat::Alpha8, {51}, {0, 0, 0, 0.2f}},
    {TextureFormat::R8, {51}, {0.2f, 0, 0, 1}},
    {TextureFormat::RG16, {51, 102}, {0.2f, 0.4f, 0, 1}},
    {TextureFormat::R16, {0xFF, 0xFF}, {1, 0, 0, 1}},
    // 0x1234 little-endian: r = 1, g = 2, b = 3, a = 4 (nibbles from the top).
    {TextureFormat::RGBA4444, {0x34, 0x12}, {1 / 15.0f, 2 / 15.0f, 3 / 15.0f, 4 / 15.0f}},
    {TextureFormat::RGB24, {51, 102, 153}, {0.2f, 0.4f, 0.6f, 1}},
    {TextureFormat::RGBA32, {51, 102, 153, 204}, {0.2f, 0.4f, 0.6f, 0.8f}},
    {TextureFormat::ARGB32, {204, 51, 102, 153}, {0.2f, 0.4f, 0.6f, 0.8f}},
    {TextureFormat::BGRA32, {153, 102, 51, 204}, {0.2f, 0.4f, 0.6f, 0.8f}},
};

std::vector<std::uint8_t> Repeat(const std::vector<std::uint8_t>& texel, int count) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < count; ++i) out.insert(out.end(), texel.begin(), texel.end());
    return out;
}

// The tolerance is far below one byte step (1 / 255 is about 0.0039), so a value off by one step
// fails.
void ExpectNear(const Color& a, const Color& b) {
    EXPECT_NEAR(a.r, b.r, 1e-4f);
    EXPECT_NEAR(a.g, b.g, 1e-4f);
    EXPECT_NEAR(a.b, b.b, 1e-4f);
    EXPECT_NEAR(a.a, b.a, 1e-4f);
}

TEST(Texture2D, RawUploadNeedsExactLengthAndShowsOnlyAfterApply) {
    for (const auto& c : kFormats) {
        SCOPED_TRACE(std::string(TextureFormatName(c.format)));
        ConsoleCapture log;
        Texture2D tex(3, 2, c.format);
        const int bpp = BytesPerTexel(c.format);
        // Fixes the buffer at 6 texels before loading; the length checks further down are one byte
        // either side of this.
        ASSERT_EQ(tex.GetRawTextureData().size(), static_cast<std::size_t>(3 * 2 * bpp));

        auto good = Repeat(c.texel, 6);
        ASSERT_TRUE(tex.LoadRawTextureData(good));
        // Rendering still sees the zeroed texels until the upload.
        EXPECT_NE(Color32(tex.Sampler().Load(2, 1)), Color32(c.expected));
        // Texel (2, 1) is the last of the 3 x 2, so the checks around this call also show that the
        // upload reaches the end of the buffer.
        tex.Apply();
        ExpectNear(tex.Sampler().Load(2, 1), c.expected);
        ExpectNear(tex.GetPixel(0, 0), c.expected);
        EXPECT_FALSE(log.ContainsError("LoadRawTextureData"));

        // One byte short or long: logged, nothing changes.
        for (int delta : {-1, 1}) {
            // Filled with 0xAB, which differs from every texel in the table, so even a partial
            // copy would show in the comparison with the good bytes below.
            std::vector<std::uint8_t> bad(good.size() + delta, 0xAB);
            EXPECT_FALSE(tex.LoadRawTextureData(bad));
        }
        EXPECT_EQ(log.Count("Texture2D.LoadRawTextureData"), 2u) << log.Text();
        EXPECT_TRUE(std::equal(good.begin(), good.end(), tex.GetRawTextureData().begin()));
    }
}

TEST(Texture2D, UploadsFromAnotherThreadAreRefusedAndLogged) {
    // Makes the test's own thread the main one, so that the thread started below counts as
    // another.
    MainThread::Set();
    ConsoleCapture log;
    Texture2D tex(2, 2, TextureFormat::R8);
    const std::vector<std::uint8_t> bytes(4, 9);
    // Starts as true, so the false expected later can only come from the refused call.
    bool loaded = true;
    std::thread framework([&] { loaded = tex.LoadRawTextureData(bytes); });
    // Joined before loaded is read; without it the two threads would race on the variable.
    framework.join();
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(log.ContainsError("Texture2D.LoadRawTextureData can only be called from the main thread"))
        << log.Text();
    EXPECT_EQ(tex.GetRawTextureData()[0], 0);
}

TEST(Texture2D, Raw16SamplesComeBackWholeFromTheContainer) {
    // Depth in mm as the stream delivers it: little-endian int16 per texel.
    const std::int16_t samples[] = {0, 1, 1500, 8191, 32767, -2};
    Texture2D tex(6, 1, TextureFormat::RGBA4444);
    // Point filtering keeps neighbouring samples from being mixed: a blend of two 16-bit values
    // would be no sample at all.
    tex.filterMode(FilterMode::Point);
    tex.LoadRawTextureData({reinterpret_cast<const std::uint8_t*>(samples), sizeof samples});
    tex.Apply();
    TextureSampler s = tex.Sampler();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // (i + 0.5) / 6 is the centre of texel i. The value comes back as raw 16 bits and the cast
        // restores the sign: -2 is stored as 0xFE, 0xFF and read as 0xFFFE. 1500 is 0x05DC, so
        // swapped bytes would show too.
        EXPECT_EQ(static_cast<std::int16_t>(s.LoadRaw16({(i + 0.5f) / 6.0f, 0.5f})), samples[i]);
    }
}

TEST(Texture2D, SetPixelEncodesEachFormat) {
    const Color c(0.2f, 0.4f, 0.6f, 0.8f);
    const std::pair<TextureFormat, Color> cases[] = {
        {TextureFormat::Alpha8, {0, 0, 0, 0.8f}},
        {TextureFormat::R8, {0.2f, 0, 0, 1}},
        {TextureFormat::RG16, {0.2f, 0.4f, 0, 1}},
        {TextureFormat::R16, {0.2f, 0, 0, 1}},
        {TextureFormat::RGBA4444, c},  // 3/15, 6/15, 9/15, 12/15: exact in nibbles
        {TextureFormat::RGB24, {0.2f, 0.4f, 0.6f, 1}},
        {TextureFormat::RGBA32, c},
        {TextureFormat::ARGB32, c},
        {TextureFormat::BGRA32, c},
    };
    for (const auto& [format, want] : cases) {
        SCOPED_TRACE(std::string(TextureFormatName(format)));
        Texture2D tex(2, 2, format);
        tex.SetPixel(1, 1, c);
        Color got = tex.GetPixel(1, 1);
        // Half a byte step, the most that rounding to 8 bits can be off.
        EXPECT_NEAR(got.r, want.r, 0.5f / 255);
        EXPECT_NEAR(got.g, want.g, 0.5f / 255);
        EXPECT_NEAR(got.b, want.b, 0.5f / 255);
        EXPECT_NEAR(got.a, want.a, 0.5f / 255);
        // The untouched texel still decodes from zero bytes, so a write that landed at the wrong
        // offset, or on all texels, is caught.
        EXPECT_NE(Color32(tex.GetPixel(0, 0)), Color32(got)) << "only (1, 1) was set";
    }
}

TEST(Texture2D, ReinitializeAndFillFollowTheNewSize) {
    ConsoleCapture log;
    Texture2D tex(4, 4, TextureFormat::R8);
    tex.Fill(Color(16 / 255.0f, 0, 0, 1));
    tex.Apply();
    ASSERT_TRUE(tex.Reinitialize(8, 2, TextureFormat::RGBA4444, false));
    EXPECT_EQ(tex.width(), 8);
    EXPECT_EQ(tex.GetRawTextureData().size(), 8u * 2 * 2);
    // 16 bytes would fit 8 x 2 texels of one byte, or the old 4 x 4 R8 texture; in RGBA4444 the
    // same size needs 32. So the length check must use the new format.
    EXPECT_FALSE(tex.LoadRawTextureData(std::vector<std::uint8_t>(16, 128)));
    EXPECT_TRUE(tex.LoadRawTextureData(std::vector<std::uint8_t>(32, 128)));
    EXPECT_FALSE(tex.Reinitialize(-1, 2));
    // Still 8 after the refused call: the bad size was turned away before any member changed.
    EXPECT_EQ(tex.width(), 8);
    EXPECT_TRUE(log.ContainsError("invalid texture size -1x2"));
}

TEST(Texture2D, PngRoundTripKeepsBottomRowAtTheBottom) {
    Texture2D tex(3, 2);
    // Two colours in opposite corners: a picture flipped upside down or mirrored would put them
    // elsewhere.
    tex.SetPixel(0, 0, Color::red());
    tex.SetPixel(2, 1, Color::blue());
    auto png = tex.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    // Starts at another size, so the width of 3 checked below has to come from the PNG.
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(Color32(back.GetPixel(0, 0)), Color32(255, 0, 0, 255));
    EXPECT_EQ(Color32(back.GetPixel(2, 1)), Color32(0, 0, 255, 255));
    // Read through the sampler without an Apply() in the test, since LoadImage uploads by itself.
    EXPECT_EQ(Color32(back.Sampler().Load(2, 1)), Color32(0, 0, 255, 255));
}

}  // namespace
}  // namespace Engine

// The sample standard records against the framework's worked wire examples.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "sdk/resolvers/ResolverRegister.h"
#include "sdk/wire/Serializer.h"
#include "sdk/wire/testing/HexBytes.h"
#include "sdk/quillbex/FrameProperties.h"
#include "sdk/quillbex/ImageFormatProperties.h"
#include "sdk/quillbex/SlamProperties.h"
#include "sdk/quillbex/StreamProperties.h"

namespace Quillbex {
namespace {

using Vantrix::V0::Serializer;
using Vantrix::V0::Testing::HexBytes;
using Vantrix::V0::Testing::ToHex;

class QuillbexRecordsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Vantrix::V0::ResolverRegister::Initialize(); }
    const Serializer& serializer_ = Serializer::Instance();
};

TEST_F(QuillbexRecordsTest, RecordsEncodeAsTheirWorkedExamples) {
    const auto& s = serializer_;
    struct Case {
        const char* name;
        std::function<std::vector<std::uint8_t>()> pack;
        std::size_t length;
        const char* expected;
    } cases[] = {
        {"new ImageProperty", [&] { return s.Pack(ImageProperty{}); }, 44,
         "84 A5 'width' 00 A6 'height' 00 AC 'stride_bytes' 00 AC 'pixel_format' A0"},
        {"ColorSpaceProperty BT709 LimitedRange",
         [&] {
             ColorSpaceProperty p;
             p.Encoding = YCbCrEncoding::BT709;
             p.Quantization = YCbCrQuantization::LimitedRange;
             return s.Pack(p);
         },
         25, "82 A8 'encoding' 02 AC 'quantization' 02"},
        {"FrameRateProperty 30/1",
         [&] {
             FrameRateProperty p;
             p.Num = 30;
             p.Denom = 1;
             return s.Pack(p);
         },
         13, "82 A3 'num' 1E A5 'denom' 01"},
        {"ChannelMaskProperty 0, 1",
         [&] {
             ChannelMaskProperty p;
             p.Channels = {{0, 1}};
             return s.Pack(p);
         },
         13, "81 A8 'channels' 92 00 01"},
        {"new PlayProperty", [&] { return s.Pack(PlayProperty{}); }, 61,
         "85 B0 'target_directory' A0 AC 'start_offset' 00 A5 'count' 00 A5 'speed' 00"
         " A4 'mode' 81 A6 'repeat' C2"},
        {"new FrameBufferingProperty", [&] { return s.Pack(FrameBufferingProperty{}); }, 25,
         "83 A9 'buffering' FF A3 'num' FF A6 'format' FF"},
        {"new RecordProperty", [&] { return s.Pack(Quillbex::RecordProperty{}); }, 37,
         "84 A7 'enabled' C2 A4 'path' A0 A7 'formats' 80 AA 'buffer_num' 00"},
        {"GridMapProperty 2x3 0.5 HeightMap",
         [&] {
             GridMapProperty p;
             p.Height = 2;
             p.Width = 3;
             p.Distance = 0.5f;
             p.Type = GridMapType::HeightMap;
             return s.Pack(p);
         },
         44, "84 A6 'height' 02 A5 'width' 03 B0 'distance_of_grid' CA 3F 00 00 00 A4 'type' 01"},
        {"new GridMapData", [&] { return s.Pack(GridMapData{}); }, 27,
         "83 A8 'grid_map' 90 A2 'cx' CA 00 00 00 00 A2 'cy' CA 00 00 00 00"},
        {"SlamDataSupportedProperty all true",
         [&] {
             SlamDataSupportedProperty p;
             p.OdometorySupported = p.GridMapSupported = p.PointCloudSupported = true;
             return s.Pack(p);
         },
         63,
         "83 B3 'odometory_supported' C3 B1 'gridmap_supported' C3 B4 'pointcloud_supported' C3"},
        {"OdometryDataProperty Camera",
         [&] {
             OdometryDataProperty p;
             p.CoordinateSystem = CoordinateSystem::Camera;
             return s.Pack(p);
         },
         20, "81 B1 'coordinate_system' 02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = c.pack();
        EXPECT_EQ(bytes.size(), c.length);
        EXPECT_EQ(ToHex(bytes), ToHex(HexBytes(c.expected)));
    }
}

TEST_F(QuillbexRecordsTest, AbsentKeysDecodeToZeroValuesNotConstructorDefaults) {
    const auto image =
        serializer_.Unpack<ImageProperty>(HexBytes("82 A5 'width' CD 02 80 A6 'height' CD 01 E0"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width, 640);
    EXPECT_EQ(image->Height, 480);
    EXPECT_EQ(image->StrideBytes, 0);
    EXPECT_EQ(image->PixelFormat, std::nullopt) << "null, not the constructor's empty text";
    EXPECT_EQ(image->Key(), "image_property");

    const auto buffering = serializer_.Unpack<FrameBufferingProperty>(HexBytes("80"));
    EXPECT_EQ(buffering->Buffering, Buffering::Off);
    EXPECT_EQ(buffering->Num, 0);
    EXPECT_EQ(buffering->Format, BufferingFormat::Discard);

    const auto play = serializer_.Unpack<PlayProperty>(HexBytes("81 A5 'count' 03"));
    EXPECT_EQ(play->Count, 3);
    EXPECT_EQ(play->Mode, nullptr);
    EXPECT_EQ(play->TargetDirectory, std::nullopt);

    const auto mask = serializer_.Unpack<ChannelMaskProperty>(HexBytes("80"));
    EXPECT_EQ(mask->Channels, std::nullopt);
    const auto emptyMask = serializer_.Unpack<ChannelMaskProperty>(HexBytes("81 A8 'channels' 90"));
    ASSERT_TRUE(emptyMask->Channels.has_value());
    EXPECT_TRUE(emptyMask->Channels->empty());

    const auto grid = serializer_.Unpack<GridMapData>(HexBytes("81 A2 'cx' CA 3F C0 00 00"));
    EXPECT_EQ(grid->cx, 1.5f);
    EXPECT_EQ(grid->Data, std::nullopt);
    EXPECT_EQ(grid->Type(), "grid_map_data");
}

TEST_F(QuillbexRecordsTest, NestedDictionaryOfRecordsRoundTrips) {
    ChannelInfoProperty info;
    auto depth = std::make_shared<ChannelInfo>();
    depth->RawDataType = "depth_data";
    depth->Description = std::nullopt;
    info.Channels->InsertOrAssign(0, depth);
    info.Channels->InsertOrAssign(2, nullptr);
    info.Channels->InsertOrAssign(std::int64_t{1} << 33, std::make_shared<ChannelInfo>());
    const auto bytes = serializer_.Pack(info);
    EXPECT_EQ(bytes[0], 0x81);
    const auto back = serializer_.Unpack<ChannelInfoProperty>(bytes);
    ASSERT_TRUE(back->Channels.has_value());
    ASSERT_EQ(back->Channels->size(), 3u);
    const auto& first = *back->Channels->begin();
    EXPECT_EQ(first.first, 0);
    EXPECT_EQ(first.second->RawDataType, "depth_data");
    EXPECT_EQ(first.second->ToString(), "depth_data: ");
    EXPECT_EQ((*back->Channels)[2], nullptr);
    EXPECT_TRUE(back->Channels->Contains(std::int64_t{1} << 33));
    EXPECT_EQ(serializer_.Pack(*back), bytes);
}

TEST_F(QuillbexRecordsTest, ValuesThatAreNoMemberAreCarriedAsNumbers) {
    ColorSpaceProperty p;
    p.Encoding = static_cast<YCbCrEncoding>(7);
    const auto back = serializer_.Unpack<ColorSpaceProperty>(serializer_.Pack(p));
    EXPECT_EQ(static_cast<int>(back->Encoding), 7);
    EXPECT_EQ(back->ToString(), "color_space_property(encoding=7, quantization=Undefined)");
    PlayProperty play;
    play.Speed = static_cast<PlaySpeed>(5);
    EXPECT_EQ(static_cast<int>(serializer_.Unpack<PlayProperty>(serializer_.Pack(play))->Speed), 5);
}

TEST_F(QuillbexRecordsTest, TextForms) {
    ImageProperty image;
    image.Width = 640;
    image.Height = 480;
    image.StrideBytes = 1280;
    image.PixelFormat = "nv21";
    EXPECT_EQ(image.ToString(), "image_property(640x480, StrideBytes=1280, PixelFormat=nv21)");
    image.PixelFormat = std::nullopt;
    EXPECT_EQ(image.ToString(), "image_property(640x480, StrideBytes=1280, PixelFormat=)");
    FrameRateProperty rate;
    rate.Num = 15;
    EXPECT_EQ(rate.ToString(), "frame_rate_property(num=15, denom=0)");
    ChannelMaskProperty mask;
    mask.Channels = {{0, 1}};
    EXPECT_EQ(mask.ToString(), "channel_mask_property(0, 1)");
    PlayProperty play;
    play.TargetDirectory = "/rec";
    play.Mode->Repeat = true;
    EXPECT_EQ(play.ToString(), R"({"target_directory":"/rec","start_offset":0,"count":0,"speed":0,)"
                               R"("mode":{"repeat":true}})");
}

}  // namespace
}  // namespace Quillbex

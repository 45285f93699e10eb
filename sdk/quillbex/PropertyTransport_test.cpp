// Stream::GetProperty / SetProperty against the stand-in, which decodes requests and encodes
// answers with its own MessagePack code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/wire/MessagePackSerializationException.h"
#include "sdk/resolvers/ResolverRegister.h"
#include "sdk/wire/Serializer.h"
#include "sdk/wire/testing/HexBytes.h"
#include "sdk/quillbex/ApiException.h"
#include "sdk/quillbex/Core.h"
#include "sdk/quillbex/Frame.h"
#include "sdk/quillbex/FrameProperties.h"
#include "sdk/quillbex/ImageFormatProperties.h"
#include "sdk/quillbex/Stream.h"
#include "sdk/quillbex/StreamProperties.h"
#include "sdk/quillbex/testing/StandIn.h"

namespace Quillbex {
namespace {

using ::testing::ElementsAre;
using Testing::StandIn;
using Vantrix::V0::Serializer;
using Vantrix::V0::Testing::HexBytes;
using Vantrix::V0::Wire::MessagePackSerializationException;

class PropertyTransportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Vantrix::V0::ResolverRegister::Initialize(); }

    StandIn& standIn_ = StandIn::Reset();
    Core core_;
    std::shared_ptr<Stream> stream_ = core_.OpenStream("test_stream");
};

TEST_F(PropertyTransportTest, AReadSendsTheRecordZeroPaddedTo1024BytesAndDecodesTheAnswer) {
    const auto image = stream_->GetProperty<ImageProperty>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width, 4);
    EXPECT_EQ(image->Height, 2);
    EXPECT_EQ(image->StrideBytes, 8);
    EXPECT_EQ(image->PixelFormat, "z16");

    const auto request = standIn_.LastRequest();
    ASSERT_EQ(request.size(), 1024u);
    const auto record = Serializer::Instance().Pack(ImageProperty{});
    EXPECT_TRUE(std::equal(record.begin(), record.end(), request.begin()));
    EXPECT_TRUE(std::all_of(request.begin() + record.size(), request.end(),
                            [](std::uint8_t b) { return b == 0; }));
}

TEST_F(PropertyTransportTest, TheReadBufferIsTheCallersSizeOrTheRecordWhenLonger) {
    auto image = std::make_shared<ImageProperty>();
    stream_->GetProperty("image_property", image, 16192);
    EXPECT_EQ(standIn_.LastRequest().size(), 16192u);
    image->PixelFormat = std::string(40, 'p');
    const auto length = Serializer::Instance().Pack(*image).size();
    // The answer (30 bytes) still fits the exact-length request (84 bytes).
    stream_->GetProperty("image_property", image, 8);
    EXPECT_EQ(standIn_.LastRequest().size(), length);
    EXPECT_EQ(image->PixelFormat, "z16");
}

TEST_F(PropertyTransportTest, AWriteSendsTheRecordAtItsExactLength) {
    FrameRateProperty rate;
    rate.Num = 15;
    stream_->SetProperty(rate);
    EXPECT_EQ(standIn_.LastRequest(), Serializer::Instance().Pack(rate));
    const auto back = stream_->GetProperty<FrameRateProperty>();
    EXPECT_EQ(back->Num, 15);
    EXPECT_EQ(back->Denom, 0);
}

TEST_F(PropertyTransportTest, TheFrameworkReadsTheRequestFromItsFirstByte) {
    auto mask = std::make_shared<ChannelMaskProperty>();
    mask->Channels = {{0, 1, std::int64_t{1} << 40}};
    stream_->GetProperty("test_echo_property", mask, 1024);
    ASSERT_TRUE(mask->Channels.has_value());
    EXPECT_THAT(*mask->Channels, ElementsAre(0, 1, std::int64_t{1} << 40));

    auto play = std::make_shared<PlayProperty>();
    play->TargetDirectory = "/rec";
    play->Mode->Repeat = true;
    stream_->GetProperty("test_echo_property", play, 1024);
    EXPECT_EQ(play->TargetDirectory, "/rec");
    ASSERT_NE(play->Mode, nullptr);
    EXPECT_TRUE(play->Mode->Repeat);
}

TEST_F(PropertyTransportTest, OnlyTheFirstRecordOfTheAnswerIsDecoded) {
    // A short answer over a longer request: the request's bytes after it are stale.
    const auto answer = HexBytes("82 A5 'width' 05 A6 'height' 06");
    standIn_.SetReply("image_property", &answer);
    auto image = std::make_shared<ImageProperty>();
    image->PixelFormat = std::string(100, 'x');
    stream_->GetProperty(image);
    EXPECT_EQ(image->Width, 5);
    EXPECT_EQ(image->Height, 6);
    EXPECT_EQ(image->PixelFormat, std::nullopt);
}

TEST_F(PropertyTransportTest, AnAnswerThatDoesNotFitFails) {
    ChannelMaskProperty mask;
    mask.Channels.emplace();
    for (int i = 0; i < 600; ++i) mask.Channels->push_back(1000 + i);  // ~1.8 kB answer
    stream_->SetProperty(mask);
    auto read = std::make_shared<ChannelMaskProperty>();
    try {
        stream_->GetProperty(read);
        FAIL() << "the answer fitted 1024 bytes";
    } catch (const ApiException& error) {
        EXPECT_EQ(error.Cause(), ErrorCause::ResourceExhausted);
    }
    EXPECT_TRUE(read->Channels->empty()) << "the caller's record is untouched";
    stream_->GetProperty("channel_mask_property", read, 4096);
    EXPECT_EQ(read->Channels->size(), 600u);
}

TEST_F(PropertyTransportTest, FailuresLeaveTheCallersRecordUntouched) {
    const auto original = std::make_shared<ImageProperty>();
    original->Width = 99;

    const StandIn::Fault refusal{-1, ErrorLevel::Fail, ErrorCause::Busy};
    standIn_.RefuseProperty("image_property", false, &refusal);
    auto value = original;
    try {
        stream_->GetProperty(value);
        FAIL() << "read a refused property";
    } catch (const ApiException& error) {
        EXPECT_EQ(error.Cause(), ErrorCause::Busy);
        EXPECT_EQ(error.Message(), std::nullopt);
    }
    EXPECT_EQ(value, original);
    standIn_.RefuseProperty("image_property", false, nullptr);

    const auto wrongKind = HexBytes("81 A5 'width' A1 'x'");
    standIn_.SetReply("image_property", &wrongKind);
    EXPECT_THROW(stream_->GetProperty(value), MessagePackSerializationException);
    EXPECT_EQ(value, original);
    EXPECT_EQ(value->Width, 99);

    standIn_.SetReply("image_property", nullptr);
    const StandIn::Fault writeRefusal{7, ErrorLevel::Fail, ErrorCause::NotSupported, "fixed"};
    standIn_.RefuseProperty("image_property", true, &writeRefusal);
    EXPECT_THROW(stream_->SetProperty(*original), ApiException);

    auto unknown = std::make_shared<ImageProperty>();
    try {
        stream_->GetProperty("no_such_property", unknown, 1024);
        FAIL() << "read an unknown key";
    } catch (const ApiException& error) {
        EXPECT_EQ(error.Cause(), ErrorCause::NotFound);
    }
}

TEST_F(PropertyTransportTest, ReceiversMayReadPropertiesOnTheFrameworksThread) {
    std::shared_ptr<FrameRateProperty> rate;
    stream_->RegisterFrameCallback([&](Stream& s) {
        s.GetFrame(-1)->Dispose();
        rate = s.GetProperty<FrameRateProperty>();
    });
    stream_->Start();
    ASSERT_EQ(standIn_.Pump("test_stream", 1), 0);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->Num, 30);
    EXPECT_EQ(rate->Denom, 1);
}

}  // namespace
}  // namespace Quillbex

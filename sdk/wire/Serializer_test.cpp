#include "sdk/wire/Serializer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "sdk/wire/RecordMacros.h"
#include "sdk/resolvers/ResolverRegister.h"
#include "sdk/wire/testing/HexBytes.h"

namespace Vantrix::V0::SerializerTest {

using namespace Wire;

// clang-format off
KVAR_VALUE_RECORD(Pixel,
    ((std::int32_t, x, "x"),
     (std::int32_t, y, "y")));
KVAR_SELF_FORMATTED(Pixel, PixelFormatter);

KVAR_NESTED_RECORD(Sample,
    ((Text, label, "label", ""),
     (float, value, "value", 0.0f),
     (Bytes, raw, "raw")));
KVAR_SELF_FORMATTED(Ref<Sample>, SampleFormatter);

// Two samples, each packed whole into a binary, then a text: its codec decodes again from
// inside a decode.
struct TwoPacked {
    Ref<Sample> first, second;
    std::string tail;
};
class TwoPackedFormatter final : public IMessagePackFormatter<TwoPacked> {
public:
    void Serialize(MessagePackWriter& writer, const TwoPacked& value) const override {
        writer.WriteArrayHeader(3);
        writer.WriteBinary(Serializer::Instance().Pack(value.first));
        writer.WriteBinary(Serializer::Instance().Pack(value.second));
        writer.WriteString(value.tail);
    }
    TwoPacked Deserialize(const msgpack::object& value) const override {
        const auto& array = MessagePackReader::ReadArray(value);
        auto inner = [&](std::uint32_t i) {
            const auto bytes = MessagePackReader::ReadBytes(array.ptr[i]).value();
            return Serializer::Instance().Unpack<Sample>(bytes);
        };
        TwoPacked out;
        out.first = inner(0);
        out.second = inner(1);
        out.tail = MessagePackReader::ReadString(array.ptr[2]);
        return out;
    }
};
KVAR_SELF_FORMATTED(TwoPacked, TwoPackedFormatter);

// A record type that no resolver serves.
KVAR_NESTED_RECORD(Unlisted, ((std::int32_t, n, "n")));
// clang-format on

}  // namespace Vantrix::V0::SerializerTest

namespace Vantrix::V0 {
namespace {

using namespace SerializerTest;
using Testing::HexBytes;
using Testing::ToHex;

class SerializerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ResolverRegister::Initialize(); }
    const Serializer& serializer_ = Serializer::Instance();
};

TEST_F(SerializerTest, PackWithLengthPadsShortEncodingsOnly) {
    const Pixel pixel{320, 240};  // 10 bytes
    const auto padded = serializer_.Pack(pixel, 1024);
    ASSERT_EQ(padded.size(), 1024u);
    const auto bare = serializer_.Pack(pixel);
    ASSERT_EQ(bare.size(), 10u);
    EXPECT_TRUE(std::equal(bare.begin(), bare.end(), padded.begin()));
    EXPECT_TRUE(std::all_of(padded.begin() + 10, padded.end(), [](auto b) { return b == 0; }));
    EXPECT_EQ(serializer_.Pack(pixel, 8), bare);
    EXPECT_EQ(serializer_.Pack(pixel, 10), bare);
}

TEST_F(SerializerTest, UnpackReadsOneValueAndIgnoresWhatFollows) {
    auto bytes = serializer_.Pack(Pixel{3, 4}, 64);
    bytes[20] = 0x91;  // stale bytes after the value do not matter
    std::size_t consumed = 0;
    const Pixel pixel = serializer_.Unpack<Pixel>(bytes, consumed);
    EXPECT_EQ(pixel.x, 3);
    EXPECT_EQ(pixel.y, 4);
    EXPECT_EQ(consumed, 7u);
}

TEST_F(SerializerTest, ARecordAndItsReferencePackAlike) {
    Sample sample;
    sample.label = "a";
    const auto byValue = serializer_.Pack(sample);
    const auto byReference = serializer_.Pack(std::make_shared<Sample>(sample));
    EXPECT_EQ(byValue, byReference);
    EXPECT_EQ(ToHex(byValue),
              ToHex(HexBytes("83 A5 'label' A1 'a' A5 'value' CA 00 00 00 00 A3 'raw' C0")));
}

TEST_F(SerializerTest, ARecordInNoResolverIsNotRegistered) {
    EXPECT_THROW(serializer_.Pack(Unlisted{}), FormatterNotRegisteredException);
    EXPECT_THROW(serializer_.Unpack<Unlisted>(HexBytes("80")), FormatterNotRegisteredException);
}

TEST_F(SerializerTest, ConvertToJsonRendersTheFirstValue) {
    Sample sample;
    sample.label = "q\"\n";
    sample.value = 0.1f;
    sample.raw = std::vector<std::uint8_t>{1, 2, 3, 4};
    EXPECT_EQ(serializer_.ConvertToJson(serializer_.Pack(sample, 100)),
              R"({"label":"q\"\n","value":0.1,"raw":"AQIDBA=="})");
    EXPECT_EQ(serializer_.ConvertToJson(
                  HexBytes("83 01 C0 A1 'k' 92 C3 FF 02 CB 3F F8 00 00 00 00 00 00")),
              R"({"1":null,"k":[true,-1],"2":1.5})");
}

TEST_F(SerializerTest, ADecodeInsideADecodeLeavesTheOuterValueWhole) {
    TwoPacked two;
    two.first = std::make_shared<Sample>();
    two.first->label = "first label, longer than a short string";
    two.second = std::make_shared<Sample>();
    two.second->label = "second";
    two.second->raw = std::vector<std::uint8_t>(300, 7);
    two.tail = "the outer value's last member";
    const TwoPacked back = serializer_.Unpack<TwoPacked>(serializer_.Pack(two));
    EXPECT_EQ(back.first->label, two.first->label);
    EXPECT_EQ(back.second->label, "second");
    EXPECT_EQ(back.second->raw, two.second->raw);
    EXPECT_EQ(back.tail, two.tail);
}

TEST_F(SerializerTest, FirstUseFromManyThreadsAgrees) {
    // Types first used here, by all threads at once.
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                Sample sample;
                sample.value = static_cast<float>(t * 1000 + i);
                const auto back = serializer_.Unpack<Sample>(serializer_.Pack(sample));
                const auto list = serializer_.Unpack<List<std::int64_t>>(
                    serializer_.Pack(List<std::int64_t>{{t, i}}));
                if (!back || back->value != sample.value || (*list)[1] != i) ++failures;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
}

}  // namespace
}  // namespace Vantrix::V0

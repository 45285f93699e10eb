// The decoding rules per kind of member, over a record with one member of every kind that the
// SDK's records use: for each kind, what an absent key, an unknown neighbour, a repeated key, a
// value of the wrong kind and nil give. (The round-trip test checks the record-wide rules on
// every declared record as well.)
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/color/ColorProperties.h"
#include "sdk/coordinate/CoordinateProperties.h"
#include "sdk/wire/MessagePackSerializationException.h"
#include "sdk/resolvers/ResolverRegister.h"
#include "sdk/wire/Serializer.h"
#include "sdk/wire/testing/HexBytes.h"
#include "sdk/resolvers/testing/RecordSamples.h"
#include "sdk/plane/PlaneProperties.h"
#include "sdk/quillbex/QuillbexRecords.h"

namespace Vantrix::V0::Testing {

using Wire::Dict;
using Wire::List;
using Wire::Ref;
using Wire::Text;

// Constructor values differ from the zero values, so that a decode that kept them shows.
// clang-format off
KVAR_NESTED_RECORD(EveryKindRecord,
    ((bool, flag, "flag", true),
     (std::int16_t, small, "small", 1),
     (std::int32_t, number, "number", 1),
     (std::int64_t, wide, "wide", 1),
     (std::uint8_t, byte, "byte", 1),
     (std::uint32_t, count, "count", 1u),
     (std::uint64_t, address, "address", 1u),
     (float, single, "single", 1.0f),
     (double, precise, "precise", 1.0),
     (Text, text, "text", "x"),
     (Wire::Bytes, data, "data", std::in_place),
     (List<bool>, flags, "flags", std::in_place),
     (List<std::int64_t>, ids, "ids", std::in_place),
     (List<Text>, texts, "texts", std::in_place),
     ((Dict<std::int64_t, Text>), names, "names", std::in_place),
     (Quillbex::YCbCrEncoding, encoding, "encoding", Quillbex::YCbCrEncoding::BT709),
     (Color::FlashMode, flash, "flash", Color::FlashMode::Torch),
     (Ref<Quillbex::RectangleRegionParameter>, region, "region",
      std::make_shared<Quillbex::RectangleRegionParameter>()),
     (Coordinate::ColorPointProperty, point, "point", Coordinate::ColorPointProperty{}),
     (List<Ref<Plane::AlgorithmConfigProperty>>, regions, "regions", std::in_place)));
// clang-format on
KVAR_SELF_FORMATTED(Ref<EveryKindRecord>, EveryKindRecordFormatter);

namespace {

using Bytes = std::vector<std::uint8_t>;
using Wire::MessagePackSerializationException;

// What nil under a member's key gives.
enum class Nil { IsNull, Fails };

// Joins the parts in order without adding a header, so the caller must supply the map header whose
// count fits the entries that follow.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

Ref<EveryKindRecord> Decode(const Bytes& bytes) {
    return Serializer::Instance().Unpack<EveryKindRecord>(bytes);
}

// Hides the member's type behind a plain function, so that rows for bool, text, lists and records
// fit in one array.
struct Row {
    std::string key;
    std::function<void()> check;
};

// value travels as valueHex under key; wrongHex is a value of a kind the member does not take.
template <class M>
Row MakeRow(std::string key, M EveryKindRecord::*member, std::string valueHex, M value, Nil nil,
            std::vector<std::string> wrongHexes) {
    // The lambda copies the arguments, since it runs after MakeRow has returned. Packing therefore
    // happens inside the check, not while the table is built.
    return {
        key, [=] {
            // The key as it stands on the wire: "flag" becomes A4 66 6C 61 67, a text header with
            // the length 4 and then the letters.
            const Bytes name = Serializer::Instance().Pack(Text(key));
            const Bytes good = HexBytes(valueHex);
            // M{} is the member type's own zero value, which is null for texts, lists,
            // dictionaries and record references. It differs from what the constructor of
            // EveryKindRecord sets.
            const Bytes zero = Serializer::Instance().Pack(M{});
            // Decodes a whole record but compares just the member under test. The ASSERT leaves
            // this lambda alone, so after a null record the remaining checks of the row still run.
            const auto expect = [&](const Bytes& bytes, const M& expected, const char* what) {
                SCOPED_TRACE(what);
                const auto decoded = Decode(bytes);
                ASSERT_NE(decoded, nullptr);
                EXPECT_TRUE(MembersEqual((*decoded).*member, expected)) << ToHex(bytes);
            };
            // 80 is a map with no entries, so the decoder meets no key at all.
            expect(HexBytes("80"), M{}, "absent: the zero value, not the constructor's");
            expect(Concat({{0x81}, name, good}), value, "present");
            // The unknown value is nested, a map holding an array holding nil, so the decoder must
            // step over the whole of it. If it skipped too little, it would look for the next key
            // in the middle of that value.
            expect(Concat({{0x82}, HexBytes("A7 'unknown' 81 A1 'k' 91 C0"), name, good}), value,
                   "after an unknown entry");
            // The header counts entries, not distinct keys, hence 82 for one key sent twice. Both
            // orders are needed: this one catches a decoder that keeps the first value, and the
            // next one a decoder that lets a later zero count as absent.
            expect(Concat({{0x82}, name, good, name, zero}), M{}, "repeated: the later value");
            expect(Concat({{0x82}, name, zero, name, good}), value, "repeated the other way round");
            const Bytes nilEntry = Concat({{0x81}, name, {0xC0}});
            if (nil == Nil::IsNull) {
                expect(nilEntry, M{}, "nil: null");
            } else {
                // A member that cannot be null refuses nil outright; it does not fall back to its
                // zero value.
                EXPECT_THROW(Decode(nilEntry), MessagePackSerializationException) << "nil";
            }
            // Besides other kinds, the lists hold integers outside the member's range, which must
            // fail and not be cut down to fit.
            for (const std::string& wrong : wrongHexes) {
                EXPECT_THROW(Decode(Concat({{0x81}, name, HexBytes(wrong)})),
                             MessagePackSerializationException)
                    << "wrong kind " << wrong;
            }
        }};
}

// Starts from a new R and changes it through edit. The rows that use it send one key, so they hold
// because the untouched members of a new R equal what absent keys decode to.
template <class R, class E>
Ref<R> RefOf(E edit) {
    auto record = std::make_shared<R>();
    edit(*record);
    return record;
}

class PropertyRecordDecodingTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, because the tests pack and unpack through the
    // shared Serializer.
    static void SetUpTestSuite() { ResolverRegister::Initialize(); }
};

TEST_F(PropertyRecordDecodingTest, EachKindOfMemberFollowsTheDecodingRules) {
    using R = EveryKindRecord;
    using Quillbex::RectangleRegionParameter;
    Coordinate::ColorPointProperty point;
    point.x = 320;
    point.y = 240;
    // The number rows probe the limits of their types. D1 D8 F3 is 0xD8F3, 55539 unsigned and
    // -9997 as a signed 16-bit value, while CD 80 00 is 32768, one more than std::int16_t holds.
    // CF 00 00 00 01 00 00 00 00 is 2^32, too large for number and count, and FF is -1, which the
    // unsigned members refuse. The enum rows take a bare number, 7 or 200, and fail where the
    // underlying integer cannot hold it: 256 for flash, 2^31 for encoding.
    const Row rows[] = {
        MakeRow("flag", &R::flag, "C3", true, Nil::Fails, {"01", "A0"}),
        MakeRow<std::int16_t>("small", &R::small, "D1 D8 F3", -9997, Nil::Fails,
                              {"A1 '1'", "CD 80 00", "CA 3F 80 00 00"}),
        MakeRow("number", &R::number, "FF", -1, Nil::Fails,
                {"CA 3F 80 00 00", "CF 00 00 00 01 00 00 00 00", "C2"}),
        MakeRow<std::int64_t>("wide", &R::wide, "CF 00 00 01 00 00 00 00 00", std::int64_t{1} << 40,
                              Nil::Fails, {"C3", "90"}),
        MakeRow<std::uint8_t>("byte", &R::byte, "CC C8", 200, Nil::Fails, {"CD 01 00", "FF"}),
        MakeRow<std::uint32_t>("count", &R::count, "CE FF FF FF FF", 4294967295u, Nil::Fails,
                               {"FF", "CF 00 00 00 01 00 00 00 00"}),
        MakeRow<std::uint64_t>("address", &R::address, "CF FF FF FF FF FF FF FF FF",
                               ~std::uint64_t{0}, Nil::Fails, {"A0", "D0 FF"}),
        // A float member also takes an integer form.
        MakeRow("single", &R::single, "05", 5.0f, Nil::Fails, {"A0", "C2"}),
        MakeRow("precise", &R::precise, "CB 40 4F 40 00 00 00 00 00", 62.5, Nil::Fails,
                {"C2", "A0"}),
        MakeRow<Text>("text", &R::text, "A2 'ab'", "ab", Nil::IsNull, {"01", "C4 01 41"}),
        MakeRow<Wire::Bytes>("data", &R::data, "C4 02 01 02", Bytes{1, 2}, Nil::IsNull,
                             {"A1 'x'", "92 01 02"}),
        MakeRow<List<bool>>("flags", &R::flags, "92 C3 C2", std::vector<bool>{true, false},
                            Nil::IsNull, {"80", "91 01", "C3"}),
        MakeRow<List<std::int64_t>>("ids", &R::ids, "92 00 CF 00 00 00 02 00 00 00 00",
                                    std::vector<std::int64_t>{0, std::int64_t{1} << 33},
                                    Nil::IsNull, {"A0", "91 C2"}),
        MakeRow<List<Text>>("texts", &R::texts, "92 A1 'a' C0",
                            std::vector<Text>{"a", std::nullopt}, Nil::IsNull,
                            {"91 01", "81 00 A0"}),
        MakeRow<Dict<std::int64_t, Text>>(
            "names", &R::names, "82 01 A1 'a' 02 C0",
            Wire::OrderedDictionary<std::int64_t, Text>{{1, "a"}, {2, std::nullopt}}, Nil::IsNull,
            {"90", "81 A1 'k' A0", "81 01 02"}),
        MakeRow("encoding", &R::encoding, "07", static_cast<Quillbex::YCbCrEncoding>(7), Nil::Fails,
                {"A0", "CE 80 00 00 00"}),
        MakeRow("flash", &R::flash, "CC C8", static_cast<Color::FlashMode>(200), Nil::Fails,
                {"CD 01 00", "FF"}),
        MakeRow<Ref<RectangleRegionParameter>>(
            "region", &R::region, "81 A3 'top' 05",
            RefOf<RectangleRegionParameter>([](auto& r) { r.Top = 5; }), Nil::IsNull, {"90", "01"}),
        MakeRow("point", &R::point, "82 A1 'x' CD 01 40 A1 'y' CC F0", point, Nil::Fails,
                {"90", "A0"}),
        MakeRow<List<Ref<Plane::AlgorithmConfigProperty>>>(
            "regions", &R::regions, "92 C0 81 A4 'posx' FF",
            std::vector<Ref<Plane::AlgorithmConfigProperty>>{
                nullptr, RefOf<Plane::AlgorithmConfigProperty>([](auto& r) { r.posx = -1; })},
            Nil::IsNull, {"91 01", "81 00 C0"}),
    };
    for (const Row& row : rows) {
        // Names the row in a failure message, since the rows share the same checking code.
        SCOPED_TRACE(row.key);
        row.check();
    }
}

// A class record can be null, so nil decodes to a null reference and a null reference encodes to
// nil. A value record has no null state, so nil must throw.
TEST_F(PropertyRecordDecodingTest, NilInPlaceOfAWholeRecord) {
    const Serializer& serializer = Serializer::Instance();
    std::size_t consumed = 0;
    // The two bytes after nil must stay unread: consumed is 1 although three bytes were given.
    EXPECT_EQ(serializer.Unpack<Quillbex::ImageProperty>(HexBytes("C0 00 00"), consumed), nullptr);
    EXPECT_EQ(consumed, 1u);
    EXPECT_EQ(ToHex(serializer.Pack(Ref<Quillbex::ImageProperty>())), "C0");
    // Written as try and catch because the message is compared too, which EXPECT_THROW does not
    // do. FAIL covers the case where nothing is thrown.
    try {
        serializer.Unpack<Coordinate::CameraPointProperty>(HexBytes("C0"));
        FAIL() << "nil decoded as a value record";
    } catch (const MessagePackSerializationException& error) {
        EXPECT_STREQ(error.what(), "typecode is null, struct not supported");
    }
}

TEST_F(PropertyRecordDecodingTest, AMapIsRequiredAndItsKeysMustBeTexts) {
    // The first two are no map at all, an array and an empty text. The last two are maps whose key
    // is the integer 1 and a one-byte binary value; the binary key is refused although its byte,
    // 41, would be the letter A in a text.
    for (const char* bytes : {"92 00 00", "A0", "81 01 02", "81 C4 01 41 02"}) {
        SCOPED_TRACE(bytes);
        EXPECT_THROW(Decode(HexBytes(bytes)), MessagePackSerializationException);
    }
}

}  // namespace
}  // namespace Vantrix::V0::Testing

/*
 * Runs property records through the serializer and compares the result with bytes written out by
 * hand, so a mistake made alike in encoding and decoding cannot cancel itself out. The macros
 * first declare small records and bind each wire type to its codec; the fixture then sets up the
 * resolvers once, and its tests go through the same Serializer instance. Encoding cases check key
 * order and the chosen MessagePack forms. Decoding cases feed partial, repeated, nil, malformed
 * and overly nested input, and check which members change or which error comes out.
 */
#include "sdk/wire/RecordFormatter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "sdk/wire/FormatterNotRegisteredException.h"
#include "sdk/wire/RecordMacros.h"
#include "sdk/resolvers/ResolverRegister.h"
#include "sdk/wire/Serializer.h"
#include "sdk/wire/testing/HexBytes.h"

// Records of this file name their own codecs, so the attribute resolver serves them without
// any module table.
namespace Vantrix::V0::Wire::RecordTest {

// clang-format off
enum class Wide : std::int32_t { Zero = 0, One = 1 };
// The underlying type is unsigned, so 200 travels as CC C8; read through a signed byte it would
// come out negative.
enum class Narrow : std::uint8_t { Zero = 0, One = 1 };
KVAR_SELF_FORMATTED(Wide, EnumFormatter<Wide>);
KVAR_SELF_FORMATTED(Narrow, EnumFormatter<Narrow>);

// A value record is bound under its own type, not under a Ref, and has no null state to decode nil
// into.
KVAR_VALUE_RECORD(Point,
    ((std::int32_t, x, "x"),
     (std::int32_t, y, "y")));
KVAR_SELF_FORMATTED(Point, PointFormatter);

// Both defaults differ from what a reset gives (null text, 0), so a test can tell a constructed
// member from a decoded one.
KVAR_NESTED_RECORD(Leaf,
    ((Text, name, "name", "leaf"),
     (std::int16_t, depth, "depth", 7)));
// Class records travel as references, so the codec is bound to Ref<Leaf> and not to Leaf. The list
// and the dictionary of leaves are wire types of their own and need their own bindings.
KVAR_SELF_FORMATTED(Ref<Leaf>, LeafFormatter);
KVAR_SELF_FORMATTED(List<Ref<Leaf>>, ListFormatter<Ref<Leaf>>);
// The extra parentheses keep the commas of the template arguments from splitting the macro's
// arguments.
KVAR_SELF_FORMATTED((Dict<std::int64_t, Ref<Leaf>>), (DictionaryFormatter<std::int64_t, Ref<Leaf>>));

// Every kind of member, with constructor defaults that differ from the zero values.
KVAR_NESTED_RECORD(Everything,
    ((bool, flag, "flag", true),
     (std::int16_t, small, "small", -2),
     (std::int64_t, big, "big", 1),
     (std::uint8_t, byte, "byte", 9),
     (std::uint32_t, unsignedWord, "unsignedWord", 3),
     (std::uint64_t, address, "address", 4),
     (float, single, "single", 0.5f),
     (double, twice, "twice", 0.25),
     (Text, text, "text", "default"),
     (Bytes, blob, "blob", std::in_place),
     (Wide, wide, "wide", Wide::One),
     (Narrow, narrow, "narrow", Narrow::One),
     (Point, point, "point", Point{1, 2}),
     (Ref<Leaf>, leaf, "leaf", std::make_shared<Leaf>()),
     (List<Ref<Leaf>>, leaves, "leaves", std::in_place)),
    int notOnTheWire = 42;);
KVAR_SELF_FORMATTED(Ref<Everything>, EverythingFormatter);

// The type is parenthesised for its comma. std::in_place makes the optional start out holding an
// empty dictionary, so a test may insert through byId without assigning it first.
KVAR_NESTED_RECORD(Keyed,
    (((Dict<std::int64_t, Ref<Leaf>>), byId, "byId", std::in_place)));
KVAR_SELF_FORMATTED(Ref<Keyed>, KeyedFormatter);

// A record that derives from another and adds nothing on the wire, and one whose wire
// members are inherited fields of a plain base.
class DerivedLeaf : public Leaf {
public:
    // Absent from the member table, so encoding ignores it and the reset before decoding leaves it
    // at 5.
    int extra = 5;
};
// DerivedLeaf declares no table, so WireMembers() resolves to the one inherited from Leaf, and its
// member pointers apply to the derived object as well.
KVAR_RECORD_FORMATTER(DerivedLeaf);
KVAR_SELF_FORMATTED(Ref<DerivedLeaf>, DerivedLeafFormatter);

struct PlainBase {
    float value = 0;
};
class FromPlainBase : public PlainBase {
public:
    // Only the field and its key are listed here, since the field itself already exists in the
    // base.
    KVAR_WIRE_TABLE(FromPlainBase, (value, "value"))
};
KVAR_RECORD_FORMATTER(FromPlainBase);
KVAR_SELF_FORMATTED(Ref<FromPlainBase>, FromPlainBaseFormatter);

// A member whose type no resolver knows.
struct Opaque {
    int value = 0;
};
// The holder gets a codec of its own, so that a lookup failure can come only from its member.
KVAR_NESTED_RECORD(HoldsOpaque, ((Opaque, opaque, "opaque")));
KVAR_SELF_FORMATTED(Ref<HoldsOpaque>, HoldsOpaqueFormatter);
// clang-format on

}  // namespace Vantrix::V0::Wire::RecordTest

namespace Vantrix::V0::Wire {
namespace {

using namespace RecordTest;
using ::testing::HasSubstr;
using Testing::HexBytes;
using Testing::ToHex;

class RecordFormatterTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, so the codecs can be resolved by the time a
    // test packs anything.
    static void SetUpTestSuite() { ResolverRegister::Initialize(); }
    const Serializer& serializer_ = Serializer::Instance();
};

TEST_F(RecordFormatterTest, ValueRecordUsesTheSmallestIntegerForms) {
    const auto bytes = serializer_.Pack(Point{320, 240});
    // 82 opens a map of two. 320 is above 255 and takes the 16-bit form CD 01 40; 240 lies between
    // 128 and 255 and takes the 8-bit form CC F0.
    EXPECT_EQ(ToHex(bytes), ToHex(HexBytes("82 A1 'x' CD 01 40 A1 'y' CC F0")));
    const Point back = serializer_.Unpack<Point>(bytes);
    EXPECT_EQ(back.x, 320);
    EXPECT_EQ(back.y, 240);
}

TEST_F(RecordFormatterTest, EveryMemberIsWrittenInDeclaredOrder) {
    Everything record;
    // One null element makes the list visible as 91 C0: an array of one holding nil.
    record.leaves->push_back(nullptr);
    const auto bytes = serializer_.Pack(record);
    // Fifteen members give 8F, the last count that fits the one-byte map header; a sixteenth would
    // change the start to DE 00 10. notOnTheWire must not show up here.
    EXPECT_EQ(ToHex(bytes),
              ToHex(HexBytes("8F A4 'flag' C3 A5 'small' FE A3 'big' 01 A4 'byte' 09"
                             " AC 'unsignedWord' 03 A7 'address' 04"
                             " A6 'single' CA 3F 00 00 00 A5 'twice' CB 3F D0 00 00 00 00 00 00"
                             " A4 'text' A7 'default' A4 'blob' C4 00 A4 'wide' 01"
                             " A6 'narrow' 01 A5 'point' 82 A1 'x' 01 A1 'y' 02"
                             " A4 'leaf' 82 A4 'name' A4 'leaf' A5 'depth' 07"
                             " A6 'leaves' 91 C0")));
}

TEST_F(RecordFormatterTest, AbsentKeysTakeTheZeroValueNotTheDefault) {
    // Only one key is sent, so the other members show what the reset before the entry loop left
    // behind.
    const auto decoded = serializer_.Unpack<Everything>(HexBytes("81 A5 'small' 05"));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->small, 5);
    EXPECT_FALSE(decoded->flag);
    EXPECT_EQ(decoded->big, 0);
    EXPECT_EQ(decoded->byte, 0);
    EXPECT_EQ(decoded->single, 0.0f);
    // The zero value of an optional member is null, not an empty text or blob.
    EXPECT_EQ(decoded->text, std::nullopt);
    EXPECT_EQ(decoded->blob, std::nullopt);
    EXPECT_EQ(decoded->wide, Wide::Zero);
    EXPECT_EQ(decoded->narrow, Narrow::Zero);
    EXPECT_EQ(decoded->point.x, 0);
    EXPECT_EQ(decoded->point.y, 0);
    EXPECT_EQ(decoded->leaf, nullptr);
    EXPECT_EQ(decoded->leaves, std::nullopt);
    EXPECT_EQ(decoded->notOnTheWire, 42) << "fields off the wire keep their constructor value";
}

TEST_F(RecordFormatterTest, RoundTripKeepsEveryValue) {
    Everything record;
    // The values sit at range ends or force wide forms: 70000 characters need a 32-bit length, 300
    // bytes a 16-bit one, and 1e300 does not fit a float32. -7 and 200 name no enumerator, yet
    // must survive.
    record.flag = false;
    record.small = -32768;
    record.big = -(std::int64_t{1} << 40);
    record.byte = 255;
    record.unsignedWord = 4294967295u;
    record.address = 0xFFFFFFFFFFFFFFFFull;
    record.single = -1.25f;
    record.twice = 1e300;
    record.text = std::string(70000, 't');
    record.blob = std::vector<std::uint8_t>(300, 0xAB);
    record.wide = static_cast<Wide>(-7);
    record.narrow = static_cast<Narrow>(200);
    record.point = {-1, 1 << 20};
    record.leaf = nullptr;
    // The outer braces build the optional, the inner ones the list of one leaf and one null.
    record.leaves = {{std::make_shared<Leaf>(), nullptr}};
    (*record.leaves)[0]->name = std::nullopt;

    const auto back = serializer_.Unpack<Everything>(serializer_.Pack(record));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->flag, record.flag);
    EXPECT_EQ(back->small, record.small);
    EXPECT_EQ(back->big, record.big);
    EXPECT_EQ(back->byte, record.byte);
    EXPECT_EQ(back->unsignedWord, record.unsignedWord);
    EXPECT_EQ(back->address, record.address);
    EXPECT_EQ(back->single, record.single);
    EXPECT_EQ(back->twice, record.twice);
    EXPECT_EQ(back->text, record.text);
    EXPECT_EQ(back->blob, record.blob);
    EXPECT_EQ(back->wide, record.wide);
    EXPECT_EQ(back->narrow, record.narrow);
    EXPECT_EQ(back->point.y, record.point.y);
    EXPECT_EQ(back->leaf, nullptr);
    ASSERT_TRUE(back->leaves.has_value());
    ASSERT_EQ(back->leaves->size(), 2u);
    ASSERT_NE((*back->leaves)[0], nullptr);
    EXPECT_EQ((*back->leaves)[0]->name, std::nullopt);
    // This 7 came over the wire: decoding sets depth to 0 before it reads the entries.
    EXPECT_EQ((*back->leaves)[0]->depth, 7);
    EXPECT_EQ((*back->leaves)[1], nullptr);
}

TEST_F(RecordFormatterTest, ValueFormsAtTheirBoundaries) {
    // The rows are packed while the array is being initialised, so an exception from Pack ends the
    // test before any row is traced. Non-negative signed values share the unsigned forms, hence CC
    // 80 for int 128 and CF for 2^40, while -33 is one below the single-byte range and needs D0.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> packed;
        const char* expected;
    } cases[] = {
        {"wide enumeration -1", serializer_.Pack(static_cast<Wide>(-1)), "FF"},
        {"narrow enumeration 200", serializer_.Pack(static_cast<Narrow>(200)), "CC C8"},
        {"int -33", serializer_.Pack(std::int32_t{-33}), "D0 DF"},
        {"int 127", serializer_.Pack(std::int32_t{127}), "7F"},
        {"int 128", serializer_.Pack(std::int32_t{128}), "CC 80"},
        {"int 65536", serializer_.Pack(std::int32_t{65536}), "CE 00 01 00 00"},
        {"int16 -1", serializer_.Pack(std::int16_t{-1}), "FF"},
        {"uint32 max", serializer_.Pack(std::uint32_t{4294967295u}), "CE FF FF FF FF"},
        {"int64 2^40", serializer_.Pack(std::int64_t{1} << 40), "CF 00 00 01 00 00 00 00 00"},
        {"integral float stays float32", serializer_.Pack(2.0f), "CA 40 00 00 00"},
        {"integral double stays float64", serializer_.Pack(1.0), "CB 3F F0 00 00 00 00 00 00"},
        {"null text", serializer_.Pack(Text{}), "C0"},
        {"empty text", serializer_.Pack(Text{""}), "A0"},
        {"31-byte text", serializer_.Pack(Text{std::string(31, 'a')}),
         "BF 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 "
         "61 61 61 61"},
        {"null bytes", serializer_.Pack(Bytes{}), "C0"},
        {"two bytes", serializer_.Pack(Bytes{{1, 2}}), "C4 02 01 02"},
        {"null record", serializer_.Pack(Ref<Leaf>{}), "C0"},
        {"booleans", serializer_.Pack(List<bool>{{true, false}}), "92 C3 C2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToHex(c.packed), ToHex(HexBytes(c.expected)));
    }
    // 31 is the longest text with a one-byte header (A0 | 31 = BF). At 32 the header becomes D9
    // 20, so the total is 2 + 32 = 34 bytes.
    const auto str8 = serializer_.Pack(Text{std::string(32, 'b')});
    ASSERT_EQ(str8.size(), 34u);
    EXPECT_EQ(str8[0], 0xD9);
    EXPECT_EQ(str8[1], 0x20);
}

// The key search starts from the member after the last match. Here "text" jumps ahead and the
// second "small" goes back, so both are found by the full scan, and the second read overwrites 1
// with 3.
TEST_F(RecordFormatterTest, DecodingSkipsUnknownKeysWholeAndKeepsTheLaterOfRepeatedKeys) {
    // "junk" holds a map with an array inside; "small" comes twice.
    const auto decoded = serializer_.Unpack<Everything>(
        HexBytes("84 A5 'small' 01 A4 'junk' 82 A1 'a' 93 01 81 A1 'b' C0 A2 'zz' A1 'c' 02"
                 " A4 'text' A2 'hi' A5 'small' 03"));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->small, 3);
    EXPECT_EQ(decoded->text, "hi");
}

TEST_F(RecordFormatterTest, NilGivesANullClassRecordAndFailsForAValueRecord) {
    // The trailing 81 would be a truncated map if it were read; a count of 1 shows that decoding
    // stopped after the nil.
    std::size_t consumed = 0;
    EXPECT_EQ(serializer_.Unpack<Leaf>(HexBytes("C0 81"), consumed), nullptr);
    EXPECT_EQ(consumed, 1u);
    try {
        serializer_.Unpack<Point>(HexBytes("C0"));
        FAIL() << "nil decoded as a value record";
    } catch (const MessagePackSerializationException& error) {
        EXPECT_STREQ(error.what(), "typecode is null, struct not supported");
    }
    // Nested: a nil value record under its key fails the whole record.
    EXPECT_THROW(serializer_.Unpack<Everything>(HexBytes("81 A5 'point' C0")),
                 MessagePackSerializationException);
}

// The range rows lie outside their member types: CD 9C 40 is 40000 for an int16, FF is -1 for a
// uint32, CD 01 00 is 256 for a uint8. A header of 82 needs at least four more bytes and seven
// follow, so the shortage appears only after the first entry; 8F needs at least thirty and is
// refused for its count.
TEST_F(RecordFormatterTest, MalformedInputFailsWithTheSerializerError) {
    struct Case {
        const char* name;
        const char* bytes;
        const char* message;
    } cases[] = {
        {"empty buffer", "", "truncated"},
        {"neither nil nor map", "92 01 02", "expected a map"},
        {"key that is not a string", "81 01 02", "expected a string key"},
        {"string under an integer", "81 A5 'small' A1 'x'", "expected an integer"},
        {"float under an integer", "81 A5 'small' CA 3F 80 00 00", "expected an integer"},
        {"nil under an integer", "81 A5 'small' C0", "expected an integer"},
        {"int16 out of range", "81 A5 'small' CD 9C 40", "out of the member's range"},
        {"negative unsigned", "81 AC 'unsignedWord' FF", "out of the member's range"},
        {"uint8 out of range", "81 A4 'byte' CD 01 00", "out of the member's range"},
        {"integer under a boolean", "81 A4 'flag' 01", "expected a boolean"},
        {"binary under a text", "81 A4 'text' C4 01 41", "expected a string"},
        {"map claims one more entry than follows", "82 A5 'small' 01", "truncated"},
        {"map claims more entries than there are bytes", "8F A5 'small' 01", "more elements"},
        {"array16 of 65535 in a short buffer", "81 A6 'leaves' DC FF FF", "more elements"},
        {"str32 longer than the buffer", "81 A4 'text' DB 7F FF FF FF 41", "truncated"},
        {"record where a list belongs", "81 A6 'leaves' 80", "expected an array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            serializer_.Unpack<Everything>(HexBytes(c.bytes));
            // Unlike FAIL, this does not leave the function, so the remaining rows still run.
            ADD_FAILURE() << "decoded";
        } catch (const MessagePackSerializationException& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

TEST_F(RecordFormatterTest, NestingBeyondTheDepthLimitFails) {
    // Each 0x91 is an array of one element, so the buffer is that many arrays nested around the
    // integer 0.
    std::vector<std::uint8_t> bytes(MessagePackReader::MaxDepth + 10, 0x91);
    bytes.push_back(0x00);
    EXPECT_THROW(serializer_.Unpack<UntypedValue>(bytes), MessagePackSerializationException);
    // Dropping twenty outer arrays leaves a well-formed value nested MaxDepth - 10 deep, which
    // shows that the first failure came from the depth and not from the bytes.
    bytes.erase(bytes.begin(), bytes.begin() + 20);
    EXPECT_NO_THROW(serializer_.Unpack<UntypedValue>(bytes));
}

TEST_F(RecordFormatterTest, DictionariesKeepTheirOrderAndNullEntries) {
    Keyed record;
    record.byId->InsertOrAssign(5, std::make_shared<Leaf>());
    record.byId->InsertOrAssign(1ll << 40, nullptr);
    const auto bytes = serializer_.Pack(record);
    EXPECT_EQ(ToHex(bytes), ToHex(HexBytes("81 A4 'byId' 82 05 82 A4 'name' A4 'leaf' A5 'depth' 07"
                                           " CF 00 00 01 00 00 00 00 00 C0")));
    const auto back = serializer_.Unpack<Keyed>(bytes);
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->byId.has_value());
    ASSERT_EQ(back->byId->size(), 2u);
    EXPECT_EQ(back->byId->begin()->first, 5);
    EXPECT_EQ((++back->byId->begin())->second, nullptr);

    // A null dictionary still writes its key, with nil as the value; the entry is not left out.
    EXPECT_EQ(ToHex(serializer_.Pack(Keyed{.byId = std::nullopt})),
              ToHex(HexBytes("81 A4 'byId' C0")));
    // Key 1 comes first with nil, then with an empty map. The single remaining entry holds a leaf,
    // since an empty map decodes to a record with zeroed members and not to null.
    const auto repeated = serializer_.Unpack<Keyed>(HexBytes("81 A4 'byId' 82 01 C0 01 80"));
    ASSERT_EQ(repeated->byId->size(), 1u);
    EXPECT_NE(repeated->byId->begin()->second, nullptr) << "the later value of key 1";
}

TEST_F(RecordFormatterTest, HandWrittenRecordsUseInheritedMembers) {
    DerivedLeaf derived;
    derived.depth = 3;
    EXPECT_EQ(ToHex(serializer_.Pack(derived)),
              ToHex(HexBytes("82 A4 'name' A4 'leaf' A5 'depth' 03")));
    const Ref<DerivedLeaf> back = serializer_.Unpack<DerivedLeaf>(HexBytes("81 A5 'depth' 09"));
    EXPECT_EQ(back->depth, 9);
    EXPECT_EQ(back->extra, 5);

    FromPlainBase fromBase;
    // An integral value on purpose: it must stay a float32 (CA) and not shrink to the integer 02.
    fromBase.value = 2;
    EXPECT_EQ(ToHex(serializer_.Pack(fromBase)), ToHex(HexBytes("81 A5 'value' CA 40 00 00 00")));
}

TEST_F(RecordFormatterTest, AMemberWithoutCodecFailsAsNotRegistered) {
    try {
        // HoldsOpaque itself resolves; the error arises when its member's value is about to be
        // written.
        serializer_.Pack(HoldsOpaque{});
        FAIL() << "packed a type without codec";
    } catch (const FormatterNotRegisteredException& error) {
        EXPECT_THAT(error.what(), HasSubstr("RecordTest::Opaque is not registered in resolver"));
    }
    EXPECT_THROW(serializer_.Unpack<HoldsOpaque>(HexBytes("81 A6 'opaque' 80")),
                 FormatterNotRegisteredException);
    // Decoding reaches the codec only for a key that is present.
    EXPECT_NE(serializer_.Unpack<HoldsOpaque>(HexBytes("80")), nullptr);
}

}  // namespace
}  // namespace Vantrix::V0::Wire

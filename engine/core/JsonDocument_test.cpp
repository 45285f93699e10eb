/*
 * Tests of JSON parsing from text and from files, and of the checked number conversion used when
 * reading values. Refusals are compared by file and exact field path, but only by a fragment of
 * the reason, so most of the wording can change freely. Inputs that could hang or exhaust a
 * careless reader, such as a pipe, an endless device and very deep nesting, must be refused like
 * ordinary errors.
 */
#include "engine/core/JsonDocument.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/JsonReader.h"
#include "engine/core/testing/TempDeviceRoot.h"

namespace Engine {
namespace {

// Nested(2) gives "[[1]]": depth counts the brackets, and the inner value adds no level.
std::string Nested(std::size_t depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// The field of a refusal inside nested arrays: the first 32 levels, then an ellipsis.
std::string Indices(std::size_t depth) {
    std::string out;
    // The 32 matches kShownLevels in the builder's Path(); the two must change together.
    // Indices(256) is 32 times "[0]" and then "...".
    for (std::size_t i = 0; i < depth && i < 32; ++i) out += "[0]";
    return depth > 32 ? out + "..." : out;
}

TEST(JsonDocument, RefusalsNameTheFieldAndNeverThrow) {
    // A value outside any container has an empty field, as 1e400 shows. Nested(300) fails at its
    // 257th bracket, when 256 arrays are open, hence Indices(256); 200000 levels stop at the same
    // bracket. In the syntax case column 10 is the closing brace, which cuts off the literal
    // "tru".
    struct Case {
        const char* name;
        std::string text;
        std::string field;
        const char* reason;  // a fragment
    } cases[] = {
        {"overflow", R"({"room": {"min": [1e999, 0, 0]}})", "room.min[0]",
         "is a number out of range: 1e999"},
        {"negative overflow", R"({"a": {"b": -1e999}})", "a.b", "out of range: -1e999"},
        {"overflow at the top", "1e400", "", "out of range"},
        {"overflow after others", R"({"t": [1, 2, {"x": 1e308, "y": 4e999}]})", "t[2].y",
         "out of range"},
        {"too deep", Nested(300), Indices(256), "nested more than 256 levels deep"},
        {"far too deep", Nested(200000), Indices(256), "nested more than 256 levels deep"},
        {"syntax", R"({"a": tru})", "", "invalid JSON: parse error at line 1, column 10"},
        {"trailing", R"({"a": 1} x)", "", "invalid JSON"},
        {"empty", "", "", "invalid JSON"},
        {"comment when none are allowed", "// hi\n{}", "", "invalid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileError error;
        auto doc = JsonDocument::Parse(c.text, "f.json", error);
        EXPECT_FALSE(doc);
        EXPECT_EQ(error.file, "f.json");
        EXPECT_EQ(error.field, c.field);
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.Message();
    }
}

TEST(JsonDocument, BuildsWhatTheTextSays) {
    FileError error;
    auto doc = JsonDocument::Parse(
        R"({"a": [1, -2, 18446744073709551615, 2.5, "s", true, null, {"k": []}], "a2": {}, "d": 1, "d": 2})",
        "f.json", error);
    ASSERT_TRUE(doc) << error.Message();
    EXPECT_EQ(*doc, nlohmann::json::parse(
                        R"({"a": [1, -2, 18446744073709551615, 2.5, "s", true, null, {"k": []}],
                            "a2": {}, "d": 2})"))
        << "the later of two equal keys wins, as in nlohmann's own parser";
    // Equality alone would not show this: nlohmann compares an integer with a double by
    // converting, so a value rounded to a double could still match.
    EXPECT_TRUE((*doc)["a"][2].is_number_unsigned());

    // The 256th array opens while 255 are open, just under the limit.
    auto deepest = JsonDocument::Parse(Nested(256), "f.json", error);
    EXPECT_TRUE(deepest) << "the limit itself is allowed";
    auto commented = JsonDocument::Parse("// a scene\n{/* x */ \"a\": 1}", "s.json", error,
                                         {.allowComments = true});
    ASSERT_TRUE(commented) << error.Message();
    EXPECT_EQ((*commented)["a"], 1);
}

TEST(JsonDocument, ReadFileTakesRegularFilesOnly) {
    Testing::TempDeviceRoot dir;
    const auto good = dir.path() / "good.json";
    std::ofstream(good) << R"({"x": 1})";
    const auto fifo = dir.path() / "fifo.json";
    // Opening a pipe that has no writer normally blocks a reader, so a reader that does not guard
    // against this would hang the test here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto toZero = dir.path() / "zero.json";
    std::filesystem::create_symlink("/dev/zero", toZero);
    const auto big = dir.path() / "big.json";
    // Valid JSON of 2002 bytes, so that with the limit of 1000 below only its size can cause the
    // refusal.
    std::ofstream(big) << "[" << std::string(2000, ' ') << "]";

    FileError error;
    EXPECT_TRUE(JsonDocument::ReadFile(good, error));
    struct Case {
        std::filesystem::path path;
        const char* reason;
    } cases[] = {
        {fifo, "is not a regular file"},
        {toZero, "is not a regular file"},
        {dir.path(), "is not a regular file"},
        {dir.path() / "missing.json", "cannot be read (no such file)"},
        {big, "is larger than 1000 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        EXPECT_FALSE(JsonDocument::ReadFile(c.path, error, {}, 1000));
        EXPECT_EQ(error.file, c.path.string());
        // Position 0 means the reason starts with the fragment: the "<path>: " prefix has been
        // stripped and is held in error.file alone.
        EXPECT_EQ(error.reason.find(c.reason), 0u) << error.Message();
    }
}

// Two kinds of failure are kept apart: std::out_of_range for a number the type cannot hold,
// std::invalid_argument for a fraction given to an integer type or a value that is no number.
TEST(CheckedNumber, RefusesWhatTheTypeCannotHold) {
    using nlohmann::json;
    EXPECT_EQ(CheckedNumber<int>(json(-7)), -7);
    EXPECT_EQ(CheckedNumber<std::uint32_t>(json(4294967295u)), 4294967295u);
    // A double with no fractional part is accepted for an integer type; 2.5 below is not.
    EXPECT_EQ(CheckedNumber<int>(json(3.0)), 3);
    EXPECT_FLOAT_EQ(CheckedNumber<float>(json(1.5)), 1.5f);
    // The lowest value is written as a subtraction because 9223372036854775808 does not fit a long
    // long before the minus applies.
    EXPECT_EQ(CheckedNumber<std::int64_t>(json(-9223372036854775807LL - 1)), INT64_MIN);

    EXPECT_THROW(CheckedNumber<float>(json(1e300)), std::out_of_range);
    EXPECT_THROW(CheckedNumber<int>(json(1e300)), std::out_of_range);
    EXPECT_THROW(CheckedNumber<int>(json(2147483648LL)), std::out_of_range);
    EXPECT_THROW(CheckedNumber<std::uint32_t>(json(-1)), std::out_of_range);
    // This is 2^63, one past the largest int64_t. That largest value itself rounds to 2^63 as a
    // double, so a plain "greater than the maximum" test on doubles would let it through.
    EXPECT_THROW(CheckedNumber<std::int64_t>(json(9223372036854775808.0)), std::out_of_range);
    EXPECT_THROW(CheckedNumber<std::int64_t>(json(18446744073709551615u)), std::out_of_range);
    EXPECT_THROW(CheckedNumber<int>(json(2.5)), std::invalid_argument);
    EXPECT_THROW(CheckedNumber<double>(json("1")), std::invalid_argument);
}

}  // namespace
}  // namespace Engine

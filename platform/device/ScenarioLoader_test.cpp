/*
 * Feeds the loader small JSON documents and real paths, then checks either the refusal (file,
 * field and reason) or the values of the loaded scenario. Most refusals come from one table, whose
 * rows mostly extend a common valid room so that the fault under test is the first one found.
 * LoadText exercises parsing and validation without the disk, while LoadFile serves the path
 * errors and the sample scenario. The tests share no state and can run in any order.
 */
#include "platform/device/ScenarioLoader.h"

#include <gtest/gtest.h>

#include "platform/device/DeviceTestScenes.h"

namespace kvar::device {
namespace {

// A valid scenario (a room) followed by `extra` members of the document.
std::string WithRoom(const std::string& extra) {
    // The literal leaves the outer object open and the closing brace comes last, so a non-empty
    // extra has to begin with a comma: , "seed": -4 gives {"room": {...}, "seed": -4}. The room is
    // 4 m wide (x), 2.5 m high and 5 m deep (z); cases about fit and position depend on these
    // sizes.
    return R"({"room": {"min": [-2, 0, -3], "max": [2, 2.5, 2]})" + extra + "}";
}

// One refused document. The field is compared in full, as a path with zero-based indices such as
// boxes[0].surface.color[1], and is empty when the text is not JSON at all. The reason needs only
// to occur somewhere in the reported one, so wording around it may change.
struct BadCase {
    const char* name;
    std::string text;
    std::string field;
    std::string reason;  // a part of the reason
};

TEST(ScenarioLoader, BadScenariosNameFileFieldAndReason) {
    // Rows that turn on sizes: the image off its wall is centred at 2.4 m and 0.3 m high, so it
    // reaches 2.55 m in a 2.5 m room. The image over a window spans x 0.3 to 0.7 and heights 1.35
    // to 1.65, the window x -0.5 to 0.5 and heights 0.7 to 1.7. A 1920 by 1920 fault passes the
    // limit per side but has 3686400 pixels, more than the 2073600 allowed.
    const BadCase cases[] = {
        {"not json", "{\"room\": ", "", "invalid JSON"},
        {"no room", "{}", "room", "is required"},
        {"unknown field", WithRoom(R"(, "rooms": 1)"), "rooms", "unknown field"},
        {"room inverted", R"({"room": {"min": [0, 0, 0], "max": [3, 0.2, 3]}})", "room.max",
         "at least 0.5"},
        {"vector of 2", R"({"room": {"min": [0, 0], "max": [3, 3, 3]}})", "room.min",
         "array of 3 numbers"},
        {"colour out of range", WithRoom(R"(, "boxes": [{"center": [0,0,0], "size": [1,1,1],
            "surface": {"color": [10, 300, 0]}}])"),
         "boxes[0].surface.color[1]", "between 0 and 255"},
        {"unknown texture", WithRoom(R"(, "boxes": [{"center": [0,0,0], "size": [1,1,1],
            "surface": {"texture": "marble"}}])"),
         "boxes[0].surface.texture", "must be one of"},
        {"flat box", WithRoom(R"(, "boxes": [{"center": [0,0,0], "size": [1,0,1]}])"),
         "boxes[0].size", "positive"},
        {"time going back", WithRoom(R"(, "people": [{"track": [{"t": 1, "position": [0,0]},
            {"t": 0.5, "position": [1,0]}]}])"),
         "people[0].track[1].t", "greater than the previous"},
        {"empty track", WithRoom(R"(, "people": [{"track": []}])"), "people[0].track",
         "at least 1"},
        {"unknown pose", WithRoom(R"(, "hands": [{"track": [{"t": 0, "wrist": [0,1,0],
            "pose": "wave"}]}])"),
         "hands[0].track[0].pose", "must be one of"},
        {"parallel hand axes", WithRoom(R"(, "hands": [{"track": [{"t": 0, "wrist": [0,1,0],
            "fingers": [0,1,0], "palm": [0,2,0]}]}])"),
         "hands[0].track[0]", "parallel"},
        {"phone outside", WithRoom(R"(, "phone": {"track": [{"t": 0, "position": [5,1,0],
            "look_at": [0,1,0]}]})"),
         "phone.track[0].position", "inside the room"},
        {"phone two directions", WithRoom(R"(, "phone": {"track": [{"t": 0, "position": [0,1,0],
            "look_at": [0,1,-1], "forward": [0,0,-1]}]})"),
         "phone.track[0]", "exactly one of"},
        {"window too big", R"({"room": {"min": [-2, 0, -3], "max": [2, 2.5, 2],
            "windows": [{"wall": "north", "center": [0, 1], "size": [9, 1]}]}})",
         "room.windows[0]", "does not fit"},
        {"image index twice", WithRoom(R"(, "images": [
            {"index": 0, "name": "a", "wall": "north", "center": [0, 1.5], "size": [0.4, 0.3]},
            {"index": 0, "name": "b", "wall": "west", "center": [0, 1.5], "size": [0.4, 0.3]}])"),
         "images[1].index", "used by another image"},
        {"image on the floor", WithRoom(R"(, "images": [{"index": 0, "name": "a", "wall": "floor",
            "center": [0, 1.5], "size": [0.4, 0.3]}])"),
         "images[0].wall", "must be one of"},
        {"image without a name", WithRoom(R"(, "images": [{"index": 0, "name": "", "wall": "north",
            "center": [0, 1.5], "size": [0.4, 0.3]}])"),
         "images[0].name", "must not be empty"},
        {"image of no size", WithRoom(R"(, "images": [{"index": 0, "name": "a", "wall": "north",
            "center": [0, 1.5], "size": [0.4, 0]}])"),
         "images[0].size", "between 0.02 and 10"},
        {"image off its wall", WithRoom(R"(, "images": [{"index": 0, "name": "a", "wall": "east",
            "center": [0, 2.4], "size": [0.4, 0.3]}])"),
         "images[0]", "does not fit"},
        {"image over a window", R"({"room": {"min": [-2, 0, -3], "max": [2, 2.5, 2],
            "windows": [{"wall": "north", "center": [0, 1.2], "size": [1, 1]}]},
            "images": [{"index": 3, "name": "a", "wall": "north", "center": [0.5, 1.5], "size": [0.4, 0.3]}]})",
         "images[0]", "overlaps a window"},
        {"unknown input kind", WithRoom(R"(, "input": [{"time": 1, "kind": "pinch"}])"),
         "input[0].kind", "must be one of"},
        {"input back in time", WithRoom(R"(, "input": [{"time": 2, "kind": "key", "key": "Escape"},
            {"time": 1, "kind": "tap", "position": [10, 10]}])"),
         "input[1].time", "lies before the entry above"},
        {"stall without window", WithRoom(R"(, "faults": [{"kind": "stall", "stream": "tof",
            "frames": [3]}])"),
         "faults[0]", "needs start and duration"},
        {"unknown stream", WithRoom(R"(, "faults": [{"kind": "drop", "stream": "gps",
            "every": 3}])"),
         "faults[0].stream", "must be one of"},
        {"odd fault size", WithRoom(R"(, "faults": [{"kind": "wrong_size", "stream": "tof",
            "frames": [1], "size": [321, 240]}])"),
         "faults[0].size", "even"},
        {"unknown model", WithRoom(R"(, "device": {"model": "X-1"})"), "device.model",
         "not a known phone model"},
        {"seed negative", WithRoom(R"(, "seed": -4)"), "seed", "negative"},
        // Numbers a double cannot hold and nesting that would exhaust the stack are refused
        // by the parser itself, named like any other field.
        {"overflowing number", R"({"room": {"min": [-2, 0, 1e999], "max": [2, 2.5, 2]}})",
         "room.min[2]", "is a number out of range: 1e999"},
        {"overflowing negative number", WithRoom(R"(, "seed": -1e999)"), "seed",
         "is a number out of range: -1e999"},
        {"nested too deep",
         WithRoom(R"(, "description": )" + std::string(100000, '[') + std::string(100000, ']')),
         "description" +
             [] {
                 std::string s;  // the first 32 levels, then an ellipsis
                 // The member name itself is the first level, so 31 index steps complete the 32
                 // that are printed.
                 for (int i = 0; i < 31; ++i) s += "[0]";
                 return s + "...";
             }(),
         "nested more than 256 levels deep"},
        {"fault larger than any phone stream", WithRoom(R"(, "faults": [{"kind": "wrong_size",
            "stream": "color", "frames": [1], "size": [8192, 8192]}])"),
         "faults[0].size[0]", "between 2 and 1920"},
        {"fault of too many pixels", WithRoom(R"(, "faults": [{"kind": "wrong_size",
            "stream": "color", "frames": [1], "size": [1920, 1920]}])"),
         "faults[0].size", "at most 2073600 pixels"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new error for each row, so that a field or reason left by the row before cannot
        // satisfy the checks.
        ScenarioError error;
        EXPECT_FALSE(ScenarioLoader::LoadText(c.text, "bad.json", error));
        EXPECT_EQ(error.file, "bad.json");
        EXPECT_EQ(error.field, c.field);
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
        const std::string message = error.Message();
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for the prefix.
        EXPECT_EQ(message.rfind("bad.json: ", 0), 0u) << message;
        // Holds trivially for the row with an empty field, since an empty string is found in any
        // message.
        EXPECT_NE(message.find(c.field), std::string::npos) << message;
    }
}

TEST(ScenarioLoader, FileErrorsNameTheFile) {
    ScenarioError error;
    EXPECT_FALSE(ScenarioLoader::LoadFile("/nonexistent/scenario.json", error));
    // The whole message is compared: with no field to blame, the reason follows the file name
    // directly.
    EXPECT_EQ(error.Message(), "/nonexistent/scenario.json: cannot be read (no such file)");
    // The path exists but is a directory. The error object is reused, so the check below also
    // needs this call to replace the earlier message.
    EXPECT_FALSE(ScenarioLoader::LoadFile(testing::SourcePath("assets"), error));
    EXPECT_NE(error.Message().find("is not a regular file"), std::string::npos);
}

// Ties the loader to the sample file: adding a window, person, hand or phone keyframe there means
// changing the counts here. Boxes have only a lower bound, so more furniture may be added.
TEST(ScenarioLoader, SampleLoadsWithItsParts) {
    ScenarioError error;
    auto s = ScenarioLoader::LoadFile(testing::SourcePath("assets/Scenarios/sample.json"), error);
    ASSERT_TRUE(s) << error.Message();
    EXPECT_EQ(s->model, "KT-2300");
    EXPECT_EQ(s->room.windows.size(), 1u);
    EXPECT_EQ(s->people.size(), 1u);
    // Stops the test on a wrong count, because the next line indexes the first hand.
    ASSERT_EQ(s->hands.size(), 1u);
    EXPECT_TRUE(s->hands[0].cameraSpace);
    EXPECT_GE(s->boxes.size(), 3u);
    EXPECT_EQ(s->phone.size(), 3u);
}

// A pose may be an object of weights instead of a single name, and the loader scales the weights
// to sum 1. Here the sum is 0.8, so fist becomes 0.6 / 0.8 = 0.75 and open_palm 0.2 / 0.8 = 0.25.
TEST(ScenarioLoader, PoseWeightsAreNormalised) {
    ScenarioError error;
    auto s = ScenarioLoader::LoadText(WithRoom(R"(, "hands": [{"track": [{"t": 0,
        "wrist": [0,1,0], "pose": {"fist": 0.6, "open_palm": 0.2}}]}])"),
                                      "w.json", error);
    ASSERT_TRUE(s) << error.Message();
    const auto& w = s->hands[0].track[0].shape;
    EXPECT_DOUBLE_EQ(w[static_cast<int>(HandShape::Fist)], 0.75);
    EXPECT_DOUBLE_EQ(w[static_cast<int>(HandShape::OpenPalm)], 0.25);
}

}  // namespace
}  // namespace kvar::device

/*
 * Checks the sidecar's text format from both sides: a filled struct must survive ToText followed
 * by Parse, and a table of faulty texts must each be refused with the right file, field and
 * reason. The faulty texts come mostly from With, which spoils one field of an otherwise valid
 * sidecar, so a refusal can be pinned to that field.
 */
#include "platform/device/CameraVideoSidecar.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace kvar::device {
namespace {

constexpr const char* kRoom = R"({"room": {"min": [-2, 0, -3], "max": [2, 2.5, 2]}})";

// A sidecar with `field` replaced by `value` (or left out when value is empty).
std::string With(const std::string& field, const std::string& value) {
    // These defaults must stay valid together, since the refusal cases rely on the changed field
    // being the sole fault.
    const std::pair<const char*, std::string> fields[] = {
        {"format", "\"kvar.cameraVideo\""}, {"version", "1"}, {"camera", "\"0\""}, {"width", "640"},
        {"height", "480"}, {"frameRate", "30"}, {"frameTimesNs", "[0, 33333333, 66666667]"}, {"scenario", kRoom}};
    std::string text = "{";
    for (const auto& [name, normal] : fields) {
        const std::string v = name == field ? value : normal;
        if (v.empty()) continue;
        // A size above 1 means a field already follows the opening brace, so a comma is due; this
        // holds even when the first field is left out.
        text += (text.size() > 1 ? ", \"" : "\"") + std::string(name) + "\": " + v;
    }
    return text + "}";
}

TEST(CameraVideoSidecar, WhatIsWrittenReadsBack) {
    CameraVideoSidecar s;
    s.camera = "0";
    s.width = 320;
    s.height = 240;
    s.frameRate = 15;
    // Two frames 1/15 s apart, rounded to whole nanoseconds.
    s.frameTimesNs = {1'000'000'000, 1'066'666'667};
    s.scenarioText = kRoom;
    Engine::FileError error;
    const auto back = CameraVideoSidecar::Parse(s.ToText(), "v.mp4.json", error);
    ASSERT_TRUE(back) << error.Message();
    EXPECT_EQ(back->camera, "0");
    EXPECT_EQ(back->width, 320);
    EXPECT_EQ(back->height, 240);
    EXPECT_EQ(back->frameRate, 15);
    EXPECT_EQ(back->frameTimesNs, s.frameTimesNs);
    // Compared as parsed JSON, because Parse writes the scenario out anew and its spacing may
    // change.
    EXPECT_EQ(nlohmann::json::parse(back->scenarioText), nlohmann::json::parse(kRoom));
    EXPECT_EQ(CameraVideoSidecar::SidecarPathOf("/a/test.mp4"), "/a/test.mp4.json");
}

TEST(CameraVideoSidecar, RefusalsNameFileFieldAndReason) {
    struct Case {
        const char* name;
        std::string text;
        std::string field, reason;  // reason: a part of it
    };
    // The value is pasted in unescaped, so the unknown field case can smuggle a second key in
    // behind format. An empty reason leaves the wording open.
    const Case cases[] = {
        {"not json", "{\"format\": ", "", "invalid JSON"},
        {"another format", With("format", "\"kvar.recording\""), "format", "must be one of"},
        {"newer version", With("version", "2"), "version", ""},
        {"unknown field", With("format", "\"kvar.cameraVideo\", \"extra\": 1"), "extra", "unknown field"},
        {"no camera", With("camera", ""), "camera", "required"},
        {"empty camera", With("camera", "\"\""), "camera", "is empty"},
        {"zero width", With("width", "0"), "width", ""},
        {"odd height", With("height", "481"), "height", "is odd"},
        {"huge width", With("width", "100000"), "width", ""},
        {"no frames", With("frameTimesNs", "[]"), "frameTimesNs", ""},
        {"time going back", With("frameTimesNs", "[0, 5, 5]"), "frameTimesNs[2]", "not after"},
        {"negative time", With("frameTimesNs", "[-1]"), "frameTimesNs[0]", ""},
        {"fractional time", With("frameTimesNs", "[0.5]"), "frameTimesNs[0]", ""},
        {"scenario not an object", With("scenario", "\"dadorira_body.json\""), "scenario", "not an object"},
        {"bad world", With("scenario", R"({"room": {"min": [0, 0], "max": [3, 3, 3]}})"), "scenario.room.min",
         "array of 3 numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::FileError error;
        EXPECT_FALSE(CameraVideoSidecar::Parse(c.text, "v.mp4.json", error));
        EXPECT_EQ(error.file, "v.mp4.json");
        EXPECT_EQ(error.field, c.field) << error.Message();
        // An empty expected reason is found at position 0 and so matches any text; the next check
        // still demands that some reason is given.
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.Message();
        EXPECT_FALSE(error.reason.empty());
    }
    Engine::FileError error;
    // No field has an empty name, so this is the unchanged text. Its acceptance shows that the
    // refusals above come from the replaced values.
    EXPECT_TRUE(CameraVideoSidecar::Parse(With("", ""), "v.mp4.json", error)) << error.Message();
}

}  // namespace
}  // namespace kvar::device

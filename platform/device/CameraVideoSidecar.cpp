/*
 * Turns the JSON text beside a camera video into a checked struct and back. Parse works in three
 * stages: JSON syntax, then each field against its range, then the embedded scenario through
 * ScenarioLoader; a failure at any stage fills the caller's error and returns nothing. ToText
 * writes the same eight fields but checks none of them, so bad values only show when the text is
 * parsed again.
 */
#include "platform/device/CameraVideoSidecar.h"

#include "engine/core/JsonDocument.h"
#include "engine/core/JsonReader.h"
#include "platform/device/ScenarioLoader.h"

namespace kvar::device {

std::string CameraVideoSidecar::SidecarPathOf(const std::string& videoPath) { return videoPath + ".json"; }

std::optional<CameraVideoSidecar> CameraVideoSidecar::Parse(std::string_view text, const std::string& fileName,
                                                            Engine::FileError& error) {
    const auto doc = Engine::JsonDocument::Parse(text, fileName, error);
    if (!doc) return std::nullopt;
    CameraVideoSidecar out;
    try {
        const Engine::JsonReader root(*doc, "");
        root.ExpectObject({"format", "version", "camera", "width", "height", "frameRate", "frameTimesNs", "scenario"});
        root.Field("format").OneOf({kFormat});
        // A range of one value: any version but kVersion is refused.
        root.Field("version").Integer(kVersion, kVersion);
        out.camera = root.Field("camera").String(64);
        if (out.camera.empty()) root.Field("camera").Fail("is empty");
        out.width = static_cast<int>(root.Field("width").Integer(2, kMaxSide));
        out.height = static_cast<int>(root.Field("height").Integer(2, kMaxSide));
        // H.264 pictures come in whole 2 x 2 blocks.
        if (out.width % 2) root.Field("width").Fail("is odd");
        if (out.height % 2) root.Field("height").Fail("is odd");
        out.frameRate = static_cast<int>(root.Field("frameRate").Integer(1, 240));
        const Engine::JsonReader times = root.Field("frameTimesNs");
        // The count is bounded before the reserve, so a huge array cannot ask for a huge
        // allocation.
        const std::size_t n = times.ArraySize(1, kMaxFrames);
        out.frameTimesNs.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Engine::JsonReader t = times.Element(i);
            const std::int64_t ns = t.Integer(0, INT64_MAX);
            // Equal times are refused too: [0, 5, 5] fails at frameTimesNs[2]. The first frame has
            // nothing to compare with.
            if (!out.frameTimesNs.empty() && ns <= out.frameTimesNs.back()) t.Fail("is not after the frame before it");
            out.frameTimesNs.push_back(ns);
        }
        const Engine::JsonReader scenario = root.Field("scenario");
        if (!scenario.IsObject()) scenario.Fail("is not an object");
        // Serialised again from the parsed value, so spacing may differ from the file's.
        out.scenarioText = scenario.Raw().dump();
    } catch (const Engine::JsonFieldError& e) {
        error = {fileName, e.Field(), e.Reason()};
        return std::nullopt;
    }
    ScenarioError world;
    if (!ScenarioLoader::LoadText(out.scenarioText, fileName, world)) {
        // The loader's path is put below this file's field: room.min becomes scenario.room.min.
        error = {fileName, world.field.empty() ? "scenario" : "scenario." + world.field, world.reason};
        return std::nullopt;
    }
    return out;
}

std::string CameraVideoSidecar::ToText() const {
    nlohmann::ordered_json j;
    j["format"] = kFormat;
    j["version"] = kVersion;
    j["camera"] = camera;
    j["width"] = width;
    j["height"] = height;
    j["frameRate"] = frameRate;
    j["frameTimesNs"] = frameTimesNs;
    // Comments in the scenario text are accepted and dropped; malformed JSON throws.
    j["scenario"] = nlohmann::ordered_json::parse(scenarioText, nullptr, true, true);
    return j.dump(1) + "\n";
}

}  // namespace kvar::device

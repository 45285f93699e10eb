/*
 * Converts one camera configuration between the phone model's struct, a property value, a
 * recording's JSON and the map sent in a reply. Both readers take a missing field as zero, false
 * or empty, so a partial record still gives a full one; the JSON reader also range-checks its
 * numbers before narrowing them. The intrinsics travel as an array, and one table of names ties
 * each slot to its key in every form that has keys. A field added to the record therefore has to
 * be added in both readers, in both writers and in the model conversion.
 */
#include "platform/quillbex/TofConfigurationRecord.h"

#include <cfloat>
#include <climits>

#include "engine/core/JsonReader.h"

namespace Platform::Quillbex {
namespace {

// The index of a name is its slot in the intrinsics array, so the order is part of the format:
// moving a name would put later coefficients under wrong keys. The loops' bound of 9 and the
// Map(9) below go with its length.
constexpr const char* kIntrinsicNames[] = {"fx", "fy", "cx", "cy", "k1", "k2", "k3", "p1", "p2"};

}  // namespace

TofConfigurationRecord TofConfigurationRecord::From(const kvar::device::TofConfiguration& c) {
    TofConfigurationRecord r;
    r.isCalibrated = c.isCalibrated;
    r.uid = c.uid;
    r.width = c.width;
    r.height = c.height;
    r.cameraId = c.cameraId;
    r.colorCameraId = c.colorCameraId;
    r.frameRate = static_cast<float>(c.frameRate);
    r.unambiguousRange = static_cast<float>(c.unambiguousRange);
    r.lensFacing = static_cast<std::int32_t>(c.lensFacing);
    // Must list the members in the order of kIntrinsicNames, since only the index links them: k[4]
    // is k1 here and leaves under kIntrinsicNames[4], "k1".
    const double k[] = {c.intrinsics.fx, c.intrinsics.fy, c.intrinsics.cx, c.intrinsics.cy, c.intrinsics.k1,
                        c.intrinsics.k2, c.intrinsics.k3, c.intrinsics.p1, c.intrinsics.p2};
    for (int i = 0; i < 9; ++i) r.intrinsics[i] = static_cast<float>(k[i]);
    r.name = c.name;
    r.isDepthPrivate = c.isDepthPrivate;
    return r;
}

TofConfigurationRecord TofConfigurationRecord::From(const PropertyRequest& value) {
    TofConfigurationRecord r;
    r.isCalibrated = value.Bool("isCalibrated").value_or(false);
    r.uid = static_cast<std::int32_t>(value.Int("uid").value_or(0));
    r.width = static_cast<std::int32_t>(value.Int("width").value_or(0));
    r.height = static_cast<std::int32_t>(value.Int("height").value_or(0));
    r.cameraId = value.Text("cameraId").value_or("");
    r.colorCameraId = value.Text("colorCameraId").value_or("");
    r.frameRate = static_cast<float>(value.Float("frameRate").value_or(0));
    r.unambiguousRange = static_cast<float>(value.Float("unambiguousRange").value_or(0));
    r.lensFacing = static_cast<std::int32_t>(value.Int("lensFacing").value_or(0));
    // A value of another type than a map is passed over, which leaves all nine at the zeros they
    // were initialised with.
    if (const msgpack::object* nested = value.Find("intrinsics"); nested && nested->type == msgpack::type::MAP) {
        PropertyRequest intrinsics(*nested);
        for (int i = 0; i < 9; ++i)
            r.intrinsics[i] = static_cast<float>(intrinsics.Float(kIntrinsicNames[i]).value_or(0));
    }
    r.name = value.Text("name").value_or("");
    r.isDepthPrivate = value.Bool("isDepthPrivate").value_or(false);
    return r;
}

TofConfigurationRecord TofConfigurationRecord::FromJson(const nlohmann::json& j) {
    // A recording's file: every number is range-checked, a bad one named with its field.
    const Engine::JsonReader in(j, "configuration");
    // The accepted range is that of int32, so the cast cannot change a value: a uid of 3000000000
    // is refused instead of wrapping to a negative one.
    const auto integer = [](const Engine::JsonReader& at, const char* key) {
        const auto f = at.Optional(key);
        return f ? static_cast<std::int32_t>(f->Integer(INT32_MIN, INT32_MAX)) : 0;
    };
    // The bounds are the largest finite floats, so 1e39, which a double holds and a float does
    // not, is refused before the cast.
    const auto real = [](const Engine::JsonReader& at, const char* key) {
        const auto f = at.Optional(key);
        return f ? static_cast<float>(f->NumberIn(-FLT_MAX, FLT_MAX)) : 0.0f;
    };
    TofConfigurationRecord r;
    r.isCalibrated = in.BoolOr("isCalibrated", false);
    r.uid = integer(in, "uid");
    r.width = integer(in, "width");
    r.height = integer(in, "height");
    r.cameraId = in.StringOr("cameraId", "");
    r.colorCameraId = in.StringOr("colorCameraId", "");
    r.frameRate = real(in, "frameRate");
    r.unambiguousRange = real(in, "unambiguousRange");
    r.lensFacing = integer(in, "lensFacing");
    // As in the property reader, "intrinsics" that is not an object counts as absent; a bad number
    // inside an object still throws.
    if (auto intrinsics = in.Optional("intrinsics"); intrinsics && intrinsics->IsObject())
        for (int i = 0; i < 9; ++i) r.intrinsics[i] = real(*intrinsics, kIntrinsicNames[i]);
    r.name = in.StringOr("name", "");
    r.isDepthPrivate = in.BoolOr("isDepthPrivate", false);
    return r;
}

// Uses the keys FromJson looks up, so a record survives the round trip. A float widens to the JSON
// double without loss and narrows back to the same float.
nlohmann::json TofConfigurationRecord::ToJson() const {
    nlohmann::json k = nlohmann::json::object();
    for (int i = 0; i < 9; ++i) k[kIntrinsicNames[i]] = intrinsics[i];
    return {{"isCalibrated", isCalibrated}, {"uid", uid}, {"width", width}, {"height", height},
            {"cameraId", cameraId}, {"colorCameraId", colorCameraId}, {"frameRate", frameRate},
            {"unambiguousRange", unambiguousRange}, {"lensFacing", lensFacing},
            {"intrinsics", k}, {"name", name}, {"isDepthPrivate", isDepthPrivate}};
}

// Writes a complete map, so it serves both as a whole reply and as the value after a key.
void TofConfigurationRecord::WriteIntrinsics(ReplyWriter& reply) const {
    reply.Map(9);
    for (int i = 0; i < 9; ++i) reply.Key(kIntrinsicNames[i]).Float32(intrinsics[i]);
}

// A msgpack map states its number of pairs up front, so a new field needs the 12 raised too.
void TofConfigurationRecord::Write(ReplyWriter& reply) const {
    reply.Map(12)
        .Key("isCalibrated").Bool(isCalibrated)
        .Key("uid").Int(uid)
        .Key("width").Int(width)
        .Key("height").Int(height)
        .Key("cameraId").String(cameraId)
        .Key("colorCameraId").String(colorCameraId)
        .Key("frameRate").Float32(frameRate)
        .Key("unambiguousRange").Float32(unambiguousRange)
        .Key("lensFacing").Int(lensFacing)
        .Key("intrinsics");
    // Supplies the value of the "intrinsics" key just written, so nothing may be written in
    // between. The nested nine pairs count as one of the twelve.
    WriteIntrinsics(reply);
    reply.Key("name").String(name).Key("isDepthPrivate").Bool(isDepthPrivate);
}

}  // namespace Platform::Quillbex

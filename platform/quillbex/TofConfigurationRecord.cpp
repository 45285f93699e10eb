#include "platform/quillbex/TofConfigurationRecord.h"

namespace Platform::Quillbex {
namespace {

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
    TofConfigurationRecord r;
    r.isCalibrated = j.value("isCalibrated", false);
    r.uid = j.value("uid", 0);
    r.width = j.value("width", 0);
    r.height = j.value("height", 0);
    r.cameraId = j.value("cameraId", std::string());
    r.colorCameraId = j.value("colorCameraId", std::string());
    r.frameRate = j.value("frameRate", 0.0f);
    r.unambiguousRange = j.value("unambiguousRange", 0.0f);
    r.lensFacing = j.value("lensFacing", 0);
    if (auto it = j.find("intrinsics"); it != j.end() && it->is_object())
        for (int i = 0; i < 9; ++i) r.intrinsics[i] = it->value(kIntrinsicNames[i], 0.0f);
    r.name = j.value("name", std::string());
    r.isDepthPrivate = j.value("isDepthPrivate", false);
    return r;
}

nlohmann::json TofConfigurationRecord::ToJson() const {
    nlohmann::json k = nlohmann::json::object();
    for (int i = 0; i < 9; ++i) k[kIntrinsicNames[i]] = intrinsics[i];
    return {{"isCalibrated", isCalibrated}, {"uid", uid}, {"width", width}, {"height", height},
            {"cameraId", cameraId}, {"colorCameraId", colorCameraId}, {"frameRate", frameRate},
            {"unambiguousRange", unambiguousRange}, {"lensFacing", lensFacing},
            {"intrinsics", k}, {"name", name}, {"isDepthPrivate", isDepthPrivate}};
}

void TofConfigurationRecord::WriteIntrinsics(ReplyWriter& reply) const {
    reply.Map(9);
    for (int i = 0; i < 9; ++i) reply.Key(kIntrinsicNames[i]).Float32(intrinsics[i]);
}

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
    WriteIntrinsics(reply);
    reply.Key("name").String(name).Key("isDepthPrivate").Bool(isDepthPrivate);
}

}  // namespace Platform::Quillbex

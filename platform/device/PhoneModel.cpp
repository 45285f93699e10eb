/*
 * Turns a JSON list of phone models into PhoneModel values and answers lookups on them. ParseList
 * hands each entry to PhoneModelParser::Parse, which reads the cameras first because the
 * configurations refer to them by id; the first bad value throws and ends the whole parse. The
 * compiled-in list goes through the same path once, on first use, and is then kept for the life of
 * the process. Lookups scan short vectors and return pointers into the model, which stay valid
 * only as long as that model does.
 */
#include "platform/device/PhoneModel.h"

#include <cstdio>
#include <cstdlib>
#include <set>

#include "platform/device/JsonVector.h"

namespace kvar::device {

using Engine::JsonReader;

namespace {

// The included text is the array's initialiser, so it must be valid C++ at this point, not bare
// JSON.
const char kBuiltinModels[] =
#include "platform/device/BuiltinPhoneModels.inc"
    ;

LensFacing ReadFacing(const JsonReader& r) {
    const std::string f = r.OneOf({"front", "back", "external"});
    // OneOf has already refused other words, so the last branch can only mean "external".
    return f == "front" ? LensFacing::Front : f == "back" ? LensFacing::Back : LensFacing::External;
}

// Both parts are optional; an absent one keeps the value of a default RigidPose.
RigidPose ReadMount(const JsonReader& r) {
    r.ExpectObject({"rotation_deg", "translation_mm"});
    RigidPose pose;
    if (auto rot = r.Optional("rotation_deg")) {
        const Vec3 d = ReadVector3(*rot);
        // The order matters, as rotations do not commute: a vector is turned about x first, then
        // y, then z. The angles go to AxisAngle in degrees, as the key has them.
        pose.rotation = Mat3::AxisAngle({0, 0, 1}, d.z) * Mat3::AxisAngle({0, 1, 0}, d.y) *
                        Mat3::AxisAngle({1, 0, 0}, d.x);
    }
    // The file holds millimetres and poses are in metres: 12.5 becomes 0.0125.
    if (auto t = r.Optional("translation_mm")) pose.translation = ReadVector3(*t) * 0.001;
    return pose;
}

// Focal lengths must be positive, while the principal point may be any finite number. Distortion
// coefficients may be left out and then count as zero.
Intrinsics ReadIntrinsics(const JsonReader& r) {
    r.ExpectObject({"fx", "fy", "cx", "cy", "k1", "k2", "k3", "p1", "p2"});
    Intrinsics k;
    k.fx = r.Field("fx").Positive();
    k.fy = r.Field("fy").Positive();
    k.cx = r.Field("cx").Number();
    k.cy = r.Field("cy").Number();
    k.k1 = r.NumberOr("k1", 0);
    k.k2 = r.NumberOr("k2", 0);
    k.k3 = r.NumberOr("k3", 0);
    k.p1 = r.NumberOr("p1", 0);
    k.p2 = r.NumberOr("p2", 0);
    return k;
}

// Reads the members that ToF and colour cameras share. The caller checks the allowed keys first,
// because the two kinds of entry accept different ones.
CameraMount ReadCamera(const JsonReader& r) {
    CameraMount c;
    c.id = r.Field("id").String(64);
    // String limits the length only from above, so an empty id needs its own check.
    if (c.id.empty()) r.Field("id").Fail("must not be empty");
    c.facing = ReadFacing(r.Field("facing"));
    if (auto m = r.Optional("mount")) c.mount = ReadMount(*m);
    return c;
}

}  // namespace

// PhoneModel befriends this struct by name, which lets it fill the private fields. It must stay
// outside the unnamed namespace, where it would be a different type without that access.
struct PhoneModelParser {
    // Needs the camera lists of m to be filled already, since both camera ids are looked up there.
    // The caller owns uids and passes one set per list, so a uid must be unique within its list
    // but may appear both at the top level and under dadorira.
    static TofConfiguration ReadTofConfiguration(const PhoneModel& m, const JsonReader& c,
                                                 std::set<int32_t>& uids) {
        c.ExpectObject({"uid", "name", "camera_id", "color_camera_id", "width", "height",
                        "frame_rate", "unambiguous_range", "intrinsics", "is_calibrated",
                        "is_depth_private"});
        TofConfiguration t;
        t.uid = static_cast<int32_t>(c.Field("uid").Integer(0, 9000));
        // insert reports false in second when the uid was already in the set.
        if (!uids.insert(t.uid).second) c.Field("uid").Fail("is repeated");
        t.name = c.Field("name").String(128);
        t.cameraId = c.Field("camera_id").String(64);
        const CameraMount* tof = m.FindTofCamera(t.cameraId);
        if (!tof) c.Field("camera_id").Fail("names no entry of tof_cameras");
        // The facing is not a key of the configuration; it is taken from the camera it names, so
        // the two cannot disagree.
        t.lensFacing = tof->facing;
        t.colorCameraId = c.Field("color_camera_id").String(64);
        if (!m.FindColorCamera(t.colorCameraId)) {
            c.Field("color_camera_id").Fail("names no entry of color_cameras");
        }
        t.width = static_cast<int>(c.Field("width").Integer(2, 4096));
        t.height = static_cast<int>(c.Field("height").Integer(2, 4096));
        t.frameRate = c.Field("frame_rate").NumberIn(0.5, 240);
        t.unambiguousRange = c.Field("unambiguous_range").NumberIn(0.2, 30);
        t.intrinsics = ReadIntrinsics(c.Field("intrinsics"));
        t.isCalibrated = c.BoolOr("is_calibrated", true);
        t.isDepthPrivate = c.BoolOr("is_depth_private", false);
        return t;
    }

    static DaDoriraSupport ReadDaDorira(const PhoneModel& m, const JsonReader& r) {
        r.ExpectObject({"depth_configurations", "camera_id", "image_size", "features"});
        DaDoriraSupport d;
        const JsonReader confs = r.Field("depth_configurations");
        std::set<int32_t> uids;
        for (size_t i = 0, n = confs.ArraySize(1, 16); i < n; ++i)
            d.depthConfigurations.push_back(ReadTofConfiguration(m, confs.Element(i), uids));
        d.cameraId = r.Field("camera_id").String(64);
        if (!m.FindColorCamera(d.cameraId)) r.Field("camera_id").Fail("names no entry of color_cameras");
        const JsonReader size = r.Field("image_size");
        // Called only for its check that the array has exactly two elements.
        size.ArraySize(2, 2);
        d.imageWidth = static_cast<int>(size.Element(0).Integer(2, 4096));
        d.imageHeight = static_cast<int>(size.Element(1).Integer(2, 4096));
        Intrinsics k;
        // ColorIntrinsics serves as a test here: it succeeds only for a size listed in the
        // camera's resolutions, and the computed k is dropped.
        if (d.imageWidth % 2 || d.imageHeight % 2 ||
            !m.ColorIntrinsics(d.cameraId, d.imageWidth, d.imageHeight, k))
            size.Fail("must be one of the camera's resolutions");
        const JsonReader features = r.Field("features");
        for (size_t i = 0, n = features.ArraySize(0, 16); i < n; ++i)
            d.features.push_back(features.Element(i).OneOf(
                {"world", "body", "body_mask", "plane_horizontal", "plane_vertical", "scene_mesh",
                 "depth"}));
        return d;
    }

    // Builds one model in dependency order: cameras, then the configurations that name them, then
    // the default uid and dadorira. Moving a section above the one it looks things up in would
    // make valid files fail. A throw discards the half-built model.
    static PhoneModel Parse(const JsonReader& r) {
        r.ExpectObject({"name", "group", "profile_version", "default_configuration",
                        "profile_attributes", "tof_cameras", "tof_configurations", "color_cameras",
                        "tof_noise", "color_noise", "hand_libraries", "dadorira"});
        PhoneModel m;
        m.name_ = r.Field("name").String(128);
        m.group_ = r.Field("group").String(128);
        // Refuses names that would act as a path or split a comma-separated list: "a/b", "a,b" and
        // ".." fail, while "a.b" passes.
        if (m.group_.empty() || m.group_.find_first_of("/\\,") != std::string::npos ||
            m.group_ == "." || m.group_ == "..") {
            r.Field("group").Fail("must be a plain non-empty name (no '/', '\\\\' or ',')");
        }
        m.profileVersion_ = r.Field("profile_version").String(32);
        if (auto a = r.Optional("profile_attributes")) {
            a->ExpectObject({"cameraStartOrder", "calibrationTransformation", "DefaultHandLibrary",
                             "depthRotation", "depthMirrorHorizontal", "depthMirorVertical",
                             "useMaxFilter", "useDepthCorrection", "depthCorrectionGain",
                             "depthCorrectionOffset", "useDepthInvalidValueConvert",
                             "depthInvalidValueFrom", "depthInvalidValueTo", "isDepthPrivate"});
            // Only the keys have been checked, so readers of these attributes must expect any JSON
            // type as a value. The assignment copies them, so the model does not depend on the
            // document.
            m.profileAttributes_ = a->Raw();
        }

        const JsonReader cams = r.Field("tof_cameras");
        std::set<std::string> tofIds;
        for (size_t i = 0, n = cams.ArraySize(1); i < n; ++i) {
            const JsonReader c = cams.Element(i);
            c.ExpectObject({"id", "facing", "mount"});
            m.tofCameras_.push_back(ReadCamera(c));
            // ToF and colour ids are collected in separate sets, so one id may name a camera of
            // each kind.
            if (!tofIds.insert(m.tofCameras_.back().id).second) c.Field("id").Fail("is repeated");
        }

        const JsonReader colors = r.Field("color_cameras");
        std::set<std::string> colorIds;
        for (size_t i = 0, n = colors.ArraySize(1); i < n; ++i) {
            const JsonReader c = colors.Element(i);
            c.ExpectObject({"id", "facing", "mount", "frame_rate", "reference", "resolutions"});
            ColorCamera cc;
            cc.camera = ReadCamera(c);
            if (!colorIds.insert(cc.camera.id).second) c.Field("id").Fail("is repeated");
            cc.frameRate = c.Optional("frame_rate") ? c.Field("frame_rate").Positive() : 30;
            const JsonReader ref = c.Field("reference");
            ref.ExpectObject({"width", "height", "intrinsics"});
            // The lower limit also keeps the reference size from being zero, which ColorIntrinsics
            // divides by.
            cc.referenceWidth = static_cast<int>(ref.Field("width").Integer(2, 8192));
            cc.referenceHeight = static_cast<int>(ref.Field("height").Integer(2, 8192));
            cc.reference = ReadIntrinsics(ref.Field("intrinsics"));
            const JsonReader res = c.Field("resolutions");
            for (size_t j = 0, k = res.ArraySize(1, 64); j < k; ++j) {
                const JsonReader e = res.Element(j);
                e.ArraySize(2, 2);
                const int w = static_cast<int>(e.Element(0).Integer(2, 8192));
                const int h = static_cast<int>(e.Element(1).Integer(2, 8192));
                // NV21 stores one chroma pair per 2x2 pixels, and Nv21Decoder refuses odd sizes as
                // well.
                if (w % 2 || h % 2) e.Fail("width and height must be even");
                cc.resolutions.emplace_back(w, h);
            }
            m.colorCameras_.push_back(cc);
        }

        const JsonReader confs = r.Field("tof_configurations");
        std::set<int32_t> uids;
        // No minimum size here: an empty list is legal as long as the phone has dadorira, which is
        // checked further down.
        for (size_t i = 0, n = confs.ArraySize(); i < n; ++i) {
            m.tofConfigurations_.push_back(ReadTofConfiguration(m, confs.Element(i), uids));
        }
        if (m.tofConfigurations_.empty()) {
            // A phone without the framework's own ToF camera.
            if (r.Has("default_configuration"))
                r.Field("default_configuration").Fail("must be absent without tof_configurations");
        } else {
            // Required as soon as there is a configuration. Without any, defaultUid_ stays 0,
            // which is also a legal uid, so callers must look it up with FindConfiguration rather
            // than test it for zero.
            m.defaultUid_ = static_cast<int32_t>(r.Field("default_configuration").Integer(0, 9000));
            if (!m.FindConfiguration(m.defaultUid_)) {
                r.Field("default_configuration").Fail("names no entry of tof_configurations");
            }
        }
        if (auto d = r.Optional("dadorira")) m.daDorira_ = ReadDaDorira(m, *d);
        // Has to follow the reading of dadorira, since a phone needs at least one of the two depth
        // sources.
        if (m.tofConfigurations_.empty() && !m.daDorira_)
            r.Field("tof_configurations").Fail("must not be empty on a phone without dadorira");

        if (auto n = r.Optional("tof_noise")) {
            n->ExpectObject({"amplitude_at_1m", "amplitude_max", "amplitude_min",
                             "reference_amplitude", "sigma_mm_at_reference", "sigma_min_mm",
                             "dead_pixel_rate", "min_range"});
            // p refers to the model's own field, so each fallback is the default already stored
            // there and a partial tof_noise object changes just the keys it lists.
            TofNoiseParameters& p = m.tofNoise_;
            p.amplitudeAt1m = n->NumberOr("amplitude_at_1m", p.amplitudeAt1m);
            p.amplitudeMax = n->NumberOr("amplitude_max", p.amplitudeMax);
            p.amplitudeMin = n->NumberOr("amplitude_min", p.amplitudeMin);
            p.referenceAmplitude = n->NumberOr("reference_amplitude", p.referenceAmplitude);
            p.sigmaMmAtReference = n->NumberOr("sigma_mm_at_reference", p.sigmaMmAtReference);
            p.sigmaMinMm = n->NumberOr("sigma_min_mm", p.sigmaMinMm);
            p.deadPixelRate = n->NumberOr("dead_pixel_rate", p.deadPixelRate);
            p.minRange = n->NumberOr("min_range", p.minRange);
            // The limits are tested together after reading, so the error names the tof_noise
            // object and not the single key.
            if (p.amplitudeAt1m <= 0 || p.amplitudeMax <= 0 || p.amplitudeMax > 32767 ||
                p.referenceAmplitude <= 0 || p.sigmaMmAtReference < 0 || p.sigmaMinMm < 0 ||
                p.deadPixelRate < 0 || p.deadPixelRate > 1 || p.minRange < 0) {
                n->Fail("has a value out of range (amplitudes > 0 and <= 32767, rates 0..1)");
            }
        }
        if (auto h = r.Optional("hand_libraries")) {
            // Drops the default "TFLite" entry, which would otherwise stay in front of the names
            // from the file.
            m.handLibraries_.clear();
            for (size_t i = 0, n = h->ArraySize(2); i < n; ++i) {
                std::string name = h->Element(i).String(16);
                if (name != "TFLite" && name != "SNPE") h->Element(i).Fail("must be \"TFLite\" or \"SNPE\"");
                m.handLibraries_.push_back(std::move(name));
            }
        }
        if (auto n = r.Optional("color_noise")) {
            n->ExpectObject({"sigma"});
            // The object is optional, but once it is present sigma is required.
            m.colorNoise_.sigma = n->Field("sigma").NumberIn(0, 64);
        }
        return m;
    }
};

// Returns a complete list or throws. defaultName is written last, after the name has been matched
// to a model, so a failed parse leaves it untouched.
std::vector<PhoneModel> PhoneModel::ParseList(const nlohmann::json& document,
                                              std::string* defaultName) {
    const JsonReader root(document, "");
    root.ExpectObject({"default_model", "models"});
    std::vector<PhoneModel> models;
    const JsonReader list = root.Field("models");
    for (size_t i = 0, n = list.ArraySize(1); i < n; ++i) {
        models.push_back(PhoneModelParser::Parse(list.Element(i)));
        // Compares the new model with those before it: after the third push, j takes 0 and 1.
        // Names must be unique because FindBuiltin returns the first match.
        for (size_t j = 0; j + 1 < models.size(); ++j) {
            if (models[j].Name() == models.back().Name()) {
                list.Element(i).Field("name").Fail("is repeated");
            }
        }
    }
    const std::string def = root.Field("default_model").String();
    bool found = false;
    for (const PhoneModel& m : models) found = found || m.Name() == def;
    if (!found) root.Field("default_model").Fail("names no model of the list");
    if (defaultName) *defaultName = def;
    return models;
}

namespace {

struct BuiltinList {
    std::vector<PhoneModel> models;
    std::string defaultName;
};

// A function-local static is initialised once even when several threads arrive together, and the
// list is constant afterwards, so references and pointers into it stay valid until static
// destruction at exit.
const BuiltinList& Builtins() {
    static const BuiltinList list = [] {
        BuiltinList l;
        try {
            // The temporary document lives until the end of this statement, which is long enough
            // for the readers that point into it. Malformed JSON and JsonFieldError both derive
            // from std::exception and end up in the handler below.
            l.models = PhoneModel::ParseList(nlohmann::json::parse(kBuiltinModels), &l.defaultName);
        } catch (const std::exception& e) {
            // The file is compiled in: a broken one is a build defect, not an input error.
            std::fprintf(stderr, "phone_models.json: %s\n", e.what());
            std::abort();
        }
        return l;
    }();
    return list;
}

}  // namespace

const std::vector<PhoneModel>& PhoneModel::Builtin() { return Builtins().models; }

const PhoneModel* PhoneModel::FindBuiltin(const std::string& name) {
    for (const PhoneModel& m : Builtin()) {
        if (m.Name() == name) return &m;
    }
    return nullptr;
}

// The dereference relies on ParseList having refused a default that names no model.
const PhoneModel& PhoneModel::BuiltinDefault() { return *FindBuiltin(Builtins().defaultName); }

const TofConfiguration* PhoneModel::FindConfiguration(int32_t uid) const {
    for (const TofConfiguration& c : tofConfigurations_) {
        if (c.uid == uid) return &c;
    }
    return nullptr;
}

const CameraMount* PhoneModel::FindTofCamera(const std::string& id) const {
    for (const CameraMount& c : tofCameras_) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

const ColorCamera* PhoneModel::FindColorCamera(const std::string& id) const {
    for (const ColorCamera& c : colorCameras_) {
        if (c.camera.id == id) return &c;
    }
    return nullptr;
}

// Only listed sizes are accepted, and out is left alone on failure. Example: a 4000x3000 reference
// with fx 3000, cx 2000 and cy 1500, asked for 1920x1080, has sh = 0.36 and sw = 0.48, which gives
// fx 1080, cx 960 and cy 540.
bool PhoneModel::ColorIntrinsics(const std::string& cameraId, int width, int height,
                                 Intrinsics& out) const {
    const ColorCamera* c = FindColorCamera(cameraId);
    if (!c) return false;
    bool offered = false;
    for (const auto& [w, h] : c->resolutions) offered = offered || (w == width && h == height);
    if (!offered) return false;
    // The cast forces floating-point division; in integers, 1080 / 3000 would be 0.
    const double sh = static_cast<double>(height) / c->referenceHeight;
    const double sw = static_cast<double>(width) / c->referenceWidth;
    // Copies the distortion coefficients too. They apply to normalised coordinates, so they do not
    // change with the picture size.
    out = c->reference;
    out.fx *= sh;
    out.fy *= sh;
    out.cx *= sw;
    out.cy *= sh;
    return true;
}

// The flag picks the list to search, as an id alone may exist in both. out is written only when
// the camera is found.
bool PhoneModel::MountOf(const std::string& cameraId, bool color, RigidPose& out) const {
    if (color) {
        const ColorCamera* c = FindColorCamera(cameraId);
        if (!c) return false;
        out = c->camera.mount;
    } else {
        const CameraMount* c = FindTofCamera(cameraId);
        if (!c) return false;
        out = c->mount;
    }
    return true;
}

RigidPose PhoneModel::DepthToColor(const CameraMount& depth, const CameraMount& color) const {
    return color.mount.Inverse() * depth.mount;
}

}  // namespace kvar::device

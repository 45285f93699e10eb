/*
 * Finds, parses and caches the intrinsics, rotation and translation that relate a depth camera to
 * a colour camera. A request becomes a key of both camera ids and sizes, answered from the cache,
 * else from the text resources of the device's model group, else from the fallback text; the host
 * hears the outcome. Parsing applies flags taken from the device attributes, so these must be read
 * before loading: a cached entry is not computed again when they change. Each load also replaces
 * the current settings, which callers that load ahead have to put back.
 */
#include "sdk/tof/TofCalibration.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>

#include "engine/core/JsonDocument.h"
#include "engine/core/Resources.h"
#include "sdk/core/Utils.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/streams/ManagerHelpers.h"
#include "sdk/streams/ManagerLog.h"

namespace Vantrix::V0::Tof {
namespace {

constexpr std::string_view kCalibrationFolder = "DeviceProfiles/Calibrations/";

// std::from_chars accepts neither leading white space nor a plus sign, so both are removed here: "
// +1.5 " becomes "1.5". A lone "+" is kept and then fails as a number.
std::string_view TrimmedNumber(std::string_view part) {
    while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front()))) part.remove_prefix(1);
    while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back()))) part.remove_suffix(1);
    if (part.size() > 1 && part.front() == '+') part.remove_prefix(1);
    return part;
}

// Numbers of a calibration text in the invariant form (point as decimal separator), white
// space around them allowed, whatever the locale.
float ParseFloat(std::string_view part) {
    const std::string_view text = TrimmedNumber(part);
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "1.5x" stops at the x and throws. The finite check is
    // needed because from_chars also reads "inf" and "nan".
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        throw std::invalid_argument("\"" + std::string(part) + "\" is not a number");
    return value;
}

std::int32_t ParseInt(std::string_view part) {
    const std::string_view text = TrimmedNumber(part);
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // As strict as the float version: "1280.0" stops at the point and throws, and so does a value
    // beyond 32 bits.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument("\"" + std::string(part) + "\" is not an integer");
    return value;
}

// Empty pieces are kept, so "1,,2" gives three parts and an empty text gives one empty part; a gap
// therefore fails as a number instead of shifting the later values. The parts are views into the
// given text and must not outlive it.
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        auto comma = text.find(',');
        parts.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return parts;
        text.remove_prefix(comma + 1);
    }
}

// A model group usable as one folder name of the resources.
bool IsFolderName(const std::string& name) {
    // The two dot names are refused here and a slash is not among the characters allowed below, so
    // the name stays a single folder directly under the calibration folder.
    if (name.empty() || name == "." || name == "..") return false;
    for (char ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '-' && ch != '.')
            return false;
    }
    return true;
}

bool IsDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char ch : text)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    return true;
}

// "<w>x<h>" of decimal digits.
bool IsSize(std::string_view text) {
    auto x = text.find('x');
    // Splits at the first x, so "12x3x4" fails because its second half is not all digits.
    return x != std::string_view::npos && IsDigits(text.substr(0, x)) && IsDigits(text.substr(x + 1));
}

// Whether a calibration text's name is a calibration key for exactly this depth camera and
// size (any colour camera and size).
bool KeyMatchesDepth(std::string_view name, const std::string& depthId, std::int32_t depthWidth,
                     std::int32_t depthHeight) {
    // For depth camera 0 at 320 x 240 this tail is "_c0_320x240". The name
    // "c1_1280x720_c0_320x240" ends with it and leaves "c1_1280x720", which must then have the
    // form of a colour part.
    const std::string depthPart =
        "_c" + depthId + "_" + std::to_string(depthWidth) + "x" + std::to_string(depthHeight);
    if (name.size() <= depthPart.size() || !name.ends_with(depthPart)) return false;
    std::string_view colorPart = name.substr(0, name.size() - depthPart.size());  // c<id>_<w>x<h>
    if (colorPart.size() < 2 || colorPart.front() != 'c') return false;
    // Searched from the end, because a camera id may contain underscores itself while the size
    // cannot. A position above 1 requires at least one character of id after the c.
    auto underscore = colorPart.rfind('_');
    return underscore != std::string_view::npos && underscore > 1 &&
           IsSize(colorPart.substr(underscore + 1));
}


}  // namespace

TofCalibration::TofCalibration(Host& host) : host_(host) {}

// Heights come before widths in the parameters, but the key writes width first and the colour
// camera before the depth camera: (240, 320, 720, 1280, "1", "0") gives "c1_1280x720_c0_320x240".
// The resource texts are looked up by the same form, so changing it would lose them.
std::string TofCalibration::CalibrationKey(std::int32_t depthHeight, std::int32_t depthWidth,
                                              std::int32_t colorHeight, std::int32_t colorWidth,
                                              const std::string& colorId, const std::string& depthId) {
    return "c" + colorId + "_" + std::to_string(colorWidth) + "x" + std::to_string(colorHeight) + "_c" +
           depthId + "_" + std::to_string(depthWidth) + "x" + std::to_string(depthHeight);
}

std::shared_ptr<CameraConfigurationsProperty> TofCalibration::Configurations() {
    // A null answer is not kept, so the host is asked again at the next call; a list once received
    // stays until LoadAllDepthSettings fetches a new one.
    if (!configurations_) configurations_ = host_.ConfigurationList();
    return configurations_;
}

std::shared_ptr<CalibrationSettingsProperty> TofCalibration::CalibrationSettings() {
    // The first call loads for the current configuration, with failures reported to the host.
    if (!calibrationSettings_) LoadSettings();
    return calibrationSettings_;
}

// Makes the given settings current and tells the host, even for null. They enter the cache only if
// there is also a current configuration, since the camera ids of the key come from it.
void TofCalibration::CalibrationSettings(std::shared_ptr<CalibrationSettingsProperty> value) {
    calibrationSettings_ = value;
    host_.CalibrationLoaded(value);
    auto configuration = host_.CurrentConfiguration();
    if (!configuration || !value) return;
    const std::string key = CalibrationKey(value->depthHeight, value->depthWidth, value->colorHeight,
                                           value->colorWidth, configuration->colorCameraId.value_or(""),
                                           configuration->cameraId.value_or(""));
    // Handing back what the cache gave for this key (the AR platform's connector does) keeps
    // the entry: a built-in fallback must not become a calibration of the requested size.
    if (auto cached = loadedSettings_.find(key);
        cached != loadedSettings_.end() && cached->second.settings == value)
        return;
    // Settings from outside count as made for the requested size, and a later load with this key
    // returns them without a search.
    loadedSettings_[key] = {value, StatusType::LoadedWithRequestedColorResolution, false};
}

// Reads the four flags that steer parsing. If the manager, a readable text or the
// calibrationTransformation object is missing, the flags keep the values they had.
void TofCalibration::ReadDeviceAttributes() {
    VantrixManager* core = VantrixManager::Instance();
    if (!core) return;
    auto capability = core->GetProperty<DeviceCapabilityProperty>();
    const std::string text = capability ? capability->TrimmedDeviceAttributesString() : std::string();
    Engine::FileError error;
    const auto parsed = Engine::JsonDocument::Parse(text, "device attributes", error);
    if (!parsed || !parsed->is_object()) return;
    const nlohmann::json& attributes = *parsed;
    auto transformation = attributes.find("calibrationTransformation");
    if (transformation == attributes.end() || !transformation->is_object()) return;
    auto flag = [&](const char* key) -> std::string {
        auto it = transformation->find(key);
        return it != transformation->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // The defaults differ: rotation and translation are on unless the text is exactly "false", the
    // other two are off unless it is exactly "true". The helper gives an empty string for a
    // missing or non-string entry, so such an entry leads to these defaults.
    useRotation_ = flag("useRotation") != "false";
    useTranslation_ = flag("useTranslation") != "false";
    isDepthIntrinsicsFromColor_ = flag("isDepthIntrinsicsFromColor") == "true";
    useAutoCalibIntrinsics_ = flag("useAutoCalibIntrinsics") == "true";
}

// Fills the cache ahead of use, so that a later switch of depth camera or size needs no search.
// Failures stay quiet here and are marked in the cache entry; the first later request that wants
// reports passes them on.
void TofCalibration::LoadAllDepthSettings() {
    // Every load below replaces the current settings, so they are held here and put back at the
    // end. If there were none yet, this loads them first.
    auto remembered = CalibrationSettings();
    configurations_ = host_.ConfigurationList();
    if (configurations_ && configurations_->configurations) {
        std::set<std::string> prepared;
        // A copy: loading may read the list again.
        const auto list = *configurations_->configurations;
        for (const auto& configuration : list) {
            if (!configuration) continue;
            const std::string cameraId = configuration->cameraId.value_or("");
            const std::string text = cameraId + " " + std::to_string(configuration->width) + "x" +
                                     std::to_string(configuration->height) + " " +
                                     (configuration->isDepthPrivate ? "True" : "False");
            // Repeated entries are skipped by a text such as "0 320x240 False". Two that differ
            // only in privacy both pass, but the second is then answered from the cache, whose key
            // has no privacy part.
            if (!prepared.insert(text).second) continue;
            LoadSettings(cameraId, configuration->height, configuration->width, false);
        }
    }
    calibrationSettings_ = remembered;
}

std::shared_ptr<CalibrationSettingsProperty> TofCalibration::LoadSettings() {
    // Used when there is no current configuration or when asking for it throws: depth camera 0 at
    // 320 x 240.
    std::int32_t width = 320, height = 240;
    std::string cameraId = "0";
    try {
        if (auto current = host_.CurrentConfiguration()) {
            width = current->width;
            height = current->height;
            cameraId = current->cameraId.value_or("");
        }
    } catch (const std::exception&) {
    }
    return LoadSettings(cameraId, height, width, true);
}

std::shared_ptr<CalibrationSettingsProperty> TofCalibration::LoadSettings(const std::string& depth_id,
                                                                             std::int32_t depth_h,
                                                                             std::int32_t depth_w,
                                                                             bool reportFailure) {
    // Completes a depth-only request with a colour side. The size is the host's default in every
    // case; the id is the default too, unless the list pairs this depth camera with another colour
    // camera.
    const ColorDefaults defaults = host_.DefaultColor();
    std::string colorId = defaults.id;
    if (auto configurations = Configurations(); configurations && configurations->configurations) {
        for (const auto& configuration : *configurations->configurations) {
            if (configuration && configuration->cameraId == depth_id) {
                // The first entry with this depth camera decides, even if it names no colour
                // camera; the empty id then becomes "0" in the next overload.
                colorId = configuration->colorCameraId.value_or("");
                break;
            }
        }
    }
    return LoadSettings(colorId, defaults.height, defaults.width, depth_id, depth_h, depth_w, reportFailure);
}

std::shared_ptr<CalibrationSettingsProperty> TofCalibration::LoadSettings(
    const std::string& color_cameraId, std::int32_t color_h, std::int32_t color_w,
    const std::string& depth_cameraId, std::int32_t depth_h, std::int32_t depth_w, bool reportFailure) {
    // An empty id means camera 0. Replacing it before the key is built lets both spellings share
    // one cache entry.
    const std::string colorId = color_cameraId.empty() ? "0" : color_cameraId;
    const std::string depthId = depth_cameraId.empty() ? "0" : depth_cameraId;
    const std::string key = CalibrationKey(depth_h, depth_w, color_h, color_w, colorId, depthId);

    if (auto cached = loadedSettings_.find(key); cached != loadedSettings_.end()) {
        // A copy, so that status and flags remain valid if the calls to the host below lead to the
        // entry being replaced.
        const PreparedSettings entry = cached->second;
        calibrationSettings_ = entry.settings;
        Debug("using previously loaded settings for " + key + " : " + calibrationSettings_->ToString());
        SetDeviceParameters(entry.isFromAutoCalib &&
                            entry.status == StatusType::LoadedWithRequestedColorResolution);
        calibrationSettingsStatus_ = entry.status;
        // Reports a failure that was found during quiet preparation, once. The mark is cleared
        // before the host is called, so a load made from within that call does not report it
        // again.
        if (reportFailure && entry.failureUnreported) {
            // Found again: the device-parameter step may have changed the cache.
            if (auto again = loadedSettings_.find(key); again != loadedSettings_.end())
                again->second.failureUnreported = false;
            host_.CalibrationFailed(color_w, color_h, depth_w, depth_h);
        }
        host_.CalibrationLoaded(calibrationSettings_);
        return calibrationSettings_;
    }
    if (!LoadSettingsFromResources(key, reportFailure, depth_w, depth_h, color_w, color_h, depthId, colorId)) {
        // Reached when no resource text could be used. The status is the basic one whatever colour
        // size the fallback text has, which is why the result of the parse is ignored.
        calibrationSettingsStatus_ = StatusType::BasicCalibration;
        // Unlike the parse of a resource text, this one is not inside a try block, so a malformed
        // fallback text would throw to the caller.
        ParseSettingsString(fallbackSettings_, depth_w, depth_h, color_w, color_h, depthId);
        // Cached like any other result, so the resources are not searched again for this key. The
        // last value records that the failure has yet to be reported.
        loadedSettings_[key] = {calibrationSettings_, StatusType::BasicCalibration, false,
                                !reportFailure};
        Debug("loaded fallback settings for " + key + ": " + fallbackSettings_);
        // The cache entry points to the same object, so the change shows there too.
        calibrationSettings_->isCalibrated = false;
        if (reportFailure) host_.CalibrationFailed(color_w, color_h, depth_w, depth_h);
        host_.CalibrationLoaded(calibrationSettings_);
    }
    return calibrationSettings_;
}

// Looks for a text in three steps, from exact to loose: the requested key, the same cameras with a
// colour size of 1280 x 720, then the first text in the folder for this depth camera and size.
// Whichever is found, the result is cached under the requested key. Returning false sends the
// caller to the fallback text.
bool TofCalibration::LoadSettingsFromResources(const std::string& key, bool reportFailure,
                                                  std::int32_t depth_w, std::int32_t depth_h,
                                                  std::int32_t color_w, std::int32_t color_h,
                                                  const std::string& depthId, const std::string& colorId) {
    VantrixManager* core = VantrixManager::Instance();
    auto capability = core ? core->GetProperty<DeviceCapabilityProperty>() : nullptr;
    const std::string modelGroup = capability ? capability->modelGroupName.value_or("") : std::string();
    // Without a usable model group there is no resource folder: the built-in text serves.
    if (!IsFolderName(modelGroup)) return false;
    try {
        const std::string folder = std::string(kCalibrationFolder) + modelGroup;
        const std::string path = folder + "/" + key;
        Debug("Loading calibration from " + path);
        std::optional<std::string> text = Engine::Resources::LoadText(path);
        if (!text)
            text = Engine::Resources::LoadText(folder + "/" + CalibrationKey(depth_h, depth_w, 720, 1280, colorId, depthId));
        if (!text) {
            // Another colour camera or size, but exactly this depth camera and size.
            for (const Engine::TextAsset& asset : Engine::Resources::LoadAllText(folder)) {
                if (KeyMatchesDepth(asset.name, depthId, depth_w, depth_h)) {
                    text = asset.text;
                    break;
                }
            }
        }
        // A text that is found ends the search. If it turns out to be malformed, the exception
        // below gives false, and looser matches are not tried.
        if (!text) return false;
        // True means that the text was made for the requested colour size. Otherwise the values
        // have been scaled to it: the settings are usable, but the host is told of a failure, now
        // or at the first request that wants reports.
        if (ParseSettingsString(*text, depth_w, depth_h, color_w, color_h, depthId)) {
            calibrationSettingsStatus_ = StatusType::LoadedWithRequestedColorResolution;
            loadedSettings_[key] = {calibrationSettings_, calibrationSettingsStatus_, false};
            Debug("loaded settings for " + key + ": " + *text);
        } else {
            calibrationSettingsStatus_ = StatusType::LoadedWithDefaultColorResolution;
            loadedSettings_[key] = {calibrationSettings_, calibrationSettingsStatus_, false,
                                    !reportFailure};
            if (reportFailure) host_.CalibrationFailed(color_w, color_h, depth_w, depth_h);
            Debug("loaded default settings for " + key + ": " + *text);
        }
        // Has to follow the parse, because it sends the depth intrinsics of the current settings.
        SetDeviceParameters(false);
        calibrationSettings_->isCalibrated = false;
        host_.CalibrationLoaded(calibrationSettings_);
        return true;
    } catch (const std::exception& e) {
        Debug("failed to load settings for " + key + " from Resources");
        Debug(std::string("reason was ") + e.what());
        return false;
    }
}

// Reads the values by position: 0 to 3 for the colour camera, 4 to 7 for the depth camera, 8 to 16
// the rotation, 17 to 19 the translation, then optionally the colour width and height. Throws
// std::invalid_argument on the first value that does not fit, so no partly filled result gets out.
TofCalibration::Text TofCalibration::ParseText(std::string_view inputText, std::int32_t defaultColorWidth,
                                               std::int32_t defaultColorHeight) {
    const std::vector<std::string_view> parts = SplitAtCommas(inputText);
    if (parts.size() < 20)
        throw std::invalid_argument("the given text must have 20 floats separated by commas then 2 ints");
    Text text;
    text.colorWidth = defaultColorWidth;
    text.colorHeight = defaultColorHeight;
    // The size counts only as a pair: with 21 parts the last one is ignored and the default size
    // stands. Parts after the 22nd are ignored as well.
    if (parts.size() >= 22) {
        text.colorWidth = ParseInt(parts[20]);
        text.colorHeight = ParseInt(parts[21]);
    }
    // Both sizes are divisors when the values are scaled later, so zero must not get through.
    if (text.colorWidth <= 0 || text.colorHeight <= 0)
        throw std::invalid_argument("the calibration's colour size " + std::to_string(text.colorWidth) + "x" +
                                    std::to_string(text.colorHeight) + " is not a picture size");
    text.color = {ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2]), ParseFloat(parts[3])};
    text.depth = {ParseFloat(parts[4]), ParseFloat(parts[5]), ParseFloat(parts[6]), ParseFloat(parts[7])};
    text.rotation = Matrix{ParseFloat(parts[8]),  ParseFloat(parts[9]),  ParseFloat(parts[10]),
                           ParseFloat(parts[11]), ParseFloat(parts[12]), ParseFloat(parts[13]),
                           ParseFloat(parts[14]), ParseFloat(parts[15]), ParseFloat(parts[16])};
    text.translation = Vector{ParseFloat(parts[17]), ParseFloat(parts[18]), ParseFloat(parts[19])};
    return text;
}

// Turns a text into the current settings. The text is parsed, adjusted at its own colour size and
// then scaled to the target size; the result tells whether the two sizes were equal. Nothing is
// replaced if parsing throws, since calibrationSettings_ is set last.
bool TofCalibration::ParseSettingsString(std::string_view inputText, std::int32_t depthWidth,
                                            std::int32_t depthHeight, std::int32_t targetColorWidth,
                                            std::int32_t targetColorHeight, const std::string& depthId) {
    const ColorDefaults defaults = host_.DefaultColor();
    Text text = ParseText(inputText, defaults.width, defaults.height);
    const std::int32_t width = text.colorWidth, height = text.colorHeight;
    InternalParameter c = text.color, d = text.depth;
    // Comes before the scaling, because it may set a centre in the text's own colour size, such as
    // 640 for a width of 1280, which must be scaled along with the rest.
    CalculateIntrinsics(depthWidth, depthHeight, depthId, width, height, c, d);

    auto settings = std::make_shared<CalibrationSettingsProperty>();
    settings->colorWidth = targetColorWidth;
    settings->colorHeight = targetColorHeight;
    settings->depthWidth = depthWidth;
    settings->depthHeight = depthHeight;
    // From a 1280 x 720 text to a 640 x 480 target, an fy of 900 becomes 900 x 480 / 720 = 600, a
    // cx of 640 becomes 640 x 640 / 1280 = 320 and a cy of 360 becomes 360 x 480 / 720 = 240.
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    const auto targetW = static_cast<float>(targetColorWidth), targetH = static_cast<float>(targetColorHeight);
    // Both focal lengths follow the height ratio; each product is taken before the division.
    settings->c.fx = c.fx * targetH / h;
    settings->c.fy = c.fy * targetH / h;
    settings->c.cx = c.cx * targetW / w;
    settings->c.cy = c.cy * targetH / h;
    // Not scaled: the depth values are taken to fit the requested depth size already.
    settings->d = d;
    // Switched off, the rotation is the identity and the translation zero, so a point has the same
    // coordinates for both cameras.
    settings->R = useRotation_ ? text.rotation : Matrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
    settings->T = useTranslation_ ? text.translation : Vector{0, 0, 0};
    calibrationSettings_ = settings;
    return height == targetColorHeight && width == targetColorWidth;
}

// Adjusts c and d in place, in two independent steps. With rotation and translation both off, cx
// and cy of both cameras are replaced, provided the list has an entry with this depth camera and
// size. With isDepthIntrinsicsFromColor_ set, the depth focal lengths are derived from the colour
// ones.
void TofCalibration::CalculateIntrinsics(std::int32_t depthWidth, std::int32_t depthHeight,
                                            const std::string& depthId, std::int32_t colorWidth,
                                            std::int32_t colorHeight, InternalParameter& c, InternalParameter& d) {
    if (!useRotation_ && !useTranslation_) {
        auto configurations = Configurations();
        if (configurations && configurations->configurations) {
            for (const auto& configuration : *configurations->configurations) {
                if (!configuration || configuration->width != depthWidth || configuration->height != depthHeight ||
                    configuration->cameraId != depthId)
                    continue;
                // The reported values are accepted within 50 pixels of the middle. For 320 x 240
                // that is 110 to 210 for cx and 70 to 170 for cy; if either is outside, both are
                // set to the middle, 160 and 120. Missing intrinsics count as 0, which is outside
                // at this size.
                const double hw = depthWidth * 0.5, hh = depthHeight * 0.5;
                const float cx = configuration->intrinsics ? configuration->intrinsics->cx : 0.0f;
                const float cy = configuration->intrinsics ? configuration->intrinsics->cy : 0.0f;
                if (cx < hw - 50 || cx > hw + 50 || cy < hh - 50 || cy > hh + 50) {
                    d.cx = static_cast<float>(hw);
                    d.cy = static_cast<float>(hh);
                } else {
                    d.cx = cx;
                    d.cy = cy;
                }
                // The colour side gets the middle of the text's own size whatever the depth side
                // used. The first matching entry is enough, so the loop ends here.
                c.cx = static_cast<float>(colorWidth / 2);
                c.cy = static_cast<float>(colorHeight / 2);
                break;
            }
        }
    }
    if (isDepthIntrinsicsFromColor_) {
        // An fx of 1000 at colour width 1280 gives 1000 x 320 / 1280 = 250 at depth width 320.
        // Both lines use the ratio of the widths, so equal focal lengths stay equal even if the
        // two pictures differ in shape.
        d.fx = c.fx * static_cast<float>(depthWidth) / static_cast<float>(colorWidth);
        d.fy = c.fy * static_cast<float>(depthWidth) / static_cast<float>(colorWidth);
    }
}

// Hands the depth intrinsics of the current settings to the host, if the device attributes ask for
// it or the caller forces it. A failure is logged as a warning and goes no further, so the loaded
// calibration stays in use.
void TofCalibration::SetDeviceParameters(bool forceWrite) {
    if (!useAutoCalibIntrinsics_ && !forceWrite) return;
    try {
        auto configuration = host_.DeviceConfiguration();
        auto intrinsics = std::make_shared<Camera2IntrinsicsProperty>();
        intrinsics->fx = calibrationSettings_->d.fx;
        intrinsics->fy = calibrationSettings_->d.fy;
        intrinsics->cx = calibrationSettings_->d.cx;
        intrinsics->cy = calibrationSettings_->d.cy;
        // The calibration text holds no k or p values, so they are carried over from the device's
        // configuration; without one they keep what a new property starts with.
        if (configuration && configuration->intrinsics) {
            intrinsics->k1 = configuration->intrinsics->k1;
            intrinsics->k2 = configuration->intrinsics->k2;
            intrinsics->k3 = configuration->intrinsics->k3;
            intrinsics->p1 = configuration->intrinsics->p1;
            intrinsics->p2 = configuration->intrinsics->p2;
        }
        host_.WriteDepthIntrinsics(intrinsics);
    } catch (const std::exception& e) {
        ManagerLog::Write(LogLevel::Warn, std::string(e.what()) + Utils::StackTrace(e));
    }
}

}  // namespace Vantrix::V0::Tof

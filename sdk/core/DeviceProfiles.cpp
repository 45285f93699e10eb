#include "sdk/core/DeviceProfiles.h"

#include <algorithm>
#include <charconv>
#include <regex>
#include <stdexcept>
#include <vector>

#include "engine/android/AndroidJava.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/Resources.h"
#include "sdk/core/SdkLog.h"
#include "sdk/core/Utils.h"

namespace Vantrix::V0 {
namespace {

void Log(LogLevel level, const std::string& text) { SdkLog::Current()->WriteLog(level, text); }
void Debug(const std::string& text) { Log(LogLevel::Debug, text); }

std::string TrimChars(std::string_view text, std::string_view chars) {
    std::size_t b = text.find_first_not_of(chars);
    if (b == std::string_view::npos) return {};
    std::size_t e = text.find_last_not_of(chars);
    return std::string(text.substr(b, e - b + 1));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

std::vector<std::string> Split(std::string_view text, std::string_view sep) {
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (true) {
        std::size_t next = text.find(sep, pos);
        if (next == std::string_view::npos) {
            parts.emplace_back(text.substr(pos));
            return parts;
        }
        parts.emplace_back(text.substr(pos, next - pos));
        pos = next + sep.size();
    }
}

}  // namespace

std::optional<ProfileVersion> ProfileVersion::Parse(std::string_view text) {
    ProfileVersion v;
    auto parts = Split(text, ".");
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    for (const auto& p : parts) {
        if (p.empty() || !std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        std::int32_t value = 0;
        auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), value);
        if (ec != std::errc() || end != p.data() + p.size()) return std::nullopt;
        v.parts[v.count++] = value;
    }
    return v;
}

std::string ProfileVersion::ToString() const {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i) out += '.';
        out += std::to_string(parts[i]);
    }
    return out;
}

bool operator<(const ProfileVersion& a, const ProfileVersion& b) {
    for (int i = 0; i < 4; ++i) {
        bool ha = i < a.count, hb = i < b.count;
        if (!ha && !hb) return false;
        if (ha != hb) return !ha;  // the absent part ranks lower
        if (a.parts[i] != b.parts[i]) return a.parts[i] < b.parts[i];
    }
    return false;
}

std::optional<std::string> DeviceProfiles::GetModelName() {
    try {
        return Engine::Android::AndroidJavaClass("android.os.Build").GetStatic<std::string>("MODEL");
    } catch (const std::exception& e) {
        Log(LogLevel::Error, std::string("Failed to get model name\nReason: ") + e.what());
        return std::nullopt;
    }
}

std::string DeviceProfiles::GetModelGroupName() {
    auto model = GetModelName();
    if (!model) return {};
    Debug("Model name is " + *model);
    if (auto table = Engine::Resources::LoadText(ModelGroupTable)) {
        for (const auto& line : Split(*table, "\n")) {
            auto fields = Split(line, ",");
            if (fields.size() < 2) continue;
            std::string name = TrimChars(fields[1], "\r\n");
            if (EqualsIgnoreCase(name, *model)) {
                Debug("Found " + fields[0] + " - " + name);
                return fields[0];
            }
        }
    }
    Debug("Device might not be supported");
    return {};
}

std::string DeviceProfiles::GetProfileFromTmp() {
    const std::string path(SpecialDeviceAttributesFilePath);
    if (!Engine::DeviceFiles::Exists(path)) return {};
    if (Utils::PathIsSymlink(path)) {
        Log(LogLevel::Warn, "JSON file " + path + "was a symlink");
        return {};
    }
    return Engine::DeviceFiles::ReadAllText(path).value_or(std::string());
}

DeviceProfiles::NameAndVersion DeviceProfiles::GetProfileNameAndVersion(std::string_view text) {
    NameAndVersion out;
    if (text.empty()) return out;
    std::string trimmed = TrimChars(text, " []\n\r");
    if (trimmed.empty()) return out;
    Engine::FileError error;
    auto j = Engine::JsonDocument::Parse(trimmed, "the profile", error);
    if (!j || !j->is_object())
        throw std::runtime_error(
            "JSON parse error: " +
            (j ? std::string("the profile is not one JSON object") : error.Message()));
    auto it = j->find("version");
    if (it == j->end() || !it->is_string() || it->get<std::string>().empty()) return out;
    auto pieces = Split(it->get<std::string>(), "_v");
    std::string last = pieces.back();
    pieces.pop_back();
    auto version = ProfileVersion::Parse(last);
    if (!version) {
        Debug("Failed to get version from " + last + "\n" + "Version string portion was too short or too long, or not a number.");
        return out;
    }
    for (const auto& p : pieces) out.name += p;
    out.version = version;
    return out;
}

std::optional<DeviceProfiles::ResourceProfile> DeviceProfiles::GetLatestProfile(
    std::string_view modelGroup) {
    if (modelGroup.empty()) return std::nullopt;
    static const std::regex pattern(R"((.*)_v\d{1,3}.\d{1,3}.\d{1,3})");
    std::optional<ResourceProfile> best;
    for (auto& asset : Engine::Resources::LoadAllText(ProfilesFolder)) {
        std::smatch m;
        if (!std::regex_search(asset.name, m, pattern) || m[1].str() != modelGroup) continue;
        auto nv = GetProfileNameAndVersion(asset.text);
        if (!nv.version) continue;
        if (!best || best->version < *nv.version)
            best = ResourceProfile{asset.name, std::move(asset.text), *nv.version};
    }
    return best;
}

bool DeviceProfiles::MoveAside(const std::string& path, const std::string& text) {
    const std::string aside = path + ".bad";
    if (auto r = Engine::DeviceFiles::WriteAllText(aside, text, {.refuseSymlinks = true}); !r) {
        Log(LogLevel::Error, "The profile " + path + " could not be moved aside to " + aside + " (" + r.error +
                                 "); it stays in place");
        return false;
    }
    Log(LogLevel::Error, "The profile " + path + " was moved aside to " + aside);
    return true;
}

DeviceProfileChoice DeviceProfiles::CheckDeviceProfiles() {
    DeviceProfileChoice choice;
    choice.modelName = GetModelName();
    std::string group = GetModelGroupName();

    std::string tmpText = GetProfileFromTmp();
    NameAndVersion tmp;
    // Why the developer copy cannot be used; empty when it can, or when there is none.
    std::string malformed;
    try {
        tmp = GetProfileNameAndVersion(tmpText);
        if (!tmp.version && !TrimChars(tmpText, " []\n\r").empty()) malformed = "no usable version";
    } catch (const std::exception& e) {
        malformed = e.what();
    }
    if (!malformed.empty()) {
        // One broken developer copy must not keep the SDK from running: the resources serve,
        // and the developer's file is kept aside before a resource profile replaces it.
        Log(LogLevel::Error, "The profile inside /data/local/tmp is malformed (" + malformed + ")");
        tmp = {};
    }
    if (!tmp.version) Debug("No profile found inside /data/local/tmp");
    if (group.empty() && tmp.version) {
        Debug("Set model group name to " + tmp.name);
        group = tmp.name;
    }
    auto latest = GetLatestProfile(group);
    if (latest)
        Debug("Latest profile: " + latest->assetName + " - v" + latest->version.ToString());
    if (!tmp.version && !latest) {
        Debug("No (valid) profiles inside resources as well as inside tmp path");
        return choice;
    }
    if (tmp.version && latest)
        Debug("Comparing current version " + tmp.version->ToString() + " to latest version " +
              latest->version.ToString());

    if (tmp.version && !(latest && *tmp.version < latest->version)) {
        choice.deviceAttributesString = tmpText;
        choice.configSource = ConfigSource::LocalFile;
    } else {
        Debug("Profile not found inside common path or too old. Using latest one from resources.");
        const std::string path(SpecialDeviceAttributesFilePath);
        bool foldersReady = true;
        for (std::string_view folder : {DeveloperFolder, DeveloperConfigFolder}) {
            std::string f(folder);
            if (Engine::DeviceFiles::PathHasSymlink(f)) {
                Debug("Failed to create directiories: " + f + " is reached through a symbolic link");
                foldersReady = false;
                break;
            }
            if (!Engine::DeviceFiles::IsDirectory(f)) {
                if (auto r = Engine::DeviceFiles::CreateDirectory(f); !r) {
                    Debug("Failed to create directiories: " + r.error);
                    foldersReady = false;
                    break;
                }
            }
        }
        if (foldersReady && !malformed.empty()) foldersReady = MoveAside(path, tmpText);
        if (foldersReady && !Engine::DeviceFiles::IsSymlink(path)) {
            auto r = Engine::DeviceFiles::WriteAllText(path, latest->text, {.refuseSymlinks = true});
            if (r)
                Debug("Successfully written to " + path);
            else
                Debug("Failed to write json file to " + path + "\n" + r.error);
        }
        choice.deviceAttributesString = latest->text;
        choice.configSource = ConfigSource::Default;
    }
    choice.found = true;
    choice.modelGroupName = group;
    return choice;
}

std::string DeviceProfiles::ConfigurationFolder() {
    return Engine::Application::temporaryCachePath() + "/Vantrix";
}

std::optional<std::string> DeviceProfiles::PrepareQuillbexFiles() {
    const std::string folder = ConfigurationFolder();
    if (!Engine::DeviceFiles::IsDirectory(folder)) Engine::DeviceFiles::CreateDirectory(folder);
    const bool desktop = Engine::Application::IsDesktopOrEditor();
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    for (const auto& asset : Engine::Resources::LoadAllText(XmlFolder)) {
        if (desktop && asset.name == "quillbex") continue;
        std::string target = folder + "/" + asset.name + ".xml";
        auto r = Engine::DeviceFiles::WriteAllText(target, std::string(kBom) + asset.text,
                                                   {.refuseSymlinks = true});
        if (!r) Debug("IOException " + r.error + "\n");
    }
    if (desktop) return std::nullopt;

    std::string library = "/data/data/" + Engine::Application::identifier() + "/lib";
    std::string native = Engine::Android::CurrentActivity()
                             .Call<Engine::Android::AndroidJavaObject>("getApplicationContext")
                             .Call<Engine::Android::AndroidJavaObject>("getPackageManager")
                             .Call<Engine::Android::AndroidJavaObject>(
                                 "getApplicationInfo", Engine::Application::identifier(),
                                 std::int32_t{1024})
                             .Get<std::string>("nativeLibraryDir");
    std::string recordings = Engine::Application::persistentDataPath() + "/recordings";
    if (!Engine::DeviceFiles::IsDirectory(recordings)) {
        if (auto r = Engine::DeviceFiles::CreateDirectory(recordings); !r)
            Debug("Failed to create directory " + recordings + ". Reason: " + r.error);
    }
    std::string marker = recordings + "/recordings";
    if (!Engine::DeviceFiles::Exists(marker)) Engine::DeviceFiles::WriteAllText(marker, "");
    return library + ":" + native + ":" + folder + ":" + recordings;
}

void DeviceProfiles::CleaunpCacheFolder() {
    const std::string folder = ConfigurationFolder();
    if (!Engine::DeviceFiles::IsDirectory(folder)) Engine::DeviceFiles::CreateDirectory(folder);
    if (Engine::DeviceFiles::PathHasSymlink(folder)) {
        // Deleting through a planted link would remove files outside the app's cache.
        Log(LogLevel::Warn, "[VantrixManager] cleanup skipped: " + folder + " is a symbolic link");
        return;
    }
    auto files = Engine::DeviceFiles::ListFiles(folder);
    Debug("[VantrixManager] cleanup start files:" + std::to_string(files.size()));
    for (const auto& name : files) {
        std::string path = folder + "/" + name;
        Debug("[VantrixManager] cleanup " + path);
        if (auto r = Engine::DeviceFiles::Delete(path); !r)
            Debug(Utils::FormatException(std::runtime_error(r.error)));
    }
    Debug("[VantrixManager] cleanup end files:" +
          std::to_string(Engine::DeviceFiles::ListFiles(folder).size()));
}

}  // namespace Vantrix::V0

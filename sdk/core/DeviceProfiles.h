#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vantrix::V0 {

// A dotted version of two to four non-negative parts. Parts compare from the left; an absent
// part ranks below any present one (1.2 < 1.2.0).
struct ProfileVersion {
    std::array<std::int32_t, 4> parts{};
    int count = 0;

    static std::optional<ProfileVersion> Parse(std::string_view text);
    std::string ToString() const;
    friend bool operator<(const ProfileVersion& a, const ProfileVersion& b);
    friend bool operator==(const ProfileVersion& a, const ProfileVersion& b) = default;
};

enum class ConfigSource : std::int32_t { None = 0, LocalFile = 1, Default = 2 };

// The outcome of the device profile check: what the core manager records as its device
// capability, and where the profile came from.
struct DeviceProfileChoice {
    bool found = false;  // false: no profile anywhere, nothing to tell the framework
    std::string deviceAttributesString;
    std::optional<std::string> modelName;
    std::string modelGroupName;
    ConfigSource configSource = ConfigSource::None;
};

// The device-profile and configuration-file steps the core manager runs before it opens the
// framework session, and its cache clean-up. Main thread. Messages go to the SDK-wide logger.
class DeviceProfiles {
public:
    static constexpr std::string_view DeviceAttributesFileName = "vantrix_device_attributes.json";
    static constexpr std::string_view DeveloperFolder = "/data/local/tmp/vantrix/";
    static constexpr std::string_view DeveloperConfigFolder = "/data/local/tmp/vantrix/config";
    static constexpr std::string_view SpecialDeviceAttributesFilePath =
        "/data/local/tmp/vantrix/config/vantrix_device_attributes.json";
    static constexpr std::string_view ModelGroupTable = "DeviceProfiles/modelgroup";
    static constexpr std::string_view ProfilesFolder = "DeviceProfiles";
    static constexpr std::string_view XmlFolder = "xml";

    // android.os.Build.MODEL, or none (logged at Error) when it cannot be read.
    static std::optional<std::string> GetModelName();
    // The model's group from the model-group table, or the empty text.
    static std::string GetModelGroupName();
    // The developer copy's text, or the empty text when missing or a symbolic link.
    static std::string GetProfileFromTmp();

    struct NameAndVersion {
        std::string name;
        std::optional<ProfileVersion> version;  // none: the text carries no usable version
    };
    // Reads "version" ("<name>_v<version>") from a profile text. Throws std::runtime_error
    // when the text is neither empty nor one JSON object after trimming.
    static NameAndVersion GetProfileNameAndVersion(std::string_view text);

    struct ResourceProfile {
        std::string assetName;
        std::string text;
        ProfileVersion version;
    };
    // The newest resource profile of the group; ties go to the first listed.
    static std::optional<ResourceProfile> GetLatestProfile(std::string_view modelGroup);

    // The whole check. A malformed resource profile throws (the session cannot be created);
    // a malformed developer copy (not JSON, or no usable version) is logged at Error and
    // counts as absent, and before a resource profile replaces it, it is kept as
    // "<file>.bad" beside it (when that cannot be written, the developer copy stays).
    static DeviceProfileChoice CheckDeviceProfiles();

    // temporaryCachePath + "/Vantrix".
    static std::string ConfigurationFolder();
    // Copies the XML configuration resources into the configuration folder and returns the
    // search path to give the framework (none on desktop and editor builds, which set none).
    static std::optional<std::string> PrepareQuillbexFiles();
    // Empties the configuration folder (files only), logging each file.
    static void CleaunpCacheFolder();

private:
    // Writes `text` to "<path>.bad"; false, logged, when that fails.
    static bool MoveAside(const std::string& path, const std::string& text);
};

}  // namespace Vantrix::V0

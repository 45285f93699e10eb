#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A text asset: its name (file name without extension, as assets are named) and its text.
struct TextAsset {
    std::string name;
    std::string text;
};

// The app package's resources: files under <assets>/Resources, addressed by a relative path
// without extension ("DeviceProfiles/modelgroup", "Prefabs/SDKManager"). Paths that are
// absolute or have "." or ".." components are refused (nullopt / empty), so nothing outside the
// resources folder can be read. Files are read by SafeFile's rules: regular files of at most
// kMaxBytes (anything else is logged as an error and counts as missing). Thread-safe; reads
// the files each time.
class Resources {
public:
    static constexpr std::uint64_t kMaxBytes = 64ull << 20;

    // The text asset at the path: the first file, in name order, whose name is the path's last
    // part plus one of the text extensions (.txt .json .xml .csv .bytes .yaml .md .html) or the
    // exact name given.
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    // Every text asset in the folder and its subfolders, ordered by relative path.
    static std::vector<TextAsset> LoadAllText(std::string_view folder);
    // Host path of the resource file of any extension, for loaders of other formats (PNG, WAV).
    static std::optional<std::string> HostPath(std::string_view path);
};

}  // namespace Engine

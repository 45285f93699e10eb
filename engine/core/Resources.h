#pragma once

#include <cstdint>
#include <functional>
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
    // Package files only.
    static std::optional<std::string> HostPath(std::string_view path);
    // The bytes of the resource file of any extension (PNG, WAV): the package's file, else a
    // provider's entry.
    static std::optional<std::vector<std::uint8_t>> LoadFile(std::string_view path);

    // A source of resources besides the package's files (a loaded content archive): answers a
    // checked relative path (no extension) with the bytes of its entry, looking only at text
    // extensions when `textOnly`. The package's own files always win, so a provider cannot
    // replace them. Providers are asked in the order added; they are called on the thread that
    // loads and must be thread-safe. Returns an id for RemoveProvider.
    using Provider = std::function<std::optional<std::vector<std::uint8_t>>(std::string_view path,
                                                                            bool textOnly)>;
    static int AddProvider(Provider provider);
    static void RemoveProvider(int id);
    // The text extensions LoadText looks at, for providers.
    static bool IsTextExtension(std::string_view extension);
};

}  // namespace Engine

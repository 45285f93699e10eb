#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Where the app believes it runs. The simulated phone is Android; the editor and desktop
// identities exist so tests can take the branches the code has for them.
enum class RuntimePlatform { Android, WindowsEditor, OSXEditor, WindowsPlayer, OSXPlayer };

// Process-wide facts about the running app. Main thread for the setters; the getters may be
// read from any thread once start-up has set them.
class Application {
public:
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    // True for the Windows and macOS editor and desktop identities.
    static bool IsDesktopOrEditor();
    static bool isEditor();
    static std::string_view PlatformName(RuntimePlatform platform);

    // The app's package id ("com.kvar.ar").
    static std::string identifier();
    static std::string version();

    // Phone paths (absolute, as the app sees them); DeviceStorage maps them to host folders.
    static std::string persistentDataPath();
    static std::string temporaryCachePath();
    // The folder of the app's native libraries on the phone.
    static std::string nativeLibraryDir();

    // Host folder of the app package's assets (Resources/, StreamingAssets/, ...). Defaults to
    // $KVAR_ASSETS, else the assets folder of the source tree the build came from.
    static std::filesystem::path AssetsRoot();
    static void SetAssetsRoot(const std::filesystem::path& root);
    static std::filesystem::path streamingAssetsPath();
};

// The host folder that stands in for the phone's storage. Every phone path the app uses
// ("/data/local/tmp/...", the persistent data folder, the cache) resolves under it.
class DeviceStorage {
public:
    // Defaults to $KVAR_DEVICE_ROOT, else $XDG_DATA_HOME/kvar/device, else
    // ~/.local/share/kvar/device. Creating it is the boot code's job.
    static std::filesystem::path Root();
    static void SetRoot(const std::filesystem::path& root);

    // Maps an absolute phone path to its host path under the root. Refuses (nullopt) relative
    // paths and paths with "." or ".." components, so no phone path can leave the root.
    static std::optional<std::filesystem::path> Resolve(std::string_view phonePath);
};

}  // namespace Engine

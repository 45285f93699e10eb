/*
 * Holds the process's simulated identity and turns phone paths into host paths. The platform and
 * the two host folders share one mutex-guarded state; the phone folders are fixed strings built
 * from kPackage. A folder set explicitly wins over environment variables, which win over the
 * built-in default. Resolve is purely lexical: it takes the root, then appends the phone path's
 * components without checking that they exist.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <mutex>

#ifndef KVAR_DEFAULT_ASSETS_DIR
#define KVAR_DEFAULT_ASSETS_DIR "assets"
#endif

namespace Engine {
namespace {

struct AppState {
    std::mutex mutex;
    RuntimePlatform platform = RuntimePlatform::Android;
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> root;
};

AppState& State() {
    // Allocated once and never deleted, so code running during static destruction can still use
    // it.
    static AppState* state = new AppState();
    return *state;
}

constexpr const char* kPackage = "com.kvar.ar";

std::filesystem::path DefaultRoot() {
    // A variable that is set but empty counts as unset. With only HOME=/home/u the result is
    // /home/u/.local/share/kvar/device.
    if (const char* env = std::getenv("KVAR_DEVICE_ROOT"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "kvar" / "device";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "kvar" / "device";
    return std::filesystem::temp_directory_path() / "kvar-device";
}

}  // namespace

RuntimePlatform Application::platform() {
    std::lock_guard lock(State().mutex);
    return State().platform;
}

void Application::SetPlatform(RuntimePlatform platform) {
    std::lock_guard lock(State().mutex);
    State().platform = platform;
}

bool Application::IsDesktopOrEditor() { return platform() != RuntimePlatform::Android; }

bool Application::isEditor() {
    auto p = platform();
    return p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::OSXEditor;
}

std::string_view Application::PlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android: return "Android phone";
        case RuntimePlatform::WindowsEditor: return "desktop editor (Windows)";
        case RuntimePlatform::OSXEditor: return "desktop editor (macOS)";
        case RuntimePlatform::WindowsPlayer: return "desktop (Windows)";
        case RuntimePlatform::OSXPlayer: return "desktop (macOS)";
    }
    return "unknown";
}

std::string Application::identifier() { return kPackage; }
std::string Application::version() { return "1.0.0"; }

std::string Application::persistentDataPath() {
    return std::string("/storage/emulated/0/Android/data/") + kPackage + "/files";
}

std::string Application::temporaryCachePath() {
    return std::string("/storage/emulated/0/Android/data/") + kPackage + "/cache";
}

std::string Application::nativeLibraryDir() {
    return std::string("/data/app/") + kPackage + "/lib/arm64";
}

std::filesystem::path Application::AssetsRoot() {
    std::lock_guard lock(State().mutex);
    if (State().assets) return *State().assets;
    // Read afresh on each call while no folder was set, unlike the device root, which is
    // remembered.
    if (const char* env = std::getenv("KVAR_ASSETS"); env && *env) return env;
    return KVAR_DEFAULT_ASSETS_DIR;
}

void Application::SetAssetsRoot(const std::filesystem::path& root) {
    std::lock_guard lock(State().mutex);
    State().assets = root;
}

std::filesystem::path Application::streamingAssetsPath() { return AssetsRoot() / "StreamingAssets"; }

std::filesystem::path DeviceStorage::Root() {
    std::lock_guard lock(State().mutex);
    // The first call fixes the root: later changes to the environment have no effect, only SetRoot
    // has. DefaultRoot runs under the lock, so it must not call anything here that locks the mutex
    // again.
    if (!State().root) State().root = DefaultRoot();
    return *State().root;
}

void DeviceStorage::SetRoot(const std::filesystem::path& root) {
    std::lock_guard lock(State().mutex);
    State().root = root;
}

std::optional<std::filesystem::path> DeviceStorage::Resolve(std::string_view phonePath) {
    if (phonePath.empty() || phonePath.front() != '/') return std::nullopt;
    std::filesystem::path out = Root();
    std::size_t pos = 0;
    while (pos < phonePath.size()) {
        std::size_t next = phonePath.find('/', pos);
        if (next == std::string_view::npos) next = phonePath.size();
        std::string_view part = phonePath.substr(pos, next - pos);
        if (part == "." || part == "..") return std::nullopt;
        // Empty parts from a leading, doubled or trailing slash are dropped: "/data//x/" gives
        // root/data/x. Appending part by part also matters, since operator/= with an absolute path
        // would replace the root.
        if (!part.empty()) out /= std::string(part);
        pos = next + 1;
    }
    return out;
}

}  // namespace Engine

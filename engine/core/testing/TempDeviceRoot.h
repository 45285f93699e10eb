#pragma once

#include <atomic>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"

namespace Engine::Testing {

// A fresh, empty device root for one test, removed afterwards. Restores the previous root and
// forgets cached preferences on both ends, so tests never see each other's files.
class TempDeviceRoot {
public:
    TempDeviceRoot() : previous_(DeviceStorage::Root()) {
        static std::atomic<unsigned> counter{0};
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("kvar-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
        DeviceStorage::SetRoot(path_);
        PlayerPrefs::Reload();
    }
    ~TempDeviceRoot() {
        DeviceStorage::SetRoot(previous_);
        PlayerPrefs::Reload();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDeviceRoot(const TempDeviceRoot&) = delete;
    TempDeviceRoot& operator=(const TempDeviceRoot&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Host path of a phone path under this root.
    std::filesystem::path Host(const std::string& phonePath) const {
        return *DeviceStorage::Resolve(phonePath);
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// Points the app's assets at a temporary folder for one test.
class TempAssetsRoot {
public:
    TempAssetsRoot() : previous_(Application::AssetsRoot()) {
        static std::atomic<unsigned> counter{0};
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("kvar-assets-" + std::to_string(rd()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_ / "Resources");
        Application::SetAssetsRoot(path_);
    }
    ~TempAssetsRoot() {
        Application::SetAssetsRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempAssetsRoot(const TempAssetsRoot&) = delete;
    TempAssetsRoot& operator=(const TempAssetsRoot&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path Resource(const std::string& rel) const { return path_ / "Resources" / rel; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

}  // namespace Engine::Testing

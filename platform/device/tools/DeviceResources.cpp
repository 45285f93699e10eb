// device_resources: writes the device profiles, the model-group table and the calibration texts
// of the built-in phone models into a "DeviceProfiles" resource folder, or with --check only
// compares them with what is there (exit code 1 on any difference).
//   device_resources [--check] assets/Resources/DeviceProfiles
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/SafeFile.h"
#include "platform/device/ResourceGenerator.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    bool check = false;
    std::string root;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check")
            check = true;
        else
            root = a;
    }
    if (root.empty()) {
        std::fprintf(stderr, "usage: device_resources [--check] DEVICE_PROFILES_DIR\n");
        return 2;
    }
    const auto files =
        kvar::device::ResourceGenerator::Generate(kvar::device::PhoneModel::Builtin());
    int differences = 0;
    for (const auto& [rel, text] : files) {
        const fs::path path = fs::path(root) / rel;
        std::string why;
        const auto have = Engine::SafeFile::Read(path, why);
        if (have && *have == text) continue;
        if (check) {
            std::printf("differs: %s\n", path.c_str());
            ++differences;
            continue;
        }
        fs::create_directories(path.parent_path());
        if (auto r = Engine::SafeFile::WriteAtomic(path, text); !r) {
            std::fprintf(stderr, "device_resources: %s\n", r.error.c_str());
            return 1;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    return differences ? 1 : 0;
}

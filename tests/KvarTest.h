#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/KvarRunner.h"

namespace KvApp::Testing {

// A fresh folder for one end-to-end test of kvar: its device root, --out folder, files to hand
// to kvar, and, when a test needs scenes or resources of its own, an assets folder that mirrors
// the project's (KVAR_ASSETS). Removed afterwards.
class KvarTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() /
              ("kvar-e2e-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path DeviceRoot() const { return dir / "device"; }
    std::filesystem::path Out() const { return dir / "out"; }
    // The host path of a phone path under the device root.
    std::filesystem::path Phone(const std::string& phonePath) const {
        return DeviceRoot() / phonePath.substr(1);
    }

    // Runs kvar on this test's device root (and assets folder, once made) with `args`.
    KvarResult Kvar(std::vector<std::string> args, KvarRunner::Environment env = {}) {
        args.insert(args.begin(), {"--device-root", DeviceRoot().string()});
        if (!assets.empty()) env.push_back({"KVAR_ASSETS", assets.string()});
        return KvarRunner::Run(args, env);
    }

    std::filesystem::path Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // An assets folder of this test: the project's Scenarios and Resources folders linked in
    // (Resources/xml copied, so a test may change the framework's configuration), and its own
    // Scenes folder with a copy of the project's scenes.
    void MakeAssets() {
        namespace fs = std::filesystem;
        const fs::path source = KVAR_SOURCE_DIR "/assets";
        assets = dir / "assets";
        fs::create_directories(assets / "Resources");
        fs::create_directory_symlink(source / "Scenarios", assets / "Scenarios");
        for (const auto& entry : fs::directory_iterator(source / "Resources")) {
            if (entry.path().filename() == "xml") continue;
            fs::create_symlink(entry.path(), assets / "Resources" / entry.path().filename());
        }
        fs::copy(source / "Resources" / "xml", assets / "Resources" / "xml");
        fs::copy(source / "Scenes", assets / "Scenes");
        for (const auto& entry : fs::directory_iterator(source))
            if (!fs::exists(assets / entry.path().filename()))
                fs::create_symlink(entry.path(), assets / entry.path().filename());
    }

    std::filesystem::path dir;
    std::filesystem::path assets;  // empty: the project's own
};

}  // namespace KvApp::Testing

/*
 * Builds a file name from the clock, makes the photo folder when it is absent, moves to a free
 * name and writes the encoded texture there. Either file operation can fail, which is logged and
 * returned as no name.
 */
#include "app/sdkfacade/SkyPhoto.h"

#include <cstdio>
#include <ctime>

#include "app/shell/DebugFileLogger.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceFiles.h"

namespace KvApp::SDK {

std::string SkyPhoto::Folder() { return Engine::Application::persistentDataPath() + "/photo"; }

std::string SkyPhoto::NameFor(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    // The calendar fields stop at whole seconds, so the milliseconds come separately from the time
    // since the epoch; 42 is padded to "042", which keeps names of equal length and in time order.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    char name[48];
    std::snprintf(name, sizeof name, "%s%03lld.png", stamp, static_cast<long long>(ms));
    return name;
}

std::optional<std::string> SkyPhoto::Save(const Engine::Texture2D& texture) {
    const std::string folder = Folder();
    if (!Engine::DeviceFiles::IsDirectory(folder)) {
        if (auto made = Engine::DeviceFiles::CreateDirectory(folder); !made) {
            Common::DebugFileLogger::LogError("photo folder: " + made.error);
            return std::nullopt;
        }
    }
    std::string name = NameFor(std::chrono::system_clock::now());
    const std::string stem = name.substr(0, name.size() - 4);
    // Each try starts again from the stem without ".png", so a third photo gets "_3" and not
    // "_2_3".
    for (int k = 2; Engine::DeviceFiles::Exists(folder + "/" + name); ++k) name = stem + "_" + std::to_string(k) + ".png";
    const auto written = Engine::DeviceFiles::WriteAllBytes(folder + "/" + name, texture.EncodeToPNG());
    if (!written) {
        Common::DebugFileLogger::LogError("photo " + name + ": " + written.error);
        return std::nullopt;
    }
    return name;
}

}  // namespace KvApp::SDK

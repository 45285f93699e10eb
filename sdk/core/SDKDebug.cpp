#include "sdk/core/SDKDebug.h"

#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/LocalTime.h"

namespace Vantrix::V0 {
namespace {

void RotateIfFull(const std::string& file) {
    auto size = Engine::DeviceFiles::FileSize(file);
    if (!size || *size < SDKDebug::kMaxFileBytes) return;
    const std::string name = file.substr(file.rfind('/') + 1);
    if (auto r = Engine::DeviceFiles::Rename(file, name + ".1"); !r)
        Engine::Console::LogError(r.error);
}

}  // namespace

std::string SDKDebug::FilePath() {
    return Engine::Application::persistentDataPath() + std::string(path);
}

void SDKDebug::Log(std::string_view content, LogType logType) {
    if (logType == LogType::Error) {
        Engine::Console::LogError(std::string(errorStart) + std::string(content) +
                                  std::string(errorStartEnd));
        return;
    }
    Engine::Console::Log(std::string(logStart) + std::string(content) + std::string(logEnd));
    if (logType != LogType::Save) return;

    static std::mutex fileMutex;
    std::string line = Engine::LocalTimeText("%m/%d/%Y %H:%M:%S") +
                       " -- Save: " + std::string(content) + "\r\n" + "\n";
    std::lock_guard lock(fileMutex);
    const std::string file = FilePath();
    std::string folder = Engine::Application::persistentDataPath();
    if (auto made = Engine::DeviceFiles::CreateDirectory(folder); !made) {
        Engine::Console::LogError(made.error);
        return;
    }
    RotateIfFull(file);
    // The whole file is written anew through a temporary file and a rename (never through a
    // link), so a reader or a crash never meets half a record; the rotation keeps that cheap.
    std::string text;
    if (Engine::DeviceFiles::Exists(file)) {
        std::string why;
        auto old = Engine::DeviceFiles::ReadAllText(file, why, kMaxFileBytes * 2);
        if (!old) {
            Engine::Console::LogError(why);
            return;
        }
        text = std::move(*old);
    }
    text += line;
    if (auto r = Engine::DeviceFiles::WriteAllText(file, text, {.refuseSymlinks = true}); !r)
        Engine::Console::LogError(r.error);
}

}  // namespace Vantrix::V0

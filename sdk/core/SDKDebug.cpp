/*
 * Prints a text between banners on the console and, for Save, also appends a dated record to the
 * debug file. The console part comes first, so it appears even when the file step fails. File
 * failures go straight to the console, not back through Log, and are not returned to the caller.
 */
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
    // An unknown size, as for a file not yet created, means nothing to rotate. The check precedes
    // the append, so a file just under the limit still takes one whole record beyond it.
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
    // Held over the size check, the rename and the append together, so no other thread can write
    // or rotate between them.
    std::lock_guard lock(fileMutex);
    const std::string file = FilePath();
    std::string folder = Engine::Application::persistentDataPath();
    if (auto made = Engine::DeviceFiles::CreateDirectory(folder); !made) {
        Engine::Console::LogError(made.error);
        return;
    }
    RotateIfFull(file);
    // Appended through folders opened without following links and a file opened with
    // O_NOFOLLOW | O_APPEND: one write per record, never through a link.
    if (auto r = Engine::DeviceFiles::AppendAllText(file, line); !r)
        Engine::Console::LogError(r.error);
}

}  // namespace Vantrix::V0

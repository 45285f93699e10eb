/*
 * Settles a logger's threshold once, during construction, and holds later writes against it.
 * Desktop and editor runs take Verbose without looking at the level file. Elsewhere the file's
 * first line decides, and a missing, linked, unreadable, empty or unrecognised one leaves Silent.
 * WriteLog compares the enum's numeric values; ForceWriteLog skips that comparison.
 */
#include "sdk/core/Logger.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/DeviceFiles.h"
#include "sdk/core/SdkLog.h"
#include "sdk/core/Utils.h"

namespace Vantrix::V0 {

Logger::Logger() { Initialize(); }

void Logger::Initialize() {
    if (Engine::Application::IsDesktopOrEditor()) {
        level_ = ::Vantrix::V0::LogLevel::Verbose;
        return;
    }
    level_ = ::Vantrix::V0::LogLevel::Silent;
    const std::string path(SettingsFilePath);
    if (!Engine::DeviceFiles::Exists(path)) return;
    // Checked before the read, so the content of a linked file has no influence on the level.
    if (Utils::PathIsSymlink(path)) {
        // The first logger of the process has nobody to tell yet; later ones tell the current one.
        if (auto current = SdkLog::CurrentIfAny())
            current->WriteLog(::Vantrix::V0::LogLevel::Warn,
                              "settings file " + path + "was a symlink");
        return;
    }
    auto lines = Engine::DeviceFiles::ReadAllLines(path);
    if (!lines || lines->empty()) return;
    std::string first = (*lines)[0];
    // Lowers ASCII letters only, independent of the locale, to match the lowercase table.
    std::transform(first.begin(), first.end(), first.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    static constexpr std::array<std::pair<std::string_view, ::Vantrix::V0::LogLevel>, 6> kTable = {{
        {"loglevel=silent", ::Vantrix::V0::LogLevel::Silent},
        {"loglevel=verbose", ::Vantrix::V0::LogLevel::Verbose},
        {"loglevel=debug", ::Vantrix::V0::LogLevel::Debug},
        {"loglevel=info", ::Vantrix::V0::LogLevel::Info},
        {"loglevel=warn", ::Vantrix::V0::LogLevel::Warn},
        {"loglevel=error", ::Vantrix::V0::LogLevel::Error},
    }};
    for (const auto& [text, level] : kTable) {
        // Whole-line match without trimming: "loglevel=debug " with a trailing space matches
        // nothing and stays Silent.
        if (first == text) {
            level_ = level;
            return;
        }
    }
}

bool Logger::WriteLog(::Vantrix::V0::LogLevel level, std::string_view text) const {
    auto value = static_cast<std::int32_t>(level);
    // Silent (8) is a threshold, not a message level. Without the upper bound, a message at Silent
    // would pass the next test even on a silent logger, since 8 is not below 8.
    if (value < static_cast<std::int32_t>(::Vantrix::V0::LogLevel::Verbose) ||
        value > static_cast<std::int32_t>(::Vantrix::V0::LogLevel::Error))
        return false;
    if (value < static_cast<std::int32_t>(level_)) return false;
    Engine::Console::Log(text);
    return true;
}

bool Logger::ForceWriteLog(::Vantrix::V0::LogLevel, std::string_view text) const {
    Engine::Console::Log(text);
    return true;
}

}  // namespace Vantrix::V0

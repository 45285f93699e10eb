#pragma once

#include <cstdint>
#include <string_view>

namespace Vantrix::V0 {

enum class LogLevel : std::int32_t {
    Verbose = 2,
    Debug = 3,
    Info = 4,
    Warn = 5,
    Error = 6,
    Silent = 8,
};

// The SDK's leveled logger. Its level comes from the developer's level file on the phone (see
// SettingsFilePath); editor and desktop builds log everything. Safe to call from any thread: the
// level is fixed once the constructor returns.
class Logger {
public:
    static constexpr std::string_view SettingsFilePath =
        "/data/local/tmp/vantrix/config/vantrix_log_settings";

    // Level Silent, then read at once from the level file.
    Logger();

    // Writes the text to the console when the level is Verbose..Error and at least this
    // logger's level. Returns whether it was written.
    bool WriteLog(::Vantrix::V0::LogLevel level, std::string_view text) const;
    // Writes whatever the levels are; returns true.
    bool ForceWriteLog(::Vantrix::V0::LogLevel level, std::string_view text) const;

    ::Vantrix::V0::LogLevel LogLevel() const { return level_; }

private:
    void Initialize();

    ::Vantrix::V0::LogLevel level_ = ::Vantrix::V0::LogLevel::Silent;
};

}  // namespace Vantrix::V0

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Common {

enum class LogMode : std::int32_t { Log = 0, Error = 1, Save = 2, None = 3 };

// The app's banner logger. It is the SDK's debug logger (Vantrix::V0::SDKDebug) under the
// app's name: one implementation and one debug file ("/CorvyDebug.txt" under the persistent
// data folder), so the SDK's and the app's saved records interleave in the order written.
// Log and None: the "[KvAR |Log| Start]" block on the console; Error: the error block; Save:
// the Log block, then a dated "... -- Save: text" record appended to the file. A file failure
// is logged, never passed on. Any thread.
class DebugFileLogger {
public:
    static void Log(std::string_view text, LogMode mode);
    static void LogError(std::string_view text) { Log(text, LogMode::Error); }
    // Phone path of the debug file.
    static std::string FilePath();
};

}  // namespace Common

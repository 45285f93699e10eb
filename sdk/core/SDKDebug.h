#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Vantrix::V0 {

enum class LogType : std::int32_t { Log = 0, Error = 1, Save = 2, None = 3 };

// Banner logger: wraps a text in start and end markers on the console; Save also appends a
// dated line to the debug file in the app's persistent data folder, written whole through a
// temporary file and a rename (symbolic links refused). Any thread; the writes of this process
// are serialised one whole line at a time.
class SDKDebug {
public:
    static constexpr std::string_view logStart = "[KvAR |Log| Start]\r\n";
    static constexpr std::string_view logEnd = "\r\n[KvAR |Log| End]\r\n";
    static constexpr std::string_view errorStart = "[KvAR |Error| Start]\r\n";
    static constexpr std::string_view errorStartEnd = "\r\n[KvAR |Error| End]\r\n";
    static constexpr std::string_view path = "/CorvyDebug.txt";

    // When the debug file reaches this size it is moved aside to "CorvyDebug.txt.1" (replacing
    // an older one) and a new file is started, so a failure repeating every frame cannot fill
    // the phone's storage.
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

    static void Log(std::string_view content, LogType logType);

    // Phone path of the debug file.
    static std::string FilePath();
};

}  // namespace Vantrix::V0

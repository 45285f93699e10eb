#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/IoResult.h"

namespace Engine {

enum class LogType { Log, Warning, Error };

// The engine's console log. Callable from any thread: each line reaches every sink whole, in
// the order the calls were made. Lines are echoed to stdout (Log) or stderr (Warning, Error)
// unless echo is off, and appended to the log file when one is set.
class Console {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogType type, std::string_view text);

    // A sink sees every line after it was added; it runs on the thread that logged, under the
    // console's lock, so it must not log itself. Returns an id for RemoveSink.
    using Sink = std::function<void(LogType, std::string_view)>;
    static std::size_t AddSink(Sink sink);
    static void RemoveSink(std::size_t id);

    static void SetEcho(bool echo);
    static bool Echo();
    // Appends every line to this host file from now on; an empty path stops it. The file is
    // opened by SafeFile's rules (O_APPEND | O_NOFOLLOW, regular files only), so a link planted
    // at its name is refused. A non-empty `header` is written to the file first (and only to
    // it): a run's separator from the lines of earlier runs. Fails (and logs nothing) when the
    // file cannot be opened.
    static IoResult SetLogFile(const std::filesystem::path& path, std::string_view header = {});
};

struct ConsoleEntry {
    LogType type;
    std::string text;
};

// Collects console lines for a test while it lives; turns echo off meanwhile unless asked.
class ConsoleCapture {
public:
    explicit ConsoleCapture(bool echo = false);
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::vector<ConsoleEntry> Entries() const;
    // Lines of every type joined with '\n', for readable failure messages.
    std::string Text() const;
    bool Contains(std::string_view fragment) const;
    std::size_t Count(std::string_view fragment) const;
    bool ContainsError(std::string_view fragment) const;
    void Clear();

private:
    struct State;
    std::shared_ptr<State> state_;
    std::size_t sinkId_ = 0;
    bool previousEcho_ = true;
};

}  // namespace Engine

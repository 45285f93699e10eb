/*
 * Fans each logged line out to the standard streams, an optional log file and the registered
 * sinks, all inside one lock held for the whole of Write. That lock keeps lines whole and in
 * order, and it also means a slow sink holds up every logging thread. ConsoleCapture builds on
 * this: it registers a sink that stores lines in its own separately locked list, which its queries
 * copy before searching.
 */
#include "engine/core/Console.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/core/SafeFile.h"

namespace Engine {
namespace {

struct ConsoleState {
    std::mutex mutex;
    std::vector<std::pair<std::size_t, Console::Sink>> sinks;
    std::size_t nextId = 1;
    bool echo = true;
    FileHandle file;
};

ConsoleState& State() {
    static ConsoleState* state = new ConsoleState();  // never destroyed: logging at exit is safe
    return *state;
}

}  // namespace

void Console::Log(std::string_view text) { Write(LogType::Log, text); }
void Console::LogWarning(std::string_view text) { Write(LogType::Warning, text); }
void Console::LogError(std::string_view text) { Write(LogType::Error, text); }

void Console::Write(LogType type, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        FILE* out = type == LogType::Log ? stdout : stderr;
        std::fwrite(text.data(), 1, text.size(), out);
        std::fputc('\n', out);
        // Flushed per line so output is not left in the stdio buffer if the process dies abruptly.
        std::fflush(out);
    }
    if (s.file) {
        // Indexed by LogType's value, so the order must match Log, Warning, Error.
        static constexpr const char* kTags[] = {"", "[warning] ", "[error] "};
        std::string line = kTags[static_cast<int>(type)];
        line.append(text);
        line += '\n';
        std::string error;
        s.file.Write(line, error);  // a full disk must not stop the run; echo still shows it
    }
    for (auto& [id, sink] : s.sinks) sink(type, text);
}

std::size_t Console::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids only count up, so a stale id does not remove a later sink.
    std::size_t id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Console::RemoveSink(std::size_t id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Console::SetEcho(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

bool Console::Echo() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.echo;
}

IoResult Console::SetLogFile(const std::filesystem::path& path, std::string_view header) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is let go first, so every failure below leaves file logging off rather than on
    // the old file.
    s.file = FileHandle();
    if (path.empty()) return {};
    std::string error;
    s.file = SafeFile::OpenAppend(path, error);
    if (!s.file) return IoResult::Fail(error);
    if (!header.empty() && !s.file.Write(std::string(header) + "\n", error)) {
        s.file = FileHandle();
        return IoResult::Fail(error);
    }
    return {};
}

struct ConsoleCapture::State {
    mutable std::mutex mutex;
    std::vector<ConsoleEntry> entries;
};

ConsoleCapture::ConsoleCapture(bool echo) : state_(std::make_shared<State>()) {
    previousEcho_ = Console::Echo();
    Console::SetEcho(echo);
    // The sink holds its own reference to the state, not to the capture object, so the list lives
    // at least as long as the sink does.
    auto state = state_;
    sinkId_ = Console::AddSink([state](LogType type, std::string_view text) {
        std::lock_guard lock(state->mutex);
        state->entries.push_back({type, std::string(text)});
    });
}

ConsoleCapture::~ConsoleCapture() {
    // RemoveSink takes the console's lock, so once it returns no line is still being delivered
    // here. Restoring the echo value saved at construction means nested captures must end in
    // reverse order.
    Console::RemoveSink(sinkId_);
    Console::SetEcho(previousEcho_);
}

std::vector<ConsoleEntry> ConsoleCapture::Entries() const {
    std::lock_guard lock(state_->mutex);
    return state_->entries;
}

std::string ConsoleCapture::Text() const {
    std::string out;
    for (const auto& e : Entries()) {
        out += e.text;
        out += '\n';
    }
    return out;
}

bool ConsoleCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

std::size_t ConsoleCapture::Count(std::string_view fragment) const {
    std::size_t n = 0;
    // Counts lines, not occurrences: a line "aa" counts once for "a".
    for (const auto& e : Entries())
        if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

bool ConsoleCapture::ContainsError(std::string_view fragment) const {
    for (const auto& e : Entries())
        if (e.type == LogType::Error && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

void ConsoleCapture::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->entries.clear();
}

}  // namespace Engine

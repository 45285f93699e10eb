#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Common {

// One argument of a log call, as text: strings as they are, numbers in their shortest form,
// booleans as "True"/"False", a null pointer as "null".
class LogArg {
public:
    LogArg(std::nullptr_t) : text_("null") {}  // NOLINT: implicit, log calls list values
    LogArg(const char* text) : text_(text ? text : "null") {}  // NOLINT
    LogArg(std::string text) : text_(std::move(text)) {}  // NOLINT
    LogArg(std::string_view text) : text_(text) {}  // NOLINT
    LogArg(bool value) : text_(value ? "True" : "False") {}  // NOLINT
    template <class N>
    requires(std::integral<N> || std::floating_point<N>) && (!std::same_as<N, bool>)
    LogArg(N value) {  // NOLINT
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        text_.assign(buffer, ec == std::errc() ? end : buffer);
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

using LogArgs = std::vector<LogArg>;

// One-line engine log output of a list of values, each followed by ",". Main thread or any
// thread (the console is thread-safe); the tag filter is set at start-up.
class Log {
public:
    static constexpr std::string_view kInfoFormat = "<color=#00ffff>{0}</color>";

    static void LogInfo(const LogArgs& args);
    static void Warning(const LogArgs& args);
    static void Err(const LogArgs& args);
    // Every value's text followed by ","; "" for none.
    static std::string StrAdd(const LogArgs& args);

    static void SetFillTags(std::vector<std::string> tags);
    static void SetFillTag(std::string tag);
    // True without a filter; false for no arguments; else whether the first value is a tag.
    // The logging calls above do not consult it.
    static bool CheckTags(const LogArgs& args);
    static void ClearFillTags();

private:
    static std::optional<std::vector<std::string>>& FillTags();
};

}  // namespace Common

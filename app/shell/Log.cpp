/*
 * Joins the values of a call into one line for the console's info, warning or error output, and
 * keeps an optional tag list that CheckTags tests a call against.
 */
#include "app/shell/Log.h"

#include <algorithm>

#include "engine/core/Console.h"

namespace Common {

std::string Log::StrAdd(const LogArgs& args) {
    std::string text;
    for (const auto& a : args) text += a.Text() + ",";
    return text;
}

void Log::LogInfo(const LogArgs& args) {
    std::string line(kInfoFormat);
    // Swaps the three characters of the placeholder for the joined values, so "a" and 2 put "a,2,"
    // between the color tags.
    line.replace(line.find("{0}"), 3, StrAdd(args));
    Engine::Console::Log(line);
}

void Log::Warning(const LogArgs& args) { Engine::Console::LogWarning(StrAdd(args)); }

void Log::Err(const LogArgs& args) { Engine::Console::LogError(StrAdd(args)); }

std::optional<std::vector<std::string>>& Log::FillTags() {
    static std::optional<std::vector<std::string>> tags;
    return tags;
}

void Log::SetFillTags(std::vector<std::string> tags) { FillTags() = std::move(tags); }

void Log::SetFillTag(std::string tag) { FillTags() = std::vector<std::string>{std::move(tag)}; }

void Log::ClearFillTags() { FillTags().reset(); }

bool Log::CheckTags(const LogArgs& args) {
    const auto& tags = FillTags();
    // No list accepts everything, whereas a list set to empty accepts nothing.
    if (!tags) return true;
    if (args.empty()) return false;
    return std::find(tags->begin(), tags->end(), args.front().Text()) != tags->end();
}

}  // namespace Common

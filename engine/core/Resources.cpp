/*
 * Finds and reads resources by relative path, first among the package's files and then from the
 * registered providers. LoadText and LoadFile search with Find, which checks the path through
 * SafeRelative, and turn to FromProviders only when no file matches; LoadAllText and HostPath look
 * at package files alone. The provider table is the only state that changes between calls and is
 * guarded by its mutex.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/SafeFile.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

// Compared exactly, dot and case included, so "a.TXT" does not count as text.
constexpr std::array<std::string_view, 8> kTextExtensions = {
    ".txt", ".json", ".xml", ".csv", ".bytes", ".yaml", ".md", ".html"};

bool HasTextExtension(const fs::path& p) { return Resources::IsTextExtension(p.extension().string()); }

struct ProviderTable {
    std::mutex mutex;
    int next = 0;
    std::vector<std::pair<int, Resources::Provider>> providers;
};

ProviderTable& Providers() {
    static ProviderTable table;
    return table;
}

std::optional<std::vector<std::uint8_t>> FromProviders(std::string_view path, bool textOnly) {
    std::vector<Resources::Provider> copy;
    {
        // The providers are copied under the lock and called after it is released, so one may add
        // or remove providers without deadlock. One removed meanwhile can still be called from the
        // copy.
        std::lock_guard lock(Providers().mutex);
        for (const auto& [id, p] : Providers().providers) copy.push_back(p);
    }
    // An empty byte list is still an answer and ends the search; only nullopt passes on to the
    // next provider.
    for (const auto& p : copy)
        if (auto bytes = p(path, textOnly)) return bytes;
    return std::nullopt;
}

// A relative resource path made safe, or nullopt.
std::optional<fs::path> SafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return std::nullopt;
    fs::path rel;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        std::size_t next = path.find('/', pos);
        if (next == std::string_view::npos) next = path.size();
        std::string_view part = path.substr(pos, next - pos);
        // Compared part by part, so "a..b" passes while "a/../b" is refused.
        if (part == "." || part == ".." || part.find('\\') != std::string_view::npos)
            return std::nullopt;
        // Doubled or trailing slashes give empty parts, which are dropped: "a//b/" becomes "a/b".
        if (!part.empty()) rel /= std::string(part);
        pos = next + 1;
    }
    return rel;
}

fs::path ResourcesRoot() { return Application::AssetsRoot() / "Resources"; }

std::optional<fs::path> Find(std::string_view path, bool textOnly = true) {
    auto rel = SafeRelative(path);
    if (!rel || rel->empty()) return std::nullopt;
    fs::path full = ResourcesRoot() / *rel;
    fs::path folder = full.parent_path();
    std::string stem = full.filename().string();
    std::error_code ec;
    // An exact file name wins whatever its extension, even with textOnly.
    if (fs::is_regular_file(full, ec)) return full;
    std::vector<fs::path> candidates;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const auto& p = it->path();
        // The stem drops just the last extension: "logo" matches "logo.png", and "a.b" matches
        // "a.b.json".
        if (p.stem().string() == stem && (!textOnly || HasTextExtension(p))) candidates.push_back(p);
    }
    if (candidates.empty()) return std::nullopt;
    // Directory order is unspecified; sorting makes "x.json" win over "x.txt" on each run.
    std::sort(candidates.begin(), candidates.end());
    return candidates.front();
}

std::optional<std::string> ReadFile(const fs::path& p) {
    std::string error;
    auto text = SafeFile::Read(p, error, Resources::kMaxBytes);
    if (!text) Console::LogError("Resources: " + error);
    return text;
}

}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // A file that is found but cannot be read ends the call with nullopt; providers are asked only
    // when Find has no match.
    if (auto p = Find(path)) return ReadFile(*p);
    auto rel = SafeRelative(path);
    if (!rel || rel->empty()) return std::nullopt;
    auto bytes = FromProviders(rel->generic_string(), /*textOnly=*/true);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::uint8_t>> Resources::LoadFile(std::string_view path) {
    if (auto p = Find(path, /*textOnly=*/false)) {
        auto text = ReadFile(*p);
        if (!text) return std::nullopt;
        return std::vector<std::uint8_t>(text->begin(), text->end());
    }
    auto rel = SafeRelative(path);
    if (!rel || rel->empty()) return std::nullopt;
    return FromProviders(rel->generic_string(), /*textOnly=*/false);
}

int Resources::AddProvider(Provider provider) {
    std::lock_guard lock(Providers().mutex);
    // Ids count up from 1, and appending to the list keeps the order in which providers are asked.
    int id = ++Providers().next;
    Providers().providers.emplace_back(id, std::move(provider));
    return id;
}

void Resources::RemoveProvider(int id) {
    std::lock_guard lock(Providers().mutex);
    auto& list = Providers().providers;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& e) { return e.first == id; }),
               list.end());
}

bool Resources::IsTextExtension(std::string_view ext) {
    return std::find(kTextExtensions.begin(), kTextExtensions.end(), ext) != kTextExtensions.end();
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::vector<TextAsset> Resources::LoadAllText(std::string_view folder) {
    std::vector<TextAsset> out;
    auto rel = SafeRelative(folder);
    if (!rel) return out;
    fs::path root = ResourcesRoot() / *rel;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file() && HasTextExtension(it->path())) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        // A file that fails to load is logged by ReadFile and left out. Files in different
        // subfolders may give the same name.
        if (auto text = ReadFile(f)) out.push_back({f.stem().string(), std::move(*text)});
    }
    return out;
}

std::optional<std::string> Resources::HostPath(std::string_view path) {
    if (auto p = Find(path, /*textOnly=*/false)) return p->string();
    return std::nullopt;
}

}  // namespace Engine

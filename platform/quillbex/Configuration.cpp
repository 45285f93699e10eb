/*
 * Keeps the framework's search path and the set of stream keys that the configuration file found
 * on it allows. SetSearchPath reads the file once and stores the result, and StreamConfigured then
 * answers from memory without touching the disk. All state is shared by the whole process and
 * guarded by one mutex.
 */
#include "platform/quillbex/Configuration.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <pugixml.hpp>
#include <set>

#include "engine/core/SafeFile.h"
#include "platform/quillbex/DeviceAccess.h"
#include "platform/quillbex/FrameworkError.h"

namespace Platform::Quillbex {

namespace {
// 1 MiB, the limit passed to SafeFile::Read for a configuration file.
constexpr std::uint64_t kMaxFileBytes = 1u << 20;
std::mutex mutex;
std::string searchPath;
// No value and an empty set differ: without a configuration every stream key is accepted, with an
// empty set none is.
std::optional<std::set<std::string, std::less<>>> configuredStreams;

std::vector<std::string> Split(const std::string& paths) {
    std::vector<std::string> folders;
    std::size_t start = 0;
    // Empty parts are skipped, so "/a::/b" gives "/a" and "/b". At the last part end equals the
    // length, and start = end + 1 then ends the loop.
    while (start <= paths.size()) {
        const std::size_t end = std::min(paths.find(':', start), paths.size());
        if (end > start) folders.push_back(paths.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

// The configured stream keys of the first quillbex.xml on the path, or none without a file.
std::optional<std::set<std::string, std::less<>>> ReadConfiguration(const std::string& paths) {
    for (const auto& folder : Split(paths)) {
        // The folders are the phone's: read them where the phone's storage lives on this host.
        // A folder that is no absolute phone path (or climbs out with "..") names nothing.
        const auto hostFolder = DeviceAccess::HostPath(folder);
        if (!hostFolder) continue;
        const std::string file = (*hostFolder / "quillbex.xml").string();
        struct stat st {};
        // A missing file lets the search go on to the next folder. One that exists but is unusable
        // throws instead, so later folders never stand in for it. lstat looks at a link itself, so
        // the check below can refuse it.
        if (::lstat(file.c_str(), &st) != 0) continue;
        if (S_ISLNK(st.st_mode) || !S_ISREG(st.st_mode))
            throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT,
                                 file + " is not a regular file");
        std::string why;
        const auto text = Engine::SafeFile::Read(file, why, kMaxFileBytes);
        if (!text) throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, why);
        pugi::xml_document doc;
        pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
        if (!parsed)
            throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT,
                                 file + ": " + parsed.description() + " at offset " +
                                     std::to_string(parsed.offset));
        pugi::xml_node root = doc.child("quillbex");
        if (!root)
            throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, file + ": no <quillbex> element");
        std::set<std::string, std::less<>> keys;
        // Without a <streams> element pugixml yields an empty node and the loop does not run. The
        // result is an empty set, not an absent one.
        for (pugi::xml_node stream : root.child("streams").children("stream")) {
            std::string key = stream.attribute("key").as_string();
            if (key.empty())
                throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT,
                                     file + ": a <stream> without key");
            keys.insert(std::move(key));
        }
        return keys;
    }
    return std::nullopt;
}
}  // namespace

void Configuration::SetSearchPath(std::string paths) {
    std::optional<std::set<std::string, std::less<>>> config;
    std::string failure;
    std::int32_t cause = 0;
    try {
        // Read before the lock is taken, so other threads do not wait for the disk. The error is
        // held back until the state is stored: after a failure the new path stands and the former
        // keys are gone.
        config = ReadConfiguration(paths);
    } catch (const FrameworkError& e) {
        failure = e.what();
        cause = e.Cause();
    }
    std::lock_guard lock(mutex);
    searchPath = std::move(paths);
    configuredStreams = std::move(config);
    if (!failure.empty()) throw FrameworkError(cause, failure);
}

std::string Configuration::SearchPath() {
    std::lock_guard lock(mutex);
    return searchPath;
}

// SearchPath returns a copy made under the lock, so splitting it needs none.
std::vector<std::string> Configuration::SearchFolders() { return Split(SearchPath()); }

bool Configuration::StreamConfigured(std::string_view streamKey) {
    std::lock_guard lock(mutex);
    // The set's std::less<> allows this lookup by string_view without building a string.
    return !configuredStreams || configuredStreams->count(streamKey) > 0;
}

// Returns to the state before the first SetSearchPath, in which every stream key is accepted.
void Configuration::Reset() {
    std::lock_guard lock(mutex);
    searchPath.clear();
    configuredStreams.reset();
}

}  // namespace Platform::Quillbex

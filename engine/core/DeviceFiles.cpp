/*
 * Carries out file operations on phone paths by opening the device root afresh for each call and
 * walking down to the folder that holds the target. FolderOf gives that parent folder plus the
 * last name, for operations on an entry; FolderAt opens the path itself, for listing and creating.
 * SafeDirectory then does the disk work relative to the opened folder. Queries fold errors into an
 * empty or false answer, while writes return them as an IoResult. An empty last name stands for
 * the device root, which callers handle before touching an entry.
 */
#include "engine/core/DeviceFiles.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/SafeDirectory.h"

namespace Engine {
namespace {

// A phone path split into its folder (relative to the device root) and its last name; empty
// name for the root itself. Refuses what DeviceStorage::Resolve refuses.
struct Split {
    // May be empty or start with a slash: "/a/b" gives "/a" and "b", while "/a" gives "" and "a".
    std::string folder;
    std::string name;
};

std::optional<Split> SplitPath(std::string_view path, std::string& error) {
    // Only the validity check matters here; the host path is discarded because the walk starts
    // from an opened root instead.
    if (!DeviceStorage::Resolve(path)) {
        error = "not a valid device path: \"" + std::string(path) + "\"";
        return std::nullopt;
    }
    // Trailing slashes go, but one character stays, so "/a/b/" names b and "/" still has the slash
    // that rfind needs, leaving both parts empty.
    std::string_view trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.remove_suffix(1);
    const std::size_t slash = trimmed.rfind('/');
    return Split{std::string(trimmed.substr(0, slash)), std::string(trimmed.substr(slash + 1))};
}

std::unique_ptr<SafeDirectory> Root(std::string& error) {
    return SafeDirectory::OpenChosen(DeviceStorage::Root(), error);
}

// The folder holding the path's last entry, reached from the root without following links.
std::unique_ptr<SafeDirectory> FolderOf(std::string_view path, std::string& name,
                                        std::string& error, bool create = false) {
    auto split = SplitPath(path, error);
    if (!split) return nullptr;
    auto root = Root(error);
    if (!root) return nullptr;
    // Set only once the path is valid and the root is open; callers read it after checking the
    // returned folder.
    name = split->name;
    return root->Folder(split->folder, create, error);
}

// The folder at the path itself.
std::unique_ptr<SafeDirectory> FolderAt(std::string_view path, std::string& error,
                                        bool create = false) {
    if (!DeviceStorage::Resolve(path)) {
        error = "not a valid device path: \"" + std::string(path) + "\"";
        return nullptr;
    }
    auto root = Root(error);
    return root ? root->Folder(path, create, error) : nullptr;
}

EntryInfo StatOf(std::string_view path) {
    std::string name, error;
    auto folder = FolderOf(path, name, error);
    // The reason is dropped: a bad path, an unopenable root and an unreachable parent look the
    // same to the queries.
    if (!folder) return {};
    // The root has no parent entry to stat here; having been opened, it is known to be a folder.
    if (name.empty()) return {EntryKind::Folder, 0};
    return folder->Stat(name);
}

IoResult Write(std::string_view path, const void* data, std::size_t size, WriteOptions options) {
    std::string name, error;
    auto folder = FolderOf(path, name, error);
    if (!folder) return IoResult::Fail(error);
    if (name.empty()) return IoResult::Fail("cannot write the device root as a file");
    if (!folder->WriteAtomic(name, data, size, error, options.refuseSymlinks))
        return IoResult::Fail(error);
    return {};
}

std::vector<std::string> List(std::string_view path, bool folders) {
    std::string error;
    auto folder = FolderAt(path, error);
    return folder ? folder->List(folders) : std::vector<std::string>{};
}

}  // namespace

bool DeviceFiles::Exists(std::string_view path) { return StatOf(path).kind != EntryKind::Missing; }

bool DeviceFiles::IsFile(std::string_view path) { return StatOf(path).kind == EntryKind::File; }

bool DeviceFiles::IsDirectory(std::string_view path) {
    return StatOf(path).kind == EntryKind::Folder;
}

bool DeviceFiles::IsSymlink(std::string_view path) { return StatOf(path).kind == EntryKind::Link; }

bool DeviceFiles::PathHasSymlink(std::string_view path) {
    std::string error;
    if (!DeviceStorage::Resolve(path)) return false;
    // Walks one component at a time instead of using StatOf, which could not tell a link in a
    // parent folder from a missing one.
    auto folder = Root(error);
    std::size_t pos = 0;
    while (folder && pos < path.size()) {
        std::size_t next = path.find('/', pos);
        if (next == std::string_view::npos) next = path.size();
        const std::string part(path.substr(pos, next - pos));
        pos = next + 1;
        if (part.empty()) continue;
        const EntryKind kind = folder->Stat(part).kind;
        if (kind == EntryKind::Link) return true;
        // A missing entry or a plain file ends the walk, since no later component can exist below
        // it.
        if (kind != EntryKind::Folder) return false;
        // Only entered after Stat reported a real folder. If opening fails, folder becomes null
        // and the loop ends with false.
        folder = folder->Folder(part, false, error);
    }
    return false;
}

std::optional<std::uint64_t> DeviceFiles::FileSize(std::string_view path) {
    const EntryInfo info = StatOf(path);
    if (info.kind != EntryKind::File) return std::nullopt;
    return info.size;
}

std::optional<std::string> DeviceFiles::ReadAllText(std::string_view path, std::string& error,
                                                    std::uint64_t maxBytes) {
    std::string name;
    auto folder = FolderOf(path, name, error);
    if (!folder) return std::nullopt;
    std::string text;
    // The empty-name test comes first so that Read is never called for the root; the message is
    // filled in afterwards.
    if (name.empty() || !folder->Read(name, maxBytes, text, error)) {
        if (name.empty()) error = "the device root is no file";
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> DeviceFiles::ReadAllText(std::string_view path) {
    std::string error;
    return ReadAllText(path, error);
}

std::optional<std::vector<std::uint8_t>> DeviceFiles::ReadAllBytes(std::string_view path) {
    auto text = ReadAllText(path);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<std::vector<std::string>> DeviceFiles::ReadAllLines(std::string_view path) {
    auto text = ReadAllText(path);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    std::size_t pos = 0;
    // Stops at the end of the text, so a final newline adds no empty line: "a\r\n\nb\n" gives "a",
    // "", "b", and an empty file gives no lines.
    while (pos < text->size()) {
        std::size_t end = text->find('\n', pos);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(pos, end - pos);
        // One carriage return is removed, even on a last line without a newline.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        pos = end + 1;
    }
    return lines;
}

IoResult DeviceFiles::WriteAllText(std::string_view path, std::string_view text,
                                   WriteOptions options) {
    return Write(path, text.data(), text.size(), options);
}

IoResult DeviceFiles::WriteAllBytes(std::string_view path, const std::vector<std::uint8_t>& bytes,
                                    WriteOptions options) {
    return Write(path, bytes.data(), bytes.size(), options);
}

IoResult DeviceFiles::AppendAllText(std::string_view path, std::string_view text) {
    std::string name, error;
    auto folder = FolderOf(path, name, error);
    if (!folder) return IoResult::Fail(error);
    if (name.empty() || !folder->Append(name, text, error))
        return IoResult::Fail(name.empty() ? "cannot append to the device root" : error);
    return {};
}

IoResult DeviceFiles::Delete(std::string_view path) {
    std::string name, error;
    auto folder = FolderOf(path, name, error);
    if (!folder) return IoResult::Fail(error);
    if (name.empty() || !folder->Remove(name, error))
        return IoResult::Fail(name.empty() ? "refusing to delete the device root" : error);
    return {};
}

IoResult DeviceFiles::DeleteDirectory(std::string_view path) {
    std::string name, error;
    auto folder = FolderOf(path, name, error);
    if (!folder) return IoResult::Fail(error);
    // The short-circuit keeps RemoveTree from running on the root, and a failure with an empty
    // name can only be that refusal, which picks the message.
    if (name.empty() || !folder->RemoveTree(name, error))
        return IoResult::Fail(name.empty() ? "refusing to delete the device root" : error);
    return {};
}

IoResult DeviceFiles::CreateDirectory(std::string_view path) {
    std::string error;
    // Uses FolderAt rather than FolderOf because the last component must be created too; the
    // opened folder is not kept.
    if (!FolderAt(path, error, /*create=*/true)) return IoResult::Fail(error);
    return {};
}

IoResult DeviceFiles::Rename(std::string_view path, std::string_view to) {
    std::string name, error;
    auto folder = FolderOf(path, name, error);
    if (!folder) return IoResult::Fail(error);
    if (name.empty() || !folder->Rename(name, std::string(to), error))
        return IoResult::Fail(name.empty() ? "refusing to rename the device root" : error);
    return {};
}

std::vector<std::string> DeviceFiles::ListFiles(std::string_view folder) {
    return List(folder, false);
}

std::vector<std::string> DeviceFiles::ListDirectories(std::string_view folder) {
    return List(folder, true);
}

}  // namespace Engine

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/IoResult.h"

namespace Engine {

struct WriteOptions {
    // Refuse when the target itself is a symbolic link, rather than replacing the link with the
    // new file. (Folders on the way are never followed when they are links.)
    bool refuseSymlinks = false;
};

// File operations on phone paths (see DeviceStorage), by the rules of SafeDirectory: every
// folder below the device root is entered without following symbolic links, so a link planted
// in the phone's storage never leads a read or a write outside it; reads take regular files
// only (at most kMaxReadBytes, never blocking on a FIFO); writes go through a unique temporary
// file and a rename; appends open with O_NOFOLLOW. A path that does not resolve, or that passes
// through a link, counts as missing for queries and fails writes. Thread-safe as the file
// system is; no caching.
class DeviceFiles {
public:
    static constexpr std::uint64_t kMaxReadBytes = 64ull << 20;

    // The entry exists (a symbolic link counts, whatever it points at).
    static bool Exists(std::string_view path);
    static bool IsFile(std::string_view path);
    static bool IsDirectory(std::string_view path);
    // The entry itself is a symbolic link (lstat; the link is not followed).
    static bool IsSymlink(std::string_view path);
    // Some existing component of the path below the device root, the last one included, is a
    // symbolic link.
    static bool PathHasSymlink(std::string_view path);
    // Size of a regular file; nullopt for anything else.
    static std::optional<std::uint64_t> FileSize(std::string_view path);

    static std::optional<std::string> ReadAllText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(std::string_view path);
    // Lines without their end ("\n" or "\r\n"); nullopt when the file cannot be read.
    static std::optional<std::vector<std::string>> ReadAllLines(std::string_view path);
    // The same, with the reason when the file cannot be read (a missing file is a reason too)
    // and a size limit of the caller's.
    static std::optional<std::string> ReadAllText(std::string_view path, std::string& error,
                                                  std::uint64_t maxBytes = kMaxReadBytes);

    // Writes through a temporary file beside the target and a rename, so a reader never sees
    // half a file. Creates no folders.
    static IoResult WriteAllText(std::string_view path, std::string_view text,
                                 WriteOptions options = {});
    static IoResult WriteAllBytes(std::string_view path, const std::vector<std::uint8_t>& bytes,
                                  WriteOptions options = {});
    // Appends, creating the file when missing.
    static IoResult AppendAllText(std::string_view path, std::string_view text);

    // Removes a file, a link or an empty folder; a missing one is no failure.
    static IoResult Delete(std::string_view path);
    // Removes a folder and everything in it; symbolic links inside are removed, never followed.
    static IoResult DeleteDirectory(std::string_view path);
    // Creates the folder and its missing parents.
    static IoResult CreateDirectory(std::string_view path);
    // Renames an entry within its folder (`to` is a name, not a path), replacing the target.
    static IoResult Rename(std::string_view path, std::string_view to);

    // Names (not paths) of the files / folders directly in a folder, sorted; empty when missing.
    // Symbolic links are listed as files.
    static std::vector<std::string> ListFiles(std::string_view folder);
    static std::vector<std::string> ListDirectories(std::string_view folder);
};

}  // namespace Engine

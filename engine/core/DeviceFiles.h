#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Outcome of a file operation: ok, or the reason it failed (for the caller to log).
struct IoResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
    static IoResult Fail(std::string why) { return {false, std::move(why)}; }
};

struct WriteOptions {
    // Refuse when the target or any folder on its way under the device root is a symbolic
    // link, so a planted link cannot redirect the write.
    bool refuseSymlinks = false;
};

// File operations on phone paths (see DeviceStorage). A path that does not resolve counts as
// missing for queries and fails writes. Thread-safe as the file system is; no caching.
class DeviceFiles {
public:
    static bool Exists(std::string_view path);
    static bool IsFile(std::string_view path);
    static bool IsDirectory(std::string_view path);
    // The entry itself is a symbolic link (lstat; the link is not followed).
    static bool IsSymlink(std::string_view path);
    // Some existing component of the path below the device root, the last one included, is a
    // symbolic link.
    static bool PathHasSymlink(std::string_view path);

    static std::optional<std::string> ReadAllText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(std::string_view path);
    // Lines without their end ("\n" or "\r\n"); nullopt when the file cannot be read.
    static std::optional<std::vector<std::string>> ReadAllLines(std::string_view path);

    // Writes through a temporary file beside the target and a rename, so a reader never sees
    // half a file. Creates no folders.
    static IoResult WriteAllText(std::string_view path, std::string_view text,
                                 WriteOptions options = {});
    static IoResult WriteAllBytes(std::string_view path, const std::vector<std::uint8_t>& bytes,
                                  WriteOptions options = {});
    // Appends, creating the file when missing.
    static IoResult AppendAllText(std::string_view path, std::string_view text);

    static IoResult Delete(std::string_view path);
    // Removes a folder and everything in it; symbolic links inside are removed, never followed.
    static IoResult DeleteDirectory(std::string_view path);
    // Creates the folder and its missing parents.
    static IoResult CreateDirectory(std::string_view path);

    // Names (not paths) of the files / folders directly in a folder, sorted; empty when missing.
    static std::vector<std::string> ListFiles(std::string_view folder);
    static std::vector<std::string> ListDirectories(std::string_view folder);
};

}  // namespace Engine

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Common {

// File helpers over the phone's paths (Engine::DeviceFiles: no symbolic link is followed, reads
// take regular files only). Main thread or any thread; no state.
class FileUtil {
public:
    static bool FileExists(std::string_view path);
    static bool DirectoryExists(std::string_view path);
    // Creates the folder and its missing parents; a failure is logged.
    static void CreateDirectory(std::string_view path);
    // The whole file as UTF-8 (a UTF-8 byte-order mark is dropped, a UTF-16 one converts).
    // Never fails toward the caller: on any failure it logs "IO Read error ." and the reason
    // and returns empty text.
    static std::string ReadTextFile(std::string_view path);
    // The decoding step of ReadTextFile: nullopt for broken UTF-16.
    static std::optional<std::string> DecodeText(std::string_view bytes);
    // SHA-1 of the file's bytes, 40 lower-case hexadecimal digits; empty text when no file is
    // there. Throws std::runtime_error when an existing entry cannot be read.
    static std::string Sha1OfFile(std::string_view path);
    // SHA-1 of bytes, the same form.
    static std::string Sha1OfBytes(std::string_view bytes);
    // Deletes the file when it exists; a failure is logged.
    static void DeleteFile(std::string_view path);
    // Deletes the files directly in `folder` whose names match `pattern` ('*' any run of
    // characters, '?' one character), as "recording*.*". Only that folder: a pattern with '/'
    // or a name of "." or ".." matches nothing, subfolders are left alone, and a link is removed
    // itself, never followed. Returns how many went.
    static int DeleteMatching(std::string_view folder, std::string_view pattern);
    static bool MatchesPattern(std::string_view name, std::string_view pattern);
};

}  // namespace Common

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Bounds on what an archive may hold; anything beyond is refused.
struct ArchiveLimits {
    std::uint64_t maxArchiveBytes = 256ull << 20;
    std::uint64_t maxEntryBytes = 64ull << 20;
    std::uint64_t maxTotalBytes = 256ull << 20;  // all entries unpacked
    std::uint64_t maxEntries = 4096;
    std::size_t maxNameLength = 255;
};

// Why an archive was refused: the entry (empty for the archive as a whole) and the reason.
struct ArchiveError {
    std::string entry;
    std::string reason;
    std::string Message() const {
        return entry.empty() ? reason : "entry '" + entry + "': " + reason;
    }
};

// The unpacked files of an archive by entry name ("Textures/logo.png"); folders are left out.
using ArchiveEntries = std::map<std::string, std::vector<std::uint8_t>, std::less<>>;

// Reads a zip archive held in memory through libzip, checking it as outside input: every entry
// name is a plain relative path (no absolute path, no drive, no backslash, no "." or ".."
// part, no empty part, no control character, at most maxNameLength bytes, no two alike), no
// entry is a symbolic link or encrypted, the sizes stay within the limits, and every entry
// unpacks to its recorded size with a matching checksum. Work can be spread over frames:
// Open checks the directory, Extract unpacks up to a byte budget per call.
class ArchiveReader {
public:
    ArchiveReader();
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    // Takes the bytes (kept until the reader goes) and checks the directory.
    bool Open(std::vector<std::uint8_t> bytes, const ArchiveLimits& limits, ArchiveError& error);
    // Unpacks entries until about `budgetBytes` were unpacked or all are; true when all are.
    // False with `error` set when an entry is damaged.
    bool Extract(std::uint64_t budgetBytes, bool& done, ArchiveError& error);
    // 0..1: unpacked bytes over all bytes to unpack.
    float progress() const;
    ArchiveEntries TakeEntries() { return std::move(entries_); }

    // Open and Extract in one go.
    static bool Read(std::vector<std::uint8_t> bytes, const ArchiveLimits& limits,
                     ArchiveEntries& out, ArchiveError& error);
    // Why `name` is not a safe entry name, or nullopt when it is.
    static std::optional<std::string> CheckEntryName(std::string_view name, std::size_t maxLength);

private:
    struct Entry {
        std::uint64_t index;
        std::string name;
        std::uint64_t size;
    };
    struct Zip;

    std::unique_ptr<Zip> zip_;
    std::vector<Entry> pending_;
    std::size_t next_ = 0;
    std::uint64_t total_ = 0;
    std::uint64_t done_ = 0;
    ArchiveEntries entries_;
};

}  // namespace Engine

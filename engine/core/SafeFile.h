#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/IoResult.h"
#include "engine/core/SafeDirectory.h"

namespace Engine {

// One file named by a host path (a scenario, a model, a picture to write into --out), read and
// written by the rules of SafeDirectory. The folder holding the file is the user's choice and
// is opened as named (its path may pass through symbolic links); the file itself is never
// written through a link. Reads follow a link at the file, as the user named it, but accept
// only a regular file within the size limit, without blocking on a FIFO. Thread-safe; nothing
// throws; failures name the path and the reason.
class SafeFile {
public:
    static constexpr std::uint64_t kDefaultMaxBytes = 16ull << 20;

    static std::optional<std::string> Read(const std::filesystem::path& path, std::string& error,
                                           std::uint64_t maxBytes = kDefaultMaxBytes);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(
        const std::filesystem::path& path, std::string& error,
        std::uint64_t maxBytes = kDefaultMaxBytes);

    // Temporary file beside the target (unique, O_EXCL | O_NOFOLLOW), then a rename.
    static IoResult WriteAtomic(const std::filesystem::path& path,
                                std::span<const std::uint8_t> data);
    static IoResult WriteAtomic(const std::filesystem::path& path, std::string_view text);
    // Appends with O_NOFOLLOW, creating the file when missing.
    static IoResult Append(const std::filesystem::path& path, std::string_view text);
    static FileHandle OpenAppend(const std::filesystem::path& path, std::string& error);
};

}  // namespace Engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/archive/ArchiveReader.h"

namespace Engine {

// The file side of loading an archive: reading a host file within the limits (a size over
// maxArchiveBytes is refused before anything is read) and the one line that tells a refusal:
// "AssetBundle '<path>' couldn't be loaded: entry '<name>': <reason>".
class ArchiveFile {
public:
    static bool Read(const std::filesystem::path& path, const ArchiveLimits& limits,
                     std::vector<std::uint8_t>& bytes, ArchiveError& error);
    static void LogRefusal(const std::filesystem::path& path, const ArchiveError& error);
};

}  // namespace Engine

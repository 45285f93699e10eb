#include "engine/archive/ArchiveFile.h"

#include <utility>

#include "engine/core/Console.h"
#include "engine/core/FileError.h"
#include "engine/core/SafeFile.h"

namespace Engine {

bool ArchiveFile::Read(const std::filesystem::path& path, const ArchiveLimits& limits,
                       std::vector<std::uint8_t>& bytes, ArchiveError& error) {
    // Regular files only, read within the size limit in one pass: a FIFO, a device or a file
    // that grows while it is read never blocks or exhausts memory.
    std::string reason;
    auto read = SafeFile::ReadBytes(path, reason, limits.maxArchiveBytes);
    if (!read) {
        error = {"", FileError::FromMessage(path.string(), reason).reason};
        return false;
    }
    bytes = std::move(*read);
    return true;
}

void ArchiveFile::LogRefusal(const std::filesystem::path& path, const ArchiveError& error) {
    Console::LogError("AssetBundle '" + path.string() + "' couldn't be loaded: " + error.Message());
}

}  // namespace Engine

#include "engine/archive/ArchiveFile.h"

#include <fstream>

#include "engine/core/Console.h"

namespace Engine {

bool ArchiveFile::Read(const std::filesystem::path& path, const ArchiveLimits& limits,
                       std::vector<std::uint8_t>& bytes, ArchiveError& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = {"", "no such file"};
        return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = {"", "cannot read its size"};
        return false;
    }
    if (size > limits.maxArchiveBytes) {
        error = {"", "the archive is larger than " + std::to_string(limits.maxArchiveBytes) + " bytes"};
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.resize(size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        error = {"", "cannot be read"};
        return false;
    }
    return true;
}

void ArchiveFile::LogRefusal(const std::filesystem::path& path, const ArchiveError& error) {
    Console::LogError("AssetBundle '" + path.string() + "' couldn't be loaded: " + error.Message());
}

}  // namespace Engine

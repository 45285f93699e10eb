#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace KvTools {

// Builds a content archive from a folder of the repository's assets (assets/ArchiveSources/<name>):
// every regular file becomes an entry under its path relative to the folder, in name order,
// written by Engine::ArchiveWriter, so the same folder always gives the same bytes. The folder
// must hold manifest.json; links, unsafe names and JSON files that do not parse are refused,
// and the result is read back through the engine's own checks before it is accepted.
class BundlePacker {
public:
    static bool Pack(const std::filesystem::path& folder, std::vector<std::uint8_t>& archive,
                     std::string& error);
    // Packs and writes the file (through a temporary file and a rename).
    static bool PackToFile(const std::filesystem::path& folder, const std::filesystem::path& out,
                           std::string& error);
};

}  // namespace KvTools

// Fuzz entry point of the archive reader: any bytes are an archive from outside.
#include <cstddef>
#include <cstdint>

#include "engine/archive/ArchiveReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::ArchiveEntries entries;
    Engine::ArchiveError error;
    const Engine::ArchiveLimits limits{.maxArchiveBytes = 1 << 20, .maxEntryBytes = 1 << 20,
                                       .maxTotalBytes = 4 << 20, .maxEntries = 256};
    Engine::ArchiveReader::Read(std::vector<std::uint8_t>(data, data + size), limits, entries, error);
    return 0;
}

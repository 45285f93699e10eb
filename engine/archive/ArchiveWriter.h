#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// Writes a zip archive into memory through libzip, the same bytes for the same entries:
// entries in the order given, deflated (or stored), dated 1980-01-01 00:00, Unix mode 0644.
// The names are written as given, unchecked (tests write hostile archives with it).
class ArchiveWriter {
public:
    struct Entry {
        std::string name;
        std::vector<std::uint8_t> data;
        bool store = false;    // no compression
        bool symlink = false;  // marked as a symbolic link (Unix mode 0120777)
    };
    static bool Write(const std::vector<Entry>& entries, std::vector<std::uint8_t>& out,
                      std::string& error);
};

}  // namespace Engine

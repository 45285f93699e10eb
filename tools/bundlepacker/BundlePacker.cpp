/*
 * Reads a folder's files into memory, checks them on the way and turns them into archive bytes.
 * Pack does the walk, the sort, the writing and a trial read; PackToFile calls it first and
 * touches the output's folder only once the bytes have passed. Both return false with the reason
 * in error.
 */
#include "tools/bundlepacker/BundlePacker.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/archive/ArchiveReader.h"
#include "engine/archive/ArchiveWriter.h"

namespace KvTools {
namespace fs = std::filesystem;

bool BundlePacker::Pack(const fs::path& folder, std::vector<std::uint8_t>& archive,
                        std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = folder.string() + ": no such folder";
        return false;
    }
    std::vector<Engine::ArchiveWriter::Entry> entries;
    // The error_code overloads keep a failed walk from throwing: the loop ends and ec is reported
    // below it, so a half-read folder is not packed.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path rel = it->path().lexically_relative(folder);
        // This comes before is_regular_file, which follows links and would take a link to a file
        // for the file itself.
        if (it->is_symlink()) {
            error = rel.generic_string() + ": a link (links are not packed)";
            return false;
        }
        if (!it->is_regular_file()) continue;
        const std::string name = rel.generic_string();
        if (auto why = Engine::ArchiveReader::CheckEntryName(name, 255)) {
            error = name + ": " + *why;
            return false;
        }
        std::ifstream in(it->path(), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        // Comments in the JSON are accepted, and a parse failure gives a discarded value instead
        // of an exception.
        if (rel.extension() == ".json" &&
            nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false, true).is_discarded()) {
            error = name + ": not valid JSON";
            return false;
        }
        entries.push_back({name, std::move(bytes)});
    }
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified. Names compare by character code, so Textures/a.png comes
    // before manifest.json.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    if (std::none_of(entries.begin(), entries.end(), [](const auto& e) { return e.name == "manifest.json"; })) {
        error = folder.string() + ": no manifest.json";
        return false;
    }
    if (!Engine::ArchiveWriter::Write(entries, archive, error)) return false;
    // archive is already filled here, so callers may use it only when Pack returns true.
    Engine::ArchiveEntries check;
    Engine::ArchiveError refused;
    if (!Engine::ArchiveReader::Read(archive, {}, check, refused)) {
        error = "the archive would be refused: " + refused.Message();
        return false;
    }
    return true;
}

bool BundlePacker::PackToFile(const fs::path& folder, const fs::path& out, std::string& error) {
    std::vector<std::uint8_t> archive;
    if (!Pack(folder, archive, error)) return false;
    const fs::path temp = out.string() + ".part";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
        if (!file) {
            error = temp.string() + ": cannot be written";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, out, ec);
    if (ec) {
        error = out.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace KvTools

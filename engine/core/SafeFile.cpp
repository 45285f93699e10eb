/*
 * Turns calls on a host path into SafeDirectory operations. Writes and appends split the path,
 * open its folder for that one call and pass on the last name, while reads hand the whole path to
 * ReadNamedFile.
 */
#include "engine/core/SafeFile.h"

namespace Engine {
namespace {

std::unique_ptr<SafeDirectory> OpenFolderOf(const std::filesystem::path& path, std::string& name,
                                            std::string& error) {
    name = path.filename().string();
    // A path such as "out/" has an empty filename and is refused here, before any folder is
    // opened.
    if (name.empty() || name == "." || name == "..") {
        error = path.string() + ": names no file";
        return nullptr;
    }
    std::filesystem::path folder = path.parent_path();
    // A bare "frame.png" has an empty parent path, so the current folder is opened instead.
    return SafeDirectory::OpenChosen(folder.empty() ? "." : folder, error);
}

}  // namespace

std::optional<std::string> SafeFile::Read(const std::filesystem::path& path, std::string& error,
                                          std::uint64_t maxBytes) {
    std::string out;
    if (!SafeDirectory::ReadNamedFile(path, maxBytes, out, error)) return std::nullopt;
    return out;
}

std::optional<std::vector<std::uint8_t>> SafeFile::ReadBytes(const std::filesystem::path& path,
                                                             std::string& error,
                                                             std::uint64_t maxBytes) {
    auto text = Read(path, error, maxBytes);
    if (!text) return std::nullopt;
    // Copies the text, so both buffers exist for a moment. Byte 0xFF, which is -1 where char is
    // signed, converts back to 255.
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

IoResult SafeFile::WriteAtomic(const std::filesystem::path& path,
                               std::span<const std::uint8_t> data) {
    std::string name, error;
    auto folder = OpenFolderOf(path, name, error);
    // The short circuit keeps a null folder from being used, and error holds the reason of
    // whichever step failed.
    if (!folder || !folder->WriteAtomic(name, data.data(), data.size(), error))
        return IoResult::Fail(error);
    return {};
}

IoResult SafeFile::WriteAtomic(const std::filesystem::path& path, std::string_view text) {
    return WriteAtomic(path, std::span<const std::uint8_t>(
                                 reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

IoResult SafeFile::Append(const std::filesystem::path& path, std::string_view text) {
    std::string error;
    FileHandle file = OpenAppend(path, error);
    // The handle closes on return, so each call opens the file anew.
    if (!file || !file.Write(text, error)) return IoResult::Fail(error);
    return {};
}

FileHandle SafeFile::OpenAppend(const std::filesystem::path& path, std::string& error) {
    std::string name;
    auto folder = OpenFolderOf(path, name, error);
    if (!folder) return {};
    // The folder closes on return, but the handle owns a descriptor of its own and stays usable.
    return folder->OpenAppend(name, error);
}

}  // namespace Engine

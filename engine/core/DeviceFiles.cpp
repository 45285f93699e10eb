#include "engine/core/DeviceFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/core/Application.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

bool LstatIsLink(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string Unresolved(std::string_view path) {
    return "not a valid device path: \"" + std::string(path) + "\"";
}

IoResult WriteVia(std::string_view path, const char* data, std::size_t size, WriteOptions options) {
    auto host = DeviceStorage::Resolve(path);
    if (!host) return IoResult::Fail(Unresolved(path));
    if (options.refuseSymlinks && DeviceFiles::PathHasSymlink(path))
        return IoResult::Fail("refusing to write through a symbolic link: " + std::string(path));
    static std::atomic<unsigned> counter{0};
    fs::path tmp = *host;
    tmp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return IoResult::Fail("cannot open " + tmp.string() + ": " + std::strerror(errno));
        out.write(data, static_cast<std::streamsize>(size));
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(tmp, ec);
            return IoResult::Fail("cannot write " + tmp.string());
        }
    }
    std::error_code ec;
    fs::rename(tmp, *host, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return IoResult::Fail("cannot replace " + host->string() + ": " + ec.message());
    }
    return {};
}

std::vector<std::string> ListEntries(std::string_view folder, bool directories) {
    std::vector<std::string> names;
    auto host = DeviceStorage::Resolve(folder);
    if (!host) return names;
    std::error_code ec;
    for (fs::directory_iterator it(*host, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code tec;
        auto status = it->symlink_status(tec);
        bool isDir = fs::is_directory(status);
        if (isDir == directories) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

bool DeviceFiles::Exists(std::string_view path) {
    auto host = DeviceStorage::Resolve(path);
    std::error_code ec;
    return host && fs::exists(fs::symlink_status(*host, ec)) && !ec;
}

bool DeviceFiles::IsFile(std::string_view path) {
    auto host = DeviceStorage::Resolve(path);
    std::error_code ec;
    return host && fs::is_regular_file(*host, ec);
}

bool DeviceFiles::IsDirectory(std::string_view path) {
    auto host = DeviceStorage::Resolve(path);
    std::error_code ec;
    return host && fs::is_directory(*host, ec);
}

bool DeviceFiles::IsSymlink(std::string_view path) {
    auto host = DeviceStorage::Resolve(path);
    return host && LstatIsLink(*host);
}

bool DeviceFiles::PathHasSymlink(std::string_view path) {
    auto host = DeviceStorage::Resolve(path);
    if (!host) return false;
    fs::path walk = DeviceStorage::Root();
    fs::path rel = host->lexically_relative(walk);
    for (const auto& part : rel) {
        walk /= part;
        if (LstatIsLink(walk)) return true;
    }
    return false;
}

std::optional<std::string> DeviceFiles::ReadAllText(std::string_view path) {
    auto host = DeviceStorage::Resolve(path);
    if (!host) return std::nullopt;
    std::ifstream in(*host, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::vector<std::uint8_t>> DeviceFiles::ReadAllBytes(std::string_view path) {
    auto text = ReadAllText(path);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<std::vector<std::string>> DeviceFiles::ReadAllLines(std::string_view path) {
    auto text = ReadAllText(path);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text->size()) {
        std::size_t end = text->find('\n', pos);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        pos = end + 1;
    }
    return lines;
}

IoResult DeviceFiles::WriteAllText(std::string_view path, std::string_view text,
                                   WriteOptions options) {
    return WriteVia(path, text.data(), text.size(), options);
}

IoResult DeviceFiles::WriteAllBytes(std::string_view path, const std::vector<std::uint8_t>& bytes,
                                    WriteOptions options) {
    return WriteVia(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), options);
}

IoResult DeviceFiles::AppendAllText(std::string_view path, std::string_view text) {
    auto host = DeviceStorage::Resolve(path);
    if (!host) return IoResult::Fail(Unresolved(path));
    std::ofstream out(*host, std::ios::binary | std::ios::app);
    if (!out) return IoResult::Fail("cannot open " + std::string(path) + ": " + std::strerror(errno));
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) return IoResult::Fail("cannot write " + std::string(path));
    return {};
}

IoResult DeviceFiles::Delete(std::string_view path) {
    auto host = DeviceStorage::Resolve(path);
    if (!host) return IoResult::Fail(Unresolved(path));
    std::error_code ec;
    if (!fs::remove(*host, ec) && ec) return IoResult::Fail(ec.message());
    return {};
}

IoResult DeviceFiles::DeleteDirectory(std::string_view path) {
    auto host = DeviceStorage::Resolve(path);
    if (!host) return IoResult::Fail(Unresolved(path));
    std::error_code ec;
    fs::remove_all(*host, ec);  // removes links themselves, never their targets
    if (ec) return IoResult::Fail(ec.message());
    return {};
}

IoResult DeviceFiles::CreateDirectory(std::string_view path) {
    auto host = DeviceStorage::Resolve(path);
    if (!host) return IoResult::Fail(Unresolved(path));
    std::error_code ec;
    fs::create_directories(*host, ec);
    if (ec) return IoResult::Fail(ec.message());
    return {};
}

std::vector<std::string> DeviceFiles::ListFiles(std::string_view folder) {
    return ListEntries(folder, false);
}

std::vector<std::string> DeviceFiles::ListDirectories(std::string_view folder) {
    return ListEntries(folder, true);
}

}  // namespace Engine

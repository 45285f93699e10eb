#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kvar::device {

// A folder opened without following symbolic links: every component of its path is opened in
// turn with O_NOFOLLOW and checked with fstatat (no symlink, a directory), and files inside it
// are reached only by plain names (no '/', not "." or "..") through the open folder, again with
// O_NOFOLLOW. Failures return false with a message naming the path and the reason. The const
// operations may run on several threads at once.
class SafeDirectory {
public:
    ~SafeDirectory();
    SafeDirectory(const SafeDirectory&) = delete;
    SafeDirectory& operator=(const SafeDirectory&) = delete;

    // Opens an existing folder.
    static std::unique_ptr<SafeDirectory> Open(const std::string& path, std::string& error);
    // Creates a new folder (its parent must exist) and opens it; fails if the path exists.
    static std::unique_ptr<SafeDirectory> Create(const std::string& path, std::string& error);

    // Names allowed inside a folder: 1..128 characters of letters, digits, '.', '_' and '-',
    // starting with a letter or digit.
    static bool IsPlainName(const std::string& name);

    const std::string& Path() const { return path_; }
    // Size of a regular file of the folder (a symlink or anything else is refused).
    bool FileSize(const std::string& name, uint64_t& size, std::string& error) const;
    // Reads a whole regular file of at most maxBytes.
    bool Read(const std::string& name, uint64_t maxBytes, std::vector<uint8_t>& out,
              std::string& error) const;
    // Writes a new file (fails if the name exists).
    bool Write(const std::string& name, const void* data, size_t size, std::string& error) const;
    // Renames a file of the folder, replacing the target.
    bool Rename(const std::string& from, const std::string& to, std::string& error) const;

private:
    SafeDirectory(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    // Opens folder `name` of the open folder `parent` (closing `parent`).
    static std::unique_ptr<SafeDirectory> OpenChild(int parent, const std::string& name,
                                                    const std::string& path, std::string& error);
    bool CheckName(const std::string& name, std::string& error) const;

    int fd_;
    std::string path_;
};

}  // namespace kvar::device

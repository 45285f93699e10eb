#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What a folder entry is, seen without following a symbolic link.
enum class EntryKind { Missing, File, Folder, Link, Other };

struct EntryInfo {
    EntryKind kind = EntryKind::Missing;
    std::uint64_t size = 0;  // bytes, for a File
};

// A file open for appending (see SafeDirectory::OpenAppend); closed when it goes. Move-only.
// Write may run on one thread at a time.
class FileHandle {
public:
    FileHandle() = default;
    FileHandle(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    explicit operator bool() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }
    // Writes all of `data`; false with the reason in `error` otherwise.
    bool Write(std::string_view data, std::string& error) const;

private:
    int fd_ = -1;
    std::string path_;
};

// A folder opened without following symbolic links: the one way the project reaches the files
// of a folder it reads outside input from or writes into (the device root, --out, recordings).
// Later code that writes files uses it too (or SafeFile for a single host path), so that every
// write of the project keeps to the same rules:
//
// - Names. Operations take one entry name: not empty, no '/', not "." or "..", no NUL byte, at
//   most 255 bytes. Folder() takes a relative path of such names joined by '/'.
// - Links. No symbolic link is ever followed below the folder: every sub-folder is entered with
//   openat(O_NOFOLLOW | O_DIRECTORY) (and made with mkdirat first when asked), files are opened
//   with O_NOFOLLOW, and a link where a folder or file is expected fails the operation. A link
//   can only be removed (Remove, RemoveTree) or replaced whole by WriteAtomic's rename.
// - Reads. Regular files only: a FIFO, device, socket or folder is refused without blocking
//   (the file is opened with O_NONBLOCK and checked with fstat), and so is a file larger than
//   the caller's limit.
// - Writes. WriteAtomic writes a temporary file created with O_CREAT | O_EXCL | O_NOFOLLOW under
//   a random name beside the target (mode 0600 while written), gives it the mode of the file it
//   replaces (new files: 0644 less the process umask) and renames it over the target, so a
//   reader sees the old file or the new one, never half of one, and two writers never share a
//   temporary file. WriteNew creates a file that must not exist. Appends open with
//   O_APPEND | O_CREAT | O_NOFOLLOW.
//
// Failures return false (or an empty result) with a message "<folder>/<name>: <reason>" in
// `error`; nothing throws. The folder stays open (and valid even if renamed) for the object's
// life. Const operations may run on several threads at once.
class SafeDirectory {
public:
    ~SafeDirectory();
    SafeDirectory(const SafeDirectory&) = delete;
    SafeDirectory& operator=(const SafeDirectory&) = delete;

    // Opens an existing folder whose every component, the last one included, is a real folder
    // (no symbolic link anywhere on the path).
    static std::unique_ptr<SafeDirectory> Open(const std::string& path, std::string& error);
    // Opens the folder a user chose (the device root, --out): the path may pass through
    // symbolic links, as the user named it; what lies below it is reached without following any.
    static std::unique_ptr<SafeDirectory> OpenChosen(const std::filesystem::path& path,
                                                     std::string& error);
    // Creates a new folder (its parent must exist, with no symbolic link on the path) and opens
    // it; fails if the path exists.
    static std::unique_ptr<SafeDirectory> Create(const std::string& path, std::string& error);

    // Reads a whole file that a user named by its path (--scenario FILE): links on the path and
    // at the file itself are followed, as the user chose them; the file must be a regular one
    // of at most maxBytes (a FIFO or device is refused without blocking).
    static bool ReadNamedFile(const std::filesystem::path& path, std::uint64_t maxBytes,
                              std::string& out, std::string& error);

    // The stricter names of the recording format: 1..128 characters of letters, digits, '.',
    // '_' and '-', starting with a letter or digit.
    static bool IsPlainName(const std::string& name);

    const std::string& Path() const { return path_; }

    // The sub-folder at `relative` ("a/b"; empty or "/" parts are skipped, so "" is this
    // folder again). With `create`, missing folders on the way are made (mode 0755).
    std::unique_ptr<SafeDirectory> Folder(std::string_view relative, bool create,
                                          std::string& error) const;

    // The entry itself (lstat).
    EntryInfo Stat(const std::string& name) const;
    // Names of the entries that are folders (`folders`) or anything else (files, links, ...),
    // sorted; empty when the folder cannot be listed.
    std::vector<std::string> List(bool folders) const;
    // Size of a regular file (a symbolic link or anything else is refused).
    bool FileSize(const std::string& name, std::uint64_t& size, std::string& error) const;

    // Reads a whole regular file of at most maxBytes.
    bool Read(const std::string& name, std::uint64_t maxBytes, std::vector<std::uint8_t>& out,
              std::string& error) const;
    bool Read(const std::string& name, std::uint64_t maxBytes, std::string& out,
              std::string& error) const;

    // Writes a new file; fails if the name exists (even as a dangling link).
    bool WriteNew(const std::string& name, const void* data, std::size_t size,
                  std::string& error) const;
    // Writes the file whole through a temporary file and a rename (see above). With
    // `refuseLink`, a symbolic link at the name fails the write instead of being replaced.
    bool WriteAtomic(const std::string& name, const void* data, std::size_t size,
                     std::string& error, bool refuseLink = false) const;
    // Appends to a regular file, creating it when missing.
    bool Append(const std::string& name, std::string_view data, std::string& error) const;
    // Opens a regular file for appending (created when missing), for a log kept open.
    FileHandle OpenAppend(const std::string& name, std::string& error) const;

    // Renames an entry of this folder, replacing the target.
    bool Rename(const std::string& from, const std::string& to, std::string& error) const;
    // Removes a file, a symbolic link or an empty folder. A missing entry is no failure.
    bool Remove(const std::string& name, std::string& error) const;
    // Removes a folder and everything in it; links inside are removed, never followed. A
    // missing entry is no failure.
    bool RemoveTree(const std::string& name, std::string& error) const;

private:
    SafeDirectory(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    bool CheckName(const std::string& name, std::string& error) const;
    std::string Where(const std::string& name) const;
    int OpenRegular(const std::string& name, int flags, std::string& error) const;

    int fd_;
    std::string path_;
};

}  // namespace Engine

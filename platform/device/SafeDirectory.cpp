/*
 * Opens folders one path component at a time and then does file work relative to the open
 * descriptor, so a later change to the path does not redirect it. Open and Create both let
 * OpenParent walk to the folder above the last component, check or make that component, and hand
 * the parent descriptor to OpenChild, which closes it and builds the object. The file operations
 * pass names through CheckName before making a system call, then work through fd_, which stays
 * open until the destructor.
 */
#include "platform/device/SafeDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kvar::device {

namespace {

std::string Reason(int err) { return std::strerror(err); }

// Opens the folder that holds the path's last component and returns that component; every
// folder on the way is opened with O_NOFOLLOW and must be a real directory.
int OpenParent(const std::string& path, std::string& last, std::string& error) {
    if (path.empty()) {
        error = "empty path";
        return -1;
    }
    // Empty parts and "." are dropped, so "a//b/./c/" gives a, b, c. A ".." is kept and opened
    // like any other part.
    std::vector<std::string> parts;
    size_t i = 0;
    while (i < path.size()) {
        const size_t j = path.find('/', i);
        const std::string part = path.substr(i, j == std::string::npos ? std::string::npos : j - i);
        if (!part.empty() && part != ".") parts.push_back(part);
        if (j == std::string::npos) break;
        i = j + 1;
    }
    if (parts.empty()) {
        error = path + ": names no folder";
        return -1;
    }
    int fd = ::open(path[0] == '/' ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + Reason(errno);
        return -1;
    }
    std::string walked = path[0] == '/' ? "" : ".";
    // The last part is left for the caller to check, create or open. With a single part the loop
    // does not run, and "/" or "." itself is the parent.
    for (size_t k = 0; k + 1 < parts.size(); ++k) {
        walked += "/" + parts[k];
        struct stat st {};
        // This check gives the precise message. The openat below still needs O_NOFOLLOW, because
        // the entry can be replaced between the two calls.
        if (::fstatat(fd, parts[k].c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            error = walked + ": " + Reason(errno);
            ::close(fd);
            return -1;
        }
        if (S_ISLNK(st.st_mode)) {
            error = walked + ": is a symbolic link";
            ::close(fd);
            return -1;
        }
        if (!S_ISDIR(st.st_mode)) {
            error = walked + ": is not a folder";
            ::close(fd);
            return -1;
        }
        const int next =
            ::openat(fd, parts[k].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        if (next < 0) {
            error = walked + ": " + Reason(errno);
            return -1;
        }
        fd = next;
    }
    // The returned descriptor belongs to the caller, who must close it or pass it to OpenChild.
    last = parts.back();
    return fd;
}

}  // namespace

// fd_ is a valid descriptor here: OpenChild constructs the object only after its openat succeeded,
// and copying is deleted, so it is closed once.
SafeDirectory::~SafeDirectory() { ::close(fd_); }

// The first-character rule shuts out "." and "..", and '/' or a zero byte fails anywhere, so
// c_str() passes the whole name. "a..b" passes; ".a" and "-a" do not.
bool SafeDirectory::IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum && (i == 0 || (c != '.' && c != '_' && c != '-'))) return false;
    }
    return true;
}

std::unique_ptr<SafeDirectory> SafeDirectory::OpenChild(int parent, const std::string& name,
                                                        const std::string& path,
                                                        std::string& error) {
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // Saved before close(parent), which may overwrite errno.
    const int err = errno;
    ::close(parent);
    if (fd < 0) {
        error = path + ": " + Reason(err);
        return nullptr;
    }
    return std::unique_ptr<SafeDirectory>(new SafeDirectory(fd, path));
}

std::unique_ptr<SafeDirectory> SafeDirectory::Open(const std::string& path, std::string& error) {
    std::string last;
    const int parent = OpenParent(path, last, error);
    if (parent < 0) return nullptr;
    struct stat st {};
    const int rc = ::fstatat(parent, last.c_str(), &st, AT_SYMLINK_NOFOLLOW);
    // rc is tested first, since st holds only zeros when fstatat failed.
    if (rc != 0 || S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) {
        error = path + ": " +
                (rc != 0               ? Reason(errno)
                 : S_ISLNK(st.st_mode) ? "is a symbolic link"
                                       : "is not a folder");
        ::close(parent);
        return nullptr;
    }
    return OpenChild(parent, last, path, error);
}

std::unique_ptr<SafeDirectory> SafeDirectory::Create(const std::string& path, std::string& error) {
    std::string last;
    const int parent = OpenParent(path, last, error);
    if (parent < 0) return nullptr;
    // OpenParent keeps a trailing "..", so "a/.." arrives here with last set to "..".
    if (last == "..") {
        error = path + ": must not end in ..";
        ::close(parent);
        return nullptr;
    }
    // mkdirat fails on an existing entry of any type, including a link, so no separate existence
    // check is needed. The mode is still reduced by the umask.
    if (::mkdirat(parent, last.c_str(), 0755) != 0) {
        error = path + ": cannot create folder: " + Reason(errno);
        ::close(parent);
        return nullptr;
    }
    return OpenChild(parent, last, path, error);
}

bool SafeDirectory::CheckName(const std::string& name, std::string& error) const {
    if (IsPlainName(name)) return true;
    error = path_ + ": \"" + name + "\" is not a plain file name";
    return false;
}

bool SafeDirectory::FileSize(const std::string& name, uint64_t& size, std::string& error) const {
    if (!CheckName(name, error)) return false;
    struct stat st {};
    if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        error = path_ + "/" + name + ": " + Reason(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = path_ + "/" + name + ": " +
                (S_ISLNK(st.st_mode) ? "is a symbolic link" : "is not a regular file");
        return false;
    }
    size = static_cast<uint64_t>(st.st_size);
    return true;
}

bool SafeDirectory::Read(const std::string& name, uint64_t maxBytes, std::vector<uint8_t>& out,
                         std::string& error) const {
    if (!CheckName(name, error)) return false;
    const std::string where = path_ + "/" + name;
    // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO; the fstat below
    // then refuses it.
    const int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = where + ": " + (errno == ELOOP ? std::string("is a symbolic link") : Reason(errno));
        return false;
    }
    struct stat st {};
    // fstat looks at the opened file itself, so the type and size checked are those of the file
    // that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = where + ": is not a regular file";
        ::close(fd);
        return false;
    }
    // Checked before the resize, so maxBytes also bounds the allocation. A file of exactly
    // maxBytes is accepted.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        error = where + ": is larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return false;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    // read may return fewer bytes than asked. Zero before the buffer is full means the file shrank
    // after fstat; bytes appended since then are not read.
    while (done < out.size()) {
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = where + ": " + (n == 0 ? std::string("ended early") : Reason(errno));
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    return true;
}

bool SafeDirectory::Write(const std::string& name, const void* data, size_t size,
                          std::string& error) const {
    if (!CheckName(name, error)) return false;
    const std::string where = path_ + "/" + name;
    // O_EXCL makes the existence check and the creation one step, so an existing file is never
    // truncated.
    const int fd =
        ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = where + ": " + Reason(errno);
        return false;
    }
    const uint8_t* p = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = where + ": " + Reason(errno);
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // Some file systems report a delayed write error only at close, so its result decides success
    // too.
    if (::close(fd) != 0) {
        error = where + ": " + Reason(errno);
        return false;
    }
    return true;
}

bool SafeDirectory::Rename(const std::string& from, const std::string& to,
                           std::string& error) const {
    if (!CheckName(from, error) || !CheckName(to, error)) return false;
    // Both names are resolved in fd_, so the file stays in this folder. Write followed by Rename
    // is the way to replace a file, as Write refuses existing names.
    if (::renameat(fd_, from.c_str(), fd_, to.c_str()) != 0) {
        error = path_ + "/" + to + ": " + Reason(errno);
        return false;
    }
    return true;
}

}  // namespace kvar::device

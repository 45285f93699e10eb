/*
 * Reads, writes, lists and removes entries relative to an open folder descriptor instead of by
 * full path, so a folder that is moved or replaced after opening does not redirect later calls.
 * Open and Create walk the path component by component through OpenParent, and Folder goes on from
 * the object's own descriptor; none of them enters a symbolic link. OpenChosen and ReadNamedFile
 * take a path as given and do follow links. Methods that act on an entry first check that its name
 * is a single component, and those that take `error` put the reason for a failure there.
 */
#include "engine/core/SafeDirectory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <utility>

namespace Engine {
namespace {

// O_NOFOLLOW makes the open fail when the entry itself is a link, and O_DIRECTORY when it is not a
// folder, so the check and the open are one step with no gap between them.
constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Bounds the recursion of EmptyFolder, where each level keeps a descriptor open until its
// subfolders are done.
constexpr int kMaxTreeDepth = 64;

std::string Reason(int err) { return std::strerror(err); }

// Accepts a name that means one entry of a folder. A slash would reach into another folder, and an
// embedded NUL would cut the name short at c_str(), so a different entry would be used.
bool ValidName(std::string_view name) {
    return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// Empty parts are dropped, so "/a//b/" gives "a" and "b"; "." and ".." are kept for the callers to
// deal with.
std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i <= path.size()) {
        std::size_t j = path.find('/', i);
        if (j == std::string_view::npos) j = path.size();
        if (j > i) parts.emplace_back(path.substr(i, j - i));
        i = j + 1;
    }
    return parts;
}

// Why an entry could not be entered or opened, in words: a link and a wrong kind say so
// rather than the kernel's ELOOP or ENOTDIR.
std::string DescribeFailure(int dirFd, const std::string& name, int err, bool wantFolder) {
    struct stat st {};
    // Looks at the entry again after the failure, so this only chooses the wording: if the entry
    // is gone or of the wanted kind by now, the passed error number is described instead.
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode)) return "is a symbolic link";
        if (wantFolder && !S_ISDIR(st.st_mode)) return "is not a folder";
        if (!wantFolder && S_ISDIR(st.st_mode)) return "is a folder";
        if (!wantFolder && !S_ISREG(st.st_mode)) return "is not a regular file";
    }
    return Reason(err);
}

// New files get what a plain create would give them: 0644 less the process umask. The umask
// is read from /proc once, since umask() can only be read by setting it, which would race
// with other threads creating files.
mode_t NewFileMode() {
    static const mode_t mode = [] {
        // Used when /proc cannot be read or has no such line: 0644 & ~022 stays 0644, whereas a
        // mask of 077 would give 0600.
        mode_t mask = 022;
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("Umask:", 0) == 0) {
                mask = static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
                break;
            }
        }
        return static_cast<mode_t>(0644 & ~mask);
    }();
    return mode;
}

std::string RandomSuffix() {
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) {
        std::random_device rd;
        bits = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(bits));
    return buf;
}

// Repeats write() until everything is out, since one call may take only part: when 4 of 10 bytes
// are taken, the next call offers the remaining 6. A call interrupted by a signal is repeated.
bool WriteAll(int fd, const void* data, std::size_t size, int& err) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, and going on could loop forever, so it counts as
            // an I/O error.
            err = n < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Removes everything inside the open folder `fd` (which it closes).
bool EmptyFolder(int fd, const std::string& where, int depth, std::string& error) {
    if (depth > kMaxTreeDepth) {
        ::close(fd);
        error = where + ": folders nested too deeply to remove";
        return false;
    }
    // From here on the stream owns `fd` and closedir() closes it; only when fdopendir() fails must
    // it be closed by hand.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        error = where + ": " + Reason(errno);
        ::close(fd);
        return false;
    }
    // The names are collected before anything is removed, because readdir() gives no firm promise
    // about entries of a folder that changes while it is read.
    std::vector<std::string> names;
    while (dirent* e = ::readdir(dir)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(std::move(n));
    }
    // A failure does not stop the loop: the other entries are still removed, and `error` ends up
    // with the last failure.
    bool ok = true;
    const int self = ::dirfd(dir);
    for (const auto& n : names) {
        struct stat st {};
        // An entry that cannot be looked at is passed over; if it is still there, the caller's
        // removal of this folder fails because it is not empty.
        if (::fstatat(self, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // A link to a folder is not S_ISDIR here, so the link itself is unlinked and its target is
        // left alone.
        if (S_ISDIR(st.st_mode)) {
            const int child = ::openat(self, n.c_str(), kDirFlags);
            if (child < 0 || !EmptyFolder(child, where + "/" + n, depth + 1, error)) {
                if (child < 0) error = where + "/" + n + ": " + Reason(errno);
                ok = false;
                continue;
            }
            if (::unlinkat(self, n.c_str(), AT_REMOVEDIR) != 0) {
                error = where + "/" + n + ": " + Reason(errno);
                ok = false;
            }
        } else if (::unlinkat(self, n.c_str(), 0) != 0) {
            error = where + "/" + n + ": " + Reason(errno);
            ok = false;
        }
    }
    ::closedir(dir);
    return ok;
}

// Reads the open regular file `fd` (which it closes) to its end, refusing more than maxBytes.
// It reads to the end rather than trusting the size, since the file may change meanwhile.
bool ReadOpen(int fd, const std::string& where, std::uint64_t maxBytes, std::string& out,
              std::string& error) {
    struct stat st {};
    ::fstat(fd, &st);
    auto tooLarge = [&] {
        error = where + ": is larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return false;
    };
    // Refuses early by the reported size, and the loop checks again in case the file grows. With
    // maxBytes 100, a file of exactly 100 bytes is accepted, while 90 bytes held plus a read of 11
    // is refused before the append.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) return tooLarge();
    out.clear();
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = where + ": " + Reason(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) return tooLarge();
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

// Opens the folder that holds the path's last component, every folder on the way a real one
// entered without following links, and returns that component.
int OpenParent(const std::string& path, std::string& last, std::string& error) {
    // For "/a/b/c" this opens "/", then a, then b, and returns the descriptor of b with `last` set
    // to "c"; for a plain "c" it returns the current folder. The caller must close the descriptor.
    const std::vector<std::string> parts = SplitPath(path);
    if (parts.empty()) {
        error = path.empty() ? "empty path" : path + ": names no folder";
        return -1;
    }
    int fd = ::open(path[0] == '/' ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + Reason(errno);
        return -1;
    }
    std::string walked = path[0] == '/' ? "" : ".";
    for (std::size_t k = 0; k + 1 < parts.size(); ++k) {
        walked += "/" + parts[k];
        if (parts[k] == ".") continue;
        const int next = ::openat(fd, parts[k].c_str(), kDirFlags);
        if (next < 0) {
            error = walked + ": " + DescribeFailure(fd, parts[k], errno, true);
            ::close(fd);
            return -1;
        }
        ::close(fd);
        fd = next;
    }
    last = parts.back();
    return fd;
}

}  // namespace

FileHandle::~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
}

// Leaves -1 in `other`, so its destructor does not close the descriptor that now belongs here.
FileHandle::FileHandle(FileHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    // Without this test a self-move would close the descriptor and then keep its number.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

bool FileHandle::Write(std::string_view data, std::string& error) const {
    int err = 0;
    if (fd_ < 0) {
        error = "no file is open";
        return false;
    }
    if (!WriteAll(fd_, data.data(), data.size(), err)) {
        error = path_ + ": " + Reason(err);
        return false;
    }
    return true;
}

// Every SafeDirectory made here is given an open descriptor, so there is no empty state to test
// for.
SafeDirectory::~SafeDirectory() { ::close(fd_); }

// Stricter than ValidName: ASCII letters and digits, with '.', '_' and '-' allowed after the first
// character. So "run-1.txt" passes, while ".hidden" and "-x" do not.
bool SafeDirectory::IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum && (i == 0 || (c != '.' && c != '_' && c != '-'))) return false;
    }
    return true;
}

std::unique_ptr<SafeDirectory> SafeDirectory::Open(const std::string& path, std::string& error) {
    std::string last;
    const int parent = OpenParent(path, last, error);
    if (parent < 0) return nullptr;
    // A path ending in "." names the folder already reached, so its descriptor is duplicated;
    // `parent` is closed below in either case.
    const int fd = last == "." ? ::dup(parent) : ::openat(parent, last.c_str(), kDirFlags);
    if (fd < 0) error = path + ": " + DescribeFailure(parent, last, errno, true);
    ::close(parent);
    if (fd < 0) return nullptr;
    return std::unique_ptr<SafeDirectory>(new SafeDirectory(fd, path));
}

std::unique_ptr<SafeDirectory> SafeDirectory::OpenChosen(const std::filesystem::path& path,
                                                         std::string& error) {
    const std::string where = path.string();
    if (where.empty()) {
        error = "empty path";
        return nullptr;
    }
    // Opened without O_NOFOLLOW, so unlike Open this accepts a path that goes through symbolic
    // links.
    const int fd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = where + ": " + (errno == ENOTDIR ? std::string("is not a folder") : Reason(errno));
        return nullptr;
    }
    return std::unique_ptr<SafeDirectory>(new SafeDirectory(fd, where));
}

std::unique_ptr<SafeDirectory> SafeDirectory::Create(const std::string& path, std::string& error) {
    std::string last;
    const int parent = OpenParent(path, last, error);
    if (parent < 0) return nullptr;
    if (!ValidName(last)) {
        error = path + ": must end in a folder name";
        ::close(parent);
        return nullptr;
    }
    // Fails when the name exists already, even as a folder, so success means that this call made
    // the folder.
    if (::mkdirat(parent, last.c_str(), 0755) != 0) {
        error = path + ": cannot create folder: " + Reason(errno);
        ::close(parent);
        return nullptr;
    }
    const int fd = ::openat(parent, last.c_str(), kDirFlags);
    // Saved before close(), which may change errno.
    const int err = errno;
    ::close(parent);
    if (fd < 0) {
        error = path + ": " + Reason(err);
        return nullptr;
    }
    return std::unique_ptr<SafeDirectory>(new SafeDirectory(fd, path));
}

std::string SafeDirectory::Where(const std::string& name) const {
    return path_ + (!path_.empty() && path_.back() == '/' ? "" : "/") + name;
}

bool SafeDirectory::CheckName(const std::string& name, std::string& error) const {
    if (ValidName(name)) return true;
    error = path_ + ": \"" + name + "\" is not a name of one folder entry";
    return false;
}

std::unique_ptr<SafeDirectory> SafeDirectory::Folder(std::string_view relative, bool create,
                                                     std::string& error) const {
    // Works on a duplicate, since the loop closes each descriptor it leaves and must not close the
    // object's own. An empty `relative` takes no step and gives a second object for the same
    // folder.
    int fd = ::dup(fd_);
    if (fd < 0) {
        error = path_ + ": " + Reason(errno);
        return nullptr;
    }
    std::string walked = path_;
    for (const std::string& part : SplitPath(relative)) {
        // This also refuses "." and "..", so the walk can only go down.
        if (!CheckName(part, error)) {
            ::close(fd);
            return nullptr;
        }
        walked += (walked.empty() || walked.back() == '/' ? "" : "/") + part;
        // EEXIST is no failure here: the openat below decides whether what exists is a real
        // folder.
        if (create && ::mkdirat(fd, part.c_str(), 0755) != 0 && errno != EEXIST) {
            error = walked + ": cannot create folder: " + Reason(errno);
            ::close(fd);
            return nullptr;
        }
        const int next = ::openat(fd, part.c_str(), kDirFlags);
        if (next < 0) {
            error = walked + ": " + DescribeFailure(fd, part, errno, true);
            ::close(fd);
            return nullptr;
        }
        ::close(fd);
        fd = next;
    }
    return std::unique_ptr<SafeDirectory>(new SafeDirectory(fd, walked));
}

// Describes the entry itself, so a link is reported as a link whatever it points to. A bad name or
// a failed lookup returns `info` untouched, and the size is set for regular files alone.
EntryInfo SafeDirectory::Stat(const std::string& name) const {
    EntryInfo info;
    struct stat st {};
    if (!ValidName(name) || ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return info;
    info.kind = S_ISREG(st.st_mode)   ? EntryKind::File
                : S_ISDIR(st.st_mode) ? EntryKind::Folder
                : S_ISLNK(st.st_mode) ? EntryKind::Link
                                      : EntryKind::Other;
    if (info.kind == EntryKind::File) info.size = static_cast<std::uint64_t>(st.st_size);
    return info;
}

std::vector<std::string> SafeDirectory::List(bool folders) const {
    std::vector<std::string> names;
    // Opens the folder anew rather than using dup(), because a duplicate shares its read position
    // with `fd_`, and a second listing would start where the first one ended.
    const int fd = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return names;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (dirent* e = ::readdir(dir)) {
        const std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        // With `folders` false this keeps everything that is not a folder, links included.
        if ((Stat(n).kind == EntryKind::Folder) == folders) names.push_back(n);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool SafeDirectory::FileSize(const std::string& name, std::uint64_t& size,
                             std::string& error) const {
    if (!CheckName(name, error)) return false;
    struct stat st {};
    if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        error = Where(name) + ": " + Reason(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = Where(name) + ": " +
                (S_ISLNK(st.st_mode) ? "is a symbolic link" : "is not a regular file");
        return false;
    }
    size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

int SafeDirectory::OpenRegular(const std::string& name, int flags, std::string& error) const {
    if (!CheckName(name, error)) return -1;
    // O_NONBLOCK keeps the open of a FIFO from waiting for its other end. The mode matters only
    // when `flags` has O_CREAT.
    const int fd =
        ::openat(fd_, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, NewFileMode());
    if (fd < 0) {
        error = Where(name) + ": " + DescribeFailure(fd_, name, errno, false);
        return -1;
    }
    struct stat st {};
    // Tests the opened descriptor and not the name, so the entry cannot be exchanged between the
    // check and the use.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = Where(name) + ": is not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

bool SafeDirectory::Read(const std::string& name, std::uint64_t maxBytes, std::string& out,
                         std::string& error) const {
    const int fd = OpenRegular(name, O_RDONLY, error);
    // ReadOpen takes over `fd` and closes it whether or not the read succeeds.
    return fd >= 0 && ReadOpen(fd, Where(name), maxBytes, out, error);
}

bool SafeDirectory::ReadNamedFile(const std::filesystem::path& path, std::uint64_t maxBytes,
                                  std::string& out, std::string& error) {
    const std::string where = path.string();
    // Links are followed, but the kind is still checked: O_NONBLOCK avoids waiting on a FIFO, and
    // the fstat() below refuses what is not a regular file.
    const int fd = ::open(where.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = where + ": " +
                (errno == ENOENT ? std::string("cannot be read (no such file)") : Reason(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = where + ": is not a regular file";
        ::close(fd);
        return false;
    }
    return ReadOpen(fd, where, maxBytes, out, error);
}

bool SafeDirectory::Read(const std::string& name, std::uint64_t maxBytes,
                         std::vector<std::uint8_t>& out, std::string& error) const {
    std::string text;
    if (!Read(name, maxBytes, text, error)) return false;
    out.assign(text.begin(), text.end());
    return true;
}

bool SafeDirectory::WriteNew(const std::string& name, const void* data, std::size_t size,
                             std::string& error) const {
    if (!CheckName(name, error)) return false;
    // O_EXCL makes an existing entry of any kind, even a dangling link, an error, so nothing is
    // overwritten.
    const int fd = ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            NewFileMode());
    if (fd < 0) {
        error = Where(name) + ": " + Reason(errno);
        return false;
    }
    int err = 0;
    const bool written = WriteAll(fd, data, size, err);
    // A failed close can be the first report of a failed write, so it counts too, but it does not
    // hide an earlier error. In both cases the incomplete file is removed.
    if (::close(fd) != 0 && written) err = errno;
    if (!written || err) {
        error = Where(name) + ": " + Reason(err);
        ::unlinkat(fd_, name.c_str(), 0);
        return false;
    }
    return true;
}

bool SafeDirectory::WriteAtomic(const std::string& name, const void* data, std::size_t size,
                                std::string& error, bool refuseLink) const {
    if (!CheckName(name, error)) return false;
    mode_t mode = NewFileMode();
    struct stat st {};
    if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(st.st_mode)) {
            error = Where(name) + ": is a folder";
            return false;
        }
        // With `refuseLink` false the write goes on, and the rename replaces the link itself, not
        // the file it points to.
        if (S_ISLNK(st.st_mode) && refuseLink) {
            error = Where(name) + ": refusing to write through a symbolic link";
            return false;
        }
        // A replaced regular file passes its permission bits on to the new one; otherwise the
        // default mode is used.
        if (S_ISREG(st.st_mode)) mode = st.st_mode & 07777;
    }
    // A hidden name of bounded length; the random part makes it unguessable, so no other
    // writer (another run sharing the folder, or someone planting a link) can meet it.
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Cutting the name to 200 keeps the whole at 1 + 200 + 1 + 16 + 4 = 222 bytes at most,
        // below the 255 that ValidName allows.
        const std::string temp = "." + name.substr(0, 200) + "." + RandomSuffix() + ".tmp";
        const int fd =
            ::openat(fd_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            error = Where(name) + ": cannot create a temporary file: " + Reason(errno);
            return false;
        }
        int err = 0;
        bool ok = WriteAll(fd, data, size, err);
        // The file is created as 0600 so that other users cannot open it half-written, and gets
        // its final mode once the data is in. Unlike the mode given to openat(), this one is not
        // reduced by the umask.
        if (ok && ::fchmod(fd, mode) != 0) {
            ok = false;
            err = errno;
        }
        if (::close(fd) != 0 && ok) {
            ok = false;
            err = errno;
        }
        // The rename puts the finished file in place in one step: a reader opening the name gets
        // the old content or the new, and a failure up to here leaves the old file as it was.
        if (ok && ::renameat(fd_, temp.c_str(), fd_, name.c_str()) != 0) {
            ok = false;
            err = errno;
        }
        if (!ok) {
            ::unlinkat(fd_, temp.c_str(), 0);
            error = Where(name) + ": " + Reason(err);
        }
        return ok;
    }
    error = Where(name) + ": cannot create a temporary file";
    return false;
}

bool SafeDirectory::Append(const std::string& name, std::string_view data,
                           std::string& error) const {
    FileHandle file = OpenAppend(name, error);
    return file && file.Write(data, error);
}

FileHandle SafeDirectory::OpenAppend(const std::string& name, std::string& error) const {
    const int fd = OpenRegular(name, O_WRONLY | O_APPEND | O_CREAT, error);
    if (fd < 0) return {};
    // Writes must block like any file write; O_NONBLOCK only kept the open from waiting.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return FileHandle(fd, Where(name));
}

bool SafeDirectory::Rename(const std::string& from, const std::string& to,
                           std::string& error) const {
    if (!CheckName(from, error) || !CheckName(to, error)) return false;
    // An existing file at `to` is replaced without notice.
    if (::renameat(fd_, from.c_str(), fd_, to.c_str()) != 0) {
        error = Where(to) + ": " + Reason(errno);
        return false;
    }
    return true;
}

bool SafeDirectory::Remove(const std::string& name, std::string& error) const {
    if (!CheckName(name, error)) return false;
    // unlinkat() needs AT_REMOVEDIR for a folder, which must then be empty. An entry that is
    // already gone counts as removed.
    const int flags = Stat(name).kind == EntryKind::Folder ? AT_REMOVEDIR : 0;
    if (::unlinkat(fd_, name.c_str(), flags) != 0 && errno != ENOENT) {
        error = Where(name) + ": " + Reason(errno);
        return false;
    }
    return true;
}

bool SafeDirectory::RemoveTree(const std::string& name, std::string& error) const {
    if (!CheckName(name, error)) return false;
    const EntryInfo info = Stat(name);
    if (info.kind == EntryKind::Missing) return true;
    if (info.kind != EntryKind::Folder) return Remove(name, error);
    const int fd = ::openat(fd_, name.c_str(), kDirFlags);
    if (fd < 0) {
        error = Where(name) + ": " + Reason(errno);
        return false;
    }
    // Depth starts at 1, so with the limit of 64 the named folder and 63 levels below it can be
    // emptied. After a failure the entries already removed stay removed.
    if (!EmptyFolder(fd, Where(name), 1, error)) return false;
    if (::unlinkat(fd_, name.c_str(), AT_REMOVEDIR) != 0) {
        error = Where(name) + ": " + Reason(errno);
        return false;
    }
    return true;
}

}  // namespace Engine

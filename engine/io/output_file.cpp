#include "quvex/output_file.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <random>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace quvex::io {

std::string describeWriteError(int error) {
    if (error == ENOSPC) return std::string("the disk is full (") + std::strerror(error) + ")";
    if (error == EDQUOT)
        return std::string("the disk quota is used up (") + std::strerror(error) + ")";
    return std::strerror(error);
}

namespace {

namespace fs = std::filesystem;

constexpr int kNameAttempts = 16;
constexpr int kMaxLinkHops = 40;

std::string why(int error) {
    return describeWriteError(error);
}

std::uint64_t kernelRandomBits() {
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, 0) == static_cast<ssize_t>(sizeof bits)) return bits;
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
}

// The file a project save writes: the target itself, or for a symbolic link
// the file it names (followed link by link, relative links from their folder).
// Only the user's own links are followed: a link someone else planted in a
// shared folder (a companion file's name, say) would send the save into a
// file of the user's choosing, so it is refused.
std::string writtenThrough(const std::string& path, std::string& failure) {
    fs::path at(path);
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at.string();
        if (st.st_uid != ::geteuid()) {
            failure = "cannot write " + path + ": " + at.string() +
                      " is a symbolic link of another user";
            return {};
        }
        std::error_code ec;
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) break;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    failure = "cannot follow the symbolic link " + path;
    return {};
}

// What the target is now: whether it exists as a regular file and its
// permission bits; a read-only file or another kind of file is refused.
struct Target {
    bool exists = false;
    mode_t mode = 0666;
};

bool inspect(const std::string& path, Durability durability, Target& target,
             std::string& failure) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;
        failure = "cannot look at " + path + ": " + why(errno);
        return false;
    }
    // A link in the place of a swapped file is replaced by the file; a folder,
    // device or pipe is never replaced.
    if (S_ISLNK(st.st_mode) && durability == Durability::swapped) return true;
    if (!S_ISREG(st.st_mode)) {
        failure = "cannot replace " + path + ": it is not a regular file";
        return false;
    }
    if ((st.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        failure = "cannot replace " + path + ": the file is read-only";
        return false;
    }
    target.exists = true;
    target.mode = st.st_mode & 0777;
    return true;
}

std::string folderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

std::string baseOf(const std::string& path) { return fs::path(path).filename().string(); }

// The folder of the target, opened once: the temporary is created, renamed
// and removed relative to it, so that a folder link swapped after this point
// cannot send the file elsewhere.
struct Folder {
    explicit Folder(const std::string& path) : name(folderOf(path)) {
        fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    ~Folder() {
        if (fd >= 0) ::close(fd);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string name;
    int fd = -1;
};

// Creates the temporary file: never through a link, never an existing name.
int createTemporary(const Folder& folder, const std::string& path, const Target& target,
                    const WriteOptions& options, std::string& temp, std::string& failure) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::uint64_t bits = options.randomBits ? options.randomBits() : kernelRandomBits();
        temp = temporaryName(bits);
        const int fd = ::openat(folder.fd, temp.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, target.mode);
        if (fd >= 0) {
            if (target.exists && ::fchmod(fd, target.mode) != 0) {
                failure = "cannot set the permissions of " + folder.name + "/" + temp + ": " + why(errno);
                ::close(fd);
                ::unlinkat(folder.fd, temp.c_str(), 0);
                return -1;
            }
            return fd;
        }
        if (errno != EEXIST) {
            failure = "cannot create a temporary file for " + path + " in " + folder.name + ": " +
                      why(errno);
            return -1;
        }
    }
    failure = "cannot create a temporary file for " + path + " in " + folder.name +
              ": every name tried was taken";
    return -1;
}

std::string writeAll(int fd, std::string_view text, const std::string& temp) {
    const char* at = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t wrote = ::write(fd, at, left);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return "cannot write " + temp + ": " + why(wrote < 0 ? errno : EIO);
        at += wrote;
        left -= static_cast<std::size_t>(wrote);
    }
    return {};
}

// Puts the finished temporary file in the place of `path`. An existing regular
// file is swapped with it in one step and then removed under the temporary's
// name. A plain rename over it would make ext4 write the new file's data to
// disk before the rename and hold the run until the old file's pages are
// written too: about a millisecond per megabyte in every run that replaces
// its outputs. Readers see the old file or the new one either way; what the
// swap gives up is that early write, so after a power cut a report replaced
// moments before may be empty, and the run is made again. Anything else (no
// file yet, a folder, a file system or kernel without the swap) gets the
// plain rename and its errors.
int swapWith(int folder, const std::string& temp, const std::string& name) {
#if defined(SYS_renameat2) && defined(RENAME_EXCHANGE)
    struct stat st {};
    const bool regularFile =
        ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
    if (regularFile && ::syscall(SYS_renameat2, folder, temp.c_str(), folder, name.c_str(),
                                 RENAME_EXCHANGE) == 0) {
        ::unlinkat(folder, temp.c_str(), 0);
        return 0;
    }
#endif
    return ::renameat(folder, temp.c_str(), folder, name.c_str());
}

// The last look before the rename: the file now at the target's name in the
// opened folder (the user's links followed) must not be any file the run or
// save reads or writes besides it. Their identities are taken now, not when
// the caller checked the names.
std::string guardedBy(int folder, const std::string& name, const std::string& path,
                      const std::vector<std::string>& guarded) {
    struct stat now {};
    if (::fstatat(folder, name.c_str(), &now, 0) != 0) return {};
    for (const std::string& other : guarded) {
        struct stat st {};
        if (other.empty() || ::stat(other.c_str(), &st) != 0) continue;
        if (st.st_dev == now.st_dev && st.st_ino == now.st_ino)
            return "cannot write " + path + ": it is the same file as " + other;
    }
    return {};
}

// Flushes the folder so that the rename itself survives a power cut. File
// systems that cannot flush a folder say EINVAL; their rename is as durable
// as they make it.
std::string flushFolder(const Folder& folder) {
    if (::fsync(folder.fd) != 0 && errno != EINVAL)
        return "cannot flush the folder " + folder.name + ": " + why(errno);
    return {};
}

// Writes, flushes when asked and closes; a delayed write error shows at the
// flush or the close, and the target is then not replaced.
std::string fill(int fd, std::string_view text, const std::string& temp, Durability durability) {
    std::string failure = writeAll(fd, text, temp);
    if (failure.empty() && durability == Durability::flushed && ::fsync(fd) != 0)
        failure = "cannot write " + temp + " to disk: " + why(errno);
    if (::close(fd) != 0 && failure.empty()) failure = "cannot write " + temp + ": " + why(errno);
    return failure;
}

} // namespace

std::string temporaryName(std::uint64_t bits) {
    std::array<char, 17> hex{};
    std::snprintf(hex.data(), hex.size(), "%016llx", static_cast<unsigned long long>(bits));
    return std::string(".qx") + hex.data() + ".part";
}

std::string checkReplaceable(const std::string& path, const WriteOptions& options) {
    if (path.empty()) return "no file name was given";
    std::string failure;
    const std::string target =
        options.durability == Durability::flushed ? writtenThrough(path, failure) : path;
    Target now;
    if (!failure.empty() || !inspect(target, options.durability, now, failure)) return failure;
    if (failure = guardedBy(AT_FDCWD, target, path, options.guarded); !failure.empty()) return failure;
    if (::faccessat(AT_FDCWD, folderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return "cannot write " + path + ": its folder " + folderOf(target) + " is not writable (" + why(errno) + ")";
    return {};
}

std::string writeFileAtomically(const std::string& path, std::string_view text,
                                const WriteOptions& options) {
    if (path.empty()) return "no file name was given";
    std::string failure;
    const std::string target =
        options.durability == Durability::flushed ? writtenThrough(path, failure) : path;
    Target now;
    if (!failure.empty() || !inspect(target, options.durability, now, failure)) return failure;
    if (failure = guardedBy(AT_FDCWD, target, path, options.guarded); !failure.empty()) return failure;
    const Folder folder(target);
    if (folder.fd < 0)
        return "cannot create a temporary file for " + target + " in " + folder.name + ": " + why(errno);
    const std::string name = baseOf(target);
    std::string temp;
    const int fd = createTemporary(folder, target, now, options, temp, failure);
    if (fd < 0) return failure;
    failure = fill(fd, text, folder.name + "/" + temp, options.durability);
    if (failure.empty() && options.beforeRename) options.beforeRename();
    if (failure.empty()) failure = guardedBy(folder.fd, name, path, options.guarded);
    if (failure.empty()) {
        const int moved = options.durability == Durability::flushed
                              ? ::renameat(folder.fd, temp.c_str(), folder.fd, name.c_str())
                              : swapWith(folder.fd, temp, name);
        if (moved != 0) failure = "cannot replace " + target + ": " + why(errno);
    }
    if (!failure.empty()) {
        ::unlinkat(folder.fd, temp.c_str(), 0);
        return failure;
    }
    return options.durability == Durability::flushed ? flushFolder(folder) : std::string();
}

FileIdentity::FileIdentity(std::string p) : path(std::move(p)) {
    struct stat st {};
    if (!path.empty() && ::stat(path.c_str(), &st) == 0) {
        exists = true;
        device = st.st_dev;
        inode = st.st_ino;
    }
}

bool sameFile(const FileIdentity& a, const FileIdentity& b) {
    if (a.path.empty() || b.path.empty()) return false;
    if (a.exists && b.exists) return a.device == b.device && a.inode == b.inode;
    // The folders' links resolved: "link/a.qx6o" with link -> . is "a.qx6o".
    std::error_code ec1, ec2;
    const auto pa = fs::weakly_canonical(fs::absolute(a.path, ec1), ec1);
    const auto pb = fs::weakly_canonical(fs::absolute(b.path, ec2), ec2);
    return !ec1 && !ec2 && pa == pb;
}

} // namespace quvex::io

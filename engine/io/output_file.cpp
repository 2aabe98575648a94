#include "quvex/output_file.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace quvex::io {
namespace {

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
int replaceWith(const std::string& temp, const std::string& path) {
#if defined(SYS_renameat2) && defined(RENAME_EXCHANGE)
    struct stat st {};
    const bool regularFile = ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (regularFile && ::syscall(SYS_renameat2, AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(),
                                 RENAME_EXCHANGE) == 0) {
        ::unlink(temp.c_str());
        return 0;
    }
#endif
    return ::rename(temp.c_str(), path.c_str());
}

} // namespace

std::string writeFileAtomically(const std::string& path, std::string_view text) {
    if (path.empty()) return "no file name was given";
    // Unique per process and thread, so parallel runs never share a temporary.
    const std::string temp =
        path + ".part" + std::to_string(::getpid()) + "-" +
        std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return "cannot create " + temp + ": " + std::strerror(errno);
    const char* at = text.data();
    std::size_t left = text.size();
    std::string failure;
    while (left > 0) {
        const ssize_t wrote = ::write(fd, at, left);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            failure = "cannot write " + temp + ": " + std::strerror(wrote < 0 ? errno : EIO);
            break;
        }
        at += wrote;
        left -= static_cast<std::size_t>(wrote);
    }
    // A delayed write error shows at the close: the target is not replaced.
    if (::close(fd) != 0 && failure.empty())
        failure = "cannot write " + temp + ": " + std::strerror(errno);
    if (failure.empty() && replaceWith(temp, path) != 0)
        failure = "cannot replace " + path + ": " + std::strerror(errno);
    if (!failure.empty()) ::unlink(temp.c_str());
    return failure;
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
    std::error_code ec1, ec2;
    const auto pa = std::filesystem::absolute(a.path, ec1).lexically_normal();
    const auto pb = std::filesystem::absolute(b.path, ec2).lexically_normal();
    return !ec1 && !ec2 && pa == pb;
}

} // namespace quvex::io

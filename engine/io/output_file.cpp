#include "quvex/output_file.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <thread>
#include <unistd.h>

namespace quvex::io {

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
    if (failure.empty() && ::rename(temp.c_str(), path.c_str()) != 0)
        failure = "cannot replace " + path + ": " + std::strerror(errno);
    if (!failure.empty()) ::unlink(temp.c_str());
    return failure;
}

} // namespace quvex::io

#include "quvex/file_read.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quvex::io {

BoundedRead readFileBounded(const std::string& path, std::size_t limit) {
    BoundedRead r;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        r.failure = BoundedRead::Failure::CannotOpen;
        r.error = errno;
        return r;
    }
    const auto fail = [&](BoundedRead::Failure failure, int error) {
        ::close(fd);
        r.text.clear();
        r.failure = failure;
        r.error = error;
        return r;
    };
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<unsigned long long>(st.st_size) > limit)
        return fail(BoundedRead::Failure::TooLarge, 0);
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(BoundedRead::Failure::CannotRead, errno);
        if (got == 0) break;
        if (r.text.size() + static_cast<std::size_t>(got) > limit)
            return fail(BoundedRead::Failure::TooLarge, 0);
        r.text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return r;
}

} // namespace quvex::io

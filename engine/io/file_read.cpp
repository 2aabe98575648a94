#include "quvex/file_read.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quvex::io {
namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A symbolic link another user placed in a folder that others may write to
// (the sticky, shared kind such as /tmp) is not followed: its owner, not the
// reader, chose what it points at. Links owned by the reader or by the
// folder's owner are followed as before.
bool isForeignLink(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return false;
    struct stat folder {};
    if (::stat(folderOf(path).c_str(), &folder) != 0) return false;
    const bool shared = (folder.st_mode & (S_IWOTH | S_IWGRP)) != 0;
    return shared && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid;
}

} // namespace

BoundedRead readFileBounded(const std::string& path, std::size_t limit) {
    BoundedRead r;
    if (isForeignLink(path)) {
        r.failure = BoundedRead::Failure::ForeignLink;
        return r;
    }
    // Without waiting: opening a named pipe for reading would otherwise block
    // until some writer appears.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        r.error = errno;
        r.failure = BoundedRead::Failure::CannotOpen;
        if (errno == EISDIR) {
            r.failure = BoundedRead::Failure::NotRegular;
            r.kind = "a folder";
        }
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
    if (::fstat(fd, &st) != 0) return fail(BoundedRead::Failure::CannotRead, errno);
    if (!S_ISREG(st.st_mode)) {
        r.kind = kindOf(st.st_mode);
        return fail(BoundedRead::Failure::NotRegular, 0);
    }
    if (static_cast<unsigned long long>(st.st_size) > limit) return fail(BoundedRead::Failure::TooLarge, 0);
    try {
        r.text.reserve(static_cast<std::size_t>(st.st_size));
    } catch (const std::bad_alloc&) {
        return fail(BoundedRead::Failure::CannotRead, ENOMEM);
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(BoundedRead::Failure::CannotRead, errno);
        if (got == 0) break;
        if (r.text.size() + static_cast<std::size_t>(got) > limit)
            return fail(BoundedRead::Failure::TooLarge, 0);
        try {
            r.text.append(buffer, static_cast<std::size_t>(got));
        } catch (const std::bad_alloc&) {
            return fail(BoundedRead::Failure::CannotRead, ENOMEM);
        }
    }
    ::close(fd);
    return r;
}

std::string describeReadFailure(const BoundedRead& read, std::size_t limit) {
    using Failure = BoundedRead::Failure;
    switch (read.failure) {
    case Failure::None: return {};
    case Failure::CannotOpen: return std::string("cannot be opened: ") + std::strerror(read.error);
    case Failure::CannotRead: return std::string("cannot be read: ") + std::strerror(read.error);
    case Failure::TooLarge: return "is larger than " + std::to_string(limit >> 20) + " MB";
    case Failure::NotRegular:
        return "is not a regular file (" + read.kind + ")";
    case Failure::ForeignLink:
        return "is a link another user placed in a shared folder and is not followed";
    }
    return {};
}

} // namespace quvex::io

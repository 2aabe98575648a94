// The front end's readers take a file name: each fuzz input is written to
// one scratch file of the process first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace quvex::fuzz {

// Writes the bytes to the process's scratch file (named with `suffix`) and
// returns its path; the file is removed when the process ends.
inline const std::string& WriteInput(const std::uint8_t* bytes, std::size_t size,
                                     const std::string& suffix) {
    static const std::string path = [&] {
        std::string pattern = "/tmp/quvex-fuzz-XXXXXX";
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) std::abort();
        ::close(fd);
        ::unlink(pattern.c_str());
        std::string p = pattern + suffix;
        static std::string removed = p;
        std::atexit([] { std::remove(removed.c_str()); });
        return p;
    }();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0 && std::fwrite(bytes, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

} // namespace quvex::fuzz

// Reading a whole file with a bound on its size: refused by its size first,
// then while reading, so that a device or pipe without end is refused too.
// The engine and the desktop program read their input files through it and
// word their own messages from the outcome.
#pragma once

#include <cstddef>
#include <string>

namespace quvex::io {

struct BoundedRead {
    enum class Failure { None, CannotOpen, CannotRead, TooLarge };
    std::string text;                  // the whole file when failure is None
    Failure failure = Failure::None;
    int error = 0;                     // errno of an open or read that failed
};

BoundedRead readFileBounded(const std::string& path, std::size_t limit);

} // namespace quvex::io

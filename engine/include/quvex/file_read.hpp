// Reading a whole file with a bound on its size: refused by its size first,
// then while reading. Only a regular file is read: the file is opened without
// waiting (so that a named pipe with no writer cannot hold the reader) and
// refused when it is a pipe, a device or a folder. In a folder that others may
// write to (such as /tmp), a symbolic link owned by another user is not
// followed. The engine and the desktop program read their input files through
// it and word their own messages from the outcome.
#pragma once

#include <cstddef>
#include <string>

namespace quvex::io {

struct BoundedRead {
    enum class Failure { None, CannotOpen, CannotRead, TooLarge, NotRegular, ForeignLink };
    std::string text;                  // the whole file when failure is None
    Failure failure = Failure::None;
    int error = 0;                     // errno of an open or read that failed
    std::string kind;                  // "a named pipe", "a device", ... when NotRegular
};

BoundedRead readFileBounded(const std::string& path, std::size_t limit);

// The reason of a failed read in the program's words, for messages:
// "cannot be opened: No such file or directory", "is not a regular file
// (a named pipe)", ... Empty when the read succeeded.
std::string describeReadFailure(const BoundedRead& read, std::size_t limit);

} // namespace quvex::io

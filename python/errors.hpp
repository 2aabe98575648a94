// The failures of the scripting layer, each raised in Python as its own
// built-in exception (module.cpp).
#pragma once

#include <stdexcept>

namespace quvex::python {

// A file that does not exist (FileNotFoundError).
struct FileMissing : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A file that holds something this program cannot take, or a value refused
// before writing or running; the message names the file and line or the
// field (ValueError).
struct BadValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A file that could not be written or read (OSError).
struct FileFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace quvex::python

// Files are written completely or not at all: the text goes to a temporary
// file beside the target, which then replaces the target.  The engine writes
// its report and plot file so; the runner its summary.  Neither may replace a
// file a run reads, whatever the spelling of its path.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace quvex::io {

// Returns an empty string on success, else why the file could not be written.
std::string writeFileAtomically(const std::string& path, std::string_view text);

// What names a file: its device and inode when it exists (looked up once),
// else its path.
struct FileIdentity {
    explicit FileIdentity(std::string path);

    std::string path;
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
};

// Whether two paths name one file: the same device and inode when both exist,
// else the same absolute path. An empty path names no file.
bool sameFile(const FileIdentity& a, const FileIdentity& b);

} // namespace quvex::io

// Files are written completely or not at all: the text goes to a temporary
// file beside the target, which then takes the target's place.  The engine
// writes its report and plot file so, the runner its summary, the desktop
// program its project files.  Neither may replace a file a run reads,
// whatever the spelling of its path.
//
// The target's folder is opened once; the temporary is created, renamed and
// removed relative to that handle, so a folder link swapped meanwhile cannot
// send the file elsewhere. The temporary file is created in the target's folder, exclusively and never
// through a symbolic link (O_CREAT | O_EXCL | O_NOFOLLOW), under a name of 64
// random bits, ".qx" + 16 hex digits + ".part", so that a name planted in a
// shared folder is never written through and a target name of any length the
// file system allows can be saved.  It takes the replaced file's permission
// bits.  A read-only target is refused and kept.
//
// What a crash can leave:
// - `Durability::swapped` (the engine's report and plot data file, the
//   summary): the new file is swapped in without a flush.  Readers see the old
//   file or the new one, never a mix; after a power cut or a kernel crash
//   shortly after the swap the file may be empty or hold the old text, and the
//   run is made again.  A process crash leaves the old file or the new one.
// - `Durability::flushed` (project files): the new file is flushed to disk
//   (fsync) before it is renamed in, and the folder is flushed after, so after
//   a power cut the file holds the old text or the new one.  A target that is
//   a symbolic link of the user's own is written through: the link stays and
//   the file it names gets the text (another user's link is refused).  A stray temporary ".qx…part" may be left by a crash.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace quvex::io {

enum class Durability {
    swapped, // swapped in without a flush; a symbolic link is replaced by the file
    flushed, // flushed, renamed in, folder flushed; a link of the user's own is written through
};

struct WriteOptions {
    Durability durability = Durability::swapped;
    // The random bits of the temporary names; empty takes them from the
    // kernel.  Tests set it to know the names in advance.
    std::function<std::uint64_t()> randomBits;
    // The other files of the run or save (its inputs and companions): the
    // target is refused when, just before it is renamed in, it is one of them
    // by device and inode (links followed), whatever names led there.
    std::vector<std::string> guarded;
    // Called after the temporary is written, before that last look and the
    // rename; tests use it to change the folder in between.
    std::function<void()> beforeRename;
};

// Returns an empty string on success, else why the file could not be written;
// on failure the target is as it was and no temporary is left.
std::string writeFileAtomically(const std::string& path, std::string_view text,
                                const WriteOptions& options = {});

// The checks of writeFileAtomically made without writing: the target can be
// replaced (a regular file, not read-only, in a writable folder, not one of
// `options.guarded`). Returns an empty string or why not. A save of several
// files checks them all first, so that a refusal leaves every file as it was.
std::string checkReplaceable(const std::string& path, const WriteOptions& options = {});

// The reason a write failed with `error` (an errno value) in plain words: a
// full disk or used-up quota said so, the system's text after.
std::string describeWriteError(int error);

// The name of the temporary file for the random bits `bits`: ".qx" followed by
// the bits as 16 hex digits and ".part".
std::string temporaryName(std::uint64_t bits);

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
// else the same absolute path with the links of its folders resolved. An
// empty path names no file.
bool sameFile(const FileIdentity& a, const FileIdentity& b);

} // namespace quvex::io

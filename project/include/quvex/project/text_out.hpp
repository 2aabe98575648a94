// Number formats of the project's text files ("." whatever the locale; no
// process-wide setting is consulted or changed) and a text file that is
// written completely or not at all.
#pragma once

#include <string>
#include <vector>

namespace quvex {

// General number format: the shortest text holding `digits` significant
// digits, exponent form "1E-5" / "1E20" for very small or large values.
std::string FormatGeneral(long double value, int digits);

// Exponent notation with `digits` significant digits and at least `expDigits`
// exponent digits: FormatExp(12.5, 3, 2) = "1.25E+01", FormatExp(12.5, 3, 1) = "1.25E+1".
std::string FormatExp(double value, int digits, int expDigits);

// Fixed notation with `decimals` decimals: FormatFixed(0.2865, 3) = "0.287".
std::string FormatFixed(double value, int decimals);

// Collects the text of a file and puts it in place in one step: the text is
// written to a temporary file in the same folder, flushed to disk, and renamed
// over the file; the folder is then flushed, so that after a power cut the
// file holds the old text or the new one.  The file keeps its permission bits,
// a symbolic link is written through, a read-only file is refused.  A failure
// leaves the earlier file untouched and raises EInOutError saying why.
class TAtomicTextFile {
public:
    explicit TAtomicTextFile(std::string path) : path_(std::move(path)) {}
    std::string& Text() { return text_; }
    TAtomicTextFile& operator<<(const std::string& s) {
        text_ += s;
        return *this;
    }
    // Files this one must not be (a project's data file for its CPT file): the
    // commit is refused when, just before its rename, the target is one of them.
    void Guard(std::vector<std::string> others) { guarded_ = std::move(others); }
    // Why the commit would be refused now (read-only, not a regular file, one
    // of the guarded files), or an empty string; nothing is written.
    std::string Check() const;
    void Commit() const;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string text_;
    std::vector<std::string> guarded_;
};

} // namespace quvex

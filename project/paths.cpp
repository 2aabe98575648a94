/*
 * Path helpers used before handing a project to the analysis program. They swap a file's
 * extension, refuse paths that program cannot be given, and spell out control characters so a
 * message about such a path stays on one line.
 */
#include "quvex/project/paths.hpp"

#include <filesystem>

namespace quvex {

// std::filesystem replaces the extension, or appends one if there is none: with ".cpt", "a/p.qx6d"
// becomes "a/p.cpt" and "a/p" becomes "a/p.cpt".
std::string ChangeFileExt(const std::string& path, const std::string& ext) {
    std::filesystem::path p(path);
    p.replace_extension(ext);
    return p.string();
}

std::optional<std::string> PathProblem(const std::string& path) {
    // Control characters are checked first, so the trailing-blank message below can quote the path
    // without escaping it; a tab counts here too.
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7f)
            return "The path \"" + EscapedText(path) + "\" holds a line break or another " +
                   "control character, which the analysis program cannot be given. Please save " +
                   "the project under a name and in a folder without one.";
    // The hand-off to the analysis program ends each name at its last
    // non-blank character: "p.qx6d " would be run as another file, "p.qx6d".
    if (!path.empty() && path.back() == ' ')
        return "The path \"" + path + "\" ends in a blank, which the analysis program cannot be " +
               "given (it would read \"" + path.substr(0, path.find_last_not_of(' ') + 1) +
               "\" instead). Please save the project under a name without a trailing blank.";
    return std::nullopt;
}

std::string EscapedText(const std::string& text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            // Any other control byte becomes two upper-case hex digits: byte 0x07 gives "\x07".
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else out += static_cast<char>(c);
    }
    return out;
}

} // namespace quvex

// Names of a project's files.
#pragma once

#include <optional>
#include <string>

namespace quvex {

// The path with its extension replaced (ext with its dot, e.g. ".qx6p").
std::string ChangeFileExt(const std::string& path, const std::string& ext);

// The path handed to the engine one per line of names.dat: a path holding a
// line break or another control character would shift those lines, and one
// ending in a blank would lose the blank (the engine trims it).  The message
// naming such a path, or nothing when the path can be carried.
std::optional<std::string> PathProblem(const std::string& path);
// The text with control characters written as \n, \r, \t or \xHH.
std::string EscapedText(const std::string& text);

} // namespace quvex

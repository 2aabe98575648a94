// The hand-off file "names.dat": the caller's version text and the paths of
// the data file, report, plot data file and CPT file, one per line.
//
// Guarantee: every line holds exactly one name and no name holds a line
// break, carriage return or other control character.  The desktop program
// refuses to save (and so to run) a project whose path holds one, and this
// reader refuses such a line (a stray control character would otherwise let
// one path pass for another, and the report be written over any file).  A
// single carriage return ending a line is the line end of a file written on
// Windows, not part of the name.
#pragma once

#include <quvex/engine.hpp>

#include <iosfwd>

namespace quvex {

struct NamesFile {
    std::string version;
    RunFiles files;
    // False when a line after the version line was missing: the names are then
    // asked for on the console.
    bool complete = false;
    // Set when a line holds a control character: nothing may be run.
    std::string problem;
};

// Reads the hand-off file; line widths are 12 (version) and 255 (paths),
// trailing blanks are not part of a name.
NamesFile readNamesFile(std::istream& in);

// Asks for the data file, report and plot data file names on the console.
// Returns false when the console gives no answer.
bool askFileNames(NamesFile& names, std::istream& in, std::ostream& out);

} // namespace quvex

// The CPT companion file (.cpt) read as the engine reads it: the unit flag and
// the point count NC (0-1000), then NC records "depth qc", each on a line of
// its own (a record may run on over further lines; what follows its values on
// its last line is ignored).  Blanks, tabs and commas separate values.
#pragma once

#include <string>
#include <vector>

namespace quvex::python {

struct CptPoint {
    double depth = 0; // ft or m
    double qc = 0;    // ksf or kPa
};

inline constexpr int kMaxCptPoints = 1000;

// The points of `text` (qc in psf for English projects, returned in ksf).
// Throws BadValue naming `fileName` and the line for anything else: a missing
// or malformed value, a count out of range, a value that is not finite.
std::vector<CptPoint> readCptText(const std::string& text, const std::string& fileName,
                                  int unitSystem);

} // namespace quvex::python

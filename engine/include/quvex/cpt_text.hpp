// The CPT file (.cpt) as written, for every program that reads one: record 1
// holds the unit flag (1: depths in ft and qc in psf; 2: m and kPa) and the
// point count, and may go on with the values per point (2, or 3 when each
// point carries the pore pressure u2 behind the cone) and the cone's net area
// ratio; then one record per point: depth, qc and, with 3 values, u2. Depths
// go down the file (a depth may repeat); each value is checked against its
// valid range. After the points, a file made from a contractor's sounding may
// name it: a line "SOUNDING name" and a line "SOURCE file" (the AGS4 or GEF
// file it was imported from). The readers convert the points to their own
// units.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quvex::io {

struct CptReading {
    double depth = 0; // ft or m, as the unit flag says
    double qc = 0;    // psf or kPa
    double u2 = 0;    // as qc; 0 when the file gives none
};

struct CptText {
    int unitFlag = 1;
    bool hasPorePressure = false;
    double coneAreaRatio = 0.8;
    std::vector<CptReading> points;
    std::string soundingName; // empty when the file names none
    std::string sourceFile;
};

// Throws InputError naming the file, line, item and value of the first fault.
CptText parseCptText(std::string_view text, const std::string& fileName);

} // namespace quvex::io

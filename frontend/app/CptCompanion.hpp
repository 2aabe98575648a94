// The CPT companion file (.cpt) beside a data file: the project's cone data
// as the engine reads them.  Record 1 holds the unit flag (1 English, 2 S.I.)
// and the point count; then one record per point, depth and cone resistance
// (ft and psf for English, m and kPa for S.I.).  Records are free-format:
// values are separated by blanks, tabs or commas, a record may go on over
// further lines, and what is left on its last line is ignored.
#pragma once

#include <string>

#include "DataUnit.hpp"

namespace quvex {

// Significant digits written for each CPT number: enough to read back every
// value held (float precision and more), never fewer than the 3 of a plain
// "1.25E+01", trailing zeros beyond those dropped.
inline constexpr int kCptMinDigits = 3;
inline constexpr int kCptMaxDigits = 10;

// A CPT number in the companion file's exponent layout with as few digits
// (3 to 10) as give back the value to 10 significant digits:
// 12.5 -> "1.25E+01", 12.37 -> "1.237E+01", 0 -> "0.00E+00".
std::string CptNumberText(double value);

// Reads the companion file at `path` into the project's cone data
// (MotionInput curve 0 and CptPointCount), converting English cone
// resistance from psf to the ksf held, and converting depths and cone
// resistance when the file's unit flag differs from the project's unit
// system.  The CPT dialog then names the file as the source of the points.
// On any failure the project's cone data are left empty and the result
// names the file, line and item.
TReadResult ReadCptCompanion(TProject& project, const std::string& path);

} // namespace quvex

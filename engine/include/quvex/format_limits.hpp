// The most the project's files hold, for every program that reads or writes
// them: counts beyond these are refused before any memory is spent on them.
#pragma once

#include <cstddef>

namespace quvex::format {

// Every input file is read whole, and refused above this size.
inline constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// The data file (.qx6d): soil layers (two soil points each), depths of extra
// t-z curves, rows of the cross-section table.
inline constexpr int kMaxLayers = 40;
inline constexpr int kMaxSoilPoints = 2 * kMaxLayers;
inline constexpr int kMaxExtraTzDepths = 100;
inline constexpr int kMaxAreaRows = 100;
// A project's title, designer and job number are one line each of at most
// this many characters; the report prints the first kReportTitleLength.
inline constexpr int kTitleLength = 80;
inline constexpr int kReportTitleLength = 72;

// The CPT file (.cpt). Field soundings read every 1 to 2 cm: 100,000 points
// cover 1 km at 1 cm.
inline constexpr int kMaxCptPoints = 100000;

// The plot data file (.qx6p): a count above these marks a damaged file.
// Rows of a method's table, one per depth printed; t-z curves, one per
// segment of the pile and extra depth; points of one curve.
inline constexpr int kMaxPlotRows = 100000;
inline constexpr int kMaxPlotTzCurves = 100000;
inline constexpr int kMaxCurvePoints = 100000;
// The methods of one run: nine of the data file's method record and the
// unified CPT-based method.
inline constexpr int kMethodCount = 10;

} // namespace quvex::format

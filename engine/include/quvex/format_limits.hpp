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

// A run cuts the soil profile into at most this many segments of one
// increment each; more stop the run.
inline constexpr int kMaxSegments = 500;

// The plot data file (.qx6p): a count above these marks a damaged file, as
// the engine never writes more.
// Rows of a method's table, one per depth printed: the embedded pile is no
// longer than the profile, so it has at most one increment point more than
// the profile has segments.
inline constexpr int kMaxPlotRows = kMaxSegments + 1;
// t-z curves: three per interval between two soil points (its top, bottom and
// middle); those at the depths asked for: one per depth.
inline constexpr int kMaxPlotTzCurves = 3 * (kMaxSoilPoints - 1);
inline constexpr int kMaxPlotExtraTzCurves = kMaxExtraTzDepths;
// Points of one curve.
inline constexpr int kMaxCurvePoints = 100000;
// The methods of one run: nine of the data file's method record and the
// unified CPT-based method.
inline constexpr int kMethodCount = 10;

} // namespace quvex::format

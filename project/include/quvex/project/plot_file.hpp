// The plot data file (.qx6p) the engine writes beside its report, read into
// plain values: the capacity rows of every reported method, the t-z curves,
// the load distribution, the load-settlement curve and the t-z curves at the
// depths asked for. The one reader of the file for the desktop program, the
// Python module, the runner's commands and the tests.
//
// Numbers are read word by word (line ends separate words like blanks); the
// counts come from the file and are bounded by quvex/format_limits.hpp, so a
// count beyond what the engine writes marks a damaged file. Nothing may follow
// the last section.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <quvex/project/error.hpp>

namespace quvex::project {

// Each t-z curve has this many points; the load distribution and the
// load-settlement curve come for this many assumed tip movements.
inline constexpr int kTzCurvePoints = 10;
inline constexpr int kTipMovementCases = 9;

// One row of a method block: the capacities at one penetration. English runs
// write ft, kips and ksf; S.I. runs m, kN and kPa.
struct PlotCapacityRow {
    double penetration = 0;
    double skinFriction = 0; // total down to the penetration
    double tip = 0;          // end bearing, or the self weight in tension
    double ultimate = 0;
    double unitSkinFriction = 0;
};

// One point of a t-z curve: unit load transfer t (psi or kPa) at movement z
// (in. or m).
struct PlotTzPoint {
    double t = 0;
    double z = 0;
};

struct PlotTzCurve {
    int number = 0;   // as the report numbers it
    double depth = 0; // below the ground, ft or m
    std::array<PlotTzPoint, kTzCurvePoints> points{};
};

// One pile segment of the load distribution at one assumed tip movement.
struct PlotSegment {
    double depth = 0;    // of the segment middle below the pile head, ft or m
    double load = 0;     // average load of the segment, kips or kN
    double movement = 0; // of the segment middle, in. or m
};

// One point of the load-settlement curve (the origin is not written).
struct PlotSettlement {
    double load = 0, settlement = 0;     // at the pile head
    double tipLoad = 0, tipMovement = 0; // at the pile tip
};

struct PlotData {
    int unitSystem = 1;     // 1 English, 2 S.I.
    int transferMethod = 0; // 1-10: the method of the unit load transfers (the governing one)
    int rowsPerBlock = 0;   // rows of each method block and segments of each load distribution
    // One block per reported method, in the order of the report.
    std::vector<std::vector<PlotCapacityRow>> methodBlocks;
    // In the order written: the segment points below the ground.
    std::vector<PlotTzCurve> tzCurves;
    // Per assumed tip movement, smallest first; each from the tip segment up.
    std::array<std::vector<PlotSegment>, kTipMovementCases> loadDistribution;
    std::array<PlotSettlement, kTipMovementCases> loadSettlement{};
    // The section of the t-z curves at the depths asked for is there (a run
    // asked for at least one depth); it lists the depths within the soil.
    bool hasExtraTzCurves = false;
    std::vector<PlotTzCurve> extraTzCurves;
    // First line (1-based) of each section in the file; 0 for one not there.
    struct FirstLines {
        int tzCurves = 0, loadDistribution = 0, loadSettlement = 0, extraTzCurves = 0;
    } firstLine;
};

// Reads the text of a plot data file; `fileName` names it in errors. An empty
// text (a run that stopped at one of its checks) is refused like a damaged one.
Expected<PlotData> readPlotText(std::string_view text, const std::string& fileName);

// Reads the plot data file at `path` (at most format::kMaxFileBytes).
Expected<PlotData> readPlotFile(const std::string& path);

} // namespace quvex::project

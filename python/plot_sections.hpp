// The curves of a run, taken from its plot data file text: the t-z curves,
// the load distribution, the load-settlement and tip (Q-w) curves and the
// t-z curves at the depths asked for.
#pragma once

#include <string>
#include <vector>

namespace quvex::python {

struct TzPoint {
    int curve = 0;    // 1-based
    double depth = 0; // of the curve, below the ground
    double z = 0;     // movement
    double t = 0;     // unit load transfer
};

struct DistributionPoint {
    int tipMovementCase = 0; // 1-9: the assumed tip movements, smallest first
    double depth = 0;        // of the segment middle, below the pile head
    double load = 0;         // average load of the segment
    double movement = 0;     // of the segment middle
};

struct SettlementPoint {
    double load = 0, settlement = 0;     // at the pile head
    double tipLoad = 0, tipMovement = 0; // at the pile tip
};

struct PlotSections {
    std::vector<TzPoint> tzCurves;
    std::vector<DistributionPoint> loadDistribution;
    std::vector<SettlementPoint> loadSettlement; // 9 rows, after (0, 0)
    std::vector<TzPoint> extraTzCurves;
};

// Reads the sections after the capacity blocks.  Throws
// std::runtime_error naming the line when the text does not hold them.
PlotSections readPlotSections(const std::string& plotText);

} // namespace quvex::python

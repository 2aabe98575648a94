// Soil layers suggested from an interpreted sounding: readings grouped by
// the program's three soil types, layers thinner than a minimum merged into
// their neighbours, and each layer's values at its top and bottom from a
// straight line fitted over its readings (the profile interpolates linearly
// inside a layer). S.I. units (m, kPa, kN/m3).
#pragma once

#include <vector>

#include "interpretation.hpp"

namespace quvex::sitedata {

// A value at a layer's top and bottom.
struct TopBottom {
    double top = 0;
    double bottom = 0;
};

struct SuggestedLayer {
    int soilType = 1;            // 1 sand, 2 clay, 3 silt
    double top = 0;              // m
    double bottom = 0;           // m
    int readings = 0;            // readings the layer holds
    double meanIc = 0;
    TopBottom effectiveUnitWeight; // kN/m3
    TopBottom frictionAngle;     // degrees (sand and silt; 0 for clay)
    TopBottom su;                // kPa (clay and silt; 0 for sand)
    TopBottom remoldedSu;        // kPa, the sleeve friction (clay)
    TopBottom qc;                // kPa
    TopBottom nq;                // bearing capacity factor of API RP-2A (sand and silt)
};

// Nq of API RP-2A for a friction angle: the table's value (8, 12, 20, 40, 50
// for a soil-pile friction angle of 15, 20, 25, 30, 35 degrees) at the
// largest friction angle of the table not above phi' - 5; 8 below it.
double apiNq(double frictionAngle);

// The layers from the ground level (the top of the first) to the deepest
// reading (the bottom of the last). Boundaries lie midway between the last
// reading of one soil type and the first of the next. While a layer is
// thinner than `minThickness` (m), the thinnest merges into its neighbours:
// into both when they are of one type, else into the one of the nearer mean
// Ic, whose type it takes. Fitted values are held within the range of the
// layer's readings. Throws std::invalid_argument for no readings or a
// minimum thickness outside 0 to 100 m.
std::vector<SuggestedLayer> suggestLayers(const std::vector<Interpreted>& readings, double minThickness);

} // namespace quvex::sitedata

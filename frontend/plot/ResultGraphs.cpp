#include "ResultGraphs.hpp"

namespace quvex {

const std::array<TGraphInfo, grCount>& ResultGraphs() {
    // The settlement graphs' y captions are set when results are read: they
    // follow the unit system and the load direction.
    static const std::array<TGraphInfo, grCount> graphs{{
        {grUnitSkin, "unit-skin-friction", "&Unit Skin Friction vs Depth",
         "Unit Skin Friction vs Depth", "Unit Skin Friction", "F1/L2^2", "Depth", "L2", true, true},
        {grSkin, "skin-friction", "Accumulated &Skin Friction vs Depth",
         "Accumulated Skin Friction vs Depth", "Accumulated Skin Friction", "F1", "Depth", "L2",
         true, true},
        {grTip, "tip-resistance", "&Tip Resistance vs Depth", "Tip Resistance vs Depth",
         "Tip Resistance", "F1", "Depth", "L2", true, true},
        {grTotal, "total-capacity", "Total &Capacity vs Depth", "Total Capacity vs Depth",
         "Total Capacity", "F1", "Depth", "L2", true, true},
        {grLoad, "load-distribution", "Load &Distribution", "Load Distribution", "Axial Load", "F1",
         "Depth", "L2", true, true},
        {grCombined, "combined", "Combined &Plot", "Combined Plot", "Axial Capacity", "F1", "Depth",
         "L2", true, true},
        {grAxial, "load-settlement", "&Axial Load vs Settlement", "Axial Load vs Settlement",
         "Axial Load", "F1", "Settlement", "L", true, false},
        {grTzCurves, "tz-curves", "Internally-Generated t-&z Curves",
         "Internally-Generated t-z Curves", "Displacement, z", "L", "Unit Load Transfer, t",
         "F/L^2", false, false},
        {grExtraTz, "extra-tz-curves", "&Extra t-z curves at User Specified Depths",
         "Extra t-z curves at User Specified Depths", "Displacement, z", "L",
         "Unit Load Transfer, t", "F/L^2", false, false},
        {grQw, "qw-curve", "Internally-Generated &Q-w Curve", "Internally-Generated Q-w Curve",
         "Tip Resistance, Q", "F1", "Tip Movement, w", "L", true, false},
    }};
    return graphs;
}

const TGraphInfo& GraphInfo(TGraph graph) {
    return ResultGraphs()[static_cast<std::size_t>(graph)];
}

std::optional<TGraph> GraphByName(std::string_view name) {
    for (const TGraphInfo& g : ResultGraphs())
        if (name == g.Name) return g.Graph;
    return std::nullopt;
}

} // namespace quvex

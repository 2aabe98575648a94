#include "SuggestedLayers.hpp"

#include <stdexcept>
#include <string>

#include "DataUnit.hpp"
#include "profile_table.hpp"

namespace quvex {
namespace {

// Columns of the layer table D and of the layers' data tables by soil type.
enum { kType = 0, kBottom = 1, kMaxSide = 3, kMaxEnd = 4, kFactorSide = 5, kFactorEnd = 6 };
enum { kUnitWeight = 0, kSandPhi = 1, kSandKo = 3, kSandNq = 4, kSandQc = 5 };
enum { kClaySu = 1, kClayRemolded = 2, kClayQc = 5 };
enum { kSiltPhi = 1, kSiltKo = 3, kSiltSu = 4 };

void setPair(TGridTable& t, int column, sitedata::TopBottom v) {
    t.Column(column).SetFloat(0, v.top);
    t.Column(column).SetFloat(1, v.bottom);
}

void fillLayerData(TGridTable& t, const sitedata::SuggestedLayer& l, double ko) {
    setPair(t, kUnitWeight, l.effectiveUnitWeight);
    switch (l.soilType) {
    case 1:
        setPair(t, kSandPhi, l.frictionAngle);
        setPair(t, kSandKo, {ko, ko});
        setPair(t, kSandNq, l.nq);
        setPair(t, kSandQc, l.qc);
        break;
    case 2:
        setPair(t, kClaySu, l.su);
        setPair(t, kClayRemolded, l.remoldedSu);
        setPair(t, kClayQc, l.qc);
        break;
    default:
        setPair(t, kSiltPhi, l.frictionAngle);
        setPair(t, kSiltKo, {ko, ko});
        setPair(t, kSiltSu, l.su);
        break;
    }
}

} // namespace

double SuggestedKo(bool closedEnd) { return closedEnd ? 1.0 : 0.8; }

void ReplaceSoilLayers(TProject& project, const std::vector<sitedata::SuggestedLayer>& layers) {
    if (layers.empty() || layers.size() > static_cast<std::size_t>(kMaxLayers))
        throw std::invalid_argument("a project holds 1 to " + std::to_string(kMaxLayers) + " soil layers, not " +
                                    std::to_string(layers.size()) + "; raise the least layer thickness");
    const int units = project.Data().UnitSystem;
    const double ko = SuggestedKo(project.Data().ClosedEnd);
    TGridTable& d = project.D();
    d.SetRowCount(static_cast<int>(layers.size()));
    for (int k = 0; k < d.RowCount(); ++k) {
        const sitedata::SuggestedLayer l = sitedata::inUnitSystem(layers[static_cast<std::size_t>(k)], units);
        project.SetSoilType(k, l.soilType);
        d.Cell(kBottom, k).SetFloat(l.bottom);
        d.Cell(kMaxSide, k).SetFloat(0);
        d.Cell(kMaxEnd, k).SetFloat(0);
        d.Cell(kFactorSide, k).SetFloat(1);
        d.Cell(kFactorEnd, k).SetFloat(1);
        TGridTable& values = project.LayerData(k);
        for (int c = 0; c < values.ColumnCount(); ++c)
            for (int row = 0; row < 2; ++row) {
                if (values.Column(c).TypeNumber() == 1) values.Column(c).SetInteger(row, 0);
                else values.Column(c).SetFloat(row, 0);
            }
        fillLayerData(values, l, ko);
    }
    project.UpdateTableColumns();
    project.SetModified(true);
}

void EditSuggestedLayer(std::vector<sitedata::SuggestedLayer>& layers, std::size_t row, std::size_t column,
                        double value, int unitSystem) {
    if (row >= layers.size()) throw std::invalid_argument("no such layer");
    sitedata::SuggestedLayer edited = layers[row];
    sitedata::setProfileValue(edited, column, value, unitSystem);
    if (edited.bottom != layers[row].bottom) {
        const bool last = row + 1 == layers.size();
        if (!(edited.bottom > edited.top) || (!last && !(edited.bottom < layers[row + 1].bottom)))
            throw std::invalid_argument("the bottom must lie below the layer's top and above the next layer's bottom");
        if (!last) layers[row + 1].top = edited.bottom;
    }
    layers[row] = edited;
}

} // namespace quvex

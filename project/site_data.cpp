/*
 * Turns suggested soil layers and cone soundings into a project's layer table and cone data.
 * replaceSoilLayers converts each suggested layer into the project's unit system and places its
 * values in the columns that match its soil type, giving every sand or silt layer the same Ko from
 * the pile's end condition. editSuggestedLayer changes one value of a suggested layer and keeps
 * the layers stacked, and importSounding replaces the project's cone points and the fields that
 * describe where they came from.
 */
#include "quvex/project/site_data.hpp"

#include <stdexcept>
#include <string>

#include "profile_table.hpp"

namespace quvex::project {
namespace {

enum { kUnitWeight = 0, kSandPhi = 1, kSandKo = 3, kSandNq = 4, kSandQc = 5 };
enum { kClaySu = 1, kClayRemolded = 2, kClayQc = 5 };
enum { kSiltPhi = 1, kSiltKo = 3, kSiltSu = 4 };

// Writes one column's top and bottom values; the column number indexes both arrays unchecked, so
// it must lie within them.
void setPair(Layer& layer, int column, sitedata::TopBottom v) {
    layer.top[static_cast<std::size_t>(column)] = v.top;
    layer.bottomValues[static_cast<std::size_t>(column)] = v.bottom;
}

// Fills only the unit weight and the columns of the layer's soil type (type 1 the sand columns,
// type 2 the clay columns, any other the silt columns); every other column keeps the default of a
// new Layer.
Layer layerOf(const sitedata::SuggestedLayer& l, double ko) {
    Layer layer;
    layer.soilType = l.soilType;
    layer.bottom = l.bottom;
    setPair(layer, kUnitWeight, l.effectiveUnitWeight);
    switch (l.soilType) {
    case 1:
        setPair(layer, kSandPhi, l.frictionAngle);
        // Ko is not taken from the suggested layer: the one value given is written at both the top
        // and the bottom.
        setPair(layer, kSandKo, {ko, ko});
        setPair(layer, kSandNq, l.nq);
        setPair(layer, kSandQc, l.qc);
        break;
    case 2:
        setPair(layer, kClaySu, l.su);
        setPair(layer, kClayRemolded, l.remoldedSu);
        setPair(layer, kClayQc, l.qc);
        break;
    default:
        setPair(layer, kSiltPhi, l.frictionAngle);
        setPair(layer, kSiltKo, {ko, ko});
        setPair(layer, kSiltSu, l.su);
        break;
    }
    return layer;
}

} // namespace

// An open end gives 0.8 and a closed end gives 1.0.
double suggestedKo(bool closedEnd) { return closedEnd ? 1.0 : 0.8; }

void replaceSoilLayers(Project& project, const std::vector<sitedata::SuggestedLayer>& layers) {
    // The count is checked before anything is cleared, so a refused list leaves the project's
    // layers as they were; with an empty list or one over kMaxLayers nothing is written.
    if (layers.empty() || layers.size() > static_cast<std::size_t>(kMaxLayers))
        throw std::invalid_argument("a project holds 1 to " + std::to_string(kMaxLayers) +
                                    " soil layers, not " + std::to_string(layers.size()) +
                                    "; raise the least layer thickness");
    const int units = project.data.UnitSystem;
    const double ko = suggestedKo(project.data.ClosedEnd);
    // The old layers are dropped and the table is rebuilt in the list's order, one project layer
    // for each suggested layer.
    project.layers.clear();
    for (const sitedata::SuggestedLayer& l : layers)
        project.layers.push_back(layerOf(sitedata::inUnitSystem(l, units), ko));
}

void editSuggestedLayer(std::vector<sitedata::SuggestedLayer>& layers, std::size_t row,
                        std::size_t column, double value, int unitSystem) {
    if (row >= layers.size()) throw std::invalid_argument("no such layer");
    // The change is made on a copy and stored only after the checks pass, so a refused edit leaves
    // the vector unchanged.
    sitedata::SuggestedLayer edited = layers[row];
    sitedata::setProfileValue(edited, column, value, unitSystem);
    // The depth rules are checked only when the bottom moved. With layers 0–10 and 10–20, a new
    // bottom of 15 for row 0 passes and sets row 1's top to 15. A bottom of 25 or of 0 throws. The
    // negated comparisons also refuse a NaN bottom.
    if (edited.bottom != layers[row].bottom) {
        const bool last = row + 1 == layers.size();
        if (!(edited.bottom > edited.top) || (!last && !(edited.bottom < layers[row + 1].bottom)))
            throw std::invalid_argument(
                "the bottom must lie below the layer's top and above the next layer's bottom");
        // The next layer's top follows the moved bottom, so no gap or overlap opens between the
        // two layers; the last layer has no next layer to move.
        if (!last) layers[row + 1].top = edited.bottom;
    }
    layers[row] = edited;
}

std::vector<CptPoint> soundingConePoints(const sitedata::Sounding& s, int unitSystem,
                                         sitedata::Resistance use) {
    std::vector<CptPoint> points;
    for (const sitedata::DepthValue& p : sitedata::companionPoints(s, unitSystem, use))
        points.push_back({p.depth, unitSystem == 1 ? p.value / 1000.0 : p.value}); // psf to ksf
    return points;
}

std::string soundingLabel(const sitedata::Sounding& s, sitedata::Resistance use) {
    // Only the Qt choice changes the label, adding " (qt)" after the sounding's name.
    return s.name() + (use == sitedata::Resistance::Qt ? " (qt)" : "");
}

void importSounding(Project& project, const sitedata::Sounding& s, sitedata::Resistance use,
                    const std::string& file) {
    // The new points replace all earlier cone data, and the point count is set from them so that
    // the two always agree.
    project.cpt = soundingConePoints(s, project.data.UnitSystem, use);
    project.data.CptPointCount = static_cast<int>(project.cpt.size());
    // Pore pressures of earlier cone data are cleared, so none are left beside points they do not
    // belong to.
    project.data.CptPorePressure.clear();
    project.data.CptSoundingName = soundingLabel(s, use);
    project.data.CptSoundingFile = file;
}

} // namespace quvex::project

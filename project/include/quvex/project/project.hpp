// A project as one plain value: every field as the user entered it, in the
// project's units (1 English: ft, in, psf, ksf for cone data; 2 S.I.: m, mm,
// kPa), the soil layers with their top and bottom values, the depths of extra
// t-z curves, the cross-section rows and the CPT points. The desktop
// program's windows, the Python module and the runner's commands hold it; the
// readers and writers of its files fill and write it.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <quvex/project/program_data.hpp>

namespace quvex::project {

// Values of a layer's top and bottom, by soil type.
enum class LayerValue {
    UnitWeight,
    FrictionAngle,
    BlowCount,
    Ko,
    Nq,
    UndrainedStrength,
    RemoldedStrength,
    PlasticityIndex,
    YieldStressRatio,
    ConeResistance,
    UserSideFriction,
    UserEndBearing
};

// A layer's values sit in eight places, by soil type: sand (unit weight,
// friction angle, blow count, Ko, Nq, qc, user side friction, user end
// bearing), clay (unit weight, Su, remolded Su, PI, YSR, qc, user values),
// silt (unit weight, friction angle, blow count, Ko, Su, -, user values).
inline constexpr int kLayerValueCount = 8;
// The place of `value` for a layer of `soilType` (1 sand, 2 clay, 3 silt), or
// -1 when the value does not apply to that soil.
int layerColumn(LayerValue value, int soilType);
// Whether the place holds a whole number (the blow counts of sand and silt).
bool wholeNumberColumn(int column, int soilType);
// The units string of a place ("F/L2^3", "F1/L2^2"... or "" for a ratio).
const char* layerColumnUnits(int column, int soilType);

struct Layer {
    int soilType = 1;                              // 1 sand, 2 clay, 3 silt
    double bottom = 0;                             // depth of its bottom, ft or m
    double maxSideFriction = 0;                    // 0: no limit
    double maxEndBearing = 0;                      // 0: no limit
    double sideFactor = 1.0;                       // reduction/resistance factor on side friction
    double endFactor = 1.0;                        // reduction/resistance factor on end bearing
    std::array<double, kLayerValueCount> top{};    // values at the top, by place
    std::array<double, kLayerValueCount> bottomValues{}; // values at the bottom
    bool operator==(const Layer&) const = default;
};

struct CptPoint {
    double depth = 0; // ft or m
    double qc = 0;    // ksf or kPa
    bool operator==(const CptPoint&) const = default;
};

// The fewest rows the desktop program's tables hold: a written project holds
// at least this many (of zeros where none were given).
inline constexpr std::size_t kMinLayers = 1, kMinTzDepths = 1, kMinSectionRows = 2;

struct Project {
    TProgramData data;
    std::vector<Layer> layers{Layer{}};
    std::vector<double> tzDepths;
    std::vector<std::pair<double, double>> sectionRows{{0, 0}, {0, 0}}; // distance, area
    std::vector<CptPoint> cpt;
    std::string path; // the file it was read from or last written to; empty when new
};

// Pads the lists to the fewest rows the tables hold (layers, t-z depths,
// cross-section rows), as a project is opened and written.
void ensureMinimumRows(Project& project);

// Converts the scalar part's values (the pile's dimensions, lengths, areas,
// modulus and the pore pressures of the cone data) to the other unit system
// and sets UnitSystem; nothing when the data are in it already.
void switchScalarUnits(TProgramData& data, int unitSystem);

// Converts every value to the other unit system (1 or 2); nothing when the
// project is in it already.
void switchUnits(Project& project, int unitSystem);

} // namespace quvex::project

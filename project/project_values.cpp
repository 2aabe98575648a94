/*
 * Maps each layer value to its place in the sand, clay or silt column layout, gives each place its
 * unit text, and converts a project between the two unit systems. switchUnits hands the scalar
 * pile and cone data to switchScalarUnits first. It then rescales the cone points, each layer's
 * depths and per-column values, the t-z depths and the section rows. Each column's factor comes
 * from that column's unit text for the layer's soil type.
 */
#include "quvex/project/project.hpp"

#include <algorithm>

#include "quvex/project/unit_factors.hpp"

namespace quvex::project {
namespace {

// The place of each value in the sand, clay and silt layouts (-1: none).
struct ColumnRow {
    LayerValue value;
    int sand, clay, silt;
};
constexpr ColumnRow kColumns[] = {
    {LayerValue::UnitWeight, 0, 0, 0},
    {LayerValue::FrictionAngle, 1, -1, 1},
    {LayerValue::BlowCount, 2, -1, 2},
    {LayerValue::Ko, 3, -1, 3},
    {LayerValue::Nq, 4, -1, -1},
    {LayerValue::UndrainedStrength, -1, 1, 4},
    {LayerValue::RemoldedStrength, -1, 2, -1},
    {LayerValue::PlasticityIndex, -1, 3, -1},
    {LayerValue::YieldStressRatio, -1, 4, -1},
    {LayerValue::ConeResistance, 5, 5, -1},
    {LayerValue::UserSideFriction, 6, 6, 6},
    {LayerValue::UserEndBearing, 7, 7, 7},
};

// Units of each place by soil type (sand, clay, silt).
constexpr const char* kUnits[3][kLayerValueCount] = {
    {"F/L2^3", "", "", "", "", "F/L2^2", "F/L2^2", "F/L2^2"},
    {"F/L2^3", "F/L2^2", "F/L2^2", "", "", "F/L2^2", "F/L2^2", "F/L2^2"},
    {"F/L2^3", "", "", "", "F/L2^2", "", "F/L2^2", "F/L2^2"},
};

// Soil types outside 1..3 are pulled to the nearest end, so 0 reads the sand row and 5 the silt
// row of kUnits.
int soilIndex(int soilType) {
    return std::clamp(soilType, 1, 3) - 1;
}

// The product is formed in long double and narrowed back to double once.
void scale(double& v, long double factor) {
    v = static_cast<double>(v * factor);
}

} // namespace

// Any soil type other than 1 or 2 takes the silt place: UndrainedStrength with type 3 gives 4,
// FrictionAngle with type 2 gives -1, and a value missing from kColumns also gives -1.
int layerColumn(LayerValue value, int soilType) {
    for (const ColumnRow& row : kColumns)
        if (row.value == value)
            return soilType == 1 ? row.sand : soilType == 2 ? row.clay : row.silt;
    return -1;
}

// Place 2 holds BlowCount for sand and silt but RemoldedStrength for clay, so only the non-clay
// types make it a whole number.
bool wholeNumberColumn(int column, int soilType) {
    return column == 2 && soilType != 2;
}

const char* layerColumnUnits(int column, int soilType) {
    if (column < 0 || column >= kLayerValueCount) return "";
    return kUnits[soilIndex(soilType)][column];
}

void switchScalarUnits(TProgramData& p, int target) {
    // A target outside 1..2 is clamped, and an equal system returns before any scaling, so calling
    // this again with the same target cannot scale the values twice.
    target = std::clamp(target, 1, 2);
    const int from = p.UnitSystem;
    if (from == target) return;
    p.UnitSystem = target;
    // u2 is held in the units of qc.
    const long double coneStress = ConversionFactor(from, target, "F1/L2^2");
    for (double& u2 : p.CptPorePressure)
        scale(u2, coneStress);
    const bool english = target == 1;
    const long double inchPerMeter = 39.37007874L;
    const long double small = english ? 0.03937007874L : 25.4L;
    const long double length = english ? 3.280839895L : 0.3048L;
    const long double area = english ? inchPerMeter * inchPerMeter : 0.0254L * 0.0254L;
    const long double modulus = english ? 224.8089237L / (inchPerMeter * inchPerMeter)
                                        : 0.00444822199911631L / (0.0254L * 0.0254L);
    for (double* v : {&p.Perimeter, &p.OuterDiameter, &p.InnerDiameter, &p.EndSectionInnerDiameter})
        scale(*v, small);
    for (double* v : {&p.TotalLength, &p.StickupLength, &p.EndSectionLength, &p.ZeroFrictionLength,
                      &p.Increment, &p.ProfileBottomDepth})
        scale(*v, length);
    for (double* v : {&p.TipArea, &p.ConstantArea})
        scale(*v, area);
    scale(p.ElasticModulus, modulus);
}


void ensureMinimumRows(Project& p) {
    if (p.layers.size() < kMinLayers) p.layers.resize(kMinLayers);
    if (p.tzDepths.size() < kMinTzDepths) p.tzDepths.resize(kMinTzDepths, 0.0);
    if (p.sectionRows.size() < kMinSectionRows) p.sectionRows.resize(kMinSectionRows, {0.0, 0.0});
}

void switchUnits(Project& p, int target) {
    target = std::clamp(target, 1, 2);
    // from must be read before switchScalarUnits runs, because that call sets UnitSystem to the
    // target and the check below would then find the two equal.
    const int from = p.data.UnitSystem;
    if (from == target) return;
    switchScalarUnits(p.data, target);
    const long double depth = ConversionFactor(from, target, "L2");
    const long double stress = ConversionFactor(from, target, "F/L2^2");
    const long double coneStress = ConversionFactor(from, target, "F1/L2^2");
    for (CptPoint& pt : p.cpt) {
        scale(pt.qc, coneStress);
        scale(pt.depth, depth);
    }
    for (Layer& layer : p.layers) {
        scale(layer.bottom, depth);
        scale(layer.maxSideFriction, stress);
        scale(layer.maxEndBearing, stress);
        // The factor is looked up per column and per layer because one place holds different
        // quantities in the sand, clay and silt layouts.
        for (int c = 0; c < kLayerValueCount; ++c) {
            const long double f = ConversionFactor(from, target, layerColumnUnits(c, layer.soilType));
            scale(layer.top[static_cast<std::size_t>(c)], f);
            scale(layer.bottomValues[static_cast<std::size_t>(c)], f);
        }
    }
    for (double& d : p.tzDepths)
        scale(d, depth);
    const long double area = ConversionFactor(from, target, "L^2");
    for (auto& [distance, a] : p.sectionRows) {
        scale(distance, depth);
        scale(a, area);
    }
}

} // namespace quvex::project

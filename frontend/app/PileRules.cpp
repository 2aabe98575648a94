#include "PileRules.hpp"

#include "SoilRules.hpp"

#include <cmath>
#include <limits>

namespace quvex {

bool CircularSectionOf(int materialType, bool concreteCircular) {
    switch (materialType) {
    case ptHPile:
        return false;
    case ptConcrete:
        return concreteCircular;
    default:
        return true;
    }
}

double SectionArea(int materialType, bool circularSection, double outerDiameter,
                   double innerDiameter, double tipArea, int unitSystem) {
    constexpr double kPi = 3.1416;
    if (materialType == ptHPile || (materialType == ptConcrete && !circularSection))
        return tipArea;
    double area = materialType == ptSteelPipe
                      ? (outerDiameter * outerDiameter - innerDiameter * innerDiameter) * kPi / 4
                      : outerDiameter * outerDiameter * kPi / 4;
    if (unitSystem == 2) area = area / 1000 / 1000; // mm² to m²
    return area;
}

double TypicalModulus(int materialType, int unitSystem) {
    const bool si = unitSystem == 2;
    switch (materialType) {
    case ptSteelPipe:
    case ptHPile:
    case ptTaperedMonotube:
        return si ? 200e6 : 29e6;
    case ptConcrete:
        return si ? 27.6e6 : 4e6;
    case ptTimber:
        return si ? 11e6 : 1.6e6;
    default:
        return 0;
    }
}

bool TaperOffered(int materialType, bool fhwaSelected) {
    const bool tapered = materialType == ptTimber || materialType == ptStepTaper ||
                         materialType == ptUniformTaper || materialType == ptTaperedMonotube;
    return tapered && fhwaSelected;
}

TCircularOffer CircularOffer(int materialType, bool closedEnd) {
    TCircularOffer offer;
    offer.InnerDiameter = materialType == ptSteelPipe;
    offer.EndSection = offer.InnerDiameter && !closedEnd;
    offer.PlugGroup = offer.EndSection;
    return offer;
}

bool SiltKept(const std::array<bool, kMethodCount + 1>& selected) {
    for (int m = 1; m <= kMethodCount; ++m)
        if (selected[static_cast<std::size_t>(m)] != (m == 2)) return false;
    return true;
}

int SiltToSand(TProject& project) {
    int turned = 0;
    for (int layer = 0; layer < project.LayerCount(); ++layer)
        if (project.SoilType(layer) == stSilt) {
            ChangeSoilType(project, layer, stSand);
            ++turned;
        }
    return turned;
}

int RoundedPrintInterval(long double entered) {
    if (!std::isfinite(static_cast<double>(entered))) return 1;
    const long double rounded = std::round(entered);
    if (rounded <= 0) return 0;
    if (rounded >= static_cast<long double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

double ShownIncrement(double increment) {
    return increment < 0.000001 ? 1.0 : increment;
}

} // namespace quvex

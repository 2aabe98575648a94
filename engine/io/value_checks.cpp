#include "quvex/value_checks.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace quvex::checks {
namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();
constexpr Bound kIn = Bound::Included, kEx = Bound::Excluded, kNo = Bound::None;

// One row a field, in the order of Field. Bounds hold in the file's units.
constexpr std::array<ValueRange, 35> kRanges{{
    {Field::Perimeter, "perimeter", kIn, 0, kNo, kNone, kNone, "in", "mm"},
    {Field::TipArea, "tip area", kIn, 0, kNo, kNone, kNone, "in2", "m2"},
    {Field::OuterDiameter, "outside diameter", kIn, 0, kNo, kNone, kNone, "in", "mm"},
    {Field::InnerDiameter, "inside diameter", kIn, 0, kNo, kNone, kNone, "in", "mm"},
    {Field::ElasticModulus, "modulus of elasticity", kEx, 0, kNo, kNone, kNone, "psi", "kPa"},
    {Field::TotalLength, "total length", kEx, 0, kNo, kNone, kNone, "ft", "m"},
    {Field::StickupLength, "stickup length", kIn, 0, kNo, kNone, kNone, "ft", "m"},
    {Field::EndSectionLength, "end section length", kIn, 0, kNo, kNone, kNone, "ft", "m"},
    {Field::EndSectionInnerDiameter, "end section inside diameter", kIn, 0, kNo, kNone, kNone,
     "in", "mm"},
    {Field::ZeroFrictionLength, "zero friction length", kIn, 0, kNo, kNone, kNone, "ft", "m"},
    {Field::Increment, "increment", kEx, 0, kNo, kNone, kNone, "ft", "m"},
    {Field::TaperAngle, "taper angle", kIn, 0, kNo, kNone, kNone, "degrees", "degrees"},
    {Field::ConstantArea, "constant area", kIn, 0, kNo, kNone, kNone, "in2", "m2"},
    {Field::SoilDepth, "depth", kIn, 0, kNo, kNone, kNone, "ft", "m"},
    {Field::LateralEarthPressure, "K", kIn, 0, kNo, kNone, kNone, "", ""},
    {Field::UnitWeight, "effective unit weight", kIn, 0, kIn, 200, 31.4, "pcf", "kN/m3"},
    {Field::FrictionAngle, "friction angle", kIn, 0, kIn, 60, 60, "degrees", "degrees"},
    {Field::BearingFactor, "Nq", kIn, 0, kNo, kNone, kNone, "", ""},
    {Field::MaxSideFriction, "maximum unit side friction", kIn, 0, kNo, kNone, kNone, "psf",
     "kPa"},
    {Field::MaxEndBearing, "maximum unit end bearing", kIn, 0, kNo, kNone, kNone, "psf", "kPa"},
    {Field::UndrainedStrength, "undrained shear strength", kIn, 0, kNo, kNone, kNone, "psf",
     "kPa"},
    {Field::RemoldedStrength, "remolded shear strength", kIn, 0, kNo, kNone, kNone, "psf", "kPa"},
    {Field::BlowCount, "blow count", kIn, 0, kIn, 100, 100, "", ""},
    {Field::YieldStressRatio, "yield stress ratio", kIn, 0, kNo, kNone, kNone, "", ""},
    {Field::ConeResistance, "cone tip resistance", kIn, 0, kNo, kNone, kNone, "psf", "kPa"},
    // Negative user friction is downdrag.
    {Field::UserSideFriction, "user unit side friction", kNo, 0, kNo, kNone, kNone, "psf", "kPa"},
    {Field::UserEndBearing, "user unit end bearing", kIn, 0, kNo, kNone, kNone, "psf", "kPa"},
    {Field::SideFactor, "factor on unit side friction", kIn, 0, kNo, kNone, kNone, "", ""},
    {Field::EndFactor, "factor on unit end bearing", kIn, 0, kNo, kNone, kNone, "", ""},
    {Field::TensionReductionFactor, "tension reduction factor", kIn, 0.001, kIn, 10, 10, "", ""},
    {Field::SectionDistance, "distance below the pile head", kIn, 0, kNo, kNone, kNone, "ft",
     "m"},
    {Field::SectionArea, "cross-section area", kEx, 0, kNo, kNone, kNone, "in2", "m2"},
    {Field::CriticalDepth, "critical depth", kEx, 0, kNo, kNone, kNone, "ft", "m"},
    {Field::CptDepth, "CPT depth", kIn, 0, kNo, kNone, kNone, "ft", "m"},
    {Field::CptConeResistance, "CPT cone resistance", kIn, 0, kNo, kNone, kNone, "psf", "kPa"},
}};

constexpr bool inFieldOrder() {
    for (std::size_t i = 0; i < kRanges.size(); ++i)
        if (static_cast<std::size_t>(kRanges[i].field) != i) return false;
    return true;
}
static_assert(inFieldOrder(), "one row a field, in the order of Field");

std::string withUnit(double value, std::string_view unit) {
    std::string s = shownNumber(value);
    if (!unit.empty()) s += " " + std::string(unit);
    return s;
}

} // namespace

const ValueRange& rangeOf(Field field) {
    return kRanges[static_cast<std::size_t>(field)];
}

std::string shownNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::string rangeText(Field field, bool english) {
    const ValueRange& r = rangeOf(field);
    const std::string_view unit = english ? r.unitEnglish : r.unitSi;
    const double high = english ? r.highEnglish : r.highSi;
    if (r.low != Bound::None && r.high != Bound::None)
        return "from " + shownNumber(r.lowValue) + " to " + withUnit(high, unit);
    if (r.low == Bound::Included) return withUnit(r.lowValue, unit) + " or more";
    if (r.low == Bound::Excluded) return "greater than " + withUnit(r.lowValue, unit);
    return "a finite number";
}

std::optional<std::string> refusal(Field field, double value, bool english) {
    const ValueRange& r = rangeOf(field);
    const double high = english ? r.highEnglish : r.highSi;
    const bool ok = std::isfinite(value) &&
                    !(r.low == Bound::Included && value < r.lowValue) &&
                    !(r.low == Bound::Excluded && value <= r.lowValue) &&
                    !(r.high == Bound::Included && value > high) &&
                    !(r.high == Bound::Excluded && value >= high);
    if (ok) return std::nullopt;
    return "must be " + rangeText(field, english);
}

std::optional<std::string> refusalWithValue(Field field, double value, bool english) {
    std::optional<std::string> why = refusal(field, value, english);
    if (why) *why = std::string(rangeOf(field).name) + " " + *why + ", found " + shownNumber(value);
    return why;
}

std::optional<std::string> insideDiameterRefusal(double inside, double outside) {
    if (inside < outside) return std::nullopt;
    return "must be less than the outside diameter " + shownNumber(outside);
}

} // namespace quvex::checks

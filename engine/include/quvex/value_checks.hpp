// The valid range of every value a project holds, in one table.
//
// The engine's reader refuses a data or CPT file holding a value outside its
// range before anything is computed; the Python module's setters and the
// desktop program's entries refuse the same values with the same words. Values
// are in the units of the data file: English runs ft, in, psf, pcf; S.I. runs
// m, mm, kPa, kN/m3. Only the unit weight has a bound that differs between
// the two systems.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quvex::checks {

enum class Field {
    Perimeter,
    TipArea,
    OuterDiameter,
    InnerDiameter,
    ElasticModulus,
    TotalLength,
    StickupLength,
    EndSectionLength,
    EndSectionInnerDiameter,
    ZeroFrictionLength,
    Increment,
    TaperAngle,
    ConstantArea,
    SoilDepth,
    LateralEarthPressure, // K (Ko)
    UnitWeight,           // effective
    FrictionAngle,
    BearingFactor, // Nq
    MaxSideFriction,
    MaxEndBearing,
    UndrainedStrength, // Su
    RemoldedStrength,  // Sr
    BlowCount,
    YieldStressRatio,
    ConeResistance, // qc of a layer
    UserSideFriction,
    UserEndBearing,
    SideFactor, // LRFD or reduction factor on side friction
    EndFactor,  // ... on end bearing
    TensionReductionFactor,
    SectionDistance,
    SectionArea,
    CriticalDepth,
    CptDepth,
    CptConeResistance,
};

enum class Bound { None, Included, Excluded };

struct ValueRange {
    Field field;
    std::string_view name; // in messages: "friction angle"
    Bound low;
    double lowValue;
    Bound high;
    double highEnglish; // in the English file unit
    double highSi;      // in the S.I. file unit
    std::string_view unitEnglish;
    std::string_view unitSi;
};

const ValueRange& rangeOf(Field field);

// Why the value is refused, as "must be from 0 to 60 degrees" (the field's
// name and the value found are added by the caller in its own words); none
// when the value is within its range. Not a finite number is always refused.
std::optional<std::string> refusal(Field field, double value, bool english);

// The same with the name and the value: "friction angle must be from 0 to 60
// degrees, found 95".
std::optional<std::string> refusalWithValue(Field field, double value, bool english);

// The valid range in words: "from 0 to 60 degrees", "0 psf or more",
// "greater than 0 ft".
std::string rangeText(Field field, bool english);

// A number as a message shows it: up to 10 significant digits, shortest form.
std::string shownNumber(double value);

// Rules between two values.
// The inside diameter of a circular pile (or of its end section) must stay
// below its outside diameter.
std::optional<std::string> insideDiameterRefusal(double inside, double outside);

} // namespace quvex::checks

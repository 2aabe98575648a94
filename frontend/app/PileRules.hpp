// Rules of the pile and method dialogs that need no widget: the cross-section
// area shown by the material dialog, what each pile type offers, the silt
// layers kept by the method choice and the print interval.
#pragma once

#include <array>

#include "DataUnit.hpp"

namespace quvex {

// Pile types (MaterialType).
enum TPileType : int {
    ptSteelPipe = 1,
    ptTimber = 2,
    ptConcrete = 3,
    ptStepTaper = 4,
    ptUniformTaper = 5,
    ptHPile = 6,
    ptTaperedMonotube = 7,
};

// Whether a pile type has a circular section; precast concrete follows its
// shape choice.
bool CircularSectionOf(int materialType, bool concreteCircular);

// The cross-section area computed from the section: the noncircular tip area
// for H-piles and square concrete piles, the ring (OD² − ID²)·π/4 for a steel
// pipe, the full circle OD²·π/4 otherwise (π taken as 3.1416).  Diameters in
// mm give m² in S.I. units (unitSystem 2).
double SectionArea(int materialType, bool circularSection, double outerDiameter,
                   double innerDiameter, double tipArea, int unitSystem);

// A typical modulus of elasticity for a pile type's material in the unit
// system's modulus unit (psi, or kPa in S.I.): steel 29,000,000 psi /
// 200,000,000 kPa for steel pipes, H-piles and tapered monotubes; precast
// concrete 4,000,000 / 27,600,000; timber 1,600,000 / 11,000,000; 0 for the
// taper types, whose material varies.
double TypicalModulus(int materialType, int unitSystem);

// A taper angle is offered for tapered piles while FHWA is selected.
bool TaperOffered(int materialType, bool fhwaSelected);

// What the circular section dialog offers for a pile type.
struct TCircularOffer {
    bool InnerDiameter = false; // steel pipe
    bool EndSection = false;    // open-ended steel pipe
    bool PlugGroup = false;     // open-ended steel pipe
};
TCircularOffer CircularOffer(int materialType, bool closedEnd);

// Silt layers are kept only while USACE is the single selected method.
bool SiltKept(const std::array<bool, kMethodCount + 1>& selected);

// Turns every silt layer of the project into a sand layer that keeps, at its
// top and bottom, the effective unit weight, the friction angle, the blow
// count and Ko, and the user's unit skin friction and end bearing (as every
// change of soil type does); the other sand values start at their defaults.
// Returns the number of layers turned.
int SiltToSand(TProject& project);

// The print interval entered, rounded to the nearest whole number (halves
// away from zero) and kept within 0 .. 2147483647; a value that is not a
// number gives 1.
int RoundedPrintInterval(long double entered);

// The increment shown by the control options: 1.0 for a value below 1e-6.
double ShownIncrement(double increment);

} // namespace quvex

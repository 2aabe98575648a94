// Unit codes of units strings ("F/L2^2", "L2", ...) and their texts and
// conversion factors in the two unit systems of a project.
#pragma once

#include <string>

#include <quvex/project/unit_factors.hpp>

namespace quvex {

// Unit system numbers carried by every component as its Units property.
enum TUnitSystem : int {
    usEnglish = 1,
    usSI = 2,
    usGeneric = 3, // no substitution, or generic dimension letters in table columns
};

// Text of a units string for a numeric entry box: first-present rule over
// F6, F5, F4, F2, F1, F and L2, L1, L3, L.  System 3 returns it unchanged.
std::string EntryUnitsText(const std::string& units, int system);

// Text for a combo box: every F, then every L, replaced.  System 3 unchanged.
std::string ComboUnitsText(const std::string& units, int system);

// Text for a plot axis caption: first-present rule over F2, F1, F and L2, L1, L.
std::string PlotUnitsText(const std::string& units, int system);

// The program's one notation for a unit text made by the forms above, as
// captions show it: ft, in, m, mm, kips, kN, psf, ksf, kPa, pcf, kN/m³, psi,
// in², m² ("lbs/ft^2" reads "psf", "kN/m^3" "kN/m³", "in^2" "in²").  A text
// of other units is returned with only its powers 2 and 3 as superscripts.
std::string UnitNotation(const std::string& text);

// Text for a table column header: every code in the order F2, F1, F4, F5, F6,
// F, L3, L2, L1, L; system 3 gives the generic dimension letters.
std::string ColumnUnitsText(const std::string& units, int system);


} // namespace quvex

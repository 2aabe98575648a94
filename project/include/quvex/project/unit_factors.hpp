// Conversion between the two unit systems of a project (1 English, 2 S.I.)
// by a units string of force and length codes: "F/L2^3" (lbs/ft³ or kN/m³),
// "F1/L2^2" (ksf or kPa), "L2" (ft or m), "L1" (in or mm), "L^2" (in² or m²).
#pragma once

#include <string>

namespace quvex {

// Factor that turns a value in system `from` into system `to` for a quantity
// with the given units string (1 unless one system is English and the other SI).
long double ConversionFactor(int from, int to, const std::string& units);

} // namespace quvex

// What a sounding says about the soil at each reading: stresses from unit
// weights estimated from the cone, the normalised cone resistance and
// friction ratio, the soil behaviour type index Ic, and the undrained
// strength and friction angle the readings suggest. S.I. units throughout
// (m, kPa, kN/m3); the correlations are named at each function and in the
// user's manual.
#pragma once

#include <string>
#include <vector>

#include "sounding.hpp"

namespace quvex::sitedata {

inline constexpr double kAtmosphere = 100.0;   // pa, kPa
inline constexpr double kWaterWeight = 9.81;   // gamma_w, kN/m3
inline constexpr double kNoFsFrictionRatio = 1.0; // Fr (%) taken where fs is missing

// Soil behaviour type index bounds of the program's three soil types.
inline constexpr double kSandBelowIc = 2.60;  // sand: Ic < 2.60
inline constexpr double kClayAboveIc = 2.95;  // clay: Ic > 2.95; silt between

struct InterpretationOptions {
    double nkt = 15;        // cone factor of Su = (qt - sigma_v0) / Nkt
    double waterDepth = 0;  // m below ground level (or the seabed)
};

// One reading interpreted.
struct Interpreted {
    double depth = 0;        // m
    double qc = 0;           // kPa, as measured
    double qt = 0;           // kPa, corrected where the sounding can, else qc
    double fs = 0;           // kPa, measured, or (qt - sigma_v0) / 100 (Fr = 1 %) where missing
    bool fsMeasured = true;
    double unitWeight = 0;   // gamma, kN/m3 (total)
    double effectiveUnitWeight = 0; // gamma below the water level less gamma_w, kN/m3
    double totalStress = 0;  // sigma_v0, kPa
    double effectiveStress = 0; // sigma'_v0, kPa
    double n = 1;            // stress exponent
    double qtn = 0;          // normalised cone resistance Qtn
    double fr = 0;           // normalised friction ratio Fr, %
    double ic = 0;           // soil behaviour type index
    int soilType = 1;        // 1 sand, 2 clay, 3 silt
    double su = 0;           // kPa
    double frictionAngle = 0; // degrees
};

// Total unit weight (Robertson and Cabal 2010):
// gamma / gamma_w = 0.27 log Rf + 0.36 log(qt / pa) + 1.236, Rf = 100 fs / qt.
// Rf below 0.1 % and qt below 0.1 pa are taken at those bounds.
double unitWeightFromCone(double qt, double fs);

// Ic with the stress exponent n iterated (Robertson 2009): Qtn =
// ((qt - sigma_v0) / pa) (pa / sigma'_v0)^n, Fr = 100 fs / (qt - sigma_v0),
// Ic = sqrt((3.47 - log Qtn)^2 + (log Fr + 1.22)^2), n = 0.381 Ic +
// 0.05 sigma'_v0 / pa - 0.15, at most 1, until n changes by less than 0.01.
// Sets n, qtn, fr and ic of `r` from its qt, fs and stresses.
void normalise(Interpreted& r);

// Friction angle of sand (Kulhawy and Mayne 1990):
// phi' = 17.6 + 11 log((qt / pa) / (sigma'_v0 / pa)^0.5).
double frictionAngleFromCone(double qt, double effectiveStress);

// 1 sand, 3 silt or 2 clay by the bounds above.
int soilTypeOfIc(double ic);

// Every reading interpreted, top down. Throws std::invalid_argument for a
// sounding without readings or options out of range (Nkt 1 to 100, water
// depth 0 to 1000 m).
std::vector<Interpreted> interpret(const Sounding& s, const InterpretationOptions& options);

} // namespace quvex::sitedata

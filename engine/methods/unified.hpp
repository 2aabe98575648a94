// The unified CPT-based method (2022) for driven piles in sand and clay, with
// its load-transfer curves: shaft friction from the cone resistance with the
// effective area ratio, friction fatigue and the dilation increment in sand,
// 0.07·Fst·qt with friction fatigue in clay, a base resistance on the gross
// area that carries plugging through the effective area ratio, and the smaller
// of the sand and clay values in silt.
//
// Lengths inside these rules are in the run's length unit (ft or m) and
// stresses in ksf or kPa: every term is a cone resistance times a
// dimensionless group, so the rules hold in both unit systems once the cone
// diameter and the atmospheric pressure are converted.
#pragma once

#include "method_context.hpp"
#include "method_result.hpp"
#include "profile.hpp"

#include "../io/input_data.hpp"

#include <vector>

namespace quvex::methods {

// Diameter of the standard 10 cm² cone, m.
inline constexpr double kConeDiameterMetres = 0.0357;

// The pile as the method sees it, in length units.
struct UnifiedPile {
    double diameter = 1.0;      // D, outside
    double innerDiameter = 0.0; // Di at the tip; 0 for a closed end
    double plugLengthRatio = 1.0;
    double areaRatio = 1.0;     // Are = 1 − PLR·(Di/D)²
    double clayDiameter = 1.0;  // D* = √(D² − Di²), D for a closed end
    double coneDiameter = kConeDiameterMetres;
    double tanDelta = 0.0;      // tan δf
};

// Plug length ratio estimated from the inner diameter: tanh(0.3·√(Di/dCPT)).
double estimatedPlugLengthRatio(double innerDiameter, double coneDiameter);

UnifiedPile unifiedPile(const io::InputData& d);

// Unit shaft friction in sand in compression, at a point with cone resistance
// qc, vertical effective stress σ'v0 and height h above the tip:
// (σ'rc + Δσ'rd)·tan δf with σ'rc = (qc/44)·Are^0.3·max(1, h/D)^−0.4 and
// Δσ'rd = (qc/10)·(qc/σ'v0)^−0.33·dCPT/D (0 at σ'v0 = 0).
double unifiedSandFriction(double qc, double stress, double h, const UnifiedPile& pile);
// Unit shaft friction in clay: 0.07·Fst·qt·max(1, h/D*)^−0.25.
double unifiedClayFriction(double qt, double h, double sensitivity, const UnifiedPile& pile);
// Tension over compression: 0.75 in sand, 1 in clay.
inline constexpr double kSandTensionRatio = 0.75;

// Unit base resistance at 0.1·D on the gross area: (0.12 + 0.38·Are)·qp in
// sand, (0.2 + 0.6·Are)·qt in clay (0.8·qt for a closed end).
double unifiedSandBase(double qp, const UnifiedPile& pile);
double unifiedClayBase(double qt, const UnifiedPile& pile);

// Half-width of the window over which the base resistance is averaged around
// the tip (ft or m): 1.5·D, or 1.5·D·√Are with the averaging rule 2.
double unifiedBaseReach(const io::InputData& d);

// Sand shaft load transfer: τ/τf = 2(z/zf) − (z/zf)² up to zf, 1 beyond, with
// zf/D = qc^0.5·σ'v0^0.25/(A·pa^0.75), A = 1250 in compression, 625 in tension.
double unifiedPeakMovementRatio(double qc, double stress, bool english, bool tension);
double unifiedShaftMobilisation(double z, double zf);
// zf/D at a depth below the ground (ft or m), from the cone resistance and
// the effective stress there, in the direction of loading.
double unifiedPeakMovementRatioAt(const Profile& p, const io::InputData& d, double depth);
// Base load transfer: qb/qb0.1 = (w/D)/(0.01 + 0.9·w/D), at most 1.
double unifiedBaseMobilisation(double w, double diameter);

// Cone resistance (qt where the CPT points carry u2) at the top or the bottom
// stress point of segment j, in ksf or kPa: the layer's qc at that depth, else
// the CPT points at that depth, else 2.8·pa·N.
double unifiedConeAt(const Profile& p, const io::InputData& d, int j, bool bottom);

// The CPT points' qt at a depth: qc + (1 − a)·u2 where they carry u2, else qc;
// in the units of the file (psf in English runs).
double cptCorrectedAtDepth(const io::InputData& d, double depth);

void unifiedUnitSideFriction(MethodResult& r, Profile& p, const io::InputData& d,
                             MethodContext& context);
std::vector<double> unifiedUnitEndBearing(const Profile& p, const io::InputData& d);

void runUnified(MethodResult& r, Profile& p, const io::InputData& d, MethodContext& context);

} // namespace quvex::methods

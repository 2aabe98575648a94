#include "interpretation.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quvex::sitedata {
namespace {

// Stresses and net resistances below 1 kPa are taken as 1 kPa, so that the
// normalisations stay finite at the ground surface.
constexpr double kLeastStress = 1.0;

double clamped(double v, double low, double high) { return std::min(std::max(v, low), high); }

// Ic of Qtn and Fr, both taken inside the chart (Qtn 1 to 1000, Fr 0.1 to 10 %).
double icOf(double qtn, double fr) {
    const double a = 3.47 - std::log10(clamped(qtn, 1.0, 1000.0));
    const double b = std::log10(clamped(fr, 0.1, 10.0)) + 1.22;
    return std::sqrt(a * a + b * b);
}

} // namespace

double unitWeightFromCone(double qt, double fs) {
    const double rf = 100.0 * fs / std::max(qt, 1e-9);
    const double ratio = 0.27 * std::log10(std::max(rf, 0.1)) +
                         0.36 * std::log10(std::max(qt, 0.1 * kAtmosphere) / kAtmosphere) + 1.236;
    return ratio * kWaterWeight;
}

void normalise(Interpreted& r) {
    const double net = std::max(r.qt - r.totalStress, kLeastStress);
    const double effective = std::max(r.effectiveStress, kLeastStress);
    r.fr = 100.0 * r.fs / net;
    double n = 1.0;
    for (int step = 0; step < 100; ++step) {
        r.qtn = net / kAtmosphere * std::pow(kAtmosphere / effective, n);
        r.ic = icOf(r.qtn, r.fr);
        const double next = std::min(1.0, 0.381 * r.ic + 0.05 * effective / kAtmosphere - 0.15);
        const bool settled = std::fabs(next - n) < 0.01;
        n = next;
        if (settled) break;
    }
    r.n = n;
    r.qtn = net / kAtmosphere * std::pow(kAtmosphere / effective, n);
    r.ic = icOf(r.qtn, r.fr);
}

double frictionAngleFromCone(double qt, double effectiveStress) {
    const double qt1 = (std::max(qt, kLeastStress) / kAtmosphere) /
                       std::sqrt(std::max(effectiveStress, kLeastStress) / kAtmosphere);
    return 17.6 + 11.0 * std::log10(qt1);
}

int soilTypeOfIc(double ic) {
    if (ic < kSandBelowIc) return 1;
    if (ic <= kClayAboveIc) return 3;
    return 2;
}

std::vector<Interpreted> interpret(const Sounding& s, const InterpretationOptions& options) {
    if (s.readings.empty()) throw std::invalid_argument("sounding " + s.name() + " has no readings");
    if (!(options.nkt >= 1 && options.nkt <= 100))
        throw std::invalid_argument("the cone factor Nkt must lie between 1 and 100");
    if (!(options.waterDepth >= 0 && options.waterDepth <= 1000))
        throw std::invalid_argument("the water depth must lie between 0 and 1000 m below ground level");
    std::vector<Interpreted> out;
    out.reserve(s.readings.size());
    double total = 0, above = 0; // sigma_v0 and depth of the reading above
    for (std::size_t i = 0; i < s.readings.size(); ++i) {
        const Reading& reading = s.readings[i];
        Interpreted r;
        r.depth = reading.depth;
        r.qc = reading.qc;
        r.qt = s.correctedResistance(i).value_or(reading.qc);
        const double u0 = kWaterWeight * std::max(0.0, r.depth - options.waterDepth);
        r.fsMeasured = reading.fs.has_value();
        // Without fs: Rf = 1 % for the unit weight, Fr = 1 % for Ic.
        r.unitWeight = unitWeightFromCone(r.qt, r.fsMeasured ? *reading.fs : r.qt / 100.0);
        // The first reading's weight stands for the ground above it.
        total += r.unitWeight * (r.depth - above);
        above = r.depth;
        r.totalStress = total;
        r.effectiveStress = total - u0;
        r.fs = r.fsMeasured ? *reading.fs : kNoFsFrictionRatio / 100.0 * std::max(r.qt - total, 1.0);
        r.effectiveUnitWeight = r.depth > options.waterDepth ? r.unitWeight - kWaterWeight : r.unitWeight;
        normalise(r);
        r.soilType = soilTypeOfIc(r.ic);
        r.su = std::max(r.qt - r.totalStress, 0.0) / options.nkt;
        r.frictionAngle = frictionAngleFromCone(r.qt, r.effectiveStress);
        out.push_back(r);
    }
    return out;
}

} // namespace quvex::sitedata

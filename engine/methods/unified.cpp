#include "unified.hpp"

#include "cone_resistance.hpp"
#include "offshore_common.hpp"

#include <algorithm>
#include <cmath>

namespace quvex::methods {
namespace {

constexpr double kMetresPerFoot = 0.3048;

// The soil interval of the data file a segment lies in, found as the segments
// find theirs: the layer it belongs to (two soil points a layer) and the
// layer's qc at the segment's top and bottom, as read (psf in English runs).
struct SegmentSoil {
    int layer = 0;
    double qcTop = 0.0;
    double qcBottom = 0.0;
};

std::vector<SegmentSoil> segmentSoils(const Profile& p, const io::InputData& d) {
    const std::vector<io::SoilPoint>& points = d.points;
    std::vector<SegmentSoil> soils(static_cast<std::size_t>(p.count()) + 1);
    if (points.size() < 2) return soils;
    const std::size_t last = points.size() - 1;
    std::size_t i = 0;
    for (int j = 1; j <= p.count(); ++j) {
        const Segment& s = p.segment(j);
        while (i + 1 < last && points[i + 1].depth - s.top <= 0.000001f)
            ++i;
        const io::SoilPoint& a = points[i];
        const io::SoilPoint& b = points[i + 1];
        const double span = b.depth - a.depth;
        auto at = [&](double z) {
            return span > 0.0 ? a.qc + (z - a.depth) / span * (b.qc - a.qc) : a.qc;
        };
        soils[static_cast<std::size_t>(j)] = {static_cast<int>(i / 2), at(s.top), at(s.bottom)};
    }
    return soils;
}

double coneFrom(const Profile& p, const io::InputData& d, int j, double layerQc, double depth) {
    if (layerQc >= 1.0E-5f) return p.english ? layerQc / 1000.0 : layerQc;
    if (d.cpt.empty()) return 2.8f * sideAtmosphericPressure(p.english) * p.segment(j).n;
    const double qt = cptCorrectedAtDepth(d, depth);
    return p.english ? qt / 1000.0 : qt;
}

// u2 at a depth, interpolated as cptAtDepth interpolates qc.
double porePressureAtDepth(const std::vector<io::CptPoint>& cpt, double depth) {
    if (depth <= cpt.front().depth) return cpt.front().u2;
    if (depth >= cpt.back().depth) return cpt.back().u2;
    const auto above = std::upper_bound(
        cpt.begin(), cpt.end(), depth, [](double z, const io::CptPoint& c) { return z < c.depth; });
    const io::CptPoint& a = *(above - 1);
    const io::CptPoint& b = *above;
    if (b.depth - a.depth <= 0.0) return b.u2;
    return a.u2 + (b.u2 - a.u2) * (depth - a.depth) / (b.depth - a.depth);
}

double sensitivityOf(const io::InputData& d, int layer) {
    const std::vector<double>& f = d.unified.sensitivity;
    if (f.empty()) return 1.0;
    if (f.size() == 1) return f.front();
    return f[static_cast<std::size_t>(std::clamp(layer, 0, static_cast<int>(f.size()) - 1))];
}

// Unit shaft friction of a segment's soil at one stress point, in the
// direction of loading.
double pointFriction(const Segment& s, double qc, double stress, double h, double sensitivity,
                     const UnifiedPile& pile, bool tension) {
    const double sand =
        unifiedSandFriction(qc, stress, h, pile) * (tension ? kSandTensionRatio : 1.0);
    if (s.type == 1) return sand;
    const double clay = unifiedClayFriction(qc, h, sensitivity, pile);
    return s.type == 3 ? std::min(sand, clay) : clay;
}

} // namespace

double estimatedPlugLengthRatio(double innerDiameter, double coneDiameter) {
    if (!(innerDiameter > 0.0) || !(coneDiameter > 0.0)) return 0.0;
    return std::tanh(0.3 * std::sqrt(innerDiameter / coneDiameter));
}

UnifiedPile unifiedPile(const io::InputData& d) {
    UnifiedPile pile;
    const double toLength = d.english() ? 12.0 : 1000.0;
    pile.diameter = d.outerDiameter / toLength;
    pile.innerDiameter = std::clamp(tipInnerDiameter(d) / toLength, 0.0, pile.diameter);
    pile.coneDiameter = d.english() ? kConeDiameterMetres / kMetresPerFoot : kConeDiameterMetres;
    pile.plugLengthRatio = d.unified.plugLengthRatioGiven
                               ? d.unified.plugLengthRatio
                               : estimatedPlugLengthRatio(pile.innerDiameter, pile.coneDiameter);
    const double ratio = pile.diameter > 0.0 ? pile.innerDiameter / pile.diameter : 0.0;
    pile.areaRatio = 1.0 - pile.plugLengthRatio * ratio * ratio;
    pile.clayDiameter = std::sqrt(pile.diameter * pile.diameter -
                                  pile.innerDiameter * pile.innerDiameter);
    if (!(pile.clayDiameter > 0.0)) pile.clayDiameter = pile.diameter;
    pile.tanDelta = std::tan(d.unified.interfaceFrictionAngle * M_PI / 180.0);
    return pile;
}

double unifiedSandFriction(double qc, double stress, double h, const UnifiedPile& pile) {
    if (!(qc > 0.0)) return 0.0;
    const double fatigue = std::pow(std::max(1.0, h / pile.diameter), -0.4);
    const double stationary = qc / 44.0 * powerOfPositive(pile.areaRatio, 0.3) * fatigue;
    // (qc/σ'v0)^−0.33 written as (σ'v0/qc)^0.33: 0 at the surface.
    const double dilation =
        qc / 10.0 * powerOfPositive(stress / qc, 0.33) * pile.coneDiameter / pile.diameter;
    return (stationary + dilation) * pile.tanDelta;
}

double unifiedClayFriction(double qt, double h, double sensitivity, const UnifiedPile& pile) {
    if (!(qt > 0.0)) return 0.0;
    return 0.07 * sensitivity * qt * std::pow(std::max(1.0, h / pile.clayDiameter), -0.25);
}

double unifiedSandBase(double qp, const UnifiedPile& pile) {
    return (0.12 + 0.38 * pile.areaRatio) * std::max(qp, 0.0);
}

double unifiedClayBase(double qt, const UnifiedPile& pile) {
    return (0.2 + 0.6 * pile.areaRatio) * std::max(qt, 0.0);
}

double unifiedBaseReach(const io::InputData& d) {
    const double diameter = diameterInLengthUnits(d);
    if (d.unified.baseAveraging != 2) return 1.5 * diameter;
    // A wall of no thickness fully plugged leaves Are = 0: the window keeps a
    // width of at least 1.5 % of D so the average stays defined.
    return 1.5 * diameter * std::max(std::sqrt(std::max(unifiedPile(d).areaRatio, 0.0)), 0.01);
}

double unifiedPeakMovementRatio(double qc, double stress, bool english, bool tension) {
    const double pa = sideAtmosphericPressure(english);
    const double a = tension ? 625.0 : 1250.0;
    return std::sqrt(std::max(qc, 0.0)) * std::pow(std::max(stress, 0.0), 0.25) /
           (a * std::pow(pa, 0.75));
}

double unifiedShaftMobilisation(double z, double zf) {
    if (!(zf > 0.0) || z >= zf) return z > 0.0 ? 1.0 : 0.0;
    const double r = std::max(z, 0.0) / zf;
    return 2.0 * r - r * r;
}

double unifiedPeakMovementRatioAt(const Profile& p, const io::InputData& d, double depth) {
    if (p.count() < 1) return 0.0;
    const int j = p.segmentAt(std::max(depth, 0.0));
    const Segment& s = p.segment(j);
    const double share = std::clamp((depth - s.top) / s.thickness, 0.0, 1.0);
    const double qTop = unifiedConeAt(p, d, j, false), qBottom = unifiedConeAt(p, d, j, true);
    const double qc = qTop + share * (qBottom - qTop);
    const double stress = p.top(j) + share * (p.bottom(j) - p.top(j));
    return unifiedPeakMovementRatio(qc, stress, p.english, d.tension);
}

double unifiedBaseMobilisation(double w, double diameter) {
    if (!(w > 0.0) || !(diameter > 0.0)) return 0.0;
    const double r = w / diameter;
    return std::min(r / (0.01 + 0.9 * r), 1.0);
}

double cptCorrectedAtDepth(const io::InputData& d, double depth) {
    const double qc = cptAtDepth(d.cpt, depth);
    if (!d.cptHasPorePressure) return qc;
    return qc + (1.0 - d.coneAreaRatio) * porePressureAtDepth(d.cpt, depth);
}

double unifiedConeAt(const Profile& p, const io::InputData& d, int j, bool bottom) {
    const std::vector<SegmentSoil> soils = segmentSoils(p, d);
    const SegmentSoil& s = soils[static_cast<std::size_t>(j)];
    const Segment& g = p.segment(j);
    return bottom ? coneFrom(p, d, j, s.qcBottom, g.bottom) : coneFrom(p, d, j, s.qcTop, g.top);
}

void unifiedUnitSideFriction(MethodResult& r, Profile& p, const io::InputData& d,
                             MethodContext& context) {
    resetSegmentPairs(r, p);
    const UnifiedPile pile = unifiedPile(d);
    const std::vector<SegmentSoil> soils = segmentSoils(p, d);
    for (int j = 1; j <= p.count(); ++j) {
        const Segment& s = p.segment(j);
        const SegmentSoil& soil = soils[static_cast<std::size_t>(j)];
        const double fst = sensitivityOf(d, soil.layer);
        const double qTop = coneFrom(p, d, j, soil.qcTop, s.top);
        const double qBottom = coneFrom(p, d, j, soil.qcBottom, s.bottom);
        const double hTop = context.embeddedLength - s.top;
        const double hBottom = context.embeddedLength - s.bottom;
        r.frictionTop[j] = pointFriction(s, qTop, p.top(j), hTop, fst, pile, d.tension);
        r.frictionBottom[j] = pointFriction(s, qBottom, p.bottom(j), hBottom, fst, pile, d.tension);
        r.transferFirst[j] = r.frictionTop[j];
        r.transferSecond[j] = r.frictionBottom[j];
    }
}

std::vector<double> unifiedUnitEndBearing(const Profile& p, const io::InputData& d) {
    std::vector<double> q = stressPointArray(p);
    const UnifiedPile pile = unifiedPile(d);
    const std::vector<SegmentSoil> soils = segmentSoils(p, d);
    auto base = [&](const Segment& s, double qc) {
        const double sand = unifiedSandBase(qc, pile);
        if (s.type == 1) return limitToMaxEndBearing(sand, s);
        const double clay = unifiedClayBase(qc, pile);
        return limitToMaxEndBearing(s.type == 3 ? std::min(sand, clay) : clay, s);
    };
    for (int j = 1; j <= p.count(); ++j) {
        const Segment& s = p.segment(j);
        const SegmentSoil& soil = soils[static_cast<std::size_t>(j)];
        q[static_cast<std::size_t>(2 * j - 1)] = base(s, coneFrom(p, d, j, soil.qcTop, s.top));
        q[static_cast<std::size_t>(2 * j)] = base(s, coneFrom(p, d, j, soil.qcBottom, s.bottom));
    }
    closeStressPointArray(q, p);
    return q;
}

void runUnified(MethodResult& r, Profile& p, const io::InputData& d, MethodContext& context) {
    unifiedUnitSideFriction(r, p, d, context);
    accumulateOffshoreFriction(r, p, d, context.lastDepthPoint);
    r.endBearing = unifiedUnitEndBearing(p, d);
    r.computed = true;
}

} // namespace quvex::methods

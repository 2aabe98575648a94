#include "profile.hpp"

#include "cone_resistance.hpp"

#include "friction_angle_chart.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace quvex::methods {
namespace {

// The fifteen properties a segment takes from the soil points around it.
struct Property {
    double io::SoilPoint::*point;
    double Segment::*segment;
};

constexpr Property kProperties[] = {
    {&io::SoilPoint::ko, &Segment::k},
    {&io::SoilPoint::unitWeight, &Segment::unitWeight},
    {&io::SoilPoint::frictionAngle, &Segment::frictionAngle},
    {&io::SoilPoint::nq, &Segment::nq},
    {&io::SoilPoint::maxFriction, &Segment::fmax},
    {&io::SoilPoint::maxEndBearing, &Segment::qmax},
    {&io::SoilPoint::su, &Segment::su},
    {&io::SoilPoint::b4, &Segment::sr},
    {&io::SoilPoint::b5, &Segment::n},
    {&io::SoilPoint::plasticityIndex, &Segment::plasticityIndex},
    {&io::SoilPoint::qc, &Segment::qc},
    {&io::SoilPoint::lrfdFriction, &Segment::lrfdFriction},
    {&io::SoilPoint::lrfdEndBearing, &Segment::lrfdEndBearing},
    {&io::SoilPoint::userFriction, &Segment::userFriction},
    {&io::SoilPoint::userEndBearing, &Segment::userEndBearing},
};

// Stress in psi, the unit of the blow-count chart.
double toPsi(double stress, bool english) {
    return english ? stress * 1000.0 / 144.0 : stress / 6.8948f;
}

double stressAtDepth(const Profile& p, double depth) {
    const int i = p.segmentAt(depth);
    const Segment& s = p.segment(i);
    const double added = (depth - s.top) * s.unitWeight;
    return p.top(i) + (p.english ? added / 1000.0 : added);
}

void limitStresses(Profile& p, const io::InputData& d) {
    const int ns = p.count();
    p.limitedStress = p.stress;
    const double diameter = diameterInLengthUnits(d);
    for (int j = 1; j <= ns; ++j) {
        const Segment& s = p.segment(j);
        auto& limited = p.limitedStress;
        if (j >= 2) limited[2 * j - 1] = limited[2 * j - 2];
        if (j < 2 || !s.sand()) continue;
        double dc = p.criticalDepth;
        bool has = p.hasCriticalDepth;
        if (d.criticalDepthOption == 0) {
            const double phi = s.frictionAngle;
            dc = (phi < 33.0 ? 10.0 : phi < 36.0 ? 15.0 : 20.0) * diameter;
            has = true;
        }
        if (has && s.bottom >= dc) limited[2 * j] = stressAtDepth(p, dc);
    }
    if (ns >= 1) p.limitedStress[2 * ns + 1] = p.limitedStress[2 * ns];
}

} // namespace

double Profile::atDepth(const std::vector<double>& topValues,
                        const std::vector<double>& bottomValues, double z) const {
    const int j = segmentAt(z);
    const Segment& s = segment(j);
    const double a = topValues[static_cast<std::size_t>(j)];
    const double b = bottomValues[static_cast<std::size_t>(j)];
    return a + (b - a) * (z - s.top) / s.thickness;
}

double Profile::atDepth(const std::vector<double>& pointValues, double z) const {
    const int j = segmentAt(z);
    const Segment& s = segment(j);
    const double a = pointValues[static_cast<std::size_t>(2 * j - 1)];
    const double b = pointValues[static_cast<std::size_t>(2 * j)];
    return a + (b - a) * (z - s.top) / s.thickness;
}

Profile buildProfile(const io::InputData& d, const std::vector<io::SoilPoint>& points,
                     int segmentCount) {
    Profile p;
    p.english = d.english();
    p.increment = d.increment;
    p.perIncrement = d.increment > 0.0 ? 1.0 / d.increment : 0.0;
    p.waterLevel = d.submergenceDepth;
    p.segments.resize(static_cast<std::size_t>(segmentCount) + 1);
    const std::size_t last = points.size() - 1;
    std::size_t i = 0; // 0-based interval [points[i], points[i + 1]]
    // User values are converted to ksf in English runs, and reduced in tension.
    const double userScale =
        (d.tension ? d.tensionReductionFactor : 1.0) / (p.english ? 1000.0 : 1.0);
    for (int j = 1; j <= segmentCount; ++j) {
        Segment& s = p.segments[static_cast<std::size_t>(j)];
        s.top = (j - 1) * d.increment;
        s.bottom = s.top + d.increment;
        s.thickness = s.bottom - s.top;
        while (i + 1 < last && points[i + 1].depth - s.top <= 0.000001f)
            ++i;
        const io::SoilPoint& a = points[i];
        const io::SoilPoint& b = points[i + 1];
        s.type = a.type;
        const double span = b.depth - a.depth;
        // A layer of no thickness (merged by the snapping) has nothing to interpolate.
        const double share = span > 0.0 ? (s.top + d.increment / 2.0 - a.depth) / span : 0.0;
        for (const Property& prop : kProperties)
            s.*prop.segment = a.*prop.point + share * (b.*prop.point - a.*prop.point);
        s.userFriction *= userScale;
        s.userEndBearing *= userScale;
    }
    return p;
}

void computeStresses(Profile& p, const io::InputData& d) {
    const int ns = p.count();
    p.stress.assign(static_cast<std::size_t>(2 * ns + 2), 0.0);
    for (int j = 1; j <= ns; ++j) {
        const Segment& s = p.segment(j);
        const double added = s.unitWeight * s.thickness;
        p.stress[2 * j] = p.stress[2 * j - 1] + (p.english ? added / 1000.0 : added);
        p.stress[2 * j + 1] = p.stress[2 * j];
    }
    for (int j = 1; j <= ns; ++j) {
        Segment& s = p.segments[static_cast<std::size_t>(j)];
        if (s.frictionAngle < 1.0E-10f && s.n > 0.0)
            s.frictionAngle = frictionAngleFromBlowCount(s.n, toPsi(p.bottom(j), p.english));
        // Strength from the cone, qc in psf in English runs. A clay or silt
        // without a qc of its own takes the CPT points at its top, as the
        // cone methods do.
        if (s.su < 1.0E-10f) {
            double qc = s.qc;
            if (!s.sand() && qc < 1.0E-5f && !d.cpt.empty()) qc = cptAtDepth(d.cpt, s.top);
            s.su = p.english ? qc / 15000.0 : qc / 15.0;
        }
    }
    p.hasCriticalDepth = false;
    if (d.criticalDepthOption == 1) {
        const double limit = p.english ? 3.5f : 167.58f;
        for (int j = 2; j <= ns; ++j)
            if (p.bottom(j) > limit) {
                p.hasCriticalDepth = true;
                p.criticalDepth = p.segment(j).bottom;
                break;
            }
    } else if (d.criticalDepthOption == 2) {
        p.hasCriticalDepth = true;
        p.criticalDepth = d.criticalDepth;
    }
    limitStresses(p, d);
}

namespace {

bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// Every member of a segment: its type and eighteen numbers, compared as two
// runs of doubles either side of the type (no padding inside a run). A member
// added to Segment must be added here too: the layout checks stop the build.
bool sameSegment(const Segment& a, const Segment& b) {
    static_assert(std::is_standard_layout_v<Segment>);
    static_assert(offsetof(Segment, top) == 0 && offsetof(Segment, bottom) == sizeof(double) &&
                      offsetof(Segment, thickness) == 2 * sizeof(double) &&
                      offsetof(Segment, type) == 3 * sizeof(double) &&
                      offsetof(Segment, k) == 4 * sizeof(double) &&
                      offsetof(Segment, userEndBearing) == 18 * sizeof(double) &&
                      sizeof(Segment) == 19 * sizeof(double),
                  "identicalProfiles must compare every member of Segment");
    constexpr std::size_t kHead = offsetof(Segment, thickness) + sizeof(double);
    constexpr std::size_t kTail = sizeof(Segment) - offsetof(Segment, k);
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    constexpr std::size_t kAfterType = offsetof(Segment, k);
    return a.type == b.type && std::memcmp(x, y, kHead) == 0 &&
           std::memcmp(x + kAfterType, y + kAfterType, kTail) == 0;
}

} // namespace

bool identicalProfiles(const Profile& a, const Profile& b) {
    // Four numbers, three vectors and two flags (each padded to eight bytes).
    static_assert(sizeof(Profile) == 4 * sizeof(double) + 3 * sizeof(std::vector<double>) + 16,
                  "identicalProfiles must compare every member of Profile");
    if (a.english != b.english || a.hasCriticalDepth != b.hasCriticalDepth ||
        !sameBits(a.increment, b.increment) || !sameBits(a.perIncrement, b.perIncrement) ||
        !sameBits(a.criticalDepth, b.criticalDepth) || !sameBits(a.waterLevel, b.waterLevel) ||
        !sameBits(a.stress, b.stress) || !sameBits(a.limitedStress, b.limitedStress) ||
        a.segments.size() != b.segments.size())
        return false;
    for (std::size_t j = 0; j < a.segments.size(); ++j)
        if (!sameSegment(a.segments[j], b.segments[j])) return false;
    return true;
}

} // namespace quvex::methods

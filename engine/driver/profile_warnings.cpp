#include "profile_warnings.hpp"

#include <cstdio>
#include <string>

namespace quvex {
namespace {

std::string depthText(double depth) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", depth);
    return text;
}

// "FT." or "M." as the report's length label, without its padding.
std::string lengthLabel(const UnitLabels& labels) {
    std::string s(labels.len);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// A layer is a pair of soil points; a depth at its top belongs to it, one at
// its bottom to the layer below.
bool inLayer(const io::SoilPoint& top, const io::SoilPoint& bottom, double depth) {
    return depth >= top.depth - 1.0E-6 && depth < bottom.depth - 1.0E-6;
}

// Clay and silt layers (pairs of soil points) whose segments are left with no
// undrained strength once every rule has had its turn.
void writeLayersWithoutStrength(io::TextOut& out, const methods::Profile& p,
                                const io::InputData& d, const std::string& len) {
    for (std::size_t i = 0; i + 1 < d.points.size(); i += 2) {
        const io::SoilPoint& top = d.points[i];
        const io::SoilPoint& bottom = d.points[i + 1];
        if (top.type == 1) continue;
        bool missing = false;
        for (int j = 1; j <= p.count() && !missing; ++j) {
            const methods::Segment& s = p.segment(j);
            missing = inLayer(top, bottom, s.top) && !s.sand() && s.su < 1.0E-10f;
        }
        if (!missing) continue;
        out.line(std::string(" WARNING - ") + (top.type == 3 ? "SILT" : "CLAY") + " FROM " +
                 depthText(top.depth) + " TO " + depthText(bottom.depth) + " " + len +
                 " HAS NO UNDRAINED SHEAR STRENGTH; METHODS USING SU TAKE IT AS ZERO.");
    }
}

// Whether the clay or silt layer at `depth` has neither strength nor qc of
// its own, so that its strength comes from the CPT points.
bool strengthFromCone(const io::InputData& d, double depth) {
    for (std::size_t i = 0; i + 1 < d.points.size(); i += 2) {
        const io::SoilPoint& top = d.points[i];
        const io::SoilPoint& bottom = d.points[i + 1];
        if (inLayer(top, bottom, depth))
            return top.su == 0.0 && bottom.su == 0.0 && top.qc == 0.0 && bottom.qc == 0.0;
    }
    return false;
}

bool coneMethodUsed(const io::InputData& d) {
    for (int m : {io::kNgi, io::kIcp, io::kFugro, io::kUwa})
        if (d.methodSelected[m] || d.method == m) return true;
    return false;
}

// CPT points that end above the depth the analysis reaches, where some
// segment above that depth takes its qc from below the last point.
void writeShortSounding(io::TextOut& out, const methods::Profile& p, const io::InputData& d,
                        double required, const UnitLabels& labels, const std::string& len) {
    if (d.cpt.empty() || d.cpt.back().depth >= required) return;
    const double last = d.cpt.back().depth;
    const bool cone = coneMethodUsed(d);
    bool extrapolated = false;
    for (int j = 1; j <= p.count() && !extrapolated; ++j) {
        const methods::Segment& s = p.segment(j);
        if (!(s.top > last && s.top < required && s.qc < 1.0E-5f)) continue;
        extrapolated = cone || (!s.sand() && strengthFromCone(d, s.top));
    }
    if (!extrapolated) return;
    const std::string unit = d.english() ? "PSF" : std::string(labels.stress);
    out.line(" WARNING - CPT DATA END AT " + depthText(last) + " " + len +
             ", ABOVE THE PILE TIP PLUS TWO DIAMETERS (" + depthText(required) + " " + len + ");");
    out.line(" THE LAST CONE RESISTANCE, " + io::fieldE(d.cpt.back().qc, 9, 3) + " " + unit +
             ", IS USED BELOW.");
}

} // namespace

double requiredSoilDepth(const io::InputData& d) {
    const double twoDiameters =
        d.english() ? 2.0 * d.outerDiameter / 12.0 : 2.0 * d.outerDiameter / 1000.0;
    return d.totalLength - d.stickupLength + twoDiameters;
}

void writeProfileWarnings(io::TextOut& out, const methods::Profile& profile,
                          const io::InputData& data, double required, const UnitLabels& labels) {
    const std::string len = lengthLabel(labels);
    writeLayersWithoutStrength(out, profile, data, len);
    writeShortSounding(out, profile, data, required, labels, len);
}

} // namespace quvex

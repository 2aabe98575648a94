#include "layering.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace quvex::sitedata {
namespace {

// A run of readings [first, last] of one soil type.
struct Run {
    std::size_t first = 0, last = 0;
    int soilType = 1;
};

using Rows = std::vector<Interpreted>;

double boundaryBelow(const Rows& r, const std::vector<Run>& runs, std::size_t k) {
    if (k + 1 == runs.size()) return r[runs[k].last].depth;
    return 0.5 * (r[runs[k].last].depth + r[runs[k + 1].first].depth);
}
double boundaryAbove(const Rows& r, const std::vector<Run>& runs, std::size_t k) {
    return k == 0 ? 0.0 : boundaryBelow(r, runs, k - 1);
}

double meanIc(const Rows& r, const Run& run) {
    double sum = 0;
    for (std::size_t i = run.first; i <= run.last; ++i) sum += r[i].ic;
    return sum / static_cast<double>(run.last - run.first + 1);
}

std::vector<Run> runsOfOneType(const Rows& r) {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (!runs.empty() && runs.back().soilType == r[i].soilType) runs.back().last = i;
        else runs.push_back(Run{i, i, r[i].soilType});
    }
    return runs;
}

// Merges the thinnest layer below the minimum into its neighbours until none is left.
void mergeThin(const Rows& r, std::vector<Run>& runs, double minThickness) {
    while (runs.size() > 1) {
        std::size_t thin = 0;
        double least = 0;
        for (std::size_t k = 0; k < runs.size(); ++k) {
            const double t = boundaryBelow(r, runs, k) - boundaryAbove(r, runs, k);
            if (k == 0 || t < least) thin = k, least = t;
        }
        if (least >= minThickness) return;
        const bool up = thin > 0, down = thin + 1 < runs.size();
        if (up && down && runs[thin - 1].soilType == runs[thin + 1].soilType) {
            runs[thin - 1].last = runs[thin + 1].last;
            runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(thin), runs.begin() + static_cast<std::ptrdiff_t>(thin) + 2);
            continue;
        }
        const double ic = meanIc(r, runs[thin]);
        const bool intoUpper = up && (!down || std::fabs(meanIc(r, runs[thin - 1]) - ic) <=
                                                   std::fabs(meanIc(r, runs[thin + 1]) - ic));
        if (intoUpper) runs[thin - 1].last = runs[thin].last;
        else runs[thin + 1].first = runs[thin].first;
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(thin));
    }
}

// The least-squares line of value(depth) over the run at `top` and `bottom`,
// held within the range of the values.
TopBottom fitted(const Rows& r, const Run& run, double top, double bottom,
                 const std::function<double(const Interpreted&)>& value) {
    double n = 0, sz = 0, sv = 0, low = value(r[run.first]), high = low;
    for (std::size_t i = run.first; i <= run.last; ++i) {
        const double v = value(r[i]);
        n += 1, sz += r[i].depth, sv += v;
        low = std::min(low, v), high = std::max(high, v);
    }
    const double mz = sz / n, mv = sv / n;
    double szz = 0, szv = 0;
    for (std::size_t i = run.first; i <= run.last; ++i) {
        szz += (r[i].depth - mz) * (r[i].depth - mz);
        szv += (r[i].depth - mz) * (value(r[i]) - mv);
    }
    const double slope = szz > 0 ? szv / szz : 0.0;
    auto at = [&](double z) { return std::clamp(mv + slope * (z - mz), low, high); };
    return {at(top), at(bottom)};
}

SuggestedLayer layerOf(const Rows& r, const std::vector<Run>& runs, std::size_t k) {
    const Run& run = runs[k];
    SuggestedLayer l;
    l.soilType = run.soilType;
    l.top = boundaryAbove(r, runs, k);
    l.bottom = boundaryBelow(r, runs, k);
    l.readings = static_cast<int>(run.last - run.first + 1);
    l.meanIc = meanIc(r, run);
    auto fit = [&](double Interpreted::*member) {
        return fitted(r, run, l.top, l.bottom, [member](const Interpreted& x) { return x.*member; });
    };
    l.effectiveUnitWeight = fit(&Interpreted::effectiveUnitWeight);
    l.qc = fit(&Interpreted::qc);
    if (l.soilType != 2) {
        l.frictionAngle = fit(&Interpreted::frictionAngle);
        l.nq = {apiNq(l.frictionAngle.top), apiNq(l.frictionAngle.bottom)};
    }
    if (l.soilType != 1) l.su = fit(&Interpreted::su);
    if (l.soilType == 2) l.remoldedSu = fit(&Interpreted::fs);
    return l;
}

} // namespace

double apiNq(double frictionAngle) {
    const double delta = frictionAngle - 5;
    double nq = 8;
    for (const auto& [angle, value] : {std::pair{15.0, 8.0}, {20.0, 12.0}, {25.0, 20.0}, {30.0, 40.0}, {35.0, 50.0}})
        if (delta >= angle) nq = value;
    return nq;
}

std::vector<SuggestedLayer> suggestLayers(const std::vector<Interpreted>& readings, double minThickness) {
    if (readings.empty()) throw std::invalid_argument("no readings to suggest layers from");
    if (!(minThickness >= 0 && minThickness <= 100))
        throw std::invalid_argument("the least layer thickness must lie between 0 and 100 m");
    if (!(readings.back().depth > 0)) throw std::invalid_argument("the sounding reaches no depth below ground level");
    std::vector<Run> runs = runsOfOneType(readings);
    mergeThin(readings, runs, minThickness);
    std::vector<SuggestedLayer> layers;
    for (std::size_t k = 0; k < runs.size(); ++k) layers.push_back(layerOf(readings, runs, k));
    return layers;
}

} // namespace quvex::sitedata

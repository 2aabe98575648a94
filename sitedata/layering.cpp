#include "layering.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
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

// Sums of Ic over the first i readings, for the mean Ic of any run at once.
class IcSums {
public:
    explicit IcSums(const Rows& r) : sums_(r.size() + 1, 0.0) {
        for (std::size_t i = 0; i < r.size(); ++i) sums_[i + 1] = sums_[i] + r[i].ic;
    }
    double mean(const Run& run) const {
        return (sums_[run.last + 1] - sums_[run.first]) / static_cast<double>(run.last - run.first + 1);
    }

private:
    std::vector<double> sums_;
};

std::vector<Run> runsOfOneType(const Rows& r) {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (!runs.empty() && runs.back().soilType == r[i].soilType) runs.back().last = i;
        else runs.push_back(Run{i, i, r[i].soilType});
    }
    return runs;
}

// The runs as a list from the top down, merged in place. A merge changes
// only the thickness of the run that grows: the readings at its outer edges,
// and so the boundaries with its neighbours, stay where they were. The
// thinnest run is found from a heap in which a run's stale entries are
// skipped, so that a sounding of many thin runs merges in n log n.
class RunList {
public:
    RunList(const Rows& r, std::vector<Run> runs) : r_(r), ic_(r), runs_(std::move(runs)) {
        const long n = static_cast<long>(runs_.size());
        for (long k = 0; k < n; ++k) {
            prev_.push_back(k - 1);
            next_.push_back(k + 1 < n ? k + 1 : -1);
        }
        alive_.assign(runs_.size(), true);
        version_.assign(runs_.size(), 0);
        live_ = runs_.size();
        for (std::size_t k = 0; k < runs_.size(); ++k) push(k);
    }

    void mergeThin(double minThickness) {
        while (live_ > 1 && !heap_.empty()) {
            const Entry e = heap_.top();
            heap_.pop();
            if (!alive_[e.run] || version_[e.run] != e.version) continue;
            if (e.thickness >= minThickness) return;
            merge(e.run);
        }
    }

    std::vector<Run> runs() const {
        std::vector<Run> out;
        for (long k = head_; k >= 0; k = next_[static_cast<std::size_t>(k)])
            out.push_back(runs_[static_cast<std::size_t>(k)]);
        return out;
    }

private:
    struct Entry {
        double thickness;
        std::size_t first; // position: equal thicknesses go top first
        std::size_t run;
        int version;
        bool operator<(const Entry& o) const {
            return thickness != o.thickness ? thickness > o.thickness : first > o.first;
        }
    };

    double depth(std::size_t reading) const { return r_[reading].depth; }
    double thickness(std::size_t k) const {
        const Run& run = runs_[k];
        const long up = prev_[k], down = next_[k];
        const double top = up < 0 ? 0.0 : 0.5 * (depth(runs_[static_cast<std::size_t>(up)].last) + depth(run.first));
        const double bottom =
            down < 0 ? depth(run.last) : 0.5 * (depth(run.last) + depth(runs_[static_cast<std::size_t>(down)].first));
        return bottom - top;
    }
    void push(std::size_t k) { heap_.push({thickness(k), runs_[k].first, k, ++version_[k]}); }
    void unlink(std::size_t k) {
        alive_[k] = false;
        --live_;
        const long up = prev_[k], down = next_[k];
        if (up >= 0) next_[static_cast<std::size_t>(up)] = down;
        else head_ = down;
        if (down >= 0) prev_[static_cast<std::size_t>(down)] = up;
    }
    // Into both neighbours when they are of one type, else into the one of the nearer mean Ic.
    void merge(std::size_t thin) {
        const long upper = prev_[thin], lower = next_[thin];
        const bool up = upper >= 0, down = lower >= 0;
        const auto u = static_cast<std::size_t>(up ? upper : 0), d = static_cast<std::size_t>(down ? lower : 0);
        if (up && down && runs_[u].soilType == runs_[d].soilType) {
            runs_[u].last = runs_[d].last;
            unlink(thin);
            unlink(d);
            push(u);
            return;
        }
        const double ic = ic_.mean(runs_[thin]);
        const bool intoUpper =
            up && (!down || std::fabs(ic_.mean(runs_[u]) - ic) <= std::fabs(ic_.mean(runs_[d]) - ic));
        if (intoUpper) {
            runs_[u].last = runs_[thin].last;
            unlink(thin);
            push(u);
        } else {
            runs_[d].first = runs_[thin].first;
            unlink(thin);
            push(d);
        }
    }

    const Rows& r_;
    IcSums ic_;
    std::vector<Run> runs_;
    std::vector<long> prev_, next_;
    std::vector<bool> alive_;
    std::vector<int> version_;
    std::size_t live_ = 0;
    long head_ = 0;
    std::priority_queue<Entry> heap_;
};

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
    double icSum = 0;
    for (std::size_t i = run.first; i <= run.last; ++i) icSum += r[i].ic;
    l.meanIc = icSum / l.readings;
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
    RunList list(readings, runsOfOneType(readings));
    list.mergeThin(minThickness);
    const std::vector<Run> runs = list.runs();
    std::vector<SuggestedLayer> layers;
    for (std::size_t k = 0; k < runs.size(); ++k) layers.push_back(layerOf(readings, runs, k));
    return layers;
}

} // namespace quvex::sitedata

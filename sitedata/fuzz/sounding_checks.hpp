// What the site-file fuzz targets check of every sounding a reader returns:
// depths strictly rising and not negative, every companion conversion (both
// unit systems, either resistance) finite and writable, and every value of
// the interpretation and of the suggested layers finite.  A breach aborts,
// which the fuzzer reports as a finding.
#pragma once

#include "layering.hpp"
#include "profile_table.hpp"
#include "site_file.hpp"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <stdexcept>

namespace quvex::sitedata::fuzz {

inline void checkProfile(const Sounding& s) {
    try {
        const auto readings = interpret(s, {15, 1});
        for (const Interpreted& r : readings)
            for (double v : {r.unitWeight, r.totalStress, r.effectiveStress, r.n, r.qtn, r.fr, r.ic, r.su,
                             r.frictionAngle})
                if (!std::isfinite(v)) std::abort();
        for (const SuggestedLayer& l : suggestLayers(readings, 0.5))
            for (int units : {1, 2}) {
                const auto values = profileValues(inUnitSystem(l, units));
                for (double v : values)
                    if (!std::isfinite(v)) std::abort();
                if (!(l.bottom > l.top)) std::abort();
            }
    } catch (const std::invalid_argument&) {
    }
}

inline void checkSounding(const Sounding& s) {
    for (std::size_t i = 0; i < s.readings.size(); ++i)
        if (s.readings[i].depth < 0 || s.readings[i].qc < 0) std::abort();
    for (std::size_t i = 1; i < s.readings.size(); ++i)
        if (!(s.readings[i].depth > s.readings[i - 1].depth)) std::abort();
    checkProfile(s);
    for (int units : {1, 2})
        for (Resistance use : {Resistance::Qc, Resistance::Qt}) {
            try {
                for (const DepthValue& p : companionPoints(s, units, use))
                    if (!std::isfinite(p.depth) || !std::isfinite(p.value)) std::abort();
                (void)companionText(companionPoints(s, units, use), units);
            } catch (const std::invalid_argument&) {
            }
        }
}

} // namespace quvex::sitedata::fuzz

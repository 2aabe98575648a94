// What the site-file fuzz targets check of every sounding a reader returns:
// depths strictly rising, and every companion conversion (both unit systems,
// either resistance) finite and writable.  A breach aborts, which the fuzzer
// reports as a finding.
#pragma once

#include "site_file.hpp"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <stdexcept>

namespace quvex::sitedata::fuzz {

inline void checkSounding(const Sounding& s) {
    for (std::size_t i = 1; i < s.readings.size(); ++i)
        if (!(s.readings[i].depth > s.readings[i - 1].depth)) std::abort();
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

// Fuzz target: the AGS4 reader on arbitrary bytes, then every use of what it
// returns (choosing, converting, writing the companion text).
#include "ags4_reader.hpp"
#include "site_file.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

void use(const quvex::sitedata::Sounding& s) {
    using namespace quvex::sitedata;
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    try {
        const auto found = quvex::sitedata::readAgs4(text, "fuzz");
        for (const auto& s : found) use(s);
    } catch (const quvex::sitedata::SiteDataError&) {
    }
    return 0;
}

// Fuzz target: the AGS4 reader on arbitrary bytes, then every use of what it
// returns (choosing, converting, writing the companion text).
#include "ags4_reader.hpp"
#include "sounding_checks.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    try {
        const auto found = quvex::sitedata::readAgs4(text, "fuzz");
        for (const auto& s : found) quvex::sitedata::fuzz::checkSounding(s);
    } catch (const quvex::sitedata::SiteDataError&) {
    }
    return 0;
}

// Fuzz target: the GEF reader on arbitrary bytes, then every use of what it
// returns (choosing, converting, writing the companion text).
#include "gef_reader.hpp"
#include "sounding_checks.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    try {
        quvex::sitedata::fuzz::checkSounding(quvex::sitedata::readGef(text, "fuzz"));
    } catch (const quvex::sitedata::SiteDataError&) {
    }
    return 0;
}

// Reader of GEF-CPT files: a header of "#KEYWORD= values" lines up to "#EOH=",
// then rows of numbers whose columns the header describes by quantity number.
#pragma once

#include <string>
#include <string_view>

#include "sounding.hpp"

namespace quvex::sitedata {

// Quantity numbers of the columns this reader uses.
enum class GefQuantity : int {
    PenetrationLength = 1,
    ConeResistance = 2,
    SleeveFriction = 3,
    PorePressureU2 = 6,
    CorrectedDepth = 11,
    CorrectedConeResistance = 13,
};

// The one sounding of the file: location from #TESTID (the file name's stem
// when there is none), ground level from #ZID, area ratio from
// #MEASUREMENTVAR= 3. Depths come from the corrected-depth column when there
// is one, else from the penetration length. Throws SiteDataError naming the
// file, line and keyword or column.
Sounding readGef(std::string_view text, const std::string& fileName);

} // namespace quvex::sitedata

// Reader of cone penetration data in AGS4 files: the SCPG group (one row per
// test) and the SCPT group (one row per reading), with ground levels from LOCA.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sounding.hpp"

namespace quvex::sitedata {

// Every sounding of the file, in the order of the SCPG rows. Throws
// SiteDataError (file, line, field or heading) for anything it cannot read
// as it stands; nothing is returned then.
std::vector<Sounding> readAgs4(std::string_view text, const std::string& fileName);

} // namespace quvex::sitedata

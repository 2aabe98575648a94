// The package's tables as an Excel workbook (.xlsx): a sheet "Inputs", one
// sheet per method named by its short name, "Summary", "t-z curves",
// "Load-settlement" and "Messages".  Numbers are stored as numbers; each
// table has a row of column names and a row of units, frozen on the
// single-table sheets; column widths fit their texts.
#pragma once

#include <string>

#include "PackageContent.hpp"

namespace quvex::package {

// Writes the workbook to `path` (replacing it).  Returns an empty string on
// success, else why it failed.  The caller makes the write all-or-nothing.
std::string WriteWorkbook(const TPackage& package, const std::string& path);

} // namespace quvex::package

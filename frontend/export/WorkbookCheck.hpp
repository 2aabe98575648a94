// The workbook read back before it takes its file's place. The spreadsheet
// library writes each part of the workbook to a temporary file of its own and
// does not check those writes: on a full disk it zips the parts cut short and
// reports success. Each part is therefore inflated again, its length and
// checksum compared with the zip's directory, and every XML part parsed to
// its end.
#pragma once

#include <string>
#include <string_view>

namespace quvex::package {

// Empty when `zip` is a whole workbook, else which part is not and why.
std::string WorkbookDamage(std::string_view zip);

} // namespace quvex::package

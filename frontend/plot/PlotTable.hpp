// The visible curves of a plot as a table of text: two columns (x, y) per
// curve under a header of the curve's label and the axis captions with their
// units.  Comma-separated for files, tab-separated for the clipboard; "." is
// the decimal separator whatever the locale.
#pragma once

#include <string>

#include "PltData.hpp"

namespace quvex::plot {

// Active and visible curves of the curve set; damaged (non-finite) values
// are left as empty cells, and so are the rows past the end of a shorter curve.
std::string CurveTable(const TGraphPlot& plot, char separator);

} // namespace quvex::plot

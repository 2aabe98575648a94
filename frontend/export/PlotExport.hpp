// Headless export of the result graphs: reads a plot data file (.qx6p) with
// the front end's result loader and writes one graph as a picture or a table,
// painted by the plot window's own routine.  Needs a Qt GUI application (the
// offscreen platform will do) but no display.
#pragma once

#include <iosfwd>
#include <string>

namespace quvex::plot {

struct TExportRequest {
    std::string PlotFile; // FILE.qx6p; FILE.qx6d must be beside it: it names the methods
    std::string Graph;    // a command-line name of the graph table (ResultGraphs.hpp)
    std::string Out;      // .png, .bmp, .svg, .pdf or .csv
    double WidthIn = 6.0;
    double HeightIn = 4.0;
    int Dpi = 150;
};

// Writes the graph; messages go to `err`.  Returns 0, or 1 when the plot data
// file or its project cannot be read, the picture cannot be written or the
// request makes no sense.
int ExportGraph(const TExportRequest& request, std::ostream& err);

} // namespace quvex::plot

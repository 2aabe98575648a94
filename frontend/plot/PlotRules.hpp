// Rules of a picture fit for a design report, free of any drawing surface:
// where the legend goes first, how the tick labels of one axis are written,
// and the title block under the plot.  The plot window, printed pages, saved
// pictures and the headless export all follow them.
#pragma once

#include <string>
#include <vector>

#include "PlotLayout.hpp"
#include "PltData.hpp"

namespace quvex::plot {

struct TPixel {
    int X = 0, Y = 0;
};
using TPixelCurve = std::vector<TPixel>;

// The drawn curves (active and visible, finite points) in pixels of a panel.
std::vector<TPixelCurve> PixelCurves(const TGraphPlot& plot, const TTransform& t);

// How much of the drawing a legend box at `box` would hide: the curve points
// inside it (grown by `margin` for the markers) and the segments crossing it.
int LegendCover(const TRect& box, const std::vector<TPixelCurve>& curves, int margin = 0);

// The corner of `plot` (inset by `inset` pixels) where a legend of
// width x height hides the least: bottom-right, top-right, bottom-left,
// top-left, the first of the fewest covered (so bottom-right on a tie).
TRect BestLegendCorner(const TRect& plot, int width, int height,
                       const std::vector<TPixelCurve>& curves, int margin = 0, int inset = 0);

// Tick labels of one axis, all in one notation: plain numbers with as many
// decimals as the step needs below 10^6 (and down to steps of 10^-5); beyond,
// every value divided by one shared power of ten, given as Exponent.
struct TTickLabels {
    std::vector<std::string> Labels;
    int Exponent = 0; // 0: plain numbers
};
TTickLabels TickLabels(const std::vector<long double>& values, long double step);
// A value as a plain number with up to `significant` significant digits
// after the point (all digits before it): 962.6, 250, 0.0125, 12345.
std::string PlainNumber(long double value, int significant = 4);

// The axis caption with a shared exponent: "Total Capacity (kips) x 10^6".
std::string WithExponent(const std::string& caption, int exponent);

// The title block under a report's plot, empty fields left out: the project
// title and job number, then the designer, data file name, date and program.
struct TTitleBlockInfo {
    std::string Project, Job, Designer, DataFile, Date, Program;
};
std::vector<std::string> TitleBlockLines(const TTitleBlockInfo& info);

} // namespace quvex::plot

// The one painting routine of a plot: the window, a printed page, a saved
// picture (bitmap, PNG, SVG, PDF) and the headless export all draw through it.
// Only the page rectangle, the resolution and the output flags change.
#pragma once

#include <array>
#include <optional>

#include "PlotLayout.hpp"
#include "PltData.hpp"

class QPainter;
class QImage;

namespace quvex::plot {

// Where the screen's legend box stands, so that output pictures put theirs
// at the same relative place.
struct TLegendAnchor {
    int Left = 0, Top = 0;
    int WindowWidth = 1, WindowHeight = 1;
};

struct TPaintState {
    const TGraphPlot* Plot = nullptr;
    TLayout Layout;
    int Dx = 96, Dy = 96;
    std::array<TExtents, 3> Ext; // single panel (and panel A), B, C
    bool Output = false;         // a printed page or a saved picture: legend drawn in
    bool PrintPatterns = false;  // print versions of the layer fill patterns
    // The screen's legend; without one, the output legend stands in the
    // plot's bottom-right corner.
    std::optional<TLegendAnchor> Legend;
};

// Registers the font families the pictures name ("Times New Roman").
void InstallPlotFonts();

// Layout of a plot on a surface of the given kind.
TLayout LayoutFor(const TGraphPlot& plot, TSurfaceKind kind, const TRect& page, int dx, int dy);

// Extents of the three line sets at creation.
std::array<TExtents, 3> InitialExtents(const TGraphPlot& plot);

// Draws the whole picture inside the page rectangle.
void PaintPlot(QPainter& painter, const TPaintState& state);

// Rectangle of the legend drawn into an output picture (empty without one).
TRect OutputLegendRect(const TPaintState& state);

} // namespace quvex::plot

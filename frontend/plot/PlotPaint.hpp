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
    // Moved by the user: output pictures keep the place; otherwise they
    // choose their own corner where the legend hides the least.
    bool Moved = false;
};

struct TPaintState {
    const TGraphPlot* Plot = nullptr;
    TLayout Layout;
    int Dx = 96, Dy = 96;
    std::array<TExtents, 3> Ext; // single panel (and panel A), B, C
    bool Output = false;         // a printed page or a saved picture: legend drawn in
    bool PrintPatterns = false;  // print versions of the layer fill patterns
    // The screen's legend; unless the user moved it, the output legend stands
    // in the plot's corner where it hides the fewest curve points.
    std::optional<TLegendAnchor> Legend;
};

// Registers the font families the pictures name ("Times New Roman").
void InstallPlotFonts();

// Layout of a plot on a surface of the given kind.
// `ext`: the extents shown, which decide the y tick labels and so the room
// left of the plot.  Output pages also make room for the title block.
TLayout LayoutFor(const TGraphPlot& plot, TSurfaceKind kind, const TRect& page, int dx, int dy,
                  const TExtents& ext);

// Extents of the three line sets at creation.
std::array<TExtents, 3> InitialExtents(const TGraphPlot& plot);

// Draws the whole picture inside the page rectangle.
void PaintPlot(QPainter& painter, const TPaintState& state);

// Rectangle of the legend drawn into an output picture (empty without one).
TRect OutputLegendRect(const TPaintState& state);

} // namespace quvex::plot

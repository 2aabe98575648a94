// The arithmetic of the plot window, free of any drawing surface: axis
// extents, tick steps, the world <-> pixel transform, the layout rectangles
// of the screen, the printed page and saved pictures, zooming, the legend's
// place, the colour palette and the marker shapes.  Every surface the window
// paints on goes through these functions with its own page rectangle and
// resolution; nothing here knows which surface it is.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "PltData.hpp"

namespace quvex::plot {

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Contains(int x, int y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
    bool operator==(const TRect&) const = default;
};

// One axis range, in world values.
struct TRange {
    long double Min = 0, Max = 0;
    long double Size() const { return Max - Min; }
    bool operator==(const TRange&) const = default;
};

struct TExtents {
    TRange X, Y;
    bool operator==(const TExtents&) const = default;
};

// Nice step of a range r > 0: 10^floor(log10 r), divided by 10 when
// r / 10^floor(log10 r) < 3.
long double NiceStep(long double range);

// Extents of every point of every line of a set (active or not, visible or
// not), always holding the origin, widened by 0.01 either way when empty and
// rounded outwards to the nice step.  Non-finite values are skipped.
TExtents ExtentsOf(const TLineSet& set);
TExtents ExtentsOfPoints(const std::vector<std::vector<TFloatPoint>>& lines);

// Tick marks of one axis: minor step and the first and last minor index.
// Major ticks (grid lines and labels) are the indices divisible by 5.
struct TTicks {
    long double Minor = 0;
    int First = 0, Last = 0;
};
// Major step for a range divided into n parts (g, 2g, 5g or 10g).
long double MajorStep(long double range, int n);
// Ticks of an axis `length` pixels long, one major step about every `spacing`
// pixels; nothing when the axis is too short or the range is degenerate.
std::optional<TTicks> AxisTicks(TRange range, int length, int spacing);

// World <-> pixel for one panel.
struct TTransform {
    TRect Panel;
    TExtents Ext;
    bool XOnTop = true; // y grows downwards
    int PixelX(long double x) const;
    int PixelY(long double y) const;
    long double WorldX(int px) const;
    long double WorldY(int py) const;
};

// Which surface a layout is made for: the rules for the plot rectangle and
// the layer column differ between the window, a printed page and a saved picture.
enum class TSurfaceKind { Screen, Printer, Picture };

struct TLayoutInput {
    TSurfaceKind Kind = TSurfaceKind::Screen;
    TRect Page;         // the page rectangle in pixels of the surface
    int Dx = 96, Dy = 96; // resolution of the layout
    int H = 14;         // font height x SizeFont / 10, positive
    bool XOnTop = true;
    bool HasTitle = false;
    bool TitleAtTop = false;
    bool ShowLayers = false;
    bool ShowThree = false;
    // Widest y tick label in pixels, written horizontally beside the axis;
    // below 0 the room of one text height (labels written upwards).
    int YLabelWidth = -1;
    // Widest layer band label in pixels: the layer column is never narrower.
    int LayerLabelWidth = 0;
    // Room for the title block under the picture (output pages only).
    int FooterHeight = 0;
};

struct TLayout {
    TRect Page;   // the page less the title block
    TRect Plot, A, B, C, Layers;
    TRect Footer; // the title block's band at the page bottom (empty without one)
};

TLayout ComputeLayout(const TLayoutInput& in);

// Font height in pixels of a surface at dy dots per inch for a text scale in
// tenths: the window font is 14 pixels at 96 dots per inch.
int FontHeight(int dy, int sizeFont);

// Zoom of one axis to [a, b] (either order) within the initial range: never
// narrower than 1/20 of the initial range, shifted to lie inside it.
TRange ZoomIn(TRange initial, long double a, long double b);
// Zoom out around `centre`: half-width = current width, at most half the
// initial width; the window kept inside the initial range.
TRange ZoomOut(TRange initial, TRange current, long double centre);

// Legend box on the screen: first placed with its bottom-right corner at the
// plot's, then kept inside the client area.
TRect PlaceLegendFirst(const TRect& plot, int width, int height);
TRect KeepLegendInside(TRect legend, int clientWidth, int clientHeight);
// Dragging: the box follows the mouse, kept inside the client area.
TRect DragLegend(TRect legend, int dxMouse, int dyMouse, int clientWidth, int clientHeight);
// Top-left corner of the legend in an output picture: the screen's legend at
// the same relative place within the plot rectangle.
std::pair<int, int> OutputLegendOrigin(const TRect& outputPlot, int legendLeft, int legendTop,
                                       int windowWidth, int windowHeight);

// Palette entry k mod 17 as 0xRRGGBB.
unsigned PaletteColour(int k);
inline constexpr int kPaletteSize = 17;

// Marker kind of curve i: (i mod 10) + 1; 1 triangle down, 2 square,
// 3..10 regular polygons with one vertex up.
int MarkerKind(int curve);
// Closed outline of a marker centred on (cx, cy) with radii rx, ry.
std::vector<std::pair<int, int>> MarkerOutline(int kind, int cx, int cy, int rx, int ry);
// Whether point j of a curve carries a marker for the interval `markers`.
bool HasMarker(int j, int markers);

// Curve pen width at dx dots per inch.
int CurvePenWidth(int dx, int widthLine);

// Caption with its units text: "Depth (ft)", or the caption alone.
std::string CaptionText(const std::string& caption, const std::string& units, int system);

// Window caption with the read-out: Caption + " X: " + x + " Y: " + y.
std::string ReadoutCaption(const std::string& caption, long double x, long double y);
// The read-out alone: "X: " + x + " Y: " + y.
std::string ReadoutText(long double x, long double y);

// Layer column: the fill of soil type code x (Qt-free names of the fills).
enum class TFill { None, PatternA, FDiag, Cross, DiagCross, Horizontal, Vertical, PatternB,
                   PatternC, PatternD, PatternE, PatternF, PatternG };
TFill LayerFill(long double code);

// Bands of the layer column: rectangles in pixels (before clipping), with the
// band index each one draws, following the wall rules.
struct TBandRect {
    int Band;
    TRect Rect;
    bool Wall = false;
};
struct TLayerInput {
    TRect Column;
    std::vector<long double> Depths; // bottom depth of each band
    int PlotBottom = 0;
    bool ShowWall = false;
    int WallLineCount = 0;
};
std::vector<TBandRect> LayerBands(const TLayerInput& in, const TTransform& t);

// Margins of a printed page in printer pixels from margins in thousandths of
// an inch, never less than the printer's physical offsets.
struct TPrintMargins {
    int Left, Top, Right, Bottom;
};
TPrintMargins PrintMargins(int marginLeft, int marginTop, int marginRight, int marginBottom,
                           int dx, int dy, int offX, int offY);
// Page rectangle in printable-area coordinates.
TRect PrintPage(const TPrintMargins& m, int pageWidth, int pageHeight, int offX, int offY);

// Saved picture size: round(ppi x inches) either way; nothing when it cannot
// be held (non-finite, below one pixel or beyond `limit` pixels a side).
std::optional<std::pair<int, int>> PictureSize(long double widthIn, long double heightIn,
                                               long double ppi, int limit = 32767);

} // namespace quvex::plot

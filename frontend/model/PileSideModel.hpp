// The elevation view's geometry, free of any widget: the pile outline, the
// reference frame around pile and layers, the view window fitted to a client
// area and the mapping between world and screen.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DataUnit.hpp"

namespace quvex {

struct TWorldPoint {
    double X = 0; // across the pile, 0 at its axis (ft or m)
    double Y = 0; // depth below the ground surface (ft or m)
};

struct TWorldRect {
    double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
};

// Head left, head right, tip right, tip left.
std::array<TWorldPoint, 4> PileOutline(const TProgramData& data);

// Bounds from 0 widened to the outline and the deepest layer bottom, each
// then multiplied by 1.05.
TWorldRect ReferenceFrame(const std::array<TWorldPoint, 4>& outline, double deepestBottom);

// The frame widened in one direction to the client's aspect ratio; none when
// the computation is not finite (the view then draws nothing).
std::optional<TWorldRect> ViewWindow(const TWorldRect& frame, int clientWidth, int clientHeight);

// World to client pixels (rounded) and back.
std::array<int, 2> ToScreen(const TWorldRect& view, int clientWidth, int clientHeight,
                            TWorldPoint p);
TWorldPoint ToWorld(const TWorldRect& view, int clientWidth, int clientHeight, int x, int y);

} // namespace quvex

namespace quvex {

// ---- the elevation drawing, laid out inside a client rectangle -----------------

struct TPixelRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Inside(const TPixelRect& outer) const {
        return Left >= outer.Left && Top >= outer.Top && Right <= outer.Right &&
               Bottom <= outer.Bottom;
    }
};
struct TPixelLine {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};
struct TPlacedText {
    std::string Text;
    TPixelRect Rect; // the text's box; the text is shortened to fit its width
    bool RightAligned = false;
};

// What the view draws about the soil: each layer's bottom depth and label.
struct TElevationLayer {
    double Bottom = 0;
    std::string Label; // "depth= 0 - 30; Clay"
};

struct TElevationInput {
    TPixelRect Client;
    int Margin = 8;                                   // kept free on every side
    int TextHeight = 14;                              // of one line of text
    std::function<int(const std::string&)> TextWidth; // pixels of a text
    std::array<TWorldPoint, 4> Outline{};             // the pile (PileOutline)
    std::vector<TElevationLayer> Layers;
    std::string DepthCaption; // "Depth (ft)"
};

struct TElevation {
    bool Empty = true; // nothing to draw to scale: show Hint instead
    TPlacedText Hint;
    TPixelRect Drawing; // the soil and the pile
    int GroundY = 0;
    std::vector<TPixelLine> Hatching;         // strokes under the ground line, beside the pile
    std::vector<int> LayerLines;              // y of each layer bottom, across the drawing
    std::vector<TPlacedText> Labels;          // beside the pile, never under it
    std::array<std::array<int, 2>, 4> Pile{}; // corners in pixels
    TPixelLine ScaleAxis;
    std::vector<TPixelLine> ScaleTicks;
    std::vector<TPlacedText> ScaleLabels;
    TPlacedText ScaleCaption;
    double MinDepth = 0, MaxDepth = 0; // world depths at the drawing's top and bottom
    // Depth at a pixel row, clamped to the drawing.
    double DepthAt(int y) const;
};

inline constexpr int kMinPileHead = 16; // pixels across the pile's head at least
inline constexpr const char* kElevationHint = "Add soil layers with Data \u25b8 Soil Layers";

// The view laid out: depth scale down the left side with its caption, the
// ground and layers across the drawing, the pile's depths to scale and its
// width too unless under kMinPileHead pixels (then widened, taper and all), layer labels to the
// right of the pile; a label that would overlap the one above is left out.  Without a layer deeper
// than the ground, Empty with the hint centred.
TElevation LayOutElevation(const TElevationInput& in);

} // namespace quvex

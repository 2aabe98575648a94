// The elevation view's geometry, free of any widget: the pile outline, the
// reference frame around pile and layers, the view window fitted to a client
// area and the mapping between world and screen.
#pragma once

#include <array>
#include <optional>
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

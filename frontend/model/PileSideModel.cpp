/*
 * Turns the project's pile data into a world outline in ft or m, fits a frame around the outline
 * and the layers, and maps between that frame and client pixels. LayOutElevation ties these
 * together. It frames the view with ReferenceFrame, sets a depth scale, places the pile with its
 * depths to scale, hatches the ground, and positions the layer lines and labels, all in pixels
 * that the painting code only has to draw. MinDepth and MaxDepth are the depths at Drawing's top
 * and bottom, which lets TElevation::DepthAt invert the layout's vertical mapping.
 */
#include "PileSideModel.hpp"

#include <algorithm>
#include <cmath>

namespace quvex {

std::array<TWorldPoint, 4> PileOutline(const TProgramData& data) {
    double w = data.OuterDiameter;
    // With no outer diameter, the width is the side of a square with the given perimeter. The
    // division by 1000 (S.I.) or 12 turns it into the world's m or ft.
    if (w < 0.0001) w = data.Perimeter / 4.0;
    w /= data.UnitSystem == 2 ? 1000.0 : 12.0;
    const double theta = data.TaperAngle * static_cast<double>(3.1416f) / 180.0;
    // The taper narrows each side by TotalLength times tan(angle). For example, 1 ft wide, 40 ft
    // long and 0.5 degrees give about 0.35 ft per side, leaving a tip about 0.30 ft wide.
    const double narrowing = data.TotalLength * std::tan(theta);
    // Depths are measured down from the ground, so the head sits at minus the stickup. Stickup 2
    // and length 40 put the head at -2 and the tip at 38.
    const double head = -data.StickupLength;
    const double tip = data.TotalLength - data.StickupLength;
    return {{{-w / 2, head}, {w / 2, head}, {w / 2 - narrowing, tip}, {-w / 2 + narrowing, tip}}};
}

TWorldRect ReferenceFrame(const std::array<TWorldPoint, 4>& outline, double deepestBottom) {
    TWorldRect r;
    for (const TWorldPoint& p : outline) {
        r.MinX = std::min(r.MinX, p.X);
        r.MaxX = std::max(r.MaxX, p.X);
        r.MinY = std::min(r.MinY, p.Y);
        r.MaxY = std::max(r.MaxY, p.Y);
    }
    r.MinY = std::min(r.MinY, deepestBottom);
    r.MaxY = std::max(r.MaxY, deepestBottom);
    // The bounds start at zero, so the frame always holds the ground line and the pile axis. Since
    // MinX and MinY are at most 0 and MaxX and MaxY at least 0, the factor 1.05 moves every bound
    // away from them; for example, -2 and 38 become -2.1 and 39.9.
    r.MinX *= 1.05;
    r.MaxX *= 1.05;
    r.MinY *= 1.05;
    r.MaxY *= 1.05;
    return r;
}

std::optional<TWorldRect> ViewWindow(const TWorldRect& frame, int clientWidth, int clientHeight) {
    const double dx = frame.MaxX - frame.MinX;
    const double dy = frame.MaxY - frame.MinY;
    double r = 1.0;
    if (dx != 0 && dy != 0) {
        // r compares the client's aspect with the frame's. When r is at least 1, X is widened by
        // r; otherwise Y is divided by r, so both axes keep equal pixels per unit. For example, a
        // frame with X from -1 to 1 and Y from 0 to 40 in a 400 by 400 client gives r = 20 and X
        // from -20 to 20.
        r = (static_cast<double>(clientWidth) / clientHeight) / (dx / dy);
    }
    TWorldRect v = frame;
    if (r >= 1) {
        v.MinX *= r;
        v.MaxX *= r;
    } else {
        v.MinY /= r;
        v.MaxY /= r;
    }
    // A zero client height makes r infinite or NaN, and a frame of zero width or depth leaves an
    // empty range; both give no view.
    for (double b : {v.MinX, v.MaxX, v.MinY, v.MaxY, r})
        if (!std::isfinite(b)) return std::nullopt;
    if (v.MaxX <= v.MinX || v.MaxY <= v.MinY) return std::nullopt;
    return v;
}

std::array<int, 2> ToScreen(const TWorldRect& v, int clientWidth, int clientHeight, TWorldPoint p) {
    return {static_cast<int>(std::lround(clientWidth * (p.X - v.MinX) / (v.MaxX - v.MinX))),
            static_cast<int>(std::lround(clientHeight * (p.Y - v.MinY) / (v.MaxY - v.MinY)))};
}

TWorldPoint ToWorld(const TWorldRect& v, int clientWidth, int clientHeight, int x, int y) {
    return {v.MinX + (v.MaxX - v.MinX) * x / clientWidth,
            v.MinY + (v.MaxY - v.MinY) * y / clientHeight};
}

} // namespace quvex

#include "MiscMath.hpp"
#include "PlotLayout.hpp"
#include "PlotRules.hpp"

namespace quvex {
namespace {

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

// The text box of `text` at (left, top), no wider than up to `right`.
TPlacedText Place(const TElevationInput& in, const std::string& text, int left, int top, int right,
                  bool rightAligned = false) {
    // Without a TextWidth function every box has zero width. A right-aligned box grows leftward
    // from right and a left-aligned one grows rightward from left, each cut at the other limit.
    const int w = in.TextWidth ? in.TextWidth(text) : 0;
    if (rightAligned)
        return {text, {std::max(left, right - w), top, right, top + in.TextHeight}, true};
    return {text, {left, top, std::min(right, left + w), top + in.TextHeight}, false};
}

} // namespace

double TElevation::DepthAt(int y) const {
    if (Drawing.Height() <= 0) return MinDepth;
    const int c = std::clamp(y, Drawing.Top, Drawing.Bottom);
    return MinDepth + (MaxDepth - MinDepth) * (c - Drawing.Top) / Drawing.Height();
}

TElevation LayOutElevation(const TElevationInput& in) {
    TElevation e;
    const TPixelRect& c = in.Client;
    const int m = in.Margin, th = in.TextHeight;
    double deepest = 0;
    for (const TElevationLayer& l : in.Layers)
        if (std::isfinite(l.Bottom)) deepest = std::max(deepest, l.Bottom);
    const TWorldRect frame = ReferenceFrame(in.Outline, deepest);
    const bool sane =
        std::isfinite(frame.MinY) && std::isfinite(frame.MaxY) && frame.MaxY > frame.MinY;
    // The layout is empty when nothing lies below the ground, or when the client is narrower than
    // four margins or shorter than four margins plus three text lines. The hint is then placed,
    // and afterwards centred horizontally within the margins.
    if (deepest <= 0 || !sane || c.Width() < 4 * m || c.Height() < 4 * m + 3 * th) {
        e.Hint = Place(in, kElevationHint, c.Left + m, (c.Top + c.Bottom - th) / 2, c.Right - m);
        const int w = e.Hint.Rect.Width();
        e.Hint.Rect.Left = std::max(c.Left + m, (c.Left + c.Right - w) / 2);
        e.Hint.Rect.Right = std::min(c.Right - m, e.Hint.Rect.Left + w);
        return e;
    }
    e.Empty = false;
    e.MinDepth = frame.MinY;
    e.MaxDepth = frame.MaxY;
    // The depth scale: labels of a nice step, right-aligned left of the axis.
    const int top = c.Top + m + th + th / 2, bottom = c.Bottom - m - th / 2;
    const double range = frame.MaxY - frame.MinY;
    const int steps = std::max(1, (bottom - top) / (3 * th));
    const double step = static_cast<double>(plot::MajorStep(range, steps));
    std::vector<double> depths;
    if (step > 0)
        for (double d = std::ceil(frame.MinY / step) * step; d <= frame.MaxY + step * 1e-9;
             d += step)
            depths.push_back(d);
    int labelWidth = 0;
    for (double d : depths)
        labelWidth = std::max(labelWidth, in.TextWidth ? in.TextWidth(plot::PlainNumber(d)) : 0);
    const int axisX = c.Left + m + labelWidth + th / 2;
    e.Drawing = {axisX + th, top, c.Right - m, bottom};
    // scale is pixels per world unit. Because MinDepth and MaxDepth come from the same frame, yOf
    // and DepthAt invert each other up to rounding.
    const double scale = (bottom - top) / range;
    auto yOf = [&](double depth) { return top + Round((depth - frame.MinY) * scale); };
    e.ScaleAxis = {axisX, top, axisX, bottom};
    for (double d : depths) {
        const int y = yOf(d);
        e.ScaleTicks.push_back({axisX - th / 3, y, axisX, y});
        e.ScaleLabels.push_back(
            Place(in, plot::PlainNumber(d), c.Left + m, y - th / 2, axisX - th / 3 - 2, true));
    }
    e.ScaleCaption = Place(in, in.DepthCaption, c.Left + m, c.Top + m, c.Right - m);
    // The pile: to scale about its axis, a third of the way across the drawing.
    const int axis = e.Drawing.Left + std::max(e.Drawing.Width() / 4, 2 * th);
    // A slender pile is widened (taper and all) to a head of kMinPileHead
    // pixels, so that its shape can be seen; depths stay to scale.
    const double head = std::fabs(in.Outline[1].X - in.Outline[0].X);
    // across is the horizontal scale. For example, a 1 ft head at 5 px/ft would be 5 px wide, so
    // across becomes 16 px/ft and the head 16 px; the taper is widened by the same factor.
    const double across = head > 0 ? std::max(scale, kMinPileHead / head) : scale;
    double halfHead = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const TWorldPoint& p = in.Outline[k];
        int x = axis + Round(p.X * across);
        // Never thinner than 3 pixels, so a slender pile stays visible.
        if (k == 0 || k == 3)
            x = std::min(x, axis - 1);
        else
            x = std::max(x, axis + 1);
        e.Pile[k] = {x, yOf(p.Y)};
        halfHead = std::max(halfHead, std::fabs(p.X) * across);
    }
    e.GroundY = yOf(0);
    const int pileLeft = std::min(e.Pile[0][0], e.Pile[3][0]),
              pileRight = std::max(e.Pile[1][0], e.Pile[2][0]);
    const int stroke = std::max(4, th / 2);
    // Strokes slant down and to the left, one every stroke + th/3 pixels. Strokes that would
    // overlap the pile's span, with a pixel to spare, are skipped, and each stroke's lower end is
    // cut at bottom.
    for (int x = e.Drawing.Left + stroke; x <= e.Drawing.Right; x += stroke + th / 3)
        if (x < pileLeft - 1 || x - stroke > pileRight + 1)
            e.Hatching.push_back({x, e.GroundY, x - stroke, std::min(e.GroundY + stroke, bottom)});
    // Layers: a line at each bottom, the label right of the pile below the layer's top.
    const int labelLeft = pileRight + th;
    int free = c.Top; // the first row a label may use
    double layerTop = 0;
    for (const TElevationLayer& l : in.Layers) {
        const double b = std::isfinite(l.Bottom) ? l.Bottom : layerTop;
        e.LayerLines.push_back(yOf(b));
        // The first label stands below the ground's hatching.
        const int below = layerTop == 0 ? stroke + th / 4 : th / 4;
        const int y = std::min(yOf(layerTop) + below, c.Bottom - m - th);
        // A label whose row lies above free, and so would overlap the previous label, is skipped.
        // With th 14, labels at rows 100 and 108 keep only the first.
        if (y >= free && labelLeft < e.Drawing.Right) {
            e.Labels.push_back(Place(in, l.Label, labelLeft, y, e.Drawing.Right));
            free = y + th;
        }
        layerTop = b;
    }
    return e;
}

} // namespace quvex

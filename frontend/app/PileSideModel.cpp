#include "PileSideModel.hpp"

#include <algorithm>
#include <cmath>

namespace quvex {

std::array<TWorldPoint, 4> PileOutline(const TProgramData& data) {
    double w = data.OuterDiameter;
    if (w < 0.0001) w = data.Perimeter / 4.0;
    w /= data.UnitSystem == 2 ? 1000.0 : 12.0;
    const double theta = data.TaperAngle * static_cast<double>(3.1416f) / 180.0;
    const double narrowing = data.TotalLength * std::tan(theta);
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
    for (double b : {v.MinX, v.MaxX, v.MinY, v.MaxY, r})
        if (!std::isfinite(b)) return std::nullopt;
    if (v.MaxX <= v.MinX || v.MaxY <= v.MinY) return std::nullopt;
    return v;
}

std::array<int, 2> ToScreen(const TWorldRect& v, int clientWidth, int clientHeight,
                            TWorldPoint p) {
    return {static_cast<int>(std::lround(clientWidth * (p.X - v.MinX) / (v.MaxX - v.MinX))),
            static_cast<int>(std::lround(clientHeight * (p.Y - v.MinY) / (v.MaxY - v.MinY)))};
}

TWorldPoint ToWorld(const TWorldRect& v, int clientWidth, int clientHeight, int x, int y) {
    return {v.MinX + (v.MaxX - v.MinX) * x / clientWidth,
            v.MinY + (v.MaxY - v.MinY) * y / clientHeight};
}

} // namespace quvex

#include "PlotLayout.hpp"

#include <algorithm>
#include <cmath>

#include "MiscMath.hpp"
#include "units.hpp"

namespace quvex::plot {
namespace {

int RoundInt(long double v) {
    if (!std::isfinite(static_cast<double>(v))) return 0;
    v = std::clamp(v, -1.0e9L, 1.0e9L);
    return static_cast<int>(std::llround(static_cast<double>(v)));
}

void Widen(TRange& r) {
    if (r.Max == r.Min) {
        r.Max += 0.01L;
        r.Min -= 0.01L;
    }
}

// A quotient within rounding noise of a whole number is that number, so that
// -0.01 / 0.001 counts as -10 and not -10.000000000000002.
long double Snap(long double q) {
    const long double r = std::round(q);
    return std::fabs(q - r) < 1e-9L * std::max(1.0L, std::fabs(r)) ? r : q;
}

void Round(TRange& r) {
    const long double s = NiceStep(r.Size());
    if (!(s > 0)) return;
    r.Min = s * std::floor(Snap(r.Min / s));
    if (r.Max != 0) r.Max = s * std::ceil(Snap(r.Max / s));
}

bool Finite(long double v) {
    return std::isfinite(static_cast<double>(v));
}

template <typename Visit>
TExtents Extents(Visit visit) {
    TExtents e;
    visit([&e](const TFloatPoint& p) {
        if (!Finite(p.X) || !Finite(p.Y)) return;
        if (p.X < e.X.Min) e.X.Min = p.X;
        else if (p.X > e.X.Max) e.X.Max = p.X;
        if (p.Y < e.Y.Min) e.Y.Min = p.Y;
        else if (p.Y > e.Y.Max) e.Y.Max = p.Y;
    });
    Widen(e.Y);
    Widen(e.X);
    Round(e.Y);
    Round(e.X);
    return e;
}

} // namespace

long double NiceStep(long double range) {
    if (!(range > 0) || !Finite(range)) return 0;
    const long double l = std::log10(range);
    const long double e = std::floor(l);
    long double s = std::pow(10.0L, e);
    // r / 10^e < 3 is the same as frac(log10 r) < log10 3, without the rounding of the log.
    if (range / s < 3) s /= 10;
    return s;
}

TExtents ExtentsOf(const TLineSet& set) {
    return Extents([&set](auto&& f) {
        for (const auto& line : set)
            for (const TFloatPoint& p : line->Points()) f(p);
    });
}

TExtents ExtentsOfPoints(const std::vector<std::vector<TFloatPoint>>& lines) {
    return Extents([&lines](auto&& f) {
        for (const auto& line : lines)
            for (const TFloatPoint& p : line) f(p);
    });
}

long double MajorStep(long double range, int n) {
    if (n <= 0 || !(range > 0) || !Finite(range)) return 0;
    const long double raw = range / n;
    const long double g = std::pow(10.0L, std::floor(std::log10(raw)));
    const long double q = raw / g;
    // Guard against log10 landing just below an exact power of ten.
    const int k = static_cast<int>(q + 1e-12L);
    if (k < 2) return g;
    if (k <= 4) return 2 * g;
    if (k <= 8) return 5 * g;
    return 10 * g;
}

std::optional<TTicks> AxisTicks(TRange range, int length, int spacing) {
    if (spacing <= 0) return std::nullopt;
    const int n = std::abs(length) / spacing;
    if (n == 0) return std::nullopt;
    const long double major = MajorStep(range.Size(), n);
    if (!(major > 0)) return std::nullopt;
    TTicks t;
    t.Minor = major / 5;
    // At most 1/20 of the initial range is shown, so the indices stay small;
    // the bound only protects against damaged extents.
    // Values within rounding noise of an end count as on it.
    constexpr int kMaxIndex = 1000000;
    const long double eps = t.Minor * 1e-9L;
    int i = 0;
    while (i > -kMaxIndex && (i - 1) * t.Minor >= range.Min - eps) --i;
    t.First = (0 >= range.Min - eps) ? i : 1;
    i = 0;
    while (i < kMaxIndex && (i + 1) * t.Minor <= range.Max + eps) ++i;
    t.Last = (0 <= range.Max + eps) ? i : -1;
    return t;
}

int TTransform::PixelX(long double x) const {
    const long double span = Ext.X.Size();
    if (!(span != 0)) return Panel.Left;
    return Panel.Left + RoundInt((x - Ext.X.Min) / span * Panel.Width());
}

int TTransform::PixelY(long double y) const {
    const long double span = Ext.Y.Size();
    const int c = span != 0 ? RoundInt((y - Ext.Y.Min) / span * Panel.Height()) : 0;
    return XOnTop ? Panel.Top + c : Panel.Bottom - c;
}

long double TTransform::WorldX(int px) const {
    if (Panel.Width() == 0) return Ext.X.Min;
    return Ext.X.Min + static_cast<long double>(px - Panel.Left) / Panel.Width() * Ext.X.Size();
}

long double TTransform::WorldY(int py) const {
    if (Panel.Height() == 0) return Ext.Y.Min;
    const int c = XOnTop ? py - Panel.Top : Panel.Bottom - py;
    return Ext.Y.Min + static_cast<long double>(c) / Panel.Height() * Ext.Y.Size();
}

int FontHeight(int dy, int sizeFont) {
    const int base = RoundInt(14.0L * dy / 96.0L);
    return std::abs(base * sizeFont / 10);
}

TLayout ComputeLayout(const TLayoutInput& in) {
    const int h = std::abs(in.H), dx = in.Dx, dy = in.Dy;
    TLayout out;
    out.Page = in.Page;
    if (in.FooterHeight > 0) {
        out.Page.Bottom -= in.FooterHeight;
        out.Footer = {in.Page.Left, out.Page.Bottom, in.Page.Right, in.Page.Bottom};
    }
    const TRect& page = out.Page;
    TRect& r = out.Plot;
    // The y caption (one text height), then the tick labels and their gap.
    const int labels = in.YLabelWidth < 0 ? h + dx / 8 : in.YLabelWidth + dx / 16 + dx / 32;
    r.Left = page.Left + h + h / 8 + labels;
    if (in.Kind == TSurfaceKind::Printer) {
        r.Right = page.Right;
        if (in.XOnTop) {
            r.Top = page.Top + 2 * h + dy / 8 + h / 8;
            // Above a title block the lowest y label, centred on the plot's
            // bottom line, keeps clear of the block's rule.
            r.Bottom = in.FooterHeight > 0 ? page.Bottom - h : page.Bottom;
        } else {
            r.Top = page.Top;
            r.Bottom = page.Bottom - 2 * h - dy / 8 - h / 8;
        }
        if (in.HasTitle) {
            if (in.TitleAtTop) r.Top += dy / 4;
            else r.Bottom -= dy / 2;
        }
    } else {
        r.Right = page.Right - dx / 4 - h / 2;
        if (in.XOnTop) {
            r.Top = page.Top + 2 * h + dy / 8 + h / 8;
            r.Bottom = page.Bottom - dy / 4 - h / 2;
        } else {
            r.Top = page.Top + h / 2 + dy / 4;
            r.Bottom = page.Bottom - 2 * h - dy / 8 - h / 8;
        }
        // Saved pictures make room for the title as the window does, so that
        // the title never covers the axis caption and labels.
        if (in.HasTitle) {
            if (in.TitleAtTop) r.Top += h / 8 + h;
            else r.Bottom -= h;
        }
    }
    if (in.ShowLayers) {
        const int oldRight = r.Right;
        const int column = in.Kind == TSurfaceKind::Picture ? dx / 2 : dx;
        // The band labels are never cut: the column fits the widest of them.
        r.Right -= std::max(column, dx / 5 + in.LayerLabelWidth + 4);
        out.Layers = {r.Right + dx / 5, r.Top, oldRight, r.Bottom};
    }
    if (in.ShowThree) {
        const int gap = std::max(2 * h + dx / 4, h + labels + dx / 8);
        const int w = (r.Right - r.Left - 2 * gap) / 3;
        out.A = {r.Left, r.Top, r.Left + w, r.Bottom};
        out.B = {out.A.Right + gap, r.Top, 0, r.Bottom};
        out.B.Right = out.B.Left + w;
        out.C = {out.B.Right + gap, r.Top, r.Right, r.Bottom};
    } else {
        out.A = r;
    }
    return out;
}

TRange ZoomIn(TRange initial, long double a, long double b) {
    TRange r{std::min(a, b), std::max(a, b)};
    const long double full = initial.Size();
    if (full > 20 * r.Size()) {
        const long double mid = (r.Min + r.Max) / 2;
        const long double w = full / 20;
        r = {mid - w / 2, mid + w / 2};
        if (r.Min < initial.Min) r = {initial.Min, initial.Min + w};
        if (r.Max > initial.Max) r = {initial.Max - w, initial.Max};
    }
    return r;
}

TRange ZoomOut(TRange initial, TRange current, long double centre) {
    const long double half = std::min(current.Size(), initial.Size() / 2);
    if (centre - half < initial.Min) centre = initial.Min + half;
    if (centre + half > initial.Max) centre = initial.Max - half;
    return {centre - half, centre + half};
}

TRect PlaceLegendFirst(const TRect& plot, int width, int height) {
    return {plot.Right - width, plot.Bottom - height, plot.Right, plot.Bottom};
}

TRect KeepLegendInside(TRect legend, int clientWidth, int clientHeight) {
    const int w = legend.Width(), h = legend.Height();
    if (legend.Right > clientWidth) legend.Left = clientWidth - w;
    if (legend.Bottom > clientHeight) legend.Top = clientHeight - h;
    legend.Left = std::max(legend.Left, 0);
    legend.Top = std::max(legend.Top, 0);
    return {legend.Left, legend.Top, legend.Left + w, legend.Top + h};
}

TRect DragLegend(TRect legend, int dxMouse, int dyMouse, int clientWidth, int clientHeight) {
    const int w = legend.Width(), h = legend.Height();
    const int left = std::max(0, std::min(legend.Left + dxMouse, clientWidth - w));
    const int top = std::max(0, std::min(legend.Top + dyMouse, clientHeight - h));
    return {left, top, left + w, top + h};
}

std::pair<int, int> OutputLegendOrigin(const TRect& outputPlot, int legendLeft, int legendTop,
                                       int windowWidth, int windowHeight) {
    const long long w = std::max(windowWidth, 1), h = std::max(windowHeight, 1);
    return {outputPlot.Left + static_cast<int>(legendLeft * 1LL * outputPlot.Width() / w),
            outputPlot.Top + static_cast<int>(outputPlot.Height() * 1LL * legendTop / h)};
}

unsigned PaletteColour(int k) {
    static constexpr std::array<unsigned, kPaletteSize> palette = {
        0x000000, 0x0000FF, 0xFF0000, 0x008000, 0x800080, 0x800000, 0x000080, 0xFF00FF, 0x808000,
        0x008080, 0x808080, 0x00FF00, 0x808080, 0xC0C0C0, 0xC0C0C0, 0xFFFF00, 0x00FFFF};
    const int i = ((k % kPaletteSize) + kPaletteSize) % kPaletteSize;
    return palette[static_cast<std::size_t>(i)];
}

int MarkerKind(int curve) {
    return ((curve % 10) + 10) % 10 + 1;
}

std::vector<std::pair<int, int>> MarkerOutline(int kind, int cx, int cy, int rx, int ry) {
    constexpr long double pi = 3.14159265358979323846L;
    long double start = 0, step = 0;
    int count = 0;
    if (kind == 1) {
        start = pi;
        step = 2 * pi / 3;
        count = 3;
    } else if (kind == 2) {
        start = pi / 4;
        step = pi / 2;
        count = 4;
    } else {
        count = std::clamp(kind, 3, 10);
        step = 2 * pi / count;
    }
    std::vector<std::pair<int, int>> pts;
    for (int k = 0; k <= count; ++k) {
        const long double t = start + k * step;
        pts.emplace_back(cx + RoundInt(rx * std::sin(t)), cy - RoundInt(ry * std::cos(t)));
    }
    return pts;
}

bool HasMarker(int j, int markers) {
    return markers > 0 && j % markers == 0;
}

int CurvePenWidth(int dx, int widthLine) {
    return (RoundInt(dx / 300.0L) + 1) * std::max(widthLine, 1);
}

std::string CaptionText(const std::string& caption, const std::string& units, int system) {
    if (units.empty()) return caption;
    return caption + " (" + UnitNotation(PlotUnitsText(units, system)) + ")";
}

std::string ReadoutCaption(const std::string& caption, long double x, long double y) {
    return caption + " " + ReadoutText(x, y);
}

std::string ReadoutText(long double x, long double y) {
    return "X: " + FormatGeneral(x, 5) + " Y: " + FormatGeneral(y, 5);
}

TFill LayerFill(long double code) {
    if (!Finite(code)) return TFill::None;
    const long double r = std::round(code);
    if (r != code) return TFill::None;
    switch (static_cast<int>(std::clamp(r, -1.0L, 100.0L))) {
    case 1: return TFill::PatternA;
    case 2: return TFill::FDiag;
    case 3: return TFill::Cross;
    case 4: return TFill::DiagCross;
    case 5: return TFill::Horizontal;
    case 6: return TFill::Vertical;
    case 7: return TFill::PatternB;
    case 8: return TFill::PatternC;
    case 9: return TFill::PatternD;
    case 10: return TFill::PatternE;
    case 11: return TFill::PatternF;
    case 12: return TFill::PatternG;
    default: return TFill::None;
    }
}

std::vector<TBandRect> LayerBands(const TLayerInput& in, const TTransform& t) {
    std::vector<TBandRect> out;
    const int count = static_cast<int>(in.Depths.size());
    int drawn = count;
    if (in.WallLineCount > 0) drawn = in.ShowWall ? count - 1 : count - 2;
    drawn = std::max(drawn, 0);
    const bool wallMode = in.ShowWall && in.WallLineCount > 0 && in.WallLineCount < count;
    const TRect& col = in.Column;
    const int width = col.Width() - 1;
    const int x0 = col.Left, x1 = col.Left + width;
    const int a = x0 + 2 * width / 5, b = x0 + 3 * width / 5;
    const int wallIndex = in.WallLineCount;
    const int wallBottom = wallMode ? std::min(t.PixelY(in.Depths[static_cast<std::size_t>(wallIndex)]),
                                               in.PlotBottom)
                                    : 0;
    if (wallMode) out.push_back({wallIndex, {a, col.Top, b, wallBottom}, true});

    // Soil bands in order (the wall band is not one of them in wall mode).
    std::vector<int> soil;
    for (int i = 0; i < drawn; ++i)
        if (!(wallMode && i == wallIndex)) soil.push_back(i);
    int previous = col.Top;
    for (std::size_t k = 0; k < soil.size(); ++k) {
        const int i = soil[k];
        const bool last = k + 1 == soil.size();
        const int depthPx = t.PixelY(in.Depths[static_cast<std::size_t>(i)]);
        const int top = std::min(previous, in.PlotBottom);
        const int bottom = std::min(depthPx + (last ? 0 : 1), in.PlotBottom);
        previous = depthPx;
        if (!wallMode) {
            out.push_back({i, {x0, top, x1, bottom}});
        } else if (bottom <= wallBottom) {
            out.push_back({i, {x0, top, a, bottom}});
        } else if (top < wallBottom) {
            out.push_back({i, {x0, top, a, bottom}});
            out.push_back({i, {b, wallBottom, x1, bottom}});
        } else {
            out.push_back({i, {x0, top, x1, bottom}});
        }
    }
    return out;
}

TPrintMargins PrintMargins(int marginLeft, int marginTop, int marginRight, int marginBottom,
                           int dx, int dy, int offX, int offY) {
    auto px = [](int thou, int dpi) { return RoundInt(thou * static_cast<long double>(dpi) / 1000); };
    return {std::max(px(marginLeft, dx), offX), std::max(px(marginTop, dy), offY),
            std::max(px(marginRight, dx), offX), std::max(px(marginBottom, dy), offY)};
}

TRect PrintPage(const TPrintMargins& m, int pageWidth, int pageHeight, int offX, int offY) {
    return {m.Left - offX, m.Top - offY, pageWidth + offX - m.Right, pageHeight + offY - m.Bottom};
}

std::optional<std::pair<int, int>> PictureSize(long double widthIn, long double heightIn,
                                               long double ppi, int limit) {
    const long double w = std::round(ppi * widthIn), h = std::round(ppi * heightIn);
    if (!Finite(w) || !Finite(h) || w < 1 || h < 1 || w > limit || h > limit) return std::nullopt;
    return std::pair{static_cast<int>(w), static_cast<int>(h)};
}

} // namespace quvex::plot

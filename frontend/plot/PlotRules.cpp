#include "PlotRules.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace quvex::plot {
namespace {

bool Finite(long double v) {
    return std::isfinite(static_cast<double>(v));
}

bool Inside(const TRect& r, int x, int y) {
    return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

// Whether the segment a-b meets the rectangle (Liang-Barsky clipping).
bool Crosses(const TRect& r, TPixel a, TPixel b) {
    const double x0 = a.X, y0 = a.Y, dx = b.X - a.X, dy = b.Y - a.Y;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - r.Left, r.Right - x0, y0 - r.Top, r.Bottom - y0};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

std::string Fixed(long double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    std::string s = buf;
    // No "-0" or "-0.00": a value that rounds to zero is zero.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

int DecimalsFor(long double step) {
    if (!(step > 0) || !Finite(step)) return 0;
    return std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9L)));
}

void Join(std::string& line, const std::string& part) {
    if (part.empty()) return;
    if (!line.empty()) line += "   |   ";
    line += part;
}

} // namespace

std::vector<TPixelCurve> PixelCurves(const TGraphPlot& plot, const TTransform& t) {
    std::vector<TPixelCurve> curves;
    for (int i = 0; i < plot.CurveCount(); ++i) {
        const TLine& line = plot.Curve(i);
        if (!line.Active || !line.Visible) continue;
        TPixelCurve c;
        for (const TFloatPoint& p : line.Points())
            if (Finite(p.X) && Finite(p.Y)) c.push_back({t.PixelX(p.X), t.PixelY(p.Y)});
        curves.push_back(std::move(c));
    }
    return curves;
}

int LegendCover(const TRect& box, const std::vector<TPixelCurve>& curves, int margin) {
    const TRect grown{box.Left - margin, box.Top - margin, box.Right + margin, box.Bottom + margin};
    int cover = 0;
    for (const TPixelCurve& c : curves)
        for (std::size_t j = 0; j < c.size(); ++j) {
            if (Inside(grown, c[j].X, c[j].Y)) ++cover;
            if (j > 0 && Crosses(box, c[j - 1], c[j])) ++cover;
        }
    return cover;
}

TRect BestLegendCorner(const TRect& plot, int width, int height,
                       const std::vector<TPixelCurve>& curves, int margin, int inset) {
    const int left = plot.Left + inset, right = plot.Right - inset;
    const int top = plot.Top + inset, bottom = plot.Bottom - inset;
    const std::array<TRect, 4> corners{{
        {right - width, bottom - height, right, bottom},
        {right - width, top, right, top + height},
        {left, bottom - height, left + width, bottom},
        {left, top, left + width, top + height},
    }};
    TRect best = corners[0];
    int fewest = LegendCover(best, curves, margin);
    for (std::size_t k = 1; k < corners.size() && fewest > 0; ++k) {
        const int cover = LegendCover(corners[k], curves, margin);
        if (cover < fewest) {
            fewest = cover;
            best = corners[k];
        }
    }
    return best;
}

TTickLabels TickLabels(const std::vector<long double>& values, long double step) {
    TTickLabels out;
    long double largest = 0;
    for (long double v : values)
        if (Finite(v)) largest = std::max(largest, std::fabs(v));
    const int decimals = DecimalsFor(step);
    if (largest >= 1e6L || decimals > 5) {
        const long double reference = largest >= 1e6L ? largest : std::fabs(step);
        out.Exponent = static_cast<int>(std::floor(std::log10(reference) + 1e-9L));
    }
    const long double scale = std::pow(10.0L, -out.Exponent);
    const int d = out.Exponent == 0 ? decimals : DecimalsFor(step * scale);
    for (long double v : values) out.Labels.push_back(Fixed(v * scale, d));
    return out;
}

std::string PlainNumber(long double value, int significant) {
    if (!Finite(value)) return "?";
    int decimals = 0;
    if (value != 0)
        decimals = std::max(0, significant - 1 - static_cast<int>(std::floor(std::log10(std::fabs(value)))));
    std::string s = Fixed(value, std::min(decimals, 12));
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

std::string WithExponent(const std::string& caption, int exponent) {
    if (exponent == 0) return caption;
    return caption + " x 10^" + std::to_string(exponent);
}

std::vector<std::string> TitleBlockLines(const TTitleBlockInfo& info) {
    std::string first, second;
    Join(first, info.Project);
    if (!info.Job.empty()) Join(first, "Job " + info.Job);
    if (!info.Designer.empty()) Join(second, "Designer: " + info.Designer);
    Join(second, std::filesystem::path(info.DataFile).filename().string());
    Join(second, info.Date);
    Join(second, info.Program);
    std::vector<std::string> lines;
    for (std::string* l : {&first, &second})
        if (!l->empty()) lines.push_back(std::move(*l));
    return lines;
}

} // namespace quvex::plot

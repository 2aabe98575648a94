#include "PlotTable.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "MiscMath.hpp"
#include "PlotLayout.hpp"

namespace quvex::plot {
namespace {

std::string Field(const std::string& text, char separator) {
    if (text.find_first_of(std::string{separator, '"', '\n', '\r'}) == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string Number(long double v) {
    if (!std::isfinite(static_cast<double>(v))) return {};
    return FormatGeneral(v, 15);
}

} // namespace

std::string CurveTable(const TGraphPlot& plot, char separator) {
    std::vector<int> curves;
    for (int i = 0; i < plot.CurveCount(); ++i)
        if (plot.Curve(i).Active && plot.Curve(i).Visible) curves.push_back(i);
    const std::string sep(1, separator);
    const std::string x = Field(CaptionText(plot.XCaption, plot.XUnits, plot.Units()), separator);
    const std::string y = Field(CaptionText(plot.YCaption, plot.YUnits, plot.Units()), separator);
    std::string out, names, axes;
    std::size_t rows = 0;
    for (std::size_t k = 0; k < curves.size(); ++k) {
        if (k > 0) {
            names += sep;
            axes += sep;
        }
        names += Field(plot.LegendText(curves[k]), separator) + sep;
        axes += x + sep + y;
        rows = std::max(rows, plot.Curve(curves[k]).Points().size());
    }
    out = names + "\n" + axes + "\n";
    for (std::size_t j = 0; j < rows; ++j) {
        for (std::size_t k = 0; k < curves.size(); ++k) {
            if (k > 0) out += sep;
            const auto& pts = plot.Curve(curves[k]).Points();
            if (j < pts.size()) out += Number(pts[j].X) + sep + Number(pts[j].Y);
            else out += sep;
        }
        out += "\n";
    }
    return out;
}

} // namespace quvex::plot

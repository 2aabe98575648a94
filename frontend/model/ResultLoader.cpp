/*
 * Loads the engine's plot data file into the project's result plots and result cache. LoadResults
 * reads the file with project::readPlotFile. On success, Apply first sizes and names every plot in
 * SizeAndName, because the later steps write into the points sized there. It then fills the method
 * curves and copies the governing method's rows into the cache and the combined plot, followed by
 * the t-z curves, the settlement curves and the soil layer bands. ReadQwCurve may then replace the
 * Q-w curve with the one in the report, and SetTitleBlocks stamps every result plot. TzCurveName
 * and ReadTzCurveName write and parse the same name form.
 */
#include "ResultLoader.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <cmath>
#include <filesystem>

#include <quvex/file_read.hpp>
#include <quvex/format_limits.hpp>
#include <quvex/project/plot_file.hpp>
#include <quvex/report_curves.hpp>

#include "MainModel.hpp"
#include "MiscMath.hpp"
#include "PlotRules.hpp"

namespace quvex {
namespace {

using project::PlotData;
using project::PlotTzCurve;
using project::kTzCurvePoints;

// The cache holds every row a plot data file can have.
static_assert(kMaxResultPoints >= format::kMaxPlotRows);

// t-z curves by increasing depth: the engine writes them in the order they
// were made (segment points, then the user's extra depths).
std::vector<const PlotTzCurve*> ByDepth(const std::vector<PlotTzCurve>& curves) {
    // These are pointers into the caller's vector. SetTzCurves recovers each curve's place in the
    // file order from them, so `curves` must not change while they are in use.
    std::vector<const PlotTzCurve*> order;
    for (const PlotTzCurve& c : curves)
        order.push_back(&c);
    // A stable sort keeps curves of equal depth in the order they were written.
    std::stable_sort(order.begin(), order.end(), [](const PlotTzCurve* a, const PlotTzCurve* b) {
        return a->depth < b->depth;
    });
    return order;
}

// Both TzCurveName and ReadTzCurveName use this exact suffix; the reader matches it character for
// character.
constexpr const char* kBelowTip = ", below the tip";

// The curves of the solution carry the report's number, in the order the
// engine wrote them; those deeper than the embedded pile are marked.  The
// curves at the user's extra depths are named by their depth alone.
void SetTzCurves(TGraphPlot& plot, const std::vector<PlotTzCurve>& curves, int units,
                 const TProgramData* solution) {
    // Every curve gets exactly kTzCurvePoints points, and the inner loop reads that many from each
    // curve's points.
    plot.SetCurveCount(static_cast<int>(curves.size()));
    plot.SetPointCount(kTzCurvePoints);
    const std::vector<const PlotTzCurve*> order = ByDepth(curves);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const PlotTzCurve& curve = *order[k];
        const int c = static_cast<int>(k);
        if (solution == nullptr) {
            plot.Curve(c).Name = FormatGeneral(curve.depth, 15) + (units == 1 ? " ft" : " m");
        } else {
            // The embedded length is the total length minus the stickup. For example, 90 − 5 = 85,
            // so a curve at 87.53 is marked below the tip. The 1e-6 tolerance keeps a curve lying
            // exactly at the tip unmarked.
            const double tip = solution->TotalLength - solution->StickupLength;
            // The report number is the curve's 1-based position in the file order, taken by
            // pointer difference against the unsorted vector rather than from the sorted index k.
            const int number = static_cast<int>(order[k] - curves.data()) + 1;
            plot.Curve(c).Name = TzCurveName(curve.depth, number, curve.depth > tip + 1e-6, units);
        }
        for (int j = 0; j < kTzCurvePoints; ++j) {
            TFloatPoint& pt = plot.CurvePoint(c, j);
            // t goes on Y and z goes on X.
            pt.Y = curve.points[static_cast<std::size_t>(j)].t;
            pt.X = curve.points[static_cast<std::size_t>(j)].z;
        }
    }
}

// Each load distribution curve is named by its load at the pile head (its
// shallowest point): "Q = 250 kips".
void NameLoadCurves(TGraphPlot& plot, int units) {
    for (int c = 0; c < plot.CurveCount(); ++c) {
        const TLine& line = plot.Curve(c);
        const TFloatPoint* head = nullptr;
        // The head is the finite point with the smallest Y (depth); points with non-finite depth
        // are skipped.
        for (const TFloatPoint& p : line.Points())
            if (std::isfinite(static_cast<double>(p.Y)) && (head == nullptr || p.Y < head->Y)) head = &p;
        // A curve with no finite point keeps its name.
        if (head == nullptr) continue;
        plot.Curve(c).Name = "Q = " + plot::PlainNumber(head->X) +
                             (units == 1 ? " kips" : " kN");
    }
}

// Each soil layer becomes a one-point band: Y is the layer bottom, and X is a fixed position for
// the soil type (7 for sand, 1 for clay, 0 otherwise).
void SetLayerBands(const TProject& project, TGraphPlot& plot) {
    // Empty plots get no bands.
    if (plot.CurveCount() < 1 || plot.PointCount() < 1) return;
    const int layers = project.LayerCount();
    plot.SetLayerCount(layers);
    plot.SetLayerPointCount(1);
    for (int i = 0; i < layers; ++i) {
        TLine& band = plot.Layer(i);
        band.Point(0).Y = project.LayerBottom(i);
        switch (project.SoilType(i)) {
        case stSand:
            band.Name = " SAND ";
            band.Point(0).X = 7.0;
            break;
        case stClay:
            band.Name = " CLAY ";
            band.Point(0).X = 1.0;
            break;
        default:
            band.Name = "LAYER " + std::to_string(i + 1);
            band.Point(0).X = 0;
            break;
        }
    }
}

std::array<TGraphPlot*, 4> MethodPlots(TProject& project) {
    return {&project.pltSkin, &project.pltUSkin, &project.pltTip, &project.pltTotal};
}

// The four method plots get one curve per method block, each with rowsPerBlock points. The points
// are written later by SetMethodCurves.
void SizeAndName(TProject& project, const PlotData& d) {
    TProgramData& p = project.Data();
    const int k = static_cast<int>(d.methodBlocks.size());
    const int n = d.rowsPerBlock;
    const int u = d.unitSystem;
    for (TGraphPlot* plot : MethodPlots(project)) {
        plot->SetCurveCount(k);
        plot->SetPointCount(n);
    }
    // The load distribution plot gets one curve per tip-movement case. The combined plot gets
    // three curves: skin, tip (or self weight in tension) and total.
    for (auto [plot, curves] : {std::pair{&project.pltLoad, project::kTipMovementCases},
                                std::pair{&project.pltCombine, 3}}) {
        plot->SetCurveCount(curves);
        plot->SetPointCount(n);
    }
    for (TGraphPlot* plot : {&project.pltAxial, &project.PltQw}) {
        plot->SetCurveCount(1);
        plot->SetPointCount(kTzCurvePoints);
        // The X axis sits on top unless the project is in tension.
        plot->XOnTop = !p.Tension();
    }
    for (TGraphPlot* plot : project.ResultPlots())
        plot->SetUnits(u);

    const std::string settlement = u == 1 ? "Settlement, in." : "Settlement, m";
    project.pltAxial.YCaption = p.Tension() ? (u == 1 ? "Uplift, in." : "Uplift, m") : settlement;
    project.pltAxial.YUnits.clear(); // the caption carries its units

    // Curve names follow PlottedMethods' order; blocks beyond the selected methods get an empty
    // name.
    const std::vector<int> methods = PlottedMethods(p);
    for (int c = 0; c < k; ++c) {
        const std::string name = c < static_cast<int>(methods.size())
                                     ? MethodShortName(methods[static_cast<std::size_t>(c)])
                                     : std::string();
        for (TGraphPlot* plot : MethodPlots(project))
            plot->Curve(c).Name = name;
    }
    project.pltAxial.Curve(0).Name = MethodShortName(d.transferMethod);
    project.PltQw.Curve(0).Name = "Q-w";
    project.pltCombine.Curve(0).Name = "Skin Friction";
    project.pltCombine.Curve(1).Name = p.Tension() ? "Self Weight" : "Tip Resistance";
    project.pltCombine.Curve(2).Name = "Total Capacity";
}

// The method curves, and the governing one in the result cache and the
// combined plot. Without the governing method's curve there is nothing to
// export.
void SetMethodCurves(TProject& project, const PlotData& d) {
    TProgramData& p = project.Data();
    const std::vector<int> methods = PlottedMethods(p);
    // This is the index of the block whose method is the transfer method, or -1 when that method
    // is not among the plotted blocks.
    int governing = -1;
    for (std::size_t c = 0; c < methods.size() && c < d.methodBlocks.size(); ++c)
        if (methods[c] == d.transferMethod) governing = static_cast<int>(c);
    for (std::size_t c = 0; c < d.methodBlocks.size(); ++c)
        for (std::size_t j = 0; j < d.methodBlocks[c].size(); ++j) {
            const project::PlotCapacityRow& row = d.methodBlocks[c][j];
            const int ci = static_cast<int>(c), ji = static_cast<int>(j);
            // Each point is {value, penetration}, so depth runs along Y.
            project.pltSkin.CurvePoint(ci, ji) = {row.skinFriction, row.penetration};
            project.pltTip.CurvePoint(ci, ji) = {row.tip, row.penetration};
            project.pltTotal.CurvePoint(ci, ji) = {row.ultimate, row.penetration};
            project.pltUSkin.CurvePoint(ci, ji) = {row.unitSkinFriction, row.penetration};
            if (ci == governing) {
                // The cache is indexed by row; the static_assert above guarantees room for every
                // row the file can hold.
                p.ResultDepth[j] = row.penetration;
                p.ResultUnitSkin[j] = row.unitSkinFriction;
                p.ResultTip[j] = row.tip;
            }
        }
    // With no governing block, a count of 0 marks the cache as empty, and the combined plot keeps
    // its sized but unfilled points.
    p.ResultCount = governing < 0 ? 0 : d.rowsPerBlock;
    if (governing < 0) return;
    const TGraphPlot* sources[] = {&project.pltSkin, &project.pltTip, &project.pltTotal};
    // The combined plot's curves 0–2 take skin, tip and total in the order SizeAndName named them.
    for (int c = 0; c < 3; ++c)
        project.pltCombine.Curve(c).Points() = sources[c]->Curve(governing).Points();
}

void SetSettlementCurves(TProject& project, const PlotData& d) {
    for (std::size_t c = 0; c < d.loadDistribution.size(); ++c)
        for (std::size_t j = 0; j < d.loadDistribution[c].size(); ++j) {
            TFloatPoint& pt =
                project.pltLoad.CurvePoint(static_cast<int>(c), static_cast<int>(j));
            pt.Y = d.loadDistribution[c][j].depth;
            pt.X = d.loadDistribution[c][j].load;
        }
    NameLoadCurves(project.pltLoad, d.unitSystem);

    // Point 0 of both settlement curves is the origin; the solution's points start at index 1.
    project.pltAxial.CurvePoint(0, 0) = {};
    project.PltQw.CurvePoint(0, 0) = {};
    for (std::size_t j = 0; j < d.loadSettlement.size(); ++j) {
        const project::PlotSettlement& s = d.loadSettlement[j];
        project.pltAxial.CurvePoint(0, static_cast<int>(j) + 1) = {s.load, s.settlement};
        // The Q-w curve gets the tip load and tip movement; ReadQwCurve may replace it afterwards.
        project.PltQw.CurvePoint(0, static_cast<int>(j) + 1) = {s.tipLoad, s.tipMovement};
    }
}

// Puts what the file holds into the plots and the result cache. The curves
// at the extra depths are shown when the project asks for them; a run whose
// depths were all left out of the file has none.
void Apply(TProject& project, const PlotData& d) {
    TProgramData& p = project.Data();
    SizeAndName(project, d);
    // A missing perimeter is derived from the diameter. For example, 24 × 3.1416 ≈ 75.40.
    if (p.Perimeter < 1e-6) p.Perimeter = p.OuterDiameter * 3.1416;
    SetMethodCurves(project, d);
    // The solution curves get report numbers; the extra-depth curves, passed with nullptr, are
    // named by depth only.
    SetTzCurves(project.pltTZcurves, d.tzCurves, d.unitSystem, &p);
    SetSettlementCurves(project, d);
    if (p.ExtraTzCurves == 1)
        SetTzCurves(project.PltExtraTZ, d.extraTzCurves, d.unitSystem, nullptr);
    // The axial, Q-w and t-z plots get no layer bands.
    for (TGraphPlot* plot : {&project.pltUSkin, &project.pltSkin, &project.pltTip,
                             &project.pltTotal, &project.pltLoad, &project.pltCombine})
        SetLayerBands(project, *plot);
}

// The Q-w graph shows the tip's Q-w curve the report prints beside the plot
// data file.  Without it (no report, or one without the curve) the graph shows
// the tip's points of the load-settlement solution, named for what they are.
void ReadQwCurve(TProject& project, const std::string& plotFile) {
    constexpr std::size_t kReportLimit = 64u << 20;
    // The report sits beside the plot data file under the same name with ".qx6o". Its read is
    // capped at 64 MiB, and any read failure counts as "no curve".
    const io::BoundedRead report = io::readFileBounded(ChangeFileExt(plotFile, ".qx6o"), kReportLimit);
    const QwCurveRead curve = report.failure == io::BoundedRead::Failure::None
                                  ? readReportQwCurve(report.text)
                                  : QwCurveRead{};
    TGraphPlot& qw = project.PltQw;
    // The points from SetSettlementCurves stay; only the name changes.
    if (curve.points.empty()) {
        qw.Curve(0).Name = "Tip in the load-settlement solution";
        return;
    }
    // The curve is resized to the report's point count, so its points replace the origin and
    // solution points entirely.
    qw.SetPointCount(static_cast<int>(curve.points.size()));
    for (std::size_t j = 0; j < curve.points.size(); ++j)
        qw.CurvePoint(0, static_cast<int>(j)) = {curve.points[j].load, curve.points[j].movement};
}

// The day the results were made: the plot data file's date, as 2026-12-12.
std::string FileDate(const std::string& path) {
    std::error_code ec;
    // The error_code overload does not throw; any failure yields an empty date.
    const auto written = std::filesystem::last_write_time(path, ec);
    if (ec) return {};
    const std::time_t t =
        std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return {};
    char text[16];
    // strftime returns 0 when the text does not fit; 16 bytes hold the 10-character date and its
    // terminator.
    return std::strftime(text, sizeof text, "%Y-%m-%d", &local) > 0 ? text : std::string();
}

} // namespace

// For example, depth 87.53, number 14, below the tip and units 1 give "87.53 ft (no. 14, below the
// tip)".
std::string TzCurveName(double depth, int number, bool belowTip, int units) {
    return FormatGeneral(depth, 15) + (units == 1 ? " ft" : " m") + " (no. " +
           std::to_string(number) + (belowTip ? kBelowTip : "") + ")";
}

bool ReadTzCurveName(const std::string& name, int& number, bool& belowTip) {
    const std::size_t open = name.find(" (no. ");
    // The name must contain " (no. " and end in ')'.
    if (open == std::string::npos || name.empty() || name.back() != ')') return false;
    // This takes the text between the 6-character marker and the closing parenthesis, for example
    // "14, below the tip".
    const std::string inside = name.substr(open + 6, name.size() - open - 7);
    std::size_t used = 0;
    try {
        // stoi reads the leading integer and sets `used` to the characters it consumed. Text with
        // no number throws and is caught below.
        number = std::stoi(inside, &used);
    } catch (const std::exception&) {
        return false;
    }
    const std::string rest = inside.substr(used);
    belowTip = rest == kBelowTip;
    // Anything other than nothing or the exact suffix after the number gives false, though
    // `number` has already been written.
    return rest.empty() || belowTip;
}

void SetTitleBlocks(TProject& project, const std::string& plotFile) {
    const TProgramData& p = project.Data();
    const std::vector<std::string> lines = plot::TitleBlockLines(
        {p.Title, p.JobNumber, p.DesignerName, p.DataFileName, FileDate(plotFile), kProgramTitle});
    for (TGraphPlot* plot : project.ResultPlots()) plot->TitleBlock = lines;
}

std::vector<int> PlottedMethods(const TProgramData& data) {
    std::vector<int> methods;
    // The user's unit values (5) come first, then methods 1–4 and 6–10. MethodSelected is indexed
    // by method number.
    for (int m : {5, 1, 2, 3, 4, 6, 7, 8, 9, 10})
        if (data.MethodSelected[static_cast<std::size_t>(m)]) methods.push_back(m);
    return methods;
}

TLoadOutcome LoadResults(TProject& project, const std::string& path) {
    TLoadOutcome outcome;
    const Expected<PlotData> read = project::readPlotFile(path);
    if (!read) {
        outcome.Ok = false;
        outcome.Message = kResultsFailedMessage;
        const Error& e = read.error();
        std::string where;
        // The line and item numbers are shown only when positive.
        if (e.line > 0)
            where = "Error on Line " + std::to_string(e.line) +
                    (e.item > 0 ? " Item " + std::to_string(e.item) : "") + "\n";
        outcome.Detail = "File \"" + path + "\": " + where + e.message;
        return outcome;
    }
    // The Q-w curve from the report must come after Apply so that it overrides the solution's tip
    // points.
    Apply(project, *read);
    ReadQwCurve(project, path);
    SetTitleBlocks(project, path);
    return outcome;
}

bool LoadProjectResults(TProject& project) {
    const std::string path = ChangeFileExt(project.Data().DataFileName, ".qx6p");
    std::error_code ec;
    // A missing or non-regular file returns false with no message, and the error_code overload
    // does not throw.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    return LoadResults(project, path).Ok;
}

} // namespace quvex

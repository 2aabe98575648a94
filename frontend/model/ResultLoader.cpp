#include "ResultLoader.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <filesystem>
#include <optional>

#include <quvex/file_read.hpp>
#include <quvex/report_curves.hpp>

#include "MainModel.hpp"
#include "MiscMath.hpp"
#include "PlotRules.hpp"

namespace quvex {
namespace {

constexpr int kTzPoints = 10;
constexpr int kSettlementRows = 9;
// The engine writes one curve per segment point below the ground, at most
// 501; a larger count means a damaged file.
constexpr int kMaxTzCurves = kMaxResultPoints;

[[noreturn]] void Fail(const TWordReader& r, const std::string& what) {
    throw EInOutError("Error on Line " + std::to_string(r.LineNumber()) + "\n" + what, r.FileName(),
                      r.LineNumber());
}

int ReadCount(TWordReader& r, int low, int high, const std::string& name) {
    const int v = r.ReadInteger();
    if (v < low || v > high)
        Fail(r, name + " must be from " + std::to_string(low) + " to " + std::to_string(high) +
                    ", found " + std::to_string(v) + ".");
    return v;
}

// t-z curves by increasing depth: the engine writes them in the order they
// were made (segment points, then the user's extra depths).
void SortByDepth(TGraphPlot& plot, const std::vector<double>& depths) {
    std::vector<int> order(depths.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&depths](int a, int b) {
        return depths[static_cast<std::size_t>(a)] < depths[static_cast<std::size_t>(b)];
    });
    std::vector<std::pair<std::string, std::vector<TFloatPoint>>> sorted;
    for (int i : order) sorted.emplace_back(plot.Curve(i).Name, plot.Curve(i).Points());
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        TLine& line = plot.Curve(static_cast<int>(k));
        line.Name = std::move(sorted[k].first);
        line.Points() = std::move(sorted[k].second);
    }
}

constexpr const char* kBelowTip = ", below the tip";

// The curves of the solution carry the report's number, in the order the
// engine wrote them; those deeper than the embedded pile are marked.  The
// curves at the user's extra depths are named by their depth alone.
void ReadTzCurves(TWordReader& r, TGraphPlot& plot, int units, const TProgramData* solution) {
    const int m = ReadCount(r, 0, kMaxTzCurves, "The number of t-z curves");
    plot.SetCurveCount(m);
    plot.SetPointCount(kTzPoints);
    std::vector<double> depths;
    for (int c = 0; c < m; ++c) {
        r.ReadInteger();
        r.ReadInteger();
        const double depth = r.ReadReal();
        depths.push_back(depth);
        if (solution == nullptr) {
            plot.Curve(c).Name = FormatGeneral(depth, 15) + (units == 1 ? " ft" : " m");
        } else {
            const double tip = solution->TotalLength - solution->StickupLength;
            plot.Curve(c).Name = TzCurveName(depth, c + 1, depth > tip + 1e-6, units);
        }
        for (int j = 0; j < kTzPoints; ++j) {
            TFloatPoint& pt = plot.CurvePoint(c, j);
            pt.Y = r.ReadReal();
            pt.X = r.ReadReal();
        }
    }
    SortByDepth(plot, depths);
}

// Each load distribution curve is named by its load at the pile head (its
// shallowest point): "Q = 250 kips".
void NameLoadCurves(TGraphPlot& plot, int units) {
    for (int c = 0; c < plot.CurveCount(); ++c) {
        const TLine& line = plot.Curve(c);
        const TFloatPoint* head = nullptr;
        for (const TFloatPoint& p : line.Points())
            if (std::isfinite(static_cast<double>(p.Y)) && (head == nullptr || p.Y < head->Y)) head = &p;
        if (head == nullptr) continue;
        plot.Curve(c).Name = "Q = " + plot::PlainNumber(head->X) +
                             (units == 1 ? " kips" : " kN");
    }
}

void SetLayerBands(const TProject& project, TGraphPlot& plot) {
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

void ReadAll(TProject& project, TWordReader& r) {
    TProgramData& p = project.Data();
    const int k = ReadCount(r, 0, kMethodCount, "The number of methods");
    const int n = ReadCount(r, 0, kMaxResultPoints, "The number of depth points");
    const int u = ReadCount(r, 1, 2, "The unit system");
    const int g = ReadCount(r, 1, kMethodCount, "The governing method");

    TGraphPlot* methodPlots[] = {&project.pltSkin, &project.pltUSkin, &project.pltTip,
                                 &project.pltTotal};
    for (TGraphPlot* plot : methodPlots) {
        plot->SetCurveCount(k);
        plot->SetPointCount(n);
    }
    for (auto [plot, curves] :
         {std::pair{&project.pltLoad, 9}, std::pair{&project.pltCombine, 3}}) {
        plot->SetCurveCount(curves);
        plot->SetPointCount(n);
    }
    for (TGraphPlot* plot : {&project.pltAxial, &project.PltQw}) {
        plot->SetCurveCount(1);
        plot->SetPointCount(kTzPoints);
        plot->XOnTop = !p.Tension();
    }
    p.ResultCount = n;
    for (TGraphPlot* plot : project.ResultPlots())
        plot->SetUnits(u);

    const std::string settlement = u == 1 ? "Settlement, in." : "Settlement, m";
    project.pltAxial.YCaption = p.Tension() ? (u == 1 ? "Uplift, in." : "Uplift, m") : settlement;
    project.pltAxial.YUnits.clear(); // the caption carries its units

    const std::vector<int> methods = PlottedMethods(p);
    int governing = -1;
    for (int c = 0; c < k; ++c) {
        const std::string name = c < static_cast<int>(methods.size())
                                     ? MethodShortName(methods[static_cast<std::size_t>(c)])
                                     : std::string();
        for (TGraphPlot* plot : methodPlots)
            plot->Curve(c).Name = name;
        if (c < static_cast<int>(methods.size()) && methods[static_cast<std::size_t>(c)] == g)
            governing = c;
    }
    project.pltAxial.Curve(0).Name = MethodShortName(g);
    project.PltQw.Curve(0).Name = "Q-w";
    project.pltCombine.Curve(0).Name = "Skin Friction";
    project.pltCombine.Curve(1).Name = p.Tension() ? "Self Weight" : "Tip Resistance";
    project.pltCombine.Curve(2).Name = "Total Capacity";

    if (p.Perimeter < 1e-6) p.Perimeter = p.OuterDiameter * 3.1416;

    for (int c = 0; c < k; ++c)
        for (int j = 0; j < n; ++j) {
            const double depth = r.ReadReal();
            const double skin = r.ReadReal(), tip = r.ReadReal(), total = r.ReadReal(),
                         unitSkin = r.ReadReal();
            project.pltSkin.CurvePoint(c, j) = {skin, depth};
            project.pltTip.CurvePoint(c, j) = {tip, depth};
            project.pltTotal.CurvePoint(c, j) = {total, depth};
            project.pltUSkin.CurvePoint(c, j) = {unitSkin, depth};
            if (c == governing) {
                const auto i = static_cast<std::size_t>(j);
                p.ResultDepth[i] = depth;
                p.ResultUnitSkin[i] = unitSkin;
                p.ResultTip[i] = tip;
            }
        }
    // Without the governing method's curve there is nothing to export.
    if (governing < 0) p.ResultCount = 0;

    if (governing >= 0) {
        const TGraphPlot* sources[] = {&project.pltSkin, &project.pltTip, &project.pltTotal};
        for (int c = 0; c < 3; ++c)
            project.pltCombine.Curve(c).Points() = sources[c]->Curve(governing).Points();
    }

    ReadTzCurves(r, project.pltTZcurves, u, &p);

    for (int c = 0; c < 9; ++c)
        for (int j = 0; j < n; ++j) {
            TFloatPoint& pt = project.pltLoad.CurvePoint(c, j);
            pt.Y = r.ReadReal();
            pt.X = r.ReadReal();
            r.ReadReal(); // movement of the segment middle
        }
    NameLoadCurves(project.pltLoad, u);

    project.pltAxial.CurvePoint(0, 0) = {};
    project.PltQw.CurvePoint(0, 0) = {};
    for (int j = 1; j <= kSettlementRows; ++j) {
        TFloatPoint& axial = project.pltAxial.CurvePoint(0, j);
        axial.X = r.ReadReal();
        axial.Y = r.ReadReal();
        TFloatPoint& tip = project.PltQw.CurvePoint(0, j);
        tip.X = r.ReadReal();
        tip.Y = r.ReadReal();
    }

    if (p.ExtraTzCurves == 1) ReadTzCurves(r, project.PltExtraTZ, u, nullptr);

    for (TGraphPlot* plot : {&project.pltUSkin, &project.pltSkin, &project.pltTip,
                             &project.pltTotal, &project.pltLoad, &project.pltCombine})
        SetLayerBands(project, *plot);
}

// The Q-w graph shows the tip's Q-w curve the report prints beside the plot
// data file.  Without it (no report, or one without the curve) the graph shows
// the tip's points of the load-settlement solution, named for what they are.
void ReadQwCurve(TProject& project, const std::string& plotFile) {
    constexpr std::size_t kReportLimit = 64u << 20;
    const io::BoundedRead report = io::readFileBounded(ChangeFileExt(plotFile, ".qx6o"), kReportLimit);
    const QwCurveRead curve = report.failure == io::BoundedRead::Failure::None
                                  ? readReportQwCurve(report.text)
                                  : QwCurveRead{};
    TGraphPlot& qw = project.PltQw;
    if (curve.points.empty()) {
        qw.Curve(0).Name = "Tip in the load-settlement solution";
        return;
    }
    qw.SetPointCount(static_cast<int>(curve.points.size()));
    for (std::size_t j = 0; j < curve.points.size(); ++j)
        qw.CurvePoint(0, static_cast<int>(j)) = {curve.points[j].load, curve.points[j].movement};
}

// The day the results were made: the plot data file's date, as 2026-12-12.
std::string FileDate(const std::string& path) {
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(path, ec);
    if (ec) return {};
    const std::time_t t =
        std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return {};
    char text[16];
    return std::strftime(text, sizeof text, "%Y-%m-%d", &local) > 0 ? text : std::string();
}

} // namespace

std::string TzCurveName(double depth, int number, bool belowTip, int units) {
    return FormatGeneral(depth, 15) + (units == 1 ? " ft" : " m") + " (no. " +
           std::to_string(number) + (belowTip ? kBelowTip : "") + ")";
}

bool ReadTzCurveName(const std::string& name, int& number, bool& belowTip) {
    const std::size_t open = name.find(" (no. ");
    if (open == std::string::npos || name.empty() || name.back() != ')') return false;
    const std::string inside = name.substr(open + 6, name.size() - open - 7);
    std::size_t used = 0;
    try {
        number = std::stoi(inside, &used);
    } catch (const std::exception&) {
        return false;
    }
    const std::string rest = inside.substr(used);
    belowTip = rest == kBelowTip;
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
    for (int m : {5, 1, 2, 3, 4, 6, 7, 8, 9, 10})
        if (data.MethodSelected[static_cast<std::size_t>(m)]) methods.push_back(m);
    return methods;
}

TLoadOutcome LoadResults(TProject& project, const std::string& path) {
    TLoadOutcome outcome;
    std::optional<TWordReader> r;
    try {
        r.emplace(path);
        ReadAll(project, *r);
        ReadQwCurve(project, path);
        SetTitleBlocks(project, path);
    } catch (const EInOutError& e) {
        outcome.Ok = false;
        std::string what = e.what();
        if (r && r->AtEnd()) {
            // The reader's own text does not say where the data ran out.
            const int last = r->LineNumber() - 1;
            std::error_code ec;
            what = std::filesystem::file_size(path, ec) == 0 && !ec
                       ? "The file is empty."
                       : "Error on Line " + std::to_string(e.Line()) + "\n" + what +
                             "\nThe file ends after line " + std::to_string(last);
        } else if (e.Line() > 0 && what.find("Line") == std::string::npos) {
            what = "Error on Line " + std::to_string(e.Line()) + "\n" + what;
        }
        outcome.Detail = "File \"" + path + "\": " + what;
    } catch (const std::exception& e) {
        outcome.Ok = false;
        outcome.Detail = "File \"" + path + "\": " + e.what();
    }
    if (!outcome.Ok) outcome.Message = kResultsFailedMessage;
    return outcome;
}

bool LoadProjectResults(TProject& project) {
    const std::string path = ChangeFileExt(project.Data().DataFileName, ".qx6p");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    return LoadResults(project, path).Ok;
}

} // namespace quvex

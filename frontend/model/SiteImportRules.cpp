#include "SiteImportRules.hpp"

#include <cstdio>

#include <quvex/project/site_data.hpp>

#include "DataUnit.hpp"
#include "PltData.hpp"

namespace quvex {
namespace {

std::string Fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// Stress in kPa to the project's unit: ksf (English) or kPa.
double Stress(double kpa, int unitSystem) {
    return unitSystem == 1 ? kpa * sitedata::kPsfPerKpa / 1000.0 : kpa;
}
double Depth(double m, int unitSystem) { return unitSystem == 1 ? m * sitedata::kFeetPerMetre : m; }

// One curve named `name` of the readings that give `value`.
void FillLine(TLine& line, const sitedata::Sounding& s, int unitSystem, const std::string& name,
              std::optional<double> (*value)(const sitedata::Reading&)) {
    line.Name = name;
    std::vector<TFloatPoint>& points = line.Points();
    points.clear();
    for (const sitedata::Reading& r : s.readings)
        if (const auto v = value(r)) points.push_back({Stress(*v, unitSystem), Depth(r.depth, unitSystem)});
}

} // namespace

std::array<std::string, 5> SoundingRow(const sitedata::Sounding& s, int unitSystem) {
    std::string range = "-";
    if (!s.readings.empty())
        range = Fixed(Depth(s.readings.front().depth, unitSystem)) + " to " +
                Fixed(Depth(s.readings.back().depth, unitSystem)) + (unitSystem == 1 ? " ft" : " m");
    std::string gives = "qc";
    if (s.hasFs()) gives += ", fs";
    if (s.hasU2()) gives += ", u2";
    if (s.canGiveQt()) gives += ", qt";
    return {s.location, s.test, range, std::to_string(s.readings.size()), gives};
}

std::vector<TCptPoint> SoundingConePoints(const sitedata::Sounding& s, int unitSystem,
                                          sitedata::Resistance use) {
    std::vector<TCptPoint> points;
    for (const project::CptPoint& p : project::soundingConePoints(s, unitSystem, use))
        points.push_back({p.depth, p.qc});
    return points;
}

void ImportSounding(TProject& project, const sitedata::Sounding& s, sitedata::Resistance use,
                    const std::string& file) {
    const int unitSystem = project.Data().UnitSystem;
    const std::vector<TCptPoint> points = SoundingConePoints(s, unitSystem, use);
    FillCptPlot(project.MotionInput, points, TCptReading::ConeResistance, unitSystem);
    project.Data().CptPointCount = static_cast<int>(points.size());
    project.Data().CptPorePressure.clear(); // the imported points carry none
    project.Data().CptSoundingFile = file;
    project.Data().CptSoundingName = project::soundingLabel(s, use);
    project.SetModified(true); // the CPT companion file changes at the next save
}

void FillSoundingPlot(TGraphPlot& plot, const sitedata::Sounding& s, int unitSystem) {
    plot.CloseWindow();
    const bool english = unitSystem == 1;
    const std::string stress = english ? ", ksf" : ", kPa";
    const std::string depth = english ? "Depth, ft" : "Depth, m";
    plot.Caption = "CPT Sounding " + s.name();
    plot.Title = plot.Caption;
    plot.ShowThree = true;
    plot.ShowLegend = false; // each panel's caption names its one curve
    plot.SetUnits(unitSystem);
    plot.XCaption = "Cone resistance qc" + stress;
    plot.XCaption2 = "Sleeve friction fs" + stress;
    plot.XCaption3 = "Pore pressure u2" + stress;
    plot.YCaption = plot.YCaption2 = plot.YCaption3 = depth;
    plot.XUnits.clear();
    plot.YUnits.clear();
    plot.XUnits2 = plot.XUnits3 = plot.YUnits2 = plot.YUnits3 = "";
    plot.SetCurveCount(1);
    FillLine(plot.Curve(0), s, unitSystem, "qc", [](const sitedata::Reading& r) { return std::optional(r.qc); });
    for (TLineSet* set : {&plot.Curves2(), &plot.Curves3()}) {
        set->clear();
        set->push_back(std::make_unique<TLine>(plot, 1.0, 0));
    }
    FillLine(*plot.Curves2().front(), s, unitSystem, "fs", [](const sitedata::Reading& r) { return r.fs; });
    FillLine(*plot.Curves3().front(), s, unitSystem, "u2", [](const sitedata::Reading& r) { return r.u2; });
}

} // namespace quvex

#include "PackageContent.hpp"

#include <array>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <functional>

#include "ColumnTypes.hpp"
#include "MiscMath.hpp"
#include "ResultLoader.hpp"
#include "units.hpp"

namespace quvex::package {
namespace {

// Units of the results as the engine writes them, by unit system.
struct TResultUnits {
    const char* Length;   // depths and penetrations
    const char* Force;    // loads
    const char* Transfer; // unit load transfer t
    const char* Movement; // t-z movement and settlements
};
const TResultUnits& ResultUnits(int system) {
    static const TResultUnits english{"ft", "kips", "psi", "in"};
    static const TResultUnits si{"m", "kN", "kPa", "m"};
    return system == 2 ? si : english;
}

// Pile types by MaterialType 1..7, as the material dialog offers them.
const std::array<const char*, 8> kPileTypes{
    "",
    "Steel pipe piles and non-tapered portion of monotube piles",
    "Timber piles",
    "Precast concrete piles",
    "Raymond step-taper piles",
    "Raymond uniform taper piles",
    "H-piles/steel piles",
    "Tapered portion of monotube piles"};

const std::array<const char*, 3> kPlugConditions{"Internal pile plug calculated by the program",
                                                 "Plugged (open-ended pile)",
                                                 "Unplugged (open-ended pile)"};

// The order of the method tables in the report.
constexpr std::array<int, 10> kReportOrder{5, 1, 2, 3, 4, 6, 7, 8, 9, 10};

TCell Sig(double value) {
    if (!std::isfinite(value)) return TCell{"-", std::nullopt};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4g", value);
    return TCell{buffer, value};
}

// A table of quantities: one row per quantity with its value and unit.
class TQuantities {
public:
    explicit TQuantities(std::string title, int system) : system_(system) {
        table_.Title = std::move(title);
        table_.Columns = {"Quantity", "Value", "Unit"};
        table_.Units = {"", "", ""};
    }
    TQuantities& Text(const std::string& name, const std::string& value) {
        table_.Rows.push_back({TCell::Text_(name), TCell::Text_(value), TCell::Text_("")});
        return *this;
    }
    // `units` is a units code such as "L2"; empty for a pure number.
    TQuantities& Number(const std::string& name, double value, int decimals,
                        const std::string& units = "") {
        table_.Rows.push_back({TCell::Text_(name), TCell::Number(value, decimals),
                               TCell::Text_(units.empty() ? "" : EntryUnitsText(units, system_))});
        return *this;
    }
    TTable Take() { return std::move(table_); }

private:
    TTable table_;
    int system_;
};

TTable PileTable(const TProgramData& p) {
    TQuantities q("Pile and section", p.UnitSystem);
    q.Text("Section", p.CircularSection ? "circular" : "noncircular")
        .Text("Pile end", p.ClosedEnd ? "closed" : "open");
    if (p.CircularSection) {
        q.Number("Outer diameter, OD", p.OuterDiameter, 3, "L1")
            .Number("Inner diameter, ID", p.InnerDiameter, 3, "L1");
    } else {
        q.Number("Perimeter", p.Perimeter, 3, "L1").Number("Tip area", p.TipArea, 3, "L^2");
    }
    q.Number("Total length, TL", p.TotalLength, 2, "L2")
        .Number("Stickup length, PSL", p.StickupLength, 2, "L2")
        .Number("Embedded length", p.TotalLength - p.StickupLength, 2, "L2")
        .Number("Zero-friction length, ZFL", p.ZeroFrictionLength, 2, "L2")
        .Number("Lower-end section length, ESL", p.EndSectionLength, 2, "L2")
        .Number("Inner diameter of lower-end section, EID", p.EndSectionInnerDiameter, 3, "L1")
        .Number("Taper angle", p.TaperAngle, 3);
    TTable t = q.Take();
    t.Rows.back()[2] = TCell::Text_("deg");
    return t;
}

// How the project gives the cross-section area, by AreaOption 0..2.
const std::array<const char*, 3> kAreaSources{"from the pile section", "constant, given",
                                              "varies along the pile, given by depth"};

// The report prints area units as "IN2" or "M2".
std::string AreaUnitText(const std::string& reportUnit, int system) {
    if (reportUnit == "IN2") return "in^2";
    if (reportUnit == "M2") return "m^2";
    return reportUnit.empty() ? EntryUnitsText("L^2", system) : reportUnit;
}

std::string DepthUnitText(const std::string& reportUnit, int system) {
    if (reportUnit == "FT." || reportUnit == "FT") return "ft";
    if (reportUnit == "M." || reportUnit == "M") return "m";
    return reportUnit.empty() ? ResultUnits(system).Length : reportUnit;
}

// The area rows are the report's input echo, so the package states what the
// engine used: the section's area, the constant one or the table by depth.
TTable MaterialTable(const TProgramData& p, const TReportArea& area) {
    TQuantities q("Pile material", p.UnitSystem);
    const bool known = p.MaterialType >= 1 && p.MaterialType <= 7;
    const bool sourceKnown = p.AreaOption >= 0 && p.AreaOption <= 2;
    q.Text("Pile type", known ? kPileTypes[static_cast<std::size_t>(p.MaterialType)]
                              : "type " + std::to_string(p.MaterialType))
        .Number("Modulus of elasticity, E", p.ElasticModulus, 0, "F/L^2")
        .Text("Cross-section area",
              sourceKnown ? kAreaSources[static_cast<std::size_t>(p.AreaOption)]
                          : "option " + std::to_string(p.AreaOption));
    TTable t = q.Take();
    const std::string unit = AreaUnitText(area.Unit, p.UnitSystem);
    if (!area.Value.empty())
        t.Rows.push_back({TCell::Text_("Cross-section area used"), TCell::Printed(area.Value),
                          TCell::Text_(unit)});
    const std::string depthUnit = DepthUnitText(area.DepthUnit, p.UnitSystem);
    for (const auto& [depth, value] : area.Rows)
        t.Rows.push_back({TCell::Text_("Cross-section area at " + depth + " " + depthUnit),
                          TCell::Printed(value), TCell::Text_(unit)});
    return t;
}

void UnifiedOptions(TQuantities& q, const TProgramData& p) {
    std::string factors;
    for (double f : p.UnifiedSensitivity)
        factors += (factors.empty() ? "" : ", ") + FormatGeneral(f, 4);
    q.Text("Unified method: plug length ratio",
           p.UnifiedPlugRatioGiven ? FormatGeneral(p.UnifiedPlugRatio, 4) + " (given)"
                                   : "estimated from the inner diameter")
        .Number("Unified method: interface friction angle (degrees)", p.UnifiedFrictionAngle, 2)
        .Text("Unified method: base qp averaged over",
              p.UnifiedBaseAveraging == 2 ? "1.5 D(eq) above and below the tip"
                                          : "1.5 D above and below the tip")
        .Text(p.UnifiedSensitivity.size() == 1 ? "Unified method: clay sensitivity Fst"
                                               : "Unified method: clay sensitivity Fst by layer",
              factors);
}

// The options a method uses are listed where the report echoes them: the
// critical depth with USACE, the clay's drainage with ICP/MTD, the tension
// reduction factor in tension with API RP 2A.
TTable OptionsTable(const TProgramData& p) {
    TQuantities q("Analysis options", p.UnitSystem);
    const bool plugKnown = p.PlugCondition >= 0 && p.PlugCondition <= 2;
    q.Text("Unit system", p.UnitSystem == 2 ? "S.I." : "English")
        .Text("Type of loading", p.Tension() ? "tension" : "compression")
        .Number("Computation increment", p.Increment, 3, "L2")
        .Number("Print interval (increments)", p.PrintInterval, 0)
        .Text("Plugged/unplugged condition",
              plugKnown ? kPlugConditions[static_cast<std::size_t>(p.PlugCondition)]
                        : std::to_string(p.PlugCondition));
    if (p.MethodSelected[2]) {
        q.Text("Critical depth for sand (USACE)", p.CriticalDepthOption == 0   ? "10 to 20 pile diameters"
                                                  : p.CriticalDepthOption == 1 ? "at 3,500 psf stress"
                                                                               : "given by the user");
        if (p.CriticalDepthOption == 2) q.Number("Critical depth", p.CriticalDepth, 2, "L2");
    }
    if (p.MethodSelected[kUnifiedMethod] || p.Method == kUnifiedMethod) UnifiedOptions(q, p);
    if (p.MethodSelected[7]) q.Text("Clay (ICP/MTD)", p.ClayDrained == 1 ? "drained" : "undrained");
    q.Text("Unit side friction and end bearing",
           p.ReducedResistance == 1 ? "reduced (factored)" : "unfactored");
    if (p.Tension() && p.MethodSelected[4])
        q.Number("Tension reduction factor (API RP 2A)", p.TensionReductionFactor, 3);
    q.Text("Extra t-z curves at given depths", p.ExtraTzCurves == 1 ? "yes" : "no")
        .Number("Deepest soil profile depth", p.ProfileBottomDepth, 2, "L2");
    return q.Take();
}

TTable MethodsTable(const TProgramData& p) {
    TTable t;
    t.Title = "Design methods";
    t.Columns = {"Method", "Selected", "Governing, used for the unit load transfers"};
    t.Units = {"", "", ""};
    for (int m : kReportOrder)
        // The unified method is listed where a project uses it.
        if (m != kUnifiedMethod || p.MethodSelected[kUnifiedMethod] || p.Method == kUnifiedMethod)
            t.Rows.push_back({TCell::Text_(MethodFullName(m)),
                          TCell::Text_(p.MethodSelected[static_cast<std::size_t>(m)] ? "yes" : "no"),
                          TCell::Text_(p.Method == m ? "yes" : "")});
    return t;
}

// A maximum unit friction or end bearing left at 0 sets no limit: the
// engine takes 9999999 and its echo prints "0.10E+08*".  The package says
// so rather than showing a limit of 0.
bool NoLimit(const TColumn& column, int row) {
    const auto* f = dynamic_cast<const TFloatColumn*>(&column);
    if (f == nullptr || !f->Range) return false;
    if (*f->Range != checks::Field::MaxSideFriction && *f->Range != checks::Field::MaxEndBearing)
        return false;
    return column.AsFloat(row) == 0;
}

// One cell of a grid table as the table shows it, numeric where it is a number.
TCell GridCell(const TColumn& column, int row) {
    if (NoLimit(column, row)) return TCell::Text_("no limit");
    if (const auto* e = dynamic_cast<const TEnumColumn*>(&column)) {
        const int choice = e->AsInteger(row);
        const auto& names = e->Choices();
        if (choice >= 1 && choice <= static_cast<int>(names.size()))
            return TCell::Text_(names[static_cast<std::size_t>(choice - 1)]);
    }
    const std::string text = column.CellText(row);
    if (column.TypeNumber() == 1 || column.TypeNumber() == 2) return TCell::Printed(text);
    return TCell::Text_(text);
}

std::string ColumnName(const TColumn& column) {
    std::string name;
    for (const std::string& line : column.CaptionLines()) {
        const std::string t = Trimmed(line);
        if (!t.empty()) name += (name.empty() ? "" : " ") + t;
    }
    return name;
}

std::string ColumnUnit(const TColumn& column, int system) {
    const auto* f = dynamic_cast<const TFloatColumn*>(&column);
    return f == nullptr || f->Units.empty() ? std::string() : ColumnUnitsText(f->Units, system);
}

bool Shown(const TColumn& column) {
    return column.Visible && column.TypeNumber() != 3 && column.TypeNumber() != 4;
}

// The soil points as the report echoes them, so that the package states
// what the engine read: the input file holds the maxima and the factors at
// each point, the project one value per layer.  Units are named as the rest
// of the package names them.
std::string EchoUnit(const std::string& printed) {
    static const std::array<std::pair<const char*, const char*>, 6> names{{{"FT.", "ft"},
                                                                          {"M.", "m"},
                                                                          {"LB/CF", "lbs/ft^3"},
                                                                          {"KN/M3", "kN/m^3"},
                                                                          {"KSF", "kips/ft^2"},
                                                                          {"KPA", "kN/m^2"}}};
    for (const auto& [echo, name] : names)
        if (printed == echo) return name;
    return printed;
}

// A maximum the engine set to 9999999 because none was given: "0.10E+08*".
TCell Limit(const std::string& printed) {
    return printed.ends_with('*') ? TCell::Text_("no limit") : TCell::Printed(printed);
}

TTable EchoTable(std::string title, std::vector<std::string> columns, std::vector<std::string> units,
                 const TReportSoil& soil,
                 const std::function<std::vector<TCell>(const TReportSoilPoint&, std::size_t)>& cells) {
    TTable t;
    t.Title = std::move(title);
    t.Columns = {"Layer", "Point", "Depth"};
    t.Columns.insert(t.Columns.end(), columns.begin(), columns.end());
    t.Units = {"", "", EchoUnit(soil.LengthUnit)};
    t.Units.insert(t.Units.end(), units.begin(), units.end());
    for (std::size_t i = 0; i < soil.Points.size(); ++i) {
        std::vector<TCell> row{TCell::Number(static_cast<double>(i / 2 + 1), 0),
                               TCell::Text_(i % 2 == 0 ? "top" : "bottom"),
                               TCell::Printed(soil.Points[i].Depth)};
        for (TCell& c : cells(soil.Points[i], i)) row.push_back(std::move(c));
        t.Rows.push_back(std::move(row));
    }
    return t;
}

std::vector<TTable> EchoSoilTables(const TReportSoil& soil) {
    const std::string stress = EchoUnit(soil.StressUnit);
    const auto na = [] { return TCell::Text_("-"); };
    std::vector<TTable> tables;
    tables.push_back(EchoTable(
        "Soil points: unit weight and friction",
        {"Soil type", "Ko", "Effective unit weight", "Friction angle", "Nq (API)"},
        {"", "", EchoUnit(soil.WeightUnit), "deg", ""}, soil, [](const TReportSoilPoint& p, std::size_t) {
            std::string type = p.Type;
            for (char& ch : type) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            return std::vector<TCell>{TCell::Text_(type), TCell::Printed(p.Ko), TCell::Printed(p.UnitWeight),
                                      TCell::Printed(p.FrictionAngle), TCell::Printed(p.Nq)};
        }));
    tables.push_back(EchoTable(
        "Soil points: strength and cone resistance",
        {"Undrained shear strength Su", "Remolded shear strength Sr", "Blow count N", "Yield stress ratio YSR",
         "Plasticity index PI", "Cone resistance qc"},
        {stress, stress, "", "", "%", stress}, soil, [&](const TReportSoilPoint& p, std::size_t i) {
            // B5 holds the blow count of sand and silt, the YSR of clay.
            const bool clay = p.Type == "CLAY";
            return std::vector<TCell>{TCell::Printed(p.Su), clay ? TCell::Printed(p.B4) : na(),
                                      clay ? na() : TCell::Printed(p.B5), clay ? TCell::Printed(p.B5) : na(),
                                      TCell::Printed(p.PlasticityIndex), TCell::Printed(soil.Qc[i])};
        }));
    tables.push_back(EchoTable(
        "Soil points: limits, user unit values and factors",
        {"Max. unit side friction", "Max. unit end bearing", "User unit side friction", "User unit end bearing",
         "Factor on side friction", "Factor on end bearing"},
        {stress, stress, stress, stress, "", ""}, soil, [](const TReportSoilPoint& p, std::size_t) {
            return std::vector<TCell>{Limit(p.MaxFriction),         Limit(p.MaxEndBearing),
                                      TCell::Printed(p.UserFriction), TCell::Printed(p.UserEndBearing),
                                      TCell::Printed(p.FactorFriction), TCell::Printed(p.FactorEndBearing)};
        }));
    return tables;
}

// The layers: soil type, top and bottom; with `perLayer`, also the maxima
// and factors the project holds per layer.
TTable LayersTable(TProject& project, bool perLayer) {
    const TGridTable& d = project.D();
    const int system = project.Data().UnitSystem;
    TTable t;
    t.Title = "Soil layers";
    t.Columns = {"Layer", "Depth at top"};
    t.Units = {"", ResultUnits(system).Length};
    const auto listed = [&](int c) { return Shown(d.Column(c)) && (perLayer || c < 2); };
    for (int c = 0; c < d.ColumnCount(); ++c)
        if (listed(c)) {
            t.Columns.push_back(ColumnName(d.Column(c)));
            t.Units.push_back(ColumnUnit(d.Column(c), system));
        }
    double top = 0;
    for (int r = 0; r < d.RowCount(); ++r) {
        std::vector<TCell> row{TCell::Number(r + 1, 0), TCell::Number(top, 2)};
        for (int c = 0; c < d.ColumnCount(); ++c)
            if (listed(c)) row.push_back(GridCell(d.Column(c), r));
        t.Rows.push_back(std::move(row));
        top = static_cast<double>(project.LayerBottom(r));
    }
    return t;
}

// The properties of the layers of one soil type at their top and bottom.
TTable SoilTable(TProject& project, int type, const char* title) {
    const int system = project.Data().UnitSystem;
    TTable t;
    t.Title = title;
    t.Columns = {"Layer", "Point"};
    t.Units = {"", ""};
    bool headed = false;
    for (int layer = 0; layer < project.LayerCount(); ++layer) {
        if (project.SoilType(layer) != type) continue;
        const TGridTable& data = project.LayerData(layer);
        if (!headed) {
            for (int c = 0; c < data.ColumnCount(); ++c)
                if (Shown(data.Column(c))) {
                    t.Columns.push_back(ColumnName(data.Column(c)));
                    t.Units.push_back(ColumnUnit(data.Column(c), system));
                }
            headed = true;
        }
        for (int r = 0; r < data.RowCount(); ++r) {
            std::vector<TCell> row{TCell::Number(layer + 1, 0),
                                   TCell::Text_(r == 0 ? "top" : "bottom")};
            for (int c = 0; c < data.ColumnCount(); ++c)
                if (Shown(data.Column(c))) row.push_back(GridCell(data.Column(c), r));
            t.Rows.push_back(std::move(row));
        }
    }
    return t;
}

TTable CptTable(const TProject& project) {
    const TProgramData& p = project.Data();
    TQuantities q("CPT data (companion file)", p.UnitSystem);
    const TGraphPlot& cpt = project.MotionInput;
    const int n = cpt.CurveCount() > 0 ? std::min(p.CptPointCount, cpt.PointCount()) : 0;
    q.Number("Number of CPT points", std::max(n, 0), 0);
    if (n <= 0) return q.Take();
    double top = INFINITY, bottom = -INFINITY, low = INFINITY, high = -INFINITY;
    for (int j = 0; j < n; ++j) {
        const TFloatPoint& pt = cpt.CurvePoint(0, j);
        top = std::min(top, static_cast<double>(pt.Y));
        bottom = std::max(bottom, static_cast<double>(pt.Y));
        low = std::min(low, static_cast<double>(pt.X));
        high = std::max(high, static_cast<double>(pt.X));
    }
    // English projects hold cone resistance in ksf, S.I. ones in kPa.
    const char* qc = p.UnitSystem == 2 ? "kN/m^2" : "kips/ft^2";
    q.Number("Shallowest point", top, 2, "L2").Number("Deepest point", bottom, 2, "L2");
    TTable t = q.Take();
    t.Rows.push_back({TCell::Text_("Smallest cone resistance qc"), TCell::Number(low, 2),
                      TCell::Text_(qc)});
    t.Rows.push_back({TCell::Text_("Largest cone resistance qc"), TCell::Number(high, 2),
                      TCell::Text_(qc)});
    return t;
}

std::vector<TTable> InputTables(TProject& project, const TReportContent& report) {
    const TProgramData& p = project.Data();
    // The soil points as the report echoes them where it does for every
    // layer; the project's tables otherwise.
    const bool echoed = report.Soil.Points.size() == 2 * static_cast<std::size_t>(project.LayerCount());
    std::vector<TTable> tables{PileTable(p), MaterialTable(p, report.Area), OptionsTable(p),
                               MethodsTable(p), LayersTable(project, !echoed)};
    if (echoed) {
        for (TTable& t : EchoSoilTables(report.Soil)) tables.push_back(std::move(t));
    } else {
        const std::array<std::pair<int, const char*>, 3> soils{{{stSand, "Sand layer properties"},
                                                                {stClay, "Clay layer properties"},
                                                                {stSilt, "Silt layer properties"}}};
        for (const auto& [type, title] : soils) {
            TTable t = SoilTable(project, type, title);
            if (!t.Rows.empty()) tables.push_back(std::move(t));
        }
    }
    tables.push_back(CptTable(project));
    return tables;
}

std::vector<std::string> MethodColumns(bool selfWeight) {
    return {"Penetration", "Total skin friction", selfWeight ? "Self weight" : "End bearing",
            "Ultimate capacity", "Soil plug"};
}

TMethodTable MethodTable(const TReportMethod& m, int system) {
    const TResultUnits& u = ResultUnits(system);
    TMethodTable out;
    out.Method = m.Method;
    out.ShortName = MethodShortName(m.Method);
    out.Table.Title = MethodFullName(m.Method) + ": capacity by penetration";
    out.Table.Columns = MethodColumns(m.SelfWeight);
    out.Table.Units = {u.Length, u.Force, u.Force, u.Force, ""};
    for (const TReportRow& r : m.Rows)
        out.Table.Rows.push_back({TCell::Printed(r.Penetration), TCell::Printed(r.SkinFriction),
                                  TCell::Printed(r.Tip), TCell::Printed(r.Ultimate),
                                  TCell::Text_(r.Plugged ? "controls" : "")});
    return out;
}

// The method's curve index among the plotted methods, -1 when not plotted.
int CurveOf(const TProject& project, int method) {
    const TGraphPlot& skin = project.pltSkin;
    for (int c = 0; c < skin.CurveCount(); ++c)
        if (skin.Curve(c).Name == MethodShortName(method)) return c;
    return -1;
}

// The capacity at the pile tip: the report's last row, or, where the report
// stops short of the tip (its table ends before the last increment), the
// tip row of the plot data file, printed as the report prints its numbers.
std::vector<TCell> TipRow(TProject& project, const TMethodTable& m) {
    std::vector<TCell> row{TCell::Text_(MethodFullName(m.Method))};
    const std::vector<TCell>& last = m.Table.Rows.back();
    const int c = CurveOf(project, m.Method);
    const int n = project.pltSkin.PointCount();
    if (c >= 0 && n > 0) {
        const double depth = static_cast<double>(project.pltSkin.CurvePoint(c, n - 1).Y);
        const TCell tip = TCell::Number(depth, 2);
        if (tip.Text != last[0].Text) {
            row.push_back(tip);
            row.push_back(TCell::Number(static_cast<double>(project.pltSkin.CurvePoint(c, n - 1).X), 1));
            row.push_back(TCell::Number(static_cast<double>(project.pltTip.CurvePoint(c, n - 1).X), 1));
            row.push_back(TCell::Number(static_cast<double>(project.pltTotal.CurvePoint(c, n - 1).X), 1));
            row.push_back(TCell::Text_("unknown")); // the plot data file has no plug state
            row.front().Text += " *";
            return row;
        }
    }
    row.insert(row.end(), last.begin(), last.end());
    return row;
}

TTable SummaryTable(TProject& project, const std::vector<TMethodTable>& methods, bool selfWeight) {
    const TResultUnits& u = ResultUnits(project.Data().UnitSystem);
    TTable t;
    t.Title = "Capacity at the pile tip";
    t.Columns = MethodColumns(selfWeight);
    t.Columns.insert(t.Columns.begin(), "Method");
    t.Units = {"", u.Length, u.Force, u.Force, u.Force, ""};
    for (const TMethodTable& m : methods) t.Rows.push_back(TipRow(project, m));
    return t;
}

TTable TzTable(const TProject& project) {
    const TResultUnits& u = ResultUnits(project.Data().UnitSystem);
    const TGraphPlot& tz = project.pltTZcurves;
    TTable t;
    t.Title = "Internally generated t-z curves";
    // Curves by depth, each with the number the report gives it; those below
    // the pile tip are listed but not used in the solution.
    t.Columns = {"Curve (report no.)", "Depth", "Unit load transfer, t", "Movement, z",
                 "In the solution"};
    t.Units = {"", u.Length, u.Transfer, u.Movement, ""};
    for (int c = 0; c < tz.CurveCount(); ++c) {
        const std::string& name = tz.Curve(c).Name;
        const TCell depth = TCell::Printed(name.substr(0, name.find(' ')));
        int number = c + 1;
        bool belowTip = false;
        ReadTzCurveName(name, number, belowTip);
        const TCell used = TCell::Text_(belowTip ? "no: below the pile tip" : "yes");
        for (int j = 0; j < tz.PointCount(); ++j) {
            const TFloatPoint& p = tz.CurvePoint(c, j);
            t.Rows.push_back({TCell::Number(number, 0), depth, Sig(static_cast<double>(p.Y)),
                              Sig(static_cast<double>(p.X)), used});
        }
    }
    return t;
}

TTable SettlementTable(const TProject& project) {
    const TResultUnits& u = ResultUnits(project.Data().UnitSystem);
    const TGraphPlot& top = project.pltAxial;
    const TGraphPlot& tip = project.PltQw;
    const bool tension = project.Data().Tension();
    TTable t;
    t.Title = "Load-settlement curve";
    // The tip columns are the tip's state in each step of this solution; the
    // tip's Q-w curve is a table of its own.
    t.Columns = {"Top load", tension ? "Top uplift" : "Top settlement",
                 "Tip load at this settlement", "Tip movement at this settlement"};
    t.Units = {u.Force, u.Movement, u.Force, u.Movement};
    if (top.CurveCount() == 0 || tip.CurveCount() == 0) return t;
    const int n = std::min(top.PointCount(), tip.PointCount());
    for (int j = 0; j < n; ++j) {
        const TFloatPoint& a = top.CurvePoint(0, j);
        const TFloatPoint& b = tip.CurvePoint(0, j);
        t.Rows.push_back({Sig(static_cast<double>(a.X)), Sig(static_cast<double>(a.Y)),
                          Sig(static_cast<double>(b.X)), Sig(static_cast<double>(b.Y))});
    }
    return t;
}

// The tip's Q-w curve, each number as the report prints it.
TTable QwTable(const QwCurveRead& curve, int system) {
    const TResultUnits& u = ResultUnits(system);
    TTable t;
    t.Title = "Tip Q-w curve";
    t.Columns = {"Point", "Tip load, Q", "Tip movement, w"};
    t.Units = {"", u.Force, u.Movement};
    int n = 0;
    for (const QwPoint& p : curve.points)
        t.Rows.push_back({TCell::Number(++n, 0), TCell::Printed(p.loadText),
                          TCell::Printed(p.movementText)});
    return t;
}

// "12.5, 40 ft", or "none" where the project asks for no extra curves.
std::string ExtraDepthsText(TProject& project) {
    const TGridTable& t = project.TblTZDepth();
    if (project.Data().ExtraTzCurves != 1 || t.RowCount() == 0) return "none";
    std::string text;
    for (int i = 0; i < t.RowCount(); ++i)
        text += (text.empty() ? "" : ", ") + Trimmed(t.Column(0).CellText(i));
    return text + " " + ResultUnits(project.Data().UnitSystem).Length;
}

} // namespace

std::vector<std::pair<std::string, std::string>> CoverFields(const TCover& c) {
    const bool cpt = !c.CptFile.empty();
    return {{"Designer", c.Designer},
            {"Job number", c.Job},
            {"Date and time", c.When},
            {"Program", c.Program},
            {"Data file", c.DataFile},
            {"SHA-256 of the data file", c.Sha256},
            {"CPT file", cpt ? c.CptFile : "none"},
            {"SHA-256 of the CPT file", cpt ? c.CptSha256 : "-"},
            {"Cone data from", !cpt ? "-" : c.Sounding.empty() ? "the CPT file" : c.Sounding},
            {"Extra t-z curves at depths", c.ExtraTzDepths}};
}

const std::string& MethodFullName(int method) {
    static const std::array<std::string, 11> names{
        "",
        "FHWA (Federal Highway Administration)",
        "USACE (U.S. Army Corps of Engineers)",
        "Revised Lambda",
        "API RP 2A (American Petroleum Institute)",
        "Load-transfer units specified by user",
        "NGI (Norwegian Geotechnical Institute)",
        "ICP/MTD (Imperial College of London)",
        "FUGRO (Offshore Driven Piles in Sand)",
        "UWA (University of Western Australia)",
        "Unified CPT-based Method (2022)"};
    return method >= 1 && method <= 10 ? names[static_cast<std::size_t>(method)] : names[0];
}

TPackage BuildPackage(TProject& project, const TReportContent& report, const TCover& cover,
                      const std::vector<std::string>& consoleMessages) {
    TPackage p;
    p.Cover = cover;
    p.Cover.ExtraTzDepths = ExtraDepthsText(project);
    p.Inputs = InputTables(project, report);
    bool selfWeight = false;
    for (const TReportMethod& m : report.Methods) {
        p.Methods.push_back(MethodTable(m, project.Data().UnitSystem));
        selfWeight = selfWeight || m.SelfWeight;
    }
    p.Summary = SummaryTable(project, p.Methods, selfWeight);
    for (const auto& row : p.Summary.Rows)
        if (row.front().Text.ends_with(" *"))
            p.SummaryNote =
                "* The report's table of this method ends above the pile tip; the tip values are "
                "those of the plot data file, printed as the report prints its numbers. The plot "
                "data file does not tell whether the soil plug controls there.";
    p.TzCurves = TzTable(project);
    p.LoadSettlement = SettlementTable(project);
    p.QwCurve = QwTable(report.QwCurve, project.Data().UnitSystem);
    p.Messages = report.Messages;
    p.Messages.insert(p.Messages.end(), consoleMessages.begin(), consoleMessages.end());
    return p;
}

} // namespace quvex::package

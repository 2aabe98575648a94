// Reads the capacity tables and the messages out of an analysis report
// (.qx6o), keeping every number's text exactly as the report prints it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <quvex/report_curves.hpp>

namespace quvex::package {

// One row of a method's capacity table, each field as printed.
struct TReportRow {
    std::string Penetration;
    std::string SkinFriction;
    std::string Tip; // end bearing, or self weight in tension
    std::string Ultimate;
    bool Plugged = false; // "*" after the tip field
};

struct TReportMethod {
    int Method = 0;         // method number 1..9
    std::string Title;      // the title of the table's box, e.g. "FED. HWY. METHOD"
    bool SelfWeight = false; // the tip column is headed SELF WEIGHT
    std::string LengthUnit;  // as the units line prints it, e.g. "FT."
    std::string ForceUnit;   // e.g. "KIP"
    std::vector<TReportRow> Rows;
};

// The cross-section area as the report's input echo prints it: one value, or
// a table of areas along the depth.
struct TReportArea {
    std::string Value; // e.g. "72.26"; empty where the report gives a table
    std::string Unit;  // e.g. "IN2"
    std::string DepthUnit; // of the table, e.g. "FT."
    std::vector<std::pair<std::string, std::string>> Rows; // depth and area, as printed
};

// One soil point as the input echo prints it, every field as printed: its
// soil table, its strength table, its LRFD factors and its CPT-related values.
struct TReportSoilPoint {
    std::string Depth, Type, Ko, UnitWeight, FrictionAngle, Nq;
    std::string MaxFriction, MaxEndBearing; // "0.10E+08*" where no limit was given
    std::string Su, B4, B5; // B4: remolded strength (clay); B5: blow count (sand, silt) or YSR (clay)
    std::string UserFriction, UserEndBearing;
    std::string FactorFriction, FactorEndBearing;
    std::string PlasticityIndex;
};

// The soil points of the input echo with their units as printed ("FT.",
// "LB/CF", "KSF"); no points where the echo's four tables cannot be read
// in step.
struct TReportSoil {
    std::string LengthUnit, WeightUnit, StressUnit;
    std::vector<TReportSoilPoint> Points;
    std::vector<std::string> Qc; // the cone resistance of each point, as printed
};

struct TReportContent {
    TReportArea Area;                   // from the input echo
    TReportSoil Soil;                   // from the input echo
    std::vector<TReportMethod> Methods; // in the order of the report
    QwCurveRead QwCurve;                // the tip's Q-w curve as printed
    // The engine's messages and notes, each a paragraph of lines joined by
    // line breaks, in the order of the report.
    std::vector<std::string> Messages;
};

struct TReportRead {
    bool Ok = false;
    std::string Error; // names the file and line when not Ok
    TReportContent Content;
};

// Reads the report text; `fileName` names it in errors.  A report without a
// results heading, with a damaged method table or Q-w curve or without the
// load-settlement section that follows the tables (a report cut short) is
// refused.
TReportRead ReadReport(std::string_view text, const std::string& fileName);

// The method number of a report table's title (e.g. 1 for
// "FED. HWY. METHOD"), 0 for none.
int MethodOfReportTitle(const std::string& title);

} // namespace quvex::package

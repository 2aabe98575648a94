#include "SoilRules.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <utility>

#include "MiscMath.hpp"
#include "WordRead.hpp"

namespace quvex {

// ---- layers ---------------------------------------------------------------------

namespace {

// Columns of the property tables.
enum : int {
    kWeight = 0,
    kSandPhi = 1,
    kSandBlows = 2,
    kSandKo = 3,
    kClaySu = 1,
    kSiltSu = 4,
    kUserSkin = 6,
    kUserEnd = 7,
};

} // namespace

long double CellValue(const TGridTable& table, int column, int row) {
    const TColumn& c = table.Column(column);
    return c.TypeNumber() == 1 ? static_cast<long double>(c.AsInteger(row)) : c.AsFloat(row);
}

bool SetCellValue(const TGridTable& table, int column, int row, long double value) {
    TColumn& c = table.Column(column);
    const long double before = CellValue(table, column, row);
    if (c.TypeNumber() == 1) {
        const long double rounded =
            std::clamp(std::round(value), static_cast<long double>(INT32_MIN),
                       static_cast<long double>(INT32_MAX));
        c.SetInteger(row, static_cast<std::int32_t>(rounded));
    } else {
        c.SetFloat(row, value);
    }
    return CellValue(table, column, row) != before;
}

std::string ShortestText(long double value) {
    const double d = static_cast<double>(value);
    if (!std::isfinite(d) || static_cast<long double>(d) != value) return FormatGeneral(value, 18);
    std::array<char, 64> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), d, std::chars_format::general);
    std::string s(buf.data(), ec == std::errc() ? end : buf.data());
    const std::size_t e = s.find('e');
    if (e == std::string::npos) return s;
    // 1e+20 -> 1E20, 2.5e-07 -> 2.5E-7, as the entry boxes write them
    std::string exponent = s.substr(e + 1);
    const bool negative = !exponent.empty() && exponent[0] == '-';
    if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) exponent.erase(0, 1);
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    return s.substr(0, e) + "E" + (negative ? "-" : "") + exponent;
}

bool CanAddLayer(const TProject& project) {
    return project.LayerCount() < kMaxLayers;
}

int AddLayer(TProject& project) {
    project.D().AddGroup();
    const int row = project.LayerCount() - 1;
    if (row >= 1) {
        const long double above = project.LayerBottom(row - 1);
        const long double top = row >= 2 ? project.LayerBottom(row - 2) : 0.0L;
        const long double thickness = above - top;
        project.D().Cell(1, row).SetFloat(thickness > 0 ? above + thickness : above);
    }
    return row;
}

void InsertLayer(TProject& project, int row) {
    if (row < 0 || row >= project.LayerCount())
        project.D().AddGroup();
    else
        project.D().InsertGroup(row);
}

void DeleteLayer(TProject& project, int row) {
    if (row < 0 || row >= project.LayerCount()) return;
    project.D().DeleteGroup(row);
}

void ChangeSoilType(TProject& project, int layer, int type) {
    type = std::clamp(type, 1, 3);
    const int old = project.SoilType(layer);
    if (old == type) return;
    // (column in the old table, column in the new one)
    std::vector<std::pair<int, int>> carried = {
        {kWeight, kWeight}, {kUserSkin, kUserSkin}, {kUserEnd, kUserEnd}};
    const bool sandSilt = (old == stSand && type == stSilt) || (old == stSilt && type == stSand);
    if (sandSilt)
        for (int c : {kSandPhi, kSandBlows, kSandKo})
            carried.emplace_back(c, c);
    if (old == stSilt && type == stClay) carried.emplace_back(kSiltSu, kClaySu);
    if (old == stClay && type == stSilt) carried.emplace_back(kClaySu, kSiltSu);

    const TGridTable& before = project.LayerData(layer);
    std::vector<std::array<long double, 2>> values;
    for (const auto& [from, to] : carried)
        values.push_back({CellValue(before, from, 0), CellValue(before, from, 1)});
    project.SetSoilType(layer, type); // a fresh table of the new type
    const TGridTable& after = project.LayerData(layer);
    for (std::size_t k = 0; k < carried.size(); ++k)
        for (int point = 0; point < 2; ++point)
            SetCellValue(after, carried[k].second, point, values[k][static_cast<std::size_t>(point)]);
}

// The bullet is the middle dot.
const char* const kLayerTableComment =
    "Max. Side Friction and Max. End Bearing:\r"
    "\xC2\xB7 If entries are left as zero, the program assumes no limits in side transfer\r"
    "\xC2\xB7 Use a very small number (eg. 0.001) for layers where load transfer should be "
    "ignored\r"
    "\xC2\xB7 The bottom of the last layer has to be deeper than the pile tip by 2 pile "
    "diameters.\r"
    "\xC2\xB7 The user can use the reduction factors for LRFD requirement or other design "
    "considerations such as driving strength loss.";

const char* const kSandTableComment =
    "Friction Angle may be computed from Blow Counts if Blow Counts is a value other than zero\r"
    "API recommendations for Ko (coefficient of lateral earth pressure) are:\r"
    "Ko = 1 for full-displacement piles, and Ko = 0.8 for open-ended pipe piles\r"
    "API recommendations for Nq (bearing capacity factor) may vary from 8 to 50 according to "
    "the density of sand\r"
    "Ko and Nq are required input, but only used by the API method \r"
    "These values may be different for other computation methods (FHWA, USACE, etc.)\r"
    "The interface friction angle is 5 degrees less than the inputted internal friction angle";

const char* const kClayTableComment =
    "Remolded Shear Strength is only used for open-ended pipe piles to compute\r"
    "the resistance in skin friction along the inner surface of the pipe as the\r"
    "soil plug enters the pipe.  A reduced strength may account for the fact\r"
    "that the internal plug may be highly disturbed as it enters the pile.\r"
    "PI and YSR are required only for Offshore-Pile Design Methods.";

void SetSoilTableComments(TProject& project) {
    project.D().Comments = kLayerTableComment;
    project.tblDataSand().Comments = kSandTableComment;
    project.tblDataClay().Comments = kClayTableComment;
    for (int layer = 0; layer < project.LayerCount(); ++layer) {
        TGridTable* t = project.D().Cell(2, layer).AsTable();
        if (t == nullptr) continue;
        const int type = project.SoilType(layer);
        t->Comments = type == stSand   ? kSandTableComment
                      : type == stClay ? kClayTableComment
                                       : "";
    }
}

// ---- field CPT files ---------------------------------------------------------------

TCptReadResult HeldConeData(const TProject& project, TCptReading reading) {
    TCptReadResult result;
    result.Ok = true;
    const TGraphPlot& cpt = project.MotionInput;
    const int held = cpt.CurveCount() > 0 ? cpt.Curve(0).PointCount() : 0;
    const int count = std::clamp(project.Data().CptPointCount, 0, held);
    for (int i = 0; i < count; ++i) {
        const TFloatPoint& p = cpt.Curve(0).Point(i);
        result.Points.push_back({static_cast<double>(p.Y),
                                 ConvertCone(static_cast<double>(p.X), 1.0,
                                             project.Data().UnitSystem, reading)});
    }
    return result;
}

double ConvertCone(double q, double ua, int unitSystem, TCptReading reading) {
    const double stress = ua * q;
    switch (reading) {
    case TCptReading::ConvertedSpt:
        return unitSystem == 1 ? stress * 47.875 / 280 : stress / 280;
    case TCptReading::ConvertedSu:
        return stress / 15;
    default:
        return stress;
    }
}

namespace {

// Failure while reading: the message names the file and the line.
struct ECptLine {
    int Line;
    std::string Detail;
};

std::string CountText(int n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

} // namespace

TCptReadResult ReadCptFile(const TCptRequest& r) {
    TCptReadResult result;
    auto fail = [&](int line, const std::string& detail) {
        result.Ok = false;
        result.Line = line;
        result.Points.clear();
        result.Message = std::string(kMsgCptReadError) + "\nFile " + r.Path;
        if (!detail.empty()) result.Message += "\n" + detail;
        return result;
    };
    std::error_code ec;
    if (r.Path.empty() || !std::filesystem::is_regular_file(r.Path, ec)) {
        result.Message = "File " + r.Path + " does not exists";
        return result;
    }
    if (r.DataLines < 2 || r.DataLines > kMaxCptDataLines)
        return fail(0, "The number of data lines must be from 2 to " +
                           std::to_string(kMaxCptDataLines) + ".");
    if (r.HeaderLines < 0 || r.HeaderLines > kMaxCptHeaderLines)
        return fail(0, "The number of header lines must be from 0 to " +
                           std::to_string(kMaxCptHeaderLines) + ".");
    if (r.Columns < kMinCptColumns || r.Columns > kMaxCptColumns)
        return fail(0, "The number of data columns must be from " +
                           std::to_string(kMinCptColumns) + " to " +
                           std::to_string(kMaxCptColumns) + ".");
    if (!std::isfinite(r.Ua)) return fail(0, "The unit conversion factor Ua is not a number.");

    try {
        TWordReader words(r.Path);
        // The line where the file runs out, with what was asked of it.
        auto beyondEnd = [&] {
            const int line = words.LineNumber();
            throw ECptLine{line, "Error on Line " + std::to_string(line) +
                                     "\nThis file is either invalid or incomplete.\nThe file ends "
                                     "after line " +
                                     std::to_string(line - 1) + "; " +
                                     CountText(r.HeaderLines, "header line") + " and " +
                                     CountText(r.DataLines, "data line") + " were asked for."};
        };
        for (int h = 0; h < r.HeaderLines; ++h) {
            if (words.AtEnd()) beyondEnd();
            words.ReadLine();
        }
        std::vector<TCptPoint> points;
        points.reserve(static_cast<std::size_t>(r.DataLines));
        for (int i = 0; i < r.DataLines; ++i) {
            if (words.AtEnd()) beyondEnd();
            const int line = words.LineNumber();
            const int count = words.WordCount();
            if (count < r.Columns)
                throw ECptLine{line, "Error on Line " + std::to_string(line) + "\nThe line holds " +
                                         CountText(count, "number") + "; " +
                                         std::to_string(r.Columns) + " were expected."};
            double depth = 0, q = 0;
            for (int k = 0; k < r.Columns; ++k) {
                const double v = words.ReadReal();
                if (k == 0) depth = v;
                if (k == 1) q = v;
            }
            const double x = ConvertCone(q, r.Ua, r.UnitSystem, r.Reading);
            if (!std::isfinite(x))
                throw ECptLine{line, "Error on Line " + std::to_string(line) +
                                         " Item 2\nThe converted cone resistance is out of range."};
            points.push_back({depth, x});
            words.ReadLine(); // the rest of the line is skipped
        }
        result.Ok = true;
        result.Points = std::move(points);
        return result;
    } catch (const ECptLine& e) {
        return fail(e.Line, e.Detail);
    } catch (const EInOutError& e) {
        return fail(e.Line(), e.what());
    } catch (const std::exception& e) {
        return fail(0, e.what());
    }
}

TCptPlotTexts CptPlotTexts(TCptReading reading, int unitSystem) {
    const bool english = unitSystem == 1;
    TCptPlotTexts t;
    t.YCaption = english ? "Depth, ft" : "Depth, m";
    switch (reading) {
    case TCptReading::ConvertedSpt:
        t.Caption = "Converted SPT from CPT Data";
        t.XCaption = "SPT, N";
        t.CurveName = "Converted SPT";
        break;
    case TCptReading::ConvertedSu:
        t.Caption = "Converted Undrained Shear Strength Su from CPT Data";
        t.XCaption = english ? "Undrained Shear Strength Su, ksf"
                             : "Undrained Shear Strength Su, kPa";
        t.CurveName = "Converted Su";
        break;
    default:
        t.Caption = "CPT Profile";
        t.XCaption = english ? "Qc, ksf" : "Qc, kPa";
        t.CurveName = "CPT Data";
        break;
    }
    return t;
}

void FillCptPlot(TGraphPlot& plot, const std::vector<TCptPoint>& points, TCptReading reading,
                 int unitSystem) {
    plot.CloseWindow();
    const TCptPlotTexts texts = CptPlotTexts(reading, unitSystem);
    plot.Caption = texts.Caption;
    plot.XCaption = texts.XCaption;
    plot.XUnits.clear();
    plot.YCaption = texts.YCaption;
    plot.YUnits.clear();
    plot.SetUnits(unitSystem);
    plot.SetCurveCount(1);
    plot.SetPointCount(static_cast<int>(points.size()));
    TLine& curve = plot.Curve(0);
    curve.Name = texts.CurveName;
    for (std::size_t j = 0; j < points.size(); ++j) {
        TFloatPoint& p = curve.Point(static_cast<int>(j));
        p.X = points[j].Value;
        p.Y = points[j].Depth;
    }
}

} // namespace quvex

#include "project_model.hpp"

#include <quvex/file_read.hpp>

#include <quvex/value_checks.hpp>

#include "CptCompanion.hpp"
#include "DataFile.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quvex::python {
namespace {

// Columns of the layer table D.
enum { kType = 0, kBottom = 1, kMaxSide = 3, kMaxEnd = 4, kFactorSide = 5, kFactorEnd = 6 };
constexpr int kLayerColumns = 8;

// Column of each value in the sand, clay and silt data tables (-1: none).
struct ColumnRow {
    LayerValue value;
    int sand, clay, silt;
};
constexpr ColumnRow kColumns[] = {
    {LayerValue::UnitWeight, 0, 0, 0},
    {LayerValue::FrictionAngle, 1, -1, 1},
    {LayerValue::BlowCount, 2, -1, 2},
    {LayerValue::Ko, 3, -1, 3},
    {LayerValue::Nq, 4, -1, -1},
    {LayerValue::UndrainedStrength, -1, 1, 4},
    {LayerValue::RemoldedStrength, -1, 2, -1},
    {LayerValue::PlasticityIndex, -1, 3, -1},
    {LayerValue::YieldStressRatio, -1, 4, -1},
    {LayerValue::ConeResistance, 5, 5, -1},
    {LayerValue::UserSideFriction, 6, 6, 6},
    {LayerValue::UserEndBearing, 7, 7, 7},
};

std::string where(const std::string& file, int line) {
    return line > 0 ? file + ", line " + std::to_string(line) : file;
}

// The message of the desktop program's reader on one line.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// The desktop reader's message with the file, line and item in front.
std::string readFailure(const std::string& path, const TReadResult& read) {
    std::string what = read.Message;
    const std::size_t lineEnd = what.find('\n');
    if (what.rfind("Error on Line", 0) == 0 && lineEnd != std::string::npos)
        what.erase(0, lineEnd + 1); // the line and item come first anyway
    std::string at = where(path, read.Line);
    if (read.Item > 0) at += ", item " + std::to_string(read.Item);
    return at + ": " + oneLine(what);
}

void fill(const Project& p, TProject& t) {
    if (p.data.UnitSystem == 2) t.SwitchUnits(2); // empty: only the tables' units change
    t.Data() = p.data;
    TGridTable& d = t.D();
    d.SetRowCount(static_cast<int>(p.layers.size()));
    for (int l = 0; l < d.RowCount(); ++l) {
        const Layer& layer = p.layers[static_cast<std::size_t>(l)];
        t.SetSoilType(l, layer.soilType);
        d.Cell(kBottom, l).SetFloat(layer.bottom);
        d.Cell(kMaxSide, l).SetFloat(layer.maxSideFriction);
        d.Cell(kMaxEnd, l).SetFloat(layer.maxEndBearing);
        d.Cell(kFactorSide, l).SetFloat(layer.sideFactor);
        d.Cell(kFactorEnd, l).SetFloat(layer.endFactor);
        TGridTable& values = t.LayerData(l);
        for (int c = 0; c < kLayerColumns && c < values.ColumnCount(); ++c) {
            const std::size_t i = static_cast<std::size_t>(c);
            for (int row = 0; row < 2; ++row) {
                const double v = row == 0 ? layer.top[i] : layer.bottomValues[i];
                TColumn& column = values.Column(c);
                if (column.TypeNumber() == 1)
                    column.SetInteger(row, static_cast<std::int32_t>(std::lround(v)));
                else
                    column.SetFloat(row, v);
            }
        }
    }
    TGridTable& tz = t.TblTZDepth();
    tz.SetRowCount(static_cast<int>(p.tzDepths.size()));
    for (int i = 0; i < tz.RowCount(); ++i)
        tz.Cell(0, i).SetFloat(p.tzDepths[static_cast<std::size_t>(i)]);
    TGridTable& section = t.Sectionaldata();
    section.SetRowCount(static_cast<int>(p.sectionRows.size()));
    for (int i = 0; i < section.RowCount(); ++i) {
        section.Cell(0, i).SetFloat(p.sectionRows[static_cast<std::size_t>(i)].first);
        section.Cell(1, i).SetFloat(p.sectionRows[static_cast<std::size_t>(i)].second);
    }
    t.EnsureMinimumRows();
    TLine& cpt = t.MotionInput.Curve(0);
    cpt.SetPointCount(static_cast<int>(p.cpt.size()));
    for (std::size_t i = 0; i < p.cpt.size(); ++i)
        cpt.Point(static_cast<int>(i)) = TFloatPoint{p.cpt[i].qc, p.cpt[i].depth};
    t.Data().CptPointCount = static_cast<int>(p.cpt.size());
    t.UpdateTableColumns();
}

// A number cell of a layer data table: the blow counts are whole numbers.
double cellValue(const TGridTable& t, int column, int row) {
    const TData& cell = t.Cell(column, row);
    return t.Column(column).TypeNumber() == 1 ? cell.AsInteger()
                                              : static_cast<double>(cell.AsFloat());
}

Project extract(const TProject& t) {
    Project p;
    p.data = t.Data();
    const TGridTable& d = t.D();
    p.layers.clear();
    for (int l = 0; l < d.RowCount(); ++l) {
        Layer layer;
        layer.soilType = t.SoilType(l);
        layer.bottom = static_cast<double>(d.Cell(kBottom, l).AsFloat());
        layer.maxSideFriction = static_cast<double>(d.Cell(kMaxSide, l).AsFloat());
        layer.maxEndBearing = static_cast<double>(d.Cell(kMaxEnd, l).AsFloat());
        layer.sideFactor = static_cast<double>(d.Cell(kFactorSide, l).AsFloat());
        layer.endFactor = static_cast<double>(d.Cell(kFactorEnd, l).AsFloat());
        const TGridTable& values = t.LayerData(l);
        for (int c = 0; c < kLayerColumns && c < values.ColumnCount(); ++c) {
            layer.top[static_cast<std::size_t>(c)] = cellValue(values, c, 0);
            layer.bottomValues[static_cast<std::size_t>(c)] = cellValue(values, c, 1);
        }
        p.layers.push_back(layer);
    }
    const TGridTable& tz = t.TblTZDepth();
    for (int i = 0; i < tz.RowCount(); ++i)
        p.tzDepths.push_back(static_cast<double>(tz.Cell(0, i).AsFloat()));
    const TGridTable& section = t.Sectionaldata();
    p.sectionRows.clear();
    for (int i = 0; i < section.RowCount(); ++i)
        p.sectionRows.emplace_back(static_cast<double>(section.Cell(0, i).AsFloat()),
                                   static_cast<double>(section.Cell(1, i).AsFloat()));
    const int count = std::min(p.data.CptPointCount, t.MotionInput.Curve(0).PointCount());
    for (int i = 0; i < count; ++i) {
        const TFloatPoint& pt = t.MotionInput.Curve(0).Point(i);
        p.cpt.push_back({static_cast<double>(pt.Y), static_cast<double>(pt.X)});
    }
    return p;
}

std::string shown(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

void checkFinite(double v, const std::string& field) {
    if (!std::isfinite(v)) throw BadValue(field + " is not a finite number");
}

} // namespace

std::string readWholeFile(const std::string& path) {
    constexpr std::size_t kLimit = std::size_t{64} << 20;
    quvex::io::BoundedRead read = quvex::io::readFileBounded(path, kLimit);
    if (read.failure == quvex::io::BoundedRead::Failure::None) return std::move(read.text);
    if (read.failure == quvex::io::BoundedRead::Failure::CannotRead && read.error == ENOMEM)
        throw std::bad_alloc();
    throw FileFailed(path + ": " + quvex::io::describeReadFailure(read, kLimit));
}

int layerColumn(LayerValue value, int soilType) {
    for (const ColumnRow& row : kColumns)
        if (row.value == value)
            return soilType == 1 ? row.sand : soilType == 2 ? row.clay : row.silt;
    return -1;
}

Project readProject(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw FileMissing("no such project file: " + path);
    TProject t;
    // The older .qxd layout is read as the desktop program imports it.
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const TReadResult read = t.Open(path, ext != ".qxd");
    if (!read.Ok) throw BadValue(readFailure(path, read));
    if (!read.Notice.empty()) {
        // Read again for the file, line and item of what is wrong with it.
        const std::string cpt = ChangeFileExt(path, ".cpt");
        throw BadValue(readFailure(cpt, ReadCptCompanion(t, cpt)));
    }
    Project p = extract(t);
    p.path = path;
    return p;
}

namespace {

// A new project's pile and soil not given yet: no diameters, one layer ending
// at the surface.
bool diametersUnset(const TProgramData& d) {
    return d.OuterDiameter == 0 && d.InnerDiameter == 0;
}
bool soilUnset(const Project& p) {
    return p.layers.size() == 1 && p.layers[0].bottom == 0;
}

} // namespace

void checkComplete(const Project& p) {
    const TProgramData& d = p.data;
    std::string missing;
    auto need = [&missing](bool unset, const char* what) {
        if (unset) missing += std::string(missing.empty() ? "" : ", ") + what;
    };
    need(!(d.TotalLength > 0), "pile.total_length");
    need(d.CircularSection && !(d.OuterDiameter > 0), "pile.outside_diameter");
    need(!d.CircularSection && !(d.Perimeter > 0), "pile.perimeter");
    need(!d.CircularSection && !(d.TipArea > 0), "pile.tip_area");
    need(!(d.ElasticModulus > 0), "pile.elastic_modulus");
    need(soilUnset(p), "layers[0].bottom (the soil: set the first layer's bottom and values, "
                       "or add layers with layers.append)");
    need(std::none_of(d.MethodSelected.begin(), d.MethodSelected.end(), [](bool b) { return b; }),
         "methods");
    if (!missing.empty())
        throw BadValue("the project cannot run before these are given: " + missing);
}

void checkProject(const Project& p) {
    const TProgramData& d = p.data;
    if (d.CircularSection && !diametersUnset(d)) {
        if (const auto why = checks::insideDiameterRefusal(d.InnerDiameter, d.OuterDiameter))
            throw BadValue("pile.inside_diameter: " + *why + ", got " + shown(d.InnerDiameter));
        if (d.EndSectionLength > 0)
            if (const auto why =
                    checks::insideDiameterRefusal(d.EndSectionInnerDiameter, d.OuterDiameter))
                throw BadValue("pile.end_section_inside_diameter: " + *why + ", got " +
                               shown(d.EndSectionInnerDiameter));
    }
    if (p.layers.empty() || p.layers.size() > static_cast<std::size_t>(kMaxLayers))
        throw BadValue("layers: a project has 1 to " + std::to_string(kMaxLayers) +
                       " soil layers, found " + std::to_string(p.layers.size()));
    double top = 0;
    for (std::size_t l = 0; l < p.layers.size() && !soilUnset(p); ++l) {
        const Layer& layer = p.layers[l];
        const std::string name = "layers[" + std::to_string(l) + "]";
        checkFinite(layer.bottom, name + ".bottom");
        if (layer.bottom <= top)
            throw BadValue(name + ".bottom: " + shown(layer.bottom) +
                           " is not below the layer's top " + shown(top));
        top = layer.bottom;
        for (double v :
             {layer.maxSideFriction, layer.maxEndBearing, layer.sideFactor, layer.endFactor})
            checkFinite(v, name);
        for (std::size_t c = 0; c < layer.top.size(); ++c) {
            checkFinite(layer.top[c], name);
            checkFinite(layer.bottomValues[c], name);
        }
    }
    if (p.tzDepths.size() > static_cast<std::size_t>(kMaxTzDepths))
        throw BadValue("tz_depths: at most " + std::to_string(kMaxTzDepths) + " depths");
    if (p.sectionRows.size() > static_cast<std::size_t>(kMaxSectionRows))
        throw BadValue("section_areas: at most " + std::to_string(kMaxSectionRows) + " rows");
    if (p.cpt.size() > static_cast<std::size_t>(kMaxCptPoints))
        throw BadValue("cpt: at most " + std::to_string(kMaxCptPoints) + " points");
    for (std::size_t i = 1; i < p.cpt.size(); ++i)
        if (!(p.cpt[i].depth > p.cpt[i - 1].depth))
            throw BadValue("cpt: the depths must increase (point " + std::to_string(i) + ")");
}

namespace {

// One desktop project per thread, made new for each use: building its tables
// costs more than writing a file. The desktop program's tables keep their
// shared list under a lock, so projects on several threads stay apart.
TProject& scratchProject() {
    thread_local TProject project;
    project.New();
    return project;
}

} // namespace

ProjectTexts projectTexts(const Project& project) {
    TProject& t = scratchProject();
    fill(project, t);
    ProjectTexts texts;
    texts.data = DataFileText(t);
    texts.cpt = CptFileText(t);
    return texts;
}

void writeProject(Project& project, const std::string& path) {
    checkProject(project);
    TProject t;
    fill(project, t);
    t.Data().DataFileName = path;
    try {
        WriteProjectFiles(t);
    } catch (const std::exception& e) {
        throw FileFailed(path + ": " + oneLine(e.what()));
    }
    project.path = path;
    project.data.DataFileName = path;
    project.data.CptFileName = t.Data().CptFileName;
}

void switchUnits(Project& project, int unitSystem) {
    if (unitSystem == project.data.UnitSystem) return;
    TProject t;
    fill(project, t);
    t.SwitchUnits(unitSystem);
    const std::string path = project.path;
    project = extract(t);
    project.path = path;
}

} // namespace quvex::python

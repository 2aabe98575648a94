#include "DataFile.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include <quvex/project/project_file.hpp>

namespace quvex {
namespace {

// Columns of the layer table D.
enum { kBottom = 1, kMaxSide = 3, kMaxEnd = 4, kFactorSide = 5, kFactorEnd = 6 };
constexpr int kUserSkin = 6, kUserEnd = 7; // columns of the layer data tables

// A number cell of a layer data table: the blow counts are whole numbers.
double CellValue(const TGridTable& t, int column, int row) {
    const TData& cell = t.Cell(column, row);
    return t.Column(column).TypeNumber() == 1 ? cell.AsInteger()
                                              : static_cast<double>(cell.AsFloat());
}

void StoreValue(TGridTable& t, int column, int row, double v) {
    TColumn& c = t.Column(column);
    if (c.TypeNumber() == 1)
        c.SetInteger(row, static_cast<std::int32_t>(std::clamp(std::round(v), -2147483648.0,
                                                               2147483647.0)));
    else
        c.SetFloat(row, v);
}

project::Layer LayerValue(const TProject& t, int l) {
    const TGridTable& d = t.D();
    project::Layer layer;
    layer.soilType = t.SoilType(l);
    layer.bottom = static_cast<double>(d.Cell(kBottom, l).AsFloat());
    layer.maxSideFriction = static_cast<double>(d.Cell(kMaxSide, l).AsFloat());
    layer.maxEndBearing = static_cast<double>(d.Cell(kMaxEnd, l).AsFloat());
    layer.sideFactor = static_cast<double>(d.Cell(kFactorSide, l).AsFloat());
    layer.endFactor = static_cast<double>(d.Cell(kFactorEnd, l).AsFloat());
    const TGridTable& values = t.LayerData(l);
    for (int c = 0; c < project::kLayerValueCount && c < values.ColumnCount(); ++c) {
        layer.top[static_cast<std::size_t>(c)] = CellValue(values, c, 0);
        layer.bottomValues[static_cast<std::size_t>(c)] = CellValue(values, c, 1);
    }
    return layer;
}

void LoadLayer(TProject& t, int l, const project::Layer& layer) {
    TGridTable& d = t.D();
    t.SetSoilType(l, layer.soilType);
    d.Cell(kBottom, l).SetFloat(layer.bottom);
    d.Cell(kMaxSide, l).SetFloat(layer.maxSideFriction);
    d.Cell(kMaxEnd, l).SetFloat(layer.maxEndBearing);
    d.Cell(kFactorSide, l).SetFloat(layer.sideFactor);
    d.Cell(kFactorEnd, l).SetFloat(layer.endFactor);
    TGridTable& values = t.LayerData(l);
    for (int c = 0; c < project::kLayerValueCount && c < values.ColumnCount(); ++c) {
        StoreValue(values, c, 0, layer.top[static_cast<std::size_t>(c)]);
        StoreValue(values, c, 1, layer.bottomValues[static_cast<std::size_t>(c)]);
    }
}

// What writing settled, kept by the tables and the scalar part.
void KeepSettled(TProject& t, const project::Project& written) {
    const TProgramData& settled = written.data;
    TProgramData& p = t.Data();
    p.PrintInterval = settled.PrintInterval;
    p.Increment = settled.Increment;
    p.TipArea = settled.TipArea;
    p.CptFileName = settled.CptFileName;
    p.UnreadCptFile = settled.UnreadCptFile;
    if (p.Method != 5)
        for (int l = 0; l < t.LayerCount(); ++l)
            for (int row = 0; row < 2; ++row)
                for (int c : {kUserSkin, kUserEnd})
                    t.LayerData(l).Cell(c, row).SetFloat(0);
    t.EnsureMinimumRows();
}

} // namespace

project::Project ProjectValue(const TProject& t) {
    project::Project p;
    p.data = t.Data();
    p.path = t.Data().Untitled() ? std::string() : t.Data().DataFileName;
    p.layers.clear();
    for (int l = 0; l < t.LayerCount(); ++l)
        p.layers.push_back(LayerValue(t, l));
    const TGridTable& tz = t.TblTZDepth();
    for (int i = 0; i < tz.RowCount(); ++i)
        p.tzDepths.push_back(static_cast<double>(tz.Cell(0, i).AsFloat()));
    const TGridTable& section = t.Sectionaldata();
    p.sectionRows.clear();
    for (int i = 0; i < section.RowCount(); ++i)
        p.sectionRows.emplace_back(static_cast<double>(section.Cell(0, i).AsFloat()),
                                   static_cast<double>(section.Cell(1, i).AsFloat()));
    const TGraphPlot& cone = t.MotionInput;
    const int held = cone.CurveCount() > 0 ? cone.Curve(0).PointCount() : 0;
    const int count = std::clamp(p.data.CptPointCount, 0, held); // no invented points
    for (int i = 0; i < count; ++i) {
        const TFloatPoint& pt = cone.Curve(0).Point(i);
        p.cpt.push_back({static_cast<double>(pt.Y), static_cast<double>(pt.X)});
    }
    return p;
}

void LoadProjectValue(TProject& t, const project::Project& p) {
    if (p.data.UnitSystem != t.Data().UnitSystem) t.SwitchUnits(p.data.UnitSystem);
    t.Data() = p.data;
    TGridTable& d = t.D();
    d.SetRowCount(static_cast<int>(p.layers.size()));
    for (int l = 0; l < d.RowCount(); ++l)
        LoadLayer(t, l, p.layers[static_cast<std::size_t>(l)]);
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
    t.MotionInput.SetCurveCount(1);
    TLine& cone = t.MotionInput.Curve(0);
    cone.SetPointCount(static_cast<int>(p.cpt.size()));
    for (std::size_t i = 0; i < p.cpt.size(); ++i)
        cone.Point(static_cast<int>(i)) = TFloatPoint{p.cpt[i].qc, p.cpt[i].depth};
    t.Data().CptPointCount = static_cast<int>(p.cpt.size());
    t.UpdateTableColumns();
}

std::string DataFileText(TProject& t) {
    project::Project value = ProjectValue(t);
    project::settleForWriting(value);
    KeepSettled(t, value);
    return project::dataFileText(value);
}

std::string CptFileText(const TProject& t) {
    return project::cptFileText(ProjectValue(t));
}

void WriteProjectFiles(TProject& t) {
    project::Project value = ProjectValue(t);
    const Status written = project::writeProject(value);
    KeepSettled(t, value);
    if (!written) {
        const Error& e = written.error();
        throw EInOutError(e.message, e.file, e.line, e.item);
    }
}

TReadResult ReadDataFile(TProject& t, const std::string& path, bool currentFormat) {
    Expected<project::Project> read = project::readDataFile(
        path, currentFormat ? project::DataFormat::Current : project::DataFormat::Older);
    if (!read) return ReadFailure(read.error());
    LoadProjectValue(t, *read);
    TReadResult result;
    result.FileName = path;
    return result;
}

bool SaveProjectCommand(TProject& project, const TAskFileName& askName) {
    TProgramData& p = project.Data();
    std::string ext = std::filesystem::path(p.DataFileName).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (p.Untitled() || ext == ".qxd") {
        const std::string proposed =
            ext == ".qxd" ? ChangeFileExt(p.DataFileName, ".qx6d") : p.DataFileName;
        std::optional<std::string> name = askName ? askName(proposed) : std::nullopt;
        if (!name || name->empty()) return false;
        p.DataFileName = *name;
    }
    project.Save();
    return true;
}

} // namespace quvex

#include "ConeLayers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "DataUnit.hpp"

namespace quvex {
namespace {

constexpr int kQcColumn = 5; // of the sand and clay layer data tables

std::string Fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

bool HoldsQc(int type) { return type == stSand || type == stClay; }

double Qc(const TProject& project, int layer, int row) {
    return static_cast<double>(project.LayerData(layer).Cell(kQcColumn, row).AsFloat());
}

} // namespace

std::string ConeDataText(const TProject& project) {
    const TProgramData& p = project.Data();
    const TGraphPlot& cone = project.MotionInput;
    const int n = cone.CurveCount() > 0 ? std::min(p.CptPointCount, cone.PointCount()) : 0;
    if (n <= 0) return "None";
    double top = INFINITY, bottom = -INFINITY;
    for (int j = 0; j < n; ++j) {
        const double depth = static_cast<double>(cone.CurvePoint(0, j).Y);
        top = std::min(top, depth);
        bottom = std::max(bottom, depth);
    }
    std::string source;
    if (!p.CptSoundingName.empty())
        source = "Sounding " + p.CptSoundingName + " of " + FileName(p.CptSoundingFile);
    else if (!p.Untitled() && p.CptSourceFile == ChangeFileExt(p.DataFileName, ".cpt"))
        source = "The project's CPT file " + FileName(p.CptSourceFile);
    else if (!p.CptFileName.empty())
        source = "The project's CPT file " + FileName(p.CptFileName);
    else
        source = "Read from " + (p.CptSourceFile.empty() ? std::string("a CPT text file")
                                                         : FileName(p.CptSourceFile));
    return source + ": " + std::to_string(n) + (n == 1 ? " point" : " points") + " from " +
           Fixed(top) + " to " + Fixed(bottom) + (p.UnitSystem == 2 ? " m" : " ft");
}

std::vector<TLayerQc> LayersWithOwnQc(const TProject& project) {
    std::vector<TLayerQc> out;
    for (int k = 0; k < project.LayerCount(); ++k) {
        const int type = project.SoilType(k);
        if (!HoldsQc(type)) continue;
        const TLayerQc l{k, type, Qc(project, k, 0), Qc(project, k, 1)};
        if (l.Top > 0 || l.Bottom > 0) out.push_back(l);
    }
    return out;
}

std::string OwnQcNotice(const std::vector<TLayerQc>& layers, bool sounding) {
    if (layers.empty()) return {};
    std::string names;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (i > 0) names += i + 1 == layers.size() ? " and " : ", ";
        names += std::to_string(layers[i].Layer + 1) + (layers[i].Type == stSand ? " (sand)" : " (clay)");
    }
    return (layers.size() == 1 ? "Layer " : "Layers ") + names + (layers.size() == 1 ? " gives" : " give") +
           " a cone resistance qc of " + (layers.size() == 1 ? "its" : "their") +
           " own; the cone methods use it there instead of the " +
           (sounding ? "sounding." : "CPT points.");
}

void SetLayerQc(TProject& project, const std::vector<TLayerQc>& layers, bool zero) {
    for (const TLayerQc& l : layers) {
        if (l.Layer >= project.LayerCount() || project.SoilType(l.Layer) != l.Type) continue;
        TColumn& qc = project.LayerData(l.Layer).Column(kQcColumn);
        // Given back only where it is still 0: a qc typed since stays.
        const double values[2] = {l.Top, l.Bottom};
        for (int row = 0; row < 2; ++row)
            if (zero) qc.SetFloat(row, 0.0);
            else if (qc.AsFloat(row) == 0) qc.SetFloat(row, values[row]);
    }
    project.SetModified(true);
}

} // namespace quvex

#include "CptCompanion.hpp"

namespace quvex {

TReadResult ReadCptCompanion(TProject& project, const std::string& path) {
    TProgramData& p = project.Data();
    TGraphPlot& cone = project.MotionInput;
    cone.SetCurveCount(1);
    Expected<project::CptData> read = project::readCptFile(path, p.UnitSystem);
    if (!read) {
        cone.SetPointCount(0);
        p.CptPointCount = 0;
        p.CptPorePressure.clear();
        return ReadFailure(read.error());
    }
    project::Project value;
    value.data = p;
    project::adoptCptData(value, std::move(*read), path);
    p = value.data;
    std::vector<TFloatPoint>& points = cone.Curve(0).Points();
    points.clear();
    for (const project::CptPoint& pt : value.cpt)
        points.push_back(TFloatPoint{pt.qc, pt.depth});
    TReadResult result;
    result.FileName = path;
    return result;
}

} // namespace quvex

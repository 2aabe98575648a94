#include "CptCompanion.hpp"

namespace quvex {

TReadResult ReadCptCompanion(TProject& project, const std::string& path) {
    TProgramData& p = project.Data();
    TGraphPlot& cone = project.MotionInput;
    cone.SetCurveCount(1);
    TReadResult result;
    result.FileName = path;
    Expected<project::CptData> read = project::readCptFile(path, p.UnitSystem);
    if (!read) {
        const Error& e = read.error();
        result.Ok = false;
        result.Message = e.boxText();
        result.Line = e.line;
        result.Item = e.item;
        cone.SetPointCount(0);
        p.CptPointCount = 0;
        p.CptPorePressure.clear();
        return result;
    }
    project::Project value;
    value.data = p;
    project::adoptCptData(value, std::move(*read), path);
    p = value.data;
    std::vector<TFloatPoint>& points = cone.Curve(0).Points();
    points.clear();
    for (const project::CptPoint& pt : value.cpt)
        points.push_back(TFloatPoint{pt.qc, pt.depth});
    return result;
}

} // namespace quvex

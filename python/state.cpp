#include "state.hpp"

#include <pybind11/stl.h>

namespace py = pybind11;

namespace quvex::python {
namespace {

// Raised to the caller as ValueError (the module's BadValue).
// Version 2 added the unified method's options, the pore pressures and cone
// area ratio and the sounding the cone data came from; version 1 states
// (without them) are still read, with those at their defaults.
constexpr int kStateVersion = 2;

constexpr double TProgramData::*kReals[] = {
    &TProgramData::Increment,
    &TProgramData::Perimeter,
    &TProgramData::TipArea,
    &TProgramData::OuterDiameter,
    &TProgramData::InnerDiameter,
    &TProgramData::ElasticModulus,
    &TProgramData::TotalLength,
    &TProgramData::StickupLength,
    &TProgramData::EndSectionLength,
    &TProgramData::EndSectionInnerDiameter,
    &TProgramData::ZeroFrictionLength,
    &TProgramData::TaperAngle,
    &TProgramData::ConstantArea,
    &TProgramData::TensionReductionFactor,
    &TProgramData::CriticalDepth,
    &TProgramData::ProfileBottomDepth,
};
constexpr int TProgramData::*kInts[] = {
    &TProgramData::UnitSystem,    &TProgramData::PrintInterval,
    &TProgramData::MaterialType,  &TProgramData::AreaOption,
    &TProgramData::Method,        &TProgramData::ReducedResistance,
    &TProgramData::LoadDirection, &TProgramData::ClayDrained,
    &TProgramData::PlugCondition, &TProgramData::CriticalDepthOption,
    &TProgramData::ExtraTzCurves, &TProgramData::CptPointCount,
    &TProgramData::CptDataLines,  &TProgramData::CptHeaderLines,
    &TProgramData::CptColumns,
};
constexpr bool TProgramData::*kFlags[] = {&TProgramData::CircularSection, &TProgramData::ClosedEnd};
constexpr std::string TProgramData::*kTexts[] = {&TProgramData::Title, &TProgramData::DesignerName,
                                                 &TProgramData::JobNumber,
                                                 &TProgramData::CptSourceFile};
// The values version 2 added.
constexpr double TProgramData::*kLaterReals[] = {
    &TProgramData::UnifiedPlugRatio, &TProgramData::UnifiedFrictionAngle,
    &TProgramData::ConeAreaRatio};
constexpr int TProgramData::*kLaterInts[] = {&TProgramData::UnifiedPlugRatioGiven,
                                             &TProgramData::UnifiedBaseAveraging};
constexpr std::string TProgramData::*kLaterTexts[] = {&TProgramData::CptSoundingName,
                                                      &TProgramData::CptSoundingFile};
constexpr std::string TProgramData::*kFiles[] = {
    &TProgramData::DataFileName, &TProgramData::GwiFileName, &TProgramData::CptFileName};

template <class T, std::size_t N>
py::list values(const TProgramData& d, T TProgramData::*const (&members)[N]) {
    py::list out;
    for (auto member : members)
        out.append(d.*member);
    return out;
}

template <class T, std::size_t N>
void restore(TProgramData& d, T TProgramData::*const (&members)[N], const py::handle& list) {
    const py::list items = py::reinterpret_borrow<py::list>(list);
    if (items.size() != N) throw BadValue("not a pickled quvex.Project");
    for (std::size_t i = 0; i < N; ++i)
        d.*members[i] = items[i].cast<T>();
}

Layer layerFrom(const py::handle& h) {
    const py::tuple t = h.cast<py::tuple>();
    Layer l;
    l.soilType = t[0].cast<int>();
    l.bottom = t[1].cast<double>();
    l.maxSideFriction = t[2].cast<double>();
    l.maxEndBearing = t[3].cast<double>();
    l.sideFactor = t[4].cast<double>();
    l.endFactor = t[5].cast<double>();
    l.top = t[6].cast<std::array<double, 8>>();
    l.bottomValues = t[7].cast<std::array<double, 8>>();
    return l;
}

} // namespace

py::tuple layerState(const Layer& l) {
    return py::make_tuple(l.soilType, l.bottom, l.maxSideFriction, l.maxEndBearing, l.sideFactor,
                          l.endFactor, py::cast(l.top), py::cast(l.bottomValues));
}

namespace {

// What a comparison leaves out: the reading settings of the CPT data window
// (kept by no file) and the t-z depths while they are switched off.
Project comparable(const Project& p) {
    Project c = p;
    const TProgramData fresh;
    c.data.CptSourceFile = fresh.CptSourceFile;
    c.data.CptDataLines = fresh.CptDataLines;
    c.data.CptHeaderLines = fresh.CptHeaderLines;
    c.data.CptColumns = fresh.CptColumns;
    if (c.data.ExtraTzCurves != 1) c.tzDepths.clear();
    return c;
}

} // namespace

py::tuple comparedState(const Project& p) {
    return projectState(comparable(p), false);
}

py::tuple projectState(const Project& p, bool withFiles) {
    py::list layers;
    for (const Layer& l : p.layers)
        layers.append(layerState(l));
    py::list cpt;
    for (const CptPoint& c : p.cpt)
        cpt.append(py::make_tuple(c.depth, c.qc));
    py::list methods;
    for (bool selected : p.data.MethodSelected)
        methods.append(selected);
    py::object files = py::none();
    if (withFiles) files = py::make_tuple(values(p.data, kFiles), p.path);
    const py::tuple later = py::make_tuple(
        values(p.data, kLaterReals), values(p.data, kLaterInts), values(p.data, kLaterTexts),
        py::cast(p.data.UnifiedSensitivity), py::cast(p.data.CptPorePressure));
    return py::make_tuple(kStateVersion, values(p.data, kReals), values(p.data, kInts),
                          values(p.data, kFlags), values(p.data, kTexts), methods, layers,
                          py::cast(p.tzDepths), py::cast(p.sectionRows), cpt, files, later);
}

Project projectFromState(const py::tuple& state) {
    const int version =
        state.size() > 0 && py::isinstance<py::int_>(state[0]) ? state[0].cast<int>() : 0;
    if (!((version == 1 && state.size() == 11) || (version == kStateVersion && state.size() == 12)))
        throw BadValue("not a pickled quvex.Project of this version");
    Project p;
    try {
        restore(p.data, kReals, state[1]);
        restore(p.data, kInts, state[2]);
        restore(p.data, kFlags, state[3]);
        restore(p.data, kTexts, state[4]);
        p.data.MethodSelected = state[5].cast<std::array<bool, kMethodCount + 1>>();
        p.layers.clear();
        for (const py::handle& l : state[6].cast<py::list>())
            p.layers.push_back(layerFrom(l));
        p.tzDepths = state[7].cast<std::vector<double>>();
        p.sectionRows = state[8].cast<std::vector<std::pair<double, double>>>();
        for (const auto& [depth, qc] : state[9].cast<std::vector<std::pair<double, double>>>())
            p.cpt.push_back({depth, qc});
        if (!state[10].is_none()) {
            const py::tuple files = state[10].cast<py::tuple>();
            restore(p.data, kFiles, files[0]);
            p.path = files[1].cast<std::string>();
        }
        if (version >= 2) {
            const py::tuple later = state[11].cast<py::tuple>();
            if (later.size() != 5) throw BadValue("not a pickled quvex.Project");
            restore(p.data, kLaterReals, later[0]);
            restore(p.data, kLaterInts, later[1]);
            restore(p.data, kLaterTexts, later[2]);
            p.data.UnifiedSensitivity = later[3].cast<std::vector<double>>();
            p.data.CptPorePressure = later[4].cast<std::vector<double>>();
        }
    } catch (const py::cast_error&) {
        throw BadValue("not a pickled quvex.Project: a value of the wrong type");
    }
    return p;
}

} // namespace quvex::python

// The lists of a project as live views: the methods computed, the extra t-z
// depths, the CPT points and the cross-section rows.
#include "list_fields.hpp"

#include <quvex/project/project_checks.hpp>

#include "sequences.hpp"
#include "values.hpp"

#include <quvex/engine.hpp>

#include <pybind11/stl.h>

namespace quvex::python {
namespace {

// ---- methods ------------------------------------------------------------------

py::list methodList(const Project& p) {
    py::list names;
    for (int n = 1; n <= kMethodCount; ++n)
        if (p.data.MethodSelected[static_cast<std::size_t>(n)])
            names.append(py::str(std::string(methodName(n))));
    return names;
}

// A method by any of its names, or its number 1-9.
int methodOf(const py::handle& item, const std::string& field) {
    if (py::isinstance<py::str>(item)) return methodNumber(item.cast<std::string>(), field);
    if (py::isinstance<py::int_>(item) && !py::isinstance<py::bool_>(item)) {
        const long long n = item.cast<long long>();
        if (n >= 1 && n <= kMethodCount) return static_cast<int>(n);
    }
    refuse(field, "a method is given by its name or its number 1 to 9, got " +
                      std::string(py::str(py::repr(item))));
}

void setMethods(Project& p, const py::handle& names) {
    std::array<bool, kMethodCount + 1> selected{};
    std::size_t i = 0;
    for (const py::handle& item : py::iter(names)) {
        const std::string field = "methods[" + std::to_string(i++) + "]";
        const int n = methodOf(item, field);
        if (selected[static_cast<std::size_t>(n)])
            refuse(field, "\"" + std::string(methodName(n)) + "\" is given twice");
        selected[static_cast<std::size_t>(n)] = true;
    }
    p.data.MethodSelected = selected;
}

py::object methodCanonical(const py::handle& item) {
    return py::str(std::string(methodName(methodOf(item, "methods"))));
}

// ---- extra t-z depths -----------------------------------------------------------

py::list tzList(const Project& p) {
    py::list depths;
    if (p.data.ExtraTzCurves == 1)
        for (double d : p.tzDepths)
            depths.append(d);
    return depths;
}

void setTzDepths(Project& p, const py::handle& depths) {
    std::vector<double> values;
    for (const py::handle& d : py::iter(depths)) {
        const std::string field = "options.tz_depths[" + std::to_string(values.size()) + "]";
        values.push_back(checked(toDouble(d, field), Rule::NonNegative, field));
    }
    if (values.size() > static_cast<std::size_t>(kMaxTzDepths))
        refuse("options.tz_depths", "at most " + std::to_string(kMaxTzDepths) + " depths");
    p.tzDepths = std::move(values);
    p.data.ExtraTzCurves = p.tzDepths.empty() ? 0 : 1;
}

py::object asFloat(const py::handle& item) {
    if (py::isinstance<py::bool_>(item) || py::isinstance<py::str>(item))
        return py::reinterpret_borrow<py::object>(item);
    return py::float_(item.cast<double>());
}

// ---- pairs: CPT points and cross-section rows -----------------------------------

std::pair<double, double> pairOf(const py::handle& item, const std::string& field) {
    if (py::isinstance<py::str>(item) || !py::isinstance<py::sequence>(item) || py::len(item) != 2)
        refuse(field, "give a (" +
                          std::string(field.rfind("cpt", 0) == 0 ? "depth, qc" : "distance, area") +
                          ") pair, got " + std::string(py::str(py::repr(item))));
    const py::sequence s = py::reinterpret_borrow<py::sequence>(item);
    return {toDouble(s[0], field), toDouble(s[1], field)};
}

py::object pairCanonical(const py::handle& item) {
    try {
        const std::pair<double, double> v = pairOf(item, "item");
        return py::make_tuple(v.first, v.second);
    } catch (const BadValue&) {
        return py::reinterpret_borrow<py::object>(item);
    }
}

// A point's qc, ksf or kPa, checked by the table's range for the .cpt file's
// psf or kPa.
double cptQc(double qc, const std::string& field, bool english) {
    if (!english) return checked(qc, checks::Field::CptConeResistance, field, false);
    if (!std::isfinite(qc)) refuse(field, "must be a finite number, got " + number(qc));
    if (const auto why = checks::refusal(checks::Field::CptConeResistance, qc * 1000, true))
        refuse(field, "qc " + *why + " as the .cpt file holds it, got " + number(qc) + " ksf");
    return qc;
}

py::list cptList(const Project& p) {
    py::list points;
    for (const CptPoint& c : p.cpt)
        points.append(py::make_tuple(c.depth, c.qc));
    return points;
}

void setCpt(Project& p, const py::handle& points) {
    std::vector<CptPoint> values;
    const bool en = english(p);
    for (const py::handle& item : py::iter(points)) {
        const std::string field = "cpt[" + std::to_string(values.size()) + "]";
        const auto [depth, qc] = pairOf(item, field);
        values.push_back(
            {checked(depth, checks::Field::CptDepth, field, en), cptQc(qc, field, en)});
        if (values.size() > 1)
            if (const Status order =
                    project::cptDepthOrder(values[values.size() - 2].depth, depth, values.size() - 1);
                !order)
                throw BadValue(order.error().message);
    }
    if (values.size() > static_cast<std::size_t>(kMaxCptPoints))
        refuse("cpt", "at most " + std::to_string(kMaxCptPoints) + " points");
    const bool same = std::equal(values.begin(), values.end(), p.cpt.begin(), p.cpt.end(),
                                 [](const CptPoint& a, const CptPoint& b) {
                                     return a.depth == b.depth && a.qc == b.qc;
                                 });
    p.cpt = std::move(values);
    p.data.CptPointCount = static_cast<int>(p.cpt.size());
    // Changed points: the pore pressures of the old ones no longer apply.
    if (!same) p.data.CptPorePressure.clear();
}

py::list sectionList(const Project& p) {
    py::list rows;
    for (const auto& [distance, area] : p.sectionRows)
        rows.append(py::make_tuple(distance, area));
    return rows;
}

void setSections(Project& p, const py::handle& rows) {
    std::vector<std::pair<double, double>> values;
    const bool en = english(p);
    for (const py::handle& item : py::iter(rows)) {
        const std::string field = "pile.section_areas[" + std::to_string(values.size()) + "]";
        const auto [distance, area] = pairOf(item, field);
        values.emplace_back(checked(distance, checks::Field::SectionDistance, field, en),
                            checked(area, checks::Field::SectionArea, field, en));
        if (values.size() > 1 && distance < values[values.size() - 2].first)
            refuse(field, "the distances must not decrease");
    }
    if (values.size() > static_cast<std::size_t>(kMaxSectionRows))
        refuse("pile.section_areas", "at most " + std::to_string(kMaxSectionRows) + " rows");
    p.sectionRows = std::move(values);
}

} // namespace

void bindListFields(py::module_& m) {
    bindSequence<kMethodsView>(
        m, "Methods",
        "The methods computed, a live list of the project: kept in method-number order as the "
        "report gives them, each by its summary name (\"API RP-2A\"). A method is given or "
        "looked up by any of its names: the code (\"API\"), the summary name or the number "
        "(quvex.method_names()); one given twice raises ValueError.",
        {methodList, setMethods, methodCanonical});
    bindSequence<kTzDepthsView>(
        m, "TzDepths",
        "Depths of the extra t-z curves (ft or m below the ground), a live list of the project; "
        "empty: none.",
        {tzList, setTzDepths, asFloat});
    bindSequence<kCptView>(
        m, "CptPoints",
        "CPT points as (depth, qc) pairs, a live list of the project: depth in ft and qc in ksf "
        "(English) or m and kPa (SI); the depths go down the sounding (a depth may repeat).",
        {cptList, setCpt, pairCanonical});
    bindSequence<kSectionView>(
        m, "SectionAreas",
        "(distance from the pile head, cross-section area) rows, a live list of the project: ft "
        "and in^2 (English) or m and m^2 (SI); used when pile.area_option is \"table\".",
        {sectionList, setSections, pairCanonical});
}

py::object methodsView(const ProjectPtr& p) {
    return py::cast(SequenceView<kMethodsView>{p});
}
py::object tzDepthsView(const ProjectPtr& p) {
    return py::cast(SequenceView<kTzDepthsView>{p});
}
py::object cptView(const ProjectPtr& p) {
    return py::cast(SequenceView<kCptView>{p});
}
py::object sectionView(const ProjectPtr& p) {
    return py::cast(SequenceView<kSectionView>{p});
}

void setMethodList(Project& p, const py::handle& v) {
    setMethods(p, py::list(py::reinterpret_borrow<py::object>(v)));
}
void setTzDepthList(Project& p, const py::handle& v) {
    setTzDepths(p, py::list(py::reinterpret_borrow<py::object>(v)));
}
void setCptList(Project& p, const py::handle& v) {
    setCpt(p, py::list(py::reinterpret_borrow<py::object>(v)));
}
void setSectionList(Project& p, const py::handle& v) {
    setSections(p, py::list(py::reinterpret_borrow<py::object>(v)));
}

int methodOfItem(const py::handle& item, const std::string& field) {
    return methodOf(item, field);
}

} // namespace quvex::python

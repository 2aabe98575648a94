#include "result.hpp"

#include "bindings.hpp"
#include "list_fields.hpp"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

namespace py = pybind11;

namespace quvex::python {
namespace {

// ---- the result ---------------------------------------------------------------


py::object frame(const py::dict& columns) {
    return py::module_::import("pandas").attr("DataFrame")(columns);
}

// A numeric column of `rows`, as a NumPy array.
template <class T, class Rows, class Get> py::array_t<T> column(const Rows& rows, Get get) {
    py::array_t<T> values(static_cast<py::ssize_t>(rows.size()));
    auto out = values.template mutable_unchecked<1>();
    py::ssize_t i = 0;
    for (const auto& row : rows)
        out(i++) = get(row);
    return values;
}

struct MethodRow {
    std::size_t method; // index in the result's methods
    const CapacityRow* row;
};

py::object capacityFrame(const Result& r, bool tipOnly) {
    std::vector<py::str> names;
    std::vector<MethodRow> rows;
    for (const MethodCapacity& m : r.d->run.methods) {
        names.emplace_back(m.name);
        const std::size_t first = tipOnly && !m.rows.empty() ? m.rows.size() - 1 : 0;
        for (std::size_t i = first; i < m.rows.size(); ++i)
            rows.push_back({names.size() - 1, &m.rows[i]});
    }
    py::list method;
    for (const MethodRow& row : rows)
        method.append(names[row.method]);
    py::dict c;
    c["method"] = method;
    c["depth"] = column<double>(rows, [](const MethodRow& m) { return m.row->penetration; });
    c["skin_friction"] =
        column<double>(rows, [](const MethodRow& m) { return m.row->skinFriction; });
    c["end_bearing"] = column<double>(rows, [](const MethodRow& m) { return m.row->tip; });
    c["ultimate"] = column<double>(rows, [](const MethodRow& m) { return m.row->ultimate; });
    c["plugged"] = column<bool>(rows, [](const MethodRow& m) { return m.row->plugged; });
    py::object f = frame(c);
    return tipOnly ? f.attr("set_index")("method") : f;
}

py::object tzFrame(const std::vector<TzPoint>& points) {
    py::dict c;
    c["curve"] = column<int>(points, [](const TzPoint& p) { return p.curve; });
    c["depth"] = column<double>(points, [](const TzPoint& p) { return p.depth; });
    c["z"] = column<double>(points, [](const TzPoint& p) { return p.z; });
    c["t"] = column<double>(points, [](const TzPoint& p) { return p.t; });
    return frame(c);
}

// The load-settlement curve at the pile head, or at the tip (the Q-w curve),
// from rest.
py::object settlementFrame(const Result& r, bool tip) {
    std::vector<SettlementPoint> points{SettlementPoint{}};
    const std::vector<SettlementPoint>& read = r.d->sections().loadSettlement;
    points.insert(points.end(), read.begin(), read.end());
    py::dict c;
    if (tip) {
        c["q"] = column<double>(points, [](const SettlementPoint& p) { return p.tipLoad; });
        c["w"] = column<double>(points, [](const SettlementPoint& p) { return p.tipMovement; });
    } else {
        c["load"] = column<double>(points, [](const SettlementPoint& p) { return p.load; });
        c["settlement"] =
            column<double>(points, [](const SettlementPoint& p) { return p.settlement; });
    }
    return frame(c);
}

py::object distributionFrame(const Result& r) {
    const std::vector<DistributionPoint>& points = r.d->sections().loadDistribution;
    py::dict c;
    c["tip_movement_case"] =
        column<int>(points, [](const DistributionPoint& p) { return p.tipMovementCase; });
    c["depth"] = column<double>(points, [](const DistributionPoint& p) { return p.depth; });
    c["load"] = column<double>(points, [](const DistributionPoint& p) { return p.load; });
    c["movement"] = column<double>(points, [](const DistributionPoint& p) { return p.movement; });
    return frame(c);
}

py::dict resultUnits(const Result& r) {
    const bool english = r.english();
    const char* length = english ? "ft" : "m";
    const char* force = english ? "kips" : "kN";
    const char* movement = english ? "in" : "m";
    py::dict u;
    for (const char* name : {"depth"})
        u[name] = length;
    for (const char* name : {"skin_friction", "end_bearing", "ultimate", "load", "q"})
        u[name] = force;
    for (const char* name : {"z", "w", "settlement", "movement"})
        u[name] = movement;
    u["t"] = english ? "psi" : "kPa";
    return u;
}

void requireOk(const Result& r) {
    if (r.d->run.status != 0)
        throw py::value_error("the analysis of " + r.source + " was refused: " + r.d->run.failure);
}

} // namespace

void bindResult(py::module_& m) {
    py::class_<Result> cls(m, "Result",
                           "The results of one analysis. The tables are pandas DataFrames in "
                           "the units of Result.units.");
    cls.def_property_readonly("ok", [](const Result& r) { return r.d->run.status == 0; });
    cls.def_property_readonly("failure", [](const Result& r) {
        return r.d->run.status == 0 ? py::object(py::none())
                                    : py::object(py::str(r.d->run.failure));
    });
    cls.def_property_readonly(
        "report", [](const Result& r) { return r.d->texts.report; },
        "the report text, as `quvex run` writes it");
    cls.def_property_readonly(
        "plot_data", [](const Result& r) { return r.d->texts.plot; }, "the plot data file text");
    cls.def_property_readonly("tension", [](const Result& r) { return r.d->run.tension; });
    cls.def_property_readonly("units", &resultUnits);
    cls.def_property_readonly("methods", [](const Result& r) {
        std::vector<std::string> names;
        for (const MethodCapacity& mc : r.d->run.methods)
            names.push_back(mc.name);
        return names;
    });
    auto table = [&cls](const char* name, py::object (*make)(const Result&), const char* doc) {
        cls.def_property_readonly(
            name,
            [make](const Result& r) {
                requireOk(r);
                return make(r);
            },
            doc);
    };
    table(
        "capacity", [](const Result& r) { return capacityFrame(r, false); },
        "method, depth, skin_friction, end_bearing (self weight in tension), ultimate, "
        "plugged: one row per method and penetration");
    table(
        "tip", [](const Result& r) { return capacityFrame(r, true); },
        "the capacity at the pile tip, one row per method (indexed by method)");
    table(
        "tz_curves", [](const Result& r) { return tzFrame(r.d->sections().tzCurves); },
        "curve, depth, z, t of the t-z curves");
    table(
        "extra_tz_curves", [](const Result& r) { return tzFrame(r.d->sections().extraTzCurves); },
        "the t-z curves at Project.options.tz_depths");
    table(
        "qw_curve", [](const Result& r) { return settlementFrame(r, true); },
        "q, w: the tip load against the tip movement");
    table(
        "load_settlement", [](const Result& r) { return settlementFrame(r, false); },
        "load, settlement at the pile head");
    table("load_distribution", &distributionFrame,
          "tip_movement_case (1-9), depth below the pile head, load, movement");
    cls.def("__repr__", [](const Result& r) {
        return "<quvex.Result " + r.source + ": " +
               (r.d->run.status == 0 ? "ok" : "refused: " + r.d->run.failure) + ">";
    });
}

} // namespace quvex::python

#include "result.hpp"

#include "bindings.hpp"
#include "list_fields.hpp"
#include "project_html.hpp"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cstdio>
#include <stdexcept>

#include <quvex/report_curves.hpp>

namespace py = pybind11;

namespace quvex::python {
namespace {

// ---- the result ---------------------------------------------------------------

py::dict resultUnits(const Result& r);

// A DataFrame of `columns`, the unit of each in df.attrs["units"] ("" for a
// column without one). pandas is imported when the first frame is made.
py::object frame(const Result& r, const py::dict& columns) {
    py::object f = py::module_::import("pandas").attr("DataFrame")(columns);
    const py::dict all = resultUnits(r);
    py::dict units;
    for (const auto& [name, values] : columns)
        units[name] = all.contains(name) ? all[name] : py::str("");
    f.attr("attrs")["units"] = units;
    return f;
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
    py::object f = frame(r, c);
    return tipOnly ? f.attr("set_index")("method") : f;
}

// One row per point of every curve; the curves numbered 1, 2, ... in the
// order of the plot data file.
struct TzRow {
    int curve;
    double depth;
    const project::PlotTzPoint* point;
};

py::object tzFrame(const Result& r, const std::vector<project::PlotTzCurve>& curves) {
    std::vector<TzRow> rows;
    rows.reserve(curves.size() * project::kTzCurvePoints);
    for (std::size_t i = 0; i < curves.size(); ++i)
        for (const project::PlotTzPoint& p : curves[i].points)
            rows.push_back({static_cast<int>(i) + 1, curves[i].depth, &p});
    py::dict c;
    c["curve"] = column<int>(rows, [](const TzRow& p) { return p.curve; });
    c["depth"] = column<double>(rows, [](const TzRow& p) { return p.depth; });
    c["z"] = column<double>(rows, [](const TzRow& p) { return p.point->z; });
    c["t"] = column<double>(rows, [](const TzRow& p) { return p.point->t; });
    return frame(r, c);
}

// The load-settlement curve at the pile head, or at the tip (the Q-w curve),
// from rest.
// The tip's Q-w curve as the report prints it; empty where the report has
// none (a refused run).
py::object qwFrame(const Result& r) {
    const QwCurveRead curve = readReportQwCurve(r.d->texts.report);
    if (!curve.error.empty()) throw std::runtime_error("the report's Q-w curve, " + curve.error);
    py::dict c;
    c["q"] = column<double>(curve.points, [](const QwPoint& p) { return p.load; });
    c["w"] = column<double>(curve.points, [](const QwPoint& p) { return p.movement; });
    return frame(r, c);
}

// The load-settlement curve at the pile head.
py::object settlementFrame(const Result& r) {
    using project::PlotSettlement;
    std::vector<PlotSettlement> points{PlotSettlement{}};
    const auto& read = r.d->sections().loadSettlement;
    points.insert(points.end(), read.begin(), read.end());
    py::dict c;
    c["load"] = column<double>(points, [](const PlotSettlement& p) { return p.load; });
    c["settlement"] = column<double>(points, [](const PlotSettlement& p) { return p.settlement; });
    return frame(r, c);
}

py::object distributionFrame(const Result& r) {
    // One row per segment, the nine assumed tip movements (cases 1-9,
    // smallest first) in turn.
    struct Row {
        int tipMovementCase;
        const project::PlotSegment* segment;
    };
    std::vector<Row> points;
    const auto& cases = r.d->sections().loadDistribution;
    for (std::size_t c = 0; c < cases.size(); ++c)
        for (const project::PlotSegment& s : cases[c])
            points.push_back({static_cast<int>(c) + 1, &s});
    py::dict c;
    c["tip_movement_case"] = column<int>(points, [](const Row& p) { return p.tipMovementCase; });
    c["depth"] = column<double>(points, [](const Row& p) { return p.segment->depth; });
    c["load"] = column<double>(points, [](const Row& p) { return p.segment->load; });
    c["movement"] = column<double>(points, [](const Row& p) { return p.segment->movement; });
    return frame(r, c);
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
    for (const char* name : {"method", "plugged", "curve", "tip_movement_case"})
        u[name] = "";
    return u;
}

void requireOk(const Result& r) {
    if (r.d->run.status != 0)
        raiseValueError("the analysis of " + r.source + " was refused: " + r.d->run.failure);
}

// ---- pickling -----------------------------------------------------------------

constexpr int kResultStateVersion = 1;

py::tuple resultState(const Result& r) {
    const RunResult& run = r.d->run;
    py::list methods;
    for (const MethodCapacity& mc : run.methods) {
        py::list rows;
        for (const CapacityRow& row : mc.rows)
            rows.append(py::make_tuple(row.penetration, row.skinFriction, row.tip, row.ultimate,
                                       row.plugged));
        methods.append(py::make_tuple(mc.method, mc.name, rows));
    }
    return py::make_tuple(kResultStateVersion, run.status, run.failure, run.tension, run.lengthUnit,
                          run.forceUnit, methods, py::bytes(r.d->texts.report),
                          py::bytes(r.d->texts.plot), r.source);
}

Result resultFromState(const py::tuple& t) {
    if (t.size() != 10 || !py::isinstance<py::int_>(t[0]) ||
        t[0].cast<int>() != kResultStateVersion)
        throw BadValue("not a pickled quvex.Result of this version");
    auto d = std::make_shared<ResultData>();
    try {
        d->run.status = t[1].cast<int>();
        d->run.failure = t[2].cast<std::string>();
        d->run.tension = t[3].cast<bool>();
        d->run.lengthUnit = t[4].cast<std::string>();
        d->run.forceUnit = t[5].cast<std::string>();
        for (const py::handle& m : t[6].cast<py::list>()) {
            const py::tuple mt = m.cast<py::tuple>();
            MethodCapacity mc{mt[0].cast<int>(), mt[1].cast<std::string>(), {}};
            for (const py::handle& row : mt[2].cast<py::list>()) {
                const py::tuple rt = row.cast<py::tuple>();
                mc.rows.push_back({rt[0].cast<double>(), rt[1].cast<double>(), rt[2].cast<double>(),
                                   rt[3].cast<double>(), rt[4].cast<bool>()});
            }
            d->run.methods.push_back(std::move(mc));
        }
        d->texts.report = t[7].cast<std::string>();
        d->texts.plot = t[8].cast<std::string>();
        return Result{d, t[9].cast<std::string>()};
    } catch (const py::cast_error&) {
        throw BadValue("not a pickled quvex.Result: a value of the wrong type");
    }
}

// ---- display ------------------------------------------------------------------

std::string fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// The tip capacity of each method with units, or the reason of a refusal.
std::string resultHtml(const Result& r) {
    const RunResult& run = r.d->run;
    std::string h = "<div><b>quvex.Result</b> " + htmlEscaped(r.source);
    if (run.status != 0) return h + "<p><b>Refused:</b> " + htmlEscaped(run.failure) + "</p></div>";
    const std::string force = htmlEscaped(run.forceUnit), length = htmlEscaped(run.lengthUnit);
    h += std::string(run.tension ? " (tension)" : " (compression)") +
         "<table><thead><tr><th>method</th><th>depth (" + length + ")</th><th>skin friction (" +
         force + ")</th><th>" + (run.tension ? "self weight (" : "end bearing (") + force +
         ")</th><th>ultimate (" + force + ")</th><th>plugged</th></tr></thead><tbody>";
    for (const MethodCapacity& mc : run.methods) {
        if (mc.rows.empty()) continue;
        const CapacityRow& tip = mc.rows.back();
        h += "<tr><td>" + htmlEscaped(mc.name) + "</td><td>" + fixed(tip.penetration, 2) + "</td><td>" +
             fixed(tip.skinFriction, 1) + "</td><td>" + fixed(tip.tip, 1) + "</td><td>" +
             fixed(tip.ultimate, 1) + "</td><td>" + (tip.plugged ? "yes" : "no") + "</td></tr>";
    }
    return h + "</tbody></table></div>";
}

// The tip row of a method given by any of its names.
// The tables by name, as the properties give them.
py::object tableNamed(const Result& r, const std::string& name);

// A table by name; with units="columns" each column with a unit is named with
// it ("ultimate_kips"), the index too.
py::object namedTable(const Result& r, const std::string& name, const std::string& units) {
    if (units != "attrs" && units != "columns")
        throw BadValue("units: \"attrs\" or \"columns\", got \"" + units + "\"");
    py::object f = tableNamed(r, name);
    if (units == "attrs") return f;
    const py::dict all = f.attr("attrs")["units"];
    py::dict names;
    for (const auto& [column, unit] : all) {
        std::string u = unit.cast<std::string>();
        for (char& c : u)
            if (c == '/') c = '_';
        if (!u.empty()) names[column] = py::str(column.cast<std::string>() + "_" + u);
    }
    return f.attr("rename")(py::arg("columns") = names);
}

py::object tipOf(const Result& r, const py::handle& name) {
    requireOk(r);
    const int n = methodOfItem(name, "method");
    for (const MethodCapacity& mc : r.d->run.methods)
        if (mc.method == n) return capacityFrame(r, true).attr("loc")[py::str(mc.name)];
    std::string names;
    for (const MethodCapacity& mc : r.d->run.methods)
        names += std::string(names.empty() ? "" : ", ") + "\"" + mc.name + "\"";
    throw py::key_error("\"" + std::string(methodName(n)) + "\" was not computed; the result has " +
                        names);
}

py::object tableNamed(const Result& r, const std::string& name) {
    requireOk(r);
    if (name == "capacity") return capacityFrame(r, false);
    if (name == "tip") return capacityFrame(r, true);
    if (name == "tz_curves") return tzFrame(r, r.d->sections().tzCurves);
    if (name == "extra_tz_curves") return tzFrame(r, r.d->sections().extraTzCurves);
    if (name == "qw_curve") return qwFrame(r);
    if (name == "load_settlement") return settlementFrame(r);
    if (name == "load_distribution") return distributionFrame(r);
    throw BadValue("name: no table \"" + name +
                   "\"; the tables are \"capacity\", \"tip\", "
                   "\"tz_curves\", \"extra_tz_curves\", \"qw_curve\", \"load_settlement\", "
                   "\"load_distribution\"");
}

} // namespace

void bindResult(py::module_& m) {
    py::class_<Result> cls(m, "Result",
                           "The results of one analysis. The tables are pandas DataFrames in "
                           "the units of Result.units.");
    cls.def_property_readonly(
        "ok", [](const Result& r) { return r.d->run.status == 0; },
        "True when the analysis went through all its steps");
    cls.def_property_readonly(
        "failure",
        [](const Result& r) {
            return r.d->run.status == 0 ? py::object(py::none())
                                        : py::object(textOf(r.d->run.failure));
        },
        "why the analysis was refused, in one line; None when it ran");
    cls.def_property_readonly(
        "report", [](const Result& r) { return textOf(r.d->texts.report); },
        "the report text, as `quvex run` writes it");
    cls.def_property_readonly(
        "plot_data", [](const Result& r) { return textOf(r.d->texts.plot); }, "the plot data file text");
    cls.def_property_readonly(
        "tension", [](const Result& r) { return r.d->run.tension; },
        "True for a tension analysis: the end_bearing column holds the self weight");
    cls.def_property_readonly(
        "units", &resultUnits,
        "the unit of every column of the tables, e.g. units[\"ultimate\"] is \"kips\" or "
        "\"kN\"; each table also carries its own in df.attrs[\"units\"]");
    cls.def_property_readonly(
        "methods",
        [](const Result& r) {
            std::vector<std::string> names;
            for (const MethodCapacity& mc : r.d->run.methods)
                names.push_back(mc.name);
            return names;
        },
        "the summary names of the methods computed, in the report's order");
    cls.def("tip_of", &tipOf, py::arg("method"),
            "tip_of(self, method)\n--\n\ntip_of(method: str | int) -> pandas.Series\n\nThe tip row "
            "of one method (a pandas Series: depth, "
            "skin_friction, end_bearing, ultimate, plugged), the method given by any of its "
            "names: \"API\", \"API RP-2A\" or 4. KeyError when it was not computed.");
    cls.def("table", &namedTable, py::arg("name"), py::kw_only(), py::arg("units") = "attrs",
            signed_("table(self, name, *, units='attrs')",
                    "table(name: str, *, units: str = 'attrs') -> pandas.DataFrame",
                    "One of the tables by name (\"capacity\", \"tip\", \"tz_curves\", ...). "
                    "units=\"attrs\": as the property gives it, the units in "
                    "df.attrs[\"units\"]; units=\"columns\": for display, each column "
                    "with a unit named with it, as ultimate_kips or depth_m.")
                .c_str());
    cls.def(py::pickle(&resultState, &resultFromState));
    cls.def(
        "__eq__",
        [](const Result& r, const py::object& other) -> py::object {
            if (!py::isinstance<Result>(other))
                return py::reinterpret_borrow<py::object>(Py_NotImplemented);
            return py::bool_(resultState(r).equal(resultState(other.cast<const Result&>())));
        },
        "Equal when the status, the numbers, the report and the plot data are equal.");
    cls.attr("__hash__") = py::none();
    cls.def("__copy__", [](const Result& r) { return r; });
    cls.def("__deepcopy__", [](const Result& r, const py::dict&) { return r; });
    cls.def("_repr_html_", [](const Result& r) { return textOf(resultHtml(r)); });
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
        "tz_curves", [](const Result& r) { return tzFrame(r, r.d->sections().tzCurves); },
        "curve, depth, z, t of the t-z curves");
    table(
        "extra_tz_curves",
        [](const Result& r) { return tzFrame(r, r.d->sections().extraTzCurves); },
        "the t-z curves at Project.options.tz_depths");
    table(
        "qw_curve", [](const Result& r) { return qwFrame(r); },
        "q, w: the tip's Q-w curve, the tip load against the tip movement, as the report "
        "prints it");
    table(
        "load_settlement", [](const Result& r) { return settlementFrame(r); },
        "load, settlement at the pile head");
    table("load_distribution", &distributionFrame,
          "tip_movement_case (1-9), depth below the pile head, load, movement");
    cls.def("__repr__", [](const Result& r) {
        return textOf("<quvex.Result " + r.source + ": " +
                      (r.d->run.status == 0 ? "ok" : "refused: " + r.d->run.failure) + ">");
    });
}

} // namespace quvex::python

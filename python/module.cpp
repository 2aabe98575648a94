// The `quvex` Python module: projects read and written as the desktop program
// does, and analyses run in this process on texts in memory.
#include "bindings.hpp"
#include "plot_sections.hpp"

#include <quvex/engine.hpp>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

namespace py = pybind11;

namespace quvex::python {
namespace {

// What one analysis needs: its texts and the names its report gives them.
struct RunInput {
    RunRequest request;
    InputTexts texts;
    // A project whose texts are still to be written: that is done on the
    // analysis's own thread, without the interpreter lock.
    std::optional<Project> project;
    std::string refusal; // set when the analysis cannot start
};

struct ResultData {
    RunResult run;
    OutputTexts texts;
    // The curves, read from the plot data text when first asked for (with the
    // interpreter lock held).
    mutable std::optional<PlotSections> curves;
    const PlotSections& sections() const {
        if (!curves) curves = readPlotSections(texts.plot);
        return *curves;
    }
};

RunFiles filesNamedAfter(const std::string& data) {
    std::filesystem::path stem(data);
    stem.replace_extension();
    return {data, stem.string() + ".qx6o", stem.string() + ".qx6p", stem.string() + ".cpt"};
}

// A data file as `quvex run` takes it: the .cpt beside it when there is one.
RunInput inputFromFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw FileMissing("no such data file: " + path);
    RunInput in;
    in.request.files = filesNamedAfter(path);
    in.texts.data = readWholeFile(path);
    if (std::filesystem::is_regular_file(in.request.files.cpt, ec))
        in.texts.cpt = readWholeFile(in.request.files.cpt);
    else
        in.request.files.cpt.clear();
    return in;
}

// A project as its written files would be run.
RunInput inputFromProject(const Project& p) {
    checkProject(p);
    checkComplete(p);
    RunInput in;
    in.request.files = filesNamedAfter(p.path.empty() ? kUntitledName : p.path);
    if (p.cpt.empty()) in.request.files.cpt.clear();
    in.project = p;
    return in;
}

// Writes the texts of a project's input; any thread.
void writeTexts(RunInput& in) {
    if (!in.project) return;
    ProjectTexts texts = projectTexts(*in.project);
    in.texts.data = std::move(texts.data);
    if (!in.project->cpt.empty()) in.texts.cpt = std::move(texts.cpt);
    in.project.reset();
}

RunInput inputFrom(const py::handle& item) {
    if (py::isinstance<Project>(item)) return inputFromProject(item.cast<const Project&>());
    const py::object os = py::module_::import("os");
    if (py::isinstance<py::str>(item) || py::isinstance(item, os.attr("PathLike")))
        return inputFromFile(py::str(os.attr("fspath")(item)));
    throw py::type_error("a quvex.Project or the path of a .qx6d file was expected, got " +
                         std::string(py::str(py::repr(item))));
}

// Runs on any thread, without the interpreter lock.
ResultData analyse(RunInput& in) {
    ResultData r;
    if (!in.refusal.empty()) {
        r.run.status = 1;
        r.run.failure = in.refusal;
        return r;
    }
    std::ostringstream console;
    try {
        writeTexts(in);
        r.run = runAnalysisInMemory(in.request, in.texts, r.texts, console);
    } catch (const std::exception& e) {
        r.run.status = 1;
        r.run.failure = e.what();
    }
    return r;
}

// ---- the result ---------------------------------------------------------------

struct Result {
    std::shared_ptr<const ResultData> d;
    std::string source; // the data file's name or the project's path
    bool english() const { return d->run.lengthUnit != "m"; }
};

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

Result makeResult(ResultData data, const RunInput& in) {
    return Result{std::make_shared<const ResultData>(std::move(data)), in.request.files.data};
}

// The date and time a report prints: a datetime, or now when none is given.
LocalTime reportTime(const py::object& when) {
    if (when.is_none()) return currentLocalTime();
    if (!py::isinstance(when, py::module_::import("datetime").attr("datetime")))
        throw py::type_error("time must be a datetime.datetime, got " +
                             std::string(py::str(py::repr(when))));
    auto part = [&when](const char* name) { return when.attr(name).cast<int>(); };
    return {part("year"), part("month"), part("day"), part("hour"), part("minute"), part("second")};
}

Result run(const py::handle& item, const py::object& when) {
    RunInput in = inputFrom(item);
    in.request.when = reportTime(when);
    ResultData data;
    {
        py::gil_scoped_release free;
        data = analyse(in);
    }
    return makeResult(std::move(data), in);
}

std::vector<Result> runMany(const py::iterable& items, int jobs, const py::object& when) {
    if (jobs < 1) throw BadValue("jobs: must be at least 1, got " + std::to_string(jobs));
    std::vector<RunInput> inputs;
    const LocalTime now = reportTime(when);
    for (const py::handle& item : items) {
        RunInput in;
        try {
            in = inputFrom(item);
        } catch (const FileMissing& e) {
            in.refusal = e.what();
        } catch (const BadValue& e) {
            in.refusal = e.what();
        } catch (const FileFailed& e) {
            in.refusal = e.what();
        }
        if (py::isinstance<py::str>(item) && in.request.files.data.empty())
            in.request.files.data = item.cast<std::string>();
        in.request.when = now;
        inputs.push_back(std::move(in));
    }
    std::vector<ResultData> results(inputs.size());
    {
        py::gil_scoped_release free;
        std::atomic<std::size_t> next{0};
        auto worker = [&] {
            for (std::size_t i = next++; i < inputs.size(); i = next++)
                results[i] = analyse(inputs[i]);
        };
        const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(jobs),
                                                          std::max<std::size_t>(inputs.size(), 1));
        std::vector<std::jthread> pool;
        for (std::size_t t = 1; t < threads; ++t)
            pool.emplace_back(worker);
        worker();
    }
    std::vector<Result> out;
    out.reserve(results.size());
    for (std::size_t i = 0; i < results.size(); ++i)
        out.push_back(makeResult(std::move(results[i]), inputs[i]));
    return out;
}

} // namespace
} // namespace quvex::python

PYBIND11_MODULE(quvex, m) {
    using namespace quvex::python;
    m.doc() = "The QUVEX pile-capacity engine: read and write projects, run analyses in "
              "process, results as pandas DataFrames.";
    m.attr("__version__") = std::string(quvex::kEngineVersion);
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) std::rethrow_exception(p);
        } catch (const FileMissing& e) {
            PyErr_SetString(PyExc_FileNotFoundError, e.what());
        } catch (const BadValue& e) {
            PyErr_SetString(PyExc_ValueError, e.what());
        } catch (const FileFailed& e) {
            PyErr_SetString(PyExc_OSError, e.what());
        }
    });
    bindProject(m);
    bindResult(m);
    m.def(
        "read",
        [](const py::object& path) {
            return std::make_shared<Project>(
                readProject(py::str(py::module_::import("os").attr("fspath")(path))));
        },
        py::arg("path"), "Reads a .qx6d project and the .cpt file beside it.");
    m.def("run", &run, py::arg("project"), py::kw_only(), py::arg("time") = py::none(),
          "Runs one analysis of a Project or of a .qx6d file, in this process, writing no "
          "file. A refused analysis gives ok == False and the engine's reason in failure. "
          "`time` (a datetime) is printed in the report instead of now.");
    m.def("run_many", &runMany, py::arg("projects"),
          py::arg("jobs") = std::max(1u, std::thread::hardware_concurrency()), py::kw_only(),
          py::arg("time") = py::none(),
          "Runs analyses on `jobs` threads; the results keep the order of `projects`, and a "
          "refused one never stops the others.");
    m.def(
        "method_names",
        [] {
            std::vector<std::string> names;
            for (int n = 1; n <= 9; ++n)
                names.emplace_back(quvex::methodName(n));
            return names;
        },
        "The names of the nine methods, in method-number order.");
}

// The `quvex` Python module: projects read and written as the desktop program
// does, and analyses run in this process on texts in memory.
#include "bindings.hpp"
#include "result.hpp"
#include "run_threads.hpp"

#include <quvex/engine.hpp>
#include <quvex/project/paths.hpp>
#include <quvex/project/project_file.hpp>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <streambuf>
#include <thread>

namespace py = pybind11;

namespace quvex::python {
namespace {

// What one analysis needs: its texts and the names its report gives them.
struct RunInput {
    RunRequest request;
    InputTexts texts;
    // A copy of the project whose texts are still to be written: that is done
    // on the analysis's own thread, without the interpreter lock. The copy is
    // let go of with the input, on the thread that made it: freed on another
    // thread, it would go back to this thread's allocator under its lock.
    std::unique_ptr<const Project> project;
    std::string refusal; // set when the analysis cannot start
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
    python::checkProject(p);
    python::checkComplete(p);
    RunInput in;
    // A project read from an older .qxd file is run as the desktop program
    // runs it: saved in the current layout as FILE.qx6d.
    std::string data = p.path.empty() ? std::string(kUntitledName) : p.path;
    if (project::formatOfPath(data) == project::DataFormat::Older)
        data = ChangeFileExt(data, ".qx6d");
    in.request.files = filesNamedAfter(data);
    if (p.cpt.empty()) in.request.files.cpt.clear();
    in.project = std::make_unique<const Project>(p);
    return in;
}

// Writes the texts of a project's input; any thread.
void writeTexts(RunInput& in) {
    if (!in.project) return;
    ProjectTexts texts = projectTexts(*in.project);
    in.texts.data = std::move(texts.data);
    if (!in.project->cpt.empty()) in.texts.cpt = std::move(texts.cpt);
}

RunInput inputFrom(const py::handle& item) {
    if (py::isinstance<Project>(item)) return inputFromProject(item.cast<const Project&>());
    const py::object os = py::module_::import("os");
    if (py::isinstance<py::str>(item) || py::isinstance<py::bytes>(item) || py::isinstance(item, os.attr("PathLike")))
        return inputFromFile(pathBytes(item));
    throw py::type_error("a quvex.Project or the path of a .qx6d file was expected, got " +
                         std::string(py::str(py::repr(item))));
}

// What the engine shows on the console is not shown to scripts: it goes to a
// stream that drops it, one per thread, kept instead of a string stream built
// and filled for each run.
class Dropped : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char_type*, std::streamsize n) override { return n; }
};

std::ostream& unseenConsole() {
    thread_local Dropped dropped;
    thread_local std::ostream console(&dropped);
    return console;
}

// Runs on any thread, without the interpreter lock.
ResultData analyse(RunInput& in) {
    ResultData r;
    if (!in.refusal.empty()) {
        r.run.status = 1;
        r.run.failure = in.refusal;
        return r;
    }
    try {
        writeTexts(in);
        r.run = runAnalysisInMemory(in.request, in.texts, r.texts, unseenConsole());
    } catch (const std::exception& e) {
        r.run.status = 1;
        r.run.failure = e.what();
    }
    return r;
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

// One item of run_many as its analysis takes it; a project, file or value
// refused here gives a failed result, not an exception.
RunInput prepared(const py::handle& item, const LocalTime& now) {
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
    return in;
}

// The other threads start at once and analyse each item as soon as it is
// prepared here (with the interpreter lock); this thread joins them when
// every item is prepared.
std::vector<Result> runMany(const py::iterable& items, int jobs, const py::object& when) {
    if (jobs < 1) throw BadValue("jobs: must be at least 1, got " + std::to_string(jobs));
    const LocalTime now = reportTime(when);
    const py::list list(items);
    const std::size_t count = list.size();
    std::vector<RunInput> inputs(count);
    std::vector<ResultData> results(count);
    WorkQueue queue(count);
    const std::function<void()> analyseAll = [&] {
        queue.drain([&](std::size_t i) { results[i] = analyse(inputs[i]); });
    };
    const std::size_t threads =
        std::min<std::size_t>(static_cast<std::size_t>(jobs), std::max<std::size_t>(count, 1));
    HelperThreads helpers;
    try {
        helpers.start(threads - 1, analyseAll);
        for (std::size_t i = 0; i < count; ++i) {
            inputs[i] = prepared(list[i], now);
            queue.ready(i);
        }
    } catch (...) {
        queue.stop();
        helpers.wait();
        throw;
    }
    {
        py::gil_scoped_release free;
        analyseAll();
        helpers.wait();
    }
    std::vector<Result> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(makeResult(std::move(results[i]), inputs[i]));
    return out;
}

} // namespace
} // namespace quvex::python

PYBIND11_MODULE(quvex, m) {
    using namespace quvex::python;
    // Every docstring opens with its own signature, so that inspect.signature
    // and help() show the parameters and their types.
    py::options options;
    options.disable_function_signatures();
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
    bindSiteData(m);
    m.def(
        "read",
        [](const py::object& path) {
            std::vector<std::string> notKept;
            auto project = std::make_shared<Project>(readProject(pathBytes(path), notKept));
            // What the project cannot keep, as the desktop program warns of it.
            const py::object warn = py::module_::import("warnings").attr("warn");
            for (const std::string& note : notKept)
                warn("the project cannot keep this value of the file: " + note,
                     py::handle(PyExc_UserWarning), 2);
            return project;
        },
        py::arg("path"),
        signed_("read(path)", "read(path: str | os.PathLike[str]) -> Project",
                "Reads a .qx6d project and the .cpt file beside it. FileNotFoundError when "
                "there is no such file; ValueError naming the file, line and item of a value "
                "it cannot take; a UserWarning naming the file, line and item of each value "
                "the project cannot keep (a layer's top not where the layer above ends, a "
                "layer-wide value that differs between its two points, a value its soil type "
                "does not use, a user unit value while another method governs).")
            .c_str());
    m.def("run", &run, py::arg("project"), py::kw_only(), py::arg("time") = py::none(),
          signed_("run(project, *, time=None)",
                  "run(project: Project | str | os.PathLike[str], *, "
                  "time: datetime.datetime | None = None) -> Result",
                  "Runs one analysis of a Project or of a .qx6d file, in this process, writing "
                  "no file. A refused analysis gives ok == False and the engine's reason in "
                  "failure; a project that cannot be written raises ValueError. `time` is "
                  "printed in the report instead of now.")
              .c_str());
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    m.def("run_many", &runMany, py::arg("projects"), py::arg("jobs") = cores, py::kw_only(),
          py::arg("time") = py::none(),
          signed_("run_many(projects, jobs=" + std::to_string(cores) + ", *, time=None)",
                  "run_many(projects: Iterable[Project | str | os.PathLike[str]], "
                  "jobs: int = <cores>, *, time: datetime.datetime | None = None) "
                  "-> list[Result]",
                  "Runs analyses on `jobs` threads of this process (the interpreter is free "
                  "meanwhile); the results keep the order of `projects`, and a refused one "
                  "never stops the others. Projects and results pickle, so they may also be "
                  "handed to concurrent.futures.ProcessPoolExecutor, joblib or Dask.")
              .c_str());
    py::object table =
        py::module_::import("collections")
            .attr("namedtuple")("MethodName", "number code name", py::arg("module") = "quvex");
    table.attr("__doc__") = "A method's number (1-9), code (\"API\") and summary name "
                            "(\"API RP-2A\"); a method is given by any of the three.";
    m.attr("MethodName") = table;
    m.def(
        "method_names",
        [table] {
            py::list rows;
            for (int n = 1; n <= quvex::kMethodCount; ++n)
                rows.append(table(n, methodCode(n), std::string(quvex::methodName(n))));
            return rows;
        },
        signed_("method_names()", "method_names() -> list[MethodName]",
                "The ten methods in method-number order, each as MethodName(number, code, "
                "name): (4, \"API\", \"API RP-2A\"). Project.methods, "
                "Options.load_transfer_method and Result.tip_of take any of the three.")
            .c_str());
}

// The run driver: the fixed order of one analysis.
#include "run.hpp"

#include "analysis.hpp"
#include "profile_warnings.hpp"
#include "run_state.hpp"
#include "segments.hpp"

#include "../io/input_echo.hpp"
#include "../io/input_file.hpp"
#include "../io/report_header.hpp"
#include "quvex/format_limits.hpp"
#include "quvex/output_file.hpp"

#include <cctype>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <tuple>

namespace quvex {
namespace {

// Stops the run with status 1 and a one-line reason.
void stop(RunState& run, std::string reason) {
    run.status = 1;
    if (run.failure.empty()) run.failure = std::move(reason);
}

void writeConsole(RunState& run, const io::TextOut& text) {
    run.console << text.text() << std::flush;
}

// A data file named .qxd is in the older layout, whose records differ from
// the ones read here: read as this layout its values would land in the wrong
// places. The desktop program and quvex.read take it and save it as .qx6d.
bool olderLayoutName(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".qxd";
}

bool readInputs(RunState& run) {
    const RunFiles& files = run.request.files;
    try {
        if (olderLayoutName(files.data))
            throw io::InputError(files.data, 0,
                                 "the data file is in the older .qxd layout, which the analysis "
                                 "does not read: open it in the desktop program, or read it "
                                 "with quvex.read(), and save it as a .qx6d file");
        if (run.dataText) {
            io::readDataFile(*run.dataText, files.data, run.input);
        } else {
            const std::string data = io::readWholeFile(files.data, "data file");
            io::readDataFile(data, files.data, run.input);
        }
        run.labels = unitLabels(run.input.unitSystemValue);
        if (run.cptText) {
            io::readCptFile(*run.cptText, files.cpt, run.input);
        } else if (!files.cpt.empty()) {
            const std::string cpt = io::readWholeFile(files.cpt, "CPT file");
            io::readCptFile(cpt, files.cpt, run.input);
        }
        return true;
    } catch (const io::InputError& e) {
        io::writeInputFailure(run.report, e.file(), e.line(), e.item(), e.what());
        io::TextOut console;
        io::writeInputFailure(console, e.file(), e.line(), e.item(), e.what());
        writeConsole(run, console);
        // As the project's readers name it: "FILE, line L, item I: problem".
        const std::string place = io::inputFailurePlace(e.line(), e.item());
        stop(run, e.file() + (place.empty() ? "" : ", " + place) + ": " + e.what());
        return false;
    }
}

// The soil must reach the embedded length plus two diameters.
bool checkRequiredDepth(RunState& run) {
    const io::InputData& d = run.input;
    const double required = requiredSoilDepth(d);
    if (d.points.back().depth < required) {
        io::TextOut console;
        io::writeNoSoilInformation(console, required, run.labels.len);
        writeConsole(run, console);
    }
    if (d.profileBottom < required) {
        io::writeProfileTooShort(run.report, d.profileBottom, required, run.labels.len);
        stop(run, "the soil profile ends above the pile embedded length plus two diameters");
        return false;
    }
    return true;
}

bool cutSegments(RunState& run) {
    io::writeResultsHeading(run.report);
    const io::InputData& d = run.input;
    const double segments = segmentCountFor(d.profileBottom, d.increment);
    snapSoilPoints(run.input.points, d.increment);
    if (segments > format::kMaxSegments) {
        io::TextOut message;
        io::writeTooManySegments(message, segments);
        writeConsole(run, message);
        run.report.text() += message.text();
        stop(run, "the profile is cut into more than 500 segments; use a longer increment");
        return false;
    }
    if (segments < 1.0) {
        io::TextOut message;
        io::writeIncrementTooLong(message, d.increment, d.profileBottom, run.labels.len);
        writeConsole(run, message);
        run.report.text() += message.text();
        stop(run, "the increment is longer than the soil profile: there is no segment");
        return false;
    }
    run.segmentCount = static_cast<int>(segments);
    run.incrementCount = incrementCountFor(run.embeddedLength, d.increment);
    return true;
}

// Report and plot data file must never replace the files the run reads.
bool outputsAreDistinct(const RunFiles& f, std::string& why) {
    // Each file looked up once.
    const io::FileIdentity report(f.report), plot(f.plot), data(f.data), cpt(f.cpt);
    for (const io::FileIdentity* out : {&report, &plot})
        for (const io::FileIdentity* in : {&data, &cpt})
            if (io::sameFile(*out, *in)) {
                why = "the output file " + out->path + " is also an input file";
                return false;
            }
    if (io::sameFile(report, plot)) {
        why = "the report and the plot data file are the same file " + f.report;
        return false;
    }
    return true;
}

void runSteps(RunState& run) {
    io::writeBanner(run.report, run.request.version);
    io::writeFileNames(run.report, run.request.files.data, run.request.files.report,
                       run.request.files.plot);
    io::writeDateTime(run.report, run.request.when);

    if (!readInputs(run)) return;
    if (!checkRequiredDepth(run)) return;

    run.console << "\n\n"
                << std::string(9, ' ') << "COMPUTATION IS PROCEEDING........\n"
                << std::flush;
    // From here on the pile is described by its length below the ground.
    run.embeddedLength = run.input.totalLength - run.input.stickupLength;
    io::writeInputEcho(run.report, run.input, run.labels);

    if (!cutSegments(run)) return;
    runCapacityPasses(run);
}

RunResult finish(RunState& run) {
    RunResult result = std::move(run.result);
    result.status = run.status;
    result.failure = run.failure;
    if (result.status != 0) result.methods.clear();
    return result;
}

} // namespace

LocalTime currentLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

namespace {

// The report and plot texts of the thread's last run, emptied: their memory
// serves the next run on this thread instead of being handed back and faulted
// in again page by page. Texts beyond a few megabytes are not kept.
struct SpareTexts {
    std::string report, plot;
};
thread_local SpareTexts spareTexts;
constexpr std::size_t kLargestSpare = std::size_t{8} << 20;

void keepSpare(std::string& spare, std::string& used) {
    if (used.capacity() > kLargestSpare) return;
    used.clear();
    spare.swap(used);
}

} // namespace

RunResult runAnalysis(const RunRequest& request, std::ostream& console) {
    RunState run(request, console);
    run.report.text().swap(spareTexts.report);
    run.plot.text().swap(spareTexts.plot);
    {
        io::TextOut banner;
        io::writeBanner(banner, request.version);
        writeConsole(run, banner);
    }
    std::string why;
    if (!outputsAreDistinct(request.files, why)) {
        console << "\n ERROR: " << why << "; nothing is written.\n" << std::flush;
        RunResult refused;
        refused.status = 1;
        refused.failure = why;
        return refused;
    }

    runSteps(run);

    // Each output is refused, just before it is renamed in, when it has
    // become one of the run's other files.
    const RunFiles& f = request.files;
    io::WriteOptions reportOptions;
    reportOptions.guarded = {f.data, f.cpt, f.plot};
    const std::string reportError = io::writeFileAtomically(f.report, run.report.text(), reportOptions);
    // A run that stopped, or whose report could not be written, leaves the
    // plot data file empty: no plot stands without its report.
    io::WriteOptions plotOptions;
    plotOptions.guarded = {f.data, f.cpt, f.report};
    const bool plotted = run.status == 0 && reportError.empty();
    const std::string plotError = io::writeFileAtomically(f.plot, plotted ? run.plot.text() : "", plotOptions);
    for (const auto& [error, role, path] :
         {std::tuple{reportError, "report", &request.files.report},
          {plotError, "plot data file", &request.files.plot}}) {
        if (error.empty()) continue;
        const std::string what = std::string("the ") + role + " " + *path + " could not be written";
        console << "\n ERROR: " << what << ": " << error << "\n" << std::flush;
        stop(run, what + ": " + error);
    }
    keepSpare(spareTexts.report, run.report.text());
    keepSpare(spareTexts.plot, run.plot.text());
    return finish(run);
}

// The texts are built in the thread's spare memory and handed back as copies
// of their own length: a text grown by doubling on the way holds up to twice
// its length for as long as the caller keeps it (a thousand results of a
// script, say), and its memory would be faulted in again for every run.
RunResult analyseTexts(const RunRequest& request, const std::string& data, const std::string* cpt,
                       std::ostream& console, std::string& report, std::string& plot) {
    RunState run(request, console);
    run.report.text().swap(spareTexts.report);
    run.plot.text().swap(spareTexts.plot);
    run.dataText = &data;
    run.cptText = cpt;
    runSteps(run);
    report.assign(run.report.text());
    if (run.status == 0)
        plot.assign(run.plot.text());
    else
        plot.clear();
    keepSpare(spareTexts.report, run.report.text());
    keepSpare(spareTexts.plot, run.plot.text());
    return finish(run);
}

RunResult runAnalysisInMemory(const RunRequest& request, const InputTexts& input,
                              OutputTexts& output, std::ostream& console) {
    {
        io::TextOut banner;
        io::writeBanner(banner, request.version);
        console << banner.text() << std::flush;
    }
    return analyseTexts(request, input.data, input.cpt ? &*input.cpt : nullptr, console,
                        output.report, output.plot);
}

} // namespace quvex

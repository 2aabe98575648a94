// quvex: analyse pile data files from the command line.
#include "batch.hpp"
#include "cpt_command.hpp"
#include "usage.hpp"

#include <quvex/output_file.hpp>

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

#ifdef QUVEX_WITH_PLOT
#include "export_command.hpp"
#include "plot_command.hpp"
#endif

namespace {

// The lines of one finished file on standard output.
void printOutcome(const quvex::cli::BatchOutcome& o, bool verbose) {
    using quvex::cli::terminalSafe;
    if (verbose) std::cout << terminalSafe(o.console, true);
    if (o.ok()) {
        std::cout << "ok      " << terminalSafe(o.files.report) << "\n";
        for (const std::string& line : o.summary)
            std::cout << "        " << terminalSafe(line) << "\n";
    } else if (!o.started) {
        std::cout << "FAILED  " << terminalSafe(o.dataFile) << ": " << terminalSafe(o.failure)
                  << "\n";
    } else {
        std::cout << "FAILED  " << terminalSafe(o.files.report) << " (status " << o.status
                  << "): " << terminalSafe(o.failure) << "\n";
    }
    // Shown as it comes, also through a pipe.
    std::cout.flush();
}

// The one-line "n/N files" counter on a terminal's standard error.
class ProgressLine {
public:
    explicit ProgressLine(bool shown) : shown_(shown) {}

    void show(std::size_t finished, std::size_t total) {
        if (!shown_) return;
        clear();
        text_ = std::to_string(finished) + "/" + std::to_string(total) + " files";
        std::fputs(text_.c_str(), stderr);
        std::fflush(stderr);
    }
    // Blanks the counter out, so other output starts at the line's beginning.
    void clear() {
        if (!shown_ || text_.empty()) return;
        std::fprintf(stderr, "\r%*s\r", static_cast<int>(text_.size()), "");
        std::fflush(stderr);
        text_.clear();
    }

private:
    bool shown_;
    std::string text_;
};

int runCommand(int argc, char** argv);

} // namespace

// Every command ends with a message and status 1 when memory runs out (a
// huge file under a memory limit), never with an abort.
int main(int argc, char** argv) {
    try {
        return runCommand(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "quvex: out of memory; the command was stopped and no file was replaced\n";
    } catch (const std::exception& e) {
        std::cerr << "quvex: " << quvex::cli::terminalSafe(e.what()) << "\n";
    }
    return 1;
}

namespace {

int runCommand(int argc, char** argv) {
    CLI::App app{"QUVEX: axial capacity and short-term settlement of driven piles. Status 0 when "
                 "everything went through, 1 when an analysis or a file was refused, 2 for a "
                 "command line that cannot be used",
                 "quvex"};
    const std::string version = std::string("quvex ") + std::string(quvex::kEngineVersion);
    app.set_version_flag("--version", version);
    app.require_subcommand(1);

    CLI::App* run = app.add_subcommand(
        "run", "Analyse data files (.qx6d); each FILE.qx6d gives FILE.qx6o (report) and "
               "FILE.qx6p (plot data) beside it, using FILE.cpt when it exists");
    std::vector<std::string> files;
    int jobs = 1;
    std::string time;
    std::string summary;
    bool verbose = false;
    run->add_option("files", files, "Data files to analyse")->required();
    run->add_option("-j,--jobs", jobs, "Number of analyses run at once, 1 to 256 (default 1)")
        ->check(CLI::Range(1, 256));
    run->add_option("--time", time,
                    "Date and time printed in the reports, as YYYY-MM-DDTHH:MM:SS "
                    "(default: now)");
    run->add_option("--summary", summary,
                    "Also write a CSV table of the capacity at the pile tip: one row per data "
                    "file and reported method");
    run->add_flag("-v,--verbose", verbose, "Show what the engine writes on the console");

    const quvex::cli::TCptCommand cpt = quvex::cli::AddCptCommand(app);

#ifdef QUVEX_WITH_PLOT
    const quvex::cli::TPlotCommand plot = quvex::cli::AddPlotCommand(app);
    const quvex::cli::TExportCommand exportCommand = quvex::cli::AddExportCommand(app);
#endif
    quvex::cli::AddVersionFlags(app, version);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return quvex::cli::ParseFailure(app, e, std::cout, std::cerr);
    }

    if (cpt.Command->parsed()) return cpt.Run(std::cout, std::cerr);

#ifdef QUVEX_WITH_PLOT
    if (plot.Command->parsed()) return plot.Run(argc, argv);
    if (exportCommand.Command->parsed()) return exportCommand.Run(argc, argv);
#endif

    std::optional<quvex::LocalTime> when;
    if (!time.empty()) {
        when = quvex::cli::parseLocalTime(time);
        if (!when) {
            std::cerr << "quvex: --time must look like 2014-03-05T09:07:03, not \"" << quvex::cli::terminalSafe(time)
                      << "\"\n";
            return quvex::cli::kStatusUsage;
        }
    }
    // The summary must never replace a file the runs read or write: asked
    // before the runs and again when it is written, the outputs then existing.
    if (!summary.empty()) {
        const std::string clash = quvex::cli::batchFileNamedBy(summary, files);
        if (!clash.empty()) {
            std::cerr << "quvex: the summary " << quvex::cli::terminalSafe(summary)
                      << " would replace the analysis file " << quvex::cli::terminalSafe(clash)
                      << "\n";
            return quvex::cli::kStatusUsage;
        }
    }

    ProgressLine progressLine(files.size() > 1 && ::isatty(STDERR_FILENO) == 1);
    std::size_t finishedSoFar = 0;
    quvex::cli::BatchProgress progress;
    progress.finished = [&](std::size_t, std::size_t finished, std::size_t total) {
        finishedSoFar = finished;
        progressLine.show(finished, total);
    };
    // A file's lines replace the counter, which then comes back below them.
    progress.inOrder = [&](std::size_t, const quvex::cli::BatchOutcome& o) {
        progressLine.clear();
        printOutcome(o, verbose);
        progressLine.show(finishedSoFar, files.size());
    };

    const auto outcomes = quvex::cli::runBatch(files, jobs, when, progress);
    progressLine.clear();

    int failed = 0;
    for (const auto& o : outcomes)
        if (!o.ok()) ++failed;
    int status = failed == 0 ? 0 : 1;
    if (!summary.empty()) {
        const std::string clash = quvex::cli::batchFileNamedBy(summary, files);
        quvex::io::WriteOptions options;
        options.guarded = quvex::cli::batchFiles(files);
        const std::string error =
            !clash.empty() ? "it would replace the analysis file " + clash
                           : quvex::io::writeFileAtomically(summary, quvex::cli::summaryCsv(outcomes), options);
        if (!error.empty()) {
            std::cerr << "quvex: the summary was not written: " << quvex::cli::terminalSafe(error)
                      << "\n";
            status = 1;
        }
    }
    if (outcomes.size() > 1)
        std::cout << outcomes.size() - failed << " of " << outcomes.size()
                  << " analyses completed\n";
    return status;
}

} // namespace

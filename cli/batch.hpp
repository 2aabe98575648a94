// Batch analysis of many data files, on several threads at once.
#pragma once

#include <quvex/engine.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quvex::cli {

// The files of one run named after its data file: FILE.qx6d gives FILE.qx6o,
// FILE.qx6p and, when it exists, FILE.cpt.
RunFiles filesFor(const std::string& dataFile);

struct BatchOutcome {
    std::string dataFile;
    RunFiles files;
    bool started = false; // false when the data file could not be found
    int status = 1;
    std::string failure;
    std::string console;              // what the engine showed on the console
    std::vector<std::string> summary; // the capacity at the tip, per computed method
    // The run's result with each method's table cut to its last row, the
    // pile tip; no methods when the run failed.
    RunResult tip;

    bool ok() const { return started && status == 0; }
};

// One line per computed method: skin friction, end bearing (or self weight)
// and ultimate capacity at the pile tip, with units.
std::vector<std::string> tipSummary(const RunResult& result);

// What a batch tells while it runs. Both are called under one lock, so calls
// never overlap.
struct BatchProgress {
    // Each outcome in the order of the data files, as soon as that file and
    // every one before it have finished.
    std::function<void(std::size_t index, const BatchOutcome&)> inOrder;
    // Whenever a file finishes, in any order: which one, how many have, of
    // how many.
    std::function<void(std::size_t index, std::size_t finished, std::size_t total)> finished;
};

// Runs every data file; `threads` runs go at once. Outcomes come in the order
// of the data files. `when` fixes the date and time printed in the reports.
std::vector<BatchOutcome> runBatch(const std::vector<std::string>& dataFiles, int threads,
                                   const std::optional<LocalTime>& when,
                                   const BatchProgress& progress = {});

// The summary table: a header row, then one row per data file and reported
// method (one row without method for a failed run or a run without methods).
// CSV after RFC 4180: CRLF line ends, fields holding a comma, a quote or a
// line break quoted with doubled quotes; "." decimals whatever the locale.
// A text field (file name, failure, method name) that starts with "=", "+",
// "-" or "@" gets an apostrophe in front, so that no spreadsheet takes it for
// a formula.
std::string summaryCsv(const std::vector<BatchOutcome>& outcomes);

// The file of the batch (data, report, plot or CPT file of any data file)
// that `summary` names, or an empty string. Compared by device and inode
// where both exist, else by their paths with links resolved; ask again just
// before the summary is written, when the runs' outputs exist.
std::string batchFileNamedBy(const std::string& summary, const std::vector<std::string>& dataFiles);

// Every file the runs of `dataFiles` read or write: the data files, their
// reports, plot data files and CPT files. The summary's write is refused when,
// just before its rename, its target has become one of them.
std::vector<std::string> batchFiles(const std::vector<std::string>& dataFiles);

// Text from files made safe for a terminal: control characters (C0, DEL and
// the C1 range, also as UTF-8) shown as \xHH, so that no escape sequence in a
// title or a file name reaches the terminal. Line breaks are kept when
// `keepLineBreaks` is set (the engine's console text), and then tabs too.
std::string terminalSafe(std::string_view text, bool keepLineBreaks = false);

// Parses "YYYY-MM-DDTHH:MM:SS" (or with a blank for the T).
std::optional<LocalTime> parseLocalTime(const std::string& text);

} // namespace quvex::cli

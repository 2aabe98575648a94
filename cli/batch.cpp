#include "batch.hpp"

#include <quvex/output_file.hpp>

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>

namespace quvex::cli {

RunFiles filesFor(const std::string& dataFile) {
    namespace fs = std::filesystem;
    const fs::path data(dataFile);
    fs::path stem = data;
    stem.replace_extension();
    auto with = [&](const char* ext) {
        fs::path p = stem;
        p += ext;
        return p.string();
    };
    RunFiles files;
    files.data = dataFile;
    files.report = with(".qx6o");
    files.plot = with(".qx6p");
    std::error_code ec;
    const std::string cpt = with(".cpt");
    if (fs::is_regular_file(cpt, ec)) files.cpt = cpt;
    return files;
}

namespace {

BatchOutcome runOne(const std::string& dataFile, const std::optional<LocalTime>& when) {
    BatchOutcome outcome;
    outcome.dataFile = dataFile;
    outcome.files = filesFor(dataFile);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(dataFile, ec)) {
        outcome.failure = "cannot start: no such data file";
        return outcome;
    }
    outcome.started = true;
    RunRequest request;
    request.files = outcome.files;
    request.when = when ? *when : currentLocalTime();
    std::ostringstream console;
    try {
        RunResult result = runAnalysis(request, console);
        outcome.status = result.status;
        outcome.failure = result.failure;
        outcome.summary = tipSummary(result);
        // Only the tip of each table is kept: a batch of thousands of files
        // holds no more than a few rows per file.
        for (MethodCapacity& m : result.methods)
            if (m.rows.size() > 1) m.rows.erase(m.rows.begin(), m.rows.end() - 1);
        outcome.tip = std::move(result);
    } catch (const std::exception& e) {
        outcome.status = 1;
        outcome.failure = e.what();
    }
    outcome.console = console.str();
    return outcome;
}

} // namespace

std::vector<BatchOutcome> runBatch(const std::vector<std::string>& dataFiles, int threads,
                                   const std::optional<LocalTime>& when,
                                   const BatchProgress& progress) {
    const std::size_t total = dataFiles.size();
    std::vector<BatchOutcome> outcomes(total);
    std::vector<char> done(total, 0);
    std::mutex lock; // guards outcomes, done, finished, told and the callbacks
    std::size_t finished = 0, told = 0;
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < total; i = next++) {
            BatchOutcome outcome = runOne(dataFiles[i], when);
            const std::lock_guard<std::mutex> hold(lock);
            outcomes[i] = std::move(outcome);
            done[i] = 1;
            ++finished;
            if (progress.finished) progress.finished(i, finished, total);
            // Every file whose predecessors have all finished is told now.
            for (; told < total && done[told]; ++told)
                if (progress.inOrder) progress.inOrder(told, outcomes[told]);
        }
    };
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), total);
    {
        std::vector<std::jthread> pool;
        for (std::size_t t = 1; t < count; ++t)
            pool.emplace_back(worker);
        worker();
    }
    return outcomes;
}

namespace {

// One CSV field after RFC 4180: quoted, with doubled quotes, when it holds a
// comma, a quote or a line break.
void appendCsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (char c : field) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

// A number with a fixed count of decimals and a "." whatever the locale,
// rounded as the report rounds; nothing for a value that is not finite.
std::string fixedNumber(double value, int decimals) {
    if (!std::isfinite(value)) return {};
    char text[400];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (end.ec != std::errc()) return {};
    return std::string(text, end.ptr);
}

// A text field as a spreadsheet must show it: never a formula.
std::string textField(const std::string& text) {
    if (!text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos)
        return "'" + text;
    return text;
}

void appendCsvRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out.push_back(',');
        appendCsvField(out, fields[i]);
    }
    out.append("\r\n");
}

} // namespace

std::string summaryCsv(const std::vector<BatchOutcome>& outcomes) {
    std::string out;
    appendCsvRow(out, {"data_file", "status", "failure", "method", "method_name", "loading",
                       "penetration", "skin_friction", "end_bearing_or_self_weight",
                       "ultimate_capacity", "plug_controlled", "length_unit", "force_unit"});
    for (const BatchOutcome& o : outcomes) {
        const std::string status = o.ok() ? "ok" : "FAILED";
        bool any = false;
        if (o.ok()) {
            const RunResult& r = o.tip;
            for (const MethodCapacity& m : r.methods) {
                if (m.rows.empty()) continue;
                any = true;
                const CapacityRow& tip = m.rows.back();
                // Penetration and forces with the report's decimals (F7.2, F8.1).
                appendCsvRow(out, {textField(o.dataFile), status, "", std::to_string(m.method),
                                   textField(m.name),
                                   r.tension ? "tension" : "compression",
                                   fixedNumber(tip.penetration, 2),
                                   fixedNumber(tip.skinFriction, 1), fixedNumber(tip.tip, 1),
                                   fixedNumber(tip.ultimate, 1), tip.plugged ? "1" : "0",
                                   r.lengthUnit, r.forceUnit});
            }
        }
        if (!any)
            appendCsvRow(out, {textField(o.dataFile), status, o.ok() ? "" : textField(o.failure),
                               "", "", "", "", "", "", "", "", "", ""});
    }
    return out;
}

std::vector<std::string> batchFiles(const std::vector<std::string>& dataFiles) {
    std::vector<std::string> files;
    for (const std::string& data : dataFiles) {
        const RunFiles f = filesFor(data);
        for (const std::string* file : {&f.data, &f.report, &f.plot, &f.cpt})
            if (!file->empty()) files.push_back(*file);
    }
    return files;
}

std::string batchFileNamedBy(const std::string& summary, const std::vector<std::string>& dataFiles) {
    const io::FileIdentity table(summary);
    for (const std::string& data : dataFiles) {
        const RunFiles f = filesFor(data);
        for (const std::string* other : {&f.data, &f.report, &f.plot, &f.cpt})
            if (io::sameFile(table, io::FileIdentity(*other))) return *other;
    }
    return {};
}

std::string terminalSafe(std::string_view text, bool keepLineBreaks) {
    std::string out;
    out.reserve(text.size());
    const auto escape = [&out](unsigned char c) {
        static const char digits[] = "0123456789ABCDEF";
        out += "\\x";
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool lineBreak = c == '\n' || c == '\t';
        if ((c < 0x20 && !(keepLineBreaks && lineBreak)) || c == 0x7F) {
            escape(c);
        } else if (c == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            escape(c); // a C1 control in UTF-8, such as U+009B (CSI)
            escape(static_cast<unsigned char>(text[++i]));
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

std::vector<std::string> tipSummary(const RunResult& result) {
    std::vector<std::string> lines;
    const char* tipName = result.tension ? "self weight" : "end bearing";
    for (const MethodCapacity& m : result.methods) {
        if (m.rows.empty()) continue;
        const CapacityRow& tip = m.rows.back();
        const std::string& f = result.forceUnit;
        char line[320];
        std::snprintf(line, sizeof line,
                      "%-15s at %.2f %s: skin friction %.1f %s, %s %.1f %s%s, ultimate capacity "
                      "%.1f %s",
                      m.name.c_str(), tip.penetration, result.lengthUnit.c_str(), tip.skinFriction,
                      f.c_str(), tipName, tip.tip, f.c_str(), tip.plugged ? " (soil plug)" : "",
                      tip.ultimate, f.c_str());
        lines.emplace_back(line);
    }
    return lines;
}

std::optional<LocalTime> parseLocalTime(const std::string& text) {
    LocalTime t;
    char sep = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &sep,
                    &t.hour, &t.minute, &t.second, &used) != 7 ||
        static_cast<std::size_t>(used) != text.size() || (sep != 'T' && sep != ' '))
        return std::nullopt;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 ||
        t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 60)
        return std::nullopt;
    return t;
}

} // namespace quvex::cli

#include "batch.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace quvex::cli {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

std::string freshFolder(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("quvex-cli-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The three bundled examples these tests were written for (with their CPT
// files), copied into a folder of their own; examples added later stay out.
std::vector<std::string> copyExamples(const std::string& dir) {
    std::vector<std::string> dataFiles;
    for (const char* name : {"offshore-pipe-cpt", "steel-pipe-sand-clay", "timber-tapered-fhwa"}) {
        const fs::path source = fs::path(QUVEX_EXAMPLES) / name;
        for (const char* ext : {".qx6d", ".cpt"}) {
            const fs::path file = fs::path(source).replace_extension(ext);
            if (fs::exists(file)) fs::copy_file(file, fs::path(dir) / file.filename());
        }
        dataFiles.push_back((fs::path(dir) / (std::string(name) + ".qx6d")).string());
    }
    return dataFiles;
}

TEST(Batch, FilesAreNamedAfterTheDataFile) {
    const std::string dir = freshFolder("names");
    std::ofstream(dir + "/with.cpt") << " 1 0\n";
    const RunFiles with = filesFor(dir + "/with.qx6d");
    EXPECT_EQ(with.report, dir + "/with.qx6o");
    EXPECT_EQ(with.plot, dir + "/with.qx6p");
    EXPECT_EQ(with.cpt, dir + "/with.cpt");
    const RunFiles without = filesFor(dir + "/without.data.qx6d");
    EXPECT_EQ(without.report, dir + "/without.data.qx6o");
    EXPECT_EQ(without.cpt, ""); // no CPT points
    EXPECT_EQ(filesFor("plain").plot, "plain.qx6p");
}

TEST(Batch, TimeIsParsedStrictly) {
    const auto t = parseLocalTime("2014-03-05T09:07:03");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->year, 2014);
    EXPECT_EQ(t->month, 3);
    EXPECT_EQ(t->second, 3);
    EXPECT_TRUE(parseLocalTime("2026-12-11 23:59:59"));
    for (const char* bad : {"", "2014-03-05", "2014-13-05T09:07:03", "2014-03-05T24:00:00",
                            "2014-03-05T09:07:03Z", "2014/03/05T09:07:03"})
        EXPECT_FALSE(parseLocalTime(bad)) << bad;
}

TEST(Batch, ParallelRunsWriteTheSameFilesAsOneAtATime) {
    const LocalTime when{2014, 3, 5, 9, 7, 3};
    const std::string one = freshFolder("j1"), two = freshFolder("j2");
    const auto filesOne = copyExamples(one);
    const auto filesTwo = copyExamples(two);
    ASSERT_GE(filesOne.size(), 3u);
    const auto outOne = runBatch(filesOne, 1, when);
    const auto outTwo = runBatch(filesTwo, 2, when);
    ASSERT_EQ(outOne.size(), outTwo.size());
    for (std::size_t i = 0; i < outOne.size(); ++i) {
        EXPECT_EQ(outOne[i].status, 0) << outOne[i].failure;
        EXPECT_EQ(outTwo[i].status, 0) << outTwo[i].failure;
        EXPECT_EQ(outTwo[i].dataFile, filesTwo[i]); // outcomes keep the order of the files
        for (const auto& [a, b] : {std::pair{outOne[i].files.report, outTwo[i].files.report},
                                   std::pair{outOne[i].files.plot, outTwo[i].files.plot}}) {
            const std::string textOne = readFile(a), textTwo = readFile(b);
            // Only the folder in the file-name block differs.
            auto withoutFolder = [](std::string text, const std::string& folder) {
                for (auto at = text.find(folder); at != std::string::npos; at = text.find(folder))
                    text.erase(at, folder.size());
                return text;
            };
            EXPECT_EQ(withoutFolder(textOne, one), withoutFolder(textTwo, two)) << a;
        }
    }
}

struct Command {
    int status;
    std::string output;
};

Command quvex(const std::string& args) {
    const std::string out = freshFolder("cmd") + "/out.txt";
    const int raw =
        std::system((std::string("'") + QUVEX_BIN + "' " + args + " > '" + out + "' 2>&1").c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(out)};
}

TEST(QuvexCommand, ReportsEachFileAndFailsWhenAnyRunFails) {
    const std::string dir = freshFolder("command");
    const auto files = copyExamples(dir);
    const Command good = quvex("run -j 2 --time 2014-03-05T09:07:03 '" + files[0] + "'");
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_THAT(good.output, HasSubstr("ok      " + filesFor(files[0]).report + "\n"));

    std::ofstream(dir + "/broken.qx6d") << "title only\n";
    const Command mixed =
        quvex("run '" + files[0] + "' '" + dir + "/broken.qx6d' '" + dir + "/absent.qx6d'");
    EXPECT_NE(mixed.status, 0);
    EXPECT_THAT(mixed.output, HasSubstr("FAILED  " + dir + "/broken.qx6o (status 1): " + dir +
                                        "/broken.qx6d, line 1: record 2 (designer)"));
    EXPECT_THAT(mixed.output,
                HasSubstr("FAILED  " + dir + "/absent.qx6d: cannot start: no such data file"));
    EXPECT_FALSE(fs::exists(dir + "/absent.qx6o"));
    EXPECT_THAT(mixed.output, HasSubstr("1 of 3 analyses completed"));
}

TEST(QuvexCommand, HelpVersionAndBadArguments) {
    EXPECT_THAT(quvex("--version").output, HasSubstr("2014.6.9"));
    const Command help = quvex("run --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.output, HasSubstr("-j,--jobs"));
    EXPECT_NE(quvex("run").status, 0);
    EXPECT_NE(quvex("run -j 0 x.qx6d").status, 0);
    EXPECT_NE(quvex("run --time yesterday x.qx6d").status, 0);
}

// ------------------------------------------------------------- as they finish

TEST(Batch, TellsEachFileInOrderAsSoonAsItsPredecessorsHaveFinished) {
    const std::string dir = freshFolder("in-order");
    const auto examples = copyExamples(dir);
    std::vector<std::string> files;
    for (int round = 0; round < 4; ++round)
        for (const std::string& e : examples)
            files.push_back(e);
    files.insert(files.begin() + 2, dir + "/absent.qx6d"); // fails at once

    // Replayed: a file is told once it and every file before it have
    // finished, in the order of the files, and before the next file finishes.
    std::vector<char> done(files.size(), 0);
    std::size_t told = 0, finishedCount = 0, prefix = 0;
    std::vector<std::string> faults;
    BatchProgress progress;
    progress.finished = [&](std::size_t index, std::size_t finished, std::size_t total) {
        // Everything finished before this file has been told by now.
        if (told != prefix) faults.push_back("told late before file " + std::to_string(index));
        if (done[index]) faults.push_back("file " + std::to_string(index) + " finished twice");
        done[index] = 1;
        ++finishedCount;
        if (finished != finishedCount || total != files.size())
            faults.push_back("count " + std::to_string(finished));
        while (prefix < done.size() && done[prefix])
            ++prefix;
    };
    progress.inOrder = [&](std::size_t index, const BatchOutcome& o) {
        if (index != told) faults.push_back("told " + std::to_string(index) + " out of order");
        if (index >= prefix) faults.push_back("told " + std::to_string(index) + " too early");
        if (o.dataFile != files[index]) faults.push_back("wrong outcome for " + files[index]);
        ++told;
    };
    const auto outcomes = runBatch(files, 2, LocalTime{2014, 3, 5, 9, 7, 3}, progress);
    EXPECT_EQ(told, files.size());
    EXPECT_EQ(finishedCount, files.size());
    EXPECT_TRUE(faults.empty()) << faults.front();
    ASSERT_EQ(outcomes.size(), files.size());
    EXPECT_FALSE(outcomes[2].ok());
    EXPECT_TRUE(outcomes[3].ok()) << outcomes[3].failure;
}

// ------------------------------------------------------------- summary table

TEST(SummaryCsv, QuotesAfterRfc4180AndLeavesMethodFieldsOfAFailureEmpty) {
    BatchOutcome good;
    good.dataFile = "site A, pile \"7\".qx6d";
    good.started = true;
    good.status = 0;
    good.tip.tension = true;
    good.tip.lengthUnit = "ft";
    good.tip.forceUnit = "kips";
    good.tip.methods.push_back({4, "API RP-2A", {{80.0, 500.25, -12.04, 488.2, false}}});
    good.tip.methods.push_back({1, "FHWA", {{0.0, 0.0, 0.0, 0.0, false}, {80.0, 1.05, 2.0, 3.05, true}}});
    BatchOutcome bad;
    bad.dataFile = "b.qx6d";
    bad.started = true;
    bad.status = 1;
    bad.failure = "b.qx6d, line 3: record 4\nsecond line";
    const std::string expected =
        "data_file,status,failure,method,method_name,loading,penetration,skin_friction,"
        "end_bearing_or_self_weight,ultimate_capacity,plug_controlled,length_unit,force_unit\r\n"
        // 500.25 is exact in binary: a tie, to even as the report rounds (500.2).
        "\"site A, pile \"\"7\"\".qx6d\",ok,,4,API RP-2A,tension,80.00,500.2,-12.0,488.2,0,ft,kips\r\n"
        // The last row of a table is the tip; 1.05 is 1.0500000000000000444 in binary.
        "\"site A, pile \"\"7\"\".qx6d\",ok,,1,FHWA,tension,80.00,1.1,2.0,3.0,1,ft,kips\r\n"
        "b.qx6d,FAILED,\"b.qx6d, line 3: record 4\nsecond line\",,,,,,,,,,\r\n";
    EXPECT_EQ(summaryCsv({good, bad}), expected);
}

// Fields of a CSV text after RFC 4180.
std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& field = rows.back().back();
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            rows.emplace_back(1);
        } else {
            field += c;
        }
    }
    if (rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
    return rows;
}

std::string trimmed(std::string s) {
    const auto first = s.find_first_not_of(' ');
    const auto last = s.find_last_not_of(' ');
    return first == std::string::npos ? "" : s.substr(first, last - first + 1);
}

struct TableRow {
    std::string penetration, friction, tip, ultimate;
    bool plugged = false;
};

// The last row of a method's table in a report: 11X F7.2, 6X F8.1, 6X F8.1,
// "*" or a blank, 3X, F9.1.
std::optional<TableRow> lastTableRow(const std::string& report, const std::string& title) {
    const auto at = report.find(title + "\n");
    if (at == std::string::npos) return std::nullopt;
    std::istringstream in(report.substr(at));
    std::string line;
    std::optional<TableRow> last;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        if (lines <= 6) continue; // title, stars, empty, two headings, units
        if (line.size() < 59) break;
        last = TableRow{trimmed(line.substr(11, 7)), trimmed(line.substr(24, 8)),
                        trimmed(line.substr(38, 8)), trimmed(line.substr(50, 9)),
                        line[46] == '*'};
    }
    return last;
}

TEST(QuvexCommand, SummaryHoldsTheTipOfEveryReportedMethodAsTheReportsShowIt) {
    const std::string dir = freshFolder("summary");
    auto files = copyExamples(dir);
    ASSERT_EQ(files.size(), 3u);
    std::ofstream(dir + "/refused.qx6d") << "title only\n";
    files.insert(files.begin() + 1, dir + "/refused.qx6d");
    std::string args = "run -j 2 --time 2014-03-05T09:07:03 --summary '" + dir + "/all.csv'";
    for (const std::string& f : files)
        args += " '" + f + "'";
    const Command c = quvex(args);
    EXPECT_EQ(c.status, 1) << c.output; // one file refused
    EXPECT_FALSE(fs::exists(dir + "/all.csv.part" + std::to_string(::getpid())));
    const auto rows = parseCsv(readFile(dir + "/all.csv"));
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{
                           "data_file", "status", "failure", "method", "method_name", "loading",
                           "penetration", "skin_friction", "end_bearing_or_self_weight",
                           "ultimate_capacity", "plug_controlled", "length_unit", "force_unit"}));
    const std::map<std::string, std::string> titles = {
        {"1", "*  FED. HWY. METHOD  *"},
        {"2", "* ARMY CORPS METHOD  *"},
        {"3", "*  LAMBDA 2 METHOD   *"},
        {"4", "*  API RP-2A (1994)  *"},
        {"5", "* GENERAL METHOD *"},
        {"6", "*  NORWEGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD   *"},
        {"7", "*  IMPERIAL COLLEGE (MTD) METHOD  *"},
        {"8", "*    FUGRO 2004 (FUGRO) METHOD    *"},
        {"9", "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *"}};
    std::vector<std::string> order; // data files in row order
    std::size_t checked = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        ASSERT_EQ(row.size(), 13u) << "row " << r;
        if (order.empty() || order.back() != row[0]) order.push_back(row[0]);
        if (row[0] == dir + "/refused.qx6d") {
            EXPECT_EQ(row[1], "FAILED");
            EXPECT_THAT(row[2], HasSubstr("refused.qx6d, line 1: record 2 (designer)"));
            for (std::size_t f = 3; f < 13; ++f)
                EXPECT_EQ(row[f], "") << "field " << f;
            continue;
        }
        EXPECT_EQ(row[1], "ok");
        EXPECT_EQ(row[2], "");
        EXPECT_EQ(row[5], "compression");
        const std::string report = readFile(filesFor(row[0]).report);
        const bool si = report.find("KN ") != std::string::npos || row[11] == "m";
        EXPECT_EQ(row[11], si ? "m" : "ft");
        EXPECT_EQ(row[12], si ? "kN" : "kips");
        ASSERT_TRUE(titles.count(row[3])) << row[3];
        const auto last = lastTableRow(report, titles.at(row[3]));
        ASSERT_TRUE(last) << row[0] << " method " << row[3];
        EXPECT_EQ(row[6], last->penetration) << row[0] << " " << row[4];
        EXPECT_EQ(row[7], last->friction) << row[0] << " " << row[4];
        EXPECT_EQ(row[8], last->tip) << row[0] << " " << row[4];
        EXPECT_EQ(row[9], last->ultimate) << row[0] << " " << row[4];
        EXPECT_EQ(row[10], last->plugged ? "1" : "0") << row[0] << " " << row[4];
        ++checked;
    }
    EXPECT_EQ(order, files); // rows keep the order of the files
    EXPECT_GE(checked, 3u);
}

TEST(QuvexCommand, SummaryNeverReplacesAnAnalysisFileAndIsWholeOrAbsent) {
    const std::string dir = freshFolder("summary-safe");
    const auto files = copyExamples(dir);
    const std::string before = readFile(files[0]);
    for (const std::string& target : {files[0], filesFor(files[0]).report}) {
        const Command c = quvex("run --summary '" + target + "' '" + files[0] + "'");
        EXPECT_EQ(c.status, 2) << c.output;
        EXPECT_THAT(c.output, HasSubstr("would replace the analysis file"));
    }
    EXPECT_EQ(readFile(files[0]), before);
    // A folder that does not exist: the runs go through, the summary is not
    // written and the command says so.
    const Command c = quvex("run --summary '" + dir + "/no/such/folder.csv' '" + files[0] + "'");
    EXPECT_EQ(c.status, 1);
    EXPECT_THAT(c.output, HasSubstr("the summary was not written: cannot create a temporary file for " +
                                    dir + "/no/such/folder.csv in " + dir +
                                    "/no/such: No such file or directory"));
    EXPECT_THAT(c.output, HasSubstr("ok      " + filesFor(files[0]).report));
}

TEST(QuvexCommand, LinesKeepTheOrderOfTheFilesWithTwoJobs) {
    const std::string dir = freshFolder("order");
    const auto examples = copyExamples(dir);
    std::string args = "run -j 2 --time 2014-03-05T09:07:03";
    std::vector<std::string> reports;
    for (int round = 0; round < 3; ++round)
        for (const std::string& e : examples) {
            args += " '" + e + "'";
            reports.push_back(filesFor(e).report);
        }
    const Command c = quvex(args);
    EXPECT_EQ(c.status, 0) << c.output;
    std::vector<std::string> seen;
    std::istringstream in(c.output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("ok      ", 0) == 0) seen.push_back(line.substr(8));
    EXPECT_EQ(seen, reports);
    // Not a terminal: no counter.
    EXPECT_THAT(c.output, Not(HasSubstr(" files")));
}

// Runs quvex with standard error on a pseudo-terminal and standard output in
// a file; gives what the terminal received.
std::string quvexWithTerminalStderr(const std::vector<std::string>& args, const std::string& out) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return "no terminal";
    const std::string slave = ::ptsname(master);
    const pid_t child = ::fork();
    if (child == 0) {
        const int tty = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
        const int file = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (tty < 0 || file < 0) ::_exit(127);
        ::dup2(tty, STDERR_FILENO);
        ::dup2(file, STDOUT_FILENO);
        std::vector<char*> argv{const_cast<char*>(QUVEX_BIN)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(QUVEX_BIN, argv.data());
        ::_exit(127);
    }
    std::string seen;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n > 0) {
            seen.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break; // EIO once the child has closed the terminal
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(master);
    return seen;
}

// Whether a pseudo-terminal can be opened here, its terminal side included
// (a container without /dev/pts has none).
bool pseudoTerminalAvailable() {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) return false;
    bool ok = ::grantpt(master) == 0 && ::unlockpt(master) == 0;
    if (ok) {
        const char* name = ::ptsname(master);
        const int tty = name != nullptr ? ::open(name, O_RDWR | O_NOCTTY) : -1;
        ok = tty >= 0;
        if (tty >= 0) ::close(tty);
    }
    ::close(master);
    return ok;
}

TEST(QuvexCommand, CountsFinishedFilesOnATerminal) {
    if (!pseudoTerminalAvailable())
        GTEST_SKIP() << "no pseudo-terminal can be opened here (no /dev/pts)";
    const std::string dir = freshFolder("progress");
    const auto files = copyExamples(dir);
    std::vector<std::string> args{"run", "-j", "2", "--time", "2014-03-05T09:07:03"};
    args.insert(args.end(), files.begin(), files.end());
    const std::string terminal = quvexWithTerminalStderr(args, dir + "/out.txt");
    const std::string n = std::to_string(files.size());
    for (std::size_t done = 1; done <= files.size(); ++done)
        EXPECT_THAT(terminal, HasSubstr(std::to_string(done) + "/" + n + " files"));
    // The counter is blanked out at the end, and standard output has none of it.
    EXPECT_THAT(terminal, ::testing::EndsWith("\r         \r"));
    const std::string output = readFile(dir + "/out.txt");
    EXPECT_THAT(output, HasSubstr(n + " of " + n + " analyses completed"));
    EXPECT_THAT(output, Not(HasSubstr("/" + n + " files")));
    // One file: no counter at all.
    const std::string single =
        quvexWithTerminalStderr({"run", files[0]}, dir + "/single.txt");
    EXPECT_THAT(single, Not(HasSubstr("files")));
}


// A summary named through a link to the batch's folder is the report itself;
// a link that comes to name the report only once the run wrote it is caught
// when the summary is written. Either way the report stays the run's.
TEST(QuvexCommand, SummaryThroughALinkNeverReplacesTheReport) {
    const std::string dir = freshFolder("summary-link");
    const auto files = copyExamples(dir);
    const std::string report = filesFor(files[0]).report;
    const std::string reportName = fs::path(report).filename().string();
    fs::create_directory_symlink(".", dir + "/link");
    const Command viaFolder =
        quvex("run --summary '" + dir + "/link/" + reportName + "' '" + files[0] + "'");
    EXPECT_EQ(viaFolder.status, 2) << viaFolder.output;
    EXPECT_THAT(viaFolder.output, HasSubstr("would replace the analysis file " + report));
    EXPECT_FALSE(fs::exists(report)) << "refused before any run";

    fs::create_symlink(reportName, dir + "/table.csv");
    const Command viaFile = quvex("run --summary '" + dir + "/table.csv' '" + files[0] + "'");
    EXPECT_EQ(viaFile.status, 1) << viaFile.output;
    EXPECT_THAT(viaFile.output,
                HasSubstr("the summary was not written: it would replace the analysis file " + report));
    EXPECT_THAT(readFile(report), HasSubstr("COMPUTATION RESULT"));
    EXPECT_TRUE(fs::is_symlink(dir + "/table.csv"));
}

TEST(SummaryCsv, TextFieldsNeverStartAFormula) {
    BatchOutcome bad;
    bad.started = true;
    bad.status = 1;
    const char* const starts[] = {"=HYPERLINK(1)", "+1", "-2", "@SUM(A1)", "plain", "'quoted"};
    std::string rows;
    std::vector<BatchOutcome> outcomes;
    for (const char* text : starts) {
        bad.dataFile = std::string(text) + ".qx6d";
        bad.failure = text;
        outcomes.push_back(bad);
    }
    const std::string csv = summaryCsv(outcomes);
    EXPECT_THAT(csv, HasSubstr("\r\n'=HYPERLINK(1).qx6d,FAILED,'=HYPERLINK(1),,"));
    EXPECT_THAT(csv, HasSubstr("\r\n'+1.qx6d,FAILED,'+1,,"));
    EXPECT_THAT(csv, HasSubstr("\r\n'-2.qx6d,FAILED,'-2,,"));
    EXPECT_THAT(csv, HasSubstr("\r\n'@SUM(A1).qx6d,FAILED,'@SUM(A1),,"));
    EXPECT_THAT(csv, HasSubstr("\r\nplain.qx6d,FAILED,plain,,"));
    EXPECT_THAT(csv, HasSubstr("\r\n'quoted.qx6d,FAILED,'quoted,,"));
}

TEST(TerminalText, ControlCharactersAreShownEscaped) {
    struct Case {
        std::string text;
        bool keepLineBreaks;
        std::string shown;
    };
    const Case cases[] = {
        {"plain/path.qx6o", false, "plain/path.qx6o"},
        {"\x1b[2Jtitle", false, "\\x1B[2Jtitle"},
        {"a\nb\tc\rd", false, "a\\x0Ab\\x09c\\x0Dd"},
        {"a\nb\tc\rd", true, "a\nb\tc\\x0Dd"},
        {"del\x7f", false, "del\\x7F"},
        {"csi\xc2\x9b" "2J", false, "csi\\xC2\\x9B2J"},  // U+009B in UTF-8
        {"caf\xc3\xa9 \xc2\xa0", false, "caf\xc3\xa9 \xc2\xa0"}, // é and no-break space kept
        {std::string("nul\0x", 5), false, "nul\\x00x"},
    };
    for (const Case& c : cases) EXPECT_EQ(terminalSafe(c.text, c.keepLineBreaks), c.shown) << c.shown;
}

// A file name and a file's contents with escape sequences reach the terminal
// escaped: the runner prints no escape character.
TEST(QuvexCommand, EscapeSequencesFromFilesAreShownEscaped) {
    const std::string dir = freshFolder("escapes");
    const std::string data = dir + "/\x1b[2Jpile.qx6d";
    std::ofstream(data) << "title\ndesigner\njob\n1 \x1b]0;owned\x07 2 0\n";
    const Command c = quvex("run -v '" + data + "'");
    EXPECT_EQ(c.status, 1);
    EXPECT_THAT(c.output, HasSubstr("\\x1B[2Jpile.qx6o"));
    EXPECT_THAT(c.output, HasSubstr("\\x1B]0;owned\\x07"));
    EXPECT_EQ(c.output.find('\x1b'), std::string::npos) << c.output;
    EXPECT_EQ(c.output.find('\x07'), std::string::npos) << c.output;
}

// Names up to the file system's limit: a data file of 240 bytes is run and
// its report and plot data file of 240 bytes written beside it.
TEST(QuvexCommand, RunsADataFileWithA240ByteName) {
    const std::string dir = freshFolder("long-name");
    const auto files = copyExamples(dir);
    const std::string stem = dir + "/" + std::string(235, 'p');
    fs::copy_file(files[0], stem + ".qx6d");
    const Command c = quvex("run '" + stem + ".qx6d'");
    EXPECT_EQ(c.status, 0) << c.output;
    EXPECT_THAT(readFile(stem + ".qx6o"), HasSubstr("COMPUTATION RESULT"));
    EXPECT_FALSE(readFile(stem + ".qx6p").empty());
}

} // namespace
} // namespace quvex::cli

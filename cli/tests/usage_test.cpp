// The command line's contract, as a user meets it: status 0 for success and
// for --help and --version, 2 for a command line that cannot be used, with a
// message that names the subcommand and the word or option at fault.  (Status
// 1, a refused analysis or file, is tested with each subcommand.)
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const fs::path& scratch() {
    static const fs::path dir = [] {
        const fs::path d =
            fs::temp_directory_path() / ("quvex-usage-" + std::to_string(::getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        fs::copy_file(std::string(QUVEX_EXAMPLES) + "/steel-pipe-sand-clay.qx6d", d / "pile.qx6d");
        return d;
    }();
    return dir;
}

// Runs `quvex ARGS` in the scratch folder.
Outcome quvex(const std::string& args) {
    const fs::path out = scratch() / "stdout.txt", err = scratch() / "stderr.txt";
    const std::string command = "cd '" + scratch().string() + "' && '" + QUVEX_BIN + "' " + args +
                                " > '" + out.string() + "' 2> '" + err.string() + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(out), readFile(err)};
}

struct Usage {
    const char* name;
    std::string args;
    std::string message; // on standard error
};

void PrintTo(const Usage& u, std::ostream* os) {
    *os << u.name;
}

class UsageError : public testing::TestWithParam<Usage> {};

TEST_P(UsageError, endsWithStatusTwoNamingTheCulprit) {
    const Usage& u = GetParam();
    const Outcome o = quvex(u.args);
    EXPECT_EQ(o.status, 2) << o.err;
    EXPECT_THAT(o.err, HasSubstr(u.message));
    EXPECT_EQ(o.out, "");
    // Nothing was analysed or written.
    EXPECT_FALSE(fs::exists(scratch() / "pile.qx6o"));
    EXPECT_FALSE(fs::exists(scratch() / "out.png"));
    EXPECT_FALSE(fs::exists(scratch() / "pile.cpt"));
}

std::vector<Usage> usageErrors() {
    std::vector<Usage> cases{
        {"noCommand", "", "quvex: a command is required: run, cpt"},
        {"unknownCommand", "frob pile.qx6d",
         "quvex: unknown command \"frob\"; the commands are run, cpt"},
        {"unknownTopOption", "--frob", "quvex: unknown option \"--frob\""},
        {"runWithoutFile", "run", "quvex run: files is required"},
        {"runZeroJobs", "run -j 0 pile.qx6d", "quvex run: --jobs: Value 0 not in range 1 to 256"},
        {"runJobsNotANumber", "run -j two pile.qx6d",
         "quvex run: --jobs: Value two not in range 1 to 256"},
        {"runUnknownOption", "run --frob pile.qx6d",
         "quvex run: The following argument was not expected: --frob"},
        {"runMalformedTime", "run --time 5.3.2014 pile.qx6d",
         "--time must look like 2014-03-05T09:07:03, not \"5.3.2014\""},
        {"runSummaryOverData", "run --summary pile.qx6d pile.qx6d",
         "would replace the analysis file pile.qx6d"},
        {"cptWithoutCommand", "cpt", "quvex cpt: a command is required: list, import"},
        {"cptUnknownCommand", "cpt frob x.ags",
         "quvex cpt: unknown command \"frob\"; the commands are list, import"},
        {"cptListWithoutFile", "cpt list", "quvex cpt list: file is required"},
        {"cptImportUnknownUnits", "cpt import x.ags --units metric --out pile.cpt",
         "quvex cpt import: --units: metric not in {english,si}"},
        {"cptImportWithoutOut", "cpt import x.ags --units si",
         "quvex cpt import: --out is required"},
        {"cptImportUnknownResistance", "cpt import x.ags --units si --use qx --out pile.cpt",
         "quvex cpt import: --use: qx not in {qc,qt}"},
    };
#ifdef QUVEX_WITH_PLOT
    const std::vector<Usage> drawn{
        {"plotTooWide", "plot pile.qx6p -g combined -o out.png --width 101",
         "quvex plot: --width: must be 1 to 100 inches, not \"101\""},
        {"plotDpiNotANumber", "plot pile.qx6p -g combined -o out.png --dpi high",
         "quvex plot: --dpi: Value high not in range 10 to 2400"},
        {"plotUnknownGraph", "plot pile.qx6p -g capacity -o out.png",
         "quvex plot: --graph: unknown graph \"capacity\""},
        {"plotUnknownFormat", "plot pile.qx6p -g combined -o out.gif",
         "quvex plot: --out: \"out.gif\": the output must end in .png, .bmp, .svg, .pdf or .csv"},
        {"plotWithoutGraph", "plot pile.qx6p -o out.png", "quvex plot: --graph is required"},
        {"exportUnknownPaper", "export pile.qx6d --paper a3",
         "quvex export: --paper: a3 not in {a4,letter}"},
        {"exportUnknownOption", "export pile.qx6d --word out.docx",
         "quvex export: The following arguments were not expected"},
        {"exportTwoFiles", "export pile.qx6d other.qx6d",
         "quvex export: The following argument was not expected: other.qx6d"},
    };
    cases.insert(cases.end(), drawn.begin(), drawn.end());
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, UsageError, testing::ValuesIn(usageErrors()),
                         [](const testing::TestParamInfo<Usage>& info) {
                             return std::string(info.param.name);
                         });

// --help and --version on every command, on standard output with status 0.
class HelpAndVersion : public testing::TestWithParam<std::string> {};

TEST_P(HelpAndVersion, printOnStandardOutputWithStatusZero) {
    const std::string& command = GetParam();
    const Outcome version = quvex(command + " --version");
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, "quvex 2014.6.9\n");
    const Outcome help = quvex(command + " --help");
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_THAT(help.out, HasSubstr("Usage: quvex" + (command.empty() ? "" : " " + command)));
    EXPECT_EQ(help.err, "");
}

std::vector<std::string> commands() {
    std::vector<std::string> all{"", "run", "cpt", "cpt list", "cpt import"};
#ifdef QUVEX_WITH_PLOT
    all.insert(all.end(), {"plot", "export"});
#endif
    return all;
}

INSTANTIATE_TEST_SUITE_P(Commands, HelpAndVersion, testing::ValuesIn(commands()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.empty() ? "quvex" : info.param;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

TEST(RunHelp, showsTheDefaultNumberOfJobsAndTheStatuses) {
    const Outcome help = quvex("run --help");
    EXPECT_THAT(help.out, HasSubstr("(default 1)"));
    const Outcome top = quvex("--help");
    EXPECT_THAT(top.out,
                HasSubstr("1 when an analysis or a file was refused, 2 for a command line"));
}

} // namespace

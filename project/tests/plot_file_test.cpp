// The one reader of the plot data file: hand-made files in the engine's
// layout, damaged ones refused at their line and item, the counts the engine
// can write accepted and those beyond refused, and a real run of the longest
// pile with the most curves read back.
#include <quvex/project/plot_file.hpp>

#include "plot_file_text.hpp"

#include <quvex/engine.hpp>
#include <quvex/format_limits.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quvex::project {
namespace {

namespace fs = std::filesystem;

using PlotText = test::PlotFileText;

// Lines of the hand-made file: 1 header, blocks x rows, then the t-z section.
int tzCountLine(const PlotText& p) {
    return 2 + p.k * p.n;
}

PlotData readOk(const std::string& text) {
    Expected<PlotData> read = readPlotText(text, "pile.qx6p");
    if (!read) ADD_FAILURE() << read.error().text();
    return read ? *read : PlotData{};
}

TEST(PlotFile, readsEverySectionIntoItsPlace) {
    PlotText file;
    file.extraCurves = 1;
    const PlotData d = readOk(file.Text());
    EXPECT_EQ(d.unitSystem, 1);
    EXPECT_EQ(d.transferMethod, 1);
    EXPECT_EQ(d.rowsPerBlock, 3);
    ASSERT_EQ(d.methodBlocks.size(), 2u);
    const PlotCapacityRow& row = d.methodBlocks[1][2];
    EXPECT_EQ(row.penetration, 20.0);
    EXPECT_EQ(row.skinFriction, 102.0);
    EXPECT_EQ(row.tip, 202.0);
    EXPECT_EQ(row.ultimate, 302.0);
    EXPECT_EQ(row.unitSkinFriction, 0.12);

    ASSERT_EQ(d.tzCurves.size(), 2u);
    EXPECT_EQ(d.tzCurves[1].number, 2);
    EXPECT_EQ(d.tzCurves[1].depth, 15.0);
    EXPECT_EQ(d.tzCurves[1].points[9].t, 19.0);
    EXPECT_EQ(d.tzCurves[1].points[9].z, 0.09);

    EXPECT_EQ(d.loadDistribution[8].size(), 3u);
    EXPECT_EQ(d.loadDistribution[8][2].depth, 20.0);
    EXPECT_EQ(d.loadDistribution[8][2].load, 802.0);
    EXPECT_EQ(d.loadDistribution[8][2].movement, 0.008);
    EXPECT_EQ(d.loadSettlement[2].load, 30.0);
    EXPECT_EQ(d.loadSettlement[2].settlement, 0.3);
    EXPECT_EQ(d.loadSettlement[2].tipLoad, 3.0);
    EXPECT_EQ(d.loadSettlement[2].tipMovement, 0.03);

    EXPECT_TRUE(d.hasExtraTzCurves);
    ASSERT_EQ(d.extraTzCurves.size(), 1u);
    EXPECT_EQ(d.extraTzCurves[0].depth, 5.0);

    // 1 header + 6 rows; 1 + 2 x 11 t-z lines; 27 distribution lines; 9 rows.
    EXPECT_EQ(d.firstLine.tzCurves, 8);
    EXPECT_EQ(d.firstLine.loadDistribution, 31);
    EXPECT_EQ(d.firstLine.loadSettlement, 58);
    EXPECT_EQ(d.firstLine.extraTzCurves, 67);
}

TEST(PlotFile, theLastSectionIsThereOnlyWhenTheRunAskedForIt) {
    PlotText file;
    PlotData d = readOk(file.Text());
    EXPECT_FALSE(d.hasExtraTzCurves);
    EXPECT_EQ(d.firstLine.extraTzCurves, 0);
    file.extraCurves = 0; // every depth asked for lay outside the soil
    d = readOk(file.Text());
    EXPECT_TRUE(d.hasExtraTzCurves);
    EXPECT_TRUE(d.extraTzCurves.empty());
    // Line ends are blanks to the reader; Windows line ends too.
    std::string crlf;
    for (char c : file.Text())
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(readOk(crlf).loadSettlement[8].tipMovement, 0.09);
}

// A file beyond repair names the file, the line and the place of the word on
// its line, and says what was expected there.
TEST(PlotFile, aDamagedFileIsRefusedAtItsLineAndItem) {
    struct Case {
        const char* what;
        std::string text;
        int line, item;
        const char* message;
    };
    const PlotText good;
    const std::string text = good.Text();
    const int tzLine = tzCountLine(good); // 8
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    auto cut = [&](int lines) {
        std::size_t at = 0;
        for (int i = 0; i < lines; ++i)
            at = text.find('\n', at) + 1;
        return text.substr(0, at);
    };
    const Case cases[] = {
        {"empty (a stopped run)", "", 0, 0, "the file holds no results"},
        {"blanks only", " \n\n", 0, 0, "the file holds no results"},
        {"eleven method blocks", " 11 3 1 4\n", 1, 1,
         "the number of method blocks must be from 0 to 10, found 11"},
        {"no rows", " 2 0 1 4\n", 1, 2,
         "the number of rows of a method block must be from 1 to 501"},
        {"rows beyond the engine's", " 2 502 1 4\n", 1, 2, "must be from 1 to 501, found 502"},
        {"a count in a real's dress", " 2 3.0 1 4\n", 1, 2,
         "must be a whole number, found \"3.0\""},
        {"unit system 3", " 2 3 3 4\n", 1, 3, "the unit system must be from 1 to 2"},
        {"method 11", " 2 3 1 11\n", 1, 4,
         "the method of the unit load transfers must be from 1 to 10"},
        {"a word that is no number", replaced("   10.00       1.0", "   10.00       x"), 3, 2,
         "the skin friction of row 2 of method block 1 must be a number, found \"x\""},
        {"infinity", replaced("   10.00       1.0", "   10.00       inf"), 3, 2,
         "must be a number, found \"inf\""},
        {"t-z curves beyond the engine's", replaced("\n 2\n", "\n 238\n"), tzLine, 1,
         "the number of t-z curves must be from 0 to 237, found 238"},
        {"a count past every integer", replaced("\n 2\n", "\n 99999999999999999999\n"), tzLine, 1,
         "the number of t-z curves must be a whole number"},
        {"a curve of 11 points", replaced("    1         10", "    1         11"), tzLine + 1, 2,
         "the number of points of t-z curve 1 must be from 10 to 10, found 11"},
        {"cut after the t-z curves", cut(tzLine + 22), tzLine + 23, 0,
         "the file ends after line 30, before a segment depth of the load distribution 1"},
        {"a load-settlement value missing", cut(66).substr(0, cut(66).size() - 17) + "\n", 67, 0,
         "the file ends after line 66, before a tip movement of the load-settlement curve"},
        {"a word after the last section", text + " 0\n 7\n", 68, 1,
         "nothing follows the last section, found \"7\""},
    };
    for (const Case& c : cases) {
        const Expected<PlotData> read = readPlotText(c.text, "pile.qx6p");
        ASSERT_FALSE(read) << c.what;
        const Error& e = read.error();
        EXPECT_EQ(e.file, "pile.qx6p") << c.what;
        EXPECT_EQ(e.line, c.line) << c.what << ": " << e.text();
        EXPECT_EQ(e.item, c.item) << c.what << ": " << e.text();
        EXPECT_NE(e.message.find(c.message), std::string::npos) << c.what << ": " << e.text();
    }
}

// The bounds are the most the engine writes: 10 methods, 501 rows (500
// segments), 237 t-z curves (79 soil intervals) and 100 extra depths.
TEST(PlotFile, countsUpToTheEnginesMostAreRead) {
    PlotText file;
    file.k = format::kMethodCount;
    file.n = format::kMaxPlotRows;
    file.tzCurves = format::kMaxPlotTzCurves;
    file.extraCurves = format::kMaxPlotExtraTzCurves;
    static_assert(format::kMaxPlotRows == 501 && format::kMaxPlotTzCurves == 237 &&
                  format::kMaxPlotExtraTzCurves == 100);
    const PlotData d = readOk(file.Text());
    EXPECT_EQ(d.methodBlocks.size(), 10u);
    EXPECT_EQ(d.methodBlocks[9].size(), 501u);
    EXPECT_EQ(d.tzCurves.size(), 237u);
    EXPECT_EQ(d.loadDistribution[8].size(), 501u);
    EXPECT_EQ(d.extraTzCurves.size(), 100u);

    file.extraCurves = format::kMaxPlotExtraTzCurves + 1;
    const Expected<PlotData> read = readPlotText(file.Text(), "pile.qx6p");
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().message.find("t-z curves at the depths asked for must be from 0 to 100"),
              std::string::npos)
        << read.error().text();
}

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The longest pile the engine cuts (0.2 ft increments in a 100 ft profile, 500
// segments), 80 soil points 1.25 ft apart, 100 extra depths and every method:
// 99.5 ft embedded gives trunc(99.5 / 0.2) + 1 = 498 rows, 79 intervals 237
// t-z curves.
TEST(PlotFile, aRealRunOfTheLongestPileWithTheMostCurvesIsRead) {
    const std::string data = fileText(fs::path(QUVEX_FIXTURES) / "longest-pile-most-curves.qx6d");
    RunRequest request;
    request.files = {"longest.qx6d", "longest.qx6o", "longest.qx6p", ""};
    OutputTexts out;
    std::ostringstream console;
    const RunResult run = runAnalysisInMemory(request, {data, std::nullopt}, out, console);
    ASSERT_EQ(run.status, 0) << run.failure;

    const PlotData d = readOk(out.plot);
    EXPECT_EQ(d.methodBlocks.size(), 10u);
    EXPECT_EQ(d.rowsPerBlock, 498);
    EXPECT_EQ(d.methodBlocks[0].back().penetration, 99.4);
    ASSERT_EQ(d.tzCurves.size(), 237u);
    for (std::size_t c = 0; c < d.tzCurves.size(); ++c)
        EXPECT_EQ(d.tzCurves[c].number, static_cast<int>(c) + 1);
    EXPECT_EQ(d.tzCurves.front().depth, 0.0);
    EXPECT_EQ(d.loadDistribution[0].size(), 498u);
    EXPECT_EQ(d.extraTzCurves.size(), 100u);
    EXPECT_EQ(d.extraTzCurves.back().depth, 98.51);
}

// Every file a fuzzer once broke a reader with and the seeds: no crash, and
// the whole files of real runs (.qx6p) read.
TEST(PlotFile, theFuzzRegressionsAndSeeds) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(QUVEX_PLOT_REGRESSIONS)) {
        ++files;
        const Expected<PlotData> read = readPlotText(fileText(entry.path()), "fuzz");
        if (entry.path().extension() == ".qx6p") {
            EXPECT_TRUE(read) << entry.path() << ": " << read.error().text();
        }
    }
    EXPECT_GT(files, 0);
}

TEST(PlotFile, aFileThatCannotBeReadIsNamed) {
    const Expected<PlotData> read = readPlotFile("/nonexistent/pile.qx6p");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().file, "/nonexistent/pile.qx6p");
    EXPECT_NE(read.error().message.find("cannot be opened"), std::string::npos)
        << read.error().text();
}

} // namespace
} // namespace quvex::project

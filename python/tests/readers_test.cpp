// The reader of a run's plot data text on hand-made texts and on every input
// a fuzzer once broke it with.
#include "plot_sections.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quvex::python {
namespace {

// One method of two rows, one t-z curve, one segment, the settlement rows.
std::string smallPlotText(const std::string& tzCount = "1") {
    std::string t = " 1 2 1 4\n";
    t += "     0.00       0.0       1.0        1.0      0.000\n";
    t += "    10.00      20.0       5.0       25.0      0.500\n";
    t += " " + tzCount + "\n";
    t += "            1         10      0.5000E+01\n";
    for (int j = 0; j < 10; ++j)
        t += "                                         0." + std::to_string(j) +
             "000E+01     0.1000E+01\n";
    for (int c = 1; c <= 9; ++c)
        t += "   0.600E+01   0." + std::to_string(c) + "00E+02   0.100E-02\n";
    for (int j = 1; j <= 9; ++j)
        t += "       0." + std::to_string(j) +
             "000E+02      0.1000E+00      0.5000E+01"
             "      0.2000E-01\n";
    return t;
}

TEST(PlotSections, readsEachSectionWithItsCounts) {
    const PlotSections s = readPlotSections(smallPlotText());
    ASSERT_EQ(s.tzCurves.size(), 10u);
    EXPECT_EQ(s.tzCurves[3].curve, 1);
    EXPECT_DOUBLE_EQ(s.tzCurves[3].depth, 5.0);
    EXPECT_DOUBLE_EQ(s.tzCurves[3].t, 3.0); // 0.3000E+01
    EXPECT_DOUBLE_EQ(s.tzCurves[3].z, 1.0);
    ASSERT_EQ(s.loadDistribution.size(), 9u);
    EXPECT_EQ(s.loadDistribution[8].tipMovementCase, 9);
    EXPECT_DOUBLE_EQ(s.loadDistribution[8].load, 90.0);
    ASSERT_EQ(s.loadSettlement.size(), 9u);
    EXPECT_DOUBLE_EQ(s.loadSettlement[2].load, 30.0);
    EXPECT_DOUBLE_EQ(s.loadSettlement[2].tipMovement, 0.02);
    EXPECT_TRUE(s.extraTzCurves.empty());
}

TEST(PlotSections, refusesCountsThatAreNotWholeNumbersInRange) {
    const std::pair<std::string, std::string> cases[] = {
        {" 1.5 2 1 4\n", "the number of methods"},
        {" 1 600 1 4\n", "the number of rows"},
        {smallPlotText("1e14"), "the number of t-z curves"},
        {smallPlotText("-1"), "the number of t-z curves"},
        // A second curve would take the load distribution for its points.
        {smallPlotText("2"), "line 17: 2 values expected, found 3"},
        {smallPlotText("x"), "line 4: a value is not a number"},
    };
    for (const auto& [text, reason] : cases) {
        try {
            readPlotSections(text);
            ADD_FAILURE() << "accepted: " << reason;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
}

TEST(FuzzRegressions, thePlotDataReaderBreaksOnNoInputThatOnceBrokeIt) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QUVEX_PYTHON_REGRESSIONS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        ++files;
        try {
            readPlotSections(text.str());
        } catch (const std::runtime_error&) {
        }
    }
    EXPECT_GT(files, 0);
}

} // namespace
} // namespace quvex::python

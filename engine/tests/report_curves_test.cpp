// The Q-w curve read back out of a report: the ten printed points with their
// texts, a report without the section, and a damaged section refused with its
// line.
#include <quvex/report_curves.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quvex {
namespace {

// The section as the engine prints it: E18.4 load, E19.4 movement; the
// first point stands on line 8.
const std::string kHead = "\n\n\n        TIP   LOAD        TIP MOVEMENT\n"
                          "            KIP               IN.\n\n";
const std::vector<std::string> kPoints{
    "        0.0000E+00         0.0000E+00", "        0.1335E+02         0.1200E-01",
    "        0.2670E+02         0.2400E-01", "        0.5341E+02         0.4800E-01",
    "        0.1068E+03         0.3120E+00", "        0.1602E+03         0.1008E+01",
    "        0.1923E+03         0.1752E+01", "        0.2136E+03         0.2400E+01",
    "        0.2136E+03         0.3600E+01", "        0.2136E+03         0.4800E+01"};

std::string Section(std::vector<std::string> points) {
    std::string text = "          T-Z CURVE   NO. OF\n" + kHead;
    for (const std::string& p : points) text += p + "\n";
    return text + "\n\n\n                      LOAD VERSUS SETTLEMENT CURVE\n";
}

TEST(ReportQwCurve, theTenPrintedPointsAreReadWithTheirTexts) {
    const QwCurveRead read = readReportQwCurve(Section(kPoints));
    ASSERT_TRUE(read.found);
    ASSERT_TRUE(read.error.empty()) << read.error;
    ASSERT_EQ(read.points.size(), 10u);
    EXPECT_EQ(read.loadUnit, "KIP");
    EXPECT_EQ(read.movementUnit, "IN.");
    EXPECT_DOUBLE_EQ(read.points[1].load, 13.35);
    EXPECT_DOUBLE_EQ(read.points[1].movement, 0.012);
    EXPECT_DOUBLE_EQ(read.points[9].load, 213.6);
    EXPECT_DOUBLE_EQ(read.points[9].movement, 4.8);
    EXPECT_EQ(read.points[9].loadText, "0.2136E+03");
}

TEST(ReportQwCurve, windowsLineEndsReadAlike) {
    std::string crlf;
    for (char c : Section(kPoints)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const QwCurveRead read = readReportQwCurve(crlf);
    ASSERT_TRUE(read.error.empty()) << read.error;
    EXPECT_EQ(read.points.size(), 10u);
}

TEST(ReportQwCurve, aReportWithoutTheSectionHasNoCurveAndNoError) {
    const QwCurveRead read = readReportQwCurve("          COMPUTATION DOES NOT PROCEED\n");
    EXPECT_FALSE(read.found);
    EXPECT_TRUE(read.error.empty());
    EXPECT_TRUE(read.points.empty());
}

TEST(ReportQwCurve, aDamagedSectionIsRefusedWithItsLine) {
    struct Case {
        const char* name;
        std::vector<std::string> points;
        const char* error;
    };
    auto with = [](std::size_t at, const std::string& line) {
        std::vector<std::string> p = kPoints;
        p[at] = line;
        return p;
    };
    const std::vector<std::string> cut(kPoints.begin(), kPoints.begin() + 4);
    const std::vector<Case> cases{
        {"cut short", cut, "line 12: the Q-w curve ends after 4 of its 10 points"},
        {"not a number", with(2, "        0.2670E+02         abc"),
         "line 10: a point of the Q-w curve cannot be read"},
        {"not finite", with(3, "        NaN         0.4800E-01"),
         "line 11: a point of the Q-w curve cannot be read"},
        {"one field", with(0, "        0.0000E+00"),
         "line 8: a point of the Q-w curve cannot be read"},
        {"three fields", with(0, "        0.0 0.0 0.0"),
         "line 8: a point of the Q-w curve cannot be read"},
        {"overflow", with(5, "        1E400         0.1008E+01"),
         "line 13: a point of the Q-w curve cannot be read"},
    };
    for (const Case& c : cases) {
        const QwCurveRead read = readReportQwCurve(Section(c.points));
        EXPECT_TRUE(read.found) << c.name;
        EXPECT_EQ(read.error, c.error) << c.name;
        EXPECT_TRUE(read.points.empty()) << c.name;
    }
}

} // namespace
} // namespace quvex

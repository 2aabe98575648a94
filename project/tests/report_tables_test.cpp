// Reading the capacity tables and messages back out of a report: every
// number's text exactly as printed, the plug marks, the tension headings, and
// a damaged report refused with its file and line.
#include <quvex/project/report_tables.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace quvex::package {
namespace {

// A table row in the report's layout: 11X, F7.2, 6X, F8.1, 6X, F8.1, the
// plug mark or a blank, 3X, F9.1.
std::string Row(double pen, double skin, double tip, bool plug, double ult) {
    char line[128];
    std::snprintf(line, sizeof line, "%11s%7.2f%6s%8.1f%6s%8.1f%c%3s%9.1f\n", "", pen, "", skin, "",
                  tip, plug ? '*' : ' ', "", ult);
    return line;
}

std::string Box(const std::string& title, int indent) {
    const std::string pad(static_cast<std::size_t>(indent), ' ');
    const std::string stars(title.size(), '*');
    return "\n\n\n" + pad + stars + "\n" + pad + title + "\n" + pad + stars + "\n\n";
}

std::string Headings(bool selfWeight) {
    return std::string("             PILE       TOTAL SKIN       ") +
           (selfWeight ? "SELF      ULTIMATE\n" : "END       ULTIMATE\n") +
           "          PENETRATION   FRICTION       " +
           (selfWeight ? "WEIGHT     CAPACITY\n" : "BEARING     CAPACITY\n") +
           "              FT.          KIP           KIP          KIP\n";
}

const std::string kEcho =
    "          DESIGNER   : J. Moreno\n\n"
    "          * MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING \n"
    "            WERE SET TO BE 0.10E+08 BECAUSE THE USER DOES NOT \n"
    "            PLAN TO LIMIT THE COMPUTED DATA.\n\n";
const std::string kResults = "\n\n\n1\n" + std::string(10, ' ') + std::string(22, '*') + "\n" +
                             std::string(10, ' ') + "* COMPUTATION RESULT *\n" +
                             std::string(10, ' ') + std::string(22, '*') + "\n";
const std::string kNotes =
    "\n\n            NOTES:\n"
    "            - AN ASTERISK IS PLACED IN THE END-BEARING COLUMN\n"
    "              IF THE TIP RESISTANCE IS CONTROLLED BY THE FRICTION\n"
    "              OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE.\n";
const std::string kSettlement =
    "\n\n                *************************************************\n"
    "                * COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *\n"
    "                * CURVES FOR AXIAL LOADING                      *\n"
    "                *************************************************\n"
    "        T-Z CURVE   NO. OF   DEPTH TO CURVE\n";

std::string TwoMethods() {
    return kEcho + kResults + Box("*  FED. HWY. METHOD  *", 28) + Headings(false) +
           Row(0, 0, 0.9, true, 0.9) + Row(40, 92.1, 48.8, false, 140.9) +
           Row(80, 350.3, 265.5, true, 615.9) +
           "\n WARNING - h/R SHOULD BE GREATER THAN 8.\n" +
           Box("*  IMPERIAL COLLEGE (MTD) METHOD  *", 20) + Headings(false) +
           Row(0, 0, 0, false, 0) + Row(48, 26129.7, 8946.2, true, 35075.9) + kNotes + kSettlement;
}

TEST(ReportTables, everyMethodTableIsReadWithItsNumbersAsPrinted) {
    const TReportRead read = ReadReport(TwoMethods(), "pile.qx6o");
    ASSERT_TRUE(read.Ok) << read.Error;
    ASSERT_EQ(read.Content.Methods.size(), 2u);
    const TReportMethod& fhwa = read.Content.Methods[0];
    EXPECT_EQ(fhwa.Method, 1);
    EXPECT_EQ(fhwa.Title, "FED. HWY. METHOD");
    EXPECT_FALSE(fhwa.SelfWeight);
    EXPECT_EQ(fhwa.LengthUnit, "FT.");
    EXPECT_EQ(fhwa.ForceUnit, "KIP");
    ASSERT_EQ(fhwa.Rows.size(), 3u);
    EXPECT_EQ(fhwa.Rows[2].Penetration, "80.00");
    EXPECT_EQ(fhwa.Rows[2].SkinFriction, "350.3");
    EXPECT_EQ(fhwa.Rows[2].Tip, "265.5");
    EXPECT_EQ(fhwa.Rows[2].Ultimate, "615.9");
    EXPECT_TRUE(fhwa.Rows[2].Plugged);
    EXPECT_FALSE(fhwa.Rows[1].Plugged);
    const TReportMethod& mtd = read.Content.Methods[1];
    EXPECT_EQ(mtd.Method, 7);
    ASSERT_EQ(mtd.Rows.size(), 2u);
    EXPECT_EQ(mtd.Rows[1].Ultimate, "35075.9");
}

// Reports written before every table ended at the pile tip: the FHWA, USACE
// and revised Lambda tables stop on the print interval and one unlabelled
// line under the Lambda table carries the tip of all three (5X, F6.1, then
// per method F7.1, F7.1 "*" or F8.1, F8.1); the NGI title had its old spelling.
TEST(ReportTables, reportsOfTheEarlierLayoutAreReadWithTheirTipRows) {
    char tipLine[128];
    std::snprintf(tipLine, sizeof tipLine, "%5s%6.1f%7.1f%7.1f*%8.1f%7.1f%8.1f%8.1f%7.1f%7.1f*%8.1f\n",
                  "", 59.5, 282.5, 156.6, 439.1, 257.1, 170.5, 427.6, 301.2, 150.0, 451.2);
    const std::string text =
        kEcho + kResults + Box("*  FED. HWY. METHOD  *", 28) + Headings(false) +
        Row(0, 0, 0.9, true, 0.9) + Row(58, 277.9, 151.4, true, 429.3) +
        Box("* ARMY CORPS METHOD  *", 28) + Headings(false) + Row(0, 0, 1.0, false, 1.0) +
        Row(58, 250.0, 160.0, false, 410.0) + Box("*  LAMBDA 2 METHOD   *", 28) +
        Headings(false) + Row(0, 0, 1.1, false, 1.1) + Row(58, 295.0, 148.0, true, 443.0) +
        tipLine + Box("*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *", 10) +
        Headings(false) + Row(0, 0, 0, false, 0) + Row(59.5, 100.0, 50.0, false, 150.0) + kNotes +
        kSettlement;
    const TReportRead read = ReadReport(text, "old.qx6o");
    ASSERT_TRUE(read.Ok) << read.Error;
    ASSERT_EQ(read.Content.Methods.size(), 4u);
    struct Tip {
        const char* skin;
        const char* tip;
        bool plugged;
        const char* ultimate;
    };
    const Tip expected[] = {{"282.5", "156.6", true, "439.1"},
                            {"257.1", "170.5", false, "427.6"},
                            {"301.2", "150.0", true, "451.2"}};
    for (int m = 0; m < 3; ++m) {
        const TReportMethod& method = read.Content.Methods[static_cast<std::size_t>(m)];
        ASSERT_EQ(method.Rows.size(), 3u) << method.Title;
        const TReportRow& row = method.Rows.back();
        EXPECT_EQ(row.Penetration, "59.5") << method.Title;
        EXPECT_EQ(row.SkinFriction, expected[m].skin) << method.Title;
        EXPECT_EQ(row.Tip, expected[m].tip) << method.Title;
        EXPECT_EQ(row.Plugged, expected[m].plugged) << method.Title;
        EXPECT_EQ(row.Ultimate, expected[m].ultimate) << method.Title;
    }
    EXPECT_EQ(read.Content.Methods[3].Method, 6);
}

TEST(ReportTables, theMessagesBeforeATableTheNotesAndTheInputNotesAreKeptInOrder) {
    const TReportRead read = ReadReport(TwoMethods(), "pile.qx6o");
    ASSERT_TRUE(read.Ok) << read.Error;
    const auto& m = read.Content.Messages;
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].rfind("* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING", 0), 0u);
    EXPECT_NE(m[0].find("PLAN TO LIMIT THE COMPUTED DATA."), std::string::npos);
    EXPECT_EQ(m[1], "WARNING - h/R SHOULD BE GREATER THAN 8.");
    EXPECT_EQ(m[2].rfind("NOTES:\n- AN ASTERISK IS PLACED", 0), 0u);
    EXPECT_NE(m[2].find("OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE."), std::string::npos);
}

// The input echo's cross-section area, in the layouts the engine prints it:
// one value (English or S.I.) or a table of areas along the depth.
TEST(ReportTables, theEchoedCrossSectionAreaIsKeptAsPrinted) {
    struct Case {
        const char* name;
        std::string echo;
        TReportArea expected;
    };
    const std::vector<Case> cases{
        {"from the section", "          - CROSS SECTION AREA        =     72.26 IN2\n",
         {"72.26", "IN2", "", {}}},
        {"S.I.", "          - CROSS SECTION AREA        =      0.02 M2 \n", {"0.02", "M2", "", {}}},
        {"table by depth",
         "          - CROSS SECTION AREA ALONG DEPTH\n"
         "           DEPTH, FT.            AREA, IN2\n"
         "                    0.00                36.91\n"
         "                   40.00                20.50\n\n",
         {"", "IN2", "FT.", {{"0.00", "36.91"}, {"40.00", "20.50"}}}},
        {"no area printed", "", {}},
    };
    for (const Case& c : cases) {
        const std::string text = kEcho + "          DATA FOR AXIAL STIFFNESS : \n\n" + c.echo +
                                 "\n" + kResults + Box("*  API RP-2A (1994)  *", 28) +
                                 Headings(false) + Row(0, 0, 0, false, 0) + kSettlement;
        const TReportRead read = ReadReport(text, "area.qx6o");
        ASSERT_TRUE(read.Ok) << c.name << ": " << read.Error;
        const TReportArea& a = read.Content.Area;
        EXPECT_EQ(a.Value, c.expected.Value) << c.name;
        EXPECT_EQ(a.Unit, c.expected.Unit) << c.name;
        EXPECT_EQ(a.DepthUnit, c.expected.DepthUnit) << c.name;
        EXPECT_EQ(a.Rows, c.expected.Rows) << c.name;
    }
}

TEST(ReportTables, aTensionTableIsHeadedSelfWeightAndKeepsNegativeWeights) {
    const std::string text = kResults + Box("*  API RP-2A (1994)  *", 28) + Headings(true) +
                             Row(0, 0, -1.5, false, 1.5) + Row(10, 20.4, -3.2, false, 23.6) +
                             kSettlement;
    const TReportRead read = ReadReport(text, "pull.qx6o");
    ASSERT_TRUE(read.Ok) << read.Error;
    ASSERT_EQ(read.Content.Methods.size(), 1u);
    EXPECT_TRUE(read.Content.Methods[0].SelfWeight);
    EXPECT_EQ(read.Content.Methods[0].Rows[1].Tip, "-3.2");
}

TEST(ReportTables, windowsLineEndsReadAlike) {
    std::string text = TwoMethods();
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const TReportRead read = ReadReport(crlf, "pile.qx6o");
    ASSERT_TRUE(read.Ok) << read.Error;
    EXPECT_EQ(read.Content.Methods[0].Rows[2].Ultimate, "615.9");
}

TEST(ReportTables, anOverflowingFieldIsKeptAsPrinted) {
    std::string row = Row(80, 350.3, 265.5, false, 615.9);
    row.replace(50, 9, "*********");
    const std::string text = kResults + Box("*  API RP-2A (1994)  *", 28) + Headings(false) + row +
                             kSettlement;
    const TReportRead read = ReadReport(text, "big.qx6o");
    ASSERT_TRUE(read.Ok) << read.Error;
    EXPECT_EQ(read.Content.Methods[0].Rows[0].Ultimate, "*********");
}

TEST(ReportTables, aRefusedRunHasNoResultsAndItsMessageIsKept) {
    const std::string text =
        kEcho +
        "\n\n          COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   40.00 FT.\n"
        "          IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER      84.00 "
        "FT.\n";
    const TReportRead read = ReadReport(text, "short.qx6o");
    EXPECT_FALSE(read.Ok);
    EXPECT_EQ(read.Error, "short.qx6o: no computation results in the report");
    ASSERT_EQ(read.Content.Messages.size(), 2u);
    EXPECT_NE(read.Content.Messages[1].find("DOES NOT PROCEED"), std::string::npos);
}

TEST(ReportTables, aReportCutShortAtALineEndIsRefused) {
    std::string text = TwoMethods();
    text.resize(text.find("\n WARNING") + 1); // after the FHWA table's last row
    const TReportRead read = ReadReport(text, "cut.qx6o");
    EXPECT_FALSE(read.Ok);
    EXPECT_EQ(read.Error, "cut.qx6o: the report ends before its load-settlement section");
}

TEST(ReportTables, aDamagedTableIsRefusedWithItsLine) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    const std::string head = kResults + Box("*  FED. HWY. METHOD  *", 28);
    const std::string rows = Row(0, 0, 0.9, true, 0.9) + Row(2, 1.8, 1.8, true, 3.7);
    std::string cut = Row(4, 5.0, 3.1, true, 8.1);
    cut.resize(30);
    const Case cases[] = {
        {"no headings", head + "\n", "pile.qx6o, at its end: the FED. HWY. METHOD table has no column headings"},
        {"no rows", head + Headings(false) + "\n" + kSettlement,
         "pile.qx6o, line 18: the FED. HWY. METHOD table has no rows"},
        {"cut row", head + Headings(false) + rows + cut + "\n" + kSettlement,
         "pile.qx6o, line 20: a row of the FED. HWY. METHOD table cannot be read"},
        {"text in a number", head + Headings(false) + rows + Row(4, 5.0, 3.1, true, 8.1).replace(26, 1, "x"),
         "pile.qx6o, line 20: a row of the FED. HWY. METHOD table cannot be read"},
    };
    for (const Case& c : cases) {
        const TReportRead read = ReadReport(c.text, "pile.qx6o");
        EXPECT_FALSE(read.Ok) << c.name;
        EXPECT_EQ(read.Error, c.error) << c.name;
    }
}

} // namespace
} // namespace quvex::package

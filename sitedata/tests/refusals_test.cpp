// Every malformed file is refused with one message that names the file and
// the line and field or heading at fault; nothing is returned.
#include "site_file.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quvex::sitedata {
namespace {

struct Refusal {
    const char* name;
    std::string text;
    int line;            // 0: not tied to a line
    std::string message; // a part of the message
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

// A valid AGS4 file whose SCPT rows (lines 6 to 9) the cases change.
const std::string kScpg = "\"GROUP\",\"SCPG\"\n"                                // 1
                          "\"HEADING\",\"LOCA_ID\",\"SCPG_TESN\",\"SCPG_CAR\"\n"  // 2
                          "\"UNIT\",\"\",\"\",\"\"\n"                             // 3
                          "\"DATA\",\"A\",\"1\",\"0.8\"\n"                        // 4
                          "\n";                                                  // 5
std::string ags(const std::string& heading, const std::string& unit, const std::string& data) {
    return kScpg + "\"GROUP\",\"SCPT\"\n" + heading + "\n" + unit + "\n" + data;
}
const std::string kHeading = "\"HEADING\",\"LOCA_ID\",\"SCPG_TESN\",\"SCPT_DPTH\",\"SCPT_RES\""; // 7
const std::string kUnit = "\"UNIT\",\"\",\"\",\"m\",\"MPa\"";                                     // 8
std::string row(const std::string& depth, const std::string& qc) {
    return "\"DATA\",\"A\",\"1\",\"" + depth + "\",\"" + qc + "\"\n";
}

std::string withAreaRatio(std::string text, const std::string& ratio) {
    return text.replace(text.find("\"0.8\""), 5, "\"" + ratio + "\"");
}

class Ags4Refusal : public testing::TestWithParam<Refusal> {};

TEST_P(Ags4Refusal, namesFileLineAndField) {
    const Refusal& r = GetParam();
    try {
        readSiteText(r.text, "site.ags");
        FAIL() << "accepted";
    } catch (const SiteDataError& e) {
        EXPECT_EQ(e.file(), "site.ags");
        EXPECT_EQ(e.line(), r.line);
        EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).rfind("site.ags", 0), 0u) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Ags4Refusal,
    testing::Values(
        Refusal{"missingGroup", kScpg, 0, "no SCPT group"},
        Refusal{"missingHeading", ags("\"HEADING\",\"LOCA_ID\",\"SCPG_TESN\",\"SCPT_DPTH\"", "\"UNIT\",\"\",\"\",\"m\"", ""),
                6, "SCPT_RES: group SCPT has no heading SCPT_RES"},
        Refusal{"wrongFieldCount", ags(kHeading, kUnit, row("1", "2") + "\"DATA\",\"A\",\"1\",\"2\"\n"), 10,
                "the row has 4 fields, the HEADING row of group SCPT has 5"},
        Refusal{"unterminatedQuote", ags(kHeading, kUnit, "\"DATA\",\"A\",\"1\",\"1.0\",\"2\n"), 9,
                "field 5: the closing double quote is missing"},
        Refusal{"textAfterQuote", ags(kHeading, kUnit, "\"DATA\",\"A\",\"1\",\"1.0\"x,\"2\"\n"), 9,
                "field 4: a comma must follow the closing double quote"},
        Refusal{"unknownUnit", ags(kHeading, "\"UNIT\",\"\",\"\",\"m\",\"tsf\"", row("1", "2")), 8,
                "SCPT_RES: unknown stress unit \"tsf\""},
        Refusal{"unknownDepthUnit", ags(kHeading, "\"UNIT\",\"\",\"\",\"ft\",\"MPa\"", row("1", "2")), 8,
                "SCPT_DPTH: unknown length unit \"ft\""},
        Refusal{"notANumber", ags(kHeading, kUnit, row("1", "2") + row("2,5", "3")), 10,
                "SCPT_DPTH: \"2,5\" is not a number"},
        Refusal{"infinityIsNoNumber", ags(kHeading, kUnit, row("1", "inf")), 9, "SCPT_RES: \"inf\" is not a number"},
        Refusal{"hugeReading", ags(kHeading, kUnit, row("1", "1e308")), 9, "SCPT_RES: \"1e308\" is out of range"},
        Refusal{"depthsNotIncreasing", ags(kHeading, kUnit, row("1", "2") + row("2", "3") + row("2", "4")), 11,
                "SCPT_DPTH: depth 2 m is not below the depth 2 m"},
        Refusal{"unknownTest", ags(kHeading, kUnit, "\"DATA\",\"B\",\"1\",\"1\",\"2\"\n"), 9,
                "test B/1 is not in the SCPG group"},
        Refusal{"noUnitRow", kScpg + "\"GROUP\",\"SCPT\"\n" + kHeading + "\n" + row("1", "2"), 6,
                "group SCPT has no UNIT row"},
        Refusal{"dataOutsideGroup", ags(kHeading, kUnit, row("1", "2") + "\n" + row("2", "3")), 11,
                "\"DATA\" row outside a group"},
        Refusal{"unquotedField", ags(kHeading, kUnit, "\"DATA\",\"A\",1,\"1\",\"2\"\n"), 9,
                "field 3: a field must start with a double quote"},
        Refusal{"areaRatioAboveOne", withAreaRatio(ags(kHeading, kUnit, row("1", "2")), "80"), 4, "SCPG_CAR: the cone area ratio must lie between 0 and 1"},
        Refusal{"groupTwice", ags(kHeading, kUnit, row("1", "2")) + "\n" + kScpg, 11, "group SCPG appears a second time"},
        Refusal{"neitherFormat", "depth qc\n1 2\n", 1, "neither an AGS4 file"},
        Refusal{"headingTwice", ags("\"HEADING\",\"LOCA_ID\",\"SCPG_TESN\",\"SCPT_DPTH\",\"SCPT_RES\",\"SCPT_RES\"",
                                    "\"UNIT\",\"\",\"\",\"m\",\"MPa\",\"MPa\"", ""),
                7, "field 6: heading SCPT_RES appears twice in group SCPT"},
        Refusal{"nulByte", ags(kHeading, kUnit, row("1", "2") + "\"DATA\",\"A\",\"1\",\"2" + std::string(1, '\0') + "\",\"3\"\n"),
                10, "NUL byte"},
        Refusal{"noTest", "\"GROUP\",\"SCPG\"\n\"HEADING\",\"LOCA_ID\",\"SCPG_TESN\"\n\"UNIT\",\"\",\"\"\n\n" +
                              ags(kHeading, kUnit, "").substr(kScpg.size()),
                1, "group SCPG lists no cone test"},
        Refusal{"emptyLocation", ags(kHeading, kUnit, "\"DATA\",\"\",\"1\",\"1\",\"2\"\n"), 9,
                "LOCA_ID: the location is empty"},
        Refusal{"negativeDepth", ags(kHeading, kUnit, row("-0.5", "2") + row("1", "2")), 9,
                "SCPT_DPTH: depth -0.5 m is negative"},
        Refusal{"negativeQc", ags(kHeading, kUnit, row("0.5", "2") + row("1", "-0.05")), 10,
                "SCPT_RES: cone resistance -50 kPa is negative"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// A valid GEF-CPT header whose lines the cases change.
std::string gef(const std::string& header, const std::string& data) {
    return "#GEFID= 1, 1, 0\n#COLUMN= 2\n" + header + "#EOH=\n" + data;
}
const std::string kColumns = "#COLUMNINFO= 1, m, penetration length, 1\n#COLUMNINFO= 2, MPa, qc, 2\n"; // lines 3, 4

class GefRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(GefRefusal, namesFileLineAndField) {
    const Refusal& r = GetParam();
    try {
        readSiteText(r.text, "site.gef");
        FAIL() << "accepted";
    } catch (const SiteDataError& e) {
        EXPECT_EQ(e.line(), r.line);
        EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).rfind("site.gef", 0), 0u) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GefRefusal,
    testing::Values(
        Refusal{"noEndOfHeader", "#GEFID= 1, 1, 0\n#COLUMN= 2\n" + kColumns + "1 2\n", 5,
                "a header line must look like #KEYWORD= values"},
        Refusal{"headerNeverEnds", "#GEFID= 1, 1, 0\n#COLUMN= 2\n" + kColumns, 4, "does not end with #EOH="},
        Refusal{"noConeResistance", gef("#COLUMNINFO= 1, m, penetration length, 1\n#COLUMNINFO= 2, MPa, fs, 3\n", "1 2\n"),
                0, "no column of quantity 2"},
        Refusal{"noDepth", gef("#COLUMNINFO= 1, MPa, fs, 3\n#COLUMNINFO= 2, MPa, qc, 2\n", "1 2\n"), 0,
                "no column of quantity 1 (penetration length) or 11"},
        Refusal{"quantityTwice", gef(kColumns + "#COLUMN= 3\n#COLUMNINFO= 3, MPa, qc again, 2\n", "1 2 3\n"), 6,
                "quantity 2 is given by two columns"},
        Refusal{"wrongValueCount", gef(kColumns, "1 2\n2 3 4\n"), 7, "the row has 3 values, #COLUMN= gives 2"},
        Refusal{"unknownUnit", gef("#COLUMNINFO= 1, m, penetration length, 1\n#COLUMNINFO= 2, bar, qc, 2\n", "1 2\n"), 4,
                "column 2: unknown stress unit \"bar\""},
        Refusal{"notANumber", gef(kColumns, "1 2\n2 x3\n"), 7, "column 2: \"x3\" is not a number"},
        Refusal{"hugeReading", gef(kColumns, "1 2\n2 1e300\n"), 7, "column 2: \"1e300\" is out of range"},
        Refusal{"depthsNotIncreasing", gef(kColumns, "1 2\n0.5 3\n"), 7, "column 1: depth 0.5 m is not below"},
        Refusal{"columnBeyondCount", gef(kColumns + "#COLUMNINFO= 3, MPa, fs, 3\n", "1 2\n"), 5,
                "column 3 is beyond the 2 columns"},
        Refusal{"digitSeparator", gef(kColumns + "#COLUMNSEPARATOR= 5\n", "1 2\n"), 5, "cannot separate numbers"},
        Refusal{"badVoid", gef(kColumns + "#COLUMNVOID= 2, none\n", "1 2\n"), 5, "#COLUMNVOID: \"none\" is not a number"},
        Refusal{"hugeColumnCount", "#GEFID= 1, 1, 0\n#COLUMN= 5e91\n", 2, "#COLUMN: \"5e91\" is not a whole number from 1 to 1000"},
        Refusal{"noColumnCount", "#GEFID= 1, 1, 0\n" + kColumns + "#EOH=\n1 2\n", 0, "does not give #COLUMN="},
        Refusal{"boreholeLog", gef("#REPORTCODE= GEF-BORE-Report, 1, 0, 0\n" + kColumns, "1 2\n"), 3,
                "#REPORTCODE: this is a GEF-BORE file, not a cone penetration test"},
        // a corrected depth written as a level: refused at its first reading, not where it stops rising
        Refusal{"negativeDepth", gef(kColumns, "0.0 2\n-0.02 3\n-0.04 3\n"), 7, "column 1: depth -0.02 m is negative"},
        Refusal{"negativeQc", gef(kColumns, "0.5 -0.01\n"), 6, "column 2: cone resistance -10 kPa is negative"},
        Refusal{"nulByte", gef(kColumns, "1 2\n2 3" + std::string(1, '\0') + "\n"), 7, "NUL byte"},
        Refusal{"negativePreExcavation", gef(kColumns + "#MEASUREMENTVAR= 13, -1, m, voorgegraven diepte\n", "1 2\n"), 5,
                "#MEASUREMENTVAR: the pre-excavated depth must lie between 0 and 1000 m"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(SiteFile, refusesADeviceUnread) {
    try {
        readSiteFile("/dev/zero");
        FAIL() << "accepted";
    } catch (const SiteDataError& e) {
        EXPECT_EQ(std::string(e.what()), "/dev/zero: the file is not a regular file (a device)");
    }
}

TEST(SiteFile, refusesAFileThatCannotBeOpened) {
    try {
        readSiteFile("/nonexistent/site.ags");
        FAIL() << "accepted";
    } catch (const SiteDataError& e) {
        EXPECT_EQ(std::string(e.what()), "/nonexistent/site.ags: the file cannot be opened");
    }
}

} // namespace
} // namespace quvex::sitedata

namespace quvex::sitedata {
namespace {

// A field of megabytes (a value, a unit, a heading) is quoted by its first 40
// bytes and "…", never echoed whole; a UTF-8 character is not cut.
TEST(SiteFile, quotesAtMostFortyBytesOfAField) {
    const std::string big(5 << 20, '7');
    struct Case {
        const char* what;
        std::string text, name, message;
    };
    const Case cases[] = {
        {"GEF value", "#GEFID= 1, 1, 0\n#COLUMN= 2\n#COLUMNINFO= 1, m, penetration length, 1\n"
                      "#COLUMNINFO= 2, MPa, qc, 2\n#EOH=\n1 " + big + "x\n",
         "site.gef", "\"" + std::string(40, '7') + "\xE2\x80\xA6\" is not a number"},
        {"AGS row kind", "\"" + big + "\",\"x\"\n", "site.ags", ""},
        {"UTF-8 field", "#GEFID= 1, 1, 0\n#COLUMN= 2\n#COLUMNINFO= 1, m, penetration length, 1\n"
                        "#COLUMNINFO= 2, MPa, qc, 2\n#EOH=\n1 " + std::string(39, 'a') + "\xC3\xA9\xC3\xA9" + "\n",
         "site.gef", "\"" + std::string(39, 'a') + "\xE2\x80\xA6\" is not a number"},
    };
    for (const Case& c : cases) {
        try {
            readSiteText(c.text, c.name);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const SiteDataError& e) {
            const std::string what = e.what();
            EXPECT_LT(what.size(), 300u) << c.what;
            EXPECT_NE(what.find(c.message), std::string::npos) << c.what << ": " << what;
        }
    }
}

} // namespace
} // namespace quvex::sitedata

// The AGS4 and GEF-CPT readers on small files written for these tests; every
// expected value is the file's reading converted by hand (1 MPa = 1000 kPa).
#include "site_file.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quvex::sitedata {
namespace {

std::string fixture(const std::string& name) { return std::string(QUVEX_SITEDATA_FIXTURES) + "/" + name; }

struct Expected {
    double depth, qc;
    std::optional<double> fs, u2, qt; // qt: the corrected resistance, given or computed
};

void expectReadings(const Sounding& s, const std::vector<Expected>& expected) {
    ASSERT_EQ(s.readings.size(), expected.size()) << s.name();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(s.name() + " reading " + std::to_string(i + 1));
        const Reading& r = s.readings[i];
        const Expected& e = expected[i];
        EXPECT_NEAR(r.depth, e.depth, 1e-9);
        EXPECT_NEAR(r.qc, e.qc, 1e-9);
        ASSERT_EQ(r.fs.has_value(), e.fs.has_value());
        if (e.fs) {
            EXPECT_NEAR(*r.fs, *e.fs, 1e-9);
        }
        ASSERT_EQ(r.u2.has_value(), e.u2.has_value());
        if (e.u2) {
            EXPECT_NEAR(*r.u2, *e.u2, 1e-9);
        }
        const auto qt = s.correctedResistance(i);
        ASSERT_EQ(qt.has_value(), e.qt.has_value());
        if (e.qt) {
            EXPECT_NEAR(*qt, *e.qt, 1e-9);
        }
    }
}

TEST(Ags4Reader, readsTwoLocationsWithOneAndTwoTestsInMpaWithCrlfEndings) {
    const auto soundings = readSiteFile(fixture("two-locations-mpa-crlf.ags"));
    ASSERT_EQ(soundings.size(), 3u);
    const Sounding& first = soundings[0];
    EXPECT_EQ(first.name(), "CPT01/1");
    EXPECT_EQ(first.groundLevel, 4.25);
    EXPECT_EQ(first.areaRatio, 0.75);
    EXPECT_EQ(first.skipped, 1); // the reading at 1.50 m has no cone resistance
    // qt = qc + u2 (1 - 0.75)
    expectReadings(first, {{0.5, 1200, 15, 10, 1202.5}, {1.0, 2400, 30, 20, 2405}, {2.0, 3600, 45, 40, 3610}});
    EXPECT_TRUE(first.canGiveQt());
    EXPECT_FALSE(first.hasQt());

    EXPECT_EQ(soundings[1].name(), "CPT02/1");
    EXPECT_EQ(soundings[1].groundLevel, -1.5);
    // qt = qc + u2 (1 - 0.80)
    expectReadings(soundings[1], {{1.0, 5000, 50, 100, 5020}, {2.0, 6000, 60, 200, 6040}});

    const Sounding& noPore = soundings[2];
    EXPECT_EQ(noPore.name(), "CPT02/2");
    EXPECT_FALSE(noPore.areaRatio.has_value());
    expectReadings(noPore, {{0.5, 7500, {}, {}, {}}, {1.25, 8250, {}, {}, {}}});
    EXPECT_FALSE(noPore.hasFs());
    EXPECT_FALSE(noPore.canGiveQt());
}

TEST(Ags4Reader, readsKpaAndMixedUnitsWithLfEndingsAndPrefersTheFilesQt) {
    const auto soundings = readSiteFile(fixture("one-test-kpa-lf.ags"));
    ASSERT_EQ(soundings.size(), 1u);
    const Sounding& s = soundings[0];
    EXPECT_EQ(s.name(), "BH-7/A");
    EXPECT_FALSE(s.groundLevel.has_value()); // no LOCA group
    EXPECT_EQ(s.skipped, 1);
    // qt: 0.86 MN/m2 given; 1320 + 9 (1 - 0.85) computed; 1.70 MN/m2 given
    expectReadings(s, {{0.2, 850, 12, 5, 860}, {0.6, 1320, 18, 9, 1321.35}, {0.8, 1675, 21, 12, 1700}});
    EXPECT_TRUE(s.hasQt());
}

TEST(Ags4Reader, keepsCommasAndDoubledQuotesInsideFields) {
    const std::string text = "\"GROUP\",\"SCPG\"\n"
                             "\"HEADING\",\"LOCA_ID\",\"SCPG_TESN\"\n"
                             "\"UNIT\",\"\",\"\"\n"
                             "\"DATA\",\"Pier 3, \"\"east\"\"\",\"1\"\n"
                             "\n"
                             "\"GROUP\",\"SCPT\"\n"
                             "\"HEADING\",\"LOCA_ID\",\"SCPG_TESN\",\"SCPT_DPTH\",\"SCPT_RES\"\n"
                             "\"UNIT\",\"\",\"\",\"m\",\"MPa\"\n"
                             "\"DATA\",\"Pier 3, \"\"east\"\"\",\"1\",\"1.5\",\"2\"\n";
    const auto soundings = readSiteText(text, "quoted.ags");
    ASSERT_EQ(soundings.size(), 1u);
    EXPECT_EQ(soundings[0].location, "Pier 3, \"east\"");
    expectReadings(soundings[0], {{1.5, 2000, {}, {}, {}}});
}

TEST(GefReader, takesCorrectedDepthAndColumnsByQuantityNumberWithVoids) {
    const auto soundings = readSiteFile(fixture("corrected-depth-crlf.gef"));
    ASSERT_EQ(soundings.size(), 1u);
    const Sounding& s = soundings[0];
    EXPECT_EQ(s.name(), "CPT-G1");
    EXPECT_EQ(s.groundLevel, 1.25); // the level after the height system code
    EXPECT_EQ(s.areaRatio, 0.70);
    EXPECT_EQ(s.skipped, 1); // void cone resistance at 1.00 m
    // depths are the corrected ones, not the penetration lengths 0.52 ... 2.04;
    // qt = qc + u2 (1 - 0.70)
    expectReadings(s, {{0.5, 1500, 10, 20, 1506}, {1.5, 2500, 20, 40, 2512}, {2.0, 3000, 25, 50, 3015}});
}

TEST(GefReader, followsColumnAndRecordSeparatorsAndPenetrationLengthWithoutCorrectedDepth) {
    const auto soundings = readSiteFile(fixture("separators-kpa-lf.gef"));
    ASSERT_EQ(soundings.size(), 1u);
    const Sounding& s = soundings[0];
    EXPECT_EQ(s.location, "separators-kpa-lf"); // no #TESTID: the file's name
    EXPECT_EQ(s.skipped, 0);
    // a void pore pressure leaves the reading in, without u2 and so without qt
    expectReadings(s, {{0.1, 400, {}, 2, 400.4}, {0.2, 520, {}, {}, {}}, {0.3, 610, {}, 4, 610.8}});
    EXPECT_TRUE(s.hasU2());
    EXPECT_FALSE(s.canGiveQt());
}

TEST(GefReader, takesACommaAsColumnSeparator) {
    const std::string text = "#GEFID= 1, 1, 0\n#COLUMN= 2\n#COLUMNSEPARATOR= ,\n"
                             "#COLUMNINFO= 1, m, depth, 1\n#COLUMNINFO= 2, MPa, qc, 2\n#EOH=\n"
                             "1.0,2.5,\n2.0, 3.5\n";
    const Sounding s = readSiteText(text, "comma.gef").front();
    expectReadings(s, {{1.0, 2500, {}, {}, {}}, {2.0, 3500, {}, {}, {}}});
}

TEST(GefReader, readsRecordsSpreadOverLinesAndBlankLinesBetweenThem) {
    const std::string text = "#GEFID= 1, 1, 0\n#COLUMN= 2\n#RECORDSEPARATOR= !\n"
                             "#COLUMNINFO= 1, m, depth, 1\n#COLUMNINFO= 2, MPa, qc, 2\n#EOH=\n"
                             "1.0\n 2.0!\n\n2.0 3.5! 3.0 4.0!\n";
    const Sounding s = readSiteText(text, "spread.gef").front();
    expectReadings(s, {{1.0, 2000, {}, {}, {}}, {2.0, 3500, {}, {}, {}}, {3.0, 4000, {}, {}, {}}});
}

// Contractors' files as they come: units in any case, records that are lines
// although the header names a record separator, a pre-excavated depth.
TEST(GefReader, readsUnitsInAnyCase) {
    const std::string text = "#GEFID= 1, 1, 0\n#COLUMN= 3\n"
                             "#COLUMNINFO= 1, M, depth, 1\n#COLUMNINFO= 2, Mpa, qc, 2\n"
                             "#COLUMNINFO= 3, KPA, fs, 3\n#EOH=\n1.0 2.5 30\n";
    expectReadings(readSiteText(text, "case.gef").front(), {{1.0, 2500, 30, {}, {}}});
}

TEST(GefReader, readsLinesAsRecordsWhenTheDataNeverUsesTheRecordSeparator) {
    const std::string text = "#GEFID= 1, 1, 0\n#COLUMN= 2\n#COLUMNSEPARATOR= ;\n#RECORDSEPARATOR= !\n"
                             "#COLUMNINFO= 1, m, depth, 1\n#COLUMNINFO= 2, mpa, qc, 2\n#EOH=\n"
                             "1.0;2.0;\r\n2.0;3.5;\r\n";
    expectReadings(readSiteText(text, "lines.gef").front(), {{1.0, 2000, {}, {}, {}}, {2.0, 3500, {}, {}, {}}});
}

TEST(GefReader, leavesOutReadingsInThePreExcavationAndKeepsItsDepth) {
    const std::string text = "#GEFID= 1, 1, 0\n#COLUMN= 2\n#REPORTCODE= GEF-CPT-Report, 1, 1, 0\n"
                             "#MEASUREMENTVAR= 13, 1.20, m, voorgegraven diepte\n"
                             "#COLUMNINFO= 1, m, depth, 1\n#COLUMNINFO= 2, MPa, qc, 2\n#EOH=\n"
                             "1.00 0.4\n1.20 2.0\n1.40 2.5\n";
    const Sounding s = readSiteText(text, "dug.gef").front();
    EXPECT_EQ(s.preExcavated, 1.2);
    EXPECT_EQ(s.inExcavation, 1);
    expectReadings(s, {{1.2, 2000, {}, {}, {}}, {1.4, 2500, {}, {}, {}}});
}

TEST(Ags4Reader, readsUnitsInAnyCase) {
    const std::string text = "\"GROUP\",\"SCPG\"\n\"HEADING\",\"LOCA_ID\",\"SCPG_TESN\"\n\"UNIT\",\"\",\"\"\n"
                             "\"DATA\",\"A\",\"1\"\n\n\"GROUP\",\"SCPT\"\n"
                             "\"HEADING\",\"LOCA_ID\",\"SCPG_TESN\",\"SCPT_DPTH\",\"SCPT_RES\",\"SCPT_FRES\"\n"
                             "\"UNIT\",\"\",\"\",\"m\",\"Mpa\",\"kpa\"\n\"DATA\",\"A\",\"1\",\"1.5\",\"2\",\"40\"\n";
    expectReadings(readSiteText(text, "case.ags").front(), {{1.5, 2000, 40, {}, {}}});
}

// The harbour quay example as a Dutch contractor's program writes it: CR LF,
// units "Mpa", a report code, a pre-excavated depth of 0.20 m.
TEST(GefReader, readsTheHarbourQuaySoundingAsAContractorWroteIt) {
    const auto soundings = readSiteFile(std::string(QUVEX_SITEDATA_EXAMPLES) + "/cpt-profile/harbour-quay-cpt07.gef");
    ASSERT_EQ(soundings.size(), 1u);
    const Sounding& s = soundings[0];
    EXPECT_EQ(s.name(), "CPT-07");
    EXPECT_EQ(s.preExcavated, 0.2);
    EXPECT_EQ(s.inExcavation, 0); // the first reading lies at the excavation's bottom
    EXPECT_EQ(s.groundLevel, 1.85);
    ASSERT_EQ(s.readings.size(), 219u);
    // first line "0.204 4.496 0.0347 0.0048 0.200": the corrected depth; qt = 4496 + 4.8 x 0.2
    EXPECT_NEAR(s.readings[0].depth, 0.2, 1e-12);
    EXPECT_NEAR(s.readings[0].qc, 4496, 1e-9);
    EXPECT_NEAR(*s.readings[0].fs, 34.7, 1e-9);
    EXPECT_NEAR(*s.correctedResistance(0), 4496.96, 1e-9);
    EXPECT_NEAR(s.readings.back().depth, 22.0, 1e-9);
}

// An AGS4 file as a contractor's program writes it: PROJ, TRAN, ABBR and UNIT
// groups before the data, TYPE rows, units "Mpa" and "kpa", an empty ground
// level and an empty area ratio.
TEST(Ags4Reader, readsAContractorsFileWithUnitsInAnyCaseAndEmptyFields) {
    const auto soundings = readSiteFile(fixture("contractor-style-crlf.ags"));
    ASSERT_EQ(soundings.size(), 2u);
    const Sounding& a1 = soundings[0];
    EXPECT_EQ(a1.name(), "CPT-A1/1");
    EXPECT_EQ(a1.groundLevel, 2.1);
    EXPECT_EQ(a1.skipped, 1); // no qc at 1.50 m
    // qt = qc + u2 (1 - 0.8)
    expectReadings(a1, {{0.5, 3200, 28, 2, 3200.4}, {1.0, 450, 19, 60, 462}, {2.0, 520, 21.5, 90, 538}});
    const Sounding& a2 = soundings[1];
    EXPECT_FALSE(a2.groundLevel.has_value());
    EXPECT_FALSE(a2.areaRatio.has_value());
    expectReadings(a2, {{0.5, 4100, 30, {}, {}}, {1.0, 5600, 35, {}, {}}});
}

} // namespace
} // namespace quvex::sitedata

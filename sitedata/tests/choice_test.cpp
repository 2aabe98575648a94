// Choosing a sounding, and its readings as the cone data of a project in
// either unit system (1 MPa = 1000 kPa = 20,885.43 psf; 1 m = 3.28084 ft).
#include "site_file.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace quvex::sitedata {
namespace {

using testing::HasSubstr;

std::vector<Sounding> twoLocations() {
    return readSiteFile(std::string(QUVEX_SITEDATA_FIXTURES) + "/two-locations-mpa-crlf.ags");
}

std::string refusal(const std::vector<Sounding>& s, const std::string& choice) {
    try {
        chooseSounding(s, choice);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "accepted";
}

TEST(ChooseSounding, takesALocationWithOneTestAndRefusesOneWithSeveral) {
    const auto s = twoLocations();
    EXPECT_EQ(chooseSounding(s, "CPT01").name(), "CPT01/1");
    EXPECT_EQ(chooseSounding(s, "CPT02/2").name(), "CPT02/2");
    EXPECT_EQ(chooseSounding(s, "CPT01/1").name(), "CPT01/1");
    EXPECT_EQ(refusal(s, "CPT02"), "location CPT02 has 2 tests; choose one of CPT02/1, CPT02/2");
    EXPECT_EQ(refusal(s, ""), "the file holds 3 soundings; choose one of CPT01/1, CPT02/1, CPT02/2");
    EXPECT_THAT(refusal(s, "CPT03"), HasSubstr("no sounding CPT03; it holds CPT01/1, CPT02/1, CPT02/2"));
    EXPECT_THAT(refusal(s, "CPT02/3"), HasSubstr("no sounding CPT02/3"));
}

TEST(ChooseSounding, takesTheOnlySoundingWithoutAChoice) {
    const std::vector<Sounding> one = {twoLocations()[1]};
    EXPECT_EQ(chooseSounding(one, "").name(), "CPT02/1");
}

struct Conversion {
    int unitSystem;
    Resistance use;
    std::vector<DepthValue> expected; // by hand
};

TEST(CompanionPoints, convertDepthAndResistanceToTheProjectsUnits) {
    const Sounding s = twoLocations()[0]; // CPT01/1: 0.5, 1.0, 2.0 m; qc 1.2, 2.4, 3.6 MPa; a = 0.75
    const std::vector<Conversion> cases = {
        {2, Resistance::Qc, {{0.5, 1200}, {1.0, 2400}, {2.0, 3600}}},
        {2, Resistance::Qt, {{0.5, 1202.5}, {1.0, 2405}, {2.0, 3610}}},
        {1, Resistance::Qc, {{1.64042, 25062.516}, {3.28084, 50125.032}, {6.56168, 75187.548}}},
        // qt 1.2025 MPa x 20885.43 = 25114.73 psf
        {1, Resistance::Qt, {{1.64042, 25114.729}, {3.28084, 50229.459}, {6.56168, 75396.402}}},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE("unit system " + std::to_string(c.unitSystem));
        const auto points = companionPoints(s, c.unitSystem, c.use);
        ASSERT_EQ(points.size(), c.expected.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].depth, c.expected[i].depth, 1e-6 * c.expected[i].depth);
            EXPECT_NEAR(points[i].value, c.expected[i].value, 1e-6 * c.expected[i].value);
        }
    }
}

TEST(CompanionPoints, refuseQtWithoutPorePressureAndAreaRatio) {
    const Sounding s = twoLocations()[2]; // CPT02/2: no u2, no area ratio
    EXPECT_THROW(companionPoints(s, 2, Resistance::Qt), std::invalid_argument);
    EXPECT_EQ(companionPoints(s, 2, Resistance::Qc).size(), 2u);
    Sounding empty;
    empty.location = "E";
    EXPECT_THROW(companionPoints(empty, 2, Resistance::Qc), std::invalid_argument);
}

// What the analysis would refuse in the CPT file is refused at the import,
// naming the reading: more than 100,000 readings, a negative depth (a level
// given as depth), a negative qc, a negative qt from a large suction u2
// (qt = 100 + (-1000)(1 - 0.8) = -100 kPa).
TEST(CompanionPoints, refuseWhatTheAnalysisWouldRefuse) {
    const auto sounding = [](std::vector<Reading> readings) {
        Sounding s;
        s.location = "L";
        s.test = "T";
        s.areaRatio = 0.8;
        s.readings = std::move(readings);
        return s;
    };
    std::vector<Reading> many(100001);
    for (std::size_t i = 0; i < many.size(); ++i) many[i] = {0.01 * static_cast<double>(i), 1000.0, {}, {}, {}};
    std::vector<Reading> justEnough(many.begin(), many.end() - 1);
    struct Case {
        const char* what;
        Sounding s;
        Resistance use;
        const char* message;
    };
    const Case cases[] = {
        {"100,001 readings", sounding(many), Resistance::Qc, "has 100001 readings; a CPT file for the analysis holds at most 100000"},
        {"negative depth", sounding({{-0.5, 1000.0, {}, {}, {}}, {0.5, 1000.0, {}, {}, {}}}), Resistance::Qc,
         "sounding L/T, reading 1: CPT depth must be"},
        {"negative qc", sounding({{0.5, 1000.0, {}, {}, {}}, {1.0, -20.0, {}, {}, {}}}), Resistance::Qc,
         "sounding L/T, reading 2: CPT cone resistance must be"},
        {"negative qt", sounding({{0.5, 100.0, {}, -1000.0, {}}}), Resistance::Qt,
         "sounding L/T, reading 1: CPT cone resistance must be"},
    };
    for (const Case& c : cases) {
        try {
            companionPoints(c.s, 2, c.use);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
    EXPECT_EQ(companionPoints(sounding(justEnough), 2, Resistance::Qc).size(), 100000u);
}

TEST(CompanionText, readsBackTheSameValuesInTheCompanionLayout) {
    const std::vector<DepthValue> points = {{1.0 / 3.0, 25062.516129032258}, {3.28083989501312, 1e-7}, {65.6, 75187.5}};
    const std::string text = companionText(points, 1);
    std::istringstream in(text);
    int flag = 0, count = 0;
    in >> flag >> count;
    EXPECT_EQ(flag, 1);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(text.substr(0, 6), " 1 3 \n");
    for (const DepthValue& p : points) {
        std::string depth, value;
        in >> depth >> value;
        EXPECT_EQ(std::strtod(depth.c_str(), nullptr), p.depth);
        EXPECT_EQ(std::strtod(value.c_str(), nullptr), p.value);
    }
    EXPECT_EQ(companionText({}, 2), " 2 0 \n");
}

} // namespace
} // namespace quvex::sitedata

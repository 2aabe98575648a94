// The increment is a numerical choice: halving it must change the skin
// friction at the pile tip of every method by little.
#include "run_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace quvex {
namespace {

std::string fileText(const std::string& path) {
    const std::string text = test::readFile(path);
    EXPECT_FALSE(text.empty()) << path;
    return text;
}

// The data file with its increment (record 7, second item) replaced.
std::string withIncrement(const std::string& text, double increment) {
    std::istringstream in(text);
    std::string out, line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (number == 7) {
            std::istringstream items(line);
            std::vector<std::string> item;
            for (std::string word; items >> word;)
                item.push_back(word);
            std::ostringstream changed;
            changed.precision(10);
            changed << item.at(0) << " " << increment;
            for (std::size_t i = 2; i < item.size(); ++i)
                changed << " " << item[i];
            line = changed.str();
        }
        out += line + "\n";
    }
    return out;
}

struct Study {
    const char* name;
    std::string data;
    std::string cpt; // empty: no cone data
    std::vector<double> increments; // halved down to the 500-segment limit
};

// Skin friction at the tip of each method, for each increment of the study.
std::vector<std::vector<double>> tipFrictions(const Study& s) {
    std::vector<std::vector<double>> byIncrement;
    for (double increment : s.increments) {
        const std::string folder = std::string("convergence-") + s.name;
        const test::RunOutput out = s.cpt.empty()
                                        ? test::runText(folder, withIncrement(s.data, increment))
                                        : test::runText(folder, withIncrement(s.data, increment),
                                                        &s.cpt);
        EXPECT_EQ(out.result.status, 0) << s.name << " at " << increment << ": "
                                        << out.result.failure;
        std::vector<double> tips;
        for (const MethodCapacity& m : out.result.methods)
            tips.push_back(m.rows.empty() ? 0.0 : m.rows.back().skinFriction);
        byIncrement.push_back(tips);
    }
    return byIncrement;
}

std::vector<Study> studies() {
    const std::string examples = QUVEX_EXAMPLES;
    const std::string fixtures = QUVEX_FIXTURES;
    return {
        {"steel-pipe", fileText(examples + "/steel-pipe-sand-clay.qx6d"), "", {0.5, 0.25}},
        {"offshore", fileText(examples + "/offshore-pipe-cpt.qx6d"),
         fileText(examples + "/offshore-pipe-cpt.cpt"), {0.25, 0.125}},
        {"timber", fileText(examples + "/timber-tapered-fhwa.qx6d"), "", {0.5, 0.25, 0.125}},
        {"three-clays", fileText(fixtures + "/three-clay-strata.qx6d"), "", {1.0, 0.5, 0.25}},
        {"crust", fileText(fixtures + "/crust-over-sand.qx6d"), "", {0.2, 0.1, 0.05}},
    };
}

TEST(IncrementConvergence, EachHalvingChangesNoTipFrictionByTwoPercent) {
    for (const Study& s : studies()) {
        const std::vector<std::vector<double>> tips = tipFrictions(s);
        ASSERT_GE(tips.size(), 2u);
        for (std::size_t h = 1; h < tips.size(); ++h) {
            const std::vector<double>& coarse = tips[h - 1];
            const std::vector<double>& fine = tips[h];
            ASSERT_EQ(coarse.size(), fine.size()) << s.name;
            ASSERT_FALSE(fine.empty()) << s.name;
            for (std::size_t m = 0; m < fine.size(); ++m) {
                EXPECT_GT(coarse[m], 0.0) << s.name << ", method table " << m;
                EXPECT_LT(std::abs(fine[m] - coarse[m]), 0.02 * coarse[m])
                    << s.name << ", method table " << m << ", increment " << s.increments[h]
                    << ": " << coarse[m] << " then " << fine[m];
            }
        }
    }
}

// A 72 in pipe, 60 ft, in clay strata 0-20 ft (Su 1 ksf), 20-50 ft (2 ksf)
// and 50-80 ft (2.5 ksf), FHWA alone; P = 3.14159 * 6 = 18.84954 ft.
// Tomlinson, case 3 throughout, D = 6 ft:
//  - 0-20 ft: r = 20 / 6 (the end segment (20 + 20) / 6), alpha 0.923;
//  - 20-50 ft: r = (50 + 20 - 20) / 6 = 8.33, alpha 0.688, f = 1.376 ksf;
//    the segments counting the stratum: r = (50 + 50 - 20) / 6 = 13.33,
//    alpha = 0.688 + 0.212 * 3.333 / 30 = 0.711556, f = 1.423111 ksf;
//  - 50-60 ft: r = (60 + 50 - 50) / 6 = 10, alpha 0.443, f = 1.1075 ksf.
// The first segment has no friction. Trapezoids over the depth points:
//  - 1 ft: 0.4615 + 18 * 0.923 + 1.1495 + 28 * 1.376 + 1.399556 + 1.265306
//    + 9 * 1.1075 = 69.385361, times P: 1307.885 kips;
//  - 0.5 ft (the segments ending at 19.5 and 49.5 ft count the strata):
//    0.23075 + 17.537 + 0.57475 + 39.216 + 0.699778 + 0.711556 + 0.632653
//    + 10.52125 = 70.123737, times P: 1321.801 kips.
TEST(IncrementConvergence, ThreeClayStrataWorkedAtTwoIncrements) {
    const std::string data = fileText(std::string(QUVEX_FIXTURES) + "/three-clay-strata.qx6d");
    struct Case {
        double increment, friction;
    };
    for (const Case c : {Case{1.0, 1307.885}, Case{0.5, 1321.801}}) {
        const test::RunOutput out = test::runText("three-clays", withIncrement(data, c.increment));
        ASSERT_EQ(out.result.status, 0) << out.result.failure;
        ASSERT_EQ(out.result.methods.size(), 1u);
        EXPECT_NEAR(out.result.methods[0].rows.back().skinFriction, c.friction, 1e-4 * c.friction)
            << "increment " << c.increment;
    }
}

} // namespace
} // namespace quvex

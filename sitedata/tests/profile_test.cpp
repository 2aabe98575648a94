// Interpretation of a sounding and the layers suggested from it. The worked
// values follow the published equations step by step (the intermediate
// numbers are in the comments); the layering cases use readings whose Ic is
// set directly, so that they test the grouping alone.
#include "layering.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace quvex::sitedata {
namespace {

// Three readings, water level 1.5 m below ground, Nkt 15, area ratio 0.8.
Sounding workedSounding() {
    Sounding s;
    s.location = "W1";
    s.areaRatio = 0.8;
    s.readings = {{1.0, 5000, 25, {}, {}}, {2.0, 8000, 40, {}, {}}, {3.0, 400, 16, 150, {}}};
    return s;
}

struct Worked {
    double depth;
    double gamma, totalStress, effectiveStress, fr, n, qtn, ic, su, phi;
    int soilType;
};

// 1.0 m: Rf = 0.5 %; gamma = 9.81 (0.27 log 0.5 + 0.36 log 50 + 1.236) = 9.81 x 1.76635 = 17.328;
//   sigma_v0 = 17.328 x 1.0, above the water: sigma'_v0 = 17.328; qt - sigma_v0 = 4982.67;
//   Fr = 2500 / 4982.67 = 0.5017 %; n: 1 -> 0.3797 -> 0.5238 -> 0.4887 -> 0.4972 (step < 0.01);
//   Qtn = 49.8267 (100 / 17.328)^0.4972 = 119.11; Ic = sqrt((3.47 - 2.0759)^2 + (-0.2996 + 1.22)^2) = 1.6705;
//   Su = 4982.67 / 15 = 332.18; phi' = 17.6 + 11 log(50 / (0.17328)^0.5) = 40.476.
// 2.0 m: gamma = 9.81 (0.27 log 0.5 + 0.36 log 80 + 1.236) = 18.049; sigma_v0 = 17.328 + 18.049 = 35.377;
//   u0 = 9.81 x 0.5 = 4.905; sigma'_v0 = 30.472; Fr = 4000 / 7964.62 = 0.5022 %;
//   n: 0.3981, 0.4921, 0.4769, 0.4793; Qtn = 140.78; Ic = 1.6107; Su = 530.98; phi' = 41.373.
// 3.0 m: qt = 400 + 150 (1 - 0.8) = 430; Rf = 3.7209 %; gamma = 9.81 x 1.61813 = 15.874;
//   sigma_v0 = 51.251; u0 = 14.715; sigma'_v0 = 36.536; Fr = 1600 / 378.75 = 4.2244 %;
//   n = min(1, 0.381 x 3.07 + 0.018 - 0.15) = 1 at once; Qtn = 378.75 / 36.536 = 10.367;
//   Ic = sqrt((3.47 - 1.0157)^2 + (0.6258 + 1.22)^2) = 3.0710 (clay); Su = 25.250; phi' = 26.973.
TEST(Interpretation, followsTheWorkedValuesAtThreeDepths) {
    const std::vector<Interpreted> r = interpret(workedSounding(), {15, 1.5});
    ASSERT_EQ(r.size(), 3u);
    const Worked expected[] = {
        {1.0, 17.3279, 17.3279, 17.3279, 0.5017, 0.4972, 119.111, 1.6705, 332.178, 40.476, 1},
        {2.0, 18.0488, 35.3767, 30.4717, 0.5022, 0.4793, 140.778, 1.6107, 530.975, 41.373, 1},
        {3.0, 15.8738, 51.2505, 36.5355, 4.2244, 1.0, 10.367, 3.0710, 25.250, 26.973, 2},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const Worked& e = expected[i];
        SCOPED_TRACE("depth " + std::to_string(e.depth));
        EXPECT_NEAR(r[i].unitWeight, e.gamma, 1e-3);
        EXPECT_NEAR(r[i].totalStress, e.totalStress, 1e-3);
        EXPECT_NEAR(r[i].effectiveStress, e.effectiveStress, 1e-3);
        EXPECT_NEAR(r[i].fr, e.fr, 1e-3);
        EXPECT_NEAR(r[i].n, e.n, 1e-3);
        EXPECT_NEAR(r[i].qtn, e.qtn, 1e-2);
        EXPECT_NEAR(r[i].ic, e.ic, 1e-3);
        EXPECT_NEAR(r[i].su, e.su, 1e-2);
        EXPECT_NEAR(r[i].frictionAngle, e.phi, 1e-2);
        EXPECT_EQ(r[i].soilType, e.soilType);
    }
    // below the water the effective unit weight is gamma - 9.81
    EXPECT_NEAR(r[0].effectiveUnitWeight, 17.3279, 1e-3);
    EXPECT_NEAR(r[1].effectiveUnitWeight, 18.0488 - 9.81, 1e-3);
}

TEST(Interpretation, withoutSleeveFrictionTakesFrAtOnePercentAndSaysSo) {
    Sounding s;
    s.location = "NOFS";
    for (double z = 0.5; z < 6.1; z += 0.5) s.readings.push_back({z, z < 3.1 ? 10000.0 : 200.0, {}, {}, {}});
    const std::vector<Interpreted> r = interpret(s, {});
    for (const Interpreted& x : r) {
        SCOPED_TRACE(x.depth);
        EXPECT_FALSE(x.fsMeasured);
        EXPECT_NEAR(x.fr, 1.0, 1e-9);
        EXPECT_EQ(x.soilType, x.depth < 3.1 ? 1 : 2);
    }
    // Rf = 1 %: gamma = 9.81 (0 + 0.36 log 100 + 1.236) = 19.188 at 10 MPa
    EXPECT_NEAR(r[0].unitWeight, 19.188, 1e-3);
    const auto layers = suggestLayers(r, 0.5);
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_DOUBLE_EQ(layers[0].bottom, 3.25);
}

TEST(Interpretation, refusesOptionsOutOfRange) {
    EXPECT_THROW(interpret(workedSounding(), {0, 0}), std::invalid_argument);
    EXPECT_THROW(interpret(workedSounding(), {15, -1}), std::invalid_argument);
    EXPECT_THROW(interpret(Sounding{}, {}), std::invalid_argument);
}

// Readings with the given Ic at `depths`, qc = 1000 z kPa, gamma' 9.
std::vector<Interpreted> rows(const std::vector<std::pair<double, double>>& depthAndIc) {
    std::vector<Interpreted> r;
    for (const auto& [z, ic] : depthAndIc) {
        Interpreted x;
        x.depth = z;
        x.ic = ic;
        x.soilType = soilTypeOfIc(ic);
        x.qc = 1000 * z;
        x.effectiveUnitWeight = 9;
        x.su = 10 * z;
        x.frictionAngle = 30;
        r.push_back(x);
    }
    return r;
}

std::vector<std::pair<double, double>> stretch(double from, double to, double step, double ic) {
    std::vector<std::pair<double, double>> v;
    for (double z = from; z < to + 1e-9; z += step) v.push_back({z, ic});
    return v;
}

template <typename... Parts> std::vector<std::pair<double, double>> joined(const Parts&... parts) {
    std::vector<std::pair<double, double>> v;
    (v.insert(v.end(), parts.begin(), parts.end()), ...);
    return v;
}

struct LayerCase {
    const char* name;
    std::vector<std::pair<double, double>> readings;
    std::vector<std::tuple<int, double, double>> expected; // type, top, bottom
};

void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class Layering : public testing::TestWithParam<LayerCase> {};

TEST_P(Layering, groupsBySoilTypeAndMergesThinLayers) {
    const LayerCase& c = GetParam();
    const auto layers = suggestLayers(rows(c.readings), 0.5);
    ASSERT_EQ(layers.size(), c.expected.size());
    for (std::size_t k = 0; k < layers.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(layers[k].soilType, std::get<0>(c.expected[k]));
        EXPECT_NEAR(layers[k].top, std::get<1>(c.expected[k]), 1e-9);
        EXPECT_NEAR(layers[k].bottom, std::get<2>(c.expected[k]), 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Layering,
    testing::Values(
        // boundary midway between 3.0 and 3.5 m
        LayerCase{"sandOverClay", joined(stretch(0.5, 3.0, 0.5, 1.8), stretch(3.5, 6.0, 0.5, 3.2)),
                  {{1, 0, 3.25}, {2, 3.25, 6.0}}},
        // a 0.2 m clay lens in sand vanishes into one sand layer
        LayerCase{"clayLensInSand", joined(stretch(0.2, 3.0, 0.2, 1.8), stretch(3.2, 3.2, 0.2, 3.1), stretch(3.4, 5.0, 0.2, 1.8)),
                  {{1, 0, 5.0}}},
        // a 0.2 m silt lens between sand and clay joins the clay, nearer in Ic (|2.7 - 3.2| < |2.7 - 1.8|)
        LayerCase{"siltLensJoinsTheNearerIc", joined(stretch(0.2, 3.0, 0.2, 1.8), stretch(3.2, 3.2, 0.2, 2.7), stretch(3.4, 5.0, 0.2, 3.2)),
                  {{1, 0, 3.1}, {2, 3.1, 5.0}}},
        // Ic 2.60 is silt, 2.95 silt, 2.96 clay
        LayerCase{"boundsOfTheTypes", joined(stretch(1, 2, 1, 2.59), stretch(3, 4, 1, 2.60), stretch(5, 6, 1, 2.95), stretch(7, 8, 1, 2.96)),
                  {{1, 0, 2.5}, {3, 2.5, 6.5}, {2, 6.5, 8}}}),
    [](const testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

TEST(Layering, fitsAStraightLineAndHoldsItWithinTheReadings) {
    // qc = 1000 z over 0.5 ... 3.0 m: the line gives 0 at the top (0 m), held
    // at the least reading 500; 3250 at the bottom (3.25 m), held at 3000.
    const auto layers = suggestLayers(rows(joined(stretch(0.5, 3.0, 0.5, 1.8), stretch(3.5, 6.0, 0.5, 3.2))), 0.5);
    EXPECT_NEAR(layers[0].qc.top, 500, 1e-9);
    EXPECT_NEAR(layers[0].qc.bottom, 3000, 1e-9);
    // clay: Su = 10 z from 3.5 to 6.0 m; at 3.25 m held at 35, at 6.0 m 60
    EXPECT_NEAR(layers[1].su.top, 35, 1e-9);
    EXPECT_NEAR(layers[1].su.bottom, 60, 1e-9);
    EXPECT_EQ(layers[1].frictionAngle.top, 0); // no friction angle for clay
    EXPECT_EQ(layers[0].su.top, 0);            // no Su for sand
    EXPECT_EQ(layers[0].readings, 6);
}

} // namespace
} // namespace quvex::sitedata

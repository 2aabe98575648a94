// The unified CPT-based method: its unit rules against values worked by hand,
// whole analyses against the two worked examples (Δz = 0.5 m, trapezoidal
// sums over the depth points), a layered profile, and English against S.I.
#include "analysed_project.hpp"
#include "test_project.hpp"

#include "methods/unified.hpp"
#include "quvex/engine.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace quvex::test {
namespace {

using methods::UnifiedPile;

// Open pipe D = 1.0 m, t = 25 mm, PLR from the tanh estimate: PLR = 0.9134,
// Are = 0.1757 (hand computation).
UnifiedPile openPipeOneMetre() {
    io::InputData d;
    d.units = io::UnitSystem::SI;
    d.unitSystemValue = 2;
    d.outerDiameter = 1000.0;
    d.innerDiameter = d.endSectionInnerDiameter = 950.0;
    return methods::unifiedPile(d);
}

TEST(UnifiedPile, PlugLengthRatioAndAreaRatioFromTheInnerDiameter) {
    const UnifiedPile pile = openPipeOneMetre();
    EXPECT_NEAR(pile.plugLengthRatio, 0.9134, 5e-5);
    EXPECT_NEAR(pile.areaRatio, 0.1757, 5e-5);
    EXPECT_NEAR(pile.clayDiameter, std::sqrt(1.0 - 0.9025), 1e-12);
    EXPECT_NEAR(pile.tanDelta, 0.5543, 5e-5);
}

TEST(UnifiedPile, ClosedEndHasAreaRatioOneAndGivenRatioWins) {
    io::InputData d;
    d.units = io::UnitSystem::SI;
    d.outerDiameter = 500.0;
    d.innerDiameter = d.endSectionInnerDiameter = 480.0;
    d.closedEnd = true;
    EXPECT_DOUBLE_EQ(methods::unifiedPile(d).areaRatio, 1.0);
    EXPECT_DOUBLE_EQ(methods::unifiedPile(d).clayDiameter, 0.5);
    d.closedEnd = false;
    d.unified.plugLengthRatioGiven = true;
    d.unified.plugLengthRatio = 1.0;
    // Are = 1 − (0.48/0.5)² = 0.0784.
    EXPECT_NEAR(methods::unifiedPile(d).areaRatio, 0.0784, 1e-12);
}

struct FrictionCase {
    const char* name;
    double qc, stress, h;
    double compression, tension; // kPa, by hand
};

// The worked sand example at 5, 10 and 19 m, and at the surface (σ'v0 = 0,
// no dilation increment).
TEST(UnifiedSandFriction, WorkedExampleDepths) {
    const UnifiedPile pile = openPipeOneMetre();
    const FrictionCase cases[] = {
        {"z = 0 m", 10000, 0, 20, 22.56, 16.92},
        {"z = 5 m", 12500, 50, 15, 35.64, 26.73},
        {"z = 10 m", 15000, 100, 10, 50.33, 37.75},
        {"z = 19 m, h = D", 19500, 190, 1, 154.2, 115.6},
        {"z = 19.5 m, h < D", 19750, 195, 0.5, 156.2, 117.1},
    };
    for (const FrictionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double f = methods::unifiedSandFriction(c.qc, c.stress, c.h, pile);
        EXPECT_NEAR(f, c.compression, 0.006 * c.compression / 10.0 + 0.005);
        EXPECT_NEAR(f * methods::kSandTensionRatio, c.tension, 0.006 * c.tension / 10.0 + 0.005);
    }
}

// The OpenSees documentation's unit-friction check: qc = 39 928 kPa,
// σ'v0 = 203.8 kPa, D = 2.44 m, t = 44.5 mm, h = 40 m gives 84.3 kPa in
// compression and 63.2 kPa in tension.
TEST(UnifiedSandFriction, PublishedCheckOfTheOpenSeesDocumentation) {
    io::InputData d;
    d.units = io::UnitSystem::SI;
    d.outerDiameter = 2440.0;
    d.innerDiameter = d.endSectionInnerDiameter = 2440.0 - 2 * 44.5;
    const UnifiedPile pile = methods::unifiedPile(d);
    const double f = methods::unifiedSandFriction(39928, 203.8, 40, pile);
    EXPECT_NEAR(f, 84.3, 0.05);
    EXPECT_NEAR(f * methods::kSandTensionRatio, 63.2, 0.05);
}

TEST(UnifiedClayFriction, WorkedExampleDepthsAndSensitivity) {
    io::InputData d;
    d.units = io::UnitSystem::SI;
    d.outerDiameter = 500.0;
    d.closedEnd = true;
    const UnifiedPile pile = methods::unifiedPile(d);
    EXPECT_NEAR(methods::unifiedClayFriction(1000, 10, 1.0, pile), 33.10, 0.005);
    EXPECT_NEAR(methods::unifiedClayFriction(1900, 1, 1.0, pile), 111.8, 0.05);
    // h < D*: no fatigue; Fst scales the whole value.
    EXPECT_NEAR(methods::unifiedClayFriction(2000, 0.25, 0.5, pile), 70.0, 1e-9);
    EXPECT_EQ(methods::unifiedClayFriction(0.0, 5, 1.0, pile), 0.0);
}

TEST(UnifiedBase, SandAndClayUnitBase) {
    const UnifiedPile open = openPipeOneMetre();
    // (0.12 + 0.38·0.1757)·20 000 = 3735 kPa.
    EXPECT_NEAR(methods::unifiedSandBase(20000, open), 3735, 0.5);
    UnifiedPile closed;
    EXPECT_NEAR(methods::unifiedSandBase(20000, closed), 10000, 1e-9);
    EXPECT_NEAR(methods::unifiedClayBase(2000, closed), 1600, 1e-9);
    // Open in clay: (0.2 + 0.6·0.17567)·2000 = 610.8 kPa.
    EXPECT_NEAR(methods::unifiedClayBase(2000, open), 610.8, 0.05);
}

TEST(UnifiedLoadTransfer, ShaftAndBaseCurves) {
    // z = 10 m of the sand example: zf/D = 0.009798.
    EXPECT_NEAR(methods::unifiedPeakMovementRatio(15000, 100, false, false), 0.009798, 5e-7);
    EXPECT_NEAR(methods::unifiedPeakMovementRatio(15000, 100, false, true), 2 * 0.009798, 1e-6);
    EXPECT_NEAR(methods::unifiedShaftMobilisation(0.5, 1.0), 0.75, 1e-12);
    EXPECT_EQ(methods::unifiedShaftMobilisation(1.5, 1.0), 1.0);
    EXPECT_EQ(methods::unifiedShaftMobilisation(0.0, 1.0), 0.0);
    EXPECT_NEAR(methods::unifiedBaseMobilisation(0.02, 1.0), 0.7143, 5e-5);
    EXPECT_NEAR(methods::unifiedBaseMobilisation(0.1, 1.0), 1.0, 1e-12);
    EXPECT_EQ(methods::unifiedBaseMobilisation(0.3, 1.0), 1.0);
}

// ---- Whole analyses -------------------------------------------------------

const char* const kUnifiedOn = "UNIFIED 1 0 1 29 1 1\n1\n";

RunResult runInMemory(const Project& project, const std::optional<std::string>& cpt,
                      OutputTexts& out) {
    RunRequest request;
    request.files = {"/nowhere/pile.qx6d", "/nowhere/pile.qx6o", "/nowhere/pile.qx6p",
                     cpt ? "/nowhere/pile.cpt" : ""};
    std::ostringstream console;
    return runAnalysisInMemory(request, {project.text(), cpt}, out, console);
}

const MethodCapacity* unifiedTable(const RunResult& r) {
    for (const MethodCapacity& m : r.methods)
        if (m.method == io::kUnified) return &m;
    return nullptr;
}

// Sand example: open pipe D = 1 m, t = 25 mm, L = 20 m, qt = 10 MPa + 0.5 MPa/m·z
// from the CPT points, γ' = 10 kN/m³.
Project sandExample(int loadDirection) {
    Project p;
    p.units = 2;
    p.od = 1000;
    p.id = 950;
    p.modulus = 2.0e8;
    p.totalLength = 20;
    p.increment = 0.5;
    p.method = 4;
    p.profileBottom = 22;
    p.layers = {layerOf(0, 22, 1, {0.8, 10, 30, 20}, {0, 0, 0, 20, 0, 0, 0, 0, 0, 1, 1})};
    p.loadDirection = loadDirection;
    p.trailer = kUnifiedOn;
    return p;
}
const char* const kSandCpt = "2 2\n0 10000\n22 21000\n";

TEST(UnifiedAnalysis, SandWorkedExampleAtTheTip) {
    OutputTexts out;
    const RunResult c = runInMemory(sandExample(0), std::string(kSandCpt), out);
    ASSERT_EQ(c.status, 0) << c.failure;
    const MethodCapacity* table = unifiedTable(c);
    ASSERT_NE(table, nullptr);
    const CapacityRow& tip = table->rows.back();
    EXPECT_DOUBLE_EQ(tip.penetration, 20.0);
    // Qs = π·1.0·1234.06 = 3877 kN, Qb = 3735·0.7854 = 2934 kN, 6810 kN.
    EXPECT_NEAR(tip.skinFriction, 3877, 0.5);
    EXPECT_NEAR(tip.tip, 2934, 0.5);
    EXPECT_NEAR(tip.ultimate, 6810, 1.0);
    EXPECT_FALSE(tip.plugged);
    EXPECT_NE(out.report.find("UNIFIED CPT-BASED METHOD (2022)"), std::string::npos);

    const RunResult t = runInMemory(sandExample(1), std::string(kSandCpt), out);
    ASSERT_EQ(t.status, 0) << t.failure;
    EXPECT_NEAR(unifiedTable(t)->rows.back().skinFriction, 2908, 0.5);
}

// Clay example: closed pipe D = 0.5 m, L = 15 m, qt = 0.5 MPa + 0.1 MPa/m·z
// from the layer's qc, Fst = 1.
Project clayExample(int loadDirection) {
    Project p;
    p.units = 2;
    p.closedEnd = 1;
    p.od = 500;
    p.id = 480;
    p.modulus = 2.0e8;
    p.totalLength = 15;
    p.increment = 0.5;
    p.profileBottom = 16;
    Layer clay = layerOf(0, 16, 2, {0, 7, 0, 0}, {0, 0, 50, 25, 1, 20, 500, 0, 0, 1, 1});
    clay.qcBottom = 500 + 100 * 16;
    p.layers = {clay};
    p.loadDirection = loadDirection;
    p.trailer = kUnifiedOn;
    return p;
}

TEST(UnifiedAnalysis, ClayWorkedExampleAtTheTip) {
    OutputTexts out;
    const RunResult c = runInMemory(clayExample(0), std::nullopt, out);
    ASSERT_EQ(c.status, 0) << c.failure;
    const CapacityRow& tip = unifiedTable(c)->rows.back();
    // Qs = π·0.5·790.08 = 1241 kN, Qb = 1600·0.19635 = 314.2 kN, 1555 kN.
    EXPECT_NEAR(tip.skinFriction, 1241, 0.5);
    EXPECT_NEAR(tip.tip, 314.2, 0.05);
    EXPECT_NEAR(tip.ultimate, 1555, 0.5);

    const RunResult t = runInMemory(clayExample(1), std::nullopt, out);
    ASSERT_EQ(t.status, 0) << t.failure;
    EXPECT_NEAR(unifiedTable(t)->rows.back().skinFriction, 1241, 0.5);
}

// Sand 0-5 m (qc 8000 → 10 500 kPa), clay 5-10 m (qt 1200 → 1700 kPa, Fst 0.8),
// sand 10-20 m (qc 15 000 → 20 000 kPa), γ' = 9 kN/m³; open pipe D = 0.8 m,
// t = 20 mm, L = 15 m: PLR = 0.8819, Are = 0.2041, D* = 0.2498 m.
Project layeredCase(int loadDirection) {
    Project p;
    p.units = 2;
    p.od = 800;
    p.id = 760;
    p.modulus = 2.0e8;
    p.totalLength = 15;
    p.increment = 0.5;
    p.profileBottom = 20;
    Layer upper = layerOf(0, 5, 1, {0.8, 9, 32, 20}, {0, 0, 0, 20, 0, 0, 8000, 0, 0, 1, 1});
    upper.qcBottom = 10500;
    Layer clay = layerOf(5, 10, 2, {0, 9, 0, 0}, {0, 0, 60, 30, 1, 25, 1200, 0, 0, 1, 1});
    clay.qcBottom = 1700;
    Layer lower = layerOf(10, 20, 1, {0.8, 9, 34, 30}, {0, 0, 0, 30, 0, 0, 15000, 0, 0, 1, 1});
    lower.qcBottom = 20000;
    p.layers = {upper, clay, lower};
    p.loadDirection = loadDirection;
    p.trailer = "UNIFIED 1 0 1 29 1 1\n0.8\n";
    return p;
}

TEST(UnifiedAnalysis, LayeredSandClaySandByHandAtThreeDepths) {
    struct Depth {
        int k;
        double compression, tension;
    };
    // z = 3 m sand: qc 9500, σ'v0 27, h/D 15; z = 7 m clay: 0.07·0.8·1400·(8/0.2498)^−0.25;
    // z = 12 m sand: qc 16 000, σ'v0 108, h/D 3.75.
    const Depth depths[] = {{6, 28.54, 21.41}, {14, 32.96, 32.96}, {24, 81.35, 61.02}};
    for (int direction : {0, 1}) {
        Analysed a = analyse(layeredCase(direction));
        methods::MethodResult r;
        methods::runUnified(r, a.profile, a.data, a.context);
        for (const Depth& d : depths) {
            SCOPED_TRACE("depth point " + std::to_string(d.k) + ", direction " +
                         std::to_string(direction));
            const double expected = direction == 0 ? d.compression : d.tension;
            EXPECT_NEAR(r.friction.unitFriction[static_cast<std::size_t>(d.k)], expected, 0.006);
        }
    }
    // Base at 15 m: qp = 17 500 kPa (linear sand over 13.8-16.2 m),
    // qb0.1 = (0.12 + 0.38·0.2041)·17 500 = 3457 kPa on 0.5027 m²: 1738 kN.
    OutputTexts out;
    const RunResult c = runInMemory(layeredCase(0), std::nullopt, out);
    ASSERT_EQ(c.status, 0) << c.failure;
    EXPECT_NEAR(unifiedTable(c)->rows.back().tip, 1737.8, 0.3);
}

// A silt layer takes the smaller of the sand and clay values.
TEST(UnifiedAnalysis, SiltTakesTheSmallerOfSandAndClay) {
    Project p = layeredCase(0);
    p.layers[1].type = 3;
    Analysed a = analyse(p);
    methods::MethodResult r;
    methods::runUnified(r, a.profile, a.data, a.context);
    // z = 7 m: clay 32.96 kPa; sand with qc 1400, σ'v0 63, h/D 10 is smaller.
    const double sand = methods::unifiedSandFriction(1400, 63, 8, methods::unifiedPile(a.data));
    ASSERT_LT(sand, 32.96);
    EXPECT_NEAR(r.friction.unitFriction[14], sand, 1e-9);
}

// The sand example in English units: the capacity agrees with the S.I. run
// to 0.05 %.
TEST(UnifiedAnalysis, EnglishAgreesWithSI) {
    constexpr double ft = 0.3048, kPaPerPsf = 0.04788026, kNPerKip = 4.448222;
    Project p = sandExample(0);
    p.units = 1;
    p.od = 1000 / 25.4;
    p.id = 950 / 25.4;
    p.modulus = 2.0e8 / 6.894757;
    p.totalLength = 20 / ft;
    p.increment = 0.5 / ft;
    p.profileBottom = 22 / ft;
    p.layers = {layerOf(0, 22 / ft, 1, {0.8, 10 / 0.1570875, 30, 20},
                        {0, 0, 0, 20, 0, 0, 0, 0, 0, 1, 1})};
    std::ostringstream cpt;
    cpt.precision(10);
    cpt << "1 2\n0 " << 10000 / kPaPerPsf << "\n" << 22 / ft << " " << 21000 / kPaPerPsf << "\n";
    OutputTexts out;
    const RunResult english = runInMemory(p, cpt.str(), out);
    ASSERT_EQ(english.status, 0) << english.failure;
    const RunResult si = runInMemory(sandExample(0), std::string(kSandCpt), out);
    const CapacityRow& e = unifiedTable(english)->rows.back();
    const CapacityRow& s = unifiedTable(si)->rows.back();
    EXPECT_NEAR(e.skinFriction * kNPerKip / s.skinFriction, 1.0, 5e-4);
    EXPECT_NEAR(e.tip * kNPerKip / s.tip, 1.0, 5e-4);
    EXPECT_NEAR(e.ultimate * kNPerKip / s.ultimate, 1.0, 5e-4);
}

// Pore pressures in the CPT points make qt = qc + (1 − a)·u2.
TEST(UnifiedAnalysis, PorePressureColumnGivesCorrectedResistance) {
    OutputTexts out;
    // qc 2000 kPa less than the example everywhere, made up by u2 = 10 000 kPa, a = 0.8.
    const RunResult r = runInMemory(sandExample(0),
                                    std::string("2 2 3 0.8\n0 8000 10000\n22 19000 10000\n"), out);
    ASSERT_EQ(r.status, 0) << r.failure;
    EXPECT_NEAR(unifiedTable(r)->rows.back().ultimate, 6810, 1.0);
}

// The base carries plugging through Are: neither "plugged" nor "unplugged"
// changes it, and no row carries the soil-plug mark.
TEST(UnifiedAnalysis, ThePlugOptionDoesNotApplyToItsBase) {
    for (int plug : {1, 2}) {
        Project p = sandExample(0);
        p.plug = plug;
        OutputTexts out;
        const RunResult r = runInMemory(p, std::string(kSandCpt), out);
        ASSERT_EQ(r.status, 0) << r.failure;
        const MethodCapacity* table = unifiedTable(r);
        EXPECT_NEAR(table->rows.back().tip, 2934, 0.5) << "plug option " << plug;
        for (const CapacityRow& row : table->rows)
            EXPECT_FALSE(row.plugged) << "plug option " << plug << " at " << row.penetration;
    }
}

// With averaging rule 2 the base window is 1.5·D·√Are; on a linear profile the
// average is the same.
TEST(UnifiedAnalysis, EquivalentDiameterWindowOnALinearProfile) {
    Project p = sandExample(0);
    p.trailer = "UNIFIED 1 0 1 29 2 1\n1\n";
    OutputTexts out;
    const RunResult r = runInMemory(p, std::string(kSandCpt), out);
    ASSERT_EQ(r.status, 0) << r.failure;
    EXPECT_NEAR(unifiedTable(r)->rows.back().tip, 2934, 0.5);
}

TEST(UnifiedAnalysis, GoverningMethodGivesItsLoadTransferCurves) {
    Project p = sandExample(0);
    p.method = 10;
    OutputTexts out;
    const RunResult r = runInMemory(p, std::string(kSandCpt), out);
    ASSERT_EQ(r.status, 0) << r.failure;
    // The plot header names method 10 for the unit load transfers.
    EXPECT_EQ(out.plot.substr(0, out.plot.find('\n')), " 2 41 2 10");
    // Tip curve: Q at w = 0.02·D is 0.7143 of the tip load 2934 kN = 2095.7 kN.
    const std::size_t tip = out.report.find("TIP   LOAD");
    ASSERT_NE(tip, std::string::npos);
    std::istringstream lines(out.report.substr(tip));
    std::string line;
    double q = 0, w = 0;
    bool found = false;
    while (std::getline(lines, line))
        if (std::istringstream(line) >> q >> w && std::abs(w - 0.02) < 1e-9) {
            found = true;
            break;
        }
    ASSERT_TRUE(found);
    EXPECT_NEAR(q, 0.7143 * 2934, 1.0);
}

} // namespace
} // namespace quvex::test

// Results an engineer signs: uplift of open pipes by Nordlund's method, every
// table ending at the pile tip, clay strength from the cone, and the CPT
// points taken in their own units, with a word wherever data run out.
#include "methods/capacity_assembly.hpp"
#include "methods/fhwa.hpp"
#include "methods/method_result.hpp"

#include "analysed_project.hpp"
#include "run_fixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace quvex {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using test::layerOf;
using test::Project;

const MethodCapacity& methodOf(const RunResult& r, int number) {
    for (const MethodCapacity& m : r.methods)
        if (m.method == number) return m;
    ADD_FAILURE() << "no method " << number;
    static const MethodCapacity none;
    return none;
}

Project openPipeInSand() {
    Project p;
    p.od = 24;
    p.id = 23;
    p.totalLength = 40;
    p.profileBottom = 60;
    p.method = 1;
    for (int& f : p.flags)
        f = 0;
    p.flags[0] = 1; // FHWA
    p.layers = {layerOf(0, 60, 1, {1, 110, 32, 20}, {0, 0, 0, 20, 0, 0, 0, 0, 0, 1, 1})};
    return p;
}

TEST(FhwaUplift, TensionTakesTheSoilTheOpenPipeDisplacesInCompression) {
    const Project compression = openPipeInSand();
    Project tension = compression;
    tension.loadDirection = 1;
    Project reduced = tension;
    reduced.tensionFactor = 0.8;
    const auto c = test::runProject("uplift-c", compression).result;
    const auto t = test::runProject("uplift-t", tension).result;
    const auto r = test::runProject("uplift-r", reduced).result;
    ASSERT_EQ(c.status, 0);
    ASSERT_EQ(t.status, 0);
    ASSERT_EQ(r.status, 0);
    const auto& rc = methodOf(c, 1).rows;
    const auto& rt = methodOf(t, 1).rows;
    const auto& rr = methodOf(r, 1).rows;
    ASSERT_EQ(rc.size(), rt.size());
    ASSERT_EQ(rc.size(), rr.size());
    for (std::size_t k = 0; k < rc.size(); ++k) {
        EXPECT_NEAR(rt[k].skinFriction, rc[k].skinFriction, 1e-9 * (1 + rc[k].skinFriction)) << k;
        EXPECT_NEAR(rr[k].skinFriction, 0.8 * rc[k].skinFriction, 1e-9 * (1 + rc[k].skinFriction))
            << k;
    }
    EXPECT_GT(rc.back().skinFriction, 0.0);
}

TEST(FhwaUplift, AnUnpluggedPipeInTensionDisplacesItsAnnulus) {
    // 12-in pipe of 11-in inside diameter in sand (phi 30, 100 pcf), plug
    // forced open. Segment 10 ends at 1 ksf; open annulus V = 0.125445 ft3/ft,
    // delta/phi 0.342, CF 0.6581, K_delta = 0.85 + 0.3 * 0.025445 / 0.9 =
    // 0.858482, delta 10.26 deg: f = 0.858482 * 0.6581 * sin(10.26) * 1 =
    // 0.100629 ksf. The full section (V 0.785) would give 0.265035.
    Project p = openPipeInSand();
    p.od = 12;
    p.id = 11;
    p.totalLength = 20;
    p.profileBottom = 40;
    p.plug = 2;
    p.loadDirection = 1;
    p.layers = {layerOf(0, 40, 1, {1, 100, 30, 20}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1})};
    test::Analysed a = test::analyse(p);
    const methods::PileGeometry g{a.context.embeddedLength, a.context.lastDepthPoint};
    methods::MethodResult r;
    methods::assembleCapacity(methods::kCodeFhwa, r, methods::fhwaUnitEndBearing(a.profile, a.data),
                              a.profile, a.data, g);
    methods::runFhwa(r, a.profile, a.data, a.context);
    EXPECT_NEAR(r.frictionBottom[10], 0.100629, 1e-3 * 0.100629);
    for (int state : r.plug)
        EXPECT_EQ(state, 1) << "the tension table marks no plug";
}

// The rows of the report table under `title`: 11 blanks, F7.2, ... .
std::vector<std::string> tableRows(const std::string& report, const std::string& title) {
    std::vector<std::string> rows;
    std::istringstream in(report.substr(report.find(title)));
    std::string line;
    int headings = 0;
    while (std::getline(in, line)) {
        if (headings < 2) {
            if (line.find("PENETRATION") != std::string::npos || headings > 0) ++headings;
            continue;
        }
        if (line.find_first_not_of(' ') == std::string::npos) break;
        rows.push_back(line);
    }
    return rows;
}

TEST(TipRows, EveryTableEndsAtThePileTipOffThePrintInterval) {
    Project p = openPipeInSand();
    p.totalLength = 10; // increments 1 .. 11 at 0 .. 10 ft
    p.printInterval = 4; // printed 1, 5, 9, and 11 for the tip
    p.layers = {layerOf(0, 60, 1, {1, 110, 32, 20}, {0, 0, 0, 20, 0, 0, 0, 0, 0, 1, 1})};
    for (int m : {0, 1, 2, 3})
        p.flags[m] = 1;
    const test::RunOutput out = test::runProject("tip-rows", p);
    ASSERT_EQ(out.result.status, 0) << out.result.failure;
    const struct {
        const char* title;
        int method;
    } tables[] = {{"FED. HWY. METHOD", 1},
                  {"ARMY CORPS METHOD", 2},
                  {"LAMBDA 2 METHOD", 3},
                  {"API RP-2A (1994)", 4}};
    for (const auto& t : tables) {
        const std::vector<std::string> rows = tableRows(out.report, t.title);
        ASSERT_EQ(rows.size(), 4u) << t.title;
        EXPECT_EQ(rows.back().substr(0, 18), std::string(11, ' ') + "  10.00") << t.title;
        const CapacityRow& tip = methodOf(out.result, t.method).rows.back();
        EXPECT_DOUBLE_EQ(tip.penetration, 10.0);
        std::ostringstream ultimate;
        ultimate.setf(std::ios::fixed);
        ultimate.precision(1);
        ultimate << tip.ultimate;
        EXPECT_THAT(rows.back(), testing::EndsWith(ultimate.str())) << t.title;
    }
    // No unlabelled line after the revised Lambda table.
    const std::vector<std::string> lambda = tableRows(out.report, "LAMBDA 2 METHOD");
    const std::size_t after = out.report.find(lambda.back()) + lambda.back().size() + 1;
    EXPECT_EQ(out.report.substr(after, 1), "\n");
}

Project clayWithoutStrength() {
    Project p;
    p.od = 24;
    p.id = 0;
    p.closedEnd = 1;
    p.totalLength = 40;
    p.profileBottom = 60;
    p.layers = {layerOf(0, 20, 2, {0, 50, 0, 0}, {0, 0, 1000, 500, 1, 20, 0, 0, 0, 1, 1}),
                layerOf(20, 60, 2, {0, 50, 0, 0}, {0, 0, 0, 0, 1, 20, 0, 0, 0, 1, 1})};
    return p;
}

TEST(ClayStrength, AClayWithoutSuOrQcTakesItFromTheConePoints) {
    // qc 30 ksf everywhere: Su = qc / 15 = 2.0 ksf; API tip of the closed
    // 24-in pipe 9 * 2.0 * pi / 4 * 2^2 = 56.5 kips.
    const std::string cpt = " 1 2\n0 30000\n60 30000\n";
    const Project p = clayWithoutStrength();
    const test::RunOutput out = test::runText("su-from-cone", p.text(), &cpt);
    ASSERT_EQ(out.result.status, 0) << out.result.failure;
    EXPECT_NEAR(methodOf(out.result, 4).rows.back().tip, 9 * 2.0 * 3.14159265 / 4 * 4, 0.01);
    EXPECT_THAT(out.report, Not(HasSubstr("HAS NO UNDRAINED SHEAR STRENGTH")));
}

TEST(ClayStrength, AClayLeftWithoutStrengthIsNamedOnceInTheReport) {
    const test::RunOutput out = test::runProject("no-su", clayWithoutStrength());
    ASSERT_EQ(out.result.status, 0) << out.result.failure;
    const std::string warning = " WARNING - CLAY FROM 20.00 TO 60.00 FT. HAS NO UNDRAINED SHEAR "
                                "STRENGTH; METHODS USING SU TAKE IT AS ZERO.\n";
    ASSERT_THAT(out.report, HasSubstr(warning));
    EXPECT_EQ(out.report.find(warning), out.report.rfind(warning));
    EXPECT_LT(out.report.find("COMPUTATION RESULT"), out.report.find(warning));
    EXPECT_EQ(methodOf(out.result, 4).rows.back().tip, 0.0);

    Project silt = clayWithoutStrength();
    silt.units = 2;
    silt.od = 610;
    silt.totalLength = 12;
    silt.profileBottom = 18;
    silt.layers = {layerOf(0, 6, 2, {0, 8, 0, 0}, {0, 0, 50, 20, 1, 20, 0, 0, 0, 1, 1}),
                   layerOf(6, 18, 3, {0, 8, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1})};
    silt.layers[1].a[2] = 25;
    const test::RunOutput si = test::runProject("no-su-si", silt);
    ASSERT_EQ(si.result.status, 0) << si.result.failure;
    EXPECT_THAT(si.report, HasSubstr(" WARNING - SILT FROM 6.00 TO 18.00 M. HAS NO UNDRAINED"));
}

// An S.I. pipe of 914.4 mm closed at its tip, 48 m into sand, UWA only.
Project uwaPile() {
    Project p;
    p.units = 2;
    p.od = 914.4;
    p.id = 0;
    p.closedEnd = 1;
    p.modulus = 2.1e8;
    p.totalLength = 48;
    p.profileBottom = 60;
    p.increment = 0.5;
    p.method = 9;
    for (int& f : p.flags)
        f = 0;
    p.flags[8] = 1;
    p.layers = {layerOf(0, 60, 1, {0.8, 10, 35, 20}, {0, 0, 0, 30, 0, 0, 0, 0, 0, 1, 1})};
    return p;
}

TEST(ShortSounding, PointsEndingAboveTheTipAreNamedAndTheLastValueUsedBelow) {
    const std::string shortCpt = " 2 2\n0 5000\n20 15000\n";
    const std::string fullCpt = " 2 3\n0 5000\n20 15000\n60 15000\n";
    const Project p = uwaPile();
    const test::RunOutput out = test::runText("short-cpt", p.text(), &shortCpt);
    const test::RunOutput full = test::runText("full-cpt", p.text(), &fullCpt);
    ASSERT_EQ(out.result.status, 0) << out.result.failure;
    const std::string warning =
        " WARNING - CPT DATA END AT 20.00 M., ABOVE THE PILE TIP PLUS TWO DIAMETERS (49.83 M.);\n"
        " THE LAST CONE RESISTANCE, 0.150E+05 KPA, IS USED BELOW.\n";
    EXPECT_THAT(out.report, HasSubstr(warning));
    EXPECT_THAT(out.console, HasSubstr(warning));
    EXPECT_THAT(full.report, Not(HasSubstr("CPT DATA END")));
    const auto& a = methodOf(out.result, 9).rows;
    const auto& b = methodOf(full.result, 9).rows;
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k)
        EXPECT_EQ(a[k].ultimate, b[k].ultimate) << k;
}

TEST(CptUnits, PointsWrittenInTheOtherSystemAreConverted) {
    // The same sounding in m and kPa, and in ft and psf (1 m = 3.280839895 ft,
    // 1 kPa = 0.2248089237 / 3.280839895^2 ksf = 20.88543243 psf).
    const std::string si = " 2 3\n0 5000\n20 15000\n60 25000\n";
    const std::string english = " 1 3\n0 104427.1622\n65.6167979 313281.4865\n"
                                "196.8503937 522135.8108\n";
    const Project p = uwaPile();
    const test::RunOutput a = test::runText("cpt-si", p.text(), &si);
    const test::RunOutput b = test::runText("cpt-english", p.text(), &english);
    ASSERT_EQ(a.result.status, 0);
    ASSERT_EQ(b.result.status, 0) << b.result.failure;
    const auto& ra = methodOf(a.result, 9).rows;
    const auto& rb = methodOf(b.result, 9).rows;
    ASSERT_EQ(ra.size(), rb.size());
    EXPECT_GT(ra.back().ultimate, 1000.0);
    for (std::size_t k = 0; k < ra.size(); ++k)
        EXPECT_NEAR(rb[k].ultimate, ra[k].ultimate, 1e-6 * (1 + ra[k].ultimate)) << k;
}

TEST(ReportWording, LabelsAndTitlesReadRight) {
    Project si = uwaPile();
    si.flags[5] = 1; // NGI too
    si.loadDirection = 1;
    const std::string cpt = " 2 2\n0 5000\n60 15000\n";
    const test::RunOutput out = test::runText("wording", si.text(), &cpt);
    ASSERT_EQ(out.result.status, 0) << out.result.failure;
    for (const char* text :
         {"  QUVEX for Linux, Version 2014.6.9", "KN/M3", "SOIL INFORMATION :",
          "Unfactored Unit Side Friction and Unit Tip Resistance are used.",
          "*  NORWEGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD   *", "BUOYANCY EFFECT."})
        EXPECT_THAT(out.report, HasSubstr(text));
    for (const char* text : {"KN/CM", "for Windows", "INFORMATIONS", "NORWEIGIAN", "BOUYANCY",
                             "Unit Side Resistance"})
        EXPECT_THAT(out.report, Not(HasSubstr(text)));
}

} // namespace
} // namespace quvex

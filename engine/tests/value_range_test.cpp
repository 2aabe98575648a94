// Values that cannot exist are refused before anything is computed, with the
// file, line, record, value, valid range and value found; the same refusal
// whether the engine reads files or texts held in memory.
#include "run_fixture.hpp"
#include "test_project.hpp"

#include <quvex/value_checks.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace quvex {
namespace {

using ::testing::HasSubstr;
using test::Layer;
using test::Project;

Layer sand(double top, double bottom) {
    Layer l{top, bottom, 1};
    const double a[4] = {0.8, 60, 32, 20};
    const double b[11] = {0, 0, 0, 20, 0, 0, 0, 0, 0, 1, 1};
    std::copy(std::begin(a), std::end(a), l.a);
    std::copy(std::begin(b), std::end(b), l.b);
    return l;
}

// Replaces the first `from` of the file text (which must be there) by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

const std::string kCpt = " 1 3\n0 10000\n20 20000\n60 30000\n";

struct Refused {
    const char* what;
    std::function<void(Project&)> change;
    std::function<std::string(std::string)> edit; // of the file text, after `change`
    std::string cpt;                              // CPT file text; none when empty
    std::string line;                             // the refusal line of the report
};

void none(Project&) {}
std::string same(std::string s) {
    return s;
}

// Line numbers of the default project (one clay layer, no extra t-z depths):
// 4 record 4, 5 record 5, ..., 10-13 the two soil points, 14 record 11,
// 15 record 12, 16 record 13, 17 record 14, 18-19 its rows, 20 record 15.
const Refused kRefused[] = {
    {"friction angle of 95 degrees",
     [](Project& p) {
         p.layers = {sand(0, 60)};
         p.layers[0].a[2] = 95;
     },
     same, "",
     "line 10, item 5: record 10, soil point 1, record A: friction angle must be from 0 to 60 "
     "degrees, found 95"},
    {"inside diameter larger than the outside", [](Project& p) { p.id = 25; }, same, "",
     "line 5, item 4: record 5: InnerDiameter must be less than the outside diameter 24, found 25"},
    {"negative layer cone resistance", [](Project& p) { p.layers[0].b[6] = -100; }, same, "",
     "line 11, item 7: record 10, soil point 1, record B: cone tip resistance must be 0 psf or "
     "more, found -100"},
    {"unit weight of 250 pcf", [](Project& p) { p.layers[0].a[1] = 250; }, same, "",
     "line 10, item 4: record 10, soil point 1, record A: effective unit weight must be from 0 to "
     "200 pcf, found 250"},
    {"unit weight of 32 kN/m3",
     [](Project& p) {
         p.units = 2;
         p.od = 610;
         p.id = 585;
         p.layers[0].a[1] = 32;
     },
     same, "",
     "line 10, item 4: record 10, soil point 1, record A: effective unit weight must be from 0 to "
     "31.4 kN/m3, found 32"},
    {"blow count of 150",
     [](Project& p) {
         p.layers = {sand(0, 60)};
         p.layers[0].b[3] = 150;
     },
     same, "",
     "line 11, item 4: record 10, soil point 1, record B: blow count must be from 0 to 100, found "
     "150"},
    {"negative undrained strength", [](Project& p) { p.layers[0].b[2] = -1000; }, same, "",
     "line 11, item 3: record 10, soil point 1, record B: undrained shear strength must be 0 psf "
     "or more, found -1000"},
    {"negative user unit end bearing", [](Project& p) { p.layers[0].b[8] = -5; }, same, "",
     "line 11, item 9: record 10, soil point 1, record B: user unit end bearing must be 0 psf or "
     "more, found -5"},
    {"negative resistance factor", [](Project& p) { p.layers[0].b[9] = -1; }, same, "",
     "line 11, item 10: record 10, soil point 1, record B: LRFD factor on unit side friction must "
     "be 0 or more, found -1"},
    {"negative depth",
     [](Project& p) {
         p.layers = {Layer{-5, 60}};
     },
     same, "",
     "line 10, item 1: record 10, soil point 1, record A: depth must be 0 ft or more, found -5"},
    {"layers going upwards",
     [](Project& p) {
         p.layers = {Layer{0, 30}, Layer{20, 60}};
     },
     same, "",
     "line 14, item 1: record 10, soil point 3, record A: depth 20 is above the depth 30 of the "
     "point before it"},
    {"tension reduction factor 0", [](Project& p) { p.tensionFactor = 0; }, same, "",
     "line 15, item 2: record 12: TensionReductionFactor must be from 0.001 to 10, found 0"},
    {"tension reduction factor 11", [](Project& p) { p.tensionFactor = 11; }, same, "",
     "line 15, item 2: record 12: TensionReductionFactor must be from 0.001 to 10, found 11"},
    {"closed-end flag 2", [](Project& p) { p.closedEnd = 2; }, same, "",
     "line 4, item 4: record 4: ClosedEnd must be 0 to 1, found 2"},
    {"unit system 3", [](Project& p) { p.units = 3; }, same, "",
     "line 4, item 1: record 4: UnitSystem must be 1 to 2, found 3"},
    {"end section inside diameter as wide as the pile",
     [](Project& p) {
         p.endSectionLength = 5;
         p.endSectionId = 24;
     },
     same, "",
     "line 6, item 2: record 6: EndSectionInnerDiameter must be less than the outside diameter "
     "24, found 24"},
    {"negative taper angle", [](Project& p) { p.taper = -1; }, same, "",
     "line 7, item 4: record 7: TaperAngle must be 0 degrees or more, found -1"},
    {"negative zero friction length", [](Project& p) { p.zeroFriction = -2; }, same, "",
     "line 7, item 1: record 7: ZeroFrictionLength must be 0 ft or more, found -2"},
    {"negative area in the area table", [](Project& p) { p.areaOption = 2; },
     [](std::string s) { return replaced(s, "\n10 31\n", "\n10 -31\n"); }, "",
     "line 19, item 2: record 14a, row 2: area must be greater than 0 in2, found -31"},
    {"negative distance in the area table", [](Project& p) { p.areaOption = 2; },
     [](std::string s) { return replaced(s, "\n10 31\n", "\n-1 31\n"); }, "",
     "line 19, item 1: record 14a, row 2: distance must be 0 ft or more, found -1"},
    {"area table distances going up", [](Project& p) { p.areaOption = 2; },
     [](std::string s) { return replaced(s, "\n0 30\n10 31\n", "\n20 30\n10 31\n"); }, "",
     "line 19, item 1: record 14a, row 2: distance 10 is above the distance 20 of the row before "
     "it"},
    {"critical depth 0 when given",
     [](Project& p) {
         p.criticalOption = 2;
         p.criticalDepth = 0;
     },
     same, "", "line 20, item 2: record 15: CriticalDepth must be greater than 0 ft, found 0"},
    {"CPT unit flag 3", none, same, " 3 1\n0 10000\n",
     "line 1, item 1: record 1: unit flag must be 1 to 2, found 3"},
    {"negative CPT cone resistance", none, same, " 1 2\n0 10000\n5 -20\n",
     "line 3, item 2: CPT point 2: qc must be 0 psf or more, found -20"},
    {"negative CPT depth", none, same, " 2 2\n-1 100\n5 200\n",
     "line 2, item 1: CPT point 1: depth must be 0 m or more, found -1"},
    {"CPT depths going upwards", none, same, " 1 3\n0 10000\n10 20000\n5 30000\n",
     "line 4, item 1: CPT point 3: depth 5 is above the depth 10 of the point before it"},
};

TEST(ValueRanges, ImpossibleValuesAreRefusedBeforeAnyOutputThroughEveryEntry) {
    for (const Refused& c : kRefused) {
        Project p;
        c.change(p);
        const std::string data = c.edit(p.text());
        const std::string* cpt = c.cpt.empty() ? nullptr : &c.cpt;
        const test::RunOutput files = test::runText("range", data, cpt);
        EXPECT_EQ(files.result.status, 1) << c.what;
        EXPECT_THAT(files.report,
                    HasSubstr("COMPUTATION DOES NOT PROCEED BECAUSE OF AN ERROR IN THE FILE"))
            << c.what;
        EXPECT_THAT(files.report, HasSubstr(c.line)) << c.what;
        EXPECT_THAT(files.result.failure, HasSubstr(c.line.substr(c.line.find(", ") + 2)))
            << c.what;
        EXPECT_TRUE(files.plot.empty()) << c.what;
        EXPECT_EQ(files.report.find("COMPUTATION RESULT"), std::string::npos) << c.what;

        InputTexts input{data, {}};
        if (cpt) input.cpt = *cpt;
        OutputTexts out;
        std::ostringstream console;
        RunRequest request;
        request.files = {"pile.qx6d", "pile.qx6o", "pile.qx6p", cpt ? "pile.cpt" : ""};
        const RunResult memory = runAnalysisInMemory(request, input, out, console);
        EXPECT_EQ(memory.status, 1) << c.what;
        EXPECT_THAT(out.report, HasSubstr(c.line)) << c.what;
        EXPECT_TRUE(out.plot.empty()) << c.what;
    }
}

TEST(ValueRanges, ValuesThatMeanSomethingStayAccepted) {
    struct Accepted {
        const char* what;
        std::function<void(Project&)> change;
    };
    const Accepted cases[] = {
        {"plasticity index below 0: no data", [](Project& p) { p.layers[0].b[5] = -1; }},
        {"K of 0 and unit weight of 0 in a sand",
         [](Project& p) {
             p.layers = {sand(0, 60)};
             p.layers[0].a[0] = 0;
             p.layers[0].a[1] = 0;
         }},
        {"remolded strength above the undrained", [](Project& p) { p.layers[0].b[3] = 2000; }},
        {"resistance factors above 1",
         [](Project& p) {
             p.layers[0].b[9] = 1.2;
             p.layers[0].b[10] = 1.5;
         }},
        {"downdrag: negative user side friction",
         [](Project& p) {
             p.method = 5;
             p.flags[4] = 1;
             p.layers[0].b[7] = -200;
         }},
        {"tension factor 5 in tension",
         [](Project& p) {
             p.loadDirection = 1;
             p.tensionFactor = 5;
         }},
        {"friction angle of 60 and blow count of 100",
         [](Project& p) {
             p.layers = {sand(0, 60)};
             p.layers[0].a[2] = 60;
             p.layers[0].b[3] = 100;
         }},
    };
    for (const Accepted& c : cases) {
        Project p;
        c.change(p);
        const test::RunOutput out = test::runProject("accepted", p);
        EXPECT_EQ(out.result.status, 0) << c.what << "\n" << out.result.failure;
    }
}

TEST(ValueRanges, OneTableWordsEveryRefusal) {
    using checks::Field;
    EXPECT_EQ(checks::refusalWithValue(Field::FrictionAngle, 95, true),
              "friction angle must be from 0 to 60 degrees, found 95");
    EXPECT_EQ(checks::refusal(Field::UnitWeight, 31.4, false), std::nullopt);
    EXPECT_EQ(checks::refusal(Field::UnitWeight, 31.5, false), "must be from 0 to 31.4 kN/m3");
    EXPECT_EQ(checks::refusal(Field::UnitWeight, 200, true), std::nullopt);
    EXPECT_EQ(checks::refusal(Field::TensionReductionFactor, 0.0009, true),
              "must be from 0.001 to 10");
    EXPECT_EQ(checks::refusal(Field::UserSideFriction, -1e6, true), std::nullopt);
    EXPECT_EQ(checks::refusal(Field::Increment, 0, true), "must be greater than 0 ft");
    for (double bad : {std::nan(""), 1.0 / 0.0, -1.0 / 0.0})
        EXPECT_TRUE(checks::refusal(Field::UserSideFriction, bad, true)) << bad;
    EXPECT_EQ(checks::insideDiameterRefusal(23, 24), std::nullopt);
    EXPECT_EQ(checks::insideDiameterRefusal(24, 24),
              "must be less than the outside diameter 24");
}

} // namespace
} // namespace quvex

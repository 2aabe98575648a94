// The rules of a picture fit for a report: the legend's first corner, the
// notation of tick labels and the title block, checked against values worked
// by hand.
#include <gtest/gtest.h>

#include "PlotLayout.hpp"
#include "PlotRules.hpp"

namespace quvex::plot {
namespace {

// ---- legend corner --------------------------------------------------------------------

// A plot of 400 x 300 pixels at (100, 50); the legend is 80 x 60.
const TRect kPlot{100, 50, 500, 350};

struct TCornerCase {
    const char* what;
    std::vector<TPixelCurve> curves;
    TRect expected;
};

TEST(LegendCorner, TheCornerThatHidesLeastBottomRightOnATie) {
    const TRect br{420, 290, 500, 350}, tr{420, 50, 500, 110}, bl{100, 290, 180, 350},
        tl{100, 50, 180, 110};
    const TCornerCase cases[] = {
        {"no curves: bottom-right", {}, br},
        {"a capacity curve growing to the bottom-right (depth down)",
         {{{100, 50}, {250, 200}, {480, 340}}},
         tr},
        {"a settlement curve down the left side leaves bottom-right free",
         {{{100, 50}, {110, 200}, {150, 340}}},
         br},
        // Bottom-right and top-right both crossed; bottom-left holds a point.
        {"a vertical line on the right and a point bottom-left",
         {{{470, 40}, {470, 360}}, {{150, 320}}},
         tl},
        // Every corner holds one point: the first of the fewest.
        {"one point in each corner", {{{490, 340}}, {{490, 60}}, {{110, 340}}, {{110, 60}}}, br},
        // A segment across the bottom-right box without a point inside it.
        {"a segment crossing the box counts", {{{400, 360}, {520, 280}}}, tr},
    };
    for (const TCornerCase& c : cases) {
        const TRect got = BestLegendCorner(kPlot, 80, 60, c.curves);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(LegendCorner, CoverCountsPointsWithTheirMarkersAndCrossingSegments) {
    const TRect box{420, 290, 500, 350};
    // Two points inside, one just outside (within a marker of 3 pixels) and
    // the three segments between them all touch the box.
    const std::vector<TPixelCurve> curves{{{430, 300}, {450, 320}, {418, 288}, {300, 100}}};
    EXPECT_EQ(LegendCover(box, curves, 0), 2 + 2);
    EXPECT_EQ(LegendCover(box, curves, 3), 3 + 2);
    // A segment passing wholly above the box does not count.
    EXPECT_EQ(LegendCover(box, {{{400, 280}, {520, 280}}}), 0);
}

TEST(LegendCorner, InsetKeepsTheBoxOffTheFrame) {
    const TRect got = BestLegendCorner(kPlot, 80, 60, {}, 0, 3);
    EXPECT_EQ(got, (TRect{417, 287, 497, 347}));
}

// ---- tick labels ------------------------------------------------------------------------

struct TTickCase {
    const char* what;
    std::vector<long double> values;
    long double step;
    std::vector<std::string> labels;
    int exponent;
};

TEST(TickLabels, OneNotationPerAxis) {
    const TTickCase cases[] = {
        // Before: "0, 2000, ..., 8000, 1E4, 1.2E4".
        {"0 to 12,000",
         {0, 2000, 4000, 6000, 8000, 10000, 12000},
         2000,
         {"0", "2000", "4000", "6000", "8000", "10000", "12000"},
         0},
        {"0 to 38,000 kN",
         {0, 5000, 10000, 15000, 20000, 25000, 30000, 35000},
         5000,
         {"0", "5000", "10000", "15000", "20000", "25000", "30000", "35000"},
         0},
        {"0 to 0.0004",
         {0, 0.0001L, 0.0002L, 0.0003L, 0.0004L},
         0.0001L,
         {"0.0000", "0.0001", "0.0002", "0.0003", "0.0004"},
         0},
        {"steps of 0.5 keep one decimal everywhere",
         {0, 0.5L, 1, 1.5L, 2},
         0.5L,
         {"0.0", "0.5", "1.0", "1.5", "2.0"},
         0},
        {"negative values and rounding noise",
         {-0.2L, -0.1L, 1e-17L, 0.1L},
         0.1L,
         {"-0.2", "-0.1", "0.0", "0.1"},
         0},
        // From 10^6 on, one shared exponent for the whole axis.
        {"0 to 3,000,000", {0, 1e6L, 2e6L, 3e6L}, 1e6L, {"0", "1", "2", "3"}, 6},
        // The exponent of the largest value (10^7), the step then needs one decimal.
        {"0 to 25,000,000 in 5,000,000",
         {0, 5e6L, 1e7L, 1.5e7L, 2e7L, 2.5e7L},
         5e6L,
         {"0.0", "0.5", "1.0", "1.5", "2.0", "2.5"},
         7},
        {"tiny steps", {0, 2e-7L, 4e-7L}, 2e-7L, {"0", "2", "4"}, -7},
    };
    for (const TTickCase& c : cases) {
        const TTickLabels got = TickLabels(c.values, c.step);
        EXPECT_EQ(got.Labels, c.labels) << c.what;
        EXPECT_EQ(got.Exponent, c.exponent) << c.what;
    }
}

TEST(TickLabels, SharedExponentInTheCaption) {
    EXPECT_EQ(WithExponent("Total Capacity (kN)", 6), "Total Capacity (kN) x 10^6");
    EXPECT_EQ(WithExponent("Depth (ft)", 0), "Depth (ft)");
}

TEST(TickLabels, PlainNumbersOfUpToFourSignificantDigits) {
    const std::pair<long double, const char*> cases[] = {
        {962.6L, "962.6"},   {250, "250"}, {1.37L, "1.37"},  {0.0125L, "0.0125"},
        {12345.6L, "12346"}, {-0.0L, "0"}, {140.04L, "140"}, {13.84L, "13.84"},
    };
    for (const auto& [v, text] : cases)
        EXPECT_EQ(PlainNumber(v), text) << static_cast<double>(v);
}

// ---- title block ----------------------------------------------------------------------------

TEST(TitleBlock, TwoLinesWithEmptyFieldsLeftOut) {
    const TTitleBlockInfo full{"Pier 7 pile", "2024-117",
                               "J. Moreno",   "/home/j/piles/pier7.qx6d",
                               "2026-12-12",  "QUVEX 2014.6.9"};
    EXPECT_EQ(TitleBlockLines(full),
              (std::vector<std::string>{
                  "Pier 7 pile   |   Job 2024-117",
                  "Designer: J. Moreno   |   pier7.qx6d   |   2026-12-12   |   QUVEX 2014.6.9"}));
    const TTitleBlockInfo bare{"", "", "", "pier7.qx6d", "", "QUVEX 2014.6.9"};
    EXPECT_EQ(TitleBlockLines(bare), (std::vector<std::string>{"pier7.qx6d   |   QUVEX 2014.6.9"}));
    EXPECT_TRUE(TitleBlockLines({}).empty());
}

} // namespace
} // namespace quvex::plot

namespace quvex::plot {
namespace {

// ---- room for the labels and the title block -----------------------------------------------

TEST(ReportLayout, RoomForHorizontalLabelsLayerNamesAndTheTitleBlock) {
    TLayoutInput screen;
    screen.Page = {0, 0, 800, 600};
    screen.YLabelWidth = 40;
    // Caption h + h/8, labels 40, gap dx/16 + dx/32: 14 + 1 + 40 + 6 + 3.
    EXPECT_EQ(ComputeLayout(screen).Plot.Left, 64);

    TLayoutInput picture;
    picture.Kind = TSurfaceKind::Picture;
    picture.Page = {0, 0, 432, 288};
    picture.ShowLayers = true;
    picture.LayerLabelWidth = 60;
    picture.FooterHeight = 40;
    const TLayout l = ComputeLayout(picture);
    // Right edge 432 - 24 - 7 = 401; half an inch (48) is too narrow for a
    // 60-pixel label: dx/5 + 60 + 4 = 83 instead.
    EXPECT_EQ(l.Plot.Right, 318);
    EXPECT_EQ(l.Layers, (TRect{337, 41, 401, 217}));
    EXPECT_GE(l.Layers.Width(), 60 + 4);
    // The title block takes the page's last 40 pixels: bottom 248 - 24 - 7.
    EXPECT_EQ(l.Page, (TRect{0, 0, 432, 248}));
    EXPECT_EQ(l.Footer, (TRect{0, 248, 432, 288}));
    EXPECT_EQ(l.Plot.Bottom, 217);
}

} // namespace
} // namespace quvex::plot

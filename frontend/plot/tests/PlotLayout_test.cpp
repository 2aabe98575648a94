// The plot window's arithmetic, checked against hand-worked values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PageSet.hpp"
#include "PlotLayout.hpp"
#include "PlotTable.hpp"

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace quvex::plot {
namespace {


void ExpectRange(TRange r, long double min, long double max, const std::string& what) {
    EXPECT_NEAR(static_cast<double>(r.Min), static_cast<double>(min), 1e-12) << what;
    EXPECT_NEAR(static_cast<double>(r.Max), static_cast<double>(max), 1e-12) << what;
}

// ---- extents ------------------------------------------------------------------------

struct TExtentCase {
    const char* what;
    std::vector<TFloatPoint> points;
    long double xmin, xmax, ymin, ymax;
};

TEST(PlotExtents, RoundOutwardsToTheNiceStepAndHoldTheOrigin) {
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const TExtentCase cases[] = {
        // y: depths 0..100 -> step 10; x: 437 -> step 100 -> 500; 250 -> step 10.
        {"depths to 100, values to 437", {{12, 0}, {437, 100}}, 0, 500, 0, 100},
        {"values to 250", {{250, 5}, {100, 40}}, 0, 250, 0, 40},
        {"all points at the origin", {{0, 0}, {0, 0}}, -0.01L, 0.01L, -0.01L, 0.01L},
        // x from -3.2 to 7: range 10.2 -> step 1 -> -4..7; y only negative: max stays 0.
        {"negative values", {{-3.2L, -50}, {7, -20}}, -4, 7, -50, 0},
        {"away from the origin", {{5, 30}, {6, 31}}, 0, 6, 0, 40}, // 31: step 10
        {"damaged points are skipped", {{nan, 5}, {10, 20}, {1e9L, nan}}, 0, 10, 0, 20},
    };
    for (const TExtentCase& c : cases) {
        const TExtents e = ExtentsOfPoints({c.points});
        ExpectRange(e.X, c.xmin, c.xmax, std::string(c.what) + " (x)");
        ExpectRange(e.Y, c.ymin, c.ymax, std::string(c.what) + " (y)");
    }
}

TEST(PlotExtents, NiceStep) {
    const std::pair<long double, long double> cases[] = {
        {100, 10}, {437, 100}, {250, 10}, {300, 100}, {0.02L, 0.001L}, {9.99L, 1}, {2.5L, 0.1L}};
    for (auto [range, step] : cases)
        EXPECT_NEAR(static_cast<double>(NiceStep(range)), static_cast<double>(step), 1e-15)
            << "range " << static_cast<double>(range);
    EXPECT_EQ(NiceStep(0), 0);
    EXPECT_EQ(NiceStep(-5), 0);
}

// ---- ticks --------------------------------------------------------------------------

TEST(PlotTicks, MajorStepIsOneTwoFiveOrTenOfThePowerOfTen) {
    struct TCase {
        long double range;
        int n;
        long double step;
    } const cases[] = {
        {100, 5, 20},        // raw 20: k = 2 -> 2g
        {500, 5, 100},       // raw 100: k = 1 -> g
        {0.02L, 3, 0.005L},  // raw 0.00667: k = 6 -> 5g
        {90, 1, 100},        // raw 90: k = 9 -> 10g
        {40, 4, 10},         // raw 10: g = 10, k = 1
        {1.6L, 1, 1},        // raw 1.6: k = 1
        {4.8L, 1, 2},        // raw 4.8: k = 4 -> 2g
    };
    for (const TCase& c : cases)
        EXPECT_NEAR(static_cast<double>(MajorStep(c.range, c.n)), static_cast<double>(c.step), 1e-12)
            << "range " << static_cast<double>(c.range) << " in " << c.n;
}

TEST(PlotTicks, MinorIndicesCoverTheRange) {
    struct TCase {
        const char* what;
        TRange range;
        int length, spacing;
        long double minor;
        int first, last;
    } const cases[] = {
        // 500 px / 84 = 5 parts of 100 -> major 20, minor 4; 0..25.
        {"depth axis", {0, 100}, 500, 84, 4, 0, 25},
        // 300 / 84 = 3 parts of 0.02 -> major 0.005, minor 0.001; -10..10.
        {"blank plot", {-0.01L, 0.01L}, 300, 84, 0.001L, -10, 10},
        {"negative only", {-50, 0}, 420, 84, 2, -25, 0},
        // zoomed away from the origin: 25 / 5 -> major 5, minor 1; the first
        // index stays 1 and ticks below the range are not drawn.
        {"zoomed", {12, 37}, 500, 84, 1, 1, 37},
        {"a vertical pixel count that is negative counts by its size", {0, 100}, -500, 84, 4, 0, 25},
    };
    for (const auto& c : cases) {
        const auto t = AxisTicks(c.range, c.length, c.spacing);
        ASSERT_TRUE(t.has_value()) << c.what;
        EXPECT_NEAR(static_cast<double>(t->Minor), static_cast<double>(c.minor), 1e-12) << c.what;
        EXPECT_EQ(t->First, c.first) << c.what;
        EXPECT_EQ(t->Last, c.last) << c.what;
    }
}

TEST(PlotTicks, NoTicksOnAnAxisShorterThanTheSpacingOrWithoutARange) {
    EXPECT_FALSE(AxisTicks({0, 100}, 83, 84).has_value());
    EXPECT_FALSE(AxisTicks({5, 5}, 500, 84).has_value());
    EXPECT_FALSE(AxisTicks({0, 100}, 500, 0).has_value());
}

// ---- world <-> pixel -------------------------------------------------------------------

TEST(PlotTransform, WorldToPixelAndBack) {
    struct TCase {
        bool xOnTop;
        long double x, y;
        int px, py;
    } const cases[] = {
        // panel 100..600 x 50..450; x 0..100, y 0..50
        {true, 25, 10, 225, 130},  // 100 + 0.25*500; 50 + 0.2*400
        {false, 25, 10, 225, 370}, // y upwards: 450 - 80
        {true, 0, 0, 100, 50},
        {false, 100, 50, 600, 50},
        {true, 33.3L, 12.345L, 267, 149}, // 100 + 166.5 -> 267 (half away from zero); 50 + 98.76
    };
    for (const TCase& c : cases) {
        const TTransform t{{100, 50, 600, 450}, {{0, 100}, {0, 50}}, c.xOnTop};
        EXPECT_EQ(t.PixelX(c.x), c.px);
        EXPECT_EQ(t.PixelY(c.y), c.py) << "x on top " << c.xOnTop;
        // Back from the pixel: within half a pixel (0.2 and 0.125 units) of the value.
        EXPECT_NEAR(static_cast<double>(t.WorldX(c.px)), static_cast<double>(c.x), 0.1 + 1e-9);
        EXPECT_NEAR(static_cast<double>(t.WorldY(c.py)), static_cast<double>(c.y), 0.0625 + 1e-9);
    }
}

// ---- layout -------------------------------------------------------------------------

TLayoutInput Screen(bool xOnTop = true) {
    TLayoutInput in;
    in.Page = {0, 0, 800, 600};
    in.XOnTop = xOnTop;
    return in; // dx = dy = 96, h = 14
}

TEST(PlotLayout, RectanglesOfTheWindowPageAndPicture) {
    struct TCase {
        const char* what;
        TLayoutInput in;
        TRect plot, a, b, c, layers;
    };
    TLayoutInput titleTop = Screen(), titleBottom = Screen(), layers = Screen(), three = Screen();
    titleTop.HasTitle = titleTop.TitleAtTop = true;
    titleBottom.HasTitle = true;
    layers.ShowLayers = true;
    three.ShowThree = true;
    TLayoutInput yUp = Screen(false), yUpTitleBottom = Screen(false);
    yUpTitleBottom.HasTitle = true;
    // Printer page at 600 dpi: h = round(14 * 600 / 96) = 88 (87.5 rounded up).
    TLayoutInput print;
    print.Kind = TSurfaceKind::Printer;
    print.Page = {600, 600, 4500, 6000};
    print.Dx = print.Dy = 600;
    print.H = FontHeight(600, 10);
    TLayoutInput printTitle = print, printLayers = print, printBlock = print;
    printBlock.FooterHeight = 300;
    printTitle.HasTitle = printTitle.TitleAtTop = true;
    printLayers.ShowLayers = true;
    TLayoutInput picture;
    picture.Kind = TSurfaceKind::Picture;
    picture.Page = {0, 0, 432, 288};
    picture.ShowLayers = true;
    const TRect none{};
    // Screen: left 2h + dx/8 + h/8 = 28 + 12 + 1; right W - dx/4 - h/2 = 800 - 24 - 7.
    const TCase cases[] = {
        {"x on top", Screen(), {41, 41, 769, 569}, {41, 41, 769, 569}, none, none, none},
        {"y upwards", yUp, {41, 31, 769, 559}, {41, 31, 769, 559}, none, none, none},
        {"title at the top", titleTop, {41, 56, 769, 569}, {41, 56, 769, 569}, none, none, none},
        {"title at the bottom", titleBottom, {41, 41, 769, 555}, {41, 41, 769, 555}, none, none, none},
        {"title under a y-up plot", yUpTitleBottom, {41, 31, 769, 545}, {41, 31, 769, 545}, none, none, none},
        {"layer column", layers, {41, 41, 673, 569}, {41, 41, 673, 569}, none, none, {692, 41, 769, 569}},
        // w = (769 - 41 - 56 - 48) / 3 = 208; gaps 2h + dx/4 = 52.
        {"three panels", three, {41, 41, 769, 569}, {41, 41, 249, 569}, {301, 41, 509, 569},
         {561, 41, 769, 569}, none},
        // Printer: left = 600 + 176 + 75 + 11; right and bottom at the page.
        {"printed page", print, {862, 862, 4500, 6000}, {862, 862, 4500, 6000}, none, none, none},
        // Above a 300-dot title block the page ends at 5700 and the plot h
        // (88) higher, so the lowest y label stays clear of the block's rule.
        {"printed page with a title block", printBlock, {862, 862, 4500, 5612},
         {862, 862, 4500, 5612}, none, none, none},
        {"printed title at the top", printTitle, {862, 1012, 4500, 6000}, {862, 1012, 4500, 6000}, none,
         none, none},
        {"printed layer column is an inch", printLayers, {862, 862, 3900, 6000}, {862, 862, 3900, 6000},
         none, none, {4020, 862, 4500, 6000}},
        // Picture: 432 - 24 - 7 = 401, column half an inch: 401 - 48 = 353.
        {"picture layer column is half an inch", picture, {41, 41, 353, 257}, {41, 41, 353, 257}, none,
         none, {372, 41, 401, 257}},
    };
    for (const TCase& c : cases) {
        const TLayout l = ComputeLayout(c.in);
        TRect page = c.in.Page; // less the title block's band
        page.Bottom -= c.in.FooterHeight;
        EXPECT_EQ(l.Page, page) << c.what;
        EXPECT_EQ(l.Plot, c.plot) << c.what;
        EXPECT_EQ(l.A, c.a) << c.what;
        EXPECT_EQ(l.B, c.b) << c.what;
        EXPECT_EQ(l.C, c.c) << c.what;
        EXPECT_EQ(l.Layers, c.layers) << c.what;
    }
}

TEST(PlotLayout, FontHeightFollowsResolutionAndTextScale) {
    EXPECT_EQ(FontHeight(96, 10), 14);
    EXPECT_EQ(FontHeight(96, 15), 21);
    EXPECT_EQ(FontHeight(96, 25), 35);
    EXPECT_EQ(FontHeight(600, 10), 88);
    EXPECT_EQ(FontHeight(600, 20), 176);
}

// ---- zoom ---------------------------------------------------------------------------

TEST(PlotZoom, RubberBandNeverNarrowerThanATwentiethAndKeptInside) {
    struct TCase {
        const char* what;
        long double a, b, min, max;
    } const cases[] = {
        {"100 times smaller becomes 1/20, centred", 40, 40.5L, 37.75L, 42.75L},
        {"shifted right at the start", 0, 1, 0, 5},
        {"shifted left at the end", 100, 99, 95, 100},
        {"a wide band is taken as it is", 60, 10, 10, 60},
        {"exactly a twentieth", 20, 25, 20, 25},
    };
    for (const auto& c : cases) ExpectRange(ZoomIn({0, 100}, c.a, c.b), c.min, c.max, c.what);
}

TEST(PlotZoom, RightClickZoomsOutAroundThePointWithinTheInitialRange) {
    struct TCase {
        const char* what;
        TRange current;
        long double centre, min, max;
    } const cases[] = {
        {"fully zoomed out stays", {0, 100}, 30, 0, 100},
        {"doubles around the point", {40, 50}, 45, 35, 55},
        {"moved inside at the start", {0, 5}, 2, 0, 10},
        {"half-width at most half the initial", {20, 80}, 50, 0, 100},
    };
    for (const auto& c : cases) ExpectRange(ZoomOut({0, 100}, c.current, c.centre), c.min, c.max, c.what);
}

// ---- legend -------------------------------------------------------------------------

TEST(PlotLegendPlace, FirstPlacementKeepingInsideDraggingAndOutput) {
    EXPECT_EQ(PlaceLegendFirst({41, 41, 769, 569}, 80, 35), (TRect{689, 534, 769, 569}));
    EXPECT_EQ(KeepLegendInside({750, 580, 830, 615}, 800, 600), (TRect{720, 565, 800, 600}));
    EXPECT_EQ(KeepLegendInside({-10, -5, 70, 30}, 800, 600), (TRect{0, 0, 80, 35}));
    EXPECT_EQ(KeepLegendInside({0, 0, 900, 35}, 800, 600), (TRect{0, 0, 900, 35}))
        << "a box wider than the window keeps its left edge at 0";
    EXPECT_EQ(DragLegend({100, 100, 180, 135}, 50, 20, 800, 600), (TRect{150, 120, 230, 155}));
    EXPECT_EQ(DragLegend({100, 100, 180, 135}, 800, -300, 800, 600), (TRect{720, 0, 800, 35}));
    // Printed page plot 862..4500 x 862..6000 from a window of 800 x 600:
    // 862 + 689 * 3638 / 800 = 862 + 3133; 862 + 5138 * 534 / 600 = 862 + 4572.
    EXPECT_EQ(OutputLegendOrigin({862, 862, 4500, 6000}, 689, 534, 800, 600), std::pair(3995, 5434));
}

// ---- colours, markers, pens -----------------------------------------------------------

TEST(PlotStyle, PaletteByPosition) {
    const std::pair<int, unsigned> cases[] = {{0, 0x000000}, {1, 0x0000FF}, {2, 0xFF0000}, {3, 0x008000},
                                              {10, 0x808080}, {12, 0x808080}, {13, 0xC0C0C0},
                                              {16, 0x00FFFF}, {17, 0x000000}, {18, 0x0000FF}};
    for (auto [k, rgb] : cases) EXPECT_EQ(PaletteColour(k), rgb) << "entry " << k;
}

TEST(PlotStyle, MarkerKindsAndShapes) {
    EXPECT_EQ(MarkerKind(0), 1);
    EXPECT_EQ(MarkerKind(10), 1) << "the eleventh curve has the first's marker";
    EXPECT_EQ(MarkerKind(14), 5) << "the fifteenth curve has a pentagon";
    using P = std::vector<std::pair<int, int>>;
    // Triangle pointing down, radius 3: (0, +3), (-2.6, -1.5), (+2.6, -1.5), closed.
    EXPECT_EQ(MarkerOutline(1, 100, 100, 3, 3), (P{{100, 103}, {97, 98}, {103, 98}, {100, 103}}));
    // Square: corners at 45 degrees, 3 * 0.7071 = 2.12 -> 2.
    EXPECT_EQ(MarkerOutline(2, 100, 100, 3, 3), (P{{102, 98}, {102, 102}, {98, 102}, {98, 98}, {102, 98}}));
    const P pentagon = MarkerOutline(5, 100, 100, 3, 3);
    ASSERT_EQ(pentagon.size(), 6u);
    EXPECT_EQ(pentagon.front(), std::pair(100, 97)) << "one vertex straight up";
    EXPECT_EQ(pentagon.back(), pentagon.front());
}

TEST(PlotStyle, MarkersEveryNthPointAndPenWidths) {
    std::vector<int> marked;
    for (int j = 0; j < 10; ++j)
        if (HasMarker(j, 3)) marked.push_back(j);
    EXPECT_EQ(marked, (std::vector<int>{0, 3, 6, 9}));
    EXPECT_FALSE(HasMarker(0, 0));
    EXPECT_EQ(CurvePenWidth(96, 1), 1);
    EXPECT_EQ(CurvePenWidth(96, 4), 4);
    EXPECT_EQ(CurvePenWidth(600, 1), 3);
    EXPECT_EQ(CurvePenWidth(600, 2), 6);
}

TEST(PlotStyle, CaptionsAndReadout) {
    EXPECT_EQ(CaptionText("Depth", "L2", 1), "Depth (ft)");
    EXPECT_EQ(CaptionText("Depth", "L2", 2), "Depth (m)");
    EXPECT_EQ(CaptionText("Depth", "", 1), "Depth");
    EXPECT_EQ(ReadoutCaption("Total Capacity vs Depth", 12.3456789L, 0.5L),
              "Total Capacity vs Depth X: 12.346 Y: 0.5");
}

// ---- layer column --------------------------------------------------------------------

TEST(PlotLayers, FillByCode) {
    const std::pair<long double, TFill> cases[] = {
        {1, TFill::PatternA}, {2, TFill::FDiag}, {6, TFill::Vertical}, {7, TFill::PatternB},
        {12, TFill::PatternG}, {0, TFill::None}, {13, TFill::None}, {1.5L, TFill::None},
        {std::numeric_limits<long double>::quiet_NaN(), TFill::None}};
    for (auto [code, fill] : cases) EXPECT_EQ(fill, LayerFill(code)) << static_cast<double>(code);
}

TEST(PlotLayers, BandsAndWall) {
    // Column 692..769 x 41..569 over depths 0..100: depth 20 -> 41 + 105.6 = 147,
    // 50 -> 305, 60 -> 358 (41 + 316.8), 100 -> 569.  Width less a pixel = 76.
    const TTransform t{{692, 41, 769, 569}, {{0, 1}, {0, 100}}, true};
    TLayerInput in;
    in.Column = {692, 41, 769, 569};
    in.PlotBottom = 569;
    in.Depths = {20, 50, 100};
    auto bands = LayerBands(in, t);
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[0].Rect, (TRect{692, 41, 768, 148})) << "one pixel further when not the last";
    EXPECT_EQ(bands[1].Rect, (TRect{692, 147, 768, 306}));
    EXPECT_EQ(bands[2].Rect, (TRect{692, 305, 768, 569}));

    // Wall mode: band 1 is the wall, the last band is not drawn.  Wall in the
    // middle fifth 722..737 (2/5 and 3/5 of 76 = 30, 45) down to 358.
    in.Depths = {20, 60, 100, 999};
    in.ShowWall = true;
    in.WallLineCount = 1;
    bands = LayerBands(in, t);
    ASSERT_EQ(bands.size(), 4u);
    EXPECT_TRUE(bands[0].Wall);
    EXPECT_EQ(bands[0].Rect, (TRect{722, 41, 737, 358}));
    EXPECT_EQ(bands[1].Rect, (TRect{692, 41, 722, 148})) << "above the wall's bottom: left part";
    EXPECT_EQ(bands[2].Rect, (TRect{692, 147, 722, 569})) << "straddling: left part";
    EXPECT_EQ(bands[3].Rect, (TRect{737, 358, 768, 569})) << "straddling: right part below the wall";

    // Wall line count set but the wall not shown: all but the last two, plain.
    in.ShowWall = false;
    bands = LayerBands(in, t);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[1].Rect, (TRect{692, 147, 768, 358}));
}

// ---- printed page and saved picture ------------------------------------------------------

TEST(PlotOutput, PrintMarginsAreNeverInsideThePhysicalOffsets) {
    // One-inch margins at 600 dpi are 600 pixels...
    const TPrintMargins m = PrintMargins(1000, 1000, 1000, 1000, 600, 600, 100, 100);
    EXPECT_EQ(m.Left, 600);
    EXPECT_EQ(m.Bottom, 600);
    // ...unless the printer cannot print that close to the edge.
    const TPrintMargins wide = PrintMargins(1000, 1000, 1000, 1000, 600, 600, 700, 650);
    EXPECT_EQ(wide.Left, 700);
    EXPECT_EQ(wide.Right, 700);
    EXPECT_EQ(wide.Top, 650);
    // Letter at 600 dpi, printable 4900 x 6400 with offsets of 100:
    // right = 4900 + 100 - 600, bottom = 6400 + 100 - 600.
    EXPECT_EQ(PrintPage(m, 4900, 6400, 100, 100), (TRect{500, 500, 4400, 5900}));
}

TEST(PlotOutput, PictureSizes) {
    EXPECT_EQ(PictureSize(6, 4, 72), std::pair(432, 288));
    EXPECT_EQ(PictureSize(2, 2, 10), std::pair(20, 20));
    EXPECT_EQ(PictureSize(6.5L, 4, 100), std::pair(650, 400));
    EXPECT_FALSE(PictureSize(6, 4, 2147483647.0L).has_value()) << "beyond any image";
    EXPECT_FALSE(PictureSize(std::numeric_limits<long double>::infinity(), 4, 72).has_value());
    EXPECT_FALSE(PictureSize(0, 4, 72).has_value());
}

// ---- page setup ----------------------------------------------------------------------

TEST(PageSetup, OptionPairsStayExclusive) {
    using F = TPageSetupFlag;
    struct TCase {
        const char* what;
        TPageSetupFlags before, assigned, after;
        unsigned flags;
    } const cases[] = {
        {"new dialog", {F::poDefaultMinMargins, F::poHundredthsOfMillimeters},
         {F::poDefaultMinMargins, F::poHundredthsOfMillimeters},
         {F::poDefaultMinMargins, F::poHundredthsOfMillimeters}, 0x8},
        {"inches replace millimetres", {F::poDefaultMinMargins, F::poHundredthsOfMillimeters},
         {F::poDefaultMinMargins, F::poThousandthsOfInches},
         {F::poDefaultMinMargins, F::poThousandthsOfInches}, 0x4},
        {"both minimum options new: default kept", {},
         {F::poDefaultMinMargins, F::poMinMargins}, {F::poDefaultMinMargins}, 0x0},
        {"both units new: millimetres kept", {},
         {F::poHundredthsOfMillimeters, F::poThousandthsOfInches}, {F::poHundredthsOfMillimeters}, 0x8},
        {"explicit minimums push out the default", {F::poDefaultMinMargins},
         {F::poDefaultMinMargins, F::poMinMargins}, {F::poMinMargins}, 0x1},
        {"flags are OR-ed", {},
         {F::poMargins, F::poDisablePrinter, F::poThousandthsOfInches, F::poDisablePaper},
         {F::poMargins, F::poDisablePrinter, F::poThousandthsOfInches, F::poDisablePaper}, 0x226},
    };
    for (const auto& c : cases) {
        TPageSetupOptions p;
        p.SetOptions(c.before);
        p.SetOptions(c.assigned);
        EXPECT_TRUE(p.Options() == c.after) << c.what;
        EXPECT_EQ(p.SystemFlags(), c.flags) << c.what;
    }
}

TEST(PageSetup, MarginsAndMinimumsHoldEachOther) {
    TPageSetupOptions p;
    p.SetMarginLeft(500);
    p.SetMinMarginLeft(800);
    EXPECT_EQ(p.MinMarginLeft(), 500) << "a minimum is never above the margin";
    p.SetMarginLeft(100);
    EXPECT_EQ(p.MarginLeft(), 500) << "a margin is never below the minimum";
    p.SetMarginTop(1000);
    p.SetMinMarginTop(250);
    p.SetMarginTop(300);
    EXPECT_EQ(p.MarginTop(), 300);
    EXPECT_EQ(p.MinMarginTop(), 250);
}

// ---- tables of curves ------------------------------------------------------------------

TEST(PlotTable, VisibleCurvesWithCaptionsAndUnits) {
    TGraphPlot g;
    g.XCaption = "Total Capacity";
    g.XUnits = "F1";
    g.YCaption = "Depth";
    g.YUnits = "L2";
    g.SetUnits(2);
    g.SetCurveCount(3);
    g.SetPointCount(2);
    g.Curve(0).Name = "FHWA";
    g.Curve(1).Name = "hidden";
    g.Curve(1).Visible = false;
    g.Curve(2).Name = "API, RP-2A";
    g.CurvePoint(0, 0) = {0, 0};
    g.CurvePoint(0, 1) = {1.25L, 10};
    g.CurvePoint(2, 0) = {0.5L, 0};
    g.CurvePoint(2, 1) = {std::numeric_limits<long double>::infinity(), 10};
    g.Curve(2).Points().push_back({3, 20});
    EXPECT_EQ(CurveTable(g, ','),
              "FHWA,,\"API, RP-2A\",\n"
              "Total Capacity (kN),Depth (m),Total Capacity (kN),Depth (m)\n"
              "0,0,0.5,0\n"
              "1.25,10,,10\n"
              ",,3,20\n");
    const std::string tabs = CurveTable(g, '\t');
    EXPECT_EQ(tabs.substr(0, tabs.find('\n')), "FHWA\t\tAPI, RP-2A\t") << "no quotes needed";
}

} // namespace
} // namespace quvex::plot

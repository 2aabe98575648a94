// Reading the plot data file into the ten plot descriptions and the result cache.
#include <gtest/gtest.h>

#include <cstdio>

#include "AppTestSupport.hpp"
#include "PlotLayout.hpp"
#include "ResultLoader.hpp"
#include "plot_file_text.hpp"

namespace quvex {
namespace {
using namespace testing_support;

// A plot data file in the engine's layout whose values follow simple rules
// (plot_file_text.hpp); the project's one method is API (4).
using TPlotFile = project::test::PlotFileText;

class ResultLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildTwoLayerProject(project);
        path = folder.File("pile.qx6p");
    }
    TLoadOutcome Load(const TPlotFile& file) {
        WriteText(path, file.Text());
        return LoadResults(project, path);
    }
    static double X(const TGraphPlot& p, int c, int j) {
        return static_cast<double>(p.CurvePoint(c, j).X);
    }
    static double Y(const TGraphPlot& p, int c, int j) {
        return static_cast<double>(p.CurvePoint(c, j).Y);
    }
    TScratchFolder folder;
    TProject project;
    std::string path;
};

TEST_F(ResultLoaderTest, OnlyApiSelectedAndGoverning) {
    TPlotFile file;
    file.k = 1;
    file.governing = 4;
    const TLoadOutcome outcome = Load(file);
    ASSERT_TRUE(outcome.Ok) << outcome.Detail;
    for (TGraphPlot* p :
         {&project.pltSkin, &project.pltUSkin, &project.pltTip, &project.pltTotal}) {
        ASSERT_EQ(p->CurveCount(), 1) << p->Caption;
        EXPECT_EQ(p->Curve(0).Name, "API");
        EXPECT_EQ(p->PointCount(), 3);
    }
    EXPECT_EQ(project.pltAxial.Curve(0).Name, "API");
    // Combined plot: copies of the governing curve of skin, tip and total.
    ASSERT_EQ(project.pltCombine.CurveCount(), 3);
    EXPECT_EQ(project.pltCombine.Curve(0).Name, "Skin Friction");
    EXPECT_EQ(project.pltCombine.Curve(1).Name, "Tip Resistance");
    EXPECT_EQ(project.pltCombine.Curve(2).Name, "Total Capacity");
    EXPECT_EQ(X(project.pltCombine, 0, 2), 2);
    EXPECT_EQ(X(project.pltCombine, 2, 1), 1);
    EXPECT_EQ(Y(project.pltCombine, 1, 2), 20);
    EXPECT_EQ(project.Data().ResultCount, 3);
    EXPECT_EQ(project.Data().ResultUnitSkin[2], 0.02);
}

TEST_F(ResultLoaderTest, UserSpecifiedAndFhwaWithFhwaGoverning) {
    project.Data().MethodSelected = {false, true,  false, false, false,
                                     true,  false, false, false, false};
    const TLoadOutcome outcome = Load(TPlotFile{});
    ASSERT_TRUE(outcome.Ok) << outcome.Detail;
    const TProgramData& p = project.Data();
    EXPECT_EQ(project.pltSkin.Curve(0).Name, "User Spec.");
    EXPECT_EQ(project.pltSkin.Curve(1).Name, "FHWA");
    EXPECT_EQ(project.pltTotal.Curve(1).Name, "FHWA");
    // Four plots from one row: depth 10, skin 101, tip 201, total 301, unit skin 0.11.
    EXPECT_EQ(X(project.pltSkin, 1, 1), 101);
    EXPECT_EQ(X(project.pltTip, 1, 1), 201);
    EXPECT_EQ(X(project.pltTotal, 1, 1), 301);
    EXPECT_DOUBLE_EQ(X(project.pltUSkin, 1, 1), 0.11);
    EXPECT_EQ(Y(project.pltUSkin, 1, 1), 10);
    // The cache takes the second curve.
    ASSERT_EQ(p.ResultCount, 3);
    EXPECT_EQ(p.ResultDepth[2], 20);
    EXPECT_DOUBLE_EQ(p.ResultUnitSkin[1], 0.11);
    EXPECT_EQ(p.ResultTip[1], 201);
    EXPECT_EQ(X(project.pltCombine, 1, 0), 200) << "combined tip copies FHWA";
    EXPECT_EQ(project.pltAxial.Curve(0).Name, "FHWA");
    EXPECT_DOUBLE_EQ(p.Perimeter, 24 * 3.1416) << "perimeter from the diameter";
}

TEST_F(ResultLoaderTest, TzLoadDistributionAndSettlementCurves) {
    ASSERT_TRUE(Load(TPlotFile{}).Ok);
    const TGraphPlot& tz = project.pltTZcurves;
    ASSERT_EQ(tz.CurveCount(), 2);
    EXPECT_EQ(tz.Curve(0).Name, "5 ft (no. 1)");
    EXPECT_EQ(tz.Curve(1).Name, "15 ft (no. 2)");
    EXPECT_EQ(tz.PointCount(), 10);
    EXPECT_EQ(Y(tz, 1, 3), 13) << "t is y";
    EXPECT_DOUBLE_EQ(X(tz, 1, 3), 0.03) << "z is x";

    const TGraphPlot& load = project.pltLoad;
    ASSERT_EQ(load.CurveCount(), 9);
    EXPECT_EQ(load.PointCount(), 3);
    EXPECT_EQ(X(load, 8, 2), 802);
    EXPECT_EQ(Y(load, 8, 2), 20);
    // Each curve is named by its load at the pile head, its shallowest point
    // (the last one written here: depth 20).
    EXPECT_EQ(load.Curve(0).Name, "Q = 2 kips");
    EXPECT_EQ(load.Curve(8).Name, "Q = 802 kips");
    // No report beside the plot data file: the tip's points of the
    // load-settlement solution, named for what they are.
    EXPECT_EQ(project.PltQw.Curve(0).Name, "Tip in the load-settlement solution");

    for (const TGraphPlot* p : {&project.pltAxial, &project.PltQw}) {
        ASSERT_EQ(p->PointCount(), 10) << p->Caption;
        EXPECT_EQ(X(*p, 0, 0), 0) << "starts at the origin";
        EXPECT_EQ(Y(*p, 0, 0), 0);
        EXPECT_TRUE(p->XOnTop);
    }
    EXPECT_EQ(project.pltAxial.YCaption, "Settlement, in.");
    // The Q-w graph's y axis is the tip movement, with its units.
    EXPECT_EQ(plot::CaptionText(project.PltQw.YCaption, project.PltQw.YUnits, 1), "Tip Movement, w (in)");
    EXPECT_EQ(project.pltLoad.XCaption, "Axial Load");
    EXPECT_EQ(X(project.pltAxial, 0, 1), 10);
    EXPECT_DOUBLE_EQ(Y(project.pltAxial, 0, 9), 0.9);
    EXPECT_EQ(X(project.PltQw, 0, 9), 9);
    EXPECT_DOUBLE_EQ(Y(project.PltQw, 0, 1), 0.01);

    // One band per layer: clay 0-20 ft, sand 20-80 ft.
    for (TGraphPlot* p : {&project.pltUSkin, &project.pltSkin, &project.pltTip, &project.pltTotal,
                          &project.pltLoad, &project.pltCombine}) {
        ASSERT_EQ(p->LayerCount(), 2) << p->Caption;
        EXPECT_EQ(p->Layer(0).Name, " CLAY ");
        EXPECT_EQ(p->LayerPoint(0, 0).X, 1.0L);
        EXPECT_EQ(p->LayerPoint(0, 0).Y, 20);
        EXPECT_EQ(p->Layer(1).Name, " SAND ");
        EXPECT_EQ(p->LayerPoint(1, 0).X, 7.0L);
        EXPECT_EQ(p->LayerPoint(1, 0).Y, 80);
    }
    EXPECT_EQ(project.pltAxial.LayerCount(), 0);
}

// The Q-w graph is the tip's Q-w curve the report prints, all ten points; a
// report whose curve is damaged is not half adopted.
TEST_F(ResultLoaderTest, TheQwGraphIsTheReportsQwCurve) {
    std::string report = "\n\n\n        TIP   LOAD        TIP MOVEMENT\n"
                         "            KIP               IN.\n\n";
    for (int j = 0; j < 10; ++j) {
        char line[64];
        std::snprintf(line, sizeof line, "%18.4E%19.4E\n", 40.0 * j, 0.5 * j);
        report += line;
    }
    WriteText(folder.File("pile.qx6o"), report);
    ASSERT_TRUE(Load(TPlotFile{}).Ok);
    const TGraphPlot& qw = project.PltQw;
    EXPECT_EQ(qw.Curve(0).Name, "Q-w");
    ASSERT_EQ(qw.PointCount(), 10);
    EXPECT_EQ(X(qw, 0, 9), 360) << "load is x";
    EXPECT_EQ(Y(qw, 0, 9), 4.5) << "movement is y";
    EXPECT_EQ(X(qw, 0, 1), 40);

    report.erase(report.rfind('\n', report.size() - 2) + 1); // nine points left
    WriteText(folder.File("pile.qx6o"), report);
    ASSERT_TRUE(Load(TPlotFile{}).Ok);
    EXPECT_EQ(project.PltQw.Curve(0).Name, "Tip in the load-settlement solution");
    EXPECT_EQ(X(project.PltQw, 0, 9), 9) << "the solution's tip point, not the report's";
}

TEST_F(ResultLoaderTest, TzCurvesAreListedByIncreasingDepth) {
    TPlotFile file;
    file.tzCurves = 3;
    file.tzDeepestFirst = true; // depths 25, 15, 5 in the file
    ASSERT_TRUE(Load(file).Ok);
    const TGraphPlot& tz = project.pltTZcurves;
    ASSERT_EQ(tz.CurveCount(), 3);
    // Each keeps the number the report gives it, in the engine's order.
    EXPECT_EQ(tz.Curve(0).Name, "5 ft (no. 3)");
    EXPECT_EQ(tz.Curve(1).Name, "15 ft (no. 2)");
    EXPECT_EQ(tz.Curve(2).Name, "25 ft (no. 1)");
    // Each curve keeps its own points: the 5 ft curve was written third (t = 20 + j).
    EXPECT_EQ(Y(tz, 0, 3), 23);
    EXPECT_EQ(Y(tz, 2, 3), 3);
}

// The two-layer pile is 60 ft long without stickup: curves at 65 and 75 ft
// lie below its tip and are named so; the names read back.
TEST_F(ResultLoaderTest, CurvesBelowTheTipAreMarkedAndTheNamesReadBack) {
    TPlotFile file;
    file.tzCurves = 8; // depths 5, 15, ..., 75
    ASSERT_TRUE(Load(file).Ok);
    const TGraphPlot& tz = project.pltTZcurves;
    ASSERT_EQ(tz.CurveCount(), 8);
    EXPECT_EQ(tz.Curve(5).Name, "55 ft (no. 6)");
    EXPECT_EQ(tz.Curve(6).Name, "65 ft (no. 7, below the tip)");
    EXPECT_EQ(tz.Curve(7).Name, "75 ft (no. 8, below the tip)");
    struct Case {
        std::string name;
        bool ok;
        int number;
        bool below;
    };
    for (const Case& c : {Case{"65 ft (no. 7, below the tip)", true, 7, true},
                          Case{"5 m (no. 12)", true, 12, false}, Case{"5 ft", false, 0, false},
                          Case{"5 ft (no. x)", false, 0, false},
                          Case{"5 ft (no. 3, sideways)", false, 3, false}}) {
        int number = 0;
        bool below = false;
        EXPECT_EQ(ReadTzCurveName(c.name, number, below), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(number, c.number) << c.name;
            EXPECT_EQ(below, c.below) << c.name;
        }
    }
}

TEST_F(ResultLoaderTest, EveryGraphCarriesTheTitleBlock) {
    project.Data().Title = "Test pile";
    project.Data().JobNumber = "J-42";
    project.Data().DesignerName = "A. Engineer";
    project.Data().DataFileName = "/some/folder/pile.qx6d";
    ASSERT_TRUE(Load(TPlotFile{}).Ok);
    for (TGraphPlot* p : project.ResultPlots()) {
        ASSERT_EQ(p->TitleBlock.size(), 2u) << p->Caption;
        EXPECT_EQ(p->TitleBlock[0], "Test pile   |   Job J-42");
        EXPECT_EQ(p->TitleBlock[1].rfind("Designer: A. Engineer   |   pile.qx6d   |   20", 0), 0u)
            << p->TitleBlock[1];
        EXPECT_NE(p->TitleBlock[1].find("   |   QUVEX 2014.6.9"), std::string::npos);
    }
}

TEST_F(ResultLoaderTest, TensionAndSIChangeCaptionsAndNames) {
    struct Case {
        int units;
        int direction;
        std::string axial, qw, second, tzName;
        bool onTop;
    };
    const Case cases[] = {
        {1, 1, "Uplift, in.", "Tip Movement, w (in)", "Self Weight", "5 ft (no. 1)", false},
        {2, 1, "Uplift, m", "Tip Movement, w (m)", "Self Weight", "5 m (no. 1)", false},
        {2, 0, "Settlement, m", "Tip Movement, w (m)", "Tip Resistance", "5 m (no. 1)", true},
    };
    for (const Case& c : cases) {
        project.Data().LoadDirection = c.direction;
        TPlotFile file;
        file.units = c.units;
        ASSERT_TRUE(Load(file).Ok);
        EXPECT_EQ(project.pltAxial.YCaption, c.axial);
        EXPECT_EQ(plot::CaptionText(project.PltQw.YCaption, project.PltQw.YUnits, c.units), c.qw);
        EXPECT_EQ(project.pltCombine.Curve(1).Name, c.second);
        EXPECT_EQ(project.pltTZcurves.Curve(0).Name, c.tzName);
        EXPECT_EQ(project.pltAxial.XOnTop, c.onTop);
        EXPECT_EQ(project.PltQw.XOnTop, c.onTop);
        for (TGraphPlot* p : project.ResultPlots())
            EXPECT_EQ(p->Units(), c.units) << p->Caption;
    }
}

TEST_F(ResultLoaderTest, TheExtraBlockIsReadOnlyWhenAskedFor) {
    TPlotFile file;
    file.extraCurves = 1;
    ASSERT_TRUE(Load(file).Ok) << "one more block in the file is left unread";
    EXPECT_EQ(project.PltExtraTZ.CurveCount(), 0);

    project.Data().ExtraTzCurves = 1;
    ASSERT_TRUE(Load(file).Ok);
    ASSERT_EQ(project.PltExtraTZ.CurveCount(), 1);
    EXPECT_EQ(project.PltExtraTZ.Curve(0).Name, "5 ft");
    EXPECT_EQ(Y(project.PltExtraTZ, 0, 9), 9);

    // A run asked for curves at no depth (or the file lists none) writes no
    // such block: the results load, without extra curves.
    file.extraCurves = -1;
    const TLoadOutcome outcome = Load(file);
    EXPECT_TRUE(outcome.Ok) << outcome.Detail;
    EXPECT_EQ(project.PltExtraTZ.CurveCount(), 0);
}

TEST_F(ResultLoaderTest, DamagedFilesFailWithTheMessage) {
    struct Case {
        std::string what;
        std::string text;
    };
    TPlotFile cut;
    cut.cutAfterTz = true;
    TPlotFile tooMany;
    tooMany.n = 600;
    const Case cases[] = {
        {"cut short after the t-z block", cut.Text()},
        {"empty file of a stopped run", ""},
        {"more depth points than the cache holds", tooMany.Text()},
        {"a word that is no number", "1 3 1 4\n0 0 x 0 0\n"},
    };
    // Where the reading stopped. The cut file has a header line, 2 x 3 method
    // rows and a t-z block of 1 + 2 x 11 lines: 30 lines.
    const std::string where[] = {"\": Error on Line 31\nthe file ends after line 30, before a "
                                 "segment depth of the load distribution 1",
                                 "\": the file holds no results: the run that wrote it stopped",
                                 "\": Error on Line 1 Item 2\nthe number of rows of a method block "
                                 "must be from 1 to 501, found 600",
                                 "\": Error on Line 2 Item 3\nthe tip resistance of row 1 of "
                                 "method block 1 must be a number, found \"x\""};
    std::size_t i = 0;
    for (const Case& c : cases) {
        WriteText(path, c.text);
        const TLoadOutcome outcome = LoadResults(project, path);
        EXPECT_FALSE(outcome.Ok) << c.what;
        EXPECT_EQ(outcome.Message, "An error occurred in running the main program.") << c.what;
        EXPECT_NE(outcome.Detail.find(path), std::string::npos) << c.what << ": " << outcome.Detail;
        EXPECT_NE(outcome.Detail.find(where[i++]), std::string::npos)
            << c.what << ": " << outcome.Detail;
    }
    // A damaged file changes nothing: the graphs keep the results they had,
    // none of them half replaced.
    TPlotFile before;
    before.k = 1;
    before.governing = 4; // API, the project's one method
    before.tzCurves = 3;
    ASSERT_TRUE(Load(before).Ok);
    WriteText(path, cut.Text());
    EXPECT_FALSE(LoadResults(project, path).Ok);
    EXPECT_EQ(project.pltTZcurves.CurveCount(), 3);
    ASSERT_EQ(project.pltLoad.CurveCount(), 9);
    EXPECT_EQ(X(project.pltLoad, 8, 2), 802) << "load distribution of the earlier results";
    EXPECT_EQ(project.Data().ResultCount, 3);
}

TEST_F(ResultLoaderTest, TheProjectsOwnPlotFileIsReadWhenPresent) {
    project.Data().DataFileName = folder.File("pile.qx6d");
    EXPECT_FALSE(LoadProjectResults(project)) << "no plot data file yet";
    TPlotFile file;
    file.k = 1;
    file.governing = 4;
    WriteText(path, file.Text());
    EXPECT_TRUE(LoadProjectResults(project));
    EXPECT_EQ(project.Data().ResultCount, 3);
}

TEST_F(ResultLoaderTest, AGoverningMethodWithoutACurveLeavesNoResultsToExport) {
    TPlotFile file;
    file.k = 1;
    file.governing = 1; // FHWA governs, only API was reported
    ASSERT_TRUE(Load(file).Ok);
    EXPECT_EQ(project.Data().ResultCount, 0);
    EXPECT_EQ(project.pltSkin.Curve(0).Name, "API");
}


// Counts beyond what the engine writes are refused at their line before any
// memory is spent: at most 237 t-z curves, three for each interval between
// two of the 80 soil points.
TEST_F(ResultLoaderTest, CurveCountsBeyondTheEnginesAreRefusedAtTheirLine) {
    for (int curves : {238, 10000000}) {
        TPlotFile file;
        file.tzCurves = curves == 238 ? 238 : 0;
        std::string text = file.Text();
        if (curves != 238) {
            // header line and 2 x 3 method rows; the t-z count is line 8
            const std::size_t at = text.find("\n 0\n", text.find('\n') + 1);
            text.replace(at, 4, "\n " + std::to_string(curves) + "\n");
        }
        WriteText(path, text);
        const TLoadOutcome outcome = LoadResults(project, path);
        EXPECT_FALSE(outcome.Ok) << curves;
        EXPECT_NE(outcome.Detail.find("Error on Line 8 Item 1\nthe number of t-z curves must be "
                                      "from 0 to 237, found " + std::to_string(curves)),
                  std::string::npos)
            << outcome.Detail;
    }
}

// The most the engine writes loads whole: every method, 501 rows (500
// segments), 237 t-z curves; the result cache holds every row.
TEST_F(ResultLoaderTest, TheEnginesLargestResultsLoadWhole) {
    project.Data().MethodSelected.fill(true);
    TPlotFile file;
    file.k = 10;
    file.n = 501;
    file.tzCurves = 237;
    file.governing = 10;
    const TLoadOutcome outcome = Load(file);
    ASSERT_TRUE(outcome.Ok) << outcome.Detail;
    EXPECT_EQ(project.pltTZcurves.CurveCount(), 237);
    EXPECT_EQ(project.pltSkin.CurveCount(), 10);
    EXPECT_EQ(project.pltLoad.PointCount(), 501);
    const TProgramData& p = project.Data();
    ASSERT_EQ(p.ResultCount, 501);
    // The unified method is the last curve: depth 10j, tip 200 x 9 + j.
    EXPECT_EQ(p.ResultDepth[500], 5000);
    EXPECT_EQ(p.ResultTip[500], 2300);
}

} // namespace
} // namespace quvex

// The analysis input file written and read by the project, the older .qxd
// import, the CPT companion file and the reading errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <map>
#include <sys/resource.h>
#include <vector>

#include "AppTestSupport.hpp"
#include "DataFile.hpp"

namespace quvex {
namespace {
using namespace testing_support;

double Val(const TGridTable& t, int col, int row) {
    return static_cast<double>(t.Cell(col, row).AsFloat());
}

TEST(DataFileWriter, NewProjectWritesEveryRecordWithItsDefaults) {
    TProject project;
    const std::string expected = "New Pile\n"
                                 "\n"
                                 "\n"
                                 "1 1 2 0 \n"
                                 "0 0 0 0 29000000 0 0 \n" // steel's E, psi
                                 "0 0 \n"
                                 "0 1 1 0 4 1 0 \n"
                                 "0 0 0 1 0 0 0 0 0 \n"
                                 "0 0 \n"
                                 "0.0 1 0 0 0 0 \n"
                                 "0 0 0.0 0 0.0 0.0 0 0 0 1 1 \n"
                                 "0 1 0 0 0 0 \n"
                                 "0 0 0.0 0 0.0 0.0 0 0 0 1 1 \n"
                                 "0 \n"
                                 "0 1 \n"
                                 "0 0 \n"
                                 "2 0 \n"
                                 "0 0 \n"
                                 "0 0 \n"
                                 "0 0 \n";
    EXPECT_EQ(DataFileText(project), expected);
}

TEST(DataFileWriter, LayersChainTheirDepthsAndFillTheSlotsOfTheirSoilType) {
    TProject project;
    TGridTable& d = project.D();
    d.SetRowCount(3);
    project.SetSoilType(0, stSand);
    project.SetSoilType(1, stClay);
    project.SetSoilType(2, stSilt);
    for (int layer = 0; layer < 3; ++layer) {
        d.Cell(1, layer).SetFloat(10.0L * (layer + 1));
        d.Cell(3, layer).SetFloat(100 + layer); // max side friction
        d.Cell(4, layer).SetFloat(200 + layer); // max end bearing
        d.Cell(5, layer).SetFloat(0.9);
        d.Cell(6, layer).SetFloat(0.8);
        TGridTable& t = project.LayerData(layer);
        for (int c = 0; c < 8; ++c)
            for (int r = 0; r < 2; ++r)
                if (t.Column(c).TypeNumber() == 1)
                    t.Cell(c, r).SetInteger(40 + r);
                else
                    t.Cell(c, r).SetFloat(c + 1 + r / 10.0L); // column c, row r: c+1.r
    }
    project.Data().Method = 5;
    const std::vector<std::string> lines = Lines(DataFileText(project));
    EXPECT_EQ(lines[3], "1 1 6 0 ");
    EXPECT_EQ(lines[8], "30 0 ") << "record 9: the bottom of the last layer";
    // sand: A Ko, gamma, phi, Nq; B 0, N, 0, 0, qc, f, q
    EXPECT_EQ(lines[9], "0.0 1 4 1 2 5 ");
    EXPECT_EQ(lines[10], "100 200 0.0 40 0.0 0.0 6 7 8 0.9 0.8 ");
    EXPECT_EQ(lines[11], "10 1 4.1 1.1 2.1 5.1 ");
    EXPECT_EQ(lines[12], "100 200 0.0 41 0.0 0.0 6.1 7.1 8.1 0.9 0.8 ");
    // clay: A 0, gamma, 0, 0; B Su, Sr, YSR, PI, qc, f, q; the top is the sand's bottom
    EXPECT_EQ(lines[13], "10 2 0.0 1 0.0 0.0 ");
    EXPECT_EQ(lines[14], "101 201 2 3 5 4 6 7 8 0.9 0.8 ");
    EXPECT_EQ(lines[15], "20 2 0.0 1.1 0.0 0.0 ");
    // silt: A Ko, gamma, phi, 0; B Su, N, 0, 0, 0, f, q
    EXPECT_EQ(lines[17], "20 3 4 1 2 0.0 ");
    EXPECT_EQ(lines[18], "102 202 5 40 0.0 0.0 0.0 7 8 0.9 0.8 ");
    EXPECT_EQ(lines[19], "30 3 4.1 1.1 2.1 0.0 ");
}

TEST(DataFileWriter, UserValuesAreZeroedUnlessTheMethodIsUserSpecified) {
    for (int method : {1, 4, 5, 8}) {
        TProject project;
        project.Data().Method = method;
        project.D().SetRowCount(3);
        for (int layer = 0; layer < 3; ++layer) {
            project.SetSoilType(layer, layer + 1);
            for (int r = 0; r < 2; ++r) {
                project.LayerData(layer).Cell(6, r).SetFloat(300);
                project.LayerData(layer).Cell(7, r).SetFloat(4000);
            }
        }
        const std::vector<std::string> lines = Lines(DataFileText(project));
        const std::string kept = method == 5 ? "300 4000" : "0 0";
        for (int point = 0; point < 6; ++point) {
            const std::vector<std::string> b = Words(lines[10 + 2 * point]);
            ASSERT_EQ(b.size(), 11u);
            EXPECT_EQ(b[7] + " " + b[8], kept) << "method " << method << " point " << point;
        }
        const long double cell = project.LayerData(1).Cell(6, 1).AsFloat();
        EXPECT_EQ(cell, method == 5 ? 300 : 0) << "the project keeps what was written";
    }
}

TEST(DataFileWriter, TextRecordsStayOnOneLine) {
    TProject project;
    project.Data().Title = "Pile\nwith a break";
    project.Data().JobNumber = "J\r7";
    const std::vector<std::string> lines = Lines(DataFileText(project));
    EXPECT_EQ(lines[0], "Pile with a break");
    EXPECT_EQ(lines[2], "J 7");
    EXPECT_EQ(lines[3], "1 1 2 0 ");
}

TEST(DataFileWriter, SettlesZeroIntervalsAndCircularSections) {
    struct Case {
        bool circular;
        double perimeter, tipArea;
        int interval;
        double increment;
        std::string rec4, rec5, rec7;
    };
    const Case cases[] = {
        {true, 37.7, 113.1, 0, 0, "1 1 2 0 ", "0 0 24 23 29000000 60 2 ", "0 1 1 0 4 1 0 "},
        {false, 37.7, 113.1, 3, 0.25, "1 3 2 0 ", "37.7 113.1 24 23 29000000 60 2 ",
         "0 0.25 1 0 4 1 0 "},
    };
    for (const Case& c : cases) {
        TProject project;
        TProgramData& p = project.Data();
        p.CircularSection = c.circular;
        p.Perimeter = c.perimeter;
        p.TipArea = c.tipArea;
        p.PrintInterval = c.interval;
        p.Increment = c.increment;
        p.OuterDiameter = 24;
        p.InnerDiameter = 23;
        p.ElasticModulus = 29e6;
        p.TotalLength = 60;
        p.StickupLength = 2;
        const std::vector<std::string> lines = Lines(DataFileText(project));
        EXPECT_EQ(lines[3], c.rec4);
        EXPECT_EQ(lines[4], c.rec5);
        EXPECT_EQ(lines[6], c.rec7);
    }
}

TEST(DataFileWriter, ExtraDepthsAndSectionRowsFollowTheirCounts) {
    TProject project;
    TProgramData& p = project.Data();
    p.ExtraTzCurves = 1;
    project.TblTZDepth().SetRowCount(2);
    project.TblTZDepth().Cell(0, 0).SetFloat(12.5);
    project.TblTZDepth().Cell(0, 1).SetFloat(40);
    p.AreaOption = 2;
    project.Sectionaldata().SetRowCount(3);
    for (int r = 0; r < 3; ++r) {
        project.Sectionaldata().Cell(0, r).SetFloat(20 * r);
        project.Sectionaldata().Cell(1, r).SetFloat(100 - 10 * r);
    }
    p.LoadDirection = 1;
    p.TensionReductionFactor = 0.7;
    p.CriticalDepthOption = 2;
    p.CriticalDepth = 33.3;
    const std::vector<std::string> lines = Lines(DataFileText(project));
    const std::vector<std::string> tail(lines.begin() + 13, lines.end());
    const std::vector<std::string> expected = {"1 ",     "2 ",     "12.5 ",  "40 ",
                                               "1 0.7 ", "0 0 ",   "3 2 ",   "0 100 ",
                                               "20 90 ", "40 80 ", "2 33.3 "};
    EXPECT_EQ(tail, expected);
}

TEST(DataFileReader, ReadsTheCurrentFormatIntoTheProject) {
    TProject project;
    const TReadResult result = project.Open(Fixture("one_layer.qx6d"), true);
    ASSERT_TRUE(result.Ok) << result.Message;
    const TProgramData& p = project.Data();
    EXPECT_EQ(p.DataFileName, Fixture("one_layer.qx6d"));
    EXPECT_EQ(p.Title, "One sand layer");
    EXPECT_EQ(p.JobNumber, "Job 1");
    EXPECT_TRUE(p.ClosedEnd);
    EXPECT_TRUE(p.CircularSection);
    EXPECT_EQ(p.OuterDiameter, 24);
    EXPECT_EQ(p.ProfileBottomDepth, 80);
    EXPECT_EQ(p.ConstantArea, 36.91);
    ASSERT_EQ(project.LayerCount(), 1);
    EXPECT_EQ(project.SoilType(0), stSand);
    EXPECT_EQ(project.LayerBottom(0), 80);
    TGridTable& sand = project.LayerData(0);
    EXPECT_EQ(Val(sand, 3, 0), 0.8);            // Ko, top
    EXPECT_EQ(Val(sand, 3, 1), 0.7);            // Ko, bottom
    EXPECT_EQ(Val(sand, 0, 1), 62);             // unit weight
    EXPECT_EQ(Val(sand, 1, 1), 34);             // friction angle
    EXPECT_EQ(Val(sand, 4, 1), 25);             // Nq
    EXPECT_EQ(sand.Cell(2, 0).AsInteger(), 15); // blow count
    EXPECT_EQ(Val(sand, 5, 1), 180);            // qc
    // The layer row takes the values of the bottom point.
    EXPECT_EQ(Val(project.D(), 3, 0), 1600);
    EXPECT_EQ(Val(project.D(), 4, 0), 95000);
    EXPECT_EQ(Val(project.D(), 5, 0), 0.9);
    EXPECT_EQ(Val(project.D(), 6, 0), 0.8);
    EXPECT_EQ(project.Sectionaldata().RowCount(), 2);
    EXPECT_EQ(Val(project.Sectionaldata(), 0, 1), 60);
    EXPECT_FALSE(project.Modified());
}

TEST(DataFileReader, RecordFourDecidesTheClosedEndByItsWordCount) {
    struct Case {
        std::string rec4;
        bool closed;
    };
    for (const Case& c : {Case{"1 1 2", false}, Case{"1 1 2 1", true}, Case{"1 1 2 0", false}}) {
        TScratchFolder folder;
        std::vector<std::string> lines = Lines(ReadText(Fixture("one_layer.qx6d")));
        lines[3] = c.rec4;
        std::string text;
        for (const std::string& l : lines)
            text += l + "\n";
        WriteText(folder.File("p.qx6d"), text);
        TProject project;
        project.Data().ClosedEnd = true;
        const TReadResult result = project.Open(folder.File("p.qx6d"), true);
        ASSERT_TRUE(result.Ok) << c.rec4 << ": " << result.Message;
        EXPECT_EQ(project.Data().ClosedEnd, c.closed) << c.rec4;
        EXPECT_EQ(project.Data().OuterDiameter, 24) << "the next record is read from its line";
    }
}

TEST(DataFileReader, WriteReadWriteGivesTheSameText) {
    TProject first;
    BuildTwoLayerProject(first);
    TProgramData& p = first.Data();
    p.Method = 8;
    p.MethodSelected = {false, true, false, false, true, false, true, false, true, false};
    p.ClosedEnd = true;
    p.CircularSection = false;
    p.Perimeter = 75.4;
    p.TipArea = 452.4;
    p.ReducedResistance = 1;
    p.ExtraTzCurves = 1;
    first.TblTZDepth().Cell(0, 0).SetFloat(15.25);
    p.LoadDirection = 1;
    p.TensionReductionFactor = 0.75;
    p.ClayDrained = 1;
    p.PlugCondition = 2;
    p.CriticalDepthOption = 1;
    p.CriticalDepth = 12;
    first.D().SetRowCount(3);
    first.SetSoilType(2, stSilt);
    first.D().Cell(1, 2).SetFloat(95.5);
    first.LayerData(2).Cell(4, 1).SetFloat(1234.5); // silt Su

    TScratchFolder folder;
    p.DataFileName = folder.File("pile.qx6d");
    first.Save();
    const std::string written = ReadText(p.DataFileName);

    TProject second;
    const TReadResult result = second.Open(p.DataFileName, true);
    ASSERT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(second.Data().Method, 8);
    EXPECT_EQ(second.Data().MethodSelected, p.MethodSelected);
    EXPECT_FALSE(second.Data().CircularSection);
    EXPECT_EQ(second.Data().Perimeter, 75.4);
    EXPECT_EQ(Val(second.LayerData(2), 4, 1), 1234.5);
    EXPECT_EQ(DataFileText(second), written);
}

TEST(DataFileReader, MethodEightSurvivesAnyOffshoreFlag) {
    TScratchFolder folder;
    std::vector<std::string> lines = Lines(ReadText(Fixture("one_layer.qx6d")));
    lines[6] = "0 1 1 0 8 0 1"; // method 8, offshore flag 0
    std::string text;
    for (const std::string& l : lines)
        text += l + "\n";
    WriteText(folder.File("m8.qx6d"), text);
    TProject project;
    ASSERT_TRUE(project.Open(folder.File("m8.qx6d"), true).Ok);
    EXPECT_EQ(project.Data().Method, 8);
    EXPECT_EQ(project.Data().ReducedResistance, 1);
    EXPECT_EQ(Lines(DataFileText(project))[6], "0 1 1 0 8 1 1 ");
}

TEST(DataFileReader, ImportsTheOlderFormat) {
    TProject project;
    const TReadResult result = project.Open(Fixture("old_format.qxd"), false);
    ASSERT_TRUE(result.Ok) << result.Message;
    const TProgramData& p = project.Data();
    EXPECT_EQ(p.Title, "Older project");
    EXPECT_EQ(p.PrintInterval, 2);
    EXPECT_FALSE(p.ClosedEnd) << "record 4 of three words";
    EXPECT_EQ(p.TotalLength, 50);
    EXPECT_EQ(p.StickupLength, 0) << "no stickup in the older record 5";
    EXPECT_EQ(p.Increment, 0.5);
    EXPECT_EQ(p.Method, 3);
    EXPECT_EQ(p.ReducedResistance, 0);
    for (int m = 1; m <= 9; ++m)
        EXPECT_EQ(p.MethodSelected[static_cast<std::size_t>(m)], m != 5) << "method " << m;
    EXPECT_EQ(p.ProfileBottomDepth, 60);
    ASSERT_EQ(project.LayerCount(), 3);
    EXPECT_EQ(project.SoilType(0), stClay);
    EXPECT_EQ(project.SoilType(1), stSilt);
    EXPECT_EQ(project.SoilType(2), stSand);
    EXPECT_EQ(Val(project.LayerData(0), 1, 1), 1000);           // clay Su, bottom
    EXPECT_EQ(Val(project.LayerData(0), 4, 0), 1.5);            // clay YSR, top
    EXPECT_EQ(Val(project.LayerData(1), 4, 0), 600);            // silt Su
    EXPECT_EQ(project.LayerData(1).Cell(2, 1).AsInteger(), 14); // silt N
    EXPECT_EQ(project.LayerData(2).Cell(2, 1).AsInteger(), 35); // sand N
    // Clay and sand points carry no reduction factors; silt points do.
    EXPECT_EQ(Val(project.D(), 5, 0), 1.0);
    EXPECT_EQ(Val(project.D(), 5, 1), 0.95);
    EXPECT_EQ(Val(project.D(), 6, 1), 0.85);
    EXPECT_EQ(Val(project.D(), 6, 2), 1.0);
    EXPECT_EQ(p.ExtraTzCurves, 1);
    ASSERT_EQ(project.TblTZDepth().RowCount(), 2);
    EXPECT_EQ(Val(project.TblTZDepth(), 0, 0), 12.5);
    EXPECT_EQ(p.PlugCondition, 1);
    EXPECT_EQ(p.AreaOption, 1) << "one row and a constant area";
    EXPECT_EQ(project.Sectionaldata().RowCount(), 2) << "grown to its minimum";
    EXPECT_EQ(p.CriticalDepthOption, 0);
}

TEST(DataFileReader, TheAreaOptionOfOlderFilesIsDerived) {
    struct Case {
        std::string rec14;
        double constantArea;
        int option;
    };
    for (const Case& c : {Case{"2\n0 30\n50 30", 30.5, 2}, Case{"1", 30.5, 1}, Case{"0", 0, 0}}) {
        TScratchFolder folder;
        std::string text = ReadText(Fixture("old_format.qxd"));
        text.replace(text.rfind("1\n"), 2, c.rec14 + "\n");
        if (c.constantArea == 0) text.replace(text.find("60 30.5"), 7, "60 0");
        WriteText(folder.File("a.qxd"), text);
        TProject project;
        ASSERT_TRUE(project.Open(folder.File("a.qxd"), false).Ok) << c.rec14;
        EXPECT_EQ(project.Data().AreaOption, c.option) << c.rec14;
    }
}

TEST(DataFileReader, ReadingErrorsLeaveTheCurrentProjectAsItWas) {
    struct Case {
        int line;         // 0-based line of the fixture replaced ...
        std::string text; // ... by this text; -1: the file cut after `text` lines
        std::string message;
    };
    const Case cases[] = {
        {3, "1 1.5 2 1", "Error on Line 4 Item 2\nrecord 4: PrintInterval must be a whole number, found \"1.5\""},
        {4, "0 0 abc 23 29000000 60 0",
         "Error on Line 5 Item 3\nrecord 5: OuterDiameter must be a number, found \"abc\""},
        {3, "1 1 81 1",
         "Error on Line 4 Item 3\nrecord 4: soil point count must be 0 to 80, found 81"},
        {9, "0.0 4 0.8 60 32 20",
         "Error on Line 10 Item 2\nrecord 10, soil point 1, record A: soil type must be 1 to "
         "3, found 4"},
        {6, "0 1 1 0 12 1 0", "Error on Line 7 Item 5\nrecord 7: Method must be 1 to 10, found 12"},
        {-1, "9", "Error on Line 9 Item 0\nrecord 10, soil point 1, record A: the file ends before "
                   "depth is read"},
    };
    for (const Case& c : cases) {
        TScratchFolder folder;
        std::vector<std::string> lines = Lines(ReadText(Fixture("one_layer.qx6d")));
        if (c.line >= 0)
            lines[static_cast<std::size_t>(c.line)] = c.text;
        else
            lines.resize(std::stoul(c.text));
        std::string text;
        for (const std::string& l : lines)
            text += l + "\n";
        const std::string path = folder.File("bad.qx6d");
        WriteText(path, text);
        // The project being edited: named, two layers, changed and unsaved.
        TProject project;
        BuildTwoLayerProject(project);
        project.Data().DataFileName = folder.File("current.qx6d");
        project.SetModified(true);
        const TReadResult result = project.Open(path, true);
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Message, c.message);
        EXPECT_EQ(result.FileName, path);
        EXPECT_EQ(project.Data().DataFileName, folder.File("current.qx6d"));
        EXPECT_EQ(project.Data().Title, "Two-layer test pile") << "nothing of the bad file is adopted";
        EXPECT_TRUE(project.Modified());
        ASSERT_EQ(project.LayerCount(), 2);
        EXPECT_DOUBLE_EQ(static_cast<double>(project.LayerBottom(1)), 80.0);
    }
}

TEST(DataFileReader, AMissingFileIsReportedByName) {
    TProject project;
    const TReadResult result = project.Open("/nonexistent/folder/x.qx6d", true);
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Message.find("/nonexistent/folder/x.qx6d"), std::string::npos);
    EXPECT_EQ(project.Data().Title, "New Pile");
}

TEST(DataFileReader, ReadsTheExampleProjectsValueForValue) {
    for (const char* name :
         {"steel-pipe-sand-clay.qx6d", "offshore-pipe-cpt.qx6d", "timber-tapered-fhwa.qx6d"}) {
        const std::string path = std::string(QUVEX_EXAMPLES) + "/" + name;
        TProject project;
        const TReadResult result = project.Open(path, true);
        ASSERT_TRUE(result.Ok) << name << ": " << result.Message;
        // Written again, every record holds the same numbers as the example.
        const std::vector<std::string> original = Lines(ReadText(path));
        const std::vector<std::string> again = Lines(DataFileText(project));
        ASSERT_EQ(again.size(), original.size()) << name;
        for (std::size_t i = 0; i < original.size(); ++i) {
            if (i < 3) {
                EXPECT_EQ(again[i], original[i]);
                continue;
            }
            const std::vector<std::string> a = Words(original[i]), b = Words(again[i]);
            ASSERT_EQ(a.size(), b.size()) << name << " line " << i + 1;
            for (std::size_t w = 0; w < a.size(); ++w)
                EXPECT_DOUBLE_EQ(std::stod(a[w]), std::stod(b[w]))
                    << name << " line " << i + 1 << " item " << w + 1;
        }
    }
}

TEST(CptFile, WritesTheCountAndEachPointInExponentForm) {
    struct Case {
        int units;
        double depth, qc;
        std::string point;
    };
    const Case cases[] = {
        {1, 12.5, 0.5, "  1.25E+01  5.00E+02"}, // English: ksf held, psf written
        {2, 3.75, 12500, "  3.75E+00  1.25E+04"},
    };
    for (const Case& c : cases) {
        TProject project;
        if (c.units == 2) project.SwitchUnits(2);
        project.MotionInput.SetPointCount(3);
        project.MotionInput.CurvePoint(0, 1) = {c.qc, c.depth};
        project.Data().CptPointCount = 2;
        const std::vector<std::string> lines = Lines(CptFileText(project));
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], c.units == 1 ? " 1 2 " : " 2 2 ");
        EXPECT_EQ(lines[1], "  0.00E+00  0.00E+00");
        EXPECT_EQ(lines[2], c.point);
    }
}

// A save writes the data file and its CPT file or neither: each of these
// refusals is found before anything is written, the files stay byte for
// byte, the project stays modified and no temporary file is left behind.
TEST(ProjectSave, StopsBeforeWritingWhenEitherFileIsRefused) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const std::string& stem)> setUp;
        const char* message;
    };
    const auto readOnly = [](const std::string& path) {
        WriteText(path, "old " + path.substr(path.size() - 4) + "\n");
        fs::permissions(path, fs::perms(0444));
    };
    const Case cases[] = {
        {"a folder in the data file's place", [](const std::string& s) { fs::create_directory(s + ".qx6d"); },
         "not a regular file"},
        {"a read-only data file", [&](const std::string& s) { readOnly(s + ".qx6d"); WriteText(s + ".cpt", "old .cpt\n"); },
         "read-only"},
        {"a read-only CPT file", [&](const std::string& s) { WriteText(s + ".qx6d", "old qx6d\n"); readOnly(s + ".cpt"); },
         "read-only"},
        {"a CPT file that links to the data file",
         [](const std::string& s) {
             WriteText(s + ".qx6d", "old qx6d\n");
             fs::create_symlink(fs::path(s + ".qx6d").filename(), s + ".cpt");
         },
         "same file as"},
    };
    int n = 0;
    for (const Case& c : cases) {
        TScratchFolder folder;
        const std::string stem = folder.File("case" + std::to_string(++n));
        c.setUp(stem);
        std::map<std::string, std::string> before;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            if (fs::is_regular_file(entry.path())) before[entry.path().string()] = ReadText(entry.path().string());
        TProject project;
        project.Data().DataFileName = stem + ".qx6d";
        project.SetModified(true);
        try {
            project.Save();
            ADD_FAILURE() << c.what << ": saved";
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
        EXPECT_TRUE(project.Modified()) << c.what;
        std::map<std::string, std::string> after;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << c.what;
            if (fs::is_regular_file(entry.path())) after[entry.path().string()] = ReadText(entry.path().string());
        }
        EXPECT_EQ(after, before) << c.what;
        for (const char* ext : {".qx6d", ".cpt"})
            if (fs::exists(fs::symlink_status(stem + ext)) && !fs::is_symlink(stem + ext))
                fs::permissions(stem + ext, fs::perms(0644));
    }
}

// A save that fails leaves nothing behind: no CPT file beside a data file
// that was not written.
TEST(CptFile, IsNotWrittenWhenTheDataFileFails) {
    TScratchFolder folder;
    TProject project;
    // A folder in the way: the data file cannot replace it.
    std::filesystem::create_directory(folder.File("blocked.qx6d"));
    project.Data().DataFileName = folder.File("blocked.qx6d");
    project.SetModified(true);
    EXPECT_THROW(project.Save(), EInOutError);
    EXPECT_TRUE(project.Modified()) << "a failed save leaves the project modified";
    EXPECT_FALSE(std::filesystem::exists(folder.File("blocked.cpt")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("blocked.qx6d")));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"blocked.qx6d"}))
        << "no temporary file is left behind";
}

TEST(SaveNames, AControlCharacterOrACompanionNameIsRefusedBeforeWriting) {
    TScratchFolder folder;
    // A folder "A<newline>" + the path of another file + "<newline>C": in
    // names.dat the report's line would name that other file.
    const std::string outside = folder.File("outside.txt");
    WriteText(outside, "keep me\n");
    const std::string newline = folder.File("A\n" + outside + "\nC");
    std::filesystem::create_directories(newline);
    const std::pair<std::string, std::string> cases[] = {
        {newline + "/p.qx6d", "control character"},
        {folder.File("tab\tname.qx6d"), "control character"},
        {folder.File("p.qx6d "), "ends in a blank"},
        {folder.File("x.cpt"), "would be that same file"},
        {folder.File("x.gwi"), "would be that same file"},
        {folder.File("x.qx6o"), "would be that same file"},
        {folder.File("x.qx6p"), "would be that same file"},
    };
    for (const auto& [name, why] : cases) {
        TProject project;
        project.Data().DataFileName = name;
        project.SetModified(true);
        try {
            project.Save();
            ADD_FAILURE() << name;
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
        }
        EXPECT_TRUE(project.Modified());
        EXPECT_FALSE(std::filesystem::exists(name)) << name;
    }
    EXPECT_TRUE(SaveNameProblem(newline + "/p.qx6d")->find("A\\n") != std::string::npos)
        << "the message shows the line break escaped";
    EXPECT_FALSE(SaveNameProblem(folder.File("x.qx6d")));
    EXPECT_FALSE(SaveNameProblem(folder.File("x.CPT"))) << "x.CPT has its own x.cpt";
    EXPECT_EQ(ReadText(outside), "keep me\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(newline),
                            std::filesystem::directory_iterator()),
              0);
}

TEST(SaveCommand, AsksForANameWhenUntitledOrImported) {
    TScratchFolder folder;
    struct Case {
        std::string name;
        std::string proposed;
    };
    for (const Case& c : {Case{kUntitledName, kUntitledName},
                          Case{folder.File("old.QXD"), folder.File("old.qx6d")}}) {
        TProject project;
        project.Data().DataFileName = c.name;
        std::string asked;
        EXPECT_FALSE(SaveProjectCommand(project, [&](const std::string& proposed) {
            asked = proposed;
            return std::optional<std::string>();
        }));
        EXPECT_EQ(asked, c.proposed);
        EXPECT_EQ(project.Data().DataFileName, c.name) << "cancelled: nothing changes";
        EXPECT_TRUE(SaveProjectCommand(project, [&](const std::string&) {
            return std::optional<std::string>(folder.File("named.qx6d"));
        }));
        EXPECT_EQ(project.Data().DataFileName, folder.File("named.qx6d"));
        EXPECT_TRUE(std::filesystem::exists(folder.File("named.qx6d")));
    }
    TProject titled;
    titled.Data().DataFileName = folder.File("titled.qx6d");
    EXPECT_TRUE(SaveProjectCommand(titled, {})) << "a titled project is saved without asking";
    EXPECT_TRUE(std::filesystem::exists(folder.File("titled.qx6d")));
}

} // namespace
} // namespace quvex

namespace quvex {
namespace {

std::filesystem::perms PermsOf(const std::string& path) {
    return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
}

// A private project stays private after a save, a project file that is a
// symbolic link keeps its link and the file it names gets the project, and a
// read-only project is refused with a message naming it, left byte for byte.
TEST(ProjectSave, KeepsPermissionsLinksAndReadOnlyFiles) {
    namespace fs = std::filesystem;
    TScratchFolder folder;
    const std::string privateFile = folder.File("private.qx6d");
    WriteText(privateFile, "old\n");
    fs::permissions(privateFile, fs::perms(0600));
    TProject project;
    project.Data().DataFileName = privateFile;
    project.Save();
    EXPECT_EQ(PermsOf(privateFile), fs::perms(0600));
    EXPECT_EQ(Lines(ReadText(privateFile)).front(), "New Pile");

    fs::create_directory(folder.File("shared"));
    WriteText(folder.File("shared/pile.qx6d"), "old\n");
    fs::create_symlink("shared/pile.qx6d", folder.File("link.qx6d"));
    project.Data().DataFileName = folder.File("link.qx6d");
    project.Save();
    EXPECT_TRUE(fs::is_symlink(folder.File("link.qx6d")));
    EXPECT_EQ(Lines(ReadText(folder.File("shared/pile.qx6d"))).front(), "New Pile");

    const std::string frozen = folder.File("frozen.qx6d");
    WriteText(frozen, "kept\n");
    fs::permissions(frozen, fs::perms(0444));
    project.Data().DataFileName = frozen;
    try {
        project.Save();
        ADD_FAILURE() << "a read-only project was replaced";
    } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find(frozen), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadText(frozen), "kept\n");
    fs::permissions(frozen, fs::perms(0644));
}


// A project whose name takes 240 bytes saves with its companion file; a save
// cut short (the file size limit stands for a full disk) says why and leaves
// the old project byte for byte.
TEST(ProjectSave, LongNamesSaveAndAFullDiskKeepsTheOldFile) {
    TScratchFolder folder;
    TProject project;
    const std::string stem = folder.File(std::string(235, 'p'));
    project.Data().DataFileName = stem + ".qx6d";
    project.Save();
    EXPECT_EQ(Lines(ReadText(stem + ".qx6d")).front(), "New Pile");
    EXPECT_EQ(ReadText(stem + ".cpt"), " 1 0 \n");

    const std::string old = std::string(3000, 'o') + "\n";
    const std::string target = folder.File("full.qx6d");
    WriteText(target, old);
    project.Data().DataFileName = target;
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 100; // a new project's data file takes several hundred bytes
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    try {
        project.Save();
    } catch (const EInOutError& e) {
        message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_NE(message.find("Cannot write file \"" + target + "\""), std::string::npos) << message;
    EXPECT_NE(message.find("File too large"), std::string::npos) << message;
    EXPECT_EQ(ReadText(target), old);
}

} // namespace
} // namespace quvex

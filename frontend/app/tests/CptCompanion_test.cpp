// The CPT companion file: its numbers, and the cone data a project takes
// from it on Open and gives back on Save.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "AppTestSupport.hpp"
#include "CptCompanion.hpp"
#include "DataFile.hpp"

namespace quvex {
namespace {
using namespace testing_support;
namespace fs = std::filesystem;

double Depth(const TProject& p, int i) {
    return static_cast<double>(p.MotionInput.Curve(0).Point(i).Y);
}
double Qc(const TProject& p, int i) {
    return static_cast<double>(p.MotionInput.Curve(0).Point(i).X);
}

// A copy of an example project (and its .cpt) in a scratch folder.
std::string CopyExample(const TScratchFolder& folder, const std::string& name) {
    const fs::path from = fs::path(QUVEX_EXAMPLES) / name;
    fs::copy_file(from, folder.File(name));
    const fs::path cpt = fs::path(from).replace_extension(".cpt");
    if (fs::exists(cpt)) fs::copy_file(cpt, folder.File(cpt.filename().string()));
    return folder.File(name);
}

TEST(CptNumbers, CarryTheDigitsOfTheValueInTheExponentLayout) {
    const std::pair<double, const char*> cases[] = {
        {12.5, "1.25E+01"},          {12.37, "1.237E+01"},  {0.0, "0.00E+00"},
        {39.98, "3.998E+01"},        {40.0, "4.00E+01"},    {-0.02, "-2.00E-02"},
        {1234567.891, "1.234567891E+06"}, {10300.0, "1.03E+04"}, {0.5, "5.00E-01"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CptNumberText(value), text) << value;
}

TEST(CptCompanion, OpenAndSaveKeepEveryPointOfTheOffshoreExample) {
    TScratchFolder folder;
    const std::string data = CopyExample(folder, "offshore-pipe-cpt.qx6d");
    const std::string cpt = ChangeFileExt(data, ".cpt");
    const std::vector<std::string> original = Lines(ReadText(cpt));
    ASSERT_EQ(original.size(), 121u);

    TProject project;
    const TReadResult read = project.Open(data, true);
    ASSERT_TRUE(read.Ok) << read.Message;
    EXPECT_TRUE(read.Notice.empty()) << read.Notice;
    EXPECT_EQ(project.Data().CptPointCount, 120);
    EXPECT_EQ(project.Data().CptSourceFile, cpt) << "the dialog names the file as the source";
    EXPECT_FALSE(project.Modified());
    // First point of the example: 0.5 m, 10300 kPa (an S.I. project).
    EXPECT_DOUBLE_EQ(Depth(project, 0), 0.5);
    EXPECT_DOUBLE_EQ(Qc(project, 0), 10300.0);

    project.Save();
    const std::vector<std::string> saved = Lines(ReadText(cpt));
    ASSERT_EQ(saved.size(), original.size());
    EXPECT_EQ(saved[0], original[0]);
    for (std::size_t i = 1; i < saved.size(); ++i) {
        const std::vector<std::string> a = Words(original[i]), b = Words(saved[i]);
        ASSERT_EQ(b.size(), 2u) << "line " << i + 1;
        for (std::size_t w = 0; w < 2; ++w)
            EXPECT_FLOAT_EQ(std::stof(a[w]), std::stof(b[w])) << "line " << i + 1;
    }
}

TEST(CptCompanion, EnglishConeResistanceComesBackFromPsf) {
    TScratchFolder folder;
    TProject project;
    BuildTwoLayerProject(project);
    project.Data().DataFileName = folder.File("eng.qx6d");
    project.MotionInput.SetPointCount(2);
    project.MotionInput.CurvePoint(0, 0) = {1.5L, 12.37L};  // 1.5 ksf at 12.37 ft
    project.MotionInput.CurvePoint(0, 1) = {2.25L, 12.39L}; // 2 cm further down
    project.Data().CptPointCount = 2;
    project.Save();
    EXPECT_EQ(Lines(ReadText(folder.File("eng.cpt")))[1], "  1.237E+01  1.50E+03");

    TProject again;
    ASSERT_TRUE(again.Open(folder.File("eng.qx6d"), true).Ok);
    ASSERT_EQ(again.Data().CptPointCount, 2);
    EXPECT_DOUBLE_EQ(Qc(again, 0), 1.5);
    EXPECT_DOUBLE_EQ(Depth(again, 0), 12.37);
    EXPECT_DOUBLE_EQ(Qc(again, 1), 2.25);
    EXPECT_DOUBLE_EQ(Depth(again, 1), 12.39);
}

TEST(CptCompanion, TwoCentimetreSpacingStaysApartDownToFortyMetres) {
    TScratchFolder folder;
    TProject project;
    BuildTwoLayerProject(project);
    project.SwitchUnits(2);
    project.Data().DataFileName = folder.File("dense.qx6d");
    const int n = 2001; // 0, 0.02, ..., 40.00 m
    project.MotionInput.SetPointCount(n);
    for (int i = 0; i < n; ++i)
        project.MotionInput.CurvePoint(0, i) = {5000.0L + i, i * 0.02L};
    project.Data().CptPointCount = n;
    project.Save();
    for (int round = 0; round < 2; ++round) { // open -> save -> open
        TProject again;
        ASSERT_TRUE(again.Open(folder.File("dense.qx6d"), true).Ok);
        ASSERT_EQ(again.Data().CptPointCount, n);
        for (int i = 0; i < n; ++i) {
            ASSERT_NEAR(Depth(again, i), i * 0.02, 1e-9) << "point " << i;
            ASSERT_DOUBLE_EQ(Qc(again, i), 5000.0 + i);
            if (i > 0) {
                ASSERT_LT(Depth(again, i - 1), Depth(again, i));
            }
        }
        again.Save();
    }
}

TEST(CptCompanion, AFileInTheOtherUnitSystemIsConverted) {
    TScratchFolder folder;
    TProject project;
    BuildTwoLayerProject(project);
    project.SwitchUnits(2);
    project.Data().DataFileName = folder.File("si.qx6d");
    project.Save();
    // English flag: 10 ft and 2000 psf, i.e. 3.048 m and 2 x 47.880259 kPa.
    WriteText(folder.File("si.cpt"), " 1 1 \n  1.00E+01  2.00E+03\n");
    TProject again;
    ASSERT_TRUE(again.Open(folder.File("si.qx6d"), true).Ok);
    ASSERT_EQ(again.Data().CptPointCount, 1);
    EXPECT_NEAR(Depth(again, 0), 3.048, 1e-9);
    EXPECT_NEAR(Qc(again, 0), 95.760518, 1e-5);
}

TEST(CptCompanion, RecordsAreReadFreeFormat) {
    TScratchFolder folder;
    TProject project;
    BuildTwoLayerProject(project);
    project.Data().DataFileName = folder.File("free.qx6d");
    project.Save();
    // Commas separate, a record goes on over the next line, and what is
    // left on a record's last line is ignored.
    WriteText(folder.File("free.cpt"), "1,2 trailing words\n1.5,\t\n2500\n\n3 +4000 x\n");
    TProject again;
    const TReadResult read = again.Open(folder.File("free.qx6d"), true);
    ASSERT_TRUE(read.Ok);
    ASSERT_TRUE(read.Notice.empty()) << read.Notice;
    ASSERT_EQ(again.Data().CptPointCount, 2);
    EXPECT_DOUBLE_EQ(Depth(again, 0), 1.5);
    EXPECT_DOUBLE_EQ(Qc(again, 0), 2.5);
    EXPECT_DOUBLE_EQ(Depth(again, 1), 3.0);
    EXPECT_DOUBLE_EQ(Qc(again, 1), 4.0);
}

TEST(CptCompanion, AnUnreadableFileOpensTheProjectWithoutConeData) {
    struct Case {
        std::string text;
        std::string where; // part of the notice
    };
    const Case cases[] = {
        {" 3 1 \n 1.0 2.0\n", "Error on Line 1 Item 1\nrecord 1: unit flag must be 1 to 2, found 3"},
        {" 2 5 \n 1.0 2.0\n", "Error on Line 1 Item 2\nrecord 1: CPT point count 5 is more than "
                              "the 1 lines that follow"},
        {" 2 2 \n 1.0 2.0\n 1.5 abc\n", "Error on Line 3 Item 2\nCPT point 2: qc must be a number, found \"abc\""},
        {" 2 1 \n nan 2.0\n", "Error on Line 2 Item 1\n"},
        {" 2 1 \n 1.0 1e999\n", "Error on Line 2 Item 2\n"},
        {" 2 2 \n 1.0 2.0\n\n", "Error on Line 3 Item 0\nCPT point 2: the file ends before depth is read"},
        {"", "record 1: the file ends before unit flag is read"},
    };
    for (const Case& c : cases) {
        TScratchFolder folder;
        TProject project;
        BuildTwoLayerProject(project);
        project.Data().DataFileName = folder.File("p.qx6d");
        project.Save();
        WriteText(folder.File("p.cpt"), c.text);
        TProject again;
        const TReadResult read = again.Open(folder.File("p.qx6d"), true);
        ASSERT_TRUE(read.Ok) << "the project itself opens";
        EXPECT_NE(read.Notice.find(folder.File("p.cpt")), std::string::npos) << read.Notice;
        EXPECT_NE(read.Notice.find(c.where), std::string::npos) << read.Notice;
        EXPECT_EQ(again.Data().CptPointCount, 0);
        EXPECT_EQ(again.MotionInput.Curve(0).PointCount(), 0);
        EXPECT_EQ(again.Data().Title, "Two-layer test pile");
    }
}

} // namespace
} // namespace quvex

// The optional last record of the data file that carries the unified
// CPT-based method: written only by projects that use it, read back value for
// value, refused when damaged, and absent from older files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestSupport.hpp"
#include "CptCompanion.hpp"
#include "DataFile.hpp"

namespace quvex {
namespace {
using namespace testing_support;

std::string FixtureWith(const std::string& trailer) {
    return ReadText(Fixture("one_layer.qx6d")) + trailer;
}

TEST(UnifiedRecord, AProjectWithoutTheMethodWritesNoRecord) {
    TProject project;
    ASSERT_TRUE(project.Open(Fixture("one_layer.qx6d"), true).Ok);
    EXPECT_FALSE(project.Data().MethodSelected[kUnifiedMethod]);
    EXPECT_EQ(DataFileText(project).find("UNIFIED"), std::string::npos);
    // Record 8 keeps its nine flags.
    EXPECT_EQ(Lines(DataFileText(project))[7], "0 0 0 1 0 0 0 0 0 ");
}

TEST(UnifiedRecord, WriteReadWriteKeepsEveryOption) {
    TProject first;
    BuildTwoLayerProject(first);
    TProgramData& p = first.Data();
    p.Method = kUnifiedMethod;
    p.MethodSelected[kUnifiedMethod] = true;
    p.UnifiedPlugRatioGiven = 1;
    p.UnifiedPlugRatio = 0.85;
    p.UnifiedFrictionAngle = 27.5;
    p.UnifiedBaseAveraging = 2;
    p.UnifiedSensitivity = {0.5, 1.0};

    TScratchFolder folder;
    p.DataFileName = folder.File("pile.qx6d");
    first.Save();
    const std::string written = ReadText(p.DataFileName);
    const std::vector<std::string> lines = Lines(written);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "UNIFIED 1 1 0.85 27.5 2 2 ");
    EXPECT_EQ(lines.back(), "0.5 1 ");
    EXPECT_EQ(Lines(written)[6].substr(0, 10), "0 1 1 0 10");

    TProject second;
    const TReadResult result = second.Open(p.DataFileName, true);
    ASSERT_TRUE(result.Ok) << result.Message;
    const TProgramData& q = second.Data();
    EXPECT_EQ(q.Method, kUnifiedMethod);
    EXPECT_TRUE(q.MethodSelected[kUnifiedMethod]);
    EXPECT_EQ(q.UnifiedPlugRatioGiven, 1);
    EXPECT_EQ(q.UnifiedPlugRatio, 0.85);
    EXPECT_EQ(q.UnifiedFrictionAngle, 27.5);
    EXPECT_EQ(q.UnifiedBaseAveraging, 2);
    EXPECT_EQ(q.UnifiedSensitivity, (std::vector<double>{0.5, 1.0}));
    EXPECT_EQ(DataFileText(second), written);
}

TEST(UnifiedRecord, OptionsAreKeptWhileTheMethodIsOff) {
    TProject project;
    project.Data().UnifiedFrictionAngle = 25;
    const std::vector<std::string> lines = Lines(DataFileText(project));
    EXPECT_EQ(lines[lines.size() - 2], "UNIFIED 0 0 1 25 1 1 ");
}

TEST(UnifiedRecord, ListsOfFactorsFollowTheLayerCountWhenWritten) {
    TProject project;
    BuildTwoLayerProject(project);
    project.Data().UnifiedSensitivity = {0.5, 0.7, 0.9};
    EXPECT_EQ(Lines(DataFileText(project)).back(), "0.5 0.7 ");
}

TEST(UnifiedRecord, ADamagedRecordIsRefusedAndNothingIsAdopted) {
    struct Case {
        std::string trailer;
        std::string message;
    };
    // one_layer.qx6d has 20 lines: the record starts on line 21.
    const Case cases[] = {
        {"UNIFIED 2 0 1 29 1 1\n1\n",
         "Error on Line 21 Item 2\nrecord 16 (UNIFIED): UnifiedSelected must be 0 to 1, found 2"},
        {"UNIFIED 1 0 1.5 29 1 1\n1\n",
         "Error on Line 21 Item 4\nrecord 16 (UNIFIED): PlugLengthRatio must be 0 to 1, found 1.5"},
        {"UNIFIED 1 0 1 90 1 1\n1\n",
         "Error on Line 21 Item 5\nrecord 16 (UNIFIED): InterfaceFrictionAngle must be 5 to 45 "
         "degrees, found 90"},
        {"UNIFIED 1 0 1 29 3 1\n1\n",
         "Error on Line 21 Item 6\nrecord 16 (UNIFIED): BaseAveraging must be 1 to 2, found 3"},
        {"UNIFIED 1 0 1 29 1 2\n1 1\n",
         "Error on Line 21 Item 7\nrecord 16 (UNIFIED): sensitivity factor count must be 1 or "
         "the layer count 1, found 2"},
        {"UNIFIED 1 0 1 29 1 1\n5\n",
         "Error on Line 22 Item 1\nrecord 16 (UNIFIED): sensitivity factor 1 must be 0.1 to 1, "
         "found 5"},
        {"UNIFIED 1 0 1 29 1 1\n", "Error on Line 21 Item 0\nrecord 16 (UNIFIED): the file ends "
                                   "before sensitivity factor 1 is read"},
    };
    for (const Case& c : cases) {
        TScratchFolder folder;
        const std::string path = folder.File("bad.qx6d");
        WriteText(path, FixtureWith(c.trailer));
        TProject project;
        BuildTwoLayerProject(project);
        const TReadResult result = project.Open(path, true);
        EXPECT_FALSE(result.Ok) << c.trailer;
        EXPECT_EQ(result.Message, c.message) << c.trailer;
        EXPECT_EQ(project.Data().Title, "Two-layer test pile");
    }
}

TEST(UnifiedRecord, MethodTenNeedsItsRecordAndOtherTrailingWordsAreIgnored) {
    TScratchFolder folder;
    std::vector<std::string> lines = Lines(ReadText(Fixture("one_layer.qx6d")));
    lines[6] = "0 1 1 0 10 1 0";
    std::string text;
    for (const std::string& l : lines)
        text += l + "\n";
    WriteText(folder.File("m10.qx6d"), text);
    TProject project;
    const TReadResult result = project.Open(folder.File("m10.qx6d"), true);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Message, "Error on Line 7 Item 5\nrecord 7: Method 10 (unified CPT-based) "
                              "needs the UNIFIED record at the end of the file");

    WriteText(folder.File("words.qx6d"), FixtureWith("\nnotes typed after the records\n"));
    TProject other;
    ASSERT_TRUE(other.Open(folder.File("words.qx6d"), true).Ok);
    EXPECT_FALSE(other.Data().MethodSelected[kUnifiedMethod]);
}

// The CPT companion file's pore pressures u2 (qt = qc + (1 − a)·u2 for the
// unified method) are kept with their points and written back.
TEST(CptPorePressure, ReadAndWrittenBackWithTheirPoints) {
    TScratchFolder folder;
    const std::string path = folder.File("site.cpt");
    WriteText(path, " 2 2 3 0.75 \n  1.00E+00  5.00E+03  1.00E+02\n  2.00E+00  6.00E+03  1.50E+02\n");
    TProject project;
    project.SwitchUnits(2);
    const TReadResult read = ReadCptCompanion(project, path);
    ASSERT_TRUE(read.Ok) << read.Message;
    EXPECT_EQ(project.Data().CptPorePressure, (std::vector<double>{100.0, 150.0}));
    EXPECT_EQ(project.Data().ConeAreaRatio, 0.75);
    EXPECT_EQ(CptFileText(project), ReadText(path));

    // English: u2 held in ksf like qc, written in psf.
    TProject english;
    WriteText(path, " 1 1 3 0.8\n  1.00E+01  2.00E+05  4.00E+03\n");
    ASSERT_TRUE(ReadCptCompanion(english, path).Ok);
    EXPECT_DOUBLE_EQ(english.Data().CptPorePressure[0], 4.0);
    EXPECT_EQ(Lines(CptFileText(english))[1], "  1.00E+01  2.00E+05  4.00E+03");

    // Points changed in number: the pressures no longer belong to them.
    project.Data().CptPointCount = 1;
    EXPECT_EQ(Lines(CptFileText(project))[0], " 2 1 ");
}

TEST(CptPorePressure, ADamagedColumnIsRefused) {
    TScratchFolder folder;
    const std::string path = folder.File("bad.cpt");
    const std::pair<std::string, std::string> cases[] = {
        {" 2 1 4 0.8\n1 5000 100\n",
         "Error on Line 1 Item 3\nrecord 1: values per point must be 2 to 3, found 4"},
        {" 2 1 3 1.5\n1 5000 100\n",
         "Error on Line 1 Item 4\nrecord 1: cone area ratio must be above 0 and at most 1, found "
         "1.5"},
        {" 2 1 3\n1 5000 100\n",
         "Error on Line 1 Item 3\nrecord 1: the cone area ratio must follow the values per point "
         "on this line"},
        {" 2 2 3 0.8\n1 5000 100\n2 6000\n",
         "Error on Line 3 Item 0\nCPT point 2: the file ends before u2 is read"},
    };
    for (const auto& [text, message] : cases) {
        WriteText(path, text);
        TProject project;
        const TReadResult read = ReadCptCompanion(project, path);
        EXPECT_FALSE(read.Ok) << text;
        EXPECT_EQ(read.Message, message) << text;
        EXPECT_TRUE(project.Data().CptPorePressure.empty());
    }
}

} // namespace
} // namespace quvex

// The rules of importing a sounding that need no window: the picker's rows,
// the readings in the project's units (1 m = 3.28084 ft, 1 kPa = 0.0208854
// ksf), the three-panel graph, and the layers whose own qc the cone methods
// take instead of the points.
#include "SiteImportRules.hpp"

#include "ConeLayers.hpp"

#include <gtest/gtest.h>

#include "DataUnit.hpp"
#include "PltData.hpp"

namespace quvex {
namespace {

sitedata::Sounding TwoReadings() {
    sitedata::Sounding s;
    s.location = "CPT7";
    s.test = "2";
    s.areaRatio = 0.8;
    s.readings = {{1.0, 5000, 50, 100, std::nullopt}, {2.5, 6000, std::nullopt, std::nullopt, std::nullopt}};
    return s;
}

TEST(SoundingRow, namesTheDepthRangeInTheProjectsUnitsAndWhatTheSoundingGives) {
    const sitedata::Sounding s = TwoReadings();
    EXPECT_EQ(SoundingRow(s, 2), (std::array<std::string, 5>{"CPT7", "2", "1.00 to 2.50 m", "2", "qc, fs, u2"}));
    EXPECT_EQ(SoundingRow(s, 1)[2], "3.28 to 8.20 ft");
    sitedata::Sounding empty;
    EXPECT_EQ(SoundingRow(empty, 2)[2], "-");
}

TEST(SoundingConePoints, areFeetAndKsfForEnglishAndMetresAndKpaForSi) {
    const sitedata::Sounding s = TwoReadings();
    const auto si = SoundingConePoints(s, 2, sitedata::Resistance::Qc);
    ASSERT_EQ(si.size(), 2u);
    EXPECT_DOUBLE_EQ(si[1].Depth, 2.5);
    EXPECT_DOUBLE_EQ(si[1].Value, 6000);
    const auto english = SoundingConePoints(s, 1, sitedata::Resistance::Qc);
    EXPECT_NEAR(english[0].Depth, 3.28084, 1e-5);
    EXPECT_NEAR(english[0].Value, 104.4272, 1e-3); // 5 MPa x 20,885.43 psf / 1000
    // the second reading has no u2, so qt cannot be had for every reading
    EXPECT_THROW(SoundingConePoints(s, 2, sitedata::Resistance::Qt), std::invalid_argument);
}

TEST(ImportSounding, makesTheReadingsTheProjectsConeDataAndMarksItModified) {
    TProject project;
    project.Data().UnitSystem = 2;
    project.SetModified(false);
    ImportSounding(project, TwoReadings(), sitedata::Resistance::Qc);
    EXPECT_EQ(project.Data().CptPointCount, 2);
    EXPECT_EQ(project.MotionInput.PointCount(), 2);
    EXPECT_DOUBLE_EQ(static_cast<double>(project.MotionInput.CurvePoint(0, 1).Y), 2.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(project.MotionInput.CurvePoint(0, 1).X), 6000);
    EXPECT_TRUE(project.Modified());
}

TEST(FillSoundingPlot, putsQcFsAndU2InThreePanelsLeavingOutMissingReadings) {
    TGraphPlot plot;
    FillSoundingPlot(plot, TwoReadings(), 2);
    EXPECT_TRUE(plot.ShowThree);
    EXPECT_EQ(plot.XCaption, "Cone resistance qc, kPa");
    EXPECT_EQ(plot.XCaption3, "Pore pressure u2, kPa");
    EXPECT_EQ(plot.YCaption2, "Depth, m");
    EXPECT_EQ(plot.Curve(0).PointCount(), 2);
    ASSERT_EQ(plot.Curves2().size(), 1u);
    EXPECT_EQ(plot.Curves2().front()->PointCount(), 1); // fs only at 1.0 m
    EXPECT_DOUBLE_EQ(static_cast<double>(plot.Curves3().front()->Point(0).X), 100);
}

// Three layers, sand with qc 8000 to 9000 kPa, clay without, silt; the
// project's cone data: 2 points from 1.00 to 2.50 m of sounding CPT7/2.
TProject& LayeredProject(TProject& project) {
    project.Data().UnitSystem = 2;
    project.D().SetRowCount(3);
    project.SetSoilType(0, stSand);
    project.SetSoilType(1, stClay);
    project.SetSoilType(2, stSilt);
    project.LayerData(0).Column(5).SetFloat(0, 8000);
    project.LayerData(0).Column(5).SetFloat(1, 9000);
    ImportSounding(project, TwoReadings(), sitedata::Resistance::Qc, "/data/site 4.gef");
    return project;
}

TEST(ConeData, namesTheSoundingItsFilePointsAndDepthRange) {
    TProject project;
    EXPECT_EQ(ConeDataText(project), "None");
    LayeredProject(project);
    EXPECT_EQ(ConeDataText(project), "Sounding CPT7/2 of site 4.gef: 2 points from 1.00 to 2.50 m");
    project.Data().CptSoundingName.clear(); // as a project opened with its CPT file
    project.Data().DataFileName = "/data/pile.qx6d";
    project.Data().CptSourceFile = "/data/pile.cpt";
    EXPECT_EQ(ConeDataText(project), "The project's CPT file pile.cpt: 2 points from 1.00 to 2.50 m");
    project.Data().CptSourceFile = "/data/field.txt";
    EXPECT_EQ(ConeDataText(project), "Read from field.txt: 2 points from 1.00 to 2.50 m");
    ImportSounding(project, TwoReadings(), sitedata::Resistance::Qc, "/data/b.ags");
    project.SwitchUnits(1);
    EXPECT_EQ(ConeDataText(project), "Sounding CPT7/2 of b.ags: 2 points from 3.28 to 8.20 ft");
}

TEST(LayersWithOwnQc, areTheSandAndClayLayersWithAQcAtTopOrBottom) {
    TProject project;
    LayeredProject(project);
    project.LayerData(1).Column(5).SetFloat(1, 500); // clay: at its bottom only
    const std::vector<TLayerQc> own = LayersWithOwnQc(project);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].Layer, 0);
    EXPECT_DOUBLE_EQ(own[0].Bottom, 9000);
    EXPECT_EQ(own[1].Layer, 1);
    EXPECT_EQ(OwnQcNotice(own, true), "Layers 1 (sand) and 2 (clay) give a cone resistance qc of their own; "
                                      "the cone methods use it there instead of the sounding.");
    EXPECT_EQ(OwnQcNotice({own[0]}, false), "Layer 1 (sand) gives a cone resistance qc of its own; the cone "
                                            "methods use it there instead of the CPT points.");
    EXPECT_EQ(OwnQcNotice({}, true), "");
}

// Set to 0 and given back; a qc typed since, or a layer that changed its
// type, is left as it is.
TEST(SetLayerQc, zeroesAndGivesBackOnlyWhatItSet) {
    TProject project;
    LayeredProject(project);
    project.LayerData(1).Column(5).SetFloat(0, 700);
    const std::vector<TLayerQc> own = LayersWithOwnQc(project);
    project.SetModified(false);
    SetLayerQc(project, own, true);
    EXPECT_TRUE(project.Modified());
    EXPECT_TRUE(LayersWithOwnQc(project).empty());
    project.LayerData(0).Column(5).SetFloat(1, 4000); // typed after
    project.SetSoilType(1, stSand);                   // the clay became sand
    SetLayerQc(project, own, false);
    EXPECT_DOUBLE_EQ(static_cast<double>(project.LayerData(0).Column(5).AsFloat(0)), 8000);
    EXPECT_DOUBLE_EQ(static_cast<double>(project.LayerData(0).Column(5).AsFloat(1)), 4000);
    EXPECT_DOUBLE_EQ(static_cast<double>(project.LayerData(1).Column(5).AsFloat(0)), 0);
}

} // namespace
} // namespace quvex

// Suggested layers made a project's soil layers, and the edits the table of
// "Suggest layers from the sounding..." allows. Expected values are the S.I.
// values converted by hand: 1 m = 3.28084 ft, 1 kN/m3 = 6.36588 pcf,
// 1 kPa = 20.8854 psf.
#include <gtest/gtest.h>

#include <stdexcept>

#include "DataUnit.hpp"
#include "SuggestedLayers.hpp"
#include "profile_table.hpp"

namespace quvex {
namespace {

using sitedata::SuggestedLayer;

// Sand 0-2.5 m over clay 2.5-6 m.
std::vector<SuggestedLayer> sandOverClay() {
    SuggestedLayer sand;
    sand.soilType = 1;
    sand.bottom = 2.5;
    sand.effectiveUnitWeight = {18, 9};
    sand.frictionAngle = {34, 36};
    sand.nq = {20, 40};
    sand.qc = {8000, 12000};
    SuggestedLayer clay;
    clay.soilType = 2;
    clay.top = 2.5;
    clay.bottom = 6;
    clay.effectiveUnitWeight = {6, 7};
    clay.su = {20, 35};
    clay.remoldedSu = {8, 12};
    clay.qc = {400, 600};
    return {sand, clay};
}

double Cell(const TProject& p, int layer, int column, int row) {
    return static_cast<double>(p.LayerData(layer).Cell(column, row).AsFloat());
}

TEST(ReplaceSoilLayers, writesTypesBottomsAndValuesInEnglishUnits) {
    TProject p; // a new project: English units, open-ended pile
    p.D().SetRowCount(3);
    ReplaceSoilLayers(p, sandOverClay());
    ASSERT_EQ(p.LayerCount(), 2);
    EXPECT_EQ(p.SoilType(0), 1);
    EXPECT_EQ(p.SoilType(1), 2);
    EXPECT_NEAR(static_cast<double>(p.LayerBottom(0)), 8.2021, 1e-4);
    EXPECT_NEAR(static_cast<double>(p.LayerBottom(1)), 19.6850, 1e-4);
    // sand: unit weight (pcf), friction angle, Ko, Nq, qc (psf)
    EXPECT_NEAR(Cell(p, 0, 0, 0), 114.586, 1e-3);
    EXPECT_NEAR(Cell(p, 0, 1, 1), 36, 1e-12);
    EXPECT_EQ(Cell(p, 0, 3, 0), 0.8);
    EXPECT_EQ(Cell(p, 0, 4, 1), 40);
    EXPECT_NEAR(Cell(p, 0, 5, 0), 167083.4, 0.1);
    // clay: Su and remolded Su (psf), PI and YSR left at 0
    EXPECT_NEAR(Cell(p, 1, 1, 0), 417.71, 0.01);
    EXPECT_NEAR(Cell(p, 1, 2, 1), 250.62, 0.01);
    EXPECT_EQ(Cell(p, 1, 3, 0), 0);
    EXPECT_TRUE(p.Modified());
}

TEST(ReplaceSoilLayers, givesKoOfAClosedEndedPileAndKeepsSiValues) {
    TProject p;
    p.SwitchUnits(2);
    p.Data().ClosedEnd = true;
    ReplaceSoilLayers(p, sandOverClay());
    EXPECT_EQ(Cell(p, 0, 3, 0), 1.0);
    EXPECT_EQ(Cell(p, 0, 0, 0), 18);
    EXPECT_EQ(static_cast<double>(p.LayerBottom(1)), 6);
}

TEST(ReplaceSoilLayers, refusesNoLayersAndMoreThanAProjectHolds) {
    TProject p;
    EXPECT_THROW(ReplaceSoilLayers(p, {}), std::invalid_argument);
    std::vector<SuggestedLayer> many(41);
    for (std::size_t k = 0; k < many.size(); ++k) many[k].top = static_cast<double>(k), many[k].bottom = k + 1.0;
    EXPECT_THROW(ReplaceSoilLayers(p, many), std::invalid_argument);
    EXPECT_EQ(p.LayerCount(), 1);
}

struct Edit {
    const char* name;
    std::size_t row, column;
    double value;
    int units;
    bool accepted;
};

void PrintTo(const Edit& e, std::ostream* os) { *os << e.name; }

class EditingSuggestedLayers : public testing::TestWithParam<Edit> {};

TEST_P(EditingSuggestedLayers, acceptsWhatKeepsTheLayersInOrder) {
    const Edit& e = GetParam();
    auto layers = sandOverClay();
    const auto before = layers;
    if (!e.accepted) {
        EXPECT_THROW(editSuggestedLayer(layers, e.row, e.column, e.value, e.units), std::invalid_argument);
        EXPECT_EQ(layers[0].bottom, before[0].bottom);
        EXPECT_EQ(layers[1].top, before[1].top);
        EXPECT_EQ(layers[0].soilType, before[0].soilType);
        return;
    }
    editSuggestedLayer(layers, e.row, e.column, e.value, e.units);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditingSuggestedLayers,
    testing::Values(Edit{"bottomBetweenNeighbours", 0, 2, 3.0, 2, true},
                    Edit{"bottomAboveItsTop", 1, 2, 2.0, 2, false},
                    Edit{"bottomBelowTheNextBottom", 0, 2, 6.5, 2, false},
                    Edit{"lastBottomDeeper", 1, 2, 30.0, 2, true},
                    Edit{"soilTypeFour", 0, 0, 4, 2, false},
                    Edit{"negativeSu", 1, 11, -1, 2, false},
                    Edit{"readingsAreNotEdited", 0, 3, 5, 2, false},
                    Edit{"meanIcIsNotEdited", 0, 4, 2, 2, false},
                    Edit{"topIsNotEdited", 1, 1, 3, 2, false}),
    [](const testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

TEST(EditingSuggestedLayers, aBottomMovesTheNextTopAndEnglishValuesAreHeldInSi) {
    auto layers = sandOverClay();
    editSuggestedLayer(layers, 0, 2, 10.0, 1); // 10 ft
    EXPECT_NEAR(layers[0].bottom, 3.048, 1e-12);
    EXPECT_NEAR(layers[1].top, 3.048, 1e-12);
    editSuggestedLayer(layers, 1, 11, 1000, 1); // Su top 1000 psf
    EXPECT_NEAR(layers[1].su.top, 47.880259, 1e-6);
    editSuggestedLayer(layers, 1, 5, 120, 1); // unit weight top 120 pcf
    EXPECT_NEAR(layers[1].effectiveUnitWeight.top, 18.850495, 1e-6);
    editSuggestedLayer(layers, 1, 0, 3, 1); // clay to silt
    EXPECT_EQ(layers[1].soilType, 3);
}

} // namespace
} // namespace quvex

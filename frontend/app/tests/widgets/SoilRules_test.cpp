// The soil profile and cone-data rules without windows: layers added,
// inserted, deleted and moved between soil types; field CPT files read the
// three ways, and refused with a message naming the line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DataUnit.hpp"
#include "SoilRules.hpp"

namespace quvex {
namespace {

namespace fs = std::filesystem;

// ---- layers -------------------------------------------------------------------

// Fills both points of a property-table column.
void SetBoth(TProject& p, int layer, int column, long double top, long double bottom) {
    SetCellValue(p.LayerData(layer), column, 0, top);
    SetCellValue(p.LayerData(layer), column, 1, bottom);
}

std::pair<long double, long double> Both(const TProject& p, int layer, int column) {
    return {CellValue(p.LayerData(layer), column, 0), CellValue(p.LayerData(layer), column, 1)};
}

struct TTransfer {
    const char* name;
    int from, to;
    // Property-table columns of the old type and their values at top / bottom.
    std::vector<std::tuple<int, long double, long double>> before;
    // Columns of the new type and what they must hold.
    std::vector<std::tuple<int, long double, long double>> after;
};

// Every column of the old table holds something, so a value that should not
// travel shows up as non-zero in the new table.
const std::vector<std::tuple<int, long double, long double>> kFullSand = {
    {0, 110, 115}, {1, 30, 32}, {2, 12, 14}, {3, 0.8, 1.0},
    {4, 20, 40},   {5, 90, 95}, {6, 0.5, 0.6}, {7, 40, 45}};
const std::vector<std::tuple<int, long double, long double>> kFullClay = {
    {0, 50, 55},  {1, 1000, 1200}, {2, 300, 350}, {3, 25, 30},
    {4, 1.5, 2.0}, {5, 80, 85},    {6, 0.7, 0.8}, {7, 60, 65}};
const std::vector<std::tuple<int, long double, long double>> kFullSilt = {
    {0, 60, 62},  {1, 28, 29},     {2, 8, 9},     {3, 0.7, 0.75},
    {4, 700, 750}, {5, 11, 12},    {6, 0.9, 1.1}, {7, 70, 75}};

class SoilTypeTransfer : public testing::TestWithParam<TTransfer> {};

TEST_P(SoilTypeTransfer, CarriesOnlyWhatBothTypesShare) {
    const TTransfer& t = GetParam();
    TProject p;
    p.SetSoilType(0, t.from);
    for (const auto& [col, top, bottom] : t.before)
        SetBoth(p, 0, col, top, bottom);
    ChangeSoilType(p, 0, t.to);
    EXPECT_EQ(p.SoilType(0), t.to);
    for (const auto& [col, top, bottom] : t.after) {
        SCOPED_TRACE("column " + std::to_string(col));
        const auto [gotTop, gotBottom] = Both(p, 0, col);
        EXPECT_DOUBLE_EQ(static_cast<double>(gotTop), static_cast<double>(top));
        EXPECT_DOUBLE_EQ(static_cast<double>(gotBottom), static_cast<double>(bottom));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layers, SoilTypeTransfer,
    testing::Values(
        TTransfer{"SandToSilt", stSand, stSilt, kFullSand,
                  {{0, 110, 115}, {1, 30, 32}, {2, 12, 14}, {3, 0.8, 1.0},
                   {4, 0, 0}, {5, 0, 0}, {6, 0.5, 0.6}, {7, 40, 45}}},
        TTransfer{"SiltToSand", stSilt, stSand, kFullSilt,
                  {{0, 60, 62}, {1, 28, 29}, {2, 8, 9}, {3, 0.7, 0.75},
                   {4, 0, 0}, {5, 0, 0}, {6, 0.9, 1.1}, {7, 70, 75}}},
        TTransfer{"ClayToSilt", stClay, stSilt, kFullClay,
                  {{0, 50, 55}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0},
                   {4, 1000, 1200}, {5, 0, 0}, {6, 0.7, 0.8}, {7, 60, 65}}},
        TTransfer{"SiltToClay", stSilt, stClay, kFullSilt,
                  {{0, 60, 62}, {1, 700, 750}, {2, 0, 0}, {3, 0, 0},
                   {4, 0, 0}, {5, 0, 0}, {6, 0.9, 1.1}, {7, 70, 75}}},
        TTransfer{"SandToClay", stSand, stClay, kFullSand,
                  {{0, 110, 115}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0},
                   {4, 0, 0}, {5, 0, 0}, {6, 0.5, 0.6}, {7, 40, 45}}},
        TTransfer{"ClayToSand", stClay, stSand, kFullClay,
                  {{0, 50, 55}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0},
                   {4, 0, 0}, {5, 0, 0}, {6, 0.7, 0.8}, {7, 60, 65}}},
        TTransfer{"SameTypeKeepsEverything", stClay, stClay, kFullClay, kFullClay}),
    [](const testing::TestParamInfo<TTransfer>& info) { return std::string(info.param.name); });

TEST(SoilLayers, SandThroughSiltToClayKeepsOnlyTheUnitWeights) {
    TProject p;
    SetBoth(p, 0, 0, 110, 115);
    SetBoth(p, 0, 1, 30, 32);
    ChangeSoilType(p, 0, stSilt);
    EXPECT_EQ(Both(p, 0, 1), std::make_pair(30.0L, 32.0L));
    ChangeSoilType(p, 0, stClay);
    for (int col = 1; col <= 5; ++col)
        EXPECT_EQ(Both(p, 0, col), std::make_pair(0.0L, 0.0L)) << "column " << col;
    EXPECT_EQ(Both(p, 0, 0), std::make_pair(110.0L, 115.0L));
}

// Three layers told apart by type, bottom and a property value.
void ThreeLayers(TProject& p) {
    p.D().SetRowCount(3);
    const int types[] = {stSand, stClay, stSilt};
    for (int r = 0; r < 3; ++r) {
        p.SetSoilType(r, types[r]);
        p.D().Cell(1, r).SetFloat(10.0L * (r + 1));
        p.D().Cell(3, r).SetFloat(100.0L * (r + 1));
        SetBoth(p, r, 0, 100 + r, 101 + r);
    }
}

TEST(SoilLayers, InsertingBeforeTheSecondOfThreeMovesItDownWithItsProperties) {
    TProject p;
    ThreeLayers(p);
    InsertLayer(p, 1);
    ASSERT_EQ(p.LayerCount(), 4);
    // The new second layer: default sand.
    EXPECT_EQ(p.SoilType(1), stSand);
    EXPECT_EQ(p.D().Cell(1, 1).AsFloat(), 0);
    EXPECT_EQ(p.D().Cell(3, 1).AsFloat(), 0);
    EXPECT_EQ(p.D().Cell(4, 1).AsFloat(), 0);
    EXPECT_EQ(p.D().Cell(5, 1).AsFloat(), 1);
    EXPECT_EQ(p.D().Cell(6, 1).AsFloat(), 1);
    EXPECT_EQ(Both(p, 1, 0), std::make_pair(0.0L, 0.0L));
    // The former second layer, whole.
    EXPECT_EQ(p.SoilType(2), stClay);
    EXPECT_EQ(p.D().Cell(1, 2).AsFloat(), 20);
    EXPECT_EQ(p.D().Cell(3, 2).AsFloat(), 200);
    EXPECT_EQ(Both(p, 2, 0), std::make_pair(101.0L, 102.0L));
    EXPECT_EQ(p.SoilType(3), stSilt);
    // A row past the last layer appends.
    InsertLayer(p, 9);
    EXPECT_EQ(p.LayerCount(), 5);
    EXPECT_EQ(p.SoilType(3), stSilt);
}

TEST(SoilLayers, DeletingMovesTheLayersBelowUpWithTheirProperties) {
    TProject p;
    ThreeLayers(p);
    DeleteLayer(p, 0);
    ASSERT_EQ(p.LayerCount(), 2);
    EXPECT_EQ(p.SoilType(0), stClay);
    EXPECT_EQ(Both(p, 0, 0), std::make_pair(101.0L, 102.0L));
    EXPECT_EQ(p.SoilType(1), stSilt);
    EXPECT_EQ(p.D().Cell(1, 1).AsFloat(), 30);
}

TEST(SoilLayers, FortyLayersAreTheMost) {
    TProject p;
    while (CanAddLayer(p))
        AddLayer(p);
    EXPECT_EQ(p.LayerCount(), 40);
    DeleteLayer(p, 5);
    EXPECT_TRUE(CanAddLayer(p));
}

TEST(SoilLayers, ALayerAddedBelowGoesDeeperByTheThicknessAbove) {
    TProject p;
    p.D().Cell(1, 0).SetFloat(30); // one layer, 0 to 30 ft
    EXPECT_EQ(AddLayer(p), 1);
    EXPECT_EQ(p.LayerBottom(1), 60); // 30 + 30
    p.D().Cell(1, 1).SetFloat(45);   // 30 to 45
    AddLayer(p);
    EXPECT_EQ(p.LayerBottom(2), 60); // 45 + 15
    AddLayer(p);
    EXPECT_EQ(p.LayerBottom(3), 75);
    // Under a layer without thickness the new bottom stays where it is.
    TProject q;
    AddLayer(q);
    EXPECT_EQ(q.LayerBottom(1), 0);
}

TEST(SoilLayers, CommentsReachTheTablesOfLayersMadeLater) {
    TProject p;
    SetSoilTableComments(p);
    EXPECT_EQ(p.D().Comments, kLayerTableComment);
    EXPECT_EQ(p.LayerData(0).Comments, kSandTableComment);
    AddLayer(p);
    ChangeSoilType(p, 1, stClay);
    EXPECT_EQ(p.LayerData(1).Comments, kClayTableComment);
    EXPECT_NE(std::string(kClayTableComment).find("\rPI and YSR are required only for "
                                                  "Offshore-Pile Design Methods."),
              std::string::npos);
    EXPECT_NE(std::string(kLayerTableComment).find("\r\xC2\xB7 Use a very small number"),
              std::string::npos);
}

TEST(SoilLayers, NumbersShowAsWritten) {
    const std::pair<long double, const char*> cases[] = {
        {static_cast<long double>(0.8), "0.8"}, // a double read from a file
        {0.1L, "0.1"},                          // typed into a box
        {1200, "1200"},
        {-2.5e-7, "-2.5E-7"},
        {1e20, "1E20"},
        {0, "0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(ShortestText(value), text);
}

// ---- CPT files -------------------------------------------------------------------

struct TConversion {
    double q, ua;
    int units;
    TCptReading reading;
    double expected;
};

TEST(CptConversion, ByReadingAndUnits) {
    const TConversion cases[] = {
        {280, 1, 1, TCptReading::ConvertedSpt, 47.875}, // 280 x 47.875 / 280
        {2800, 1, 2, TCptReading::ConvertedSpt, 10},    // 2800 / 280
        {30, 1, 1, TCptReading::ConvertedSu, 2},        // 30 / 15
        {2.5, 1000, 2, TCptReading::ConeResistance, 2500},
        {2.8, 1000, 2, TCptReading::ConvertedSpt, 10},
        {45, 1, 1, TCptReading::ConeResistance, 45},
    };
    for (const TConversion& c : cases)
        EXPECT_DOUBLE_EQ(ConvertCone(c.q, c.ua, c.units, c.reading), c.expected)
            << c.q << " x " << c.ua << " reading " << static_cast<int>(c.reading);
}

class CptFile : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("quvex-cpt-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // `header` header lines, then `lines` lines: depth 0.5 i, Qc 10 + i and
    // two more columns.
    std::string Sounding(int header, int lines) {
        std::ostringstream s;
        for (int h = 0; h < header; ++h)
            s << "Header line " << h + 1 << " with words 1 2\n";
        for (int i = 1; i <= lines; ++i)
            s << 0.5 * i << "\t " << 10 + i << "  " << 0.1 * i << " " << 7 << "\n";
        return Write("sounding.txt", s.str());
    }
    static TCptRequest Request(const std::string& path, int lines, int header, int columns) {
        TCptRequest r;
        r.Path = path;
        r.DataLines = lines;
        r.HeaderLines = header;
        r.Columns = columns;
        return r;
    }
    fs::path dir_;
};

TEST_F(CptFile, ThreeHeaderLinesAndAHundredPoints) {
    const TCptReadResult r = ReadCptFile(Request(Sounding(3, 100), 100, 3, 4));
    ASSERT_TRUE(r.Ok) << r.Message;
    ASSERT_EQ(r.Points.size(), 100u);
    EXPECT_DOUBLE_EQ(r.Points[0].Depth, 0.5);
    EXPECT_DOUBLE_EQ(r.Points[0].Value, 11);
    EXPECT_DOUBLE_EQ(r.Points[99].Depth, 50);
    EXPECT_DOUBLE_EQ(r.Points[99].Value, 110);
}

TEST_F(CptFile, WhatFollowsTheLastColumnReadIsSkipped) {
    const std::string path = Write("mixed.txt", "depth qc\n1.0 50 note\n2.0 60 x y z\n");
    TCptRequest request = Request(path, 2, 1, 2);
    request.Ua = 1000;
    const TCptReadResult r = ReadCptFile(request);
    ASSERT_TRUE(r.Ok) << r.Message;
    EXPECT_DOUBLE_EQ(r.Points[1].Depth, 2.0);
    EXPECT_DOUBLE_EQ(r.Points[1].Value, 60000);
}

TEST_F(CptFile, AHundredThousandLinesAreReadAndMoreAreRefused) {
    const std::string path = Sounding(0, 100000);
    const TCptReadResult r = ReadCptFile(Request(path, 100000, 0, 2));
    ASSERT_TRUE(r.Ok) << r.Message;
    EXPECT_EQ(r.Points.size(), 100000u);
    const TCptReadResult more = ReadCptFile(Request(path, 100001, 0, 2));
    EXPECT_FALSE(more.Ok);
    EXPECT_TRUE(more.Points.empty());
}

struct TBadFile {
    const char* name;
    std::string text;
    int lines, header, columns;
    int line;             // where reading stops
    const char* detail;   // part of the message
};

TEST_F(CptFile, BadFilesAreRefusedNamingFileAndLine) {
    const TBadFile cases[] = {
        {"tooFewLines", "h\nh\nh\n1 10\n2 20\n", 3, 3, 2, 6,
         "Error on Line 6\nThis file is either invalid or incomplete.\nThe file ends after line 5"},
        {"headerBeyondEnd", "h\nh\n", 2, 5, 2, 3, "Error on Line 3"},
        {"wordNotNumeric", "h\n1 10\n2 ten\n3 30\n", 3, 1, 2, 3,
         "Error on Line 3 Item 2\nA floating point number was expected but not found."},
        {"depthNotNumeric", "1 10\n2,5 20\n", 2, 0, 2, 2, "Error on Line 2 Item 1"},
        {"tooFewColumns", "1 10 3\n2 20\n3 30 1\n", 3, 0, 3, 2,
         "Error on Line 2\nThe line holds 2 numbers; 3 were expected."},
        {"emptyDataLine", "1 10\n\n3 30\n", 3, 0, 2, 2, "Error on Line 2"},
        {"overflowingUa", "1 1e300\n2 20\n", 2, 0, 2, 1, "Error on Line 1 Item 2"},
    };
    for (const TBadFile& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write(std::string(c.name) + ".txt", c.text);
        TCptRequest request = Request(path, c.lines, c.header, c.columns);
        if (std::string(c.name) == "overflowingUa") request.Ua = 1e10;
        const TCptReadResult r = ReadCptFile(request);
        EXPECT_FALSE(r.Ok);
        EXPECT_TRUE(r.Points.empty());
        EXPECT_EQ(r.Line, c.line);
        EXPECT_EQ(r.Message.rfind(std::string(kMsgCptReadError) + "\nFile " + path + "\n", 0), 0u)
            << r.Message;
        EXPECT_NE(r.Message.find(c.detail), std::string::npos) << r.Message;
    }
}

TEST_F(CptFile, AMissingFileIsNamed) {
    const std::string path = (dir_ / "absent.txt").string();
    const TCptReadResult r = ReadCptFile(Request(path, 2, 0, 2));
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, "File " + path + " does not exists");
}

TEST_F(CptFile, SettingsOutsideTheirRangesAreRefused) {
    const std::string path = Sounding(0, 10);
    const TCptRequest requests[] = {Request(path, 1, 0, 2), Request(path, 5, 51, 2),
                                    Request(path, 5, 0, 1), Request(path, 5, 0, 21)};
    for (const TCptRequest& r : requests)
        EXPECT_FALSE(ReadCptFile(r).Ok) << r.DataLines << " " << r.HeaderLines << " " << r.Columns;
}

} // namespace
} // namespace quvex

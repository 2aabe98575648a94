// Rows copied out of a layer table and pasted in from a spreadsheet.
#include <gtest/gtest.h>

#include "ColumnTypes.hpp"
#include "Table.hpp"
#include "TableClipboard.hpp"
#include "TableFixtures.hpp"

namespace quvex {
namespace {

using namespace testing_support;

TEST(ClipText, SplitsTabsCommasAndEveryLineEnd) {
    struct Case {
        const char* text;
        TClipRows rows;
    } cases[] = {
        {"a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a\tb\nc\td", {{"a", "b"}, {"c", "d"}}},
        {"a\tb\rc\td\r", {{"a", "b"}, {"c", "d"}}},
        {"1, 2 ,3\n", {{"1", "2", "3"}}},
        // A tab line keeps its commas: "1,5" is one (refused) value, not two.
        {"clay\t1,5\n", {{"clay", "1,5"}}},
        {"\"a, b\",\"say \"\"x\"\"\",c\n", {{"a, b", "say \"x\"", "c"}}},
        {"a\t\tc\n", {{"a", "", "c"}}},
        // Quoted cells of a spreadsheet's tab lines are taken without their quotes.
        {"\"sand\"\t\"10\"\t 2 \n", {{"sand", "10", "2"}}},
        {"\"say \"\"x\"\"\"\t\"\"\n", {{"say \"x\"", ""}}},
        {"\"a\"b\"\tc\n", {{"\"a\"b\"", "c"}}},
        {"\"sand\"\n", {{"sand"}}},
        {"", {}},
        {"\n", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseClipRows(c.text), c.rows) << c.text;
    EXPECT_EQ(ClipText({{"sand", "10"}, {"clay", "25.5"}}), "sand\t10\nclay\t25.5\n");
}

class LayerPaste : public ::testing::Test {
protected:
    std::unique_ptr<TGridTable> sand = TableFromFixture("layer_data_sand.col", 1, "Sand Layer Data");
    std::unique_ptr<TGridTable> clay = TableFromFixture("layer_data_clay.col", 2, "Clay Layer Data");
    std::unique_ptr<TGridTable> silt = TableFromFixture("layer_data_clay.col", 19, "Silt Layer Data");
    std::unique_ptr<TGridTable> D = TableFromFixture("layers_D.col", 100, "Soil Properties");
    void SetUp() override {
        D->MaxRows = 40;
        D->SetRowCount(1);
        D->SetChanged(false);
    }
    long double At(int column, int row) const { return D->Cell(column, row).AsFloat(); }
};

// Type, bottom, two limits and two factors, as a spreadsheet copies them.
const char* kFiveLayers = "sand\t10\t2000\t0\t1\t1\n"
                          "clay\t25\t1500\t40000\t0.8\t1\n"
                          "Silt\t30\t0\t0\t1\t0.9\n"
                          "2\t45.5\t0\t60000\t1\t1\n"
                          "1\t60\t3000\t0\t1\t1\n";

TEST_F(LayerPaste, FiveRowsFillTheLayersAndTheirSoilTypes) {
    TPasteOutcome out = PasteRows(*D, 0, 0, ParseClipRows(kFiveLayers));
    ASSERT_TRUE(out.Ok) << out.Message;
    EXPECT_EQ(out.Rows, 5);
    EXPECT_TRUE(out.Message.empty());
    ASSERT_EQ(D->RowCount(), 5);
    const int types[] = {1, 2, 3, 2, 1};
    const long double bottoms[] = {10, 25, 30, 45.5, 60};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(D->Cell(0, r).AsInteger(), types[r]) << r;
        EXPECT_EQ(At(1, r), bottoms[r]) << r;
    }
    // Column 2 holds the layer data: the pasted values go on past it.
    EXPECT_EQ(At(3, 1), 1500);
    EXPECT_EQ(At(4, 1), 40000);
    EXPECT_EQ(At(5, 1), 0.8L);
    EXPECT_EQ(At(6, 2), 0.9L);
    EXPECT_EQ(D->Cell(2, 1).AsTable()->Caption, "Clay Layer Data");
    EXPECT_EQ(D->Cell(2, 2).AsTable()->Caption, "Silt Layer Data");
    EXPECT_TRUE(D->IsChanged());
}

TEST_F(LayerPaste, ARefusedValueRefusesTheWholePasteAndNamesItsPlace) {
    PasteRows(*D, 0, 0, ParseClipRows("sand\t10\t1\t2\t1\t1\n"));
    D->SetChanged(false);
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"clay\t20\t5\t5\t1\t1\nsand\tabc\t0\t0\t1\t1\n",
         "The pasted value \"abc\" in row 2, column \"Depth at Bottom of each Layer\" was "
         "refused:\rEntry could not be evaluated:\rinvalid character(s) in expression"},
        {"gravel\t20\n",
         "The pasted value \"gravel\" in row 1, column \"Soil Type\" was refused:\rEntry could "
         "not be evaluated:\rinvalid character(s) in expression"},
        {"4\t20\n", "The pasted value \"4\" in row 1, column \"Soil Type\" was refused:\rEntry "
                    "must be between 1 and 3."},
        {"1\t2\t3\t4\t5\t6\t7\n", "Row 1 of the pasted text has 7 values, but only 6 columns "
                                  "follow from column \"Soil Type\". Nothing was pasted."},
    };
    for (const auto& c : cases) {
        TPasteOutcome out = PasteRows(*D, 0, 0, ParseClipRows(c.text));
        EXPECT_FALSE(out.Ok);
        EXPECT_EQ(out.Message, c.message);
        // Nothing changed: not the first row, not the row count.
        EXPECT_EQ(D->RowCount(), 1);
        EXPECT_EQ(D->Cell(0, 0).AsInteger(), 1);
        EXPECT_EQ(At(1, 0), 10);
        EXPECT_FALSE(D->IsChanged());
    }
    // A pasted field of 10 MB is quoted by its first 40 characters only, so
    // the message box lays out one short line.
    const TPasteOutcome huge = PasteRows(*D, 0, 0, ParseClipRows("clay\t" + std::string(10 << 20, '9') + "x\n"));
    EXPECT_FALSE(huge.Ok);
    EXPECT_EQ(huge.Message.substr(0, 69), "The pasted value \"" + std::string(40, '9') + "\xE2\x80\xA6\" in row");
    EXPECT_LT(huge.Message.size(), 200u);
}

// Layer depths increase down the table: each pasted depth lies below the one
// above it, pasted or already there; a refusal names the row and both depths.
TEST_F(LayerPaste, DepthsMustIncreaseAcrossThePastedRowsAndTheRowAbove) {
    dynamic_cast<TFloatColumn&>(D->Column(1)).Increasing = true;
    PasteRows(*D, 0, 0, ParseClipRows("sand\t10\n"));
    D->SetChanged(false);
    const std::string head = "The pasted value \"";
    struct Case {
        int at;
        const char* text;
        std::string message; // empty: pasted
    } cases[] = {
        {0, "clay\t50\nclay\t20\nsand\t-10\nsand\t95\n",
         head + "20\" in row 2, column \"Depth at Bottom of each Layer\" was refused:\rDepth at "
                "Bottom of each Layer must increase down the table: 20 is not below 50 above it."},
        {1, "clay\t10\n",
         head + "10\" in row 2, column \"Depth at Bottom of each Layer\" was refused:\rDepth at "
                "Bottom of each Layer must increase down the table: 10 is not below 10 above it."},
        {1, "clay\t\"30\"\n\"sand\"\t40\n", ""},
    };
    for (const auto& c : cases) {
        TPasteOutcome out = PasteRows(*D, c.at, 0, ParseClipRows(c.text));
        EXPECT_EQ(out.Ok, c.message.empty()) << c.text;
        EXPECT_EQ(out.Message, c.message) << c.text;
    }
    ASSERT_EQ(D->RowCount(), 3) << "only the last paste went in";
    EXPECT_EQ(At(1, 1), 30);
    EXPECT_EQ(At(1, 2), 40);
    EXPECT_EQ(D->Cell(0, 2).AsInteger(), 1) << "the quoted soil type";
}

// A soil type the chosen methods do not take is refused, named or numbered.
TEST_F(LayerPaste, ASoilTypeTheSettingsRefuseIsRefusedWithTheirReason) {
    dynamic_cast<TEnumColumn&>(D->Column(0)).ChoiceRule = [](int choice) -> std::optional<std::string> {
        if (choice == 3) return "no silt here";
        return std::nullopt;
    };
    for (const char* text : {"clay\t10\nsilt\t20\n", "clay\t10\n3\t20\n", "clay\t10\n\"Silt\"\t20\n"}) {
        TPasteOutcome out = PasteRows(*D, 0, 0, ParseClipRows(text));
        EXPECT_FALSE(out.Ok) << text;
        EXPECT_NE(out.Message.find("in row 2, column \"Soil Type\" was refused:\rno silt here"),
                  std::string::npos)
            << out.Message;
        EXPECT_EQ(D->RowCount(), 1) << "nothing pasted";
    }
    EXPECT_TRUE(PasteRows(*D, 0, 0, ParseClipRows("clay\t10\nsand\t20\n")).Ok);
}

TEST_F(LayerPaste, RowsBeyondTheLimitAreLeftOutAndCounted) {
    D->SetRowCount(38);
    std::string text;
    for (int i = 0; i < 5; ++i) text += "clay\t" + std::to_string(100 + i) + "\n";
    TPasteOutcome out = PasteRows(*D, 37, 0, ParseClipRows(text));
    EXPECT_TRUE(out.Ok);
    EXPECT_EQ(out.Rows, 3);
    EXPECT_EQ(D->RowCount(), 40);
    EXPECT_EQ(At(1, 39), 102);
    EXPECT_EQ(out.Message, "The table holds at most 40 rows: 2 pasted rows were left out.");
    // At the limit already: nothing fits and the user is told.
    out = PasteRows(*D, 40, 0, ParseClipRows("sand\t1\n"));
    EXPECT_FALSE(out.Ok);
    EXPECT_EQ(D->RowCount(), 40);
}

TEST_F(LayerPaste, PastingIntoALaterColumnLeavesTheOthers) {
    PasteRows(*D, 0, 0, ParseClipRows("clay\t10\t1\t2\t0.5\t0.6\n"));
    // From "Max. End Bearing" (clip column 3): two values.
    ASSERT_TRUE(PasteRows(*D, 0, 3, ParseClipRows("7 * 100\t0.25\n")).Ok);
    EXPECT_EQ(At(3, 0), 1);
    EXPECT_EQ(At(4, 0), 700);
    EXPECT_EQ(At(5, 0), 0.25L);
    EXPECT_EQ(At(6, 0), 0.6L);
}

TEST_F(LayerPaste, CopyThenPasteReproducesTheTable) {
    ASSERT_TRUE(PasteRows(*D, 0, 0, ParseClipRows(kFiveLayers)).Ok);
    D->Cell(1, 0).SetFloat(1.0L / 3.0L); // more digits than a copy carries
    const std::string copied = ClipText(CopyRows(*D, 0, 4, 0, 5));
    EXPECT_EQ(copied.substr(0, copied.find('\n')), "sand\t0.3333333333\t2000\t0\t1\t1");

    auto other = TableFromFixture("layers_D.col", 101, "Soil Properties");
    other->MaxRows = 40;
    ASSERT_TRUE(PasteRows(*other, 0, 0, ParseClipRows(copied)).Ok);
    EXPECT_EQ(ClipText(CopyRows(*other, 0, 4, 0, 5)), copied);
    // Pasted back over itself, the unchanged text keeps every digit.
    D->SetChanged(false);
    ASSERT_TRUE(PasteRows(*D, 0, 0, ParseClipRows(copied)).Ok);
    EXPECT_EQ(At(1, 0), 1.0L / 3.0L);
}

} // namespace
} // namespace quvex

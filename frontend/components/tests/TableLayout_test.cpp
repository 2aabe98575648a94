#include <gtest/gtest.h>

#include "Table.hpp"
#include "TableLayout.hpp"

namespace quvex {
namespace {

// A window of three 100-pixel columns and 25 rows of 20 pixels, in round
// numbers: margin 4, grid frame 2, label column 30, header 40, bars 16,
// buttons 251 wide in a row of 25, no comment, no picture, frame 10 × 30.
TTableMetrics Window() {
    TTableMetrics m;
    m.Margin = 4;
    m.GridFrame = 2;
    m.LabelWidth = 30;
    m.Columns = {100, 100, 100};
    m.RowPitch = 20;
    m.HeaderHeight = 40;
    m.RowCount = 25;
    m.VBar = 16;
    m.HBar = 16;
    m.ButtonsWidth = 251;
    m.ButtonsRow = 25;
    m.FrameWidth = 10;
    m.FrameHeight = 30;
    return m;
}

TEST(TableLayout, GridAndWindowSizes) {
    TTableMetrics m = Window();
    TTableView ten{0, 3, 0, 10};
    // 2 + 30 + 300 + 16 (vertical bar: 10 of 25 rows shown)
    EXPECT_EQ(GridWidth(m, ten), 348);
    // 2 + 40 + 10·20
    EXPECT_EQ(GridHeight(m, ten), 242);
    // 10 + 4 + 348 + 4
    EXPECT_EQ(WindowWidth(m, ten), 366);
    // 30 + 4 + 242 + 25 + 4
    EXPECT_EQ(WindowHeight(m, ten), 305);
    TTableView two{1, 2, 0, 25};
    EXPECT_EQ(GridWidth(m, two), 2 + 30 + 200);
    EXPECT_EQ(GridHeight(m, two), 2 + 40 + 500 + 16); // horizontal bar
}

struct TSnapCase {
    const char* name;
    int edges;
    int width, height; // dragged outer size
    TTableView expected;
    int snappedWidth, snappedHeight;
};

class TableSnap : public ::testing::TestWithParam<TSnapCase> {};

TEST_P(TableSnap, WholeRowsAndColumns) {
    const TSnapCase& c = GetParam();
    TSnap s = SnapTableWindow(Window(), TTableView{0, 3, 0, 10}, c.edges, c.width, c.height);
    EXPECT_EQ(s.View.FirstColumn, c.expected.FirstColumn) << c.name;
    EXPECT_EQ(s.View.Columns, c.expected.Columns) << c.name;
    EXPECT_EQ(s.View.FirstRow, c.expected.FirstRow) << c.name;
    EXPECT_EQ(s.View.Rows, c.expected.Rows) << c.name;
    EXPECT_EQ(s.Width, c.snappedWidth) << c.name;
    EXPECT_EQ(s.Height, c.snappedHeight) << c.name;
}

// Heights with a vertical bar and no horizontal one: 30 + 4 + 42 + 20·r + 25 + 4
// = 105 + 20·r; widths with all columns and the vertical bar: 366.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableSnap,
    ::testing::Values(
        // bottom edge to 215 px: five rows (205) fit, six (225) do not
        TSnapCase{"bottom 215", edBottom, 366, 215, {0, 3, 0, 5}, 366, 205},
        // bottom edge far down: every row, no bar (10 + 4 + 332 + 4 wide)
        TSnapCase{"bottom 900", edBottom, 366, 900, {0, 3, 0, 25}, 350, 30 + 4 + 542 + 25 + 4},
        // right edge in to 260: cutting columns leaves the grid narrower than the
        // buttons, so all three stay; the vertical bar alone sticks out least
        // (106 × 305 against 106 × 321 with both bars)
        TSnapCase{"right 260", edRight, 260, 305, {0, 3, 0, 10}, 366, 305},
        // the bottom edge alone keeps the columns as they are
        TSnapCase{"bottom 125", edBottom, 366, 125, {0, 3, 0, 1}, 366, 125}));

TEST(TableSnap, ColumnsCutOnceTheButtonsFit) {
    TTableMetrics m = Window();
    m.Columns = {100, 100, 100, 100, 100};
    // Right edge to 300 × 305.  Both bars: two columns give a grid of
    // 2 + 30 + 200 + 16 = 248 < 251 (buttons), a third makes 348: three shown,
    // 10 + 4 + 348 + 4 = 366 wide, 305 + 16 high, sticking out 25,986 px²;
    // the vertical bar alone (all five columns) sticks out 266 × 305.
    TSnap s = SnapTableWindow(m, TTableView{0, 5, 0, 10}, edRight, 300, 305);
    EXPECT_EQ(s.View.FirstColumn, 0);
    EXPECT_EQ(s.View.Columns, 3);
    EXPECT_EQ(s.View.Rows, 10);
    EXPECT_EQ(s.Width, 366);
    EXPECT_EQ(s.Height, 321);
    // Scrolled to the fourth column, the same drag shows columns 4 and 5; the
    // third would make the window 366 wide and does not join on the left.  The
    // buttons set the width: 10 + 4 + 251 + 4.
    s = SnapTableWindow(m, TTableView{3, 2, 0, 10}, edRight, 300, 305);
    EXPECT_EQ(s.View.FirstColumn, 3);
    EXPECT_EQ(s.View.Columns, 2);
    EXPECT_EQ(s.Width, 269);
    // Dragged wider to 380, the third column fits on the left (366 ≤ 380).
    s = SnapTableWindow(m, TTableView{3, 2, 0, 10}, edRight, 380, 305);
    EXPECT_EQ(s.View.FirstColumn, 2);
    EXPECT_EQ(s.View.Columns, 3);
}

TEST(TableSnap, RowsNeverRunPastTheLast) {
    TTableMetrics m = Window();
    TSnap s = SnapTableWindow(m, TTableView{0, 3, 20, 5}, edBottom, 366, 105 + 20 * 8);
    EXPECT_EQ(s.View.Rows, 8);
    EXPECT_EQ(s.View.FirstRow, 17); // 20 + 8 would pass row 25
}

// ---- editors over cells ---------------------------------------------------------

struct TCountingEditor : TCellEditor {
    int refreshed = 0;
    void Refresh() override { ++refreshed; }
};
struct TEditorHost : TEditorParent {
    int made = 0;
    std::unique_ptr<TCellEditor> CreateEditor(TColumn&) override {
        ++made;
        return std::make_unique<TCountingEditor>();
    }
};

TEST(ColumnEditors, AttachReusesAndRenumbers) {
    TGridTable t;
    auto& choice = static_cast<TEnumColumn&>(t.AddColumn(std::make_unique<TEnumColumn>(t)));
    t.SetRowCount(12);
    TEditorHost host;
    EXPECT_FALSE(choice.HasEditors());
    choice.AttachEditors(&host, 0, 10);
    EXPECT_EQ(host.made, 10);
    choice.AttachEditors(&host, 2, 10); // scrolled by two rows: the same editors
    EXPECT_EQ(host.made, 10);
    EXPECT_EQ(choice.Editor(0)->Row(), 2);
    EXPECT_EQ(choice.EditorOfRow(11), choice.Editor(9));
    EXPECT_EQ(choice.EditorOfRow(1), nullptr);
    EXPECT_EQ(choice.Editor(10), nullptr);
    choice.DetachEditors();
    EXPECT_FALSE(choice.HasEditors());
}

TEST(ColumnEditors, ErrorsOfAttaching) {
    TGridTable t;
    auto& choice = static_cast<TEnumColumn&>(t.AddColumn(std::make_unique<TEnumColumn>(t)));
    auto& sub = static_cast<TTableColumn&>(t.AddColumn(std::make_unique<TTableColumn>(t)));
    t.SetRowCount(3);
    TEditorHost one, two;
    auto message = [](auto&& call) {
        try {
            call();
        } catch (const EGridError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { choice.AttachEditors(nullptr, 0, 1); }), "null parent");
    EXPECT_EQ(message([&] { choice.AttachEditors(&one, 2, 2); }), "Unexpected row for combobox");
    EXPECT_EQ(message([&] { sub.AttachEditors(&one, 4, 0); }), "ATopRow 4");
    EXPECT_EQ(message([&] { sub.AttachEditors(&one, 1, 3); }), "ACount 3");
    choice.AttachEditors(&one, 0, 3);
    sub.AttachEditors(&one, 0, 3);
    EXPECT_EQ(message([&] { choice.AttachEditors(&two, 0, 3); }),
              "Error attempt to change parent with controls already allocated");
    EXPECT_EQ(message([&] { sub.AttachEditors(&two, 0, 3); }),
              "Attempt to change parent with controls already allocated");
    // A float column has no editors: attaching does nothing.
    auto& depth = static_cast<TFloatColumn&>(t.AddColumn(std::make_unique<TFloatColumn>(t)));
    depth.AttachEditors(&one, 0, 3);
    EXPECT_FALSE(depth.HasEditors());
}

} // namespace
} // namespace quvex

// Sizes of the table window in whole columns and rows, free of any widget:
// the grid's size for the columns and rows shown, and the size a dragged
// window border snaps to.
#pragma once

#include <vector>

namespace quvex {

struct TTableMetrics {
    int Margin = 4;           // screen pixels per inch / 20
    int GridFrame = 2;        // the grid's frame, both sides together
    int LabelWidth = 32;      // the row-label column, its line included
    std::vector<int> Columns; // each shown column's width, its line included
    int RowPitch = 20;        // one row with its line
    int HeaderHeight = 20;    // all header lines together
    int RowCount = 0;
    int VBar = 16;            // a vertical scroll bar's width
    int HBar = 16;            // a horizontal scroll bar's height
    int ButtonsWidth = 0;     // from the left edge of Add to the right edge of Delete
    int ButtonsRow = 0;       // margin + button height, 0 when the buttons are hidden
    int CommentRow = 0;       // margin + label height, 0 when there is no comment
    int ImageRow = 0;         // margin + image height, 0 when there is no image
    int FrameWidth = 0;       // window width minus client width
    int FrameHeight = 0;      // window height minus client height
};

// What the grid shows: the first column and row at the top left, and how many.
struct TTableView {
    int FirstColumn = 0;
    int Columns = 0;
    int FirstRow = 0;
    int Rows = 0;
};

int GridWidth(const TTableMetrics& m, const TTableView& v);
int GridHeight(const TTableMetrics& m, const TTableView& v);
// The window's outer size for a view.
int WindowWidth(const TTableMetrics& m, const TTableView& v);
int WindowHeight(const TTableMetrics& m, const TTableView& v);

enum TEdge { edLeft = 1, edTop = 2, edRight = 4, edBottom = 8 };

struct TSnap {
    TTableView View;
    int Width = 0; // the window's outer size
    int Height = 0;
};

// The layout, among no scroll bar, a vertical bar, a horizontal bar and both,
// that sticks out least from the dragged size (the first on a tie).
// `edges` tells which borders are being dragged (TEdge flags).
TSnap SnapTableWindow(const TTableMetrics& m, const TTableView& current, int edges,
                      int draggedWidth, int draggedHeight);

} // namespace quvex

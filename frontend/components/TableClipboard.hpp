// Rows of cells as spreadsheets put them on the clipboard, copied out of a
// grid table and pasted into one.  The columns taken part are the visible
// ones that hold a value or a choice; sub-table columns are passed over.
// A choice is copied as its name and pasted as a name or a number.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quvex {

class TColumn;
class TGridTable;

using TClipRows = std::vector<std::vector<std::string>>;

// Lines end in "\r\n", "\n" or "\r"; a line holding a tab is split at tabs,
// any other line at commas (a quoted field may hold commas and doubled
// quotes).  Fields lose surrounding blanks; a last empty line is dropped.
TClipRows ParseClipRows(const std::string& text);
// Tab-separated fields, each row ended by "\n".
std::string ClipText(const TClipRows& rows);

// The columns copied and pasted, left to right.
std::vector<TColumn*> ClipColumns(const TGridTable& table);

// The cells of rows [firstRow, lastRow] and clip columns [firstColumn,
// lastColumn] (indices into ClipColumns), as shown.
TClipRows CopyRows(const TGridTable& table, int firstRow, int lastRow, int firstColumn,
                   int lastColumn);

struct TPasteOutcome {
    bool Ok = false;     // false: the table is unchanged and Message says why
    std::string Message; // also set when rows beyond the table's limit were left out
    int Rows = 0;        // rows pasted
};

// Pastes `rows` from table row `firstRow` and clip column `firstColumn`,
// adding rows up to the table's MaxRows.  Every value is checked as a typed
// entry first; one refused value refuses the whole paste.  A cell is stored
// only when its text differs from what it shows.  `setChoice`, when given,
// stores a choice (row, 1-based choice) in place of the column's own entry,
// for owners that carry values over when a choice changes.
using TChoiceSetter = std::function<void(int row, int choice)>;
TPasteOutcome PasteRows(TGridTable& table, int firstRow, int firstColumn, const TClipRows& rows,
                        const TChoiceSetter& setChoice = {});

} // namespace quvex

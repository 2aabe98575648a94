// Fuzz target: a spreadsheet's rows pasted into the layer table, on arbitrary
// clipboard text.  The first two bytes choose the row and column pasted at.
// A refused paste must leave the table as it was; no paste may pass the
// table's row limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Table.hpp"
#include "TableClipboard.hpp"

namespace {

const char* const kLayerColumns =
    "7\n"
    "0 ('Soil Type') True False ('sand' 'clay' 'silt')\n"
    "2 ('Depth at Bottom ' 'of each Layer') True False False 'FLOATCOLUMN2' 'L2' 0.0\n"
    "3 ('Layer Data') True False 'FLEXCOLUMN2' (1 2 19)\n"
    "2 ('Max. Side Friction' '') True False False 'FLOATCOLUMN2' 'F/L2^2' 0.0\n"
    "2 ('Max. End Bearing' '') True False False 'FLOATCOLUMN2' 'F/L2^2' 0.0\n"
    "2 ('Reduction Factor' 'on Side Friction') True False False 'FLOATCOLUMN2' '' 1.0\n"
    "2 ('Reduction Factor' 'on End Bearing') True False False 'FLOATCOLUMN2' '' 1.0\n";

std::string Snapshot(const quvex::TGridTable& table) {
    return quvex::ClipText(quvex::CopyRows(table, 0, table.RowCount() - 1, 0, 5));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 2) return 0;
    quvex::TGridTable table;
    table.SetColText(kLayerColumns);
    table.MaxRows = 40;
    table.SetRowCount(3);
    const int row = bytes[0] % 45;
    const int column = bytes[1] % 7;
    const std::string text(reinterpret_cast<const char*>(bytes + 2), size - 2);
    const std::string before = Snapshot(table);
    const quvex::TPasteOutcome out =
        quvex::PasteRows(table, row, column, quvex::ParseClipRows(text));
    if (table.RowCount() > 40) std::abort();
    if (!out.Ok && (table.RowCount() != 3 || Snapshot(table) != before)) std::abort();
    return 0;
}

// One table of the calculation package as both the PDF and the workbook show
// it: a title, column names with their units, and rows of cells that keep the
// text as printed and, for a number, its value (written to the workbook as a
// number, never as text).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quvex::package {

struct TCell {
    std::string Text;            // as printed in the PDF
    std::optional<double> Value; // set for numbers (always finite)

    // A number printed with `decimals` digits after the point; a value that is
    // not finite becomes the text "-" without a value.
    static TCell Number(double value, int decimals);
    // A text as printed elsewhere (the report); it carries a value when the
    // whole text (blanks aside) is a finite decimal number.
    static TCell Printed(const std::string& text);
    static TCell Text_(const std::string& text) { return TCell{text, std::nullopt}; }
};

struct TTable {
    std::string Title;                // heading above the table
    std::vector<std::string> Columns; // column names
    std::vector<std::string> Units;   // one per column, may be empty
    std::vector<std::vector<TCell>> Rows;
};

// The text without leading and trailing blanks.
std::string Trimmed(const std::string& text);

} // namespace quvex::package

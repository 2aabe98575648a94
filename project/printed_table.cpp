/*
 * Builds printed-table cells, each carrying the text shown and, when that text reads as a finite
 * number, the number itself. Cells with no number keep only their text.
 */
#include <quvex/project/printed_table.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace quvex::package {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

TCell TCell::Number(double value, int decimals) {
    // A NaN or infinity is shown as "-" and carries no number.
    if (!std::isfinite(value)) return TCell{"-", std::nullopt};
    char buffer[64];
    // With 2 decimals, 3.14159 prints as "3.14", while the cell keeps the unrounded value.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return TCell{buffer, value};
}

TCell TCell::Printed(const std::string& text) {
    const std::string t = Trimmed(text);
    double value = 0;
    const char* begin = t.data();
    const char* end = t.data() + t.size();
    // The '+' is skipped because from_chars refuses it: "+1.5" yields 1.5 while the text keeps its
    // '+'.
    if (!t.empty() && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (t.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        return TCell{t, std::nullopt};
    return TCell{t, value};
}

} // namespace quvex::package

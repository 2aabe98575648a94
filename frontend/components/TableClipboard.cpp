#include "TableClipboard.hpp"
#include <quvex/quoted_value.hpp>

#include <algorithm>
#include <cctype>

#include "MiscMath.hpp"
#include "ColumnTypes.hpp"
#include "Table.hpp"

namespace quvex {
namespace {

std::string Trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return s.substr(a, b - a);
}

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A spreadsheet quotes a cell ("sand", "say ""x"""): the text inside, with
// doubled quotes made single; any other field as it is.
std::string Unquoted(const std::string& field) {
    if (field.size() < 2 || field.front() != '"' || field.back() != '"') return field;
    std::string text;
    for (std::size_t i = 1; i + 1 < field.size(); ++i) {
        if (field[i] == '"') {
            if (i + 2 < field.size() && field[i + 1] == '"') ++i;
            else return field; // a lone quote inside: not a quoted cell
        }
        text += field[i];
    }
    return Trim(text);
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i)
        if (i == line.size() || line[i] == '\t') {
            fields.push_back(Unquoted(Trim(line.substr(start, i - start))));
            start = i + 1;
        }
    return fields;
}

std::vector<std::string> SplitCommas(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && Trim(field).empty()) {
            field.clear();
            quoted = true;
        } else if (c == ',') {
            fields.push_back(Trim(field));
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(Trim(field));
    return fields;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string CopiedText(const TColumn& column, int row) {
    if (auto* choice = dynamic_cast<const TEnumColumn*>(&column)) {
        int k = choice->AsInteger(row);
        if (k >= 1 && k <= static_cast<int>(choice->Choices().size()))
            return choice->Choices()[static_cast<std::size_t>(k - 1)];
    }
    return column.CellText(row);
}

// The text a pasted field is entered as: a choice name becomes its number,
// and a choice number must name one of the choices.
std::string EntryText(const TColumn& column, const std::string& field) {
    auto* choice = dynamic_cast<const TEnumColumn*>(&column);
    if (choice == nullptr) {
        column.CheckCellText(field);
        return field;
    }
    const auto& names = choice->Choices();
    int k = 0;
    for (std::size_t i = 0; i < names.size() && k == 0; ++i)
        if (Lower(Trim(names[i])) == Lower(field)) k = static_cast<int>(i) + 1;
    if (k == 0) {
        column.CheckCellText(field);
        long double v = Evaluate(field);
        if (v < 1 || v > static_cast<long double>(names.size()))
            throw EAssignError("Entry must be between 1 and " + std::to_string(names.size()) + ".");
        k = static_cast<int>(v);
    }
    if (choice->ChoiceRule)
        if (const std::optional<std::string> why = choice->ChoiceRule(k)) throw EAssignError(*why);
    return std::to_string(k);
}

std::string RefusalText(int row, const TColumn& column, const std::string& field,
                        const std::string& why) {
    return "The pasted value " + quotedValue(field) + " in row " + std::to_string(row) + ", column \"" +
           ColumnTitle(column) + "\" was refused:\r" + why;
}

// Where a column's values must increase (layer depths), each pasted value
// lies below the one above it, pasted or already in the table; the refusal
// names the row, the column and both values.
std::string IncreasingRefusal(const TGridTable& table, const std::vector<TColumn*>& columns,
                              int firstRow, int firstColumn,
                              const std::vector<std::vector<std::string>>& entries) {
    for (std::size_t c = static_cast<std::size_t>(firstColumn); c < columns.size(); ++c) {
        const auto* column = dynamic_cast<const TFloatColumn*>(columns[c]);
        if (column == nullptr || !column->Increasing) continue;
        const std::size_t f = c - static_cast<std::size_t>(firstColumn);
        bool haveAbove = firstRow > 0 && firstRow - 1 < table.RowCount();
        long double above = haveAbove ? column->AsFloat(firstRow - 1) : 0;
        std::string aboveText = haveAbove ? column->CellText(firstRow - 1) : "";
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (f >= entries[i].size() || Trim(entries[i][f]).empty()) {
                haveAbove = false; // a row without this value: the next starts afresh
                continue;
            }
            const long double v = Evaluate(entries[i][f]);
            if (haveAbove && !(v > above))
                return RefusalText(firstRow + static_cast<int>(i) + 1, *column, entries[i][f],
                                   ColumnTitle(*column) + " must increase down the table: " +
                                       entries[i][f] + " is not below " + aboveText + " above it.");
            haveAbove = true;
            above = v;
            aboveText = entries[i][f];
        }
    }
    return {};
}

} // namespace

TClipRows ParseClipRows(const std::string& text) {
    TClipRows rows;
    for (const std::string& line : Lines(text))
        rows.push_back(line.find('\t') != std::string::npos ? SplitTabs(line) : SplitCommas(line));
    while (!rows.empty() && rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
    return rows;
}

std::string ClipText(const TClipRows& rows) {
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) text += '\t';
            text += row[i];
        }
        text += '\n';
    }
    return text;
}

std::vector<TColumn*> ClipColumns(const TGridTable& table) {
    std::vector<TColumn*> columns;
    for (int c = 0; c < table.VisibleColumnCount(); ++c) {
        TColumn& column = table.VisibleColumn(c);
        if (dynamic_cast<TTableColumn*>(&column) == nullptr) columns.push_back(&column);
    }
    return columns;
}

TClipRows CopyRows(const TGridTable& table, int firstRow, int lastRow, int firstColumn,
                   int lastColumn) {
    const auto columns = ClipColumns(table);
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, table.RowCount() - 1);
    firstColumn = std::max(firstColumn, 0);
    lastColumn = std::min(lastColumn, static_cast<int>(columns.size()) - 1);
    TClipRows rows;
    for (int r = firstRow; r <= lastRow; ++r) {
        std::vector<std::string> fields;
        for (int c = firstColumn; c <= lastColumn; ++c)
            fields.push_back(CopiedText(*columns[static_cast<std::size_t>(c)], r));
        rows.push_back(std::move(fields));
    }
    return rows;
}

TPasteOutcome PasteRows(TGridTable& table, int firstRow, int firstColumn, const TClipRows& rows,
                        const TChoiceSetter& setChoice) {
    TPasteOutcome out;
    const auto columns = ClipColumns(table);
    const int width = static_cast<int>(columns.size()) - firstColumn;
    if (rows.empty() || firstRow < 0 || firstColumn < 0 || width <= 0) {
        out.Message = "The clipboard holds no rows to paste.";
        return out;
    }
    const int limit = table.MaxRows > 0 ? table.MaxRows : firstRow + static_cast<int>(rows.size());
    const int count = std::clamp(limit - firstRow, 0, static_cast<int>(rows.size()));
    // Every value is checked before anything is stored.
    std::vector<std::vector<std::string>> entries(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto& fields = rows[static_cast<std::size_t>(i)];
        if (static_cast<int>(fields.size()) > width) {
            out.Message = "Row " + std::to_string(i + 1) + " of the pasted text has " +
                          std::to_string(fields.size()) + " values, but only " +
                          std::to_string(width) + " columns follow from column \"" +
                          ColumnTitle(*columns[static_cast<std::size_t>(firstColumn)]) +
                          "\". Nothing was pasted.";
            return out;
        }
        for (std::size_t f = 0; f < fields.size(); ++f) {
            const TColumn& column = *columns[static_cast<std::size_t>(firstColumn) + f];
            try {
                entries[static_cast<std::size_t>(i)].push_back(EntryText(column, fields[f]));
            } catch (const EAssignError& e) {
                out.Message = RefusalText(firstRow + i + 1, column, fields[f], e.what());
                return out;
            }
        }
    }
    if (out.Message = IncreasingRefusal(table, columns, firstRow, firstColumn, entries);
        !out.Message.empty())
        return out;
    if (count == 0) {
        out.Message = "The table holds at most " + std::to_string(limit) +
                      " rows: nothing was pasted.";
        return out;
    }
    while (table.RowCount() < firstRow + count) table.AddGroup();
    table.SetChanged(true);
    for (int i = 0; i < count; ++i)
        for (std::size_t f = 0; f < entries[static_cast<std::size_t>(i)].size(); ++f) {
            TColumn& column = *columns[static_cast<std::size_t>(firstColumn) + f];
            const std::string& text = entries[static_cast<std::size_t>(i)][f];
            if (text == column.CellText(firstRow + i)) continue;
            if (setChoice && dynamic_cast<TEnumColumn*>(&column) != nullptr)
                setChoice(firstRow + i, std::stoi(text));
            else
                column.SetCellText(firstRow + i, text);
        }
    out.Ok = true;
    out.Rows = count;
    if (count < static_cast<int>(rows.size()))
        out.Message = "The table holds at most " + std::to_string(limit) + " rows: " +
                      std::to_string(static_cast<int>(rows.size()) - count) +
                      " pasted rows were left out.";
    return out;
}

} // namespace quvex

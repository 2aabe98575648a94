#include "Workbook.hpp"

#include <xlsxwriter.h>

#include <algorithm>
#include <map>

namespace quvex::package {
namespace {

// Sheet names may not hold []:*?/\ and are at most 31 characters long.
std::string SheetName(const std::string& name) {
    std::string out;
    for (char c : name)
        out += std::string("[]:*?/\\").find(c) == std::string::npos ? c : '-';
    return out.substr(0, 31);
}

class TSheet {
public:
    TSheet(lxw_workbook* book, const std::string& name, lxw_format* bold)
        : sheet_(workbook_add_worksheet(book, SheetName(name).c_str())), bold_(bold) {}

    bool Ok() const { return sheet_ != nullptr; }

    // `fit`: the column is made wide enough for the text.
    void Text(int row, int col, const std::string& text, bool bold = false, bool fit = true) {
        if (sheet_ == nullptr || text.empty()) return;
        worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                               text.c_str(), bold ? bold_ : nullptr);
        if (fit) Fit(col, text.size());
    }

    void Cell(int row, int col, const TCell& cell) {
        if (!cell.Value) return Text(row, col, cell.Text);
        if (sheet_ == nullptr) return;
        worksheet_write_number(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                               *cell.Value, nullptr);
        Fit(col, cell.Text.size());
    }

    // Title row (when asked), names, units, rows; returns the next free row.
    int Table(int row, const TTable& t, bool withTitle) {
        if (withTitle) Text(row++, 0, t.Title, true);
        for (std::size_t c = 0; c < t.Columns.size(); ++c) {
            Text(row, static_cast<int>(c), t.Columns[c], true);
            if (c < t.Units.size()) Text(row + 1, static_cast<int>(c), t.Units[c], true);
        }
        row += 2;
        for (const auto& cells : t.Rows) {
            for (std::size_t c = 0; c < cells.size(); ++c) Cell(row, static_cast<int>(c), cells[c]);
            ++row;
        }
        return row;
    }

    void FreezeRows(int rows) {
        if (sheet_ != nullptr) worksheet_freeze_panes(sheet_, static_cast<lxw_row_t>(rows), 0);
    }

    // Column widths for the longest text of each column.
    void SetWidths() {
        for (const auto& [col, chars] : widths_)
            worksheet_set_column(sheet_, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col),
                                 static_cast<double>(std::min<std::size_t>(chars + 2, 80)), nullptr);
    }

private:
    void Fit(int col, std::size_t chars) {
        std::size_t& w = widths_[col];
        w = std::max(w, chars);
    }

    lxw_worksheet* sheet_;
    lxw_format* bold_;
    std::map<int, std::size_t> widths_;
};

void InputsSheet(TSheet& s, const TPackage& p) {
    const TCover& c = p.Cover;
    int row = 0;
    s.Text(row++, 0, c.Title, true, false);
    for (const auto& [name, value] : CoverFields(c)) {
        s.Text(row, 0, name);
        s.Text(row++, 1, value);
    }
    for (const TTable& t : p.Inputs) row = s.Table(row + 1, t, true);
    s.FreezeRows(1);
}

void MessagesSheet(TSheet& s, const TPackage& p) {
    s.Text(0, 0, "Messages of the engine", true);
    int row = 1;
    if (p.Messages.empty()) s.Text(row, 0, "The engine wrote no messages.");
    for (const std::string& m : p.Messages) {
        std::size_t start = 0;
        while (start <= m.size()) {
            const std::size_t end = std::min(m.find('\n', start), m.size());
            s.Text(row++, 0, m.substr(start, end - start));
            start = end + 1;
        }
        ++row;
    }
    s.FreezeRows(1);
}

} // namespace

std::string WriteWorkbook(const TPackage& package, const std::string& path) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
    if (book == nullptr) return path + ": the workbook could not be started";
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);

    std::vector<TSheet> sheets;
    sheets.reserve(6 + package.Methods.size());
    auto add = [&](const std::string& name) -> TSheet& {
        sheets.emplace_back(book, name, bold);
        return sheets.back();
    };
    InputsSheet(add("Inputs"), package);
    for (const TMethodTable& m : package.Methods) {
        TSheet& s = add(m.ShortName);
        s.Table(0, m.Table, false);
        s.FreezeRows(2);
    }
    for (const auto& [name, table] : {std::pair{"Summary", &package.Summary},
                                      std::pair{"t-z curves", &package.TzCurves},
                                      std::pair{"Load-settlement", &package.LoadSettlement},
                                      std::pair{"Q-w curve", &package.QwCurve}}) {
        TSheet& s = add(name);
        const int next = s.Table(0, *table, false);
        if (table == &package.Summary && !package.SummaryNote.empty())
            s.Text(next + 1, 0, package.SummaryNote, false, false);
        s.FreezeRows(2);
    }
    MessagesSheet(add("Messages"), package);
    bool allMade = true;
    for (TSheet& s : sheets) {
        allMade = allMade && s.Ok();
        if (s.Ok()) s.SetWidths();
    }
    const lxw_error closed = workbook_close(book);
    if (!allMade) return path + ": a sheet of the workbook could not be made";
    if (closed != LXW_NO_ERROR) return path + ": " + lxw_strerror(closed);
    return {};
}

} // namespace quvex::package

#include "TableLayout.hpp"

#include <algorithm>
#include <array>

namespace quvex {
namespace {

bool HasVBar(const TTableMetrics& m, const TTableView& v) {
    return v.Rows < m.RowCount;
}
bool HasHBar(const TTableMetrics& m, const TTableView& v) {
    return v.Columns < static_cast<int>(m.Columns.size());
}

int ColumnsWidth(const TTableMetrics& m, int first, int count) {
    int w = 0;
    for (int i = first; i < first + count && i < static_cast<int>(m.Columns.size()); ++i)
        w += m.Columns[static_cast<std::size_t>(i)];
    return w;
}

int WidthFor(const TTableMetrics& m, int columnsWidth, bool vbar) {
    int grid = m.GridFrame + m.LabelWidth + columnsWidth + (vbar ? m.VBar : 0);
    return m.FrameWidth + std::max(m.Margin + grid, m.Margin + m.ButtonsWidth) + m.Margin;
}

int HeightFor(const TTableMetrics& m, int rows, bool hbar) {
    int grid = m.GridFrame + m.HeaderHeight + rows * m.RowPitch + (hbar ? m.HBar : 0);
    return m.FrameHeight + m.Margin + grid + m.ButtonsRow + m.CommentRow + m.ImageRow + m.Margin;
}

long long Excess(int w, int h, int dw, int dh) {
    long long area = static_cast<long long>(w) * h;
    long long inside = static_cast<long long>(std::min(w, dw)) * std::min(h, dh);
    return area - inside;
}

} // namespace

int GridWidth(const TTableMetrics& m, const TTableView& v) {
    return m.GridFrame + m.LabelWidth + ColumnsWidth(m, v.FirstColumn, v.Columns) +
           (HasVBar(m, v) ? m.VBar : 0);
}

int GridHeight(const TTableMetrics& m, const TTableView& v) {
    return m.GridFrame + m.HeaderHeight + v.Rows * m.RowPitch + (HasHBar(m, v) ? m.HBar : 0);
}

int WindowWidth(const TTableMetrics& m, const TTableView& v) {
    return WidthFor(m, ColumnsWidth(m, v.FirstColumn, v.Columns), HasVBar(m, v));
}

int WindowHeight(const TTableMetrics& m, const TTableView& v) {
    return HeightFor(m, v.Rows, HasHBar(m, v));
}

TSnap SnapTableWindow(const TTableMetrics& m, const TTableView& current, int edges,
                      int draggedWidth, int draggedHeight) {
    const int columnCount = static_cast<int>(m.Columns.size());
    const bool sideways = (edges & (edLeft | edRight)) != 0;
    const bool upDown = (edges & (edTop | edBottom)) != 0;

    auto columnsFor = [&](bool vbar) {
        TTableView v;
        if (upDown && !sideways) {
            v.FirstColumn = current.FirstColumn;
            v.Columns = current.Columns;
            return v;
        }
        // Right from the current first column while the next one fits (always
        // until the buttons fit), then left of it while they fit.
        int first = std::clamp(current.FirstColumn, 0, std::max(columnCount - 1, 0));
        int count = 0;
        auto fits = [&](int width) { return WidthFor(m, width, vbar) <= draggedWidth; };
        auto buttonsFit = [&](int width) {
            return m.GridFrame + m.LabelWidth + width + (vbar ? m.VBar : 0) >= m.ButtonsWidth;
        };
        while (first + count < columnCount) {
            int next = ColumnsWidth(m, first, count + 1);
            if (count > 0 && !fits(next) && buttonsFit(ColumnsWidth(m, first, count))) break;
            ++count;
        }
        while (first > 0 && fits(ColumnsWidth(m, first - 1, count + 1))) {
            --first;
            ++count;
        }
        v.FirstColumn = first;
        v.Columns = count;
        return v;
    };
    auto rowsFor = [&](bool hbar, TTableView& v) {
        if (sideways && !upDown) {
            v.FirstRow = current.FirstRow;
            v.Rows = std::min(current.Rows, m.RowCount);
            return;
        }
        int rows = 1;
        while (rows < m.RowCount && HeightFor(m, rows + 1, hbar) <= draggedHeight)
            ++rows;
        v.Rows = std::min(rows, m.RowCount);
        v.FirstRow = std::clamp(current.FirstRow, 0, std::max(m.RowCount - v.Rows, 0));
    };

    std::array<TSnap, 4> candidates;
    for (int k = 0; k < 4; ++k) {
        bool vbar = k == 1 || k == 3;
        bool hbar = k == 2 || k == 3;
        TTableView v;
        if (hbar) {
            v = columnsFor(vbar);
        } else {
            v.FirstColumn = 0;
            v.Columns = columnCount;
        }
        if (vbar) {
            rowsFor(hbar, v);
        } else {
            v.FirstRow = 0;
            v.Rows = m.RowCount;
        }
        candidates[static_cast<std::size_t>(k)] = {
            v, WidthFor(m, ColumnsWidth(m, v.FirstColumn, v.Columns), vbar),
            HeightFor(m, v.Rows, hbar)};
    }
    std::size_t best = 0;
    long long bestExcess = -1;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        long long e = Excess(candidates[k].Width, candidates[k].Height, draggedWidth, draggedHeight);
        if (bestExcess < 0 || e < bestExcess) {
            best = k;
            bestExcess = e;
        }
    }
    return candidates[best];
}

} // namespace quvex

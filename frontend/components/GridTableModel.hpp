// The item model in front of a grid table: one item row per table row, one
// item column per visible column.  Cells show their CellText (empty under
// the drop-down lists and buttons of choice and sub-table columns), headers
// the columns' caption lines and the rows' row-group numbers.  Storing an
// entry goes through the column's own check (SetCellText).
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

namespace quvex {

class TColumn;
class TGridTable;

class TGridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TGridTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows `table` (nullptr: nothing) with `headerLines` caption lines.
    void Reset(TGridTable* table, int headerLines);
    TGridTable* Table() const { return table_; }
    TColumn& ColumnAt(int column) const; // visible column
    bool IsEditorColumn(int column) const;

    // Stores a typed entry when it differs from the cell's text; raises
    // EAssignError when the column refuses it.  True when something was stored.
    bool Store(const QModelIndex& index, const QString& text);
    // The message of the last entry setData refused.
    const QString& LastRefusal() const { return refusal_; }

    // The table changed one cell (a table column index) or many.
    void CellChanged(int tableColumn, int row);
    void AllChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    TGridTable* table_ = nullptr;
    int headerLines_ = 0;
    QString refusal_;
};

// Places the drop-down lists and buttons of choice and sub-table columns
// over their cells, and leaves those cells' own painting to them.
class TCellEditorDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // Puts `editor` over `cell` (viewport coordinates), or hides it when the
    // cell is scrolled out of the viewport.
    static void Place(QWidget& editor, const QRect& cell, const QRect& viewport);
};

} // namespace quvex

#include "GridTableModel.hpp"

#include <QStringList>
#include <QWidget>

#include "MiscMath.hpp"
#include "Table.hpp"

namespace quvex {

void TGridTableModel::Reset(TGridTable* table, int headerLines) {
    beginResetModel();
    table_ = table;
    headerLines_ = headerLines;
    endResetModel();
}

TColumn& TGridTableModel::ColumnAt(int column) const {
    return table_->VisibleColumn(column);
}

bool TGridTableModel::IsEditorColumn(int column) const {
    return table_ != nullptr && column >= 0 && column < table_->VisibleColumnCount() &&
           ColumnAt(column).UsesEditors();
}

bool TGridTableModel::Store(const QModelIndex& index, const QString& text) {
    if (table_ == nullptr || !index.isValid() || IsEditorColumn(index.column())) return false;
    TColumn& column = ColumnAt(index.column());
    const std::string entry = text.toStdString();
    // Only a changed entry is stored: passing through a cell must neither mark
    // the table changed nor cut its value to the digits shown.
    if (entry == column.CellText(index.row())) return false;
    table_->SetChanged(true);
    column.SetCellText(index.row(), entry);
    return true;
}

bool TGridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole) return false;
    try {
        refusal_.clear();
        Store(index, value.toString());
        return true;
    } catch (const EAssignError& e) {
        refusal_ = QString::fromStdString(e.what());
        return false;
    }
}

void TGridTableModel::CellChanged(int tableColumn, int row) {
    if (table_ == nullptr || tableColumn < 0 || tableColumn >= table_->ColumnCount()) return;
    const TColumn& changed = table_->Column(tableColumn);
    for (int c = 0; c < columnCount(); ++c)
        if (&ColumnAt(c) == &changed && row >= 0 && row < rowCount()) {
            emit dataChanged(index(row, c), index(row, c));
            return;
        }
}

void TGridTableModel::AllChanged() {
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int TGridTableModel::rowCount(const QModelIndex& parent) const {
    return table_ == nullptr || parent.isValid() ? 0 : table_->RowCount();
}

int TGridTableModel::columnCount(const QModelIndex& parent) const {
    return table_ == nullptr || parent.isValid() ? 0 : table_->VisibleColumnCount();
}

QVariant TGridTableModel::data(const QModelIndex& index, int role) const {
    if (table_ == nullptr || !index.isValid() || index.row() >= table_->RowCount()) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    if (IsEditorColumn(index.column())) return QString();
    return QString::fromStdString(ColumnAt(index.column()).CellText(index.row()));
}

QVariant TGridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (table_ == nullptr || role != Qt::DisplayRole || section < 0) return {};
    if (orientation == Qt::Vertical)
        return QString::number(section / table_->RowGroup() + 1);
    if (section >= columnCount()) return {};
    QStringList lines;
    for (int j = 0; j < headerLines_; ++j)
        lines << QString::fromStdString(ColumnAt(section).CaptionLine(j));
    return lines.join(QChar('\n'));
}

Qt::ItemFlags TGridTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TCellEditorDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    auto* model = qobject_cast<const TGridTableModel*>(index.model());
    if (model != nullptr && model->IsEditorColumn(index.column())) return; // covered
    QStyledItemDelegate::paint(painter, option, index);
}

void TCellEditorDelegate::Place(QWidget& editor, const QRect& cell, const QRect& viewport) {
    if (cell.isEmpty() || cell.right() < 0 || cell.left() >= viewport.width()) {
        editor.hide();
        return;
    }
    editor.setGeometry(cell.adjusted(0, 0, -1, -1));
    editor.show();
}

} // namespace quvex

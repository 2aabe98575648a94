#include "TableEditors.hpp"

#include <QFocusEvent>

#include "Table.hpp"
#include "TableForm.hpp"

namespace quvex {

TChoiceEditor::TChoiceEditor(TTableForm& form, TEnumColumn& column, QWidget* parent)
    : QComboBox(parent), form_(form), column_(column) {
    setEditable(false); // pick only
    setMaxVisibleItems(11);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::activated, this, &TChoiceEditor::Picked);
}

void TChoiceEditor::Refresh() {
    QSignalBlocker block(this);
    const auto& choices = column_.Choices();
    bool same = count() == static_cast<int>(choices.size());
    for (int i = 0; same && i < count(); ++i)
        same = itemText(i).toStdString() == choices[static_cast<std::size_t>(i)];
    if (!same) {
        clear();
        for (const std::string& c : choices)
            addItem(QString::fromStdString(c));
    }
    int row = Row();
    setCurrentIndex(row >= 0 && row < column_.RowCount() ? column_.AsInteger(row) - 1 : -1);
}

void TChoiceEditor::Picked(int index) {
    int row = Row();
    if (row < 0 || row >= column_.RowCount() || index < 0) return;
    if (index + 1 == column_.AsInteger(row)) return;
    column_.Table().SetChanged(true);
    column_.SetInteger(row, index + 1); // a grouped column fills the row group
}

void TChoiceEditor::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    form_.EditorEntered(*this, column_);
}

TSubTableButton::TSubTableButton(TTableForm& form, TTableColumn& column, QWidget* parent)
    : QPushButton(parent), form_(form), column_(column) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, &TSubTableButton::Clicked);
}

void TSubTableButton::Refresh() {
    int row = Row();
    if (row < 0 || row >= column_.RowCount()) {
        setText(QString());
        return;
    }
    setText(QStringLiteral("%1: %2").arg(row + 1).arg(
        QString::fromStdString(column_.RowCaption(row))));
}

void TSubTableButton::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    form_.EditorEntered(*this, column_);
}

void TSubTableButton::Clicked() {
    int row = Row();
    if (row < 0 || row >= column_.RowCount()) return;
    if (!form_.ValidateCell()) return;
    if (TGridTable* sub = column_.AsTable(row)) {
        if (form_.Modal())
            sub->ShowWindowModal();
        else
            sub->ShowWindow();
        return;
    }
    TGridTable& table = column_.Table();
    if (TRowObject* object = column_.AsObject(row); object != nullptr && table.OnButtonClick)
        table.OnButtonClick(table, column_.Index(), row, object);
}

} // namespace quvex

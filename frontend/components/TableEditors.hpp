// The controls a table window puts over cells: a pick-only drop-down list
// over a choice cell and a "%d: %s" button over a sub-table cell.
#pragma once

#include <QComboBox>
#include <QPushButton>

#include "ColumnTypes.hpp"

namespace quvex {

class TTableForm;

class TChoiceEditor : public QComboBox, public TCellEditor {
    Q_OBJECT
public:
    TChoiceEditor(TTableForm& form, TEnumColumn& column, QWidget* parent);
    void Refresh() override;
    TEnumColumn& Column() const { return column_; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void Picked(int index);
    TTableForm& form_;
    TEnumColumn& column_;
};

class TSubTableButton : public QPushButton, public TCellEditor {
    Q_OBJECT
public:
    TSubTableButton(TTableForm& form, TTableColumn& column, QWidget* parent);
    void Refresh() override;
    TTableColumn& Column() const { return column_; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void Clicked();
    TTableForm& form_;
    TTableColumn& column_;
};

} // namespace quvex

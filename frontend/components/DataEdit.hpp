// TDataEdit: a one-line numeric entry box.  It accepts arithmetic
// expressions, checks the number when the user leaves it or presses Enter,
// and drives a label that reads "Caption (units)".
#pragma once

#include <QLineEdit>
#include <QPointer>

#include "NumberEntry.hpp"

#include <QLabel>

namespace quvex {

class TDataEdit : public QLineEdit, public TNumberEntry {
    Q_OBJECT
public:
    explicit TDataEdit(QWidget* parent = nullptr);

    QLabel* EditLabel() const { return label_; }
    // The label shows caption and units; the box becomes its buddy.
    void SetEditLabel(QLabel* label);

    // Runs the exit check now; false when the entry was refused (the user
    // has been told and the focus is back in the box).
    bool ValidateEntry();

    std::string EntryText() const override;
    void SetEntryText(const std::string& text) override;
    void LabelChanged() override;

signals:
    // Before the check, whenever the box is left (the ordinary exit handling).
    void exited();
    // After a check: whether the entry passed.
    void checked(bool passed);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPointer<QLabel> label_;
    bool checking_ = false;
};

// Runs the exit check of a numeric entry box (TDataEdit or TDataCombo);
// true for any other widget.
bool ValidateEntry(QWidget* control);

} // namespace quvex

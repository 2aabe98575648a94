#include "DataEdit.hpp"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>

#include "DataCmb.hpp"
#include "EntryCheck.hpp"

namespace quvex {

TDataEdit::TDataEdit(QWidget* parent) : QLineEdit(parent), TNumberEntry(TKind::Edit) {
    setText(QStringLiteral("0"));
}

std::string TDataEdit::EntryText() const {
    return text().toStdString();
}

void TDataEdit::SetEntryText(const std::string& text) {
    setText(QString::fromStdString(text));
    // A text wider than the box shows its leading digits, never its tail alone.
    setCursorPosition(0);
}

void TDataEdit::SetEditLabel(QLabel* label) {
    label_ = label;
    if (label_) label_->setBuddy(this);
    LabelChanged();
}

void TDataEdit::LabelChanged() {
    UpdateEntryLabel(label_, *this, isEnabled());
}

bool TDataEdit::ValidateEntry() {
    return RunExitCheck(*this, *this, checking_, [this] { emit exited(); },
                        [this](bool passed) { emit checked(passed); });
}

void TDataEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (LeavesControl(event->reason())) ValidateEntry();
}

void TDataEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (ValidateEntry()) selectAll();
        return; // the key itself goes no further
    }
    // An operator typed over a selected value extends it: "12", then "*3".
    static const QString kOperators = QStringLiteral("+-/*^=%!");
    const QString typed = event->text();
    if (typed.size() == 1 && kOperators.contains(typed[0]) && hasSelectedText() &&
        selectedText() == text()) {
        deselect();
        end(false);
    }
    QLineEdit::keyPressEvent(event);
}

void TDataEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) LabelChanged();
}

bool ValidateEntry(QWidget* control) {
    if (auto* edit = qobject_cast<TDataEdit*>(control)) return edit->ValidateEntry();
    if (auto* combo = qobject_cast<TDataCombo*>(control)) return combo->ValidateEntry();
    return true;
}

} // namespace quvex

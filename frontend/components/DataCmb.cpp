#include "DataCmb.hpp"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "EntryCheck.hpp"

namespace quvex {

TDataCombo::TDataCombo(QWidget* parent) : QComboBox(parent), TNumberEntry(TKind::Combo) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->installEventFilter(this);
    setEditText(QStringLiteral("0"));
}

std::string TDataCombo::EntryText() const {
    return currentText().toStdString();
}

void TDataCombo::SetEntryText(const std::string& text) {
    setEditText(QString::fromStdString(text));
}

void TDataCombo::SetEditLabel(QLabel* label) {
    label_ = label;
    if (label_) label_->setBuddy(this);
    LabelChanged();
}

void TDataCombo::LabelChanged() {
    UpdateEntryLabel(label_, *this, isEnabled());
}

std::string TDataCombo::NumberText() {
    // A chosen item stands for its value; the box then shows the value.
    const QString text = currentText();
    if (parentWidget() != nullptr) {
        for (int i = 0; i < count() && i < values_.size(); ++i)
            if (itemText(i) == text) {
                setEditText(values_[i]);
                break;
            }
    }
    return currentText().toStdString();
}

bool TDataCombo::ValidateEntry() {
    return RunExitCheck(*this, *this, checking_, [this] { emit exited(); },
                        [this](bool passed) { emit checked(passed); });
}

void TDataCombo::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    if (LeavesControl(event->reason())) ValidateEntry();
}

void TDataCombo::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) LabelChanged();
}

// Typing: letters turn upper case; only digits, "-", ".", "E" and Backspace
// reach the text.  Enter runs the exit check.
bool TDataCombo::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lineEdit() || event->type() != QEvent::KeyPress)
        return QComboBox::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        ValidateEntry();
        return true;
    }
    if (key->key() == Qt::Key_Backspace) return false;
    const QString typed = key->text().toUpper();
    if (typed.isEmpty() || !typed[0].isPrint()) return false; // arrows, Tab, Delete, ...
    if (typed.size() != 1) return true;
    const QChar c = typed[0];
    if (!((c >= QChar('0') && c <= QChar('9')) || c == QChar('-') || c == QChar('.') || c == QChar('E'))) return true;
    if (typed != key->text()) {
        lineEdit()->insert(typed); // the upper-case letter
        return true;
    }
    return false;
}

} // namespace quvex

#include "DataDialog.hpp"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSet>
#include <QTimer>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>
#include <vector>

#include "DataCmb.hpp"
#include "DataEdit.hpp"
#include "Main.hpp"

namespace quvex {

TDataDialog::TDataDialog(TMainForm& main) : QWidget(nullptr), main_(main) {
    setAttribute(Qt::WA_DeleteOnClose);
}

TProject& TDataDialog::Project() const {
    return main_.Project();
}

void TDataDialog::Load() {
    std::vector<std::unique_ptr<TLoadingGuard>> guards;
    for (TDataEdit* e : findChildren<TDataEdit*>())
        guards.push_back(std::make_unique<TLoadingGuard>(*e));
    for (TDataCombo* c : findChildren<TDataCombo*>())
        guards.push_back(std::make_unique<TLoadingGuard>(*c));
    loading_ = true;
    try {
        LoadControls();
    } catch (...) {
        loading_ = false;
        throw;
    }
    loading_ = false;
}

bool TDataDialog::Commit() {
    QWidget* focused = focusWidget();
    if ((focused != nullptr && isAncestorOf(focused) && !ValidateEntry(focused)) ||
        !ControlsValid()) {
        main_.ActivateChild(this);
        return false;
    }
    StoreControls();
    return true;
}

void TDataDialog::WatchEdits() {
    auto modified = [this] {
        if (!loading_) Project().SetModified(true);
    };
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, modified);
    for (QComboBox* c : findChildren<QComboBox*>())
        connect(c, &QComboBox::activated, this, modified);
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (b->isCheckable()) connect(b, &QAbstractButton::toggled, this, modified);
}

void TDataDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (QWidget* frame = parentWidget())
        frame->close();
    else
        close();
}

namespace {

// The access key of a caption ("&Total" gives 'T'), 0 when it has none.
QChar AccessKey(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '&') {
            if (text[i + 1] != '&') return text[i + 1].toUpper();
            ++i;
        }
    return QChar();
}

} // namespace

// The main menu's item whose access key Alt+`key` is, or nullptr.
QAction* TDataDialog::MenuOfKey(const QKeyEvent& key) const {
    if (key.modifiers() != Qt::AltModifier || key.key() < Qt::Key_A || key.key() > Qt::Key_Z)
        return nullptr;
    const QChar letter(static_cast<char16_t>('A' + (key.key() - Qt::Key_A)));
    for (QAction* a : main_.menuBar()->actions())
        if (AccessKey(a->text()) == letter) return a;
    return nullptr;
}

void TDataDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The box that has the focus as the window opens shows its text
    // selected, as Tab into a box does, so that typing replaces it.
    QTimer::singleShot(0, this, [this] {
        auto* box = qobject_cast<QLineEdit*>(focusWidget());
        if (box != nullptr && box->hasFocus() && !box->isReadOnly()) box->selectAll();
    });
    for (QWidget* w : findChildren<QWidget*>()) {
        w->removeEventFilter(this);
        w->installEventFilter(this);
    }
}

bool TDataDialog::eventFilter(QObject* watched, QEvent* event) {
    // Alt+letter of a main menu title opens that menu, even where a label or
    // button of the dialog has the same access key.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (QAction* menu = MenuOfKey(*key)) {
            event->accept();
            if (event->type() == QEvent::KeyPress) {
                main_.activateWindow();
                main_.menuBar()->setActiveAction(menu);
            }
            return true;
        }
    }
    // A click on a box that only shows a value takes the focus from the box
    // that had it (which checks its entry as it leaves), so that what is
    // typed next lands nowhere rather than in a value out of sight.
    if (event->type() == QEvent::MouseButtonPress) {
        auto* shown = qobject_cast<QLineEdit*>(watched);
        if (shown != nullptr && shown->isReadOnly())
            if (QWidget* focused = focusWidget(); focused != nullptr && focused != shown)
                focused->clearFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void TDataDialog::closeEvent(QCloseEvent* event) {
    if (!Commit()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace quvex

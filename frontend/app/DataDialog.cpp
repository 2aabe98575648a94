#include "DataDialog.hpp"

#include <QAbstractButton>
#include <QCloseEvent>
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
    if (focused != nullptr && isAncestorOf(focused) && !ValidateEntry(focused)) {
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

void TDataDialog::closeEvent(QCloseEvent* event) {
    if (!Commit()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace quvex

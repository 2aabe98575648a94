#include "TZPrint.hpp"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogParts.hpp"
#include "Main.hpp"

namespace quvex {

TDlgTZPrint::TDlgTZPrint(TMainForm& main) : TDataDialog(main) {
    setWindowTitle(tr("Option of Printing t-z Curves"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("t-z Curves for Verification"), this);
    auto* row = new QHBoxLayout(group);
    print_ = new QCheckBox(tr("&Print Internally-Generated"), group);
    edit_ = new QPushButton(tr("Edit Depths"), group);
    row->addWidget(print_);
    row->addSpacing(12);
    row->addWidget(edit_);
    layout->addWidget(group);

    AddCloseRow(this, layout);

    connect(print_, &QCheckBox::toggled, edit_, &QPushButton::setEnabled);
    connect(edit_, &QPushButton::clicked, this, [this] { Project().TblTZDepth().ShowWindow(); });
    WatchEdits();
}

void TDlgTZPrint::LoadControls() {
    const bool on = Project().Data().ExtraTzCurves == 1;
    print_->setChecked(on);
    edit_->setEnabled(on);
}

void TDlgTZPrint::StoreControls() {
    Project().Data().ExtraTzCurves = print_->isChecked() ? 1 : 0;
}

} // namespace quvex

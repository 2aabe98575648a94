#include "Options.hpp"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DataEdit.hpp"
#include "DialogParts.hpp"
#include "Main.hpp"
#include "PileRules.hpp"

namespace quvex {

TDlgOptions::TDlgOptions(TMainForm& main) : TDataDialog(main) {
    setWindowTitle(tr("Control Options"));
    auto* layout = new QVBoxLayout(this);

    auto* print = new QGroupBox(tr("Print Controls"), this);
    auto* grid = new QGridLayout(print);
    auto increment = MakeEntry(print, tr("Length of each computation &increment "), "L2");
    increment_ = increment.Edit;
    increment_->SetValueRange(checks::Field::Increment);
    increment_->SetMinVal(0);
    increment_->setMaximumWidth(90);
    auto interval = MakeEntry(print, tr("&Print only every "), "");
    interval_ = interval.Edit;
    interval_->SetMinVal(0);
    interval_->SetMaxVal(2147483647.0L);
    interval_->setMaximumWidth(90);
    grid->addWidget(increment.Label, 0, 0);
    grid->addWidget(increment_, 0, 1);
    grid->addWidget(interval.Label, 1, 0);
    grid->addWidget(interval_, 1, 1);
    grid->addWidget(new QLabel(tr("computation increment(s)"), print), 1, 2);
    grid->setColumnStretch(2, 1);
    layout->addWidget(print);
    // Only the numeric entries belong to the project.
    WatchEdits();

    auto* editorBox = new QGroupBox(tr("Text Editor"), this);
    auto* editorRow = new QHBoxLayout(editorBox);
    editor_ = new QLineEdit(editorBox);
    editor_->setMinimumWidth(260);
    browse_ = new QPushButton(tr("&Browse..."), editorBox);
    editorRow->addWidget(editor_, 1);
    editorRow->addWidget(browse_);
    layout->addWidget(editorBox);

    AddCloseRow(this, layout);

    AskProgram = [this](const QString& current) {
        // Programs here carry no extension, so every file is offered first.
        const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
        QString all = tr("All Files (*)");
        return QFileDialog::getOpenFileName(this, tr("Text Editor"), folder,
                                            tr("Programs (*.exe *.com)") + ";;" + all, &all);
    };
    connect(browse_, &QPushButton::clicked, this, [this] {
        const QString chosen = AskProgram(editor_->text());
        if (!chosen.isEmpty()) editor_->setText(chosen);
    });
}

void TDlgOptions::LoadControls() {
    const TProgramData& p = Project().Data();
    ShowNumber(increment_, ShownIncrement(p.Increment), p.UnitSystem);
    ShowNumber(interval_, p.PrintInterval, p.UnitSystem);
    editor_->setText(Main().EditorPath());
}

void TDlgOptions::StoreControls() {
    TProgramData& p = Project().Data();
    if (editor_->text() != Main().EditorPath()) Main().SetEditorPath(editor_->text());
    try {
        p.PrintInterval = RoundedPrintInterval(interval_->Number());
    } catch (const std::exception&) {
        // a text that cannot be read keeps the stored interval
    }
    p.Increment = EntryNumber(increment_, p.Increment);
}

} // namespace quvex

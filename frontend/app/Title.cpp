#include "Title.hpp"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogParts.hpp"
#include "Main.hpp"

namespace quvex {

TdlgTitle::TdlgTitle(TMainForm& main) : TDataDialog(main) {
    setWindowTitle(tr("Project Title"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(tr("Enter line of text for project description:"), this);
    title_ = new QLineEdit(this);
    title_->setMaxLength(kTitleLength);
    // Room for a whole title.
    title_->setMinimumWidth(QFontMetrics(title_->font()).averageCharWidth() * (kTitleLength + 4));
    prompt->setBuddy(title_);
    layout->addWidget(prompt);
    layout->addWidget(title_);

    auto* grid = new QGridLayout;
    designer_ = new QLineEdit(this);
    job_ = new QLineEdit(this);
    auto* designerLabel = new QLabel(tr("Name of the Designer : "), this);
    auto* jobLabel = new QLabel(tr("Job Number : "), this);
    designerLabel->setBuddy(designer_);
    jobLabel->setBuddy(job_);
    grid->addWidget(designerLabel, 0, 0);
    grid->addWidget(designer_, 0, 1);
    grid->addWidget(jobLabel, 1, 0);
    grid->addWidget(job_, 1, 1);
    layout->addSpacing(6);
    layout->addLayout(grid);

    AddCloseRow(this, layout);
    // Every line typed marks the project modified, the designer and the job
    // number too: a changed name must not be lost without the save query.
    WatchEdits();
}

void TdlgTitle::LoadControls() {
    const TProgramData& p = Project().Data();
    title_->setText(QString::fromStdString(p.Title).left(kTitleLength));
    designer_->setText(QString::fromStdString(p.DesignerName));
    if (!p.JobNumber.empty()) job_->setText(QString::fromStdString(p.JobNumber));
}

void TdlgTitle::showEvent(QShowEvent* event) {
    TDataDialog::showEvent(event);
    title_->setFocus(Qt::OtherFocusReason);
    title_->selectAll();
}

void TdlgTitle::StoreControls() {
    TProgramData& p = Project().Data();
    p.Title = title_->text().toStdString();
    p.DesignerName = designer_->text().toStdString();
    p.JobNumber = job_->text().toStdString();
}

} // namespace quvex

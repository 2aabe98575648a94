// The CPT data dialog's account of the project's cone data, and the command
// that makes the cone methods take the points in every layer.
#include "CPTOptions.hpp"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUndoCommand>
#include <QUndoStack>

#include "ConeLayers.hpp"
#include "DataEdit.hpp"
#include "Main.hpp"

namespace quvex {
namespace {

// Sets the qc of the layers that give their own to 0; undone, gives them
// back.  The main window outlives every command on its stack.
class TUseSoundingCommand : public QUndoCommand {
public:
    TUseSoundingCommand(TMainForm& main, std::vector<TLayerQc> layers)
        : QUndoCommand(QStringLiteral("Use the sounding for every layer")), main_(main),
          layers_(std::move(layers)) {}
    void redo() override { Apply(true); }
    void undo() override { Apply(false); }

private:
    void Apply(bool zero) {
        SetLayerQc(main_.Project(), layers_, zero);
        main_.ReloadDialogs();
    }
    TMainForm& main_;
    std::vector<TLayerQc> layers_;
};

} // namespace

void TDlgInputMotion::AddConeData(QBoxLayout& layout) {
    auto* group = new QGroupBox(tr("Cone data of the project"), this);
    auto* inner = new QVBoxLayout(group);
    coneData_ = new QLabel(group);
    coneData_->setObjectName(QStringLiteral("coneData"));
    coneData_->setTextFormat(Qt::PlainText); // a file name is shown as it is
    coneData_->setWordWrap(true);
    ownQc_ = new QLabel(group);
    ownQc_->setObjectName(QStringLiteral("ownQc"));
    ownQc_->setTextFormat(Qt::PlainText);
    ownQc_->setWordWrap(true);
    useSounding_ = new QPushButton(tr("Use the sounding for every layer"), group);
    useSounding_->setObjectName(QStringLiteral("UseSounding"));
    auto* row = new QHBoxLayout;
    row->addWidget(ownQc_, 1);
    row->addWidget(useSounding_, 0, Qt::AlignTop);
    inner->addWidget(coneData_);
    inner->addLayout(row);
    layout.addWidget(group);
    connect(useSounding_, &QPushButton::clicked, this, [this] { UseSoundingForEveryLayer(); });
}

void TDlgInputMotion::ShowConeData() {
    const TProject& project = Project();
    coneData_->setText(QString::fromStdString(ConeDataText(project)));
    const bool points = project.Data().CptPointCount > 0;
    const std::vector<TLayerQc> own = points ? LayersWithOwnQc(project) : std::vector<TLayerQc>{};
    ownQc_->setText(QString::fromStdString(quvex::OwnQcNotice(own, !project.Data().CptSoundingName.empty())));
    ownQc_->setVisible(!own.empty());
    useSounding_->setVisible(!own.empty());
}

bool TDlgInputMotion::ShowsSounding() const {
    const TProgramData& p = Project().Data();
    return !p.CptSoundingName.empty() && fileName_->text().toStdString() == p.CptSoundingFile;
}

// While the name box shows the sounding's file the counts of a text file mean
// nothing: they are left empty and closed; otherwise they show the project's
// settings (again, with `reload`, or when they were left empty).
void TDlgInputMotion::OfferReadingSettings(bool reload) {
    const bool sounding = ShowsSounding();
    const TProgramData& p = Project().Data();
    const std::pair<TDataEdit*, int> boxes[] = {
        {dataLines_, p.CptDataLines}, {headerLines_, p.CptHeaderLines}, {columns_, p.CptColumns}};
    for (const auto& [box, stored] : boxes) {
        box->setEnabled(!sounding);
        TLoadingGuard guard(*box);
        if (sounding) box->clear();
        else if (reload || box->text().isEmpty()) box->SetNumber(stored);
    }
    ua_->setEnabled(!sounding);
}

void TDlgInputMotion::UseSoundingForEveryLayer() {
    if (Project().Data().CptPointCount <= 0) return;
    std::vector<TLayerQc> own = LayersWithOwnQc(Project());
    if (own.empty()) return;
    Main().UndoStack().push(new TUseSoundingCommand(Main(), std::move(own)));
}

} // namespace quvex

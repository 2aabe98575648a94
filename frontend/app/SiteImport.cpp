#include "SiteImport.hpp"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>

#include <stdexcept>

#include "CPTOptions.hpp"
#include "DataUnit.hpp"
#include "MessageService.hpp"
#include "PltData.hpp"
#include "Main.hpp"
#include "SiteImportRules.hpp"
#include "SuggestLayers.hpp"
#include "SuggestedLayers.hpp"

namespace quvex {

TSoundingListModel::TSoundingListModel(const std::vector<sitedata::Sounding>& soundings, int unitSystem,
                                       QObject* parent)
    : QAbstractTableModel(parent), soundings_(soundings), unitSystem_(unitSystem) {}

int TSoundingListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(soundings_.size());
}

int TSoundingListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kSoundingColumns.size());
}

QVariant TSoundingListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole) {
        const auto row = SoundingRow(soundings_[static_cast<std::size_t>(index.row())], unitSystem_);
        return QString::fromStdString(row[static_cast<std::size_t>(index.column())]);
    }
    if (role == Qt::TextAlignmentRole && index.column() == 3)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TSoundingListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    if (section < 0 || section >= columnCount()) return {};
    return tr(kSoundingColumns[static_cast<std::size_t>(section)]);
}

TDlgSiteImport::TDlgSiteImport(const QString& fileName, std::vector<sitedata::Sounding> soundings,
                               int unitSystem, TGraphPlot& plot, QWidget* parent)
    : QDialog(parent), soundings_(std::move(soundings)), unitSystem_(unitSystem), plot_(plot) {
    setWindowTitle(tr("Import Cone Penetration Data"));
    setObjectName(QStringLiteral("SiteImport"));
    // A file name is shown as it is, never read as markup ("<b>x</b>.ags").
    auto* file = new QLabel(tr("Soundings in %1").arg(QFileInfo(fileName).fileName()), this);
    file->setTextFormat(Qt::PlainText);
    file->setObjectName(QStringLiteral("siteFileName"));
    file->setToolTip(QStringLiteral("<p style='white-space:pre'>%1</p>").arg(fileName.toHtmlEscaped()));

    list_ = new QTableView(this);
    list_->setModel(new TSoundingListModel(soundings_, unitSystem_, list_));
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->resizeColumnsToContents();
    list_->setMinimumWidth(560);

    qc_ = new QRadioButton(tr("Cone resistance &qc"), this);
    qt_ = new QRadioButton(tr("Corrected cone resistance q&t = qc + u2 (1 - a)"), this);
    qc_->setChecked(true);
    graphs_ = new QPushButton(tr("&Graphs..."), this);
    import_ = new QPushButton(tr("&Import"), this);
    cancel_ = new QPushButton(tr("Cancel"), this);
    import_->setDefault(true);

    auto* use = new QVBoxLayout;
    use->addWidget(new QLabel(tr("Cone data of the project:"), this));
    use->addWidget(qc_);
    use->addWidget(qt_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(graphs_);
    buttons->addStretch(1);
    buttons->addWidget(import_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(file);
    layout->addWidget(list_, 1);
    layout->addLayout(use);
    layout->addLayout(buttons);

    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TDlgSiteImport::SelectionChanged);
    connect(graphs_, &QPushButton::clicked, this, &TDlgSiteImport::ShowGraphs);
    connect(import_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    list_->selectRow(0);
    SelectionChanged();
}

const sitedata::Sounding* TDlgSiteImport::Chosen() const {
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return nullptr;
    return &soundings_.at(static_cast<std::size_t>(rows.front().row()));
}

sitedata::Resistance TDlgSiteImport::Use() const {
    return qt_->isChecked() ? sitedata::Resistance::Qt : sitedata::Resistance::Qc;
}

// qt is offered only for a sounding that gives it for every reading.
void TDlgSiteImport::SelectionChanged() {
    const sitedata::Sounding* s = Chosen();
    const bool qt = s && s->canGiveQt();
    qt_->setEnabled(qt);
    if (!qt) qc_->setChecked(true);
    const bool readings = s && !s->readings.empty();
    import_->setEnabled(readings);
    graphs_->setEnabled(readings);
    if (readings && plot_.WindowExists()) ShowGraphs(); // an open graph follows the choice
}

void TDlgSiteImport::ShowGraphs() {
    if (const sitedata::Sounding* s = Chosen()) {
        FillSoundingPlot(plot_, *s, unitSystem_);
        plot_.Show();
    }
}

// ---- the CPT data dialog's part -------------------------------------------

void TDlgInputMotion::AddSiteImport(QBoxLayout& row) {
    importSite_ = new QPushButton(tr("Import AGS4 / GEF..."), this);
    importSite_->setObjectName(QStringLiteral("ImportSiteData"));
    row.addWidget(importSite_);
    AskSiteFile = [this] {
        return QFileDialog::getOpenFileName(this, tr("Import cone penetration data"),
                                            Main().ProjectFolder(),
                                            tr("AGS4 and GEF-CPT files (*.ags *.AGS *.gef *.GEF);;"
                                               "All Files (*.*)"));
    };
    RunSitePicker = [](TDlgSiteImport& picker) { return picker.exec(); };
    connect(importSite_, &QPushButton::clicked, this, [this] { ImportSiteData(); });
}

TGraphPlot& TDlgInputMotion::SoundingPlot() {
    if (!soundingPlot_) soundingPlot_ = std::make_unique<TGraphPlot>();
    return *soundingPlot_;
}

bool TDlgInputMotion::ImportSiteData() {
    const QString path = AskSiteFile();
    if (path.isEmpty()) return false;
    std::vector<sitedata::Sounding> soundings;
    try {
        soundings = sitedata::readSiteFile(path.toStdString());
    } catch (const sitedata::SiteDataError& e) {
        Messages().Error(e.what());
        return false;
    } catch (const std::bad_alloc&) {
        Messages().Error(path.toStdString() + ": there is not enough memory to read the file; "
                                              "nothing was imported and the project is as it was");
        return false;
    }
    if (soundings.empty()) {
        Messages().Error(path.toStdString() + ": the file holds no cone sounding");
        return false;
    }
    const int unitSystem = Project().Data().UnitSystem;
    TDlgSiteImport picker(path, std::move(soundings), unitSystem, SoundingPlot(), this);
    if (RunSitePicker(picker) != QDialog::Accepted || !picker.Chosen()) return false;
    const sitedata::Sounding& chosen = *picker.Chosen();
    try {
        ImportSounding(Project(), chosen, picker.Use(), path.toStdString());
    } catch (const std::invalid_argument& e) {
        Messages().Error(e.what());
        return false;
    }
    fileName_->setText(path); // the dialog now shows the sounding, its points and its graph
    ShowConeData();
    FillSoundingPlot(SoundingPlot(), chosen, unitSystem);
    SoundingPlot().Show();
    imported_ = chosen;
    suggestLayers_->setEnabled(true);
    return true;
}

void TDlgInputMotion::AddSuggestLayers(QBoxLayout& row) {
    suggestLayers_ = new QPushButton(tr("Suggest layers from the sounding..."), this);
    suggestLayers_->setObjectName(QStringLiteral("SuggestLayers"));
    suggestLayers_->setToolTip(tr("Import a sounding first"));
    suggestLayers_->setEnabled(false);
    row.addWidget(suggestLayers_);
    RunSuggestLayers = [](TDlgSuggestLayers& dialog) { return dialog.exec(); };
    connect(suggestLayers_, &QPushButton::clicked, this, [this] { SuggestLayers(); });
}

bool TDlgInputMotion::SuggestLayers() {
    if (!imported_) return false;
    TProject& project = Project();
    TDlgSuggestLayers dialog(*imported_, project.Data().UnitSystem, this);
    if (RunSuggestLayers(dialog) != QDialog::Accepted) return false;
    // Table windows of the layers would show the rows being replaced.
    for (TGridTable* table : {&project.D(), &project.tblDataSand(), &project.tblDataClay(), &project.tblDataSilt()})
        table->CloseWindow();
    try {
        ReplaceSoilLayers(project, dialog.Layers());
    } catch (const std::invalid_argument& e) {
        Messages().Information(e.what());
        return false;
    }
    Main().UndoStack().clear(); // what it held was of the layers replaced
    if (TDataDialog* layers = Main().OpenDialog(TDialogKind::SoilLayers)) layers->Load();
    ShowConeData();
    return true;
}

} // namespace quvex

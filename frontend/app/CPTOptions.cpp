#include "CPTOptions.hpp"

#include "DialogParts.hpp"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

#include "DataEdit.hpp"
#include "Main.hpp"
#include "MessageService.hpp"

namespace quvex {
namespace {

const QString kCptFilter = QStringLiteral("CPT records (*.txt) (*.txt *.acc);;All Files (*.*)");

} // namespace

TDlgInputMotion::TDlgInputMotion(TMainForm& main)
    : TDataDialog(main), converted_(std::make_unique<TGraphPlot>()) {
    setWindowTitle(tr("Data of Cone Penetration Test"));
    setObjectName(QStringLiteral("CPTOptions"));

    auto* nameLabel = new QLabel(tr("Name of file for input cone data"), this);
    fileName_ = new QLineEdit(this);
    fileName_->setMinimumWidth(360);
    nameLabel->setBuddy(fileName_);
    browse_ = new QPushButton(tr("&Browse..."), this);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(fileName_, 1);
    nameRow->addWidget(browse_);
    AddSiteImport(*nameRow);
    auto* suggestRow = new QHBoxLayout;
    suggestRow->addStretch(1);
    AddSuggestLayers(*suggestRow);

    auto number = [this](const char* caption, bool integer, long double low, long double high) {
        auto* label = new QLabel(this);
        auto* box = new TDataEdit(this);
        box->SetEditLabel(label);
        box->SetCaption(caption);
        box->SetIntegerOnly(integer);
        box->SetMinVal(low);
        box->SetMaxVal(high);
        box->setMaximumWidth(120);
        return std::make_pair(label, box);
    };
    auto [dataLabel, data] = number("Number of data lines to be read from the file", true, 2,
                                    kMaxCptDataLines);
    auto [headerLabel, header] = number("Number of header lines in file containing cone data",
                                        true, 0, kMaxCptHeaderLines);
    auto [columnsLabel, columns] =
        number("Number of data columns per line to be read from the data file", true,
               kMinCptColumns, kMaxCptColumns);
    auto [uaLabel, ua] = number("Unit conversion factor for stress, Ua", false,
                                -TNumberEntry::kLargest, TNumberEntry::kLargest);
    dataLines_ = data;
    headerLines_ = header;
    columns_ = columns;
    ua_ = ua;
    ua_->SetNumber(1.0);

    auto* form = new QGridLayout;
    form->setColumnStretch(0, 1);
    int row = 0;
    for (auto [label, box] : {std::pair{dataLabel, data}, std::pair{headerLabel, header},
                              std::pair{columnsLabel, columns}, std::pair{uaLabel, ua}}) {
        form->addWidget(label, row, 0);
        form->addWidget(box, row, 1);
        ++row;
    }
    for (const char* note : {"( ksf is required for English units and kPa is used for S.I. units)",
                             "(Ex. Ua=1000 if MPa instead of kPa is used in the field CPT data.)",
                             "( The first two columns are reserved for Depth and  Qc )"})
        form->addWidget(new QLabel(tr(note), this), row++, 0, 1, 2);

    editFile_ = new QPushButton(tr("Edit File"), this);
    const char* graphTexts[3] = {" Graph of Qc versus depth",
                                 " Graph of converted SPT versus depth",
                                 " Graph of converted Su versus depth"};
    auto* graphs = new QVBoxLayout;
    for (int k = 0; k < 3; ++k) {
        graphs_[k] = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                     tr(graphTexts[k]), this);
        graphs_[k]->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
        const auto reading = static_cast<TCptReading>(k);
        connect(graphs_[k], &QPushButton::clicked, this, [this, reading] { Read(reading); });
        graphs->addWidget(graphs_[k]);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addLayout(graphs, 1);
    buttons->addWidget(editFile_, 0, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameLabel);
    layout->addLayout(nameRow);
    layout->addLayout(suggestRow);
    AddConeData(*layout);
    layout->addSpacing(6);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    AddCloseRow(this, layout);

    AskFileName = [this](const QString& current) {
        return QFileDialog::getOpenFileName(this, tr("Name of file for input cone data"), current,
                                            kCptFilter);
    };
    connect(browse_, &QPushButton::clicked, this, [this] {
        const QString chosen = AskFileName(fileName_->text());
        if (chosen.isEmpty()) return;
        fileName_->setText(chosen);
        NameEdited();
    });
    connect(fileName_, &QLineEdit::textEdited, this, &TDlgInputMotion::NameEdited);
    connect(fileName_, &QLineEdit::textChanged, this, [this](const QString& text) {
        editFile_->setEnabled(!text.isEmpty());
        if (!Loading()) OfferReadingSettings(false);
    });
    connect(dataLines_, &QLineEdit::textEdited, this,
            [this] { CountEdited(dataLines_, Project().Data().CptDataLines); });
    connect(headerLines_, &QLineEdit::textEdited, this,
            [this] { CountEdited(headerLines_, Project().Data().CptHeaderLines); });
    connect(columns_, &QLineEdit::textEdited, this,
            [this] { CountEdited(columns_, Project().Data().CptColumns); });
    connect(editFile_, &QPushButton::clicked, this,
            [this] { Main().EditFile(fileName_->text()); });
    editFile_->setEnabled(false);
}

TDlgInputMotion::~TDlgInputMotion() = default;

QPushButton* TDlgInputMotion::GraphButton(TCptReading reading) const {
    return graphs_[static_cast<int>(reading)];
}

int TDlgInputMotion::Count(TDataEdit* box, int fallback) {
    try {
        const long double v = box->Number();
        if (!std::isfinite(v) || v < INT32_MIN || v > INT32_MAX) return fallback;
        return static_cast<int>(std::lround(v));
    } catch (...) {
        return fallback;
    }
}

void TDlgInputMotion::NameEdited() {
    if (Loading()) return;
    if (fileName_->text().toStdString() != Project().Data().CptSourceFile)
        Project().SetModified(true);
}

void TDlgInputMotion::CountEdited(TDataEdit* box, int stored) {
    if (Loading()) return;
    if (Count(box, stored) != stored) Project().SetModified(true);
}

void TDlgInputMotion::LoadControls() {
    const TProgramData& p = Project().Data();
    const bool sounding = !p.CptSoundingName.empty();
    fileName_->setText(QString::fromStdString(sounding ? p.CptSoundingFile : p.CptSourceFile));
    editFile_->setEnabled(!fileName_->text().isEmpty());
    OfferReadingSettings(true);
    ShowConeData();
}

void TDlgInputMotion::StoreControls() {
    TProgramData& p = Project().Data();
    if (ShowsSounding()) return; // the settings of a text file stay as they were
    p.CptSourceFile = fileName_->text().toStdString();
    p.CptDataLines = Count(dataLines_, p.CptDataLines);
    p.CptHeaderLines = Count(headerLines_, p.CptHeaderLines);
    p.CptColumns = Count(columns_, p.CptColumns);
}

// Each box is checked as on leaving it; the first refusal stops the reading.
bool TDlgInputMotion::EntriesValid() {
    if (ShowsSounding()) return true; // nothing is read from a file
    for (TDataEdit* box : {dataLines_, headerLines_, columns_, ua_})
        if (!box->ValidateEntry()) return false;
    return true;
}

bool TDlgInputMotion::Read(TCptReading reading) {
    if (!EntriesValid()) return false;
    TProject& project = Project();
    TCptRequest request;
    request.Path = fileName_->text().toStdString();
    request.DataLines = Count(dataLines_, 0);
    request.HeaderLines = Count(headerLines_, 0);
    request.Columns = Count(columns_, 0);
    try {
        request.Ua = static_cast<double>(ua_->Number());
    } catch (...) {
        return false;
    }
    request.UnitSystem = project.Data().UnitSystem;
    request.Reading = reading;

    // The project's own companion file is in the engine's layout: its points
    // are the cone data held, not a field file to read again.
    // Nor are the points of an imported sounding.
    const bool companion =
        ShowsSounding() || (request.Path == ChangeFileExt(project.Data().DataFileName, ".cpt") &&
                            !project.Data().Untitled());
    const TCptReadResult result =
        companion ? HeldConeData(project, reading) : ReadCptFile(request);
    if (!result.Ok) {
        Messages().Error(result.Message);
        return false;
    }
    TGraphPlot& plot = reading == TCptReading::ConeResistance ? project.MotionInput : *converted_;
    FillCptPlot(plot, result.Points, reading, request.UnitSystem);
    if (reading == TCptReading::ConeResistance && !companion) {
        project.Data().CptPointCount = static_cast<int>(result.Points.size());
        project.Data().CptPorePressure.clear(); // the new points carry none
        project.Data().CptSoundingFile.clear();
        project.Data().CptSoundingName.clear();
        project.Data().CptFileName.clear();
        project.Data().CptSourceFile = request.Path;
        project.SetModified(true); // the CPT companion file changes at the next save
    }
    ShowConeData();
    plot.Show();
    return true;
}

} // namespace quvex

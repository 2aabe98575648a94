#include "compmeth.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

#include "DataEdit.hpp"
#include "DialogParts.hpp"
#include "MessageService.hpp"
#include "Main.hpp"
#include "PileRules.hpp"

namespace quvex {
namespace {

enum : int { kFhwa = 1, kUsace = 2, kApi = 4, kIcpMtd = 7 };
static_assert(kMethodCount == 10, "the name tables below list methods 1 to 10");

// Method names by method number; the governing choices carry the mark of
// their curve shape and an access key.
const char* const kGoverningNames[kMethodCount + 1] = {
    "",
    "FHWA (F&ederal Highway Administration) (*)",
    "&USACE (U.S. Army Corps of Engineers) (*)",
    "Revised &Lambda (*)",
    "&API RP 2A (American Petroleum Institute) (**)",
    "Load-transfer Units &specified by User (*)",
    "&NGI (Norwegian Geotechnical Institute) (**)",
    "&ICP/MTD (Imperial College of London) (**)",
    "Fug&ro (Offshore Driven Piles in Sand) (**)",
    "UWA (Uni&versity of Western Australia) (**)",
    "Unified CPT-based Method (2022) (***)",
};
const char* const kSelectedNames[kMethodCount + 1] = {
    "",
    "FHWA (Federal Highway Administration)",
    "USACE (U.S. Army Corps of Engineers)",
    "Revised Lambda",
    "API RP 2A (American Petroleum Institute)",
    "Load-transfer Units specified by User",
    "NGI (Norwegian Geotechnical Institute)",
    "ICP/MTD (Imperial College of London)",
    "Fugro (Offshore Driven Piles in Sand)",
    "UWA (University of Western Australia)",
    "Unified CPT-based Method (2022)",
};

// The sensitivity factors as the entry shows them: one value, or one per
// layer from the top, separated by blanks.
QString FactorsText(const std::vector<double>& factors) {
    QStringList words;
    for (double f : factors)
        words << QString::number(f, 'g', 6);
    return words.join(QLatin1Char(' '));
}

} // namespace

std::optional<std::vector<double>> ParseSensitivityFactors(const QString& text, int layers) {
    std::vector<double> factors;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("[\\s,;]+")),
                                          Qt::SkipEmptyParts)) {
        bool ok = false;
        const double f = word.toDouble(&ok);
        if (!ok || !(f >= 0.1 && f <= 1.0)) return std::nullopt;
        factors.push_back(f);
    }
    if (factors.size() != 1 && factors.size() != static_cast<std::size_t>(layers))
        return std::nullopt;
    return factors;
}

TfrmWaterDepth::TfrmWaterDepth(TMainForm& main) : TDataDialog(main) {
    setWindowTitle(tr("Computation Methods"));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    layout->addWidget(pages_);

    // ---- page 1: the governing method
    auto* settlement = new QWidget;
    auto* settlementLayout = new QVBoxLayout(settlement);
    auto* transfers = new QGroupBox(tr("Method for Unit Load Transfers"), settlement);
    auto* transfersLayout = new QVBoxLayout(transfers);
    transfersLayout->addWidget(new QLabel(tr("(and shape of Load-Transfer Curves)"), transfers));
    auto* governingGroup = new QButtonGroup(this);
    for (int m = 1; m <= kMethodCount; ++m) {
        governing_[m] = new QRadioButton(tr(kGoverningNames[m]), transfers);
        governingGroup->addButton(governing_[m], m);
        transfersLayout->addWidget(governing_[m]);
        // Choosing a governing method selects it for the capacities too.
        connect(governing_[m], &QRadioButton::clicked, this, [this, m] {
            selected_[m]->setChecked(true);
        });
    }
    transfersLayout->addSpacing(6);
    transfersLayout->addWidget(new QLabel(tr("Notes on shape of load-transfer curves:"), transfers));
    transfersLayout->addWidget(new QLabel(tr("(*) Uses Reese/Skempton/Mosher curves"), transfers));
    transfersLayout->addWidget(new QLabel(tr("(**) Uses API RP 2A Curves"), transfers));
    transfersLayout->addWidget(
        new QLabel(tr("(***) Uses unified CPT-based curves in sand, API RP 2A Curves in clay"),
                   transfers));
    settlementLayout->addWidget(transfers);

    auto* factors = new QGroupBox(tr("Factors for t-z and Q-w Curves"), settlement);
    auto* factorsLayout = new QVBoxLayout(factors);
    unfactored_ = new QRadioButton(tr("Use Unfactored Unit Side Friction and Unit Tip Resistance"),
                                   factors);
    reduced_ = new QRadioButton(tr("Use Reduced Unit Side Friction and Unit Tip Resistance"),
                                factors);
    factorsLayout->addWidget(unfactored_);
    factorsLayout->addWidget(reduced_);
    settlementLayout->addWidget(factors);
    settlementLayout->addStretch();
    pages_->addTab(settlement, tr("Method for Load Settlement"));

    // ---- page 2: the methods computed and their options
    auto* capacity = new QWidget;
    auto* capacityLayout = new QVBoxLayout(capacity);
    auto* methods = new QGroupBox(tr("Computation Methods for Pile Capacity"), capacity);
    auto* methodsLayout = new QGridLayout(methods);
    methodsLayout->addWidget(new QLabel(tr("Select one or more method(s)"), methods), 0, 0, 1, 2);
    for (int m = 1; m <= kMethodCount; ++m) {
        selected_[m] = new QCheckBox(tr(kSelectedNames[m]), methods);
        ls_[m] = new QLabel(QStringLiteral("LS"), methods);
        QFont bold = ls_[m]->font();
        bold.setBold(true);
        ls_[m]->setFont(bold);
        ls_[m]->setToolTip(tr("Method for Unit Load Transfers"));
        // The label keeps its place while hidden, so the boxes do not move.
        QSizePolicy keep = ls_[m]->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        ls_[m]->setSizePolicy(keep);
        methodsLayout->addWidget(selected_[m], m, 0);
        methodsLayout->addWidget(ls_[m], m, 1);
    }
    selectAll_ = new QPushButton(tr("Select All"), methods);
    clear_ = new QPushButton(tr("Clear Selections"), methods);
    auto* methodButtons = new QHBoxLayout;
    methodButtons->addWidget(selectAll_);
    methodButtons->addWidget(clear_);
    methodButtons->addStretch();
    methodsLayout->addLayout(methodButtons, kMethodCount + 1, 0, 1, 2);
    methodsLayout->setColumnStretch(0, 1);
    methodsLayout->setRowStretch(kMethodCount + 2, 1); // spare room goes below the buttons
    connect(selectAll_, &QPushButton::clicked, this, [this] {
        for (int m = 1; m <= kMethodCount; ++m)
            selected_[m]->setChecked(true);
    });
    connect(clear_, &QPushButton::clicked, this, [this] {
        for (int m = 1; m <= kMethodCount; ++m)
            selected_[m]->setChecked(false);
        selected_[Governing()]->setChecked(true);
    });

    auto* options = new QWidget(capacity);
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->setContentsMargins(0, 0, 0, 0);

    auto* critical = new QGroupBox(tr("Critical Depth Method for Sand"), options);
    auto* criticalLayout = new QGridLayout(critical);
    critical_[0] = new QRadioButton(tr("Original Recommendations "), critical);
    critical_[1] = new QRadioButton(tr("At Effective Stress Reaching 3,500 psf (185 kPa)"), critical);
    critical_[2] = new QRadioButton(tr("At User-Specified Critical Depth"), critical);
    auto depth = MakeEntry(critical, QString(), "L2"); // " (ft)" or " (m)"
    criticalDepth_ = depth.Edit;
    criticalDepth_->SetMinVal(0);
    criticalDepth_->setMaximumWidth(90);
    densityNote_ = new QLabel(tr("(10 to 20 Pile Diameter based on the Density)"), critical);
    criticalLayout->addWidget(critical_[0], 0, 0, 1, 3);
    criticalLayout->addWidget(critical_[1], 1, 0, 1, 3);
    criticalLayout->addWidget(critical_[2], 2, 0);
    criticalLayout->addWidget(criticalDepth_, 2, 1);
    criticalLayout->addWidget(depth.Label, 2, 2);
    criticalLayout->addWidget(densityNote_, 3, 0, 1, 3);
    criticalLayout->setColumnStretch(2, 1);
    optionsLayout->addWidget(critical);

    auto* clay = new QGroupBox(options);
    auto* clayLayout = new QVBoxLayout(clay);
    drained_ = new QRadioButton(tr("Use Drained Condition for Clay"), clay);
    undrained_ = new QRadioButton(tr("Use Undrained Condition for Clay"), clay);
    clayLayout->addWidget(drained_);
    clayLayout->addWidget(undrained_);
    optionsLayout->addWidget(clay);

    auto* loading = new QGroupBox(tr("Type of Loading"), options);
    auto* loadingLayout = new QGridLayout(loading);
    compression_ = new QRadioButton(tr("Co&mpression"), loading);
    tension_ = new QRadioButton(tr("Te&nsion"), loading);
    auto factor = MakeEntry(loading, tr("&Reduction factor for tension loading"), "");
    tensionFactor_ = factor.Edit;
    tensionFactor_->SetValueRange(checks::Field::TensionReductionFactor);
    tensionFactor_->SetMinVal(0.001);
    tensionFactor_->SetMaxVal(10.0);
    tensionFactor_->setMaximumWidth(90);
    tensionNote_ = new QLabel(tr("(applied to the API RP 2A, FHWA, revised Lambda and user-specified unit values)"), loading);
    loadingLayout->addWidget(compression_, 0, 0);
    loadingLayout->addWidget(tension_, 0, 1);
    loadingLayout->addWidget(factor.Label, 1, 0, 1, 2);
    loadingLayout->addWidget(tensionFactor_, 1, 2);
    loadingLayout->addWidget(tensionNote_, 2, 0, 1, 3);
    loadingLayout->setColumnStretch(1, 1);
    optionsLayout->addWidget(loading);
    optionsLayout->addWidget(BuildUnifiedOptions(options));
    optionsLayout->addStretch();

    auto* capacityRow = new QHBoxLayout;
    capacityRow->addWidget(methods, 1);
    capacityRow->addWidget(options, 1);
    capacityLayout->addLayout(capacityRow);
    pages_->addTab(capacity, tr("Method for Pile Capacity"));

    // The enabling rules follow every click on a control of the dialog.
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        connect(b, &QAbstractButton::clicked, this, &TfrmWaterDepth::UpdateControls);
    AddCloseRow(this, layout);
    WatchEdits();
}

QGroupBox* TfrmWaterDepth::BuildUnifiedOptions(QWidget* parent) {
    unified_ = new QGroupBox(tr("Unified CPT-based Method"), parent);
    auto* grid = new QGridLayout(unified_);
    plugRatioGiven_ = new QCheckBox(tr("&Plug length ratio given (else from the inner diameter)"),
                                    unified_);
    plugRatio_ = MakeEntry(unified_, QString(), "").Edit;
    plugRatio_->SetMinVal(0.0);
    plugRatio_->SetMaxVal(1.0);
    auto angle = MakeEntry(unified_, tr("Interface friction angle (degrees)"), "");
    frictionAngle_ = angle.Edit;
    frictionAngle_->SetMinVal(5.0);
    frictionAngle_->SetMaxVal(45.0);
    averageD_ = new QRadioButton(tr("Base qp averaged over 1.5 D"), unified_);
    averageDeq_ = new QRadioButton(tr("over 1.5 D(eq) = 1.5 D\u221AAre"), unified_);
    auto* averaging = new QButtonGroup(unified_);
    averaging->addButton(averageD_);
    averaging->addButton(averageDeq_);
    sensitivity_ = new QLineEdit(unified_);
    sensitivity_->setToolTip(
        tr("One value for every clay layer, or one per layer from the top, from 0.1 to 1"));
    for (TDataEdit* e : {plugRatio_, frictionAngle_})
        e->setMaximumWidth(90);
    grid->addWidget(plugRatioGiven_, 0, 0);
    grid->addWidget(plugRatio_, 0, 1);
    grid->addWidget(angle.Label, 1, 0);
    grid->addWidget(frictionAngle_, 1, 1);
    grid->addWidget(averageD_, 2, 0);
    grid->addWidget(averageDeq_, 2, 1);
    grid->addWidget(new QLabel(tr("Clay sensitivity Fst (one, or one per layer)"), unified_), 3,
                    0);
    grid->addWidget(sensitivity_, 3, 1);
    return unified_;
}

int TfrmWaterDepth::Governing() const {
    for (int m = 1; m <= kMethodCount; ++m)
        if (governing_[m]->isChecked()) return m;
    return kApi;
}

void TfrmWaterDepth::UpdateControls() {
    const int governing = Governing();
    selected_[governing]->setChecked(true);
    for (int m = 1; m <= kMethodCount; ++m)
        ls_[m]->setVisible(m == governing);
    const bool usace = selected_[kUsace]->isChecked();
    for (QRadioButton* b : critical_)
        b->setEnabled(usace);
    densityNote_->setEnabled(usace);
    criticalDepth_->setEnabled(usace && critical_[2]->isChecked());
    const bool icp = selected_[kIcpMtd]->isChecked() && selected_[kIcpMtd]->isEnabled();
    drained_->setEnabled(icp);
    undrained_->setEnabled(icp);
    const bool factorOn = tension_->isChecked() && selected_[kApi]->isChecked();
    tensionFactor_->setEnabled(factorOn);
    tensionNote_->setEnabled(factorOn);
    unified_->setEnabled(selected_[kUnifiedMethod]->isChecked());
    plugRatio_->setEnabled(plugRatioGiven_->isChecked());
}

void TfrmWaterDepth::StoreUnifiedOptions(TProgramData& p) {
    p.UnifiedPlugRatioGiven = plugRatioGiven_->isChecked() ? 1 : 0;
    p.UnifiedPlugRatio = std::clamp(EntryNumber(plugRatio_, p.UnifiedPlugRatio), 0.0, 1.0);
    p.UnifiedFrictionAngle =
        std::clamp(EntryNumber(frictionAngle_, p.UnifiedFrictionAngle), 5.0, 45.0);
    p.UnifiedBaseAveraging = averageDeq_->isChecked() ? 2 : 1;
    if (auto factors = ParseSensitivityFactors(sensitivity_->text(), Project().LayerCount()))
        p.UnifiedSensitivity = std::move(*factors);
}

bool TfrmWaterDepth::ControlsValid() {
    // Checked while the method is chosen; otherwise an unusable list keeps
    // the factors held.
    if (!selected_[kUnifiedMethod]->isChecked() ||
        ParseSensitivityFactors(sensitivity_->text(), Project().LayerCount()))
        return true;
    // The window stays open with the list to correct; nothing is stored.
    pages_->setCurrentIndex(1);
    sensitivity_->setFocus();
    Messages().Information("The clay sensitivity factors \"" + sensitivity_->text().toStdString() +
                           "\" cannot be used: give one value, or one value per layer (" +
                           std::to_string(Project().LayerCount()) + "), each from 0.1 to 1.");
    return false;
}

void TfrmWaterDepth::LoadControls() {
    const TProgramData& p = Project().Data();
    const int method = p.Method >= 1 && p.Method <= kMethodCount ? p.Method : kApi;
    governing_[method]->setChecked(true);
    for (int m = 1; m <= kMethodCount; ++m)
        selected_[m]->setChecked(p.MethodSelected[static_cast<std::size_t>(m)]);
    (p.ReducedResistance == 1 ? reduced_ : unfactored_)->setChecked(true);
    (p.Tension() ? tension_ : compression_)->setChecked(true);
    ShowNumber(tensionFactor_, p.TensionReductionFactor, p.UnitSystem);
    (p.ClayDrained == 1 ? drained_ : undrained_)->setChecked(true);
    critical_[static_cast<std::size_t>(p.CriticalDepthOption >= 0 && p.CriticalDepthOption <= 2
                                           ? p.CriticalDepthOption
                                           : 0)]
        ->setChecked(true);
    ShowNumber(criticalDepth_, p.CriticalDepth, p.UnitSystem);
    plugRatioGiven_->setChecked(p.UnifiedPlugRatioGiven == 1);
    ShowNumber(plugRatio_, p.UnifiedPlugRatio, p.UnitSystem);
    ShowNumber(frictionAngle_, p.UnifiedFrictionAngle, p.UnitSystem);
    (p.UnifiedBaseAveraging == 2 ? averageDeq_ : averageD_)->setChecked(true);
    sensitivity_->setText(FactorsText(p.UnifiedSensitivity));
    UpdateControls();
}

void TfrmWaterDepth::StoreControls() {
    TProgramData& p = Project().Data();
    p.Method = Governing();
    // The taper angle is used by FHWA governing only.
    if (p.Method > 1) p.TaperAngle = 0;
    // The user's unit value columns show under method 5 only; open table
    // windows are rebuilt only when that changes.
    if (Project().tblDataSand().Column(6).Visible != (p.Method == 5)) Main().UpdateTableColumns();
    for (int m = 1; m <= kMethodCount; ++m)
        p.MethodSelected[static_cast<std::size_t>(m)] = selected_[m]->isChecked();
    if (tension_->isChecked()) {
        p.LoadDirection = 1;
        p.TensionReductionFactor = EntryNumber(tensionFactor_, p.TensionReductionFactor);
    } else {
        p.LoadDirection = 0;
        p.TensionReductionFactor = 1.0;
    }
    p.ClayDrained = drained_->isChecked() ? 1 : 0;
    p.ReducedResistance = reduced_->isChecked() ? 1 : 0;
    for (int option = 0; option < 3; ++option)
        if (critical_[static_cast<std::size_t>(option)]->isChecked()) p.CriticalDepthOption = option;
    p.CriticalDepth = EntryNumber(criticalDepth_, p.CriticalDepth);
    StoreUnifiedOptions(p);
    if (!SiltKept(p.MethodSelected) && SiltToSand(Project()) > 0) Project().SetModified(true);
    // The material dialog shows the taper angle and the FHWA rule just stored.
    if (TDataDialog* material = Main().OpenDialog(TDialogKind::Material)) material->Load();
}

} // namespace quvex

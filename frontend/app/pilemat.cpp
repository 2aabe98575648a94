#include "pilemat.hpp"

#include <QPalette>

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DataEdit.hpp"
#include "DialogParts.hpp"
#include "Main.hpp"
#include "PileRules.hpp"

namespace quvex {
namespace {

const char* const kTypeNames[8] = {
    "",
    "&Steel pipe piles and non-tapered portion of monotube piles",
    "T&imber piles",
    "&Precast concrete piles",
    "&Raymond step-taper piles",
    "Raymond &Uniform taper piles",
    "H-Pi&les/Steel Piles",
    "Tapered portion of &Monotube piles",
};

// A radio pair indented under the pile type it belongs to.
QWidget* Indented(QWidget* parent, QRadioButton* a, QRadioButton* b) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(24, 0, 0, 0);
    row->addWidget(a);
    row->addWidget(b);
    row->addStretch();
    auto* group = new QButtonGroup(box);
    group->addButton(a);
    group->addButton(b);
    return box;
}

} // namespace

TfrmMaterial::TfrmMaterial(TMainForm& main) : TDataDialog(main) {
    setWindowTitle(tr("Pile Material"));
    auto* layout = new QVBoxLayout(this);

    auto* typeBox = new QGroupBox(tr("Select Pile Type"), this);
    auto* typeLayout = new QVBoxLayout(typeBox);
    auto* typeGroup = new QButtonGroup(this);
    concreteCircular_ = new QRadioButton(tr("Circular/Tubular"));
    concreteSquare_ = new QRadioButton(tr("Square/Rectangular/Orthogonal"));
    openEnd_ = new QRadioButton(tr("Open-Ended Pile"));
    closedEnd_ = new QRadioButton(tr("Close-Ended Pile"));
    for (int t = 1; t <= 7; ++t) {
        types_[t] = new QRadioButton(tr(kTypeNames[t]), typeBox);
        typeGroup->addButton(types_[t], t);
        typeLayout->addWidget(types_[t]);
        if (t == ptSteelPipe) typeLayout->addWidget(Indented(typeBox, openEnd_, closedEnd_));
        if (t == ptConcrete)
            typeLayout->addWidget(Indented(typeBox, concreteCircular_, concreteSquare_));
    }
    auto taper = MakeEntry(typeBox, tr("&Angle of taper for a tapered pile "), "degrees");
    taper_ = taper.Edit;
    taper_->SetValueRange(checks::Field::TaperAngle);
    taper_->SetMinVal(0);
    taper_->SetMaxVal(89);
    taper_->setMaximumWidth(100);
    taperNote_ = new QLabel(tr("( Only used by the FHWA Method for Pile Capacity)"), typeBox);
    auto* taperRow = new QHBoxLayout;
    taperRow->addWidget(taper.Label);
    taperRow->addWidget(taper_);
    taperRow->addStretch();
    typeLayout->addSpacing(4);
    typeLayout->addLayout(taperRow);
    typeLayout->addWidget(taperNote_);
    layout->addWidget(typeBox);

    auto* stiffness = new QGroupBox(tr("Data for Axial Stiffness"), this);
    auto* grid = new QGridLayout(stiffness);
    auto modulus = MakeEntry(stiffness, tr("Modulus of &Elasticity, E"), "F/L²");
    modulus_ = modulus.Edit;
    modulus_->SetMinVal(0);
    grid->addWidget(modulus.Label, 0, 0);
    grid->addWidget(modulus_, 0, 1);
    grid->addWidget(
        new QLabel(tr("(These entries are only used for computations of elastic deformation)"),
                   stiffness),
        1, 0, 1, 3);
    auto* areaTitle = new QLabel(tr("Cross Section Area"), stiffness);
    QFont bold = areaTitle->font();
    bold.setBold(true);
    areaTitle->setFont(bold);
    grid->addWidget(areaTitle, 2, 0, 1, 3);
    auto* areaGroup = new QButtonGroup(this);
    area_[0] = new QRadioButton(tr("Calculate from Pile Section"), stiffness);
    area_[1] = new QRadioButton(tr("Constant Cross Section Area"), stiffness);
    area_[2] = new QRadioButton(tr("Non-constant Cross Section Area"), stiffness);
    for (int a = 0; a < 3; ++a)
        areaGroup->addButton(area_[static_cast<std::size_t>(a)], a);
    auto computed = MakeEntry(stiffness, QString(), "L²");
    computedArea_ = computed.Edit;
    computedArea_->setReadOnly(true);
    computedArea_->setFocusPolicy(Qt::NoFocus);
    // A computed value: shown on the window's own colour, not as a box to type in.
    QPalette shown = computedArea_->palette();
    shown.setColor(QPalette::Base, shown.color(QPalette::Window));
    computedArea_->setPalette(shown);
    auto constant = MakeEntry(stiffness, QString(), "L²");
    constantArea_ = constant.Edit;
    constantArea_->SetValueRange(checks::Field::ConstantArea);
    constantArea_->SetMinVal(0);
    data_ = new QPushButton(tr("Area Table..."), stiffness);
    grid->addWidget(area_[0], 3, 0);
    grid->addWidget(computedArea_, 3, 1);
    grid->addWidget(computed.Label, 3, 2);
    grid->addWidget(area_[1], 4, 0);
    grid->addWidget(constantArea_, 4, 1);
    grid->addWidget(constant.Label, 4, 2);
    grid->addWidget(area_[2], 5, 0);
    grid->addWidget(data_, 5, 1);
    grid->addWidget(new QLabel(tr("(enter the area as a function of depth.)"), stiffness), 6, 0,
                    1, 3);
    grid->setColumnStretch(2, 1);
    layout->addWidget(stiffness);


    // A material chosen while the modulus is 0 gets a typical modulus.
    connect(typeGroup, &QButtonGroup::idClicked, this, [this](int type) {
        long double e = -1;
        try {
            e = modulus_->Number();
        } catch (...) {
            return; // an entry being corrected is left alone
        }
        const double typical = TypicalModulus(type, Project().Data().UnitSystem);
        if (e == 0 && typical > 0) modulus_->SetNumber(typical);
    });
    connect(data_, &QPushButton::clicked, this, [this] { Project().Sectionaldata().ShowWindow(); });
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (b->isCheckable())
            connect(b, &QAbstractButton::clicked, this, &TfrmMaterial::UpdateControls);
    AddCloseRow(this, layout);
    WatchEdits();
}

int TfrmMaterial::PileType() const {
    for (int t = 1; t <= 7; ++t)
        if (types_[t]->isChecked()) return t;
    return ptSteelPipe;
}

int TfrmMaterial::AreaOption() const {
    for (int a = 0; a < 3; ++a)
        if (area_[static_cast<std::size_t>(a)]->isChecked()) return a;
    return 0;
}

void TfrmMaterial::UpdateControls() {
    const TProgramData& p = Project().Data();
    const int type = PileType();
    const bool taper = TaperOffered(type, p.MethodSelected[1]);
    taper_->setEnabled(taper);
    taperNote_->setEnabled(taper);
    openEnd_->setEnabled(type == ptSteelPipe);
    closedEnd_->setEnabled(type == ptSteelPipe);
    concreteCircular_->setEnabled(type == ptConcrete);
    concreteSquare_->setEnabled(type == ptConcrete);
    constantArea_->setEnabled(area_[1]->isChecked());
    data_->setEnabled(area_[2]->isChecked());
    const bool circular = CircularSectionOf(type, concreteCircular_->isChecked());
    const double area = SectionArea(type, circular, p.OuterDiameter, p.InnerDiameter, p.TipArea,
                                    p.UnitSystem);
    computedArea_->SetUnits(p.UnitSystem);
    computedArea_->setText(QString::number(area, 'g', 6));
}

void TfrmMaterial::LoadControls() {
    const TProgramData& p = Project().Data();
    const int type = p.MaterialType >= 1 && p.MaterialType <= 7 ? p.MaterialType : ptSteelPipe;
    types_[type]->setChecked(true);
    (p.ClosedEnd ? closedEnd_ : openEnd_)->setChecked(true);
    (p.CircularSection ? concreteCircular_ : concreteSquare_)->setChecked(true);
    area_[static_cast<std::size_t>(p.AreaOption >= 0 && p.AreaOption <= 2 ? p.AreaOption : 0)]
        ->setChecked(true);
    ShowNumber(taper_, p.TaperAngle, p.UnitSystem);
    ShowNumber(modulus_, p.ElasticModulus, p.UnitSystem);
    ShowNumber(constantArea_, p.ConstantArea, p.UnitSystem);
    UpdateControls();
    if (!taper_->isEnabled()) taper_->SetNumber(0);
    if (!constantArea_->isEnabled()) constantArea_->SetNumber(0);
}

void TfrmMaterial::StoreControls() {
    TProgramData& p = Project().Data();
    const int type = PileType();
    p.MaterialType = type;
    p.CircularSection = CircularSectionOf(type, concreteCircular_->isChecked());
    if (type == ptSteelPipe) p.ClosedEnd = closedEnd_->isChecked();
    // A taper angle the dialog does not offer (FHWA not selected, or a pile
    // type without taper) is stored as 0.
    p.TaperAngle = taper_->isEnabled() ? EntryNumber(taper_, p.TaperAngle) : 0;
    if (!p.MethodSelected[1]) p.TaperAngle = 0;
    p.ElasticModulus = EntryNumber(modulus_, p.ElasticModulus);
    p.AreaOption = AreaOption();
    // The engine takes any constant area over the computed one, so a value
    // left in the box after another choice must not reach the project.
    p.ConstantArea = constantArea_->isEnabled() ? EntryNumber(constantArea_, p.ConstantArea) : 0;
}

} // namespace quvex

#include "cpilepro.hpp"

#include <cmath>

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
#include "PileSketch.hpp"

namespace quvex {

TfrmShaftpeneta::TfrmShaftpeneta(TMainForm& main) : TDataDialog(main) {
    setWindowTitle(tr("Circular Pile Properties"));
    auto* layout = new QHBoxLayout(this);
    sketch_ = new TPileSketch(true, this);
    layout->addWidget(sketch_);

    auto* right = new QVBoxLayout;
    auto* grid = new QGridLayout;
    const std::pair<const char*, const char*> kEntries[7] = {
        {"&Pile Stickup Length, PSL", "L2"},
        {"O&uter Diameter, OD", "L1"},
        {"&Inner Diameter, ID", "L1"},
        {"Total &Length, TL", "L2"},
        {"Lowe&r End Section Length, ESL", "L2"},
        {"Inner &Diameter of Lower-End Section, EID", "L1"},
        {"&Zero-Friction Length from Ground, ZFL", "L2"},
    };
    AddSectionEntries(this, grid, kEntries, entries_);
    CheckStickup(StickupEdit());
    CheckTotalAgainstStickup(
        TotalLengthEdit(), StickupEdit(), [this] { return Project().Data().TotalLength; },
        [this] { return Project().Data().UnitSystem; });
    SetRanges();
    right->addLayout(grid);
    note_ = new QLabel(tr("(Note: leave values of end section as zero if none is present)"), this);
    right->addWidget(note_);

    plugGroup_ = new QGroupBox(tr("Plugged / Unplugged Conditions "), this);
    auto* plugLayout = new QVBoxLayout(plugGroup_);
    plug_[0] = new QRadioButton(tr("Internal Pile Plug Calculated by Program"), plugGroup_);
    plug_[1] = new QRadioButton(tr("Plugged for open-ended pile"), plugGroup_);
    plug_[2] = new QRadioButton(tr("Unplugged for open-ended pile"), plugGroup_);
    for (QRadioButton* b : plug_)
        plugLayout->addWidget(b);
    // The group keeps its place while hidden, so the dialog does not jump.
    QSizePolicy keep = plugGroup_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    plugGroup_->setSizePolicy(keep);
    right->addWidget(plugGroup_);
    right->addStretch();

    AddCloseRow(this, right);
    layout->addLayout(right, 1);

    connect(sketch_, &TPileSketch::dimensionClicked, this, [this](int d) {
        static constexpr int kEntryOf[TPileSketch::dmCount] = {0, 1, 2, 3, 4, 5, 6};
        TDataEdit* e = entries_[static_cast<std::size_t>(kEntryOf[d])];
        if (e->isEnabled()) {
            e->setFocus(Qt::MouseFocusReason);
            e->selectAll();
        }
    });
    WatchEdits();
    // The diameters reach the project as they are typed, so that the area
    // computed from them follows at once.
    for (TDataEdit* e : {OuterDiameterEdit(), InnerDiameterEdit()})
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (Loading()) return;
            double od = 0, id = 0;
            try {
                od = static_cast<double>(OuterDiameterEdit()->Number());
                id = InnerDiameterEdit()->isEnabled()
                         ? static_cast<double>(InnerDiameterEdit()->Number())
                         : 0.0;
            } catch (...) {
                return; // an entry being typed that is not yet a number
            }
            if (!std::isfinite(od) || !std::isfinite(id) || od < 0 || id < 0) return;
            // A pair the entries will refuse never reaches the project.
            if (checks::insideDiameterRefusal(id, od)) return;
            Project().Data().OuterDiameter = od;
            Project().Data().InnerDiameter = id;
            Main().SectionChanged();
        });
}

void TfrmShaftpeneta::SetRanges() {
    using F = checks::Field;
    OuterDiameterEdit()->SetValueRange(F::OuterDiameter);
    InnerDiameterEdit()->SetValueRange(F::InnerDiameter);
    EndSectionLengthEdit()->SetValueRange(F::EndSectionLength);
    EndSectionDiameterEdit()->SetValueRange(F::EndSectionInnerDiameter);
    ZeroFrictionEdit()->SetValueRange(F::ZeroFrictionLength);
    // The inside diameters stay below the outside diameter shown beside them.
    const auto belowOutside = [this](double inside) {
        return checks::insideDiameterRefusal(
            inside, EntryNumber(OuterDiameterEdit(), Project().Data().OuterDiameter));
    };
    InnerDiameterEdit()->SetValueRule(belowOutside);
    EndSectionDiameterEdit()->SetValueRule([this, belowOutside](double inside) {
        const double length = EntryNumber(EndSectionLengthEdit(), 0.0);
        return length > 0 ? belowOutside(inside) : std::nullopt;
    });
}

void TfrmShaftpeneta::LoadControls() {
    const TProgramData& p = Project().Data();
    const double values[7] = {p.StickupLength,      p.OuterDiameter,
                              p.InnerDiameter,      p.TotalLength,
                              p.EndSectionLength,   p.EndSectionInnerDiameter,
                              p.ZeroFrictionLength};
    for (int i = 0; i < 7; ++i)
        ShowNumber(entries_[static_cast<std::size_t>(i)], values[i], p.UnitSystem);
    const TCircularOffer offer = CircularOffer(p.MaterialType, p.ClosedEnd);
    InnerDiameterEdit()->setEnabled(offer.InnerDiameter);
    note_->setEnabled(offer.InnerDiameter);
    sketch_->SetInnerShown(offer.InnerDiameter);
    EndSectionLengthEdit()->setEnabled(offer.EndSection);
    EndSectionDiameterEdit()->setEnabled(offer.EndSection);
    if (!offer.InnerDiameter)
        for (TDataEdit* e : {InnerDiameterEdit(), EndSectionLengthEdit(), EndSectionDiameterEdit()})
            e->SetNumber(0);
    plugGroup_->setVisible(offer.PlugGroup);
    plug_[static_cast<std::size_t>(p.PlugCondition >= 0 && p.PlugCondition <= 2 ? p.PlugCondition
                                                                                : 0)]
        ->setChecked(true);
}

void TfrmShaftpeneta::StoreControls() {
    TProgramData& p = Project().Data();
    double* fields[7] = {&p.StickupLength,    &p.OuterDiameter,
                         &p.InnerDiameter,    &p.TotalLength,
                         &p.EndSectionLength, &p.EndSectionInnerDiameter,
                         &p.ZeroFrictionLength};
    for (int i = 0; i < 7; ++i)
        *fields[i] = EntryNumber(entries_[static_cast<std::size_t>(i)], *fields[i]);
    if (p.StickupLength < 0) p.StickupLength = 0;
    for (int c = 0; c < 3; ++c)
        if (plug_[static_cast<std::size_t>(c)]->isChecked()) p.PlugCondition = c;
}

} // namespace quvex

#include "nPilePro.hpp"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "DataEdit.hpp"
#include "DialogParts.hpp"
#include "Main.hpp"
#include "PileSketch.hpp"

namespace quvex {

TfrmNCsection::TfrmNCsection(TMainForm& main) : TDataDialog(main) {
    setWindowTitle(tr("Noncircular Pile Properties"));
    auto* layout = new QHBoxLayout(this);
    sketch_ = new TPileSketch(false, this);
    layout->addWidget(sketch_);

    auto* right = new QVBoxLayout;
    auto* grid = new QGridLayout;
    const std::pair<const char*, const char*> kEntries[5] = {
        {"&Pile Stickup Length, PSL", "L2"},
        {"P&erimeter for Noncircular Section", "L1"},
        {"Tip &Area for Noncircular Section", "L²"},
        {"Total &Length, TL", "L2"},
        {"&Zero-Friction Length from Ground, ZFL", "L2"},
    };
    AddSectionEntries(this, grid, kEntries, entries_);
    PerimeterEdit()->SetValueRange(checks::Field::Perimeter);
    TipAreaEdit()->SetValueRange(checks::Field::TipArea);
    ZeroFrictionEdit()->SetValueRange(checks::Field::ZeroFrictionLength);
    CheckStickup(StickupEdit());
    CheckTotalAgainstStickup(
        TotalLengthEdit(), StickupEdit(), [this] { return Project().Data().TotalLength; },
        [this] { return Project().Data().UnitSystem; });
    right->addLayout(grid);

    auto* examples = new QGroupBox(this);
    auto* examplesLayout = new QVBoxLayout(examples);
    for (const char* line : {"Examples:", "P = 2(L1+L2)", "A = L1x L2",
                             "A = 2(L1xW1) + (L2 - 2xW1) x W2"})
        examplesLayout->addWidget(new QLabel(tr(line), examples));
    right->addWidget(examples);
    right->addStretch();

    AddCloseRow(this, right);
    layout->addLayout(right, 1);

    connect(sketch_, &TPileSketch::dimensionClicked, this, [this](int d) {
        TDataEdit* e = d == TPileSketch::dmPSL   ? StickupEdit()
                       : d == TPileSketch::dmTL  ? TotalLengthEdit()
                       : d == TPileSketch::dmZFL ? ZeroFrictionEdit()
                                                 : nullptr;
        if (e != nullptr) {
            e->setFocus(Qt::MouseFocusReason);
            e->selectAll();
        }
    });
    WatchEdits();
}

void TfrmNCsection::LoadControls() {
    const TProgramData& p = Project().Data();
    const double values[5] = {p.StickupLength, p.Perimeter, p.TipArea, p.TotalLength,
                              p.ZeroFrictionLength};
    for (int i = 0; i < 5; ++i)
        ShowNumber(entries_[static_cast<std::size_t>(i)], values[i], p.UnitSystem);
}

void TfrmNCsection::StoreControls() {
    TProgramData& p = Project().Data();
    double* fields[5] = {&p.StickupLength, &p.Perimeter, &p.TipArea, &p.TotalLength,
                         &p.ZeroFrictionLength};
    for (int i = 0; i < 5; ++i)
        *fields[i] = EntryNumber(entries_[static_cast<std::size_t>(i)], *fields[i]);
    if (p.StickupLength < 0) p.StickupLength = 0;
}

} // namespace quvex

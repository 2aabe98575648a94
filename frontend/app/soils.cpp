#include "soils.hpp"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DataEdit.hpp"
#include "DataUnit.hpp"
#include "SoilRules.hpp"

namespace quvex {
namespace {

enum : int { kFhwa = 1, kUsace = 2, kLambda = 3, kApi = 4, kUser = 5, kNgi = 6, kIcp = 7, kFugro = 8, kUwa = 9 };

bool Selected(const TProgramData& p, int method) {
    return p.MethodSelected[static_cast<std::size_t>(method)];
}

bool OffshoreSelected(const TProgramData& p) {
    return Selected(p, kNgi) || Selected(p, kIcp) || Selected(p, kFugro) || Selected(p, kUwa) ||
           Selected(p, kUnifiedMethod);
}

QLabel* Note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    return label;
}

} // namespace

TDlgSoils::TDlgSoils(TProject& project, int layer, QWidget* parent)
    : QDialog(parent), project_(project), layer_(layer), type_(project.SoilType(layer)) {
    setModal(true);
    setWindowTitle(tr("Data for Layer ") + QString::number(layer + 1));
    setObjectName(QStringLiteral("Soils"));

    pages_ = new QTabWidget(this);
    pages_->addTab(BuildPage(stSand), tr("Sand"));
    pages_->addTab(BuildPage(stClay), tr("Clay"));
    pages_->addTab(BuildPage(stSilt), tr("Silt"));
    for (int t = stSand; t <= stSilt; ++t)
        pages_->setTabVisible(t - 1, t == type_);
    pages_->setCurrentIndex(type_ - 1);

    close_ = new QPushButton(tr("Close"), this);
    close_->setDefault(false);
    close_->setAutoDefault(false);
    connect(close_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons);

    Load();
}

void TDlgSoils::AddField(int type, int column, const char* caption, const char* units,
                         QGridLayout* grid, int row) {
    TField f{type, column, new QLabel, {new TDataEdit, new TDataEdit}};
    f.Label->setWordWrap(false);
    grid->addWidget(f.Label, row, 0);
    for (int point = 0; point < 2; ++point) {
        TDataEdit* e = f.Points[static_cast<std::size_t>(point)];
        e->setObjectName(QStringLiteral("t%1c%2p%3").arg(type).arg(column).arg(point));
        e->SetCaption(caption);
        e->SetUnitsString(units);
        e->setMinimumWidth(110);
        grid->addWidget(e, row, point + 1);
    }
    f.Points[0]->SetEditLabel(f.Label);
    fields_.push_back(f);
}

QWidget* TDlgSoils::BuildPage(int type) {
    const TProgramData& p = project_.Data();
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(0, 1);
    grid->addWidget(Note(tr("Values at\nTop of Layer"), page), 0, 1, Qt::AlignCenter);
    grid->addWidget(Note(tr("Values at\nBottom of Layer"), page), 0, 2, Qt::AlignCenter);
    int row = 1;
    AddField(type, 0, "1. Effective Unit Weight", "F/L2^3", grid, row++);

    auto choice = [&] {
        auto* group = new QButtonGroup(page);
        angle_[static_cast<std::size_t>(type)] =
            new QRadioButton(tr("Enter Friction &Angle (Preferred)"), page);
        blows_[static_cast<std::size_t>(type)] =
            new QRadioButton(tr("Enter &Blow Counts from SPT"), page);
        for (QRadioButton* b : {angle_[static_cast<std::size_t>(type)],
                                blows_[static_cast<std::size_t>(type)]}) {
            // Chosen by a click or its key: Tab goes from value to value,
            // so that values typed one after the other land in order.
            b->setFocusPolicy(Qt::ClickFocus);
            group->addButton(b);
            grid->addWidget(b, row++, 0, 1, 3);
            connect(b, &QRadioButton::toggled, this, [this, type] { UpdateChoice(type); });
            connect(b, &QRadioButton::clicked, this, [this] { choiceMade_ = true; });
        }
        AddField(type, 1, "2. Friction Angle (Degrees)", "", grid, row++);
        AddField(type, 2, "   SPT Blow Counts, N", "", grid, row++);
    };

    if (type == stSand) {
        choice();
        for (QLabel*& l : section3_) {
            l = Note(QString(), page);
            grid->addWidget(l, row++, 0, 1, 3);
        }
        QString lines[4];
        if (Selected(p, kApi) || (!Selected(p, kUsace) && !Selected(p, kLambda))) {
            lines[0] = tr("3. Data for API Computation Method");
            lines[1] = tr("(Ko also used for Lambda Method)");
            lines[2] = tr("(API recommends Ko=1 for full displacement");
            lines[3] = tr("piles and Ko=0.8 for open ended pipe piles)");
        } else if (Selected(p, kUsace)) {
            lines[0] = tr("3. Data for USACE Computation Method");
            lines[1] = tr("(Ko also used for Lambda Method)");
            lines[2] = tr("(USACE recommends Ko=1.25 for compression");
            lines[3] = tr("and Ko=0.5 to 0.7 for tension)");
        } else {
            lines[0] = tr("3. Data for Revised Lambda Computation Method");
            lines[1] = tr("(Not used in other methods)");
            lines[2] = tr("(API recommends Ko=1 for full displacement");
            lines[3] = tr("piles and Ko=0.8 for open ended pipe piles)");
        }
        for (std::size_t k = 0; k < 4; ++k)
            section3_[k]->setText(lines[k]);
        AddField(type, 3, "3a. Coefficient of Lateral Earth Pressure, Ko", "", grid, row++);
        AddField(type, 4, "3b. Bearing Capacity Factor, Nq", "", grid, row++);
        AddField(type, 6, "4a. Unit Skin Friction", "F/L2^2", grid, row++);
        AddField(type, 7, "4b. Unit End Bearing", "F/L2^2", grid, row++);
        AddField(type, 5, "5. Qc from Cone Penetration Data", "F/L2^2", grid, row++);
    } else if (type == stClay) {
        AddField(type, 1, "2. Undrained Shear Strength", "F/L2^2", grid, row++);
        AddField(type, 2, "3. Remolded Shear Strength", "F/L2^2", grid, row++);
        AddField(type, 6, "4a. Unit Skin Friction", "F/L2^2", grid, row++);
        AddField(type, 7, "4b. Unit End Bearing", "F/L2^2", grid, row++);
        AddField(type, 5, "5. Qc from Cone Penetration Data", "F/L2^2", grid, row++);
        AddField(type, 3, "6a. Plasticity Index, PI(%)", "", grid, row++);
        AddField(type, 4, "6b. Yield Stress Ratio, YSR", "", grid, row++);
    } else {
        choice();
        AddField(type, 3, "3. Coefficient of Lateral Earth Pressure, Ko", "", grid, row++);
        AddField(type, 4, "4. Undrained Shear Strength", "F/L2^2", grid, row++);
    }
    grid->setRowStretch(row, 1);
    return page;
}

const TDlgSoils::TField* TDlgSoils::Field(int type, int column) const {
    for (const TField& f : fields_)
        if (f.Type == type && f.Column == column) return &f;
    return nullptr;
}

TDataEdit* TDlgSoils::Entry(int type, int column, int point) const {
    const TField* f = Field(type, column);
    return f != nullptr && (point == 0 || point == 1) ? f->Points[static_cast<std::size_t>(point)]
                                                      : nullptr;
}

QLabel* TDlgSoils::Label(int type, int column) const {
    const TField* f = Field(type, column);
    return f != nullptr ? f->Label : nullptr;
}

QRadioButton* TDlgSoils::AngleChoice(int type) const {
    return type >= 1 && type <= 3 ? angle_[static_cast<std::size_t>(type)] : nullptr;
}

QRadioButton* TDlgSoils::BlowCountChoice(int type) const {
    return type >= 1 && type <= 3 ? blows_[static_cast<std::size_t>(type)] : nullptr;
}

void TDlgSoils::UpdateChoice(int type) {
    QRadioButton* blows = BlowCountChoice(type);
    if (blows == nullptr) return;
    const bool byBlows = blows->isChecked();
    for (int point = 0; point < 2; ++point) {
        if (TDataEdit* e = Entry(type, 1, point)) e->setEnabled(!byBlows);
        if (TDataEdit* e = Entry(type, 2, point)) e->setEnabled(byBlows);
    }
}

void TDlgSoils::Load() {
    const TProgramData& p = project_.Data();
    const TGridTable& table = project_.LayerData(layer_);
    for (TField& f : fields_) {
        for (int point = 0; point < 2; ++point) {
            TDataEdit* e = f.Points[static_cast<std::size_t>(point)];
            e->SetUnits(p.UnitSystem);
            if (f.Type == type_) {
                const TLoadingGuard guard(*e);
                e->ShowNumber(CellValue(table, f.Column, point));
            }
        }
    }
    // Which quantities the selected methods use.
    auto enable = [this](int type, int column, bool on) {
        for (int point = 0; point < 2; ++point)
            if (TDataEdit* e = Entry(type, column, point)) e->setEnabled(on);
    };
    const bool user = Selected(p, kUser);
    const bool offshore = OffshoreSelected(p);
    enable(stSand, 3, Selected(p, kApi) || Selected(p, kUsace) || Selected(p, kLambda));
    enable(stSand, 4, Selected(p, kApi));
    for (int type : {stSand, stClay}) {
        enable(type, 6, user);
        enable(type, 7, user);
        enable(type, 5, offshore);
    }
    enable(stClay, 2, p.MaterialType == 1);
    enable(stClay, 3, Selected(p, kIcp));
    enable(stClay, 4, Selected(p, kIcp));

    for (int type : {stSand, stSilt}) {
        bool byBlows = false;
        if (type == type_)
            byBlows = CellValue(table, 2, 0) != 0 || CellValue(table, 2, 1) != 0;
        (byBlows ? BlowCountChoice(type) : AngleChoice(type))->setChecked(true);
        UpdateChoice(type);
    }
}

void TDlgSoils::Store() {
    const TGridTable& table = project_.LayerData(layer_);
    bool changed = false; // only a changed value marks the project
    for (const TField& f : fields_) {
        if (f.Type != type_) continue;
        for (int point = 0; point < 2; ++point) {
            try {
                changed |= SetCellValue(table, f.Column, point,
                                        f.Points[static_cast<std::size_t>(point)]->Number());
            } catch (...) {
                // only the focused entry can hold a refused text; it was checked
            }
        }
    }
    if (choiceMade_ && (type_ == stSand || type_ == stSilt)) {
        // The quantity not chosen is cleared once the user has chosen; a
        // layer that holds both keeps them when the dialog is only looked at.
        const int cleared = BlowCountChoice(type_)->isChecked() ? 1 : 2;
        for (int point = 0; point < 2; ++point)
            changed |= SetCellValue(table, cleared, point, 0);
    }
    if (changed) project_.SetModified(true);
}

bool TDlgSoils::Commit() {
    QWidget* focused = focusWidget();
    if (focused != nullptr && !ValidateEntry(focused)) return false;
    Store();
    return true;
}

void TDlgSoils::done(int result) {
    if (!Commit()) return; // an entry refused keeps the dialog open
    QDialog::done(result);
}

} // namespace quvex

#include "DialogParts.hpp"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPushButton>

#include <array>
#include <charconv>
#include <cmath>
#include <exception>

#include "MiscMath.hpp"
#include "units.hpp"

namespace quvex {

TLabelledEntry MakeEntry(QWidget* parent, const QString& caption, const std::string& units) {
    TLabelledEntry e;
    e.Label = new QLabel(parent);
    e.Edit = new TDataEdit(parent);
    // The project holds doubles: a number beyond them is refused with the
    // entry's message instead of turning into an infinity.  The limit is one
    // whose text reads back as itself, so the box can be left once clamped.
    e.Edit->SetMaxVal(kLargestEntry);
    e.Edit->SetMinVal(-kLargestEntry);
    e.Edit->SetCaption(caption.toStdString());
    e.Edit->SetUnitsString(units);
    e.Edit->SetEditLabel(e.Label);
    return e;
}

double EntryNumber(TDataEdit* edit, double fallback) {
    try {
        const double v = static_cast<double>(edit->Number());
        return std::isfinite(v) ? v : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

void ShowNumber(TDataEdit* edit, double value, int unitSystem) {
    edit->SetUnits(unitSystem);
    // The shortest text of at most 10 significant digits ("0.1", "4.572"),
    // standing for the exact value while it is not edited.
    edit->ShowNumber(std::isfinite(value) ? value : 0.0);
}

QLabel* Note(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    return label;
}

void CheckStickup(TDataEdit* stickup) { stickup->SetValueRange(checks::Field::StickupLength); }

void CheckTotalAgainstStickup(TDataEdit* total, TDataEdit* stickup,
                              std::function<double()> stored, std::function<int()> unitSystem) {
    total->SetValueRule([stickup, stored = std::move(stored),
                         unitSystem = std::move(unitSystem)](double length)
                            -> std::optional<std::string> {
        if (length == stored()) return std::nullopt;
        double above = 0;
        try {
            above = static_cast<double>(stickup->Number());
        } catch (const std::exception&) {
            return std::nullopt; // the stickup entry's own check tells the user
        }
        if (!std::isfinite(above) || length > above) return std::nullopt;
        return "must be longer than the stickup length, " + FormatGeneral(above, 10) + " " +
               EntryUnitsText("L2", unitSystem());
    });
}

void AddCloseRow(QWidget* dialog, QBoxLayout* layout) {
    auto* closeButton = new QPushButton(QObject::tr("Close"), dialog);
    QObject::connect(closeButton, &QPushButton::clicked, dialog, [dialog] { dialog->close(); });
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(closeButton);
    layout->addLayout(bottom);
    layout->addStretch();
}

void AddSectionEntries(QWidget* parent, QGridLayout* grid,
                       std::span<const std::pair<const char*, const char*>> rows,
                       std::span<TDataEdit*> edits) {
    for (std::size_t i = 0; i < rows.size() && i < edits.size(); ++i) {
        auto e = MakeEntry(parent, QString::fromUtf8(rows[i].first), rows[i].second);
        edits[i] = e.Edit;
        e.Edit->setMaximumWidth(110);
        if (i != 0) e.Edit->SetMinVal(0); // the stickup has its range (CheckStickup)
        grid->addWidget(e.Label, static_cast<int>(i), 0);
        grid->addWidget(e.Edit, static_cast<int>(i), 1);
    }
}

} // namespace quvex

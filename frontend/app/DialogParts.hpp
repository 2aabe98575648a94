// Small pieces shared by the pile, method and option dialogs: numeric entry
// boxes with their labels, and reading an entry without letting a bad text
// or a number out of range into the project.
#pragma once

#include <functional>

#include <QLabel>
#include <QString>

#include <span>
#include <string>
#include <utility>

#include "DataEdit.hpp"

class QBoxLayout;
class QGridLayout;

namespace quvex {

// The largest magnitude a numeric entry of these dialogs takes.
inline constexpr long double kLargestEntry = 1e300L;

// A numeric entry box whose label reads "caption (units)".
struct TLabelledEntry {
    QLabel* Label = nullptr;
    TDataEdit* Edit = nullptr;
};
TLabelledEntry MakeEntry(QWidget* parent, const QString& caption, const std::string& units);

// The entry's number, or `fallback` when its text cannot be read or the
// number is not finite.
double EntryNumber(TDataEdit* edit, double fallback);

// Puts a number into an entry box with the unit system of the project.
void ShowNumber(TDataEdit* edit, double value, int unitSystem);

// The dialog's "Close" button at the bottom right of `layout`, then a stretch.
void AddCloseRow(QWidget* dialog, QBoxLayout* layout);

// One labelled entry per row of `grid` (caption and units string), each 110
// pixels wide; every one but the first, the stickup with its range of its
// own (CheckStickup), refuses negative numbers.  The boxes go into `edits`, row by row.
void AddSectionEntries(QWidget* parent, QGridLayout* grid,
                       std::span<const std::pair<const char*, const char*>> rows,
                       std::span<TDataEdit*> edits);

// A plain label that wraps its text.
QLabel* Note(QWidget* parent, const QString& text);

// The stickup entry refuses a negative length as the engine does: "Pile
// Stickup Length, PSL must be 0 ft or more, found -5.", the typed text kept.
void CheckStickup(TDataEdit* stickup);

// The total length entry refuses a length not longer than the stickup
// entry's: "Total Length, TL must be longer than the stickup length, 2 ft,
// found 1."  The value the project holds (a new project's 0) is let pass, so
// that focus passing through an untouched box does not nag.
void CheckTotalAgainstStickup(TDataEdit* total, TDataEdit* stickup,
                              std::function<double()> stored, std::function<int()> unitSystem);

} // namespace quvex

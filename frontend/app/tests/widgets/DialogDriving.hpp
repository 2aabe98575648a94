// Driving the main window and its dialogs the way a user does: menus opened
// before an item is chosen, clicks on buttons, text typed into boxes and
// the box left with Tab.
#pragma once

#include <QString>

#include <QStringList>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace quvex {

class TMainForm;

// Shows the main window and waits until it is active.
bool ShowActive(TMainForm& main);
// Opens the menu (its items are brought up to date, the active child
// commits) and triggers the item when it is enabled.  False when disabled.
bool Choose(TMainForm& main, const QString& menu, const QString& action);
// Whether the item is enabled once its menu opens.
bool Enabled(TMainForm& main, const QString& menu, const QString& action);
// Clicks into the box, selects its text, types over it and leaves with Tab.
void Type(QLineEdit* box, const QString& text);
// Clicks a button with the mouse.
void Click(QAbstractButton* button);
// Opens a drop-down and clicks one of its items.
void Pick(QComboBox* box, int index);
// Clicks the tab of a page.
void ClickTab(QTabWidget* pages, int index);

// The rows of a method's capacity table in a report, each as printed (its
// line trimmed): from the table's banner to the notes.
QStringList CapacityTable(const QString& report, const QString& banner);

} // namespace quvex

// TPageSetupDialog: the page-setup options and margins of PageSet.hpp with a
// dialog to change them, centred across the screen at a third of its height.
#pragma once

#include "PageSet.hpp"

class QWidget;

namespace quvex {

class TPageSetupDialog : public TPageSetupOptions {
public:
    // Shows Qt's page-setup dialog where a printer exists, otherwise a small
    // dialog of the four margins; true when the user accepted it.
    bool Execute(QWidget* parent = nullptr);

    // Whether the margins-only dialog is used (no printer installed).
    static bool MarginsOnly();
};

// Place of a dialog on a screen: centred across, a third of the free height down.
void CentreAtThird(QWidget& dialog);

} // namespace quvex

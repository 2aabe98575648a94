// The parts of the exit check the two entry boxes share as widgets: when a
// focus change counts as leaving the box, the message and the focus return.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "MessageService.hpp"
#include "NumberEntry.hpp"

namespace quvex {

// Focus lost to another control of the window, not to a popup or another window.
inline bool LeavesControl(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

inline void UpdateEntryLabel(QLabel* label, const TNumberEntry& entry, bool enabled) {
    if (label == nullptr) return;
    label->setEnabled(enabled);
    label->setText(QString::fromStdString(entry.LabelText()));
}

// The exit check of `box` (whose entry is `entry`); `busy` keeps the message
// box, which takes the focus itself, from starting a second check.
inline bool RunExitCheck(QWidget& box, TNumberEntry& entry, bool& busy,
                         const std::function<void()>& exited,
                         const std::function<void(bool)>& checked) {
    if (busy) return entry.Passed();
    busy = true;
    QPointer<QWidget> guard(&box);
    bool passed = false;
    try {
        exited();
        std::string message;
        passed = entry.Check(message);
        if (!passed) {
            Messages().Error(message);
            if (guard && box.isVisible() && box.window() != &box) {
                box.window()->activateWindow();
                box.setFocus(Qt::OtherFocusReason);
            }
        }
    } catch (...) {
        if (guard) busy = false;
        throw;
    }
    if (!guard) return passed;
    busy = false;
    checked(passed);
    return passed;
}

} // namespace quvex

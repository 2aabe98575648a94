// Small helpers the main window's source files share: the user's settings
// group of this version and the conversion of the model's strings.
#pragma once

#include <QSettings>
#include <QString>

class QMdiSubWindow;

#include <memory>
#include <string>

namespace quvex {

// The settings group of this version of the program.
std::unique_ptr<QSettings> OpenSettings();

// Frees Ctrl+W and Ctrl+F4 of a frame's own menu for the Window menu.
void FreeCloseKeys(QMdiSubWindow* sub);

inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace quvex

// The program's message service: modal QMessageBox boxes with the program's
// title as caption unless one is given.  Texts are shown as plain text:
// a file or folder name that looks like markup is shown as typed.
#pragma once

#include "MessageService.hpp"

namespace quvex {

class TQtMessages : public TMessageService {
public:
    void Show(TMessageKind kind, const std::string& text, const std::string& caption) override;
    TAnswer Ask(const std::string& text, const std::string& caption, bool withCancel) override;
};

// Installs the message boxes and the font substitutes the windows rely on
// ("MS Sans Serif" and "Times New Roman" resolve to metric-compatible
// families).  Call once after the QApplication exists.
void InstallDesktopServices();
// The font substitutes alone (tests keep their own message service).
void InstallFontSubstitutes();

} // namespace quvex

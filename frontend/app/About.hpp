// The About box: program name, version, what it does, today's date and the
// release date, shown modally.
#pragma once

#include <QDialog>

namespace quvex {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    // "12/23/14" read as month, day and two-digit year plus 2000.
    static QDate ReleaseDate();
};

} // namespace quvex

// "Save Attributes": the size (inches), resolution and colours of a saved picture.
#pragma once

#include <QDialog>

#include "PlotPicture.hpp"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace quvex {

class TDataEdit;

class TdlgFormat : public QDialog {
    Q_OBJECT
public:
    explicit TdlgFormat(QWidget* parent = nullptr);

    TDataEdit* deHeight;
    TDataEdit* deWidth;
    TDataEdit* dePPI;
    QGroupBox* Colors;
    QRadioButton* rbColors[5]; // in the order of TPictureColors
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // The values chosen (read after OK).
    plot::TPictureAttributes Attributes() const;

    // OK runs the entry checks first and stays open on a refused entry.
    void accept() override;
};

} // namespace quvex

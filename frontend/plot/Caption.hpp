// "Graph Caption": the graph title and whether it stands above or below the plot.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QGroupBox;
class QRadioButton;
class QPushButton;

namespace quvex {

class TfrmGraphCaption : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGraphCaption(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* edtCaption;
    QGroupBox* CaptionLocation;
    QRadioButton* rbTop;
    QRadioButton* rbBottom;
    QPushButton* btnOK;
};

} // namespace quvex

#include "Caption.hpp"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quvex {

TfrmGraphCaption::TfrmGraphCaption(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmGraphCaption"));
    setWindowTitle(QStringLiteral("Graph Caption"));
    setFixedSize(365, 127);
    Label1 = new QLabel(QStringLiteral("Enter Graph Caption"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(10, 8, 345, 18);
    edtCaption = new QLineEdit(this);
    edtCaption->setObjectName(QStringLiteral("edtCaption"));
    edtCaption->setGeometry(10, 28, 345, 24);
    Label1->setBuddy(edtCaption);
    CaptionLocation = new QGroupBox(QStringLiteral("Caption Location"), this);
    CaptionLocation->setObjectName(QStringLiteral("CaptionLocation"));
    CaptionLocation->setGeometry(10, 60, 220, 58);
    rbTop = new QRadioButton(QStringLiteral("Top"), CaptionLocation);
    rbTop->setObjectName(QStringLiteral("rbTop"));
    rbTop->setGeometry(12, 24, 90, 24);
    rbBottom = new QRadioButton(QStringLiteral("Bottom"), CaptionLocation);
    rbBottom->setObjectName(QStringLiteral("rbBottom"));
    rbBottom->setGeometry(110, 24, 100, 24);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(270, 80, 85, 30);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace quvex

#include "SaveAttb.hpp"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "DataEdit.hpp"

namespace quvex {

TdlgFormat::TdlgFormat(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgFormat"));
    setWindowTitle(QStringLiteral("Save Attributes"));
    setFixedSize(330, 250);
    auto entry = [this](const char* name, const char* caption, int top) {
        auto* label = new QLabel(this);
        label->setGeometry(10, top + 3, 140, 20);
        auto* edit = new TDataEdit(this);
        edit->setObjectName(QString::fromUtf8(name));
        edit->setGeometry(150, top, 80, 24);
        edit->SetCaption(caption);
        edit->SetEditLabel(label);
        return edit;
    };
    deHeight = entry("deHeight", "&Height (in)", 10);
    deHeight->SetMinVal(2.0L);
    deHeight->SetNumber(4.0L);
    deWidth = entry("deWidth", "&Width (in)", 40);
    deWidth->SetMinVal(2.0L);
    deWidth->SetNumber(6.0L);
    dePPI = entry("dePPI", "&Pixels Per Inch", 70);
    dePPI->SetIntegerOnly(true);
    dePPI->SetMinVal(10);
    dePPI->SetMaxVal(2147483647.0L);
    dePPI->SetNumber(300); // print quality for a report

    Colors = new QGroupBox(QStringLiteral("Colors"), this);
    Colors->setObjectName(QStringLiteral("Colors"));
    Colors->setGeometry(10, 102, 200, 140);
    const char* choices[] = {"Black and White", "16 Colors", "256 Colors", "High Color (16 bit)",
                             "True Color (24 bit)"};
    for (int i = 0; i < 5; ++i) {
        rbColors[i] = new QRadioButton(QString::fromUtf8(choices[i]), Colors);
        rbColors[i]->setGeometry(10, 20 + 23 * i, 185, 22);
    }
    rbColors[4]->setChecked(true);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(235, 150, 85, 30);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(235, 190, 85, 30);
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &TdlgFormat::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

plot::TPictureAttributes TdlgFormat::Attributes() const {
    plot::TPictureAttributes a;
    a.HeightIn = deHeight->Number();
    a.WidthIn = deWidth->Number();
    a.Ppi = dePPI->Number();
    for (int i = 0; i < 5; ++i)
        if (rbColors[i]->isChecked()) a.Colors = static_cast<plot::TPictureColors>(i);
    return a;
}

void TdlgFormat::accept() {
    for (TDataEdit* e : {deHeight, deWidth, dePPI})
        if (!e->ValidateEntry()) return;
    QDialog::accept();
}

} // namespace quvex

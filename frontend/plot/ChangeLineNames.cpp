#include "ChangeLineNames.hpp"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>

#include "MessageService.hpp"
#include "PlotLayout.hpp"

namespace quvex {

TfrmLineNames::TfrmLineNames(std::vector<std::string>& names, QWidget* parent)
    : QDialog(parent), names_(names) {
    setObjectName(QStringLiteral("frmLineNames"));
    setWindowTitle(QStringLiteral("Legend"));
    setMinimumSize(195, 167);
    resize(260, 260);
    Label1 = new QLabel(QStringLiteral("Select line to modify:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lbLines = new QListWidget(this);
    lbLines->setObjectName(QStringLiteral("lbLines"));
    Label2 = new QLabel(QStringLiteral("Type new legend below:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    edLine = new QLineEdit(this);
    edLine->setObjectName(QStringLiteral("edLine"));
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Enter belongs to the name box, not to a default button.
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    for (const std::string& n : names_) lbLines->addItem(QString::fromStdString(n));
    connect(lbLines, &QListWidget::currentRowChanged, this, [this] { ShowSelected(); });
    connect(lbLines, &QListWidget::itemClicked, this, [this] { ShowSelected(); });
    connect(lbLines, &QListWidget::itemDoubleClicked, this, [this] { ShowSelected(); });
    connect(edLine, &QLineEdit::returnPressed, this, [this] { CommitEdit(); });
    edLine->installEventFilter(this);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    Arrange();
}

void TfrmLineNames::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (lbLines->count() > 0 && lbLines->currentRow() < 0) lbLines->setCurrentRow(0);
    ShowSelected();
    Arrange();
}

void TfrmLineNames::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Arrange();
}

bool TfrmLineNames::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edLine && event->type() == QEvent::FocusOut) CommitEdit();
    return QDialog::eventFilter(watched, event);
}

void TfrmLineNames::Arrange() {
    const int cw = width(), ch = height();
    const int lh = Label1->sizeHint().height(), l2h = Label2->sizeHint().height();
    const int eh = edLine->sizeHint().height(), bh = btnOK->sizeHint().height();
    const int bw = std::max(btnOK->sizeHint().width(), 75);
    Label1->setGeometry(10, 5, cw - 20, lh);
    const int listTop = Label1->geometry().bottom() + 1 + 5;
    lbLines->setGeometry(10, listTop, cw - 20, std::max(ch - (lh + l2h + eh + bh + 40), 10));
    Label2->setGeometry(10, lbLines->geometry().bottom() + 1 + 5, cw - 20, l2h);
    edLine->setGeometry(10, Label2->geometry().bottom() + 1 + 5, cw - 20, eh);
    const int by = edLine->geometry().bottom() + 1 + 5;
    btnOK->setGeometry(20, by, bw, bh);
    btnCancel->setGeometry(cw - 20 - bw, by, bw, bh);
}

void TfrmLineNames::ShowSelected() {
    const int row = lbLines->currentRow();
    if (row < 0) return;
    QPalette pal = edLine->palette();
    const unsigned rgb = plot::PaletteColour(row);
    pal.setColor(QPalette::Text, QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    edLine->setPalette(pal);
    edLine->setText(lbLines->item(row)->text());
}

void TfrmLineNames::CommitEdit() {
    const int row = lbLines->currentRow();
    if (row < 0) return;
    if (edLine->text().isEmpty()) {
        Messages().Warning("The line must have a name!");
        edLine->setText(lbLines->item(row)->text());
        return;
    }
    lbLines->item(row)->setText(edLine->text());
}

void TfrmLineNames::done(int result) {
    for (int i = 0; i < lbLines->count() && i < static_cast<int>(names_.size()); ++i)
        names_[static_cast<std::size_t>(i)] = lbLines->item(i)->text().toStdString();
    QDialog::done(result);
}

} // namespace quvex

#include "ChangeActiveLines.hpp"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace quvex {

std::string ActiveLineText(const std::string& flag, const std::string& name) {
    return flag + "   " + name;
}

TfrmActiveLines::TfrmActiveLines(const std::vector<std::string>& names,
                                 std::vector<std::string>& flags, QWidget* parent)
    : QDialog(parent), names_(names), flags_(flags) {
    setObjectName(QStringLiteral("frmActiveLines"));
    setWindowTitle(QStringLiteral("Active Curves"));
    setMinimumSize(190, 234);
    resize(280, 340);
    auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QString::fromUtf8(name));
        return l;
    };
    Label1 = label("Label1", "Select Curves to Activate or Deactivate");
    Label2 = label("Label2", "Curve");
    Label3 = label("Label3", "Active :");
    lbLines = new QListWidget(this);
    lbLines->setObjectName(QStringLiteral("lbLines"));
    lbLines->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        return b;
    };
    ActivateDesactivateButton = button("ActivateDesactivateButton", "Activate/Deactivate Selected");
    ActivateButton = button("ActivateButton", "Activate All");
    DesactivateButton = button("DesactivateButton", "Deactivate All");
    btnOK = button("btnOK", "&OK");
    btnCancel = button("btnCancel", "&Cancel");

    flags_.resize(names_.size(), kActiveFlag);
    for (std::size_t i = 0; i < names_.size(); ++i)
        lbLines->addItem(QString::fromStdString(ActiveLineText(flags_[i], names_[i])));
    if (lbLines->count() > 0) lbLines->setCurrentRow(0);

    connect(lbLines, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { Toggle(lbLines->row(item)); });
    connect(ActivateDesactivateButton, &QPushButton::clicked, this, [this] {
        for (QListWidgetItem* item : lbLines->selectedItems()) Toggle(lbLines->row(item));
    });
    connect(ActivateButton, &QPushButton::clicked, this, [this] { SetAll(kActiveFlag); });
    connect(DesactivateButton, &QPushButton::clicked, this, [this] { SetAll(kInactiveFlag); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    Arrange();
}

void TfrmActiveLines::Rewrite(int row) {
    const auto i = static_cast<std::size_t>(row);
    lbLines->item(row)->setText(QString::fromStdString(ActiveLineText(flags_[i], names_[i])));
}

void TfrmActiveLines::Toggle(int row) {
    if (row < 0 || row >= static_cast<int>(flags_.size())) return;
    auto& f = flags_[static_cast<std::size_t>(row)];
    f = f == kActiveFlag ? kInactiveFlag : kActiveFlag;
    Rewrite(row);
}

void TfrmActiveLines::SetAll(const std::string& flag) {
    for (int row = 0; row < static_cast<int>(flags_.size()); ++row) {
        flags_[static_cast<std::size_t>(row)] = flag;
        Rewrite(row);
    }
}

void TfrmActiveLines::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Arrange();
}

void TfrmActiveLines::Arrange() {
    const int cw = width(), ch = height();
    const int lh = Label1->sizeHint().height();
    Label1->setGeometry(10, 8, cw - 20, lh);
    const int headTop = Label1->geometry().bottom() + 1 + 4;
    const int l2h = Label2->sizeHint().height();
    Label3->setGeometry(12, headTop, Label3->sizeHint().width(), l2h);
    const int nameLeft = 12 + fontMetrics().horizontalAdvance(QStringLiteral(" yes :    "));
    Label2->setGeometry(nameLeft, headTop, Label2->sizeHint().width(), l2h);
    const int bh = btnOK->sizeHint().height();
    const int listTop = Label1->geometry().bottom() + 1 + l2h + 10;
    const int listHeight = std::max(ch - (Label1->geometry().bottom() + 1 + l2h + 3 * bh + 50), 10);
    lbLines->setGeometry(10, listTop, cw - 20, listHeight);
    const int row1 = lbLines->geometry().bottom() + 1 + 10;
    ActivateDesactivateButton->setGeometry(15, row1, ActivateDesactivateButton->sizeHint().width(), bh);
    const int row2 = row1 + bh + 10;
    const int aw = ActivateButton->sizeHint().width(), dw = DesactivateButton->sizeHint().width();
    ActivateButton->setGeometry(10, row2, aw, bh);
    DesactivateButton->setGeometry(cw - 10 - dw, row2, dw, bh);
    const int row3 = row2 + bh + 10;
    const int bw = std::max(btnOK->sizeHint().width(), 75);
    btnOK->setGeometry(20, row3, bw, bh);
    btnCancel->setGeometry(cw - 20 - bw, row3, bw, bh);
}

} // namespace quvex

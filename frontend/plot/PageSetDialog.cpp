#include "PageSetDialog.hpp"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTimer>

#include <cmath>

#include "DataEdit.hpp"

namespace quvex {

void CentreAtThird(QWidget& dialog) {
    QScreen* screen = dialog.screen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    const QSize size = dialog.frameGeometry().size();
    dialog.move(area.left() + (area.width() - size.width()) / 2,
                area.top() + (area.height() - size.height()) / 3);
}

bool TPageSetupDialog::MarginsOnly() {
    return QPrinterInfo::availablePrinters().isEmpty();
}

bool TPageSetupDialog::Execute(QWidget* parent) {
    const double unit = ThousandthsPerUnit(); // thousandths of an inch per margin unit
    auto toUnits = [unit](double thousandths) { return static_cast<int>(std::lround(thousandths / unit)); };
    if (!MarginsOnly()) {
        QPrinter printer;
        printer.setPageMargins(QMarginsF(MarginLeft() * unit / 1000, MarginTop() * unit / 1000,
                                         MarginRight() * unit / 1000, MarginBottom() * unit / 1000),
                               QPageLayout::Inch);
        QPageSetupDialog dialog(&printer, parent);
        QTimer::singleShot(0, &dialog, [&dialog] { CentreAtThird(dialog); });
        if (dialog.exec() != QDialog::Accepted) return false;
        const QPageLayout layout = printer.pageLayout();
        const QSizeF paper = layout.fullRect(QPageLayout::Inch).size();
        const QMarginsF m = layout.margins(QPageLayout::Inch);
        Accept(toUnits(paper.width() * 1000), toUnits(paper.height() * 1000), toUnits(m.left() * 1000),
               toUnits(m.top() * 1000), toUnits(m.right() * 1000), toUnits(m.bottom() * 1000));
        return true;
    }
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PageSetupDialog"));
    dialog.setWindowTitle(QStringLiteral("Page Setup"));
    auto* form = new QFormLayout(&dialog);
    form->addRow(new QLabel(QStringLiteral("Margins in thousandths of an inch"), &dialog));
    TDataEdit* edits[4];
    const char* names[] = {"deLeft", "deTop", "deRight", "deBottom"};
    const char* captions[] = {"&Left", "&Top", "&Right", "&Bottom"};
    const int values[] = {MarginLeft(), MarginTop(), MarginRight(), MarginBottom()};
    const int minimums[] = {MinMarginLeft(), MinMarginTop(), MinMarginRight(), MinMarginBottom()};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(&dialog);
        edits[i] = new TDataEdit(&dialog);
        edits[i]->setObjectName(QString::fromUtf8(names[i]));
        edits[i]->SetCaption(captions[i]);
        edits[i]->SetEditLabel(label);
        edits[i]->SetIntegerOnly(true);
        edits[i]->SetMinVal(std::lround(minimums[i] * unit));
        edits[i]->SetMaxVal(20000);
        edits[i]->SetNumber(std::lround(values[i] * unit));
        form->addRow(label, edits[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, &edits] {
        for (TDataEdit* e : edits)
            if (!e->ValidateEntry()) return;
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QTimer::singleShot(0, &dialog, [&dialog] { CentreAtThird(dialog); });
    if (dialog.exec() != QDialog::Accepted) return false;
    int v[4];
    for (int i = 0; i < 4; ++i) v[i] = toUnits(static_cast<double>(edits[i]->Number()));
    QPrinter printer(QPrinter::ScreenResolution);
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Inch).size();
    Accept(toUnits(paper.width() * 1000), toUnits(paper.height() * 1000), v[0], v[1], v[2], v[3]);
    return true;
}

} // namespace quvex

#include "PileSide.hpp"

#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <cmath>

#include "DataUnit.hpp"
#include "MiscMath.hpp"
#include "PileSidePaint.hpp"

namespace quvex {

TDlgSideView::TDlgSideView(TProject& project, QWidget* parent)
    : QWidget(parent), project_(project) {
    setWindowTitle(tr("Elevation View"));
    setMouseTracking(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(240, 300);
    print_ = new QPushButton(tr("Print"), this);
    connect(print_, &QPushButton::clicked, this, &TDlgSideView::Print);
    Refresh();
}

QString TDlgSideView::SoilLabel(int soilType) {
    return SoilTypeLabel(soilType);
}

// The drawing area: the window less the row of the Print button.
QRect TDlgSideView::Client() const {
    return QRect(0, 0, width(), std::max(0, height() - print_->height() - 8));
}

TElevation TDlgSideView::LayOut(const QRect& client, const QFontMetrics& fm) const {
    return LayOutProfile(project_, client, fm);
}

void TDlgSideView::Refresh() {
    print_->move(8, height() - print_->height() - 4);
    layout_ = LayOut(Client(), fontMetrics());
    update();
}

void TDlgSideView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Refresh();
}

void TDlgSideView::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    if (layout_.Empty) return;
    const double depth = layout_.DepthAt(event->position().toPoint().y());
    const QString text = QStringLiteral("  Depth: ") + QString::number(depth, 'f', 1);
    if (Readout)
        Readout(text.trimmed());
    else
        setWindowTitle(text);
}

void TDlgSideView::Paint(QPainter& p, const TElevation& e, int lineWidth) {
    PaintProfile(p, e, lineWidth);
}

void TDlgSideView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Drawn from the project as it is now, so every change shows.
    layout_ = LayOut(Client(), painter.fontMetrics());
    Paint(painter, layout_, 1);
}

void TDlgSideView::PrintOn(QPagedPaintDevice& device) {
    device.setPageOrientation(QPageLayout::Landscape);
    QPainter painter(&device);
    PaintPrintedProfile(painter, QRectF(0, 0, device.width(), device.height()), project_, font(),
                        device.logicalDpiX());
}

void TDlgSideView::Print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Soil-Pile Profile"));
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    PrintOn(printer);
}

} // namespace quvex

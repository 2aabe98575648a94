#include "PileSide.hpp"

#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <cmath>

#include "DataUnit.hpp"
#include "MiscMath.hpp"
#include "PileSidePaint.hpp"

namespace quvex {
namespace {

QString Depth(double v) {
    return QString::fromStdString(FormatGeneral(v, 15));
}

} // namespace

TDlgSideView::TDlgSideView(TProject& project, QWidget* parent)
    : QWidget(parent), project_(project) {
    setWindowTitle(tr("Elevation View"));
    setMouseTracking(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(200, 240);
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

double TDlgSideView::DeepestBottom() const {
    const int n = project_.LayerCount();
    return n > 0 ? static_cast<double>(project_.LayerBottom(n - 1)) : 0.0;
}

void TDlgSideView::Refresh() {
    outline_ = PileOutline(project_.Data());
    frame_ = ReferenceFrame(outline_, DeepestBottom());
    UpdateWindow();
    update();
}

void TDlgSideView::UpdateWindow() {
    print_->move(8, height() - print_->height() - 4);
    const QRect c = Client();
    view_ = ViewWindow(frame_, c.width(), c.height());
}

bool TDlgSideView::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Refresh();
    return QWidget::event(e);
}

void TDlgSideView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateWindow();
}

void TDlgSideView::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    if (!view_) return;
    const QRect c = Client();
    const QPoint p = event->position().toPoint();
    const TWorldPoint w = ToWorld(*view_, c.width(), c.height(), p.x(), p.y());
    setWindowTitle(QStringLiteral("  Depth: ") + QString::number(w.Y, 'f', 1));
}

void TDlgSideView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect c = Client();
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (!view_) return; // nothing to draw until the frame can be fitted
    const int w = c.width(), h = c.height();
    auto at = [&](double x, double y) {
        auto p = ToScreen(*view_, w, h, {x, y});
        return QPoint(p[0], p[1]);
    };
    painter.setPen(palette().color(QPalette::Text));
    const int ground = at(0, 0).y();
    painter.drawLine(0, ground, w, ground);
    for (int j = 1; j <= 20; ++j)
        painter.drawLine(20 * j + 100, ground, 20 * j + 115, ground + 5);
    const int textHeight = painter.fontMetrics().height();
    const int x0 = at(0, 0).x();
    double top = 0;
    for (int layer = 0; layer < project_.LayerCount(); ++layer) {
        const double bottom = static_cast<double>(project_.LayerBottom(layer));
        const int y = at(0, bottom).y();
        painter.drawLine(0, y, w, y);
        painter.drawText(x0, at(0, top).y() + textHeight,
                         QStringLiteral("depth= ") + Depth(top) + " - " + Depth(bottom) + "; " +
                             SoilLabel(project_.SoilType(layer)));
        top = bottom;
    }
    QPolygon pile;
    for (const TWorldPoint& p : outline_)
        pile << at(p.X, p.Y);
    painter.setBrush(palette().color(QPalette::Text));
    painter.drawPolygon(pile);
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

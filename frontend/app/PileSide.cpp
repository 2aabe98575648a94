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
#include "units.hpp"

namespace quvex {
namespace {

QString Depth(double v) {
    return QString::fromStdString(FormatGeneral(v, 15));
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QRect ToQ(const TPixelRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

void DrawText(QPainter& p, const TPlacedText& t) {
    const QFontMetrics fm = p.fontMetrics();
    const QString text = fm.elidedText(Q(t.Text), Qt::ElideRight, std::max(t.Rect.Width(), 1) + 1);
    p.drawText(ToQ(t.Rect).adjusted(0, 0, 1, 0),
               (t.RightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextDontClip,
               text);
}

} // namespace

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
    switch (soilType) {
    case stSand:
        return QStringLiteral("Sand");
    case stClay:
        return QStringLiteral("Clay");
    default:
        return QStringLiteral("Silt");
    }
}

// The drawing area: the window less the row of the Print button.
QRect TDlgSideView::Client() const {
    return QRect(0, 0, width(), std::max(0, height() - print_->height() - 8));
}

TElevation TDlgSideView::LayOut(const QRect& client, const QFontMetrics& fm) const {
    TElevationInput in;
    in.Client = {client.left(), client.top(), client.left() + client.width(), client.top() + client.height()};
    in.Margin = std::max(4, fm.height() / 2);
    in.TextHeight = fm.height();
    in.TextWidth = [&fm](const std::string& s) { return fm.horizontalAdvance(Q(s)); };
    in.Outline = PileOutline(project_.Data());
    double top = 0;
    for (int layer = 0; layer < project_.LayerCount(); ++layer) {
        const double bottom = static_cast<double>(project_.LayerBottom(layer));
        in.Layers.push_back({bottom, ("depth= " + Depth(top) + " - " + Depth(bottom) + "; " +
                                      SoilLabel(project_.SoilType(layer)))
                                         .toStdString()});
        top = bottom;
    }
    in.DepthCaption = "Depth (" + PlotUnitsText("L2", project_.Data().UnitSystem) + ")";
    return LayOutElevation(in);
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
    if (Readout) Readout(text.trimmed());
    else setWindowTitle(text);
}

void TDlgSideView::Paint(QPainter& p, const TElevation& e, int lineWidth) {
    const QColor ink = Qt::black;
    p.setPen(QPen(ink, lineWidth));
    if (e.Empty) {
        p.setPen(QColor(96, 96, 96));
        DrawText(p, e.Hint);
        return;
    }
    const TPixelRect& d = e.Drawing;
    p.drawLine(d.Left, e.GroundY, d.Right, e.GroundY);
    for (const TPixelLine& l : e.Hatching) p.drawLine(l.X1, l.Y1, l.X2, l.Y2);
    for (int y : e.LayerLines) p.drawLine(d.Left, y, d.Right, y);
    for (const TPlacedText& t : e.Labels) DrawText(p, t);
    p.drawLine(e.ScaleAxis.X1, e.ScaleAxis.Y1, e.ScaleAxis.X2, e.ScaleAxis.Y2);
    for (const TPixelLine& l : e.ScaleTicks) p.drawLine(l.X1, l.Y1, l.X2, l.Y2);
    for (const TPlacedText& t : e.ScaleLabels) DrawText(p, t);
    DrawText(p, e.ScaleCaption);
    QPolygon pile;
    for (const auto& c : e.Pile) pile << QPoint(c[0], c[1]);
    p.setBrush(ink);
    p.drawPolygon(pile);
    p.setBrush(Qt::NoBrush);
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
    painter.setFont(font());
    const QRect page(0, 0, device.width(), device.height());
    // One inch of margin, then the drawing as on the screen.
    const int inch = device.logicalDpiX();
    const QRect client = page.adjusted(inch / 2, inch / 2, -inch / 2, -inch / 2);
    Paint(painter, LayOut(client, painter.fontMetrics()), std::max(1, inch / 100));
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

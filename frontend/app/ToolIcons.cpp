#include "ToolIcons.hpp"

#include <QPainter>
#include <QPixmap>

namespace quvex {
namespace {

// A page with a folded corner and lines of text.
void PaintReport(QPainter& p, double s) {
    const double fold = s * 0.28;
    const QPolygonF page({QPointF(s * 0.18, s * 0.06), QPointF(s * 0.82 - fold, s * 0.06),
                          QPointF(s * 0.82, s * 0.06 + fold), QPointF(s * 0.82, s * 0.94),
                          QPointF(s * 0.18, s * 0.94)});
    p.setPen(QPen(QColor(60, 60, 60), std::max(1.0, s / 24)));
    p.setBrush(Qt::white);
    p.drawPolygon(page);
    p.drawPolyline(QPolygonF({QPointF(s * 0.82 - fold, s * 0.06),
                              QPointF(s * 0.82 - fold, s * 0.06 + fold),
                              QPointF(s * 0.82, s * 0.06 + fold)}));
    p.setPen(QPen(QColor(40, 80, 160), std::max(1.0, s / 16)));
    for (int line = 0; line < 4; ++line) {
        const double y = s * (0.42 + 0.13 * line);
        p.drawLine(QPointF(s * 0.28, y), QPointF(s * (line == 3 ? 0.55 : 0.72), y));
    }
}

const QColor kBands[] = {QColor(196, 160, 110), QColor(150, 120, 90), QColor(220, 200, 140)};

void PaintBands(QPainter& p, double s, double left, double right) {
    p.setPen(QPen(QColor(60, 60, 60), std::max(1.0, s / 24)));
    for (int band = 0; band < 3; ++band) {
        p.setBrush(kBands[band]);
        p.drawRect(QRectF(left, s * (0.1 + 0.27 * band), right - left, s * 0.27));
    }
}

// The layers as three bands.
void PaintLayers(QPainter& p, double s) {
    PaintBands(p, s, s * 0.08, s * 0.92);
}

// The bands with a pile standing in them from above the ground.
void PaintProfile(QPainter& p, double s) {
    PaintBands(p, s, s * 0.08, s * 0.92);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    p.drawRect(QRectF(s * 0.44, s * 0.02, s * 0.12, s * 0.8));
}

QPixmap Draw(TToolPicture picture, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (picture) {
    case TToolPicture::Report:
        PaintReport(p, size);
        break;
    case TToolPicture::Layers:
        PaintLayers(p, size);
        break;
    case TToolPicture::Profile:
        PaintProfile(p, size);
        break;
    }
    return pixmap;
}

} // namespace

QIcon ToolIcon(TToolPicture picture) {
    QIcon icon;
    for (int size : {16, 24, 32})
        icon.addPixmap(Draw(picture, size));
    return icon;
}

} // namespace quvex

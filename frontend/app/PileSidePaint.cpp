#include "PileSidePaint.hpp"

#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <cmath>

#include "MiscMath.hpp"
#include "PileSideModel.hpp"

namespace quvex {
namespace {

QString Depth(double v) {
    return QString::fromStdString(FormatGeneral(v, 15));
}

} // namespace

QString SoilTypeLabel(int soilType) {
    switch (soilType) {
    case stSand:
        return QStringLiteral("Sand");
    case stClay:
        return QStringLiteral("Clay");
    default:
        return QStringLiteral("Silt");
    }
}

void PaintPrintedProfile(QPainter& painter, const QRectF& page, const TProject& project,
                         const QFont& font, double dpi) {
    const double pw = page.width(), ph = page.height();
    const double x = page.left(), y = page.top();
    const int layers = project.LayerCount();
    const double deepest = layers > 0 ? static_cast<double>(project.LayerBottom(layers - 1)) : 0.0;
    const double scale = deepest > 0 && std::isfinite(deepest) ? 0.8 * ph / deepest : 0;
    auto yOf = [&](double depth) { return y + 0.1 * ph + depth * scale; };
    painter.save();
    painter.setPen(QPen(Qt::black, 12.0 * dpi / 600.0));
    painter.setFont(font);
    const double y0 = yOf(0);
    const double tick = 50.0 * dpi / 600.0;
    painter.drawLine(QPointF(x + 0.1 * pw, y0), QPointF(x + 0.9 * pw, y0));
    for (int j = 1; j <= 10; ++j)
        painter.drawLine(QPointF(x + 0.35 * ph + tick * j, y0),
                         QPointF(x + 0.365 * ph + tick * j, y0 + 1.4 * tick));
    const double textHeight = painter.fontMetrics().height();
    double top = 0;
    for (int layer = 0; layer < layers; ++layer) {
        const double bottom = static_cast<double>(project.LayerBottom(layer));
        painter.drawLine(QPointF(x + 0.1 * pw, yOf(bottom)), QPointF(x + 0.9 * pw, yOf(bottom)));
        painter.drawText(QPointF(x + 0.15 * pw, yOf(top) + textHeight),
                         QStringLiteral("depth= ") + Depth(top) + " - " + Depth(bottom) + "; " +
                             SoilTypeLabel(project.SoilType(layer)));
        top = bottom;
    }
    // The pile, centred, from the ground line down to its mapped length.
    const TProgramData& p = project.Data();
    const auto outline = PileOutline(p);
    const double width = std::abs(outline[1].X - outline[0].X) * scale;
    const double tipWidth = std::abs(outline[2].X - outline[3].X) * scale;
    const double length = (p.TotalLength - p.StickupLength) * scale;
    const double cx = x + pw / 2;
    const QPolygonF pile{QPointF(cx - width / 2, y0), QPointF(cx + width / 2, y0),
                         QPointF(cx + tipWidth / 2, y0 + length),
                         QPointF(cx - tipWidth / 2, y0 + length)};
    painter.setBrush(Qt::black);
    painter.drawPolygon(pile);
    painter.restore();
}

} // namespace quvex

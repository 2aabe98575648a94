/*
 * Feeds the project into the pixel layout and paints the result with QPainter. LayOutProfile
 * builds a TElevationInput from the layers and pile data, measured with the caller's font metrics,
 * and calls LayOutElevation. PaintProfile only draws the returned TElevation. PaintPrintedProfile
 * runs both steps for a page, using the printer's font and resolution.
 */
#include "PileSidePaint.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>

#include "MiscMath.hpp"
#include "units.hpp"

namespace quvex {
namespace {

// A depth as the entry boxes show a number: the shortest form of at most
// ten significant digits, so that a converted 15 ft reads 4.572 m.
QString Depth(double v) {
    return QString::fromStdString(FormatGeneral(v, 10));
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QRect ToQ(const TPixelRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

void DrawText(QPainter& p, const TPlacedText& t) {
    const QFontMetrics fm = p.fontMetrics();
    // Text wider than its box is cut with a trailing ellipsis. TextDontClip keeps glyphs that
    // reach past the box edge from being cut off.
    const QString text = fm.elidedText(Q(t.Text), Qt::ElideRight, std::max(t.Rect.Width(), 1) + 1);
    p.drawText(ToQ(t.Rect).adjusted(0, 0, 1, 0),
               (t.RightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter |
                   Qt::TextDontClip,
               text);
}

} // namespace

QString SoilTypeLabel(int soilType) {
    switch (soilType) {
    case stSand:
        return QStringLiteral("Sand");
    case stClay:
        return QStringLiteral("Clay");
    default:
        // Any type other than sand and clay reads as silt.
        return QStringLiteral("Silt");
    }
}

TElevation LayOutProfile(const TProject& project_, const QRect& client, const QFontMetrics& fm) {
    TElevationInput in;
    in.Client = {client.left(), client.top(), client.left() + client.width(),
                 client.top() + client.height()};
    in.Margin = std::max(4, fm.height() / 2);
    in.TextHeight = fm.height();
    // The lambda holds fm by reference, so in.TextWidth is valid only during this call; the
    // returned TElevation keeps no reference to it.
    in.TextWidth = [&fm](const std::string& s) { return fm.horizontalAdvance(Q(s)); };
    in.Outline = PileOutline(project_.Data());
    const QString unit = Q(PlotUnitsText("L2", project_.Data().UnitSystem));
    double top = 0;
    for (int layer = 0; layer < project_.LayerCount(); ++layer) {
        const double bottom = static_cast<double>(project_.LayerBottom(layer));
        // Each layer's top is the previous layer's bottom and the first layer starts at 0, giving
        // labels such as "depth= 0 - 30 <unit>; Clay".
        in.Layers.push_back({bottom, ("depth= " + Depth(top) + " - " + Depth(bottom) + " " + unit +
                                      "; " + SoilTypeLabel(project_.SoilType(layer)))
                                         .toStdString()});
        top = bottom;
    }
    in.DepthCaption = "Depth (" + unit.toStdString() + ")";
    return LayOutElevation(in);
}

void PaintProfile(QPainter& p, const TElevation& e, int lineWidth) {
    const QColor ink = Qt::black;
    p.setPen(QPen(ink, lineWidth));
    if (e.Empty) {
        // Setting the pen from a colour gives a one-pixel solid pen, so the hint ignores
        // lineWidth.
        p.setPen(QColor(96, 96, 96));
        DrawText(p, e.Hint);
        return;
    }
    const TPixelRect& d = e.Drawing;
    p.drawLine(d.Left, e.GroundY, d.Right, e.GroundY);
    for (const TPixelLine& l : e.Hatching)
        p.drawLine(l.X1, l.Y1, l.X2, l.Y2);
    for (int y : e.LayerLines)
        p.drawLine(d.Left, y, d.Right, y);
    for (const TPlacedText& t : e.Labels)
        DrawText(p, t);
    p.drawLine(e.ScaleAxis.X1, e.ScaleAxis.Y1, e.ScaleAxis.X2, e.ScaleAxis.Y2);
    for (const TPixelLine& l : e.ScaleTicks)
        p.drawLine(l.X1, l.Y1, l.X2, l.Y2);
    for (const TPlacedText& t : e.ScaleLabels)
        DrawText(p, t);
    DrawText(p, e.ScaleCaption);
    // The pile is drawn last so that it covers the ground line, hatching and layer lines that
    // cross it. save and restore stop the antialiasing, the empty pen and the brush from reaching
    // the caller's later drawing.
    QPolygon pile;
    for (const auto& c : e.Pile)
        pile << QPoint(c[0], c[1]);
    // Smoothed, so that a gentle taper shows as a slope, not a step.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(pile);
    p.restore();
}

void PaintPrintedProfile(QPainter& painter, const QRectF& page, const TProject& project,
                         const QFont& font, double dpi) {
    painter.save();
    // The font is set before fontMetrics is read, so the layout measures its texts as they will
    // print.
    painter.setFont(font);
    // Half an inch of margin all round, then the drawing as on the screen.
    const int inch = static_cast<int>(dpi);
    const QRect client = page.toRect().adjusted(inch / 2, inch / 2, -inch / 2, -inch / 2);
    // The line width is a hundredth of an inch and at least one device pixel, so 600 dpi gives 6
    // and 96 dpi gives 1.
    PaintProfile(painter, LayOutProfile(project, client, painter.fontMetrics()), std::max(1, inch / 100));
    painter.restore();
}

} // namespace quvex

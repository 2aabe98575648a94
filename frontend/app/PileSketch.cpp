#include "PileSketch.hpp"

#include <QMouseEvent>
#include <QPainter>

namespace quvex {
namespace {

const char* const kNames[TPileSketch::dmCount] = {"PSL", "OD", "ID", "TL", "ESL", "EID", "ZFL"};

// Geometry of the sketch in widget coordinates.
struct TFrame {
    double Left, Right, Top, Ground, Bottom, EndTop, ZflBottom, InnerInset;
};

TFrame FrameOf(const QRect& r) {
    TFrame f{};
    const double w = r.width(), h = r.height();
    f.Left = w * 0.38;
    f.Right = w * 0.62;
    f.Top = h * 0.12;
    f.Ground = h * 0.28;
    f.Bottom = h * 0.92;
    f.EndTop = h * 0.74;
    f.ZflBottom = h * 0.42;
    f.InnerInset = (f.Right - f.Left) * 0.15;
    return f;
}

void Arrow(QPainter& p, QPointF a, QPointF b) {
    p.drawLine(a, b);
    const bool vertical = std::abs(a.x() - b.x()) < 0.5;
    for (auto [tip, sign] : {std::pair{a, 1.0}, std::pair{b, -1.0}}) {
        if (vertical) {
            const double d = (b.y() > a.y() ? 1 : -1) * sign * 5;
            p.drawLine(tip, tip + QPointF(-3, d));
            p.drawLine(tip, tip + QPointF(3, d));
        } else {
            const double d = (b.x() > a.x() ? 1 : -1) * sign * 5;
            p.drawLine(tip, tip + QPointF(d, -3));
            p.drawLine(tip, tip + QPointF(d, 3));
        }
    }
}

} // namespace

TPileSketch::TPileSketch(bool circular, QWidget* parent) : QWidget(parent), circular_(circular) {
    setCursor(Qt::PointingHandCursor);
    setToolTip(tr("Click a dimension to enter its value"));
}

void TPileSketch::SetInnerShown(bool shown) {
    inner_ = shown;
    update();
}

bool TPileSketch::Shown(TDimension d) const {
    switch (d) {
    case dmOD:
    case dmESL:
        return circular_;
    case dmID:
    case dmEID:
        return circular_ && inner_;
    default:
        return true;
    }
}

std::vector<TPileSketch::TMark> TPileSketch::Layout() const {
    const TFrame f = FrameOf(rect());
    const QFontMetricsF fm(font());
    auto box = [&](double x, double y) {
        const double w = fm.horizontalAdvance(QStringLiteral("EID")) + 6, h = fm.height() + 2;
        return QRectF(x - w / 2, y - h / 2, w, h);
    };
    const double w = width();
    std::vector<TMark> marks = {
        {dmPSL, box(w * 0.14, (f.Top + f.Ground) / 2)},
        {dmTL, box(w * 0.86, (f.Top + f.Bottom) / 2)},
        {dmZFL, box(w * 0.14, (f.Ground + f.ZflBottom) / 2)},
        {dmOD, box((f.Left + f.Right) / 2, f.Top - fm.height() - 2)},
        {dmID, box((f.Left + f.Right) / 2, f.Top + fm.height() + 6)},
        {dmESL, box(w * 0.14, (f.EndTop + f.Bottom) / 2)},
        {dmEID, box((f.Left + f.Right) / 2, f.Bottom + fm.height() * 0.9)},
    };
    std::vector<TMark> shown;
    for (const TMark& m : marks)
        if (Shown(m.Dimension)) shown.push_back(m);
    return shown;
}

QRectF TPileSketch::DimensionRect(TDimension dimension) const {
    for (const TMark& m : Layout())
        if (m.Dimension == dimension) return m.Text;
    return {};
}

void TPileSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const TFrame f = FrameOf(rect());
    const QColor ink = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::WindowText);
    // Ground: a line with hatching below.
    p.setPen(QPen(ink, 1));
    p.drawLine(QPointF(4, f.Ground), QPointF(width() - 4, f.Ground));
    for (double x = 8; x < width() - 4; x += 10)
        p.drawLine(QPointF(x, f.Ground), QPointF(x - 6, f.Ground + 6));
    // Pile: the outer wall, the inner wall of a pipe, the end section below.
    p.setBrush(palette().color(QPalette::Base));
    p.setPen(QPen(ink, 2));
    p.drawRect(QRectF(QPointF(f.Left, f.Top), QPointF(f.Right, f.Bottom)));
    if (circular_ && inner_) {
        p.setPen(QPen(ink, 1, Qt::DashLine));
        p.drawLine(QPointF(f.Left + f.InnerInset, f.Top), QPointF(f.Left + f.InnerInset, f.EndTop));
        p.drawLine(QPointF(f.Right - f.InnerInset, f.Top),
                   QPointF(f.Right - f.InnerInset, f.EndTop));
        const double end = f.InnerInset * 1.6;
        p.drawLine(QPointF(f.Left + f.InnerInset, f.EndTop), QPointF(f.Left + end, f.EndTop));
        p.drawLine(QPointF(f.Right - f.InnerInset, f.EndTop), QPointF(f.Right - end, f.EndTop));
        p.drawLine(QPointF(f.Left + end, f.EndTop), QPointF(f.Left + end, f.Bottom));
        p.drawLine(QPointF(f.Right - end, f.EndTop), QPointF(f.Right - end, f.Bottom));
    }
    // Dimension lines.
    p.setPen(QPen(ink, 1));
    const double w = width();
    Arrow(p, {w * 0.26, f.Top}, {w * 0.26, f.Ground});
    Arrow(p, {w * 0.74, f.Top}, {w * 0.74, f.Bottom});
    Arrow(p, {w * 0.26, f.Ground}, {w * 0.26, f.ZflBottom});
    if (circular_) {
        Arrow(p, {f.Left, f.Top - 4}, {f.Right, f.Top - 4});
        Arrow(p, {w * 0.26, f.EndTop}, {w * 0.26, f.Bottom});
        if (inner_) {
            Arrow(p, {f.Left + f.InnerInset, f.Top + 6}, {f.Right - f.InnerInset, f.Top + 6});
            const double end = f.InnerInset * 1.6;
            Arrow(p, {f.Left + end, f.Bottom - 5}, {f.Right - end, f.Bottom - 5});
        }
    }
    p.setPen(ink);
    for (const TMark& m : Layout())
        p.drawText(m.Text, Qt::AlignCenter, QString::fromLatin1(kNames[m.Dimension]));
}

void TPileSketch::mousePressEvent(QMouseEvent* event) {
    for (const TMark& m : Layout())
        if (m.Text.adjusted(-4, -4, 4, 4).contains(event->position())) {
            emit dimensionClicked(m.Dimension);
            return;
        }
    QWidget::mousePressEvent(event);
}

} // namespace quvex

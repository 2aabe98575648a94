// The plot window's legend box: the active curves' labels in their palette
// colours, hidden curves greyed; double-click toggles, dragging moves it.
#include "PlotForm.hpp"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace quvex {

using namespace plot;

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QColor Colour(unsigned rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QFont LegendFont(int points) {
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSize(std::max(points, 1));
    return f;
}

} // namespace

// ---- legend -----------------------------------------------------------------------

TLegendBox::TLegendBox(TPlotForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("Legend"));
    setFont(LegendFont(points_));
    setAutoFillBackground(false);
    resize(21, 3);
    hide();
}

void TLegendBox::SetItems(std::vector<std::string> texts, std::vector<int> curves) {
    texts_ = std::move(texts);
    curves_ = std::move(curves);
    update();
}

void TLegendBox::SetItemText(int k, const std::string& text) {
    if (k >= 0 && k < Count()) texts_[static_cast<std::size_t>(k)] = text;
    update();
}

void TLegendBox::SetFontPoints(int points, int itemHeight) {
    points_ = points;
    itemHeight_ = std::max(itemHeight, 1);
    setFont(LegendFont(points));
}

QString TLegendBox::RowText(int k) const {
    return Q(texts_[static_cast<std::size_t>(k)]);
}

bool TLegendBox::RowShown(int k) const {
    const TGraphPlot* owner = form_.Owner();
    const int curve = curves_[static_cast<std::size_t>(k)];
    return owner != nullptr && curve < owner->CurveCount() && owner->Curve(curve).Visible;
}

void TLegendBox::Fit(int width) {
    const QFontMetrics fm(font());
    int w = width >= 0 ? width : this->width();
    for (int k = 0; k < Count(); ++k)
        w = std::max(w, fm.horizontalAdvance(RowText(k)) + form_.Dx() / 4);
    resize(w, Count() * itemHeight_ + 3);
}

void TLegendBox::paintEvent(QPaintEvent*) {
    // A text wider than the box (less an eighth of an inch) widens it.
    const QFontMetrics fm(font());
    int need = width();
    for (int k = 0; k < Count(); ++k)
        need = std::max(need, fm.horizontalAdvance(RowText(k)) + form_.Dx() / 8);
    if (need > width()) {
        resize(need, height());
        return; // the resize repaints
    }
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // A hidden curve is listed greyed, so that it can be shown again.
    for (int k = 0; k < Count(); ++k) {
        p.setPen(RowShown(k) ? Colour(PaletteColour(k)) : QColor(160, 160, 160));
        p.drawText(QRect(4, k * itemHeight_, width() - 4, itemHeight_),
                   Qt::AlignLeft | Qt::AlignVCenter, RowText(k));
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TLegendBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    grab_ = event->position().toPoint();
}

void TLegendBox::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || parentWidget() == nullptr) return;
    const QPoint at = event->position().toPoint();
    const TRect r = DragLegend({x(), y(), x() + width(), y() + height()}, at.x() - grab_.x(),
                               at.y() - grab_.y(), parentWidget()->width(),
                               parentWidget()->height());
    move(r.Left, r.Top);
    form_.legendMoved_ = true; // the user's place is kept from now on
}

void TLegendBox::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
}

void TLegendBox::mouseDoubleClickEvent(QMouseEvent* event) {
    const int k = static_cast<int>(event->position().y()) / itemHeight_;
    if (k < 0 || k >= Count()) return;
    form_.ToggleCurve(curves_[static_cast<std::size_t>(k)]);
}

} // namespace quvex

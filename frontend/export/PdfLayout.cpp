#include "PdfLayout.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace quvex::package {
namespace {

QFont MakeFont(const char* family, double points, bool bold = false, bool italic = false) {
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Column widths and fonts of one table fitted to the body width.
struct TTableGeometry {
    QFont Cell, Head;
    std::vector<double> Widths;
    double Pad = 0, HeadHeight = 0, RowHeight = 0;
};

} // namespace

TPdfFlow::TPdfFlow(QPdfWriter& writer, QPainter& painter, QString footer, int pageCount)
    : writer_(writer), painter_(painter), footer_(std::move(footer)), pageCount_(pageCount) {
    dpi_ = writer.resolution();
    const double footerZone = Points(26);
    body_ = QRectF(0, 0, writer.width(), writer.height() - footerZone);
    y_ = body_.top();
    text_ = MakeFont("Liberation Sans", 9.5);
    bold_ = MakeFont("Liberation Sans", 9.5, true);
    heading_ = MakeFont("Liberation Sans", 13, true);
    title_ = MakeFont("Liberation Sans", 18, true);
    mono_ = MakeFont("Liberation Mono", 8);
    small_ = MakeFont("Liberation Sans", 8);
}

double TPdfFlow::Points(double pt) const { return pt * dpi_ / 72.0; }

void TPdfFlow::Ensure(double height) {
    if (y_ + height > body_.bottom() && y_ > body_.top() + 0.5) NewPage();
}

void TPdfFlow::NewPage() {
    Footer();
    writer_.newPage();
    ++page_;
    y_ = body_.top();
}

int TPdfFlow::Finish() {
    Begin(0);
    Footer();
    return page_;
}

void TPdfFlow::Footer() {
    painter_.save();
    painter_.setFont(small_);
    painter_.setPen(QPen(Qt::black, Points(0.5)));
    const double top = body_.bottom() + Points(10);
    painter_.drawLine(QPointF(body_.left(), top), QPointF(body_.right(), top));
    const QRectF line(body_.left(), top + Points(3), body_.width(), Points(12));
    const QString number = pageCount_ > 0 ? QStringLiteral("Page %1 of %2").arg(page_).arg(pageCount_)
                                          : QStringLiteral("Page %1").arg(page_);
    const double numberWidth = QFontMetricsF(small_, &writer_).horizontalAdvance(number);
    const QRectF left(line.left(), line.top(), line.width() - numberWidth - Points(12), line.height());
    painter_.drawText(left, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetricsF(small_, &writer_).elidedText(footer_, Qt::ElideMiddle, left.width()));
    painter_.drawText(line, Qt::AlignRight | Qt::AlignVCenter, number);
    painter_.restore();
}

void TPdfFlow::Title(const QString& text) {
    painter_.setFont(title_);
    const QRectF r = painter_.boundingRect(QRectF(body_.left(), y_, body_.width(), body_.height()),
                                           Qt::TextWordWrap, text);
    Begin(r.height());
    painter_.setFont(title_);
    painter_.drawText(QRectF(body_.left(), y_, body_.width(), r.height()), Qt::TextWordWrap, text);
    y_ += r.height() + Points(8);
}

void TPdfFlow::Field(const QString& label, const QString& value) {
    const double labelWidth = Points(150);
    painter_.setFont(text_);
    const QRectF valueBox(body_.left() + labelWidth, y_, body_.width() - labelWidth, body_.height());
    const double h = std::max(painter_.boundingRect(valueBox, Qt::TextWrapAnywhere, value).height(),
                              QFontMetricsF(text_, &writer_).height());
    Begin(h);
    painter_.setFont(bold_);
    painter_.drawText(QRectF(body_.left(), y_, labelWidth, h), Qt::AlignLeft | Qt::AlignTop, label);
    painter_.setFont(text_);
    painter_.drawText(QRectF(body_.left() + labelWidth, y_, body_.width() - labelWidth, h),
                      Qt::TextWrapAnywhere, value);
    y_ += h + Points(2);
}

void TPdfFlow::Heading(const QString& text) { pending_.push_back(text); }

double TPdfFlow::HeadingHeight() const {
    return QFontMetricsF(heading_, &writer_).height() + Points(10);
}

void TPdfFlow::Begin(double firstBlock) {
    const double h = HeadingHeight();
    Ensure(h * static_cast<double>(pending_.size()) + firstBlock);
    for (const QString& text : pending_) {
        painter_.setFont(heading_);
        painter_.drawText(QRectF(body_.left(), y_ + Points(4), body_.width(), h),
                          Qt::AlignLeft | Qt::AlignTop, text);
        y_ += h;
    }
    pending_.clear();
}

namespace {

TTableGeometry Fit(const TTable& t, QPaintDevice* device, double bodyWidth, double dpi) {
    TTableGeometry g;
    g.Cell = MakeFont("Liberation Sans", 8);
    g.Head = MakeFont("Liberation Sans", 8, true);
    g.Pad = 4 * dpi / 72.0;
    const std::size_t n = t.Columns.size();
    auto natural = [&](std::vector<double>& widths, std::vector<double>& full) {
        const QFontMetricsF cell(g.Cell, device), head(g.Head, device);
        widths.assign(n, 0);
        full.assign(n, 0);
        for (std::size_t c = 0; c < n; ++c) {
            double w = 0;
            for (const QString& word : Q(t.Columns[c]).split(' ', Qt::SkipEmptyParts))
                w = std::max(w, head.horizontalAdvance(word));
            if (c < t.Units.size()) w = std::max(w, head.horizontalAdvance(Q(t.Units[c])));
            for (const auto& row : t.Rows)
                if (c < row.size()) w = std::max(w, cell.horizontalAdvance(Q(row[c].Text)));
            widths[c] = w + 2 * g.Pad;
            full[c] = std::max(widths[c], head.horizontalAdvance(Q(t.Columns[c])) + 2 * g.Pad);
        }
    };
    std::vector<double> full;
    natural(g.Widths, full);
    double total = 0;
    for (double w : g.Widths) total += w;
    if (total > bodyWidth && total > 0) {
        // Too wide: a smaller type, down to five points.
        const double scale = std::max(bodyWidth / total, 5.0 / 8.0);
        g.Cell.setPointSizeF(8 * scale);
        g.Head.setPointSizeF(8 * scale);
        g.Pad *= scale;
        natural(g.Widths, full);
        total = 0;
        for (double w : g.Widths) total += w;
        if (total > bodyWidth)
            for (double& w : g.Widths) w *= bodyWidth / total;
    } else {
        // Room to spare: headings on fewer lines.
        double spare = bodyWidth - total;
        for (std::size_t c = 0; c < n && spare > 0; ++c) {
            const double more = std::min(spare, full[c] - g.Widths[c]);
            g.Widths[c] += more;
            spare -= more;
        }
    }
    const QFontMetricsF head(g.Head, device);
    double names = 0;
    for (std::size_t c = 0; c < n; ++c)
        names = std::max(names, head.boundingRect(QRectF(0, 0, std::max(1.0, g.Widths[c] - 2 * g.Pad), 1e6),
                                                  Qt::TextWordWrap | Qt::AlignHCenter, Q(t.Columns[c]))
                                    .height());
    bool units = false;
    for (const std::string& u : t.Units) units = units || !u.empty();
    g.HeadHeight = names + (units ? head.height() : 0) + g.Pad;
    g.RowHeight = QFontMetricsF(g.Cell, device).height() * 1.2;
    return g;
}

} // namespace

void TPdfFlow::Table(const TTable& t) {
    const TTableGeometry g = Fit(t, &writer_, body_.width(), dpi_);
    const QFontMetricsF titleMetrics(bold_, &writer_);
    const double titleHeight = titleMetrics.height() + Points(4);
    auto header = [&](bool continued) {
        painter_.setFont(bold_);
        painter_.drawText(QRectF(body_.left(), y_, body_.width(), titleHeight),
                          Qt::AlignLeft | Qt::AlignTop,
                          Q(t.Title) + (continued ? QStringLiteral(" (continued)") : QString()));
        y_ += titleHeight;
        painter_.fillRect(QRectF(body_.left(), y_, body_.width(), g.HeadHeight), QColor(230, 230, 230));
        painter_.setFont(g.Head);
        const double unitsHeight = QFontMetricsF(g.Head, &writer_).height();
        double x = body_.left();
        for (std::size_t c = 0; c < t.Columns.size(); ++c) {
            const QRectF cell(x + g.Pad, y_ + g.Pad / 2, g.Widths[c] - 2 * g.Pad, g.HeadHeight - g.Pad);
            const bool hasUnit = c < t.Units.size() && !t.Units[c].empty();
            painter_.drawText(QRectF(cell.left(), cell.top(), cell.width(),
                                     cell.height() - (hasUnit ? unitsHeight : 0)),
                              Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignBottom, Q(t.Columns[c]));
            if (hasUnit)
                painter_.drawText(QRectF(cell.left(), cell.bottom() - unitsHeight, cell.width(), unitsHeight),
                                  Qt::AlignHCenter | Qt::AlignBottom, Q(t.Units[c]));
            x += g.Widths[c];
        }
        y_ += g.HeadHeight;
        painter_.setPen(QPen(Qt::black, Points(0.6)));
        painter_.drawLine(QPointF(body_.left(), y_), QPointF(body_.right(), y_));
    };
    const double firstRows = g.RowHeight * static_cast<double>(std::min<std::size_t>(3, t.Rows.size()));
    Begin(titleHeight + g.HeadHeight + firstRows);
    header(false);
    painter_.setFont(g.Cell);
    for (std::size_t r = 0; r < t.Rows.size(); ++r) {
        if (y_ + g.RowHeight > body_.bottom()) {
            NewPage();
            header(true);
            painter_.setFont(g.Cell);
        }
        double x = body_.left();
        for (std::size_t c = 0; c < t.Rows[r].size() && c < g.Widths.size(); ++c) {
            const TCell& cell = t.Rows[r][c];
            const Qt::Alignment align = cell.Value ? Qt::AlignRight : Qt::AlignLeft;
            painter_.drawText(QRectF(x + g.Pad, y_, g.Widths[c] - 2 * g.Pad, g.RowHeight),
                              align | Qt::AlignVCenter, Q(cell.Text));
            x += g.Widths[c];
        }
        y_ += g.RowHeight;
    }
    painter_.setPen(QPen(Qt::black, Points(0.6)));
    painter_.drawLine(QPointF(body_.left(), y_), QPointF(body_.right(), y_));
    y_ += Points(14);
}

void TPdfFlow::Paragraph(const QString& text) {
    const QStringList lines = text.split('\n');
    const double line = QFontMetricsF(mono_, &writer_).height();
    const double whole = line * lines.size();
    Begin(whole <= body_.height() - HeadingHeight() * 2 ? whole : line);
    painter_.setFont(mono_);
    for (const QString& l : lines) {
        if (y_ + line > body_.bottom()) {
            NewPage();
            painter_.setFont(mono_);
        }
        painter_.drawText(QRectF(body_.left(), y_, body_.width(), line), Qt::AlignLeft | Qt::AlignVCenter, l);
        y_ += line;
    }
    y_ += Points(6);
}

void TPdfFlow::Text(const QString& text) {
    painter_.setFont(text_);
    const QRectF r = painter_.boundingRect(QRectF(body_.left(), y_, body_.width(), body_.height()),
                                           Qt::TextWordWrap, text);
    Begin(r.height());
    painter_.setFont(text_);
    painter_.drawText(QRectF(body_.left(), y_, body_.width(), r.height()), Qt::TextWordWrap, text);
    y_ += r.height() + Points(6);
}

void TPdfFlow::Picture(const QString& caption, double height,
                       const std::function<void(QPainter&, const QRectF&, double)>& paint) {
    const double captionHeight = QFontMetricsF(text_, &writer_).height() + Points(6);
    const double headings = HeadingHeight() * static_cast<double>(pending_.size());
    height = std::min(height, body_.height() - captionHeight - headings);
    Begin(height + captionHeight);
    const QRectF area(body_.left(), y_, body_.width(), height);
    painter_.save();
    painter_.setClipRect(area);
    paint(painter_, area, dpi_);
    painter_.restore();
    y_ += height + Points(2);
    QFont italic = text_;
    italic.setItalic(true);
    painter_.setFont(italic);
    painter_.drawText(QRectF(body_.left(), y_, body_.width(), captionHeight), Qt::AlignHCenter | Qt::AlignTop,
                      caption);
    y_ += captionHeight + Points(8);
}

void TPdfFlow::Space(double points) { y_ += Points(points); }

} // namespace quvex::package

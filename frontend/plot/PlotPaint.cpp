#include "PlotPaint.hpp"

#include <QBitmap>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QString>

#include <algorithm>
#include <cmath>

#include "MiscMath.hpp"
#include "PlotRules.hpp"

namespace quvex::plot {
namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QRect ToQ(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

QColor Colour(unsigned rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QFont TextFont(int pixels, bool bold) {
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(std::max(pixels, 1));
    f.setBold(bold);
    return f;
}

// The title block's text, a little smaller than the tick labels at scale 10.
QFont FooterFont(int dy) {
    return TextFont(FontHeight(dy, 9), false);
}

// Legend text size: the window's legend font (LegendFont points at text
// scale 10) at the surface's resolution.
int LegendPixels(const TGraphPlot& plot, int dy) {
    const long double points = static_cast<long double>(plot.LegendFont) * plot.SizeFont / 10;
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(points * dy / 72))));
}

bool Finite(long double v) {
    return std::isfinite(static_cast<double>(v));
}

// Seven small monochrome fill patterns of the layer column, 8 x 8 bits.
const unsigned char kPatterns[7][8] = {
    {0xEE, 0x00, 0x00, 0x00, 0xBB, 0x00, 0x00, 0x00}, // A: short dashes (clay)
    {0x01, 0x00, 0x10, 0x00, 0x02, 0x00, 0x20, 0x00}, // B: scattered dots (sand)
    {0x11, 0x00, 0x44, 0x00, 0x11, 0x00, 0x44, 0x00}, // C: dense dots
    {0xFF, 0x01, 0x01, 0x01, 0xFF, 0x10, 0x10, 0x10}, // D: bricks
    {0x00, 0x18, 0x24, 0x42, 0x42, 0x24, 0x18, 0x00}, // E: rings (gravel)
    {0x81, 0x42, 0x24, 0x18, 0x00, 0x00, 0x00, 0x00}, // F: chevrons
    {0x55, 0x00, 0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00}, // G: fine grid of dots
};

// The print version is the same pattern drawn at the same physical size.
QBrush PatternBrush(int pattern, int scale) {
    QImage img(8, 8, QImage::Format_MonoLSB);
    img.setColor(0, qRgb(255, 255, 255));
    img.setColor(1, qRgb(0, 0, 0));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            img.setPixel(x, y, (kPatterns[pattern][y] >> x) & 1);
    if (scale > 1) img = img.scaled(8 * scale, 8 * scale);
    return QBrush(Qt::black, QBitmap::fromImage(img));
}

QBrush FillBrush(TFill fill, bool print, int dx) {
    const int scale = print ? std::max(1, dx / 96) : 1;
    switch (fill) {
    case TFill::None: return Qt::NoBrush;
    case TFill::PatternA: return PatternBrush(0, scale);
    case TFill::FDiag: return QBrush(Qt::black, Qt::FDiagPattern);
    case TFill::Cross: return QBrush(Qt::black, Qt::CrossPattern);
    case TFill::DiagCross: return QBrush(Qt::black, Qt::DiagCrossPattern);
    case TFill::Horizontal: return QBrush(Qt::black, Qt::HorPattern);
    case TFill::Vertical: return QBrush(Qt::black, Qt::VerPattern);
    case TFill::PatternB: return PatternBrush(1, scale);
    case TFill::PatternC: return PatternBrush(2, scale);
    case TFill::PatternD: return PatternBrush(3, scale);
    case TFill::PatternE: return PatternBrush(4, scale);
    case TFill::PatternF: return PatternBrush(5, scale);
    case TFill::PatternG: return PatternBrush(6, scale);
    }
    return Qt::NoBrush;
}

// Text written vertically, reading upwards, its top side at x and centred on cy.
void DrawVertical(QPainter& p, int x, int cy, const QString& text) {
    const QFontMetrics fm = p.fontMetrics();
    const int w = fm.horizontalAdvance(text), th = fm.height();
    p.save();
    p.translate(x, cy);
    p.rotate(-90);
    p.drawText(QRect(-w / 2 - 1, 0, w + 2, th), Qt::AlignCenter | Qt::TextDontClip, text);
    p.restore();
}

void DrawCentred(QPainter& p, int cx, int top, const QString& text) {
    const QFontMetrics fm = p.fontMetrics();
    const int w = fm.horizontalAdvance(text), th = fm.height();
    p.drawText(QRect(cx - w / 2 - 1, top, w + 2, th), Qt::AlignCenter | Qt::TextDontClip, text);
}

struct TPanel {
    TRect Rect;
    const TExtents* Ext;
    std::string XCaption, XUnits, YCaption, YUnits;
};

std::vector<TPanel> Panels(const TPaintState& s) {
    const TGraphPlot& g = *s.Plot;
    if (!g.ShowThree) return {{s.Layout.A, &s.Ext[0], g.XCaption, g.XUnits, g.YCaption, g.YUnits}};
    return {{s.Layout.A, &s.Ext[0], g.XCaption, g.XUnits, g.YCaption, g.YUnits},
            {s.Layout.B, &s.Ext[1], g.XCaption2, g.XUnits2, g.YCaption2, g.YUnits2},
            {s.Layout.C, &s.Ext[2], g.XCaption3, g.XUnits3, g.YCaption3, g.YUnits3}};
}

// Ticks and labels of one panel's axes, or none when the panel is too small.
struct TAxisLabels {
    TTicks X, Y;
    std::vector<long double> XValues, YValues; // major tick values
    TTickLabels XText, YText;
};

std::vector<long double> MajorValues(const TTicks& t) {
    std::vector<long double> v;
    if (t.Last > t.First)
        for (int i = t.First; i <= t.Last; ++i)
            if (i % 5 == 0) v.push_back(i * t.Minor);
    return v;
}

std::optional<TAxisLabels> PanelLabels(const TGraphPlot& g, const TRect& r, const TExtents& ext, int h) {
    const int spacing = (g.ShowThree ? 4 : 6) * h;
    const auto tx = AxisTicks(ext.X, r.Width(), spacing);
    const auto ty = AxisTicks(ext.Y, r.Height(), spacing);
    if (!tx || !ty) return std::nullopt;
    TAxisLabels a{*tx, *ty, MajorValues(*tx), MajorValues(*ty), {}, {}};
    a.XText = TickLabels(a.XValues, tx->Minor * 5);
    a.YText = TickLabels(a.YValues, ty->Minor * 5);
    return a;
}

int WidestLabel(const TTickLabels& labels, int h) {
    const QFontMetrics fm(TextFont(h, false));
    int widest = 0;
    for (const std::string& l : labels.Labels) widest = std::max(widest, fm.horizontalAdvance(Q(l)));
    return widest;
}

std::string AxisCaption(const std::string& caption, const std::string& units, int system, int exponent) {
    return WithExponent(CaptionText(caption, units, system), exponent);
}

void DrawCaptions(QPainter& p, const TPaintState& s, int h) {
    const TGraphPlot& g = *s.Plot;
    const TRect& page = s.Layout.Page;
    const int cx = (page.Left + page.Right) / 2;
    p.setFont(TextFont(h, true));
    const int th = p.fontMetrics().height();
    const bool title = !g.Title.empty();
    if (title) {
        const int top = g.TitleAtTop ? page.Top : page.Bottom - th;
        DrawCentred(p, cx, top, Q(g.Title));
    }
    for (const TPanel& panel : Panels(s)) {
        const auto labels = PanelLabels(g, panel.Rect, *panel.Ext, h);
        const int ex = labels ? labels->XText.Exponent : 0, ey = labels ? labels->YText.Exponent : 0;
        const QString x = Q(AxisCaption(panel.XCaption, panel.XUnits, g.Units(), ex));
        const QString y = Q(AxisCaption(panel.YCaption, panel.YUnits, g.Units(), ey));
        // The y caption is centred on its axis and written upwards.
        const int cy = (panel.Rect.Top + panel.Rect.Bottom) / 2;
        if (!g.ShowThree) {
            if (g.XOnTop) {
                DrawCentred(p, cx, page.Top + (title && g.TitleAtTop ? h / 8 + h : 0), x);
            } else {
                const int bottom = page.Bottom - (title && !g.TitleAtTop ? h / 8 + h : 0);
                DrawCentred(p, cx, bottom - th, x);
            }
            DrawVertical(p, page.Left, cy, y);
            continue;
        }
        const int pcx = (panel.Rect.Left + panel.Rect.Right) / 2;
        if (g.XOnTop)
            DrawCentred(p, pcx, page.Top + s.Dy / 16 + (title && g.TitleAtTop ? s.Dy / 4 : 0), x);
        else
            DrawCentred(p, pcx,
                        page.Bottom - s.Dy / 16 - th - (title && !g.TitleAtTop ? s.Dy / 4 : 0), x);
        const int room = labels ? WidestLabel(labels->YText, h) + s.Dx / 16 + s.Dx / 32 : h + s.Dx / 8;
        DrawVertical(p, panel.Rect.Left - room - h - h / 8, cy, y);
    }
}

void DrawTicks(QPainter& p, const TPaintState& s, const TPanel& panel, int h) {
    const TGraphPlot& g = *s.Plot;
    const TRect& r = panel.Rect;
    const auto labels = PanelLabels(g, r, *panel.Ext, h);
    if (!labels) return;
    const TTicks& tx = labels->X;
    const TTicks& ty = labels->Y;
    const TTransform t{r, *panel.Ext, g.XOnTop};
    const QPen solid(Qt::black, 1, Qt::SolidLine);
    const QPen dotted(Qt::black, 1, Qt::DotLine);
    p.setFont(TextFont(h, false));
    const QFontMetrics fm = p.fontMetrics();
    const int th = fm.height();
    std::size_t major = 0;
    if (tx.Last > tx.First)
        for (int i = tx.First; i <= tx.Last; ++i) {
            const long double v = i * tx.Minor;
            const int px = t.PixelX(v);
            const bool isMajor = i % 5 == 0;
            const QString label = isMajor ? Q(labels->XText.Labels[major++]) : QString();
            if (px < r.Left || px > r.Right) continue;
            if (isMajor) {
                p.setPen(dotted);
                p.drawLine(px, r.Top, px, r.Bottom);
                p.setPen(solid);
                const int top = g.XOnTop ? r.Top - th - s.Dy / 32 : r.Bottom + s.Dy / 16;
                DrawCentred(p, px, top, label);
            }
            p.setPen(solid);
            if (g.XOnTop) p.drawLine(px, r.Top, px, r.Top + s.Dy / 16);
            else p.drawLine(px, r.Bottom, px, r.Bottom - s.Dy / 16);
        }
    major = 0;
    if (ty.Last > ty.First)
        for (int i = ty.First; i <= ty.Last; ++i) {
            const long double v = i * ty.Minor;
            const int py = t.PixelY(v);
            const bool isMajor = i % 5 == 0;
            const QString label = isMajor ? Q(labels->YText.Labels[major++]) : QString();
            if (py < r.Top || py > r.Bottom) continue;
            if (isMajor) {
                p.setPen(dotted);
                p.drawLine(r.Left, py, r.Right, py);
                p.setPen(solid);
                // Horizontal, right-aligned against the axis.
                const int w = fm.horizontalAdvance(label);
                p.drawText(QRect(r.Left - s.Dx / 32 - w - 1, py - th / 2, w + 2, th),
                           Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, label);
            }
            p.setPen(solid);
            p.drawLine(r.Left, py, r.Left + s.Dx / 16, py);
        }
}

void DrawMarker(QPainter& p, int kind, QPoint at, int rx, int ry) {
    const auto outline = MarkerOutline(kind, at.x(), at.y(), rx, ry);
    QPolygon poly;
    poly.reserve(static_cast<int>(outline.size()));
    for (const auto& [x, y] : outline) poly << QPoint(x, y);
    p.drawPolyline(poly);
}

// Lines of one panel: line i takes its active and visible flags from curve i
// of the curve set; colours count the active curves only.
template <typename PointsOf>
void DrawLines(QPainter& p, const TPaintState& s, int count, PointsOf pointsOf, const TRect& panel,
               const TExtents& ext) {
    const TGraphPlot& g = *s.Plot;
    const TTransform t{panel, ext, g.XOnTop};
    p.setClipRect(QRect(panel.Left, panel.Top, panel.Width() + 1, panel.Height() + 1));
    const int width = CurvePenWidth(s.Dx, g.WidthLine);
    const int rx = s.Dx / 32, ry = s.Dy / 32;
    const bool dropLast = g.ShowThree && count > 1;
    int colour = 0;
    QPolygon run;
    auto flush = [&] {
        if (run.size() > 1) p.drawPolyline(run);
        run.clear();
    };
    for (int i = 0; i < count && i < g.CurveCount(); ++i) {
        const TLine& flags = g.Curve(i);
        if (!flags.Active) continue;
        const QColor c = Colour(PaletteColour(colour++));
        if (!flags.Visible) continue;
        p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(c);
        const std::vector<TFloatPoint>& pts = pointsOf(i);
        int n = static_cast<int>(pts.size());
        if (dropLast) n = std::max(n - 1, 0);
        run.clear();
        for (int j = 0; j < n; ++j) {
            const TFloatPoint& pt = pts[static_cast<std::size_t>(j)];
            if (!Finite(pt.X) || !Finite(pt.Y)) { // a damaged point breaks the line
                flush();
                continue;
            }
            const QPoint q(t.PixelX(pt.X), t.PixelY(pt.Y));
            run << q;
            if (HasMarker(j, g.Markers)) DrawMarker(p, MarkerKind(i), q, rx, ry);
        }
        flush();
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.setClipping(false);
}

void DrawCurves(QPainter& p, const TPaintState& s) {
    const TGraphPlot& g = *s.Plot;
    if (g.CurveCount() < 1 || g.Curve(0).PointCount() <= 1) return;
    DrawLines(
        p, s, g.CurveCount(), [&g](int i) -> const std::vector<TFloatPoint>& { return g.Curve(i).Points(); },
        s.Layout.A, s.Ext[0]);
    if (!g.ShowThree) return;
    const TLineSet* sets[] = {&g.Curves2(), &g.Curves3()};
    const TRect* panels[] = {&s.Layout.B, &s.Layout.C};
    for (int k = 0; k < 2; ++k) {
        const TLineSet& set = *sets[k];
        DrawLines(
            p, s, static_cast<int>(set.size()),
            [&set](int i) -> const std::vector<TFloatPoint>& { return set[static_cast<std::size_t>(i)]->Points(); },
            *panels[k], s.Ext[static_cast<std::size_t>(k + 1)]);
    }
}

struct TLegendRows {
    std::vector<int> Curve;    // curve index of each visible row
    std::vector<int> Position; // legend position (active count) of each row
    std::vector<QString> Text;
};

TLegendRows VisibleLegendRows(const TGraphPlot& g) {
    TLegendRows rows;
    int position = 0;
    for (int i = 0; i < g.CurveCount(); ++i) {
        const TLine& line = g.Curve(i);
        if (!line.Active) continue;
        if (line.Visible) {
            rows.Curve.push_back(i);
            rows.Position.push_back(position);
            rows.Text.push_back(Q(g.LegendText(i)));
        }
        ++position;
    }
    return rows;
}

TRect LegendBox(const TPaintState& s, const TLegendRows& rows, const QFontMetrics& fm) {
    if (rows.Curve.empty()) return {};
    int widest = 0;
    for (const QString& t : rows.Text) widest = std::max(widest, fm.horizontalAdvance(t));
    const int w = widest + 3 * s.Dx / 16;
    const int h = (s.Dy / 32 + fm.height()) * static_cast<int>(rows.Curve.size()) + s.Dy / 32;
    const TRect& plot = s.Layout.Plot;
    int left, top;
    if (s.Legend && s.Legend->Moved) {
        // Where the user put it on the screen, at the same relative place.
        std::tie(left, top) = OutputLegendOrigin(plot, s.Legend->Left, s.Legend->Top,
                                                 s.Legend->WindowWidth, s.Legend->WindowHeight);
    } else {
        const TTransform t{s.Layout.A, s.Ext[0], s.Plot->XOnTop};
        const TRect best = BestLegendCorner(plot, w, h, PixelCurves(*s.Plot, t), s.Dx / 32, s.Dx / 32);
        left = best.Left;
        top = best.Top;
    }
    // A box wider than its place on the screen stays on the page.
    const TRect& page = s.Layout.Page;
    left = std::max(page.Left, std::min(left, page.Right - w - 1));
    top = std::max(page.Top, std::min(top, page.Bottom - h - 1));
    return {left, top, left + w, top + h};
}

// The legend's text size on a page: the window's legend font, made smaller
// (down to half) when so many rows would stand taller than the plot.
QFont OutputLegendFont(const TPaintState& s, const TLegendRows& rows) {
    int pixels = LegendPixels(*s.Plot, s.Dy);
    const int n = static_cast<int>(rows.Curve.size());
    const int room = s.Layout.Plot.Height() - s.Dy / 16;
    for (int floor = std::max(1, pixels / 2); pixels > floor; --pixels) {
        const int h = (s.Dy / 32 + QFontMetrics(TextFont(pixels, false)).height()) * n + s.Dy / 32;
        if (h <= room) break;
    }
    return TextFont(pixels, false);
}

void DrawOutputLegend(QPainter& p, const TPaintState& s) {
    const TGraphPlot& g = *s.Plot;
    const TLegendRows rows = VisibleLegendRows(g);
    if (rows.Curve.empty()) return;
    p.setFont(OutputLegendFont(s, rows));
    const QFontMetrics fm = p.fontMetrics();
    const TRect box = LegendBox(s, rows, fm);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(ToQ(box));
    const int th = fm.height();
    int y = box.Top + s.Dy / 32;
    for (std::size_t r = 0; r < rows.Curve.size(); ++r) {
        const QColor c = Colour(PaletteColour(rows.Position[r]));
        p.setPen(QPen(c, CurvePenWidth(s.Dx, g.WidthLine)));
        p.setBrush(Qt::NoBrush);
        DrawMarker(p, MarkerKind(rows.Position[r]), QPoint(box.Left + s.Dx / 16, y + th / 2),
                   s.Dx / 32, s.Dy / 32);
        p.setPen(c);
        p.drawText(QRect(box.Left + s.Dx / 8, y, box.Right - box.Left - s.Dx / 8, th),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, rows.Text[r]);
        y += s.Dy / 32 + th;
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
}

// The title block under the picture: a rule, then its lines from the left,
// shortened with an ellipsis only when the page is too narrow for them.
void DrawTitleBlock(QPainter& p, const TPaintState& s) {
    const TRect& f = s.Layout.Footer;
    const TGraphPlot& g = *s.Plot;
    if (f.Height() <= 0 || g.TitleBlock.empty()) return;
    const int left = f.Left + s.Dx / 16, width = f.Width() - s.Dx / 8;
    // A line too long for the page makes the block's text smaller (down to
    // 60 %) before anything is shortened.
    QFont font = FooterFont(s.Dy);
    int widest = 1;
    for (const std::string& line : g.TitleBlock)
        widest = std::max(widest, QFontMetrics(font).horizontalAdvance(Q(line)));
    if (widest > width) {
        const double k = std::max(0.6, static_cast<double>(width) / widest);
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * k)));
    }
    p.setFont(font);
    const QFontMetrics fm = p.fontMetrics();
    int y = f.Top + s.Dy / 16;
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(left, y - s.Dy / 32, f.Right - s.Dx / 16, y - s.Dy / 32);
    for (const std::string& line : g.TitleBlock) {
        const QString text = fm.elidedText(Q(line), Qt::ElideRight, std::max(width, 1));
        p.drawText(QRect(left, y, std::max(width, 1), fm.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        y += fm.height();
    }
}

void DrawLayers(QPainter& p, const TPaintState& s) {
    const TGraphPlot& g = *s.Plot;
    bool any = false;
    for (int i = 0; i < g.LayerCount(); ++i) any = any || g.Layer(i).PointCount() > 0;
    if (!any) return;
    TLayerInput in;
    in.Column = s.Layout.Layers;
    in.PlotBottom = s.Layout.Plot.Bottom;
    in.ShowWall = g.ShowWall;
    in.WallLineCount = g.WallLineCount;
    long double previous = 0;
    for (int i = 0; i < g.LayerCount(); ++i) {
        const TLine& band = g.Layer(i);
        long double d = band.PointCount() > 0 ? band.Point(0).Y : previous;
        if (!Finite(d)) d = previous;
        in.Depths.push_back(d);
        previous = d;
    }
    const TTransform t{in.Column, s.Ext[0], g.XOnTop};
    const QRect clip(in.Column.Left, in.Column.Top, in.Column.Width() + 1, in.Column.Height() + 1);
    p.setClipRect(clip);
    p.setFont(TextFont(FontHeight(s.Dy, 10), false));
    const std::vector<TBandRect> bands = LayerBands(in, t);
    for (const TBandRect& b : bands) {
        const QRect r = ToQ(b.Rect);
        p.setPen(QPen(Qt::black, 1));
        if (b.Wall) {
            p.setBrush(QColor(128, 128, 128));
            p.drawRect(r);
            continue;
        }
        const TLine& band = g.Layer(b.Band);
        const long double code = band.PointCount() > 0 ? band.Point(0).X : 0;
        p.setBrush(Qt::white);
        p.drawRect(r);
        p.setBrush(FillBrush(LayerFill(code), s.PrintPatterns, s.Dx));
        p.drawRect(r);
    }
    // Labels last, so that no band covers another's label; each band is
    // labelled once, in its first rectangle.
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(Qt::white);
    p.setPen(Qt::black);
    const QFontMetrics fm = p.fontMetrics();
    int labelled = -1;
    for (const TBandRect& b : bands) {
        if (b.Wall || labelled == b.Band) continue;
        labelled = b.Band;
        const QRect r = ToQ(b.Rect);
        const QString label = Q(g.CurveLabel(g.Layer(b.Band)));
        const int tw = fm.horizontalAdvance(label) + 1;
        // Centred in the band, but kept inside the column so that a label
        // wider than a narrow band (beside a wall) stays readable.
        int left = r.center().x() - tw / 2;
        left = std::max(in.Column.Left + 1, std::min(left, in.Column.Right - tw));
        p.drawText(QRect(left, r.center().y() - fm.height() / 2, tw, fm.height()),
                   Qt::AlignCenter | Qt::TextDontClip, label);
    }
    p.setBackgroundMode(Qt::TransparentMode);
    p.setBrush(Qt::white);
    p.setClipping(false);
}

} // namespace

void InstallPlotFonts() {
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

TLayout LayoutFor(const TGraphPlot& plot, TSurfaceKind kind, const TRect& page, int dx, int dy,
                  const TExtents& ext) {
    TLayoutInput in;
    in.Kind = kind;
    in.Page = page;
    in.Dx = dx;
    in.Dy = dy;
    in.H = FontHeight(dy, plot.SizeFont);
    in.XOnTop = plot.XOnTop;
    in.HasTitle = !plot.Title.empty();
    in.TitleAtTop = plot.TitleAtTop;
    in.ShowLayers = plot.ShowLayers;
    in.ShowThree = plot.ShowThree;
    if (plot.ShowLayers) {
        const QFontMetrics fm(TextFont(FontHeight(dy, 10), false));
        for (int i = 0; i < plot.LayerCount(); ++i)
            in.LayerLabelWidth =
                std::max(in.LayerLabelWidth, fm.horizontalAdvance(Q(plot.CurveLabel(plot.Layer(i)))));
    }
    if (kind != TSurfaceKind::Screen && !plot.TitleBlock.empty()) {
        const QFontMetrics fm(FooterFont(dy));
        in.FooterHeight = static_cast<int>(plot.TitleBlock.size()) * fm.height() + dy / 8;
    }
    // The y labels' room depends on the ticks, which depend on the plot's
    // height: lay out once with a text height of room, then with the labels.
    const TLayout first = ComputeLayout(in);
    const auto labels = PanelLabels(plot, first.A, ext, std::abs(in.H));
    in.YLabelWidth = labels ? WidestLabel(labels->YText, std::abs(in.H)) : -1;
    return ComputeLayout(in);
}

std::array<TExtents, 3> InitialExtents(const TGraphPlot& plot) {
    std::vector<std::vector<TFloatPoint>> curves;
    for (int i = 0; i < plot.CurveCount(); ++i) curves.push_back(plot.Curve(i).Points());
    return {ExtentsOfPoints(curves), ExtentsOf(plot.Curves2()), ExtentsOf(plot.Curves3())};
}

TRect OutputLegendRect(const TPaintState& s) {
    const TLegendRows rows = VisibleLegendRows(*s.Plot);
    const QFont f = OutputLegendFont(s, rows);
    return LegendBox(s, rows, QFontMetrics(f));
}

void PaintPlot(QPainter& p, const TPaintState& s) {
    const TRect& page = s.Layout.Page;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setClipping(false);
    p.fillRect(ToQ(page), Qt::white);
    if (s.Layout.Footer.Height() > 0) p.fillRect(ToQ(s.Layout.Footer), Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    if (s.Plot == nullptr || page.Width() < s.Dx || page.Height() < s.Dy) {
        p.restore();
        return;
    }
    const TGraphPlot& g = *s.Plot;
    const int h = FontHeight(s.Dy, g.SizeFont);
    DrawCaptions(p, s, h);
    for (const TPanel& panel : Panels(s)) DrawTicks(p, s, panel, h);
    DrawCurves(p, s);
    if (s.Output) DrawOutputLegend(p, s);
    if (s.Output) DrawTitleBlock(p, s);
    if (g.ShowLayers) DrawLayers(p, s);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    for (const TPanel& panel : Panels(s)) p.drawRect(ToQ(panel.Rect));
    p.restore();
}

} // namespace quvex::plot

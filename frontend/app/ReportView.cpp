#include "ReportView.hpp"

#include <QAction>
#include <quvex/file_read.hpp>

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>

#include <vector>
#include <QShortcut>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "MessageService.hpp"

namespace quvex {
namespace {

constexpr double kLargestPoint = 10.0; // the report's size when it fits
constexpr double kSmallestPoint = 5.0; // below this the lines are clipped
constexpr double kFooterPoint = 8.0;

void Say(const QString& text) {
    Messages().Information(text.toStdString());
}

QString ExpandTabs(const QString& line) {
    if (!line.contains(QChar('\t'))) return line;
    QString out;
    for (QChar c : line) {
        if (c == QChar('\t')) {
            do out += QChar(' ');
            while (out.size() % 8 != 0);
        } else {
            out += c;
        }
    }
    return out;
}

// Length without trailing blanks: the report pads many lines with blanks
// that need no room on paper.
int PrintedLength(const QString& line) {
    int n = static_cast<int>(line.size());
    while (n > 0 && line.at(n - 1).isSpace()) --n;
    return n;
}

QStringList ReportLines(const QString& text) {
    QStringList lines = text.split(QChar('\n'));
    for (QString& line : lines)
        if (line.endsWith(QChar('\r'))) line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast(); // final line end
    return lines;
}

} // namespace

QFont ReportFont(double pointSize) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    return font;
}

namespace {

enum class TLineKind { Blank, Text, Row };

// A row of a table holds at least two numbers, and numbers make up at least
// three fifths of its words (a plug mark "*" after a number counts with it).
TLineKind KindOf(const QString& line) {
    const QStringList words = line.split(QChar(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) return TLineKind::Blank;
    int numbers = 0;
    for (QString w : words) {
        while (w.endsWith(QChar('*'))) w.chop(1);
        bool ok = false;
        w.toDouble(&ok);
        if (ok) ++numbers;
    }
    return numbers >= 2 && numbers * 5 >= words.size() * 3 ? TLineKind::Row : TLineKind::Text;
}

// The report's lines with what pagination needs to know of each.
struct TReportLine {
    QString Text;
    TLineKind Kind = TLineKind::Text;
    bool EjectBefore = false; // a page-eject mark stood before it
    int KeepUntil = -1;       // a heading: the line it must share a page with
    int Header = -1;          // a table row: its table's header lines, by index
};

struct TTableHeader {
    int First = 0, Count = 0;
};

// Marks the tables: a run of rows, the text lines just above it (at most one
// blank line between) as its header, and a short title paragraph above that
// (at most three blank lines between) as its heading.  Heading and header
// are kept with the first row.
void MarkTables(std::vector<TReportLine>& lines, std::vector<TTableHeader>& headers) {
    const int n = static_cast<int>(lines.size());
    auto kind = [&](int i) { return i >= 0 && i < n ? lines[i].Kind : TLineKind::Blank; };
    for (int i = 0; i < n; ++i) {
        if (kind(i) != TLineKind::Row || kind(i - 1) == TLineKind::Row) continue;
        int j = i - 1;
        if (kind(j) == TLineKind::Blank && kind(j - 1) == TLineKind::Text && !lines[j].EjectBefore) --j;
        int top = j + 1;
        while (kind(j) == TLineKind::Text && !lines[top].EjectBefore) top = j--;
        int headerEnd = i;
        while (headerEnd > top && kind(headerEnd - 1) != TLineKind::Text) --headerEnd;
        // A title paragraph of at most four lines a few blank lines higher.
        int keep = top;
        int k = top - 1, blanks = 0;
        while (kind(k) == TLineKind::Blank && blanks < 3 && !lines[k + 1].EjectBefore) --k, ++blanks;
        if (blanks > 0 && kind(k) == TLineKind::Text && !lines[k + 1].EjectBefore) {
            int start = k;
            while (kind(start - 1) == TLineKind::Text && k - start < 3) --start;
            if (kind(start - 1) != TLineKind::Text) keep = start;
        }
        for (int h = keep; h < i; ++h) lines[h].KeepUntil = i;
        headers.push_back({top, headerEnd - top});
        const int id = static_cast<int>(headers.size()) - 1;
        for (int r = i; r < n && kind(r) == TLineKind::Row; ++r) lines[r].Header = id;
    }
}

} // namespace

QList<QStringList> PaginateReport(const QStringList& rawLines, int linesPerPage) {
    linesPerPage = std::max(linesPerPage, 1);
    std::vector<TReportLine> lines;
    bool eject = false;
    for (const QString& raw : rawLines) {
        if (raw == QStringLiteral("1")) { // page-eject mark
            eject = true;
            continue;
        }
        TReportLine line;
        line.Text = ExpandTabs(raw);
        line.Kind = KindOf(line.Text);
        line.EjectBefore = eject;
        eject = false;
        lines.push_back(std::move(line));
    }
    std::vector<TTableHeader> headers;
    MarkTables(lines, headers);

    // A page of blank lines only is no page: it is printed as nothing but a
    // footer, so the next page starts in its place.
    auto blank = [](const QStringList& page) {
        return std::all_of(page.begin(), page.end(),
                           [](const QString& l) { return l.trimmed().isEmpty(); });
    };
    QList<QStringList> pages{QStringList{}};
    auto newPage = [&] {
        if (blank(pages.last())) pages.last().clear();
        else pages.append(QStringList{});
    };
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const TReportLine& line = lines[static_cast<std::size_t>(i)];
        if (line.EjectBefore) newPage();
        // A heading starts a page when it and its table's first row do not fit.
        const bool startsHeading = line.KeepUntil >= 0 &&
                                   (i == 0 || lines[static_cast<std::size_t>(i - 1)].KeepUntil != line.KeepUntil);
        const int needed = line.KeepUntil - i + 1;
        if (startsHeading && needed <= linesPerPage && pages.last().size() + needed > linesPerPage)
            newPage();
        if (pages.last().size() >= linesPerPage) {
            newPage();
            // A table continued on this page repeats its header lines.
            if (line.Header >= 0 && line.KeepUntil < 0) {
                const TTableHeader& h = headers[static_cast<std::size_t>(line.Header)];
                if (h.Count > 0 && h.Count < linesPerPage)
                    for (int k = h.First; k < h.First + h.Count; ++k)
                        pages.last().append(lines[static_cast<std::size_t>(k)].Text);
            }
        }
        pages.last().append(line.Text);
    }
    if (pages.size() > 1 && blank(pages.last())) pages.removeLast();
    return pages;
}

TReportView::TReportView(QWidget* parent) : QWidget(parent) {
    setWindowTitle(tr("Output Report"));
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setWordWrapMode(QTextOption::NoWrap);
    text_->setFont(ReportFont(kLargestPoint));
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    findBar_ = new QWidget(this);
    auto* bar = new QHBoxLayout(findBar_);
    bar->setContentsMargins(4, 2, 4, 2);
    auto* label = new QLabel(tr("Find:"), findBar_);
    findEntry_ = new QLineEdit(findBar_);
    label->setBuddy(findEntry_);
    auto* next = new QToolButton(findBar_);
    auto* previous = new QToolButton(findBar_);
    auto* close = new QToolButton(findBar_);
    next->setText(tr("Next"));
    previous->setText(tr("Previous"));
    close->setText(tr("Close"));
    bar->addWidget(label);
    bar->addWidget(findEntry_, 1);
    bar->addWidget(next);
    bar->addWidget(previous);
    bar->addWidget(close);
    findBar_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(text_, 1);
    layout->addWidget(findBar_);

    findAction_ = new QAction(tr("&Find..."), this);
    findAction_->setShortcut(QKeySequence::Find);
    findNextAction_ = new QAction(tr("Find &Next"), this);
    findNextAction_->setShortcut(QKeySequence::FindNext);
    findPreviousAction_ = new QAction(tr("Find &Previous"), this);
    findPreviousAction_->setShortcut(QKeySequence::FindPrevious);
    printAction_ = new QAction(tr("&Print..."), this);
    printAction_->setShortcut(QKeySequence::Print);
    for (QAction* a : {findAction_, findNextAction_, findPreviousAction_, printAction_}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    connect(findAction_, &QAction::triggered, this, &TReportView::ShowFindBar);
    connect(findNextAction_, &QAction::triggered, this, [this] { findFromBar(false); });
    connect(findPreviousAction_, &QAction::triggered, this, [this] { findFromBar(true); });
    connect(printAction_, &QAction::triggered, this, &TReportView::PrintWithDialog);

    connect(findEntry_, &QLineEdit::returnPressed, this, [this] { findFromBar(false); });
    auto* back = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Return), findEntry_);
    back->setContext(Qt::WidgetShortcut);
    connect(back, &QShortcut::activated, this, [this] { findFromBar(true); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), findBar_);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    auto hideBar = [this] {
        findBar_->hide();
        text_->setFocus(Qt::OtherFocusReason);
    };
    connect(escape, &QShortcut::activated, this, hideBar);
    connect(next, &QToolButton::clicked, this, [this] { findFromBar(false); });
    connect(previous, &QToolButton::clicked, this, [this] { findFromBar(true); });
    connect(close, &QToolButton::clicked, this, hideBar);

    text_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(text_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = text_->createStandardContextMenu(at);
        menu->addSeparator();
        menu->addAction(findAction_);
        menu->addAction(printAction_);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(text_->viewport()->mapToGlobal(at));
    });
    setFocusProxy(text_);
}

bool TReportView::Load(const QString& path) {
    constexpr std::size_t kLimit = std::size_t{256} << 20;
    const io::BoundedRead read = io::readFileBounded(path.toStdString(), kLimit);
    if (read.failure != io::BoundedRead::Failure::None) {
        Say(tr("Cannot read the report file \"%1\": it %2.")
                .arg(path, QString::fromStdString(io::describeReadFailure(read, kLimit))));
        return false;
    }
    const QByteArray bytes = QByteArray::fromStdString(read.text);
    // Reports are plain ASCII; anything else is taken as UTF-8 when it
    // decodes as such, otherwise as Latin-1, so every byte shows.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    report_ = text;
    text_->setPlainText(ShownReport(text));
    text_->moveCursor(QTextCursor::Start);
    fileName_ = path;
    setWindowTitle(tr("Output Report - %1").arg(QFileInfo(path).fileName()));
    return true;
}

QString TReportView::Text() const {
    return report_;
}

QString ShownReport(const QString& report) {
    QStringList lines = report.split(QChar('\n'));
    for (QString& line : lines) {
        const QString bare = line.endsWith(QChar('\r')) ? line.chopped(1) : line;
        if (bare == QStringLiteral("1")) line.clear(); // a page-eject mark: an empty line
    }
    return lines.join(QChar('\n'));
}

bool TReportView::Find(const QString& text, bool backward) {
    if (text.isEmpty()) return false;
    QTextDocument::FindFlags flags;
    if (backward) flags |= QTextDocument::FindBackward;
    if (text_->find(text, flags)) return true;
    const QTextCursor kept = text_->textCursor();
    text_->moveCursor(backward ? QTextCursor::End : QTextCursor::Start);
    if (text_->find(text, flags)) return true;
    text_->setTextCursor(kept);
    Say(tr("Text not found: %1").arg(text));
    return false;
}

void TReportView::ShowFindBar() {
    findBar_->show();
    const QString selected = text_->textCursor().selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        findEntry_->setText(selected);
    findEntry_->selectAll();
    findEntry_->setFocus(Qt::ShortcutFocusReason);
}

bool TReportView::FindBarVisible() const {
    return findBar_->isVisibleTo(const_cast<TReportView*>(this));
}

void TReportView::findFromBar(bool backward) {
    if (findEntry_->text().isEmpty()) {
        ShowFindBar();
        return;
    }
    Find(findEntry_->text(), backward);
}

TReportPages TReportView::Layout(QPagedPaintDevice& device) const {
    TReportPages out;
    const QStringList lines = ReportLines(Text());
    int widest = 1;
    for (const QString& line : lines) widest = std::max(widest, PrintedLength(ExpandTabs(line)));

    const double width = device.width();
    const double height = device.height();
    const QFontMetricsF large(ReportFont(kLargestPoint), &device);
    // A little room to spare, so rounding in the glyph advances never pushes
    // the last column off the page.
    const double fit = 0.98 * width / (widest * large.horizontalAdvance(QChar('M')));
    double size = std::clamp(kLargestPoint * fit, kSmallestPoint, kLargestPoint);
    size = std::floor(size * 10.0) / 10.0;
    out.PointSize = size;

    const QFontMetricsF metrics(ReportFont(size), &device);
    const QFontMetricsF footer(ReportFont(kFooterPoint), &device);
    out.Columns = std::max(1, static_cast<int>(width / metrics.horizontalAdvance(QChar('M'))));
    const double textHeight = height - 2.0 * footer.lineSpacing();
    out.LinesPerPage = std::max(1, static_cast<int>(textHeight / metrics.lineSpacing()));
    out.Pages = PaginateReport(lines, out.LinesPerPage);
    return out;
}

int TReportView::Print(QPagedPaintDevice& device) const {
    const TReportPages pages = Layout(device);
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    const QFont font = ReportFont(pages.PointSize);
    const QFont footerFont = ReportFont(kFooterPoint);
    const QFontMetricsF metrics(font, &device);
    const QFontMetricsF footer(footerFont, &device);
    const double width = device.width();
    const double height = device.height();
    const QRectF textArea(0, 0, width, pages.LinesPerPage * metrics.lineSpacing());
    const QRectF footerArea(0, height - footer.lineSpacing(), width, footer.lineSpacing());
    const QString name = QFileInfo(fileName_).fileName();
    const int count = static_cast<int>(pages.Pages.size());
    for (int p = 0; p < count; ++p) {
        if (p > 0 && !device.newPage()) {
            painter.end();
            return 0;
        }
        painter.save();
        painter.setClipRect(textArea); // lines wider than the page end at its edge
        painter.setFont(font);
        double y = metrics.ascent();
        for (const QString& line : pages.Pages[p]) {
            painter.drawText(QPointF(0, y), line);
            y += metrics.lineSpacing();
        }
        painter.restore();
        painter.setFont(footerFont);
        painter.drawText(footerArea, Qt::AlignLeft | Qt::AlignVCenter, name);
        painter.drawText(footerArea, Qt::AlignRight | Qt::AlignVCenter,
                         tr("Page %1 of %2").arg(p + 1).arg(count));
    }
    return painter.end() ? count : 0;
}

void TReportView::PrintWithDialog() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QFileInfo(fileName_).fileName());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Print Report"));
    if (dialog.exec() != QDialog::Accepted) return;
    if (Print(printer) == 0) {
        const QString target = printer.outputFileName().isEmpty() ? printer.printerName()
                                                                  : printer.outputFileName();
        Say(tr("The report could not be printed on \"%1\".").arg(target));
    }
}

} // namespace quvex

// The report window: loading, find, and printing to PDF files read back with
// poppler's pdfinfo and pdftotext.
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "MessageService.hpp"
#include "QtMessages.hpp"
#include "ReportView.hpp"

namespace quvex {
namespace {

const QString kFixtureReport = QStringLiteral(QUVEX_ENGINE_FIXTURES "/echo-english.golden.qx6o");

QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

int PdfPages(const QString& pdf) {
    const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Page `page` (1-based) of a PDF as text, columns kept.
QString PdfText(const QString& pdf, int page) {
    return Run(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
}

// A Letter page with half-inch margins at 1200 dpi: 9000 × 12000 dots to paint.
void LetterPage(QPdfWriter& pdf) {
    pdf.setResolution(1200);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                  QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch));
}

bool WriteText(const QString& path, const QByteArray& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

} // namespace

class ReportViewTest : public QObject {
    Q_OBJECT
private slots:
    void loadsTheReportAsItIs() {
        TScopedMessageRecorder messages;
        TReportView view;
        QVERIFY(view.Load(kFixtureReport));
        QFile file(kFixtureReport);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(view.Text(), QString::fromLatin1(file.readAll()));
        QCOMPARE(view.windowTitle(), QStringLiteral("Output Report - echo-english.golden.qx6o"));
        QCOMPARE(view.FileName(), kFixtureReport);
        QVERIFY(view.Editor()->isReadOnly());
        QCOMPARE(view.Editor()->lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(QFontInfo(view.Editor()->font()).fixedPitch());
        QVERIFY(messages.Entries.empty());
    }

    void unreadableFileIsNamedAndChangesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing file") << QStringLiteral("no-such-report.qx6o");
        QTest::newRow("a folder") << QStringLiteral("folder.qx6o");
        // Another user's pipe in the report's place: refused at once, not waited on.
        QTest::newRow("a named pipe") << QStringLiteral("pipe.qx6o");
    }
    void unreadableFileIsNamedAndChangesNothing() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.qx6o")));
        QCOMPARE(::mkfifo(dir.filePath(QStringLiteral("pipe.qx6o")).toLocal8Bit().constData(), 0644), 0);
        const QString path = dir.filePath(name);
        TScopedMessageRecorder messages;
        TReportView view;
        QVERIFY(view.Load(kFixtureReport));
        const QString before = view.Text();
        QVERIFY(!view.Load(path));
        QCOMPARE(view.Text(), before);
        QCOMPARE(view.FileName(), kFixtureReport);
        QCOMPARE(messages.Entries.size(), size_t{1});
        QCOMPARE(messages.Entries[0].Kind, TMessageKind::Information);
        const QString text = QString::fromStdString(messages.Entries[0].Text);
        QVERIFY2(text.startsWith(QStringLiteral("Cannot read the report file \"%1\": ").arg(path)),
                 qPrintable(text));
    }

    // The report holds "DESIGNER" once (line 36) and "PILE TYPE" once, after it.
    void findMovesSelectsWrapsAndReportsMisses_data() {
        QTest::addColumn<QString>("start");     // text found first to place the cursor
        QTest::addColumn<QString>("sought");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<bool>("found");
        QTest::newRow("forward") << QString() << QStringLiteral("designer") << false << true;
        QTest::newRow("wraps to the top") << QStringLiteral("PILE TYPE") << QStringLiteral("DESIGNER")
                                          << false << true;
        QTest::newRow("backward") << QStringLiteral("PILE TYPE") << QStringLiteral("Designer")
                                  << true << true;
        QTest::newRow("backward wraps to the end")
            << QString() << QStringLiteral("PILE TYPE") << true << true;
        QTest::newRow("missing") << QStringLiteral("PILE TYPE") << QStringLiteral("NO SUCH WORDS")
                                 << false << false;
    }
    void findMovesSelectsWrapsAndReportsMisses() {
        QFETCH(QString, start);
        QFETCH(QString, sought);
        QFETCH(bool, backward);
        QFETCH(bool, found);
        TScopedMessageRecorder messages;
        TReportView view;
        QVERIFY(view.Load(kFixtureReport));
        if (!start.isEmpty()) QVERIFY(view.Find(start));
        const int before = view.Editor()->textCursor().position();
        QCOMPARE(view.Find(sought, backward), found);
        const QTextCursor cursor = view.Editor()->textCursor();
        if (found) {
            QCOMPARE(cursor.selectedText().toUpper(), sought.toUpper());
            QVERIFY(messages.Entries.empty());
        } else {
            QCOMPARE(cursor.position(), before);
            QCOMPARE(messages.Texts(), std::vector<std::string>{"Text not found: NO SUCH WORDS"});
        }
    }

    void ctrlFOpensTheFindBarAndEnterFinds() {
        TScopedMessageRecorder messages;
        TReportView view;
        QVERIFY(view.Load(kFixtureReport));
        view.show();
        QApplication::setActiveWindow(&view);
        QVERIFY(QTest::qWaitForWindowActive(&view));
        view.Editor()->setFocus(Qt::OtherFocusReason);
        QVERIFY(!view.FindBarVisible());
        QTest::keyClick(view.Editor(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(view.FindBarVisible());
        QCOMPARE(QApplication::focusWidget(), view.FindEntry());
        QTest::keyClicks(view.FindEntry(), QStringLiteral("job number"));
        QTest::keyClick(view.FindEntry(), Qt::Key_Return);
        QCOMPARE(view.Editor()->textCursor().selectedText(), QStringLiteral("JOB NUMBER"));
        QTest::keyClick(view.FindEntry(), Qt::Key_Escape);
        QVERIFY(!view.FindBarVisible());
        QVERIFY(messages.Entries.empty());
    }

    void pagination_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<QList<QStringList>>("pages");
        QTest::newRow("full pages") << QStringList{"a", "b", "c", "d", "e"} << 2
                                    << QList<QStringList>{{"a", "b"}, {"c", "d"}, {"e"}};
        QTest::newRow("eject mark starts a page") << QStringList{"a", "1", "b", "c"} << 5
                                                  << QList<QStringList>{{"a"}, {"b", "c"}};
        QTest::newRow("eject at the top makes no empty page")
            << QStringList{"1", "a", "b", "1", "c"} << 2 << QList<QStringList>{{"a", "b"}, {"c"}};
        QTest::newRow("eject at the end makes no empty page")
            << QStringList{"a", "1"} << 2 << QList<QStringList>{{"a"}};
        QTest::newRow("only the lone 1 is a mark") << QStringList{" 1", "1 ", "10"} << 5
                                                   << QList<QStringList>{{" 1", "1 ", "10"}};
        QTest::newRow("tabs to multiples of eight")
            << QStringList{"ab\tc", "\tx"} << 5
            << QList<QStringList>{{"ab      c", "        x"}};
        QTest::newRow("empty report, one page") << QStringList{} << 3 << QList<QStringList>{{}};
        // A page that holds nothing but blank lines is no page: the eject
        // mark after a full page's overflow of blank lines starts the next.
        QTest::newRow("blank lines before an eject make no blank page")
            << QStringList{"a", "b", "", "", "1", "c"} << 2 << QList<QStringList>{{"a", "b"}, {"c"}};
        QTest::newRow("blank lines at the end make no blank page")
            << QStringList{"a", "b", "", "  "} << 2 << QList<QStringList>{{"a", "b"}};
        // Lines, a blank, a box title, its column heading and units, then rows.
        const QStringList table{"x",          "x",       "",        "  ****",  "  * BOX *", "  ****", "",
                                "  DEPTH  LOAD", "  FT.  KIP", "  1.00  2.0", "  3.00  4.0",
                                "  5.00  6.0"};
        QTest::newRow("a heading goes to the next page with its table")
            << table << 7
            << QList<QStringList>{{"x", "x", ""},
                                  {"  ****", "  * BOX *", "  ****", "", "  DEPTH  LOAD", "  FT.  KIP",
                                   "  1.00  2.0"},
                                  {"  DEPTH  LOAD", "  FT.  KIP", "  3.00  4.0", "  5.00  6.0"}};
        QTest::newRow("a continued table repeats its header lines")
            << QStringList{"  DEPTH  LOAD", "  1.00  2.0", "  3.00  4.0*", "  5.00  6.0", "end"} << 3
            << QList<QStringList>{{"  DEPTH  LOAD", "  1.00  2.0", "  3.00  4.0*"},
                                  {"  DEPTH  LOAD", "  5.00  6.0", "end"}};
        QTest::newRow("a heading longer than a page is not held back")
            << QStringList{"a", "TITLE", "HEAD", "UNITS", "  1.0  2.0"} << 3
            << QList<QStringList>{{"a", "TITLE", "HEAD"}, {"UNITS", "  1.0  2.0"}};
        QTest::newRow("text with one number is no table")
            << QStringList{"a", "b", "TOTAL LENGTH = 82.00 FT.", "c"} << 2
            << QList<QStringList>{{"a", "b"}, {"TOTAL LENGTH = 82.00 FT.", "c"}};
    }
    void pagination() {
        QFETCH(QStringList, lines);
        QFETCH(int, perPage);
        QFETCH(QList<QStringList>, pages);
        QCOMPARE(PaginateReport(lines, perPage), pages);
    }

    // A 150-column line needs 150 × 0.6 em: on 7.5 in (540 pt) that is a font
    // of 540 / 90 = 6 pt, less the 2 % spare, 5.88, printed at 5.8 pt, one
    // line.  A 400-column line would need 2.2 pt; it is printed at 5 pt and
    // clipped.  The rest of the report stays on the same grid.
    void printsUnwrappedWithPageNumbers() {
        QTemporaryDir dir;
        QByteArray text;
        const QByteArray wide = "BEGIN" + QByteArray(140, '-') + "FINAL";
        for (int i = 1; i <= 300; ++i) {
            text += "line " + QByteArray::number(i) + "\n";
            if (i == 5) text += wide + "\n";
            if (i == 150) text += "1\n";
        }
        const QString report = dir.filePath(QStringLiteral("wide.qx6o"));
        QVERIFY(WriteText(report, text));
        TReportView view;
        QVERIFY(view.Load(report));

        const QString path = dir.filePath(QStringLiteral("wide.pdf"));
        int printed = 0;
        TReportPages layout;
        {
            QPdfWriter pdf(path);
            LetterPage(pdf);
            layout = view.Layout(pdf);
            printed = view.Print(pdf);
        }
        QVERIFY(qAbs(layout.PointSize - 5.8) < 0.05);
        QVERIFY(layout.Columns >= 150);
        QVERIFY(layout.LinesPerPage > 50); // about 10 in / (5.8 pt × 1.13)
        // Lines 1-150 and the wide one before the eject mark, 151-300 after it.
        const int perPage = layout.LinesPerPage;
        const int expected = (151 + perPage - 1) / perPage + (150 + perPage - 1) / perPage;
        QCOMPARE(printed, expected);
        QCOMPARE(PdfPages(path), expected);

        const QString first = PdfText(path, 1);
        QVERIFY2(first.contains(QRegularExpression(QStringLiteral("BEGIN-{140}FINAL"))),
                 qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("Page 1 of %1").arg(expected)));
        QVERIFY(first.contains(QStringLiteral("wide.qx6o")));
        const QString last = PdfText(path, expected);
        QVERIFY(last.contains(QStringLiteral("line 300")));
        QVERIFY(last.contains(QStringLiteral("Page %1 of %1").arg(expected)));
        // The eject mark starts the page of line 151, and the mark itself is not printed.
        const int ejected = (151 + perPage - 1) / perPage + 1;
        const QString afterEject = PdfText(path, ejected);
        QVERIFY(afterEject.contains(QRegularExpression(QStringLiteral("^\\s*line 151\\b"))));

        // Too wide even at the smallest size: clipped, not wrapped.
        QVERIFY(WriteText(report, "short\n" + QByteArray(400, 'W') + "\n"));
        QVERIFY(view.Load(report));
        QPdfWriter clipped(dir.filePath(QStringLiteral("clipped.pdf")));
        LetterPage(clipped);
        const TReportPages small = view.Layout(clipped);
        QCOMPARE(small.PointSize, 5.0);
        QVERIFY(small.Columns < 400);
        QCOMPARE(small.Pages, (QList<QStringList>{{"short", QString(400, QChar('W'))}}));
    }

    // The steel pipe example's report at many page lengths: no page ends with
    // a method table's heading (its box or column headings) whose rows start
    // on the next page, and every page with rows of a method table shows the
    // table's column headings.
    void aHeadingStaysWithItsTableAndAContinuedTableRepeatsItsHeader() {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("pile.qx6d"));
        QVERIFY(QFile::copy(QStringLiteral(QUVEX_EXAMPLES "/steel-pipe-sand-clay.qx6d"), data));
        QProcess run;
        run.start(QStringLiteral(QUVEX_CLI), {QStringLiteral("run"), data});
        QVERIFY(run.waitForFinished(60000));
        QCOMPARE(run.exitCode(), 0);
        TReportView view;
        QVERIFY(view.Load(dir.filePath(QStringLiteral("pile.qx6o"))));
        const QStringList lines = view.Text().split(QChar('\n'));
        const QRegularExpression heading(QStringLiteral(
            R"(^\s*\*.*\*\s*$|PENETRATION|TOTAL SKIN|^\s+FT\.\s+KIP)"));
        const QRegularExpression row(QStringLiteral(R"(^ {11}[ \d.]{7} {6}[ \d.]{8} {6}[ \d.]{8}[ *] {3}[ \d.]{9}$)"));
        auto check = [&](const QList<QStringList>& pages, const QString& what) {
            for (int p = 0; p < pages.size(); ++p) {
                QString last;
                for (const QString& l : pages[p])
                    if (!l.trimmed().isEmpty()) last = l;
                if (p + 1 < pages.size())
                    QVERIFY2(!heading.match(last).hasMatch(),
                             qPrintable(what + QStringLiteral(": page %1 ends with ").arg(p + 1) + last));
                bool rows = false, headed = false;
                for (const QString& l : pages[p]) {
                    rows = rows || row.match(l).hasMatch();
                    headed = headed || l.contains(QStringLiteral("PENETRATION   FRICTION"));
                }
                QVERIFY2(!rows || headed, qPrintable(what + QStringLiteral(": page %1").arg(p + 1)));
            }
        };
        int tables = 0;
        for (const QString& l : lines) tables += l.contains(QStringLiteral("PENETRATION")) ? 1 : 0;
        QCOMPARE(tables, 3); // FHWA, USACE, API
        for (int perPage = 20; perPage <= 90; ++perPage)
            check(PaginateReport(lines, perPage), QStringLiteral("%1 lines a page").arg(perPage));
        // The print itself, kept for review.
        const QString printed = QStringLiteral(QUVEX_SCREENSHOTS "/report-print-steel-pipe.pdf");
        QDir().mkpath(QStringLiteral(QUVEX_SCREENSHOTS));
        QPdfWriter pdf(printed);
        LetterPage(pdf);
        check(view.Layout(pdf).Pages, QStringLiteral("letter"));
        QVERIFY(view.Print(pdf) > 0);
    }

    // An analysis of a bundled example, printed: every page numbered, none blank.
    void printsARealReport() {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("pile.qx6d"));
        QVERIFY(QFile::copy(QStringLiteral(QUVEX_EXAMPLES "/steel-pipe-sand-clay.qx6d"), data));
        QProcess run;
        run.start(QStringLiteral(QUVEX_CLI),
                  {QStringLiteral("run"), QStringLiteral("--time"),
                   QStringLiteral("2014-03-05T09:07:03"), data});
        QVERIFY2(run.waitForFinished(60000),
                 qPrintable(QStringLiteral(QUVEX_CLI ": ") + run.errorString()));
        QCOMPARE(run.exitCode(), 0);
        TScopedMessageRecorder messages;
        TReportView view;
        QVERIFY(view.Load(dir.filePath(QStringLiteral("pile.qx6o"))));
        QVERIFY(view.Find(QStringLiteral("API RP-2A (1994)")));
        const QString path = dir.filePath(QStringLiteral("pile.pdf"));
        int printed = 0;
        {
            QPdfWriter pdf(path);
            LetterPage(pdf);
            printed = view.Print(pdf);
        }
        QVERIFY(printed >= 3); // banner, input echo, results: each starts a page
        QCOMPARE(PdfPages(path), printed);
        for (int p = 1; p <= printed; ++p) {
            const QString page = PdfText(path, p);
            QVERIFY(page.contains(QStringLiteral("Page %1 of %2").arg(p).arg(printed)));
            // Each page prints report lines, not only its footer.
            QStringList lines = page.split(QChar('\n'), Qt::SkipEmptyParts);
            lines.removeIf([](const QString& l) { return l.trimmed().isEmpty() || l.contains("Page "); });
            QVERIFY2(!lines.isEmpty(), qPrintable(QStringLiteral("page %1 is blank").arg(p)));
        }
        // The view shows the report without its page-eject marks.
        QVERIFY(view.Text().contains(QStringLiteral("\n1\n")));
        QVERIFY(!view.Editor()->toPlainText().contains(QStringLiteral("\n1\n")));
        QVERIFY(PdfText(path, 1).contains(QStringLiteral("QUVEX for Linux, Version 2014.6.9")));
        QVERIFY(messages.Entries.empty());
    }
};

} // namespace quvex

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    quvex::InstallFontSubstitutes();
    quvex::ReportViewTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "ReportView_test.moc"

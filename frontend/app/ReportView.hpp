// The report window: a read-only view of an output report (.qx6o) with a
// fixed-pitch font, a find bar and printing to a printer or a PDF file.
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAction;
class QLineEdit;
class QPagedPaintDevice;
class QPlainTextEdit;

namespace quvex {

// How a report is laid out on paper: the font size chosen so that the widest
// line fits the page width, and the lines of each page.  The lines are never
// wrapped; a line still wider than the page at the smallest size is clipped
// at the same column on every page.
struct TReportPages {
    double PointSize = 0;          // font size used on the page
    int LinesPerPage = 0;          // report lines that fit above the footer
    int Columns = 0;               // characters that fit the page width
    QList<QStringList> Pages;      // the report lines of each page
};

// Splits `lines` into pages of at most `linesPerPage` lines.  A line holding
// only "1" is a page-eject mark of the report: it starts a new page (unless
// the page is still empty) and is not printed.  Tabs become blanks up to the
// next multiple of eight.  Always at least one page.  Tables are kept
// readable: a table is a run of rows (lines of mostly numbers) under its
// header lines; the header and a short title paragraph above it start a new
// page when they and the first row do not fit, and a table continued on a
// new page repeats its header lines there.
QList<QStringList> PaginateReport(const QStringList& lines, int linesPerPage);

class TReportView : public QWidget {
    Q_OBJECT
public:
    explicit TReportView(QWidget* parent = nullptr);

    // Reads the report into the view and names the window after it.  A file
    // that cannot be read leaves the view as it was, reports
    // "Cannot read the report file "<path>": <reason>" through the message
    // service and returns false.
    bool Load(const QString& path);
    QString FileName() const { return fileName_; }
    // The report as read (page-eject marks included); the view shows it
    // through ShownReport.
    QString Text() const;

    // Finds `text` (case-insensitive) after the cursor, or before it when
    // `backward`, wrapping round the end of the report once.  The match is
    // selected.  When there is no match anywhere: "Text not found: <text>"
    // through the message service and false.
    bool Find(const QString& text, bool backward = false);
    // Shows the find bar with the focus in its entry (Ctrl+F).
    void ShowFindBar();
    // The find bar's entry, for a menu's "Find Next" (F3) and for tests.
    QLineEdit* FindEntry() const { return findEntry_; }
    bool FindBarVisible() const;

    // Prints the report on `device` (a QPrinter or a QPdfWriter): the report's
    // lines unwrapped in a fixed-pitch font scaled down so the widest line
    // fits (not below 5 pt), and "Page n of N" centred in the footer.
    // Returns the number of pages printed, 0 when the device cannot be painted.
    int Print(QPagedPaintDevice& device) const;
    // The print dialog (printer or PDF file), then Print.
    void PrintWithDialog();
    // The page layout Print uses on `device`.
    TReportPages Layout(QPagedPaintDevice& device) const;

    // The window's actions, for the main window's menus: "&Find..." (Ctrl+F),
    // "Find &Next" (F3), "Find &Previous" (Shift+F3), "&Print..." (Ctrl+P).
    QAction* FindAction() const { return findAction_; }
    QAction* FindNextAction() const { return findNextAction_; }
    QAction* FindPreviousAction() const { return findPreviousAction_; }
    QAction* PrintAction() const { return printAction_; }

    QPlainTextEdit* Editor() const { return text_; }

private:
    void findFromBar(bool backward);

    QPlainTextEdit* text_ = nullptr;
    QWidget* findBar_ = nullptr;
    QLineEdit* findEntry_ = nullptr;
    QAction* findAction_ = nullptr;
    QAction* findNextAction_ = nullptr;
    QAction* findPreviousAction_ = nullptr;
    QAction* printAction_ = nullptr;
    QString fileName_;
    QString report_;
};

// The report as the view shows it: each page-eject mark (a line holding only
// "1") an empty line.
QString ShownReport(const QString& report);

// The fixed-pitch font of reports: "Courier New" (resolved by the font
// configuration, for instance to Liberation Mono) at `pointSize`.
QFont ReportFont(double pointSize);

} // namespace quvex

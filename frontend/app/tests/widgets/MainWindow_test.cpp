// The main window driven through its menus and tool buttons, offscreen.  File
// names are answered through the window's own file-name hooks and messages
// are recorded by the message service.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPdfWriter>
#include <QProcess>
#include <QUrl>
#include <QSettings>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "DataEdit.hpp"
#include "Dialogs.hpp"
#include "Main.hpp"
#include "Options.hpp"
#include "MessageService.hpp"
#include "PileSide.hpp"
#include "PlotForm.hpp"
#include "PlotRules.hpp"
#include "QtMessages.hpp"
#include "RunAnalysis.hpp"

namespace quvex {

// Copies an example (and its CPT file) into `dir`; returns the data file.
QString CopyExample(const QTemporaryDir& dir, const QString& name, const QString& as = {}) {
    const QString source = QStringLiteral(QUVEX_EXAMPLES) + "/" + name;
    const QString target = dir.filePath(as.isEmpty() ? name : as);
    QFile::copy(source, target);
    const QString cpt = source.left(source.size() - 5) + ".cpt";
    if (QFileInfo::exists(cpt)) QFile::copy(cpt, target.left(target.size() - 5) + ".cpt");
    return target;
}

// Opens the menu as a user does (so its items are brought up to date) and
// triggers the item.
void Choose(TMainForm& main, const QString& menu, const QString& action) {
    QMenu* m = main.Menu(menu);
    emit m->aboutToShow();
    QAction* a = main.Action(action);
    QVERIFY2(a != nullptr, qPrintable(action));
    if (a->isEnabled()) a->trigger();
}

bool Enabled(TMainForm& main, const QString& menu, const QString& action) {
    emit main.Menu(menu)->aboutToShow();
    return main.Action(action)->isEnabled();
}

class MainWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    // Each run starts from no stored settings.
    void init() { QSettings(QStringLiteral("Orvane"), QStringLiteral("QUVEX")).clear(); }

    void recentFilesAndTitle() {
        const QString startFolder = QDir::currentPath();
        TScopedMessageRecorder messages;
        TMainForm main;
        const QString pile = CopyExample(dir, "steel-pipe-sand-clay.qx6d", "pile.qx6d");
        const QString other = CopyExample(dir, "timber-tapered-fhwa.qx6d");
        bool older = false;
        QString answer;
        main.AskOpenName = [&](bool& o) {
            o = older;
            return answer;
        };
        for (const QString& path : {pile, other, pile}) {
            answer = path;
            Choose(main, "file", "file.open");
        }
        QCOMPARE(main.windowTitle(), QStringLiteral("QUVEX 2014.6.9 - pile.qx6d[*]"));
        QCOMPARE(main.RecentFiles().Count(), 2);
        QCOMPARE(QString::fromStdString(main.RecentFiles().Items()[0]),
                 QFileInfo(pile).absoluteFilePath());
        // Opening leaves the working folder alone, so the File menu lists
        // the files (outside it) with their whole paths.
        QCOMPARE(QDir::currentPath(), startFolder);
        emit main.Menu("file")->aboutToShow();
        QCOMPARE(main.Action("file.recent1")->text(), "&1 " + QFileInfo(pile).absoluteFilePath());
        QVERIFY(main.Action("file.recent2")->isVisible());
        QVERIFY(!main.Action("file.recent3")->isVisible());
        // Choosing an entry opens it.
        main.Action("file.recent2")->trigger();
        QCOMPARE(main.windowTitle(), QStringLiteral("QUVEX 2014.6.9 - timber-tapered-fhwa.qx6d[*]"));
        QVERIFY(messages.Entries.empty());
    }

    void saveQueryPaths() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QString saveAnswer;
        int asked = 0;
        main.AskSaveName = [&](const QString&, const QString&) {
            ++asked;
            return saveAnswer;
        };
        main.Project().Data().Title = "Changed";
        main.Project().SetModified(true);

        messages.Answers = {TAnswer::Cancel};
        Choose(main, "file", "file.new");
        QCOMPARE(messages.Texts(), std::vector<std::string>{kMsgSaveQuery});
        QCOMPARE(main.Project().Data().Title, std::string("Changed")); // nothing lost

        messages.Answers = {TAnswer::Yes}; // Yes: Save As, cancelled: New goes no further
        Choose(main, "file", "file.new");
        QCOMPARE(asked, 1);
        QCOMPARE(main.Project().Data().Title, std::string("Changed"));

        saveAnswer = dir.filePath("kept.qx6d");
        messages.Answers = {TAnswer::Yes};
        Choose(main, "file", "file.new");
        QVERIFY(QFileInfo::exists(saveAnswer));
        QCOMPARE(main.Project().Data().Title, std::string("New Pile"));

        main.Project().Data().Title = "Dropped";
        main.Project().SetModified(true);
        messages.Answers = {TAnswer::No};
        Choose(main, "file", "file.new");
        QCOMPARE(main.Project().Data().Title, std::string("New Pile"));
        QVERIFY(!main.Project().Modified());
    }

    void savingAnImportProposesTheCurrentFormat() {
        TScopedMessageRecorder messages;
        TMainForm main;
        const QString old = dir.filePath("old.qxd");
        QFile::copy(QStringLiteral(QUVEX_APP_FIXTURES) + "/old_format.qxd", old);
        main.AskOpenName = [&](bool& older) {
            older = true;
            return old;
        };
        Choose(main, "file", "file.open");
        QString proposed, title;
        main.AskSaveName = [&](const QString& t, const QString& p) {
            title = t;
            proposed = p;
            return QString();
        };
        Choose(main, "file", "file.save");
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("old.qx6d"));
        QCOMPARE(title, QStringLiteral("Save old.qxd As"));
    }

    void choosingTheCurrentUnitsChangesNothing() {
        TMainForm main;
        const QString pile = CopyExample(dir, "steel-pipe-sand-clay.qx6d", "units.qx6d");
        main.OpenFile(pile, true);
        const double before = main.Project().Data().OuterDiameter;
        Choose(main, "units", "units.english");
        QCOMPARE(main.Project().Data().OuterDiameter, before);
        QVERIFY(!main.Project().Modified());
        Choose(main, "units", "units.si");
        QCOMPARE(main.Project().Data().UnitSystem, 2);
        QVERIFY(qAbs(main.Project().Data().OuterDiameter - before * 25.4) < 1e-6);
    }

    void commandLineWithoutExtension() {
        TMainForm main;
        const QString pile = CopyExample(dir, "steel-pipe-sand-clay.qx6d", "cmd.qx6d");
        main.HandleCommandLine(dir.filePath("cmd"));
        QCOMPARE(QString::fromStdString(main.Project().Data().DataFileName),
                 QFileInfo(pile).absoluteFilePath());
        main.HandleCommandLine(dir.filePath("missing"));
        QVERIFY(main.Project().Data().Untitled());
    }

    void runningAnUntitledProjectAsksForAName() {
        TScopedMessageRecorder messages;
        TMainForm main;
        int asked = 0;
        main.AskSaveName = [&](const QString&, const QString&) {
            ++asked;
            return QString();
        };
        Choose(main, "computation", "run");
        QCOMPARE(asked, 1);
        QVERIFY(messages.Entries.empty()); // cancelled: nothing runs
    }

    void aRunLoadsResultsAndEnablesTheGraphs() {
        TScopedMessageRecorder messages;
        TMainForm main;
        const QString pile = CopyExample(dir, "steel-pipe-sand-clay.qx6d", "run.qx6d");
        main.OpenFile(pile, true);
        QVERIFY(!Enabled(main, "graphics", "graph.3"));
        QVERIFY(!main.Action("tool.combined")->isEnabled());
        main.Action("tool.run")->trigger();
        QCOMPARE(messages.Texts(), std::vector<std::string>{kMsgCompleted});
        QVERIFY(main.ResultsLoaded());
        QVERIFY(QFileInfo::exists(dir.filePath("run.qx6o")));
        QVERIFY(QFileInfo::exists(dir.filePath("run.gwi")));
        QVERIFY(Enabled(main, "graphics", "graph.3"));
        QVERIFY(Enabled(main, "graphics", "graph.2"));
        QVERIFY(!Enabled(main, "graphics", "graph.8")); // no extra t-z depths
        QVERIFY(main.Action("tool.combined")->isEnabled());
        QVERIFY(Enabled(main, "computation", "edit.output"));
        // In tension the tip and Q-w graphs have nothing to show.
        main.Project().Data().LoadDirection = 1;
        main.Action("tool.run")->trigger();
        QVERIFY(main.ResultsLoaded());
        QVERIFY(!Enabled(main, "graphics", "graph.2"));
        QVERIFY(!Enabled(main, "graphics", "graph.9"));
        QVERIFY(Enabled(main, "graphics", "graph.6"));
        // The names of the run are gone from the program folder.
        QVERIFY(!QFileInfo::exists(QCoreApplication::applicationDirPath() + "/names.dat"));
    }

    void graphsOpenInTheWorkAreaAndARunRenewsThem() {
        TScopedMessageRecorder messages;
        TMainForm main;
        main.resize(1000, 700);
        main.show();
        main.OpenFile(CopyExample(dir, "steel-pipe-sand-clay.qx6d", "graphs.qx6d"), true);
        Choose(main, "computation", "run");
        Choose(main, "graphics", "graph.3");
        main.Action("tool.settlement")->trigger();
        std::vector<TGraphPlot*> shown;
        for (QMdiSubWindow* sub : main.WorkArea()->subWindowList())
            if (auto* form = qobject_cast<TPlotForm*>(sub->widget())) shown.push_back(form->Owner());
        QCOMPARE(shown, (std::vector<TGraphPlot*>{&main.Project().pltTotal,
                                                  &main.Project().pltAxial}));
        // Each is titled by its graph, with its legend inside the
        // plot where it hides no curve point and crosses no line.
        for (QMdiSubWindow* sub : main.WorkArea()->subWindowList()) {
            auto* form = qobject_cast<TPlotForm*>(sub->widget());
            if (form == nullptr) continue; // the elevation view
            QCOMPARE(form->windowTitle(), QString::fromStdString(form->Owner()->Caption));
            const QRect box = form->Legend()->geometry();
            const plot::TRect r{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
            const plot::TRect& p = form->Layout().Plot;
            QVERIFY(r.Left >= p.Left && r.Right <= p.Right && r.Top >= p.Top && r.Bottom <= p.Bottom);
            const plot::TTransform t{form->Layout().A, form->Extents(), form->Owner()->XOnTop};
            QCOMPARE(plot::LegendCover(r, plot::PixelCurves(*form->Owner(), t)), 0);
            // The pointer's read-out goes to the main window's status bar.
            QTest::mouseMove(form->Canvas(), QPoint(p.Left + 10, p.Top + 10));
            QTRY_VERIFY(main.statusBar()->currentMessage().startsWith(QStringLiteral("X: ")));
            QCOMPARE(form->windowTitle(), QString::fromStdString(form->Owner()->Caption));
        }
        // The Window menu lists both by name.
        emit main.Menu("window")->aboutToShow();
        QStringList listed;
        for (QAction* a : main.Menu("window")->actions())
            if (a->property("childWindow").isValid()) listed << a->text();
        QCOMPARE(listed, (QStringList{"Elevation View", "Total Capacity vs Depth",
                                      "Axial Load vs Settlement"}));
        // A new run shows its results in the same windows, in their places.
        std::vector<QRect> places;
        for (QMdiSubWindow* sub : main.WorkArea()->subWindowList()) places.push_back(sub->geometry());
        Choose(main, "computation", "run");
        QTRY_COMPARE(main.WorkArea()->subWindowList().size(), 3);
        std::vector<QRect> after;
        for (QMdiSubWindow* sub : main.WorkArea()->subWindowList()) after.push_back(sub->geometry());
        QCOMPARE(after, places);
        // The report opens in a window of its own.
        Choose(main, "computation", "view.report");
        QCOMPARE(main.WorkArea()->subWindowList().size(), 4);
    }

    void graphWindowsKeepAReadableSize() {
        TScopedMessageRecorder messages;
        TMainForm main;
        main.resize(1100, 800);
        main.show();
        main.OpenFile(CopyExample(dir, "steel-pipe-sand-clay.qx6d", "sizes.qx6d"), true);
        Choose(main, "computation", "run");
        for (const char* graph : {"graph.3", "graph.4", "graph.7"}) Choose(main, "graphics", graph);
        QList<QMdiSubWindow*> subs; // the graphs, beside the elevation view
        for (QMdiSubWindow* sub : main.WorkArea()->subWindowList())
            if (qobject_cast<TPlotForm*>(sub->widget()) != nullptr) subs << sub;
        QCOMPARE(subs.size(), 3);
        // Restored from maximised, a graph has its opening size.
        QMdiSubWindow* total = subs[0];
        total->showNormal();
        QCOMPARE(total->size(), QSize(kOpeningGraphWidth, kOpeningGraphHeight));
        // Choosing an open graph again, from the Graphics menu or the Window
        // menu, raises it as it is.
        total->resize(700, 520);
        main.WorkArea()->setActiveSubWindow(subs[2]);
        Choose(main, "graphics", "graph.3");
        QCOMPARE(total->size(), QSize(700, 520));
        emit main.Menu("window")->aboutToShow();
        for (QAction* a : main.Menu("window")->actions())
            if (a->text() == QStringLiteral("Total Capacity vs Depth")) a->trigger();
        QCOMPARE(main.WorkArea()->activeSubWindow(), total);
        QCOMPARE(total->size(), QSize(700, 520));
        // Cascade and Tile never make a graph smaller than 480 x 360, even in
        // a small work area.
        main.resize(700, 500);
        QApplication::processEvents();
        for (const char* command : {"window.cascade", "window.arrange"}) {
            main.Action(command)->trigger();
            QApplication::processEvents();
            for (QMdiSubWindow* sub : subs) {
                QVERIFY2(sub->width() >= 480 && sub->height() >= 360, command);
            }
        }
    }

    void settingsCarryOverToTheNextStart() {
        const QString pile = CopyExample(dir, "steel-pipe-sand-clay.qx6d", "kept.qx6d");
        {
            TMainForm main;
            main.OpenFile(pile, true);
            main.SetEditorPath(QStringLiteral("kate"));
        }
        TMainForm next;
        QCOMPARE(next.EditorPath(), QStringLiteral("kate"));
        QCOMPARE(next.RecentFiles().Count(), 1);
        QCOMPARE(QString::fromStdString(next.RecentFiles().Items()[0]),
                 QFileInfo(pile).absoluteFilePath());
    }

    void aCommandWaitsForTheActiveDialogToStore() {
        RegisterDataDialogs();
        TScopedMessageRecorder messages;
        TMainForm main;
        main.resize(900, 700);
        main.show();
        QApplication::setActiveWindow(&main);
        Choose(main, "options", "options.control");
        auto* options = qobject_cast<TDlgOptions*>(main.OpenDialog(TDialogKind::ControlOptions));
        QVERIFY(options);
        TDataEdit* increment = options->IncrementEdit();
        increment->setFocus(Qt::OtherFocusReason);
        increment->selectAll();
        QTest::keyClicks(increment, "abc");
        main.Project().Data().Title = "Kept";
        // Opening the File menu asks the dialog to store: it refuses, and New
        // chosen from that menu does not run.
        Choose(main, "file", "file.new");
        QCOMPARE(messages.Entries.size(), size_t{1});
        QCOMPARE(main.Project().Data().Title, std::string("Kept"));
        // Corrected, the entry is stored and the command runs.
        increment->selectAll();
        QTest::keyClicks(increment, "2");
        main.Project().SetModified(false);
        Choose(main, "file", "file.new");
        QCOMPARE(main.Project().Data().Title, std::string("New Pile"));
    }

    void theTaperCheckOffersTheLargestAngle() {
        TScopedMessageRecorder messages;
        TMainForm main;
        const QString pile = CopyExample(dir, "timber-tapered-fhwa.qx6d", "taper.qx6d");
        main.OpenFile(pile, true);
        TProgramData& p = main.Project().Data();
        p.MaterialType = 2;
        p.MethodSelected[1] = true;
        p.OuterDiameter = 12;
        p.TotalLength = 100;
        p.TaperAngle = 1;
        QFile::remove(dir.filePath("taper.qx6o"));
        Choose(main, "computation", "run");
        QCOMPARE(messages.Entries.size(), size_t{1});
        QCOMPARE(messages.Entries[0].Kind, TMessageKind::Warning);
        QVERIFY(messages.Entries[0].Text.find("smaller than 0.287 degrees.") != std::string::npos);
        QVERIFY(!QFileInfo::exists(dir.filePath("taper.qx6o")));
    }

    void aSecondRunWhileOneIsActiveIsRefused() {
        // The completion message comes while the engine is still loaded: a run
        // asked for from there is refused.
        struct TRerun : TScopedMessageRecorder {
            TMainForm* main = nullptr;
            void Show(TMessageKind kind, const std::string& text,
                      const std::string& caption) override {
                TScopedMessageRecorder::Show(kind, text, caption);
                if (text == kMsgCompleted && main != nullptr) {
                    TMainForm* m = main;
                    main = nullptr;
                    m->RunAnalysis();
                }
            }
        } messages;
        TMainForm main;
        messages.main = &main;
        main.OpenFile(CopyExample(dir, "steel-pipe-sand-clay.qx6d", "twice.qx6d"), true);
        main.RunAnalysis();
        QCOMPARE(messages.Texts(),
                 (std::vector<std::string>{kMsgCompleted, kMsgReinitialize}));
        QVERIFY(!TAnalysisRunner::Active());
    }

    void theEditorIsStartedWithTheQuotedPath() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QString program;
        QStringList arguments;
        main.StartProcess = [&](const QString& p, const QStringList& a) {
            program = p;
            arguments = a;
            return true;
        };
        main.SetEditorPath(QStringLiteral("gedit --new-window"));
        main.EditFile(QStringLiteral("/work/my piles/pile.qx6o"));
        QCOMPARE(program, QStringLiteral("gedit"));
        QCOMPARE(arguments, (QStringList{"--new-window", "/work/my piles/pile.qx6o"}));
        QVERIFY(messages.Entries.empty());
        main.StartProcess = [](const QString&, const QStringList&) { return false; };
        main.EditFile(QStringLiteral("/x.qx6o"));
        QCOMPARE(messages.Texts(), std::vector<std::string>{kMsgEditorFailed});
    }

    void theElevationViewShowsTheDepthUnderTheMouse() {
        TMainForm main;
        main.resize(900, 700);
        main.show();
        TProject& project = main.Project();
        project.Data().OuterDiameter = 24;
        project.Data().TotalLength = 40;
        project.Data().StickupLength = 2;
        project.D().Cell(1, 0).SetFloat(50);
        main.ShowSideView();
        auto* view = main.findChild<TDlgSideView*>();
        QVERIFY(view);
        view->Refresh();
        QVERIFY(!view->Failed());
        const int bottom = view->height() - view->findChild<QWidget*>()->height() - 8;
        QTest::mouseMove(view, QPoint(view->width() / 2, bottom));
        // The depth under the mouse goes to the status bar; the title stays.
        QCOMPARE(main.statusBar()->currentMessage(), QStringLiteral("Depth: 52.5"));
        QCOMPARE(view->windowTitle(), QStringLiteral("Elevation View"));

        // A deeper layer shows after the next key in the program: 70 x 1.05 = 73.5.
        QTest::qWait(100);
        QCOMPARE(view->Layout().MaxDepth, 52.5);
        project.D().Cell(1, 0).SetFloat(70);
        QTest::qWait(100);
        QCOMPARE(view->Layout().MaxDepth, 52.5); // nothing has told the view yet
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
        QApplication::sendEvent(main.menuBar(), &release);
        QTRY_COMPARE(view->Layout().MaxDepth, 73.5);

        // Printed on one landscape page with the layer text.
        const QString pdf = dir.filePath("profile.pdf");
        {
            QPdfWriter writer(pdf);
            writer.setResolution(300);
            view->PrintOn(writer);
            QCOMPARE(writer.pageLayout().orientation(), QPageLayout::Landscape);
        }
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(20000));
        QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains("depth= 0 - 70 ft; Sand"));
    }

    void aDroppedFileIsOpened() {
        const QString startFolder = QDir::currentPath();
        TScopedMessageRecorder messages;
        TMainForm main;
        const QString pile = CopyExample(dir, "timber-tapered-fhwa.qx6d", "dropped.qx6d");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(pile)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&main, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&main, &drop);
        QCOMPARE(main.windowTitle(), QStringLiteral("QUVEX 2014.6.9 - dropped.qx6d[*]"));
        QCOMPARE(QDir::currentPath(), startFolder); // opening never moves the working folder
        QVERIFY(messages.Entries.empty());
    }
};

} // namespace quvex

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    quvex::InstallFontSubstitutes();
    quvex::MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "MainWindow_test.moc"

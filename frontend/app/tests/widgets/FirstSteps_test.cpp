// A new user's first steps in the main window: the start panel, the tool
// bar's report view and the manuals, driven offscreen.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "DialogDriving.hpp"
#include "Dialogs.hpp"
#include "Main.hpp"
#include "MessageService.hpp"
#include "ReportView.hpp"
#include "StartPanel.hpp"
#include "TableClipboard.hpp"

namespace quvex {

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FirstStepsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QSettings(QStringLiteral("Orvane"), QStringLiteral("QUVEX")).clear();
        RegisterDataDialogs();
    }

    void theStartPanelOffersNewOpenExamplesAndTheManual() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        main.ShowStartPanel();
        TStartPanel* start = main.StartPanel();
        QVERIFY(start && start->isVisible());
        QVERIFY(!main.WorkArea()->isVisible());
        QCOMPARE(start->NewButton()->text(), QStringLiteral("&New project"));
        QCOMPARE(start->OpenButton()->text(), QStringLiteral("O&pen..."));
        // The bundled examples, by name, in alphabetical order.
        QStringList names;
        for (int i = 0; i < start->Examples()->count(); ++i)
            names << start->Examples()->item(i)->text();
        for (const char* example : {"first-pile", "offshore-pipe-cpt", "offshore-pipe-sounding",
                                    "steel-pipe-sand-clay", "timber-tapered-fhwa"})
            QVERIFY2(names.contains(QString::fromUtf8(example)), example);
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(names, sorted);
        QCOMPARE(start->Recent()->count(), 0);
        QVERIFY(start->ManualLine()->text().contains("QUVEX-Users-Manual.html"));

        // Opening an example: the work area with the elevation view replaces the panel.
        QListWidget* list = start->Examples();
        list->setCurrentRow(static_cast<int>(names.indexOf(QStringLiteral("steel-pipe-sand-clay"))));
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(main.StartPanel() == nullptr);
        QVERIFY(main.WorkArea()->isVisible());
        // An untitled copy: the installed example is never the file saved.
        QVERIFY(main.Project().Data().Untitled());
        QCOMPARE(main.Project().Data().Title,
                 std::string("24-in Open-Ended Steel Pipe Pile in Layered Clay and Sand"));
        QVERIFY(main.Project().LayerCount() > 1);
        QCOMPARE(main.WorkArea()->subWindowList().size(), 1); // the elevation view
        QVERIFY(messages.Entries.empty());
    }

    // An example opened from the start panel and run: Save asks where, the
    // run's files go there, the installed example and its folder stay as
    // they were; Save again writes the copy, not the example.
    void anExampleIsACopyAndItsRunLeavesTheInstalledFileUnchanged() {
        TScopedMessageRecorder messages;
        QTemporaryDir dir;
        const QString example = QStringLiteral(QUVEX_EXAMPLES "/offshore-pipe-cpt.qx6d");
        const QByteArray before = ReadBytes(example);
        const QByteArray cptBefore = ReadBytes(QStringLiteral(QUVEX_EXAMPLES "/offshore-pipe-cpt.cpt"));
        const QStringList folderBefore = QDir(QStringLiteral(QUVEX_EXAMPLES)).entryList(QDir::Files);
        TMainForm main;
        QVERIFY(ShowActive(main));
        QStringList asked;
        const QString copy = dir.filePath("my-pile.qx6d");
        main.AskSaveName = [&asked, &copy](const QString& title, const QString&) {
            asked << title;
            return copy;
        };
        main.ShowStartPanel();
        QListWidget* list = main.StartPanel()->Examples();
        list->setCurrentItem(list->findItems(QStringLiteral("offshore-pipe-cpt"), Qt::MatchExactly).front());
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(main.StartPanel() == nullptr);
        QVERIFY(main.Project().Data().Untitled());
        QVERIFY(main.Project().Modified());
        QVERIFY(main.Project().Data().CptPointCount > 0); // the cone data came along

        main.Action("tool.run")->trigger();
        QCOMPARE(asked.size(), 1);
        QVERIFY(main.ResultsLoaded());
        for (const char* ext : {".qx6d", ".cpt", ".qx6o", ".qx6p"})
            QVERIFY2(QFileInfo::exists(dir.filePath(QStringLiteral("my-pile") + ext)), ext);
        QCOMPARE(ReadBytes(dir.filePath("my-pile.cpt")), cptBefore);
        main.Action("file.save")->trigger();
        QCOMPARE(asked.size(), 1); // the copy has its name now
        QCOMPARE(ReadBytes(example), before);
        QCOMPARE(QDir(QStringLiteral(QUVEX_EXAMPLES)).entryList(QDir::Files), folderBefore);
        // One message: the run's completion.
        QCOMPARE(messages.Texts().size(), std::size_t{1});
        QVERIFY(messages.Texts().front().rfind("Computations are completed.", 0) == 0);
    }

    // The main window's layer table takes pasted silt only where the chosen
    // methods take silt (USACE alone).
    void pastedSiltIsTakenOnlyUnderMethodsThatTakeIt() {
        TMainForm main;
        TProgramData& p = main.Project().Data();
        p.MethodSelected = {};
        p.MethodSelected[4] = true; // API RP 2A
        TPasteOutcome out = PasteRows(main.Project().D(), 0, 0, ParseClipRows("clay\t10\nsilt\t20\n"));
        QVERIFY(!out.Ok);
        QVERIFY2(out.Message.find("Silt layers are taken only with the USACE method alone") !=
                     std::string::npos,
                 out.Message.c_str());
        p.MethodSelected = {};
        p.MethodSelected[2] = true; // USACE alone
        out = PasteRows(main.Project().D(), 0, 0, ParseClipRows("clay\t10\nsilt\t20\n"));
        QVERIFY2(out.Ok, out.Message.c_str());
        QCOMPARE(main.Project().SoilType(1), static_cast<int>(stSilt));
    }

    void everyWindowCarriesTheProgramsIcon() {
        TMainForm main;
        QVERIFY(ShowActive(main));
        const QImage expected = QIcon(QStringLiteral(":/quvex.svg")).pixmap(32, 32).toImage();
        QVERIFY(!expected.isNull());
        QCOMPARE(QApplication::windowIcon().pixmap(32, 32).toImage(), expected);
        QCOMPARE(main.windowIcon().pixmap(32, 32).toImage(), expected);
    }

    void newProjectLeavesThePanelForTheWorkArea() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        main.ShowStartPanel();
        QTest::mouseClick(main.StartPanel()->NewButton(), Qt::LeftButton);
        QTRY_VERIFY(main.StartPanel() == nullptr);
        QVERIFY(main.WorkArea()->isVisible());
        QVERIFY(messages.Entries.empty());
    }

    void theToolBarsViewOutputShowsTheReportInside() {
        TScopedMessageRecorder messages;
        QTemporaryDir dir;
        const QString data = dir.filePath("pile.qx6d");
        QVERIFY(QFile::copy(QStringLiteral(QUVEX_EXAMPLES "/steel-pipe-sand-clay.qx6d"), data));
        QFile report(dir.filePath("pile.qx6o"));
        QVERIFY(report.open(QIODevice::WriteOnly));
        report.write("QUVEX report\r\n");
        report.close();
        TMainForm main;
        QVERIFY(ShowActive(main));
        int started = 0;
        main.StartProcess = [&started](const QString&, const QStringList&) {
            ++started;
            return true;
        };
        QVERIFY(main.OpenFile(data, true));
        main.Action("tool.output")->trigger();
        QCOMPARE(started, 0); // no external editor
        bool shown = false;
        for (QMdiSubWindow* sub : main.WorkArea()->subWindowList())
            shown = shown || qobject_cast<TReportView*>(sub->widget()) != nullptr;
        QVERIFY(shown);
        QVERIFY(messages.Entries.empty());
    }

    void failuresShowTheErrorIcon() {
        TScopedMessageRecorder messages;
        QTemporaryDir dir;
        QFile bad(dir.filePath("bad.qx6d"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a project\n");
        bad.close();
        TMainForm main;
        QVERIFY(ShowActive(main));
        QVERIFY(!main.OpenFile(bad.fileName(), true));
        main.StartProcess = [](const QString&, const QStringList&) { return false; };
        main.Action("edit.input")->trigger();
        QCOMPARE(messages.Entries.size(), size_t{2});
        for (const auto& entry : messages.Entries)
            QCOMPARE(entry.Kind, TMessageKind::Error);
    }

    void aManualThatCannotBeShownSaysWhich() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        QStringList asked;
        main.ShowDocument = [&asked](const QString& path) {
            asked << path;
            return false; // no viewer on this desktop
        };
        QTemporaryDir dir;
        const QString manual = dir.filePath("manual.html");
        QFile file(manual);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        main.OpenDocument(manual);
        QCOMPARE(asked, QStringList{manual});
        QCOMPARE(messages.Entries.size(), size_t{1});
        QCOMPARE(messages.Entries[0].Kind, TMessageKind::Error);
        QCOMPARE(messages.Entries[0].Text,
                 "The manual \"" + manual.toStdString() +
                     "\" could not be shown: no program to show it could be started.");
        // A manual not installed is named too, and no viewer is asked.
        main.OpenDocument(dir.filePath("missing.pdf"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(messages.Entries[1].Text,
                 "The manual \"" + dir.filePath("missing.pdf").toStdString() + "\" is not installed.");
    }
};

} // namespace quvex

QTEST_MAIN(quvex::FirstStepsTest)
#include "FirstSteps_test.moc"

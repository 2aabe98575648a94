// Opening projects through the main window's menus, recent list, dropped
// files and command line: damaged or missing files never replace the project
// being edited, the extension decides the format, and the CPT companion file
// survives a save.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTest>

#include <random>

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "CPTOptions.hpp"
#include "DataDialog.hpp"
#include "DataEdit.hpp"
#include "Dialogs.hpp"
#include "Main.hpp"
#include "MessageService.hpp"
#include "QtMessages.hpp"
#include "SoilLayers.hpp"
#include "pilemat.hpp"
#include "soils.hpp"
#include "TZPrint.hpp"

namespace quvex {

namespace {

QString CopyExample(const QTemporaryDir& dir, const QString& name, const QString& as) {
    const QString source = QStringLiteral(QUVEX_EXAMPLES) + "/" + name;
    const QString target = dir.filePath(as);
    QFile::copy(source, target);
    const QString cpt = source.left(source.lastIndexOf('.')) + ".cpt";
    if (QFileInfo::exists(cpt)) QFile::copy(cpt, target.left(target.lastIndexOf('.')) + ".cpt");
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

void Choose(TMainForm& main, const QString& menu, const QString& action) {
    emit main.Menu(menu)->aboutToShow();
    QAction* a = main.Action(action);
    QVERIFY2(a != nullptr && a->isEnabled(), qPrintable(action));
    a->trigger();
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

double LayerBottom(TMainForm& main, int layer) {
    return static_cast<double>(main.Project().LayerBottom(layer));
}

bool Mentions(const TRecordedMessages& messages, const QString& text) {
    for (const auto& e : messages.Entries)
        if (QString::fromStdString(e.Text).contains(text)) return true;
    return false;
}

} // namespace

class MainWindowDocumentTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void init() { QSettings(QStringLiteral("Orvane"), QStringLiteral("QUVEX")).clear(); }

    void aDamagedFileNeverReplacesTheProject() {
        const QByteArray example =
            ReadAll(QStringLiteral(QUVEX_EXAMPLES) + "/steel-pipe-sand-clay.qx6d");
        const QByteArray older = ReadAll(QStringLiteral(QUVEX_APP_FIXTURES) + "/old_format.qxd");
        QByteArray random(4096, '\0');
        std::mt19937 bits(7);
        for (char& c : random)
            c = static_cast<char>(bits() & 0xff);
        const struct {
            const char* name;
            QByteArray bytes;
            bool create;
        } cases[] = {
            {"random.qx6d", random, true},
            {"truncated.qx6d", example.left(example.size() / 2), true},
            {"empty.qx6d", QByteArray(), true},
            {"missing.qx6d", QByteArray(), false},
            {"cut.qxd", older.left(older.indexOf("30 3 0.9")), true},
        };
        for (const auto& c : cases) {
            TScopedMessageRecorder messages;
            TMainForm main;
            const QString pile = CopyExample(dir, "steel-pipe-sand-clay.qx6d", "current.qx6d");
            QVERIFY(main.OpenFile(pile, true));
            main.Project().D().Cell(1, 0).SetFloat(12.5L); // an edit not yet saved
            main.Project().SetModified(true);
            main.UpdateTitle();
            const QString title = main.windowTitle();
            const auto recent = main.RecentFiles().Items();

            const QString bad = dir.filePath(c.name);
            QFile::remove(bad);
            if (c.create) Write(bad, c.bytes);
            main.AskOpenName = [&](bool& o) {
                o = false; // "All Files": the extension decides
                return bad;
            };
            messages.Answers = {TAnswer::No}; // do not save the edit first
            Choose(main, "file", "file.open");

            QCOMPARE(messages.Entries.size(), std::size_t(2)); // the question, the failure
            QVERIFY2(Mentions(messages, bad), c.name);
            QCOMPARE(main.windowTitle(), title);
            QCOMPARE(QString::fromStdString(main.Project().Data().DataFileName), pile);
            QCOMPARE(LayerBottom(main, 0), 12.5);
            QVERIFY(main.Project().Modified());
            QVERIFY(main.isWindowModified());
            QCOMPARE(main.RecentFiles().Items(), recent);
        }
    }

    void aRecentFileThatIsGoneLeavesTheList() {
        TScopedMessageRecorder messages;
        TMainForm main;
        const QString gone = CopyExample(dir, "steel-pipe-sand-clay.qx6d", "gone.qx6d");
        const QString other = CopyExample(dir, "timber-tapered-fhwa.qx6d", "other.qx6d");
        QVERIFY(main.OpenFile(gone, true));
        QVERIFY(main.OpenFile(other, true));
        QFile::remove(gone);
        Choose(main, "file", "file.recent2");
        QCOMPARE(messages.Texts(),
                 std::vector<std::string>{"The file \"" + gone.toStdString() + "\" does not exist."});
        QCOMPARE(main.RecentFiles().Count(), 1);
        QCOMPARE(QString::fromStdString(main.Project().Data().DataFileName), other);
        emit main.Menu("file")->aboutToShow();
        QVERIFY(!main.Action("file.recent2")->isVisible());
    }

    // The older file's sand layer limits its side friction and end bearing
    // at both points, the project once a layer: the warning after Open names
    // the top point's values, which the project does not keep.
    static void VerifyOlderFileNotes(const std::vector<std::string>& texts, const QString& path) {
        QCOMPARE(texts.size(), std::size_t{1});
        const std::string& text = texts[0];
        QVERIFY(text.find(path.toStdString()) != std::string::npos);
        QVERIFY(text.find("line 18, item 1: layer 3: the maximum unit side friction of its top "
                          "point, 1700, differs from its bottom point's, 2000") !=
                std::string::npos);
        QVERIFY(text.find("line 18, item 2: layer 3: the maximum unit end bearing of its top "
                          "point, 100000, differs from its bottom point's, 200000") !=
                std::string::npos);
    }

    void theCommandLineReportsAMissingFileAndReadsOlderFilesByExtension() {
        TScopedMessageRecorder messages;
        TMainForm main;
        main.HandleCommandLine(dir.filePath("absent"));
        QCOMPARE(messages.Texts(), std::vector<std::string>{
                                       "The file \"" + dir.filePath("absent.qx6d").toStdString() +
                                       "\" does not exist."});
        QVERIFY(main.Project().Data().Untitled());

        messages.Clear();
        const QString old = dir.filePath("old.qxd");
        QFile::remove(old);
        QFile::copy(QStringLiteral(QUVEX_APP_FIXTURES) + "/old_format.qxd", old);
        main.HandleCommandLine(old);
        VerifyOlderFileNotes(messages.Texts(), old);
        QCOMPARE(main.Project().Data().Title, std::string("Older project"));
        QCOMPARE(main.windowTitle(), QStringLiteral("QUVEX 2014.6.9 - old.qxd[*]"));
    }

    void anOlderFileChosenUnderAllFilesIsReadAsOlder() {
        TScopedMessageRecorder messages;
        TMainForm main;
        const QString old = dir.filePath("any.qxd");
        QFile::copy(QStringLiteral(QUVEX_APP_FIXTURES) + "/old_format.qxd", old);
        main.AskOpenName = [&](bool& o) {
            o = false; // not the older-format filter
            return old;
        };
        Choose(main, "file", "file.open");
        VerifyOlderFileNotes(messages.Texts(), old);
        QCOMPARE(main.Project().Data().Title, std::string("Older project"));
    }

    // Every data dialog and table window of an example opened, passed
    // through and closed: nothing is marked changed, so closing asks nothing.
    void lookingWithoutChangingLeavesTheProjectUnmodified() {
        TScopedMessageRecorder messages;
        TMainForm main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const QString pile = CopyExample(dir, "offshore-pipe-cpt.qx6d", "look.qx6d");
        QVERIFY(main.OpenFile(pile, true));
        const std::pair<const char*, const char*> items[] = {
            {"data", "data.title"},        {"data", "data.methods"},
            {"data", "data.material"},     {"data", "data.circular"},
            {"data", "data.cpt"},       {"data", "data.layers"},
            {"options", "options.extratz"}, {"options", "options.control"},
        };
        for (const auto& [menu, item] : items) {
            emit main.Menu(menu)->aboutToShow();
            if (main.Action(item)->isEnabled()) main.Action(item)->trigger();
            QApplication::processEvents();
        }
        // The layer table of the first layer and the extra t-z depths table.
        auto* layers = qobject_cast<TDlgSoilLayers*>(main.OpenDialog(TDialogKind::SoilLayers));
        QVERIFY(layers != nullptr);
        bool shown = false;
        layers->OnPropertyDialogShown = [&](TDlgSoils& d) {
            shown = true;
            QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
            if (d.isVisible()) d.QDialog::done(QDialog::Rejected); // never hang the test
        };
        QTest::mouseClick(layers->EditButton(0), Qt::LeftButton);
        layers->OnPropertyDialogShown = nullptr;
        QVERIFY(shown);
        auto* material = qobject_cast<TfrmMaterial*>(main.OpenDialog(TDialogKind::Material));
        QVERIFY(material != nullptr);
        if (material->DataButton()->isEnabled())
            QTest::mouseClick(material->DataButton(), Qt::LeftButton);
        QApplication::processEvents();
        auto* tz = qobject_cast<TDlgTZPrint*>(main.OpenDialog(TDialogKind::ExtraTz));
        QVERIFY(tz != nullptr);
        if (tz->EditDepthsButton()->isEnabled())
            QTest::mouseClick(tz->EditDepthsButton(), Qt::LeftButton);
        QApplication::processEvents();
        // Through every child window in turn (each stores on leaving).
        for (QMdiSubWindow* sub : main.WorkArea()->subWindowList()) {
            main.WorkArea()->setActiveSubWindow(sub);
            QApplication::processEvents();
        }
        QVERIFY(messages.Entries.empty());
        QVERIFY(!main.Project().Modified());
        QVERIFY(!main.isWindowModified());
        QCloseEvent close;
        QApplication::sendEvent(&main, &close);
        QVERIFY(close.isAccepted());
        QVERIFY(messages.Entries.empty()); // no save question

        // One value changed: the mark shows and the question comes.
        QVERIFY(main.OpenFile(pile, true));
        Choose(main, "data", "data.title");
        auto* title = main.OpenDialog(TDialogKind::Title);
        QVERIFY(title != nullptr);
        auto edits = title->findChildren<QLineEdit*>();
        QVERIFY(!edits.isEmpty());
        edits.first()->setFocus();
        QTest::keyClicks(edits.first(), "x");
        QVERIFY(main.isWindowModified());
        messages.Answers = {TAnswer::Cancel};
        QCloseEvent again;
        QApplication::sendEvent(&main, &again);
        QVERIFY(!again.isAccepted());
        QCOMPARE(messages.Texts(), std::vector<std::string>{kMsgSaveQuery});
        main.Project().SetModified(false); // let the window go
    }

    // A maximised child window (a graph, a dialog) is never modified itself;
    // it must not take the mark of the project's unsaved changes with it.
    void theMarkOutlastsAMaximisedChildWindow() {
        TScopedMessageRecorder messages;
        TMainForm main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        Choose(main, "units", "units.si"); // every stored value changes
        QVERIFY(main.isWindowModified());
        Choose(main, "data", "data.title");
        QVERIFY(main.OpenDialog(TDialogKind::Title) != nullptr);
        QMdiSubWindow* sub = main.WorkArea()->activeSubWindow();
        QVERIFY(sub != nullptr);
        sub->showMaximized();
        QApplication::processEvents();
        QVERIFY(main.isWindowModified());
        sub->close();
        QApplication::processEvents();
        QVERIFY(main.isWindowModified());
        QVERIFY(main.windowTitle().endsWith(QStringLiteral("[*]")));
        main.Project().SetModified(false); // let the window go
        QVERIFY(!main.isWindowModified());
    }

    // 15 ft is 4.572 m; 1700 psf is 1700 x 4.44822199911631 kN / 0.3048^2 m^2
    // = 81.396447290613 kPa, shown to 10 significant digits.
    void unitSwitchesShowTheNumbersWhole() {
        TScopedMessageRecorder messages;
        TMainForm main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        TProject& project = main.Project();
        project.D().Cell(1, 0).SetFloat(15);   // layer bottom, ft
        project.D().Cell(3, 0).SetFloat(1700); // max. side friction, psf
        project.SetModified(false);
        Choose(main, "data", "data.layers");
        auto* layers = qobject_cast<TDlgSoilLayers*>(main.OpenDialog(TDialogKind::SoilLayers));
        QVERIFY(layers != nullptr);
        auto shown = [&](int column) {
            TDataEdit* box = layers->Entry(0, column);
            const QString text = box->text();
            // The whole text is visible: it fits, or its start is shown.
            const bool whole = box->fontMetrics().horizontalAdvance(text) <
                                   box->contentsRect().width() - 4 ||
                               box->cursorPosition() == 0;
            return whole ? text : QStringLiteral("<cut> ") + text;
        };
        QCOMPARE(shown(2), QStringLiteral("15"));
        QVERIFY(!main.isWindowModified());
        Choose(main, "units", "units.si");
        QVERIFY(main.isWindowModified()); // the stored values changed
        QCOMPARE(shown(2), QStringLiteral("4.572"));
        QCOMPARE(shown(3), QStringLiteral("81.39644729"));
        Choose(main, "units", "units.english");
        QCOMPARE(shown(2), QStringLiteral("15"));
        QCOMPARE(shown(3), QStringLiteral("1700"));
        // Passing through the boxes stores nothing new: the values are exact.
        QVERIFY(main.CommitActiveChild());
        QCOMPARE(static_cast<double>(project.LayerBottom(0)), 15.0);
        QVERIFY(messages.Entries.empty());
    }

    // A file name built to smuggle arguments to the editor reaches it as one
    // argument, from the Computation menu and from the CPT dialog alike.
    void theEditorGetsTheFileNameAsOneArgument() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QTemporaryDir tools;
        const QString script = tools.filePath("recording editor.sh");
        const QString record = tools.filePath("args.txt");
        Write(script, "#!/bin/sh\nout=\"$(dirname \"$0\")/args.txt\"\n"
                      "{ echo \"$#\"; printf '%s\\n' \"$@\"; } > \"$out.part\"\n"
                      "mv \"$out.part\" \"$out\"\n");
        QFile(script).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        main.SetEditorPath("\"" + script + "\" -n");
        const QString odd = CopyExample(dir, "steel-pipe-sand-clay.qx6d",
                                        QStringLiteral("x\" -c \"!touch F\" \"y.qx6d"));
        QVERIFY(main.OpenFile(odd, true));
        const QByteArray expected = "2\n-n\n" + odd.toUtf8() + "\n";

        Choose(main, "computation", "edit.input");
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 10000);
        QCOMPARE(ReadAll(record), expected);
        QFile::remove(record);

        Choose(main, "data", "data.cpt");
        auto* cpt = qobject_cast<TDlgInputMotion*>(main.OpenDialog(TDialogKind::Cpt));
        QVERIFY(cpt != nullptr);
        cpt->FileName()->setText(odd);
        QTest::mouseClick(cpt->EditFileButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 10000);
        QCOMPARE(ReadAll(record), expected);
        QVERIFY(!QFileInfo::exists(dir.filePath("F")));
        QVERIFY(!QFileInfo::exists(QDir::current().filePath("F")));
        QVERIFY(messages.Entries.empty());
    }

    // Save As under a name its own companion files would overwrite.
    void saveAsRefusesANameItsCompanionFilesWouldOverwrite() {
        TScopedMessageRecorder messages;
        TMainForm main;
        const QString pile = CopyExample(dir, "steel-pipe-sand-clay.qx6d", "named.qx6d");
        QVERIFY(main.OpenFile(pile, true));
        const auto recent = main.RecentFiles().Items();
        for (const char* name : {"x.cpt", "x.gwi", "x.qx6o", "x.qx6p"}) {
            messages.Clear();
            const QString bad = dir.filePath(name);
            main.AskSaveName = [&](const QString&, const QString&) { return bad; };
            Choose(main, "file", "file.saveas");
            QCOMPARE(messages.Entries.size(), std::size_t(1));
            QVERIFY2(Mentions(messages, "would be that same file"), name);
            QVERIFY(!QFileInfo::exists(bad));
            QCOMPARE(QString::fromStdString(main.Project().Data().DataFileName), pile);
            QCOMPARE(main.windowTitle(), QStringLiteral("QUVEX 2014.6.9 - named.qx6d[*]"));
            QCOMPARE(main.RecentFiles().Items(), recent);
        }
    }

    // The CPT dialog names the project's companion file as the source; its
    // Qc graph shows the points held (English qc stays in ksf, not psf).
    void theCompanionFileInTheCptDialogKeepsTheConeData() {
        TScopedMessageRecorder messages;
        TMainForm main;
        const QString data = CopyExample(dir, "steel-pipe-sand-clay.qx6d", "eng.qx6d");
        Write(dir.filePath("eng.cpt"), " 1 2 \n  1.00E+01  1.50E+03\n  1.20E+01  2.25E+03\n");
        QVERIFY(main.OpenFile(data, true));
        Choose(main, "data", "data.cpt");
        auto* cpt = qobject_cast<TDlgInputMotion*>(main.OpenDialog(TDialogKind::Cpt));
        QVERIFY(cpt != nullptr);
        QCOMPARE(cpt->FileName()->text(), dir.filePath("eng.cpt"));
        QTest::mouseClick(cpt->GraphButton(TCptReading::ConeResistance), Qt::LeftButton);
        QVERIFY(messages.Entries.empty());
        const TProject& p = main.Project();
        QCOMPARE(p.Data().CptPointCount, 2);
        QCOMPARE(static_cast<double>(p.MotionInput.Curve(0).Point(0).X), 1.5);
        QCOMPARE(static_cast<double>(p.MotionInput.Curve(0).Point(1).X), 2.25);
        QCOMPARE(static_cast<double>(p.MotionInput.Curve(0).Point(1).Y), 12.0);
        QTest::mouseClick(cpt->GraphButton(TCptReading::ConvertedSu), Qt::LeftButton);
        QCOMPARE(cpt->ConvertedPlot().Curve(0).PointCount(), 2);
        QCOMPARE(static_cast<double>(cpt->ConvertedPlot().Curve(0).Point(0).X), 0.1); // 1.5 / 15
        main.CloseChildren();
    }

    // One mistyped value in the CPT file: the project opens without cone data
    // and says so; neither Save nor the save before a run writes over the
    // file, and the run is refused by the engine, naming the file and line.
    void aCptFileThatCannotBeReadIsNeverWrittenOver() {
        TScopedMessageRecorder messages;
        TMainForm main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const QString data = CopyExample(dir, "offshore-pipe-cpt.qx6d", "damaged.qx6d");
        const QString cpt = dir.filePath("damaged.cpt");
        QByteArray bytes = ReadAll(cpt);
        QVERIFY(bytes.contains("1.05E+04"));
        bytes.replace("1.05E+04", "1.O5E+04"); // a letter O for a zero, on line 3
        Write(cpt, bytes);
        main.AskOpenName = [&](bool& o) {
            o = false;
            return data;
        };
        Choose(main, "file", "file.open");
        QCOMPARE(messages.Texts().size(), size_t{1});
        QVERIFY(QString::fromStdString(messages.Texts()[0]).contains(cpt));
        QVERIFY(QString::fromStdString(messages.Texts()[0]).contains(QStringLiteral("Line 3")));
        QCOMPARE(main.Project().MotionInput.PointCount(), 0);

        main.Project().Data().Title = "Changed before saving";
        main.Project().SetModified(true);
        QTest::keyClick(&main, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(ReadAll(data).startsWith("Changed before saving"));
        QCOMPARE(ReadAll(cpt), bytes);

        messages.Answers = {TAnswer::No}; // do not open the report
        Choose(main, "computation", "run");
        QCOMPARE(ReadAll(cpt), bytes);
        bool named = false;
        for (const std::string& t : messages.Texts())
            named = named || (QString::fromStdString(t).contains(QStringLiteral("damaged.cpt")) &&
                              QString::fromStdString(t).contains(QStringLiteral("line 3")));
        QVERIFY2(named, messages.Texts().back().c_str());
    }

    void savingTheOffshoreExampleKeepsItsConeData() {
        TScopedMessageRecorder messages;
        TMainForm main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const QString data = CopyExample(dir, "offshore-pipe-cpt.qx6d", "offshore.qx6d");
        const QString cpt = dir.filePath("offshore.cpt");
        const QList<QByteArray> before = ReadAll(cpt).split('\n');
        main.AskOpenName = [&](bool& o) {
            o = false;
            return data;
        };
        Choose(main, "file", "file.open");
        QTest::keyClick(&main, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(messages.Entries.empty());
        const QList<QByteArray> after = ReadAll(cpt).split('\n');
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.first(), QByteArray(" 2 120 "));
        for (int i = 1; i < before.size(); ++i) {
            const QList<QByteArray> a = before[i].simplified().split(' ');
            const QList<QByteArray> b = after[i].simplified().split(' ');
            QCOMPARE(b.size(), a.size());
            for (int w = 0; w < a.size() && !a[w].isEmpty(); ++w)
                QCOMPARE(b[w].toFloat(), a[w].toFloat());
        }
    }
};

} // namespace quvex

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    quvex::InstallFontSubstitutes();
    quvex::RegisterDataDialogs();
    quvex::MainWindowDocumentTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "MainWindowDocument_test.moc"

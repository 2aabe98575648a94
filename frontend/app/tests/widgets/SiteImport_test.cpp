// "Import AGS4 / GEF..." of the CPT data dialog, opened from the main window's
// Data menu and driven offscreen with clicks. The file comes through the
// dialog's file hook; the sounding picker is driven while it is up.
#include <QApplication>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/stat.h>

#include "CPTOptions.hpp"
#include "DialogDriving.hpp"
#include "Dialogs.hpp"
#include "DataEdit.hpp"
#include "Main.hpp"
#include "MessageService.hpp"
#include "PlotForm.hpp"
#include "RunAnalysis.hpp"
#include "SiteImport.hpp"
#include "SuggestLayers.hpp"
#include "profile_table.hpp"

namespace quvex {

class SiteImportTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<TScopedMessageRecorder> messages;
    std::unique_ptr<TMainForm> main;

    TProject& Project() { return main->Project(); }
    static QString Fixture(const char* name) {
        return QStringLiteral(QUVEX_SITEDATA_FIXTURES "/") + QString::fromLatin1(name);
    }
    TDlgInputMotion* OpenCpt() {
        if (!Choose(*main, "data", "data.cpt")) return nullptr;
        return qobject_cast<TDlgInputMotion*>(main->OpenDialog(TDialogKind::Cpt));
    }
    static void ClickRow(QTableView* list, int row) {
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static void ChooseRadio(QRadioButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    // Clicks the import button with the picker driven by `drive` while it is up.
    bool Import(TDlgInputMotion* cpt, const QString& file, const std::function<void(TDlgSiteImport&)>& drive) {
        cpt->AskSiteFile = [file] { return file; };
        bool shown = false;
        cpt->RunSitePicker = [&](TDlgSiteImport& picker) {
            shown = true;
            picker.show();
            if (!QTest::qWaitForWindowExposed(&picker)) return int(QDialog::Rejected);
            drive(picker);
            if (picker.isVisible()) picker.reject(); // never hang a test
            return picker.result();
        };
        QTest::mouseClick(cpt->ImportButton(), Qt::LeftButton);
        return shown;
    }

    static QString HarbourSounding() {
        return QStringLiteral(QUVEX_EXAMPLES "/cpt-profile/harbour-quay-cpt07.gef");
    }
    // Imports the harbour sounding (one sounding: qc as the cone data).
    bool ImportHarbour(TDlgInputMotion* cpt) {
        return Import(cpt, HarbourSounding(), [](TDlgSiteImport& picker) {
            QTest::mouseClick(picker.ImportButton(), Qt::LeftButton);
        });
    }
    // Double-clicks a cell of the table, types over it and presses Return.
    static void TypeInCell(QTableView* table, int row, int column, const QString& text) {
        const QModelIndex index = table->model()->index(row, column);
        table->scrollTo(index);
        const QPoint at = table->visualRect(index).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    static double Cell(TProject& p, int layer, int column, int row) {
        return static_cast<double>(p.LayerData(layer).Cell(column, row).AsFloat());
    }
    static QString ReadAll(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // The offshore example copied into the test folder and opened from the File menu.
    void OpenOffshore(const QString& name) {
        const QString data = dir.filePath(name + QStringLiteral(".qx6d"));
        QFile::remove(data);
        QFile::remove(dir.filePath(name + QStringLiteral(".cpt")));
        QVERIFY(QFile::copy(QStringLiteral(QUVEX_EXAMPLES "/offshore-pipe-cpt.qx6d"), data));
        QVERIFY(QFile::copy(QStringLiteral(QUVEX_EXAMPLES "/offshore-pipe-cpt.cpt"),
                            dir.filePath(name + QStringLiteral(".cpt"))));
        main->AskOpenName = [data](bool& older) {
            older = false;
            return data;
        };
        QVERIFY(Choose(*main, "file", "file.open"));
        QCOMPARE(QString::fromStdString(Project().Data().DataFileName), data);
    }

private slots:
    void initTestCase() {
        QSettings(QStringLiteral("Orvane"), QStringLiteral("QUVEX")).clear();
        RegisterSoilDialogs();
    }
    void init() {
        messages = std::make_unique<TScopedMessageRecorder>();
        main = std::make_unique<TMainForm>();
        RegisterPlotWindows(main->WorkArea());
        main->show();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
    }
    void cleanup() {
        main.reset();
        messages.reset();
    }

    // A file name holding markup is shown as it is, not as bold text; a named
    // pipe in a file's place is refused at once with a message naming it.
    void fileNamesShowAsTextAndPipesAreRefused() {
        TDlgInputMotion* cpt = OpenCpt();
        QVERIFY(cpt);
        const QString marked = dir.filePath(QStringLiteral("<b>bold<b> & co.gef"));
        QVERIFY(QFile::copy(HarbourSounding(), marked));
        QString shown;
        Qt::TextFormat format = Qt::RichText;
        QVERIFY(Import(cpt, marked, [&](TDlgSiteImport& picker) {
            auto* label = picker.findChild<QLabel*>(QStringLiteral("siteFileName"));
            QVERIFY(label);
            shown = label->text();
            format = label->textFormat();
        }));
        QCOMPARE(shown, QStringLiteral("Soundings in <b>bold<b> & co.gef"));
        QCOMPARE(format, Qt::PlainText);

        const QString pipe = dir.filePath(QStringLiteral("pipe.ags"));
        QCOMPARE(::mkfifo(pipe.toLocal8Bit().constData(), 0644), 0);
        messages->Entries.clear();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!Import(cpt, pipe, [](TDlgSiteImport&) {}));
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(messages->Texts().size(), std::size_t{1});
        QVERIFY2(messages->Texts().front().find("pipe.ags: the file is not a regular file (a named pipe)") !=
                     std::string::npos,
                 messages->Texts().front().c_str());
        QCOMPARE(Project().Data().CptPointCount, 0);
    }

    // CPT02/1 of the fixture: 1.0 and 2.0 m, qc 5.0 and 6.0 MPa, u2 0.1 and
    // 0.2 MPa, a = 0.80, so qt = 5.02 and 6.04 MPa (104.84 and 126.15 ksf).
    void secondSoundingImportedAsQtAndSaved() {
        TDlgInputMotion* cpt = OpenCpt();
        QVERIFY(cpt);
        QCOMPARE(cpt->ImportButton()->text(), QStringLiteral("Import AGS4 / GEF..."));
        QVERIFY(Import(cpt, Fixture("two-locations-mpa-crlf.ags"), [&](TDlgSiteImport& picker) {
            QCOMPARE(picker.List()->model()->rowCount(), 3);
            QCOMPARE(picker.List()->model()->index(1, 2).data().toString(), QStringLiteral("3.28 to 6.56 ft"));
            ClickRow(picker.List(), 1);
            QCOMPARE(picker.Chosen()->name(), std::string("CPT02/1"));
            QVERIFY(picker.QtButton()->isEnabled());
            ChooseRadio(picker.QtButton());
            QTest::mouseClick(picker.GraphsButton(), Qt::LeftButton);
            QVERIFY(cpt->SoundingPlot().WindowExists());
            QTest::mouseClick(picker.ImportButton(), Qt::LeftButton);
        }));
        QVERIFY2(messages->Entries.empty(), messages->Entries.empty() ? "" : messages->Texts().front().c_str());
        QCOMPARE(Project().Data().CptPointCount, 2);
        QVERIFY(Project().Modified());
        const TGraphPlot& cone = Project().MotionInput;
        QCOMPARE(cone.XCaption, std::string("Qc, ksf"));
        QVERIFY(std::abs(static_cast<double>(cone.CurvePoint(0, 0).Y) - 3.28084) < 1e-5);
        QVERIFY(std::abs(static_cast<double>(cone.CurvePoint(0, 0).X) - 104.84486) < 1e-4);
        QVERIFY(std::abs(static_cast<double>(cone.CurvePoint(0, 1).X) - 126.14800) < 1e-4);

        // The three-panel graph of the sounding: fs 0.05 MPa = 1.0443 ksf, u2 0.1 MPa = 2.0885 ksf.
        TGraphPlot& graph = cpt->SoundingPlot();
        QVERIFY(graph.ShowThree);
        QVERIFY(graph.WindowExists());
        QCOMPARE(graph.Caption, std::string("CPT Sounding CPT02/1"));
        QCOMPARE(graph.Curves2().front()->PointCount(), 2);
        QVERIFY(std::abs(static_cast<double>(graph.Curves2().front()->Point(0).X) - 1.04427) < 1e-4);
        QVERIFY(std::abs(static_cast<double>(graph.Curves3().front()->Point(0).X) - 2.08854) < 1e-4);

        // Saved, the CPT companion file holds that sounding (English: ft, psf).
        const QString data = dir.filePath(QStringLiteral("site.qx6d"));
        main->AskSaveName = [&](const QString&, const QString&) { return data; };
        QVERIFY(Choose(*main, "file", "file.saveas"));
        QFile companion(dir.filePath(QStringLiteral("site.cpt")));
        QVERIFY(companion.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(companion.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0].simplified(), QStringLiteral("1 2"));
        // then the sounding taken and the file it came from
        QCOMPARE(lines[3], QStringLiteral("SOUNDING CPT02/1 (qt)"));
        QCOMPARE(lines[4], QStringLiteral("SOURCE two-locations-mpa-crlf.ags"));
        // 1 m = 3.28084 ft; 5.02 and 6.04 MPa x 20,885.43 = 104,844.86 and 126,148.00 psf
        const double expected[2][2] = {{3.28084, 104844.86}, {6.56168, 126148.00}};
        for (int i = 0; i < 2; ++i) {
            const QStringList values = lines[i + 1].simplified().split(' ');
            QCOMPARE(values.size(), 2);
            for (int k = 0; k < 2; ++k)
                QVERIFY2(std::abs(values[k].toDouble() / expected[i][k] - 1) < 1e-6, qPrintable(lines[i + 1]));
        }
    }

    // After an import the dialog shows the sounding: its file in the name
    // box, its name, number of points and depth range, the reading settings
    // of a text file closed and empty, and "Graph of Qc" its points, without
    // a word about counts.  The same is shown when the dialog opens again.
    // CPT-07 of the harbour file: 219 readings from 0.20 m = 0.66 ft to
    // 22.00 m = 72.18 ft (corrected depth), the first with qc 4.496 MPa =
    // 93.90 ksf.
    void theDialogShowsTheImportedSounding() {
        TDlgInputMotion* cpt = OpenCpt();
        QVERIFY(cpt);
        QVERIFY(ImportHarbour(cpt));
        const int points = 219;
        QCOMPARE(Project().Data().CptPointCount, points);
        auto shown = [&](TDlgInputMotion* d) {
            QCOMPARE(d->FileName()->text(), HarbourSounding());
            QCOMPARE(d->ConeData()->text(),
                     QStringLiteral("Sounding %1 of harbour-quay-cpt07.gef: 219 points from 0.66 to 72.18 ft")
                         .arg(QString::fromStdString(Project().Data().CptSoundingName)));
            for (TDataEdit* box : {d->DataLines(), d->HeaderLines(), d->Columns()}) {
                QVERIFY(!box->isEnabled());
                QVERIFY(box->text().isEmpty());
            }
            QVERIFY(d->OwnQcNotice()->isHidden()); // a new project's layer holds no qc
            QVERIFY(d->UseSoundingButton()->isHidden());
        };
        shown(cpt);
        QCOMPARE(Project().Data().CptSoundingName.rfind("CPT-07", 0), std::size_t{0});
        main->CloseChildren();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cpt = OpenCpt();
        QVERIFY(cpt);
        shown(cpt);
        messages->Entries.clear();
        QTest::mouseClick(cpt->GraphButton(TCptReading::ConeResistance), Qt::LeftButton);
        QVERIFY2(messages->Entries.empty(), messages->Entries.empty() ? "" : messages->Texts().front().c_str());
        QVERIFY(Project().MotionInput.WindowExists());
        QCOMPARE(Project().MotionInput.PointCount(), points);
        QCOMPARE(Project().Data().CptPointCount, points);
        QVERIFY(std::abs(static_cast<double>(Project().MotionInput.CurvePoint(0, 0).Y) - 0.2 / 0.3048) < 1e-4);
        QVERIFY(std::abs(static_cast<double>(Project().MotionInput.CurvePoint(0, 0).X) - 93.9009) < 1e-3);
        // Browsing to a text file gives its settings back.
        cpt->AskFileName = [](const QString&) { return QStringLiteral("/tmp/field.txt"); };
        QTest::mouseClick(cpt->BrowseButton(), Qt::LeftButton);
        QVERIFY(cpt->DataLines()->isEnabled());
        QCOMPARE(cpt->DataLines()->text(), QStringLiteral("0"));
    }

    // The offshore example's layers give their own qc (10 to 37.5 MPa), which
    // the cone methods take instead of the points.  The dialog names them;
    // "Use the sounding for every layer" sets them to 0 as one change that
    // Data > Undo takes back and Redo makes again.  Run by the real engine,
    // the NGI capacities change and equal those of the same project with
    // every layer's qc set to 0 by hand and run by the runner.
    void theSoundingReplacesTheLayersOwnQc() {
        OpenOffshore(QStringLiteral("offshore"));
        QVERIFY(Choose(*main, "computation", "run"));
        QCOMPARE(messages->Texts(), std::vector<std::string>{kMsgCompleted});
        const QString ngi = QStringLiteral("NORWEGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD");
        const QStringList before = CapacityTable(ReadAll(dir.filePath("offshore.qx6o")), ngi);
        QVERIFY(before.size() > 40);

        TDlgInputMotion* cpt = OpenCpt();
        QVERIFY(cpt);
        QVERIFY(ImportHarbour(cpt));
        QVERIFY(cpt->OwnQcNotice()->isVisible());
        QCOMPARE(cpt->OwnQcNotice()->text(),
                 QStringLiteral("Layers 1 (sand), 2 (clay), 3 (sand), 4 (clay) and 5 (sand) give a cone "
                                "resistance qc of their own; the cone methods use it there instead of "
                                "the sounding."));
        QVERIFY(cpt->UseSoundingButton()->isVisible());
        QVERIFY(!Enabled(*main, "data", "data.undo"));
        QTest::mouseClick(cpt->UseSoundingButton(), Qt::LeftButton);
        for (int layer = 0; layer < 5; ++layer)
            for (int row = 0; row < 2; ++row) QCOMPARE(Cell(Project(), layer, 5, row), 0.0);
        QVERIFY(cpt->UseSoundingButton()->isHidden());
        QVERIFY(cpt->OwnQcNotice()->isHidden());

        // One change: one undo gives every layer its qc back, one redo takes it away.
        QCOMPARE(main->Action("data.undo")->text(), QStringLiteral("&Undo Use the sounding for every layer"));
        QVERIFY(Choose(*main, "data", "data.undo"));
        QCOMPARE(Cell(Project(), 0, 5, 0), 10000.0);
        QCOMPARE(Cell(Project(), 4, 5, 1), 37500.0);
        QCOMPARE(Cell(Project(), 1, 5, 1), 1900.0);
        QVERIFY(!Enabled(*main, "data", "data.undo"));
        QVERIFY(cpt->UseSoundingButton()->isVisible());
        QVERIFY(Choose(*main, "data", "data.redo"));
        QCOMPARE(Cell(Project(), 0, 5, 0), 0.0);
        QCOMPARE(Cell(Project(), 4, 5, 1), 0.0);

        messages->Entries.clear();
        QVERIFY(Choose(*main, "file", "file.save"));
        QVERIFY(Choose(*main, "computation", "run"));
        QCOMPARE(messages->Texts(), std::vector<std::string>{kMsgCompleted});
        const QStringList after = CapacityTable(ReadAll(dir.filePath("offshore.qx6o")), ngi);
        QCOMPARE(after.size(), before.size());
        QVERIFY(after != before);

        // The saved data file holds qc 0 in every soil point (slot 7 of
        // record B), its CPT file the sounding's points in m and kPa.
        const QStringList saved = ReadAll(dir.filePath("offshore.qx6d")).split('\n');
        const QStringList original =
            ReadAll(QStringLiteral(QUVEX_EXAMPLES "/offshore-pipe-cpt.qx6d")).split('\n');
        QCOMPARE(saved.size(), original.size());
        QStringList byHand = original;
        for (int point = 0; point < 10; ++point) {
            const int line = 10 + 2 * point; // record B of each soil point
            QCOMPARE(saved[line].simplified().split(' ')[6].toDouble(), 0.0);
            QStringList values = original[line].simplified().split(' ');
            QVERIFY(values[6].toDouble() > 0);
            values[6] = QStringLiteral("0.0");
            byHand[line] = values.join(' ');
        }
        const QStringList companion = ReadAll(dir.filePath("offshore.cpt")).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(companion[0].simplified(), QStringLiteral("2 219")); // S.I.: m and kPa
        const QStringList first = companion[1].simplified().split(' ');
        QVERIFY(std::abs(first[0].toDouble() - 0.20) < 1e-6);
        QVERIFY(std::abs(first[1].toDouble() - 4496.0) < 1e-6);

        // The same project written by hand, with the saved CPT file, run by the runner.
        const QString hand = dir.filePath("hand.qx6d");
        {
            QFile f(hand);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(byHand.join('\n').toLatin1());
        }
        QFile::remove(dir.filePath("hand.cpt"));
        QVERIFY(QFile::copy(dir.filePath("offshore.cpt"), dir.filePath("hand.cpt")));
        QProcess runner;
        runner.start(QStringLiteral(QUVEX_CLI), {QStringLiteral("run"), hand});
        QVERIFY(runner.waitForFinished(120000));
        QCOMPARE(runner.exitCode(), 0);
        QCOMPARE(CapacityTable(ReadAll(dir.filePath("hand.qx6o")), ngi), after);

        // What could be undone belonged to this project: a new one has nothing to undo.
        QVERIFY(Enabled(*main, "data", "data.undo"));
        QVERIFY(!Project().Modified());
        QVERIFY(Choose(*main, "file", "file.new"));
        QVERIFY(!Enabled(*main, "data", "data.undo"));
    }

    void cancellingChangesNothing() {
        TDlgInputMotion* cpt = OpenCpt();
        QVERIFY(Import(cpt, Fixture("corrected-depth-crlf.gef"), [&](TDlgSiteImport& picker) {
            QTest::mouseClick(picker.CancelButton(), Qt::LeftButton);
        }));
        QCOMPARE(Project().Data().CptPointCount, 0);
        QCOMPARE(Project().MotionInput.PointCount(), 0);
        QVERIFY(!Project().Modified());
        QVERIFY(messages->Entries.empty());
    }

    void qtIsOfferedOnlyWhenTheSoundingGivesIt() {
        TDlgInputMotion* cpt = OpenCpt();
        QVERIFY(Import(cpt, Fixture("two-locations-mpa-crlf.ags"), [&](TDlgSiteImport& picker) {
            ClickRow(picker.List(), 0);
            ChooseRadio(picker.QtButton());
            QVERIFY(picker.QtButton()->isChecked());
            ClickRow(picker.List(), 2); // CPT02/2: no pore pressure, no area ratio
            QVERIFY(!picker.QtButton()->isEnabled());
            QVERIFY(picker.QcButton()->isChecked());
            QTest::mouseClick(picker.ImportButton(), Qt::LeftButton);
        }));
        QCOMPARE(Project().Data().CptPointCount, 2);
        QVERIFY(std::abs(static_cast<double>(Project().MotionInput.CurvePoint(0, 1).X) - 172.3048) < 1e-3);
    }

    void aMalformedFileIsRefusedWithWhereItFailed() {
        const QString bad = dir.filePath(QStringLiteral("bad.gef"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#GEFID= 1, 1, 0\n#COLUMN= 2\n#COLUMNINFO= 1, m, length, 1\n#COLUMNINFO= 2, MPa, qc, 2\n"
                "#EOH=\n1.0 2.0\n2.0 two\n");
        f.close();
        TDlgInputMotion* cpt = OpenCpt();
        QVERIFY(!Import(cpt, bad, [](TDlgSiteImport&) {}));
        QCOMPARE(messages->Texts(), std::vector<std::string>{bad.toStdString() +
                                                              ", line 7, column 2: \"two\" is not a number"});
        QCOMPARE(Project().Data().CptPointCount, 0);
        QVERIFY(!Project().Modified());
    }
    // The harbour sounding in an English project: sand, clay, sand, clay,
    // sand with boundaries at 1.15, 4.55, 11.05 and 14.25 m (the midpoints
    // between the readings of one type and the next), down to 22.00 m.
    void suggestedLayersEditedUsedSavedAndReopened() {
        TDlgInputMotion* cpt = OpenCpt();
        QVERIFY(cpt);
        QVERIFY(!cpt->SuggestButton()->isEnabled()); // nothing imported yet
        QVERIFY(ImportHarbour(cpt));
        QVERIFY(cpt->SuggestButton()->isEnabled());
        QCOMPARE(cpt->SuggestButton()->text(), QStringLiteral("Suggest layers from the sounding..."));
        bool shown = false;
        cpt->RunSuggestLayers = [&](TDlgSuggestLayers& d) {
            shown = true;
            d.show();
            if (!QTest::qWaitForWindowExposed(&d)) return int(QDialog::Rejected);
            d.WaterDepthBox()->setFocus();
            d.WaterDepthBox()->selectAll();
            QTest::keyClicks(d.WaterDepthBox(), QStringLiteral("3.28")); // 1 m in ft, as the example
            if (d.WaterDepthBox()->value() != 3.28) return int(QDialog::Rejected);
            QTest::mouseClick(d.SuggestButton(), Qt::LeftButton);
            QAbstractItemModel* m = d.Table()->model();
            if (m->rowCount() != 5) return int(QDialog::Rejected);
            // Su at the top of the upper clay, typed over in psf
            TypeInCell(d.Table(), 1, 11, QStringLiteral("400"));
            // a bottom above the layer's top is refused and changes nothing
            TypeInCell(d.Table(), 2, 2, QStringLiteral("1"));
            if (const QString shot = qEnvironmentVariable("QUVEX_SCREENSHOTS"); !shot.isEmpty())
                d.grab().save(shot + QStringLiteral("/suggest-layers.png"));
            QTest::mouseClick(d.UseButton(), Qt::LeftButton);
            return d.result();
        };
        QTest::mouseClick(cpt->SuggestButton(), Qt::LeftButton);
        QVERIFY(shown);
        QCOMPARE(messages->Texts().size(), std::size_t{1});
        QVERIFY2(messages->Texts().front().find("Layer 3, bottom: the bottom must lie below") != std::string::npos,
                 messages->Texts().front().c_str());

        const double ft = 1 / 0.3048;
        const int types[5] = {1, 2, 1, 2, 1};
        const double bottoms[5] = {1.15, 4.55, 11.05, 14.25, 22.0};
        auto check = [&](TProject& p) {
            QCOMPARE(p.LayerCount(), 5);
            for (int k = 0; k < 5; ++k) {
                QCOMPARE(p.SoilType(k), types[k]);
                QVERIFY(std::abs(static_cast<double>(p.LayerBottom(k)) - bottoms[k] * ft) < 1e-6);
            }
            QCOMPARE(Cell(p, 1, 1, 0), 400.0); // clay: Su in column 1
            QVERIFY(Cell(p, 0, 1, 0) > 30);    // sand: a friction angle
            QCOMPARE(Cell(p, 0, 3, 0), 0.8);   // Ko of an open-ended pile
        };
        check(Project());
        QVERIFY(Project().Modified());

        const QString data = dir.filePath(QStringLiteral("harbour.qx6d"));
        main->AskSaveName = [&](const QString&, const QString&) { return data; };
        QVERIFY(Choose(*main, "file", "file.saveas"));
        QVERIFY(Choose(*main, "file", "file.new"));
        QCOMPARE(Project().LayerCount(), 1);
        main->AskOpenName = [&](bool& older) {
            older = false;
            return data;
        };
        QVERIFY(Choose(*main, "file", "file.open"));
        check(Project());
        QCOMPARE(Project().Data().CptPointCount, 219);
    }

    void cancellingTheSuggestionChangesNoLayer() {
        TDlgInputMotion* cpt = OpenCpt();
        QVERIFY(ImportHarbour(cpt));
        const int before = Project().LayerCount();
        const double bottom = static_cast<double>(Project().LayerBottom(0));
        cpt->RunSuggestLayers = [&](TDlgSuggestLayers& d) {
            d.show();
            if (!QTest::qWaitForWindowExposed(&d)) return int(QDialog::Rejected);
            TypeInCell(d.Table(), 0, 2, QStringLiteral("2"));
            QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
            return d.result();
        };
        QVERIFY(!cpt->SuggestLayers());
        QCOMPARE(Project().LayerCount(), before);
        QCOMPARE(static_cast<double>(Project().LayerBottom(0)), bottom);
    }

    // A sounding with its one reading at the ground level suggests no layer:
    // the user is told why and cannot use what is not there.
    void aSoundingWithoutDepthSuggestsNothing() {
        const QString flat = dir.filePath(QStringLiteral("flat.gef"));
        QFile f(flat);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#GEFID= 1, 1, 0\n#COLUMN= 2\n#COLUMNINFO= 1, m, length, 1\n#COLUMNINFO= 2, MPa, qc, 2\n"
                "#EOH=\n0.0 2.0\n");
        f.close();
        TDlgInputMotion* cpt = OpenCpt();
        QVERIFY(Import(cpt, flat, [](TDlgSiteImport& picker) {
            QTest::mouseClick(picker.ImportButton(), Qt::LeftButton);
        }));
        bool useEnabled = true;
        cpt->RunSuggestLayers = [&](TDlgSuggestLayers& d) {
            useEnabled = d.UseButton()->isEnabled();
            return int(QDialog::Rejected);
        };
        QVERIFY(!cpt->SuggestLayers());
        QVERIFY(!useEnabled);
        QCOMPARE(messages->Texts(), std::vector<std::string>{"the sounding reaches no depth below ground level"});
    }
};

} // namespace quvex

QTEST_MAIN(quvex::SiteImportTest)
#include "SiteImport_test.moc"

// "Import AGS4 / GEF..." of the CPT data dialog, opened from the main window's
// Data menu and driven offscreen with clicks. The file comes through the
// dialog's file hook; the sounding picker is driven while it is up.
#include <QFile>
#include <QRadioButton>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "CPTOptions.hpp"
#include "DialogDriving.hpp"
#include "Dialogs.hpp"
#include "Main.hpp"
#include "MessageService.hpp"
#include "PlotForm.hpp"
#include "SiteImport.hpp"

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
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].simplified(), QStringLiteral("1 2"));
        // 1 m = 3.28084 ft; 5.02 and 6.04 MPa x 20,885.43 = 104,844.86 and 126,148.00 psf
        const double expected[2][2] = {{3.28084, 104844.86}, {6.56168, 126148.00}};
        for (int i = 0; i < 2; ++i) {
            const QStringList values = lines[i + 1].simplified().split(' ');
            QCOMPARE(values.size(), 2);
            for (int k = 0; k < 2; ++k)
                QVERIFY2(std::abs(values[k].toDouble() / expected[i][k] - 1) < 1e-6, qPrintable(lines[i + 1]));
        }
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
};

} // namespace quvex

QTEST_MAIN(quvex::SiteImportTest)
#include "SiteImport_test.moc"

// The unified CPT-based method chosen in the Computation Methods dialog of
// the desktop program, with its options, saved through the File menu and run
// through the Computation menu with the engine library: the data file holds
// its record, the report its capacity table with the hand-worked capacity of
// the open pipe in sand, and the total capacity graph its curve.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "DataEdit.hpp"
#include "DialogDriving.hpp"
#include "Dialogs.hpp"
#include "Main.hpp"
#include "MessageService.hpp"
#include "RunAnalysis.hpp"
#include "compmeth.hpp"

namespace quvex {
namespace {

// Open pipe D = 1000 mm, t = 25 mm, 20 m long, in sand with qt = 10 MPa +
// 0.5 MPa/m from the CPT file; API alone selected, Δz = 0.5 m.
const char* const kSandPile = R"(Unified sand check
Tester
U-1
2 1 2 0
0 0 1000 950 200000000 20 0
0 0
0 0.5 1 0 4 1 0
0 0 0 1 0 0 0 0 0
22 0
0.0 1 0.8 10 30 20
0 0 0.0 20 0.0 0.0 0 0 0 1 1
22 1 0.8 10 30 20
0 0 0.0 20 0.0 0.0 0 0 0 1 1
0
0 1
0 0
2 0
0 0
0 0
0 0
)";
const char* const kSandCpt = " 2 2 \n  0.00E+00  1.00E+04\n  2.20E+01  2.10E+04\n";

void Write(const QString& path, const char* text) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Text)) f.write(text);
}

QString ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(f.readAll())
                                                         : QString();
}

} // namespace

class UnifiedMethodTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterDataDialogs(); }

    void chosenSavedAndRunFromTheMenus() {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("sand.qx6d"));
        Write(data, kSandPile);
        Write(dir.filePath(QStringLiteral("sand.cpt")), kSandCpt);
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        QVERIFY(main.OpenFile(data, true));

        QVERIFY(Choose(main, "data", "data.methods"));
        auto* d = qobject_cast<TfrmWaterDepth*>(main.OpenDialog(TDialogKind::Methods));
        QVERIFY(d);
        QVERIFY(!d->GoverningButton(kUnifiedMethod)->isChecked());
        Click(d->GoverningButton(kUnifiedMethod));
        ClickTab(d->Pages(), 1);
        QVERIFY(d->MethodBox(kUnifiedMethod)->isChecked());
        QVERIFY(d->UnifiedOptions()->isEnabled());
        QVERIFY(!d->PlugRatioEdit()->isEnabled()); // estimated until "given" is ticked
        Click(d->AverageOverDeqButton());
        QPushButton* close = nullptr;
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Close")) close = b;
        QVERIFY(close);
        // Two factors for a project of one layer: refused, the window stays and
        // nothing is stored.
        Type(d->SensitivityEdit(), QStringLiteral("0.5 0.7"));
        Click(close);
        QCoreApplication::processEvents();
        QCOMPARE(messages.Texts().size(), std::size_t{1});
        QVERIFY(messages.Texts()[0].find("\"0.5 0.7\" cannot be used") != std::string::npos);
        QVERIFY(main.OpenDialog(TDialogKind::Methods) != nullptr);
        QCOMPARE(main.Project().Data().Method, 4);
        messages.Clear();
        Type(d->SensitivityEdit(), QStringLiteral("0.8"));
        Click(close);
        QCoreApplication::processEvents();
        QCOMPARE(main.Project().Data().Method, kUnifiedMethod);
        QCOMPARE(main.Project().Data().UnifiedSensitivity, std::vector<double>{0.8});

        QVERIFY(Choose(main, "file", "file.save"));
        const QStringList lines = ReadAll(data).split('\n', Qt::SkipEmptyParts);
        QVERIFY(lines.size() > 2);
        QCOMPARE(lines[lines.size() - 2], QStringLiteral("UNIFIED 1 0 1 29 2 1 "));
        QCOMPARE(lines.last(), QStringLiteral("0.8 "));
        QCOMPARE(lines[6], QStringLiteral("0 0.5 1 0 10 1 0 "));

        QVERIFY(Choose(main, "computation", "run"));
        QCOMPARE(messages.Texts(), std::vector<std::string>{kMsgCompleted});
        const QString report = ReadAll(dir.filePath(QStringLiteral("sand.qx6o")));
        const qsizetype table = report.indexOf(QStringLiteral("*  UNIFIED CPT-BASED METHOD (2022)  *"));
        QVERIFY(table > 0);
        // 3877 kN of shaft and 2934 kN of base at the 20 m tip: 6810 kN.
        QVERIFY2(report.indexOf(QStringLiteral("20.00        3876.9        2933.5       6810.5"),
                                table) > table,
                 qPrintable(report.mid(table, 2000)));

        // The total capacity graph carries a curve of the method, ending at 6810.5 kN.
        TGraphPlot& total = main.Project().ResultPlot(grTotal);
        bool found = false;
        for (int c = 0; c < total.CurveCount(); ++c) {
            const TLine& line = total.Curve(c);
            if (line.Name != "Unified") continue;
            found = true;
            const TFloatPoint& tip = line.Point(line.PointCount() - 1);
            QCOMPARE(static_cast<double>(tip.Y), 20.0);
            QVERIFY(std::abs(static_cast<double>(tip.X) - 6810.5) < 0.06);
        }
        QVERIFY(found);
    }
};

} // namespace quvex

QTEST_MAIN(quvex::UnifiedMethodTest)
#include "UnifiedMethod_test.moc"

// A whole project built the way a user builds it: a new English project, its
// title, a 24 x 0.5 in steel pipe 80 ft long, clay over sand in the soil
// layers dialog, API governing with FHWA, saved and run.  The capacity tables
// of its report must equal those of the same project written by hand and run
// by the command-line runner.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "DataEdit.hpp"
#include "DialogDriving.hpp"
#include "Dialogs.hpp"
#include "Main.hpp"
#include "MessageService.hpp"
#include "RunAnalysis.hpp"
#include "SoilLayers.hpp"
#include "Title.hpp"
#include "compmeth.hpp"
#include "cpilepro.hpp"
#include "pilemat.hpp"
#include "soils.hpp"

namespace quvex {
namespace {

// The same project by hand: English, 4 soil points, open end; OD 24 in, ID
// 23 in, E 29e6 psi, TL 80 ft; increment 1 ft, steel pipe, API governing;
// FHWA and API computed; clay 0-30 ft (50 pcf, Su 600 to 1200 psf) over sand
// 30-100 ft (60 pcf, 30 to 34 degrees, Ko 0.8, Nq 20).
const char* const kHandWritten = R"(End-to-end pile
A. Tester
E2E-1
1 1 4 0
0 0 24 23 29000000 80 0
0 0
0 1 1 0 4 1 0
1 0 0 1 0 0 0 0 0
100 0
0.0 2 0.0 50 0.0 0.0
0 0 600 0 0 0 0 0 0 1 1
30 2 0.0 50 0.0 0.0
0 0 1200 0 0 0 0 0 0 1 1
30 1 0.8 60 30 20
0 0 0.0 0 0.0 0.0 0 0 0 1 1
100 1 0.8 60 34 20
0 0 0.0 0 0.0 0.0 0 0 0 1 1
0
0 1
0 0
2 0
0 0
0 0
0 0
)";

QString ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(f.readAll());
}

// The ultimate capacity of the table's row at `depth`.
double CapacityAt(const QStringList& table, const QString& depth) {
    for (const QString& row : table) {
        const QStringList words = row.split(QRegularExpression(QStringLiteral("\\s+")));
        if (words.first() == depth) return words.last().toDouble();
    }
    return -1;
}

// Opens a layer's property dialog with its button, fills it with `drive`
// while it is up and closes it with its Close button.
void EditLayer(TDlgSoilLayers& layers, int row, const std::function<void(TDlgSoils&)>& drive) {
    bool shown = false;
    layers.OnPropertyDialogShown = [&](TDlgSoils& d) {
        shown = true;
        drive(d);
        if (d.isVisible()) Click(d.CloseButton());
        if (d.isVisible()) d.QDialog::done(QDialog::Rejected); // never hang the test
    };
    Click(layers.EditButton(row));
    layers.OnPropertyDialogShown = nullptr;
    QVERIFY(shown);
}

} // namespace

class PileEndToEndTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void initTestCase() { RegisterDataDialogs(); }

    void aProjectBuiltThroughTheDialogs() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        QVERIFY(Choose(main, "file", "file.new"));

        QVERIFY(Choose(main, "data", "data.title"));
        auto* title = qobject_cast<TdlgTitle*>(main.OpenDialog(TDialogKind::Title));
        QVERIFY(title);
        Type(title->TitleEdit(), "End-to-end pile");
        Type(title->DesignerEdit(), "A. Tester");
        Type(title->JobEdit(), "E2E-1");

        QVERIFY(Choose(main, "data", "data.methods"));
        auto* methods = qobject_cast<TfrmWaterDepth*>(main.OpenDialog(TDialogKind::Methods));
        QVERIFY(methods);
        Click(methods->GoverningButton(4));
        ClickTab(methods->Pages(), 1);
        Click(methods->MethodBox(1));

        QVERIFY(Choose(main, "data", "data.material"));
        auto* material = qobject_cast<TfrmMaterial*>(main.OpenDialog(TDialogKind::Material));
        QVERIFY(material);
        Click(material->TypeButton(1));
        Click(material->OpenEndButton());
        Type(material->ModulusEdit(), "29000000");

        QVERIFY(Choose(main, "data", "data.circular"));
        auto* section =
            qobject_cast<TfrmShaftpeneta*>(main.OpenDialog(TDialogKind::CircularSection));
        QVERIFY(section);
        Type(section->OuterDiameterEdit(), "24");
        Type(section->InnerDiameterEdit(), "23");
        Type(section->TotalLengthEdit(), "80");

        // The soil layers: clay over sand in the soil layers dialog, each
        // layer's properties in its own dialog.
        QVERIFY(Choose(main, "data", "data.layers"));
        auto* layers = qobject_cast<TDlgSoilLayers*>(main.OpenDialog(TDialogKind::SoilLayers));
        QVERIFY(layers);
        Click(layers->AddButton());
        QCOMPARE(layers->RowCount(), 2);
        Pick(layers->SoilTypeBox(0), layers->SoilTypeBox(0)->findText(QStringLiteral("Clay")));
        Type(layers->Entry(0, 2), "30");
        Type(layers->Entry(1, 2), "100");
        EditLayer(*layers, 0, [](TDlgSoils& d) {
            QCOMPARE(d.SoilType(), int(stClay));
            for (int point = 0; point < 2; ++point)
                Type(d.Entry(stClay, 0, point), "50");
            Type(d.Entry(stClay, 1, 0), "600");
            Type(d.Entry(stClay, 1, 1), "1200");
        });
        EditLayer(*layers, 1, [](TDlgSoils& d) {
            QCOMPARE(d.SoilType(), int(stSand));
            if (!d.AngleChoice(stSand)->isChecked()) Click(d.AngleChoice(stSand));
            Type(d.Entry(stSand, 1, 0), "30");
            Type(d.Entry(stSand, 1, 1), "34");
            for (int point = 0; point < 2; ++point) {
                Type(d.Entry(stSand, 0, point), "60");
                Type(d.Entry(stSand, 3, point), "0.8");
                Type(d.Entry(stSand, 4, point), "20");
            }
        });
        QCOMPARE(main.Project().SoilType(0), int(stClay));
        QCOMPARE(main.Project().SoilType(1), int(stSand));

        const QString saved = dir.filePath("dialogs.qx6d");
        main.AskSaveName = [&](const QString&, const QString&) { return saved; };
        QVERIFY(Choose(main, "file", "file.save"));
        QVERIFY(QFileInfo::exists(saved));
        QVERIFY(Choose(main, "computation", "run"));
        QCOMPARE(messages.Texts(), std::vector<std::string>{kMsgCompleted});
        const QString report = ReadAll(dir.filePath("dialogs.qx6o"));
        QVERIFY(!report.isEmpty());

        const QString hand = dir.filePath("hand.qx6d");
        {
            QFile f(hand);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Text));
            f.write(kHandWritten);
        }
        QProcess runner;
        runner.start(QStringLiteral(QUVEX_CLI),
                     {QStringLiteral("run"), QStringLiteral("--time"),
                      QStringLiteral("2014-03-05T09:07:03"), hand});
        QVERIFY(runner.waitForFinished(60000));
        const QString summary = QString::fromUtf8(runner.readAllStandardOutput());
        QCOMPARE(runner.exitCode(), 0);
        const QString handReport = ReadAll(dir.filePath("hand.qx6o"));

        const QString api = QStringLiteral("*  API RP-2A (1994)  *");
        const QStringList mine = CapacityTable(report, api);
        const QStringList theirs = CapacityTable(handReport, api);
        QCOMPARE(mine.size(), 81); // 0 to 80 ft by 1 ft
        QCOMPARE(mine, theirs);
        const double tip = CapacityAt(mine, QStringLiteral("80.00"));
        QVERIFY(tip > 0);
        // The runner's summary names the same capacity at the tip.
        const QRegularExpression apiLine(
            QStringLiteral("API RP-2A\\s+at 80.00 ft:.*ultimate capacity ([0-9.]+) kips"));
        const auto match = apiLine.match(summary);
        QVERIFY2(match.hasMatch(), qPrintable(summary));
        QCOMPARE(match.captured(1).toDouble(), tip);
        // Everything from the echo of the input on is the same: each value
        // entered in a dialog reached the engine as written by hand.
        const QString echo = QStringLiteral("* INPUT INFORMATION *");
        QVERIFY(report.contains(echo));
        const QStringList mineLines = report.mid(report.indexOf(echo)).split('\n');
        const QStringList handLines = handReport.mid(handReport.indexOf(echo)).split('\n');
        QCOMPARE(mineLines.size(), handLines.size());
        for (qsizetype i = 0; i < mineLines.size(); ++i)
            QCOMPARE(mineLines[i], handLines[i]);
        // FHWA was computed too.
        QVERIFY(!CapacityTable(report, QStringLiteral("*  FED. HWY. METHOD  *")).isEmpty());
    }
};

} // namespace quvex

QTEST_MAIN(quvex::PileEndToEndTest)
#include "PileEndToEnd_test.moc"

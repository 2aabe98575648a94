// The soil layers, layer property and CPT data dialogs, opened from the main
// window's Data menu and driven offscreen with keys and clicks.  Messages are
// recorded; file names come through the windows' own file-name hooks.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <functional>

#include "CPTOptions.hpp"
#include "DataEdit.hpp"
#include "DialogDriving.hpp"
#include "Dialogs.hpp"
#include "Main.hpp"
#include "MessageService.hpp"
#include "PlotForm.hpp"
#include "SoilLayers.hpp"
#include "SoilRules.hpp"
#include "soils.hpp"

namespace quvex {
namespace {

// Replaces the text of an entry box as typed, then Enter (which checks it).
void TypeAndEnter(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Clicks a radio button on its circle.
void Choose(QRadioButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    QVERIFY(button->isChecked());
}

long double Cell(TProject& p, int layer, int column, int point) {
    return CellValue(p.LayerData(layer), column, point);
}

} // namespace

class SoilDialogsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<TScopedMessageRecorder> messages;
    std::unique_ptr<TMainForm> main;

    TProject& Project() { return main->Project(); }

    TDlgSoilLayers* OpenLayers() {
        if (!Choose(*main, "data", "data.layers")) return nullptr;
        return qobject_cast<TDlgSoilLayers*>(main->OpenDialog(TDialogKind::SoilLayers));
    }
    TDlgInputMotion* OpenCpt() {
        if (!Choose(*main, "data", "data.cpt")) return nullptr;
        return qobject_cast<TDlgInputMotion*>(main->OpenDialog(TDialogKind::Cpt));
    }
    void SelectOnly(std::initializer_list<int> methods) {
        auto& selected = Project().Data().MethodSelected;
        selected.fill(false);
        for (int m : methods)
            selected[static_cast<std::size_t>(m)] = true;
    }
    // Opens the layer's property dialog with its button and runs `drive`
    // while it is up; it is closed with its Close button.
    void EditLayer(TDlgSoilLayers* layers, int row, const std::function<void(TDlgSoils&)>& drive) {
        bool shown = false;
        layers->OnPropertyDialogShown = [&](TDlgSoils& d) {
            shown = true;
            drive(d);
            if (d.isVisible()) QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
            if (d.isVisible()) d.QDialog::done(QDialog::Rejected); // never hang a test
        };
        QTest::mouseClick(layers->EditButton(row), Qt::LeftButton);
        layers->OnPropertyDialogShown = nullptr;
        QVERIFY(shown);
    }
    QString WriteFile(const QString& name, const QString& text) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text.toUtf8());
        return path;
    }
    // H header lines, then N lines of depth, Qc and two more columns.
    QString Sounding(const QString& name, int header, int lines, double qc) {
        QString text;
        for (int h = 0; h < header; ++h)
            text += QStringLiteral("Site B-%1  cone 10 cm2\n").arg(h);
        for (int i = 1; i <= lines; ++i)
            text += QStringLiteral("%1 %2 0.1 5\n").arg(0.5 * i).arg(qc);
        return WriteFile(name, text);
    }
    void Settings(TDlgInputMotion* cpt, const QString& file, int lines, int header, int columns) {
        TypeAndEnter(cpt->FileName(), file);
        TypeAndEnter(cpt->DataLines(), QString::number(lines));
        TypeAndEnter(cpt->HeaderLines(), QString::number(header));
        TypeAndEnter(cpt->Columns(), QString::number(columns));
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
        Project().SetModified(false);
        main.reset();
        messages.reset();
    }

    // ---- soil layers ---------------------------------------------------------

    void layersDialogOpensOnceWithItsTexts() {
        TDlgSoilLayers* layers = OpenLayers();
        QVERIFY(layers != nullptr);
        QVERIFY(Choose(*main, "data", "data.layers"));
        QCOMPARE(main->WorkArea()->subWindowList().size(), 1);
        QCOMPARE(layers->windowTitle(), QStringLiteral("Soil Layers"));
        QCOMPARE(layers->RowCount(), 1);
        QCOMPARE(layers->EditButton(0)->text(), QStringLiteral("Edit Layer 1"));
        QCOMPARE(layers->SoilTypeBox(0)->currentText(), QStringLiteral("Sand"));
        QCOMPARE(layers->Grid()->horizontalHeaderItem(2)->text(),
                 QStringLiteral(" Depth at Bottom * \n of each layer (ft) "));
        QCOMPARE(layers->Grid()->horizontalHeaderItem(3)->text(),
                 QStringLiteral(" Max. Side Friction ** \n         (psf)      "));
        QVERIFY(layers->ConfirmDeletion()->isChecked());
        // S.I. units from the Options menu change the second header lines.
        QVERIFY(Choose(*main, "units", "units.si"));
        QCOMPARE(layers->Grid()->horizontalHeaderItem(2)->text(),
                 QStringLiteral(" Depth at Bottom * \n of each layer (m) "));
        QCOMPARE(layers->Grid()->horizontalHeaderItem(4)->text(),
                 QStringLiteral(" Max. End Bearing ** \n         (kPa)      "));
        // The table comments are in place.
        QCOMPARE(Project().D().Comments, std::string(kLayerTableComment));
    }

    void columnsFollowTheGridWidthLikeTheDesign() {
        TDlgSoilLayers* layers = OpenLayers();
        const int designWidths[] = {131, 72, 94, 106, 106, 135, 135};
        for (int frameWidth : {1100, 700}) {
            layers->parentWidget()->resize(frameWidth, 420);
            QApplication::processEvents();
            const double scale = layers->Grid()->width() / 817.0;
            for (int c = 0; c < TDlgSoilLayers::kColumns; ++c)
                QCOMPARE(layers->Grid()->columnWidth(c), int(std::lround(designWidths[c] * scale)));
        }
    }

    void numbersAreStoredWhenTheDialogStopsBeingActive() {
        TDlgSoilLayers* layers = OpenLayers();
        TypeAndEnter(layers->Entry(0, 2), QStringLiteral("12*2"));
        QCOMPARE(layers->Entry(0, 2)->text(), QStringLiteral("24"));
        TypeAndEnter(layers->Entry(0, 3), QStringLiteral("500"));
        TypeAndEnter(layers->Entry(0, 6), QStringLiteral("0.8"));
        QVERIFY(main->CommitActiveChild());
        QCOMPARE(Project().LayerBottom(0), 24.0L);
        QCOMPARE(Project().D().Cell(3, 0).AsFloat(), 500.0L);
        QCOMPARE(static_cast<double>(Project().D().Cell(6, 0).AsFloat()), 0.8);
        QVERIFY(Project().Modified());
        // Close stores as well, and the dialog is gone.
        TypeAndEnter(layers->Entry(0, 2), QStringLiteral("30"));
        QTest::mouseClick(layers->CloseButton(), Qt::LeftButton);
        QCOMPARE(Project().LayerBottom(0), 30.0L);
        QTRY_VERIFY(main->OpenDialog(TDialogKind::SoilLayers) == nullptr);
    }

    void aRefusedNumberKeepsTheDialogAndStoresNothing() {
        TDlgSoilLayers* layers = OpenLayers();
        TypeAndEnter(layers->Entry(0, 2), QStringLiteral("10"));
        QVERIFY(main->CommitActiveChild());
        messages->Clear();
        QTest::mouseClick(layers->Entry(0, 2), Qt::LeftButton);
        layers->Entry(0, 2)->selectAll();
        QTest::keyClicks(layers->Entry(0, 2), QStringLiteral("12+"));
        emit main->Menu("file")->aboutToShow(); // every menu first commits
        QVERIFY(!messages->Entries.empty());
        QCOMPARE(Project().LayerBottom(0), 10.0L);
        QCOMPARE(main->WorkArea()->activeSubWindow()->widget(), layers);
    }

    void fortyLayersDisableAddAndInsertUntilOneIsDeleted() {
        TDlgSoilLayers* layers = OpenLayers();
        while (layers->AddButton()->isEnabled())
            QTest::mouseClick(layers->AddButton(), Qt::LeftButton);
        QCOMPARE(layers->RowCount(), 40);
        QCOMPARE(Project().LayerCount(), 40);
        QCOMPARE(layers->EditButton(39)->text(), QStringLiteral("Edit Layer 40"));
        QCOMPARE(layers->CurrentRow(), 39);
        QVERIFY(!layers->InsertButton()->isEnabled());
        QVERIFY(layers->DeleteButton()->isEnabled());
        messages->Answers.push_back(TAnswer::Yes);
        QTest::mouseClick(layers->DeleteButton(), Qt::LeftButton);
        QCOMPARE(messages->Texts().back(), std::string("Do you want to delete soil layer in row 40"));
        QCOMPARE(layers->RowCount(), 39);
        QVERIFY(layers->AddButton()->isEnabled());
        QVERIFY(layers->InsertButton()->isEnabled());
    }

    void layersArePastedFromASpreadsheetAndCopiedBack() {
        TDlgSoilLayers* layers = OpenLayers();
        const QString five = QStringLiteral("sand\t10\t2000\t0\t1\t1\n"
                                            "clay\t25\t1500\t40000\t0.8\t1\n"
                                            "sand\t30\t0\t0\t1\t0.9\n"
                                            "clay\t45.5\t0\t60000\t1\t1\n"
                                            "sand\t60\t3000\t0\t1\t1\n");
        QGuiApplication::clipboard()->setText(five);
        QTest::mouseClick(layers->Entry(0, 2), Qt::LeftButton);
        QTest::keyClick(layers->Entry(0, 2), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(messages->Entries.empty());
        QCOMPARE(layers->RowCount(), 5);
        QCOMPARE(Project().LayerCount(), 5);
        QCOMPARE(layers->SoilTypeBox(1)->currentText(), QStringLiteral("Clay"));
        QCOMPARE(layers->Entry(3, 2)->text(), QStringLiteral("45.5"));
        QCOMPARE(Project().LayerBottom(4), 60.0L);
        QCOMPARE(Project().D().Cell(4, 1).AsFloat(), 40000.0L);
        QCOMPARE(static_cast<double>(Project().D().Cell(6, 2).AsFloat()), 0.9);
        QCOMPARE(Project().SoilType(3), 2);
        QVERIFY(Project().Modified());

        // Ctrl+A twice selects every layer; Ctrl+C copies them as they were pasted.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(layers->Entry(2, 3), Qt::LeftButton);
        QTest::keyClick(layers->Entry(2, 3), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(layers->Entry(2, 3), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(layers->Entry(2, 3), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), five);

        // Two values from "Max. End Bearing" of the second layer down.
        QGuiApplication::clipboard()->setText(QStringLiteral("111\n222\n"));
        QTest::mouseClick(layers->Entry(1, 4), Qt::LeftButton);
        QTest::keyClick(layers->Entry(1, 4), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Project().D().Cell(4, 1).AsFloat(), 111.0L);
        QCOMPARE(Project().D().Cell(4, 2).AsFloat(), 222.0L);
        QCOMPARE(Project().D().Cell(3, 1).AsFloat(), 1500.0L);

        // A value the entry would refuse refuses the whole paste, naming its place.
        QGuiApplication::clipboard()->setText(QStringLiteral("clay\t70\t0\t0\t1\t1\n"
                                                             "clay\tabc\t0\t0\t1\t1\n"));
        QTest::keyClick(layers->Entry(1, 4), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(messages->Entries.size(), size_t{1});
        QCOMPARE(messages->Entries[0].Kind, TMessageKind::Error);
        QVERIFY(QString::fromStdString(messages->Entries[0].Text).contains(
            QStringLiteral("\"abc\" in row 3, column \"Depth at Bottom of each Layer\"")));
        QCOMPARE(Project().LayerBottom(1), 25.0L);
        QCOMPARE(layers->RowCount(), 5);

        // Beyond forty layers the paste stops at forty and says so.
        messages->Clear();
        QString many;
        for (int i = 0; i < 45; ++i) many += QStringLiteral("sand\t%1\t0\t0\t1\t1\n").arg(i + 1);
        QGuiApplication::clipboard()->setText(many);
        QTest::mouseClick(layers->Entry(0, 2), Qt::LeftButton);
        QTest::keyClick(layers->Entry(0, 2), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(layers->RowCount(), 40);
        QCOMPARE(Project().LayerBottom(39), 40.0L);
        QCOMPARE(messages->Texts(), std::vector<std::string>{
                                        "The table holds at most 40 rows: 5 pasted rows were "
                                        "left out."});
        QVERIFY(!layers->AddButton()->isEnabled());
    }

    void deletionAsksUnlessConfirmationIsOff() {
        TDlgSoilLayers* layers = OpenLayers();
        QTest::mouseClick(layers->AddButton(), Qt::LeftButton);
        QTest::mouseClick(layers->AddButton(), Qt::LeftButton);
        TypeAndEnter(layers->Entry(1, 2), QStringLiteral("20"));
        TypeAndEnter(layers->Entry(2, 2), QStringLiteral("30"));
        QTest::mouseClick(layers->Entry(1, 2), Qt::LeftButton); // row 2 is current
        messages->Answers.push_back(TAnswer::No);
        QTest::mouseClick(layers->DeleteButton(), Qt::LeftButton);
        QCOMPARE(messages->Texts().back(), std::string("Do you want to delete soil layer in row 2"));
        QCOMPARE(layers->RowCount(), 3);
        QTest::mouseClick(layers->ConfirmDeletion(), Qt::LeftButton);
        QVERIFY(!layers->ConfirmDeletion()->isChecked());
        const auto asked = messages->Entries.size();
        QTest::mouseClick(layers->Entry(1, 2), Qt::LeftButton);
        QTest::mouseClick(layers->DeleteButton(), Qt::LeftButton);
        QCOMPARE(messages->Entries.size(), asked);
        QCOMPARE(layers->RowCount(), 2);
        QCOMPARE(layers->Entry(1, 2)->text(), QStringLiteral("30"));
        // The last layer deleted, the current row is past the end: insertion appends.
        TypeAndEnter(layers->Entry(0, 2), QStringLiteral("10"));
        QTest::mouseClick(layers->Entry(1, 2), Qt::LeftButton);
        QTest::mouseClick(layers->DeleteButton(), Qt::LeftButton);
        QCOMPARE(layers->RowCount(), 1);
        // The only layer stays: a profile without soil cannot be saved.
        QVERIFY(!layers->DeleteButton()->isEnabled());
        QTest::mouseClick(layers->InsertButton(), Qt::LeftButton);
        QCOMPARE(layers->RowCount(), 2);
        QCOMPARE(layers->Entry(0, 2)->text(), QStringLiteral("10"));
        QCOMPARE(layers->Entry(1, 2)->text(), QStringLiteral("0"));
        QVERIFY(main->CommitActiveChild());
        QCOMPARE(Project().LayerCount(), 2);
    }

    void insertingBeforeTheSecondOfThreeLayers() {
        TDlgSoilLayers* layers = OpenLayers();
        QTest::mouseClick(layers->AddButton(), Qt::LeftButton);
        QTest::mouseClick(layers->AddButton(), Qt::LeftButton);
        const QString bottoms[] = {"10", "20", "30"};
        for (int r = 0; r < 3; ++r)
            TypeAndEnter(layers->Entry(r, 2), bottoms[r]);
        Pick(layers->SoilTypeBox(1), 1); // clay
        TypeAndEnter(layers->Entry(1, 3), QStringLiteral("700"));
        Project().LayerData(1).Cell(1, 0).SetFloat(1000);
        QTest::mouseClick(layers->Entry(1, 4), Qt::LeftButton); // row 2 is current
        QTest::mouseClick(layers->InsertButton(), Qt::LeftButton);
        QCOMPARE(layers->RowCount(), 4);
        QVERIFY(main->CommitActiveChild());
        QCOMPARE(Project().LayerCount(), 4);
        QCOMPARE(Project().SoilType(1), int(stSand));
        QCOMPARE(Project().LayerBottom(1), 0.0L);
        QCOMPARE(Project().D().Cell(5, 1).AsFloat(), 1.0L);
        QCOMPARE(Project().SoilType(2), int(stClay));
        QCOMPARE(Project().LayerBottom(2), 20.0L);
        QCOMPARE(Project().D().Cell(3, 2).AsFloat(), 700.0L);
        QCOMPARE(Cell(Project(), 2, 1, 0), 1000.0L);
        QCOMPARE(layers->SoilTypeBox(2)->currentText(), QStringLiteral("Clay"));
        QCOMPARE(layers->EditButton(3)->text(), QStringLiteral("Edit Layer 4"));
        QCOMPARE(Project().LayerBottom(3), 30.0L);
    }

    void siltIsOfferedOnlyWithUsaceAlone_data() {
        QTest::addColumn<QList<int>>("methods");
        QTest::addColumn<bool>("offered");
        QTest::newRow("USACE alone") << QList<int>{2} << true;
        QTest::newRow("USACE and API") << QList<int>{2, 4} << false;
        QTest::newRow("API alone") << QList<int>{4} << false;
        QTest::newRow("FHWA alone") << QList<int>{1} << false;
    }
    void siltIsOfferedOnlyWithUsaceAlone() {
        QFETCH(QList<int>, methods);
        QFETCH(bool, offered);
        auto& selected = Project().Data().MethodSelected;
        selected.fill(false);
        for (int m : methods)
            selected[static_cast<std::size_t>(m)] = true;
        TDlgSoilLayers* layers = OpenLayers();
        QCOMPARE(layers->SoilTypeBox(0)->count(), offered ? 3 : 2);
        QCOMPARE(layers->SoilTypeBox(0)->findText(QStringLiteral("Silt")) >= 0, offered);
    }

    void soilTypeChangesCarryTheSharedValues() {
        SelectOnly({2}); // silt is offered
        TDlgSoilLayers* layers = OpenLayers();
        // A sand layer with unit weights and friction angles typed in its dialog.
        EditLayer(layers, 0, [](TDlgSoils& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Data for Layer 1"));
            TypeAndEnter(d.Entry(stSand, 0, 0), QStringLiteral("110"));
            TypeAndEnter(d.Entry(stSand, 0, 1), QStringLiteral("115"));
            TypeAndEnter(d.Entry(stSand, 1, 0), QStringLiteral("30"));
            TypeAndEnter(d.Entry(stSand, 1, 1), QStringLiteral("32"));
        });
        QCOMPARE(Cell(Project(), 0, 1, 1), 32.0L);
        Pick(layers->SoilTypeBox(0), 2); // silt
        QCOMPARE(Project().SoilType(0), int(stSilt));
        QCOMPARE(Cell(Project(), 0, 1, 0), 30.0L);
        QCOMPARE(Cell(Project(), 0, 1, 1), 32.0L);
        Pick(layers->SoilTypeBox(0), 1); // clay: only the unit weights stay
        QCOMPARE(Project().SoilType(0), int(stClay));
        QCOMPARE(Cell(Project(), 0, 0, 1), 115.0L);
        QCOMPARE(Cell(Project(), 0, 1, 0), 0.0L);
        QCOMPARE(Cell(Project(), 0, 1, 1), 0.0L);
        // Clay strengths of 1000 and 1200 lb/ft^2 become the silt's.
        EditLayer(layers, 0, [](TDlgSoils& d) {
            QVERIFY(!d.Pages()->isTabVisible(0));
            QVERIFY(d.Pages()->isTabVisible(1));
            QCOMPARE(d.Label(stClay, 1)->text(),
                     QStringLiteral("2. Undrained Shear Strength (psf)"));
            TypeAndEnter(d.Entry(stClay, 1, 0), QStringLiteral("1000"));
            TypeAndEnter(d.Entry(stClay, 1, 1), QStringLiteral("1200"));
        });
        Pick(layers->SoilTypeBox(0), 2);
        QCOMPARE(Cell(Project(), 0, 4, 0), 1000.0L);
        QCOMPARE(Cell(Project(), 0, 4, 1), 1200.0L);
        QVERIFY(Project().Modified());
    }

    void coneResistanceIsOfferedToTheUnifiedMethod() {
        TDlgSoilLayers* layers = OpenLayers();
        // API alone: no cone method, no qc entry.
        EditLayer(layers, 0, [](TDlgSoils& d) { QVERIFY(!d.Entry(stSand, 5, 0)->isEnabled()); });
        Project().Data().MethodSelected[kUnifiedMethod] = true;
        EditLayer(layers, 0, [](TDlgSoils& d) {
            QVERIFY(d.Entry(stSand, 5, 0)->isEnabled());
            TypeAndEnter(d.Entry(stSand, 5, 0), QStringLiteral("150000"));
        });
        QCOMPARE(Cell(Project(), 0, 5, 0), 150000.0L);
        Project().Data().MethodSelected[kUnifiedMethod] = false;
    }

    void blowCountsStoreZeroFrictionAngles() {
        TDlgSoilLayers* layers = OpenLayers();
        Project().LayerData(0).Cell(1, 0).SetFloat(30);
        Project().LayerData(0).Cell(1, 1).SetFloat(32);
        EditLayer(layers, 0, [](TDlgSoils& d) {
            QVERIFY(d.AngleChoice(stSand)->isChecked());
            QVERIFY(d.Entry(stSand, 1, 0)->isEnabled());
            QVERIFY(!d.Entry(stSand, 2, 0)->isEnabled());
            Choose(d.BlowCountChoice(stSand));
            QVERIFY(!d.Entry(stSand, 1, 0)->isEnabled());
            TypeAndEnter(d.Entry(stSand, 2, 0), QStringLiteral("12"));
            TypeAndEnter(d.Entry(stSand, 2, 1), QStringLiteral("15.6"));
        });
        QCOMPARE(Cell(Project(), 0, 1, 0), 0.0L);
        QCOMPARE(Cell(Project(), 0, 1, 1), 0.0L);
        QCOMPARE(Cell(Project(), 0, 2, 0), 12.0L);
        QCOMPARE(Cell(Project(), 0, 2, 1), 16.0L); // rounded
        // Opened again, the blow counts are the chosen quantity; choosing the
        // angle clears them.
        EditLayer(layers, 0, [](TDlgSoils& d) {
            QVERIFY(d.BlowCountChoice(stSand)->isChecked());
            Choose(d.AngleChoice(stSand));
            TypeAndEnter(d.Entry(stSand, 1, 0), QStringLiteral("34"));
        });
        QCOMPARE(Cell(Project(), 0, 1, 0), 34.0L);
        QCOMPARE(Cell(Project(), 0, 2, 1), 0.0L);
    }

    void propertyEntriesFollowTheSelectedMethods_data() {
        QTest::addColumn<QList<int>>("methods");
        QTest::addColumn<bool>("ko");
        QTest::addColumn<bool>("nq");
        QTest::addColumn<bool>("user");
        QTest::addColumn<bool>("qc");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("note");
        QTest::newRow("API") << QList<int>{4} << true << true << false << false
                             << "3. Data for API Computation Method"
                             << "(API recommends Ko=1 for full displacement";
        QTest::newRow("USACE") << QList<int>{2} << true << false << false << false
                               << "3. Data for USACE Computation Method"
                               << "(USACE recommends Ko=1.25 for compression";
        QTest::newRow("Lambda and NGI") << QList<int>{3, 6} << true << false << false << true
                                        << "3. Data for Revised Lambda Computation Method"
                                        << "(API recommends Ko=1 for full displacement";
        QTest::newRow("FHWA and user") << QList<int>{1, 5} << false << false << true << false
                                       << "3. Data for API Computation Method"
                                       << "(API recommends Ko=1 for full displacement";
    }
    void propertyEntriesFollowTheSelectedMethods() {
        QFETCH(QList<int>, methods);
        QFETCH(bool, ko);
        QFETCH(bool, nq);
        QFETCH(bool, user);
        QFETCH(bool, qc);
        QFETCH(QString, section);
        QFETCH(QString, note);
        auto& selected = Project().Data().MethodSelected;
        selected.fill(false);
        for (int m : methods)
            selected[static_cast<std::size_t>(m)] = true;
        TDlgSoilLayers* layers = OpenLayers();
        EditLayer(layers, 0, [&](TDlgSoils& d) {
            QCOMPARE(d.Entry(stSand, 3, 0)->isEnabled(), ko);
            QCOMPARE(d.Label(stSand, 3)->isEnabled(), ko);
            QCOMPARE(d.Entry(stSand, 4, 1)->isEnabled(), nq);
            QCOMPARE(d.Entry(stSand, 6, 0)->isEnabled(), user);
            QCOMPARE(d.Entry(stSand, 7, 1)->isEnabled(), user);
            QCOMPARE(d.Entry(stSand, 5, 0)->isEnabled(), qc);
            QCOMPARE(d.SandSectionLabels()[0]->text(), section);
            QCOMPARE(d.SandSectionLabels()[2]->text(), note);
            QCOMPARE(d.Label(stSand, 0)->text(),
                     QStringLiteral("1. Effective Unit Weight (pcf)"));
        });
    }

    void clayEntriesFollowMaterialAndIcp_data() {
        QTest::addColumn<int>("material");
        QTest::addColumn<QList<int>>("methods");
        QTest::addColumn<bool>("remolded");
        QTest::addColumn<bool>("piYsr");
        QTest::newRow("steel pipe, API") << 1 << QList<int>{4} << true << false;
        QTest::newRow("timber, ICP/MTD") << 2 << QList<int>{7} << false << true;
    }
    void clayEntriesFollowMaterialAndIcp() {
        QFETCH(int, material);
        QFETCH(QList<int>, methods);
        QFETCH(bool, remolded);
        QFETCH(bool, piYsr);
        Project().Data().MaterialType = material;
        auto& selected = Project().Data().MethodSelected;
        selected.fill(false);
        for (int m : methods)
            selected[static_cast<std::size_t>(m)] = true;
        TDlgSoilLayers* layers = OpenLayers();
        Pick(layers->SoilTypeBox(0), 1);
        EditLayer(layers, 0, [&](TDlgSoils& d) {
            QCOMPARE(d.Entry(stClay, 2, 0)->isEnabled(), remolded);
            QCOMPARE(d.Entry(stClay, 3, 0)->isEnabled(), piYsr);
            QCOMPARE(d.Entry(stClay, 4, 1)->isEnabled(), piYsr);
        });
    }

    void aRefusedPropertyEntryKeepsThePropertyDialogOpen() {
        TDlgSoilLayers* layers = OpenLayers();
        EditLayer(layers, 0, [&](TDlgSoils& d) {
            QTest::mouseClick(d.Entry(stSand, 0, 0), Qt::LeftButton);
            QTest::keyClicks(d.Entry(stSand, 0, 0), QStringLiteral("1+"));
            d.done(QDialog::Accepted);
            QVERIFY(d.isVisible());
            QVERIFY(!messages->Entries.empty());
            d.Entry(stSand, 0, 0)->selectAll();
            QTest::keyClicks(d.Entry(stSand, 0, 0), QStringLiteral("118"));
        });
        QCOMPARE(Cell(Project(), 0, 0, 0), 118.0L);
    }

    // ---- CPT data --------------------------------------------------------------

    void cptDialogTextsAndEditFile() {
        TDlgInputMotion* cpt = OpenCpt();
        QVERIFY(cpt != nullptr);
        QCOMPARE(cpt->windowTitle(), QStringLiteral("Data of Cone Penetration Test"));
        QCOMPARE(cpt->DataLines()->EditLabel()->text(),
                 QStringLiteral("Number of data lines to be read from the file"));
        QCOMPARE(cpt->BrowseButton()->text(), QStringLiteral("&Browse..."));
        QCOMPARE(cpt->Ua()->text(), QStringLiteral("1"));
        QVERIFY(!cpt->EditFileButton()->isEnabled());
        QVERIFY(!Project().Modified());
        // Browse puts the chosen name in the box; a new name marks the project modified.
        const QString file = Sounding("edit.txt", 0, 2, 10);
        cpt->AskFileName = [&](const QString&) { return file; };
        QTest::mouseClick(cpt->BrowseButton(), Qt::LeftButton);
        QCOMPARE(cpt->FileName()->text(), file);
        QVERIFY(cpt->EditFileButton()->isEnabled());
        QVERIFY(Project().Modified());
        QStringList started;
        main->SetEditorPath(QStringLiteral("myeditor"));
        main->StartProcess = [&](const QString& program, const QStringList& args) {
            started << program << args;
            return false;
        };
        QTest::mouseClick(cpt->EditFileButton(), Qt::LeftButton);
        QCOMPARE(started, (QStringList{QStringLiteral("myeditor"), file}));
        QCOMPARE(messages->Texts().back(), std::string("An error occurred in running the Word Processor"));
        // The settings are stored when the dialog stops being active.
        TypeAndEnter(cpt->DataLines(), QStringLiteral("2"));
        TypeAndEnter(cpt->HeaderLines(), QStringLiteral("0"));
        TypeAndEnter(cpt->Columns(), QStringLiteral("4"));
        QVERIFY(main->CommitActiveChild());
        QCOMPARE(QString::fromStdString(Project().Data().CptSourceFile), file);
        QCOMPARE(Project().Data().CptDataLines, 2);
        QCOMPARE(Project().Data().CptColumns, 4);
    }

    void countsAreCheckedBeforeReading_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("message");
        // Each refusal names the box, its range and the value typed.
        QTest::newRow("no lines")
            << "0" << "0" << "2"
            << "Number of data lines to be read from the file must be at least 2, found 0.";
        QTest::newRow("too many lines")
            << "100001" << "0" << "2"
            << "Number of data lines to be read from the file must be at most 100000, found 100001.";
        QTest::newRow("51 header lines")
            << "5" << "51" << "2"
            << "Number of header lines in file containing cone data must be at most 50, found 51.";
        QTest::newRow("21 columns")
            << "5" << "0" << "21"
            << "Number of data columns per line to be read from the data file must be at most 20, "
               "found 21.";
        QTest::newRow("half a line") << "2.5" << "0" << "2" << "Entry must be an integer.";
    }
    void countsAreCheckedBeforeReading() {
        QFETCH(QString, lines);
        QFETCH(QString, header);
        QFETCH(QString, columns);
        QFETCH(QString, message);
        const QString file = Sounding("few.txt", 0, 5, 10);
        TDlgInputMotion* cpt = OpenCpt();
        cpt->FileName()->setFocus();
        QTest::keyClicks(cpt->FileName(), file);
        // Typed without leaving the boxes: the graph button checks them.
        for (auto [box, text] : {std::pair{cpt->DataLines(), lines}, std::pair{cpt->HeaderLines(), header},
                                 std::pair{cpt->Columns(), columns}}) {
            box->selectAll();
            box->insert(text);
        }
        messages->Clear();
        QVERIFY(!cpt->Read(TCptReading::ConeResistance));
        QCOMPARE(QString::fromStdString(messages->Texts().front()), message);
        QCOMPARE(Project().Data().CptPointCount, 0);
    }

    void conePointsReadSavedAndConvertedApart() {
        const QString file = Sounding("b1.txt", 3, 100, 280);
        TDlgInputMotion* cpt = OpenCpt();
        Settings(cpt, file, 100, 3, 4);
        QTest::mouseClick(cpt->GraphButton(TCptReading::ConeResistance), Qt::LeftButton);
        QVERIFY2(messages->Entries.empty(), messages->Entries.empty() ? "" : messages->Texts().front().c_str());
        QCOMPARE(Project().Data().CptPointCount, 100);
        QCOMPARE(Project().MotionInput.PointCount(), 100);
        QCOMPARE(static_cast<double>(Project().MotionInput.CurvePoint(0, 99).Y), 50.0);
        QCOMPARE(static_cast<double>(Project().MotionInput.CurvePoint(0, 0).X), 280.0);
        QCOMPARE(Project().MotionInput.Caption, std::string("CPT Profile"));
        QCOMPARE(Project().MotionInput.XCaption, std::string("Qc, ksf"));
        QCOMPARE(Project().MotionInput.Curve(0).Name, std::string("CPT Data"));
        QVERIFY(Project().MotionInput.WindowExists());

        // Converted readings go to a graph of their own.
        QTest::mouseClick(cpt->GraphButton(TCptReading::ConvertedSpt), Qt::LeftButton);
        TGraphPlot& converted = cpt->ConvertedPlot();
        QCOMPARE(converted.Caption, std::string("Converted SPT from CPT Data"));
        QCOMPARE(static_cast<double>(converted.CurvePoint(0, 0).X), 47.875);
        QVERIFY(converted.WindowExists());
        QTest::mouseClick(cpt->GraphButton(TCptReading::ConvertedSu), Qt::LeftButton);
        QCOMPARE(converted.XCaption, std::string("Undrained Shear Strength Su, ksf"));
        QCOMPARE(static_cast<double>(converted.CurvePoint(0, 0).X), 280.0 / 15);
        QCOMPARE(static_cast<double>(Project().MotionInput.CurvePoint(0, 0).X), 280.0);
        QCOMPARE(Project().Data().CptPointCount, 100);

        // Saved, the CPT companion file holds the cone resistance.
        const QString data = dir.filePath(QStringLiteral("b1.qx6d"));
        main->AskSaveName = [&](const QString&, const QString&) { return data; };
        QVERIFY(Choose(*main, "file", "file.saveas"));
        QFile companion(dir.filePath(QStringLiteral("b1.cpt")));
        QVERIFY(companion.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(companion.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 101);
        QCOMPARE(lines[0].simplified(), QStringLiteral("1 100"));
        // (English stresses go to the engine in lb/ft^2.)
        QCOMPARE(lines[1].simplified(), QStringLiteral("5.00E-01 2.80E+05"));
    }

    void closingTheCptDialogTakesItsGraphAlong() {
        const QString file = Sounding("b2.txt", 0, 5, 30);
        TDlgInputMotion* cpt = OpenCpt();
        Settings(cpt, file, 5, 0, 2);
        QTest::mouseClick(cpt->GraphButton(TCptReading::ConvertedSu), Qt::LeftButton);
        QVERIFY(cpt->ConvertedPlot().WindowExists());
        QCOMPARE(static_cast<double>(cpt->ConvertedPlot().CurvePoint(0, 4).X), 2.0);
        const int windows = main->WorkArea()->subWindowList().size();
        main->ShowDialog(TDialogKind::Cpt)->parentWidget()->close();
        QTRY_COMPARE(main->WorkArea()->subWindowList().size(), windows - 2);
        QVERIFY(main->OpenDialog(TDialogKind::Cpt) == nullptr);
        // Opened again, it holds the stored settings.
        cpt = OpenCpt();
        QCOMPARE(cpt->FileName()->text(), file);
        QCOMPARE(cpt->DataLines()->text(), QStringLiteral("5"));
    }

    void siUnitsAndUaGiveKilopascals() {
        QVERIFY(Choose(*main, "units", "units.si"));
        const QString file = Sounding("mpa.txt", 1, 4, 2.5);
        TDlgInputMotion* cpt = OpenCpt();
        Settings(cpt, file, 4, 1, 2);
        TypeAndEnter(cpt->Ua(), QStringLiteral("1000"));
        QTest::mouseClick(cpt->GraphButton(TCptReading::ConeResistance), Qt::LeftButton);
        QCOMPARE(static_cast<double>(Project().MotionInput.CurvePoint(0, 3).X), 2500.0);
        QCOMPARE(Project().MotionInput.XCaption, std::string("Qc, kPa"));
        QCOMPARE(Project().MotionInput.YCaption, std::string("Depth, m"));
        QTest::mouseClick(cpt->GraphButton(TCptReading::ConvertedSpt), Qt::LeftButton);
        QCOMPARE(static_cast<double>(cpt->ConvertedPlot().CurvePoint(0, 0).X), 2500.0 / 280);
    }

    void aFailedReadingChangesNothing() {
        const QString good = Sounding("good.txt", 0, 10, 50);
        TDlgInputMotion* cpt = OpenCpt();
        Settings(cpt, good, 10, 0, 2);
        QTest::mouseClick(cpt->GraphButton(TCptReading::ConeResistance), Qt::LeftButton);
        QCOMPARE(Project().Data().CptPointCount, 10);
        Project().SetModified(false);

        const QString shortFile = Sounding("short.txt", 3, 50, 70);
        Settings(cpt, shortFile, 100, 3, 4);
        QVERIFY(main->CommitActiveChild());
        Project().SetModified(false);
        messages->Clear();
        QTest::mouseClick(cpt->GraphButton(TCptReading::ConeResistance), Qt::LeftButton);
        QCOMPARE(messages->Entries.size(), std::size_t(1));
        const QString text = QString::fromStdString(messages->Texts().front());
        QVERIFY2(text.startsWith(QStringLiteral("There was an error reading the input CPT file.")),
                 qPrintable(text));
        QVERIFY2(text.contains(shortFile) && text.contains(QStringLiteral("Error on Line 54")),
                 qPrintable(text));
        QCOMPARE(Project().Data().CptPointCount, 10);
        QCOMPARE(Project().MotionInput.PointCount(), 10);
        QCOMPARE(static_cast<double>(Project().MotionInput.CurvePoint(0, 0).X), 50.0);
        QVERIFY(!Project().Modified());

        // A missing file is named.
        messages->Clear();
        TypeAndEnter(cpt->FileName(), dir.filePath(QStringLiteral("none.txt")));
        QTest::mouseClick(cpt->GraphButton(TCptReading::ConvertedSu), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(messages->Texts().front()),
                 QStringLiteral("File ") + dir.filePath(QStringLiteral("none.txt")) +
                     QStringLiteral(" does not exists"));
    }
};

} // namespace quvex

QTEST_MAIN(quvex::SoilDialogsTest)
#include "SoilDialogs_test.moc"

// The methods, material, section, title, control options and extra t-z
// dialogs, opened from the main window's menus and driven with clicks and
// keys, offscreen.  Messages are recorded, never shown.
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QWindow>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include "DataEdit.hpp"
#include "DialogDriving.hpp"
#include "DialogParts.hpp"
#include "Dialogs.hpp"
#include "Main.hpp"
#include "MessageService.hpp"
#include "Options.hpp"
#include "PileSketch.hpp"
#include "TZPrint.hpp"
#include "Title.hpp"
#include "compmeth.hpp"
#include "cpilepro.hpp"
#include "nPilePro.hpp"
#include "pilemat.hpp"

namespace quvex {
namespace {

// Chooses the named menu action as a user would and then asks the main window for the open dialog
// of that kind. It returns null when the action could not be chosen, or when the dialog found is
// not a T, because qobject_cast yields null on a type mismatch.
template <class T> T* Open(TMainForm& main, const QString& menu, const QString& action,
                           TDialogKind kind) {
    // Returning before OpenDialog means a menu item that is disabled or missing shows up as a null
    // dialog in the caller's QVERIFY, not as a dialog that happened to be open already.
    if (!Choose(main, menu, action)) return nullptr;
    return qobject_cast<T*>(main.OpenDialog(kind));
}

// Each of these helpers pairs a Data menu action name with a dialog kind and a dialog class. If
// the action, the kind and the class do not agree, the helper returns null.
TfrmWaterDepth* OpenMethods(TMainForm& main) {
    return Open<TfrmWaterDepth>(main, "data", "data.methods", TDialogKind::Methods);
}
TfrmMaterial* OpenMaterial(TMainForm& main) {
    return Open<TfrmMaterial>(main, "data", "data.material", TDialogKind::Material);
}
TfrmShaftpeneta* OpenCircular(TMainForm& main) {
    return Open<TfrmShaftpeneta>(main, "data", "data.circular", TDialogKind::CircularSection);
}
TfrmNCsection* OpenNoncircular(TMainForm& main) {
    return Open<TfrmNCsection>(main, "data", "data.noncircular",
                               TDialogKind::NoncircularSection);
}

// Lets closed windows go, as the event loop would.
void Settle() {
    // processEvents alone does not run the deletions queued by deleteLater, so DeferredDelete
    // events are sent explicitly afterwards. After this, a closed dialog is really gone, and
    // OpenDialog for its kind returns null, as several tests check.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closes a dialog with its "Close" button, or with the close box of its
// window when it has none.
void CloseDialog(QWidget* dialog) {
    // Every child push button whose text is exactly "Close" is clicked.
    bool closed = false;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Close")) {
            Click(b);
            closed = true;
        }
    // The frame is used only when the dialog has no Close button. Its parentWidget is the
    // subwindow holding it in the work area, so closing that goes through the same close handling
    // as the window's close box.
    if (!closed) dialog->parentWidget()->close();
    // Settle runs in both cases, so when this returns the entries have been stored and the dialog
    // has been deleted.
    Settle();
}

// Reads the check state of each method box into an array indexed by method number, from 1 to
// kMethodCount. Slot 0 is never written and stays false, which lets the result be compared element
// by element with Only(...).
std::array<bool, kMethodCount + 1> Checked(const TfrmWaterDepth& d) {
    std::array<bool, kMethodCount + 1> on{};
    for (int m = 1; m <= kMethodCount; ++m)
        on[static_cast<std::size_t>(m)] = d.MethodBox(m)->isChecked();
    return on;
}

// Builds an expected check pattern: each listed method number is set true and every other slot,
// slot 0 included, stays false. For example, Only({4, 6}) is true at indices 4 and 6 only. A
// number listed twice just sets the same slot again.
std::array<bool, kMethodCount + 1> Only(std::initializer_list<int> methods) {
    std::array<bool, kMethodCount + 1> on{};
    for (int m : methods)
        on[static_cast<std::size_t>(m)] = true;
    return on;
}

} // namespace

// Each test slot builds its own main window and its own message recorder. No test sees another
// test's project, open dialogs or recorded messages, so the slots can run in any order.
class PileDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test function, so every dialog kind can be opened through the
    // menus and OpenDialog in all the tests below.
    void initTestCase() { RegisterPileDialogs(); }

    // ---- computation methods ---------------------------------------------

    void selectAllAndClearKeepTheGoverningMethod() {
        // For the scope of this test the recorder collects messages instead of showing them. The
        // closing check that Entries is empty proves that no warning or error came up along the
        // way.
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        TfrmWaterDepth* d = OpenMethods(main);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Computation Methods"));
        QCOMPARE(d->Pages()->tabText(0), QStringLiteral("Method for Load Settlement"));
        QVERIFY(d->GoverningButton(4)->isChecked()); // a new project: API
        // The method check boxes, Select All and Clear are on tab 1, while the governing choices
        // are on tab 0. The test switches tabs with ClickTab before clicking, as a user must.
        ClickTab(d->Pages(), 1);
        Click(d->SelectAllButton());
        // Select All checks every box. The expected list names methods 1 to 10, so this comparison
        // only passes when kMethodCount is 10.
        QCOMPARE(Checked(*d), Only({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        Click(d->ClearButton());
        // Clear unchecks everything except the governing method, which stays selected.
        QCOMPARE(Checked(*d), Only({4}));
        // The governing box cannot be unchecked: the next look puts it back.
        Click(d->MethodBox(4));
        QVERIFY(d->MethodBox(4)->isChecked());
        // Choosing NGI as governing selects it and moves the LS mark.
        ClickTab(d->Pages(), 0);
        // Making button 6 governing on tab 0 also checks box 6. It does not uncheck method 4,
        // which is still selected from before, hence Only({4, 6}).
        Click(d->GoverningButton(6));
        ClickTab(d->Pages(), 1);
        QCOMPARE(Checked(*d), Only({4, 6}));
        // The LS label is shown only on the governing method's row: it is visible for method 6 and
        // hidden on every other row.
        for (int m = 1; m <= kMethodCount; ++m)
            QCOMPARE(d->LsLabel(m)->isVisible(), m == 6);
        // The project is already marked modified while the dialog is still open, before any close.
        QVERIFY(main.Project().Modified());
        CloseDialog(d);
        // Closing stores both the governing method and the selection. The null result of
        // OpenDialog shows that no methods dialog remains after Settle.
        QCOMPARE(main.Project().Data().Method, 6);
        QCOMPARE(main.Project().Data().MethodSelected, Only({4, 6}));
        QVERIFY(main.OpenDialog(TDialogKind::Methods) == nullptr);
        QVERIFY(messages.Entries.empty());
    }

    void enablingFollowsEveryClick() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        TfrmWaterDepth* d = OpenMethods(main);
        QVERIFY(d);
        ClickTab(d->Pages(), 1);
        // Critical depth: only with USACE; the entry with the user's depth.
        QVERIFY(!d->CriticalDepthChoice(0)->isEnabled());
        QVERIFY(!d->DensityNote()->isEnabled());
        Click(d->MethodBox(2));
        QVERIFY(d->CriticalDepthChoice(2)->isEnabled());
        QVERIFY(!d->CriticalDepthEdit()->isEnabled());
        // Only choice 2 enables the depth entry, and the entry's label follows it. The unit reads
        // " (ft)" because a new project uses English units.
        Click(d->CriticalDepthChoice(2));
        QVERIFY(d->CriticalDepthEdit()->isEnabled());
        QVERIFY(d->CriticalDepthEdit()->EditLabel()->isEnabled());
        QCOMPARE(d->CriticalDepthEdit()->EditLabel()->text(), QStringLiteral(" (ft)"));
        Type(d->CriticalDepthEdit(), "25");
        // Unchecking box 2 again disables all three choices and the entry. The choice 2 and the
        // typed 25 are still stored on closing, as the CriticalDepthOption and CriticalDepth
        // checks at the end show.
        Click(d->MethodBox(2));
        for (int option = 0; option < 3; ++option)
            QVERIFY(!d->CriticalDepthChoice(option)->isEnabled());
        QVERIFY(!d->CriticalDepthEdit()->isEnabled());
        // Drained or undrained clay: only with ICP/MTD.
        QVERIFY(!d->DrainedButton()->isEnabled());
        // Checking box 7 enables both clay buttons. The Drained click is what ends up stored as
        // ClayDrained 1.
        Click(d->MethodBox(7));
        QVERIFY(d->DrainedButton()->isEnabled() && d->UndrainedButton()->isEnabled());
        Click(d->DrainedButton());
        // The tension factor: in tension with API selected.
        QVERIFY(!d->TensionFactorEdit()->isEnabled());
        // The tension factor entry becomes enabled once tension is chosen while method 4 is
        // selected.
        Click(d->TensionButton());
        QVERIFY(d->TensionFactorEdit()->isEnabled());
        Type(d->TensionFactorEdit(), "0.7");
        ClickTab(d->Pages(), 0);
        // Method 1 is made governing first, because the governing box cannot be unchecked.
        // Unchecking box 4 afterwards also disables the factor entry.
        Click(d->GoverningButton(1));
        ClickTab(d->Pages(), 1);
        Click(d->MethodBox(4)); // API no longer governs: it can be unchecked
        QVERIFY(!d->MethodBox(4)->isChecked());
        QVERIFY(!d->TensionFactorEdit()->isEnabled());
        // Box 4 is checked again before closing, and the project then holds tension with the typed
        // factor 0.7.
        Click(d->MethodBox(4));
        CloseDialog(d);
        const TProgramData& p = main.Project().Data();
        QCOMPARE(p.LoadDirection, 1);
        QCOMPARE(p.TensionReductionFactor, 0.7);
        QCOMPARE(p.ClayDrained, 1);
        QCOMPARE(p.CriticalDepthOption, 2);
        QCOMPARE(p.CriticalDepth, 25.0);
        QVERIFY(messages.Entries.empty());
    }

    void compressionStoresAFactorOfOne() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        // The project starts in tension with factor 0.6, and the dialog shows that on opening.
        // After switching to compression, closing stores LoadDirection 0 and factor 1.0, even
        // though the box still reads 0.6.
        main.Project().Data().LoadDirection = 1;
        main.Project().Data().TensionReductionFactor = 0.6;
        TfrmWaterDepth* d = OpenMethods(main);
        QVERIFY(d);
        ClickTab(d->Pages(), 1);
        QVERIFY(d->TensionButton()->isChecked());
        QCOMPARE(d->TensionFactorEdit()->text(), QStringLiteral("0.6"));
        Click(d->CompressionButton());
        QVERIFY(!d->TensionFactorEdit()->isEnabled());
        CloseDialog(d);
        QCOMPARE(main.Project().Data().LoadDirection, 0);
        QCOMPARE(main.Project().Data().TensionReductionFactor, 1.0);
    }

    void aTensionFactorOutOfRangeIsRefused() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        TfrmWaterDepth* d = OpenMethods(main);
        QVERIFY(d);
        ClickTab(d->Pages(), 1);
        Click(d->TensionButton());
        // The value 12 lies outside the range 0.001 to 10 given in the message. The message is
        // recorded when the entry is typed, before any attempt to close.
        Type(d->TensionFactorEdit(), "12");
        QCOMPARE(messages.Texts(),
                 std::vector<std::string>{"Reduction factor for tension loading must be from "
                                          "0.001 to 10, found 12."});
        QCOMPARE(d->TensionFactorEdit()->text(), QStringLiteral("12")); // kept for correction
        // "abc" is no number. close() returning false shows that the dialog refuses to close, and
        // the project still holds compression and factor 1.0 because nothing was stored.
        Type(d->TensionFactorEdit(), "abc");
        // The bad entry keeps the dialog open and nothing is stored.
        QVERIFY(!d->close());
        QCOMPARE(main.Project().Data().LoadDirection, 0);
        QCOMPARE(main.Project().Data().TensionReductionFactor, 1.0);
        // Once a valid 0.5 is typed, the close goes through and stores it.
        Type(d->TensionFactorEdit(), "0.5");
        CloseDialog(d);
        QCOMPARE(main.Project().Data().TensionReductionFactor, 0.5);
    }

    // Closing the dialog: the taper angle stays only under FHWA governing;
    // the user's unit value columns show only under method 5.
    void governingMethodOnClosing_data() {
        // Each row gives the method made governing, the taper angle expected after closing, and
        // whether the user's unit value columns are expected visible. Only method 1 keeps the
        // preset 1.5 taper, and only method 5 shows the columns.
        QTest::addColumn<int>("governing");
        QTest::addColumn<double>("taper");
        QTest::addColumn<bool>("userColumns");
        QTest::newRow("FHWA") << 1 << 1.5 << false;
        QTest::newRow("USACE") << 2 << 0.0 << false;
        QTest::newRow("API") << 4 << 0.0 << false;
        QTest::newRow("user specified") << 5 << 0.0 << true;
    }
    void governingMethodOnClosing() {
        QFETCH(int, governing);
        QFETCH(double, taper);
        QFETCH(bool, userColumns);
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        TProgramData& p = main.Project().Data();
        // Starting with method 1 governing and alone selected, material type 2 and taper 1.5, each
        // row changes nothing but the governing button.
        p.Method = 1;
        p.MethodSelected = Only({1});
        p.MaterialType = 2;
        p.TaperAngle = 1.5;
        TfrmWaterDepth* d = OpenMethods(main);
        QVERIFY(d);
        Click(d->GoverningButton(governing));
        CloseDialog(d);
        QCOMPARE(p.Method, governing);
        QCOMPARE(p.TaperAngle, taper);
        // The user columns checked are column 6 of the sand table and column 7 of layer 0's grid.
        QCOMPARE(main.Project().tblDataSand().Column(6).Visible, userColumns);
        QCOMPARE(main.Project().LayerData(0).Column(7).Visible, userColumns);
    }

    // A silt layer stays while USACE alone is selected and becomes sand with
    // the same unit weights, friction angles, blow counts and Ko otherwise.
    void siltStaysWithUsaceAlone() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        TProject& project = main.Project();
        // Two layers are set up, silt above clay, with values placed at known cells of the silt
        // grid. SetModified(false) comes after this setup, so any later modified flag must come
        // from the dialog.
        project.Data().Method = 2;
        project.Data().MethodSelected = Only({2});
        project.D().SetRowCount(2);
        project.SetSoilType(0, stSilt);
        project.SetSoilType(1, stClay);
        TGridTable& silt = project.LayerData(0);
        silt.Cell(0, 0).SetFloat(110);
        silt.Cell(1, 1).SetFloat(29);
        silt.Cell(2, 1).SetInteger(18);
        silt.Cell(3, 0).SetFloat(0.7);
        silt.Cell(4, 0).SetFloat(500);
        project.SetModified(false);

        TfrmWaterDepth* d = OpenMethods(main);
        QVERIFY(d);
        // Opened and closed while USACE stays the only method, the dialog leaves the silt layer as
        // it is and does not mark the project modified.
        CloseDialog(d);
        QCOMPARE(project.SoilType(0), int(stSilt));
        QVERIFY(!project.Modified());

        d = OpenMethods(main);
        ClickTab(d->Pages(), 1);
        // Checking box 1 adds a second method, so closing converts the silt layer to sand and
        // leaves the clay layer alone. Cells (0,0), (1,1), (2,1) and (3,0) carry over; cell (4,0)
        // is reset to 0.
        Click(d->MethodBox(1));
        CloseDialog(d);
        QCOMPARE(project.SoilType(0), int(stSand));
        QCOMPARE(project.SoilType(1), int(stClay));
        const TGridTable& sand = project.LayerData(0);
        QCOMPARE(double(sand.Cell(0, 0).AsFloat()), 110.0);
        QCOMPARE(double(sand.Cell(1, 1).AsFloat()), 29.0);
        QCOMPARE(sand.Cell(2, 1).AsInteger(), 18);
        QCOMPARE(double(sand.Cell(3, 0).AsFloat()), 0.7);
        QCOMPARE(double(sand.Cell(4, 0).AsFloat()), 0.0); // Nq starts at its default
        QVERIFY(project.Modified());
    }

    // ---- pile material and sections ------------------------------------------

    void theComputedAreaOfASteelPipe() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        // Worked example for the area: (24² − 23²) · 3.1416 / 4 = 47 · 0.7854 = 36.9138 in², which
        // the dialog shows on opening.
        TProgramData& p = main.Project().Data();
        p.OuterDiameter = 24;
        p.InnerDiameter = 23;
        TfrmMaterial* d = OpenMaterial(main);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Pile Material"));
        QCOMPARE(d->ComputedAreaEdit()->text(), QStringLiteral("36.9138"));
        QCOMPARE(d->ComputedAreaEdit()->EditLabel()->text(), QStringLiteral(" (in²)"));
        QCOMPARE(d->ModulusEdit()->EditLabel()->text(),
                 QStringLiteral("Modulus of &Elasticity, E (psi)"));
        // Switched to S.I. units from the menu, the open dialog follows.
        QVERIFY(Choose(main, "units", "units.si"));
        QCOMPARE(p.UnitSystem, 2);
        QCOMPARE(d->ComputedAreaEdit()->text(), QStringLiteral("0.0238153"));
        QCOMPARE(d->ComputedAreaEdit()->EditLabel()->text(), QStringLiteral(" (m²)"));
        QVERIFY(messages.Entries.empty());
    }

    void choosingAMaterialFillsAModulusOfZero() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        main.Project().Data().ElasticModulus = 0;
        main.Project().Data().MaterialType = 1;
        TfrmMaterial* d = OpenMaterial(main);
        QVERIFY(d);
        // Clicks each type button 8 pixels from its left edge, at half its height, instead of at
        // its centre.
        auto choose = [d](int type) {
            QTest::mouseClick(d->TypeButton(type), Qt::LeftButton, {},
                              QPoint(8, d->TypeButton(type)->height() / 2));
        };
        // The modulus is filled with a typical value only while it is 0, which is why SetNumber(0)
        // comes before each choice that must fill it. In psi, type 2 gives 1600000, type 3 gives
        // 4000000 and type 6 gives 29000000.
        QCOMPARE(d->ModulusEdit()->Number(), 0.0L);
        choose(2); // timber
        QCOMPARE(d->ModulusEdit()->Number(), 1600000.0L);
        choose(1); // steel: a modulus already there stays
        QCOMPARE(d->ModulusEdit()->Number(), 1600000.0L);
        d->ModulusEdit()->SetNumber(0);
        choose(3); // precast concrete
        QCOMPARE(d->ModulusEdit()->Number(), 4000000.0L);
        d->ModulusEdit()->SetNumber(0);
        choose(6); // H-pile: steel
        QCOMPARE(d->ModulusEdit()->Number(), 29000000.0L);
        // In S.I. units the typical values are in kPa.
        QVERIFY(Choose(main, "units", "units.si"));
        // After the unit switch the dialog is fetched again through the menu. In S.I. units, type
        // 1 fills 200000000 kPa.
        d = OpenMaterial(main);
        d->ModulusEdit()->SetNumber(0);
        choose(1);
        QCOMPARE(d->ModulusEdit()->Number(), 200000000.0L);
        QVERIFY(messages.Entries.empty());
    }

    void menuKeysNeverEditADialogsBox() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        main.Project().Data().TotalLength = 80;
        TfrmShaftpeneta* d = OpenCircular(main);
        QVERIFY(d);
        // The click puts focus in the outer diameter entry. Each following key is then sent to
        // whatever widget holds focus at that moment, as real keystrokes would be.
        QTest::mouseClick(d->OuterDiameterEdit(), Qt::LeftButton);
        QApplication::processEvents();
        // Alt+T is the Data menu's key: the menu opens, the length keeps its value.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // After Escape closes the menu, the digit must not reach the total length entry. That
        // entry still reads 80.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_9);
        QCOMPARE(d->TotalLengthEdit()->text(), QStringLiteral("80"));
        // Accepts either no active menu bar action or the Data menu's own action, whichever focus
        // state Escape leaves behind.
        QVERIFY(!main.menuBar()->activeAction() ||
                main.menuBar()->activeAction() == main.Menu("data")->menuAction());
    }

    void ctrlWCtrlF4AndEscapeCloseTheActiveChild() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        // Ctrl+W and Ctrl+F4, each pressed with focus in the modulus entry, must both close the
        // material dialog. QTRY_VERIFY polls because the close may finish only after events run.
        for (Qt::Key key : {Qt::Key_W, Qt::Key_F4}) {
            TfrmMaterial* d = OpenMaterial(main);
            QVERIFY(d);
            QTest::mouseClick(d->ModulusEdit(), Qt::LeftButton);
            QTest::keyClick(d->ModulusEdit(), key, Qt::ControlModifier);
            QTRY_VERIFY(main.OpenDialog(TDialogKind::Material) == nullptr);
        }
        // Escape stores the entries, as closing does.
        TfrmMaterial* d = OpenMaterial(main);
        QTest::mouseClick(d->ModulusEdit(), Qt::LeftButton);
        // The existing modulus is selected so that "123" replaces it. Escape then closes the
        // dialog and stores 123 as ElasticModulus.
        d->ModulusEdit()->selectAll();
        QTest::keyClicks(d->ModulusEdit(), "123");
        QTest::keyClick(d->ModulusEdit(), Qt::Key_Escape);
        QTRY_VERIFY(main.OpenDialog(TDialogKind::Material) == nullptr);
        QCOMPARE(main.Project().Data().ElasticModulus, 123.0);
        QVERIFY(messages.Entries.empty());
    }

    void theComputedAreaFollowsTheDiametersAsTyped() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        TProgramData& p = main.Project().Data();
        p.OuterDiameter = 24;
        p.InnerDiameter = 23;
        // The material and circular dialogs are open at the same time. The material dialog's
        // read-only area follows each keystroke in the circular dialog, before either dialog
        // closes.
        TfrmMaterial* material = OpenMaterial(main);
        QCOMPARE(material->ComputedAreaEdit()->text(), QStringLiteral("36.9138"));
        QVERIFY(material->ComputedAreaEdit()->isReadOnly());
        TfrmShaftpeneta* circular = OpenCircular(main);
        QTest::mouseClick(circular->OuterDiameterEdit(), Qt::LeftButton);
        circular->OuterDiameterEdit()->selectAll();
        QTest::keyClicks(circular->OuterDiameterEdit(), "30");
        // (30² − 23²) · 3.1416 / 4 = 371 · 0.7854
        QCOMPARE(material->ComputedAreaEdit()->text(), QStringLiteral("291.383"));
        QTest::mouseClick(circular->InnerDiameterEdit(), Qt::LeftButton);
        circular->InnerDiameterEdit()->selectAll();
        QTest::keyClicks(circular->InnerDiameterEdit(), "29");
        // (900 − 841) · 0.7854
        QCOMPARE(material->ComputedAreaEdit()->text(), QStringLiteral("46.3386"));
        // A half-typed expression leaves the last area standing.
        QTest::keyClicks(circular->InnerDiameterEdit(), "*");
        QCOMPARE(material->ComputedAreaEdit()->text(), QStringLiteral("46.3386"));
        QVERIFY(messages.Entries.empty());
    }

    // A value the engine would refuse is refused where it is typed, naming
    // the box, its range and the value; the typed text stays for correction.
    void valuesOutOfTheirRangeAreRefusedWhereTheyAreTyped() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        TProgramData& p = main.Project().Data();
        p.OuterDiameter = 24;
        p.InnerDiameter = 23;
        TfrmShaftpeneta* circular = OpenCircular(main);
        QVERIFY(circular);
        // An ID of 25 is refused against the current OD of 24. The refusal keeps the dialog open,
        // and the project's pair of diameters stays valid.
        Type(circular->InnerDiameterEdit(), "25");
        QCOMPARE(messages.Texts(),
                 std::vector<std::string>{
                     "Inner Diameter, ID must be less than the outside diameter 24, found 25."});
        QCOMPARE(circular->InnerDiameterEdit()->text(), QStringLiteral("25"));
        QVERIFY(!circular->close());
        // The diameters reach the project as they are typed, never as a refused pair.
        QVERIFY(p.InnerDiameter < p.OuterDiameter);
        Type(circular->InnerDiameterEdit(), "22.5");
        // A zero-friction length of -3 is refused with the bound "0 ft or more". Typing 2
        // afterwards clears the way for the close.
        Type(circular->ZeroFrictionEdit(), "-3");
        QCOMPARE(messages.Texts().back(),
                 std::string("Zero-Friction Length from Ground, ZFL must be 0 ft or more, found -3."));
        Type(circular->ZeroFrictionEdit(), "2");
        CloseDialog(circular);
        QCOMPARE(p.InnerDiameter, 22.5);
        QCOMPARE(p.ZeroFrictionLength, 2.0);

        TfrmWaterDepth* methods = OpenMethods(main);
        QVERIFY(methods);
        ClickTab(methods->Pages(), 1);
        Click(methods->TensionButton());
        // 0.0001 is just below the lower bound 0.001, so the tension factor check at the low end
        // is tested here as well.
        Type(methods->TensionFactorEdit(), "0.0001");
        QCOMPARE(messages.Texts().back(),
                 std::string("Reduction factor for tension loading must be from 0.001 to 10, "
                             "found 0.0001."));
    }

    void anHPileSwitchesTheDataMenu() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        // Tip area 15.5 and OD 14 are preset. At the start the circular item is enabled and the
        // noncircular item is not.
        main.Project().Data().TipArea = 15.5;
        main.Project().Data().OuterDiameter = 14;
        QVERIFY(Enabled(main, "data", "data.circular"));
        QVERIFY(!Enabled(main, "data", "data.noncircular"));
        TfrmShaftpeneta* circular = OpenCircular(main);
        QVERIFY(circular);
        TfrmMaterial* d = OpenMaterial(main);
        QVERIFY(d);
        // Type 6 shows the preset tip area 15.5 as the computed area, and closing the dialog makes
        // the section noncircular.
        Click(d->TypeButton(6));
        QCOMPARE(d->ComputedAreaEdit()->text(), QStringLiteral("15.5"));
        CloseDialog(d);
        QVERIFY(!main.Project().Data().CircularSection);
        QCOMPARE(main.Project().Data().MaterialType, 6);
        // The menu now offers the noncircular dialog only and closes the other.
        QVERIFY(!Enabled(main, "data", "data.circular"));
        // Settle lets the circular dialog that was still open be deleted, so OpenDialog no longer
        // finds it.
        Settle();
        QVERIFY(main.OpenDialog(TDialogKind::CircularSection) == nullptr);
        TfrmNCsection* nc = OpenNoncircular(main);
        QVERIFY(nc);
        QCOMPARE(nc->windowTitle(), QStringLiteral("Noncircular Pile Properties"));
        QCOMPARE(nc->TipAreaEdit()->text(), QStringLiteral("15.5"));
        QCOMPARE(nc->TipAreaEdit()->EditLabel()->text(),
                 QStringLiteral("Tip &Area for Noncircular Section (in²)"));
        // The perimeter expression 4*14 evaluates to the stored 56.
        Type(nc->PerimeterEdit(), "4*14");
        CloseDialog(nc);
        QCOMPARE(main.Project().Data().Perimeter, 56.0);
        // Square concrete is noncircular too; round concrete circular again.
        d = OpenMaterial(main);
        // Type 3 enables the shape choice. Choosing round gives 14² · 3.1416 / 4 = 196 · 0.7854,
        // shown to six digits as 153.938, and makes the section circular again.
        Click(d->TypeButton(3));
        QVERIFY(d->SquareShapeButton()->isEnabled());
        Click(d->CircularShapeButton());
        QCOMPARE(d->ComputedAreaEdit()->text(), QString::number(14 * 14 * 3.1416 / 4, 'g', 6));
        CloseDialog(d);
        QVERIFY(main.Project().Data().CircularSection);
        QVERIFY(Enabled(main, "data", "data.circular"));
        QVERIFY(messages.Entries.empty());
    }

    void theTaperAngleNeedsFhwaAndATaperedPile_data() {
        // Each row gives a material type, whether method 1 is selected alongside 4, whether the
        // taper entry is expected enabled, and the angle stored on closing. Types 2 and 7 take the
        // taper only with method 1; type 1 never does. A disabled entry shows 0, and 0 is stored.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("fhwa");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<double>("stored");
        QTest::newRow("timber with FHWA") << 2 << true << true << 0.8;
        QTest::newRow("timber without FHWA") << 2 << false << false << 0.0;
        QTest::newRow("steel pipe with FHWA") << 1 << true << false << 0.0;
        QTest::newRow("tapered monotube with FHWA") << 7 << true << true << 0.8;
    }
    void theTaperAngleNeedsFhwaAndATaperedPile() {
        QFETCH(int, type);
        QFETCH(bool, fhwa);
        QFETCH(bool, enabled);
        QFETCH(double, stored);
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        TProgramData& p = main.Project().Data();
        p.MaterialType = type;
        p.MethodSelected = fhwa ? Only({1, 4}) : Only({4});
        p.TaperAngle = 0.8;
        TfrmMaterial* d = OpenMaterial(main);
        QVERIFY(d);
        QCOMPARE(d->TaperEdit()->isEnabled(), enabled);
        QCOMPARE(d->TaperEdit()->EditLabel()->isEnabled(), enabled);
        QCOMPARE(d->TaperEdit()->text(), enabled ? QStringLiteral("0.8") : QStringLiteral("0"));
        CloseDialog(d);
        QCOMPARE(p.TaperAngle, stored);
    }

    // An open material dialog follows the methods chosen meanwhile.
    void theMaterialDialogFollowsTheMethods() {
        // The material dialog stays open while the methods dialog adds method 1. Closing the
        // methods dialog enables the taper entry of the material dialog without reopening it.
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        main.Project().Data().MaterialType = 2;
        TfrmMaterial* material = OpenMaterial(main);
        QVERIFY(material);
        QVERIFY(!material->TaperEdit()->isEnabled());
        TfrmWaterDepth* methods = OpenMethods(main);
        QVERIFY(methods);
        ClickTab(methods->Pages(), 1);
        Click(methods->MethodBox(1));
        CloseDialog(methods);
        QVERIFY(material->TaperEdit()->isEnabled());
        Type(material->TaperEdit(), "0.5");
        CloseDialog(material);
        QCOMPARE(main.Project().Data().TaperAngle, 0.5);
    }

    void areaChoicesAndTheAreaTable() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        // ConstantArea is preset to 40, but area choice 1 is not selected. The entry is therefore
        // disabled, shows 0, and the Data button is disabled too.
        main.Project().Data().ConstantArea = 40;
        TfrmMaterial* d = OpenMaterial(main);
        QVERIFY(d);
        // Not chosen, the constant area is shown as 0.
        QVERIFY(!d->ConstantAreaEdit()->isEnabled());
        QCOMPARE(d->ConstantAreaEdit()->text(), QStringLiteral("0"));
        QVERIFY(!d->DataButton()->isEnabled());
        // Area choice 1 enables the entry. On closing, the typed 36.91 is stored together with
        // AreaOption 1.
        Click(d->AreaChoice(1));
        QVERIFY(d->ConstantAreaEdit()->isEnabled());
        Type(d->ConstantAreaEdit(), "36.91");
        CloseDialog(d);
        QCOMPARE(main.Project().Data().AreaOption, 1);
        QCOMPARE(main.Project().Data().ConstantArea, 36.91);
        // The area table: the constant area goes, so that it cannot stand in
        // for the table.
        d = OpenMaterial(main);
        QCOMPARE(d->ConstantAreaEdit()->text(), QStringLiteral("36.91"));
        // Area choice 2 disables the entry and enables Data, which opens the sectional data
        // table's window. Closing stores AreaOption 2 and ConstantArea 0.
        Click(d->AreaChoice(2));
        QVERIFY(!d->ConstantAreaEdit()->isEnabled());
        QVERIFY(d->DataButton()->isEnabled());
        Click(d->DataButton());
        QVERIFY(main.Project().Sectionaldata().WindowOpen());
        CloseDialog(d);
        QCOMPARE(main.Project().Data().AreaOption, 2);
        QCOMPARE(main.Project().Data().ConstantArea, 0.0);
    }

    // What the circular section dialog offers follows the material.
    void theCircularDialogFollowsThePile_data() {
        // Each row gives a material type and its end condition, and the states expected in the
        // circular dialog. Only an open steel pipe offers the end section and the plug choices; a
        // closed pipe keeps only the ID; timber offers neither.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("inner");
        QTest::addColumn<bool>("endSection");
        QTest::addColumn<bool>("plugGroup");
        QTest::newRow("open steel pipe") << 1 << false << true << true << true;
        QTest::newRow("closed steel pipe") << 1 << true << true << false << false;
        QTest::newRow("timber") << 2 << false << false << false << false;
    }
    void theCircularDialogFollowsThePile() {
        QFETCH(int, type);
        QFETCH(bool, closed);
        QFETCH(bool, inner);
        QFETCH(bool, endSection);
        QFETCH(bool, plugGroup);
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        TProgramData& p = main.Project().Data();
        // Nonzero presets make the clearing visible. Without an inner diameter, closing stores ID
        // and end section length as 0; PlugCondition 2 is expected checked whenever the plug group
        // shows.
        p.InnerDiameter = 23;
        p.EndSectionLength = 10;
        p.EndSectionInnerDiameter = 22;
        p.PlugCondition = 2;
        // The pile is chosen in the material dialog.
        TfrmMaterial* material = OpenMaterial(main);
        QVERIFY(material);
        Click(material->TypeButton(type));
        // The end buttons are clicked only for type 1, the steel pipe rows.
        if (type == 1) Click(closed ? material->ClosedEndButton() : material->OpenEndButton());
        CloseDialog(material);
        QCOMPARE(p.ClosedEnd, closed);

        TfrmShaftpeneta* d = OpenCircular(main);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Circular Pile Properties"));
        QCOMPARE(d->InnerDiameterEdit()->isEnabled(), inner);
        QCOMPARE(d->Sketch()->InnerShown(), inner);
        QCOMPARE(d->EndSectionLengthEdit()->isEnabled(), endSection);
        QCOMPARE(d->EndSectionDiameterEdit()->isEnabled(), endSection);
        QCOMPARE(d->PlugGroup()->isVisible(), plugGroup);
        if (plugGroup) QVERIFY(d->PlugChoice(2)->isChecked());
        CloseDialog(d);
        QCOMPARE(p.InnerDiameter, inner ? 23.0 : 0.0);
        QCOMPARE(p.EndSectionLength, inner ? 10.0 : 0.0);
    }

    void entriesOfTheCircularDialog() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        TfrmShaftpeneta* d = OpenCircular(main);
        QVERIFY(d);
        QCOMPARE(d->OuterDiameterEdit()->EditLabel()->text(),
                 QStringLiteral("O&uter Diameter, OD (in)"));
        QCOMPARE(d->TotalLengthEdit()->EditLabel()->text(), QStringLiteral("Total &Length, TL (ft)"));
        Type(d->OuterDiameterEdit(), "24");
        // The expression evaluates to 24 − 1 = 23, the stored inner diameter.
        Type(d->InnerDiameterEdit(), "24-2*0.5");
        Type(d->TotalLengthEdit(), "80");
        Type(d->EndSectionLengthEdit(), "6");
        Type(d->EndSectionDiameterEdit(), "22");
        Type(d->ZeroFrictionEdit(), "3");
        Click(d->PlugChoice(1));
        // A click on a dimension of the drawing goes to its entry.
        const QRectF od = d->Sketch()->DimensionRect(TPileSketch::dmOD);
        QVERIFY(!od.isEmpty());
        QTest::mouseClick(d->Sketch(), Qt::LeftButton, {}, od.center().toPoint());
        QCOMPARE(QApplication::focusWidget(), d->OuterDiameterEdit());
        CloseDialog(d);
        const TProgramData& p = main.Project().Data();
        QCOMPARE(p.OuterDiameter, 24.0);
        QCOMPARE(p.InnerDiameter, 23.0);
        QCOMPARE(p.TotalLength, 80.0);
        QCOMPARE(p.EndSectionLength, 6.0);
        QCOMPARE(p.EndSectionInnerDiameter, 22.0);
        QCOMPARE(p.ZeroFrictionLength, 3.0);
        QCOMPARE(p.PlugCondition, 1);
        QVERIFY(messages.Entries.empty());
    }

    // A number beyond what the project holds is refused, not stored as an
    // infinity; a text that is no number keeps the dialog open.
    void numbersOutOfReachAreRefused() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        main.Project().Data().TotalLength = 80;
        TfrmShaftpeneta* d = OpenCircular(main);
        QVERIFY(d);
        // 1e400 lies beyond the largest double, so it is refused as an error, and the message
        // states the 1E308 limit.
        Type(d->OuterDiameterEdit(), "1e400");
        // Refused naming the box and the number typed, which stays for correction.
        QCOMPARE(messages.Texts(),
                 std::vector<std::string>{"Outer Diameter, OD must be a number no larger than 1E308 "
                                          "in size, found 1e400."});
        QCOMPARE(messages.Entries[0].Kind, TMessageKind::Error);
        QCOMPARE(d->OuterDiameterEdit()->text(), QStringLiteral("1e400"));
        // A valid 24 adds no message. The non-number "8o" adds a second one, which makes
        // Entries.size() an exact count of refusals.
        Type(d->OuterDiameterEdit(), "24");
        QCOMPARE(messages.Entries.size(), size_t{1});
        Type(d->TotalLengthEdit(), "8o");
        QCOMPARE(messages.Entries.size(), size_t{2});
        // Another dialog asked for: this one refuses to let go.
        Choose(main, "data", "data.title");
        QCOMPARE(main.WorkArea()->activeSubWindow()->widget(), static_cast<QWidget*>(d));
        QCOMPARE(main.Project().Data().TotalLength, 80.0); // nothing stored
        Type(d->TotalLengthEdit(), "82");
        CloseDialog(d);
        QVERIFY(std::isfinite(main.Project().Data().OuterDiameter));
        QCOMPARE(main.Project().Data().TotalLength, 82.0);
    }

    // A total length not longer than the stickup is refused at entry, naming
    // both; a new project's untouched 0 lets the focus pass without a word.
    void aTotalLengthNotLongerThanTheStickupIsRefused_data() {
        // Both section dialogs are run. For the noncircular dialog, the project is set to type 6
        // and a noncircular section first, so that its menu item is enabled.
        QTest::addColumn<bool>("circular");
        QTest::newRow("circular") << true;
        QTest::newRow("noncircular") << false;
    }
    void aTotalLengthNotLongerThanTheStickupIsRefused() {
        QFETCH(bool, circular);
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        if (!circular) {
            main.Project().Data().MaterialType = 6;
            main.Project().Data().CircularSection = false;
        }
        auto open = [&]() -> TDataDialog* {
            return circular ? static_cast<TDataDialog*>(OpenCircular(main))
                            : static_cast<TDataDialog*>(OpenNoncircular(main));
        };
        auto total = [&](TDataDialog* d) {
            return circular ? static_cast<TfrmShaftpeneta*>(d)->TotalLengthEdit()
                            : static_cast<TfrmNCsection*>(d)->TotalLengthEdit();
        };
        TDataDialog* d = open();
        QVERIFY(d);
        // With the project's TotalLength still at 0, typing 0 passes without a message and the
        // dialog closes normally.
        Type(total(d), "0"); // the new project's own 0, passed through
        QVERIFY(messages.Entries.empty());
        CloseDialog(d);
        main.Project().Data().TotalLength = 80;
        main.Project().Data().StickupLength = 2;
        d = open();
        // With a stickup of 2, both 1 and 2 are refused, because the length must be strictly
        // longer. Messages are cleared on each pass so that only one message is expected each
        // time; a length of 30 is then accepted and stored.
        for (const char* typed : {"1", "2"}) {
            messages.Clear();
            Type(total(d), typed);
            QCOMPARE(messages.Texts(),
                     std::vector<std::string>{"Total Length, TL must be longer than the stickup "
                                              "length, 2 ft, found " + std::string(typed) + "."});
            QCOMPARE(messages.Entries[0].Kind, TMessageKind::Error);
            QCOMPARE(total(d)->text(), QString::fromLatin1(typed));
        }
        messages.Clear();
        Type(total(d), "30");
        QVERIFY(messages.Entries.empty());
        CloseDialog(d);
        QCOMPARE(main.Project().Data().TotalLength, 30.0);
    }

    // A negative stickup is refused as the engine refuses it: an error naming
    // the box, its range and the value; the typed text stays for correction,
    // the focus stays on it, the dialog cannot close and the project keeps
    // its length until a good one is typed; that one is what is saved.
    void aNegativeStickupIsRefusedWhereItIsTyped_data() {
        // Unit system 1 words the range in ft and system 2 in m. The expression row is refused by
        // its evaluated value, not by its text.
        QTest::addColumn<bool>("circular");
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("range");
        QTest::newRow("circular, English") << true << 1 << "-5" << "0 ft or more";
        QTest::newRow("noncircular, S.I.") << false << 2 << "-0.25" << "0 m or more";
        QTest::newRow("circular, an expression") << true << 1 << "2-7" << "0 ft or more";
    }
    void aNegativeStickupIsRefusedWhereItIsTyped() {
        QFETCH(bool, circular);
        QFETCH(int, units);
        QFETCH(QString, typed);
        QFETCH(QString, range);
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        TProgramData& p = main.Project().Data();
        p.UnitSystem = units;
        p.StickupLength = 2;
        p.TotalLength = 60;
        if (!circular) {
            p.MaterialType = 6;
            p.CircularSection = false;
        }
        TDataDialog* d = circular ? static_cast<TDataDialog*>(OpenCircular(main))
                                  : static_cast<TDataDialog*>(OpenNoncircular(main));
        QVERIFY(d);
        TDataEdit* stickup = circular ? static_cast<TfrmShaftpeneta*>(d)->StickupEdit()
                                      : static_cast<TfrmNCsection*>(d)->StickupEdit();
        QCOMPARE(stickup->text(), QStringLiteral("2"));
        // A minus typed over the selected "2" would extend it ("2-5"): the
        // box is emptied first, as a user does to type a new number.
        QTest::mouseClick(stickup, Qt::LeftButton);
        QTest::keyClick(stickup, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(stickup, Qt::Key_Backspace);
        QTest::keyClicks(stickup, typed);
        QTest::keyClick(stickup, Qt::Key_Tab);
        // "2-7" evaluates to -5, and the other rows are parsed as they are. The message reports
        // the value, so both -5 rows expect "-5" while the S.I. row expects "-0.25".
        const double value = typed == "2-7" ? -5 : typed.toDouble();
        const std::string found = value == -5 ? "-5" : "-0.25";
        QCOMPARE(messages.Texts(), std::vector<std::string>{"Pile Stickup Length, PSL must be " +
                                                            range.toStdString() + ", found " +
                                                            found + "."});
        QCOMPARE(messages.Entries[0].Kind, TMessageKind::Error);
        QCOMPARE(stickup->text(), typed);
        // After the refusal, focus is back on the stickup box even though Tab was pressed.
        QCOMPARE(QApplication::focusWidget(), stickup);
        QVERIFY(!d->close());
        QCOMPARE(p.StickupLength, 2.0);

        messages.Clear();
        Type(stickup, "3");
        QVERIFY(messages.Entries.empty());
        CloseDialog(d);
        QCOMPARE(p.StickupLength, 3.0);
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("stickup.qx6d"));
        // AskSaveName is replaced so that Save As writes into the temporary folder without any
        // file dialog.
        main.AskSaveName = [&](const QString&, const QString&) { return data; };
        QVERIFY(Choose(main, "file", "file.saveas"));
        QFile saved(data);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Record 5: perimeter, tip area, OD, ID, E, TL, PSL.
        const QStringList record5 = QString::fromLatin1(saved.readAll()).split('\n')[4].simplified().split(' ');
        QCOMPARE(record5.size(), 7);
        QCOMPARE(record5[6], QStringLiteral("3"));
        QVERIFY(messages.Entries.empty());
    }

    // Opening a dialog does not change whether the project is modified.
    void activationKeepsTheModifiedState_data() {
        // Each of the six menu actions is run once saved and once modified. The menu name is the
        // part before the first dot, for example "options" from "options.control".
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("modified");
        for (bool modified : {false, true})
            for (const char* item : {"data.title", "data.methods", "data.material",
                                     "data.circular", "options.control", "options.extratz"}) {
                const QString action = QString::fromLatin1(item);
                QTest::addRow("%s %s", item, modified ? "modified" : "saved")
                    << action.section('.', 0, 0) << action << modified;
            }
    }
    void activationKeepsTheModifiedState() {
        QFETCH(QString, menu);
        QFETCH(QString, action);
        QFETCH(bool, modified);
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        TProgramData& p = main.Project().Data();
        p.Increment = 0.5;
        p.OuterDiameter = 24;
        p.ExtraTzCurves = 1;
        // The modified flag is forced to the row's value only after the data is set, so the flag
        // reflects the row and not the setup.
        main.Project().SetModified(modified);
        QVERIFY(Choose(main, menu, action));
        QVERIFY(main.WorkArea()->activeSubWindow() != nullptr);
        QCOMPARE(main.Project().Modified(), modified);
        // Brought to the front again, it still changes nothing.
        QVERIFY(Choose(main, menu, action));
        QCOMPARE(main.Project().Modified(), modified);
        QVERIFY(messages.Entries.empty());
    }

    // ---- title, control options, extra t-z depths ---------------------------------

    void theTitleTakesEightyCharacters() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        auto* d = Open<TdlgTitle>(main, "data", "data.title", TDialogKind::Title);
        QVERIFY(d);
        QCOMPARE(d->TitleEdit()->text(), QStringLiteral("New Pile"));
        // 90 characters are typed, and only the first 80 are kept: 50 'a' followed by 30 'b'.
        const QString typed = QString(50, 'a') + QString(40, 'b');
        Type(d->TitleEdit(), typed);
        QCOMPARE(d->TitleEdit()->text(), typed.left(80));
        QTest::keyClick(d->TitleEdit(), Qt::Key_Return); // breaks no line
        Type(d->JobEdit(), "2024-117");
        CloseDialog(d);
        QCOMPARE(main.Project().Data().Title, typed.left(80).toStdString());
        QCOMPARE(main.Project().Data().JobNumber, std::string("2024-117"));
        // The flag is cleared so that Modified() below shows that typing the designer's name
        // alone, before any close, marks the project modified.
        main.Project().SetModified(false);
        // A changed designer's name is asked about when closing too.
        d = Open<TdlgTitle>(main, "data", "data.title", TDialogKind::Title);
        QCOMPARE(d->JobEdit()->text(), QStringLiteral("2024-117"));
        Type(d->DesignerEdit(), "J. Moreno");
        QVERIFY(main.Project().Modified());
        CloseDialog(d);
        QCOMPARE(main.Project().Data().DesignerName, std::string("J. Moreno"));
    }

    void controlOptions() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        // A stored increment of 0 is shown as 1, and closing stores 1.0 even though the box was
        // never edited.
        main.Project().Data().Increment = 0;
        auto* d = Open<TDlgOptions>(main, "options", "options.control",
                                    TDialogKind::ControlOptions);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Control Options"));
        QCOMPARE(d->IncrementEdit()->text(), QStringLiteral("1"));
        QCOMPARE(d->IncrementEdit()->EditLabel()->text(),
                 QStringLiteral("Length of each computation &increment  (ft)"));
        // The typed 2.6 is expected to be stored as the interval 3.
        Type(d->PrintIntervalEdit(), "2.6");
        QString startedAt;
        // AskProgram is replaced, so Browse calls it with the current editor path and gets a fixed
        // path without any file dialog. That path goes into the entry and, on closing, into
        // main.EditorPath().
        d->AskProgram = [&](const QString& current) {
            startedAt = current;
            return QStringLiteral("/usr/bin/mousepad");
        };
        const QString before = main.EditorPath();
        Click(d->BrowseButton());
        QCOMPARE(startedAt, before);
        QCOMPARE(d->EditorEdit()->text(), QStringLiteral("/usr/bin/mousepad"));
        CloseDialog(d);
        QCOMPARE(main.Project().Data().Increment, 1.0);
        QCOMPARE(main.Project().Data().PrintInterval, 3);
        QCOMPARE(main.EditorPath(), QStringLiteral("/usr/bin/mousepad"));
        // An increment of 0 is refused with the range of the value-range table.
        d = Open<TDlgOptions>(main, "options", "options.control", TDialogKind::ControlOptions);
        // An increment of 0 is refused with "greater than 0 ft". The dialog cannot close until 0.5
        // is typed.
        Type(d->IncrementEdit(), "0");
        QCOMPARE(messages.Texts(),
                 std::vector<std::string>{"Length of each computation increment must be "
                                          "greater than 0 ft, found 0."});
        QVERIFY(!d->close());
        Type(d->IncrementEdit(), "0.5");
        CloseDialog(d);
        QCOMPARE(main.Project().Data().Increment, 0.5);
    }

    void extraTzDepths() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        // With ExtraTzCurves at 1, the box opens checked and Edit Depths is enabled. That button
        // opens the t-z depth table's window, which is closed again before the dialog is reopened.
        main.Project().Data().ExtraTzCurves = 1;
        auto* d = Open<TDlgTZPrint>(main, "options", "options.extratz", TDialogKind::ExtraTz);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Option of Printing t-z Curves"));
        QVERIFY(d->PrintBox()->isChecked());
        QVERIFY(d->EditDepthsButton()->isEnabled());
        Click(d->EditDepthsButton());
        QVERIFY(main.Project().TblTZDepth().WindowOpen());
        main.Project().TblTZDepth().CloseWindow();
        d = Open<TDlgTZPrint>(main, "options", "options.extratz", TDialogKind::ExtraTz);
        // Unchecking the box disables Edit Depths, and closing stores 0.
        Click(d->PrintBox());
        QVERIFY(!d->EditDepthsButton()->isEnabled());
        CloseDialog(d);
        QCOMPARE(main.Project().Data().ExtraTzCurves, 0);
        // The menu's aboutToShow is emitted by hand, as when a user opens the menu, before the
        // action's check mark is read.
        emit main.Menu("options")->aboutToShow();
        QVERIFY(!main.Action("options.extratz")->isChecked());
        d = Open<TDlgTZPrint>(main, "options", "options.extratz", TDialogKind::ExtraTz);
        QVERIFY(!d->PrintBox()->isChecked());
        QVERIFY(!d->EditDepthsButton()->isEnabled());
        // Checking the box again enables Edit Depths and stores 1 on closing, so the setting
        // round-trips both ways.
        Click(d->PrintBox());
        QVERIFY(d->EditDepthsButton()->isEnabled());
        CloseDialog(d);
        QCOMPARE(main.Project().Data().ExtraTzCurves, 1);
    }
};

} // namespace quvex

// QTEST_MAIN creates the application and runs each private slot of PileDialogsTest, with _data
// slots feeding their rows. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(quvex::PileDialogsTest)
#include "PileDialogs_test.moc"

// A spreadsheet's rows pasted into the table window and copied out again,
// through the window's keys and clicks.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "MessageService.hpp"
#include "TableEditors.hpp"
#include "TableFixtures.hpp"
#include "TableForm.hpp"
#include "WidgetTests.hpp"

namespace quvex {

using namespace testing_support;

namespace {

TTableForm* Open(TGridTable& table) {
    table.ShowWindow();
    for (QWidget* w : QApplication::allWidgets())
        if (auto* form = qobject_cast<TTableForm*>(w); form != nullptr && form->Table() == &table) {
            QApplication::setActiveWindow(form);
            (void)QTest::qWaitForWindowActive(form);
            return form;
        }
    return nullptr;
}

QPoint CellCentre(const TTableForm& form, int row, int column) {
    return form.Grid()->visualRect(form.Grid()->model()->index(row, column)).center();
}

const char* kFiveLayers = "sand\t10\t2000\t0\t1\t1\n"
                          "clay\t25\t1500\t40000\t0.8\t1\n"
                          "silt\t30\t0\t0\t1\t0.9\n"
                          "clay\t45.5\t0\t60000\t1\t1\n"
                          "sand\t60\t3000\t0\t1\t1\n";

} // namespace

class TablePasteTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TGridTable> sand, clay, silt, D;

private slots:
    void initTestCase() { TTableForm::Install(); }
    void init() {
        sand = TableFromFixture("layer_data_sand.col", 1, "Sand Layer Data");
        clay = TableFromFixture("layer_data_clay.col", 2, "Clay Layer Data");
        silt = TableFromFixture("layer_data_clay.col", 19, "Silt Layer Data");
        D = TableFromFixture("layers_D.col", 100, "Soil Properties");
        D->MaxRows = 40;
    }
    void cleanup() {
        D.reset();
        sand.reset();
        clay.reset();
        silt.reset();
    }

    void ctrlVFillsWholeLayersFromASpreadsheet() {
        TScopedMessageRecorder messages;
        D->SetRowCount(1);
        TTableForm* form = Open(*D);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(kFiveLayers));
        QTest::keyClick(form->CellEditor(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(messages.Entries.empty());
        QCOMPARE(D->RowCount(), 5);
        QCOMPARE(form->Grid()->rowCount(), 5);
        QCOMPARE(form->RowsShown(), 5);
        QCOMPARE(form->Grid()->item(3, 1)->text(), QStringLiteral("45.5"));
        QCOMPARE(form->Grid()->item(1, 4)->text(), QStringLiteral("40000"));
        auto* list = dynamic_cast<TChoiceEditor*>(D->Column(0).EditorOfRow(2));
        QVERIFY(list);
        QCOMPARE(list->currentText(), QStringLiteral("silt"));
        auto* button = dynamic_cast<TSubTableButton*>(D->Column(2).EditorOfRow(1));
        QCOMPARE(button->text(), QStringLiteral("2: Clay Layer Data"));
        QCOMPARE(form->CellEditor()->text(), QStringLiteral("10"));
        QVERIFY(D->IsChanged());
    }

    void aRefusedValueChangesNothingAndSaysWhere() {
        TScopedMessageRecorder messages;
        D->SetRowCount(2);
        D->Cell(1, 1).SetFloat(20);
        D->SetChanged(false);
        TTableForm* form = Open(*D);
        QGuiApplication::clipboard()->setText(QStringLiteral("clay\t5\t0\t0\t1\t1\n"
                                                             "clay\tabc\t0\t0\t1\t1\n"));
        QTest::keyClick(form->CellEditor(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(messages.Entries.size(), size_t{1});
        QCOMPARE(messages.Entries[0].Kind, TMessageKind::Error);
        QVERIFY(QString::fromStdString(messages.Entries[0].Text)
                    .startsWith("The pasted value \"abc\" in row 2, column \"Depth at Bottom of "
                                "each Layer\" was refused:"));
        QCOMPARE(D->RowCount(), 2);
        QCOMPARE(D->Cell(0, 0).AsInteger(), 1);
        QCOMPARE(form->Grid()->item(1, 1)->text(), QStringLiteral("20"));
        QVERIFY(!D->IsChanged());
    }

    void beyondFortyLayersThePasteStopsWithAMessage() {
        TScopedMessageRecorder messages;
        D->SetRowCount(36);
        TTableForm* form = Open(*D);
        QString text;
        for (int i = 0; i < 6; ++i) text += QStringLiteral("clay\t%1\t0\t0\t1\t1\n").arg(200 + i);
        QGuiApplication::clipboard()->setText(text);
        QTest::mouseClick(form->Grid()->viewport(), Qt::LeftButton, {}, CellCentre(*form, 0, 1));
        form->Grid()->scrollToBottom();
        QTest::mouseClick(form->Grid()->viewport(), Qt::LeftButton, {}, CellCentre(*form, 35, 1));
        QCOMPARE(form->CurrentRow(), 35);
        QTest::keyClick(form->CellEditor(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(D->RowCount(), 40);
        QCOMPARE(static_cast<double>(D->Cell(1, 39).AsFloat()), 204.0);
        QCOMPARE(messages.Texts(), std::vector<std::string>{
                                       "The table holds at most 40 rows: 1 pasted rows were "
                                       "left out."});
        QCOMPARE(messages.Entries[0].Kind, TMessageKind::Warning);
        QVERIFY(!form->AddButton()->isEnabled());
    }

    void shiftClickAndCtrlCCopyTheSelectedCells() {
        D->SetRowCount(1);
        TTableForm* form = Open(*D);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(kFiveLayers));
        QTest::keyClick(form->CellEditor(), Qt::Key_V, Qt::ControlModifier);
        // From the cursor (row 1, depth) to row 3, "Max. Side Friction".
        QTest::mouseClick(form->Grid()->viewport(), Qt::LeftButton, {}, CellCentre(*form, 1, 1));
        QTest::mouseClick(form->Grid()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          CellCentre(*form, 3, 3));
        QVERIFY(form->HasCellSelection());
        QTest::keyClick(form->CellEditor(), Qt::Key_C, Qt::ControlModifier);
        // The layer-data buttons between are passed over.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("25\t1500\n30\t0\n45.5\t0\n"));
        // Ctrl+A twice takes the whole table; pasted into a fresh table it
        // gives the same layers.
        QTest::keyClick(form->CellEditor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form->CellEditor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form->CellEditor(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromLatin1(kFiveLayers));
    }

    void aSingleValueIsTypedIntoTheCell() {
        D->SetRowCount(2);
        TTableForm* form = Open(*D);
        QGuiApplication::clipboard()->setText(QStringLiteral("12.5"));
        form->CellEditor()->selectAll();
        QTest::keyClick(form->CellEditor(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form->CellEditor()->text(), QStringLiteral("12.5"));
        QCOMPARE(D->RowCount(), 2);
        QTest::keyClick(form->CellEditor(), Qt::Key_Down);
        QCOMPARE(static_cast<double>(D->Cell(1, 0).AsFloat()), 12.5);
    }
};

} // namespace quvex

QUVEX_WIDGET_TEST(TablePasteTest)
#include "TablePaste_test.moc"

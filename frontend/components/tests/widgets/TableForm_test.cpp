// The table window over the layer tables, driven by clicks and keys.
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "MessageService.hpp"
#include "TableEditors.hpp"
#include "TableFixtures.hpp"
#include "TableForm.hpp"
#include "WidgetTests.hpp"

namespace quvex {

using namespace testing_support;

TTableForm* FormOf(const TGridTable& table) {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* form = qobject_cast<TTableForm*>(w); form != nullptr && form->Table() == &table)
            return form;
    return nullptr;
}

TTableForm* Open(TGridTable& table) {
    table.ShowWindow();
    TTableForm* form = FormOf(table);
    if (form != nullptr) {
        QApplication::setActiveWindow(form);
        (void)QTest::qWaitForWindowActive(form);
    }
    return form;
}

QStringList RowLabels(const TTableForm& form) {
    QStringList labels;
    for (int r = 0; r < form.Grid()->rowCount(); ++r)
        labels << form.Grid()->verticalHeaderItem(r)->text();
    return labels;
}

QPoint CellCentre(const TTableForm& form, int row, int column) {
    return form.Grid()->visualRect(form.Grid()->model()->index(row, column)).center();
}

class TableFormTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TGridTable> sand, clay, silt, D;

private slots:
    void initTestCase() { TTableForm::Install(); }

    // The layer table D (choice, depth, layer data, four floats) and its
    // three layer-data templates.
    void init() {
        sand = TableFromFixture("layer_data_sand.col", 1, "Sand Layer Data");
        clay = TableFromFixture("layer_data_clay.col", 2, "Clay Layer Data");
        silt = TableFromFixture("layer_data_clay.col", 19, "Silt Layer Data");
        for (auto* t : {sand.get(), clay.get(), silt.get()}) {
            t->SetMinRows(2);
            t->MaxRows = 2;
        }
        D = TableFromFixture("layers_D.col", 100, "Soil Properties");
        D->MaxRows = 40;
    }
    void cleanup() {
        D.reset();
        sand.reset();
        clay.reset();
        silt.reset();
    }

    void opensWithCaptionHeadersAndTheFirstTypedCell() {
        D->SetRowCount(3);
        TTableForm* form = Open(*D);
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Soil Properties "));
        QCOMPARE(form->HeaderLines(), 2);
        QCOMPARE(form->Grid()->horizontalHeaderItem(1)->text(),
                 QStringLiteral("Depth at Bottom \nof each Layer (ft)  "));
        QCOMPARE(RowLabels(*form), (QStringList{"1", "2", "3"}));
        // The choice column takes no cursor: it starts in the depth column.
        QCOMPARE(form->CurrentColumn(), 1);
        QVERIFY(form->CellEditor()->isVisible());
        QVERIFY(form->AddButton()->isVisible());
        QVERIFY(!form->CommentLabel()->isVisible());
    }

    void tenRowsShowAndEditorsFollowTheScroll() {
        D->SetRowCount(25);
        TTableForm* form = Open(*D);
        QCOMPARE(form->RowsShown(), 10);
        QCOMPARE(form->Grid()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        TColumn& choice = D->Column(0);
        QCOMPARE(choice.EditorCount(), 10);
        form->Grid()->verticalScrollBar()->setValue(5);
        QCOMPARE(choice.Editor(0)->Row(), 5);
        auto* list = dynamic_cast<QWidget*>(choice.Editor(0));
        QVERIFY(list->isVisible());
        QCOMPARE(list->geometry().topLeft(),
                 form->Grid()->visualRect(form->Grid()->model()->index(5, 0)).topLeft());
        // Every row the window shows fits: the last editor sits inside the viewport.
        auto* last = dynamic_cast<QWidget*>(choice.Editor(9));
        QVERIFY(form->Grid()->viewport()->rect().contains(last->geometry()));

        // Narrowed by the user to a few columns: the list of a column scrolled
        // out of view is hidden.
        form->resize(form->width() / 2, form->height());
        QTest::qWait(20);
        QVERIFY(form->ColumnsShown() < D->VisibleColumnCount());
        form->Grid()->horizontalScrollBar()->setValue(2);
        QVERIFY(!list->isVisible());
    }

    void equalRowLimitsHideTheRowButtons() {
        D->SetRowCount(1);
        TGridTable* layer = D->Cell(2, 0).AsTable();
        TTableForm* form = Open(*layer);
        QVERIFY(form);
        QVERIFY(!form->AddButton()->isVisible());
        QVERIFY(!form->InsertButton()->isVisible());
        QVERIFY(!form->DeleteButton()->isVisible());
        QCOMPARE(form->windowTitle(), QStringLiteral("Sand Layer Data  1"));
    }

    void aRefusedEntryKeepsTheCursor() {
        TScopedMessageRecorder messages;
        D->SetRowCount(3);
        TTableForm* form = Open(*D);
        QTest::keyClicks(form->CellEditor(), "abc");
        QTest::keyClick(form->CellEditor(), Qt::Key_Down);
        QCOMPARE(messages.Texts(), std::vector<std::string>{
                                       "Entry could not be evaluated:\rinvalid character(s) in "
                                       "expression"});
        QCOMPARE(form->CurrentRow(), 0);
        QCOMPARE(form->CurrentColumn(), 1);
        QCOMPARE(QApplication::focusWidget(), form->CellEditor());
        // Closing is refused while the entry stands, and says why again.
        QVERIFY(!form->close());
        QVERIFY(D->WindowOpen());
        QCOMPARE(messages.Entries.size(), size_t{2});
        QCOMPARE(messages.Entries[1].Text, messages.Entries[0].Text);
        // Corrected, the entry is stored and the cursor moves on.
        form->CellEditor()->selectAll();
        QTest::keyClicks(form->CellEditor(), "2*3");
        QTest::keyClick(form->CellEditor(), Qt::Key_Down);
        QCOMPARE(static_cast<double>(D->Cell(1, 0).AsFloat()), 6.0);
        QCOMPARE(form->Grid()->item(0, 1)->text(), QStringLiteral("6"));
        QCOMPARE(form->CurrentRow(), 1);
        QCOMPARE(messages.Entries.size(), size_t{2});
    }

    void passingThroughACellChangesNothing() {
        D->SetRowCount(3);
        D->Cell(1, 0).SetFloat(1.0L / 3.0L); // more digits than a cell shows
        D->SetChanged(false);
        TTableForm* form = Open(*D);
        QTest::keyClick(form->CellEditor(), Qt::Key_Down);
        QTest::keyClick(form->CellEditor(), Qt::Key_Up);
        QTest::keyClick(form->CellEditor(), Qt::Key_Down);
        QVERIFY(!D->IsChanged());
        QCOMPARE(D->Cell(1, 0).AsFloat(), 1.0L / 3.0L);
    }

    void enterMovesDownThenToTheNextColumn() {
        D->SetRowCount(2);
        TTableForm* form = Open(*D);
        QCOMPARE(form->CurrentColumn(), 1);
        QTest::keyClick(form->CellEditor(), Qt::Key_Return);
        QCOMPARE(form->CurrentRow(), 1);
        // From the last row to the top of the next column that takes typing
        // (the layer-data buttons are passed over).
        QTest::keyClick(form->CellEditor(), Qt::Key_Return);
        QCOMPARE(form->CurrentRow(), 0);
        QCOMPARE(form->CurrentColumn(), 3);
    }

    void deletingTheMiddleRowRenumbers() {
        D->SetRowCount(3);
        for (int r = 0; r < 3; ++r)
            D->Cell(3, r).SetFloat(100 * (r + 1));
        TTableForm* form = Open(*D);
        QTest::mouseClick(form->Grid()->viewport(), Qt::LeftButton, {}, CellCentre(*form, 1, 3));
        QCOMPARE(form->CurrentRow(), 1);
        QTest::mouseClick(form->DeleteButton(), Qt::LeftButton);
        QCOMPARE(D->RowCount(), 2);
        QCOMPARE(RowLabels(*form), (QStringList{"1", "2"}));
        QCOMPARE(form->Grid()->item(1, 3)->text(), QStringLiteral("300"));
        QVERIFY(D->IsChanged());
    }

    void rowButtonsFollowTheLimits() {
        D->SetRowCount(2);
        D->MaxRows = 3;
        TTableForm* form = Open(*D);
        QVERIFY(form->DeleteButton()->isEnabled()); // 2 rows above the minimum of 1
        QTest::mouseClick(form->AddButton(), Qt::LeftButton);
        QCOMPARE(D->RowCount(), 3);
        QCOMPARE(form->RowsShown(), 3);
        QVERIFY(!form->AddButton()->isEnabled());
        QVERIFY(!form->InsertButton()->isEnabled());
        QVERIFY(form->DeleteButton()->isEnabled());
        QTest::mouseClick(form->Grid()->viewport(), Qt::LeftButton, {}, CellCentre(*form, 2, 1));
        QTest::mouseClick(form->DeleteButton(), Qt::LeftButton);
        QVERIFY(form->AddButton()->isEnabled());
        // Insert before the second layer (clay): a fresh sand layer there.
        D->Cell(0, 1).SetInteger(2);
        QTest::mouseClick(form->Grid()->viewport(), Qt::LeftButton, {}, CellCentre(*form, 1, 1));
        QTest::mouseClick(form->InsertButton(), Qt::LeftButton);
        QCOMPARE(D->RowCount(), 3);
        QCOMPARE(D->Cell(0, 1).AsInteger(), 1);
        QCOMPARE(D->Cell(0, 2).AsInteger(), 2);
        QCOMPARE(D->Cell(2, 2).AsTable()->Caption, std::string("Clay Layer Data"));
        QCOMPARE(D->Cell(2, 2).AsTable()->InstanceName(), std::string(" 3"));
        // One row left: Delete is disabled at the minimum.
        QTest::mouseClick(form->DeleteButton(), Qt::LeftButton);
        QTest::mouseClick(form->DeleteButton(), Qt::LeftButton);
        QCOMPARE(D->RowCount(), 1);
        QVERIFY(!form->DeleteButton()->isEnabled());
    }

    void choiceCellsOfferTheirChoicesOnly() {
        D->SetRowCount(2);
        TTableForm* form = Open(*D);
        auto* list = dynamic_cast<TChoiceEditor*>(D->Column(0).EditorOfRow(1));
        QVERIFY(list);
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->itemText(2), QStringLiteral("silt"));
        QVERIFY(!list->isEditable());
        // A click on the cell itself does not select it.
        QTest::mouseClick(form->Grid()->viewport(), Qt::LeftButton, {}, CellCentre(*form, 1, 0));
        QCOMPARE(form->CurrentColumn(), 1);
        // Picking "clay" stores 2 and gives the row a clay layer.
        list->setFocus(Qt::OtherFocusReason);
        QCOMPARE(form->CurrentRow(), 1);
        QCOMPARE(form->CurrentColumn(), 0);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(D->Cell(0, 1).AsInteger(), 2);
        auto* button = dynamic_cast<TSubTableButton*>(D->Column(2).EditorOfRow(1));
        QCOMPARE(button->text(), QStringLiteral("2: Clay Layer Data"));
        QVERIFY(D->IsChanged());
    }

    void aSubTableButtonOpensTheLayerTable() {
        D->SetRowCount(2);
        TTableForm* form = Open(*D);
        auto* button = dynamic_cast<TSubTableButton*>(D->Column(2).EditorOfRow(0));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("1: Sand Layer Data"));
        QVERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        TGridTable* layer = D->Cell(2, 0).AsTable();
        QVERIFY(layer->WindowOpen());
        TTableForm* sub = FormOf(*layer);
        QVERIFY(sub && sub->isVisible());
        QCOMPARE(sub->windowTitle(), QStringLiteral("Sand Layer Data  1"));
        // Closing the layer table's window closes the layer's too.
        D->CloseWindow();
        QVERIFY(!layer->WindowOpen());
        QVERIFY(form == nullptr || FormOf(*D) == nullptr);
    }

    void aModalWindowOpensItsSubTablesModally() {
        D->SetRowCount(1);
        bool outerModal = false, innerModal = false, innerShown = false;
        QTimer::singleShot(0, [&] {
            TTableForm* outer = FormOf(*D);
            if (outer == nullptr) return;
            outerModal = outer->windowModality() == Qt::ApplicationModal;
            auto* button = dynamic_cast<TSubTableButton*>(D->Column(2).EditorOfRow(0));
            QTimer::singleShot(0, [&] {
                TTableForm* inner = FormOf(*D->Cell(2, 0).AsTable());
                if (inner == nullptr) return;
                innerShown = inner->isVisible();
                innerModal = inner->windowModality() == Qt::ApplicationModal;
                inner->close();
            });
            QTest::mouseClick(button, Qt::LeftButton); // returns when the layer window closes
            outer->close();
        });
        D->ShowWindowModal(); // returns when the window closes
        QVERIFY(outerModal);
        QVERIFY(innerShown);
        QVERIFY(innerModal);
        QCoreApplication::processEvents();
        QVERIFY(!D->WindowOpen());
        QVERIFY(!D->Cell(2, 0).AsTable()->WindowOpen());
    }

    void aWindowInAWorkAreaSizesItsFrame() {
        QMdiArea area;
        area.resize(1200, 800);
        area.show();
        TTableForm::Install([&area](TTableForm& form) { area.addSubWindow(&form); });
        D->SetRowCount(3);
        D->ShowWindow();
        TTableForm* form = FormOf(*D);
        QVERIFY(form);
        auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        QVERIFY(frame);
        QCoreApplication::processEvents();
        // The frame holds the grid, the buttons and the margins exactly.
        const int m = form->logicalDpiX() / 20;
        QCOMPARE(form->height(), form->AddButton()->geometry().bottom() + 1 + m);
        QCOMPARE(form->width(), form->Grid()->geometry().right() + 1 + m);
        QVERIFY(frame->width() > form->width());
        // Dragged down by the user, it snaps to whole rows (all three show: no bar).
        frame->resize(frame->width(), frame->height() + 37);
        QTest::qWait(20);
        QCOMPARE(form->height(), form->AddButton()->geometry().bottom() + 1 + m);
        D->CloseWindow();
        TTableForm::Install();
    }

    void commentAndPictureStackUnderTheButtons() {
        QTemporaryDir dir;
        QImage picture(120, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        const QString path = dir.filePath("help.png");
        QVERIFY(picture.save(path));
        D->SetRowCount(2);
        D->HelpPicture = path.toStdString();
        TTableForm* form = Open(*D);
        const int m = form->logicalDpiX() / 20;
        const int buttonsBottom = form->AddButton()->geometry().bottom() + 1;
        QCOMPARE(form->HelpImage()->y(), buttonsBottom + m); // no comment line
        QCOMPARE(form->height(), form->HelpImage()->geometry().bottom() + 1 + m);
        D->CloseWindow();

        D->Comments = "Depths are measured\rfrom the mudline.";
        form = Open(*D);
        QVERIFY(form->CommentLabel()->isVisible());
        QCOMPARE(form->CommentLabel()->text(), QStringLiteral("Depths are measured\nfrom the mudline."));
        QCOMPARE(form->CommentLabel()->y(), buttonsBottom + m);
        QCOMPARE(form->HelpImage()->y(), form->CommentLabel()->geometry().bottom() + 1 + m);
    }

    void userDragSnapsToWholeRows() {
        D->SetRowCount(25);
        TTableForm* form = Open(*D);
        const TTableMetrics m = form->Metrics();
        const int tenRows = form->height();
        form->resize(form->width(), tenRows - 3 * m.RowPitch - m.RowPitch / 2);
        QTest::qWait(20);
        QCOMPARE(form->RowsShown(), 6); // 3.5 rows less: six whole rows
        QCOMPARE(form->height(), tenRows - 4 * m.RowPitch);
    }
};

} // namespace quvex

QUVEX_WIDGET_TEST(TableFormTest)
#include "TableForm_test.moc"

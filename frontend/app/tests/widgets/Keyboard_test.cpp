// The keyboard in every menu and dialog, offscreen: no two items of a menu
// (or controls of a dialog) share an access key, no dialog's key is one the
// main menu takes, and Tab walks each dialog in the order of its layout,
// never stopping in a box that only shows a value.
#include <QAbstractButton>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>

#include "Caption.hpp"
#include "ChangeActiveLines.hpp"
#include "ChangeLineNames.hpp"
#include "DataEdit.hpp"
#include "DialogDriving.hpp"
#include "Dialogs.hpp"
#include "Main.hpp"
#include "MessageService.hpp"
#include "PlotForm.hpp"
#include "SaveAttb.hpp"
#include "SoilLayers.hpp"
#include "StartPanel.hpp"
#include "soils.hpp"

namespace quvex {
namespace {

// The access key of a caption ("Soi&l" gives 'L'), or a null character.
QChar AccessKey(QString text) {
    text.replace(QStringLiteral("&&"), QString());
    const qsizetype at = text.indexOf(QChar('&'));
    return at >= 0 && at + 1 < text.size() ? text[at + 1].toUpper() : QChar();
}

// Keys used more than once among `captions`, as "K: first / second".
QStringList Clashes(const QStringList& captions) {
    std::map<QChar, QString> seen;
    QStringList clashes;
    for (const QString& caption : captions) {
        const QChar key = AccessKey(caption);
        if (key.isNull()) continue;
        auto [it, fresh] = seen.emplace(key, caption);
        if (!fresh) clashes << QString(key) + ": " + it->second + " / " + caption;
    }
    return clashes;
}

// The clashes of a menu and of each of its submenus, named by the menu.
QStringList MenuClashes(QMenu* menu) {
    emit menu->aboutToShow();
    QStringList captions, clashes;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        captions << a->text();
        if (a->menu() != nullptr) clashes << MenuClashes(a->menu());
    }
    for (const QString& c : Clashes(captions)) clashes << menu->title() + " \u25b8 " + c;
    return clashes;
}

QStringList BarCaptions(QMenuBar* bar) {
    QStringList captions;
    for (QAction* a : bar->actions()) captions << a->text();
    return captions;
}

// The captions with access keys a dialog shows.
QStringList DialogCaptions(QWidget* dialog) {
    QStringList captions;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(dialog)) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) captions << b->text();
        else if (auto* l = qobject_cast<QLabel*>(w)) captions << l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w)) captions << g->title();
        else if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i) captions << t->tabText(i);
    }
    return captions;
}

// A dialog's clashes among its own keys and with the main menu's titles,
// which the data windows hand to the menu.
QStringList DialogClashes(QWidget* dialog, const QStringList& menuTitles) {
    QStringList clashes = Clashes(DialogCaptions(dialog));
    for (const QString& c : Clashes(menuTitles + DialogCaptions(dialog)))
        if (!clashes.contains(c) && !Clashes(menuTitles).contains(c))
            clashes << QStringLiteral("with the menu bar ") + c;
    return clashes;
}

bool Tabbable(QWidget* w, QWidget* dialog) {
    return (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(dialog) && w->isEnabled();
}

// The widgets that take Tab, in the order the layouts place them: a grid
// row by row, a box item by item, a tab widget's bar before its page.
void LayoutOrder(QLayout* layout, QWidget* dialog, QList<QWidget*>& out);
void WidgetOrder(QWidget* w, QWidget* dialog, QList<QWidget*>& out) {
    if (!w->isVisibleTo(dialog)) return;
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        if (Tabbable(tabs->tabBar(), dialog)) out << tabs->tabBar();
        if (tabs->currentWidget() != nullptr) WidgetOrder(tabs->currentWidget(), dialog, out);
        return;
    }
    if (w->layout() != nullptr) {
        if (Tabbable(w, dialog) && w != dialog) out << w; // a checkable group box
        LayoutOrder(w->layout(), dialog, out);
        return;
    }
    if (Tabbable(w, dialog)) {
        out << w;
        return;
    }
    // Widgets placed without a layout (a table's cell widgets) in reading
    // order: by row, then from left to right.
    QList<QWidget*> placed;
    for (QWidget* child : w->findChildren<QWidget*>())
        if (Tabbable(child, dialog)) placed << child;
    auto at = [dialog](QWidget* c) { return c->mapTo(dialog, QPoint(0, c->height() / 2)); };
    std::stable_sort(placed.begin(), placed.end(), [&](QWidget* a, QWidget* b) {
        const QPoint pa = at(a), pb = at(b);
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    out << placed;
}
void LayoutOrder(QLayout* layout, QWidget* dialog, QList<QWidget*>& out) {
    struct TPlaced {
        int Row, Column, Index;
        QLayoutItem* Item;
    };
    std::vector<TPlaced> items;
    auto* grid = qobject_cast<QGridLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        int row = 0, column = i, rowSpan = 0, columnSpan = 0;
        if (grid != nullptr) grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        items.push_back({row, column, i, layout->itemAt(i)});
    }
    std::stable_sort(items.begin(), items.end(), [](const TPlaced& a, const TPlaced& b) {
        return a.Row != b.Row ? a.Row < b.Row : a.Column < b.Column;
    });
    if (auto* box = qobject_cast<QBoxLayout*>(layout);
        box && (box->direction() == QBoxLayout::RightToLeft ||
                box->direction() == QBoxLayout::BottomToTop))
        std::reverse(items.begin(), items.end());
    for (const TPlaced& p : items) {
        if (p.Item->widget() != nullptr) WidgetOrder(p.Item->widget(), dialog, out);
        else if (p.Item->layout() != nullptr) LayoutOrder(p.Item->layout(), dialog, out);
    }
}

// The widgets Tab visits from the first of the layout, until it comes back
// or leaves the dialog.
QList<QWidget*> TabWalk(QWidget* dialog, QWidget* first) {
    QList<QWidget*> walk;
    first->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    for (int i = 0; i < 80; ++i) {
        QWidget* at = QApplication::focusWidget();
        if (at == nullptr || !dialog->isAncestorOf(at) || walk.contains(at)) break;
        walk << at;
        QTest::keyClick(at, Qt::Key_Tab);
    }
    return walk;
}

QString Name(QWidget* w) {
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
    else if (auto* e = qobject_cast<QLineEdit*>(w)) text = e->text();
    return QStringLiteral("%1 \"%2\" at %3,%4")
        .arg(QString::fromLatin1(w->metaObject()->className()), text)
        .arg(w->mapTo(w->window(), QPoint()).x())
        .arg(w->mapTo(w->window(), QPoint()).y());
}

// Problems of a dialog's Tab order: a widget visited out of the layout's
// order, or a read-only box visited at all.
QStringList TabProblems(QWidget* dialog) {
    QList<QWidget*> order;
    LayoutOrder(dialog->layout(), dialog, order);
    if (order.isEmpty()) return {QStringLiteral("nothing takes Tab")};
    const QList<QWidget*> walk = TabWalk(dialog, order.first());
    QStringList problems;
    if (qEnvironmentVariableIsSet("QUVEX_SHOW_TABS")) {
        for (QWidget* w : walk) qInfo("  tab %s", qPrintable(Name(w)));
        qInfo("  (%d in layout order)", int(order.size()));
    }
    qsizetype last = -1;
    for (QWidget* w : walk) {
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly())
            problems << "Tab stops in the read-only " + Name(w);
        const qsizetype at = order.indexOf(w);
        if (at < 0) continue;
        if (at < last) problems << "Tab goes back to " + Name(w) + " after " + Name(order[last]);
        last = std::max(last, at);
    }
    return problems;
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QSettings(QStringLiteral("Orvane"), QStringLiteral("QUVEX")).clear();
        RegisterDataDialogs();
    }

    void noTwoItemsOfAMenuShareAnAccessKey() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        QStringList clashes = Clashes(BarCaptions(main.menuBar()));
        for (QAction* a : main.menuBar()->actions()) clashes << MenuClashes(a->menu());
        // The start panel shares the window with the menu bar.
        main.ShowStartPanel();
        clashes << Clashes(BarCaptions(main.menuBar()) + DialogCaptions(main.StartPanel()));
        // A graph's own menu bar: its keys, and none the main menu bar takes.
        QTemporaryDir dir;
        const QString pile = dir.filePath("keys.qx6d");
        QFile::copy(QStringLiteral(QUVEX_EXAMPLES) + "/steel-pipe-sand-clay.qx6d", pile);
        QVERIFY(main.OpenFile(pile, true));
        QVERIFY(Choose(main, "computation", "run"));
        QVERIFY(Choose(main, "graphics", "graph.3"));
        auto* form = qobject_cast<TPlotForm*>(main.WorkArea()->activeSubWindow()->widget());
        QVERIFY(form);
        clashes << Clashes(BarCaptions(main.menuBar()) + BarCaptions(form->MenuBar()));
        clashes << MenuClashes(form->PlotMenu());
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join('\n')));
    }

    void everyDialogHasItsOwnKeysAndTabsInLayoutOrder() {
        TScopedMessageRecorder messages;
        TMainForm main;
        main.resize(1200, 900);
        QVERIFY(ShowActive(main));
        const QStringList menuTitles = BarCaptions(main.menuBar());
        // Counts a CPT file can have, so that Tab may leave each box.
        main.Project().Data().CptDataLines = 10;
        main.Project().Data().CptColumns = 2;
        QStringList problems;
        auto check = [&](QWidget* dialog, const QString& name) {
            for (const QString& c : DialogClashes(dialog, menuTitles)) problems << name + ": " + c;
            for (const QString& p : TabProblems(dialog)) problems << name + ": " + p;
        };
        const std::pair<TDialogKind, const char*> kinds[] = {
            {TDialogKind::Title, "title"},
            {TDialogKind::Methods, "methods"},
            {TDialogKind::Material, "material"},
            {TDialogKind::CircularSection, "circular section"},
            {TDialogKind::NoncircularSection, "noncircular section"},
            {TDialogKind::SoilLayers, "soil layers"},
            {TDialogKind::Cpt, "CPT data"},
            {TDialogKind::ControlOptions, "control options"},
            {TDialogKind::ExtraTz, "extra t-z depths"},
        };
        for (const auto& [kind, name] : kinds) {
            TDataDialog* dialog = main.ShowDialog(kind);
            QVERIFY2(dialog, name);
            dialog->parentWidget()->adjustSize();
            QTest::qWait(20);
            if (auto* tabs = dialog->findChild<QTabWidget*>()) {
                for (int page = 0; page < tabs->count(); ++page) {
                    tabs->setCurrentIndex(page);
                    check(dialog, QString(name) + " page " + QString::number(page + 1));
                }
            } else {
                check(dialog, name);
            }
            main.CloseChildren();
        }
        // A layer's properties, for sand and for clay.
        auto* layers = qobject_cast<TDlgSoilLayers*>(main.ShowDialog(TDialogKind::SoilLayers));
        QVERIFY(layers);
        Click(layers->AddButton());
        for (int row : {0, 1}) {
            if (row == 1) {
                layers->SoilTypeBox(1)->setCurrentIndex(layers->SoilTypeBox(1)->findText("Clay"));
                emit layers->SoilTypeBox(1)->activated(layers->SoilTypeBox(1)->currentIndex());
            }
            layers->OnPropertyDialogShown = [&](TDlgSoils& d) {
                check(&d, QStringLiteral("layer %1").arg(row + 1));
                d.QDialog::done(QDialog::Rejected);
            };
            Click(layers->EditButton(row));
        }
        layers->OnPropertyDialogShown = nullptr;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The graph windows' own dialogs.
    void noTwoControlsOfAGraphDialogShareAnAccessKey() {
        std::vector<std::string> names{"API", "FHWA"}, flags{"1", "1"};
        TfrmGraphCaption caption;
        TfrmLineNames legend(names);
        TfrmActiveLines active(names, flags);
        TdlgFormat format;
        QStringList clashes;
        for (QWidget* dialog : std::initializer_list<QWidget*>{&caption, &legend, &active, &format})
            for (const QString& c : Clashes(DialogCaptions(dialog)))
                clashes << dialog->windowTitle() + ": " + c;
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join('\n')));
    }

    // Values typed one after the other with Tab between land in the boxes
    // shown one after the other, past the choice of angle or blow counts.
    void valuesTypedDownASandLayerLandInOrder() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        auto* layers = qobject_cast<TDlgSoilLayers*>(main.ShowDialog(TDialogKind::SoilLayers));
        QVERIFY(layers);
        QStringList landed;
        layers->OnPropertyDialogShown = [&](TDlgSoils& d) {
            if (!d.AngleChoice(stSand)->isChecked()) Click(d.AngleChoice(stSand));
            QApplication::setActiveWindow(&d);
            QTest::qWaitForWindowActive(&d);
            QTest::mouseClick(d.Entry(stSand, 0, 0), Qt::LeftButton);
            for (const char* value : {"60", "61", "32", "34", "0.8"}) {
                QWidget* box = QApplication::focusWidget();
                if (box == nullptr) break;
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(box, value);
                QTest::keyClick(box, Qt::Key_Tab);
            }
            for (auto [column, point] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}, {3, 0}})
                landed << d.Entry(stSand, column, point)->text();
            d.QDialog::done(QDialog::Rejected);
        };
        Click(layers->EditButton(0));
        layers->OnPropertyDialogShown = nullptr;
        QCOMPARE(landed, (QStringList{"60", "61", "32", "34", "0.8"}));
    }
};

} // namespace quvex

QTEST_MAIN(quvex::KeyboardTest)
#include "Keyboard_test.moc"

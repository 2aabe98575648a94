#include "DialogDriving.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "Main.hpp"

namespace quvex {

bool ShowActive(TMainForm& main) {
    main.show();
    QApplication::setActiveWindow(&main);
    return QTest::qWaitForWindowActive(&main);
}

bool Choose(TMainForm& main, const QString& menu, const QString& action) {
    emit main.Menu(menu)->aboutToShow();
    QAction* a = main.Action(action);
    if (a == nullptr || !a->isEnabled()) return false;
    a->trigger();
    QCoreApplication::processEvents();
    return true;
}

bool Enabled(TMainForm& main, const QString& menu, const QString& action) {
    emit main.Menu(menu)->aboutToShow();
    return main.Action(action)->isEnabled();
}

void Type(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    // A click in a window that is not yet the active one may leave the focus
    // where it was; the user's click gives it to the box.
    if (!box->hasFocus()) box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

void Click(QAbstractButton* button) {
    // A radio button or check box takes clicks on its mark and its text
    // only, which need not reach the middle of a stretched button.
    if (qobject_cast<QRadioButton*>(button) != nullptr || qobject_cast<QCheckBox*>(button) != nullptr)
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

void Pick(QComboBox* box, int index) {
    box->showPopup();
    QAbstractItemView* list = box->view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    const QRect item = list->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QTRY_VERIFY(!list->window()->isVisible());
    QCOMPARE(box->currentIndex(), index);
}

void ClickTab(QTabWidget* pages, int index) {
    QTabBar* bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

QStringList CapacityTable(const QString& report, const QString& banner) {
    const qsizetype at = report.indexOf(banner);
    if (at < 0) return {};
    const qsizetype end = report.indexOf(QStringLiteral("NOTES:"), at);
    QStringList rows;
    static const QRegularExpression kRow(QStringLiteral("^\\s+\\d+\\.\\d\\d\\s+-?\\d"));
    for (const QString& line : report.mid(at, end - at).split('\n'))
        if (kRow.match(line).hasMatch()) rows << line.trimmed();
    return rows;
}

} // namespace quvex

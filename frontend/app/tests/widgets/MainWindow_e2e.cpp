// End to end on a real X server: the desktop program's main window opens an
// example, runs it through the Computation menu, opens two result graphs
// through the Graphics menu (keyboard, as a user would) and the picture of
// the whole window is written for review.
//
//   MainWindow_e2e EXAMPLE.qx6d SCREENSHOT.png
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include "Dialogs.hpp"
#include "Main.hpp"
#include "MessageService.hpp"
#include "PlotForm.hpp"
#include "PlotRules.hpp"
#include "QtMessages.hpp"
#include "ScreenGrab.hpp"
#include "RunAnalysis.hpp"

namespace {

int Fail(const char* what) {
    std::fprintf(stderr, "main-window end to end: %s\n", what);
    return 1;
}

// Opens a menu with its Alt access key and picks the item with its own key.
void ChooseByKeys(QWidget& window, Qt::Key menuKey, Qt::Key itemKey) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    QTest::keyClick(target, menuKey, Qt::AltModifier);
    QTest::qWait(150);
    QWidget* popup = QApplication::activePopupWidget();
    if (popup == nullptr) {
        std::fprintf(stderr, "no menu opened (active window %p, focus %p)\n",
                     static_cast<void*>(QApplication::activeWindow()),
                     static_cast<void*>(QApplication::focusWidget()));
        return;
    }
    QTest::keyClick(popup, itemKey);
    QTest::qWait(150);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    quvex::InstallFontSubstitutes();
    quvex::RegisterDataDialogs();
    if (argc < 3) return Fail("usage: MainWindow_e2e EXAMPLE.qx6d SCREENSHOT.png");
    quvex::TScopedMessageRecorder messages; // the completion message is recorded, not shown

    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("pile.qx6d"));
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), data)) return Fail("cannot copy the example");

    quvex::TMainForm main;
    main.resize(1200, 850);
    main.move(0, 0);
    main.show();
    if (!QTest::qWaitForWindowExposed(&main)) return Fail("the window was not shown");
    // Without a window manager nothing activates the window: do it as one would.
    main.activateWindow();
    QApplication::setActiveWindow(&main);
    QTest::qWait(200);
    main.HandleCommandLine(data);

    ChooseByKeys(main, Qt::Key_C, Qt::Key_R); // &Computation, &Run Analysis
    for (int wait = 0; wait < 50 && messages.Entries.empty(); ++wait)
        QTest::qWait(100);
    if (messages.Texts() != std::vector<std::string>{quvex::kMsgCompleted}) {
        for (const std::string& t : messages.Texts())
            std::fprintf(stderr, "message: %s\n", t.c_str());
        return Fail("the run did not complete");
    }
    for (const char* made : {"pile.qx6o", "pile.qx6p", "pile.gwi"})
        if (!QFileInfo(dir.filePath(made)).size()) return Fail(made);
    if (!main.ResultsLoaded()) return Fail("no results loaded");

    ChooseByKeys(main, Qt::Key_G, Qt::Key_C); // &Graphics, Total &Capacity vs Depth
    ChooseByKeys(main, Qt::Key_G, Qt::Key_A); // &Graphics, &Axial Load vs Settlement
    // The elevation view the project opened with, and the two graphs.
    if (main.WorkArea()->subWindowList().size() != 3) return Fail("the two graphs did not open");
    main.WorkArea()->tileSubWindows();
    QTest::qWait(400);
    // Each graph's legend stands inside its plot where it hides no curve
    // point and crosses no line (the examples leave such a corner free).
    int graphs = 0;
    for (QMdiSubWindow* sub : main.WorkArea()->subWindowList()) {
        auto* form = qobject_cast<quvex::TPlotForm*>(sub->widget());
        if (form == nullptr) continue; // the elevation view
        ++graphs;
        const QRect box = form->Legend()->geometry();
        const quvex::plot::TRect r{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
        const quvex::plot::TRect& p = form->Layout().Plot;
        if (r.Left < p.Left || r.Right > p.Right || r.Top < p.Top || r.Bottom > p.Bottom)
            return Fail("a legend stands outside its plot");
        const quvex::plot::TTransform t{form->Layout().A, form->Extents(), form->Owner()->XOnTop};
        if (quvex::plot::LegendCover(r, quvex::plot::PixelCurves(*form->Owner(), t)) != 0)
            return Fail("a legend hides part of a curve");
    }
    if (graphs != 2) return Fail("the two graphs are not plot windows");

    const QString path = QString::fromLocal8Bit(argv[2]);
    if (!quvex::GrabWidget(main, path)) return Fail("no picture of the window");
    main.Project().SetModified(false);
    return 0;
}

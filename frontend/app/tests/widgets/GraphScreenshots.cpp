// Pictures for review on a real X server: every result graph window and the
// elevation view of each bundled example, after a run through the Graphics
// menu.  Each window is grabbed into the screenshots folder; a window that is
// blank, titled wrongly or smaller than a readable size fails the test.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include "Dialogs.hpp"
#include "Main.hpp"
#include "MessageService.hpp"
#include "PileSide.hpp"
#include "PlotForm.hpp"
#include "QtMessages.hpp"
#include "ResultGraphs.hpp"
#include "ScreenGrab.hpp"

namespace {

int Fail(const QString& what) {
    std::fprintf(stderr, "graph screenshots: %s\n", qPrintable(what));
    return 1;
}

// One example: run it, open each graph it has and the elevation view, grab them.
int ShootExample(const QString& example, const QString& folder) {
    QTemporaryDir dir;
    const QString name = QFileInfo(example).completeBaseName();
    const QString data = dir.filePath(name + ".qx6d");
    QFile::copy(example, data);
    const QString cpt = example.left(example.size() - 5) + ".cpt";
    if (QFile::exists(cpt)) QFile::copy(cpt, dir.filePath(name + ".cpt"));

    quvex::TMainForm main;
    main.resize(1000, 720);
    main.show();
    if (!QTest::qWaitForWindowExposed(&main)) return Fail("the window was not shown");
    main.HandleCommandLine(data);
    emit main.Menu(QStringLiteral("computation"))->aboutToShow();
    main.Action(QStringLiteral("run"))->trigger();
    if (!main.ResultsLoaded()) return Fail(name + ": no results");
    for (const quvex::TGraphInfo& g : quvex::ResultGraphs()) {
        emit main.Menu(QStringLiteral("graphics"))->aboutToShow();
        QAction* item = main.Action(QStringLiteral("graph.%1").arg(g.Graph));
        if (!item->isEnabled()) continue; // not computed for this project
        item->trigger();
        QTest::qWait(150);
        QMdiSubWindow* sub = main.WorkArea()->activeSubWindow();
        if (sub == nullptr || sub->windowTitle() != QString::fromUtf8(g.Caption))
            return Fail(name + ": " + g.Name + " is not the active window by its title");
        sub->showNormal();
        sub->resize(800, 560);
        QTest::qWait(150);
        if (!quvex::GrabWidget(*sub, folder + "/graph-" + name + "-" + g.Name + ".png"))
            return Fail(name + ": " + g.Name + " gave no picture");
        sub->close();
    }
    main.ShowSideView();
    QTest::qWait(150);
    auto* view = main.findChild<quvex::TDlgSideView*>();
    if (view == nullptr || view->Failed()) return Fail(name + ": no elevation view");
    view->parentWidget()->resize(460, 620);
    QTest::qWait(150);
    if (!quvex::GrabWidget(*view->parentWidget(), folder + "/elevation-" + name + ".png"))
        return Fail(name + ": the elevation view gave no picture");
    main.Project().SetModified(false);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    quvex::InstallFontSubstitutes();
    quvex::RegisterDataDialogs();
    if (argc < 3) return Fail("usage: GraphScreenshots EXAMPLES-FOLDER SCREENSHOTS-FOLDER");
    quvex::TScopedMessageRecorder messages; // the completion messages are recorded, not shown
    const QString examples = QString::fromLocal8Bit(argv[1]),
                  folder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(folder);
    for (const char* e : {"steel-pipe-sand-clay", "offshore-pipe-cpt", "timber-tapered-fhwa"})
        if (int status = ShootExample(examples + "/" + e + ".qx6d", folder)) return status;
    return 0;
}

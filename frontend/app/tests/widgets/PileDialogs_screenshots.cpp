// Opens each pile, method and option dialog once in the main window on a
// real display and grabs it from the screen:
//
//   pile-dialogs-screenshots FOLDER
//
// writes FOLDER/dialog-<name>.png.  Exit status 1 when a picture cannot be
// written, is smaller than its window or is blank.
#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>
#include <functional>

#include "Dialogs.hpp"
#include "Main.hpp"
#include "QtMessages.hpp"
#include "ScreenGrab.hpp"
#include "compmeth.hpp"

namespace {

using namespace quvex;

void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: pile-dialogs-screenshots FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    InstallDesktopServices();
    RegisterPileDialogs();

    TMainForm main;
    main.resize(1200, 900);
    main.move(0, 0);
    main.show();
    main.activateWindow();
    Wait(300);

    // A plausible project: a steel pipe with diameters, in English units.
    TProgramData& p = main.Project().Data();
    p.OuterDiameter = 24;
    p.InnerDiameter = 23;
    p.TotalLength = 80;
    p.ElasticModulus = 29000000;

    struct TShot {
        const char* name;
        TDialogKind kind;
        std::function<void(TDataDialog*)> prepare;
    };
    const TShot shots[] = {
        {"title", TDialogKind::Title, {}},
        {"methods-settlement", TDialogKind::Methods, {}},
        {"methods-capacity", TDialogKind::Methods,
         [](TDataDialog* d) { static_cast<TfrmWaterDepth*>(d)->Pages()->setCurrentIndex(1); }},
        {"material", TDialogKind::Material, {}},
        {"circular", TDialogKind::CircularSection, {}},
        {"noncircular", TDialogKind::NoncircularSection, {}},
        {"options", TDialogKind::ControlOptions, {}},
        {"extratz", TDialogKind::ExtraTz, {}},
    };
    bool ok = true;
    for (const TShot& shot : shots) {
        TDataDialog* dialog = main.ShowDialog(shot.kind);
        if (dialog == nullptr) {
            std::fprintf(stderr, "%s: no dialog\n", shot.name);
            ok = false;
            continue;
        }
        if (shot.prepare) shot.prepare(dialog);
        QWidget* frame = dialog->parentWidget();
        frame->adjustSize();
        frame->move(10, 10);
        Wait(300);
        ok = GrabWidget(*frame, folder + "/dialog-" + shot.name + ".png") && ok;
        main.CloseChildren();
        Wait(100);
    }
    return ok ? 0 : 1;
}

// Opens the soil layers, layer property and CPT data dialogs once each in a
// main window on a real X server and grabs them from the screen:
//
//   SoilDialogs_screenshots FOLDER
//
// writes FOLDER/dialog-soil-layers.png, dialog-soil-properties.png and
// dialog-cpt.png.  Exit status 1 when a picture cannot be written, is
// smaller than its window or is blank.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <cstdio>

#include "CPTOptions.hpp"
#include "DataEdit.hpp"
#include "Dialogs.hpp"
#include "Main.hpp"
#include "MessageService.hpp"
#include "PlotForm.hpp"
#include "QtMessages.hpp"
#include "ScreenGrab.hpp"
#include "SoilLayers.hpp"
#include "SoilRules.hpp"
#include "soils.hpp"

namespace {

using namespace quvex;

// Grabs the window from the screen once everything is drawn.
bool Grab(QWidget* window, const QString& path) {
    QApplication::processEvents();
    QTest::qWait(300);
    return GrabWidget(*window, path);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: SoilDialogs_screenshots FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    InstallDesktopServices();
    TScopedMessageRecorder messages; // no box may wait for a click
    RegisterSoilDialogs();
    TMainForm main;
    RegisterPlotWindows(main.WorkArea());
    main.resize(1180, 860);
    main.show();
    if (!QTest::qWaitForWindowExposed(&main)) return 1;

    // Three layers: sand over clay over sand.
    TProject& project = main.Project();
    project.D().SetRowCount(3);
    const double bottoms[] = {15, 40, 75};
    for (int r = 0; r < 3; ++r) {
        ChangeSoilType(project, r, r == 1 ? stClay : stSand);
        project.D().Cell(1, r).SetFloat(bottoms[r]);
        SetCellValue(project.LayerData(r), 0, 0, r == 1 ? 50 : 110);
        SetCellValue(project.LayerData(r), 0, 1, r == 1 ? 55 : 115);
    }
    SetCellValue(project.LayerData(0), 1, 0, 30);
    SetCellValue(project.LayerData(0), 1, 1, 32);
    SetCellValue(project.LayerData(0), 3, 0, 0.8);
    SetCellValue(project.LayerData(0), 3, 1, 0.8);

    bool ok = true;
    main.ShowDialog(TDialogKind::SoilLayers);
    auto* layers = qobject_cast<TDlgSoilLayers*>(main.OpenDialog(TDialogKind::SoilLayers));
    QWidget* layersFrame = layers->parentWidget();
    layersFrame->move(0, 0);
    ok = Grab(layersFrame, folder.filePath(QStringLiteral("dialog-soil-layers.png"))) && ok;

    layers->OnPropertyDialogShown = [&](TDlgSoils& dialog) {
        if (!QTest::qWaitForWindowExposed(&dialog)) ok = false;
        ok = Grab(&dialog, folder.filePath(QStringLiteral("dialog-soil-properties.png"))) && ok;
        QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
    };
    QTest::mouseClick(layers->EditButton(0), Qt::LeftButton);
    layersFrame->close();

    main.ShowDialog(TDialogKind::Cpt);
    auto* cpt = qobject_cast<TDlgInputMotion*>(main.OpenDialog(TDialogKind::Cpt));
    cpt->FileName()->setText(QStringLiteral("/home/engineer/site/B-1 cone sounding.txt"));
    cpt->DataLines()->SetNumber(100);
    cpt->HeaderLines()->SetNumber(3);
    cpt->Columns()->SetNumber(4);
    cpt->parentWidget()->move(0, 0);
    ok = Grab(cpt->parentWidget(), folder.filePath(QStringLiteral("dialog-cpt.png"))) && ok;
    project.SetModified(false);
    return ok ? 0 : 1;
}

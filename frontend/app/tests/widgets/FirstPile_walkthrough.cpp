// The first pile of the user's manual, built as a new user builds it: the
// start panel's New project, each data window from the menus with keys and
// clicks, Save As, Run, the report, a graph and the calculation package.
//
//   first-pile-walkthrough FOLDER [SHIPPED.qx6d]
//
// writes the manual's pictures FOLDER/first-pile-NN-<step>.png (and of the
// other windows the manual describes, FOLDER/dialog-<name>.png), the project
// FOLDER/first-pile.qx6d (with its results) and the package first-pile.pdf;
// the project saved must equal SHIPPED.qx6d, the example the manual names.
// Each step checks what the manual says the user sees there; each picture
// must be as large as its window and show something inside its client area
// (not only the frame).  Exit status 1 names every step that failed.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <map>
#include <functional>

#include "About.hpp"
#include "DataEdit.hpp"
#include "DialogDriving.hpp"
#include "Dialogs.hpp"
#include "Main.hpp"
#include "MessageService.hpp"
#include "Options.hpp"
#include "PileSide.hpp"
#include "ReportView.hpp"
#include "RunAnalysis.hpp"
#include "SoilLayers.hpp"
#include "StartPanel.hpp"
#include "Title.hpp"
#include "compmeth.hpp"
#include "cpilepro.hpp"
#include "pilemat.hpp"
#include "soils.hpp"

namespace quvex {
namespace {

// What the manual's walk-through enters.
const char* const kTitle = "First pile: 24 in steel pipe, clay over sand";
const char* const kDesigner = "A. Engineer";
const char* const kJob = "FP-001";

class TWalk {
public:
    TWalk(TMainForm& main, QString folder) : main_(main), folder_(std::move(folder)) {}

    // A failed check: said on standard error and remembered.
    void Expect(bool ok, const QString& what) {
        if (ok) return;
        std::fprintf(stderr, "first pile: %s\n", qPrintable(what));
        failed_ = true;
    }
    bool Failed() const { return failed_; }

    // The picture of `frame` (a window with its frame); `client` is the part
    // that must show something.
    void Shot(QWidget* frame, QWidget* client, const QString& name) {
        QCoreApplication::processEvents();
        QTest::qWait(50);
        const QImage picture = frame->grab().toImage();
        const QString path =
            folder_ + (name.startsWith("dialog-") ? "/" : "/first-pile-") + name + ".png";
        Expect(!picture.isNull() && picture.size() == frame->size(),
               name + ": the picture is not the window's size");
        const QRect inside(client->mapTo(frame, QPoint(0, 0)), client->size());
        Expect(ShowsSomething(picture.copy(inside)), name + ": the client area is blank");
        Expect(picture.save(path), name + ": cannot write " + path);
    }

    TMainForm& Main() { return main_; }
    QString File(const QString& name) const { return folder_ + "/" + name; }

private:
    // At least three colours, and the most common one covers less than 99%
    // of the area: a window of one colour with a stray pixel is blank.
    static bool ShowsSomething(const QImage& image) {
        if (image.isNull() || image.width() < 8 || image.height() < 8) return false;
        std::map<QRgb, int> counts;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
        int most = 0;
        for (const auto& [colour, n] : counts) most = std::max(most, n);
        return counts.size() >= 3 && most < 0.99 * image.width() * image.height();
    }

    TMainForm& main_;
    QString folder_;
    bool failed_ = false;
};

// Opens a drop-down and clicks one of its items.
void PickItem(QComboBox* box, const QString& text) {
    box->showPopup();
    QAbstractItemView* list = box->view();
    QTest::qWaitForWindowExposed(list->window());
    const QRect item = list->visualRect(list->model()->index(box->findText(text), 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QTest::qWait(50);
}

// The words of the row at 60.00 ft of the API capacity table.
QStringList ApiTipRow(const QString& report) {
    const qsizetype table = report.indexOf(QStringLiteral("API RP-2A (1994)"));
    if (table < 0) return {};
    for (const QString& line : report.mid(table).split(QChar('\n'))) {
        const QStringList words = line.simplified().remove(QChar('*')).split(QChar(' '));
        if (words.first() == QStringLiteral("60.00")) return words;
    }
    return {};
}

template <class T>
T* Open(TWalk& walk, const char* item, TDialogKind kind) {
    walk.Expect(Choose(walk.Main(), "data", item) || Choose(walk.Main(), "options", item),
                QString("the menu item %1 is not enabled").arg(item));
    return qobject_cast<T*>(walk.Main().OpenDialog(kind));
}

// The frame of a data window in the work area, sized to its contents.
QWidget* Framed(QWidget* dialog) {
    QWidget* frame = dialog->parentWidget();
    frame->adjustSize();
    frame->move(0, 0);
    return frame;
}

void StartAndNew(TWalk& walk) {
    TMainForm& main = walk.Main();
    main.ShowStartPanel();
    walk.Shot(&main, main.StartPanel(), "01-start");
    Click(main.StartPanel()->NewButton());
    QTest::qWait(50);
    walk.Expect(main.StartPanel() == nullptr, "New project leaves the start panel up");
    walk.Expect(main.WorkArea()->subWindowList().size() == 1,
                "a new project shows the elevation view alone");
    walk.Shot(&main, main.WorkArea(), "02-new-project");
}

void TitleStep(TWalk& walk) {
    auto* title = Open<TdlgTitle>(walk, "data.title", TDialogKind::Title);
    if (!title) return walk.Expect(false, "no title window");
    // The title is selected: typing replaces it.
    walk.Expect(title->TitleEdit()->hasFocus() && title->TitleEdit()->hasSelectedText(),
                "the title is not selected for typing");
    QTest::keyClicks(title->TitleEdit(), kTitle);
    QTest::keyClick(title->TitleEdit(), Qt::Key_Tab);
    Type(title->DesignerEdit(), kDesigner);
    Type(title->JobEdit(), kJob);
    walk.Shot(Framed(title), title, "03-title");
}

void MethodStep(TWalk& walk) {
    auto* methods = Open<TfrmWaterDepth>(walk, "data.methods", TDialogKind::Methods);
    if (!methods) return walk.Expect(false, "no methods window");
    walk.Expect(methods->GoverningButton(4)->isChecked(), "API RP 2A is not the new project's method");
    ClickTab(methods->Pages(), 1);
    Click(methods->MethodBox(1)); // FHWA beside API
    walk.Shot(Framed(methods), methods, "04-methods");
}

void MaterialStep(TWalk& walk) {
    auto* material = Open<TfrmMaterial>(walk, "data.material", TDialogKind::Material);
    if (!material) return walk.Expect(false, "no material window");
    walk.Expect(material->TypeButton(1)->isChecked(), "a new pile is not a steel pipe");
    walk.Expect(material->ModulusEdit()->text() == "29000000",
                "a new steel pipe's E is " + material->ModulusEdit()->text());
    walk.Shot(Framed(material), material, "05-material");
}

void SectionStep(TWalk& walk) {
    auto* section = Open<TfrmShaftpeneta>(walk, "data.circular", TDialogKind::CircularSection);
    if (!section) return walk.Expect(false, "no section window");
    Type(section->StickupEdit(), "2");
    Type(section->OuterDiameterEdit(), "24");
    Type(section->InnerDiameterEdit(), "23");
    Type(section->TotalLengthEdit(), "62");
    walk.Shot(Framed(section), section, "06-section");
    // The material window shows the steel area from these diameters:
    // π/4 · (24² − 23²) = 0.7854 · 47 = 36.91 in².
    auto* material = Open<TfrmMaterial>(walk, "data.material", TDialogKind::Material);
    if (material)
        walk.Expect(material->ComputedAreaEdit()->text().startsWith("36.91"),
                    "the steel area shows " + material->ComputedAreaEdit()->text());
}

// Opens a layer's property window with its button and fills it with `fill`.
void EditLayer(TWalk& walk, TDlgSoilLayers& layers, int row, const QString& shot,
               const std::function<void(TDlgSoils&)>& fill) {
    bool shown = false;
    layers.OnPropertyDialogShown = [&](TDlgSoils& d) {
        shown = true;
        fill(d);
        walk.Shot(&d, d.Pages(), shot);
        if (d.isVisible()) Click(d.CloseButton());
        if (d.isVisible()) d.QDialog::done(QDialog::Rejected);
    };
    Click(layers.EditButton(row));
    layers.OnPropertyDialogShown = nullptr;
    walk.Expect(shown, shot + ": the layer's window did not open");
}

void LayerStep(TWalk& walk) {
    auto* layers = Open<TDlgSoilLayers>(walk, "data.layers", TDialogKind::SoilLayers);
    if (!layers) return walk.Expect(false, "no soil layers window");
    Click(layers->AddButton());
    walk.Expect(layers->RowCount() == 2, "Add Layer does not give two layers");
    if (layers->RowCount() != 2) return;
    PickItem(layers->SoilTypeBox(0), "Clay");
    Type(layers->Entry(0, 2), "20");
    Type(layers->Entry(1, 2), "80");
    walk.Shot(Framed(layers), layers, "07-layers");
    EditLayer(walk, *layers, 0, "08-clay", [](TDlgSoils& d) {
        for (int point = 0; point < 2; ++point) Type(d.Entry(stClay, 0, point), "50");
        Type(d.Entry(stClay, 1, 0), "500");
        Type(d.Entry(stClay, 1, 1), "900");
        Type(d.Entry(stClay, 2, 0), "200");
        Type(d.Entry(stClay, 2, 1), "350");
    });
    EditLayer(walk, *layers, 1, "09-sand", [](TDlgSoils& d) {
        if (!d.AngleChoice(stSand)->isChecked()) Click(d.AngleChoice(stSand));
        Type(d.Entry(stSand, 1, 0), "32");
        Type(d.Entry(stSand, 1, 1), "34");
        for (int point = 0; point < 2; ++point) {
            Type(d.Entry(stSand, 0, point), "60");
            Type(d.Entry(stSand, 3, point), "0.8");
            Type(d.Entry(stSand, 4, point), "20");
        }
    });
}

void OptionStep(TWalk& walk) {
    auto* options = Open<TDlgOptions>(walk, "options.control", TDialogKind::ControlOptions);
    if (!options) return walk.Expect(false, "no control options window");
    Type(options->IncrementEdit(), "0.5");
    Type(options->PrintIntervalEdit(), "4");
    walk.Shot(Framed(options), options, "10-options");
}

void SaveAndRun(TWalk& walk, TRecordedMessages& messages) {
    TMainForm& main = walk.Main();
    const QString project = walk.File("first-pile.qx6d");
    QFile::remove(project);
    main.AskSaveName = [&](const QString&, const QString&) { return project; };
    const int windows = main.WorkArea()->subWindowList().size();
    walk.Expect(Choose(main, "computation", "run"), "Run Analysis is not enabled");
    walk.Expect(messages.Texts() == std::vector<std::string>{kMsgCompleted},
                "the run did not say it completed");
    walk.Expect(main.WorkArea()->subWindowList().size() == windows,
                "the run closed windows of the work area");
    // The elevation view in front, as the user brings it with its button.
    main.Action("tool.side")->trigger();
    QMdiSubWindow* side = main.WorkArea()->activeSubWindow();
    if (side == nullptr) return walk.Expect(false, "no elevation view");
    side->setGeometry(0, 0, 460, 560);
    walk.Shot(&main, main.WorkArea(), "11-after-run");
}

void ResultSteps(TWalk& walk) {
    TMainForm& main = walk.Main();
    walk.Expect(Choose(main, "computation", "view.report"), "View Output Report is not enabled");
    auto* report = qobject_cast<TReportView*>(main.WorkArea()->activeSubWindow()->widget());
    if (!report) return walk.Expect(false, "no report window");
    QWidget* frame = report->parentWidget();
    walk.Expect(main.WorkArea()->viewport()->rect().contains(frame->geometry()),
                "the report window is not inside the work area");
    walk.Expect(!report->Editor()->toPlainText().contains(QStringLiteral("\n1\n")),
                "the report view shows page-eject marks");
    // The API table's row at the tip, 60 ft, against the hand computation
    // of the manual: skin friction ∫ α·Su·πD dz over the clay (39.4 kips)
    // and K·σ′v·tan(φ − 5°)·πD dz over the sand (233.1 kips), 272.5 kips;
    // end bearing Nq·σ′v·πD²/4 = 20 · 3.4 ksf · 3.1416 ft² = 213.6 kips.
    const QStringList tip = ApiTipRow(report->Text());
    walk.Expect(tip.size() == 4, "no API row at 60.00 ft");
    if (tip.size() == 4) {
        auto near = [](const QString& shown, double hand) {
            return std::abs(shown.toDouble() - hand) <= 0.005 * hand;
        };
        walk.Expect(near(tip[1], 272.5) && near(tip[2], 213.6) && near(tip[3], 486.1),
                    "the API row at the tip is " + tip.join(' '));
    }
    report->Find(QStringLiteral("API RP-2A (1994)"));
    report->Find(QStringLiteral("60.00"));
    walk.Shot(frame, report, "12-report");

    walk.Expect(Choose(main, "graphics", QStringLiteral("graph.%1").arg(grTotal)),
                "Total Capacity vs Depth is not enabled");
    QMdiSubWindow* graph = main.WorkArea()->activeSubWindow();
    if (!graph) return walk.Expect(false, "no graph window");
    graph->showNormal();
    graph->setGeometry(0, 0, 720, 560);
    walk.Shot(graph, graph->widget(), "13-total-capacity");
}

void PackageStep(TWalk& walk, TRecordedMessages& messages) {
    TMainForm& main = walk.Main();
    const QString pdf = walk.File("first-pile.pdf");
    QFile::remove(pdf);
    QString proposed;
    main.AskExportName = [&](const QString&, const QString& name, const QString&) {
        proposed = name;
        return pdf;
    };
    messages.Clear();
    walk.Expect(Choose(main, "file", "file.exportpdf"), "the package item is not enabled");
    walk.Expect(QFileInfo(proposed).fileName() == "first-pile.pdf",
                "the package proposes " + proposed);
    walk.Expect(QFileInfo(pdf).size() > 1000, "the package was not written");
}

// The other windows the manual describes, as they open on this project:
// FOLDER/dialog-<name>.png.
void ReferenceShots(TWalk& walk) {
    TMainForm& main = walk.Main();
    main.CloseChildren();
    QTest::qWait(50);
    struct TShot {
        const char* name;
        TDialogKind kind;
        int page; // of a dialog with pages, else -1
    };
    const TShot shots[] = {
        {"methods-settlement", TDialogKind::Methods, 0},
        {"noncircular", TDialogKind::NoncircularSection, -1},
        {"cpt", TDialogKind::Cpt, -1},
        {"extratz", TDialogKind::ExtraTz, -1},
    };
    for (const TShot& shot : shots) {
        TDataDialog* dialog = main.ShowDialog(shot.kind);
        if (dialog == nullptr) {
            walk.Expect(false, QString("no window for %1").arg(shot.name));
            continue;
        }
        if (shot.page >= 0)
            if (auto* pages = dialog->findChild<QTabWidget*>()) pages->setCurrentIndex(shot.page);
        walk.Shot(Framed(dialog), dialog, QString("dialog-") + shot.name);
        dialog->parentWidget()->close();
        QTest::qWait(20);
    }
    TAboutBox about(&main);
    about.show();
    QTest::qWaitForWindowExposed(&about);
    walk.Shot(&about, &about, "dialog-about");
    about.close();
}

} // namespace
} // namespace quvex

int main(int argc, char** argv) {
    using namespace quvex;
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: first-pile-walkthrough FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    RegisterDataDialogs();
    TScopedMessageRecorder messages;
    TMainForm main;
    main.resize(1000, 700);
    if (!ShowActive(main)) {
        std::fprintf(stderr, "first pile: the main window was not shown\n");
        return 1;
    }
    TWalk walk(main, folder);
    StartAndNew(walk);
    TitleStep(walk);
    MethodStep(walk);
    MaterialStep(walk);
    SectionStep(walk);
    LayerStep(walk);
    OptionStep(walk);
    SaveAndRun(walk, messages);
    ResultSteps(walk);
    PackageStep(walk, messages);
    ReferenceShots(walk);
    if (argc > 2) {
        QFile saved(walk.File("first-pile.qx6d")), shipped(QString::fromLocal8Bit(argv[2]));
        walk.Expect(saved.open(QIODevice::ReadOnly) && shipped.open(QIODevice::ReadOnly) &&
                        saved.readAll() == shipped.readAll(),
                    "the project built differs from " + shipped.fileName());
    }
    main.Project().SetModified(false);
    return walk.Failed() ? 1 : 0;
}

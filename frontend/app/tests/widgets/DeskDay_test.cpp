// A day at the desk, offscreen with the real engine: windows that stay where
// the user put them through Save As and runs, the elevation view of every
// project, file dialogs that start at the project, the Window menu that
// follows the active graph, and the tool bar's tips.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>

#include "CPTOptions.hpp"
#include "DataEdit.hpp"
#include "DialogDriving.hpp"
#include "Dialogs.hpp"
#include "Main.hpp"
#include "MessageService.hpp"
#include "PileSide.hpp"
#include "PlotForm.hpp"
#include "RunAnalysis.hpp"
#include "Title.hpp"
#include "compmeth.hpp"
#include "cpilepro.hpp"
#include "pilemat.hpp"

namespace quvex {
namespace {

QString CopyExample(const QTemporaryDir& dir, const QString& name, const QString& as) {
    const QString target = dir.filePath(as);
    QFile::copy(QStringLiteral(QUVEX_EXAMPLES) + "/" + name, target);
    return target;
}

QStringList Titles(TMainForm& main) {
    QStringList titles;
    for (QMdiSubWindow* sub : main.WorkArea()->subWindowList()) titles << sub->windowTitle();
    return titles;
}

std::map<QString, QRect> Places(TMainForm& main) {
    std::map<QString, QRect> places;
    for (QMdiSubWindow* sub : main.WorkArea()->subWindowList())
        places[sub->windowTitle()] = sub->geometry();
    return places;
}

// What a file dialog opened by `act` shows: its folder and the name in its
// entry.  The dialog is cancelled.
struct TShownDialog {
    QString Folder;
    QString Name;
};
TShownDialog FileDialogOf(const std::function<void()>& act) {
    TShownDialog shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        shown.Folder = dialog->directory().absolutePath();
        const QStringList chosen = dialog->selectedFiles();
        shown.Name = chosen.isEmpty() ? QString() : QFileInfo(chosen.first()).fileName();
        if (QFileInfo(chosen.value(0)).isDir()) shown.Name.clear();
        dialog->reject();
    });
    poll.start(20);
    act();
    return shown;
}

TGraphPlot* ActiveGraph(TMainForm& main) {
    QMdiSubWindow* sub = main.WorkArea()->activeSubWindow();
    auto* form = sub ? qobject_cast<TPlotForm*>(sub->widget()) : nullptr;
    return form ? form->Owner() : nullptr;
}

} // namespace

class DeskDayTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void initTestCase() { RegisterDataDialogs(); }
    void init() { QSettings(QStringLiteral("Orvane"), QStringLiteral("QUVEX")).clear(); }

    void windowsStayThroughRunsAndSaveAs() {
        TScopedMessageRecorder messages;
        TMainForm main;
        main.resize(1100, 800);
        QVERIFY(ShowActive(main));
        QVERIFY(main.OpenFile(CopyExample(dir, "steel-pipe-sand-clay.qx6d", "stay.qx6d"), true));
        QVERIFY(Choose(main, "data", "data.title"));
        QVERIFY(Choose(main, "data", "data.material"));
        QVERIFY(Choose(main, "computation", "run"));
        QVERIFY(Choose(main, "graphics", "graph.3"));
        // The user's own arrangement.
        int x = 0;
        for (QMdiSubWindow* sub : main.WorkArea()->subWindowList()) {
            sub->showNormal();
            sub->setGeometry(x, 20 + x / 3, 500, 400);
            x += 60;
        }
        const std::map<QString, QRect> before = Places(main);
        QCOMPARE(Titles(main), (QStringList{"Elevation View", "Project Title", "Pile Material",
                                            "Total Capacity vs Depth"}));

        // A completed run: every window stays, the graph shows the new results.
        QVERIFY(Choose(main, "computation", "run"));
        QCOMPARE(Places(main), before);
        QVERIFY(main.Project().pltTotal.WindowExists());

        // Save As: the data windows and the elevation view stay; the graph of
        // the results under the old name goes.
        main.AskSaveName = [&](const QString&, const QString&) { return dir.filePath("other.qx6d"); };
        QVERIFY(Choose(main, "file", "file.saveas"));
        std::map<QString, QRect> kept = before;
        kept.erase("Total Capacity vs Depth");
        QTRY_COMPARE(Places(main), kept);

        // A refused run (the pile's tip below the soil profile) keeps them too.
        main.Project().Data().TotalLength = 400;
        messages.Clear();
        QVERIFY(Choose(main, "computation", "run"));
        QVERIFY(!messages.Entries.empty());
        QCOMPARE(Places(main), kept);
    }

    void everyProjectShowsItsElevationView() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        QVERIFY(main.OpenFile(CopyExample(dir, "timber-tapered-fhwa.qx6d", "first.qx6d"), true));
        QCOMPARE(Titles(main), QStringList{"Elevation View"});
        // Open with a project open, then New: the view each time, with its
        // hint while there are no layers below the ground.
        QVERIFY(main.OpenFile(CopyExample(dir, "steel-pipe-sand-clay.qx6d", "second.qx6d"), true));
        QCOMPARE(Titles(main), QStringList{"Elevation View"});
        QVERIFY(Choose(main, "file", "file.new"));
        QCOMPARE(Titles(main), QStringList{"Elevation View"});
        auto* view = qobject_cast<TDlgSideView*>(main.WorkArea()->subWindowList()[0]->widget());
        QVERIFY(view && view->Failed());
        QCOMPARE(view->Layout().Hint.Text, std::string(kElevationHint));
    }

    void theElevationViewShowsDepthsAsTheEntriesDoWithTheirUnit() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        QVERIFY(main.OpenFile(CopyExample(dir, "steel-pipe-sand-clay.qx6d", "units.qx6d"), true));
        auto* view = qobject_cast<TDlgSideView*>(main.WorkArea()->subWindowList()[0]->widget());
        QVERIFY(view);
        auto labels = [view] {
            QStringList texts;
            for (const TPlacedText& t : view->Layout().Labels) texts << QString::fromStdString(t.Text);
            return texts;
        };
        QCOMPARE(labels().first(), QStringLiteral("depth= 0 - 15 ft; Clay"));
        QCOMPARE(QString::fromStdString(view->Layout().ScaleCaption.Text), QStringLiteral("Depth (ft)"));
        // 15 ft = 4.572 m exactly; 35 ft = 10.668 m.
        QVERIFY(Choose(main, "units", "units.si"));
        QCOMPARE(labels().first(), QStringLiteral("depth= 0 - 4.572 m; Clay"));
        QCOMPARE(labels()[2], QStringLiteral("depth= 10.668 - 16.764 m; Clay"));
        QCOMPARE(QString::fromStdString(view->Layout().ScaleCaption.Text), QStringLiteral("Depth (m)"));
    }

    // Captions name units one way, and follow a switch of the unit system.
    void captionsNameTheUnitsOfTheProject() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        QVERIFY(Choose(main, "file", "file.new"));
        QVERIFY(Choose(main, "data", "data.methods"));
        auto* methods = qobject_cast<TfrmWaterDepth*>(main.OpenDialog(TDialogKind::Methods));
        QVERIFY(Choose(main, "data", "data.material"));
        auto* material = qobject_cast<TfrmMaterial*>(main.OpenDialog(TDialogKind::Material));
        QVERIFY(methods && material);
        QCOMPARE(methods->CriticalDepthEdit()->EditLabel()->text(), QStringLiteral(" (ft)"));
        QCOMPARE(material->ModulusEdit()->EditLabel()->text(),
                 QStringLiteral("Modulus of &Elasticity, E (psi)"));
        QCOMPARE(material->ComputedAreaEdit()->EditLabel()->text(), QStringLiteral(" (in\u00b2)"));
        QVERIFY(Choose(main, "units", "units.si"));
        QCOMPARE(methods->CriticalDepthEdit()->EditLabel()->text(), QStringLiteral(" (m)"));
        QCOMPARE(material->ModulusEdit()->EditLabel()->text(),
                 QStringLiteral("Modulus of &Elasticity, E (kPa)"));
        QCOMPARE(material->ComputedAreaEdit()->EditLabel()->text(), QStringLiteral(" (m\u00b2)"));
        // The tension factor names every method it applies to.
        QVERIFY(methods->findChildren<QLabel*>().size() > 0);
        bool named = false;
        for (QLabel* l : methods->findChildren<QLabel*>())
            named = named || l->text().contains(QStringLiteral("API RP 2A, FHWA, revised Lambda"));
        QVERIFY(named);
    }

    void aNewProjectStartsWithItsMaterialsDefaultsAndTheTitleSelected() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        QVERIFY(Choose(main, "file", "file.new"));
        QCOMPARE(main.Project().Data().MaterialType, 1);
        QCOMPARE(main.Project().Data().ElasticModulus, 29000000.0); // steel, psi
        QVERIFY(Choose(main, "data", "data.title"));
        auto* title = qobject_cast<TdlgTitle*>(main.OpenDialog(TDialogKind::Title));
        QVERIFY(title);
        QTRY_VERIFY(title->TitleEdit()->hasFocus());
        QCOMPARE(title->TitleEdit()->selectedText(), QStringLiteral("New Pile"));
        QTest::keyClicks(title->TitleEdit(), "Wharf bent 7");
        QCOMPARE(title->TitleEdit()->text(), QStringLiteral("Wharf bent 7"));
    }

    // A window opened from the menu takes typing in its first box, replacing
    // what it shows, and Tab leads on through the boxes.
    void valuesTypedIntoANewWindowLandInItsBoxes() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        QVERIFY(Choose(main, "file", "file.new"));
        QVERIFY(Choose(main, "data", "data.circular"));
        auto* section = qobject_cast<TfrmShaftpeneta*>(main.OpenDialog(TDialogKind::CircularSection));
        QVERIFY(section);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(section->StickupEdit()));
        QTest::qWait(20);
        for (const char* value : {"2", "24", "23", "62"}) {
            QWidget* box = QApplication::focusWidget();
            QVERIFY(box);
            QTest::keyClicks(box, value);
            QTest::keyClick(box, Qt::Key_Tab);
        }
        QCOMPARE(section->StickupEdit()->text(), QStringLiteral("2"));
        QCOMPARE(section->OuterDiameterEdit()->text(), QStringLiteral("24"));
        QCOMPARE(section->InnerDiameterEdit()->text(), QStringLiteral("23"));
        QCOMPARE(section->TotalLengthEdit()->text(), QStringLiteral("62"));
    }

    void aClickOnAShownValueTakesNoTyping() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        QVERIFY(Choose(main, "data", "data.material"));
        auto* material = qobject_cast<TfrmMaterial*>(main.OpenDialog(TDialogKind::Material));
        QVERIFY(material);
        QTest::mouseClick(material->ModulusEdit(), Qt::LeftButton);
        QTRY_VERIFY(material->ModulusEdit()->hasFocus());
        QTest::mouseClick(material->ComputedAreaEdit(), Qt::LeftButton);
        QVERIFY(!material->ModulusEdit()->hasFocus());
        QVERIFY(!material->ComputedAreaEdit()->hasFocus());
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : material, "5");
        QCOMPARE(material->ModulusEdit()->text(), QStringLiteral("29000000"));
    }

    void fileDialogsStartAtTheProjectWithItsName() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        QTemporaryDir folder;
        const QString pile = CopyExample(folder, "steel-pipe-sand-clay.qx6d", "wharf.qx6d");
        QVERIFY(main.OpenFile(pile, true));
        QVERIFY(Choose(main, "computation", "run"));
        const QString where = QFileInfo(pile).absolutePath();

        TShownDialog excel = FileDialogOf([&] { Choose(main, "file", "file.exportxlsx"); });
        QCOMPARE(excel.Folder, where);
        QCOMPARE(excel.Name, QStringLiteral("wharf.xlsx"));
        TShownDialog pdf = FileDialogOf([&] { Choose(main, "file", "file.exportpdf"); });
        QCOMPARE(pdf.Folder, where);
        QCOMPARE(pdf.Name, QStringLiteral("wharf.pdf"));

        QVERIFY(Choose(main, "graphics", "graph.3"));
        auto* form = qobject_cast<TPlotForm*>(main.WorkArea()->activeSubWindow()->widget());
        QVERIFY(form);
        TShownDialog picture = FileDialogOf([&] { form->Item("PlotSave")->trigger(); });
        QCOMPARE(picture.Folder, where);
        QCOMPARE(picture.Name, QStringLiteral("wharf.png"));

        QVERIFY(Choose(main, "data", "data.cpt"));
        auto* cpt = qobject_cast<TDlgInputMotion*>(main.OpenDialog(TDialogKind::Cpt));
        QVERIFY(cpt);
        TShownDialog import = FileDialogOf([&] { cpt->AskSiteFile(); });
        QCOMPARE(import.Folder, where);
    }

    void theWindowMenuAndTitleFollowARechosenGraph() {
        TScopedMessageRecorder messages;
        TMainForm main;
        main.resize(1000, 700);
        QVERIFY(ShowActive(main));
        QVERIFY(main.OpenFile(CopyExample(dir, "steel-pipe-sand-clay.qx6d", "graphs.qx6d"), true));
        QVERIFY(Choose(main, "computation", "run"));
        QVERIFY(Choose(main, "graphics", "graph.3"));
        QVERIFY(Choose(main, "graphics", "graph.6"));
        QCOMPARE(ActiveGraph(main), &main.Project().pltAxial);
        // Total Capacity again, from the menu: it is raised and active.
        QVERIFY(Choose(main, "graphics", "graph.3"));
        QCOMPARE(ActiveGraph(main), &main.Project().pltTotal);
        QVERIFY(main.windowTitle().contains("Total Capacity vs Depth"));
        emit main.Menu("window")->aboutToShow();
        QStringList checked;
        for (QAction* a : main.Menu("window")->actions())
            if (a->property("childWindow").isValid() && a->isChecked()) checked << a->text();
        QCOMPARE(checked, QStringList{"Total Capacity vs Depth"});
        // Alt+P opens the graph's own Plot menu.
        auto* form = qobject_cast<TPlotForm*>(main.WorkArea()->activeSubWindow()->widget());
        QTest::keyClick(form->Canvas(), Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(form->PlotMenu()->isVisible());
        form->PlotMenu()->hide();
    }

    // A printed graph: the title block's rule lies below the x axis's labels
    // and caption, which the page shows in full above it.
    void aPrintedGraphKeepsItsTitleBlockBelowTheAxis() {
        TScopedMessageRecorder messages;
        TMainForm main;
        QVERIFY(ShowActive(main));
        QTemporaryDir folder;
        QVERIFY(main.OpenFile(CopyExample(folder, "steel-pipe-sand-clay.qx6d", "print.qx6d"), true));
        QVERIFY(Choose(main, "computation", "run"));
        QVERIFY(Choose(main, "graphics", "graph.6")); // load against settlement: x axis below
        auto* form = qobject_cast<TPlotForm*>(main.WorkArea()->activeSubWindow()->widget());
        QVERIFY(form);
        const QString pdf = folder.filePath("graph.pdf");
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(QPageSize::Letter));
            QVERIFY(form->PrintTo(printer));
        }
        // The lowest y label (2.8 in) ends above the title block's rule: the
        // lowest row of the page at 72 dpi (one pixel a point) that is dark
        // over half the page's width.
        QProcess words;
        words.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        QVERIFY(words.waitForFinished(30000));
        const QString boxes = QString::fromUtf8(words.readAllStandardOutput());
        auto box = [&boxes](const QString& word) {
            const QRegularExpression at(QStringLiteral("yMin=\"([0-9.]+)\"[^>]*yMax=\"([0-9.]+)\">") +
                                        QRegularExpression::escape(word) + "<");
            const auto m = at.match(boxes);
            return m.hasMatch() ? std::pair{m.captured(1).toDouble(), m.captured(2).toDouble()}
                                : std::pair{-1.0, -1.0};
        };
        const auto label = box(QStringLiteral("2.8"));
        QVERIFY2(label.second > 0, qPrintable(boxes.left(400)));
        QProcess render;
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"),
                                                  QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                                  pdf, folder.filePath("page")});
        QVERIFY(render.waitForFinished(30000));
        const QImage page(folder.filePath("page.png"));
        QVERIFY(!page.isNull());
        int rule = -1;
        for (int y = page.height() - 1; y >= 0 && rule < 0; --y) {
            int dark = 0;
            for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
            if (dark > page.width() / 2) rule = y;
        }
        QVERIFY(rule > 0);
        QVERIFY2(label.second < rule, qPrintable(QStringLiteral("the label ends at %1 pt, the rule is at %2")
                                                     .arg(label.second).arg(rule)));
    }

    void theReportOpensInsideTheWorkArea() {
        TScopedMessageRecorder messages;
        TMainForm main;
        main.resize(900, 600);
        QVERIFY(ShowActive(main));
        QVERIFY(main.OpenFile(CopyExample(dir, "steel-pipe-sand-clay.qx6d", "report.qx6d"), true));
        QVERIFY(Choose(main, "computation", "run"));
        QVERIFY(Choose(main, "computation", "view.report"));
        QMdiSubWindow* sub = main.WorkArea()->activeSubWindow();
        QVERIFY(sub);
        QVERIFY2(main.WorkArea()->viewport()->rect().contains(sub->geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(sub->x()).arg(sub->y())
                                .arg(sub->width()).arg(sub->height())));
    }

    void toolButtonsNameTheirMenuItemAndKey() {
        TMainForm main;
        const std::pair<const char*, const char*> tips[] = {
            {"tool.new", "File \u25b8 New (Ctrl+N)"},
            {"tool.open", "File \u25b8 Open (Ctrl+O)"},
            {"tool.save", "File \u25b8 Save (Ctrl+S)"},
            {"tool.run", "Computation \u25b8 Run Analysis"},
            {"tool.layers", "Data \u25b8 Soil Layers"},
            {"tool.output", "Computation \u25b8 View Output Report"},
            {"tool.side", "Computation \u25b8 View Soil Layer Coordinates"},
            {"tool.combined", "Graphics \u25b8 Combined Plot"},
            {"tool.tz", "Graphics \u25b8 Internally-Generated t-z Curves"},
            {"tool.settlement", "Graphics \u25b8 Axial Load vs Settlement"},
        };
        for (const auto& [name, tip] : tips)
            QCOMPARE(main.Action(name)->toolTip(), QString::fromUtf8(tip));
        QCOMPARE(main.Action("file.exit")->shortcut(), QKeySequence(QKeySequence::Quit));
        QCOMPARE(main.Action("file.saveas")->shortcut(), QKeySequence(QKeySequence::SaveAs));
    }
};

} // namespace quvex

QTEST_MAIN(quvex::DeskDayTest)
#include "DeskDay_test.moc"

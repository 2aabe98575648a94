// The plot window driven as a user drives it: mouse on the plot and the
// legend, the Plot menu, the dialogs, printing and saving.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QScreen>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QClipboard>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QStandardPaths>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>

#include "Caption.hpp"
#include "ChangeActiveLines.hpp"
#include "ChangeLineNames.hpp"
#include "DataEdit.hpp"
#include "MessageService.hpp"
#include "PlotForm.hpp"
#include "PlotRules.hpp"
#include "SaveAttb.hpp"

namespace quvex {

using namespace plot;

namespace {

// Runs `act` on the next modal dialog to open (polling, so that it also
// finds a dialog that another dialog opens after closing).
void OnModal(std::function<void(QWidget*)> act, QWidget* after = nullptr) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QPointer<QWidget> previous(after);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act, previous] {
        QWidget* w = QApplication::activeModalWidget();
        if ((w == nullptr || w == previous) && ++*tries < 500) return;
        timer->stop();
        timer->deleteLater();
        if (w == nullptr || w == previous) return;
        (void)QTest::qWaitForWindowExposed(w);
        QTest::qWait(20); // item views lay out their items after showing
        act(w);
        // A failed check leaves the dialog open: close it so the test ends.
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    });
    timer->start(10);
}

std::vector<TPlotForm*> Forms(const TGraphPlot* owner) {
    std::vector<TPlotForm*> forms;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TPlotForm*>(t); f && f->Owner() == owner) forms.push_back(f);
    return forms;
}

template <typename T>
T* Child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromUtf8(name));
    if (c == nullptr) qWarning("no child %s", name);
    return c;
}

// A depth plot: n curves of `points` points, x from 0 to 100, y from 0 to 50.
std::unique_ptr<TGraphPlot> DepthPlot(int curves, int points = 11) {
    auto g = std::make_unique<TGraphPlot>();
    g->Caption = "Total Capacity vs Depth";
    g->XCaption = "Total Capacity";
    g->XUnits = "F1";
    g->YCaption = "Depth";
    g->YUnits = "L2";
    g->SetCurveCount(curves);
    g->SetPointCount(points);
    for (int c = 0; c < curves; ++c)
        for (int j = 0; j < points; ++j)
            g->CurvePoint(c, j) = {100.0L * j / (points - 1) * (1 - 0.02L * c), 50.0L * j / (points - 1)};
    return g;
}

struct TWindow {
    std::unique_ptr<TGraphPlot> plot;
    std::unique_ptr<TPlotForm> form;
    explicit TWindow(std::unique_ptr<TGraphPlot> p, QSize canvas = {800, 600}) : plot(std::move(p)) {
        form = std::make_unique<TPlotForm>(*plot);
        form->resize(canvas.width(), canvas.height() + form->MenuBar()->sizeHint().height());
        form->show();
        (void)QTest::qWaitForWindowExposed(form.get());
        QApplication::processEvents();
    }
    QWidget* canvas() const { return form->Canvas(); }
    QImage picture() const { return form->Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    TTransform transform() const { return {form->Layout().A, form->Extents(), plot->XOnTop}; }
    QPoint at(long double x, long double y) const {
        const TTransform t = transform();
        return {t.PixelX(x), t.PixelY(y)};
    }
    QStringList legend() const {
        QStringList items;
        for (int k = 0; k < form->Legend()->Count(); ++k) items << QString::fromStdString(form->Legend()->ItemText(k));
        return items;
    }
    QStringList curveItems() const {
        QStringList items;
        for (QAction* a : form->CurveItems()) items << a->text();
        return items;
    }
};

// A picture for review: NAME.png offscreen, NAME-xcb.png on an X server.
QString Shot(const char* name) {
    QDir().mkpath(QStringLiteral(QUVEX_SCREENSHOTS));
    const QString platform = QGuiApplication::platformName();
    return QStringLiteral(QUVEX_SCREENSHOTS "/") + name +
           (platform == QLatin1String("offscreen") ? QString() : "-" + platform) + ".png";
}

// A caption "PREFIX X: x Y: y" whose values lie within `tolerance` of (x, y).
bool ReadoutNear(const QString& title, const QString& prefix, double x, double y, double tolerance) {
    const qsizetype at = title.indexOf(QStringLiteral("X: "));
    if (at < 0 || !title.startsWith(prefix)) return false;
    const QStringList words = title.mid(at).split(' ', Qt::SkipEmptyParts); // X: x Y: y
    if (words.size() != 4) return false;
    bool okX = false, okY = false;
    const double vx = words[1].toDouble(&okX), vy = words[3].toDouble(&okY);
    return okX && okY && std::abs(vx - x) <= tolerance && std::abs(vy - y) <= tolerance;
}

bool AllWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
    return true;
}

} // namespace

class PlotFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallPlotFonts(); }

    // ---- creation and menu ----------------------------------------------------------

    void menuHasTheFixedItemsThenOneItemPerActiveCurve() {
        TWindow w(DepthPlot(3));
        QStringList texts;
        for (QAction* a : w.form->PlotMenu()->actions()) texts << (a->isSeparator() ? "-" : a->text());
        const QStringList expected = {"Show &Legend", "Show &Soil Layer", "Show &Wall Geometry",
                                      "Show &Markers", "&Font Size", "L&ine Width", "&Graph Title",
                                      "&Edit Legend", "&Active Curves", "-", "&Print...", "Page Set&up...",
                                      "Sa&ve To Disk...", "&Copy to Clipboard", "E&xport Data (CSV)...", "-",
                                      "Curve #1", "Curve #2", "Curve #3"};
        QCOMPARE(texts, expected);
        // Titled by what it shows from the start.
        QCOMPARE(w.form->windowTitle(), QStringLiteral("Total Capacity vs Depth"));
        QVERIFY(w.form->Item("PlotPrint")->isEnabled());
        QVERIFY(w.form->Item("PlotPage")->isEnabled());
        QCOMPARE(w.form->PageSetup().MarginLeft(), 1000);
        QCOMPARE(w.form->PageSetup().SystemFlags(), 0x4u);
        QCOMPARE(w.plot->LegendFont, 11);
        QVERIFY(w.form->Legend()->isVisible());
        // The curves run from the top-left to the bottom-right corner, so the
        // legend starts in the top-right one, just inside the plot, hiding no point.
        const TRect plot = w.form->Layout().Plot;
        const QRect box = w.form->Legend()->geometry();
        const int inset = w.form->Dx() / 32;
        QCOMPARE(box.right() + 1, plot.Right - inset);
        QCOMPARE(box.top(), plot.Top + inset);
        const TRect legendRect{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
        QCOMPARE(LegendCover(legendRect, PixelCurves(*w.plot, w.transform())), 0);
        QCOMPARE(w.form->Legend()->height(), 3 * 16 + 3);
        w.form->grab().save(Shot("plot-window")); // with its menu bar
    }

    void ctrlZOpensThePlotMenu() {
        TWindow w(DepthPlot(2));
        QApplication::setActiveWindow(w.form.get());
        (void)QTest::qWaitForWindowActive(w.form.get());
        QTest::keyClick(w.canvas(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY(w.form->PlotMenu()->isVisible());
        w.form->PlotMenu()->close();
    }

    void copyToClipboardGivesThePictureAndTheVisibleCurves() {
        auto g = DepthPlot(3, 2);
        g->Curve(1).Visible = false;
        TWindow w(std::move(g));
        w.form->Item("PlotCopy")->trigger();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data != nullptr);
        QVERIFY(data->hasImage());
        QCOMPARE(qvariant_cast<QImage>(data->imageData()).size(), w.canvas()->size());
        // Two points a curve: x = 100 j (1 - 0.02 c), y = 50 j; curve 2 is hidden.
        QCOMPARE(data->text(), QStringLiteral("Curve #1\t\tCurve #3\t\n"
                                              "Total Capacity (kips)\tDepth (ft)\tTotal Capacity (kips)\tDepth (ft)\n"
                                              "0\t0\t0\t0\n"
                                              "100\t50\t96\t50\n"));
    }

    void legendOfferedOnlyWhenShownAtCreation() {
        auto g = DepthPlot(2);
        g->ShowLegend = false;
        TWindow w(std::move(g));
        w.form->UpdateMenu();
        QVERIFY(!w.form->Item("PlotLegend")->isVisible());
        QVERIFY(!w.form->Legend()->isVisible());
        TWindow shown(DepthPlot(2));
        shown.form->UpdateMenu();
        QVERIFY(shown.form->Item("PlotLegend")->isVisible());
        shown.form->Item("PlotLegend")->trigger();
        QVERIFY(!shown.plot->ShowLegend);
        QVERIFY(!shown.form->Legend()->isVisible());
    }

    void twentyFiveCurvesOpenWithTwentyActive() {
        TWindow w(DepthPlot(25));
        QCOMPARE(w.form->Legend()->Count(), 20);
        QCOMPARE(w.form->CurveItems().size(), std::size_t(20));
        QVERIFY(w.plot->Curve(19).Active);
        QVERIFY(!w.plot->Curve(20).Active);
    }

    void menuChecksFollowTheDescription() {
        auto g = DepthPlot(2);
        g->WallLineCount = 1;
        g->SetLayerCount(2);
        g->SetLayerPointCount(1);
        g->Curve(1).Visible = false;
        TWindow w(std::move(g));
        w.form->UpdateMenu();
        QVERIFY(w.form->Item("PlotSoilLayer")->isVisible());
        QVERIFY(w.form->Item("ShowWallGeometry")->isVisible());
        QVERIFY(!w.form->Item("ShowWallGeometry")->isEnabled()); // enabled only with the layers shown
        QVERIFY(w.form->CurveItems()[0]->isChecked());
        QVERIFY(!w.form->CurveItems()[1]->isChecked());
        w.form->Item("PlotSoilLayer")->trigger();
        w.form->UpdateMenu();
        QVERIFY(w.plot->ShowLayers);
        QVERIFY(w.form->Item("ShowWallGeometry")->isEnabled());
        QVERIFY(w.form->Layout().Layers.Width() > 0);
        // The markers submenu checks the item of the current interval, none for others.
        w.form->Item("Mark3")->trigger();
        QCOMPARE(w.plot->Markers, 3);
        w.plot->Markers = 4;
        QMenu* markers = w.form->Item("PlotMarkers")->menu();
        emit markers->aboutToShow();
        for (QAction* a : markers->actions()) QVERIFY(!a->isChecked());
    }

    // The size submenus: the default, a separator, then the multiples; each
    // item sets its own value.
    void fontSizeAndLineWidthSubmenus() {
        TWindow w(DepthPlot(3));
        auto texts = [](QMenu* menu) {
            QStringList t;
            for (QAction* a : menu->actions()) t << (a->isSeparator() ? "-" : a->text());
            return t;
        };
        QCOMPARE(texts(w.form->Item("FontSize")->menu()),
                 (QStringList{"&Default", "-", "1.5 * Default", "2 * Default", "2.5 * Default",
                              "3 * Default", "4 * Default"}));
        QCOMPARE(texts(w.form->Item("LineWidth")->menu()),
                 (QStringList{"&Default", "-", "2 * Default", "4 * Default", "6 * Default",
                              "10 * Default"}));
        w.form->Item("Size15")->trigger();
        QCOMPARE(w.plot->SizeFont, 15);
        w.form->Item("DefaultSize")->trigger();
        QCOMPARE(w.plot->SizeFont, 10);
        w.form->Item("Width6")->trigger();
        QCOMPARE(w.plot->WidthLine, 6);
        w.form->Item("DefaultWidth")->trigger();
        QCOMPARE(w.plot->WidthLine, 1);
    }

    void fontSizeRescalesTheLegendAndTheLayout() {
        TWindow w(DepthPlot(3));
        const int top = w.form->Layout().Plot.Top;
        w.form->Item("Size2")->trigger();
        QCOMPARE(w.plot->SizeFont, 20);
        QCOMPARE(w.form->Legend()->FontPoints(), 22);
        QCOMPARE(w.form->Legend()->ItemHeight(), 33);
        QCOMPARE(w.form->Legend()->height(), 3 * 33 + 3);
        // h doubles from 14 to 28: top = 2h + dy/8 + h/8 grows by 28 + 2.
        QCOMPARE(w.form->Layout().Plot.Top, top + 30);
        w.form->Item("Width4")->trigger();
        QCOMPARE(w.plot->WidthLine, 4);
    }

    // ---- mouse ------------------------------------------------------------------------

    void rubberBandAlongOneLineChangesNothing_data() {
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("same x") << QPoint(0, 120);
        QTest::newRow("same y") << QPoint(150, 0);
    }
    void rubberBandAlongOneLineChangesNothing() {
        QFETCH(QPoint, offset);
        TWindow w(DepthPlot(2));
        const TExtents before = w.form->Extents();
        const QPoint start = w.at(20, 10);
        QTest::mousePress(w.canvas(), Qt::LeftButton, {}, start);
        QTest::mouseMove(w.canvas(), start + offset);
        QTest::mouseRelease(w.canvas(), Qt::LeftButton, {}, start + offset);
        QVERIFY(w.form->Extents() == before);
    }

    void rubberBandZoomsNoFurtherThanATwentieth() {
        TWindow w(DepthPlot(2));
        QCOMPARE(w.form->Extents().X, (TRange{0, 100}));
        QCOMPARE(w.form->Extents().Y, (TRange{0, 50}));
        // A band of about 5 x 5 pixels: far below 1/20 of the range either way.
        const QPoint a = w.at(40, 20);
        QTest::mousePress(w.canvas(), Qt::LeftButton, {}, a);
        QTest::mouseMove(w.canvas(), a + QPoint(5, 5));
        QTest::mouseRelease(w.canvas(), Qt::LeftButton, {}, a + QPoint(5, 5));
        const TExtents e = w.form->Extents();
        QVERIFY(qAbs(double(e.X.Size()) - 5.0) < 1e-9);
        QVERIFY(qAbs(double(e.Y.Size()) - 2.5) < 1e-9);
        // Centred on the band: 40 to 40 + 5 pixels of 7.28 per unit.
        QVERIFY(e.X.Min + 2.5 > 40 && e.X.Max - 2.5 < 40.7);
        // Right-clicks zoom out around the point, back to the full extents at most.
        const TRect plot = w.form->Layout().Plot;
        const QPoint corner(plot.Right - 5, plot.Bottom - 5);
        for (int i = 0; i < 6; ++i) QTest::mouseClick(w.canvas(), Qt::RightButton, {}, corner);
        QCOMPARE(w.form->Extents(), w.form->InitialExtents());
        QTest::mouseClick(w.canvas(), Qt::RightButton, {}, w.at(10, 5));
        QCOMPARE(w.form->Extents(), w.form->InitialExtents());
    }

    void readoutInTheCaption() {
        TWindow w(DepthPlot(1));
        // Within a pixel of the point under the pointer (100 x 50 on about 720 x 520 pixels).
        QTest::mouseMove(w.canvas(), w.at(25, 12.5L));
        // (On a real X server the pointer's motion arrives a moment later.)
        QTRY_VERIFY(ReadoutNear(w.form->windowTitle(), "Total Capacity vs Depth", 25, 12.5, 0.15));
        // Outside the plot the pointer counts as on its edge.
        QTest::mouseMove(w.canvas(), QPoint(2, 2));
        QTRY_COMPARE(w.form->windowTitle(), QStringLiteral("Total Capacity vs Depth X: 0 Y: 0"));
    }

    void legendDoubleClickTogglesAndDragMoves() {
        TWindow w(DepthPlot(3));
        TLegendBox* legend = w.form->Legend();
        const int row = legend->ItemHeight() + legend->ItemHeight() / 2;
        QTest::mouseDClick(legend, Qt::LeftButton, {}, QPoint(10, row));
        QVERIFY(!w.plot->Curve(1).Visible);
        QVERIFY(!w.form->CurveItems()[1]->isChecked());
        // The hidden curve stays listed, greyed; the others keep their colours.
        auto rowHas = [legend](int k, unsigned rgb) {
            const QImage image = legend->grab().toImage().convertToFormat(QImage::Format_RGB32);
            for (int y = k * legend->ItemHeight(); y < (k + 1) * legend->ItemHeight(); ++y)
                for (int x = 4; x < image.width() - 2; ++x)
                    if ((image.pixel(x, y) & 0xFFFFFF) == rgb) return true;
            return false;
        };
        QVERIFY(rowHas(1, 0xA0A0A0) && !rowHas(1, 0x0000FF)); // curve 2 is blue when shown
        QVERIFY(rowHas(2, 0xFF0000));
        QCOMPARE(legend->ItemText(1), std::string("Curve #2")); // no marks after the names
        QTest::mouseDClick(legend, Qt::LeftButton, {}, QPoint(10, row));
        QVERIFY(rowHas(1, 0x0000FF) && !rowHas(1, 0xA0A0A0));
        QVERIFY(w.plot->Curve(1).Visible);
        const QPoint before = legend->pos();
        QTest::mousePress(legend, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(legend, QPoint(5 - 300, 5 + 200));
        QTest::mouseRelease(legend, Qt::LeftButton, {}, QPoint(5 - 300, 5 + 200));
        QCOMPARE(legend->pos(), before + QPoint(-300, 200));
        // The place the user chose is kept when the window is laid out again.
        w.form->resize(w.form->width() + 40, w.form->height() + 30);
        QApplication::processEvents();
        QCOMPARE(legend->pos(), before + QPoint(-300, 200));
        // Never out of the window.
        QTest::mousePress(legend, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(legend, QPoint(-2000, -2000));
        QTest::mouseRelease(legend, Qt::LeftButton, {}, QPoint(-2000, -2000));
        QCOMPARE(legend->pos(), QPoint(0, 0));
    }

    // ---- painting -----------------------------------------------------------------------

    void markersEveryThirdPointAndHiddenCurvesKeepTheirColour() {
        auto g = DepthPlot(2, 10);
        g->Markers = 3;
        g->Curve(0).Visible = false;
        // Curve 1 on a line away from grid lines: x = 3 + 10 j, y = 13.
        for (int j = 0; j < 10; ++j) g->CurvePoint(1, j) = {3 + 10.0L * j, 13};
        g->CurvePoint(0, 0) = {0, 0};
        g->CurvePoint(0, 9) = {100, 50};
        TWindow w(std::move(g));
        w.form->Legend()->hide();
        const QImage image = w.picture();
        // Curve 1 is blue (palette slot 1 although curve 0 is hidden) and its
        // marker is a square: a corner two pixels right of and below the point.
        for (int j = 0; j < 10; ++j) {
            const QPoint p = w.at(3 + 10.0L * j, 13);
            const bool marked = (image.pixel(p + QPoint(2, 2)) & 0xFFFFFF) == 0x0000FF;
            QVERIFY2(marked == (j % 3 == 0), qPrintable(QStringLiteral("point %1").arg(j)));
            QCOMPARE(image.pixel(p) & 0xFFFFFF, 0x0000FFu);
        }
    }

    void threePanelsDrawTheirOwnSets() {
        auto g = DepthPlot(2);
        g->ShowThree = true;
        g->Curve(0).Visible = false;
        // Panel B: two lines; line 1 (blue, as curve 1) runs at y = 20 from x = 0 to 8,
        // and its last point (x = 10, y = 0) is not drawn.  Panel C: nothing.
        for (int i = 0; i < 2; ++i) {
            g->Curves2().push_back(std::make_unique<TLine>(*g, i + 1.0, 0));
            g->Curves2().back()->Points() = {{0, 20}, {8, 20}, {10, 0}, {10, 30}};
        }
        TWindow w(std::move(g));
        w.form->Legend()->hide();
        const TLayout& l = w.form->Layout();
        QVERIFY(l.B.Left > l.A.Right && l.C.Left > l.B.Right);
        const TTransform b{l.B, w.form->Extents(1), true};
        QCOMPARE(w.form->Extents(1).X, (TRange{0, 10}));
        const QImage image = w.picture();
        image.save(Shot("plot-window-three-panels"));
        QCOMPARE(image.pixel(b.PixelX(4), b.PixelY(20)) & 0xFFFFFF, 0x0000FFu);
        QCOMPARE(image.pixel(b.PixelX(9), b.PixelY(10)) & 0xFFFFFF, 0x0000FFu);
        // The segment to the dropped last point (10, 30) would cross y = 15 at x = 10.
        for (int dy = -3; dy <= 3; ++dy)
            QVERIFY((image.pixel(b.PixelX(10) - 1, b.PixelY(15) + dy) & 0xFFFFFF) != 0x0000FFu);
        // The read-out follows the panel under the pointer.
        QTest::mouseMove(w.canvas(), QPoint(b.PixelX(5), b.PixelY(15)));
        QTRY_VERIFY2(ReadoutNear(w.form->windowTitle(), "", 5, 15, 0.2), qPrintable(w.form->windowTitle()));
    }

    void windowUnderOneInchIsBlank_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("narrow") << QSize(90, 400);
        QTest::newRow("low") << QSize(400, 90);
    }
    void windowUnderOneInchIsBlank() {
        QFETCH(QSize, size);
        TWindow w(DepthPlot(3));
        w.form->Legend()->hide();
        w.form->Canvas()->setFixedSize(size);
        QApplication::processEvents();
        QVERIFY(AllWhite(w.picture()));
    }

    void layerColumnWithWall() {
        auto g = DepthPlot(2);
        g->ShowLayers = true;
        g->ShowWall = true;
        g->WallLineCount = 2;
        g->SetLayerCount(5);
        g->SetLayerPointCount(1);
        const double depths[] = {8, 20, 30, 42, 50};
        const double codes[] = {1, 7, 0, 3, 2};
        const char* names[] = {" CLAY ", " SAND ", "WALL", "LAYER 4", "base"};
        for (int i = 0; i < 5; ++i) {
            g->LayerPoint(i, 0) = {codes[i], depths[i]};
            g->Layer(i).Name = names[i];
        }
        TWindow w(std::move(g));
        const QImage image = w.picture();
        image.save(Shot("plot-window-layers"));
        const TRect col = w.form->Layout().Layers;
        QVERIFY(col.Width() > 0);
        // The wall is grey in the middle fifth down to 30.
        const int mid = (col.Left + col.Right) / 2;
        QCOMPARE(image.pixel(mid, w.at(0, 25).y()) & 0xFFFFFF, 0x808080u);
        QVERIFY((image.pixel(mid, w.at(0, 35).y()) & 0xFFFFFF) != 0x808080u);
    }

    // ---- dialogs ------------------------------------------------------------------------

    void graphTitleAtTheBottomMovesTheCaptionUp() {
        auto g = DepthPlot(2);
        g->XOnTop = false;
        TWindow w(std::move(g));
        const int bottom = w.form->Layout().Plot.Bottom;
        OnModal([](QWidget* d) {
            auto* caption = Child<QLineEdit>(d, "edtCaption");
            QTest::keyClicks(caption, "Pile P-12");
            QTest::mouseClick(Child<QRadioButton>(d, "rbBottom"), Qt::LeftButton);
            QTest::mouseClick(Child<QPushButton>(d, "btnOK"), Qt::LeftButton);
        });
        w.form->Item("PlotCaption")->trigger();
        QCOMPARE(w.plot->Title, std::string("Pile P-12"));
        QVERIFY(!w.plot->TitleAtTop);
        QCOMPARE(w.form->Layout().Plot.Bottom, bottom - 14);
        // The title is drawn in the last text line of the window.
        const QImage image = w.picture();
        image.save(Shot("plot-window-title-bottom"));
        bool ink = false;
        for (int y = image.height() - 14; y < image.height(); ++y)
            for (int x = image.width() / 2 - 30; x < image.width() / 2 + 30; ++x)
                ink = ink || (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        QVERIFY(ink);
    }

    void renamingWithCurvesInactiveRenamesTheRightLegendLine() {
        TWindow w(DepthPlot(25));
        // Curve 2 made inactive through the dialog: curves 1, 3, 4, ... 20 remain.
        OnModal([](QWidget* d) {
            auto* list = Child<QListWidget>(d, "lbLines");
            QCOMPARE(list->item(0)->text(), QStringLiteral(" yes :    Curve #1"));
            QCOMPARE(list->item(22)->text(), QStringLiteral(" no  :    Curve #23"));
            // An item view takes a double-click as a press followed by the double-click.
            const QPoint second = list->visualItemRect(list->item(1)).center();
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, second);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
            QCOMPARE(list->item(1)->text(), QStringLiteral(" no  :    Curve #2"));
            QTest::mouseClick(Child<QPushButton>(d, "btnOK"), Qt::LeftButton);
        });
        w.form->Item("ActiveGraphs")->trigger();
        QCOMPARE(w.form->Legend()->Count(), 19);
        QCOMPARE(w.legend()[1], QStringLiteral("Curve #3"));
        // Rename curve 5 (legend line 4) and curve 22 (not in the legend).
        OnModal([](QWidget* d) {
            auto* list = Child<QListWidget>(d, "lbLines");
            auto* edit = Child<QLineEdit>(d, "edLine");
            QCOMPARE(edit->text(), QStringLiteral("Curve #1"));
            for (int row : {4, 21}) {
                list->scrollToItem(list->item(row));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
                QCOMPARE(edit->text(), QStringLiteral("Curve #%1").arg(row + 1));
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("Renamed %1").arg(row + 1));
                QTest::keyClick(edit, Qt::Key_Return);
            }
            QTest::mouseClick(Child<QPushButton>(d, "btnOK"), Qt::LeftButton);
        });
        w.form->Item("mLineName")->trigger();
        QCOMPARE(w.plot->Curve(4).Name, std::string("Renamed 5"));
        QCOMPARE(w.plot->Curve(21).Name, std::string("Renamed 22"));
        QStringList expected;
        for (int i : {1, 3, 4}) expected << QStringLiteral("Curve #%1").arg(i);
        expected << "Renamed 5";
        for (int i = 6; i <= 20; ++i) expected << QStringLiteral("Curve #%1").arg(i);
        QCOMPARE(w.legend(), expected);
        QCOMPARE(w.curveItems(), expected);
    }

    void cancelledLegendLeavesNamesAndAnEmptyNameIsRefused() {
        TWindow w(DepthPlot(3));
        TScopedMessageRecorder messages;
        OnModal([](QWidget* d) {
            auto* edit = Child<QLineEdit>(d, "edLine");
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClick(edit, Qt::Key_Return);
            QCOMPARE(edit->text(), QStringLiteral("Curve #1")); // the name is put back
            edit->selectAll();
            QTest::keyClicks(edit, "Other");
            QTest::keyClick(edit, Qt::Key_Return);
            QTest::mouseClick(Child<QPushButton>(d, "btnCancel"), Qt::LeftButton);
        });
        w.form->Item("mLineName")->trigger();
        QCOMPARE(messages.Texts(), std::vector<std::string>{"The line must have a name!"});
        QCOMPARE(w.plot->Curve(0).Name, std::string());
        QCOMPARE(w.legend(), (QStringList{"Curve #1", "Curve #2", "Curve #3"}));
    }

    void deactivateAllThenActivateAll() {
        TWindow w(DepthPlot(4));
        OnModal([](QWidget* d) {
            QTest::mouseClick(Child<QPushButton>(d, "DesactivateButton"), Qt::LeftButton);
            QTest::mouseClick(Child<QPushButton>(d, "btnOK"), Qt::LeftButton);
        });
        w.form->Item("ActiveGraphs")->trigger();
        QCOMPARE(w.form->Legend()->Count(), 0);
        QVERIFY(w.form->CurveItems().empty());
        QCOMPARE(w.form->PlotMenu()->actions().size(), 16);
        // Cancel changes nothing.
        OnModal([](QWidget* d) {
            QTest::mouseClick(Child<QPushButton>(d, "ActivateButton"), Qt::LeftButton);
            QTest::mouseClick(Child<QPushButton>(d, "btnCancel"), Qt::LeftButton);
        });
        w.form->Item("ActiveGraphs")->trigger();
        QCOMPARE(w.form->Legend()->Count(), 0);
        OnModal([](QWidget* d) {
            QTest::mouseClick(Child<QPushButton>(d, "ActivateButton"), Qt::LeftButton);
            QTest::mouseClick(Child<QPushButton>(d, "btnOK"), Qt::LeftButton);
        });
        w.form->Item("ActiveGraphs")->trigger();
        const QStringList all = {"Curve #1", "Curve #2", "Curve #3", "Curve #4"};
        QCOMPARE(w.legend(), all);
        QCOMPARE(w.curveItems(), all);
        for (QAction* a : w.form->CurveItems()) QVERIFY(a->isChecked());
    }

    // ---- saving -------------------------------------------------------------------------

    void saveAttributesSizeThePicture_data() {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("ppi");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("blank");
        QTest::newRow("defaults: 6 x 4 in at 300 ppi") << "" << "" << "" << QSize(1800, 1200) << false;
        QTest::newRow("2 x 2 in at 10 ppi") << "2" << "2" << "10" << QSize(20, 20) << true;
    }
    void saveAttributesSizeThePicture() {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, ppi);
        QFETCH(QSize, size);
        QFETCH(bool, blank);
        TWindow w(DepthPlot(3));
        TdlgFormat dialog(w.form.get());
        dialog.show();
        const std::pair<TDataEdit*, QString> entries[] = {
            {dialog.deWidth, width}, {dialog.deHeight, height}, {dialog.dePPI, ppi}};
        for (const auto& [edit, text] : entries)
            if (!text.isEmpty()) {
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, text);
                QTest::keyClick(edit, Qt::Key_Return);
            }
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QTemporaryDir dir;
        const QString path = dir.filePath("plot.bmp");
        QVERIFY(w.form->SavePicture(path, dialog.Attributes()));
        QImage saved(path);
        QCOMPARE(saved.size(), size);
        QCOMPARE(AllWhite(saved.convertToFormat(QImage::Format_RGB32)), blank);
        QCOMPARE(saved.colorCount(), 0); // true colour (24 bit) is the default choice
        QCOMPARE(saved.depth(), 32);        // read back from 24 bits per pixel
    }

    void saveAttributesRefuseTooSmallAnEntry() {
        TScopedMessageRecorder messages;
        TdlgFormat dialog;
        dialog.show();
        dialog.deWidth->setFocus();
        dialog.deWidth->selectAll();
        QTest::keyClicks(dialog.deWidth, "1");
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        QVERIFY(dialog.isVisible()); // the dialog stays open
        QCOMPARE(messages.Texts(), std::vector<std::string>{"Width (in) must be at least 2, found 1."});
    }

    void savingEveryFormatAndTheMemoryMessage() {
        TWindow w(DepthPlot(3));
        QTemporaryDir dir;
        TScopedMessageRecorder messages;
        TPictureAttributes a;
        a.Colors = TPictureColors::TrueColor24;
        for (const char* name : {"p.png", "p.svg", "p.pdf", "p.csv"}) {
            QVERIFY2(w.form->SavePicture(dir.filePath(name), a), name);
            QVERIFY2(QFileInfo(dir.filePath(name)).size() > 100, name);
        }
        QCOMPARE(QImage(dir.filePath("p.png")).size(), QSize(1800, 1200)); // 6 x 4 in at 300 ppi
        a.Ppi = 2147483647;
        QVERIFY(!w.form->SavePicture(dir.filePath("huge.bmp"), a));
        QCOMPARE(messages.Texts(), std::vector<std::string>{"There is not enough memory to complete this task."});
        QVERIFY(!QFileInfo::exists(dir.filePath("huge.bmp")));
    }

    void bitmapColoursFollowTheChoice_data() {
        QTest::addColumn<int>("colours");
        QTest::addColumn<int>("bitsPerPixel");
        QTest::addColumn<int>("paletteSize");
        // Qt writes bitmaps of 1, 4, 8 or 24 bits per pixel: high colour comes out as 24 bits.
        QTest::newRow("black and white") << int(TPictureColors::BlackAndWhite) << 1 << 2;
        QTest::newRow("16 colours") << int(TPictureColors::Colors16) << 4 << 16;
        QTest::newRow("256 colours") << int(TPictureColors::Colors256) << 8 << -1;
        QTest::newRow("high colour") << int(TPictureColors::HighColor16) << 24 << 0;
        QTest::newRow("true colour") << int(TPictureColors::TrueColor24) << 24 << 0;
    }
    void bitmapColoursFollowTheChoice() {
        QFETCH(int, colours);
        QFETCH(int, bitsPerPixel);
        QFETCH(int, paletteSize);
        TWindow w(DepthPlot(3));
        QTemporaryDir dir;
        TPictureAttributes a;
        a.Colors = static_cast<TPictureColors>(colours);
        const QString path = dir.filePath("c.bmp");
        QVERIFY(w.form->SavePicture(path, a));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray header = file.read(54);
        QCOMPARE(int(uchar(header[28])) | int(uchar(header[29])) << 8, bitsPerPixel);
        const QImage image(path);
        if (paletteSize >= 0) QCOMPARE(image.colorCount(), paletteSize);
        else QVERIFY(image.colorCount() > 2 && image.colorCount() <= 256);
        // The curves keep their colours except in black and white.
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        bool blue = false;
        for (int y = 0; y < rgb.height() && !blue; ++y)
            for (int x = 0; x < rgb.width() && !blue; ++x) blue = (rgb.pixel(x, y) & 0xFFFFFF) == 0x0000FF;
        QCOMPARE(blue, a.Colors != TPictureColors::BlackAndWhite);
    }

    void saveToDiskThroughTheDialogs() {
        TWindow w(DepthPlot(3));
        QTemporaryDir dir;
        const QString path = dir.filePath("through-dialogs");
        OnModal([path](QWidget* files) {
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name != nullptr);
            name->setText(path);
            // The Save Attributes dialog follows the file dialog.
            OnModal(
                [](QWidget* d) {
                    QCOMPARE(d->windowTitle(), QStringLiteral("Save Attributes"));
                    QTest::mouseClick(Child<QPushButton>(d, "btnOK"), Qt::LeftButton);
                },
                files);
            QTest::keyClick(name, Qt::Key_Return);
        });
        w.form->Item("PlotSave")->trigger();
        QCOMPARE(QImage(path + ".png").size(), QSize(1800, 1200)); // PNG at 300 ppi is the first choice
    }

    // ---- printing -----------------------------------------------------------------------

    void printedPageCarriesTheTitleBlockAndAFreeLegendCorner() {
        TWindow w(DepthPlot(3));
        w.plot->TitleBlock = {"Pier 7 pile   |   Job 2024-117", "Designer: J. Moreno   |   pier7.qx6d"};
        QTemporaryDir dir;
        const QString pdf = dir.filePath("page.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(300);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        QVERIFY(w.form->PrintTo(printer));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {"-layout", pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString page = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(page.contains(QStringLiteral("Pier 7 pile")) && page.contains(QStringLiteral("Job 2024-117")), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("Designer: J. Moreno")));
        // The block stands under the plot: after the last depth label (50).
        QVERIFY(page.lastIndexOf(QStringLiteral("50")) < page.indexOf(QStringLiteral("Pier 7 pile")));
        // Not moved on the screen, the printed legend takes the free corner
        // (top right for curves running to the bottom right) there too.
        TPaintState s;
        s.Plot = w.plot.get();
        s.Dx = s.Dy = 300;
        s.Layout = LayoutFor(*w.plot, TSurfaceKind::Printer, {300, 300, 2250, 3000}, 300, 300, w.form->Extents());
        s.Ext = {w.form->Extents(), {}, {}};
        s.Output = true;
        s.Legend = w.form->LegendAnchor();
        QVERIFY(!s.Legend->Moved);
        const TRect box = OutputLegendRect(s);
        QCOMPARE(box.Right, s.Layout.Plot.Right - 300 / 32);
        QCOMPARE(box.Top, s.Layout.Plot.Top + 300 / 32);
        QVERIFY(s.Layout.Footer.Height() > 0);
    }

    void printedLegendAtTheScreensPlace() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        TWindow w(DepthPlot(3));
        // Move the legend to the middle of the window, as a user would.
        TLegendBox* legend = w.form->Legend();
        const QPoint target(380, 260);
        QTest::mousePress(legend, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(legend, QPoint(5, 5) + target - legend->pos());
        QTest::mouseRelease(legend, Qt::LeftButton, {}, QPoint(5, 5) + target - legend->pos());
        QCOMPARE(legend->pos(), target);

        QTemporaryDir dir;
        const QString pdf = dir.filePath("print.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(300);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        QVERIFY(w.form->PrintTo(printer));
        QCOMPARE(w.form->Legend()->pos(), target); // the window keeps its own layout

        // Rendered back at 100 dpi without smoothing, so that hairlines stay dark.
        QProcess pdftoppm;
        pdftoppm.start(QStringLiteral("pdftoppm"), {"-r", "100", "-aa", "no", "-aaVector", "no", "-png",
                                                    "-singlefile", pdf, dir.filePath("page")});
        QVERIFY(pdftoppm.waitForFinished(30000));
        QCOMPARE(pdftoppm.exitCode(), 0);
        const QImage page = QImage(dir.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(page.size(), QSize(850, 1100));
        page.save(Shot("plot-printed-page"));

        // Where the legend's top-left corner belongs on the page (printer pixels
        // at 300 dpi, so divide by 3): the screen's place within the plot.
        const TLayout print = LayoutFor(*w.plot, TSurfaceKind::Printer, {300, 300, 2250, 3000}, 300, 300,
                                        w.form->Extents());
        const auto [left, top] = OutputLegendOrigin(print.Plot, target.x(), target.y(),
                                                    w.canvas()->width(), w.canvas()->height());
        const int x0 = left / 3, y0 = top / 3;
        // The box's outline: a dark corner there, white inside it.
        auto dark = [&page](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
        bool corner = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) corner = corner || (dark(x0 + 10 + dx, y0 + dy) && dark(x0 + dx, y0 + 10 + dy));
        QVERIFY2(corner, qPrintable(QStringLiteral("no legend outline at %1, %2").arg(x0).arg(y0)));
        QVERIFY(!dark(x0 + 3, y0 + 2));
    }

    void pageSetupChangesTheMarginsInThousandthsOfAnInch() {
        if (!TPageSetupDialog::MarginsOnly()) QSKIP("a printer is installed: the system's page setup is shown");
        TWindow w(DepthPlot(2));
        TScopedMessageRecorder messages;
        QPoint place;
        OnModal([&place](QWidget* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Page Setup"));
            // Centred across the screen, a third of the free height down.
            const QRect area = d->screen()->availableGeometry();
            place = d->pos();
            QCOMPARE(place.x(), area.left() + (area.width() - d->frameGeometry().width()) / 2);
            QCOMPARE(place.y(), area.top() + (area.height() - d->frameGeometry().height()) / 3);
            auto* left = Child<TDataEdit>(d, "deLeft");
            QCOMPARE(left->text(), QStringLiteral("1000"));
            left->setFocus();
            left->selectAll();
            QTest::keyClicks(left, "750");
            QTest::keyClick(left, Qt::Key_Return);
            auto* buttons = d->findChild<QDialogButtonBox*>();
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        w.form->Item("PlotPage")->trigger();
        QCOMPARE(w.form->PageSetup().MarginLeft(), 750);
        QCOMPARE(w.form->PageSetup().MarginTop(), 1000);
        QVERIFY(w.form->PageSetup().PaperWidth() > 0);
        // Cancel keeps the margins.
        OnModal([](QWidget* d) {
            auto* top = Child<TDataEdit>(d, "deTop");
            top->setFocus();
            top->selectAll();
            QTest::keyClicks(top, "100");
            auto* buttons = d->findChild<QDialogButtonBox*>();
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        w.form->Item("PlotPage")->trigger();
        QCOMPARE(w.form->PageSetup().MarginTop(), 1000);
        QVERIFY(messages.Texts().empty());
    }

    // ---- the window factory -------------------------------------------------------------

    void showOpensOneWindowAndClosingFreesIt() {
        RegisterPlotWindows();
        auto g = DepthPlot(2);
        g->Show();
        QVERIFY(g->WindowExists());
        QCOMPARE(Forms(g.get()).size(), std::size_t(1));
        TPlotForm* form = Forms(g.get()).front();
        QVERIFY(form->isVisible());
        g->Show(); // a second Show shows the same window
        QCOMPARE(Forms(g.get()).size(), std::size_t(1));
        QPointer<TPlotForm> watch(form);
        form->close();
        QTRY_VERIFY(watch.isNull());
        QVERIFY(!g->WindowExists());
        // The description going first leaves no window drawing it.
        g->Show();
        QVERIFY(g->WindowExists());
        QPointer<TPlotForm> second(Forms(g.get()).front());
        g.reset();
        QVERIFY(second.isNull() || second->Owner() == nullptr);
        QTRY_VERIFY(second.isNull());
        TGraphPlot::SetWindowFactory(nullptr);
    }
};

} // namespace quvex

QTEST_MAIN(quvex::PlotFormTest)
#include "PlotForm_test.moc"

#include "PlotForm.hpp"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRubberBand>
#include <QShortcut>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <tuple>

#include "Caption.hpp"
#include "ChangeActiveLines.hpp"
#include "ChangeLineNames.hpp"
#include "MessageService.hpp"
#include "PlotPicture.hpp"
#include "PlotRules.hpp"
#include "PlotTable.hpp"
#include "SaveAttb.hpp"

namespace quvex {

using namespace plot;

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QPoint Clamp(QPoint p, const TRect& r) {
    return {std::clamp(p.x(), r.Left, r.Right), std::clamp(p.y(), r.Top, r.Bottom)};
}

constexpr const char* kNoMemory = "There is not enough memory to complete this task.";

} // namespace

// ---- canvas -----------------------------------------------------------------------

TPlotCanvas::TPlotCanvas(TPlotForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("PlotCanvas"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPlotCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    form_.PaintScreen(p);
}

void TPlotCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    form_.Relayout();
}

void TPlotCanvas::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) form_.LeftDown(at);
    else if (event->button() == Qt::RightButton) form_.RightDown(at);
}

void TPlotCanvas::mouseMoveEvent(QMouseEvent* event) {
    form_.MouseMove(event->position().toPoint());
}

void TPlotCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) form_.LeftUp(event->position().toPoint());
}

// ---- window -----------------------------------------------------------------------

TPlotForm::TPlotForm(TGraphPlot& owner, QWidget* parent) : QWidget(parent), owner_(&owner) {
    InstallPlotFonts();
    setObjectName(QStringLiteral("PlotForm"));
    // Titled by what it shows from the start, so the Window menu names it.
    setWindowTitle(Q(owner.Caption));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(14);
    setFont(font);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    box->setMenuBar(menuBar_);
    canvas_ = new TPlotCanvas(*this, this);
    box->addWidget(canvas_);
    dx_ = std::max(canvas_->logicalDpiX(), 1);
    dy_ = std::max(canvas_->logicalDpiY(), 1);
    legend_ = new TLegendBox(*this, canvas_);
    band_ = new QRubberBand(QRubberBand::Rectangle, canvas_);
    BuildMenu();

    // Creation: page setup offered, extents fixed, curves made active with
    // the limit of 20, legend and curve items built.
    Item(QStringLiteral("PlotPage"))->setVisible(true);
    initial_ = plot::InitialExtents(owner);
    ext_ = initial_;
    owner.ResetActive();
    SyncCurves();
    owner.LegendFont = legend_->FontPoints();
    legend_->Fit(21);
    const bool legend = owner.CurveCount() > 0 && owner.ShowLegend;
    legend_->setVisible(legend);
    legendOffered_ = legend;
    // Printing and page setup are always offered: the print dialog can
    // always write a PDF file, even without a printer.
    Item(QStringLiteral("PlotPrint"))->setEnabled(true);
    Item(QStringLiteral("PlotPage"))->setEnabled(true);
    pageSetup_.SetOptions({TPageSetupFlag::poDefaultMinMargins, TPageSetupFlag::poThousandthsOfInches});
    pageSetup_.SetMarginLeft(1000);
    pageSetup_.SetMarginTop(1000);
    pageSetup_.SetMarginRight(1000);
    pageSetup_.SetMarginBottom(1000);
    UpdateMenu();
    Relayout(true);
}

TPlotForm::~TPlotForm() {
    if (ReleaseLink) ReleaseLink();
    if (TGraphPlot* owner = owner_) {
        owner_ = nullptr;
        owner->CloseWindow();
    }
}

void TPlotForm::Detach() {
    owner_ = nullptr;
    legend_->SetItems({}, {});
    update();
}

QAction* TPlotForm::Item(const QString& name) const {
    return findChild<QAction*>(name);
}

void TPlotForm::BuildMenu() {
    plotMenu_ = menuBar_->addMenu(QStringLiteral("&Plot"));
    plotMenu_->setObjectName(QStringLiteral("PlotMenu"));
    plotMenu_->menuAction()->setObjectName(QStringLiteral("PlotMenuItem"));
    auto add = [this](QMenu* menu, const char* name, const char* text) {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromUtf8(name));
        return a;
    };
    auto submenu = [this](const char* name, const char* text) {
        QMenu* m = plotMenu_->addMenu(QString::fromUtf8(text));
        m->menuAction()->setObjectName(QString::fromUtf8(name));
        return m;
    };
    QAction* legend = add(plotMenu_, "PlotLegend", "Show &Legend");
    legend->setCheckable(true);
    connect(legend, &QAction::triggered, this, [this] {
        if (!owner_) return;
        owner_->ShowLegend = !owner_->ShowLegend;
        legend_->setVisible(owner_->ShowLegend);
    });
    QAction* layers = add(plotMenu_, "PlotSoilLayer", "Show &Soil Layer");
    layers->setCheckable(true);
    connect(layers, &QAction::triggered, this, [this] {
        if (!owner_) return;
        owner_->ShowLayers = !owner_->ShowLayers;
        Relayout();
    });
    QAction* wall = add(plotMenu_, "ShowWallGeometry", "Show &Wall Geometry");
    wall->setCheckable(true);
    connect(wall, &QAction::triggered, this, [this] {
        if (!owner_) return;
        owner_->ShowWall = !owner_->ShowWall;
        Relayout();
    });

    QMenu* markers = submenu("PlotMarkers", "Show &Markers");
    auto* markerGroup = new QActionGroup(this);
    markerGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const std::pair<const char*, const char*> markerItems[] = {
        {"Mark0", "&Never"},
        {nullptr, nullptr},
        {"Mark1", "Every &Increment"},
        {"Mark2", "Every &2 Increments"},
        {"Mark3", "Every &3 Increments"},
        {"Mark5", "Every &5 Increments"},
        {"Mark10", "Every 1&0 Increments"}};
    const int markerTags[] = {0, -1, 1, 2, 3, 5, 10};
    for (int i = 0; i < 7; ++i) {
        if (markerItems[i].first == nullptr) {
            markers->addSeparator();
            continue;
        }
        QAction* a = add(markers, markerItems[i].first, markerItems[i].second);
        a->setCheckable(true);
        a->setData(markerTags[i]);
        markerGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, tag = markerTags[i]] { SetMarkers(tag); });
    }
    connect(markers, &QMenu::aboutToShow, this, [this, markerGroup] {
        for (QAction* a : markerGroup->actions())
            a->setChecked(owner_ && a->data().toInt() == owner_->Markers);
    });

    // A submenu of sizes, the default first and set apart; each item passes
    // its tag to `set`.
    using Choice = std::tuple<const char*, const char*, int>;
    auto choices = [&](QMenu* menu, std::initializer_list<Choice> items,
                       void (TPlotForm::*set)(int)) {
        bool first = true;
        for (const auto& [name, text, tag] : items) {
            QAction* a = add(menu, name, text);
            a->setData(tag);
            connect(a, &QAction::triggered, this, [this, set, tag = tag] { (this->*set)(tag); });
            if (first) menu->addSeparator();
            first = false;
        }
    };
    choices(submenu("FontSize", "&Font Size"),
            {{"DefaultSize", "&Default", 10},
             {"Size15", "1.5 * Default", 15},
             {"Size2", "2 * Default", 20},
             {"Size25", "2.5 * Default", 25},
             {"Size3", "3 * Default", 30},
             {"Size4", "4 * Default", 40}},
            &TPlotForm::SetFontSize);
    choices(submenu("LineWidth", "L&ine Width"),
            {{"DefaultWidth", "&Default", 1},
             {"Width2", "2 * Default", 2},
             {"Width4", "4 * Default", 4},
             {"Width6", "6 * Default", 6},
             {"Width10", "10 * Default", 10}},
            &TPlotForm::SetLineWidth);
    connect(add(plotMenu_, "PlotCaption", "&Graph Title"), &QAction::triggered, this,
            &TPlotForm::GraphTitle);
    connect(add(plotMenu_, "mLineName", "&Edit Legend"), &QAction::triggered, this,
            &TPlotForm::EditLegend);
    connect(add(plotMenu_, "ActiveGraphs", "&Active Curves"), &QAction::triggered, this,
            &TPlotForm::ActiveCurves);
    plotMenu_->addSeparator();
    connect(add(plotMenu_, "PlotPrint", "&Print..."), &QAction::triggered, this, &TPlotForm::Print);
    connect(add(plotMenu_, "PlotPage", "Page Set&up..."), &QAction::triggered, this,
            &TPlotForm::PageSetupCommand);
    connect(add(plotMenu_, "PlotSave", "Sa&ve To Disk..."), &QAction::triggered, this,
            &TPlotForm::SaveToDisk);
    connect(add(plotMenu_, "PlotCopy", "&Copy to Clipboard"), &QAction::triggered, this,
            &TPlotForm::CopyToClipboard);
    connect(add(plotMenu_, "PlotExport", "E&xport Data (CSV)..."), &QAction::triggered, this,
            &TPlotForm::ExportData);
    curveSeparator_ = plotMenu_->addSeparator();
    connect(plotMenu_, &QMenu::aboutToShow, this, &TPlotForm::UpdateMenu);

    auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Z")), this);
    connect(shortcut, &QShortcut::activated, this, [this] {
        plotMenu_->popup(menuBar_->mapToGlobal(menuBar_->actionGeometry(plotMenu_->menuAction()).bottomLeft()));
    });
}

void TPlotForm::UpdateMenu() {
    if (!owner_) return;
    const TGraphPlot& g = *owner_;
    QAction* legend = Item(QStringLiteral("PlotLegend"));
    legend->setChecked(g.ShowLegend);
    legend->setVisible(legendOffered_);
    QAction* layers = Item(QStringLiteral("PlotSoilLayer"));
    layers->setChecked(g.ShowLayers);
    layers->setVisible(g.LayerCount() > 0);
    QAction* wall = Item(QStringLiteral("ShowWallGeometry"));
    wall->setVisible(g.WallLineCount > 0);
    wall->setEnabled(g.ShowLayers);
    wall->setChecked(g.ShowWall);
    Item(QStringLiteral("FontSize"))->setVisible(g.ShowFontWidth);
    Item(QStringLiteral("LineWidth"))->setVisible(g.ShowFontWidth);
    for (QAction* a : curveItems_) {
        const int i = a->data().toInt();
        a->setChecked(i < g.CurveCount() && g.Curve(i).Visible);
    }
}

void TPlotForm::SyncCurves() {
    std::vector<std::string> texts;
    std::vector<int> curves;
    if (owner_)
        for (int i = 0; i < owner_->CurveCount(); ++i)
            if (owner_->Curve(i).Active) {
                texts.push_back(owner_->LegendText(i));
                curves.push_back(i);
            }
    for (std::size_t k = 0; k < curves.size(); ++k) {
        if (k < curveItems_.size()) {
            curveItems_[k]->setText(Q(texts[k]));
            curveItems_[k]->setData(curves[k]);
            continue;
        }
        QAction* a = plotMenu_->addAction(Q(texts[k]));
        a->setCheckable(true);
        a->setChecked(owner_->Curve(curves[k]).Visible);
        a->setData(curves[k]);
        connect(a, &QAction::triggered, this, [this, a] { ToggleCurve(a->data().toInt()); });
        curveItems_.push_back(a);
    }
    while (curveItems_.size() > curves.size()) {
        QAction* a = curveItems_.back();
        curveItems_.pop_back();
        plotMenu_->removeAction(a);
        delete a;
    }
    legend_->SetItems(std::move(texts), std::move(curves));
    legend_->Fit();
}

void TPlotForm::Relayout(bool first) {
    dx_ = std::max(canvas_->logicalDpiX(), 1);
    dy_ = std::max(canvas_->logicalDpiY(), 1);
    const int w = canvas_->width(), h = canvas_->height();
    if (owner_) layout_ = LayoutFor(*owner_, TSurfaceKind::Screen, {0, 0, w, h}, dx_, dy_, ext_[0]);
    TRect r{legend_->x(), legend_->y(), legend_->x() + legend_->width(),
            legend_->y() + legend_->height()};
    if (first) legendMoved_ = false;
    // Until the user moves it, the legend stands in the plot's corner where
    // it hides the fewest curve points, chosen again at every layout.
    if (!legendMoved_ && owner_ && w > 0 && h > 0) r = AutoLegendPlace();
    r = KeepLegendInside(r, w, h);
    legend_->move(r.Left, r.Top);
    canvas_->update();
    legend_->update();
}

TRect TPlotForm::AutoLegendPlace() const {
    const TTransform t{layout_.A, ext_[0], owner_->XOnTop};
    return BestLegendCorner(layout_.Plot, legend_->width(), legend_->height(), PixelCurves(*owner_, t),
                            dx_ / 32, dx_ / 32);
}

TPaintState TPlotForm::ScreenState() const {
    TPaintState s;
    s.Plot = owner_;
    s.Layout = layout_;
    s.Dx = dx_;
    s.Dy = dy_;
    s.Ext = ext_;
    return s;
}

TLegendAnchor TPlotForm::LegendAnchor() const {
    return {legend_->x(), legend_->y(), std::max(canvas_->width(), 1), std::max(canvas_->height(), 1),
            legendMoved_};
}

void TPlotForm::PaintScreen(QPainter& painter) {
    if (!owner_) {
        painter.fillRect(canvas_->rect(), Qt::white);
        return;
    }
    // A window painted before its pending resize has been handled.
    if (layout_.Page.Width() != canvas_->width() || layout_.Page.Height() != canvas_->height())
        Relayout();
    PaintPlot(painter, ScreenState());
}

void TPlotForm::ToggleCurve(int curve) {
    if (!owner_ || curve < 0 || curve >= owner_->CurveCount()) return;
    TLine& line = owner_->Curve(curve);
    line.Visible = !line.Visible;
    for (QAction* a : curveItems_)
        if (a->data().toInt() == curve) a->setChecked(line.Visible);
    Relayout(); // the legend's corner may change with the curves drawn
}

void TPlotForm::SetMarkers(int interval) {
    if (!owner_) return;
    owner_->Markers = interval;
    canvas_->update();
}

void TPlotForm::SetFontSize(int sizeFont) {
    if (!owner_) return;
    owner_->SizeFont = sizeFont;
    const int points = owner_->SizeFont * owner_->LegendFont / 10;
    legend_->SetFontPoints(points, points * 3 / 2);
    legend_->Fit(21);
    Relayout();
}

void TPlotForm::SetLineWidth(int widthLine) {
    if (!owner_) return;
    owner_->WidthLine = widthLine;
    canvas_->update();
}

// ---- mouse ------------------------------------------------------------------------

std::pair<long double, long double> TPlotForm::WorldAt(QPoint at) const {
    const QPoint p = Clamp(at, layout_.Plot);
    const bool down = owner_ && owner_->XOnTop;
    if (!owner_ || !owner_->ShowThree) {
        const TTransform t{layout_.Plot, ext_[0], down};
        return {t.WorldX(p.x()), t.WorldY(p.y())};
    }
    const TRect* panels[] = {&layout_.A, &layout_.B, &layout_.C};
    for (int k = 0; k < 3; ++k)
        if (panels[k]->Contains(p.x(), p.y())) {
            const TTransform t{*panels[k], ext_[static_cast<std::size_t>(k)], down};
            return {t.WorldX(p.x()), t.WorldY(p.y())};
        }
    return {0, 0};
}

void TPlotForm::MouseMove(QPoint at) {
    if (!owner_) return;
    if (banding_) band_->setGeometry(QRect(anchor_, at).normalized());
    const auto [x, y] = WorldAt(at);
    // The read-out goes to the main window's status bar; a window of its own
    // shows it in its caption.
    if (Readout) Readout(Q(ReadoutText(x, y)));
    else setWindowTitle(Q(ReadoutCaption(owner_->Caption, x, y)));
}

void TPlotForm::LeftDown(QPoint at) {
    if (!owner_ || owner_->ShowThree || !layout_.Plot.Contains(at.x(), at.y())) return;
    banding_ = true;
    anchor_ = at;
    band_->setGeometry(QRect(at, QSize(1, 1)));
    band_->show();
}

void TPlotForm::LeftUp(QPoint at) {
    if (!banding_) return;
    banding_ = false;
    band_->hide();
    if (!owner_ || at.x() == anchor_.x() || at.y() == anchor_.y()) return;
    const QPoint end = Clamp(at, layout_.Plot);
    const TTransform t{layout_.Plot, ext_[0], owner_->XOnTop};
    ext_[0].X = ZoomIn(initial_[0].X, t.WorldX(anchor_.x()), t.WorldX(end.x()));
    ext_[0].Y = ZoomIn(initial_[0].Y, t.WorldY(anchor_.y()), t.WorldY(end.y()));
    Relayout();
}

void TPlotForm::RightDown(QPoint at) {
    if (!owner_ || !layout_.Plot.Contains(at.x(), at.y())) return;
    const TTransform t{layout_.Plot, ext_[0], owner_->XOnTop};
    ext_[0].X = ZoomOut(initial_[0].X, ext_[0].X, t.WorldX(at.x()));
    ext_[0].Y = ZoomOut(initial_[0].Y, ext_[0].Y, t.WorldY(at.y()));
    Relayout();
}

// ---- dialogs ----------------------------------------------------------------------

void TPlotForm::GraphTitle() {
    if (!owner_) return;
    TfrmGraphCaption dialog(this);
    dialog.edtCaption->setText(Q(owner_->Title));
    (owner_->TitleAtTop ? dialog.rbTop : dialog.rbBottom)->setChecked(true);
    dialog.exec();
    if (!owner_) return;
    // Whatever way the dialog closes, its values are taken.
    owner_->Title = dialog.edtCaption->text().toStdString();
    owner_->TitleAtTop = dialog.rbTop->isChecked();
    Relayout();
}

void TPlotForm::EditLegend() {
    if (!owner_) return;
    std::vector<std::string> names;
    for (int i = 0; i < owner_->CurveCount(); ++i) names.push_back(owner_->CurveLabel(owner_->Curve(i)));
    TfrmLineNames dialog(names, this);
    if (dialog.exec() != QDialog::Accepted || !owner_) return;
    int k = 0;
    for (int i = 0; i < owner_->CurveCount() && i < static_cast<int>(names.size()); ++i) {
        TLine& line = owner_->Curve(i);
        line.Name = names[static_cast<std::size_t>(i)];
        if (!line.Active) continue;
        legend_->SetItemText(k, line.Name);
        if (k < static_cast<int>(curveItems_.size())) curveItems_[static_cast<std::size_t>(k)]->setText(Q(line.Name));
        ++k;
    }
    legend_->Fit();
    canvas_->update();
}

void TPlotForm::ActiveCurves() {
    if (!owner_) return;
    std::vector<std::string> names, flags;
    for (int i = 0; i < owner_->CurveCount(); ++i) {
        names.push_back(owner_->CurveLabel(owner_->Curve(i)));
        flags.push_back(owner_->Curve(i).Active ? kActiveFlag : kInactiveFlag);
    }
    TfrmActiveLines dialog(names, flags, this);
    if (dialog.exec() != QDialog::Accepted || !owner_) return;
    for (int i = 0; i < owner_->CurveCount() && i < static_cast<int>(flags.size()); ++i)
        owner_->Curve(i).Active = flags[static_cast<std::size_t>(i)] == kActiveFlag;
    SyncCurves();
    canvas_->update();
    legend_->update();
}

// ---- printing and saving ------------------------------------------------------------

void TPlotForm::Print() {
    if (!owner_) return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    PrintTo(printer);
}

bool TPlotForm::PrintTo(QPrinter& printer) {
    if (!owner_) return false;
    printer.setDocName(Q(owner_->Caption));
    printer.setFullPage(false);
    // The printable area starts at the printer's physical offsets.
    const QPageLayout before = printer.pageLayout();
    printer.setPageMargins(before.minimumMargins(), before.units());
    QPainter painter;
    if (!painter.begin(&printer)) {
        Messages().Error("The plot could not be printed: the printer or its file could not be opened.");
        return false;
    }
    const int dx = printer.logicalDpiX(), dy = printer.logicalDpiY();
    const QPageLayout layout = printer.pageLayout();
    const QRect full = layout.fullRectPixels(dx), paint = layout.paintRectPixels(dx);
    const int offX = paint.left() - full.left(), offY = paint.top() - full.top();
    const double unit = pageSetup_.ThousandthsPerUnit();
    auto thou = [unit](int v) { return static_cast<int>(std::lround(v * unit)); };
    const TPrintMargins m = PrintMargins(thou(pageSetup_.MarginLeft()), thou(pageSetup_.MarginTop()),
                                         thou(pageSetup_.MarginRight()), thou(pageSetup_.MarginBottom()),
                                         dx, dy, offX, offY);
    const TRect page = PrintPage(m, paint.width(), paint.height(), offX, offY);
    TPaintState s;
    s.Plot = owner_;
    s.Dx = dx;
    s.Dy = dy;
    s.Layout = LayoutFor(*owner_, TSurfaceKind::Printer, page, dx, dy, ext_[0]);
    s.Ext = ext_;
    s.Output = true;
    s.PrintPatterns = true;
    s.Legend = LegendAnchor();
    PaintPlot(painter, s);
    const bool ok = painter.end();
    canvas_->update();
    return ok;
}

void TPlotForm::PageSetupCommand() {
    pageSetup_.Execute(this);
}

bool TPlotForm::SavePicture(const QString& path, const TPictureAttributes& attributes) {
    if (!owner_) return false;
    const TWriteResult r = WritePicture(*owner_, ext_, LegendAnchor(), path.toStdString(), attributes);
    canvas_->update();
    if (r.Status == TWriteStatus::NoMemory) {
        Messages().Error(kNoMemory);
        return false;
    }
    if (r.Status == TWriteStatus::Failed) {
        Messages().Error(r.Error);
        return false;
    }
    return true;
}

void TPlotForm::StartAtProject(QFileDialog& files, const QString& suffix) const {
    const QString base = ProjectBase ? ProjectBase() : QString();
    if (base.isEmpty()) return;
    const QFileInfo file(base + QStringLiteral(".") + suffix);
    files.setDirectory(file.absolutePath());
    files.selectFile(file.fileName());
}

void TPlotForm::SaveToDisk() {
    if (!owner_) return;
    QFileDialog files(this, QStringLiteral("Save To Disk"));
    files.setObjectName(QStringLiteral("SaveDialog"));
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setFileMode(QFileDialog::AnyFile);
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setOption(QFileDialog::ReadOnly, false);
    // PNG first: what a report takes; the Windows bitmap is still offered.
    const QStringList filters = {QStringLiteral("PNG image (*.png)"), QStringLiteral("Bitmap (*.bmp)"),
                                 QStringLiteral("SVG drawing (*.svg)"), QStringLiteral("PDF document (*.pdf)")};
    const QStringList suffixes = {QStringLiteral("png"), QStringLiteral("bmp"), QStringLiteral("svg"),
                                  QStringLiteral("pdf")};
    files.setNameFilters(filters);
    files.setDefaultSuffix(suffixes[0]);
    connect(&files, &QFileDialog::filterSelected, &files, [&files, filters, suffixes](const QString& f) {
        const qsizetype i = filters.indexOf(f);
        if (i >= 0) files.setDefaultSuffix(suffixes[i]);
    });
    StartAtProject(files, QStringLiteral("png"));
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) return;
    QString path = files.selectedFiles().first();
    if (PictureFormatOf(path.toStdString()) == TPictureFormat::Unknown ||
        PictureFormatOf(path.toStdString()) == TPictureFormat::Csv)
        path += QStringLiteral(".") + files.defaultSuffix();
    TdlgFormat format(this);
    if (format.exec() != QDialog::Accepted) return;
    SavePicture(path, format.Attributes());
}

void TPlotForm::CopyToClipboard() {
    if (!owner_) return;
    const QImage image = PaintImage(*owner_, ext_, std::max(canvas_->width(), 1),
                                    std::max(canvas_->height(), 1), LegendAnchor());
    if (image.isNull()) {
        Messages().Error(kNoMemory);
        return;
    }
    auto* data = new QMimeData;
    data->setImageData(image);
    data->setText(Q(CurveTable(*owner_, '\t')));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TPlotForm::ExportData() {
    if (!owner_) return;
    QFileDialog files(this, QStringLiteral("Export Data (CSV)"));
    files.setObjectName(QStringLiteral("ExportDialog"));
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setNameFilter(QStringLiteral("Comma-separated values (*.csv)"));
    files.setDefaultSuffix(QStringLiteral("csv"));
    StartAtProject(files, QStringLiteral("csv"));
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) return;
    SavePicture(files.selectedFiles().first(), {});
}

void TPlotForm::closeEvent(QCloseEvent* event) {
    band_->hide();
    banding_ = false;
    event->accept();
}

// ---- window factory -----------------------------------------------------------------

namespace {

class TPlotWindowLink : public TPlotWindow {
public:
    TPlotWindowLink(TPlotForm* form, QWidget* top) : form_(form), top_(top) {
        form->ReleaseLink = [this] {
            form_ = nullptr;
            top_ = nullptr;
        };
    }
    ~TPlotWindowLink() override {
        if (form_) {
            form_->ReleaseLink = nullptr;
            form_->Detach();
        }
        if (top_) {
            top_->hide();
            top_->deleteLater();
        }
    }
    void Show() override {
        if (!top_) return;
        // An open graph is raised as it is, never resized.
        if (!shown_) {
            top_->showMaximized();
            shown_ = true;
        } else if (top_->isMinimized()) {
            top_->showNormal();
        }
        top_->raise();
        // In the work area the frame becomes its active child, so that the
        // title bar and the Window menu name this graph.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(top_.data()); sub && sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        else
            top_->activateWindow();
    }

private:
    QPointer<TPlotForm> form_;
    QPointer<QWidget> top_;
    bool shown_ = false;
};

} // namespace

void RegisterPlotWindows(QMdiArea* area, std::function<void(const QString&)> readout,
                         std::function<QString()> projectBase) {
    QPointer<QMdiArea> where(area);
    TGraphPlot::SetWindowFactory([where, readout, projectBase](TGraphPlot& plot) -> std::unique_ptr<TPlotWindow> {
        auto* form = new TPlotForm(plot);
        form->Readout = readout;
        form->ProjectBase = projectBase;
        QWidget* top = form;
        if (where) {
            QMdiSubWindow* sub = where->addSubWindow(form);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            // Readable whatever Cascade or Tile do; restored to 640 x 480.
            sub->setMinimumSize(kMinimumGraphWidth, kMinimumGraphHeight);
            sub->resize(kOpeningGraphWidth, kOpeningGraphHeight);
            top = sub;
        } else {
            form->setAttribute(Qt::WA_DeleteOnClose);
        }
        return std::make_unique<TPlotWindowLink>(form, top);
    });
}

} // namespace quvex

// TPlotForm: the window that shows one plot description.  It paints through
// the plot's one painting routine, zooms with a rubber band (left button) and
// out around a point (right button), shows the x/y read-out in its caption,
// keeps a movable owner-drawn legend, and prints, saves and exports the picture.
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "PageSetDialog.hpp"
#include "PlotPaint.hpp"
#include "PlotPicture.hpp"
#include "PltData.hpp"

class QAction;
class QFileDialog;
class QMdiArea;
class QMenu;
class QMenuBar;
class QPrinter;
class QRubberBand;

namespace quvex {

class TPlotForm;

// The legend: the active curves' labels in their palette colours, a hidden
// curve's greyed.  Double-click toggles a curve; the box is dragged with the mouse.
class TLegendBox : public QWidget {
    Q_OBJECT
public:
    TLegendBox(TPlotForm& form, QWidget* parent);

    int Count() const { return static_cast<int>(texts_.size()); }
    const std::string& ItemText(int k) const { return texts_[static_cast<std::size_t>(k)]; }
    int ItemCurve(int k) const { return curves_[static_cast<std::size_t>(k)]; }
    int ItemHeight() const { return itemHeight_; }
    // Rebuilds the items: legend text and curve index of each active curve.
    void SetItems(std::vector<std::string> texts, std::vector<int> curves);
    void SetItemText(int k, const std::string& text);
    // Font in points and item height; height = items x item height + 3.
    void SetFontPoints(int points, int itemHeight);
    // Height from the items; width grown to fit the widest text plus a
    // quarter inch (from `width` when given).
    void Fit(int width = -1);
    int FontPoints() const { return points_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString RowText(int k) const;
    bool RowShown(int k) const; // its curve is drawn

    TPlotForm& form_;
    std::vector<std::string> texts_;
    std::vector<int> curves_;
    int points_ = 11;
    int itemHeight_ = 16;
    bool dragging_ = false;
    QPoint grab_;
};

// The drawing area below the menu.
class TPlotCanvas : public QWidget {
    Q_OBJECT
public:
    TPlotCanvas(TPlotForm& form, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TPlotForm& form_;
};

class TPlotForm : public QWidget {
    Q_OBJECT
public:
    explicit TPlotForm(TGraphPlot& owner, QWidget* parent = nullptr);
    ~TPlotForm() override;

    TGraphPlot* Owner() const { return owner_; }
    // The owner is going away: the window draws nothing more of it.
    void Detach();

    // ---- state
    const plot::TExtents& Extents(int panel = 0) const { return ext_[static_cast<std::size_t>(panel)]; }
    const plot::TExtents& InitialExtents(int panel = 0) const {
        return initial_[static_cast<std::size_t>(panel)];
    }
    const plot::TLayout& Layout() const { return layout_; }
    int Dx() const { return dx_; }
    int Dy() const { return dy_; }
    TPlotCanvas* Canvas() const { return canvas_; }
    TLegendBox* Legend() const { return legend_; }
    QMenuBar* MenuBar() const { return menuBar_; }
    QMenu* PlotMenu() const { return plotMenu_; }
    // A fixed menu item by its component name ("PlotLegend", "Mark3", "Size2", ...).
    QAction* Item(const QString& name) const;
    // The curve items after the fixed ones, in legend order.
    std::vector<QAction*> CurveItems() const { return curveItems_; }
    TPageSetupDialog& PageSetup() { return pageSetup_; }
    // Paint state of the window itself.
    plot::TPaintState ScreenState() const;
    // The screen legend's place, for output pictures.
    plot::TLegendAnchor LegendAnchor() const;

    // ---- layout and commands
    void Relayout(bool first = false);
    void UpdateMenu(); // checks and visibility, as when the menu opens
    void ToggleCurve(int curve);
    void SetMarkers(int interval);
    void SetFontSize(int sizeFont);
    void SetLineWidth(int widthLine);
    void GraphTitle();
    void EditLegend();
    void ActiveCurves();
    void Print();
    void PageSetupCommand();
    void SaveToDisk();
    void CopyToClipboard();
    void ExportData();
    // Prints on a printer already set up (the print dialog's part done).
    bool PrintTo(QPrinter& printer);
    // Writes the picture (or the curves for .csv) with the given attributes;
    // tells the user when it cannot.
    bool SavePicture(const QString& path, const plot::TPictureAttributes& attributes);

    // ---- mouse on the plot (the canvas forwards its events)
    void MouseMove(QPoint at);
    void LeftDown(QPoint at);
    void LeftUp(QPoint at);
    void RightDown(QPoint at);
    bool Banding() const { return banding_; }

    // Rebuilds the legend and the curve items from the active curves.
    void SyncCurves();

    // Where the pointer's "X: ... Y: ..." read-out goes (the main window's
    // status bar); without it the window's caption shows it.
    std::function<void(const QString&)> Readout;

    // The project's path without its extension: Save To Disk starts in its
    // folder with "NAME.png" proposed.  Empty: the working folder, no name.
    std::function<QString()> ProjectBase;

    // Run when the window is destroyed, before the owner is told (set by the
    // window factory to drop its link to the window).
    std::function<void()> ReleaseLink;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class TLegendBox;
    friend class TPlotCanvas;
    void BuildMenu();
    void PaintScreen(QPainter& painter);
    // A file dialog starting in the project's folder with NAME.suffix proposed.
    void StartAtProject(QFileDialog& files, const QString& suffix) const;
    std::pair<long double, long double> WorldAt(QPoint at) const;
    plot::TRect AutoLegendPlace() const;

    TGraphPlot* owner_;
    std::array<plot::TExtents, 3> ext_{}, initial_{};
    plot::TLayout layout_;
    int dx_ = 96, dy_ = 96;
    TPlotCanvas* canvas_ = nullptr;
    TLegendBox* legend_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QMenu* plotMenu_ = nullptr;
    QAction* curveSeparator_ = nullptr;
    std::vector<QAction*> curveItems_;
    TPageSetupDialog pageSetup_;
    bool legendOffered_ = true;
    bool legendMoved_ = false; // dragged by the user: its place is kept
    QRubberBand* band_ = nullptr;
    bool banding_ = false;
    QPoint anchor_;
};

// Registers the plot window with the plot descriptions, so that
// TGraphPlot::Show opens a TPlotForm: inside `area` when given (a child of
// the main window), otherwise as a window of its own.
// `readout` receives the pointer's read-out of every window (the main
// window's status bar).  A graph opens maximised in the area, never smaller
// than kMinimumGraphSize when restored, cascaded or tiled.
// `projectBase` gives each window its ProjectBase.
void RegisterPlotWindows(QMdiArea* area = nullptr,
                         std::function<void(const QString&)> readout = {},
                         std::function<QString()> projectBase = {});
inline constexpr int kMinimumGraphWidth = 480, kMinimumGraphHeight = 360;
inline constexpr int kOpeningGraphWidth = 640, kOpeningGraphHeight = 480;

} // namespace quvex

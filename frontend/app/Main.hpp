// TMainForm: the program's main window.  It owns the current project, holds
// the data dialogs, table windows, plot windows and the elevation view as
// child windows of its work area, runs the document commands, keeps the
// recent files and the text editor in the user's settings, starts analyses
// and shows the result graphs.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>

#include "DataUnit.hpp"
#include "MainModel.hpp"

class QAction;
class QActionGroup;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QUndoStack;
class QToolBar;

class QStackedWidget;

namespace quvex {

class TGraphPlot;
class TStartPanel;

class TDataDialog;
class TDlgSideView;

// The data dialogs the Data and Options menus open.
enum class TDialogKind {
    Title,
    Methods,
    Material,
    CircularSection,
    NoncircularSection,
    SoilLayers,
    Cpt,
    ControlOptions,
    ExtraTz,
};

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    TProject& Project() { return project_; }
    bool ResultsLoaded() const { return resultsLoaded_; }
    QMdiArea* WorkArea() const { return mdi_; }
    const TRecentFiles& RecentFiles() const { return recent_; }
    QString EditorPath() const { return editorPath_; }
    // The saved project's path without its extension (empty while untitled);
    // file dialogs start in its folder and propose its name.
    QString ProjectBase() const;
    // The saved project's folder; empty while untitled.
    QString ProjectFolder() const;
    void SetEditorPath(const QString& path);

    // ---- file names asked of the user; tests put their own answers here.
    // Open: the chosen path (empty: cancelled) and whether the older-format
    // filter was chosen.
    std::function<QString(bool& olderFormat)> AskOpenName;
    // Save As: the chosen path (empty: cancelled) given the proposed one.
    std::function<QString(const QString& title, const QString& proposed)> AskSaveName;
    // Export: the chosen path (empty: cancelled) given the proposed one and
    // the file filter.
    std::function<QString(const QString& title, const QString& proposed, const QString& filter)>
        AskExportName;
    // Starts the editor: program and arguments; false when it cannot start.
    std::function<bool(const QString& program, const QStringList& arguments)> StartProcess;
    // Shows a manual in the desktop's viewer; false when none could be started.
    std::function<bool(const QString& path)> ShowDocument;

    // Each data dialog is made once by its factory, registered by the dialog's
    // own source; a menu item without one is disabled.
    using TDialogFactory = std::function<TDataDialog*(TMainForm&)>;
    static void RegisterDialog(TDialogKind kind, TDialogFactory factory);
    TDataDialog* ShowDialog(TDialogKind kind);
    TDataDialog* OpenDialog(TDialogKind kind) const;

    // Changes of the project that Data > Undo takes back; emptied when the
    // project is replaced or its units switched.
    QUndoStack& UndoStack() const { return *undo_; }
    // Open data dialogs load their controls again from the project.
    void ReloadDialogs();

    // ---- document commands
    void NewProject();
    void OpenProject();
    bool Save();   // false when cancelled or failed
    bool SaveAs(); // false when cancelled or failed
    enum class TSaveOutcome { Saved, Cancelled, Failed };
    // Save As telling a cancelled dialog from a failed write; with
    // `showErrors` false a failure is left to the caller.
    TSaveOutcome SaveAsOutcome(bool showErrors);
    // Why the last Save As failed (empty when it did not).
    const std::string& LastSaveError() const { return lastSaveError_; }
    // Opens a file (no save query); current format unless an older one.
    // False when it could not be read: the user was told why and the
    // current project, title and recent files stay as they were.
    bool OpenFile(const QString& path, bool currentFormat);
    // Recent entry `index` (0-based): a file that no longer exists is
    // reported and leaves the list.
    void OpenRecent(int index);
    // The save query: true when the command may go on.
    bool SaveQuery();
    void RunAnalysis();
    // Writes the calculation package of the saved project: the PDF (pdf) or
    // the workbook.
    void ExportPackage(bool pdf);
    void ShowGraph(TGraph graph);
    // The pointer's read-out of a graph or the elevation view, in the status bar.
    void ShowReadout(const QString& text);
    void ShowSideView();
    // The start panel in place of the work area until a project is opened or
    // begun (or a window opens); the paths of the bundled examples.
    void ShowStartPanel();
    // Shows a manual, or says why it cannot, naming the file.
    void OpenDocument(const QString& path);
    TStartPanel* StartPanel() const { return start_; }
    // Opens a bundled example as an untitled copy; false when it cannot be read.
    bool OpenExample(const QString& path);
    QStringList ExamplePaths() const;
    void ShowReport();
    void SwitchUnits(int system);
    void EditFile(const QString& path);
    // The command-line argument of the program.
    void HandleCommandLine(const QString& argument);

    // ---- child windows
    // Makes the active child store its entries; false when it refused.
    bool CommitActiveChild();
    // Tells every open data window that the pile's section changed.
    void SectionChanged();
    void ActivateChild(QWidget* child);
    QMdiSubWindow* AddChild(QWidget* child);
    void CloseChildren();
    // After a run: the open graph windows show the new results in the place
    // they had, or close when there are none.
    void RenewGraphs(bool results);
    void UpdateToolButtons();
    void UpdateTitle();
    void UpdateTableColumns();

    // Settings: the text editor and the recent files.
    void ReadSettings();
    void WriteSettings();

    // Menu and tool-bar actions, by their captions' meaning.
    QAction* Action(const QString& name) const;
    QMenu* Menu(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // After every key or click in the program the elevation view is redrawn
    // from the project, so an edited layer or pile shows at once.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    QMenu* AddMenu(const QString& name, const QString& caption);
    void BuildFileMenu();
    void AddUndoItems(QMenu* menu);
    void BuildDataMenu();
    void BuildOptionsMenu();
    void BuildComputationMenu();
    void BuildGraphicsMenu();
    void BuildWindowMenu();
    void BuildHelpMenu();
    void BuildToolBar();
    QString ToolTipOf(const QString& menuName, const QString& item) const;
    void UpdateFileMenu();
    void UpdateDataMenu();
    void UpdateComputationMenu();
    void UpdateGraphicsMenu();
    void UpdateWindowMenu();
    void ChildActivated(QMdiSubWindow* window);
    QMdiSubWindow* GraphFrame(const TGraphPlot* plot) const;
    QString ProgramFolder() const;
    QString DocumentPath(const QString& name) const;

    QString ProjectFile(const char* extension) const;
    QAction* AddAction(QMenu* menu, const QString& name, const QString& caption,
                       std::function<void()> act);

    TProject project_;
    QUndoStack* undo_ = nullptr;
    QMdiArea* mdi_ = nullptr;
    QToolBar* tools_ = nullptr;
    bool resultsLoaded_ = false;
    std::string lastSaveError_;
    QString editorPath_;
    TRecentFiles recent_;
    void ShowWorkArea();
    QStackedWidget* stack_ = nullptr;
    TStartPanel* start_ = nullptr;
    std::map<QString, QAction*> actions_;
    std::map<QString, QMenu*> menus_;
    std::array<QAction*, kMaxRecentFiles> recentItems_{};
    QAction* recentSeparator_ = nullptr;
    std::array<QAction*, grCount> graphItems_{};
    QActionGroup* unitGroup_ = nullptr;
    std::map<TDialogKind, QPointer<TDataDialog>> dialogs_;
    QPointer<TDlgSideView> sideView_;
    QPointer<QMdiSubWindow> lastActive_;
    bool reactivating_ = false;
    bool menuOpen_ = false;      // between a menu's opening and the item it runs
    bool menuCommitted_ = true;  // whether the active child stored when it opened
};

} // namespace quvex

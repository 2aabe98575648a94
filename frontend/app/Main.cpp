#include "Main.hpp"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QIcon>
#include <QStackedWidget>
#include <QStatusBar>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QSettings>
#include <QStyle>
#include <QTimer>
#include <QUndoStack>
#include <QToolBar>
#include <QUrl>

#include <filesystem>

#include "About.hpp"
#include "DataDialog.hpp"
#include "MainWindowSupport.hpp"
#include "MessageService.hpp"
#include "PileSide.hpp"
#include "PlotForm.hpp"
#include "ReportView.hpp"
#include "ResultLoader.hpp"
#include "RunAnalysis.hpp"
#include "SoilRules.hpp"
#include "ColumnTypes.hpp"
#include "PileRules.hpp"
#include "ToolIcons.hpp"
#include "TableForm.hpp"

namespace quvex {
namespace {

const QString kFilters = QStringLiteral(
    "QUVEX 2014(*.qx6d);;QUVEX Plus 5(*.qxd);;All Files(*.*)");
const QString kOlderFilter = QStringLiteral("QUVEX Plus 5(*.qxd)");

std::map<TDialogKind, TMainForm::TDialogFactory>& Factories() {
    static std::map<TDialogKind, TMainForm::TDialogFactory> factories;
    return factories;
}

// What the run service needs of the window.
class TWindowRunUi : public TRunUi {
public:
    explicit TWindowRunUi(TMainForm& main) : main_(main) {}
    bool Save(TProject&) override {
        // A failure raises, so that the run reports it and goes on.
        const TProgramData& p = main_.Project().Data();
        if (p.Untitled() || !IsCurrentFormat(p.DataFileName)) {
            switch (main_.SaveAsOutcome(false)) {
            case TMainForm::TSaveOutcome::Cancelled:
                return false;
            case TMainForm::TSaveOutcome::Failed:
                throw std::runtime_error(main_.LastSaveError());
            default:
                return true;
            }
        }
        main_.Project().Save();
        return true;
    }
    void Message(TMessageKind kind, const std::string& text) override {
        Messages().Show(kind, text, {});
    }
    void BeginWait() override { QApplication::setOverrideCursor(Qt::WaitCursor); }
    void EndWait() override { QApplication::restoreOverrideCursor(); }
    void AfterRun(TProject&) override { main_.UpdateToolButtons(); }
    void Refused(const std::string& reason, const std::string& reportPath) override {
        if (Messages().YesNo(RefusedRunText(reason)) == TAnswer::Yes &&
            QFileInfo::exists(QString::fromStdString(reportPath)))
            reportWanted_ = true;
    }
    bool ReportWanted() const { return reportWanted_; }

private:
    TMainForm& main_;
    bool reportWanted_ = false;
};

} // namespace

std::unique_ptr<QSettings> OpenSettings() {
    auto s = std::make_unique<QSettings>(QStringLiteral("Orvane"), QStringLiteral("QUVEX"));
    s->beginGroup(QStringLiteral("2014.6.9"));
    return s;
}

void TMainForm::RegisterDialog(TDialogKind kind, TDialogFactory factory) {
    Factories()[kind] = std::move(factory);
}

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    mdi_ = new QMdiArea(this);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Bringing a child forward never resizes it, even over a maximised one.
    mdi_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quvex.svg")));
    stack_ = new QStackedWidget(this);
    stack_->addWidget(mdi_);
    setCentralWidget(stack_);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &TMainForm::ChildActivated);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &FreeCloseKeys);
    setAcceptDrops(true);
    // Windows showing the project go before New or Open replaces it.
    undo_ = new QUndoStack(this);
    project_.OnBeforeReplace = [this](TProject&) {
        CloseChildren();
        undo_->clear(); // the changes were of the project replaced
    };
    // The title's mark of unsaved changes follows the project.
    project_.OnChangeMark = [this](TProject& p) { setWindowModified(p.Modified()); };
    // Pasted layers take only the soil types the chosen methods take.
    dynamic_cast<TEnumColumn&>(project_.D().Column(0)).ChoiceRule =
        [this](int choice) -> std::optional<std::string> {
        if (choice != stSilt || SiltKept(project_.Data().MethodSelected)) return std::nullopt;
        return "Silt layers are taken only with the USACE method alone; the chosen methods take "
               "sand or clay.";
    };

    AskOpenName = [this](bool& older) {
        QString selected;
        QString path = QFileDialog::getOpenFileName(this, tr("Open"), ProjectFolder(), kFilters,
                                                    &selected);
        older = selected == kOlderFilter;
        return path;
    };
    AskSaveName = [this](const QString& title, const QString& proposed) {
        QFileDialog dialog(this, title, proposed, kFilters);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("qx6d"));
        dialog.selectFile(proposed);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    AskExportName = [this](const QString& title, const QString& proposed, const QString& filter) {
        QFileDialog dialog(this, title, QFileInfo(proposed).absolutePath(), filter);
        dialog.setObjectName(QStringLiteral("ExportDialog"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QFileInfo(proposed).suffix());
        dialog.selectFile(QFileInfo(proposed).fileName());
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    StartProcess = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };

    // Table and plot windows open in the work area.
    ShowDocument = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    TTableForm::Install([this](TTableForm& form) { AddChild(&form); });
    RegisterPlotWindows(mdi_, [this](const QString& text) { ShowReadout(text); },
                        [this] { return ProjectBase(); });
    qApp->installEventFilter(this);

    BuildMenus();
    BuildToolBar();
    editorPath_ = QStringLiteral("xdg-open");
    ReadSettings();
    UpdateTableColumns();
    UpdateTitle();
    UpdateToolButtons();
    resize(1100, 760);
}

TMainForm::~TMainForm() {
    // Table and plot windows live in the work area; they go before the project.
    for (TGridTable* t : project_.Tables())
        t->CloseWindow();
    for (TGraphPlot* p : project_.ResultPlots())
        p->CloseWindow();
    project_.MotionInput.CloseWindow();
    mdi_->closeAllSubWindows();
    TTableForm::Install();
    RegisterPlotWindows(nullptr);
}

// ---- menus ---------------------------------------------------------------------

QAction* TMainForm::AddAction(QMenu* menu, const QString& name, const QString& caption,
                              std::function<void()> act) {
    auto* a = new QAction(caption, this);
    // A command runs only when the active child stored its entries: the
    // menu that was opened has asked already, a shortcut asks now.
    connect(a, &QAction::triggered, this, [this, act = std::move(act)] {
        const bool stored = menuOpen_ ? menuCommitted_ : CommitActiveChild();
        if (stored) act();
    });
    if (menu != nullptr) menu->addAction(a);
    actions_[name] = a;
    return a;
}

QAction* TMainForm::Action(const QString& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* TMainForm::Menu(const QString& name) const {
    auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

void TMainForm::BuildMenus() {
    BuildFileMenu();
    BuildDataMenu();
    BuildOptionsMenu();
    BuildComputationMenu();
    BuildGraphicsMenu();
    BuildWindowMenu();
    BuildHelpMenu();
}

QMenu* TMainForm::AddMenu(const QString& name, const QString& caption) {
    QMenu* m = menuBar()->addMenu(caption);
    menus_[name] = m;
    // Every menu opened first makes the active child store its entries.
    connect(m, &QMenu::aboutToShow, this, [this] {
        menuOpen_ = true;
        menuCommitted_ = CommitActiveChild();
    });
    // An item chosen is triggered just after the menu hides.
    connect(m, &QMenu::aboutToHide, this,
            [this] { QTimer::singleShot(0, this, [this] { menuOpen_ = false; }); });
    return m;
}

void TMainForm::BuildFileMenu() {
    QMenu* file = AddMenu("file", tr("&File"));
    AddAction(file, "file.new", tr("&New"), [this] { NewProject(); })
        ->setShortcut(QKeySequence::New);
    AddAction(file, "file.open", tr("&Open..."), [this] { OpenProject(); })
        ->setShortcut(QKeySequence::Open);
    AddAction(file, "file.save", tr("&Save"), [this] { Save(); })
        ->setShortcut(QKeySequence::Save);
    AddAction(file, "file.saveas", tr("Save &As..."), [this] { SaveAs(); })
        ->setShortcut(QKeySequence::SaveAs);
    file->addSeparator();
    AddAction(file, "file.exportpdf", tr("Export Calculation &Package (PDF)..."),
              [this] { ExportPackage(true); });
    AddAction(file, "file.exportxlsx", tr("Export Results to &Excel..."),
              [this] { ExportPackage(false); });
    file->addSeparator();
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        recentItems_[static_cast<std::size_t>(i)] =
            AddAction(file, QStringLiteral("file.recent%1").arg(i + 1), QString(),
                      [this, i] { OpenRecent(i); });
        recentItems_[static_cast<std::size_t>(i)]->setVisible(false);
    }
    recentSeparator_ = file->addSeparator();
    AddAction(file, "file.exit", tr("E&xit"), [this] { close(); })
        ->setShortcut(QKeySequence::Quit);
    connect(file, &QMenu::aboutToShow, this, &TMainForm::UpdateFileMenu);
}

// Undo and Redo at the foot of the Data menu name the change they take back
// or make again ("Undo Use the sounding for every layer").
void TMainForm::AddUndoItems(QMenu* menu) {
    menu->addSeparator();
    QAction* undo = AddAction(menu, "data.undo", tr("&Undo"), [this] { undo_->undo(); });
    QAction* redo = AddAction(menu, "data.redo", tr("&Redo"), [this] { undo_->redo(); });
    auto follow = [this, undo, redo] {
        undo->setEnabled(undo_->canUndo());
        undo->setText(undo_->canUndo() ? tr("&Undo %1").arg(undo_->undoText()) : tr("&Undo"));
        redo->setEnabled(undo_->canRedo());
        redo->setText(undo_->canRedo() ? tr("&Redo %1").arg(undo_->redoText()) : tr("&Redo"));
    };
    connect(undo_, &QUndoStack::indexChanged, this, follow);
    follow();
}

void TMainForm::ReloadDialogs() {
    for (const auto& [kind, dialog] : dialogs_)
        if (dialog) dialog->Load();
    if (sideView_) sideView_->Refresh();
}

void TMainForm::BuildDataMenu() {
    QMenu* data = AddMenu("data", tr("Da&ta"));
    auto dialogItem = [&](const QString& name, const QString& caption, TDialogKind kind) {
        AddAction(data, name, caption, [this, kind] { ShowDialog(kind); });
    };
    dialogItem("data.title", tr("&Title"), TDialogKind::Title);
    dialogItem("data.methods", tr("Computational &Method"), TDialogKind::Methods);
    dialogItem("data.material", tr("&Pile Material"), TDialogKind::Material);
    dialogItem("data.circular", tr("&Circular-Section Pile"), TDialogKind::CircularSection);
    dialogItem("data.noncircular", tr("&Noncircular-Section Pile"),
               TDialogKind::NoncircularSection);
    dialogItem("data.layers", tr("Soi&l Layers"), TDialogKind::SoilLayers);
    dialogItem("data.cpt", tr("CPT &Data File (optional for cone-based methods)"),
               TDialogKind::Cpt);
    AddUndoItems(data);
    connect(data, &QMenu::aboutToShow, this, &TMainForm::UpdateDataMenu);
}

void TMainForm::BuildOptionsMenu() {
    QMenu* options = AddMenu("options", tr("&Options"));
    QMenu* units = options->addMenu(tr("&Units"));
    menus_["units"] = units;
    unitGroup_ = new QActionGroup(this);
    QAction* english = AddAction(units, "units.english", tr("&English Units (kips, ft, in)"),
                                 [this] { SwitchUnits(1); });
    QAction* si = AddAction(units, "units.si", tr("&S.I. Units (kN, m, mm)"),
                            [this] { SwitchUnits(2); });
    for (QAction* a : {english, si}) {
        a->setCheckable(true);
        unitGroup_->addAction(a);
    }
    connect(units, &QMenu::aboutToShow, this, [this] {
        Action("units.english")->setChecked(project_.Data().UnitSystem == 1);
        Action("units.si")->setChecked(project_.Data().UnitSystem == 2);
    });
    QAction* extra = AddAction(options, "options.extratz",
                               tr("Print t-z Curves at Additional &Depths"),
                               [this] { ShowDialog(TDialogKind::ExtraTz); });
    extra->setCheckable(true);
    AddAction(options, "options.control", tr("Control &Options"),
              [this] { ShowDialog(TDialogKind::ControlOptions); });
    connect(options, &QMenu::aboutToShow, this, [this] {
        Action("options.extratz")->setChecked(project_.Data().ExtraTzCurves == 1);
        Action("options.extratz")->setEnabled(Factories().count(TDialogKind::ExtraTz) > 0);
        Action("options.control")
            ->setEnabled(Factories().count(TDialogKind::ControlOptions) > 0);
    });
}

void TMainForm::BuildComputationMenu() {
    QMenu* computation = AddMenu("computation", tr("&Computation"));
    AddAction(computation, "run", tr("&Run Analysis"), [this] { RunAnalysis(); });
    AddAction(computation, "edit.input", tr("Edit &Input Text"),
              [this] { EditFile(Q(project_.Data().DataFileName)); });
    AddAction(computation, "edit.notes", tr("Edit &Processor-Run Notes"),
              [this] { EditFile(ProjectFile(".qx6r")); });
    AddAction(computation, "edit.output", tr("Edit &Output Text"),
              [this] { EditFile(ProjectFile(".qx6o")); });
    AddAction(computation, "view.report", tr("View Output R&eport"), [this] { ShowReport(); });
    AddAction(computation, "view.side", tr("&View Soil Layer Coordinates"),
              [this] { ShowSideView(); });
    AddAction(computation, "edit.gwi", tr("Edit &GRLWEAP Data File"),
              [this] { EditFile(ProjectFile(".gwi")); });
    connect(computation, &QMenu::aboutToShow, this, &TMainForm::UpdateComputationMenu);
}

void TMainForm::BuildGraphicsMenu() {
    QMenu* graphics = AddMenu("graphics", tr("&Graphics"));
    for (const TGraphInfo& g : ResultGraphs())
        graphItems_[static_cast<std::size_t>(g.Graph)] =
            AddAction(graphics, QStringLiteral("graph.%1").arg(g.Graph), tr(g.MenuCaption),
                      [this, graph = g.Graph] { ShowGraph(graph); });
    connect(graphics, &QMenu::aboutToShow, this, &TMainForm::UpdateGraphicsMenu);
}

void TMainForm::BuildWindowMenu() {
    QMenu* window = AddMenu("window", tr("&Window"));
    AddAction(window, "window.cascade", tr("&Cascade"), [this] { mdi_->cascadeSubWindows(); });
    AddAction(window, "window.arrange", tr("&Arrange Icons"), [this] { mdi_->tileSubWindows(); });
    // Closing the active child as it closes itself (it stores its entries first).
    AddAction(window, "window.close", tr("C&lose"), [this] {
        if (QMdiSubWindow* child = mdi_->currentSubWindow()) child->close();
    })
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)});
    window->addSeparator();
    connect(window, &QMenu::aboutToShow, this, &TMainForm::UpdateWindowMenu);
}

void TMainForm::BuildHelpMenu() {
    QMenu* help = AddMenu("help", tr("&Help"));
    AddAction(help, "help.contents", tr("&Contents"),
              [this] { OpenDocument(DocumentPath("QUVEX-Users-Manual.html")); });
    AddAction(help, "help.users", tr("&User's Manual"),
              [this] { OpenDocument(DocumentPath("QUVEX-Users-Manual.pdf")); });
    AddAction(help, "help.technical", tr("&Technical Manual"),
              [this] { OpenDocument(DocumentPath("QUVEX-Technical-Manual.pdf")); });
    AddAction(help, "help.about", tr("&About..."), [this] {
        TAboutBox about(this);
        about.exec();
    });
    // The update page of the settings is opened only when it is an https address.
    auto updateAddress = [] {
        const QDate today = QDate::currentDate();
        return UpdateAddress(
            OpenSettings()->value(QStringLiteral("Update Page")).toString().toStdString(),
            today.year(), today.month(), today.day());
    };
    AddAction(help, "help.updates", tr("Check for U&pdates"), [updateAddress] {
        if (const std::optional<std::string> address = updateAddress())
            QDesktopServices::openUrl(QUrl(Q(*address)));
    });
    connect(help, &QMenu::aboutToShow, this, [this, updateAddress] {
        Action("help.updates")->setEnabled(updateAddress().has_value());
    });
}

// The tool tip of a button: the menu item it stands for, by its menu's and
// its own captions, and the item's key.
QString TMainForm::ToolTipOf(const QString& menuName, const QString& item) const {
    auto plain = [](QString text) {
        text.remove(QChar('&'));
        if (text.endsWith(QStringLiteral("..."))) text.chop(3);
        return text.trimmed();
    };
    QAction* action = Action(item);
    QString tip = plain(Menu(menuName)->title()) + QStringLiteral(" \u25b8 ") + plain(action->text());
    const QKeySequence key = action->shortcut();
    if (!key.isEmpty()) tip += QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + ")";
    return tip;
}

void TMainForm::BuildToolBar() {
    tools_ = addToolBar(tr("Tools"));
    tools_->setObjectName(QStringLiteral("tools"));
    // Each button does what its menu item does and is named after it.
    auto button = [this](const QString& name, const QString& menuName, const QString& item,
                         const QIcon& icon, std::function<void()> act) {
        auto* a = new QAction(icon, ToolTipOf(menuName, item), this);
        a->setToolTip(a->text());
        // Every tool button first makes the active child store its entries.
        connect(a, &QAction::triggered, this, [this, act = std::move(act)] {
            if (CommitActiveChild()) act();
        });
        tools_->addAction(a);
        actions_[name] = a;
    };
    auto standard = [this](QStyle::StandardPixmap icon) { return style()->standardIcon(icon); };
    button("tool.new", "file", "file.new", standard(QStyle::SP_FileIcon), [this] { NewProject(); });
    button("tool.open", "file", "file.open", standard(QStyle::SP_DialogOpenButton),
           [this] { OpenProject(); });
    button("tool.save", "file", "file.save", standard(QStyle::SP_DialogSaveButton),
           [this] { Save(); });
    tools_->addSeparator();
    button("tool.run", "computation", "run", standard(QStyle::SP_MediaPlay),
           [this] { RunAnalysis(); });
    button("tool.layers", "data", "data.layers", ToolIcon(TToolPicture::Layers),
           [this] { ShowDialog(TDialogKind::SoilLayers); });
    // The built-in report view, as the menu's "View Output Report"; the
    // external editor stays in the menu.
    button("tool.output", "computation", "view.report", ToolIcon(TToolPicture::Report),
           [this] { ShowReport(); });
    button("tool.side", "computation", "view.side", ToolIcon(TToolPicture::Profile),
           [this] { ShowSideView(); });
    tools_->addSeparator();
    auto graph = [&](const char* name, TGraph g, QStyle::StandardPixmap icon) {
        button(name, "graphics", QStringLiteral("graph.%1").arg(g), standard(icon),
               [this, g] { ShowGraph(g); });
    };
    graph("tool.combined", grCombined, QStyle::SP_ComputerIcon);
    graph("tool.tz", grTzCurves, QStyle::SP_DriveNetIcon);
    graph("tool.settlement", grAxial, QStyle::SP_ArrowRight);
}

void TMainForm::UpdateFileMenu() {
    const bool results = resultsLoaded_ && QFileInfo::exists(ProjectFile(".qx6p"));
    Action("file.exportpdf")->setEnabled(results);
    Action("file.exportxlsx")->setEnabled(results);
    const std::string folder = QDir::currentPath().toStdString();
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        QAction* item = recentItems_[static_cast<std::size_t>(i)];
        if (i < recent_.Count()) {
            item->setText(Q(RecentMenuText(i + 1, recent_.Items()[static_cast<std::size_t>(i)],
                                           folder)));
            item->setVisible(true);
        } else {
            item->setVisible(false);
        }
    }
    recentSeparator_->setVisible(recent_.Count() > 0);
}

void TMainForm::UpdateDataMenu() {
    const bool circular = project_.Data().CircularSection;
    Action("data.circular")->setEnabled(circular);
    Action("data.noncircular")->setEnabled(!circular);
    // Opening the menu closes the dialog of the other section shape.
    if (TDataDialog* other =
            OpenDialog(circular ? TDialogKind::NoncircularSection : TDialogKind::CircularSection))
        other->close();
    const std::pair<const char*, TDialogKind> items[] = {
        {"data.title", TDialogKind::Title},           {"data.methods", TDialogKind::Methods},
        {"data.material", TDialogKind::Material},     {"data.layers", TDialogKind::SoilLayers},
        {"data.cpt", TDialogKind::Cpt},               {"data.circular", TDialogKind::CircularSection},
        {"data.noncircular", TDialogKind::NoncircularSection}};
    for (const auto& [name, kind] : items)
        if (Factories().count(kind) == 0) Action(name)->setEnabled(false);
}

QString TMainForm::ProjectBase() const {
    const TProgramData& p = project_.Data();
    if (p.Untitled()) return {};
    const QFileInfo file(Q(p.DataFileName));
    return file.absoluteDir().filePath(file.completeBaseName());
}

QString TMainForm::ProjectFolder() const {
    const QString base = ProjectBase();
    return base.isEmpty() ? QString() : QFileInfo(base).absolutePath();
}

QString TMainForm::ProjectFile(const char* extension) const {
    return Q(ChangeFileExt(project_.Data().DataFileName, extension));
}

void TMainForm::UpdateComputationMenu() {
    auto exists = [](const QString& path) { return QFileInfo::exists(path); };
    Action("edit.input")->setEnabled(exists(Q(project_.Data().DataFileName)));
    Action("edit.notes")->setEnabled(exists(ProjectFile(".qx6r")));
    Action("edit.output")->setEnabled(exists(ProjectFile(".qx6o")));
    Action("view.report")->setEnabled(exists(ProjectFile(".qx6o")));
    Action("edit.gwi")->setEnabled(exists(ProjectFile(".gwi")));
}

void TMainForm::UpdateGraphicsMenu() {
    const auto on = GraphsEnabled(resultsLoaded_, QFileInfo::exists(ProjectFile(".qx6p")),
                                  project_.Data());
    for (int g = 0; g < grCount; ++g)
        graphItems_[static_cast<std::size_t>(g)]->setEnabled(on[static_cast<std::size_t>(g)]);
}

void TMainForm::UpdateWindowMenu() {
    QMenu* window = Menu("window");
    const auto items = window->actions();
    for (QAction* a : items)
        if (a->property("childWindow").isValid()) {
            window->removeAction(a);
            a->deleteLater();
        }
    int n = 0;
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (++n > 50) break;
        QAction* a = window->addAction(sub->windowTitle());
        a->setProperty("childWindow", true);
        a->setCheckable(true);
        a->setChecked(sub == mdi_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            if (sub) mdi_->setActiveSubWindow(sub);
        });
    }
}

void TMainForm::UpdateToolButtons() {
    const bool on = resultsLoaded_ && QFileInfo::exists(ProjectFile(".qx6p"));
    for (const char* name : {"tool.combined", "tool.tz", "tool.settlement"})
        Action(name)->setEnabled(on);
}

void TMainForm::UpdateTitle() {
    setWindowTitle(Q(MainTitle(project_.Data().DataFileName)) + QStringLiteral("[*]"));
    setWindowModified(project_.Modified());
}

void TMainForm::UpdateTableColumns() {
    project_.UpdateTableColumns();
    SetSoilTableComments(project_);
}

// ---- child windows -----------------------------------------------------------

TDataDialog* TMainForm::OpenDialog(TDialogKind kind) const {
    auto it = dialogs_.find(kind);
    return it == dialogs_.end() ? nullptr : it->second.data();
}

TDataDialog* TMainForm::ShowDialog(TDialogKind kind) {
    if (TDataDialog* open = OpenDialog(kind)) {
        ActivateChild(open);
        open->Load();
        return open;
    }
    auto factory = Factories().find(kind);
    if (factory == Factories().end()) return nullptr;
    TDataDialog* dialog = factory->second(*this);
    if (dialog == nullptr) return nullptr;
    dialogs_[kind] = dialog;
    QMdiSubWindow* sub = AddChild(dialog);
    dialog->Load();
    sub->show();
    ActivateChild(dialog);
    return dialog;
}

void TMainForm::ShowReadout(const QString& text) {
    statusBar()->showMessage(text);
}

void TMainForm::RunAnalysis() {
    // The engine library lies beside the program, or in ../lib/quvex/ once installed.
    QString folder = ProgramFolder();
    if (!QFileInfo::exists(folder + "/" + kEngineLibraryName))
        folder = QDir::cleanPath(folder + "/../lib/quvex");
    // Each run makes its own private folder for names.dat.
    TAnalysisRunner runner(folder.toStdString());
    TWindowRunUi ui(*this);
    const TRunResult result = runner.Run(project_, ui);
    if (result.Status == TRunStatus::Completed || result.Status == TRunStatus::EngineRefused) {
        resultsLoaded_ = result.ResultsLoaded;
        UpdateToolButtons();
        // Data windows and the elevation view stay as they are; graphs
        // show the new results where they stood, or go with the results.
        RenewGraphs(resultsLoaded_);
    }
    UpdateTitle();
    if (ui.ReportWanted()) ShowReport();
}

void TMainForm::ShowGraph(TGraph graph) {
    project_.ResultPlots()[static_cast<std::size_t>(graph)]->Show();
}

void TMainForm::SwitchUnits(int system) {
    if (system == project_.Data().UnitSystem) return;
    project_.SwitchUnits(system);
    project_.SetModified(true); // every stored value changed its unit
    undo_->clear();             // the values held for undoing are in the old units
    ReloadDialogs();
}

void TMainForm::EditFile(const QString& path) {
    const std::vector<std::string> command = EditorCommand(editorPath_.toStdString(), path.toStdString());
    QStringList words;
    for (const std::string& w : command)
        words << Q(w);
    const QString program = words.isEmpty() ? QString() : words.takeFirst();
    if (program.isEmpty() || !StartProcess(program, words))
        Messages().Error(kMsgEditorFailed);
}

// ---- window events -------------------------------------------------------------------

// A maximised child window hands its own modified state to the main window
// (and a graph is never modified), which would hide the mark of unsaved
// changes; the mark always follows the project.
void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ModifiedChange && isWindowModified() != project_.Modified())
        QTimer::singleShot(0, this, [this] { setWindowModified(project_.Modified()); });
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!CommitActiveChild() || !SaveQuery()) {
        event->ignore();
        return;
    }
    WriteSettings();
    CloseChildren();
    event->accept();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if ((t == QEvent::KeyRelease || t == QEvent::MouseButtonRelease) && sideView_ && sideView_->isVisible())
        sideView_->update();
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) return;
    event->acceptProposedAction();
    if (!SaveQuery()) return;
    const QString path = urls.first().toLocalFile();
    OpenFile(path, IsCurrentFormat(path.toStdString()));
}

} // namespace quvex

// The main window's document commands (New, Open, Save, recent files, the
// calculation package), its settings, the command line and the start panel.
#include "Main.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMdiArea>
#include <QStackedWidget>
#include <QStatusBar>

#include "MainWindowSupport.hpp"
#include "MessageService.hpp"
#include "PackageExport.hpp"
#include "ResultLoader.hpp"
#include "StartPanel.hpp"

namespace quvex {

// ---- settings --------------------------------------------------------------------

void TMainForm::SetEditorPath(const QString& path) {
    editorPath_ = path;
    WriteSettings();
}

void TMainForm::ReadSettings() {
    auto s = OpenSettings();
    if (s->status() != QSettings::NoError) return; // the defaults stay
    const QString editor = s->value(QStringLiteral("Word Processor")).toString();
    if (!editor.isEmpty()) editorPath_ = editor;
    std::vector<std::string> files;
    for (int i = 1; i <= kMaxRecentFiles; ++i)
        files.push_back(s->value(QStringLiteral("File%1").arg(i)).toString().toStdString());
    recent_.Assign(files);
}

void TMainForm::WriteSettings() {
    auto s = OpenSettings();
    s->setValue(QStringLiteral("Word Processor"), editorPath_);
    for (int i = 0; i < kMaxRecentFiles; ++i)
        s->setValue(QStringLiteral("File%1").arg(i + 1),
                    i < recent_.Count() ? Q(recent_.Items()[static_cast<std::size_t>(i)])
                                        : QString());
    s->sync(); // a settings file that cannot be written leaves things as they were
}

// ---- document commands -----------------------------------------------------------

bool TMainForm::SaveQuery() {
    if (!project_.Modified()) return true;
    switch (Messages().YesNoCancel(kMsgSaveQuery)) {
    case TAnswer::Cancel:
        return false;
    case TAnswer::Yes:
        Save();
        return !project_.Data().Untitled();
    default:
        return true;
    }
}

void TMainForm::ExportPackage(bool pdf) {
    // The package shows the data file as saved: unsaved changes are saved
    // first (the analysis then runs again for the package).
    if (!SaveQuery()) return;
    const QString path = AskExportName(
        pdf ? tr("Export Calculation Package (PDF)") : tr("Export Results to Excel"),
        ProjectFile(pdf ? ".pdf" : ".xlsx"),
        pdf ? tr("PDF document (*.pdf)") : tr("Excel workbook (*.xlsx)"));
    if (path.isEmpty()) return;
    package::TPackageRequest request;
    request.DataFile = project_.Data().DataFileName;
    (pdf ? request.Pdf : request.Xlsx) = path.toStdString();
    request.Paper = QLocale().measurementSystem() == QLocale::ImperialUSSystem
                        ? package::TPaper::Letter
                        : package::TPaper::A4;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const package::TPackageOutcome outcome = package::ExportPackage(request);
    QApplication::restoreOverrideCursor();
    if (!outcome.Ok) Messages().Error("The file was not written: " + outcome.Error);
    else statusBar()->showMessage(tr("Written: %1").arg(path), 10000);
}

void TMainForm::NewProject() {
    if (!SaveQuery()) return;
    CloseChildren();
    project_.New();
    resultsLoaded_ = false;
    UpdateTitle();
    UpdateToolButtons();
    UpdateTableColumns();
    ShowWorkArea();
    ShowSideView(); // with its hint until there are layers
}

void TMainForm::OpenProject() {
    if (!SaveQuery()) return;
    bool older = false;
    const QString path = AskOpenName(older);
    // The extension decides the format, whichever filter was chosen.
    if (!path.isEmpty()) OpenFile(path, IsCurrentFormat(path.toStdString()));
    WriteSettings();
    UpdateTableColumns();
}

bool TMainForm::OpenFile(const QString& path, bool currentFormat) {
    const std::string file = QFileInfo(path).absoluteFilePath().toStdString();
    // The project is replaced only by a file read to its end; the child
    // windows close just before (OnBeforeReplace).
    const TReadResult read = project_.Open(file, currentFormat);
    if (!read.Ok) {
        Messages().Error(ReadFailureText(read));
        return false;
    }
    ShowWorkArea();
    ShowSideView();
    if (!read.Notice.empty()) Messages().Warning(read.Notice);
    UpdateTitle();
    resultsLoaded_ = LoadProjectResults(project_);
    UpdateToolButtons();
    recent_.Add(file);
    WriteSettings();
    return true;
}

// A bundled example opens as an untitled copy: the installed file is never
// written, Save asks where, and its results are not taken on (a run makes the
// copy's own).  Its cone data stay with the copy.
bool TMainForm::OpenExample(const QString& path) {
    if (!SaveQuery()) return false;
    const std::string file = QFileInfo(path).absoluteFilePath().toStdString();
    const TReadResult read = project_.Open(file, IsCurrentFormat(file));
    if (!read.Ok) {
        Messages().Error(ReadFailureText(read));
        return false;
    }
    project_.Data().DataFileName = kUntitledName;
    project_.Data().CptFileName.clear();
    project_.SetModified(true);
    resultsLoaded_ = false;
    ShowWorkArea();
    ShowSideView();
    if (!read.Notice.empty()) Messages().Warning(read.Notice);
    UpdateTitle();
    UpdateToolButtons();
    statusBar()->showMessage(
        tr("A copy of the example %1: Save asks where to keep it.").arg(QFileInfo(path).fileName()),
        10000);
    return true;
}

void TMainForm::OpenRecent(int index) {
    if (index >= recent_.Count()) return;
    const std::string path = recent_.Items()[static_cast<std::size_t>(index)];
    if (!QFileInfo::exists(Q(path))) {
        Messages().Error(MissingFileText(path));
        recent_.Remove(path);
        WriteSettings();
        return;
    }
    if (!SaveQuery()) return;
    OpenFile(Q(path), IsCurrentFormat(path));
}

bool TMainForm::Save() {
    const TProgramData& p = project_.Data();
    if (p.Untitled() || !IsCurrentFormat(p.DataFileName)) return SaveAs();
    try {
        project_.Save();
    } catch (const std::exception& e) {
        Messages().Error(e.what());
        return false;
    }
    return true;
}

bool TMainForm::SaveAs() {
    return SaveAsOutcome(true) == TSaveOutcome::Saved;
}

TMainForm::TSaveOutcome TMainForm::SaveAsOutcome(bool showErrors) {
    const std::string previousName = project_.Data().DataFileName;
    std::string proposed = previousName;
    if (!IsCurrentFormat(proposed)) proposed = ChangeFileExt(proposed, ".qx6d");
    const QString shortName = QFileInfo(Q(project_.Data().DataFileName)).fileName();
    QString chosen = AskSaveName(tr("Save ") + shortName + tr(" As"), Q(proposed));
    TSaveOutcome outcome = TSaveOutcome::Cancelled;
    lastSaveError_.clear();
    if (!chosen.isEmpty()) {
        if (QFileInfo(chosen).suffix().isEmpty()) chosen += QStringLiteral(".qx6d");
        const std::string previous = project_.Data().DataFileName;
        project_.Data().DataFileName = QFileInfo(chosen).absoluteFilePath().toStdString();
        try {
            project_.Save();
            outcome = TSaveOutcome::Saved;
            recent_.Add(project_.Data().DataFileName);
            WriteSettings();
        } catch (const std::exception& e) {
            // A name that could not be written is not taken on.
            project_.Data().DataFileName = previous;
            outcome = TSaveOutcome::Failed;
            lastSaveError_ = e.what();
            if (showErrors) Messages().Error(e.what());
        }
        UpdateTitle();
    }
    UpdateToolButtons();
    // The windows stay; graphs of results saved under another name go.
    if (outcome == TSaveOutcome::Saved && previousName != project_.Data().DataFileName)
        RenewGraphs(false);
    return outcome;
}

// ---- command line and start panel ------------------------------------------------

void TMainForm::HandleCommandLine(const QString& argument) {
    const std::string path = CommandLineFile(argument.toStdString());
    if (!QFileInfo::exists(Q(path))) {
        Messages().Error(MissingFileText(path));
        project_.New();
    } else if (!OpenFile(Q(path), IsCurrentFormat(path))) {
        project_.New();
    }
    UpdateTableColumns();
    UpdateTitle();
}

QString TMainForm::ProgramFolder() const {
    return QCoreApplication::applicationDirPath();
}

QStringList TMainForm::ExamplePaths() const {
    const QString folder = ProgramFolder();
    for (const QString& candidate :
         {folder + "/../share/quvex/examples", folder + "/../../examples"}) {
        QDir dir(candidate);
        if (!dir.exists()) continue;
        QStringList paths;
        for (const QString& name : dir.entryList({QStringLiteral("*.qx6d")}, QDir::Files, QDir::Name))
            paths << QDir::cleanPath(dir.filePath(name));
        if (!paths.isEmpty()) return paths;
    }
    return {};
}

void TMainForm::ShowStartPanel() {
    if (start_ != nullptr) {
        stack_->setCurrentWidget(start_);
        return;
    }
    QStringList recent;
    for (const std::string& path : recent_.Items()) recent << Q(path);
    start_ = new TStartPanel(ExamplePaths(), recent, DocumentPath("QUVEX-Users-Manual.html"),
                             stack_);
    start_->OnNew = [this] {
        NewProject();
        ShowWorkArea();
    };
    start_->OnOpen = [this] {
        OpenProject();
        if (!project_.Data().Untitled()) {
            ShowWorkArea();
            ShowSideView();
        }
    };
    start_->OnOpenFile = [this](const QString& path) {
        if (!OpenFile(path, IsCurrentFormat(path.toStdString()))) return;
        ShowWorkArea();
        ShowSideView();
    };
    start_->OnOpenExample = [this](const QString& path) { OpenExample(path); };
    stack_->addWidget(start_);
    stack_->setCurrentWidget(start_);
}

// The work area takes the start panel's place for good.
void TMainForm::ShowWorkArea() {
    if (start_ == nullptr) return;
    stack_->setCurrentWidget(mdi_);
    start_->hide();
    start_->deleteLater();
    start_ = nullptr;
}

void TMainForm::OpenDocument(const QString& path) {
    if (!QFileInfo::exists(path)) {
        Messages().Error("The manual \"" + path.toStdString() + "\" is not installed.");
        return;
    }
    if (!ShowDocument(path))
        Messages().Error("The manual \"" + path.toStdString() +
                         "\" could not be shown: no program to show it could be started.");
}

QString TMainForm::DocumentPath(const QString& name) const {
    const QString folder = ProgramFolder();
    for (const QString& candidate : {folder + "/../doc/" + name,
                                     folder + "/../share/doc/quvex/" + name})
        if (QFileInfo::exists(candidate)) return QDir::cleanPath(candidate);
    return QDir::cleanPath(folder + "/../share/doc/quvex/" + name);
}

} // namespace quvex

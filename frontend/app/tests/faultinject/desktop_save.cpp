// The desktop program's saves without its windows, for the fault-injection
// and door-agreement tests: "save FILE" opens the project, changes its title
// and saves it as File > Save does ("saveas FILE NEW" under a new name, as
// Save As); "run FILE" does the same through Computation > Run Analysis
// (save, names.dat, the engine library beside this program, the results and
// the .gwi). "analyse FILE" opens the file as File > Open does (a .qxd in the
// older layout) and runs it unchanged through Run Analysis: the program's
// Save, which names a .qxd project's new file FILE.qx6d as the Save As window
// proposes, then the run. Status 0 when everything went through, else 1 with
// the messages the program would show, each on standard error.
#include "DataFile.hpp"
#include "DataUnit.hpp"
#include "MainModel.hpp"
#include "RunAnalysis.hpp"

#include <filesystem>
#include <iostream>
#include <string>

namespace {

class TConsoleUi : public quvex::TRunUi {
public:
    explicit TConsoleUi(bool asProgram) : asProgram_(asProgram) {}
    bool Save(quvex::TProject& project) override {
        if (!asProgram_) {
            quvex::WriteProjectFiles(project);
            return true;
        }
        // The program's Save: an older-format project is saved under the
        // name its Save As window proposes, the user accepting it.
        quvex::TProgramData& p = project.Data();
        if (!quvex::IsCurrentFormat(p.DataFileName))
            p.DataFileName = quvex::ChangeFileExt(p.DataFileName, ".qx6d");
        project.Save();
        return true;
    }
    void Message(quvex::TMessageKind kind, const std::string& text) override {
        told = told || kind != quvex::TMessageKind::Information;
        std::cerr << text << "\n";
    }
    bool told = false;

private:
    bool asProgram_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 4 && std::string(argv[1]) == "saveas")) {
        std::cerr << "usage: desktop_save save|run|analyse FILE.qx6d | saveas FILE.qx6d NEW.qx6d\n";
        return 2;
    }
    const std::string mode = argv[1], path = std::filesystem::absolute(argv[2]).string();
    const bool asProgram = mode == "analyse";
    quvex::TProject project;
    const quvex::TReadResult read =
        project.Open(path, asProgram ? quvex::IsCurrentFormat(path) : true);
    if (!read.Ok) {
        std::cerr << (asProgram ? quvex::ReadFailureText(read) : path + ": " + read.Message)
                  << "\n";
        return 1;
    }
    // The warning the program shows after opening (values the project cannot
    // keep, a CPT file it could not read).
    if (!read.Notice.empty()) std::cerr << read.Notice << "\n";
    if (!asProgram) {
        project.Data().Title = "Saved by the desktop program";
        project.SetModified(true);
    }
    try {
        if (mode == "save" || mode == "saveas") {
            // Save As: the project takes its new name, then saves as Save does.
            if (mode == "saveas")
                project.Data().DataFileName = std::filesystem::absolute(argv[3]).string();
            quvex::WriteProjectFiles(project);
            return 0;
        }
        TConsoleUi ui(asProgram);
        // names.dat goes to a private folder under $TMPDIR, as in the program.
        quvex::TAnalysisRunner runner(quvex::TAnalysisRunner::ExecutableFolder());
        const quvex::TRunResult run = runner.Run(project, ui);
        const bool ok = run.Status == quvex::TRunStatus::Completed && run.EngineStatus == 0 &&
                        run.ResultsLoaded && run.GwiWritten && !ui.told;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}

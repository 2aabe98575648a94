// Running an analysis: save the project, hand the file names to the engine
// library through names.dat, load the library from the program folder, call
// its entry with 9, unload it, then read the plot data file and write the
// driving-analysis file.  The user-facing parts (saving with a file dialog,
// message boxes, the wait cursor, refreshing the main window) are supplied
// by the caller through TRunUi.
#pragma once

#include <optional>
#include <string>

#include <quvex/project/paths.hpp>

#include "DataUnit.hpp"
#include "MessageService.hpp"

namespace quvex {

inline constexpr const char* kVersionText = "2014.6.9";
inline constexpr const char* kEngineLibraryName = "QUVEX2014_DLL.so";
inline constexpr const char* kNamesFileName = "names.dat";

inline constexpr const char* kMsgSaveFailed = "An error occurred during saving";
inline constexpr const char* kMsgNamesFailed = "An error occurred while writing file names";
inline constexpr const char* kMsgReinitialize = "Attempt to reinitialize DLL";
inline constexpr const char* kMsgInitFailed = "Attempt to initialize DLL failed";
inline constexpr const char* kMsgCompleted =
    "Computations are completed. Please, check output file for results or error messages.";
inline constexpr const char* kMsgRefusedHead = "The analysis was not carried out:";
inline constexpr const char* kMsgOpenReport = "Do you want to open the report?";

// The engine's own reason for refusing a run: the closing paragraph of the
// report it wrote (its last block of non-blank lines, each trimmed), or a
// plain statement when the report holds none.
std::string EngineFailureText(const std::string& reportText);

// The warning after a refused run: kMsgRefusedHead, the reason, and the
// question kMsgOpenReport.
std::string RefusedRunText(const std::string& reason);


class TRunUi {
public:
    virtual ~TRunUi() = default;
    // The main window's Save command (a name is asked for when the project is
    // untitled or imported).  False: the user cancelled.  May raise.
    virtual bool Save(TProject& project) = 0;
    // A modal message with an OK button.
    virtual void Message(TMessageKind kind, const std::string& text) = 0;
    // Around the engine call (the wait cursor).
    virtual void BeginWait() {}
    virtual void EndWait() {}
    // After the results were read: update the tool buttons, close every
    // child window of the main window.
    virtual void AfterRun(TProject& project) { (void)project; }
    // The engine refused the run: one warning with its reason, offering
    // the report at `reportPath`.
    virtual void Refused(const std::string& reason, const std::string& reportPath) {
        (void)reportPath;
        Message(TMessageKind::Warning, RefusedRunText(reason));
    }
};

enum class TRunStatus {
    Cancelled,     // the user cancelled saving
    Untitled,      // the project still has no name
    SaveFailed,    // the project could not be saved: nothing ran
    TaperRefused,  // the taper check failed
    Refused,       // a run is already active, or a path is too long or unsafe
    SetupFailed,   // no private folder, names.dat or working folder: nothing ran
    LibraryFailed, // the engine library could not be loaded
    EngineRefused, // the engine ran and returned a nonzero status
    Completed,     // the engine ran and returned 0
};

struct TRunResult {
    TRunStatus Status = TRunStatus::Cancelled;
    int EngineStatus = -1;      // what the engine returned
    bool ResultsLoaded = false; // the plot data file was read
    bool GwiWritten = false;
};

// The taper warning when FHWA is selected, the pile is tapered (timber,
// Raymond step-taper or uniform taper, tapered monotube) and the taper leaves
// a negative tip diameter; none otherwise.
std::optional<std::string> TaperCheck(const TProgramData& data);

class TAnalysisRunner {
public:
    // programFolder: the folder of the program, where the engine library
    // lies and names.dat is written.
    explicit TAnalysisRunner(std::string programFolder,
                             std::string libraryName = kEngineLibraryName);

    TRunResult Run(TProject& project, TRunUi& ui);

    // True while an engine library is loaded by any runner of the process.
    static bool Active();

    const std::string& ProgramFolder() const { return folder_; }
    // Where names.dat is written and which is the working folder during the
    // engine call (and only then).  When empty, each run makes a private
    // folder of its own under $TMPDIR (or /tmp) and removes it afterwards;
    // a run for which none can be made does not start.
    void SetNamesFolder(std::string folder) { namesFolder_ = std::move(folder); }
    // The folder of the running program (where the engine library is
    // installed beside it); empty when it cannot be found.
    static std::string ExecutableFolder();

private:
    std::string folder_;
    std::string library_;
    std::string namesFolder_;
};

} // namespace quvex

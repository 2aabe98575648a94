#include "RunAnalysis.hpp"

#include <quvex/file_read.hpp>

#include "EngineReasons.hpp"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "GwiExport.hpp"
#include "ResultLoader.hpp"
#include <quvex/project/text_out.hpp>
#include "dynlib.hpp"

namespace quvex {
namespace fs = std::filesystem;
namespace {

// The engine keeps one working store per process: one run at a time.
std::atomic<TDynamicLibrary*> gLoadedEngine{nullptr};

constexpr std::size_t kMaxEnginePath = 255; // the engine reads 255 characters a name

// Makes `folder` the working folder for its lifetime and then puts the
// earlier one back; Entered() says whether the change took place.
class TWorkingFolder {
public:
    explicit TWorkingFolder(const fs::path& folder) {
        saved_ = fs::current_path(ec_);
        if (!ec_) fs::current_path(folder, ec_);
    }
    ~TWorkingFolder() {
        std::error_code ignored; // nothing is left to tell anyone after a run
        if (!ec_ && !saved_.empty()) fs::current_path(saved_, ignored);
    }
    TWorkingFolder(const TWorkingFolder&) = delete;
    TWorkingFolder& operator=(const TWorkingFolder&) = delete;
    bool Entered() const { return !ec_; }
    std::string Error() const { return ec_.message(); }

private:
    fs::path saved_;
    std::error_code ec_;
};

// A folder of the run's own (mode 0700, a fresh random name), removed with
// everything in it when the run ends.
class TPrivateFolder {
public:
    TPrivateFolder() {
        const char* tmp = std::getenv("TMPDIR");
        base_ = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
        std::string pattern = (fs::path(base_) / "quvex-run-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
        else
            error_ = std::strerror(errno);
    }
    ~TPrivateFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    TPrivateFolder(const TPrivateFolder&) = delete;
    TPrivateFolder& operator=(const TPrivateFolder&) = delete;
    const fs::path& Path() const { return path_; }
    std::string Failure() const {
        return "The run needs a private temporary folder, which could not be made in \"" +
               base_ + "\": " + error_ + ".";
    }

private:
    std::string base_;
    fs::path path_;
    std::string error_;
};

// What identifies one version of a file: a rewritten file differs in at
// least one of these (the engine puts a new file in place).
struct TFileVersion {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    off_t size = 0;
    explicit TFileVersion(const std::string& path) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return;
        exists = true;
        device = st.st_dev;
        inode = st.st_ino;
        modified = st.st_mtim;
        size = st.st_size;
    }
    bool SameAs(const TFileVersion& o) const {
        return exists == o.exists && device == o.device && inode == o.inode &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               size == o.size;
    }
};

std::string Trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// The report of a refused run, for its message; a report that is not a
// regular file (another user may have put a pipe in its place) reads as empty.
std::string ReadReport(const std::string& path) {
    return quvex::io::readFileBounded(path, std::size_t{64} << 20).text;
}

} // namespace

std::optional<std::string> TaperCheck(const TProgramData& p) {
    const int m = p.MaterialType;
    if (!p.MethodSelected[1] || !(m == 2 || m == 4 || m == 5 || m == 7) || !(p.TaperAngle > 0))
        return std::nullopt;
    const double length = p.TotalLength * (p.UnitSystem == 1 ? 12.0 : 1000.0);
    const double tip = p.OuterDiameter - 2.0 * length * std::tan(p.TaperAngle * 0.01745);
    if (!(tip < 0)) return std::nullopt;
    const double largest = std::atan((p.OuterDiameter / 2.0) / length) / 0.01745;
    return "Taper angle is large since it generates a negative diameter at tip of pile.\n"
           "Taper angle should be smaller than " +
           FormatFixed(largest, 3) + " degrees." + "\n" + "Please check input data ";
}

std::string EngineFailureText(const std::string& reportText) {
    std::istringstream in(reportText);
    std::vector<std::string> block;
    for (std::string line; std::getline(in, line);) {
        line = Trimmed(line);
        if (line.empty()) {
            if (!block.empty() && !block.back().empty()) block.push_back({}); // a block ended
            continue;
        }
        if (!block.empty() && block.back().empty()) block.clear();
        block.push_back(line);
    }
    if (!block.empty() && block.back().empty()) block.pop_back();
    if (block.empty()) return "The analysis program wrote no reason into its report.";
    std::string text;
    for (const std::string& line : block)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

std::string RefusedRunText(const std::string& reason) {
    return std::string(kMsgRefusedHead) + "\n" + reason + "\n\n" + kMsgOpenReport;
}


TAnalysisRunner::TAnalysisRunner(std::string programFolder, std::string libraryName)
    : folder_(std::move(programFolder)), library_(std::move(libraryName)) {
    while (folder_.size() > 1 && folder_.back() == '/')
        folder_.pop_back();
}

std::string TAnalysisRunner::ExecutableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

bool TAnalysisRunner::Active() {
    return gLoadedEngine.load() != nullptr;
}

namespace {

// Step 1 of a run: the project saved under a name the engine can be given.
// False (with the status set and the user told) when the run must stop.
bool SaveForRun(TProject& project, TRunUi& ui, TRunResult& result) {
    try {
        if (!ui.Save(project)) {
            result.Status = TRunStatus::Cancelled;
            return false;
        }
    } catch (const std::exception& e) {
        ui.Message(TMessageKind::Error, std::string(kMsgSaveFailed) + "\n" + e.what());
        result.Status = TRunStatus::SaveFailed;
        return false;
    }
    const TProgramData& p = project.Data();
    if (p.Untitled()) {
        result.Status = TRunStatus::Untitled;
        return false;
    }
    if (std::optional<std::string> problem = PathProblem(p.DataFileName)) {
        ui.Message(TMessageKind::Error, *problem);
        result.Status = TRunStatus::Refused;
        return false;
    }
    if (std::optional<std::string> warning = TaperCheck(p)) {
        ui.Message(TMessageKind::Warning, *warning);
        result.Status = TRunStatus::TaperRefused;
        return false;
    }
    return true;
}

// The results of a run the engine completed: the plot data file it wrote
// (never one left from an earlier run) and then the driving-analysis file.
void LoadRunResults(TProject& project, TRunUi& ui, const std::string& plotFile,
                    const TFileVersion& before, TRunResult& result) {
    const TFileVersion after(plotFile);
    if (!after.exists || after.SameAs(before)) return;
    TLoadOutcome outcome = LoadResults(project, plotFile);
    result.ResultsLoaded = outcome.Ok;
    if (!outcome.Ok) {
        ui.Message(TMessageKind::Error, outcome.Message);
        return;
    }
    try {
        WriteGwiFile(project);
        result.GwiWritten = true;
    } catch (const std::exception& e) {
        ui.Message(TMessageKind::Error, e.what());
    }
}

} // namespace

TRunResult TAnalysisRunner::Run(TProject& project, TRunUi& ui) {
    TRunResult result;
    if (!SaveForRun(project, ui, result)) return result;
    TProgramData& p = project.Data();

    std::error_code ec;
    const fs::path data = fs::absolute(p.DataFileName, ec);
    const std::string paths[] = {data.string(), ChangeFileExt(data.string(), ".qx6o"),
                                 ChangeFileExt(data.string(), ".qx6p"),
                                 ChangeFileExt(data.string(), ".cpt")};
    for (const std::string& path : paths)
        if (path.size() > kMaxEnginePath) {
            ui.Message(TMessageKind::Error,
                       "The path \"" + path + "\" is longer than 255 characters, which the " +
                           "analysis program cannot read. Please save the project in a folder " +
                           "with a shorter path.");
            result.Status = TRunStatus::Refused;
            return result;
        }
    const fs::path program = fs::absolute(folder_, ec);

    // One run at a time in the process; a refused run touches nothing, not
    // even the names.dat of the run in progress.
    TDynamicLibrary engine;
    TDynamicLibrary* none = nullptr;
    if (!gLoadedEngine.compare_exchange_strong(none, &engine)) {
        ui.Message(TMessageKind::Warning, kMsgReinitialize);
        result.Status = TRunStatus::Refused;
        return result;
    }
    std::optional<TPrivateFolder> privateFolder;
    if (namesFolder_.empty()) privateFolder.emplace();
    const fs::path namesFolder =
        privateFolder ? privateFolder->Path() : fs::absolute(namesFolder_, ec);
    const fs::path names = namesFolder / kNamesFileName;
    // Unloads the library, frees the process-wide reference and deletes
    // names.dat however the run ends.
    struct TRelease {
        TDynamicLibrary& engine;
        fs::path names;
        ~TRelease() {
            engine.Unload();
            gLoadedEngine.store(nullptr);
            std::error_code ignored;
            if (!names.empty()) fs::remove(names, ignored);
        }
    } release{engine, {}};
    if (privateFolder && privateFolder->Path().empty()) {
        ui.Message(TMessageKind::Error, privateFolder->Failure());
        result.Status = TRunStatus::SetupFailed;
        return result;
    }

    // names.dat: the version and one path per line.  No path holds a line
    // break or another control character (SaveForRun refused such a
    // project), so no line can pass for another; the engine's reader
    // refuses such a line as well.
    // Removed whatever happens: a write that failed after its rename leaves it.
    release.names = names;
    try {
        TAtomicTextFile file(names.string());
        file << kVersionText << "\n";
        for (const std::string& path : paths)
            file << path << "\n";
        file.Commit();
    } catch (const std::exception& e) {
        ui.Message(TMessageKind::Error, std::string(kMsgNamesFailed) + "\n" + e.what());
        result.Status = TRunStatus::SetupFailed;
        return result;
    }

    using TEntry = std::int32_t(std::int32_t);
    TEntry* entry = nullptr;
    try {
        engine.SetLibraryName((program / library_).string());
        engine.Load();
        if (engine.IsLoaded()) entry = engine.GetProcAs<TEntry>("_IQUVEX");
    } catch (const EDLLError&) {
        entry = nullptr;
    }
    if (entry == nullptr) {
        ui.Message(TMessageKind::Error, kMsgInitFailed);
        result.Status = TRunStatus::LibraryFailed;
        return result;
    }

    const std::string& plotFile = paths[2];
    const TFileVersion plotBefore(plotFile);
    const TFileVersion reportBefore(paths[1]);
    {
        // The engine finds names.dat in the working folder: the names
        // folder, for the call only.
        TWorkingFolder working(namesFolder);
        if (!working.Entered()) {
            ui.Message(TMessageKind::Error, "The run could not enter the folder \"" +
                                                      namesFolder.string() +
                                                      "\": " + working.Error() + ".");
            result.Status = TRunStatus::SetupFailed;
            return result;
        }
        ui.BeginWait();
        try {
            result.EngineStatus = entry(9);
        } catch (...) {
            ui.EndWait();
            throw;
        }
        ui.EndWait();
    }

    if (result.EngineStatus != 0) {
        result.Status = TRunStatus::EngineRefused;
        // A report or plot data file the run did not write holds an earlier
        // run's words, not this run's reason.
        const bool reportOld = TFileVersion(paths[1]).SameAs(reportBefore);
        const bool plotOld = !reportOld && TFileVersion(plotFile).SameAs(plotBefore);
        if (reportOld || plotOld)
            ui.Message(TMessageKind::Error,
                       std::string(kMsgRefusedHead) + "\nThe " +
                           (reportOld ? "report \"" + paths[1] : "plot data file \"" + plotFile) +
                           "\" could not be written; the results of this run are not available.");
        else
            ui.Refused(EngineReasonInWords(EngineFailureText(ReadReport(paths[1])),
                                           project.Data().UnitSystem),
                       paths[1]);
    } else {
        result.Status = TRunStatus::Completed;
        ui.Message(TMessageKind::Information, kMsgCompleted);
        LoadRunResults(project, ui, plotFile, plotBefore, result);
    }
    ui.AfterRun(project);
    return result;
}

} // namespace quvex

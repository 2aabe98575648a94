#include "PackageExport.hpp"

#include <quvex/file_read.hpp>

#include <quvex/engine.hpp> // the version
#include <quvex/output_file.hpp>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QPainter>

#include <sys/statvfs.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>
#include <utility>

#include "PileSidePaint.hpp"
#include "PlotPicture.hpp"
#include "ResultLoader.hpp"
#include "Workbook.hpp"
#include "WorkbookCheck.hpp"

namespace quvex::package {
namespace {

namespace fs = std::filesystem;

struct TFiles {
    std::string Data, Report, Plot, Cpt;
};

TFiles FilesOf(const std::string& data) {
    return {data, ChangeFileExt(data, ".qx6o"), ChangeFileExt(data, ".qx6p"),
            ChangeFileExt(data, ".cpt")};
}

// The engine's warnings and errors on the console, one paragraph each.
std::vector<std::string> ConsoleMessages(const std::string& console) {
    std::vector<std::string> messages;
    std::istringstream in(console);
    std::string line;
    while (std::getline(in, line)) {
        const std::string t = Trimmed(line);
        if (t.rfind("WARNING", 0) == 0 || t.rfind("ERROR", 0) == 0) messages.push_back(t);
    }
    return messages;
}

std::string Now() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

std::optional<std::string> ReadAll(const std::string& path) {
    io::BoundedRead read = io::readFileBounded(path, std::size_t{256} << 20);
    if (read.failure != io::BoundedRead::Failure::None) return std::nullopt;
    return std::move(read.text);
}

TPagePicture GraphPicture(const TGraphPlot& plot) {
    return {plot.Caption, [&plot](QPainter& painter, const QRectF& area, double dpi) {
                // The picture's own layout at the page's resolution, title block drawn in.
                painter.translate(area.topLeft());
                plot::PaintPlot(painter, plot::PictureState(plot, plot::InitialExtents(plot),
                                                            static_cast<int>(area.width()),
                                                            static_cast<int>(area.height()),
                                                            std::nullopt, static_cast<int>(dpi)));
            }};
}

TPdfPictures Pictures(TProject& project) {
    TPdfPictures pictures;
    pictures.Elevation = {"Soil profile and pile (elevation view)",
                          [&project](QPainter& painter, const QRectF& area, double dpi) {
                              QFont font(QStringLiteral("Liberation Sans"));
                              font.setPointSizeF(10);
                              PaintPrintedProfile(painter, area, project, font, dpi);
                          }};
    for (TGraphPlot* plot : project.ResultPlots()) {
        if (plot->CurveCount() == 0 || plot->PointCount() == 0) continue;
        plot->ResetActive();
        pictures.Graphs.push_back(GraphPicture(*plot));
    }
    return pictures;
}

std::string PdfBytes(const TPackage& package, const TPdfPictures& pictures, TPaper paper,
                     const std::string& path, QByteArray& bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return WritePdf(package, pictures, paper, buffer, path);
}

// Why the spreadsheet library's writes failed, which the library itself does
// not say: the reason its last failed write left, when it left one.
std::string WriteFailureReason(int error) {
    if (error != ENOSPC && error != EDQUOT && error != EIO) return {};
    return "; a write in the temporary folder failed: " + io::describeWriteError(error);
}

// Why a workbook made in `folder` came out cut short: the reason of a failed
// write, else a full disk when there is one, else the likely cause.
std::string DamageReason(int error, const std::string& folder) {
    if (std::string reason = WriteFailureReason(error); !reason.empty()) return reason;
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) == 0 && disk.f_bavail == 0)
        return "; the temporary folder's disk is full";
    return "; its temporary files were cut short: the disk of the temporary folder may be full";
}

// The library's own message, without its closing full stop.
std::string LibraryMessage(std::string text) {
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// The workbook's bytes: made in a private folder and read back whole.
std::string MakeWorkbook(const TPackage& package, const std::string& path, std::string& bytes) {
    std::string folder = (fs::temp_directory_path() / "quvex-xlsx-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) return path + ": no temporary folder for the workbook";
    const std::string temp = folder + "/package.xlsx";
    errno = 0;
    std::string error = WriteWorkbook(package, temp);
    const int written = errno;
    if (error.empty()) {
        auto made = ReadAll(temp);
        if (!made) error = temp + ": cannot be read back";
        else if (const std::string damage = WorkbookDamage(*made); !damage.empty())
            error = path + ": the workbook made in " + folder + " does not read back whole (" + damage +
                    ")" + DamageReason(written, folder);
        else bytes = std::move(*made);
    } else {
        error = LibraryMessage(error) + WriteFailureReason(written);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return error.empty() || error.rfind(path, 0) == 0 ? error : path + ": " + error;
}

std::string Refused(const TPackageRequest& q, const TFiles& f) {
    for (const std::string* out : {&q.Pdf, &q.Xlsx}) {
        if (out->empty()) continue;
        for (const std::string* in : {&f.Data, &f.Report, &f.Plot, &f.Cpt})
            if (io::sameFile(io::FileIdentity(*out), io::FileIdentity(*in)))
                return *out + ": would replace the analysis file " + *in;
    }
    if (!q.Pdf.empty() && io::sameFile(io::FileIdentity(q.Pdf), io::FileIdentity(q.Xlsx)))
        return q.Pdf + ": the PDF and the workbook cannot be one file";
    return {};
}

// The package's own analysis: the data file and its CPT file read once, the
// run made in memory from those bytes; the report and plot data file on disk
// are never its source.
struct TOwnRun {
    InputTexts Input;
    OutputTexts Output;
    std::string Console;
};

std::string ReadInput(const std::string& path, std::string& text, bool optional) {
    constexpr std::size_t kLimit = std::size_t{64} << 20;
    io::BoundedRead read = io::readFileBounded(path, kLimit);
    if (read.failure == io::BoundedRead::Failure::None) {
        text = std::move(read.text);
        return {};
    }
    if (optional && read.failure == io::BoundedRead::Failure::CannotOpen && read.error == ENOENT) return "-";
    return path + ": " + io::describeReadFailure(read, kLimit);
}

std::string RunOwnAnalysis(const TFiles& f, TOwnRun& run) {
    if (std::string error = ReadInput(f.Data, run.Input.data, false); !error.empty()) return error;
    std::string cpt;
    const std::string cptRead = ReadInput(f.Cpt, cpt, true);
    if (!cptRead.empty() && cptRead != "-") return cptRead;
    if (cptRead.empty()) run.Input.cpt = std::move(cpt);
    RunRequest request;
    request.files = {f.Data, f.Report, f.Plot, run.Input.cpt ? f.Cpt : std::string()};
    request.when = currentLocalTime();
    std::ostringstream console;
    const RunResult result = runAnalysisInMemory(request, run.Input, run.Output, console);
    run.Console = console.str();
    if (result.status != 0) return f.Data + ": the analysis was refused: " + result.failure;
    return {};
}

// A folder of this process's own, removed with everything in it.
struct TScratch {
    TScratch() {
        std::string name = (fs::temp_directory_path() / "quvex-package-XXXXXX").string();
        if (::mkdtemp(name.data()) != nullptr) Path = name;
    }
    ~TScratch() {
        std::error_code ec;
        if (!Path.empty()) fs::remove_all(Path, ec);
    }
    TScratch(const TScratch&) = delete;
    TScratch& operator=(const TScratch&) = delete;
    std::string Path;
};

// The project as the run saw it: its data file, CPT file and the run's plot
// data file are put in a private folder under their own names and read from
// there, so that what the package shows is what was run.
std::string TakeUpRun(const TFiles& f, const TOwnRun& run, TProject& project) {
    TScratch scratch;
    if (scratch.Path.empty()) return f.Data + ": no temporary folder for the package";
    const auto copy = [&](const std::string& name, const std::string& text) {
        return io::writeFileAtomically(scratch.Path + "/" + fs::path(name).filename().string(), text);
    };
    std::string error = copy(f.Data, run.Input.data);
    if (error.empty() && run.Input.cpt) error = copy(f.Cpt, *run.Input.cpt);
    if (error.empty()) error = copy(f.Plot, run.Output.plot);
    if (!error.empty()) return f.Data + ": " + error;
    const std::string data = scratch.Path + "/" + fs::path(f.Data).filename().string();
    const TReadResult read = project.Open(data, true);
    if (!read.Ok) return f.Data + ": " + read.Message;
    // A project opened without its cone data would misstate the inputs. (What
    // else of the file the project cannot keep, the package shows from the
    // report's echo: every soil point as the analysis read it.)
    if (!project.Data().UnreadCptFile.empty()) return read.Notice;
    project.Data().DataFileName = f.Data;
    const std::string plot = scratch.Path + "/" + fs::path(f.Plot).filename().string();
    if (const TLoadOutcome loaded = LoadResults(project, plot); !loaded.Ok)
        return f.Plot + ": " + (loaded.Detail.empty() ? loaded.Message : loaded.Detail);
    return {};
}

// The run's report and plot data file beside the data file, as a run of the
// data file leaves them; each refused when it has become an input.
std::string WriteRunFiles(const TFiles& f, const TOwnRun& run) {
    io::WriteOptions options;
    options.guarded = {f.Data, f.Cpt, f.Plot};
    if (std::string error = io::writeFileAtomically(f.Report, run.Output.report, options); !error.empty())
        return f.Report + ": " + error;
    options.guarded.back() = f.Report;
    if (std::string error = io::writeFileAtomically(f.Plot, run.Output.plot, options); !error.empty())
        return f.Plot + ": " + error;
    return {};
}

struct TOutputs {
    std::string Pdf, Xlsx;
};

// The PDF and the workbook put in place, each checked first so that a refusal
// leaves both as they were. Either is refused, just before it is renamed in,
// when it has become one of the analysis files or the other output.
std::string WriteOutputs(const TPackageRequest& q, const TFiles& f, const TOutputs& made,
                         std::vector<std::string>& written) {
    io::WriteOptions options;
    options.guarded = {f.Data, f.Report, f.Plot, f.Cpt, q.Xlsx};
    io::WriteOptions xlsxOptions = options;
    xlsxOptions.guarded.back() = q.Pdf;
    for (const auto& [path, check] : {std::pair{&q.Pdf, &options}, std::pair{&q.Xlsx, &xlsxOptions}})
        if (!path->empty())
            if (std::string why = io::checkReplaceable(*path, *check); !why.empty())
                return why.rfind(*path, 0) == 0 ? why : *path + ": " + why;
    for (const auto& [path, bytes, check] : {std::tuple{&q.Pdf, &made.Pdf, &options},
                                            std::tuple{&q.Xlsx, &made.Xlsx, &xlsxOptions}}) {
        if (path->empty()) continue;
        if (std::string why = io::writeFileAtomically(*path, *bytes, *check); !why.empty())
            return why.rfind(*path, 0) == 0 ? why : *path + ": " + why;
        written.push_back(*path);
    }
    return {};
}

std::string Sha256Hex(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

} // namespace

bool PaperByName(const std::string& name, TPaper& paper) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "a4") paper = TPaper::A4;
    else if (lower == "letter") paper = TPaper::Letter;
    else return false;
    return true;
}

TPackageOutcome ExportPackage(const TPackageRequest& q) {
    TPackageOutcome out;
    const TFiles f = FilesOf(q.DataFile);
    if (out.Error = Refused(q, f); !out.Error.empty()) return out;
    TOwnRun run;
    if (out.Error = RunOwnAnalysis(f, run); !out.Error.empty()) return out;
    out.Ran = true;
    TProject project;
    if (out.Error = TakeUpRun(f, run, project); !out.Error.empty()) return out;
    const TReportRead report = ReadReport(run.Output.report, f.Report);
    if (!report.Ok) {
        out.Error = report.Error;
        return out;
    }
    if (out.Error = WriteRunFiles(f, run); !out.Error.empty()) return out;
    const std::vector<std::string> console = ConsoleMessages(run.Console);
    TCover cover;
    const TProgramData& p = project.Data();
    cover.Title = p.Title;
    cover.Designer = p.DesignerName;
    cover.Job = p.JobNumber;
    cover.When = Now();
    cover.Program = "QUVEX " + std::string(kEngineVersion);
    cover.DataFile = fs::path(f.Data).filename().string();
    cover.Sha256 = Sha256Hex(run.Input.data);
    // The CPT companion file is an input of the run as much as the data file:
    // the bytes the run read.
    if (run.Input.cpt) {
        cover.CptFile = fs::path(f.Cpt).filename().string();
        cover.CptSha256 = Sha256Hex(*run.Input.cpt);
        if (!p.CptSoundingName.empty() && project.MotionInput.PointCount() > 0)
            cover.Sounding = "sounding " + p.CptSoundingName + " of " +
                             fs::path(p.CptSoundingFile).filename().string();
    }
    const TPackage package = BuildPackage(project, report.Content, cover, console);
    // Both outputs are made before either takes its file's place: one that
    // cannot be made leaves both files as they were.
    TOutputs made;
    if (!q.Pdf.empty()) {
        QByteArray pdf;
        if (out.Error = PdfBytes(package, Pictures(project), q.Paper, q.Pdf, pdf); !out.Error.empty()) return out;
        made.Pdf = pdf.toStdString();
    }
    if (!q.Xlsx.empty() && !(out.Error = MakeWorkbook(package, q.Xlsx, made.Xlsx)).empty()) return out;
    if (out.Error = WriteOutputs(q, f, made, out.Written); !out.Error.empty()) return out;
    out.Ok = true;
    return out;
}

} // namespace quvex::package

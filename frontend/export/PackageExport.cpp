#include "PackageExport.hpp"

#include <quvex/engine.hpp> // the version
#include <quvex/output_file.hpp>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PileSidePaint.hpp"
#include "PlotPicture.hpp"
#include "ResultLoader.hpp"
#include "Workbook.hpp"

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

// Whether the report and plot data file are at least as new as the inputs.
bool Current(const TFiles& f) {
    std::error_code ec;
    const auto data = fs::last_write_time(f.Data, ec);
    if (ec) return false;
    auto newest = data;
    if (fs::exists(f.Cpt, ec)) {
        const auto cpt = fs::last_write_time(f.Cpt, ec);
        if (!ec && cpt > newest) newest = cpt;
    }
    for (const std::string* out : {&f.Report, &f.Plot}) {
        const auto t = fs::last_write_time(*out, ec);
        if (ec || t < newest) return false;
    }
    return true;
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
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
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

// The workbook made in a private folder and then put in place in one step.
std::string WriteWorkbookFile(const TPackage& package, const std::string& path) {
    std::string folder = (fs::temp_directory_path() / "quvex-xlsx-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) return path + ": no temporary folder for the workbook";
    const std::string temp = folder + "/package.xlsx";
    std::string error = WriteWorkbook(package, temp);
    if (error.empty()) {
        const auto bytes = ReadAll(temp);
        error = bytes ? io::writeFileAtomically(path, *bytes) : temp + ": cannot be read back";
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
    std::error_code ec;
    if (!fs::is_regular_file(q.DataFile, ec)) {
        out.Error = q.DataFile + ": cannot be opened";
        return out;
    }
    if (out.Error = Refused(q, f); !out.Error.empty()) return out;
    std::vector<std::string> console;
    if (!Current(f)) {
        if (!q.Analyse) {
            out.Error = f.Report + ": the results are missing or older than the data file";
            return out;
        }
        const TAnalysis run = q.Analyse(f.Data);
        out.Ran = true;
        if (!run.Ok) {
            out.Error = q.DataFile + ": the analysis was refused: " + run.Failure;
            return out;
        }
        console = ConsoleMessages(run.Console);
    }
    const auto dataBytes = ReadAll(f.Data);
    const auto reportText = ReadAll(f.Report);
    if (!dataBytes || !reportText) {
        out.Error = (dataBytes ? f.Report : f.Data) + ": cannot be read";
        return out;
    }
    TProject project;
    if (const TReadResult read = project.Open(f.Data, true); !read.Ok || !read.Notice.empty()) {
        // A project opened without its cone data would misstate the inputs.
        out.Error = read.Ok ? read.Notice : f.Data + ": " + read.Message;
        return out;
    }
    if (const TLoadOutcome loaded = LoadResults(project, f.Plot); !loaded.Ok) {
        out.Error = loaded.Detail.empty() ? f.Plot + ": " + loaded.Message : loaded.Detail;
        return out;
    }
    const TReportRead report = ReadReport(*reportText, f.Report);
    if (!report.Ok) {
        out.Error = report.Error;
        return out;
    }
    TCover cover;
    const TProgramData& p = project.Data();
    cover.Title = p.Title;
    cover.Designer = p.DesignerName;
    cover.Job = p.JobNumber;
    cover.When = Now();
    cover.Program = "QUVEX " + std::string(kEngineVersion);
    cover.DataFile = fs::path(f.Data).filename().string();
    cover.Sha256 = Sha256Hex(*dataBytes);
    // The CPT companion file is an input of the run as much as the data file.
    if (fs::exists(f.Cpt, ec)) {
        const auto cptBytes = ReadAll(f.Cpt);
        if (!cptBytes) {
            out.Error = f.Cpt + ": cannot be read";
            return out;
        }
        cover.CptFile = fs::path(f.Cpt).filename().string();
        cover.CptSha256 = Sha256Hex(*cptBytes);
    }
    const TPackage package = BuildPackage(project, report.Content, cover, console);
    if (!q.Pdf.empty()) {
        QByteArray bytes;
        out.Error = PdfBytes(package, Pictures(project), q.Paper, q.Pdf, bytes);
        if (out.Error.empty()) {
            const std::string error =
                io::writeFileAtomically(q.Pdf, std::string_view(bytes.constData(), bytes.size()));
            if (!error.empty()) out.Error = q.Pdf + ": " + error;
        }
        if (!out.Error.empty()) return out;
        out.Written.push_back(q.Pdf);
    }
    if (!q.Xlsx.empty()) {
        if (out.Error = WriteWorkbookFile(package, q.Xlsx); !out.Error.empty()) return out;
        out.Written.push_back(q.Xlsx);
    }
    out.Ok = true;
    return out;
}

} // namespace quvex::package

#include "export_command.hpp"

#include <CLI/CLI.hpp>

#include <QGuiApplication>

#include <quvex/engine.hpp>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "DataUnit.hpp"
#include "PackageExport.hpp"
#include "PlotPaint.hpp"

namespace quvex::cli {
namespace {

struct TOptions {
    std::string DataFile, Pdf, Xlsx, Paper = "a4";
};

TOptions& Options() {
    static TOptions options;
    return options;
}

} // namespace

TExportCommand AddExportCommand(CLI::App& app) {
    TOptions& o = Options();
    CLI::App* command = app.add_subcommand(
        "export", "Write the calculation package of a data file (.qx6d): the whole analysis as "
                  "one PDF and its tables as an Excel workbook. The analysis is run first when "
                  "its report or plot data file is missing or older than the data file. Without "
                  "--pdf and --xlsx both are written beside the data file (FILE.pdf, FILE.xlsx).");
    command->add_option("file", o.DataFile, "Data file (.qx6d)")->required();
    command->add_option("--pdf", o.Pdf, "PDF to write");
    command->add_option("--xlsx", o.Xlsx, "Excel workbook to write");
    command->add_option("--paper", o.Paper, "Paper of the PDF: a4 (default) or letter")
        ->check(CLI::IsMember({"a4", "letter"}, CLI::ignore_case));
    return {command};
}

int TExportCommand::Run(int argc, char** argv) const {
    const TOptions& o = Options();
    package::TPackageRequest request;
    request.DataFile = o.DataFile;
    request.Pdf = o.Pdf;
    request.Xlsx = o.Xlsx;
    if (request.Pdf.empty() && request.Xlsx.empty()) {
        request.Pdf = ChangeFileExt(o.DataFile, ".pdf");
        request.Xlsx = ChangeFileExt(o.DataFile, ".xlsx");
    }
    request.Analyse = [](const std::string& data) {
        RunRequest run;
        const std::string cpt = ChangeFileExt(data, ".cpt");
        std::error_code ec;
        run.files = {data, ChangeFileExt(data, ".qx6o"), ChangeFileExt(data, ".qx6p"),
                     std::filesystem::exists(cpt, ec) ? cpt : std::string()};
        run.when = currentLocalTime();
        std::ostringstream console;
        const RunResult result = runAnalysis(run, console);
        return package::TAnalysis{result.status == 0, result.failure, console.str()};
    };
    if (!package::PaperByName(o.Paper, request.Paper)) {
        std::cerr << "quvex export: --paper must be a4 or letter, not \"" << o.Paper << "\"\n";
        return 1;
    }
    // Painted offscreen; Qt's notes about the session are no concern of a script.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toStdString() << "\n";
    });
    int qtArgc = argc > 0 ? 1 : 0;
    QGuiApplication app(qtArgc, argv);
    plot::InstallPlotFonts();
    const package::TPackageOutcome outcome = package::ExportPackage(request);
    if (outcome.Ran) std::cout << "analysed " << request.DataFile << "\n";
    for (const std::string& file : outcome.Written) std::cout << "wrote   " << file << "\n";
    if (!outcome.Ok) {
        std::cerr << "quvex export: " << outcome.Error << "\n";
        return 1;
    }
    return 0;
}

} // namespace quvex::cli

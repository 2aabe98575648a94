#include "export_command.hpp"

#include <CLI/CLI.hpp>

#include <QGuiApplication>

#include <iostream>

#include <quvex/project/paths.hpp>
#include "PackageExport.hpp"
#include "PlotPaint.hpp"
#include "batch.hpp"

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
                  "one PDF and its tables as an Excel workbook. The analysis is always run for "
                  "the package, and its report and plot data file are written beside the data "
                  "file. Without --pdf and --xlsx both are written beside the data file "
                  "(FILE.pdf, FILE.xlsx).");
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
    if (!package::PaperByName(o.Paper, request.Paper)) {
        std::cerr << "quvex export: --paper must be a4 or letter, not \"" << terminalSafe(o.Paper) << "\"\n";
        return 1;
    }
    // Painted offscreen; Qt's notes about the session are no concern of a script.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << terminalSafe(text.toStdString()) << "\n";
    });
    int qtArgc = argc > 0 ? 1 : 0;
    QGuiApplication app(qtArgc, argv);
    plot::InstallPlotFonts();
    const package::TPackageOutcome outcome = package::ExportPackage(request);
    // Names and messages may hold anything a file name or file can: escaped
    // as `quvex run` escapes them.
    if (outcome.Ran) std::cout << "analysed " << terminalSafe(request.DataFile) << "\n";
    for (const std::string& file : outcome.Written) std::cout << "wrote   " << terminalSafe(file) << "\n";
    if (!outcome.Ok) {
        std::cerr << "quvex export: " << terminalSafe(outcome.Error) << "\n";
        return 1;
    }
    return 0;
}

} // namespace quvex::cli

#include "plot_command.hpp"

#include <CLI/CLI.hpp>

#include <QGuiApplication>

#include <iostream>
#include <memory>
#include <sstream>

#include "PlotExport.hpp"
#include "PlotPicture.hpp"
#include "ResultGraphs.hpp"
#include "batch.hpp"

namespace quvex::cli {
namespace {

quvex::plot::TExportRequest& Request() {
    static quvex::plot::TExportRequest request;
    return request;
}

std::string GraphList() {
    std::string list;
    for (const quvex::TGraphInfo& g : quvex::ResultGraphs())
        list += std::string("\n  ") + g.Name + std::string(20 - std::string(g.Name).size(), ' ') +
                g.Caption;
    return list;
}

// Wrong words on the command line are usage errors, refused while parsing.
CLI::Validator GraphName() {
    return CLI::Validator(
        [](std::string& name) -> std::string {
            if (quvex::GraphByName(name)) return {};
            std::string names;
            for (const quvex::TGraphInfo& g : quvex::ResultGraphs()) names += std::string(" ") + g.Name;
            return "unknown graph \"" + terminalSafe(name) + "\"; one of:" + names;
        },
        "NAME");
}

CLI::Validator PictureName() {
    return CLI::Validator(
        [](std::string& out) -> std::string {
            if (quvex::plot::PictureFormatOf(out) != quvex::plot::TPictureFormat::Unknown) return {};
            return "\"" + terminalSafe(out) + "\": the output must end in .png, .bmp, .svg, .pdf or .csv";
        },
        "OUT");
}

CLI::Validator Inches() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double inches = 0;
            if (CLI::detail::lexical_cast(text, inches) && inches >= 1.0 && inches <= 100.0) return {};
            return "must be 1 to 100 inches, not \"" + terminalSafe(text) + "\"";
        },
        "1 to 100");
}

} // namespace

TPlotCommand AddPlotCommand(CLI::App& app) {
    auto& q = Request();
    CLI::App* plot = app.add_subcommand(
        "plot", "Write one result graph of a plot data file (.qx6p) as a picture (.png, .bmp, .svg, "
                ".pdf) or its curves as comma-separated values (.csv); no display needed. "
                "FILE.qx6d beside the plot data file names the methods and the title block; without it "
                "nothing is drawn. Graphs:" +
                    GraphList());
    plot->add_option("file", q.PlotFile, "Plot data file written by `quvex run`")->required();
    plot->add_option("-g,--graph", q.Graph, "Graph to write (a name listed above)")
        ->required()
        ->check(GraphName());
    plot->add_option("-o,--out", q.Out, "Output file; its extension chooses the format")
        ->required()
        ->check(PictureName());
    plot->add_option("--width", q.WidthIn, "Picture width in inches (default 6)")->check(Inches());
    plot->add_option("--height", q.HeightIn, "Picture height in inches (default 4)")->check(Inches());
    plot->add_option("--dpi", q.Dpi, "Pixels per inch (default 150)")->check(CLI::Range(10, 2400));
    return {plot};
}

int TPlotCommand::Run(int argc, char** argv) const {
    // No display is needed: the pictures are painted offscreen.  Qt's notes
    // about the session (runtime folder, fonts) are no concern of a script.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::cerr << terminalSafe(text.toStdString(), true) << "\n";
    });
    int qtArgc = argc > 0 ? 1 : 0;
    QGuiApplication app(qtArgc, argv);
    // Its messages name files and quote them: shown escaped on the terminal.
    std::ostringstream messages;
    const int status = quvex::plot::ExportGraph(Request(), messages);
    std::cerr << terminalSafe(messages.str(), true);
    return status;
}

} // namespace quvex::cli

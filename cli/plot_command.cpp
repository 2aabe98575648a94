#include "plot_command.hpp"

#include <CLI/CLI.hpp>

#include <QGuiApplication>

#include <iostream>
#include <memory>

#include "PlotExport.hpp"
#include "ResultGraphs.hpp"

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

} // namespace

TPlotCommand AddPlotCommand(CLI::App& app) {
    auto& q = Request();
    CLI::App* plot = app.add_subcommand(
        "plot", "Write one result graph of a plot data file (.qx6p) as a picture (.png, .bmp, .svg, "
                ".pdf) or its curves as comma-separated values (.csv); no display needed. "
                "FILE.qx6d beside the plot data file names the methods. Graphs:" +
                    GraphList());
    plot->add_option("file", q.PlotFile, "Plot data file written by `quvex run`")->required();
    plot->add_option("-g,--graph", q.Graph, "Graph to write (a name listed above)")->required();
    plot->add_option("-o,--out", q.Out, "Output file; its extension chooses the format")->required();
    plot->add_option("--width", q.WidthIn, "Picture width in inches (default 6)")
        ->check(CLI::Range(1.0, 100.0));
    plot->add_option("--height", q.HeightIn, "Picture height in inches (default 4)")
        ->check(CLI::Range(1.0, 100.0));
    plot->add_option("--dpi", q.Dpi, "Pixels per inch (default 150)")->check(CLI::Range(10, 2400));
    return {plot};
}

int TPlotCommand::Run(int argc, char** argv) const {
    // No display is needed: the pictures are painted offscreen.  Qt's notes
    // about the session (runtime folder, fonts) are no concern of a script.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toStdString() << "\n";
    });
    int qtArgc = argc > 0 ? 1 : 0;
    QGuiApplication app(qtArgc, argv);
    return quvex::plot::ExportGraph(Request(), std::cerr);
}

} // namespace quvex::cli

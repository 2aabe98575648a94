#include "PlotExport.hpp"

#include <QGuiApplication>

#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>

#include "DataUnit.hpp"
#include "PlotPicture.hpp"
#include "ResultGraphs.hpp"
#include "ResultLoader.hpp"

namespace quvex::plot {

int ExportGraph(const TExportRequest& q, std::ostream& err) {
    const std::optional<TGraph> graph = GraphByName(q.Graph);
    if (!graph) {
        err << "quvex plot: unknown graph \"" << q.Graph << "\"; one of:";
        for (const TGraphInfo& g : ResultGraphs()) err << " " << g.Name;
        err << "\n";
        return 1;
    }
    if (PictureFormatOf(q.Out) == TPictureFormat::Unknown) {
        err << "quvex plot: \"" << q.Out << "\": the output must end in .png, .bmp, .svg, .pdf or .csv\n";
        return 1;
    }
    if (!(q.WidthIn > 0) || !(q.HeightIn > 0) || q.Dpi <= 0 || !std::isfinite(q.WidthIn) ||
        !std::isfinite(q.HeightIn)) {
        err << "quvex plot: width, height and dpi must be positive\n";
        return 1;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(q.PlotFile, ec)) {
        err << "quvex plot: File \"" << q.PlotFile << "\": cannot be opened\n";
        return 1;
    }
    if (QGuiApplication::instance() == nullptr) {
        err << "quvex plot: no graphics application\n";
        return 1;
    }
    InstallPlotFonts();

    TProject project;
    // The project beside the plot data names the methods of the curves and
    // fills the title block.  Without it a new project's names would label
    // the curves (a FHWA curve called "API") and head the picture: a wrong
    // picture, so none is drawn.
    const std::string dataFile = ChangeFileExt(q.PlotFile, ".qx6d");
    if (!std::filesystem::is_regular_file(dataFile, ec)) {
        err << "quvex plot: " << q.PlotFile << ": its project " << dataFile
            << " is not beside it; the project names the curves and the title block, so nothing was "
               "drawn\n";
        return 1;
    }
    const TReadResult read = project.Open(dataFile, true);
    if (!read.Ok) {
        err << "quvex plot: " << dataFile << ", the project of " << q.PlotFile << ": " << read.Message
            << "; nothing was drawn\n";
        return 1;
    }
    const TLoadOutcome loaded = LoadResults(project, q.PlotFile);
    if (!loaded.Ok) {
        err << "quvex plot: " << loaded.Detail << "\n";
        return 1;
    }
    TGraphPlot& plot = project.ResultPlot(*graph);
    plot.ResetActive();
    if (plot.CurveCount() == 0 || plot.PointCount() == 0)
        err << "quvex plot: warning: the graph \"" << q.Graph << "\" has no points in " << q.PlotFile
            << "\n";

    TPictureAttributes a;
    a.WidthIn = q.WidthIn;
    a.HeightIn = q.HeightIn;
    a.Ppi = q.Dpi;
    a.Colors = TPictureColors::TrueColor24;
    const TWriteResult r = WritePicture(plot, InitialExtents(plot), std::nullopt, q.Out, a);
    if (r.Status == TWriteStatus::NoMemory) {
        err << "quvex plot: " << q.Out << ": the picture is too large (" << q.WidthIn << " x "
            << q.HeightIn << " in at " << q.Dpi << " dpi)\n";
        return 1;
    }
    if (r.Status == TWriteStatus::Failed) {
        err << "quvex plot: " << r.Error << "\n";
        return 1;
    }
    return 0;
}

} // namespace quvex::plot

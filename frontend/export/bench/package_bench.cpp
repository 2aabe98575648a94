// Times the calculation package of each bundled example with its results
// current: reading the report and plot data file, the PDF, the workbook.
// Run with --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
// for medians.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <filesystem>
#include <sstream>
#include <string>

#include <quvex/engine.hpp>

#include "DataUnit.hpp"
#include "PackageExport.hpp"
#include "PlotPaint.hpp"

namespace {

namespace fs = std::filesystem;

// The example copied to a scratch folder and analysed once.
std::string Prepared(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / "quvex-package-bench";
    fs::create_directories(folder);
    for (const char* ext : {".qx6d", ".cpt"}) {
        const fs::path from = fs::path(QUVEX_EXAMPLES) / (name + ext);
        if (fs::exists(from))
            fs::copy_file(from, folder / (name + ext), fs::copy_options::overwrite_existing);
    }
    const std::string data = (folder / (name + ".qx6d")).string();
    quvex::RunRequest run;
    const std::string cpt = quvex::ChangeFileExt(data, ".cpt");
    run.files = {data, quvex::ChangeFileExt(data, ".qx6o"), quvex::ChangeFileExt(data, ".qx6p"),
                 fs::exists(cpt) ? cpt : std::string()};
    std::ostringstream console;
    quvex::runAnalysis(run, console);
    return data;
}

void Package(benchmark::State& state, const std::string& name, bool pdf, bool xlsx) {
    const std::string data = Prepared(name);
    quvex::package::TPackageRequest q;
    q.DataFile = data;
    if (pdf) q.Pdf = quvex::ChangeFileExt(data, ".pdf");
    if (xlsx) q.Xlsx = quvex::ChangeFileExt(data, ".xlsx");
    for (auto _ : state) {
        const auto outcome = quvex::package::ExportPackage(q);
        if (!outcome.Ok || outcome.Ran) state.SkipWithError(outcome.Error.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    quvex::plot::InstallPlotFonts();
    for (const char* name : {"steel-pipe-sand-clay", "offshore-pipe-cpt", "timber-tapered-fhwa"}) {
        benchmark::RegisterBenchmark((std::string("pdf/") + name).c_str(), Package, name, true, false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("xlsx/") + name).c_str(), Package, name, false, true)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

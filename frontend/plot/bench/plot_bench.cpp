// Timings of the plot window: painting a 9-method capacity plot of 500
// penetrations at 1600 x 1000 pixels, opening the window and painting it, and
// printing it as a 600-dpi letter-size PDF.  Run offscreen:
//   QT_QPA_PLATFORM=offscreen quvex_plot_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenuBar>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <cmath>
#include <memory>

#include "PlotForm.hpp"

namespace {

std::unique_ptr<quvex::TGraphPlot> CapacityPlot() {
    auto g = std::make_unique<quvex::TGraphPlot>();
    g->Caption = "Total Capacity vs Depth";
    g->XCaption = "Total Capacity ";
    g->XUnits = "F1";
    g->YCaption = "Depth ";
    g->YUnits = "L2";
    g->SetCurveCount(9);
    g->SetPointCount(500);
    for (int c = 0; c < 9; ++c) {
        g->Curve(c).Name = "Method " + std::to_string(c + 1);
        for (int j = 0; j < 500; ++j) {
            const double depth = 0.2 * (j + 1);
            g->CurvePoint(c, j) = {(0.8 + 0.05 * c) * depth * depth * 0.1 + 3 * std::sin(depth / 7.0), depth};
        }
    }
    return g;
}

void PaintWindow(benchmark::State& state) {
    auto g = CapacityPlot();
    quvex::TPlotForm form(*g);
    form.resize(1600, 1000 + form.MenuBar()->sizeHint().height());
    form.Canvas()->resize(1600, 1000);
    QImage image(1600, 1000, QImage::Format_RGB32);
    for (auto _ : state) {
        form.Canvas()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (!qgetenv("QUVEX_BENCH_PICTURES").isEmpty()) image.save(QDir(qgetenv("QUVEX_BENCH_PICTURES")).filePath("paint.png"));
}
BENCHMARK(PaintWindow)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

void OpenAndPaintWindow(benchmark::State& state) {
    auto g = CapacityPlot();
    QImage image(1600, 1000, QImage::Format_RGB32);
    for (auto _ : state) {
        quvex::TPlotForm form(*g);
        form.resize(1600, 1000 + form.MenuBar()->sizeHint().height());
        form.show();
        QApplication::processEvents();
        form.Canvas()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (!qgetenv("QUVEX_BENCH_PICTURES").isEmpty()) image.save(QDir(qgetenv("QUVEX_BENCH_PICTURES")).filePath("open.png"));
}
BENCHMARK(OpenAndPaintWindow)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

void PrintPdf600(benchmark::State& state) {
    auto g = CapacityPlot();
    quvex::TPlotForm form(*g);
    form.Canvas()->resize(1600, 1000);
    const QString path = QDir::temp().filePath(QStringLiteral("quvex-plot-bench.pdf"));
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setResolution(600);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        benchmark::DoNotOptimize(form.PrintTo(printer));
    }
    QFile::remove(path);
}
BENCHMARK(PrintPdf600)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Times what a day at the desk waits for in the main window, offscreen with
// the real engine: opening a project, a run, and quitting with the data
// windows, two graphs and the report open (a close of the main window and
// its teardown).  Run with --benchmark_repetitions=9
// --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include "Dialogs.hpp"
#include "Main.hpp"
#include "MessageService.hpp"

namespace {

using quvex::TMainForm;

QString Example(const QTemporaryDir& dir) {
    const QString target = dir.filePath(QStringLiteral("bench.qx6d"));
    QFile::remove(target);
    QFile::copy(QStringLiteral(QUVEX_EXAMPLES "/steel-pipe-sand-clay.qx6d"), target);
    return target;
}

void Trigger(TMainForm& main, const char* menu, const char* item) {
    emit main.Menu(menu)->aboutToShow();
    main.Action(item)->trigger();
    QCoreApplication::processEvents();
}

// A main window as a user leaves it at the end of the day.
std::unique_ptr<TMainForm> Busy(const QString& project) {
    auto main = std::make_unique<TMainForm>();
    main->resize(1100, 800);
    main->show();
    main->OpenFile(project, true);
    Trigger(*main, "data", "data.title");
    Trigger(*main, "data", "data.layers");
    Trigger(*main, "computation", "run");
    Trigger(*main, "graphics", "graph.3");
    Trigger(*main, "graphics", "graph.6");
    Trigger(*main, "computation", "view.report");
    return main;
}

void Quit(benchmark::State& state) {
    QTemporaryDir dir;
    const QString project = Example(dir);
    quvex::TScopedMessageRecorder messages;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TMainForm> main = Busy(project);
        main->Project().SetModified(false);
        state.ResumeTiming();
        main->close();
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void OpenProject(benchmark::State& state) {
    QTemporaryDir dir;
    const QString project = Example(dir);
    quvex::TScopedMessageRecorder messages;
    TMainForm main;
    main.show();
    for (auto _ : state) {
        main.OpenFile(project, true);
        QCoreApplication::processEvents();
    }
}

void Run(benchmark::State& state) {
    QTemporaryDir dir;
    const QString project = Example(dir);
    quvex::TScopedMessageRecorder messages;
    TMainForm main;
    main.show();
    main.OpenFile(project, true);
    for (auto _ : state) Trigger(main, "computation", "run");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    quvex::RegisterDataDialogs();
    benchmark::RegisterBenchmark("desk/quit with windows open", Quit)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("desk/open a project", OpenProject)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("desk/run", Run)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

/*
 * Times the creation of the program's whole window set, up to the first events processed after the
 * main window is shown, against a temporary folder that all iterations share and that is removed
 * at the end.
 */
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ui/application_windows.h"
#include "app/ui/main_window.h"

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "startup_bench";
    static char* argv[] = {name, nullptr};
    // The platform is read when QApplication is constructed, so the offscreen default must be set
    // first; a value already in the environment wins.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

std::string fresh_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessiro-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// The program's start: every window created, to the main window shown.
void BM_Startup(benchmark::State& state) {
    application();
    const std::string folder = fresh_folder();
    for (auto _ : state) {
        Application_Windows windows(folder);
        windows.main_window().show();
        QApplication::processEvents();
        state.PauseTiming();
        windows.main_window().hide();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond);

}  // namespace

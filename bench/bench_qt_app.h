#pragma once

#include <QApplication>

// One application object for the benchmarks that build widgets; offscreen
// unless the caller chose a platform.
inline QApplication& Bench_Qt_App() {
    static int argc = 1;
    static char name[] = "tessiro_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

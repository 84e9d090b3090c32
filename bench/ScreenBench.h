#pragma once
// The main of a benchmark that drives screens: an offscreen application
// with the main window shown and every action registered, as the program
// runs them; the screens still open are closed at the end.
#include "app/MainMod.h"
#include "app/forms/MainWindow.h"
#include "app/forms/RegisterActions.h"
#include "runtime/forms/Form.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace oe::bench {

inline int RunScreenBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MainWindow window;
    setMainWindow(&window);
    RegisterAllActions();
    window.show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FormRegistry::instance().closeAll(true);
    return 0;
}

} // namespace oe::bench

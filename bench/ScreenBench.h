#pragma once
// The main of a benchmark that drives screens: an offscreen application
// with the main window shown and every action registered, as the program
// runs them; the screens still open are closed at the end.
#include "app/MainMod.h"
#include "app/forms/MainWindow.h"
#include "app/forms/RegisterActions.h"
#include "FeedTiming.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"

#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace oe::bench {

// Find on a navigator over the database: from the click of its Find button
// until the click returns, the first rows in (first_ms), and until the fill
// has ended and its events are done (the iteration's time); rows counts the
// data rows of the view named `grid`.
template <class Navigator> void FindOnScreen(benchmark::State& state, Db& db, const char* grid)
{
    using Clock = std::chrono::steady_clock;
    MainMod::DbConnection = &db;
    auto* form = FormRegistry::instance().load<Navigator>();
    auto* find = form->template findChild<QPushButton*>(QStringLiteral("btnFind"));
    QCoreApplication::processEvents();
    std::vector<double> first;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        find->click();
        first.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        do
            QCoreApplication::processEvents();
        while (form->filling());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["rows"] = double(form->template findChild<GridView*>(QString::fromLatin1(grid))->grid()->Rows() - 1);
    state.counters["first_ms"] = Median(first);
    FormRegistry::instance().closeAll(true);
}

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

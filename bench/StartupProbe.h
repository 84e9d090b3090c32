#pragma once
// What a process measured by bench_startup reports: the moment its window
// is shown (the first pass of the event loop that finds it visible), then,
// after a second of idling, its resident memory; one line on standard
// output, "<monotonic ns> <MB>", and the process ends.
#include "Memory.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <functional>

namespace oe::bench {

inline qint64 MonotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

inline void ReportWhenShown(std::function<bool()> shown)
{
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, shown = std::move(shown)] {
        if (!shown())
            return;
        poll->stop();
        const qint64 at = MonotonicNs();
        QTimer::singleShot(1000, [at] {
            std::printf("%lld %.1f\n", at, statusMB("VmRSS:"));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    });
    poll->start();
}

} // namespace oe::bench

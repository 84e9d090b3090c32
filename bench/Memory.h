#pragma once
// The process's memory as /proc/self/status tells it, for the benchmarks.
#include <QByteArray>
#include <QFile>

namespace oe::bench {

// MB of a line of /proc/self/status ("VmRSS:", "VmHWM:").
inline double statusMB(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Starts the peak (VmHWM) afresh from the present resident set.
inline void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace oe::bench

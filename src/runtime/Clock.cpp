/*
 * Holds an optional fixed moment behind a mutex. While one is set, now, today and serverNow all
 * answer it; otherwise they read the workstation clock or query the server. advance moves only a
 * fixed clock.
 */
#include "runtime/Clock.h"

#include "db/Database.h"

#include <QMutex>

namespace oe::Clock {

namespace {
QMutex g_lock;
// Empty means the real clocks answer.
std::optional<QDateTime> g_fixed;
} // namespace

QDateTime now()
{
    QMutexLocker lock(&g_lock);
    return g_fixed ? *g_fixed : QDateTime::currentDateTime();
}

QDate today() { return now().date(); }

QDateTime serverNow(Db& db)
{
    {
        QMutexLocker lock(&g_lock);
        if (g_fixed)
            return *g_fixed;
    }
    // The lock is released before this query, so the database round trip never blocks other
    // callers of now().
    return toDateTime(db.scalar(QStringLiteral("SELECT ") + db.dialect().now()));
}

void set(const QDateTime& at)
{
    QMutexLocker lock(&g_lock);
    g_fixed = at;
}

void advance(qint64 msecs)
{
    QMutexLocker lock(&g_lock);
    // On a clock that is not fixed this does nothing.
    if (g_fixed)
        g_fixed = g_fixed->addMSecs(msecs);
}

void reset()
{
    QMutexLocker lock(&g_lock);
    g_fixed.reset();
}

} // namespace oe::Clock

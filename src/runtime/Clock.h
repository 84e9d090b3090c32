#pragma once
// The one place every rule asks for the time. Tests set it.
#include <QDateTime>
#include <optional>

namespace oe {
class Db;

namespace Clock {
// The workstation's clock.
QDateTime now();
QDate today();
// The database server's clock.
QDateTime serverNow(Db& db);

// Fixes the clock at a moment (both the workstation and the server clock)
// until reset() is called.
void set(const QDateTime& at);
// Moves a fixed clock on.
void advance(qint64 msecs);
void reset();
} // namespace Clock
} // namespace oe

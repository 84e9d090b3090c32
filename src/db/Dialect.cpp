#include "db/Dialect.h"

namespace oe {

QString Dialect::now() const
{
    return e_ == Engine::PostgreSQL
        ? QStringLiteral("CAST(clock_timestamp() AS timestamp(3))")
        : QStringLiteral("strftime('%Y-%m-%dT%H:%M:%f','now','localtime')");
}

QString Dialect::today() const
{
    return e_ == Engine::PostgreSQL ? QStringLiteral("CAST(clock_timestamp() AS date)")
                                    : QStringLiteral("date('now','localtime')");
}

QString Dialect::inList(const QString& expr, const QString& placeholder, bool texts) const
{
    if (e_ == Engine::PostgreSQL)
        return QStringLiteral("%1 = ANY(CAST(%2 AS %3[]))")
            .arg(expr, placeholder, texts ? QStringLiteral("citext") : QStringLiteral("bigint"));
    return QStringLiteral("%1 IN (SELECT value FROM json_each(%2))").arg(expr, placeholder);
}

QString Dialect::forUpdate() const
{
    // SQLite locks the whole database for a writing transaction instead.
    return e_ == Engine::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
}

QString Dialect::dateOnly(const QString& expr) const
{
    return e_ == Engine::PostgreSQL ? QStringLiteral("CAST(%1 AS date)").arg(expr)
                                    : QStringLiteral("date(%1)").arg(expr);
}

QString Dialect::dayDiff(const QString& start, const QString& end) const
{
    return e_ == Engine::PostgreSQL
        ? QStringLiteral("(CAST(%2 AS date) - CAST(%1 AS date))").arg(start, end)
        : QStringLiteral("CAST(julianday(date(%2)) - julianday(date(%1)) AS INTEGER)").arg(start, end);
}

QString Dialect::len(const QString& expr) const
{
    return e_ == Engine::PostgreSQL ? QStringLiteral("length(rtrim(CAST(%1 AS text)))").arg(expr)
                                    : QStringLiteral("length(rtrim(%1))").arg(expr);
}

QString Dialect::round(const QString& expr, int digits) const
{
    // PostgreSQL's numeric round and SQLite's round both round half away
    // from zero; the cast keeps PostgreSQL off the double version.
    return e_ == Engine::PostgreSQL
        ? QStringLiteral("round(CAST(%1 AS numeric), %2)").arg(expr).arg(digits)
        : QStringLiteral("round(%1, %2)").arg(expr).arg(digits);
}

QString Dialect::equalsNoCase(const QString& a, const QString& b) const
{
    return QStringLiteral("lower(%1) = lower(%2)").arg(a, b);
}

QString Dialect::castText(const QString& expr) const
{
    // SQLite's CAST drops the collation, so it is named after the cast.
    return e_ == Engine::PostgreSQL ? QStringLiteral("CAST(%1 AS citext)").arg(expr)
                                    : QStringLiteral("CAST(%1 AS TEXT) COLLATE NOCASE").arg(expr);
}

} // namespace oe

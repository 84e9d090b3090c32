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

QString Dialect::sortMemoryForTransaction() const
{
    // set_config(..., true) is SET LOCAL with the value bound.
    return e_ == Engine::PostgreSQL ? QStringLiteral("SELECT set_config('work_mem', :memory, true)") : QString();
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

QString Dialect::containsPattern(const QString& text) const
{
    QString t = text;
    if (e_ == Engine::PostgreSQL)
        t.replace(u'\\', QLatin1String("\\\\"));
    return u'%' + t + u'%';
}

QString Dialect::castText(const QString& expr) const
{
    // SQLite's CAST drops the collation, so it is named after the cast.
    return e_ == Engine::PostgreSQL ? QStringLiteral("CAST(%1 AS citext)").arg(expr)
                                    : QStringLiteral("CAST(%1 AS TEXT) COLLATE NOCASE").arg(expr);
}

namespace {
// The expression as a timestamp on PostgreSQL, whatever was bound.
QString ts(const QString& e) { return QStringLiteral("CAST(%1 AS timestamp)").arg(e); }
// The expression as an integer on SQLite.
QString sqliteInt(const QString& fmt, const QString& e)
{
    return QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)").arg(fmt, e);
}
} // namespace

QString Dialect::weekOfYear(const QString& expr) const
{
    // Days since 1 January, plus the weekday of 1 January (Sunday 0), in
    // whole weeks, counted from 1.
    if (e_ == Engine::PostgreSQL)
        return QStringLiteral("((CAST(EXTRACT(DOY FROM %1) AS integer) - 1 + CAST(EXTRACT(DOW FROM date_trunc('year', %1)) AS integer)) / 7 + 1)")
            .arg(ts(expr));
    return QStringLiteral("((%1 - 1 + CAST(strftime('%w', %2, 'start of year') AS INTEGER)) / 7 + 1)")
        .arg(sqliteInt(QStringLiteral("%j"), expr), expr);
}

QString Dialect::weekday(const QString& expr) const
{
    if (e_ == Engine::PostgreSQL)
        return QStringLiteral("(CAST(EXTRACT(DOW FROM %1) AS integer) + 1)").arg(ts(expr));
    return QStringLiteral("(%1 + 1)").arg(sqliteInt(QStringLiteral("%w"), expr));
}

QString Dialect::weekDiff(const QString& start, const QString& end) const
{
    // The Sundays that begin the two dates' weeks, a number of weeks apart.
    if (e_ == Engine::PostgreSQL) {
        auto sunday = [](const QString& e) {
            return QStringLiteral("(CAST(%1 AS date) - CAST(EXTRACT(DOW FROM CAST(%1 AS date)) AS integer))").arg(e);
        };
        return QStringLiteral("((%1 - %2) / 7)").arg(sunday(end), sunday(start));
    }
    auto sunday = [](const QString& e) {
        return QStringLiteral("(julianday(date(%1)) - CAST(strftime('%w', %1) AS INTEGER))").arg(e);
    };
    return QStringLiteral("CAST(round((%1 - %2) / 7) AS INTEGER)").arg(sunday(end), sunday(start));
}

QString Dialect::addDays(const QString& expr, const QString& n) const
{
    if (e_ == Engine::PostgreSQL)
        return QStringLiteral("(%1 + make_interval(days => CAST(%2 AS integer)))").arg(ts(expr), n);
    return QStringLiteral("strftime('%Y-%m-%dT%H:%M:%f', %1, CAST(%2 AS INTEGER) || ' days')").arg(expr, n);
}

QString Dialect::addMonths(const QString& expr, const QString& n) const
{
    // PostgreSQL's month interval already keeps to the month's last day.
    if (e_ == Engine::PostgreSQL)
        return QStringLiteral("(%1 + make_interval(months => CAST(%2 AS integer)))").arg(ts(expr), n);
    // SQLite rolls 31 February over into March: go to the first of the
    // target month, then on by the smaller of the day and the month's length.
    const QString first = QStringLiteral("date(%1, 'start of month', CAST(%2 AS INTEGER) || ' months')").arg(expr, n);
    const QString last = QStringLiteral("CAST(strftime('%d', %1, '+1 months', '-1 day') AS INTEGER)").arg(first);
    const QString dayOf = sqliteInt(QStringLiteral("%d"), expr);
    return QStringLiteral("strftime('%Y-%m-%dT%H:%M:%f', date(%1, (min(%2, %3) - 1) || ' days') || 'T' || strftime('%H:%M:%f', %4))")
        .arg(first, dayOf, last, expr);
}

QString Dialect::day(const QString& expr) const
{
    return e_ == Engine::PostgreSQL ? QStringLiteral("CAST(EXTRACT(DAY FROM %1) AS integer)").arg(ts(expr))
                                    : sqliteInt(QStringLiteral("%d"), expr);
}

QString Dialect::month(const QString& expr) const
{
    return e_ == Engine::PostgreSQL ? QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS integer)").arg(ts(expr))
                                    : sqliteInt(QStringLiteral("%m"), expr);
}

QString Dialect::year(const QString& expr) const
{
    return e_ == Engine::PostgreSQL ? QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS integer)").arg(ts(expr))
                                    : sqliteInt(QStringLiteral("%Y"), expr);
}

QString Dialect::dayRange(const QString& column, const QString& from, const QString& to) const
{
    // On SQLite dates and date-times are ISO texts: a date-only bound sorts
    // before every moment of its day, so the text comparison is exact.
    if (e_ == Engine::PostgreSQL)
        return QStringLiteral("(%1 >= CAST(%2 AS date) AND %1 < CAST(%3 AS date) + 1)").arg(column, from, to);
    return QStringLiteral("(%1 >= date(%2) AND %1 < date(%3, '+1 day'))").arg(column, from, to);
}

QString Dialect::midnightRange(const QString& column, const QString& from, const QString& to) const
{
    if (e_ == Engine::PostgreSQL)
        return QStringLiteral("(%1 >= CAST(%2 AS date) AND %1 <= CAST(%3 AS date))").arg(column, from, to);
    // A moment at midnight is stored with its time; the bound compares with
    // the moment's normal form.
    return QStringLiteral("(%1 >= date(%2) AND strftime('%Y-%m-%dT%H:%M:%f', %1) <= strftime('%Y-%m-%dT%H:%M:%f', date(%3)))")
        .arg(column, from, to);
}

QString Dialect::charIndex(const QString& find, const QString& text, const QString& start) const
{
    const QString fn = e_ == Engine::PostgreSQL ? QStringLiteral("strpos") : QStringLiteral("instr");
    const QString t = e_ == Engine::PostgreSQL ? QStringLiteral("lower(CAST(%1 AS text))") : QStringLiteral("lower(%1)");
    if (start.isEmpty())
        return QStringLiteral("%1(%2, %3)").arg(fn, t.arg(text), t.arg(find));
    const QString from = QStringLiteral("(CASE WHEN %1 < 1 THEN 1 ELSE %1 END)").arg(start);
    const QString rest = QStringLiteral("%1(substr(%2, %3), %4)").arg(fn, t.arg(text), from, t.arg(find));
    return QStringLiteral("(CASE WHEN %1 = 0 THEN 0 ELSE %1 + %2 - 1 END)").arg(rest, from);
}

QString Dialect::substring(const QString& text, const QString& start, const QString& length) const
{
    // Both engines count a start below 1 as SQL Server does: the length
    // runs from that place, off the front of the text.
    return e_ == Engine::PostgreSQL ? QStringLiteral("substr(CAST(%1 AS text), %2, %3)").arg(text, start, length)
                                    : QStringLiteral("substr(%1, %2, %3)").arg(text, start, length);
}

QString Dialect::left(const QString& text, const QString& n) const
{
    return e_ == Engine::PostgreSQL ? QStringLiteral("left(CAST(%1 AS text), %2)").arg(text, n)
                                    : QStringLiteral("substr(%1, 1, %2)").arg(text, n);
}

QString Dialect::right(const QString& text, const QString& n) const
{
    if (e_ == Engine::PostgreSQL)
        return QStringLiteral("right(CAST(%1 AS text), %2)").arg(text, n);
    // substr(t, -0) would answer the whole text.
    return QStringLiteral("(CASE WHEN %2 <= 0 THEN '' ELSE substr(%1, -(%2)) END)").arg(text, n);
}

QString Dialect::isNumeric(const QString& expr) const
{
    if (e_ == Engine::PostgreSQL)
        return QStringLiteral("(CASE WHEN CAST(%1 AS text) ~ '^\\s*[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)\\s*$' THEN 1 ELSE 0 END)")
            .arg(expr);
    const QString t = QStringLiteral("trim(CAST(%1 AS TEXT))").arg(expr);
    const QString s = QStringLiteral("(CASE WHEN substr(%1, 1, 1) IN ('+', '-') THEN substr(%1, 2) ELSE %1 END)").arg(t);
    return QStringLiteral("(CASE WHEN %1 IS NULL THEN 0 WHEN %2 GLOB '*[^0-9.]*' OR %2 NOT GLOB '*[0-9]*' OR %2 GLOB '*.*.*' THEN 0 ELSE 1 END)")
        .arg(expr, s);
}

QString Dialect::textToId(const QString& expr) const
{
    if (e_ == Engine::PostgreSQL)
        return QStringLiteral("(CASE WHEN trim(CAST(%1 AS text)) ~ '^[0-9]{1,18}$' THEN CAST(trim(CAST(%1 AS text)) AS bigint) END)")
            .arg(expr);
    const QString t = QStringLiteral("trim(CAST(%1 AS TEXT))").arg(expr);
    return QStringLiteral("(CASE WHEN length(%1) BETWEEN 1 AND 18 AND %1 NOT GLOB '*[^0-9]*' THEN CAST(%1 AS INTEGER) END)").arg(t);
}

} // namespace oe

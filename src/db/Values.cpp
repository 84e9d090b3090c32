// What both engines share: placeholders, column types and the text forms
// of dates, date-times and numbers.
#include "db/Connection.h"

#include <QDateTime>
#include <QHash>
#include <QTimeZone>
#include <charconv>

namespace oe::detail {

namespace {

// While TZ is unset, the C library looks at /etc/localtime on disk again at
// every conversion to local time, which every date-time read from a result
// needs; naming the file reads it once. A TZ the user set is kept.
[[maybe_unused]] const bool kZoneFileNamed = [] {
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    return true;
}();

// The digits s[at..at+n) as a number; -1 when one is not a digit.
int digits(const char* s, int at, int n)
{
    int v = 0;
    for (int i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

QDate parseDate(const char* s, int len)
{
    if (len < 10 || s[4] != '-' || s[7] != '-')
        return {};
    const int y = digits(s, 0, 4), m = digits(s, 5, 2), d = digits(s, 8, 2);
    if (y < 0 || m < 0 || d < 0)
        return {};
    return QDate(y, m, d);
}

// "yyyy-MM-dd", optionally followed by "T" or a blank, "HH:mm", ":ss",
// a fraction and a zone offset (+hh, +hh:mm or Z). Without an offset the
// text is the workstation's wall clock.
QDateTime parseDateTime(const char* s, int len)
{
    const QDate date = parseDate(s, len);
    if (!date.isValid())
        return {};
    if (len == 10)
        return date.startOfDay();
    if (len < 16 || (s[10] != 'T' && s[10] != ' ') || s[13] != ':')
        return {};
    const int h = digits(s, 11, 2), mi = digits(s, 14, 2);
    int sec = 0, ms = 0, at = 16;
    if (at < len && s[at] == ':') {
        if (len < at + 3 || (sec = digits(s, at + 1, 2)) < 0)
            return {};
        at += 3;
        if (at < len && s[at] == '.') {
            ++at;
            int scale = 100;
            while (at < len && s[at] >= '0' && s[at] <= '9') {
                ms += (s[at] - '0') * scale;
                scale /= 10;
                ++at;
            }
        }
    }
    if (h < 0 || mi < 0)
        return {};
    const QTime time(h, mi, sec, ms);
    if (!time.isValid())
        return {};
    if (at == len)
        return QDateTime(date, time);
    int offset = 0;
    if (s[at] == 'Z' && at + 1 == len) {
        offset = 0;
    } else if ((s[at] == '+' || s[at] == '-') && len >= at + 3) {
        const int oh = digits(s, at + 1, 2);
        int om = 0;
        if (len >= at + 6 && s[at + 3] == ':')
            om = digits(s, at + 4, 2);
        if (oh < 0 || om < 0)
            return {};
        offset = (oh * 3600 + om * 60) * (s[at] == '-' ? -1 : 1);
    } else {
        return {};
    }
    return QDateTime(date, time, Qt::OffsetFromUTC, offset).toLocalTime();
}

} // namespace

bool identStart(QChar c) { return c.isLetter() || c == u'_'; }
bool identPart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

Translated translatePlaceholders(const QString& sql, Engine e)
{
    QString out;
    out.reserve(sql.size() + 8);
    Translated t;
    QHash<QString, qsizetype> numbers;  // name -> its index in t.names
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        auto copyUntil = [&](qsizetype end) {
            out += QStringView(sql).mid(i, end - i);
            i = end;
        };
        if (c == u'\'' || c == u'"') {
            // A literal or a quoted name; a doubled quote stays inside it.
            // E'...' texts on PostgreSQL escape with backslashes.
            const bool backslashes = c == u'\'' && e == Engine::PostgreSQL && i > 0 &&
                                     (sql[i - 1] == u'E' || sql[i - 1] == u'e') &&
                                     (i < 2 || !identPart(sql[i - 2]));
            qsizetype j = i + 1;
            while (j < n) {
                if (backslashes && sql[j] == u'\\') {
                    j += 2;
                    continue;
                }
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            copyUntil(qMin(n, j + 1));
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            copyUntil(end < 0 ? n : end);
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            copyUntil(end < 0 ? n : end + 2);
        } else if (c == u':' && i + 1 < n && sql[i + 1] == u':') {
            copyUntil(i + 2);  // a PostgreSQL cast
        } else if (c == u':' && i + 1 < n && identStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && identPart(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            const auto known = numbers.constFind(name);
            qsizetype index = known == numbers.constEnd() ? -1 : *known;
            if (index < 0) {
                index = t.names.size();
                t.names << name;
                numbers.insert(name, index);
            }
            out += (e == Engine::PostgreSQL ? u'$' : u'?') + QString::number(index + 1);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    t.sql = out.toUtf8();
    return t;
}

ColumnType resolveType(const ColumnInfo& c)
{
    const ColumnType t = ColumnTypes::of(c.table, c.column);
    return t != ColumnType::Unknown ? t : c.declared;
}

QVariant fromText(ColumnType type, const char* s, int len)
{
    switch (type) {
    case ColumnType::Integer: {
        qint64 v = 0;
        const auto r = std::from_chars(s, s + len, v);
        if (r.ec == std::errc() && r.ptr == s + len)
            return v;
        break;
    }
    case ColumnType::Flag:
        if (len == 1 && (s[0] == 't' || s[0] == '1'))
            return true;
        if (len == 1 && (s[0] == 'f' || s[0] == '0'))
            return false;
        [[fallthrough]];
    case ColumnType::Number: {
        double v = 0;
        const auto r = std::from_chars(s, s + len, v);
        if (r.ec == std::errc() && r.ptr == s + len)
            return type == ColumnType::Flag ? QVariant(v != 0) : QVariant(v);
        break;
    }
    case ColumnType::Date: {
        const QDate d = parseDate(s, len);
        if (d.isValid() && (len == 10 || s[10] == 'T' || s[10] == ' '))
            return d;
        break;
    }
    case ColumnType::DateTime: {
        const QDateTime dt = parseDateTime(s, len);
        if (dt.isValid())
            return dt;
        break;
    }
    case ColumnType::Bytes:
        return QByteArray(s, len);
    case ColumnType::Unknown:
        // An expression's text in exactly the form date-times and dates are
        // kept in is one (a date-time from MAX(), the server's clock).
        if (len == 23 && s[10] == 'T') {
            const QDateTime dt = parseDateTime(s, len);
            if (dt.isValid())
                return dt;
        } else if (len == 10) {
            const QDate d = parseDate(s, len);
            if (d.isValid())
                return d;
        }
        break;
    case ColumnType::Text:
        break;
    }
    return QString::fromUtf8(s, len);
}

QByteArray dateTimeText(const QDateTime& dt, Engine e)
{
    const QDateTime local = dt.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d%c%02d:%02d:%02d.%03d", d.year(), d.month(), d.day(),
                                e == Engine::SQLite ? 'T' : ' ', t.hour(), t.minute(), t.second(), t.msec());
    return QByteArray(buf, n);
}

} // namespace oe::detail

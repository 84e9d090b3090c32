/*
 * Keeps one process-wide map from a lower-case "table.column" key to a shared, read-only
 * ColumnRule, guarded by a single read-write lock. define records a rule and advances the
 * generation only when the rule differs from the one kept. rule() answers from the map; on a miss,
 * when a source is set and the column's table has not been asked yet, it marks the table as asked
 * and adds the source's rules that define has not already recorded. setSource swaps in a new
 * source and forgets which tables were asked. refusal checks one value against a rule and names
 * the field in its message.
 */
#include "db/ColumnRuleSource.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QReadWriteLock>
#include <atomic>
#include <cmath>
#include <utility>

namespace oe::ColumnTypes {

namespace {
QReadWriteLock g_lock;
// Atomic, so generation() reads it without taking the lock.
std::atomic<int> g_generation{0};

QHash<QString, std::shared_ptr<const ColumnRule>>& table()
{
    static QHash<QString, std::shared_ptr<const ColumnRule>> map;
    return map;
}

TableRules& source()
{
    static TableRules s;
    return s;
}

// The tables (in lower case) whose rules the source has given.
QSet<QString>& sourced()
{
    static QSet<QString> s;
    return s;
}

// "table.column" in lower case. The names are ASCII nearly always, lowered
// here in place: every statement's columns are looked up by this key.
QString key(const QString& table, const QString& column)
{
    QString k = table + u'.' + column;
    // data() detaches the string, so the lowering below writes only into k's own buffer.
    char16_t* const c = reinterpret_cast<char16_t*>(k.data());
    for (qsizetype i = 0; i < k.size(); ++i) {
        // At the first character at or above 0x80 the whole key is lowered by toLower; the ASCII
        // already lowered is unchanged by that.
        if (c[i] >= 0x80)
            return std::move(k).toLower();
        // For example, "Customers.Name" becomes "customers.name".
        if (c[i] >= u'A' && c[i] <= u'Z')
            c[i] = char16_t(c[i] + (u'a' - u'A'));
    }
    return k;
}

bool sameRule(const ColumnRule& a, const ColumnRule& b)
{
    // Table and column are left out: the equal key already makes them the same apart from letter
    // case.
    return a.type == b.type && a.label == b.label && a.maxChars == b.maxChars && a.min == b.min && a.max == b.max;
}

// A date the engines both keep: years 1 to 9999.
bool storableYear(int year) { return year >= 1 && year <= 9999; }
} // namespace

void define(const QString& t, const QString& column, ColumnType type)
{
    ColumnRule r;
    r.table = t;
    r.column = column;
    r.type = type;
    define(r);
}

void define(const ColumnRule& rule)
{
    QWriteLocker lock(&g_lock);
    auto& map = table();
    const QString k = key(rule.table, rule.column);
    const auto it = map.constFind(k);
    // An identical rule leaves the map and the generation alone, so statements do not look their
    // types up again for nothing.
    if (it != map.constEnd() && sameRule(**it, rule))
        return;
    // A holder of the old shared_ptr keeps the old rule; later lookups get the new one.
    map.insert(k, std::make_shared<const ColumnRule>(rule));
    ++g_generation;
}

TableRules setSource(TableRules s)
{
    QWriteLocker lock(&g_lock);
    // The swap leaves the old source in s to be returned; clearing sourced makes the new source be
    // asked again for every table.
    std::swap(source(), s);
    sourced().clear();
    return s;
}

std::shared_ptr<const ColumnRule> rule(const QString& t, const QString& column)
{
    // An empty table or column gives null without asking the source.
    if (t.isEmpty() || column.isEmpty())
        return nullptr;
    const QString k = key(t, column);
    const QString tableKey = t.toLower();
    {
        QReadLocker lock(&g_lock);
        auto found = table().value(k);
        // Returns under the read lock when the rule is found, when there is no source, or when the
        // table was already asked, so a column the source lacks does not call it twice.
        if (found || !source() || sourced().contains(tableKey))
            return found;
    }
    // A read lock cannot be raised to a write lock, so both conditions are checked again, since
    // another thread may have asked for the table in between.
    QWriteLocker lock(&g_lock);
    if (source() && !sourced().contains(tableKey)) {
        sourced().insert(tableKey);
        for (ColumnRule& r : source()(t)) {
            // The key comes from the rule's own names; a rule already in the map, defined or
            // sourced, is kept. Rules added here leave the generation unchanged.
            const QString rk = key(r.table, r.column);
            if (!table().contains(rk))
                table().insert(rk, std::make_shared<const ColumnRule>(std::move(r)));
        }
    }
    // Still null when the source gave no rule for this column.
    return table().value(k);
}

ColumnType of(const QString& t, const QString& column)
{
    const auto r = rule(t, column);
    return r ? r->type : ColumnType::Unknown;
}

int generation() { return g_generation.load(); }

QString refusal(const ColumnRule& r, const QVariant& v)
{
    if (v.isNull())
        return {};
    // Without a label the message names the column.
    const QString& label = r.label.isEmpty() ? r.column : r.label;
    switch (r.type) {
    case ColumnType::Text:
        // Only QString values are measured, in UTF-16 units: with maxChars 10, an 11-character
        // text is refused.
        if (r.maxChars > 0 && v.typeId() == QMetaType::QString && v.toString().size() > r.maxChars)
            return QStringLiteral("%1 is longer than %2 characters.").arg(label).arg(r.maxChars);
        return {};
    case ColumnType::Integer:
    case ColumnType::Number: {
        double d = 0;
        bool fraction = false;  // a floating value, which may lie beyond 64 bits
        const int kind = v.typeId();
        if (kind == QMetaType::Double || kind == QMetaType::Float) {
            d = v.toDouble();
            fraction = true;
        } else if (kind == QMetaType::ULong || kind == QMetaType::ULongLong) {
            // An unsigned value above the largest qint64 is refused before any conversion to
            // double.
            if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
                return QStringLiteral("%1 is too large.").arg(label);
            d = double(v.toULongLong());
        } else if (kind == QMetaType::Int || kind == QMetaType::UInt || kind == QMetaType::Long ||
                   kind == QMetaType::LongLong || kind == QMetaType::Short || kind == QMetaType::UShort) {
            d = double(v.toLongLong());
        } else {
            return {};  // text, flags and the like: the engine's to take or not
        }
        if (std::isnan(d))
            return QStringLiteral("%1 is not a number.").arg(label);
        // Whole numbers are 64-bit on both engines.
        const bool whole = r.type == ColumnType::Integer && fraction;
        if (d > r.max || (whole && d >= 0x1p63))
            return QStringLiteral("%1 is too large.").arg(label);
        // With min 0, a value of -1 gets the "cannot be negative" message; any other min gets "too
        // small".
        if (d < r.min || (whole && d < -0x1p63))
            return r.min == 0 ? QStringLiteral("%1 cannot be negative.").arg(label)
                              : QStringLiteral("%1 is too small.").arg(label);
        return {};
    }
    case ColumnType::Date:
    case ColumnType::DateTime: {
        QDate date;
        if (v.typeId() == QMetaType::QDate)
            date = v.toDate();
        else if (v.typeId() == QMetaType::QDateTime)
            date = v.toDateTime().date();
        // A value that is neither a QDate nor a QDateTime leaves date invalid and passes; years 0
        // and 10000 are refused.
        if (date.isValid() && !storableYear(date.year()))
            return QStringLiteral("%1 is not a valid date.").arg(label);
        return {};
    }
    case ColumnType::Unknown:
    case ColumnType::Flag:
    case ColumnType::Bytes:
        return {};
    }
    return {};
}

} // namespace oe::ColumnTypes

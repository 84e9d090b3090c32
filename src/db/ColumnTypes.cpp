#include "db/ColumnTypes.h"

#include <QHash>
#include <QReadWriteLock>
#include <atomic>

namespace oe::ColumnTypes {

namespace {
QReadWriteLock g_lock;
std::atomic<int> g_generation{0};

QHash<QString, ColumnType>& table()
{
    static QHash<QString, ColumnType> map;
    return map;
}

QString key(const QString& table, const QString& column) { return (table + u'.' + column).toLower(); }
} // namespace

void define(const QString& t, const QString& column, ColumnType type)
{
    QWriteLocker lock(&g_lock);
    auto& map = table();
    const QString k = key(t, column);
    const auto it = map.constFind(k);
    if (it != map.constEnd() && *it == type)
        return;
    map.insert(k, type);
    ++g_generation;
}

ColumnType of(const QString& t, const QString& column)
{
    if (t.isEmpty() || column.isEmpty())
        return ColumnType::Unknown;
    QReadLocker lock(&g_lock);
    return table().value(key(t, column), ColumnType::Unknown);
}

int generation() { return g_generation.load(); }

} // namespace oe::ColumnTypes

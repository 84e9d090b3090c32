#pragma once
// Many rows in one statement: "INSERT ... VALUES (..), (..)" or a derived
// table of bound rows, in chunks small enough for either engine's limit on
// bound values, so an action over many rows runs a few statements rather
// than one per row.
#include "db/Database.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace oe {

// Rows per statement.
inline constexpr size_t kRowBatch = 100;

// Runs head + the groups joined by `separator` + tail once per chunk of
// items; group(item, suffix, params) adds the item's values to params under
// placeholders ending in suffix (unique within the statement) and answers
// its group of SQL.
template <class T, class GroupFn>
void ExecRows(Db& db, const QString& head, const QString& tail, const std::vector<T>& items, GroupFn group,
              const QString& separator = QStringLiteral(", "))
{
    for (size_t start = 0; start < items.size(); start += kRowBatch) {
        const size_t end = std::min(items.size(), start + kRowBatch);
        QStringList groups;
        Params p;
        for (size_t i = start; i < end; ++i)
            groups << group(items[i], QStringLiteral("_%1").arg(i - start), p);
        db.exec(head + groups.join(separator) + tail, p);
    }
}

// One group "(:a_k, :b_k, ...)" of a multi-row statement: adds each named
// value to params under its name followed by the suffix.
inline QString RowGroup(Params& params, const QString& suffix, std::initializer_list<Param> values)
{
    QStringList names;
    for (const Param& v : values) {
        names << v.first + suffix;
        params.push_back({v.first + suffix, v.second});
    }
    return QLatin1Char('(') + names.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace oe

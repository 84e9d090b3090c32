#pragma once
// A table read whole, or the most of it: a full scan, which SQLite would
// otherwise replace by a walk of an index (of the grouping key or of the
// sort order), visiting the rows in random order.
#include "db/Database.h"

#include <QString>

namespace oe::stock {

inline QString WholeTable(Db& db, const QString& table, const QString& alias = {})
{
    const QString named = alias.isEmpty() ? table : table + QStringLiteral(" AS ") + alias;
    return db.engine() == Engine::SQLite ? named + QStringLiteral(" NOT INDEXED") : named;
}

} // namespace oe::stock

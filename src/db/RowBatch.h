#pragma once
// Many rows written with a few multi-row INSERT statements instead of one
// statement per row. The rows go in pieces of 64, 16, 4 and 1 rows, so a
// table's statements take only a few distinct texts and stay prepared.
#include "db/Database.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace oe {

// Runs "head VALUES (...), (...) tail" for all rows; head names the table
// and its columns, every row holds one value per column, tail may hold an
// ON CONFLICT clause. Answers the statements run.
int InsertRows(Db& db, const QString& head, const std::vector<QVariantList>& rows, const QString& tail = {});

} // namespace oe

#pragma once
// Many rows written with a few multi-row INSERT statements instead of one
// statement per row: full statements of 64 rows, and the rows left over in
// one statement of their own. Each text is prepared once per connection,
// and a value binds in the same time whatever the statement's size, so the
// work grows with the rows alone.
#include "db/Database.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace oe {

// Runs "head VALUES (...), (...) tail" for all rows; head names the table
// and its columns, every row holds one value per column (a value it lacks
// is NULL), tail may hold an ON CONFLICT clause. Neither head nor tail
// holds a placeholder, and a row has at most 100 columns. Answers the
// statements run.
int InsertRows(Db& db, const QString& head, const std::vector<QVariantList>& rows, const QString& tail = {});

} // namespace oe

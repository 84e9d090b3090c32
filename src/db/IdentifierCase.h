#pragma once
// PostgreSQL folds unquoted names to lower case, so a result's column names
// come back as "customerid" where the SQL wrote CustomerID. This restores the
// written case: first from the statement's own words, then from the names
// the schema catalogue knows.
#include <QString>
#include <QStringList>

namespace oe::IdentifierCase {

// Adds names (columns, tables) whose written case is known.
void learn(const QStringList& names);
// The written case of a result column name.
QString written(const QString& resultName, const QString& sql);

} // namespace oe::IdentifierCase

#pragma once
// PostgreSQL folds unquoted names to lower case, so a result's column names
// come back as "customerid" where the SQL wrote CustomerID. This restores the
// written case: first from the statement's own words, then from the names
// the schema catalogue knows.
#include <QString>
#include <QStringList>
#include <functional>

namespace oe::IdentifierCase {

// Adds names (columns, tables) whose written case is known.
void learn(const QStringList& names);
// What learns the known names when they are first wanted: run once, the
// first time a result name is neither in its statement nor known. Answers
// the source it replaces while that has not run.
std::function<void()> setSource(std::function<void()> learnNames);
// The written case of a result column name.
QString written(const QString& resultName, const QString& sql);

} // namespace oe::IdentifierCase

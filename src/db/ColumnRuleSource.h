#pragma once
// Where the column rules come from (see ColumnTypes.h): the schema gives
// the catalogue's columns here at start, and a table's rules are made only
// when a statement first asks for one of its columns, so a program that
// touches a few tables pays for those only.
#include "db/ColumnTypes.h"

#include <functional>
#include <vector>

namespace oe::ColumnTypes {

// The rules of one table, asked for the first time one of its columns is
// wanted, once per table. A rule recorded with define() is kept over the
// source's. Answers the source it replaces.
using TableRules = std::function<std::vector<ColumnRule>(const QString& table)>;
TableRules setSource(TableRules source);

} // namespace oe::ColumnTypes

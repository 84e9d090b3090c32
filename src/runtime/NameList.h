#pragma once
// Lists of plain names kept one name per row of a small table (payment
// methods, states, zones, territories, product categories): the names in
// order, a name added when the table does not hold it yet, a name removed.
// The table and its columns come from code and must be in the schema
// catalogue; names are always bound as values.
#include "db/Database.h"

#include <QString>
#include <QStringList>

namespace oe {

struct NameTable {
    QString table;       // "PaymentType"
    QString keyColumn;   // the row's key: "ID"
    QString nameColumn;  // the column holding the name: "PaymentType"
};

// Throws when the table or a column is not in the catalogue.
void CheckNameTable(const NameTable& t);

// Every name of the table in ascending order.
QStringList NameListNames(Db& db, const NameTable& t);

// Adds the name, without its leading and trailing blanks, unless a row
// holds it already (letter case aside, as the table compares). Answers the
// new row's key, or 0 when the name was there (nothing is written). Two
// workstations adding one name at once add one row.
qint64 AddNameIfAbsent(Db& db, const NameTable& t, const QString& name);

// Removes the rows holding the name; answers how many went.
qint64 DeleteName(Db& db, const NameTable& t, const QString& name);

} // namespace oe

#pragma once
// A "postgresql://" connection string read strictly into libpq's keywords
// and values: host, port and database from the address, the user and a
// short list of harmless options from the query. A password (which
// belongs in ~/.pgpass or PGPASSWORD), an option not on the list, several
// hosts or a value with control characters are refused, and no value can
// add another option, since each travels as its own keyword's value.
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace oe {

using PgConnectParams = std::vector<std::pair<QByteArray, QByteArray>>;

// Throws DbError naming what is wrong (never the string's values).
PgConnectParams parsePostgresUri(const QString& uri);

} // namespace oe

#pragma once
// What the layer sets on every connection it opens, in the engines' own
// terms, for code that must open a connection the same way without the
// layer: the baselines the benchmarks set beside it.
#include "db/PostgresUri.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace oe {

// SQLite: the PRAGMA statements run on each connection as it opens, in
// their order.
const std::vector<QByteArray>& SqliteConnectionSettings();

// PostgreSQL: the keywords of a connection URI with those the layer adds
// (a connection timeout unless the URI gives one, the UTF-8 client
// encoding, the program's name). Throws DbError as parsePostgresUri does.
PgConnectParams PgConnectionParams(const QString& uri);
// The statements run on each connection once it is made. The session's
// time zone is set besides, from the workstation's, with a bound value.
const std::vector<QByteArray>& PgSessionSettings();

} // namespace oe

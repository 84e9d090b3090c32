#pragma once
// Bare connections for the baselines the benchmarks set beside the
// database layer: straight to libpq and sqlite3, with the same connection
// settings the layer gives its own connections, so a baseline differs from
// the layer only by the layer itself.
#include "db/ConnectionSettings.h"

#include <QFile>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <vector>

namespace oe::bench {

// A libpq connection from the layer's connection URI, with the layer's
// keywords and session settings.
inline PGconn* ConnectBarePg(const QString& uri)
{
    const oe::PgConnectParams p = oe::PgConnectionParams(uri);
    std::vector<const char*> keys, values;
    for (const auto& [k, v] : p) {
        keys.push_back(k.constData());
        values.push_back(v.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(keys.data(), values.data(), 0);
    if (PQstatus(conn) == CONNECTION_OK)
        for (const QByteArray& setting : oe::PgSessionSettings())
            PQclear(PQexec(conn, setting.constData()));
    return conn;
}

// An sqlite3 connection to an existing file ("sqlite:PATH" or a path) with
// the layer's pragmas; a locked database is waited for up to 5 s.
inline sqlite3* OpenBareSqlite(QString path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX)
{
    if (path.startsWith(QLatin1String("sqlite:")))
        path = path.mid(7);
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    sqlite3_busy_timeout(db, 5000);
    for (const QByteArray& pragma : oe::SqliteConnectionSettings())
        sqlite3_exec(db, pragma.constData(), nullptr, nullptr, nullptr);
    return db;
}

} // namespace oe::bench

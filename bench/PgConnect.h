#pragma once
// A bare libpq connection from the layer's connection URI, for the
// baselines the benchmarks set beside the database layer.
#include "db/PostgresUri.h"

#include <libpq-fe.h>
#include <vector>

namespace oe::bench {

inline PGconn* ConnectBarePg(const QString& uri)
{
    const oe::PgConnectParams p = oe::parsePostgresUri(uri);
    std::vector<const char*> keys, values;
    for (const auto& [k, v] : p) {
        keys.push_back(k.constData());
        values.push_back(v.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    return PQconnectdbParams(keys.data(), values.data(), 0);
}

} // namespace oe::bench

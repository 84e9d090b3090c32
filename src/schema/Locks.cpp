/*
 * Takes a PostgreSQL advisory lock bound to the current transaction, keyed by the lock's number;
 * other engines need nothing.
 */
#include "schema/Locks.h"

namespace oe::schema {

void HoldTransactionLock(Db& db, TransactionLock lock)
{
    if (!db.inTransaction())
        throw DbError(QStringLiteral("A transaction lock was asked for outside a transaction."));
    if (db.engine() != Engine::PostgreSQL)
        return;
    db.scalar(QStringLiteral("SELECT 1 FROM (SELECT pg_advisory_xact_lock(:k)) AS held"),
              {{":k", qint64(lock)}});
}

} // namespace oe::schema

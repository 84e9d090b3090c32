#pragma once
// Named locks for a check-then-act that no row can lock: the row to be
// written does not exist yet, so SELECT ... FOR UPDATE finds nothing to
// hold, and two workstations would both find "none" and both write.
#include "db/Database.h"

namespace oe::schema {

enum class TransactionLock : qint64 {
    Schema = 0x6f65000001,          // creating the schema in an empty database
    Administrators = 0x6f65000002,  // the administrator made from the command line
    Company = 0x6f65000003,         // the one Company row
    CostingSetup = 0x6f65000004,    // the one CostingSetup row
};

// Holds the lock until the surrounding transaction ends; a second holder
// waits. On PostgreSQL an advisory transaction lock; on SQLite nothing is
// needed, since a writing transaction holds the database's write lock from
// its BEGIN IMMEDIATE. Must run inside a transaction.
void HoldTransactionLock(Db& db, TransactionLock lock);

} // namespace oe::schema

#pragma once
// Reads that must see one state of the database (a report and its
// subreport) run in one read-only transaction: on SQLite a deferred one,
// which takes no write lock and reads one snapshot from its first read; on
// PostgreSQL a repeatable-read one, which reads one snapshot throughout.
#include "db/Database.h"

#include <functional>

namespace oe {

// Runs fn in such a transaction; inside another transaction fn joins it.
void ReadTogether(Db& db, const std::function<void()>& fn);

} // namespace oe

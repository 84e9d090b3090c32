#pragma once
// The reasons a raw-material adjustment names (AdjustmentReason); rows are
// added and renamed, never deleted.
#include "db/Database.h"
#include "items/StyleOptions.h"

#include <optional>
#include <vector>

namespace oe::stock {

// Every reason by name.
std::vector<IdName> AdjustmentReasonList(Db& db);
std::optional<IdName> LoadAdjustmentReason(Db& db, qint64 id);
// Saves the name, trimmed, into the reason `id` (0: a new reason, with its
// Entered stamps). Answers the reason's ID; 0 when `id` names no reason.
qint64 SaveAdjustmentReason(Db& db, qint64 id, const QString& name);

} // namespace oe::stock

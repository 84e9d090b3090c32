#pragma once
// The fabric roll count at a wired scanner: a scanned roll label ("FR" and
// the roll number) counts the roll at the location typed, as one live
// InventoryCountFabric row per roll.
#include "db/Database.h"

#include <QString>

namespace oe::materials {

enum class RollCountResult {
    Invalid,      // "Invalid Roll SN Scanned."
    NotFound,     // "Roll SN Not found."
    NotReceived,  // offered for receipt
    Deleted,      // offered for undeletion
    Counted,
};

struct RollCount {
    RollCountResult result = RollCountResult::Invalid;
    qint64 SN = 0;
};

// Reads the scan; a received, undeleted roll is counted at once: it gets
// the location as its warehouse location, loses its live count rows of any
// scanner and gets one new row ('Desktop'). One transaction that locks the
// roll, so two stations counting one roll leave one live row.
RollCount CountRollScan(Db& db, const QString& scanned, const QString& location);

// The offers of the count: receive (only the three received columns) and
// undelete a roll. Each changes only a roll still in the state offered.
void ReceiveCountedRoll(Db& db, qint64 sn);
void UndeleteCountedRoll(Db& db, qint64 sn);

} // namespace oe::materials

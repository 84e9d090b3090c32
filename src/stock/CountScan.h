#pragma once
// Physical count scanning: each accepted scan of a unit's serial code
// ("SN" and its ID) or of an item code with a location ("I12-3-4-5-10")
// becomes one live row of InventoryScanData. A serial scan may first put
// the unit back into stock (a unit without a location into location 10, a
// shipped unit unshipped), each only when the user agreed.
#include "db/Database.h"
#include "stock/ItemBarcode.h"

#include <QString>

namespace oe::stock {

enum class CountResult {
    Accepted,        // one row recorded
    Invalid,         // "Invalid Item Scanned"
    AlreadyScanned,  // "Item Already Scanned"
    Declined,        // the user would not unship the unit: nothing happens
};

// What a scan is, read before the count asks its questions.
struct CountScanCheck {
    enum Kind { Invalid, ItemCode, Serial } kind = Invalid;
    qint64 SN = 0;
    // Serial scans: the unit has no location (the first question), is
    // shipped (the second), is counted already, has its whole SKU.
    bool noLocation = false;
    bool shipped = false;
    bool counted = false;
    bool skuComplete = false;
    // The shipped question follows when the scan would be accepted.
    bool asksShipped(bool placeUnit) const
    {
        return kind == Serial && shipped && skuComplete && !counted && (!noLocation || placeUnit);
    }
};
CountScanCheck CheckCountScan(Db& db, const QString& code);

// Records the scan, with the user's answers: placeUnit puts a unit without
// a location into location 10 (even when the scan is then refused),
// unship marks a shipped unit unshipped. One transaction that locks the
// unit's row, so two stations cannot both count one unit.
CountResult RecordCountScan(Db& db, const QString& code, const QString& note, bool placeUnit, bool unship);

} // namespace oe::stock

#pragma once
// The office entry and correction of one fabric roll: the lists its screen
// offers, the defaults a fabric and a purchase-order line bring, the roll as
// the screen loads it, and the save. The save moves no stock: it writes the
// roll, the receipt row of a new roll received against a purchase order,
// one BOMAdjustments log row when the roll's deleted state changes, and the
// fabric's weight per yard when the fabric had none.
#include "db/Database.h"
#include "items/StyleOptions.h"

#include <QString>
#include <optional>
#include <vector>

namespace oe {

// Active vendors by name.
std::vector<IdName> ActiveVendors(Db& db);

// What choosing a fabric fills in.
struct FabricDefaults {
    // The fabric's first vendor row, when it has one.
    bool hasVendor = false;
    qint64 vendorId = 0;
    double cost = 0, landedCost = 0, surcharge = 0, totalCost = 0;
    // The fabric's row, when it exists.
    bool found = false;
    qint64 coreId = 0;  // 0: no usual core
    double weightPerYard = 0;
    QString bin;
};
FabricDefaults LoadFabricDefaults(Db& db, qint64 fabricId);

// A purchase-order line: its raw material, the order's vendor and that
// vendor's costs for it (0 when the vendor has no price row for it).
struct RollPOLine {
    qint64 itemId = 0, vendorId = 0;
    double cost = 0, landedCost = 0, surcharge = 0, totalCost = 0;
};
// The line `row` of purchase order `po`, both read with ToDouble; nothing
// when either text is empty or the line is not there.
std::optional<RollPOLine> LoadRollPOLine(Db& db, const QString& po, const QString& row);

// The roll's row, every column; nothing when the text names no roll.
std::optional<Row> LoadRollForEdit(Db& db, const QString& rollId);

// The screen's roll as the save reads it: texts as the boxes hold them.
struct RollEntry {
    qint64 id = 0;  // 0: a new roll
    QString alu;
    QString fabricText, vendorText, locationText;  // the lists' texts: empty when nothing is selected
    qint64 fabricId = 0, vendorId = 0;
    QString coreWeight, totalWeight, netWeight, weightPerYard, yards;
    QString costPerYard, landedCost, surcharge, totalCost;
    QString po, poRow;
    bool calcTare = false;
    QString printedDate, printedBy;
    bool received = false;
    QString receivedDate, receivedBy;
    bool deleted = false;
    QString deletedDate, deletedBy;
    bool checkOut = false;
    QString checkOutDate, checkOutBy, checkOutLocation;
    QString checkInDate, checkInBy;
    QString warehouseLocation, warehouseLocationDate, warehouseLocationBy;
    // The fabric had no weight per yard: the roll's is written to it.
    bool fabricWeightOpen = false;
};

enum class RollSaveResult { Saved, Required };

// Refuses the roll without a fabric, vendor, yards text or location. Writes
// the roll in one transaction: a new roll takes every column from the
// screen, its ALU the roll ID when none was typed and, with a purchase order
// that is not 0, its receipt row; an existing roll is read for update and
// keeps what the screen never loads (stock location, receipt stamp, landed
// cost, surcharge and total cost). A change of the deleted state against
// the roll as stored writes one log row (minus the yards on deletion, plus
// on undeletion). A date box left empty stores the save time.
RollSaveResult SaveRollEntry(Db& db, const RollEntry& e, qint64* idOut = nullptr);

} // namespace oe

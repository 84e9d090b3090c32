#pragma once
// The floor actions of the roll station and the receipt of rolls against a
// purchase-order line. Each action is one transaction that reads the roll
// FOR UPDATE and takes the roll's yards and places before the action from
// the row as stored, not from what a screen shows; the label goes out after
// the commit. The result is the text the station shows.
#include "db/Database.h"
#include "items/StyleOptions.h"
#include "materials/FabricRolls.h"

#include <QString>
#include <optional>

namespace oe {

// ---- The station's lists ----

// Active fabrics (raw materials of a category whose name holds "Fabric"),
// active vendors, active cores, stock locations and plants, each by name.
struct RollStationLists {
    std::vector<IdName> fabrics, vendors, locations, plants;
    std::vector<RollCore> cores;
};
RollStationLists LoadRollStationLists(Db& db);

// ---- The roll display ----

// The roll as the station shows it after a scan, and the schedule it
// proposes for a check-in or an empty roll: the roll's schedule number, or
// else the notes of its latest check-out.
struct StationRoll {
    std::optional<Row> roll;  // nothing: no such roll
    bool deleted = false;     // Deleted true or null: nothing is shown
    QString proposedSchedule;
};
StationRoll LoadStationRoll(Db& db, const QString& rollNumber);

// ---- Floor actions ----

struct RollActionResult {
    bool done = false;    // false: nothing written
    QString result;       // the text for the result box
    qint64 fabricId = 0;  // the roll's fabric, when done
};

// Check-out yards and check-in yards must lie between these, both included.
bool RollYardsAllowed(double yards);

// The roll goes to the cutting floor: against a schedule ("SC" + number)
// its SID is set, against anything else cleared.
RollActionResult CheckOutRoll(Db& db, const QString& rollNumber, const QString& schedule, const QString& location);

struct CheckInInput {
    QString rollNumber;  // as scanned, without "FR"
    QString coreWeight, totalWeight, netWeight, yards;  // the boxes; empty yards: no change
    QString schedule, location;
    qint64 plantId = 0;
    bool locationEdited = false;  // a label prints also without new yards
};
// The roll comes back. With yards it takes the weights and the yards (kept
// to 4 decimals, as the columns hold them) and the yards used come off the
// fabric's stock; a deleted roll is refused, as its yards are no longer in
// stock.
RollActionResult CheckInRoll(Db& db, const CheckInInput& in);

// The roll is used up: no yards left, all of them off the fabric's stock.
// A deleted roll is refused.
RollActionResult EmptyRoll(Db& db, const QString& rollNumber, const QString& schedule, qint64 plantId);

// The roll gets another storage place; its label is printed again.
RollActionResult ChangeRollLocation(Db& db, const QString& rollNumber, const QString& location);

// ---- Receipt against a purchase-order line ----

// A purchase-order line as the receipt looks it up: the line's item and
// purchase order, and the PO vendor's costs for that item (0 without a
// price row).
struct PurchaseOrderRollLine {
    qint64 VendorID = 0, ItemID = 0, POID = 0, Row = 0;
    double Cost = 0, LandedCost = 0, SurchargePercent = 0, TotalCost = 0;
};
// By the line's ID (the text after "PO" in its barcode, ToDouble).
std::optional<PurchaseOrderRollLine> FindPurchaseOrderLine(Db& db, const QString& lineId);
// By purchase order and line number.
std::optional<PurchaseOrderRollLine> FindPurchaseOrderLine(Db& db, const QString& po, const QString& row);

// What choosing a fabric fills in: the vendor and costs of its first price
// row (if any), its usual core, its weight per yard and its bin.
struct FabricRollDefaults {
    std::optional<qint64> VendorID;
    double Cost = 0, LandedCost = 0, SurchargePercent = 0, TotalCost = 0;
    std::optional<qint64> CoreID;
    double WeightPerYard = 0;
    QString BinLocation;
    bool found = false;  // the fabric is there
};
FabricRollDefaults LoadFabricRollDefaults(Db& db, qint64 fabricId);

struct RollReceipt {
    qint64 FabricID = 0, VendorID = 0;
    QString FabricName;
    qint64 POID = 0, PORow = 0;
    double CoreWeight = 0, TotalWeight = 0, NetWeight = 0, WeightPerYard = 0, Yards = 0;
    double CostPerYard = 0, LandedCost = 0, SurchargePercent = 0, TotalCost = 0;
    QString Location;           // the stock location's name
    QString WarehouseLocation;  // the bin
    // The fabric had no weight per yard: the one entered becomes its own.
    bool setFabricWeightPerYard = false;
};
// Creates the roll received and in stock, its receipt row against the
// purchase-order line and, while fabric stock is live, the yards' receipt
// into stock; prints its label after the commit. Answers the roll's ID.
qint64 ReceiveRoll(Db& db, const RollReceipt& r);

} // namespace oe

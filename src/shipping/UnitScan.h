#pragma once
// Unit scan posting: one serial-numbered unit scanned onto a saved shipment.
// The scan is checked against the unit, the shipment's order lines and,
// where the order has them, the retailer's serial labels, and posted at
// once (the unit, the shipment line, the order line, the shipment header,
// finished-goods stock and the logs), all in one transaction.
//
// Many stations scan at once: the unit is claimed by a conditional update
// (a unit goes onto one shipment only, and the station that loses answers
// as if the unit had been shipped before it looked), the line's room is
// checked again in the database under a lock of the order line, and a
// customer label is locked before it is linked, so no two units take it.
#include "db/Database.h"
#include "runtime/Grid.h"
#include "stock/Stock.h"

#include <QString>
#include <optional>
#include <vector>

namespace oe::shipping {

// The answers of a unit scan.
enum ScanResult : qint16 {
    ScanAccepted = 1,        // posted on an order line
    ScanOrderComplete = 2,   // posted, and every line is now complete
    ScanNotOnOrder = 3,      // no line has the unit's SKU
    ScanQtyExceeded = 4,     // lines have the SKU, none has room
    ScanInvalidItem = 5,     // no such unit, or its SKU is incomplete
    ScanShippedElsewhere = 6,
    ScanAlreadyOnShipment = 7,
    ScanLabelInvalid = 8,    // the customer serial label is required and none fits
    ScanBadgeRequired = 9,   // badges are required and none (or no number) came with the unit
    ScanNotSaved = 99        // the shipment has no ID and could not be saved
};

// One line of the lines grid, as a scan reads it.
struct ScanLine {
    qint64 Row = 0;  // "#": the order line number
    qint64 ItemID = 0, Size1ID = 0, Size2ID = 0, ColorID = 0;
    double Ordered = 0, TotalShipped = 0, ThisShipment = 0;
    // The baseline's "This Shipment" of the same row (0 without one).
    double Snapshot = 0;
    QString ItemName, Size1, Size2, Color;
    double CostEach = 0;
};
// The data lines of the grid (rows 1 on), with the baseline copy's
// "This Shipment" where the copy has the row.
std::vector<ScanLine> ScanLinesFromGrid(const Grid& items, const Grid& copy);

// A line's used quantity: in edit mode what all shipments hold of it with
// this shipment's baseline replaced by its current quantity, otherwise
// this shipment's quantity on top of what has shipped.
double LineUsed(const ScanLine& l, bool editMode);

struct UnitScanInput {
    QString Code;            // the unit barcode: a two-letter prefix and the unit's ID
    QString EmployeeID;      // the badge's employee number, or empty
    QString CustomerSNCode;  // the retailer's serial label scanned for the unit, or empty
    qint64 ShipmentID = 0;
    qint64 OrderID = 0;
    std::optional<qint64> LoadID;  // the load the shipment is limited to
    bool CustomerService = false;  // units are ItemSNCS rows
    bool EditMode = false;
    // The screen's Ship From, used only when the stored shipment has no
    // location: stock leaves where the stored shipment ships from, as its
    // removals and saves count it.
    qint64 ShipFrom = 0;
    bool LabelRequired = false;    // CustomerLabelScanRequired
    bool BadgeRequired = false;    // RequireShipperScan
    QString ComputerName;
    std::vector<ScanLine> Lines;
    // The baseline copy has every row of the grid, so a posted unit moves
    // its "This Shipment" too.
    bool SnapshotMoves = true;
};

struct UnitScanOutcome {
    qint16 Result = 0;
    bool Posted = false;
    int Line = -1;       // index into Lines of the line that took the unit
    qint64 UnitID = 0;
    qint64 LabelID = 0;  // the customer label linked, 0 when none
};

// Logs the scan to ShipScanLog and, when the unit fits, posts it; one
// transaction. The shipment line's cost grows by the line's cost each with
// every unit. Answers 1 to 9 (99 only when the shipment does not exist).
UnitScanOutcome PostUnitScan(Db& db, const UnitScanInput& in);

// The stock of one unit scanned onto (units -1) or taken off (units +1) a
// shipment: the part quantity and the finished goods on hand at the
// ship-from location, and the reservation at the order's location, all
// noted "Shipment N Scan". Inside the caller's transaction.
void PostUnitStock(Db& db, const stock::Sku& sku, qint64 shipFrom, qint64 reservedAt, qint64 shipmentId, int units,
                   const QDateTime& when);

} // namespace oe::shipping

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

#include <QList>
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

// The screen after a marking scan: the line (an index into the scan's
// lines, -1 for none) becomes the grid's current row and its "This
// Shipment" moves by change; the unit joins the serial list or its first
// entry there is taken off.
void ApplyScanToGrids(Grid& items, Grid& units, int line, int change, qint64 unitId, bool list, bool unlist);

// A line's used quantity: in edit mode what all shipments hold of it with
// this shipment's baseline replaced by its current quantity, otherwise
// this shipment's quantity on top of what has shipped.
double LineUsed(const ScanLine& l, bool editMode);

// How a scan treats the unit. Post: the unit is posted at once (the
// shipment line, the order line, stock). Mark: the unit or item is counted
// on the screen's line and the unit marked on the shipment, nothing posted
// until the shipment is saved; a listed unit scanned again is taken off.
enum class ScanMode { Post, Mark };

// The retailer's unit labels of the loaded order, as the screen found them.
struct RetailerLabels {
    bool Template = false;   // the customer's group has a label template
    qint64 GroupID = 0;      // CustomerGroupField.ID
    bool SerialRange = false;  // an EDI order: numbers of the group's range
    bool RFICodes = false;   // the order has EDI_RFI codes
};

// The label a marked unit is due after its scan.
enum class UnitLabelDue { None, Plain, Retailer };

struct UnitScanInput {
    ScanMode Mode = ScanMode::Post;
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
    // Mark mode: the units listed on the screen, and the retailer's labels.
    QList<qint64> Listed;
    RetailerLabels Retailer;
    // Mark mode: a listed unit scanned again is unmarked whenever it leaves
    // the list, also when its recorded line matches no line any more.
    bool UnmarkUnlisted = false;
};

struct UnitScanOutcome {
    qint16 Result = 0;
    bool Posted = false;
    int Line = -1;       // index into Lines of the line that took the unit
    qint64 UnitID = 0;
    qint64 LabelID = 0;  // the customer label linked, 0 when none
    // Mark mode: the screen's line moves by Change (+1, -1, or 0), the unit
    // joins or leaves the screen's list, and the label that is due.
    int Change = 0;
    bool List = false, Unlist = false;
    UnitLabelDue Label = UnitLabelDue::None;
    QString CustomerSN;  // the retailer serial given to the unit
};

// Logs the scan to ShipScanLog and, when the unit fits, posts it; one
// transaction. The shipment line's cost grows by the line's cost each with
// every unit. Answers 1 to 9 (99 only when the shipment does not exist).
//
// In mark mode, in one transaction too: the log, then for an accepted unit
// its claim onto the shipment (a unit marked on another shipment meanwhile
// is refused as shipped elsewhere), the shipper's record when a badge came
// with it, and its retailer serial: the next number of the group's range by
// one increment, or a free EDI_RFI code of the line by a conditional claim.
// A unit taken off is unmarked. Where customer serial labels are required
// (LabelRequired), each line the unit would match first needs a free label
// of its own with the scanned text (8 otherwise); the label is locked and
// linked to the unit in the statement that claims it, so no two units take
// one label, and a unit taken off gives its label back. Answers 1 to 8; the
// caller prints the label that is due.
UnitScanOutcome PostUnitScan(Db& db, const UnitScanInput& in);

// The stock of one unit scanned onto (units -1) or taken off (units +1) a
// shipment: the part quantity and the finished goods on hand at the
// ship-from location, and the reservation at the order's location, all
// noted "Shipment N Scan". Inside the caller's transaction.
void PostUnitStock(Db& db, const stock::Sku& sku, qint64 shipFrom, qint64 reservedAt, qint64 shipmentId, int units,
                   const QDateTime& when);

} // namespace oe::shipping

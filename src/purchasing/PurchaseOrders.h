#pragma once
// Purchase orders: the header PurchaseOrder, its lines PurchaseOrderItems,
// the receipts PurchaseOrderReceiptHistory, the "PO" barcodes, the save with
// its receipt and raw-material postings, approval and void, and what the
// receiving buttons do to the line grid.
//
// The save is one transaction. It locks the order's row and reads the
// stored lines under that lock, and takes each line's change against the
// stored line, not against what the screen loaded: two workstations that
// receive the same goods on one order record and post them once, and two
// receipts of one order and day get distinct receipt numbers.
#include "db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace oe {
class Grid;
}

namespace oe::purchasing {

// ---- barcodes

// "PO" followed by the order's ID (or, for a line, the line's ID).
QString PurchaseOrderBarcode(qint64 id);
// The ID a "PO" barcode names: the first two characters, in any letter
// case, must be "PO" and the rest a whole number; otherwise none.
std::optional<qint64> ReadPurchaseOrderBarcode(const QString& text);

// ---- reading an order for the entry screen

// The stored header (every column of PurchaseOrder); none when not there.
std::optional<Row> ReadPurchaseOrder(Db& db, qint64 poId);

// A raw material the vendor offers, with the vendor's part number, cost and
// price expiry (1/1/2000 for a price without one).
struct VendorItem {
    qint64 ID = 0;
    QString Name, VendorPartNumber;
    double Cost = 0;
    QDate PriceExpire;
};
// The vendor's price rows by raw-material name; rows of raw materials that
// no longer exist are left out.
std::vector<VendorItem> VendorItems(Db& db, qint64 vendorId);

// ---- the line grid of the entry screen

// Columns of vsfgItems; row 0 is the header, lines are rows 1..n.
namespace PoCol {
enum : int {
    ID = 0,
    Row = 1,
    ItemID = 2,
    Item = 3,
    VendorPN = 4,
    Qty = 5,
    Received = 6,
    PriceEach = 7,
    PriceExt = 8,
    LoadedItemID = 9,
    LoadedQty = 10,
    LoadedReceived = 11,
    Balance = 12,
    Rec = 13,
    PriceExpire = 14,
    Count = 15
};
}
QStringList PurchaseOrderGridHeader();

// One line of the grid, its cells as text.
struct PoLine {
    QString ID, Row, ItemID, ItemName, VendorPartNumber, Qty, Received, PriceEach, PriceExt;
    QString LoadedItemID, LoadedQty, LoadedReceived;
    QString RollYards;  // "Rec": yards collected from rolls since the order was opened
    QString PriceExpire;
};
std::vector<PoLine> LinesOf(const Grid& g);

// The grid rows of a stored order, ordered by line number, with the colour
// of each row (yellow for a line expected on another day than the order,
// magenta for a raw material without a price expiry of the order's vendor).
void FillPurchaseOrderGrid(Db& db, Grid& g, qint64 poId);

// The subtotal (sum of the lines' Price Ext.) and the total with
// miscellaneous and freight, as unrounded decimal text; the lines are
// renumbered 1..n on the way.
struct PoTotals {
    QString SubTotal, Total;
};
PoTotals RecalcTotals(Grid& g, const QString& misc, const QString& freight);

// Receive All: every line's received quantity becomes its quantity.
void ReceiveAll(Grid& g);

// A fabric roll received against a line of the order.
struct RollReceipt {
    qint64 SN = 0;
    double Yards = 0;
    qint64 PORow = 0;
    qint64 ItemID = 0;
};
// The days with rolls received against the order and not yet applied.
QList<QDate> RollReceiptDates(Db& db, qint64 poId);
// The unapplied receipts of the order's rolls (not deleted) on one day.
std::vector<RollReceipt> RollReceiptsOf(Db& db, qint64 poId, const QDate& day);
// Adds each roll's yards to the received quantity and "Rec" of the line with
// the roll's line number and raw material; a line whose received quantity
// passes its quantity has its quantity raised. Answers the text that lists
// the raised lines (empty when none) and the rolls that found a line.
struct RollsApplied {
    QString Message;
    QList<qint64> MatchedSNs;
};
RollsApplied ApplyRollReceipts(Grid& g, const std::vector<RollReceipt>& rolls);

// ---- the save

struct PoHeader {
    qint64 ID = 0;  // 0: a new order
    QString Status;
    qint64 VendorID = 0;
    qint64 PlantID = 0;
    QDate PODate, ShipDate;
    QString TrackNumber, ETA, Memo, PlantNumber, Schedule;
    QString Freight, Misc, SubTotal, Total;
};

struct PoSaveInput {
    PoHeader header;
    std::vector<PoLine> lines;
    // IDs of saved lines removed on the screen.
    QList<qint64> removedLineIDs;
    // Close PO: each line's quantity becomes its received quantity.
    bool closeAtReceived = false;
    // Roll yards collected by Receive Rolls (the lines' "Rec"), and the
    // roll receipts they came from, marked applied by the save.
    bool rollReceiptApplied = false;
    QList<qint64> rollSNs;
};

struct PoSaveOutcome {
    enum Result { Saved, RequiredFields, Voided, Missing };
    Result result = Saved;
    qint64 POID = 0;
    // The receipt this save recorded (no rows: none).
    int receiptRows = 0;
    QDate receiptDate;
    int receiptNumber = 0;
};

// The message of a save without vendor, plant or lines.
inline constexpr const char* RequiredText = "Vendor Name, Plant, and Line Items are required.";
inline constexpr const char* RequiredTitle = "Required Fields";

PoSaveOutcome SavePurchaseOrder(Db& db, const PoSaveInput& in);

// ---- approval and void

// Whether a line's price expired before today (an empty expiry passes).
bool HasExpiredPricing(const std::vector<PoLine>& lines, const QDate& today);
// Sets POApproved, POApprovedBy and POApprovedDate; answers the moment
// written, invalid when the order is not there.
QDateTime ApprovePurchaseOrder(Db& db, qint64 poId);

enum class VoidOutcome { Voided, HasReceipts, AlreadyVoid, Missing };
inline constexpr const char* VoidReceivedText = "Purchase order cannot be voided because items have been received.";
inline constexpr const char* NoChangesTitle = "No Changes Made";
// Voids an order nothing of which is received as stored: status 'Void', an
// OrdersLog row "Void Purchase Order", and each stored line's quantity
// taken off order company-wide and at the order's plant.
VoidOutcome VoidPurchaseOrder(Db& db, qint64 poId);

// The notes of the raw-material movements.
QString EditNote(qint64 poId);
QString ReceiptNote(qint64 poId);
QString VoidNote(qint64 poId);

} // namespace oe::purchasing

#pragma once
// The shipment engine: saving a shipment screen's header and lines, the
// order lines' shipped counts and ship date, the stock relief, the
// shipment's one invoice and a pending down payment, all in one
// transaction. The shipment screens differ in a few rules; each passes its
// policy.
#include "db/Database.h"
#include "runtime/Grid.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace oe::shipping {

// What sets one shipment screen's save apart from another's.
struct ShipmentPolicy {
    // Stock movements write ProcessPartQty rows (and follow
    // ProcessPartQtyAutoServer); off, they move ItemLocation directly.
    bool LogPartQty = true;
    // Added to the freight before it is rounded to cents where it is stored.
    double FreightOffset = 0.001;
    // The invoice's EDI code follows the order's source and the partner's
    // documents; off, it is always empty.
    bool EdiInvoiceCode = true;
    // Shipment.InvoiceDate and the Adjustments rows carry the time of day.
    bool InvoiceDateWithTime = false;
    bool AdjustmentsDateWithTime = false;
    // The save links the units the screen lists to the shipment and
    // unlinks the shipment's units it no longer lists (the screens that
    // post units at scan time leave them).
    bool LinkListedUnits = false;

    // frmShipmentEntry3.
    static ShipmentPolicy ShipmentEntry() { return {}; }
    // frmShipmentEntryCS: stock moves without ProcessPartQty, no EDI
    // invoice code, dates with the time of day, units linked at save.
    static ShipmentPolicy CustomerService()
    {
        ShipmentPolicy p;
        p.LogPartQty = false;
        p.EdiInvoiceCode = false;
        p.InvoiceDateWithTime = true;
        p.AdjustmentsDateWithTime = true;
        p.LinkListedUnits = true;
        return p;
    }
    // frmShipmentEntry: freight stored as shown, the shipment's invoice date
    // with the time of day and the Adjustments rows with the date alone;
    // units are marked on the shipment as they are scanned, so the save
    // leaves them.
    static ShipmentPolicy FirstShipmentEntry()
    {
        ShipmentPolicy p;
        p.FreightOffset = 0;
        p.InvoiceDateWithTime = true;
        return p;
    }
    // frmShipmentEntry2: as frmShipmentEntry, but the shipment's invoice
    // date is the date alone.
    static ShipmentPolicy SecondShipmentEntry()
    {
        ShipmentPolicy p;
        p.FreightOffset = 0;
        return p;
    }
};

// One line of the shipment, as the lines grid holds it.
struct ShipmentLine {
    qint64 Row = 0;
    qint64 ItemID = 0;
    QString ItemName, Size1, Size2, Color;
    qint64 Size1ID = 0, Size2ID = 0, ColorID = 0;
    double Qty = 0;
    double CostExt = 0;
};
// The lines of a lines grid (rows 1 on).
std::vector<ShipmentLine> LinesFromGrid(const Grid& g);

// What a save writes, as the screen holds it (box texts where the screen
// has boxes).
struct ShipmentInput {
    qint64 ShipmentID = 0;  // 0: a new shipment
    qint64 OrderID = 0;
    qint64 CustomerID = 0;
    qint64 LocationID = 0;  // ship from
    std::optional<qint64> LoadID;
    QDate ShipDate;
    bool Held = false;
    // The screen was unlocked for editing: stock moves are logged as edits.
    bool EditMode = false;
    QString FOB, ShipMethod, TrackNumber, TrailerNumber, SealNumber, TrailerWeight;
    QString ShipTo, ShipToAddress1, ShipToAddress2, ShipToCity, ShipToState, ShipToZip;
    QString BillTo, BillToAddress1, BillToAddress2, BillToCity, BillToState, BillToZip;
    QString Memo, Notes;
    QString Freight, Misc, MinOrder, CCFee, Tax, Subtotal, Total, Cubes, Weight, TotalCost, SMSeats;
    QString Surcharge, MaterialSurcharge;
    QString Revision;  // the opened shipment's revision; empty for a new one
    std::optional<qint64> TermsID;
    QString OrderSource, EDIDocs;
    std::vector<ShipmentLine> Lines;
    // The units on the shipment, by ID, for a policy that links them; they
    // are ticket units (ItemSNCS) when CustomerServiceUnits, finished units
    // (ItemSN) otherwise.
    std::vector<qint64> Units;
    bool CustomerServiceUnits = false;
    // The barcode-batch rows (ShipmentItemsBC) the shipment was built from,
    // by the IDs loaded: the save deletes them in its transaction, so rows
    // a device writes to the same order and date afterwards stay.
    std::vector<qint64> BCShipRowIDs;
    // A direct sale: the invoice carries these terms, due at once, and the
    // shipment's InvoiceDate is this date rather than the day of the save.
    std::optional<QString> FixedTermsName;
    std::optional<QDate> InvoiceDate;
};

struct SaveOutcome {
    qint64 ShipmentID = 0;
    qint64 InvoiceID = 0;
    // A pending down payment became a payment of this invoice.
    bool DownPaymentMoved = false;
    // A new held shipment was asked for while the order already had one:
    // nothing was written and ShipmentID is that shipment.
    bool ExistingHeld = false;
};

// Saves the shipment in one transaction. Lines are matched to the order by
// their line number. Where the policy links units, a listed unit that
// another shipment holds (or that does not exist) refuses the whole save
// with a Failure naming it. Stock and the order lines move by what each line
// changed against what the database held for the shipment, so a save
// repeated, or units posted one by one in between, never count twice.
SaveOutcome SaveShipment(Db& db, const ShipmentInput& in, const ShipmentPolicy& policy);

// The writers of a save, for a shipment made at once with its order (a
// direct sale): a new Shipment row, its lines, its one invoice. Each joins
// the caller's transaction.
qint64 InsertShipmentHeader(Db& db, const ShipmentInput& in, const ShipmentPolicy& policy);
void WriteShipmentLines(Db& db, qint64 shipmentId, qint64 orderId, const std::vector<ShipmentLine>& lines);
qint64 WriteShipmentInvoice(Db& db, qint64 shipmentId, const ShipmentInput& in, const ShipmentPolicy& policy);

// Links the listed units to the shipment and unlinks its units no longer
// listed, each by a conditional update inside the caller's transaction;
// throws a Failure naming the listed units another shipment holds or that
// do not exist.
void LinkShipmentUnits(Db& db, qint64 shipmentId, const std::vector<qint64>& units, bool customerService);

// The stock movements of a save (for the tests and the variants).
struct LineChange {
    ShipmentLine line;
    double Stored = 0;  // what the database held for the line
};
void RelieveShipmentStock(Db& db, qint64 shipmentId, const std::vector<LineChange>& lines, bool editMode,
                          qint64 shipFrom, std::optional<qint64> oldLocation, qint64 reservedAt,
                          const ShipmentPolicy& policy);

} // namespace oe::shipping

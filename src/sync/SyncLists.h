#pragma once
// The lists of the accounting sync screens: invoices and purchase-order
// receipts still to go to QuickBooks or to Tavrin, and the invoices whose
// QuickBooks copy needs updating. Each loader empties its grid and fills it
// again, the Transfer tick column unticked. Only the tick column may be
// edited (AllowOnlyTicks), so the key and address cells the actions read
// are the values loaded.
#include "db/Database.h"
#include "runtime/Grid.h"

#include <QDate>
#include <QList>

namespace oe::sync {

// Invoices dated before this day go to QuickBooks from the new-invoice list.
inline const QDate kQBNewInvoiceCutOver{2021, 7, 4};
// From this day every invoice and receipt goes to Tavrin; before it only
// those that never went to QuickBooks.
inline const QDate kTavrinCutOver{2021, 7, 5};
// Invoices listed for Tavrin whatever their date and QuickBooks ID.
inline const QList<qint64> kTavrinListedInvoices{312077, 312056};

// The status texts of the Tavrin columns.
inline const QString kPending = QStringLiteral("Pending");
inline const QString kRemoveFromList = QStringLiteral("Remove from list");
inline const QString kSuccessful = QStringLiteral("Successful");

// Row colours of the Tavrin invoice list.
constexpr VbColor kPrepaidNoFreight = RGB(255, 255, 0);
constexpr VbColor kTavrinAnswered = RGB(128, 255, 255);
constexpr VbColor kNoZorlCode = RGB(255, 192, 192);

namespace NewCol {
enum {
    Transfer, Customer, Invoice, Total, InvoiceDate, DueDate, PONumber, OrderID, ShipmentID, Notes, NeedsUpdated,
    QBRef, Result, Tax, Freight, Misc, Terms, QBARAcct, CCFee, MinOrderFee, FreightTerms, Email, Surcharge,
    SendByMail, MaterialSurcharge, Count
};
}
namespace UpdateCol {
enum {
    Transfer, Customer, Invoice, InvoiceDate, DueDate, PONumber, Total, OrderID, ShipmentID, Notes, NeedsUpdated,
    QBRef, Result, Tax, Freight, Misc, Terms, QBARAcct, CCFee, MinOrderFee, Surcharge, MaterialSurcharge, Count
};
}
namespace TavrinInvoiceCol {
enum {
    Transfer, Customer, Invoice, Total, InvoiceDate, DueDate, PONumber, OrderID, ShipmentID, Notes, Result,
    TavrinStatus, Tax, Freight, Misc, Terms, CCFee, MinOrderFee, FreightTerms, Email, Surcharge, SendByMail,
    MaterialSurcharge, ZORLCode, ShipmentHeld, Count
};
}
namespace ReceiptCol {
enum { Transfer, Vendor, PONumber, PODate, ReceiptDate, DateCount, TotalReceived, QBRef, Result, Count };
}
namespace TavrinReceiptCol {
enum { Transfer, Vendor, ZORLID, PONumber, PODate, ReceiptDate, AutoID, Item, Received, PriceEach, GLCode, Result, Count };
}

// Which screen a Tavrin list is on: the Tavrin sync screen's invoice list
// has the "Shipment Held" column and its receipt list leaves out the frame
// mill's receipts; the QuickBooks sync screen's copies do neither.
enum class TavrinScreen { TavrinSync, QBSync };

// The vendor whose receipts the Tavrin sync screen never lists.
inline const QString kFrameMillVendor = QStringLiteral("Kelmor Frame Mill");

void LoadQBNewInvoiceGrid(Db& db, Grid& g);
void LoadQBUpdateInvoiceGrid(Db& db, Grid& g);
void LoadQBReceiptGrid(Db& db, Grid& g);
void LoadTavrinInvoiceGrid(Db& db, Grid& g, TavrinScreen screen);
void LoadTavrinReceiptGrid(Db& db, Grid& g, TavrinScreen screen);

// Makes every cell but the tick column's read-only.
void AllowOnlyTicks(Grid& g);
// Sets the tick of every data row.
void SetAllTicks(Grid& g, bool on);
bool IsTicked(const Grid& g, int row);

} // namespace oe::sync

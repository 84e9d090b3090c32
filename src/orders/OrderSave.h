#pragma once
// Saving the order the order window holds: the checks in their order, then
// in one transaction the header row, the lines with their commission, the
// finished-goods and raw-material reservations, the down payment, the
// status, the schedule relink; and the state the window keeps afterwards.
//
// The reservations move from what the stored order holds, read under its
// row lock, to what the save stores, whatever the window believed was
// stored: saves from any number of windows, one after the other or at
// once, leave the reservations the stock rebuild computes.
//
// The window hands over its controls' values by control name and its lines
// grid as rows of cell texts, in the columns of OrderLineCol.
#include "db/Database.h"
#include "orders/OrderLines.h"
#include "runtime/Messages.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace oe {

// What the window holds when a save starts.
struct OrderSaveInput {
    // Control name -> its text: text boxes, combo texts, labels (lblID,
    // lblStatus) and money boxes. A control missing here is empty.
    QHash<QString, QString> text;
    // IdCombo name (cmbCustomer, cmbLocationOE, cmbTerms, cmbSalesRep,
    // cmbPlant) -> the hidden ID at its selection; missing when nothing of
    // the list is selected.
    QHash<QString, qint64> ids;
    // Date picker name -> its date.
    QHash<QString, QDate> dates;
    bool DirectSale = false;    // chkDirectSale
    bool Ship = false;          // chkShip: hand the order to shipment entry
    QString LoadedAppStatus = QStringLiteral("Pending");
    bool CopyMode = false;      // the window holds a copy of SourceOrderID
    QString SourceOrderID;
    // The line numbers whose RFI data does not match, joined by ", ".
    QString RfiProblems;
    std::vector<QStringList> Lines;     // the lines grid, rows 1 to last
    // The requisition a new order was filled from (0: none); the save that
    // creates the order approves it.
    qint64 RequisitionID = 0;

    QString value(const char* control) const { return text.value(QLatin1String(control)); }
};

struct OrderSaveResult {
    bool Saved = false;
    // Why a check refused the save (nothing was written).
    std::optional<Message> Refusal;
    qint64 OrderID = 0;

    // The direct-sale preparation, for the window to show: the requested
    // ship date, ship date and ETA become the order date and every line's
    // Shipped its quantity.
    bool DirectSalePrepared = false;
    QString OrderDateText;
    // The invoice of the direct sale this save made, to print after the
    // commit; 0 when it made none.
    qint64 DirectSaleInvoiceID = 0;

    // The state the window keeps for the next save.
    QString Status;                     // the order's status as stored now
    std::vector<QStringList> Snapshot;  // the lines as stored now, in grid order
    QString LocationName;               // txtLocationOE
    QString LocationID;                 // txtLocationID
    QString LoadedAppStatus;
    bool AmpTabOrderLoaded = false;
    QString DownPaymentID;              // txtDownPaymentID

    // Save and Ship: the shipment window gets this customer text, order
    // text ("PO number - order date") and order ID after the commit.
    bool HandToShipment = false;
    QString ShipmentCustomerText;
    QString ShipmentOrderText;
};

// The "Save and New" age question: asked when the order date is more than
// 7 calendar days before today.
bool OrderNeedsAgeQuestion(const QDate& orderDate, const QDate& today);

// Checks and saves. A database failure throws (the transaction is rolled
// back: nothing of the save stays).
OrderSaveResult SaveOrder(Db& db, const OrderSaveInput& in);

// The window's state after a save, renewed from its result: the order ID
// and status, the location and application status as stored, the down
// payment's ID, and the removed-lines marker cleared; a copy is a copy no
// longer, and the requisition is settled. A refused save changes nothing.
void ApplySaved(OrderSaveInput& in, const OrderSaveResult& saved);

} // namespace oe

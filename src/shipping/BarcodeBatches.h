#pragma once
// Barcode batches of shipments: a scanning device writes pre-scanned
// shipment lines into ShipmentItemsBC, one batch per order and ship date.
// A shipment screen lists the batches, loads the chosen one's quantities
// into its lines and, when the shipment is saved, deletes exactly the rows
// it loaded (rows a device writes afterwards stay for the next shipment).
#include "db/Database.h"

#include <QDate>
#include <QString>
#include <vector>

namespace oe {
class Grid;
}

namespace oe::shipping {

struct BCShipBatch {
    QString OrderID, Customer, ShipDate;  // the ship date as listed (M/d/yyyy)
    // "Customer  -  OrderID  -  ShipDate".
    QString caption() const;
};
// Every batch, by customer, ship date and order.
std::vector<BCShipBatch> BCShipBatches(Db& db);

// Adds each row of the batch to "This Shipment" of the lines grid's row at
// the position its OrderItemNumber names (several rows of one line add
// up; a position that is no line is passed over). Answers the IDs of the
// rows read.
std::vector<qint64> LoadBCShipRows(Db& db, Grid& items, const QString& orderId, const QString& shipDate);

// What a shipment screen keeps of the batch its shipment was built from:
// the batch's key as listed and the rows loaded, which the next save
// deletes. Clearing the screen or loading another order forgets it, so the
// save of another shipment leaves the batch alone.
struct BCShipState {
    bool Loaded = false;
    QString OrderID, ShipDate;
    std::vector<qint64> RowIDs;
    // The batch's quantities into the lines (see LoadBCShipRows).
    void LoadBCShip(Db& db, Grid& items, const QString& orderId, const QString& shipDate);
    void SetBCShipLoaded(const QString& orderId, const QString& shipDate);
    void Forget() { *this = BCShipState(); }
};

// Deletes the batch rows by their IDs; joins the caller's transaction.
void DeleteBCShipRows(Db& db, const std::vector<qint64>& ids);

} // namespace oe::shipping

/*
 * Reads the scanned shipment rows kept in ShipmentItemsBC. It lists the distinct batches of order,
 * customer and ship date, and adds a batch's shipped quantities into the This Shipment column of
 * the items grid. It also deletes the batch's rows by ID. Dates travel as M/d/yyyy text, so a date
 * that BCShipBatches lists parses back in LoadBCShipRows. BCShipState keeps the loaded IDs and
 * which batch is loaded.
 */
#include "shipping/BarcodeBatches.h"

#include "runtime/Format.h"
#include "runtime/Grid.h"
#include "runtime/SharedProcs.h"
#include "shipping/ShipmentGrid.h"

#include <cmath>

namespace oe::shipping {

namespace {

const QString kDateFormat = QStringLiteral("M/d/yyyy");

} // namespace

QString BCShipBatch::caption() const
{
    return Customer + QStringLiteral("  -  ") + OrderID + QStringLiteral("  -  ") + ShipDate;
}

std::vector<BCShipBatch> BCShipBatches(Db& db)
{
    std::vector<BCShipBatch> out;
    for (const Row& r : db.all(QStringLiteral("SELECT DISTINCT OrderID, Customer, ShipDate FROM ShipmentItemsBC ORDER BY "
                                              "Customer, ShipDate, OrderID"))) {
        const QVariant d = r.value(2);
        // A null customer or ship date becomes empty text.
        out.push_back({CStr(r.value(0)), r.value(1).isNull() ? QString() : r.value(1).toString(),
                       d.isNull() ? QString() : toDateTime(d).date().toString(kDateFormat)});
    }
    return out;
}

std::vector<qint64> LoadBCShipRows(Db& db, Grid& items, const QString& orderId, const QString& shipDate)
{
    std::vector<qint64> ids;
    bool ok = false;
    const qint64 order = orderId.trimmed().toLongLong(&ok);
    const QDate date = QDate::fromString(shipDate, kDateFormat);
    // An order ID that is no number, or a date not in M/d/yyyy, loads nothing and answers no IDs.
    if (!ok || !date.isValid())
        return ids;
    for (const Row& r : db.all(QStringLiteral("SELECT ID, OrderItemNumber, Shipped FROM ShipmentItemsBC WHERE OrderID = :o "
                                              "AND ShipDate = :d ORDER BY OrderItemNumber, ID"),
                               {{":o", order}, {":d", date}})) {
        // Every matching row's ID is kept, even one whose item number falls outside the grid, so
        // deleting the batch removes that row too.
        ids.push_back(r.value(0).toLongLong());
        // The item number is rounded to a grid row (2.6 gives row 3), and rows outside 1 to
        // Rows()-1 are skipped.
        const int row = int(std::lround(ToDouble(CStr(r.value(1)))));
        if (row < 1 || row >= items.Rows())
            continue;
        // Quantities add to what the cell holds: 2 already there and a scanned 3 give 5, so two
        // scans of one item both count.
        const double q = CellNumber(items, row, ShipCol::ThisShipment) + ToDouble(CStr(r.value(2)));
        items.setTextMatrix(row, ShipCol::ThisShipment, CStr(q));
    }
    return ids;
}

void BCShipState::LoadBCShip(Db& db, Grid& items, const QString& orderId, const QString& shipDate)
{
    RowIDs = LoadBCShipRows(db, items, orderId, shipDate);
}

void BCShipState::SetBCShipLoaded(const QString& orderId, const QString& shipDate)
{
    Loaded = true;
    OrderID = orderId;
    ShipDate = shipDate;
}

void DeleteBCShipRows(Db& db, const std::vector<qint64>& ids)
{
    if (ids.empty())
        return;
    // The IDs are bound as one list through the dialect's IN form and deleted by one statement
    // inside a transaction.
    const QList<qint64> list(ids.begin(), ids.end());
    db.transact([&] {
        db.exec(QStringLiteral("DELETE FROM ShipmentItemsBC WHERE %1").arg(db.dialect().inList(QStringLiteral("ID"), QStringLiteral(":ids"))),
                {{":ids", QVariant::fromValue(SqlList::ids(list))}});
    });
}

} // namespace oe::shipping

/*
 * Takes one scanned unit back off a saved shipment. It checks the code, the unit and its line.
 * Then, in one transaction, it clears the unit's shipment link, marks its scan rows removed,
 * lowers the shipment and order line counts by one, and returns the unit to stock. Only when the
 * answer is Removed does it touch the grids: it drops the unit from the serials grid and lowers
 * the line's counts.
 */
#include "shipping/UnitRemoval.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/SharedProcs.h"
#include "shipping/ShipScanLog.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/UnitScan.h"
#include "stock/Stock.h"

#include <cmath>

namespace oe::shipping {

namespace {

// The unit number after the prefix: a whole number, or nothing.
std::optional<qint64> unitNumber(const QString& digits)
{
    if (!IsNumeric(digits))
        return std::nullopt;
    const double v = ToDouble(digits);
    // The value must be whole and from 1 to 9e15, within the range where a double holds every
    // whole number. Example: "000123" gives 123, "12.5" gives nothing.
    if (v != std::floor(v) || v < 1 || v > 9.0e15)
        return std::nullopt;
    return qint64(v);
}

void lessOne(Grid& g, int row, int col)
{
    g.setTextMatrix(row, col, CStr(ToDouble(g.TextMatrix(row, col)) - 1));
}

} // namespace

RemovalOutcome RemoveUnit(Db& db, QString& code, const RemovalInput& in, Grid& items, Grid& itemsCopy, Grid& sn)
{
    RemovalOutcome out;
    // An unsaved shipment is answered before any logging or transaction.
    if (in.ShipmentID.isEmpty()) {
        out.Answer = RemovalAnswer::NotSaved;
        return out;
    }
    // The log keeps the code as scanned, while the caller's code is upper-cased in place.
    const QString received = code;
    code = code.toUpper();
    const qint64 shipmentId = qint64(ToDouble(in.ShipmentID));
    const qint64 orderId = qint64(ToDouble(in.OrderID));
    const QString unitTable = in.CS ? QStringLiteral("ItemSNCS") : QStringLiteral("ItemSN");
    db.transact([&] {
        out = RemovalOutcome();
        // The scan is logged before any check, so refused codes are logged as well.
        LogShipScan(db, kShipmentScannerRemove, received, ShipScanNotes(in.ShipmentID, in.OrderID));
        const QString prefix = code.left(2);
        // The prefix is only checked here; the unit table follows in.CS, not the prefix.
        if (code.size() <= 2 || (prefix != QLatin1String("SN") && prefix != QLatin1String("CS"))) {
            out.Answer = RemovalAnswer::Unknown;
            return;
        }
        const auto unit = unitNumber(code.mid(2));
        if (!unit) {
            out.Answer = RemovalAnswer::InvalidItem;
            return;
        }
        // The shipment's row first, as its saves take it: where the unit
        // left stock, and where its order reserved it.
        const QString lock = db.dialect().forUpdate();
        // Where the dialect has a row lock, it is limited to the shipment row. That row is taken
        // before the unit, in the order the saves take it.
        const auto s = db.one(QStringLiteral("SELECT s.LocationID, o.LocationID FROM Shipment s LEFT JOIN Orders o "
                                             "ON o.ID = s.OrderID WHERE s.ID = :id")
                                  + (lock.isEmpty() ? QString() : lock + QStringLiteral(" OF s")),
                              {{":id", shipmentId}});
        // A shipment without a location falls back to the screen's ship-from, and an order without
        // one falls back to the ship-from.
        const qint64 shipFrom = s && !s->value(0).isNull() ? s->value(0).toLongLong() : in.ShipFrom;
        const qint64 reservedAt = s && !s->value(1).isNull() ? s->value(1).toLongLong() : shipFrom;

        const auto u = db.one(QStringLiteral("SELECT COALESCE(ShipmentID, 0), COALESCE(ShipmentRow, 0), "
                                             "COALESCE(Shipped, 0), StyleID, BodyFabricID, PillowFabricID, MiscID "
                                             "FROM %1 WHERE ID = :id")
                                  .arg(unitTable),
                              {{":id", *unit}});
        if (!u) {
            out.Answer = RemovalAnswer::InvalidItem;
            return;
        }
        out.UnitID = *unit;
        // Example: a unit with Shipped 0, or one on shipment 8 while removing from 7, is
        // NotOnShipment.
        if (u->value(2).toLongLong() == 0 || u->value(0).toLongLong() != shipmentId) {
            out.Answer = RemovalAnswer::NotOnShipment;
            return;
        }
        for (int i = 3; i < 7; ++i)
            if (u->value(i).isNull()) {
                out.Answer = RemovalAnswer::InvalidItem;
                return;
            }
        const stock::Sku sku{u->value(3).toLongLong(), u->value(4).toLongLong(), u->value(5).toLongLong(),
                             u->value(6).toLongLong()};
        // The line carries the order line the unit was shipped against
        // ("#"), with the unit's SKU.
        const qint64 shipmentRow = u->value(1).toLongLong();
        // The first row with the unit's order line number and the same SKU is the match; GridRow
        // stays below 0 when no row matches.
        for (int r = 1; r < items.Rows(); ++r) {
            if (qint64(CellNumber(items, r, ShipCol::Row)) == shipmentRow
                && qint64(CellNumber(items, r, ShipCol::ItemID)) == sku.ItemID
                && qint64(CellNumber(items, r, ShipCol::Size1ID)) == sku.Size1ID
                && qint64(CellNumber(items, r, ShipCol::Size2ID)) == sku.Size2ID
                && qint64(CellNumber(items, r, ShipCol::ColorID)) == sku.ColorID) {
                out.GridRow = r;
                break;
            }
        }
        if (out.GridRow < 0) {
            out.Answer = RemovalAnswer::NotOnOrder;
            return;
        }
        // The badge is asked for only for finished units, and only after the unit and line checks
        // pass.
        if (in.BadgeRequired && !in.CS && ToDouble(in.EmployeeID) == 0) {
            out.Answer = RemovalAnswer::BadgeRequired;
            return;
        }
        // The unit's own row decides: a removal that another workstation
        // made first leaves nothing to take off.
        if (db.exec(QStringLiteral("UPDATE %1 SET Shipped = 0, ShipmentID = 0, ShipmentRow = 0, BCScannedOrderID = '', "
                                   "BCScannedOrderRow = '', CustomerSNLabelID = 0, EDIOrderID = 0, EDIOrderRow = 0 "
                                   "WHERE ID = :id AND ShipmentID = :s AND COALESCE(Shipped, 0) <> 0")
                        .arg(unitTable),
                    {{":id", *unit}, {":s", shipmentId}})
            != 1) {
            out.Answer = RemovalAnswer::NotOnShipment;
            return;
        }
        out.Answer = RemovalAnswer::Removed;
        // The unit's scan rows on this shipment that are not marked off yet:
        // those of earlier shipments, and earlier removals, keep theirs.
        if (!in.CS)
            db.exec(QStringLiteral("UPDATE ScanData_Shipper SET Removed = 1, RemovedDate = %1, RemovedChecker = :u "
                                   "WHERE SN = :id AND ShipmentID = :s AND COALESCE(Removed, 0) = 0")
                        .arg(db.dialect().now()),
                    {{":u", MainMod::CurrentUserName}, {":id", *unit}, {":s", shipmentId}});
        // Both counts drop by one for the unit's order line, whatever they held before.
        db.exec(QStringLiteral("UPDATE ShipmentItems SET Qty = COALESCE(Qty, 0) - 1 WHERE ShipmentID = :s AND "
                               "OrderID = :o AND Row = :r"),
                {{":s", shipmentId}, {":o", orderId}, {":r", shipmentRow}});
        db.exec(QStringLiteral("UPDATE OrderItems SET Shipped = COALESCE(Shipped, 0) - 1 WHERE OrderID = :o AND Row = :r"),
                {{":o", orderId}, {":r", shipmentRow}});
        // The unit goes back into stock, +1, at the ship-from and reservation locations, stamped
        // with the server's time.
        PostUnitStock(db, sku, shipFrom, reservedAt, shipmentId, +1, Clock::serverNow(db));
    });
    // The grids change only after the database removal, so a refused scan leaves the screen as it
    // was.
    if (out.Answer != RemovalAnswer::Removed)
        return out;
    const int r = out.GridRow;
    items.setRow(r);
    // The serials grid is searched for the unit ID in column 0; if it is absent, nothing is
    // removed there.
    const int snRow = sn.FindRow(QString::number(out.UnitID), 0, 0, false, true);
    if (snRow >= 0)
        sn.RemoveItem(snRow);
    lessOne(items, r, ShipCol::TotalShipped);
    // The copy grid is lowered only when it has at least as many rows as the lines grid, so that
    // the row exists there.
    if (itemsCopy.Rows() >= items.Rows())
        lessOne(itemsCopy, r, ShipCol::ThisShipment);
    lessOne(items, r, ShipCol::ThisShipment);
    lessOne(items, r, ShipCol::Scanned);
    return out;
}

} // namespace oe::shipping

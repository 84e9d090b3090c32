/*
 * Reads and writes the expected deliveries of one purchase order line, kept by order ID and line
 * number. LineDeliveries loads them for an editor in a fixed order. SaveLineDeliveries writes the
 * edited list back in one transaction: rows that carry an ID are updated, rows without one are
 * inserted, and the IDs the editor removed are deleted.
 */
#include "purchasing/Deliveries.h"

#include "runtime/SharedProcs.h"

namespace oe::purchasing {

std::vector<DeliveryRow> LineDeliveries(Db& db, qint64 poId, int row)
{
    std::vector<DeliveryRow> out;
    // ID is the last sort key, so two deliveries with the same date and quantity still come back
    // in the same order every time.
    for (const Row& r : db.all(QStringLiteral("SELECT ID, DeliveryDate, Qty FROM PurchaseOrderDelivery "
                                              "WHERE POID = :po AND Row = :row ORDER BY DeliveryDate, Qty, ID"),
                               {{":po", poId}, {":row", row}}))
        out.push_back({r.value(0).toLongLong(), toDate(r.value(1)), r.value(2).toString()});
    return out;
}

void SaveLineDeliveries(Db& db, qint64 poId, int row, const std::vector<DeliveryRow>& rows,
                        const QList<qint64>& removedIDs)
{
    db.transact([&] {
        for (const DeliveryRow& d : rows) {
            const Params p = {{":po", poId}, {":row", row}, {":d", d.DeliveryDate}, {":q", ToDouble(d.Qty)}};
            if (d.ID > 0) {
                Params u = p;
                u.push_back({":id", d.ID});
                // POID and Row are checked as well as ID, so an ID that belongs to another order
                // or line updates nothing.
                db.exec(QStringLiteral("UPDATE PurchaseOrderDelivery SET DeliveryDate = :d, Qty = :q "
                                       "WHERE ID = :id AND POID = :po AND Row = :row"),
                        u);
            } else {
                db.insert(QStringLiteral("INSERT INTO PurchaseOrderDelivery (POID, Row, DeliveryDate, Qty) "
                                         "VALUES (:po, :row, :d, :q)"),
                          p);
            }
        }
        // The delete is skipped on an empty list so no empty IN list is built. It is also limited
        // to this order.
        if (!removedIDs.isEmpty())
            db.exec(QStringLiteral("DELETE FROM PurchaseOrderDelivery WHERE POID = :po AND ") +
                        db.dialect().inList(QStringLiteral("ID"), QStringLiteral(":ids")),
                    {{":po", poId}, {":ids", QVariant::fromValue(SqlList::ids(removedIDs))}});
    });
}

} // namespace oe::purchasing

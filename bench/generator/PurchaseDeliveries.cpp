// The planned deliveries of the open purchase-order lines
// (PurchaseOrderDelivery): about one open line in three is delivered in two
// to four parts a week or two apart, starting three to seven weeks after
// the order date; the parts add up to the line's quantity. The other lines
// come on the order's ship date, which the open orders get here.
#include "generator/Generator.h"

#include <QDate>

#include <cmath>

namespace oe::bench {

void GeneratePurchaseDeliveries(Db& db)
{
    struct Line {
        qint64 id, po, row;
        double qty;
        QDate ordered;
    };
    std::vector<Line> lines;
    for (const Row& r : db.all(QStringLiteral("SELECT i.ID, i.POID, i.Row, i.Quantity, p.PODate FROM PurchaseOrderItems i "
                                              "JOIN PurchaseOrder p ON p.ID = i.POID WHERE p.Status = 'Open' ORDER BY i.ID")))
        lines.push_back({r.value(0).toLongLong(), r.value(1).toLongLong(), r.value(2).toLongLong(), r.value(3).toDouble(),
                         toDate(r.value(4))});
    db.transact([&] {
        db.exec(QStringLiteral("UPDATE PurchaseOrder SET ShipDate = %1 WHERE Status = 'Open' AND ShipDate IS NULL")
                    .arg(db.dialect().addDays(QStringLiteral("PODate"), QStringLiteral("35"))));
        BatchInsert b(db, QStringLiteral("PurchaseOrderDelivery"), {"POID", "Row", "DeliveryDate", "Qty"});
        for (const Line& l : lines) {
            if (l.id % 3 != 0 || !l.ordered.isValid())
                continue;
            const int parts = 2 + int((l.id / 3) % 3);
            const double each = std::floor(l.qty / parts);
            QDate day = l.ordered.addDays(21 + 7 * (l.id % 5));
            for (int k = 0; k < parts; ++k) {
                b.add({l.po, l.row, day, k + 1 < parts ? each : l.qty - each * (parts - 1)});
                day = day.addDays(7 + 7 * (l.id % 2));
            }
        }
        b.flush();
    });
}

} // namespace oe::bench

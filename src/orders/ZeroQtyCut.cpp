#include "orders/ZeroQtyCut.h"

#include "orders/OrderLines.h"
#include "runtime/Format.h"
#include "runtime/Grid.h"
#include "runtime/SharedProcs.h"

#include <map>

namespace oe::orders {

namespace {

struct OnLoads {
    double loadQty = 0;       // on the order's loads
    double shippedQty = 0;    // shipped of it on those loads
    double orderShipped = 0;  // the stored line's shipped count
};

// Per order line on a load: what the loads hold of it and what has shipped
// of it on those loads, with the stored line's shipped count. Each is summed
// on its own, so two shipments of one load, or two load lines of one
// order line, never count a quantity twice.
std::map<qint64, OnLoads> linesOnLoads(Db& db, qint64 orderId)
{
    std::map<qint64, OnLoads> out;
    const auto rows = db.all(
        QStringLiteral("SELECT li.OrderRow, li.LoadQty, COALESCE(s.Qty, 0) AS ShippedQty, "
                       "COALESCE(oi.Shipped, 0) AS OrderShipped "
                       "FROM (SELECT OrderRow, SUM(LoadQty) AS LoadQty FROM LoadItems WHERE OrderID = :o "
                       "GROUP BY OrderRow) li "
                       "LEFT JOIN (SELECT si.Row, SUM(si.Qty) AS Qty FROM ShipmentItems si "
                       "JOIN Shipment sh ON si.ShipmentID = sh.ID WHERE si.OrderID = :o "
                       "AND sh.LoadID IN (SELECT LoadID FROM LoadItems WHERE OrderID = :o AND OrderRow = si.Row) "
                       "GROUP BY si.Row) s ON s.Row = li.OrderRow "
                       "LEFT JOIN OrderItems oi ON oi.OrderID = :o AND oi.Row = li.OrderRow "
                       "ORDER BY li.OrderRow, oi.ID"),
        {{":o", orderId}});
    for (const Row& r : rows) {
        const qint64 line = r.value(0).toLongLong();
        if (out.count(line))
            continue;  // the first stored line of a number decides
        out[line] = {ToDouble(CStr(r.value(1))), ToDouble(CStr(r.value(2))), ToDouble(CStr(r.value(3)))};
    }
    return out;
}

} // namespace

QString ZeroQtyRefusalText(const QString& lineNumber)
{
    return QStringLiteral("Reducing order quantity requires unshipped load quantity to first be reduced on Line Item: ") +
           lineNumber + QStringLiteral(".  Contact shipment scheduling.");
}

QStringList CutLinesToShipped(Db& db, const QString& orderId, Grid& g)
{
    namespace C = OrderLineCol;
    const std::map<qint64, OnLoads> loads =
        orderId.isEmpty() ? std::map<qint64, OnLoads>() : linesOnLoads(db, ToWhole(ToDouble(orderId)));
    QStringList refused;
    for (int r = 1; r < g.Rows(); ++r) {
        const QString number = g.TextMatrix(r, C::Row);
        const QString shipped = g.TextMatrix(r, C::Shipped);
        if (!orderId.isEmpty() && g.TextMatrix(r, C::Qty) != shipped) {
            const auto it = loads.find(WholeVal(number));
            if (it != loads.end()) {
                const double openAfter = ToDouble(shipped) - it->second.orderShipped;
                const double unshippedOnLoads = it->second.loadQty - it->second.shippedQty;
                if (openAfter < unshippedOnLoads) {
                    refused << number;
                    continue;
                }
            }
        }
        g.setTextMatrix(r, C::Qty, shipped);
        const double n = Val(shipped);
        for (const auto& [each, ext] : {std::pair{C::PriceEach, C::PriceExt}, std::pair{C::CubesEach, C::CubesExt},
                                        std::pair{C::WeightEach, C::WeightExt}, std::pair{C::CostEach, C::CostExt}})
            g.setTextMatrix(r, ext, CStr(n * Val(g.TextMatrix(r, each))));
    }
    return refused;
}

} // namespace oe::orders

/*
 * Runs one price update on order lines inside a single transaction. It first takes a snapshot of
 * the staging IDs and derives the staged orders and the Open ones among them. Then the chosen run
 * backs up and reprices lines through reprice, re-totals the Open orders through retotal from the
 * new line prices, queues acknowledgements through acknowledge, and deletes exactly the snapshot
 * rows. The SQL fragments built from the snapshot are shared by every branch, so the same rows are
 * read, priced and removed.
 */
#include "orders/PriceUpdateRuns.h"

#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Money.h"

namespace oe::orders {

namespace {

QList<qint64> ids(Db& db, const QString& sql, const Params& p = {})
{
    QList<qint64> out;
    // Takes column 0 of each row as an ID, in the order the query returns them.
    for (const Row& r : db.all(sql, p))
        out << r.value(0).toLongLong();
    return out;
}

// Prices of order lines: `price` is an expression over the line (and the
// staging row when the caller's condition joins one).
void reprice(Db& db, const QString& price, const QString& where, const Params& p)
{
    const Dialect& d = db.dialect();
    // PriceExt is rounded to 4 places: Quantity 3 at 1.23456 gives 3.70368, stored as 3.7037, and
    // a null Quantity counts as 0.
    db.exec(QStringLiteral("UPDATE OrderItems SET PriceEach = %1, PriceExt = %2 WHERE %3")
                .arg(price, d.round(QStringLiteral("COALESCE(Quantity, 0) * %1").arg(price), 4), where),
            p);
}

// Re-totals each order from its lines and its customer's rates.
int retotal(Db& db, const QList<qint64>& orders, double taxRate)
{
    if (orders.isEmpty())
        return 0;
    const Dialect& d = db.dialect();
    // The LEFT JOIN to OrderItems keeps an order with no lines, whose sum S becomes 0; each line's
    // product is rounded to 4 places before summing, as reprice stores PriceExt.
    const auto rows = db.all(
        QStringLiteral("SELECT o.ID, COALESCE(SUM(%1), 0) AS S, COALESCE(c.ShippingPercent, 0) AS ShippingPercent, "
                       "COALESCE(c.DiscountPercent, 0) AS DiscountPercent, COALESCE(c.Taxable, 0) AS Taxable, "
                       "COALESCE(o.Freight, 0) AS Freight, COALESCE(o.CCFee, 0) AS CCFee, "
                       "COALESCE(o.MinOrderFee, 0) AS MinOrderFee, COALESCE(o.Tax, 0) AS Tax "
                       "FROM Orders o LEFT JOIN OrderItems oi ON oi.OrderID = o.ID "
                       "LEFT JOIN Customer c ON c.ID = o.CustomerID WHERE %2 "
                       "GROUP BY o.ID, c.ShippingPercent, c.DiscountPercent, c.Taxable, o.Freight, o.CCFee, "
                       "o.MinOrderFee, o.Tax ORDER BY o.ID")
            .arg(d.round(QStringLiteral("COALESCE(oi.Quantity, 0) * COALESCE(oi.PriceEach, 0)"), 4),
                 d.inList(QStringLiteral("o.ID"), QStringLiteral(":orders"))),
        {{":orders", QVariant::fromValue(SqlList::ids(orders))}});
    for (const Row& r : rows) {
        const Money s = Money::fromVariant(r["S"]);
        const double ship = r["ShippingPercent"].toDouble();
        const double discount = r["DiscountPercent"].toDouble();
        // With S 100, ShippingPercent 0.05, DiscountPercent 0.1, taxable at taxRate 0.07 and a
        // CCFee of 2, freight is 5, misc is -10, tax is 7 and the total is 104. A zero
        // ShippingPercent keeps the stored Freight, and a customer that is not taxable keeps the
        // stored Tax.
        const Money freight = ship != 0 ? s * ship : Money::fromVariant(r["Freight"]);
        const Money misc = -Money::fromDouble(RoundHalfEven(discount * s.toDouble(), 2));
        const Money tax = toFlag(r["Taxable"]) ? Money::fromDouble(RoundHalfEven(taxRate * s.toDouble(), 2))
                                               : Money::fromVariant(r["Tax"]);
        const Money total = s + freight + misc + tax + Money::fromVariant(r["CCFee"]) +
                            Money::fromVariant(r["MinOrderFee"]);
        db.exec(QStringLiteral("UPDATE Orders SET SubTotal = :s, Freight = :f, Miscellaneous = :m, Tax = :t, "
                               "Total = :total WHERE ID = :id"),
                {{":s", s.toDouble()},
                 {":f", freight.toDouble()},
                 {":m", misc.toDouble()},
                 {":t", tax.toDouble()},
                 {":total", total.toDouble()},
                 {":id", r["ID"]}});
    }
    // Counts the orders the query found, not the rows the UPDATEs changed.
    return int(rows.size());
}

// One "Ack" document queue row per order, addressed to the customer's
// acknowledgement e-mail (empty text when there is none).
int acknowledge(Db& db, const QList<qint64>& orders, const QString& user)
{
    if (orders.isEmpty())
        return 0;
    const Dialect& d = db.dialect();
    // Answers whatever count db.exec returns for the INSERT, which is taken as the number queued.
    return int(db.exec(QStringLiteral("INSERT INTO DocEmailQue (DocDate, DocType, DocID, EmailAddress, DocFrom, DocSent) "
                                      "SELECT %1, 'Ack', o.ID, COALESCE(c.SalesAckEmail, ''), :user, 0 "
                                      "FROM Orders o LEFT JOIN Customer c ON c.ID = o.CustomerID WHERE %2 ORDER BY o.ID")
                           .arg(d.now(), d.inList(QStringLiteral("o.ID"), QStringLiteral(":orders"))),
                       {{":user", user}, {":orders", QVariant::fromValue(SqlList::ids(orders))}}));
}

QDateTime toSecond(QDateTime t)
{
    // Drops the milliseconds, so the seconds in the message match the start and end times it
    // shows.
    const QTime time = t.time();
    t.setTime(QTime(time.hour(), time.minute(), time.second()));
    return t;
}

} // namespace

QString PriceRunResult::message() const
{
    return QStringLiteral("Update completed in %1 seconds. Start Time: %2  End Time: %3")
        .arg(start.secsTo(end))
        .arg(CStr(QVariant(start)), CStr(QVariant(end)));
}

PriceRunResult RunOrderPriceUpdate(Db& db, PriceRun run, double taxRate, const QString& user)
{
    PriceRunResult result;
    // Both times are taken outside the transaction, so the reported span includes the commit.
    result.start = toSecond(Clock::now());
    const Dialect& d = db.dialect();
    db.transact([&] {
        // The staging rows there now are the ones this run reads and then
        // removes; rows staged while it runs wait for the next run.
        const QList<qint64> staging = ids(db, QStringLiteral("SELECT ID FROM tmpUpdateOrderPrice ORDER BY ID"));
        const Params stagingParam{{":staging", QVariant::fromValue(SqlList::ids(staging))}};
        const QString stagingRows = d.inList(QStringLiteral("t.ID"), QStringLiteral(":staging"));
        const QList<qint64> stagedOrders = ids(
            db, QStringLiteral("SELECT DISTINCT t.OrderID FROM tmpUpdateOrderPrice t WHERE %1 AND t.OrderID IS NOT NULL")
                    .arg(stagingRows),
            stagingParam);
        // Only orders whose Status is 'Open' are repriced and re-totalled. The query is skipped
        // when nothing is staged.
        const QList<qint64> stagedOpen =
            stagedOrders.isEmpty()
                ? QList<qint64>{}
                : ids(db, QStringLiteral("SELECT ID FROM Orders WHERE Status = 'Open' AND %1 ORDER BY ID")
                              .arg(d.inList(QStringLiteral("ID"), QStringLiteral(":orders"))),
                      {{":orders", QVariant::fromValue(SqlList::ids(stagedOrders))}});
        const Params openParam{{":orders", QVariant::fromValue(SqlList::ids(stagedOpen))}};
        const QString inOpen = d.inList(QStringLiteral("OrderID"), QStringLiteral(":orders"));

        // A line is staged when a staging row names it; the last staged
        // price of a line counts.
        const QString stagedPrice = QStringLiteral(
            "COALESCE((SELECT t.NewPriceEach FROM tmpUpdateOrderPrice t WHERE t.OrderID = OrderItems.OrderID "
            "AND t.OrderRow = OrderItems.Row AND %1 ORDER BY t.ID DESC LIMIT 1), 0)")
                                        .arg(stagingRows);
        const QString stagedLine =
            QStringLiteral("%1 AND EXISTS (SELECT 1 FROM tmpUpdateOrderPrice t WHERE t.OrderID = OrderItems.OrderID "
                           "AND t.OrderRow = OrderItems.Row AND %2)")
                .arg(inOpen, stagingRows);
        // stagedLine uses both :orders and :staging, so its parameters are the union of the two
        // sets.
        Params staged = openParam;
        staged.push_back(stagingParam.front());

        // Copies each Open staged order's current totals into the backup columns named by the
        // suffix; it has to run before retotal overwrites them.
        auto backupOrders = [&](const char* suffix) {
            db.exec(QStringLiteral("UPDATE Orders SET OrigSubtotal%1 = SubTotal, OrigFreight%1 = Freight, "
                                   "OrigMisc%1 = Miscellaneous, OrigTax%1 = Tax, OrigTotal%1 = Total WHERE %2")
                        .arg(QLatin1String(suffix), d.inList(QStringLiteral("ID"), QStringLiteral(":orders"))),
                    openParam);
        };

        QList<qint64> totalled, acknowledged;
        switch (run) {
        case PriceRun::First:
        case PriceRun::Again:
            // The backups are taken before reprice writes the lines, otherwise they would hold the
            // new prices. Again skips this step, so the backups keep the prices from before the
            // First run.
            if (run == PriceRun::First) {
                db.exec(QStringLiteral("UPDATE OrderItems SET OrigPriceEach20210612 = PriceEach, "
                                       "OrigPriceExt20210612 = PriceExt WHERE %1")
                            .arg(stagedLine),
                        staged);
                backupOrders("20210612");
            }
            reprice(db, stagedPrice, stagedLine, staged);
            totalled = acknowledged = stagedOpen;
            break;
        case PriceRun::Second:
            // Every line of the Open staged orders is backed up into the second columns and then
            // priced from the first backup, staged or not.
            db.exec(QStringLiteral("UPDATE OrderItems SET OrigPriceEach20210622 = PriceEach, "
                                   "OrigPriceExt20210622 = PriceExt WHERE %1")
                        .arg(inOpen),
                    openParam);
            backupOrders("20210622");
            reprice(db, QStringLiteral("COALESCE(OrigPriceEach20210612, 0)"), inOpen, openParam);
            totalled = stagedOpen;
            // Acknowledgements go to every staged order, while only the Open ones were
            // re-totalled.
            acknowledged = stagedOrders;
            break;
        case PriceRun::Repair: {
            // The orders that have a line with a second backup but no first one. The staging
            // snapshot plays no part here.
            const QList<qint64> repair =
                ids(db, QStringLiteral("SELECT DISTINCT OrderID FROM OrderItems WHERE OrigPriceEach20210612 IS NULL "
                                       "AND OrigPriceEach20210622 IS NOT NULL ORDER BY OrderID"));
            const Params repairParam{{":orders", QVariant::fromValue(SqlList::ids(repair))}};
            // inOpen only names OrderID, so here it is bound to the repair list, and lines of
            // those orders are priced whatever the order's status.
            reprice(db, QStringLiteral("COALESCE(OrigPriceEach20210622, 0)"), inOpen, repairParam);
            totalled = repair.isEmpty()
                           ? QList<qint64>{}
                           : ids(db, QStringLiteral("SELECT ID FROM Orders WHERE Status = 'Open' AND %1 ORDER BY ID")
                                         .arg(d.inList(QStringLiteral("ID"), QStringLiteral(":orders"))),
                                 repairParam);
            acknowledged = repair;
            break;
        }
        }
        // Runs after the repricing so the sums read the new PriceEach values.
        result.ordersTotalled = retotal(db, totalled, taxRate);
        result.acknowledgements = acknowledge(db, acknowledged, user);
        // Removes only the snapshot IDs, which leaves rows staged during the run for the next one.
        db.exec(QStringLiteral("DELETE FROM tmpUpdateOrderPrice WHERE %1")
                    .arg(d.inList(QStringLiteral("ID"), QStringLiteral(":staging"))),
                stagingParam);
    });
    result.end = toSecond(Clock::now());
    return result;
}

} // namespace oe::orders

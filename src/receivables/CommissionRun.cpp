/*
 * Rebuilds one user's rows of the commission report in a single transaction. It deletes that
 * user's SalesCommissionData rows, then reads every shipped invoice line of the date range
 * together with its order line and the customer's base price. Next it reads the commission rules
 * of the styles it saw, and writes one row for each share that MatchCommissionRun returns for a
 * line. ShippedLine carries each line from the read to the write. All lines must be read before
 * any rule is read, because the set of styles comes from that read.
 */
#include "receivables/CommissionRun.h"

#include "db/RowBatch.h"
#include "orders/OrderCommission.h"
#include "runtime/Money.h"
#include "schema/Catalogue.h"

#include <set>

namespace oe::receivables {

namespace {

// One shipped invoice line, with the order line it ships and the
// customer's base price of the ordered SKU.
struct ShippedLine {
    // These are the keys the rule match compares. An ID read from a null column becomes 0.
    CommissionLine match;
    QVariantList head;  // CustomerID .. OrderNumber
    QVariant repName;   // the order's rep; null without one
    QVariantList tail;  // OrderRow .. PriceEach
    double qty = 0, price = 0, basePrice = 0;
};

// The column positions matter. The reader takes values by index, from 0 CustomerID to 23
// CustomerGroupField, and copies 0–7 and 10–21 unchanged into the output row. %1 takes the
// dialect's date-range test. An order that holds any non-inventory item is left out entirely. An
// invoice whose shipment has no items drops out through the ItemID test.
const QString LineSql = QStringLiteral(
    "SELECT Customer.ID AS CustomerID, Customer.Name AS CustomerName, Invoice.ID AS InvoiceID, Invoice.InvoiceDate, "
    "Shipment.ID AS ShipmentID, Orders.ID AS OrderID, Orders.OrderDate AS OrderDate, Orders.OrderNumber, "
    "\"User\".Name AS SalesRep, \"User\".ID AS SalesRepID, OrderItems.Row AS OrderRow, ShipmentItems.ItemID, "
    "ShipmentItems.ItemName, ShipmentItems.Size1, ShipmentItems.Size1ID, ShipmentItems.Size2, ShipmentItems.Size2ID, "
    "ShipmentItems.Color, ShipmentItems.ColorID, ShipmentItems.Qty AS QuantityShipped, "
    "OrderItems.Quantity AS QuantityOrdered, OrderItems.PriceEach, COALESCE(ItemBasePrice.BasePrice, 0) AS BasePrice, "
    "COALESCE(Customer.CustomerGroupField, '') AS CustomerGroupField "
    "FROM Invoice LEFT JOIN Shipment ON Invoice.ShipmentID = Shipment.ID "
    "LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID "
    "LEFT JOIN Orders ON Invoice.OrderID = Orders.ID "
    "LEFT JOIN \"User\" ON Orders.SalesRepID = \"User\".ID "
    "LEFT JOIN ShipmentItems ON Invoice.ShipmentID = ShipmentItems.ShipmentID "
    "LEFT JOIN OrderItems ON ShipmentItems.OrderID = OrderItems.OrderID AND ShipmentItems.Row = OrderItems.Row "
    "LEFT JOIN ItemBasePrice ON OrderItems.ItemID = ItemBasePrice.StyleID AND OrderItems.Size1ID = "
    "ItemBasePrice.BodyFabricID AND OrderItems.Size2ID = ItemBasePrice.PillowFabricID AND OrderItems.ColorID = "
    "ItemBasePrice.MiscID AND Orders.CustomerID = ItemBasePrice.CustomerID "
    "WHERE %1 "
    "AND NOT EXISTS (SELECT 1 FROM OrderItems o2 JOIN Item ON o2.ItemID = Item.ID "
    "WHERE o2.OrderID = Orders.ID AND Item.NonInventory = 1) "
    "AND ShipmentItems.ItemID IS NOT NULL "
    "ORDER BY Customer.Name, Invoice.InvoiceDate, Invoice.ID, ShipmentItems.Row, ItemBasePrice.ID");

// There are 27 columns. Eight head values come first, then the rep name and ID, then twelve tail
// values, with Size1, Size2 and Color landing in BodyFabric, PillowFabric and Misc. Last come the
// rate, the amount, the note, the user and the base price, in the order each row is built.
const QString InsertHead = QStringLiteral(
    "INSERT INTO SalesCommissionData (CustomerID, CustomerName, InvoiceID, InvoiceDate, ShipmentID, OrderID, "
    "OrderDate, OrderNumber, SalesRep, SalesRepID, OrderRow, ItemID, ItemName, BodyFabric, BodyFabricID, "
    "PillowFabric, PillowFabricID, Misc, MiscID, QuantityShipped, QuantityOrdered, PriceEach, Rate, RateExt, Note, "
    "UserName, BasePrice)");

} // namespace

void EnsureSalesCommissionData(Db& db)
{
    schema::EnsureWorkTable(db, QStringLiteral("SalesCommissionData"));
}

int BuildSalesCommissionData(Db& db, const QDate& begin, const QDate& end, const QString& userName)
{
    EnsureSalesCommissionData(db);
    int written = 0;
    db.transact([&] {
        // Only this user's earlier rows are removed, so the rows of other users' runs stay. The
        // delete and the refill commit together.
        db.exec(QStringLiteral("DELETE FROM SalesCommissionData WHERE UserName = :u"), {{":u", userName}});

        std::vector<ShippedLine> lines;
        std::set<qint64> styles;
        Query q = db.prepare(LineSql.arg(db.dialect().midnightRange(QStringLiteral("Invoice.InvoiceDate"),
                                                                    QStringLiteral(":b"), QStringLiteral(":e"))));
        q.bind(":b", begin).bind(":e", end).exec();
        while (q.next()) {
            ShippedLine l;
            for (int i = 0; i <= 7; ++i)
                l.head << q.value(i);
            l.repName = q.value(8);
            for (int i = 10; i <= 21; ++i)
                l.tail << q.value(i);
            CommissionLine& m = l.match;
            m.OrderDate = toDate(q.value(3));  // the invoice date decides the rule's date range
            m.CustomerID = q.value(0).toLongLong();
            m.SalesRepID = q.value(9).toLongLong();
            m.StyleID = q.value(11).toLongLong();
            m.BodyFabricID = q.value(14).toLongLong();
            m.PillowFabricID = q.value(16).toLongLong();
            m.MiscID = q.value(18).toLongLong();
            // A customer without a group reaches the match as an empty string, through the query's
            // COALESCE.
            m.CustomerGroup = q.value(23).toString();
            l.qty = q.value(19).toDouble();
            l.price = q.value(21).toDouble();
            // A missing base price reads as 0 through the COALESCE, so the base test below ignores
            // it.
            l.basePrice = q.value(22).toDouble();
            styles.insert(m.StyleID);
            lines.push_back(std::move(l));
        }

        // With no shipped lines no rule query runs at all. Otherwise the rules of all the distinct
        // styles are read in one call.
        const CommissionRules rules =
            styles.empty() ? CommissionRules() : CommissionRules::Read(db, QList<qint64>(styles.begin(), styles.end()));
        std::vector<QVariantList> rows;
        for (const ShippedLine& l : lines) {
            // The customer's base price counts only when it is positive and
            // below the line's price.
            const double base = (l.price > l.basePrice && l.basePrice > 0) ? l.basePrice : l.price;
            // Each share becomes one output row. A line that no rule matches writes nothing.
            for (const CommissionRunShare& s : MatchCommissionRun(rules, l.match)) {
                QVariantList row = l.head;
                // When the share's rule names its own rep, that rep is credited, with a null name
                // when the rule has none. Otherwise the order's rep is used. With no rep at all,
                // both columns are typed nulls.
                if (s.RuleRep) {
                    row << (s.Rule->SalesRep ? QVariant(*s.Rule->SalesRep) : QVariant(QMetaType(QMetaType::QString)))
                        << QVariant(*s.Rule->SalesRepID);
                } else if (l.match.SalesRepID != 0) {
                    row << l.repName << QVariant(l.match.SalesRepID);
                } else {
                    row << QVariant(QMetaType(QMetaType::QString)) << QVariant(QMetaType(QMetaType::LongLong));
                }
                row << l.tail;
                // For example, 3 shipped at a rate of 0.05 on a base of 40 gives 3 × 0.05 × 40 =
                // 6.00.
                const double amount = RoundHalfEven((l.qty * s.Rate) * base, 2);
                row << s.Rate << amount << s.Note << userName << l.basePrice;
                rows.push_back(std::move(row));
            }
        }
        InsertRows(db, InsertHead, rows);
        written = int(rows.size());
    });
    return written;
}

} // namespace oe::receivables

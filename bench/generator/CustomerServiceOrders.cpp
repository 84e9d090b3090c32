// Customer-service orders: three non-inventory repair styles, and for one
// in fifty open orders a customer-service order of the same customer
// (numbered "CS-" and the order's number) with a line of each repair style,
// two ordered, and two printed ticket units (ItemSNCS) per line.
#include "generator/Generator.h"

namespace oe::bench {

// Runs four statements in one transaction, each finding the rows of the one before by name
// pattern: the lines join items named 'CS Repair Kit %' and orders numbered 'CS-%', and the
// tickets join those lines, so the steps must run in this order.
void GenerateCustomerServiceOrders(Db& db)
{
    db.transact([&] {
        for (int i = 1; i <= 3; ++i)
            db.exec(QStringLiteral("INSERT INTO Item (Name, Description, NonInventory, Seats, Seats2) "
                                   "VALUES (:n, 'Customer service repair', 1, 0, 0)"),
                    {{":n", QStringLiteral("CS Repair Kit %1").arg(i)}});
        // Copies each open order whose ID is a multiple of 50 with 'CS-' put before its number;
        // the subtotal and total of 150 equal the three lines' 50 each.
        db.exec(QStringLiteral(
            "INSERT INTO Orders (OrderNumber, CustomerID, Customer, SalesRepID, OrderDate, RequestedShipDate, Status, "
            "LocationID, SalesType, TermsID, PickupDelivery, ShipTo, BillTo, SubTotal, Freight, Tax, Total, EnteredBy, "
            "EnteredDate) SELECT 'CS-' || OrderNumber, CustomerID, Customer, SalesRepID, OrderDate, RequestedShipDate, "
            "'Open', LocationID, 'Customer Service', TermsID, PickupDelivery, ShipTo, BillTo, 150, 0, 0, 150, "
            "'generator', EnteredDate FROM Orders WHERE Status = 'Open' AND ID % 50 = 0 ORDER BY ID"));
        // The cross join gives each customer-service order one line per repair kit, numbered 1 to
        // 3 by item ID; 2 at 25 gives 50 and 2 at cost 10 gives 20, with the lowest size and
        // colour IDs.
        db.exec(QStringLiteral(
            "INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, ItemName, ItemDescription, Quantity, "
            "Shipped, PriceEach, PriceExt, CostEach, CostExt, CubesEach, WeightEach) "
            "SELECT o.ID, k.n, k.ID, (SELECT MIN(ID) FROM ItemSize1), (SELECT MIN(ID) FROM ItemSize2), "
            "(SELECT MIN(ID) FROM ItemColor), k.Name, 'Customer service repair', 2, 0, 25, 50, 10, 20, 1, 5 "
            "FROM Orders o CROSS JOIN (SELECT ID, Name, ROW_NUMBER() OVER (ORDER BY ID) AS n FROM Item "
            "WHERE Name LIKE 'CS Repair Kit %') k WHERE o.OrderNumber LIKE 'CS-%' ORDER BY o.ID, k.n"));
        // Joining the two-row table doubles every line, so each line gets two ticket rows dated on
        // the order's entered date.
        db.exec(QStringLiteral(
            "INSERT INTO ItemSNCS (StyleID, StyleName, BodyFabricID, PillowFabricID, MiscID, OrderID, OrderRow, CustomerID, "
            "OrderNumber, PrintedDate, PrintedBy, LocationID, Shipped, Deleted) "
            "SELECT l.ItemID, l.ItemName, l.Size1ID, l.Size2ID, l.ColorID, l.OrderID, l.Row, o.CustomerID, o.OrderNumber, "
            "o.EnteredDate, 'generator', o.LocationID, 0, 0 FROM OrderItems l JOIN Orders o ON o.ID = l.OrderID "
            "CROSS JOIN (SELECT 1 AS k UNION ALL SELECT 2) two WHERE o.OrderNumber LIKE 'CS-%' "
            "ORDER BY l.OrderID, l.Row, two.k"));
    });
}

} // namespace oe::bench

/*
 * Produces the order-line-by-style reports and the sales-by-style, fabric and customer report.
 * StyleReportArgsOf unpacks a positional argument list into StyleReportArgs. OrderLinesByStyleRows
 * builds one query whose date column, extra collection join and WHERE depend on the StyleLines
 * case, then applies the item, customer, sales rep and location filters from those args. styleRun
 * turns the same args into the header, caption texts and detail-section suppression, and the three
 * style Show functions pair it with their case.
 */
#include "reports/OrderReports.h"

#include "reports/LineLookups.h"

namespace oe::reports {

using report::CompanyHeader;

// Sections that every styleRun shows or hides together according to ShowCustomerDetails.
const char* const StyleReportDetails[3] = {"DetailCustomer", "DetailOrder", "DetailLine"};

// Reads the arguments by position: 0 item ID, 1 item caption, 2 customer ID, 3 customer caption, 4
// rep ID, 5 rep caption, 6 location ID, 7 detail flag. QVariantList::value gives an invalid
// QVariant past the end, so a short list yields empty strings and false instead of failing.
StyleReportArgs StyleReportArgsOf(const QVariantList& a)
{
    StyleReportArgs f;
    f.ItemID = a.value(0).toString();
    f.ItemCaption = a.value(1).toString();
    f.CustomerID = a.value(2).toString();
    f.CustomerCaption = a.value(3).toString();
    f.SalesRepID = a.value(4).toString();
    f.RepCaption = a.value(5).toString();
    f.LocationID = a.value(6).toString();
    f.ShowCustomerDetails = a.value(7).toBool();
    return f;
}

// %1 picks Orders.ShipDate for ByShipDate and RequestedShipDate otherwise, always under the alias
// RequestedShipDate. %2 and %3 add the collection name and its ItemDetail join only for
// OpenInRange. QuantityOpen is ordered minus shipped, so 10 ordered with 4 shipped gives 6, and a
// NULL shipped quantity gives 10.
Table OrderLinesByStyleRows(Db& db, const StyleReportArgs& f, StyleLines which, const QString& dateFrom,
                            const QString& dateTo)
{
    const Dialect& d = db.dialect();
    const bool collection = which == StyleLines::OpenInRange;
    const bool byShip = which == StyleLines::ByShipDate;
    ReportQuery q(
        db,
        QStringLiteral(
            "SELECT OrderItems.ItemName || ' - ' || OrderItems.Size1 || ' | ' || OrderItems.Size2 || ' | ' || OrderItems.Color"
            " AS GroupField, OrderItems.ItemName, ItemCategory.Name AS CategoryName, OrderItems.Size1, OrderItems.Size2,"
            " OrderItems.Color, Customer.Name AS CustomerName, Orders.ID, Orders.OrderNumber, Orders.OrderDate, %1 AS RequestedShipDate,"
            " Orders.Status, Orders.Memo, Orders.ShipMethod, Orders.SalesType, Orders.SubTotal AS Subtotal, Orders.Freight,"
            " Orders.Miscellaneous, Orders.Tax, Orders.Total, \"User\".Name AS Rep, OrderItems.Row, OrderItems.Quantity,"
            " OrderItems.Shipped, OrderItems.Quantity - COALESCE(OrderItems.Shipped, 0) AS QuantityOpen, OrderItems.PriceEach,"
            " OrderItems.PriceExt, \"User\".Name AS SalesRep%2"
            " FROM Orders LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID"
            " LEFT JOIN \"User\" ON Orders.SalesRepID = \"User\".ID"
            " LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
            " LEFT JOIN Item ON OrderItems.ItemID = Item.ID"
            " LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID%3")
            .arg(byShip ? QStringLiteral("Orders.ShipDate") : QStringLiteral("Orders.RequestedShipDate"),
                 collection ? QStringLiteral(", COALESCE(Collection.Name, '') AS CollectionName") : QString(),
                 collection ? QStringLiteral(" LEFT JOIN ItemDetail ON OrderItems.ItemID = ItemDetail.ItemID"
                                             " AND OrderItems.Size1ID = ItemDetail.Size1ID AND OrderItems.Size2ID = ItemDetail.Size2ID"
                                             " AND OrderItems.ColorID = ItemDetail.ColorID LEFT JOIN ")
                                  + CollectionOfSku()
                            : QString()));
    // Dates are bound for the cases whose conditions read :from and :to.
    const Params range = {{QStringLiteral(":from"), which == StyleLines::Open ? QVariant() : QVariant(DateArg(dateFrom))},
                          {QStringLiteral(":to"), which == StyleLines::Open ? QVariant() : QVariant(DateArg(dateTo))}};
    // A line whose shipped quantity was never written is open for all it
    // ordered.
    const QString open = QStringLiteral("COALESCE(Orders.Status, '') NOT IN ('Void', 'Closed')"
                                        " AND OrderItems.Quantity - COALESCE(OrderItems.Shipped, 0) <> 0");
    // Open keeps every line of an order that is not void or closed and still has quantity left.
    // Because the test is <> 0, over-shipped lines are kept too. OpenInRange applies the same test
    // to order dates in range. ByOrderDate keeps any unvoided order dated in range, closed ones
    // included. ByShipDate lists every line of an unvoided order with a shipment dated in range,
    // whether that line shipped or not.
    switch (which) {
    case StyleLines::Open: q.where(open); break;
    case StyleLines::OpenInRange:
        q.where(d.dayRange(QStringLiteral("Orders.OrderDate"), QStringLiteral(":from"), QStringLiteral(":to")) + QStringLiteral(" AND ") + open,
                range);
        break;
    case StyleLines::ByOrderDate:
        q.where(QStringLiteral("COALESCE(Orders.Status, '') <> 'Void' AND ")
                    + d.dayRange(QStringLiteral("Orders.OrderDate"), QStringLiteral(":from"), QStringLiteral(":to")),
                range);
        break;
    case StyleLines::ByShipDate:
        q.where(QStringLiteral("COALESCE(Orders.Status, '') <> 'Void' AND Orders.ID IN (SELECT OrderID FROM Shipment WHERE ")
                    + d.dayRange(QStringLiteral("ShipDate"), QStringLiteral(":from"), QStringLiteral(":to")) + QStringLiteral(")"),
                range);
        break;
    }
    // Each filter text goes to id() with its column and the '**All ...**' word of that filter.
    q.id(f.ItemID, QStringLiteral("OrderItems.ItemID"), {QStringLiteral("**All Items**")})
        .id(f.CustomerID, QStringLiteral("Orders.CustomerID"), {QStringLiteral("**All Customers**")})
        .id(f.SalesRepID, QStringLiteral("Orders.SalesRepID"), {QStringLiteral("**All Sales Reps**")})
        .id(f.LocationID, QStringLiteral("Orders.LocationID"), {QStringLiteral("**All Locations**")});
    // NULLS FIRST puts lines with no group text or no customer ahead of the rest.
    return q
        .tail(QStringLiteral("ORDER BY GroupField NULLS FIRST, Customer.Name NULLS FIRST, Orders.OrderDate, Orders.ID,"
                             " OrderItems.Row"))
        .rows();
}

namespace {

// Every style report gets the three-line header and the item, customer and rep captions. It hides
// all three detail sections when ShowCustomerDetails is false.
ReportRun styleRun(const char* definition, const StyleReportArgs& f)
{
    ReportRun run;
    run.definition = QString::fromLatin1(definition);
    run.header = CompanyHeader::ThreeLine;
    run.texts = {{QStringLiteral("txtItem"), f.ItemCaption},
                 {QStringLiteral("txtCustomer"), f.CustomerCaption},
                 {QStringLiteral("txtRep"), f.RepCaption}};
    for (const char* section : StyleReportDetails)
        run.suppressed.push_back({QString::fromLatin1(section), !f.ShowCustomerDetails});
    return run;
}

} // namespace

void ShowOpenItemByStyleReport(Db& db, const StyleReportArgs& f)
{
    RunReport(db, styleRun("crptOpenItemByStyleReport", f), [&](Db& d) { return OrderLinesByStyleRows(d, f, StyleLines::Open); });
}

void ShowOpenOrdersByCollectionReport(Db& db, const StyleReportArgs& f, const QString& dateFrom, const QString& dateTo)
{
    RunReport(db, styleRun("crptOpenOrdersByCollectionReport", f),
              [&](Db& d) { return OrderLinesByStyleRows(d, f, StyleLines::OpenInRange, dateFrom, dateTo); });
}

// The lblDateColumn text follows byShipDate the same way %1 does in OrderLinesByStyleRows, so the
// heading names the date actually selected.
void ShowAllItemByStyleReport(Db& db, const StyleReportArgs& f, const QString& dateFrom, const QString& dateTo, bool byShipDate)
{
    ReportRun run = styleRun("crptAllItemByStyleReport", f);
    run.texts.push_back({QStringLiteral("txtPeriod"), DateRangeText(dateFrom, dateTo)});
    run.texts.push_back({QStringLiteral("lblDateColumn"), byShipDate ? QStringLiteral("Ship Date") : QStringLiteral("Req. Ship")});
    RunReport(db, run, [&](Db& d) {
        return OrderLinesByStyleRows(d, f, byShipDate ? StyleLines::ByShipDate : StyleLines::ByOrderDate, dateFrom, dateTo);
    });
}

// Lists shipped quantities per invoice line. The WHERE on Invoice.ShipmentID =
// ShipmentItems.ShipmentID keeps only items of the invoice's own shipment. It also drops lines
// with no shipment item, because a NULL comparison never passes. Quantities come from
// ShipmentItems, so 3 shipped at 120 each give PriceExt 360. InvoicePaid reads the same :from and
// :to that the date where() binds.
Table SalesByStyleFabricCustomerRows(Db& db, const QString& customerId, const QString& locationId, const QString& dateFrom,
                                     const QString& dateTo)
{
    const Dialect& d = db.dialect();
    ReportQuery q(
        db,
        QStringLiteral(
            "SELECT Customer.Name AS CustomerName, Invoice.ID, Invoice.InvoiceDate, Invoice.Subtotal, Invoice.Freight,"
            " Invoice.Miscellaneous, Invoice.Tax, Invoice.Total, Invoice.OrderID AS \"Order\", Invoice.ShipmentID, Invoice.TotalCost,"
            " ")
            + InvoicePaid(d, QStringLiteral(":from"), QStringLiteral(":to"))
            + QStringLiteral(" AS Paid, OrderItems.Row, OrderItems.ItemName,"
            " OrderItems.Size1 || '/' || OrderItems.Size2 || '/' || OrderItems.Color AS ItemDescription, ShipmentItems.Qty,"
            " OrderItems.PriceEach, OrderItems.CostEach, ShipmentItems.Qty * OrderItems.PriceEach AS PriceExt,"
            " ShipmentItems.Qty * OrderItems.CostEach AS CostExt"
            " FROM Invoice LEFT JOIN OrderItems ON Invoice.OrderID = OrderItems.OrderID"
            " LEFT JOIN ShipmentItems ON OrderItems.OrderID = ShipmentItems.OrderID AND OrderItems.Row = ShipmentItems.Row"
            " LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID"
            " LEFT JOIN Shipment ON Invoice.ShipmentID = Shipment.ID"));
    q.where(QStringLiteral("Invoice.ShipmentID = ShipmentItems.ShipmentID"))
        .id(customerId, QStringLiteral("Invoice.CustomerID"))
        .where(d.dayRange(QStringLiteral("Invoice.InvoiceDate"), QStringLiteral(":from"), QStringLiteral(":to")),
               {{QStringLiteral(":from"), DateArg(dateFrom)}, {QStringLiteral(":to"), DateArg(dateTo)}})
        .id(locationId, QStringLiteral("Shipment.LocationID"));
    // Sorts by item, then by the same size/size/colour text selected as ItemDescription, then by
    // customer, invoice date, invoice and row.
    return q
        .tail(QStringLiteral("ORDER BY OrderItems.ItemName NULLS FIRST,"
                             " OrderItems.Size1 || '/' || OrderItems.Size2 || '/' || OrderItems.Color NULLS FIRST,"
                             " Customer.Name NULLS FIRST, Invoice.InvoiceDate, Invoice.ID, OrderItems.Row"))
        .rows();
}

// The captions carry dateFrom and dateTo as given; only the row query parses them through DateArg.
void ShowSalesByStyleFabricCustomerReport(Db& db, const QString& customerId, const QString& locationId, const QString&,
                                          const QString& dateFrom, const QString& dateTo)
{
    ReportRun run;
    run.definition = QStringLiteral("crptSalesByStyleFabricCustomerReport");
    run.header = CompanyHeader::FourLine;
    run.texts = {{QStringLiteral("txtDateFrom"), dateFrom}, {QStringLiteral("txtDateTo"), dateTo}};
    RunReport(db, run, [&](Db& d) { return SalesByStyleFabricCustomerRows(d, customerId, locationId, dateFrom, dateTo); });
}

} // namespace oe::reports

/*
 * Builds the row sets of the sales-order, purchase-order, shipment, SKU open-order, back-order and
 * open-order detail print-outs, and registers them for the definitions check. The sales-order
 * navigator reports share navOrders, which turns the navigator's filters into a subquery of
 * matching order IDs. orderLineRows and SalesOrderNavShortRows paste that subquery twice: once to
 * limit latestSchedule's per-line ranking to those orders, and once in the outer condition, where
 * its values are bound. Each Show... procedure builds a ReportRun through navRun and hands
 * RunReport a function that produces its rows. OrderNavArgsOf and OrderNavShortArgsOf first turn a
 * positional argument list into OrderNavArgs.
 */
#include "reports/OrderReports.h"

#include "reports/ItemSalesReports.h"
#include "reports/LineLookups.h"

namespace oe::reports {

using report::CompanyHeader;

namespace {

// The customer-service orders only, or the others only.
QString customerService(bool only)
{
    // True gives "Orders.ID IN (...)" and false gives "Orders.ID NOT IN (...)", both over the
    // CustomerServiceOrders text, so Orders must be in the query that uses it.
    return QStringLiteral("Orders.ID ") + (only ? QString() : QStringLiteral("NOT ")) + QStringLiteral("IN (")
           + CustomerServiceOrders() + QStringLiteral(")");
}

// The latest schedule item of each order line among those `scope` (a
// condition on SI.OrderID) lets through, with its date, line and line
// order; items without an order are left out. Between two items of one day
// the later one wins.
QString latestSchedule(const QString& scope)
{
    // ROW_NUMBER ranks each order line's items newest schedule date first, with undated items
    // last, then by item ID, and rank 1 is kept. Example: for order 5 row 2, item 39 dated 3/1 and
    // items 40 and 41 both dated 3/7 leave item 41. An undated item is kept only when the line has
    // no dated one.
    return QStringLiteral(
               "(SELECT s.* FROM (SELECT SI.ID, SI.OrderID, SI.OrderRow, Schedule.ScheduleDate, SI.Qty,"
               " Lines.Name AS LineName, SI.LineOrder, SI.QtyScanned, SI.QtyCut, SI.PillowNoCut,"
               " ROW_NUMBER() OVER (PARTITION BY SI.OrderID, SI.OrderRow ORDER BY Schedule.ScheduleDate DESC NULLS LAST,"
               " SI.ID DESC) AS rk"
               " FROM ScheduleItems SI LEFT JOIN Schedule ON SI.SchedID = Schedule.ID LEFT JOIN Lines ON SI.LineID = Lines.ID"
               " WHERE COALESCE(SI.OrderID, 0) <> 0 AND %1) s WHERE s.rk = 1) SI")
        .arg(scope);
}

// "3/7/2024 - Line 4 - 12", or "Not Scheduled" for a line without schedule.
QString scheduleText(const Dialect& d)
{
    const QString date = QStringLiteral("SI.ScheduleDate");
    // SI.ID is null only when the line found no row in the latestSchedule join, which is how
    // unscheduled lines are told apart; month, day and year come from the dialect's functions.
    return QStringLiteral("CASE WHEN SI.ID IS NULL THEN 'Not Scheduled' ELSE CAST(%1 AS TEXT) || '/' || CAST(%2 AS TEXT)"
                          " || '/' || CAST(%3 AS TEXT) || ' - ' || COALESCE(SI.LineName, '') || ' - '"
                          " || COALESCE(CAST(SI.LineOrder AS TEXT), '') END")
        .arg(d.month(date), d.day(date), d.year(date));
}

// The IDs of the orders the navigator's filters match, as a query whose
// text and bound values the print-outs put into their own.
ReportQuery navOrders(Db& db, const OrderNavArgs& f)
{
    // Customer is joined so the ship-state and customer-group filters can test its columns.
    ReportQuery q(db, QStringLiteral("SELECT Orders.ID FROM Orders LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"));
    q.id(f.CustomerID, QStringLiteral("Orders.CustomerID"))
        .contains(f.OrderNumber, QStringLiteral("Orders.OrderNumber"))
        .textList(f.StatusList, QStringLiteral("Orders.Status"))
        .filter(f.ShipState, QStringLiteral("Customer.ShipState = :v"), QStringLiteral(":v"), f.ShipState);
    // Only an OrderDate of 1 applies the range; any other value leaves FromDate and ToDate unused.
    if (f.OrderDate == 1)
        q.where(db.dialect().dayRange(QStringLiteral("Orders.OrderDate"), QStringLiteral(":navFrom"), QStringLiteral(":navTo")),
                {{QStringLiteral(":navFrom"), DateArg(f.FromDate)}, {QStringLiteral(":navTo"), DateArg(f.ToDate)}});
    q.id(f.SalesRepID, QStringLiteral("Orders.SalesRepID")).id(f.LocationID, QStringLiteral("Orders.LocationID"));
    // HideCS adds the NOT IN form of the customer-service test, and OnlyCS adds the IN form.
    if (f.HideCS)
        q.where(customerService(false));
    if (f.OnlyCS)
        q.where(customerService(true));
    q.filter(f.AppStatus, QStringLiteral("Orders.AppStatus = :v"), QStringLiteral(":v"), f.AppStatus);
    // Matches terms whose name contains CIT anywhere, since the % on each side are LIKE wildcards.
    if (f.OnlyCIT)
        q.where(QStringLiteral("Orders.TermsID IN (SELECT ID FROM Term WHERE Name LIKE '%CIT%')"));
    q.filter(f.CustomerGroup, QStringLiteral("Customer.CustomerGroupField = :v"), QStringLiteral(":v"), f.CustomerGroup)
        .id(f.OrderID, QStringLiteral("Orders.ID"));
    // The query is not run here; callers read its SQL text and its bound values.
    return q;
}

// The order-line print-outs: the orders the filters match, their lines and
// each line's latest schedule, computed for those orders only.
Table orderLineRows(Db& db, const OrderNavArgs& f, const QString& extraColumns)
{
    // The matched-orders text appears twice below with the same placeholders, and its values are
    // passed once, with the outer condition.
    const ReportQuery orders = navOrders(db, f);
    const QString matched = QStringLiteral("(") + orders.sql() + QStringLiteral(")");
    // extraColumns is pasted right after ScheduleDate, so when it is not empty it must start with
    // a comma. Because latestSchedule keeps at most one item per order line, joining it does not
    // repeat lines. An order without lines still gives one row, with null line columns sorted
    // first.
    return ReportQuery(db, QStringLiteral(
                               "SELECT Orders.OrderNumber, Customer.Name AS CustomerName, Orders.OrderDate, Orders.ShipDate,"
                               " Orders.Status, Orders.Total, Orders.ShipTo, Orders.ShipToAddress1, Orders.ShipToAddress2,"
                               " Orders.ShipToCity, Orders.ShipToState, Orders.ShipToZip, Orders.ShipToPhone1, Orders.ShipToFax,"
                               " Orders.ID, OrderItems.Row, OrderItems.ItemName, OrderItems.ItemDescription, OrderItems.Quantity,"
                               " OrderItems.Shipped, OrderItems.PriceEach, OrderItems.PriceExt, OrderItems.WeightEach,"
                               " OrderItems.WeightExt, OrderItems.CubesEach, OrderItems.CubesExt, Orders.RequestedShipDate,"
                               " Orders.RequestedDeliveryDate, ")
                               + scheduleText(db.dialect()) + QStringLiteral(" AS ScheduleDate") + extraColumns
                               + QStringLiteral(" FROM Orders LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                                                " LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID LEFT JOIN ")
                               + latestSchedule(QStringLiteral("SI.OrderID IN ") + matched)
                               + QStringLiteral(" ON OrderItems.OrderID = SI.OrderID AND OrderItems.Row = SI.OrderRow"))
        .where(QStringLiteral("Orders.ID IN ") + matched, orders.params())
        .tail(QStringLiteral("ORDER BY Customer.Name NULLS FIRST, Orders.OrderNumber NULLS FIRST, Orders.ID, OrderItems.Row"
                             " NULLS FIRST"))
        .rows();
}

// Defaults to the three-line company header; reports that need another header pass it.
ReportRun navRun(const char* definition, CompanyHeader header = CompanyHeader::ThreeLine)
{
    ReportRun r;
    r.definition = QString::fromLatin1(definition);
    r.header = header;
    return r;
}

// at gives, for each of the fourteen fields in the order they are assigned below, its position in
// a. QVariantList::value returns an empty QVariant past the end, so a short list leaves the
// remaining fields empty, 0 or false.
OrderNavArgs navArgs(const QVariantList& a, const int at[14])
{
    OrderNavArgs f;
    auto s = [&](int i) { return a.value(at[i]).toString(); };
    f.CustomerID = s(0);
    f.OrderNumber = s(1);
    f.StatusList = s(2);
    f.ShipState = s(3);
    f.OrderDate = a.value(at[4]).toInt();
    f.FromDate = s(5);
    f.ToDate = s(6);
    f.SalesRepID = s(7);
    f.LocationID = s(8);
    f.HideCS = a.value(at[9]).toBool();
    f.OnlyCS = a.value(at[10]).toBool();
    f.AppStatus = s(11);
    f.OnlyCIT = a.value(at[12]).toBool();
    f.CustomerGroup = s(13);
    return f;
}

// A schedule item is run when all its units are scanned or it is on a
// stock line, and its pillows are not still to be cut. `si` and `line`
// name the item's and its production line's tables.
QString runTest(const QString& si, const QString& line)
{
    // Example: Qty 10 with QtyScanned 10 and PillowNoCut null is run; Qty 10 with QtyScanned 6 is
    // run only on a line whose name contains Stock; PillowNoCut 1 is never run. With no schedule
    // item the columns are null and the test is not true.
    return QStringLiteral("(%1.Qty = %1.QtyScanned OR %2.Name LIKE '%Stock%') AND COALESCE(%1.PillowNoCut, 0) = 0")
        .arg(si, line);
}

} // namespace

// Names of the two report texts that the short report adds to its suppressed list, each paired
// with the rep-copy flag.
const char* const RepCopyHidden[2] = {"txtOfficeCopy", "txtSurchargeNote"};

OrderNavArgs OrderNavArgsOf(const QVariantList& a)
{
    // Positions 0 to 13 follow the field order, and the order ID follows at 14.
    static const int at[14] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    OrderNavArgs f = navArgs(a, at);
    f.OrderID = a.value(14).toString();
    return f;
}

OrderNavArgs OrderNavShortArgsOf(const QVariantList& a, bool* repCopy)
{
    // The short navigator's list has the order ID at 9 and the rep-copy flag at 12, so the later
    // fields move: HideCS to 10, OnlyCS to 11, AppStatus to 13, OnlyCIT to 14 and CustomerGroup to
    // 15.
    static const int at[14] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13, 14, 15};
    OrderNavArgs f = navArgs(a, at);
    f.OrderID = a.value(9).toString();
    // repCopy may be null when the caller does not need the flag.
    if (repCopy)
        *repCopy = a.value(12).toBool();
    return f;
}

// No extra columns: one row per order line, with its latest schedule text.
Table SalesOrderNavRows(Db& db, const OrderNavArgs& f) { return orderLineRows(db, f, {}); }

Table SalesOrderNavExportRows(Db& db, const OrderNavArgs& f)
{
    // A line has at most one schedule row, so the earliest and latest
    // schedule dates of a line are its latest schedule's date.
    return orderLineRows(db, f,
                         QStringLiteral(", Orders.ID AS OrderID, Orders.Memo AS OrderMemo, SI.ScheduleDate AS SchedMin,"
                                        " SI.ScheduleDate AS SchedMax"));
}

Table SalesOrderNavShortRows(Db& db, const OrderNavArgs& f)
{
    // Every column selected below that is not aggregated is listed in GROUP BY, so a new plain
    // column must be added there too.
    const ReportQuery orders = navOrders(db, f);
    const QString matched = QStringLiteral("(") + orders.sql() + QStringLiteral(")");
    // One row per matched order. Pieces sums its line quantities, and SchedMin and SchedMax span
    // its lines' latest schedule dates. TotalWithSurcharge adds both factors times SubTotal to
    // Total: Total 1000, SubTotal 900, SurchargePercent 0.05 and MaterialSurchargePercent 0.02
    // give 1000 + 45 + 18 = 1063, and null values count as 0.
    return ReportQuery(db,
                       QStringLiteral(
                           "SELECT Orders.ID, Orders.OrderNumber, Customer.Name AS CustomerName, Orders.RequestedShipDate,"
                           " Orders.OrderDate, Orders.Status, Orders.SubTotal AS Subtotal, Orders.Total,"
                           " \"User\".Name AS SalesRep, SUM(OrderItems.Quantity) AS Pieces, MIN(SI.ScheduleDate) AS SchedMin,"
                           " MAX(SI.ScheduleDate) AS SchedMax, Term.Name AS TermName, Orders.AppStatus, Orders.ShipMethod,"
                           " COALESCE(Customer.SurchargePercent, 0) AS SurchargePercent,"
                           " COALESCE(Customer.MaterialSurchargePercent, 0) AS MaterialSurchargePercent,"
                           " COALESCE(Orders.Total, 0) + COALESCE(Customer.SurchargePercent, 0) * COALESCE(Orders.SubTotal, 0)"
                           " + COALESCE(Customer.MaterialSurchargePercent, 0) * COALESCE(Orders.SubTotal, 0)"
                           " AS TotalWithSurcharge, COALESCE(SUM(OrderItems.SeatsExt), 0) AS SeatsExt"
                           " FROM Orders LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                           " LEFT JOIN \"User\" ON Orders.SalesRepID = \"User\".ID"
                           " LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID LEFT JOIN ")
                           + latestSchedule(QStringLiteral("SI.OrderID IN ") + matched)
                           + QStringLiteral(" ON OrderItems.OrderID = SI.OrderID AND OrderItems.Row = SI.OrderRow"
                                            " LEFT JOIN Term ON Orders.TermsID = Term.ID"))
        .where(QStringLiteral("Orders.ID IN ") + matched, orders.params())
        .tail(QStringLiteral("GROUP BY Orders.ID, Orders.OrderNumber, Customer.Name, Orders.RequestedShipDate, Orders.OrderDate,"
                             " Orders.Status, Orders.SubTotal, Orders.Total, \"User\".Name, Term.Name, Orders.AppStatus,"
                             " Orders.ShipMethod, Customer.SurchargePercent, Customer.MaterialSurchargePercent"
                             " ORDER BY Customer.Name NULLS FIRST, Orders.OrderNumber NULLS FIRST, Orders.ID"))
        .rows();
}

void ShowSalesOrderNavReport(Db& db, const OrderNavArgs& f)
{
    // The lambda holds f by reference, so RunReport must use it before this call returns.
    RunReport(db, navRun("crptSalesOrderNavReport"), [&](Db& d) { return SalesOrderNavRows(d, f); });
}

void ShowSalesOrderNavLongExportReport(Db& db, const OrderNavArgs& f)
{
    // Same rows as the navigator report, printed without a company header.
    RunReport(db, navRun("crptSalesOrderNavReportLongExport", CompanyHeader::None),
              [&](Db& d) { return SalesOrderNavRows(d, f); });
}

void ShowSalesOrderNavExportReport(Db& db, const OrderNavArgs& f)
{
    RunReport(db, navRun("crptSalesOrderNavExportReport"), [&](Db& d) { return SalesOrderNavExportRows(d, f); });
}

void ShowSalesOrderNavShortReport(Db& db, const OrderNavArgs& f, bool repCopy)
{
    ReportRun run = navRun("crptSalesOrderNavShortReport");
    for (const char* text : RepCopyHidden)
        run.suppressed.push_back({QString::fromLatin1(text), repCopy});
    RunReport(db, run, [&](Db& d) { return SalesOrderNavShortRows(d, f); });
}

Table PurchaseOrderNavRows(Db& db, const QString& vendorId, const QString& poNumber, const QString& status, int poDate,
                           const QString& poFrom, const QString& poTo, int shipDate, const QString& shipFrom,
                           const QString& shipTo)
{
    const Dialect& d = db.dialect();
    // One row per purchase-order line, or one row with null line columns for an order without
    // lines.
    ReportQuery q(db, QStringLiteral(
                          "SELECT Vendor.Name AS VendorName, PurchaseOrder.ID, PurchaseOrder.PODate, PurchaseOrder.ShipDate,"
                          " PurchaseOrder.ETA, PurchaseOrder.TrackNumber, PurchaseOrder.Status, PurchaseOrder.Total,"
                          " PurchaseOrderItems.Row, PurchaseOrderItems.ItemName, PurchaseOrderItems.VendorPartNumber,"
                          " PurchaseOrderItems.Quantity, PurchaseOrderItems.Received, PurchaseOrderItems.PriceEach,"
                          " PurchaseOrderItems.PriceExt"
                          " FROM PurchaseOrder LEFT JOIN Vendor ON PurchaseOrder.VendorID = Vendor.ID"
                          " LEFT JOIN PurchaseOrderItems ON PurchaseOrder.ID = PurchaseOrderItems.POID"));
    // poNumber is compared with PurchaseOrder.ID itself.
    q.id(vendorId, QStringLiteral("PurchaseOrder.VendorID"))
        .id(poNumber, QStringLiteral("PurchaseOrder.ID"))
        .filter(status, QStringLiteral("PurchaseOrder.Status = :v"), QStringLiteral(":v"), status);
    // poDate and shipDate each turn on their own range only when they are 1, and both can be on at
    // once.
    if (poDate == 1)
        q.where(d.dayRange(QStringLiteral("PurchaseOrder.PODate"), QStringLiteral(":poFrom"), QStringLiteral(":poTo")),
                {{QStringLiteral(":poFrom"), DateArg(poFrom)}, {QStringLiteral(":poTo"), DateArg(poTo)}});
    if (shipDate == 1)
        q.where(d.dayRange(QStringLiteral("PurchaseOrder.ShipDate"), QStringLiteral(":shFrom"), QStringLiteral(":shTo")),
                {{QStringLiteral(":shFrom"), DateArg(shipFrom)}, {QStringLiteral(":shTo"), DateArg(shipTo)}});
    return q.tail(QStringLiteral("ORDER BY Vendor.Name NULLS FIRST, PurchaseOrder.ID, PurchaseOrderItems.Row NULLS FIRST"))
        .rows();
}

void ShowPurchaseOrderNavReport(Db& db, const QString& vendorId, const QString& poNumber, const QString& status, int poDate,
                                const QString& poFrom, const QString& poTo, int shipDate, const QString& shipFrom,
                                const QString& shipTo)
{
    RunReport(db, navRun("crptPurchaseOrderNavReport"), [&](Db& d) {
        return PurchaseOrderNavRows(d, vendorId, poNumber, status, poDate, poFrom, poTo, shipDate, shipFrom, shipTo);
    });
}

// Shipped is the quantity on this shipment's item, not the order line's shipped total; each
// shipment item finds its order line by order and row.
Table ShipmentNavRows(Db& db, const QString& customerId, const QString& orderNumber, int shipDate, const QString& from,
                      const QString& to, const QString& trackNumber, bool onlyCS)
{
    // The shipment's ID is ID; the order's, a second column of that name,
    // is bound as OrderID.
    ReportQuery q(db, QStringLiteral(
                          "SELECT Customer.Name AS CustomerName, Orders.OrderNumber, Shipment.ID, Shipment.ShipDate,"
                          " Orders.ID AS OrderID, Shipment.ShipTo, Shipment.ShipToAddress1, Shipment.ShipToAddress2,"
                          " Shipment.ShipToCity, Shipment.ShipToState, Shipment.ShipToZip, Shipment.Invoiced, OrderItems.Row,"
                          " OrderItems.ItemName, OrderItems.ItemDescription, OrderItems.Quantity, ShipmentItems.Qty AS Shipped,"
                          " OrderItems.PriceEach, OrderItems.PriceExt, OrderItems.CubesEach, OrderItems.CubesExt,"
                          " OrderItems.WeightEach, OrderItems.WeightExt"
                          " FROM Shipment LEFT JOIN ShipmentItems ON Shipment.ID = ShipmentItems.ShipmentID"
                          " LEFT JOIN Orders ON Shipment.OrderID = Orders.ID"
                          " LEFT JOIN OrderItems ON ShipmentItems.OrderID = OrderItems.OrderID AND ShipmentItems.Row = OrderItems.Row"
                          " LEFT JOIN Customer ON Shipment.CustomerID = Customer.ID"));
    // Filters on the order's customer, while the printed name comes from the shipment's customer.
    q.id(customerId, QStringLiteral("Orders.CustomerID"));
    if (shipDate == 1)
        q.where(db.dialect().dayRange(QStringLiteral("Shipment.ShipDate"), QStringLiteral(":from"), QStringLiteral(":to")),
                {{QStringLiteral(":from"), DateArg(from)}, {QStringLiteral(":to"), DateArg(to)}});
    q.contains(orderNumber, QStringLiteral("Orders.OrderNumber")).contains(trackNumber, QStringLiteral("Shipment.TrackNumber"));
    if (onlyCS)
        q.where(customerService(true));
    return q.tail(QStringLiteral("ORDER BY Customer.Name NULLS FIRST, Shipment.ID, OrderItems.Row NULLS FIRST")).rows();
}

void ShowShipmentNavReport(Db& db, const QString& customerId, const QString& orderNumber, int shipDate, const QString& from,
                           const QString& to, const QString& trackNumber, bool onlyCS)
{
    RunReport(db, navRun("crptShipmentNavReport"), [&](Db& d) {
        return ShipmentNavRows(d, customerId, orderNumber, shipDate, from, to, trackNumber, onlyCS);
    });
}

// Lists the open lines of one exact SKU: the style and the body, pillow and misc IDs must all
// match. Orders with a null status fail NOT IN and are left out. Over-shipped lines, whose QtyOpen
// is negative, stay, since only 0 is excluded.
Table ItemNavSORows(Db& db, qint64 styleId, qint64 bodyId, qint64 pillowId, qint64 miscId)
{
    // A line whose shipped quantity is null is open for all it ordered.
    return ReportQuery(db, QStringLiteral(
                               "SELECT Orders.ID, Orders.OrderNumber, Customer.Name AS CustomerName, Orders.BillToContact,"
                               " Orders.BillToPhone1, OrderItems.Quantity - COALESCE(OrderItems.Shipped, 0) AS QtyOpen,"
                               " Orders.OrderDate, Orders.ShipDate, Orders.ETA, Orders.Status, Orders.Total, Orders.SalesType,"
                               " Orders.SubTotal, Orders.Freight, Orders.Miscellaneous, Orders.Memo, \"User\".Name AS SalesRep,"
                               " OrderItems.ItemName"
                               " FROM Orders LEFT JOIN \"User\" ON Orders.SalesRepID = \"User\".ID"
                               " LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID"
                               " LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"))
        .where(QStringLiteral("OrderItems.Quantity - COALESCE(OrderItems.Shipped, 0) <> 0 AND OrderItems.ItemID = :style"
                              " AND OrderItems.Size1ID = :body AND OrderItems.Size2ID = :pillow AND OrderItems.ColorID = :misc"
                              " AND Orders.Status NOT IN ('Void', 'Closed')"),
               {{QStringLiteral(":style"), styleId},
                {QStringLiteral(":body"), bodyId},
                {QStringLiteral(":pillow"), pillowId},
                {QStringLiteral(":misc"), miscId}})
        .tail(QStringLiteral("ORDER BY Orders.ID, OrderItems.Row"))
        .rows();
}

void ShowItemNavSOReport(Db& db, qint64 styleId, qint64 bodyId, qint64 pillowId, qint64 miscId, const QString& styleCaption)
{
    // Four-line header, with txtStyle showing the caller's caption for the SKU.
    ReportRun run = navRun("crptItemNavSOReport", CompanyHeader::FourLine);
    run.texts = {{QStringLiteral("txtStyle"), styleCaption}};
    RunReport(db, run, [&](Db& d) { return ItemNavSORows(d, styleId, bodyId, pillowId, miscId); });
}

Table BackOrdersRows(Db& db, const QString& statusList, bool serviceOrders, bool showFullyShipped, bool onlyFullyRun)
{
    const Dialect& d = db.dialect();
    // ScheduleItems are joined directly, not through latestSchedule, so a line with several
    // schedule items gives one row per item, each with its own SchedDate and RunStatus.
    ReportQuery q(db, QStringLiteral(
                          "SELECT Orders.ID, COALESCE(Orders.OrderNumber, '') AS OrderNumber, Customer.Name AS CustomerName,"
                          " OrderItems.Row, OrderItems.ItemName AS Style, OrderItems.Size1 AS BodyFabric,"
                          " OrderItems.Size2 AS PillowFabric, OrderItems.Color AS Misc, OrderItems.Quantity AS OrderQty,"
                          " COALESCE(OrderItems.Shipped, 0) AS ShippedQty, Orders.OrderDate, Orders.ShipDate, Orders.Status,"
                          " Schedule.ScheduleDate AS SchedDate, Orders.AppStatus, Orders.RequestedShipDate,"
                          " COALESCE(Orders.ShipMethod, '') AS ShipMethod,"
                          " CASE WHEN ")
                          + runTest(QStringLiteral("ScheduleItems"), QStringLiteral("Lines"))
                          + QStringLiteral(" THEN 'All Run' ELSE '' END AS RunStatus,"
                                           " COALESCE(\"User\".Name, '') AS SalesRep"
                                           " FROM Orders LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID"
                                           " LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                                           " LEFT JOIN ScheduleItems ON OrderItems.OrderID = ScheduleItems.OrderID"
                                           " AND OrderItems.Row = ScheduleItems.OrderRow"
                                           " LEFT JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID"
                                           " LEFT JOIN Lines ON ScheduleItems.LineID = Lines.ID"
                                           " LEFT JOIN \"User\" ON Orders.SalesRepID = \"User\".ID"));
    // No status ticked passes an empty quoted text, which no order holds.
    q.where(d.inList(QStringLiteral("Orders.Status"), QStringLiteral(":statuses"), true),
            {{QStringLiteral(":statuses"), QVariant::fromValue(SqlList::strings(TextListArg(statusList)))}});
    // serviceOrders true keeps only the customer-service orders, and false keeps only the others.
    q.where(customerService(serviceOrders));
    // Unless fully shipped lines are asked for, only lines with something left to ship remain, a
    // null Shipped counting as 0.
    if (!showFullyShipped)
        q.where(QStringLiteral("OrderItems.Quantity <> COALESCE(OrderItems.Shipped, 0)"));
    // An order qualifies only if it has a schedule item and no line, paired with each of its
    // schedule items, fails runTest. A line without any schedule item joins nulls, so its CASE
    // gives 0 and the order is left out.
    if (onlyFullyRun)
        q.where(QStringLiteral("Orders.ID IN (SELECT OrderID FROM ScheduleItems WHERE OrderID IS NOT NULL)"
                               " AND NOT EXISTS (SELECT 1 FROM OrderItems OI LEFT JOIN ScheduleItems S"
                               " ON OI.OrderID = S.OrderID AND OI.Row = S.OrderRow LEFT JOIN Lines L ON S.LineID = L.ID"
                               " WHERE OI.OrderID = Orders.ID AND NOT (CASE WHEN ")
                + runTest(QStringLiteral("S"), QStringLiteral("L")) + QStringLiteral(" THEN 1 ELSE 0 END = 1))"));
    // Within a line, rows run by schedule date, undated first, then by schedule item ID.
    return q.tail(QStringLiteral("ORDER BY Customer.Name NULLS FIRST, Orders.OrderNumber NULLS FIRST, Orders.ID,"
                                 " OrderItems.Row NULLS FIRST, Schedule.ScheduleDate NULLS FIRST, ScheduleItems.ID"))
        .rows();
}

void ShowBackOrdersReport(Db& db, const QString& statusList, bool serviceOrders, bool showFullyShipped, bool onlyFullyRun)
{
    RunReport(db, navRun("crptBackOrdersReport", CompanyHeader::FourLine), [&](Db& d) {
        return BackOrdersRows(d, statusList, serviceOrders, showFullyShipped, onlyFullyRun);
    });
}

Table OpenOrdersByDetailRows(Db& db, const QString& from, const QString& to, const QString& enteredFrom,
                             const QString& enteredTo, bool hideCS)
{
    const Dialect& d = db.dialect();
    // ScheduleNumberSql is given LastSched.ScheduleDate; the schedule-date join below takes only
    // schedule items of orders with the same open statuses the WHERE keeps.
    const QString scheduleNumber = ScheduleNumberSql(d, QStringLiteral("LastSched.ScheduleDate"));
    const QString openOrders = QStringLiteral("Orders.Status IN ('Open', 'Partially Shipped')");
    // PriceExt is computed as Quantity times PriceEach, and WeightExt and CubesExt as Quantity
    // times the SKU's values, not read from the line. SKU is the style name followed by the body
    // fabric, which is empty when null. LastShip is each customer's latest shipment date. Frame is
    // the greatest BOM item name, in a category whose name contains FRAME, linked to the style.
    ReportQuery q(
        db,
        QStringLiteral(
            "SELECT COALESCE(Customer.CustomerGroupField, '') AS CustomerGroupName, Customer.Name AS CustomerName,"
            " Orders.ID AS OrderID, Orders.OrderDate, Orders.ShipTo, Orders.ShipToAddress1, Orders.ShipToAddress2,"
            " Orders.ShipToCity, Orders.ShipToState, Orders.ShipToZip, OrderItems.Row, OrderItems.ItemID, OrderItems.ItemName,"
            " OrderItems.ItemDescription, OrderItems.Size1 AS BodyFabric, OrderItems.Size2 AS PillowFabirc,"
            " OrderItems.Color AS Misc, ItemCategory.Name AS CategoryName, OrderItems.Quantity AS OrderQty,"
            " COALESCE(OrderItems.Shipped, 0) AS ShippedQty, OrderItems.PriceEach,"
            " OrderItems.Quantity * OrderItems.PriceEach AS PriceExt, COALESCE(Customer.FurnitureFirst, 0) AS FurnitureFirst,"
            " COALESCE(Customer.AMI, 0) AS AMI, COALESCE(Customer.TRIB, 0) AS TRIB,"
            " COALESCE(Collection.Name, '') AS CollectionName, Item.Name || COALESCE(OrderItems.Size1, '') AS SKU,"
            " ItemDetail.BinLocation AS Pattern, COALESCE(ItemSize1.CleanCode, '') AS CCContents, ")
            + scheduleNumber
            + QStringLiteral(
                " AS ScheduleNumber, \"User\".Name AS SalesRepName, Customer.DateOfFirstSale, LastShip.LastShipDate,"
                " OrderItems.Quantity * ItemDetail.Weight AS WeightExt, OrderItems.Quantity * ItemDetail.Cubes AS CubesExt,"
                " Customer.ZORLID, ItemDetail.AutoID, Frame.Name AS Frame, Customer.ID AS CustomerID"
                " FROM OrderItems LEFT JOIN Orders ON OrderItems.OrderID = Orders.ID"
                " LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                " LEFT JOIN Item ON OrderItems.ItemID = Item.ID"
                " LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"
                " LEFT JOIN ItemDetail ON OrderItems.ItemID = ItemDetail.ItemID AND OrderItems.Size1ID = ItemDetail.Size1ID"
                " AND OrderItems.Size2ID = ItemDetail.Size2ID AND OrderItems.ColorID = ItemDetail.ColorID"
                " LEFT JOIN \"User\" ON Orders.SalesRepID = \"User\".ID"
                " LEFT JOIN ItemSize1 ON OrderItems.Size1ID = ItemSize1.ID"
                " LEFT JOIN ")
            + CollectionOfSku() + QStringLiteral(" LEFT JOIN ")
            + LatestScheduleDate(QStringLiteral("ScheduleItems.OrderID IN (SELECT Orders.ID FROM Orders WHERE ")
                                 + openOrders + QStringLiteral(")"))
            + QStringLiteral(
                " LEFT JOIN (SELECT CustomerID, MAX(ShipDate) AS LastShipDate FROM Shipment GROUP BY CustomerID) LastShip"
                " ON LastShip.CustomerID = Customer.ID"
                " LEFT JOIN (SELECT BOMItemLinkEng.ItemID, MAX(BOMItem.Name) AS Name FROM BOMItemLinkEng"
                " JOIN BOMItem ON BOMItemLinkEng.BOMItemID = BOMItem.ID"
                " JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID"
                " WHERE BOMItemCategory.Name LIKE '%FRAME%' GROUP BY BOMItemLinkEng.ItemID) Frame"
                " ON Frame.ItemID = OrderItems.ItemID"));
    // Keeps lines with quantity still to ship: 5 ordered with 3 shipped stays, 5 with 5 goes. The
    // order-date range is always applied.
    q.where(openOrders + QStringLiteral(" AND OrderItems.Quantity > COALESCE(OrderItems.Shipped, 0)"))
        .where(d.dayRange(QStringLiteral("Orders.OrderDate"), QStringLiteral(":from"), QStringLiteral(":to")),
               {{QStringLiteral(":from"), DateArg(from)}, {QStringLiteral(":to"), DateArg(to)}});
    // hideCS leaves out non-inventory styles; a null NonInventory counts as inventory.
    if (hideCS)
        q.where(QStringLiteral("COALESCE(Item.NonInventory, 0) <> 1"));
    // The customer's entered-date range applies only when both bounds are given.
    if (!enteredFrom.isEmpty() && !enteredTo.isEmpty())
        q.where(d.dayRange(QStringLiteral("Customer.EnteredDate"), QStringLiteral(":entFrom"), QStringLiteral(":entTo")),
                {{QStringLiteral(":entFrom"), DateArg(enteredFrom)}, {QStringLiteral(":entTo"), DateArg(enteredTo)}});
    // Customers without a group sort as empty text, ahead of every named group.
    return q.tail(QStringLiteral("ORDER BY COALESCE(Customer.CustomerGroupField, ''), Customer.Name NULLS FIRST, Orders.OrderDate,"
                                 " Orders.ID, OrderItems.Row"))
        .rows();
}

void ShowOpenOrdersByDetailReport(Db& db, const QString& from, const QString& to, const QString& enteredFrom,
                                  const QString& enteredTo, bool hideCS)
{
    RunReport(db, navRun("crptOpenOrdersByDetaillReport", CompanyHeader::None),
              [&](Db& d) { return OpenOrdersByDetailRows(d, from, to, enteredFrom, enteredTo, hideCS); });
}

// Each definition is registered with its rows function called with empty filters, or with the Open
// status and the single day 1/1/2000 where the function takes them.
void RegisterOrderReportSources()
{
    RegisterSource("crptSalesOrderNavReport", [](Db& db) { return SalesOrderNavRows(db, {}); });
    RegisterSource("crptSalesOrderNavReportLongExport", [](Db& db) { return SalesOrderNavRows(db, {}); });
    RegisterSource("crptSalesOrderNavExportReport", [](Db& db) { return SalesOrderNavExportRows(db, {}); });
    RegisterSource("crptSalesOrderNavShortReport", [](Db& db) { return SalesOrderNavShortRows(db, {}); });
    RegisterSource("crptPurchaseOrderNavReport",
                   [](Db& db) { return PurchaseOrderNavRows(db, {}, {}, {}, 0, {}, {}, 0, {}, {}); });
    RegisterSource("crptShipmentNavReport", [](Db& db) { return ShipmentNavRows(db, {}, {}, 0, {}, {}, {}, false); });
    RegisterSource("crptItemNavSOReport", [](Db& db) { return ItemNavSORows(db, 0, 0, 0, 0); });
    RegisterSource("crptBackOrdersReport", [](Db& db) { return BackOrdersRows(db, "'Open'", false, false, false); });
    RegisterSource("crptOpenOrdersByDetaillReport",
                   [](Db& db) { return OpenOrdersByDetailRows(db, "1/1/2000", "1/1/2000", {}, {}, false); });
    // The order-history rows are read from the work table as it stands, without running the fill.
    RegisterSource("crptOrderHistoryAmpTabReport", OrderHistoryAmpTabRows);
    RegisterSource("crptOpenItemByStyleReport", [](Db& db) { return OrderLinesByStyleRows(db, {}, StyleLines::Open); });
    RegisterSource("crptOpenOrdersByCollectionReport",
                   [](Db& db) { return OrderLinesByStyleRows(db, {}, StyleLines::OpenInRange, "1/1/2000", "1/1/2000"); });
    RegisterSource("crptAllItemByStyleReport",
                   [](Db& db) { return OrderLinesByStyleRows(db, {}, StyleLines::ByOrderDate, "1/1/2000", "1/1/2000"); });
    RegisterSource("crptSalesByStyleFabricCustomerReport",
                   [](Db& db) { return SalesByStyleFabricCustomerRows(db, {}, {}, "1/1/2000", "1/1/2000"); });
    // The item-sales print-outs register their own sources.
    RegisterItemSalesReportSources();
}

} // namespace oe::reports

// The shipping reports: the XPO manifest, shipment planning and the ship
// schedule, and the follow-up reports (loaded on yard, shipment days,
// ship-scan history).
#include "documents/BusinessDocuments.h"
#include "documents/DocumentRun.h"
#include "report/Runner.h"
#include "runtime/Clock.h"

namespace oe::documents {

using namespace report;
using reports::ReportRun;

// The origin company name written into every XPO manifest row. It is bound as the :company
// parameter rather than spliced into the SQL text. It sits outside the anonymous namespace, so it
// has external linkage.
const char* const kXPOOriginCompany = "Veltra Furniture";

namespace {

// Casts an SQL expression to TEXT so it can be concatenated with ||.
QString text(const QString& e) { return QStringLiteral("CAST(%1 AS TEXT)").arg(e); }

// A month or day as two digits.
QString twoDigits(const QString& n) { return QStringLiteral("(CASE WHEN %1 < 10 THEN '0' ELSE '' END || %2)").arg(n, text(n)); }

// Orders that hold a non-inventory item (the customer-service orders).
const char* const kHoldsNonInventory =
    "EXISTS (SELECT 1 FROM OrderItems NI JOIN Item ON NI.ItemID = Item.ID WHERE NI.OrderID = Orders.ID AND Item.NonInventory = 1)";

// Builds the customer-service filter from one EXISTS test. true keeps only orders that hold a
// non-inventory item; false prefixes "NOT " and keeps only orders holding none.
QString customerService(bool cs) { return (cs ? QString() : QStringLiteral("NOT ")) + QString::fromLatin1(kHoldsNonInventory); }

// The four company header lines of the shipping reports.
ReportRun shippingRun(const char* definition, bool preview = true)
{
    // Starting run for the shipping reports: a four-line company header and one copy, with preview
    // on unless the caller passes false. Callers may still change fields afterwards, as the XPO
    // manifest does with its header.
    ReportRun run;
    run.definition = QString::fromLatin1(definition);
    run.header = CompanyHeader::FourLine;
    run.output = DocumentOutput(preview, 1);
    return run;
}

// "All Run": no schedule item of the order's lines is still to run.
QString allRun(const QString& si)
{
    // Each joined row counts 0 when its schedule item is fully scanned (Qty equals QtyScanned) or
    // sits on a stock line, and its PillowNoCut is 0; any other row counts 1. The order shows "All
    // Run" only when the sum is 0. For example, three items, one with Qty 4 and QtyScanned 3, sum
    // to 1 and give an empty status. A line with no schedule item has null columns, so its test
    // fails and it counts 1. The SUM needs a GROUP BY in the query that uses it.
    return QStringLiteral("CASE WHEN SUM(CASE WHEN (%1.Qty = %1.QtyScanned OR Lines.Name LIKE '%Stock%')"
                          " AND COALESCE(%1.PillowNoCut, 0) = 0 THEN 0 ELSE 1 END) = 0 THEN 'All Run' ELSE '' END AS RunStatus")
        .arg(si);
}

// ShipLoadNotes columns for the unshipped-loads and unscheduled-orders reports. They appear again
// in kOrderGroup because those queries group by order.
const char* const kNotesColumns =
    "COALESCE(ShipLoadNotes.Notes, '') AS ShipLoadNotes, ShipLoadNotes.EnteredBy, ShipLoadNotes.EnteredDate,"
    " ShipLoadNotes.EditedBy, ShipLoadNotes.EditedDate";

// GROUP BY list for the order-level shipping reports. Every non-aggregated order, customer and
// note column selected alongside allRun and kNotesColumns must appear here.
const char* const kOrderGroup =
    "Orders.ID, Orders.OrderNumber, Customer.Name, Orders.OrderDate, Orders.ShipDate, Orders.Status, Orders.AppStatus,"
    " Orders.RequestedShipDate, Orders.ShipMethod, ShipLoadNotes.Notes, ShipLoadNotes.EnteredBy, ShipLoadNotes.EnteredDate,"
    " ShipLoadNotes.EditedBy, ShipLoadNotes.EditedDate";

} // namespace

// Gives one manifest row per serialized unit on the shipment, or one per shipment line when no
// ItemSN row matches. Rows are ordered by order, item category and line, nulls first, then by unit
// id.
Table XPOManifestRows(Db& db, const QString& shipmentId)
{
    const Dialect& d = db.dialect();
    const QString shipDate = QStringLiteral("Shipment.ShipDate");
    // SKU text: the item name, then size 1, size 2 and color separated by '|', as in "<item>
    // <size1>|<size2>|<color>".
    const QString sku = QStringLiteral("OrderItems.ItemName || ' ' || OrderItems.Size1 || '|' || OrderItems.Size2 || '|' || OrderItems.Color");
    // loadCloseDate is year-month-day with a two-digit month and day plus a fixed midnight time,
    // e.g. month 3, day 7 gives "<year>-03-07T00:00:00.000". The FROM clause arrives as %5 from
    // kShipmentLineJoins. It must supply the Shipment, ShipmentItems, Orders, OrderItems, Item,
    // Location and ItemCategory tables that this select and its ORDER BY name. CustomerID falls
    // back to the numeric customer id when ZORLID is null, and description falls back to the SKU
    // when the line has none.
    const QString select = QStringLiteral(
        "SELECT Orders.ID AS ackNumber, Orders.OrderNumber AS customerOrderNumber, Shipment.ID AS loadID,"
        " Shipment.TrailerNumber, Shipment.SealNumber, %1 || '-' || %2 || '-' || %3 || 'T00:00:00.000' AS loadCloseDate,"
        " '' AS promiseDate, CAST(:company AS TEXT) AS originCompany, Location.ID AS originLocationID,"
        " Location.Address1 AS originStreet1, COALESCE(Location.Address2, '') AS originStreet2, '' AS originStreet3,"
        " Location.City AS originCity, Location.State AS originState, Location.Zip AS originZipCode,"
        " COALESCE(Customer.ZORLID, CAST(Customer.ID AS TEXT)) AS CustomerID, '' AS customerLocationID,"
        " Customer.Name AS customerName, Shipment.ShipToAddress1 AS customerStreet1,"
        " COALESCE(Shipment.ShipToAddress2, '') AS customerStreet2, '' AS customerStreet3, Shipment.ShipToCity AS customerCity,"
        " Shipment.ShipToState AS customerState, Shipment.ShipToZip AS customerZipCode, Customer.ShipPhone1 AS customerPhone,"
        " Customer.ShipEmail AS customerEmail, Customer.Notes AS customerComments, COALESCE(ItemSN.ID, 0) AS serialNumber,"
        " CASE WHEN ItemSN.ID IS NULL THEN '' ELSE 'SN' || CAST(ItemSN.ID AS TEXT) END AS serialBarcode, %4 AS sku,"
        " CASE WHEN COALESCE(OrderItems.ItemDescription, '') <> '' THEN OrderItems.ItemDescription ELSE %4 END AS description,"
        " OrderItems.WeightEach AS weight, OrderItems.CubesEach AS cube, Item.Seats AS seats, ItemDetail.Depth AS length,"
        " ItemDetail.Width AS width, ItemDetail.ShipHeight AS height"
        "%5 LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
        " LEFT JOIN ItemSN ON Item.ID = ItemSN.StyleID AND ShipmentItems.Size1ID = ItemSN.BodyFabricID"
        " AND ShipmentItems.Size2ID = ItemSN.PillowFabricID AND ShipmentItems.ColorID = ItemSN.MiscID"
        " AND Shipment.ID = ItemSN.ShipmentID"
        " LEFT JOIN ItemDetail ON Item.ID = ItemDetail.ItemID AND ShipmentItems.Size1ID = ItemDetail.Size1ID"
        " AND ShipmentItems.Size2ID = ItemDetail.Size2ID AND ShipmentItems.ColorID = ItemDetail.ColorID")
                               .arg(text(d.year(shipDate)), twoDigits(d.month(shipDate)), twoDigits(d.day(shipDate)), sku,
                                    QString::fromLatin1(kShipmentLineJoins));
    // :company is used only in the select list, yet it is passed with the where parameters
    // alongside :id.
    return reports::ReportQuery(db, select)
        .where(QStringLiteral("Shipment.ID = :id"), {{":id", DocumentId(shipmentId)}, {":company", QString::fromLatin1(kXPOOriginCompany)}})
        .tail(QStringLiteral("ORDER BY Orders.ID NULLS FIRST, ItemCategory.Name NULLS FIRST, OrderItems.Row NULLS FIRST, ItemSN.ID"))
        .rows();
}

// Shows the manifest for one shipment. It starts from shippingRun but runs without a company
// header.
void ShowXPOShipmentReport(Db& db, const QString& ShipmentID)
{
    ReportRun run = shippingRun("crptXPOShipmentReport");
    run.header = CompanyHeader::None;
    RunDocument(db, run, [&](Db& d) { return XPOManifestRows(d, ShipmentID); });
}

// Builds the production-to-shipping plan. It covers orders with any schedule item dated between
// dateFrom and dateTo whose customer has a ship zone. There is one row per order and ShipLoad row;
// an order without a ShipLoad row gets a single row with null load fields.
Table ShipmentPlanningRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    // The acknowledgement number is 'VF-' plus the order id. The same expression is inserted into
    // the GROUP BY so the grouped select stays valid.
    const QString ack = QStringLiteral("'VF-' || CAST(Orders.ID AS TEXT)");
    // Pieces and Seats count only what is left to ship: 4 ordered and 1 shipped with Seats2 3 give
    // 3 pieces and 9 seats. The schedule subquery first collapses each order to its latest
    // schedule date and highest line name, so joining it does not multiply the order lines.
    return reports::ReportQuery(
               db, QStringLiteral(
                       "SELECT '' AS ColumnA, %1 AS AckNo, Orders.ShipTo AS Customer, Orders.ShipToCity AS City,"
                       " Orders.ShipToState AS State, Orders.ShipToZip AS Zip, Orders.ShipMethod AS Carrier, '' AS ShipNo,"
                       " ScheduleItems.ScheduleDate AS Prod, Orders.ShipDate AS ShipDate,"
                       " SUM(COALESCE(OrderItems.Quantity, 0) - COALESCE(OrderItems.Shipped, 0)) AS Pieces,"
                       " SUM((COALESCE(OrderItems.Quantity, 0) - COALESCE(OrderItems.Shipped, 0)) * COALESCE(Item.Seats2, 0)) AS Seats,"
                       " ShipLoad.ShipDate AS SchedShipDate, ShipLoad.ShipTime AS SchedShipTime, '' AS ShipNumber,"
                       " Orders.OrderNumber AS CustomerPO, Orders.ShipToPhone1 AS Contact, Orders.Memo AS Comment,"
                       " ScheduleItems.LineName AS Plant"
                       " FROM Orders LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID"
                       " LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                       " LEFT JOIN (SELECT ScheduleItems.OrderID, MAX(Schedule.ScheduleDate) AS ScheduleDate,"
                       " MAX(Lines.Name) AS LineName FROM ScheduleItems LEFT JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID"
                       " LEFT JOIN Lines ON ScheduleItems.LineID = Lines.ID GROUP BY ScheduleItems.OrderID) ScheduleItems"
                       " ON Orders.ID = ScheduleItems.OrderID"
                       " LEFT JOIN Item ON OrderItems.ItemID = Item.ID"
                       " LEFT JOIN ShipLoad ON Orders.ID = ShipLoad.OrderID")
                       .arg(ack))
        .where(QStringLiteral("Orders.ID IN (SELECT OrderID FROM ScheduleItems LEFT JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID"
                              " WHERE %1) AND COALESCE(Customer.ShipZone, '') <> ''")
                   .arg(db.dialect().dayRange(QStringLiteral("Schedule.ScheduleDate"), QStringLiteral(":from"), QStringLiteral(":to"))),
               {{":from", reports::DateArg(dateFrom)}, {":to", reports::DateArg(dateTo)}})
        .tail(QStringLiteral("GROUP BY %1, Orders.ID, Orders.ShipTo, Orders.ShipToCity, Orders.ShipToState, Orders.ShipToZip,"
                             " Orders.ShipMethod, ScheduleItems.ScheduleDate, Orders.ShipDate, ShipLoad.ID, ShipLoad.ShipDate,"
                             " ShipLoad.ShipTime, Orders.OrderNumber, Orders.ShipToPhone1, Orders.Memo, ScheduleItems.LineName"
                             " ORDER BY ScheduleItems.ScheduleDate, Orders.ID, ShipLoad.ShipDate NULLS FIRST, ShipLoad.ID NULLS FIRST")
                  .arg(ack))
        .rows();
}

// The trailing bool is unnamed and ignored; the run keeps shippingRun's default preview setting.
void ShowShipmentPlanningReport(Db& db, const QString& DateFrom, const QString& DateTo, bool)
{
    RunDocument(db, shippingRun("crptShipmentPlanningReport"), [&](Db& d) { return ShipmentPlanningRows(d, DateFrom, DateTo); });
}

// Lists dock appointments (ShipLoad rows) with a ship date in range whose order is not fully
// shipped, split by cs into customer-service or other orders. The status test also drops ShipLoad
// rows without a matching order, since a null status fails the comparison.
Table UnshippedLoadsRows(Db& db, const QString& dateFrom, const QString& dateTo, bool cs)
{
    // SI keeps only the latest non-stock schedule item for each order line. rk 1 goes to the
    // newest ScheduleDate, with null dates last, then to the highest ID. A line scheduled twice
    // therefore counts once in both MAX(SI.ScheduleDate) and allRun. Lines is joined again on
    // SI.LineID for allRun's line-name test.
    return reports::ReportQuery(
               db,
               QStringLiteral(
                   "SELECT ShipLoad.ID AS ShipLoadID, ShipLoad.ShipDate AS ShipLoadDate, ShipLoad.ShipTime AS ShipLoadShipTime,"
                   " ShipLoad.Status AS ShipLoadStatus, Orders.ID AS OrderID, COALESCE(Orders.OrderNumber, '') AS OrderNumber,"
                   " Customer.Name AS CustomerName, SUM(OrderItems.Quantity) AS TotalPieces, Orders.OrderDate, Orders.ShipDate,"
                   " Orders.Status, MAX(SI.ScheduleDate) AS SchedDate, Orders.AppStatus, Orders.RequestedShipDate,"
                   " COALESCE(Orders.ShipMethod, '') AS ShipMethod, %1, %2"
                   " FROM ShipLoad LEFT JOIN Orders ON ShipLoad.OrderID = Orders.ID"
                   " LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID"
                   " LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                   " LEFT JOIN (SELECT s.* FROM (SELECT SI.ID, SI.OrderID, SI.OrderRow, Schedule.ScheduleDate, SI.Qty, SI.LineID,"
                   " Lines.Name AS LineName, SI.LineOrder, SI.QtyScanned, SI.QtyCut, SI.PillowNoCut,"
                   " ROW_NUMBER() OVER (PARTITION BY SI.OrderID, SI.OrderRow ORDER BY Schedule.ScheduleDate DESC NULLS LAST, SI.ID DESC) AS rk"
                   " FROM ScheduleItems SI LEFT JOIN Schedule ON SI.SchedID = Schedule.ID LEFT JOIN Lines ON SI.LineID = Lines.ID"
                   " WHERE Lines.Name NOT LIKE '%Stock%') s WHERE COALESCE(s.OrderID, 0) <> 0 AND s.rk = 1) SI"
                   " ON OrderItems.OrderID = SI.OrderID AND OrderItems.Row = SI.OrderRow"
                   " LEFT JOIN Lines ON SI.LineID = Lines.ID"
                   " LEFT JOIN ShipLoadNotes ON Orders.ID = ShipLoadNotes.OrderID")
                   .arg(allRun(QStringLiteral("SI")), QString::fromLatin1(kNotesColumns)))
        .where(QStringLiteral("ShipLoad.ShipDate >= :from AND ShipLoad.ShipDate <= :to AND Orders.Status <> 'Fully Shipped' AND ")
                   + customerService(cs),
               {{":from", reports::DateArg(dateFrom)}, {":to", reports::DateArg(dateTo)}})
        .tail(QStringLiteral("GROUP BY ShipLoad.ID, ShipLoad.ShipDate, ShipLoad.ShipTime, ShipLoad.Status, %1"
                             " ORDER BY ShipLoad.ShipDate, ShipLoad.ShipTime NULLS FIRST, Customer.Name NULLS FIRST,"
                             " Orders.OrderNumber NULLS FIRST, Orders.ID")
                  .arg(QString::fromLatin1(kOrderGroup)))
        .rows();
}

void ShowShipLoadUnshippedLoadsReport(Db& db, const QString& DateFrom, const QString& DateTo, bool CustomerService, bool Preview)
{
    ReportRun run = shippingRun("crptShipLoadUnshippedLoadsReport", Preview);
    run.texts = {{"txtDateFrom", DateFrom}, {"txtDateTo", DateTo}};
    // Stays alive while the report is built and, with Preview, delivered.
    Busy busy;
    auto report = reports::BuildReport(db, run, [&](Db& d) { return UnshippedLoadsRows(d, DateFrom, DateTo, CustomerService); });
    // Without a preview the report is built and nothing is shown.
    if (Preview)
        Deliver(report, run.output);
}

// Lists orders with no dock appointment, filtered by status and by cs. For customer-service orders
// the date range applies to the order date. For other orders, the order must have a schedule item
// and its latest schedule date must fall in the range; that date also sets the sort.
Table UnscheduledOrdersRows(Db& db, const QString& dateFrom, const QString& dateTo, const QString& statusList, bool cs)
{
    reports::ReportQuery q(
        db, QStringLiteral(
                "SELECT Orders.ID, COALESCE(Orders.OrderNumber, '') AS OrderNumber, Customer.Name AS CustomerName,"
                " SUM(OrderItems.Quantity) AS TotalPieces, Orders.OrderDate, Orders.ShipDate, Orders.Status,"
                " MAX(Schedule.ScheduleDate) AS SchedDate, Orders.AppStatus, Orders.RequestedShipDate,"
                " COALESCE(Orders.ShipMethod, '') AS ShipMethod, %1, %2"
                " FROM Orders LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID"
                " LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                " LEFT JOIN ScheduleItems ON OrderItems.OrderID = ScheduleItems.OrderID AND OrderItems.Row = ScheduleItems.OrderRow"
                " LEFT JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID"
                " LEFT JOIN Lines ON ScheduleItems.LineID = Lines.ID"
                " LEFT JOIN ShipLoadNotes ON Orders.ID = ShipLoadNotes.OrderID")
                .arg(allRun(QStringLiteral("ScheduleItems")), QString::fromLatin1(kNotesColumns)));
    // The range is bound with the second where call, yet only the HAVING clause added by tail
    // below reads it.
    const Params range = {{":from", reports::DateArg(dateFrom)}, {":to", reports::DateArg(dateTo)}};
    // Only non-customer-service orders must already have a schedule item.
    if (!cs)
        q.where(QStringLiteral("EXISTS (SELECT 1 FROM ScheduleItems S WHERE S.OrderID = Orders.ID)"));
    // An order with a dock appointment is never listed (a ShipLoad row
    // without an order does not hide the others).
    q.where(QStringLiteral("NOT EXISTS (SELECT 1 FROM ShipLoad WHERE ShipLoad.OrderID = Orders.ID) AND ") + customerService(cs), range);
    q.textList(statusList.isEmpty() ? QStringLiteral("''") : statusList, QStringLiteral("Orders.Status"));
    const QString group = QStringLiteral("GROUP BY ") + QString::fromLatin1(kOrderGroup);
    // HAVING can test Orders.OrderDate because kOrderGroup includes it. The other branch filters
    // and sorts on the aggregated latest schedule date instead.
    if (cs)
        q.tail(group + QStringLiteral(" HAVING Orders.OrderDate BETWEEN :from AND :to"
                                      " ORDER BY Orders.RequestedShipDate NULLS FIRST, Customer.Name NULLS FIRST,"
                                      " Orders.OrderNumber NULLS FIRST, Orders.ID"));
    else
        q.tail(group + QStringLiteral(" HAVING MAX(Schedule.ScheduleDate) BETWEEN :from AND :to"
                                      " ORDER BY MAX(Schedule.ScheduleDate), Orders.RequestedShipDate NULLS FIRST,"
                                      " Customer.Name NULLS FIRST, Orders.OrderNumber NULLS FIRST, Orders.ID"));
    return q.rows();
}

// Follows the same build-then-deliver flow as the unshipped-loads report: without Preview the
// report is built but not delivered.
void ShowShipLoadUnscheduledOrdersReport(Db& db, const QString& DateFrom, const QString& DateTo, const QString& StatusList,
                                         bool CustomerService, bool Preview)
{
    ReportRun run = shippingRun("crptShipLoadUnscheduledOrdersReport", Preview);
    run.texts = {{"txtDateFrom", DateFrom}, {"txtDateTo", DateTo}};
    Busy busy;
    auto report = reports::BuildReport(
        db, run, [&](Db& d) { return UnscheduledOrdersRows(d, DateFrom, DateTo, StatusList, CustomerService); });
    if (Preview)
        Deliver(report, run.output);
}

namespace {
// Invoices with an amount not yet handed to the outside accounting systems.
const char* const kOnYard =
    "COALESCE(Invoice.QBID, '') = '' AND COALESCE(Invoice.TavrinReady, 0) = 0 AND COALESCE(Invoice.TavrinExport, 0) = 0"
    " AND COALESCE(Invoice.Total, 0) <> 0";
} // namespace

// Lists invoices still on the yard, as defined by kOnYard, with shipment, customer and BOL
// details. The oldest invoice, by NumberOfDays, comes first.
Table LoadedOnYardRows(Db& db)
{
    // Days from the invoice date to :now, which is bound from Clock::serverNow. The same
    // expression is reused in the ORDER BY.
    const QString days = db.dialect().dayDiff(QStringLiteral("Invoice.InvoiceDate"), QStringLiteral(":now"));
    // BOLDetail is reduced to distinct undeleted (shipment, order, BOL) triples. An invoice
    // therefore repeats once per BOL of its shipment and order, and appears once with a null BOLID
    // when there is none.
    return reports::ReportQuery(
               db, QStringLiteral(
                       "SELECT Customer.Name AS CustomerName, Customer.InvoiceEmail, Invoice.ID AS InvoiceID, Invoice.InvoiceDate,"
                       " Invoice.ShipmentID, Invoice.OrderID, Invoice.MemoField, Shipment.ShipMethod, Shipment.FOB, Shipment.ShipTo,"
                       " Shipment.ShipToAddress1, Shipment.ShipToAddress2, Shipment.ShipToCity, Shipment.ShipToState,"
                       " Shipment.ShipToZip, Shipment.Memo, Shipment.TrailerNumber, Shipment.SealNumber,"
                       " COALESCE(Orders.FreightBilling, '') AS FreightBilling, %1 AS NumberOfDays, Location.Name AS LocationName,"
                       " BOLDetail.BOLID"
                       " FROM Invoice LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID"
                       " LEFT JOIN Orders ON Invoice.OrderID = Orders.ID"
                       " LEFT JOIN Shipment ON Invoice.ShipmentID = Shipment.ID"
                       " LEFT JOIN Location ON Shipment.LocationID = Location.ID"
                       " LEFT JOIN (SELECT DISTINCT ShipmentID, OrderID, BOLID FROM BOLDetail WHERE COALESCE(Deleted, 0) = 0) BOLDetail"
                       " ON Shipment.ID = BOLDetail.ShipmentID AND Shipment.OrderID = BOLDetail.OrderID")
                       .arg(days))
        .where(QString::fromLatin1(kOnYard), {{":now", Clock::serverNow(db)}})
        .tail(QStringLiteral("ORDER BY %1 DESC NULLS LAST, Customer.Name NULLS FIRST, Invoice.ID, BOLDetail.BOLID NULLS FIRST").arg(days))
        .rows();
}

// Distinct shipment and scanning-computer pairs for the scanner subreport. Only units with ID
// above 1000000 and a recorded computer name count, and only for shipments of on-yard invoices.
Table LoadedOnYardScannerRows(Db& db)
{
    // Only the shipments the report lists: the same pairs as over every
    // unit, without reading them all.
    return reports::ReportQuery(
               db, QStringLiteral("SELECT DISTINCT ItemSN.ShipmentID, ScanData_Shipper.ComputerName FROM ItemSN"
                                  " LEFT JOIN ScanData_Shipper ON ItemSN.ID = ScanData_Shipper.SN"))
        .where(QStringLiteral("ItemSN.ID > 1000000 AND COALESCE(ScanData_Shipper.ComputerName, '') <> ''"
                              " AND ItemSN.ShipmentID IN (SELECT Invoice.ShipmentID FROM Invoice WHERE ")
               + kOnYard + QStringLiteral(")"))
        .tail(QStringLiteral("ORDER BY ItemSN.ShipmentID, ScanData_Shipper.ComputerName"))
        .rows();
}

// Neither lambda captures anything, since neither query takes an argument.
void ShowLoadedOnYardReport(Db& db)
{
    ReportRun run = shippingRun("crptLoadedOnYardReport");
    run.subreport = QStringLiteral("ScannerSubreport");
    run.subreportRows = [](Db& d) { return LoadedOnYardScannerRows(d); };
    RunDocument(db, run, [](Db& d) { return LoadedOnYardRows(d); });
}

// For each shipped order, computes business days from its start to its latest ship date, for ship
// dates in range. Void and customer-service orders are excluded. customerId is applied to
// Orders.CustomerID through id().
Table ShipmentDaysRows(Db& db, const QString& customerId, const QString& dateFrom, const QString& dateTo)
{
    const Dialect& d = db.dialect();
    // The start is the order's latest schedule date, or its order date when it was never
    // scheduled.
    const QString start = QStringLiteral("COALESCE(Sched.ScheduleDate, Orders.OrderDate)");
    const QString ship = QStringLiteral("Shipment.ShipDate");
    // TotalBusinessDays subtracts two days per week counted by weekDiff from the day count, e.g.
    // dayDiff 9 and weekDiff 1 give 7. Both subqueries collapse to one row per order, so each
    // order appears once.
    return reports::ReportQuery(
               db, QStringLiteral(
                       "SELECT Customer.Name AS CustomerName, Orders.ID AS OrderID, COALESCE(Orders.OrderNumber, '') AS OrderNumber,"
                       " Orders.OrderDate, Orders.RequestedShipDate, %1 AS ScheduleDate, Shipment.ShipDate,"
                       " %2 - %3 * 2 AS TotalBusinessDays"
                       " FROM Orders LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                       " LEFT JOIN (SELECT ScheduleItems.OrderID, MAX(Schedule.ScheduleDate) AS ScheduleDate FROM Schedule"
                       " LEFT JOIN ScheduleItems ON Schedule.ID = ScheduleItems.SchedID GROUP BY ScheduleItems.OrderID) Sched"
                       " ON Orders.ID = Sched.OrderID"
                       " LEFT JOIN (SELECT OrderID, MAX(ShipDate) AS ShipDate FROM Shipment GROUP BY OrderID) Shipment"
                       " ON Orders.ID = Shipment.OrderID")
                       .arg(start, d.dayDiff(start, ship), d.weekDiff(start, ship)))
        .where(QStringLiteral("Shipment.ShipDate BETWEEN :from AND :to AND Orders.Status <> 'Void' AND NOT ")
                   + kHoldsNonInventory,
               {{":from", reports::DateArg(dateFrom)}, {":to", reports::DateArg(dateTo)}})
        .id(customerId, QStringLiteral("Orders.CustomerID"))
        .tail(QStringLiteral("ORDER BY Customer.Name NULLS FIRST, Orders.OrderNumber NULLS FIRST, Orders.ID"))
        .rows();
}

void ShowShipmentDaysReport(Db& db, const QString& CustomerID, const QString& DateFrom, const QString& DateTo)
{
    RunDocument(db, shippingRun("crptShipmentDaysReport"),
                [&](Db& d) { return ShipmentDaysRows(d, CustomerID, DateFrom, DateTo); });
}

// Lists ship scans logged against one order, each with its shipment and the names of the scanned
// unit. The order id and shipment id are parsed out of the scan notes text.
Table ShipScanDataRows(Db& db, const QString& orderId)
{
    const Dialect& d = db.dialect();
    // Bound as :id both inside the Scans subquery and in the outer where.
    const qint64 id = DocumentId(orderId);
    // The scan notes read "Shipment ID: <shipment> Order ID: <order>".
    const QString notes = QStringLiteral("ScanNotes");
    // Position of "Order ID:" in the notes. The subquery keeps only notes where this position is
    // above 0.
    const QString at = d.charIndex(QStringLiteral("'Order ID:'"), notes);
    // The order text starts 10 characters after that position, past "Order ID:" and a space. With
    // 1-based positions, "Shipment ID: 57 Order ID: 903" has at = 17, so the substring starts at
    // 27 and yields "903" after trim. Its length, len − at = 12, only needs to reach the end of
    // the string.
    const QString orderText = QStringLiteral("trim(%1)").arg(d.substring(notes, at + QStringLiteral(" + 10"), d.len(notes) + QStringLiteral(" - ") + at));
    // The shipment text runs from position 13 for at − 14 characters; in the same example that is
    // 3 characters, " 57", trimmed to "57". ShipmentID is set only when at > 13, which leaves room
    // for an id.
    const QString shipmentText = QStringLiteral("trim(%1)").arg(d.substring(notes, QStringLiteral("13"), at + QStringLiteral(" - 14")));
    // SerialNumber drops every "SN" and "." from the scan data, e.g. "SN1234." becomes "1234",
    // before textToId turns it into the ItemSN key. Orders drive the join, so an order with no
    // matching scans still yields one row with null scan columns.
    return reports::ReportQuery(
               db, QStringLiteral(
                       "SELECT Orders.ID AS OrderID, Scans.ID AS ScanID, Scans.ScanDate, Scans.SerialNumber, Scans.ShipmentID,"
                       " Shipment.ShipDate, Shipment.EnteredBy, Shipment.EnteredDate, ItemSN.StyleName, ItemSN.BodyFabricName,"
                       " ItemSN.PillowFabricName, ItemSN.MiscName"
                       " FROM Orders LEFT JOIN (SELECT ID, ScanDate, REPLACE(REPLACE(ScanData, 'SN', ''), '.', '') AS SerialNumber,"
                       " %1 AS OrderID, CASE WHEN %3 > 13 THEN %2 END AS ShipmentID"
                       " FROM ShipScanLog WHERE ScanNotes LIKE 'Shipment ID:%' AND %3 > 0 AND %1 = :id) Scans"
                       " ON Orders.ID = Scans.OrderID"
                       " LEFT JOIN Shipment ON Shipment.ID = %4"
                       " LEFT JOIN ItemSN ON ItemSN.ID = %5")
                       .arg(d.textToId(orderText), shipmentText, at, d.textToId(QStringLiteral("Scans.ShipmentID")),
                            d.textToId(QStringLiteral("Scans.SerialNumber"))))
        .where(QStringLiteral("Orders.ID = :id"), {{":id", id}})
        .tail(QStringLiteral("ORDER BY Scans.ScanDate NULLS FIRST, Scans.ID"))
        .rows();
}

void ShowShipScanDataReport(Db& db, const QString& OrderID)
{
    RunDocument(db, shippingRun("crptShipScanDataReport"), [&](Db& d) { return ShipScanDataRows(d, OrderID); });
}

} // namespace oe::documents

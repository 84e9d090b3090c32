/*
 * Builds the sales and order reports: invoice line detail, shipped quantities by style or SKU,
 * weekly and monthly totals, order summaries, weekly order dollars per customer, and yearly SKU
 * and style-group charts. Each report has a Rows function and a Show function. The Rows function
 * assembles a ReportQuery from SQL text, adds conditions with bound parameters, and returns a
 * Table. The Show function fills a ReportRun with the definition name, header kind, texts, hidden
 * sections and subreport, then passes it to RunReport with a callable that produces the rows.
 * Several reports share anonymous-namespace builders, such as the shipped-lines query, the weekly
 * grouping and the yearly order lines. The registration function at the end binds each definition
 * name to a callable with fixed arguments.
 */
#include "reports/ItemSalesReports.h"

#include "reports/LineLookups.h"

namespace oe::reports {

using report::CompanyHeader;

Table SalesDetailRows(Db& db, const QString& dateFrom, const QString& dateTo, bool hideCS)
{
    // The dialect provides the date and week SQL, so the same text-building code serves each
    // database the Db is connected to.
    const Dialect& d = db.dialect();
    // The range text is reused inside the schedule subquery of the FROM clause, so both places
    // carry the same :from and :to placeholders that the where below binds.
    const QString range = d.dayRange(QStringLiteral("Invoice.InvoiceDate"), QStringLiteral(":from"), QStringLiteral(":to"));
    ReportQuery q(
        db,
        QStringLiteral(
            "SELECT COALESCE(Customer.CustomerGroupField, '') AS CustomerGroupName, Customer.Name AS CustomerName,"
            " Shipment.ShipTo, Shipment.ShipToAddress1, Shipment.ShipToAddress2, Shipment.ShipToCity, Shipment.ShipToState,"
            " Shipment.ShipToZip, Invoice.ID AS InvoiceNumber, Invoice.InvoiceDate, Invoice.OrderID, Invoice.ShipmentID,"
            " OrderItems.Row, OrderItems.ItemID, OrderItems.ItemName, OrderItems.ItemDescription, OrderItems.Size1 AS BodyFabric,"
            " OrderItems.Size2 AS PillowFabirc, OrderItems.Color AS Misc, ItemCategory.Name AS CategoryName,"
            " ShipmentItems.Qty, OrderItems.PriceEach, ShipmentItems.Qty * OrderItems.PriceEach AS PriceExt,"
            " COALESCE(Customer.FurnitureFirst, 0) AS FurnitureFirst, COALESCE(Customer.AMI, 0) AS AMI,"
            " COALESCE(Customer.TRIB, 0) AS TRIB, COALESCE(Collection.Name, '') AS CollectionName,"
            " Item.Name || COALESCE(OrderItems.Size1, '') AS SKU, ItemDetail.BinLocation AS Pattern,"
            " OrderItems.Size1 AS CCContents, ")
            + ScheduleNumberSql(d, QStringLiteral("LastSched.ScheduleDate"))
            + QStringLiteral(
                " AS ScheduleNumber, \"User\".Name AS SalesRepName, Customer.DateOfFirstSale, Customer.ID AS CustomerID,"
                " Customer.ZORLID AS CustomerZORLID"
                " FROM Invoice LEFT JOIN OrderItems ON Invoice.OrderID = OrderItems.OrderID"
                " LEFT JOIN ShipmentItems ON OrderItems.OrderID = ShipmentItems.OrderID AND OrderItems.Row = ShipmentItems.Row"
                " AND ShipmentItems.ShipmentID = Invoice.ShipmentID"
                " LEFT JOIN Shipment ON ShipmentItems.ShipmentID = Shipment.ID"
                " LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID"
                " LEFT JOIN Item ON OrderItems.ItemID = Item.ID"
                " LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"
                " LEFT JOIN ItemDetail ON OrderItems.ItemID = ItemDetail.ItemID AND OrderItems.Size1ID = ItemDetail.Size1ID"
                " AND OrderItems.Size2ID = ItemDetail.Size2ID AND OrderItems.ColorID = ItemDetail.ColorID"
                " LEFT JOIN ")
            + CollectionOfSku() + QStringLiteral(" LEFT JOIN ")
            // The schedules of the lines of the range's invoices only.
            + LatestScheduleDate(QStringLiteral("ScheduleItems.OrderID IN (SELECT Invoice.OrderID FROM Invoice WHERE ") + range
                                 + QStringLiteral(")"))
            + QStringLiteral(" LEFT JOIN Orders ON Invoice.OrderID = Orders.ID"
                             " LEFT JOIN \"User\" ON Orders.SalesRepID = \"User\".ID"));
    // The range limits invoices by date. Every other table is left-joined, so an invoice whose
    // order has no lines still yields one row with null line columns.
    q.where(range, {{QStringLiteral(":from"), DateArg(dateFrom)}, {QStringLiteral(":to"), DateArg(dateTo)}});
    // COALESCE turns a missing order into 0 before NOT IN. A null would make NOT IN unknown and
    // drop the row, whereas 0 keeps it unless 0 is in the customer-service list.
    if (hideCS)
        q.where(QStringLiteral("COALESCE(Orders.ID, 0) NOT IN (") + CustomerServiceOrders()
                + QStringLiteral(")"));
    // NULLS FIRST puts customers without a name and invoice rows without a line ahead of the
    // others in their group.
    return q.tail(QStringLiteral("ORDER BY COALESCE(Customer.CustomerGroupField, ''), Customer.Name NULLS FIRST,"
                                 " Invoice.InvoiceDate, Invoice.ID, OrderItems.Row NULLS FIRST"))
        .rows();
}

void ShowSalesDetailReport(Db& db, const QString& dateFrom, const QString& dateTo, bool hideCS)
{
    ReportRun run;
    run.definition = QStringLiteral("crptSalesDetailReport");
    // This report takes no company header and no texts; it relies only on the rows.
    run.header = CompanyHeader::None;
    RunReport(db, run, [&](Db& d) { return SalesDetailRows(d, dateFrom, dateTo, hideCS); });
}

namespace {

// The shipped lines of the invoices of the range: the query both sales-by-
// item reports share, with the style, location and customer-service
// filters.
ReportQuery shippedLines(Db& db, const QString& columns, const QString& joins, const QString& itemId,
                         const QString& locationId, const QString& dateFrom, const QString& dateTo, bool excludeCS)
{
    // ShipmentItems joins OrderItems by order and row alone. The where below ties it to the
    // invoice's own shipment.
    ReportQuery q(db, QStringLiteral("SELECT ") + columns
                          + QStringLiteral(" FROM Invoice LEFT JOIN Orders ON Invoice.OrderID = Orders.ID"
                                           " LEFT JOIN OrderItems ON OrderItems.OrderID = Orders.ID"
                                           " LEFT JOIN ShipmentItems ON ShipmentItems.OrderID = OrderItems.OrderID"
                                           " AND ShipmentItems.Row = OrderItems.Row"
                                           " LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID"
                                           " LEFT JOIN Shipment ON ShipmentItems.ShipmentID = Shipment.ID")
                          + joins);
    // The shipment-ID test in the last condition rejects rows without a matching shipment line, so
    // the left joins to ShipmentItems act as inner joins here. Lines shipped with a quantity of
    // zero or null are dropped as well.
    q.id(itemId, QStringLiteral("ShipmentItems.ItemID"))
        .where(db.dialect().dayRange(QStringLiteral("Invoice.InvoiceDate"), QStringLiteral(":from"), QStringLiteral(":to")),
               {{QStringLiteral(":from"), DateArg(dateFrom)}, {QStringLiteral(":to"), DateArg(dateTo)}})
        .id(locationId, QStringLiteral("Shipment.LocationID"))
        .where(QStringLiteral("ShipmentItems.ShipmentID = Invoice.ShipmentID AND COALESCE(ShipmentItems.Qty, 0) <> 0"));
    if (excludeCS)
        q.where(QStringLiteral("COALESCE(Orders.ID, 0) NOT IN (") + CustomerServiceOrders()
                + QStringLiteral(")"));
    return q;
}

// PriceExt is shipped quantity times the order line's unit price, so a partly shipped line shows
// only the shipped value. CostExt is taken from the order line as stored.
const char* const kShippedColumns =
    "Customer.Name AS CustomerName, ShipmentItems.ItemID, ShipmentItems.ItemName, OrderItems.ItemDescription,"
    " ShipmentItems.Qty AS QtyShipped, OrderItems.CostEach, OrderItems.CostExt, OrderItems.PriceEach,"
    " COALESCE(ShipmentItems.Qty, 0) * OrderItems.PriceEach AS PriceExt, Invoice.ID, Invoice.InvoiceDate,"
    " Invoice.OrderID AS \"Order\", Invoice.ShipmentID";

// The four-line header and the from/to texts are shared by the by-item, by-item-only,
// order-summary and month reports.
ReportRun salesByItemRun(const char* definition, const QString& dateFrom, const QString& dateTo)
{
    ReportRun run;
    run.definition = QString::fromLatin1(definition);
    run.header = CompanyHeader::FourLine;
    run.texts = {{QStringLiteral("txtDateFrom"), dateFrom}, {QStringLiteral("txtDateTo"), dateTo}};
    return run;
}

} // namespace

// These are the section names that ShowSalesByItemOnlyReport suppresses together when details are
// not shown.
const char* const SalesByItemOnlyDetails[3] = {"DetailLine", "DetailInvoice", "DetailCost"};

Table SalesByItemRows(Db& db, const QString& itemId, const QString& locationId, const QString& dateFrom,
                      const QString& dateTo, bool excludeCS)
{
    // SalesByItemRows adds the fabric and trailer columns to the shared shipped-line columns and
    // needs no extra joins, hence the empty joins argument.
    return shippedLines(db,
                        QString::fromLatin1(kShippedColumns)
                            + QStringLiteral(", OrderItems.Size1 AS BodyFabric, OrderItems.Size2 AS PillowFabric,"
                                             " OrderItems.Color AS Misc, Shipment.TrailerNumber"),
                        {}, itemId, locationId, dateFrom, dateTo, excludeCS)
        .tail(QStringLiteral("ORDER BY ShipmentItems.ItemName NULLS FIRST, Invoice.InvoiceDate, Invoice.ID, OrderItems.Row"))
        .rows();
}

void ShowSalesByItemReport(Db& db, const QString& itemId, const QString& locationId, const QString& dateFrom,
                           const QString& dateTo, bool excludeCS)
{
    RunReport(db, salesByItemRun("crptSalesByItem", dateFrom, dateTo),
              [&](Db& d) { return SalesByItemRows(d, itemId, locationId, dateFrom, dateTo, excludeCS); });
}

Table SalesByItemOnlyRows(Db& db, const QString& itemId, const QString& locationId, const QString& categoryId,
                          const QString& dateFrom, const QString& dateTo, bool excludeCS, bool excludeHeld)
{
    // GroupField joins the SKU parts with ||. Under standard SQL, a null size or color makes the
    // whole GroupField null. For example, "Sofa", "Blue", "Red" and "Plain" give "Sofa -
    // Blue/Red/Plain".
    ReportQuery q = shippedLines(
        db,
        QStringLiteral("ShipmentItems.ItemName || ' - ' || ShipmentItems.Size1 || '/' || ShipmentItems.Size2 || '/'"
                       " || ShipmentItems.Color AS GroupField, ")
            + QString::fromLatin1(kShippedColumns)
            + QStringLiteral(", ShipmentItems.Size1, ShipmentItems.Size2, ShipmentItems.Color,"
                             " (SELECT ItemCategory.Name FROM Item Style JOIN ItemCategory ON Style.CategoryID = ItemCategory.ID"
                             " WHERE Style.ID = OrderItems.ItemID) AS CategoryName, Item.Seats"),
        QStringLiteral(" LEFT JOIN Item ON ShipmentItems.ItemID = Item.ID"), itemId, locationId, dateFrom, dateTo, excludeCS);
    // The category filter uses the Item row joined on the shipped style, while the CategoryName
    // column is looked up by the ordered style through the alias Style. The alias keeps that
    // subquery apart from the joined Item.
    q.id(categoryId, QStringLiteral("Item.CategoryID"));
    // A null Held value counts as not held.
    if (excludeHeld)
        q.where(QStringLiteral("COALESCE(Shipment.Held, 0) = 0"));
    return q
        .tail(QStringLiteral("ORDER BY ShipmentItems.ItemName NULLS FIRST, ShipmentItems.Size1 NULLS FIRST,"
                             " ShipmentItems.Size2 NULLS FIRST, ShipmentItems.Color NULLS FIRST, Invoice.InvoiceDate,"
                             " Invoice.ID, OrderItems.Row"))
        .rows();
}

// The fifth argument is taken and not used.
void ShowSalesByItemOnlyReport(Db& db, const QString& itemId, const QString& locationId, const QString& categoryId,
                               const QString&, const QString& dateFrom, const QString& dateTo, bool showDetails,
                               bool excludeCS, bool excludeHeld)
{
    ReportRun run = salesByItemRun("crptSalesByItemOnly", dateFrom, dateTo);
    // One suppression entry is added per detail section, each set to !showDetails. With
    // showDetails false, all three sections are hidden.
    for (const char* section : SalesByItemOnlyDetails)
        run.suppressed.push_back({QString::fromLatin1(section), !showDetails});
    RunReport(db, run, [&](Db& d) {
        return SalesByItemOnlyRows(d, itemId, locationId, categoryId, dateFrom, dateTo, excludeCS, excludeHeld);
    });
}

// Turns a year text into its first and last day. Calendar years run from January 1 to December 31;
// fiscal years run from July 1 to June 30 of the next year. For example, "2023" with fiscalYear
// gives 7/1/2023 to 6/30/2024.
std::pair<QDate, QDate> ReportYear(const QString& year, bool fiscalYear)
{
    bool ok = false;
    // Surrounding blanks are removed. Any text toInt cannot read whole, such as "20x3", fails ok.
    const int y = year.trimmed().toInt(&ok);
    // The upper bound 9998 keeps y + 1 within four digits for the fiscal end date.
    if (!ok || y < 1 || y > 9998)
        throw Failure(QStringLiteral("\"%1\" is not a year.").arg(year));
    if (fiscalYear)
        return {QDate(y, 7, 1), QDate(y + 1, 6, 30)};
    return {QDate(y, 1, 1), QDate(y, 12, 31)};
}

namespace {

// This text, passed as the group, is treated as no group filter.
const char* const kAllGroups = "**All Groups**";

// Pieces and dollars per week of `date` over the year, with the group
// filter through `customer` (the customer's ID column).
Table byWeek(Db& db, const QString& columns, const QString& from, const QString& date, const QString& customer,
             const QString& year, const QString& group, bool fiscalYear, const QStringList& conditions)
{
    // The week expression, date range and group test all come from the shared builder, so the
    // weekly sales and weekly orders reports differ only in their columns, source tables and extra
    // conditions.
    const Dialect& d = db.dialect();
    const auto [first, last] = ReportYear(year, fiscalYear);
    const QString week = d.weekOfYear(date);
    // byGroup is false when NoFilter judges the group to be no filter, with the all-groups text
    // given as one such value.
    const bool byGroup = !NoFilter(group, {QString::fromLatin1(kAllGroups)});
    // The Customer join is added only when a group is chosen, because only the group condition
    // reads Customer.
    ReportQuery q(db, QStringLiteral("SELECT ") + week + QStringLiteral(" AS TheWeek, ") + columns + QStringLiteral(" FROM ") + from
                          + (byGroup ? QStringLiteral(" LEFT JOIN Customer ON ") + customer + QStringLiteral(" = Customer.ID")
                                     : QString()));
    // The year's bounds are bound as QDate values from ReportYear, so a bad year text throws
    // before any SQL is built.
    q.where(d.dayRange(date, QStringLiteral(":first"), QStringLiteral(":last")),
            {{QStringLiteral(":first"), first}, {QStringLiteral(":last"), last}});
    for (const QString& c : conditions)
        q.where(c);
    if (byGroup)
        q.where(QStringLiteral("Customer.CustomerGroupField = :grp"), {{QStringLiteral(":grp"), group}});
    // The week expression itself, not its alias, is repeated in GROUP BY and ORDER BY, giving one
    // row per week in week order.
    return q.tail(QStringLiteral("GROUP BY ") + week + QStringLiteral(" ORDER BY ") + week).rows();
}

ReportRun weekRun(const char* definition, const QString& year)
{
    ReportRun run;
    run.definition = QString::fromLatin1(definition);
    run.header = CompanyHeader::FourLine;
    run.texts = {{QStringLiteral("txtDateFrom"), year}};
    return run;
}

} // namespace

// The shipment date decides the week. Pieces are shipped quantities, and dollars are those
// quantities times the order line's unit price.
Table SalesByWeekRows(Db& db, const QString& year, const QString& customerGroup, bool fiscalYear)
{
    // A shipment without an order is left out with the customer-service
    // ones: NOT IN is not true of a null.
    return byWeek(db,
                  QStringLiteral("SUM(ShipmentItems.Qty) AS TotalPieces, SUM(ShipmentItems.Qty * OrderItems.PriceEach) AS TotalDollars"),
                  QStringLiteral("Shipment LEFT JOIN ShipmentItems ON Shipment.ID = ShipmentItems.ShipmentID"
                                 " LEFT JOIN OrderItems ON ShipmentItems.OrderID = OrderItems.OrderID"
                                 " AND ShipmentItems.Row = OrderItems.Row"),
                  QStringLiteral("Shipment.ShipDate"), QStringLiteral("Shipment.CustomerID"), year, customerGroup, fiscalYear,
                  {QStringLiteral("Shipment.OrderID NOT IN (") + CustomerServiceOrders() + QStringLiteral(")")});
}

// The order date decides the week. Void orders are left out, with a null status counted as not
// void. Customer-service orders are left out, and so are orders whose dialect weekday number is 1.
Table OrdersByWeekRows(Db& db, const QString& year, const QString& customerGroup, bool fiscalYear)
{
    return byWeek(db, QStringLiteral("SUM(OrderItems.Quantity) AS TotalPieces, SUM(OrderItems.PriceExt) AS TotalDollars"),
                  QStringLiteral("Orders LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID"), QStringLiteral("Orders.OrderDate"),
                  QStringLiteral("Orders.CustomerID"), year, customerGroup, fiscalYear,
                  {QStringLiteral("COALESCE(Orders.Status, '') <> 'Void'"),
                   QStringLiteral("Orders.ID NOT IN (") + CustomerServiceOrders() + QStringLiteral(")"),
                   db.dialect().weekday(QStringLiteral("Orders.OrderDate")) + QStringLiteral(" <> 1")});
}

void ShowSalesByWeekReport(Db& db, const QString& year, const QString& customerGroup, bool fiscalYear)
{
    RunReport(db, weekRun("crptSalesByWeekReport", year),
              [&](Db& d) { return SalesByWeekRows(d, year, customerGroup, fiscalYear); });
}

void ShowOrdersByWeekReport(Db& db, const QString& year, const QString& customerGroup, bool fiscalYear)
{
    RunReport(db, weekRun("crptOrdersByWeekReport", year),
              [&](Db& d) { return OrdersByWeekRows(d, year, customerGroup, fiscalYear); });
}

// With detail, the line columns and the OrderItems join give one row per order line, and the
// order's header totals repeat on each of its rows. Without detail, there is one row per order.
Table SalesOrderSummaryRows(Db& db, int openOnly, const QString& dateFrom, const QString& dateTo, bool detail)
{
    ReportQuery q(
        db,
        QStringLiteral("SELECT Orders.ID, Orders.OrderNumber, Orders.OrderDate, Orders.ShipDate, Orders.RequestedShipDate,"
                       " Orders.ETA, Customer.Name, Orders.BillToPhone1, Orders.BillToContact, Orders.Status, Orders.Memo,"
                       " Orders.ShipMethod, Orders.SalesType, \"User\".Name AS Rep, Orders.TotalCost, Orders.SubTotal AS Subtotal,"
                       " Orders.Freight, Orders.Miscellaneous, Orders.Tax, Orders.Total")
            + (detail ? QStringLiteral(", OrderItems.Row, OrderItems.ItemID, OrderItems.ItemName,"
                                       " OrderItems.Size1 || '|' || OrderItems.Size2 || '|' || OrderItems.Color AS Description,"
                                       " OrderItems.Quantity, OrderItems.Shipped, OrderItems.PriceEach, OrderItems.PriceExt,"
                                       " OrderItems.WeightEach, OrderItems.WeightExt, OrderItems.CubesEach, OrderItems.CubesExt")
                      : QString())
            + QStringLiteral(" FROM Orders LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                             " LEFT JOIN \"User\" ON Orders.SalesRepID = \"User\".ID")
            + (detail ? QStringLiteral(" LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID") : QString()));
    q.where(db.dialect().dayRange(QStringLiteral("Orders.RequestedShipDate"), QStringLiteral(":from"), QStringLiteral(":to")),
            {{QStringLiteral(":from"), DateArg(dateFrom)}, {QStringLiteral(":to"), DateArg(dateTo)}});
    // Only -1 limits the report to open and partly shipped orders. Any other value, including the
    // 0 the registration passes, applies no status filter.
    if (openOnly == -1)
        q.where(QStringLiteral("Orders.Status IN ('Open', 'Partially Shipped')"));
    return q
        .tail(QStringLiteral("ORDER BY Orders.RequestedShipDate, Customer.Name NULLS FIRST, Orders.ID")
              + (detail ? QStringLiteral(", OrderItems.Row NULLS FIRST") : QString()))
        .rows();
}

void ShowSalesOrderSummaryReport(Db& db, int openOnly, const QString& dateFrom, const QString& dateTo)
{
    RunReport(db, salesByItemRun("crptSalesOrderSummaryReport", dateFrom, dateTo),
              [&](Db& d) { return SalesOrderSummaryRows(d, openOnly, dateFrom, dateTo, false); });
}

void ShowSalesOrderSummaryDetailReport(Db& db, int openOnly, const QString& dateFrom, const QString& dateTo)
{
    RunReport(db, salesByItemRun("crptSalesOrderSummaryReportDetail", dateFrom, dateTo),
              [&](Db& d) { return SalesOrderSummaryRows(d, openOnly, dateFrom, dateTo, true); });
}

// Lists the yyyy-MM label of each calendar month from the month of `from` to the month of `to`.
// For example, 1/15/2000 to 3/2/2000 gives 2000-01, 2000-02, 2000-03. When from is after to, the
// list is empty.
QStringList MonthsOf(const QDate& from, const QDate& to)
{
    QStringList months;
    if (from > to)
        return months;
    // Starting on the first of from's month means the month of `to` is reached even when to's day
    // is earlier than from's.
    for (QDate m(from.year(), from.month(), 1); m <= to; m = m.addMonths(1))
        months << m.toString(QStringLiteral("yyyy-MM"));
    return months;
}

Table SalesByItemMonthRows(Db& db, const QString& itemIdList, const QString& locationName, const QDate& from,
                           const QDate& to)
{
    const QStringList months = MonthsOf(from, to);
    // The query always returns MonthColumns month columns, so a longer range cannot be shown and
    // fails here before any SQL runs.
    if (months.size() > MonthColumns)
        throw Failure(QStringLiteral("The report shows at most %1 months.").arg(MonthColumns));
    const Dialect& d = db.dialect();
    // The item IDs go in as one list parameter that inList expands. The location is matched by its
    // name, not by its ID.
    Params p = {{QStringLiteral(":loc"), locationName},
                {QStringLiteral(":from"), from},
                {QStringLiteral(":to"), to},
                {QStringLiteral(":items"), QVariant::fromValue(SqlList::ids(IdListArg(itemIdList)))}};
    QStringList columns;
    for (int k = 1; k <= MonthColumns; ++k) {
        const QString name = QStringLiteral("Month%1").arg(k, 2, 10, QLatin1Char('0'));
        // Columns past the last month are NULL, so the column count and names stay the same for
        // any range.
        if (k > months.size()) {
            columns << QStringLiteral("NULL AS ") + name;
            continue;
        }
        // Month k runs from its first day up to, not including, the next month's first day. For
        // example, with from 1/15/2000 and k = 2, the bounds are 2/1/2000 and 3/1/2000.
        const QDate start = QDate(from.year(), from.month(), 1).addMonths(k - 1);
        const QString a = QStringLiteral(":m%1a").arg(k), b = QStringLiteral(":m%1b").arg(k);
        p.push_back({a, start});
        p.push_back({b, start.addMonths(1)});
        columns << QStringLiteral("SUM(CASE WHEN Shipment.ShipDate >= %1 AND Shipment.ShipDate < %2 THEN COALESCE(ShipmentItems.Qty, 0)"
                                  " ELSE 0 END) AS %3")
                       .arg(a, b, name);
    }
    // The overall day range also applies, so the first and last months count only the days inside
    // from..to. In the example above, January counts from the 15th on.
    return ReportQuery(db, QStringLiteral("SELECT Item.ID, Item.Name, ") + columns.join(QStringLiteral(", "))
                               + QStringLiteral(" FROM ShipmentItems JOIN Shipment ON ShipmentItems.ShipmentID = Shipment.ID"
                                                " JOIN Location ON Shipment.LocationID = Location.ID"
                                                " JOIN Item ON ShipmentItems.ItemID = Item.ID"))
        .where(QStringLiteral("Location.Name = :loc AND ") + d.dayRange(QStringLiteral("Shipment.ShipDate"), QStringLiteral(":from"), QStringLiteral(":to"))
                   + QStringLiteral(" AND ") + d.inList(QStringLiteral("ShipmentItems.ItemID"), QStringLiteral(":items")),
               p)
        .tail(QStringLiteral("GROUP BY Item.ID, Item.Name ORDER BY Item.Name NULLS FIRST, Item.ID"))
        .rows();
}

void ShowSalesByItemMonthReport(Db& db, const QString& itemIdList, const QString& locationName, const QDate& from,
                                const QDate& to)
{
    // The month report reuses the by-item run for its header and date texts, giving the dates as
    // text.
    ReportRun run = salesByItemRun("crptSalesByItemMonthReport", DateText(from), DateText(to));
    const QStringList months = MonthsOf(from, to);
    for (int k = MonthColumns; k >= 1; --k) {
        const QString n = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        // For each of MonthColumns slots, the field, total and caption are hidden when the range
        // has fewer months. Shown slots get their yyyy-MM label as the caption. For example, 3
        // months show slots 01 to 03.
        const bool shown = k <= months.size();
        for (const QString& e : {QStringLiteral("fldMonth"), QStringLiteral("fldMonthTotal"), QStringLiteral("txtMonth")})
            run.suppressed.push_back({e + n, !shown});
        if (shown)
            run.texts.push_back({QStringLiteral("txtMonth") + n, months[k - 1]});
    }
    RunReport(db, run, [&](Db& d) { return SalesByItemMonthRows(d, itemIdList, locationName, from, to); });
}

Table OrderCountByCustomerRows(Db& db, const QString& startDate, bool byGroup)
{
    // The start text becomes a QDate through DateArg. The 52 week bounds are then derived from it.
    const QDate start = DateArg(startDate);
    // Each week from the first moment of its first day up to, not including,
    // the first moment of the next week's: an order of any time of day on
    // a week's seventh day counts in that week.
    Params p = {{QStringLiteral(":start"), start}};
    QStringList weeks;
    // Week k uses :wk and :w(k+1). The loop binds :w1 once and then each :w(k+1), so :w1 to :w53
    // are each bound once. For example, start 1/2/2000 makes :w2 1/9/2000, and week 1 covers 1/2
    // through 1/8.
    for (int k = 1; k <= 52; ++k) {
        const QString a = QStringLiteral(":w%1").arg(k), b = QStringLiteral(":w%1").arg(k + 1);
        if (k == 1)
            p.push_back({a, start});
        p.push_back({b, start.addDays(7 * k)});
        // Each week column sums the order totals in dollars, with a null total counted as 0.
        weeks << QStringLiteral("SUM(CASE WHEN Orders.OrderDate >= %1 AND Orders.OrderDate < %2 THEN COALESCE(Orders.Total, 0)"
                                " ELSE 0 END) AS Week%3")
                     .arg(a, b)
                     .arg(k);
    }
    // With byGroup, the key is the customer's group, or its name when the group is null or empty.
    // For example, a group of '' or null gives the name, and 'West' gives 'West'.
    const QString key = byGroup ? QStringLiteral("CASE WHEN COALESCE(Customer.CustomerGroupField, Customer.Name) = '' THEN Customer.Name"
                                                 " ELSE COALESCE(Customer.CustomerGroupField, Customer.Name) END")
                                : QStringLiteral("Customer.Name");
    return ReportQuery(db, QStringLiteral("SELECT ") + key + QStringLiteral(" AS CustomerName, ") + weeks.join(QStringLiteral(", "))
                               + QStringLiteral(" FROM Orders LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"))
        .where(QStringLiteral("Orders.OrderDate >= :start AND COALESCE(Orders.Status, '') <> 'Void'"), p)
        .tail(QStringLiteral("GROUP BY ") + key + QStringLiteral(" ORDER BY ") + key + QStringLiteral(" NULLS FIRST"))
        .rows();
}

void ShowOrderCountByCustomerReport(Db& db, const QString& startDate, bool byGroup)
{
    ReportRun run;
    run.definition = QStringLiteral("crptOrderCountByCustomerReport");
    run.header = CompanyHeader::None;
    RunReport(db, run, [&](Db& d) { return OrderCountByCustomerRows(d, startDate, byGroup); });
}

namespace {

// Builds twelve quantity sums named Month01 to Month12. Month m lies between :m(m) and :m(m+1),
// which orderedLines binds. monthSums must therefore only be used inside a query built by
// orderedLines.
QString monthSums()
{
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << QStringLiteral("SUM(CASE WHEN Orders.OrderDate >= :m%1 AND Orders.OrderDate < :m%2 THEN COALESCE(OrderItems.Quantity, 0)"
                                 " ELSE 0 END) AS Month%3")
                      .arg(m)
                      .arg(m + 1)
                      .arg(m, 2, 10, QLatin1Char('0'));
    return months.join(QStringLiteral(", "));
}

// The ordered lines of the year's orders other than void ones, joined to
// their SKU, with the month limits bound.
ReportQuery orderedLines(Db& db, const QString& columns, const QString& joins, const QString& year)
{
    // Charts always use the calendar year, whatever the fiscal setting elsewhere.
    const auto [first, last] = ReportYear(year, false);
    Params p;
    // The thirteen bounds are the first days of January through December and then next January.
    // :m13 closes December.
    for (int m = 1; m <= 13; ++m)
        p.push_back({QStringLiteral(":m%1").arg(m), QDate(first.year(), 1, 1).addMonths(m - 1)});
    p.push_back({QStringLiteral(":first"), first});
    p.push_back({QStringLiteral(":last"), last});
    ReportQuery q(db, QStringLiteral("SELECT ") + columns
                          + QStringLiteral(" FROM Orders LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID"
                                           " LEFT JOIN ItemDetail ON OrderItems.ItemID = ItemDetail.ItemID"
                                           " AND OrderItems.Size1ID = ItemDetail.Size1ID AND OrderItems.Size2ID = ItemDetail.Size2ID"
                                           " AND OrderItems.ColorID = ItemDetail.ColorID")
                          + joins);
    // Void orders are left out, with a null status counted as not void.
    q.where(db.dialect().dayRange(QStringLiteral("Orders.OrderDate"), QStringLiteral(":first"), QStringLiteral(":last"))
                + QStringLiteral(" AND COALESCE(Orders.Status, '') <> 'Void'"),
            p);
    return q;
}

// StyleFabDesc joins style and fabric parts with spaces and bars. Under standard SQL, any null
// part makes it null.
const char* const kSkuColumns =
    "OrderItems.ItemName || ' ' || OrderItems.Size1 || '|' || OrderItems.Size2 || '|' || OrderItems.Color AS StyleFabDesc,"
    " OrderItems.ItemName AS Style, OrderItems.Size1 AS BodyFabric, OrderItems.Size2 AS PillowFabric, OrderItems.Color AS Misc";

ReportQuery skuChart(Db& db, const QString& columns, const QString& year, const QString& autoIdList, const QString& customerGroup)
{
    ReportQuery q = orderedLines(db, columns, QStringLiteral(" LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"), year);
    // The SKUs are chosen by ItemDetail.AutoID from the ID list text. A line whose SKU has no
    // ItemDetail row has a null AutoID and does not match.
    q.where(db.dialect().inList(QStringLiteral("ItemDetail.AutoID"), QStringLiteral(":skus")),
            {{QStringLiteral(":skus"), QVariant::fromValue(SqlList::ids(IdListArg(autoIdList)))}});
    // The Customer join is always present here, and the group condition is added only when a real
    // group is given, as in byWeek.
    if (!NoFilter(customerGroup, {QString::fromLatin1(kAllGroups)}))
        q.where(QStringLiteral("Customer.CustomerGroupField = :grp"), {{QStringLiteral(":grp"), customerGroup}});
    return q;
}

ReportQuery groupChart(Db& db, const QString& columns, const QString& year, const QString& groupIdList)
{
    // A SKU mapped to several of the chosen groups is counted once in each of them.
    ReportQuery q = orderedLines(db, columns,
                                 QStringLiteral(" LEFT JOIN StyleGroupMap ON ItemDetail.AutoID = StyleGroupMap.ItemID"
                                                " LEFT JOIN StyleGroup ON StyleGroupMap.GroupID = StyleGroup.ID"),
                                 year);
    q.where(db.dialect().inList(QStringLiteral("StyleGroup.ID"), QStringLiteral(":groups")),
            {{QStringLiteral(":groups"), QVariant::fromValue(SqlList::ids(IdListArg(groupIdList)))}});
    return q;
}

// These are shared by the SKU chart and the group chart's SKU subreport, so both group and sort
// SKUs the same way.
const char* const kSkuGroup = "OrderItems.ItemName, OrderItems.Size1, OrderItems.Size2, OrderItems.Color";
const char* const kSkuOrder =
    "OrderItems.ItemName NULLS FIRST, OrderItems.Size1 NULLS FIRST, OrderItems.Size2 NULLS FIRST, OrderItems.Color NULLS FIRST";

} // namespace

Table SalesByItemChartRows(Db& db, const QString& year, const QString& autoIdList, const QString& customerGroup)
{
    // This gives one row per SKU text and AutoID, with its twelve monthly quantities.
    return skuChart(db, QString::fromLatin1(kSkuColumns) + QStringLiteral(", ItemDetail.AutoID, ") + monthSums(), year, autoIdList,
                    customerGroup)
        .tail(QStringLiteral("GROUP BY %1, ItemDetail.AutoID ORDER BY %2, ItemDetail.AutoID")
                  .arg(QString::fromLatin1(kSkuGroup), QString::fromLatin1(kSkuOrder)))
        .rows();
}

Table SalesByItemChartCustomerRows(Db& db, const QString& year, const QString& autoIdList, const QString& customerGroup)
{
    // This gives one row per SKU and customer. Within a SKU, customers are sorted from the largest
    // yearly quantity down, with null totals last.
    return skuChart(db,
                    QStringLiteral("ItemDetail.AutoID, Customer.Name AS CustomerName, ") + monthSums()
                        + QStringLiteral(", SUM(OrderItems.Quantity) AS Total"),
                    year, autoIdList, customerGroup)
        .tail(QStringLiteral("GROUP BY ItemDetail.AutoID, Customer.Name"
                             " ORDER BY ItemDetail.AutoID, SUM(OrderItems.Quantity) DESC NULLS LAST, Customer.Name NULLS FIRST"))
        .rows();
}

void ShowSalesByItemChart(Db& db, const QString& year, const QString& autoIdList, const QString& customerGroup)
{
    ReportRun run;
    run.definition = QStringLiteral("crptSalesByItemChart");
    run.header = CompanyHeader::None;
    run.texts = {{QStringLiteral("txtGroup"), customerGroup}};
    run.subreport = QStringLiteral("CustomerSubreport");
    // The subreport callable captures by value, so it stays valid after this function returns. The
    // main rows callable captures by reference and is only used during the RunReport call.
    run.subreportRows = [=](Db& d) { return SalesByItemChartCustomerRows(d, year, autoIdList, customerGroup); };
    RunReport(db, run, [&](Db& d) { return SalesByItemChartRows(d, year, autoIdList, customerGroup); });
}

Table SalesByGroupChartRows(Db& db, const QString& year, const QString& groupIdList)
{
    return groupChart(db, QStringLiteral("StyleGroup.ID AS GroupID, StyleGroup.Name AS GroupName, ") + monthSums(), year,
                      groupIdList)
        .tail(QStringLiteral("GROUP BY StyleGroup.ID, StyleGroup.Name ORDER BY StyleGroup.Name, StyleGroup.ID"))
        .rows();
}

Table SalesByGroupChartSkuRows(Db& db, const QString& year, const QString& groupIdList)
{
    return groupChart(db,
                      QStringLiteral("StyleGroup.ID AS GroupID, StyleGroup.Name AS GroupName, ") + QString::fromLatin1(kSkuColumns)
                          + QStringLiteral(", ") + monthSums(),
                      year, groupIdList)
        .tail(QStringLiteral("GROUP BY StyleGroup.ID, StyleGroup.Name, %1 ORDER BY StyleGroup.Name, StyleGroup.ID, %2")
                  .arg(QString::fromLatin1(kSkuGroup), QString::fromLatin1(kSkuOrder)))
        .rows();
}

void ShowSalesByGroupChart(Db& db, const QString& year, const QString& groupIdList)
{
    ReportRun run;
    run.definition = QStringLiteral("crptSalesByGroupChart");
    run.header = CompanyHeader::None;
    run.subreport = QStringLiteral("SkuSubreport");
    // As in the item chart, the subreport callable copies its arguments. The group chart has no
    // texts.
    run.subreportRows = [=](Db& d) { return SalesByGroupChartSkuRows(d, year, groupIdList); };
    RunReport(db, run, [&](Db& d) { return SalesByGroupChartRows(d, year, groupIdList); });
}

// Each definition name is registered with a callable that produces its rows from fixed arguments.
// The two charts also get a second callable for their subreport rows.
void RegisterItemSalesReportSources()
{
    // The start text "1/2/2000" goes through DateArg, as user input does.
    RegisterSource("crptOrderCountByCustomerReport", [](Db& db) { return OrderCountByCustomerRows(db, "1/2/2000", false); });
    RegisterSource(
        "crptSalesByItemChart", [](Db& db) { return SalesByItemChartRows(db, "2000", "1", {}); },
        [](Db& db) { return SalesByItemChartCustomerRows(db, "2000", "1", {}); });
    RegisterSource(
        "crptSalesByGroupChart", [](Db& db) { return SalesByGroupChartRows(db, "2000", "1"); },
        [](Db& db) { return SalesByGroupChartSkuRows(db, "2000", "1"); });
    RegisterSource("crptSalesOrderSummaryReport",
                   [](Db& db) { return SalesOrderSummaryRows(db, 0, "1/1/2000", "1/1/2000", false); });
    RegisterSource("crptSalesOrderSummaryReportDetail",
                   [](Db& db) { return SalesOrderSummaryRows(db, 0, "1/1/2000", "1/1/2000", true); });
    // This range covers 13 months, January 2000 to January 2001. The call succeeds only when
    // MonthColumns is at least 13; otherwise SalesByItemMonthRows throws.
    RegisterSource("crptSalesByItemMonthReport",
                   [](Db& db) { return SalesByItemMonthRows(db, "1", {}, QDate(2000, 1, 1), QDate(2001, 1, 31)); });
    // The empty group text is passed to NoFilter as the group.
    RegisterSource("crptSalesByWeekReport", [](Db& db) { return SalesByWeekRows(db, "2000", {}, false); });
    RegisterSource("crptOrdersByWeekReport", [](Db& db) { return OrdersByWeekRows(db, "2000", {}, false); });
    RegisterSource("crptSalesByItem", [](Db& db) { return SalesByItemRows(db, {}, {}, "1/1/2000", "1/1/2000", false); });
    RegisterSource("crptSalesByItemOnly",
                   [](Db& db) { return SalesByItemOnlyRows(db, {}, {}, {}, "1/1/2000", "1/1/2000", false, false); });
    RegisterSource("crptSalesDetailReport", [](Db& db) { return SalesDetailRows(db, "1/1/2000", "1/1/2000", false); });
}

} // namespace oe::reports

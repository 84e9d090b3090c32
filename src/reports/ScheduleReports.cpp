/*
 * Builds the queries and print settings for the production schedule, BOM schedule, cut schedules,
 * order production, sales orders in production and order schedule of materials. Each ...Rows
 * function joins shared SQL fragments into one statement, binds the range as :from and :to through
 * range(), and reads a Table through ReportQuery's where, id, tail and rows chain. Each Print or
 * Show function fills a ReportRun with its definition, header, output, texts and suppressed
 * sections, then hands RunReport a lambda that produces the rows. The order-list version of the
 * order schedule also gives RunReport a step that fills the tmpOrderScheduleReport2 work table,
 * and reads the rows back from that table.
 */
#include "reports/ScheduleReports.h"

#include "materials/CombinedBOM.h"
#include "schema/Catalogue.h"

namespace oe::reports {

using report::CompanyHeader;

namespace {

// The schedule rows with their SKU: schedule, item, line, style, fabrics,
// misc and the SKU's detail row.
const char* const kScheduleJoins =
    " FROM Schedule S LEFT JOIN ScheduleItems SI ON S.ID = SI.SchedID"
    " LEFT JOIN Lines ON SI.LineID = Lines.ID LEFT JOIN Item ON SI.ItemID = Item.ID"
    " LEFT JOIN ItemSize1 ON SI.Size1ID = ItemSize1.ID LEFT JOIN ItemSize2 ON SI.Size2ID = ItemSize2.ID"
    " LEFT JOIN ItemColor ON SI.ColorID = ItemColor.ID"
    " LEFT JOIN ItemDetail ID ON SI.ItemID = ID.ItemID AND SI.Size1ID = ID.Size1ID AND SI.Size2ID = ID.Size2ID"
    " AND SI.ColorID = ID.ColorID";
// This join reads Item, so it only works when appended after kScheduleJoins, which brings Item in.
const char* const kCategoryJoin = " LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID";
// This uses the SI alias, so like the category join it must follow kScheduleJoins. It also leaves
// schedule items without an order in the result, with null order and customer columns.
const char* const kOrderJoins = " LEFT JOIN Orders ON SI.OrderID = Orders.ID LEFT JOIN Customer ON Orders.CustomerID = Customer.ID";
// The SKU's detail bill of material, one row per material line.
const char* const kMaterialJoins = " LEFT JOIN BOMItemLink ON ID.AutoID = BOMItemLink.ItemDetailAutoID"
                                   " LEFT JOIN BOMItem ON BOMItemLink.BOMItemID = BOMItem.ID"
                                   " LEFT JOIN Vendor ON BOMItem.VendorID = Vendor.ID"
                                   " LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID";

// These are the line filters. Each keeps active lines that carry one report's print flag, and each
// needs a Lines join in the same query or subquery.
const char* const kScheduleLines = "Lines.InActive = 0 AND Lines.PrintSchedule = 1";
const char* const kCutLines = "Lines.InActive = 0 AND Lines.PrintCutSchedule = 1";

// The columns of one schedule item shared by the schedule and cut reports.
const char* const kScheduleItemColumns =
    "ItemSize1.Name || ' | ' || ItemSize2.Name || ' | ' || ItemColor.Name AS GroupField,"
    " S.ScheduleDate, S.Notes AS SchedNotes, S.EnteredDate, S.EnteredBy, S.EditedDate, S.EditedBy,"
    " SI.ID AS SIID, SI.LineID, Lines.Name AS LineName, SI.LineOrder, SI.ItemID, Item.Name AS ItemName, SI.Size1ID,"
    " ItemSize1.Name AS Size1Name, SI.Size2ID, ItemSize2.Name AS Size2Name, SI.ColorID, ItemColor.Name AS ColorName,"
    " SI.Qty, SI.Notes, ID.Weight AS ItemWeight, ID.Cubes, ID.Height, ID.Width, ID.Depth, ID.BinLocation,"
    " ItemCategory.Name AS CategoryName, ItemCategory.Weight AS CategoryWeight,"
    " ID.BF1, ID.BF2, ID.BF3, ID.PF1, ID.PF2, ID.PF3, SI.OrderID, SI.OrderRow, Orders.OrderNumber, Orders.OrderDate,"
    " Customer.Name AS CustomerName";

// A schedule note that begins "(Item edited" prints blank.
const char* const kSchedItemNotes = "CASE WHEN SI.Notes LIKE '(Item edited%' THEN '' ELSE SI.Notes END";

// Both names must match the placeholders written by scheduleRange and midnightRange. A query that
// only uses the range inside subqueries still has to bind them.
Params range(const QString& from, const QString& to)
{
    return {{QStringLiteral(":from"), DateArg(from)}, {QStringLiteral(":to"), DateArg(to)}};
}

// The default column takes the S alias. SalesOrdersInProductionRows names the table Schedule
// without an alias, so it passes Schedule.ScheduleDate.
QString scheduleRange(Db& db, const QString& column = QStringLiteral("S.ScheduleDate"))
{
    return db.dialect().midnightRange(column, QStringLiteral(":from"), QStringLiteral(":to"));
}

// The style's units per line over the range, on the lines marked for the
// cut schedule.
QString styleCount(Db& db)
{
    // The subquery repeats the range with the same :from and :to, so the outer query's bound range
    // applies inside it too. It sums per style and line over cut-schedule lines, whatever lines
    // the outer query keeps. For example, 10 of one size and 5 of another of the same style on one
    // line give StyleQty 15 on both rows.
    return QStringLiteral(" LEFT JOIN (SELECT Item.ID AS ItemID, SI.LineID, SUM(SI.Qty) AS StyleQty FROM Schedule S"
                          " LEFT JOIN ScheduleItems SI ON S.ID = SI.SchedID LEFT JOIN Lines ON SI.LineID = Lines.ID"
                          " LEFT JOIN Item ON SI.ItemID = Item.ID WHERE %1 AND %2 GROUP BY Item.ID, SI.LineID) StyleCount"
                          " ON SI.ItemID = StyleCount.ItemID AND SI.LineID = StyleCount.LineID")
        .arg(scheduleRange(db), QString::fromLatin1(kCutLines));
}

// "(print order)(material name)", the sort text of the cut schedule's layout.
QString orderByName(Db& db)
{
    // The dialect is not read. The text is the link's print order, or 999 when it has none,
    // followed by the material name: order 2 with "Foam" gives "2Foam", and no order gives
    // "999Foam".
    Q_UNUSED(db);
    return QStringLiteral("CAST(COALESCE(BOMItemLink.OrderBy, 999) AS TEXT) || BOMItem.Name");
}

// The header defaults to none. PreviewOrPrint turns the flag into the run's output, and callers
// then add texts and suppressed sections to the returned run.
ReportRun printed(const char* definition, bool preview, CompanyHeader header = CompanyHeader::None)
{
    ReportRun r;
    r.definition = QString::fromLatin1(definition);
    r.header = header;
    r.output = PreviewOrPrint(preview);
    return r;
}

// One bill's material lines as the BOM schedule and the order schedule read
// them: name, quantity, the material's own vendor, category, then extra.
QString billLines(materials::Bill bill, const QStringList& extra, const QString& where = {})
{
    // The four fixed columns come first and the extra columns follow in the order given. Callers
    // join the result as BOM ON BOM.ID = billKey(bill), so they read these columns by their
    // aliases.
    materials::BillColumns c;
    c.columns = QStringList{QStringLiteral("COALESCE(BOMItem.Name, '') AS BOMItemName"),
                            QStringLiteral("COALESCE(L.Qty, 0) AS BOMQty"),
                            QStringLiteral("(SELECT Vendor.Name FROM Vendor WHERE Vendor.ID = BOMItem.VendorID) AS VendorName"),
                            QStringLiteral("BOMItemCategory.Name AS CategoryName")}
        + extra;
    c.where = where;
    return materials::BillLinesSql(bill, c);
}

// The key a bill's lines join on: the SKU for the detail bill, the style for
// the engineering bill.
QString billKey(materials::Bill bill)
{
    // ID is the ItemDetail alias from kScheduleJoins and Item comes from the same joins, so the
    // branch query must include those joins.
    return bill == materials::Bill::Detail ? QStringLiteral("ID.AutoID") : QStringLiteral("Item.ID");
}

} // namespace

// The leading comma lets the result be appended straight after a column list. The ScheduleNumber
// alias is what the outer select of the BOM report asks for by name.
static QString ScheduleNumberColumn(Db& db)
{
    return QStringLiteral(", ") + ScheduleNumberSql(db.dialect(), QStringLiteral("S.ScheduleDate")) + QStringLiteral(" AS ScheduleNumber");
}

// This returns one row per schedule item dated in the range on print-schedule lines. The id step
// applies lineId to Lines.ID, and the rows are sorted by date, line name and position on the line.
Table ScheduleReportRows(Db& db, const QString& dateFrom, const QString& dateTo, const QString& lineId)
{
    return ReportQuery(db, QStringLiteral("SELECT ") + kScheduleItemColumns + ScheduleNumberColumn(db) + kScheduleJoins
                               + kCategoryJoin + kOrderJoins)
        .where(scheduleRange(db), range(dateFrom, dateTo))
        .where(QString::fromLatin1(kScheduleLines))
        .id(lineId, QStringLiteral("Lines.ID"))
        .tail(QStringLiteral("ORDER BY S.ScheduleDate, Lines.Name, SI.LineOrder"))
        .rows();
}

void PrintScheduleReport(Db& db, const QString& dateFrom, const QString& dateTo, bool preview, bool supplySchedule,
                         const QString& lineId)
{
    ReportRun run = printed("crptScheduleReport2", preview);
    // The supply schedule leaves out the order columns and the notes line.
    run.suppressed = {{QStringLiteral("OrderCaptions"), supplySchedule}, {QStringLiteral("NotesLine"), supplySchedule}};
    // The rows are read through the Db that RunReport passes to the lambda. The other arguments
    // are captured by reference, which holds only while RunReport runs.
    RunReport(db, run, [&](Db& d) { return ScheduleReportRows(d, dateFrom, dateTo, lineId); });
}

Table ScheduleBOMReportRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    using materials::Bill;
    // The run time is keyed on the SKU's detail AutoID. When a SKU has no run time row, the branch
    // prints 0.
    const QString runTime = QStringLiteral(" LEFT JOIN ItemDetailRunTime ON ID.AutoID = ItemDetailRunTime.AutoID");
    // This gives each SKU's total per line over the range on print-schedule lines, with every
    // date's items added together. For example, 4 on Monday and 6 on Tuesday of one SKU on one
    // line give ItemQty 10 on each of that SKU's rows for that line.
    const QString siQty =
        QStringLiteral(" LEFT JOIN (SELECT SI.ItemID, SI.Size1ID, SI.Size2ID, SI.ColorID, SI.LineID, SUM(SI.Qty) AS Qty"
                       " FROM Schedule S LEFT JOIN ScheduleItems SI ON S.ID = SI.SchedID LEFT JOIN Lines ON SI.LineID = Lines.ID"
                       " WHERE %1 AND %2 GROUP BY SI.ItemID, SI.Size1ID, SI.Size2ID, SI.ColorID, SI.LineID) SIQty"
                       " ON SI.ItemID = SIQty.ItemID AND SI.Size1ID = SIQty.Size1ID AND SI.Size2ID = SIQty.Size2ID"
                       " AND SI.ColorID = SIQty.ColorID AND SI.LineID = SIQty.LineID")
            .arg(scheduleRange(db), QString::fromLatin1(kScheduleLines));
    // Grouped by the expressions themselves: an alias may name a column of
    // the joined tables too.
    const QString grouped =
        QStringLiteral("S.ScheduleDate, S.Notes, S.EnteredDate, S.EnteredBy, S.EditedDate, S.EditedBy, SI.LineID, Lines.Name,"
                       " SI.ItemID, Item.Name, SI.Size1ID, ItemSize1.Name, SI.Size2ID, ItemSize2.Name, SI.ColorID, ItemColor.Name,"
                       " ItemCategory.Name, ItemCategory.Weight, BOM.BOMItemName, BOM.BOMQty, BOM.VendorName, BOM.CategoryName,"
                       " BOM.Notes, StyleCount.StyleQty, BOM.OrderBy, ID.BinLocation, %1, SIQty.Qty,"
                       " ItemDetailRunTime.AverageRunTimeDetail")
            .arg(QString::fromLatin1(kSchedItemNotes));
    // Each bill joins on its own key; a SKU's detail lines and its style's
    // engineering lines are two groups even where their texts agree.
    QStringList branches;
    // The detail bill takes each link's own print order, or 999 when it has none. The engineering
    // bill always takes 999, so within a category its lines sort after detail lines that have a
    // print order, then by name. Both bills keep only categories with ShowOnSchedReports = 1.
    for (Bill bill : {Bill::Detail, Bill::Engineering}) {
        const QString lines = billLines(bill,
                                        {QStringLiteral("L.Notes"),
                                         bill == Bill::Detail ? QStringLiteral("COALESCE(L.OrderBy, 999) AS OrderBy")
                                                              : QStringLiteral("999 AS OrderBy")},
                                        QStringLiteral("BOMItemCategory.ShowOnSchedReports = 1"));
        // The GROUP BY folds schedule items that share a date, line, SKU and material line into
        // one row. SUM(SI.Qty) adds their quantities and AVG(SI.LineOrder) gives the folded row a
        // single line position. Each branch filters the range itself.
        branches << QStringLiteral(
                        "SELECT ItemSize1.Name || ' | ' || ItemSize2.Name || ' | ' || ItemColor.Name AS GroupField,"
                        " S.ScheduleDate, S.Notes AS SchedNotes, S.EnteredDate, S.EnteredBy, S.EditedDate, S.EditedBy,"
                        " SI.LineID, Lines.Name AS LineName, SI.ItemID, Item.Name AS ItemName, SI.Size1ID, ItemSize1.Name AS Size1Name,"
                        " SI.Size2ID, ItemSize2.Name AS Size2Name, SI.ColorID, ItemColor.Name AS ColorName, SUM(SI.Qty) AS Qty,"
                        " ItemCategory.Name AS CategoryName, ItemCategory.Weight AS CategoryWeight, BOM.BOMItemName,"
                        " BOM.BOMQty, BOM.VendorName, BOM.CategoryName AS BOMCategoryName, BOM.Notes AS BOMItemLinkNotes,"
                        " StyleCount.StyleQty")
                        + ScheduleNumberColumn(db)
                        + QStringLiteral(", COALESCE(ID.BinLocation, '') AS Pattern, %1 AS SchedItemNotes,"
                                         " COALESCE(SIQty.Qty, 0) AS ItemQty,"
                                         " COALESCE(ItemDetailRunTime.AverageRunTimeDetail, 0) AS AverageRunTimeDetail,"
                                         " AVG(SI.LineOrder) AS LineOrder, BOM.OrderBy AS OrderBy")
                              .arg(QString::fromLatin1(kSchedItemNotes))
                        + kScheduleJoins + kCategoryJoin + kOrderJoins + runTime + QStringLiteral(" JOIN (") + lines
                        + QStringLiteral(") BOM ON BOM.ID = ") + billKey(bill) + styleCount(db) + siQty
                        + QStringLiteral(" WHERE ") + scheduleRange(db) + QStringLiteral(" AND ") + kScheduleLines
                        + QStringLiteral(" GROUP BY ") + grouped;
    }
    // "1 = 1" filters nothing. It is there only to bind :from and :to, which are used inside both
    // branches and inside styleCount and siQty. The outer sort puts each line's items in line
    // order, then by category, print order and material name.
    return ReportQuery(db, QStringLiteral("SELECT GroupField, ScheduleDate, SchedNotes, EnteredDate, EnteredBy, EditedDate, EditedBy,"
                                          " LineID, LineName, ItemID, ItemName, Size1ID, Size1Name, Size2ID, Size2Name, ColorID,"
                                          " ColorName, Qty, CategoryName, CategoryWeight, BOMItemName, BOMQty, VendorName,"
                                          " BOMCategoryName, BOMItemLinkNotes, StyleQty, ScheduleNumber, Pattern, SchedItemNotes,"
                                          " ItemQty, LineOrder, AverageRunTimeDetail FROM (")
                               + branches.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") T"))
        .where(QStringLiteral("1 = 1"), range(dateFrom, dateTo))
        .tail(QStringLiteral("ORDER BY ScheduleDate, LineName, LineOrder, CategoryName, OrderBy, BOMItemName"))
        .rows();
}

// This prints with no company header. The rows lambda captures the dates by reference, which is
// fine because it only runs inside RunReport.
void PrintScheduleBOMReport(Db& db, const QString& dateFrom, const QString& dateTo, bool preview)
{
    RunReport(db, printed("crptScheduleReportBOM", preview),
              [&](Db& d) { return ScheduleBOMReportRows(d, dateFrom, dateTo); });
}

// This keeps order lines whose order's requested ship date is in the range and whose status is
// Open or Partially Shipped. Orders with no lines still give one row with null line columns,
// because OrderItems is a left join.
Table OrderProductionScheduleRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    // The order line's style and fabric names are asked for twice; the
    // rows carry each name once.
    return ReportQuery(
               db,
               QStringLiteral(
                   "SELECT OrderItems.Size1 || ' | ' || OrderItems.Size2 || ' | ' || OrderItems.Color AS GroupField,"
                   " OrderItems.ItemName, ItemCategory.Name AS CategoryName, OrderItems.Size1, OrderItems.Size2, OrderItems.Color,"
                   " Orders.ID, Orders.OrderNumber, Orders.OrderDate, Orders.RequestedShipDate, Orders.FOB, Orders.Status,"
                   " Orders.Memo, Orders.ShipMethod, Orders.SalesType, Orders.Subtotal, Orders.Freight, Orders.Miscellaneous,"
                   " Orders.Tax, Orders.Total, \"User\".Name AS Rep, OrderItems.Row, OrderItems.ItemDescription AS Description,"
                   " OrderItems.Quantity, OrderItems.Shipped, OrderItems.PriceEach, OrderItems.PriceExt, OrderItems.WeightEach,"
                   " OrderItems.WeightExt, OrderItems.CubesEach, OrderItems.CubesExt"
                   " FROM Orders LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID"
                   " LEFT JOIN \"User\" ON Orders.SalesRepID = \"User\".ID LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                   " LEFT JOIN Item ON OrderItems.ItemID = Item.ID LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"))
        .where(db.dialect().midnightRange(QStringLiteral("Orders.RequestedShipDate"), QStringLiteral(":from"), QStringLiteral(":to")),
               range(dateFrom, dateTo))
        .where(QStringLiteral("(Orders.Status = 'Open' OR Orders.Status = 'Partially Shipped')"))
        .tail(QStringLiteral("ORDER BY OrderItems.ItemName, ItemCategory.Name, OrderItems.Size1, OrderItems.Size2,"
                             " OrderItems.Color, Orders.RequestedShipDate, Orders.ID, OrderItems.Row"))
        .rows();
}

// This takes no preview flag, so the output stays at whatever ReportRun starts with, while the
// three-line company header and the date range text are set.
void ShowOrderProductionScheduleReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    ReportRun run;
    run.definition = QStringLiteral("crptOrderProductionScheduleReport2");
    run.header = CompanyHeader::ThreeLine;
    run.texts = {{QStringLiteral("txtDateRange"), DateRangeText(dateFrom, dateTo)}};
    RunReport(db, run, [&](Db& d) { return OrderProductionScheduleRows(d, dateFrom, dateTo); });
}

// Only the first id of the list is used, and an empty list binds -1. The query adds neither the
// order joins nor the line filter, so every item of the schedule prints whatever its line's flags
// are.
Table ScheduleEntryReportRows(Db& db, const QString& scheduleId)
{
    return ReportQuery(db, QStringLiteral("SELECT S.ScheduleDate, S.Notes AS SchedNotes, S.EnteredDate, S.EnteredBy, S.EditedDate,"
                                          " S.EditedBy, SI.LineID, Lines.Name AS LineName, SI.LineOrder, SI.ItemID,"
                                          " Item.Name AS ItemName, SI.Size1ID, ItemSize1.Name AS Size1Name, SI.Size2ID,"
                                          " ItemSize2.Name AS Size2Name, SI.ColorID, ItemColor.Name AS ColorName, SI.Qty,"
                                          " SI.Notes, ID.Weight, ID.Cubes, ID.Height, ID.Width, ID.Depth, ID.BinLocation,"
                                          " ItemCategory.Name AS CategoryName")
                               + kScheduleJoins + kCategoryJoin)
        .where(QStringLiteral("S.ID = :sched"), {{QStringLiteral(":sched"), IdListArg(scheduleId).value(0, -1)}})
        .tail(QStringLiteral("ORDER BY Lines.Name, SI.LineOrder"))
        .rows();
}

void ShowScheduleEntryReport(Db& db, const QString& scheduleId)
{
    // The quick-label rows of the label work table stay: this report does
    // not read them.
    ReportRun run;
    run.definition = QStringLiteral("crptScheduleReport");
    run.header = CompanyHeader::None;
    RunReport(db, run, [&](Db& d) { return ScheduleEntryReportRows(d, scheduleId); });
}

// Schedule items are matched to order lines by order id and row. The IS NOT NULL filter drops
// schedule items that have no order behind them. An order line that sits on more than one load
// repeats once per LoadID, which is why LoadID ends the sort.
Table SalesOrdersInProductionRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    return ReportQuery(
               db,
               QStringLiteral(
                   "SELECT Schedule.ScheduleDate, ScheduleItems.LineOrder, Orders.ID, Orders.OrderNumber, Orders.OrderDate,"
                   " Orders.ShipDate, Orders.RequestedShipDate, Orders.ETA, Customer.Name, Orders.BillToPhone1,"
                   " Orders.BillToContact, Orders.Status, Orders.Memo, Orders.ShipMethod, Orders.SalesType, \"User\".Name AS Rep,"
                   " Orders.TotalCost, Orders.Subtotal, Orders.Freight, Orders.Miscellaneous, Orders.Tax, Orders.Total,"
                   " OrderItems.Row, OrderItems.ItemID, OrderItems.ItemName,"
                   " OrderItems.Size1 || '|' || OrderItems.Size2 || '|' || OrderItems.Color AS Description, OrderItems.Quantity,"
                   " OrderItems.Shipped, OrderItems.PriceEach, OrderItems.PriceExt, OrderItems.WeightEach, OrderItems.WeightExt,"
                   " OrderItems.CubesEach, OrderItems.CubesExt, Lines.Name AS LineName, Orders.PlantTicket, LoadItems.LoadID"
                   " FROM Schedule LEFT JOIN ScheduleItems ON Schedule.ID = ScheduleItems.SchedID"
                   " LEFT JOIN OrderItems ON ScheduleItems.OrderID = OrderItems.OrderID AND ScheduleItems.OrderRow = OrderItems.Row"
                   " LEFT JOIN Orders ON OrderItems.OrderID = Orders.ID LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                   " LEFT JOIN \"User\" ON Orders.SalesRepID = \"User\".ID LEFT JOIN Lines ON ScheduleItems.LineID = Lines.ID"
                   " LEFT JOIN LoadItems ON OrderItems.OrderID = LoadItems.OrderID AND OrderItems.Row = LoadItems.OrderRow"))
        .where(scheduleRange(db, QStringLiteral("Schedule.ScheduleDate")), range(dateFrom, dateTo))
        .where(QStringLiteral("Orders.ID IS NOT NULL"))
        .tail(QStringLiteral("ORDER BY Customer.Name, Orders.OrderNumber, Orders.ID, OrderItems.Row, LoadItems.LoadID"))
        .rows();
}

void PrintSalesOrdersInProductionReport(Db& db, const QString& dateFrom, const QString& dateTo, bool summaryOnly, bool preview)
{
    // Unlike the other dated reports, this one gets the two raw date strings in separate texts
    // instead of a DateRangeText, and it uses a four-line company header.
    ReportRun run = printed("crptSalesOrdersInProductionReport", preview, CompanyHeader::FourLine);
    run.texts = {{QStringLiteral("txtDateFrom"), dateFrom}, {QStringLiteral("txtDateTo"), dateTo}};
    // The summary leaves out the order lines and their captions.
    if (summaryOnly)
        run.suppressed = {{QStringLiteral("LineCaptions"), true}, {QStringLiteral("Detail"), true}};
    RunReport(db, run, [&](Db& d) { return SalesOrdersInProductionRows(d, dateFrom, dateTo); });
}

// ---- Cut schedules ----

Table CutScheduleRows(Db& db, const QString& dateFrom, const QString& dateTo, const QString& lineId)
{
    // The fabric's bin: the location whose received, not deleted rolls hold
    // the most yards.
    const QString bin = QStringLiteral(
        " LEFT JOIN (SELECT s.ItemID, s.WarehouseLocation FROM (SELECT p.ItemID, p.WarehouseLocation,"
        " ROW_NUMBER() OVER (PARTITION BY p.ItemID ORDER BY SUM(p.Yards) DESC, p.WarehouseLocation) AS rk"
        " FROM RollSN p WHERE p.WarehouseLocation <> '' AND COALESCE(p.Received, 0) = 1 AND COALESCE(p.Deleted, 0) = 0"
        " GROUP BY p.ItemID, p.WarehouseLocation HAVING SUM(p.Yards) > 0) s WHERE s.rk = 1) WhseLoc"
        " ON BOMItem.ID = WhseLoc.ItemID");
    // kMaterialJoins repeats each schedule item once per material line of its SKU's detail bill,
    // and RowCT = 1 lets the layout count those rows. In the bin subquery, ties on yards go to the
    // alphabetically first location: 40 yards at "A" and 40 at "B" pick "A". A fabric with no
    // yards anywhere gets a null bin.
    return ReportQuery(db, QStringLiteral("SELECT ") + kScheduleItemColumns
                               + QStringLiteral(", BOMItem.Name AS BOMItemName, BOMItemLink.Qty AS BOMQty, Vendor.Name AS VendorName,"
                                                " BOMItemCategory.Name AS BOMCategoryName, 1 AS RowCT, StyleCount.StyleQty,"
                                                " BOMItemLink.Notes AS BOMItemLinkNotes, S.ID AS ScheduleID,"
                                                " WhseLoc.WarehouseLocation AS FabricBinLocation")
                               + ScheduleNumberColumn(db) + QStringLiteral(", COALESCE(BOMItemLink.OrderBy, 999) AS OrderBy, ")
                               + orderByName(db) + QStringLiteral(" AS OrderByBOMITemName, ") + kSchedItemNotes
                               + QStringLiteral(" AS SchedItemNotes") + kScheduleJoins + kCategoryJoin + kOrderJoins + kMaterialJoins
                               + styleCount(db) + bin)
        .where(scheduleRange(db), range(dateFrom, dateTo))
        .where(QString::fromLatin1(kCutLines))
        .id(lineId, QStringLiteral("Lines.ID"))
        .tail(QStringLiteral("ORDER BY Lines.Name, SI.LineOrder, COALESCE(BOMItemLink.OrderBy, 999), BOMItem.Name, SI.ID"))
        .rows();
}

// The line id is passed through to CutScheduleRows, where the id step applies it to Lines.ID.
void PrintCutSchedule(Db& db, const QString& dateFrom, const QString& dateTo, bool preview, const QString& lineId)
{
    ReportRun run = printed("crptCutScheduleReport2", preview);
    run.texts = {{QStringLiteral("txtDateRange"), DateRangeText(dateFrom, dateTo)}};
    RunReport(db, run, [&](Db& d) { return CutScheduleRows(d, dateFrom, dateTo, lineId); });
}

// This has the same row shape as CutScheduleRows, without the fabric bin or the numeric OrderBy.
// It adds BOMItem.ID, which is the key that the bin join in CutScheduleRows matches against
// RollSN.ItemID. The sort runs by line, position, sizes and then material name.
Table CutScheduleByLineRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    return ReportQuery(db, QStringLiteral("SELECT ") + kScheduleItemColumns
                               + QStringLiteral(", BOMItem.Name AS BOMItemName, BOMItemLink.Qty AS BOMQty, Vendor.Name AS VendorName,"
                                                " BOMItemCategory.Name AS BOMCategoryName, 1 AS RowCT, StyleCount.StyleQty,"
                                                " BOMItemLink.Notes AS BOMItemLinkNotes, S.ID AS ScheduleID, BOMItem.ID AS BOMItemID")
                               + ScheduleNumberColumn(db) + QStringLiteral(", ") + orderByName(db)
                               + QStringLiteral(" AS OrderByBOMITemName") + kScheduleJoins + kCategoryJoin + kOrderJoins
                               + kMaterialJoins + styleCount(db))
        .where(scheduleRange(db), range(dateFrom, dateTo))
        .where(QString::fromLatin1(kCutLines))
        .tail(QStringLiteral("ORDER BY Lines.Name, SI.LineOrder, ItemSize1.Name, ItemSize2.Name, BOMItem.Name, SI.ID"))
        .rows();
}

// Here rk counts up from the smallest total, so rk 1 is the location holding the fewest yards.
// Ranks are numbered before s.Total > 0 is applied: totals of -5 and 10 get ranks 1 and 2, and
// only rank 2 is kept. The rows are not limited to fabrics on any schedule.
Table RollLocationRows(Db& db)
{
    return ReportQuery(db, QStringLiteral("SELECT s.ItemID, s.ItemName, s.WarehouseLocation, s.Total, s.rk FROM ("
                                          "SELECT p.ItemID, p.ItemName, p.WarehouseLocation, SUM(p.Yards) AS Total,"
                                          " ROW_NUMBER() OVER (PARTITION BY p.ItemID, p.ItemName ORDER BY SUM(p.Yards),"
                                          " p.WarehouseLocation) AS rk FROM RollSN p WHERE p.WarehouseLocation <> ''"
                                          " AND COALESCE(p.Received, 0) = 1 AND COALESCE(p.Deleted, 0) = 0"
                                          " GROUP BY p.ItemName, p.ItemID, p.WarehouseLocation) s"))
        .where(QStringLiteral("s.Total > 0"))
        .tail(QStringLiteral("ORDER BY s.ItemName, s.ItemID, s.Total, s.WarehouseLocation"))
        .rows();
}

void PrintCutScheduleByLine(Db& db, const QString& dateFrom, const QString& dateTo, bool preview, bool withRollLocations)
{
    ReportRun run = printed("crptCutScheduleReport2a", preview);
    const QString text = DateRangeText(dateFrom, dateTo);
    run.texts = {{QStringLiteral("txtDateRange"), text}, {QStringLiteral("txtDateRange2"), text}};
    // With the roll locations: the location section shows, the two plain
    // sections hide and the material line keeps with its locations.
    if (withRollLocations) {
        run.suppressed = {{QStringLiteral("LocationSection"), false},
                          {QStringLiteral("PlainCaptions"), true},
                          {QStringLiteral("PlainFooter"), true}};
        run.second = {{QStringLiteral("LocationSection"), true}};
    } else {
        run.suppressed = {{QStringLiteral("LocationSection"), true}, {QStringLiteral("PlainCaptions"), false}};
        run.second = {{QStringLiteral("LineFooter"), false}};
    }
    // The subreport's rows come from their own function, not from the by-line rows, and they are
    // attached whichever way the location flag is set.
    run.subreport = QStringLiteral("RollLocations");
    run.subreportRows = [](Db& d) { return RollLocationRows(d); };
    RunReport(db, run, [&](Db& d) { return CutScheduleByLineRows(d, dateFrom, dateTo); });
}

// There is no date filter. Schedule items of the listed orders are picked on cut-schedule lines.
// StyleCount here sums a style over every schedule and line with no range, so the same style shows
// the same StyleQty on every line.
Table OrderCutScheduleRows(Db& db, const QString& orderIdList)
{
    return ReportQuery(db, QStringLiteral("SELECT ") + kScheduleItemColumns
                               + QStringLiteral(", BOMItem.Name AS BOMItemName, BOMItemLink.Qty AS BOMQty, Vendor.Name AS VendorName,"
                                                " BOMItemCategory.Name AS BOMCategoryName, 1 AS RowCT, StyleCount.StyleQty,"
                                                " BOMItemLink.Notes AS BOMItemLinkNotes,"
                                                // The columns of the dated cut schedule this one has not.
                                                " NULL AS ScheduleID, NULL AS FabricBinLocation, NULL AS ScheduleNumber,"
                                                " NULL AS OrderBy, NULL AS OrderByBOMITemName, NULL AS SchedItemNotes")
                               + kScheduleJoins + kCategoryJoin + kOrderJoins + kMaterialJoins
                               + QStringLiteral(" LEFT JOIN (SELECT Item.ID AS ItemID, SUM(SI.Qty) AS StyleQty FROM Schedule S"
                                                " LEFT JOIN ScheduleItems SI ON S.ID = SI.SchedID LEFT JOIN Lines ON SI.LineID = Lines.ID"
                                                " LEFT JOIN Item ON SI.ItemID = Item.ID WHERE ")
                               + kCutLines + QStringLiteral(" GROUP BY Item.ID) StyleCount ON SI.ItemID = StyleCount.ItemID"))
        .where(db.dialect().inList(QStringLiteral("Orders.ID"), QStringLiteral(":orders")),
               {{QStringLiteral(":orders"), QVariant::fromValue(SqlList::ids(IdListArg(orderIdList)))}})
        .where(QString::fromLatin1(kCutLines))
        .tail(QStringLiteral("ORDER BY Item.Name, ItemSize1.Name, ItemSize2.Name, BOMItem.Name, SI.ID"))
        .rows();
}

// This reuses the dated cut schedule's definition, which is why OrderCutScheduleRows supplies the
// same column names as nulls. The date range text is blank because no range applies.
void PrintOrderCutSchedule(Db& db, const QString& orderIdList, bool preview)
{
    ReportRun run = printed("crptCutScheduleReport2", preview);
    run.texts = {{QStringLiteral("txtDateRange"), QString()}};
    RunReport(db, run, [&](Db& d) { return OrderCutScheduleRows(d, orderIdList); });
}

// ---- Order schedule of materials ----

Table OrderScheduleRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    using materials::Bill;
    // The names are tried in the order Plant 2, 3, 7, 8, and each test is a substring search. A
    // line named "Plant 3 Sewing" gives 'Plant 3', "Plant 27" gives 'Plant 2', and a name with
    // none of them gives 'Plant 1'.
    const Dialect& d = db.dialect();
    // The plant is read from the line's name, first match wins.
    QString plant = QStringLiteral("CASE");
    for (const char* p : {"Plant 2", "Plant 3", "Plant 7", "Plant 8"})
        plant += QStringLiteral(" WHEN %1 > 0 THEN '%2'").arg(d.charIndex(QStringLiteral("'%1'").arg(QString::fromLatin1(p)),
                                                                          QStringLiteral("Lines.Name")),
                                                              QString::fromLatin1(p));
    plant += QStringLiteral(" ELSE 'Plant 1' END AS PlantName");
    QStringList branches;
    // Both bills go in here with no extra columns and no category filter, on lines flagged
    // PrintOrderSchedule. The inner JOIN drops schedule items whose SKU or style has no bill lines
    // at all.
    for (Bill bill : {Bill::Detail, Bill::Engineering})
        branches << QStringLiteral("SELECT S.ScheduleDate, Lines.Name AS LineName, SI.ID AS SIID, Item.Name AS ItemName,"
                                   " ItemSize1.Name AS Size1Name, ItemSize2.Name AS Size2Name, ItemColor.Name AS ColorName, SI.Qty,"
                                   " BOM.BOMItemName, BOM.BOMQty, BOM.VendorName, BOM.CategoryName, ")
                        + plant + kScheduleJoins + QStringLiteral(" JOIN (") + billLines(bill, {})
                        + QStringLiteral(") BOM ON BOM.ID = ") + billKey(bill) + QStringLiteral(" WHERE ") + scheduleRange(db)
                        + QStringLiteral(" AND Lines.InActive = 0 AND Lines.PrintOrderSchedule = 1");
    // billLines turns a missing material name into '', so this filter drops lines with no name. It
    // also binds :from and :to for the scheduleRange inside each branch.
    return ReportQuery(db, QStringLiteral("SELECT ScheduleDate, LineName, SIID, ItemName, Size1Name, Size2Name, ColorName, Qty,"
                                          " BOMItemName, BOMQty, VendorName, CategoryName, PlantName FROM (")
                               + branches.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") T"))
        .where(QStringLiteral("BOMItemName <> ''"), range(dateFrom, dateTo))
        .tail(QStringLiteral("ORDER BY CategoryName, BOMItemName, PlantName, ScheduleDate, SIID"))
        .rows();
}

// The rows come from the schedule in the date range. The order-list version further down fills the
// same definition from a work table instead.
void PrintOrderSchedule(Db& db, const QString& dateFrom, const QString& dateTo, bool preview)
{
    ReportRun run = printed("crptOrderScheduleReport2", preview);
    run.texts = {{QStringLiteral("txtDateRange"), DateRangeText(dateFrom, dateTo)}};
    RunReport(db, run, [&](Db& d) { return OrderScheduleRows(d, dateFrom, dateTo); });
}

// The list is parsed before the table is touched. Every run empties the table first, so it only
// ever holds the last fill. Only the detail bill is read, and the inner joins drop order lines
// with no matching SKU or with no named, non-zero material. ScheduleDate takes the order date
// without its time, SIID takes the order row, and the line and plant columns are blank.
void FillOrderScheduleForOrders(Db& db, const QString& orderIdList)
{
    const QList<qint64> ids = IdListArg(orderIdList);
    schema::EnsureWorkTable(db, QStringLiteral("tmpOrderScheduleReport2"));
    db.exec(QStringLiteral("DELETE FROM tmpOrderScheduleReport2"));
    // One statement: every line of the orders with each material line of
    // its SKU's detail bill that has a name and a quantity.
    db.exec(QStringLiteral("INSERT INTO tmpOrderScheduleReport2 (ScheduleDate, LineName, SIID, ItemName, Size1Name, Size2Name,"
                           " ColorName, Qty, BOMItemName, BOMQty, VendorName, CategoryName, PlantName)"
                           " SELECT %1, '', OrderItems.Row, Item.Name, ItemSize1.Name, ItemSize2.Name, ItemColor.Name,"
                           " OrderItems.Quantity, BOMItem.Name, BOMItemLink.Qty, Vendor.Name, BOMItemCategory.Name, ''"
                           " FROM Orders JOIN OrderItems ON Orders.ID = OrderItems.OrderID"
                           " LEFT JOIN Item ON OrderItems.ItemID = Item.ID"
                           " LEFT JOIN ItemSize1 ON OrderItems.Size1ID = ItemSize1.ID"
                           " LEFT JOIN ItemSize2 ON OrderItems.Size2ID = ItemSize2.ID"
                           " LEFT JOIN ItemColor ON OrderItems.ColorID = ItemColor.ID"
                           " JOIN ItemDetail ID ON OrderItems.ItemID = ID.ItemID AND OrderItems.Size1ID = ID.Size1ID"
                           " AND OrderItems.Size2ID = ID.Size2ID AND OrderItems.ColorID = ID.ColorID"
                           " JOIN BOMItemLink ON ID.AutoID = BOMItemLink.ItemDetailAutoID"
                           " JOIN BOMItem ON BOMItemLink.BOMItemID = BOMItem.ID"
                           " LEFT JOIN Vendor ON BOMItem.VendorID = Vendor.ID"
                           " LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID"
                           " WHERE %2 AND COALESCE(BOMItem.Name, '') <> '' AND COALESCE(BOMItemLink.Qty, 0) <> 0")
                .arg(db.dialect().dateOnly(QStringLiteral("Orders.OrderDate")),
                     db.dialect().inList(QStringLiteral("Orders.ID"), QStringLiteral(":orders"))),
            {{QStringLiteral(":orders"), QVariant::fromValue(SqlList::ids(ids))}});
}

// The table is made sure of first, so reading before any fill finds an empty table. The rows are
// sorted by order date, category and material, then by the table's own ID.
Table OrderScheduleWorkRows(Db& db)
{
    schema::EnsureWorkTable(db, QStringLiteral("tmpOrderScheduleReport2"));
    return ReportQuery(db, QStringLiteral("SELECT ScheduleDate, LineName, SIID, ItemName, Size1Name, Size2Name, ColorName, Qty,"
                                          " BOMItemName, BOMQty, VendorName, CategoryName, PlantName FROM tmpOrderScheduleReport2"))
        .tail(QStringLiteral("ORDER BY ScheduleDate, CategoryName, BOMItemName, ID"))
        .rows();
}

// The blank date range matches the other order-list report. The rows lambda reads only the work
// table, which the fill step given in run.workTable writes.
void PrintOrderScheduleForOrders(Db& db, const QString& orderIdList, bool preview)
{
    ReportRun run = printed("crptOrderScheduleReport2", preview);
    run.texts = {{QStringLiteral("txtDateRange"), QString()}};
    IdListArg(orderIdList);  // a list that is not one fails before anything is written
    // orderIdList is captured by value because the lambda is stored in run and is called later
    // inside RunReport, not here.
    run.workTable = [orderIdList](Db& d) { FillOrderScheduleForOrders(d, orderIdList); };
    RunReport(db, run, [](Db& d) { return OrderScheduleWorkRows(d); });
}

} // namespace oe::reports

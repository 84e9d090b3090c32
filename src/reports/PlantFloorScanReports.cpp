// What the plant floor records: the end-of-line issues, the days from order
// to schedule, and the units the shippers and stagers scanned.
#include "reports/PlantFloorReports.h"

namespace oe::reports {

namespace {

// Binds both dialog date texts as date arguments under :from and :to, the two names that the
// wholeDays and midnightRange conditions refer to.
Params range(const QString& from, const QString& to)
{
    return {{QStringLiteral(":from"), DateArg(from)}, {QStringLiteral(":to"), DateArg(to)}};
}

// Gives the dialect's condition for the column falling on a day from :from through :to; the query
// must also bind those two names, which range does.
QString wholeDays(Db& db, const char* column)
{
    return db.dialect().dayRange(QString::fromLatin1(column), QStringLiteral(":from"), QStringLiteral(":to"));
}

// The three detail sections the shipper and stager reports show only with
// details; the first also keeps with the next section as it is shown.
ReportRun scanRun(const char* definition, const QString& from, const QString& to, bool showDetails)
{
    ReportRun run;
    run.definition = QString::fromLatin1(definition);
    run.texts = {{QStringLiteral("txtDateRange"), DateRangeText(from, to)}};
    // Each detail section is suppressed when details are off, so the report then shows only its
    // other sections; with details on, all three show.
    for (const char* s : {"DetailHeader", "DetailLine", "DetailFooter"})
        run.suppressed.emplace_back(QString::fromLatin1(s), !showDetails);
    // Only the header carries the keep-with-next flag, and it is set only when the details are
    // shown.
    run.second = {{QStringLiteral("DetailHeader"), showDetails}};
    return run;
}

} // namespace

// A serial number above this one is a real unit; those up to it are the
// numbers the scanners use for tests and labels of their own.
constexpr qint64 kFirstUnitSerial = 1000000;

// Lists the issues of the range with their category name. The left join keeps an issue that has no
// category, with a null name. Rows sort by line (null lines first), then by entry time, with ID
// breaking ties.
Table EOLIssueRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    return ReportQuery(db, QStringLiteral("SELECT EOLIssue.ID, EOLIssue.Line, EOLIssueCategory.Name AS CategoryName, EOLIssue.Minutes,"
                                          " EOLIssue.Description, EOLIssue.EnteredDate, EOLIssue.EnteredBy FROM EOLIssue"
                                          " LEFT JOIN EOLIssueCategory ON EOLIssue.CategoryID = EOLIssueCategory.ID"))
        .where(wholeDays(db, "EOLIssue.EnteredDate"), range(dateFrom, dateTo))
        .tail(QStringLiteral("ORDER BY EOLIssue.Line NULLS FIRST, EOLIssue.EnteredDate, EOLIssue.ID"))
        .rows();
}

// Measures, for each order, the business days from its entry to its latest schedule date, next to
// its latest ship date.
Table ProductionDaysRows(Db& db, const QString& customerId, const QString& dateFrom, const QString& dateTo)
{
    const Dialect& d = db.dialect();
    // Business days are the calendar days between the two dates less two for each week the
    // dialect's weekDiff counts between them; for example, a dayDiff of 7 with a weekDiff of 1
    // gives 5. An order with no schedule row gets 999 in this column instead.
    const QString days = QStringLiteral("CASE WHEN Sched.ScheduleDate IS NULL THEN 999 ELSE %1 - 2 * %2 END AS TotalBusinessDays")
                             .arg(d.dayDiff(QStringLiteral("Orders.OrderDate"), QStringLiteral("Sched.ScheduleDate")),
                                  d.weekDiff(QStringLiteral("Orders.OrderDate"), QStringLiteral("Sched.ScheduleDate")));
    // Sched and Shipment are each grouped to one row per order, so an order that is scheduled or
    // shipped several times still yields a single row. The filters that follow keep orders entered
    // in the range that are not void and have no order line of a non-inventory item; an empty
    // customerId adds no customer condition.
    return ReportQuery(db, QStringLiteral("SELECT Customer.Name AS CustomerName, Orders.ID AS OrderID,"
                                          " COALESCE(Orders.OrderNumber, '') AS OrderNumber, Orders.OrderDate, Orders.RequestedShipDate,"
                                          " Sched.ScheduleDate AS ScheduleDate, Shipment.ShipDate, %1 FROM Orders"
                                          " LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
                                          " LEFT JOIN (SELECT ScheduleItems.OrderID, MAX(Schedule.ScheduleDate) AS ScheduleDate FROM Schedule"
                                          " JOIN ScheduleItems ON Schedule.ID = ScheduleItems.SchedID GROUP BY ScheduleItems.OrderID) Sched"
                                          " ON Orders.ID = Sched.OrderID"
                                          " LEFT JOIN (SELECT OrderID, MAX(ShipDate) AS ShipDate FROM Shipment GROUP BY OrderID) Shipment"
                                          " ON Orders.ID = Shipment.OrderID")
                               .arg(days))
        .where(d.midnightRange(QStringLiteral("Orders.OrderDate"), QStringLiteral(":from"), QStringLiteral(":to")),
               range(dateFrom, dateTo))
        .where(QStringLiteral("Orders.Status <> 'Void'"))
        .where(QStringLiteral("NOT EXISTS (SELECT 1 FROM OrderItems JOIN Item ON OrderItems.ItemID = Item.ID"
                              " WHERE OrderItems.OrderID = Orders.ID AND Item.NonInventory = 1)"))
        .id(customerId, QStringLiteral("Orders.CustomerID"))
        .tail(QStringLiteral("ORDER BY Customer.Name NULLS FIRST, Orders.OrderNumber NULLS FIRST, Orders.ID"))
        .rows();
}

// Lists the units that shippers scanned in the range, with the employee, the checker's name, the
// category's shipper rate and the unit's load. Every join is a left join, so a scan with no
// matching row keeps nulls in those columns.
Table ProductionShipperRows(Db& db, const QString& dateFrom, const QString& dateTo, bool excludeRemoved)
{
    ReportQuery q(db, QStringLiteral("SELECT LineEmployees.Name AS EmployeeName, ScanData_Shipper.ID, ScanData_Shipper.CheckerUserName,"
                                     " Checker.Name AS CheckerName, ScanData_Shipper.ScanDate, ScanData_Shipper.SN,"
                                     " ScanData_Shipper.StyleID, ScanData_Shipper.StyleName, ScanData_Shipper.BodyFabricID,"
                                     " ScanData_Shipper.BodyFabricName, ScanData_Shipper.PillowFabricID, ScanData_Shipper.PillowFabricName,"
                                     " ScanData_Shipper.MiscID, ScanData_Shipper.MiscName, ScanData_Shipper.OrderID,"
                                     " ScanData_Shipper.ShipmentID, ItemCategory.ShipperRate, ItemSN.LoadID,"
                                     " COALESCE(ScanData_Shipper.ComputerName, '') AS ComputerName FROM ScanData_Shipper"
                                     " LEFT JOIN LineEmployees ON ScanData_Shipper.EmployeeID = LineEmployees.ID"
                                     " LEFT JOIN \"User\" Checker ON ScanData_Shipper.CheckerUserName = Checker.UserName"
                                     " LEFT JOIN Item ON ScanData_Shipper.StyleID = Item.ID"
                                     " LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"
                                     " LEFT JOIN ItemSN ON ScanData_Shipper.SN = ItemSN.ID"));
    // Only serials above kFirstUnitSerial count, so the scanners' own numbers never reach the
    // report; the serial is bound as a number.
    q.where(QStringLiteral("ScanData_Shipper.SN > :firstSerial"), {{QStringLiteral(":firstSerial"), kFirstUnitSerial}})
        .where(wholeDays(db, "ScanData_Shipper.ScanDate"), range(dateFrom, dateTo));
    // A null Removed is read as 0, so only scans flagged nonzero drop out when removed scans are
    // excluded.
    if (excludeRemoved)
        q.where(QStringLiteral("COALESCE(ScanData_Shipper.Removed, 0) = 0"));
    // Scans group under the employee's name, with unknown employees first, then follow in scan
    // order, with ID breaking ties.
    return q.tail(QStringLiteral("ORDER BY LineEmployees.Name NULLS FIRST, ScanData_Shipper.ScanDate, ScanData_Shipper.ID")).rows();
}

// Lists the units that stagers scanned in the range, with the scanning user's name and the unit's
// load. There is no serial or removed filter here, unlike the shipper rows.
Table StagerProductionRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    return ReportQuery(db, QStringLiteral("SELECT \"User\".Name AS EmployeeName, ScanData_Stager.ID, ScanData_Stager.ScanDate,"
                                          " ScanData_Stager.ScannedBy, ScanData_Stager.ScannerID, ScanData_Stager.WarehouseLocation,"
                                          " ScanData_Stager.SN, ScanData_Stager.Rate, ScanData_Stager.StyleID, ScanData_Stager.StyleName,"
                                          " ScanData_Stager.BodyFabricID, ScanData_Stager.BodyFabricName, ScanData_Stager.PillowFabricID,"
                                          " ScanData_Stager.PillowFabricName, ScanData_Stager.MiscID, ScanData_Stager.MiscName,"
                                          " ScanData_Stager.ScheduleID, ScanData_Stager.SIID, ScanData_Stager.ScheduleDate,"
                                          " ScanData_Stager.ProductionLineName, ScanData_Stager.ProductionDate, ScanData_Stager.LocationID,"
                                          " ItemSN.LoadID FROM ScanData_Stager"
                                          " LEFT JOIN \"User\" ON ScanData_Stager.ScannedBy = \"User\".UserName"
                                          " LEFT JOIN ItemSN ON ScanData_Stager.SN = ItemSN.ID"))
        .where(wholeDays(db, "ScanData_Stager.ScanDate"), range(dateFrom, dateTo))
        .tail(QStringLiteral("ORDER BY \"User\".Name NULLS FIRST, ScanData_Stager.ScanDate, ScanData_Stager.ID"))
        .rows();
}

// These two reports receive the raw date texts as two fields, while scanRun gives the shipper and
// stager reports one range text.
void ShowEOLIssueReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    ReportRun run;
    run.definition = QStringLiteral("crptEOLIssueReport");
    run.texts = {{QStringLiteral("txtDateFrom"), dateFrom}, {QStringLiteral("txtDateTo"), dateTo}};
    RunReport(db, run, [&](Db& d) { return EOLIssueRows(d, dateFrom, dateTo); });
}

void ShowProductionDaysReport(Db& db, const QString& customerId, const QString& dateFrom, const QString& dateTo)
{
    ReportRun run;
    run.definition = QStringLiteral("crptProductionDaysReport");
    run.texts = {{QStringLiteral("txtDateFrom"), dateFrom}, {QStringLiteral("txtDateTo"), dateTo}};
    RunReport(db, run, [&](Db& d) { return ProductionDaysRows(d, customerId, dateFrom, dateTo); });
}

void ShowProductionShipperReport(Db& db, const QString& dateFrom, const QString& dateTo, bool showDetails, bool excludeRemoved)
{
    // showDetails changes only which sections are visible; excludeRemoved is the only option that
    // reaches the query.
    RunReport(db, scanRun("crptProductionShipperReport", dateFrom, dateTo, showDetails),
              [&](Db& d) { return ProductionShipperRows(d, dateFrom, dateTo, excludeRemoved); });
}

void ShowStagerProductionReport(Db& db, const QString& dateFrom, const QString& dateTo, bool showDetails)
{
    // The stager report has no removed option, so only showDetails affects it, through the
    // sections.
    RunReport(db, scanRun("crptProductionStagerProductionReport", dateFrom, dateTo, showDetails),
              [&](Db& d) { return StagerProductionRows(d, dateFrom, dateTo); });
}

} // namespace oe::reports

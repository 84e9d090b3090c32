// Style tickets and quick labels, printed from the connection's own
// tmpScheduleLabelReport: one row per unit, in ID order.
#include "reports/ScheduleReports.h"

#include "schema/Catalogue.h"

namespace oe::reports {

namespace {

// The work table's name; the fill and the read each pass it to EnsureWorkTable before touching the
// table, so both run on a connection that has not used it yet.
const char* const kLabelTable = "tmpScheduleLabelReport";

// Maps a ticket kind to its report definition. Badcock leaves the switch by break and reaches the
// final return, so that layout is also what any value not named in a case gets.
const char* definitionOf(TicketKind kind)
{
    switch (kind) {
    case TicketKind::Small: return "crptStyleTicketSmall";
    case TicketKind::Big: return "crptStyleTicketSmallBig";
    case TicketKind::Variant: return "crptStyleTicketSmallVC";
    case TicketKind::Badcock: break;
    }
    return "crptStyleTicketSmallBigBC";
}

// Builds one ticket run: RunReport gets a work-table step that refills tmpScheduleLabelReport for
// this schedule and kind, and a row source that reads the table back. The first IdListArg result
// is dropped, since that call is made only for its check. The fill step captures scheduleId and
// kind by value, and the row count FillStyleTickets answers is not used.
void printTickets(Db& db, const QString& scheduleId, bool preview, TicketKind kind)
{
    IdListArg(scheduleId);  // an ID that is no number fails before the table is emptied
    ReportRun run;
    run.definition = QString::fromLatin1(definitionOf(kind));
    run.header = report::CompanyHeader::None;
    run.output = PreviewOrPrint(preview);
    run.workTable = [scheduleId, kind](Db& d) { FillStyleTickets(d, scheduleId, kind); };
    RunReport(db, run, [](Db& d) { return ScheduleLabelRows(d); });
}

// Prints what tmpScheduleLabelReport already holds on this connection, with no work-table step.
// Quick labels therefore show the rows of the last ticket fill, in the Small or Big layout.
void printQuickLabels(Db& db, bool preview, TicketKind kind)
{
    ReportRun run;
    run.definition = QString::fromLatin1(definitionOf(kind));
    run.header = report::CompanyHeader::None;
    run.output = PreviewOrPrint(preview);
    RunReport(db, run, [](Db& d) { return ScheduleLabelRows(d); });
}

} // namespace

// Needs exactly one ID: an empty text or a list of two IDs both throw the "is not a schedule"
// failure before anything is deleted. The old rows are then removed and the new ones are written
// by a single INSERT, and the answer is the count db.exec returns for it.
qint64 FillStyleTickets(Db& db, const QString& scheduleId, TicketKind kind)
{
    const QList<qint64> ids = IdListArg(scheduleId);
    if (ids.size() != 1)
        throw Failure(QStringLiteral("\"%1\" is not a schedule.").arg(scheduleId));
    schema::EnsureWorkTable(db, QString::fromLatin1(kLabelTable));
    db.exec(QStringLiteral("DELETE FROM tmpScheduleLabelReport"));
    // Only Small and Badcock change the SQL. Big and Variant take the large-layout branch of every
    // choice. Small takes the SKU's BinLocation, and the others put the category name in that
    // column. Badcock takes OrderItems.ItemDescription as Notes, through the extra join filled
    // into %5, and the others take SI.Notes.
    const bool small = kind == TicketKind::Small;
    const bool badcock = kind == TicketKind::Badcock;
    // Stock units and the default stock location print as location 10
    // without a customer; the three large layouts keep location 7 apart too.
    const QString location = QStringLiteral("COALESCE(Orders.LocationID, 0)");
    // A unit whose order has no location gets 0 from COALESCE and so prints as location 10 with a
    // blank customer and order number. A location of 7 still prints as 7, but on every layout
    // except Small its customer and order number are blanked as well.
    const QString apart = small ? QStringLiteral("%1 IN (0, 10)").arg(location) : QStringLiteral("%1 IN (0, 7, 10)").arg(location);
    // One row per unit: the units' numbers 1..Qty come from a recursive
    // series, so the run is one statement whatever its size.
    const QString sql =
        QStringLiteral(
            "WITH RECURSIVE units(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM units"
            " WHERE k < (SELECT COALESCE(MAX(Qty), 0) FROM ScheduleItems WHERE SchedID = :sched))"
            " INSERT INTO tmpScheduleLabelReport (ScheduleDate, LineID, LineName, LineOrder, ItemID, ItemName, Size1ID,"
            " Size1Name, Size2ID, Size2Name, ColorID, ColorName, Notes, Weight, Cubes, Height, Width, Depth, BinLocation,"
            " CategoryName, LocationID, Customer, OrderNumber)"
            " SELECT S.ScheduleDate, SI.LineID, Lines.Name, SI.LineOrder, SI.ItemID, Item.Name, SI.Size1ID, ItemSize1.Name,"
            " SI.Size2ID, ItemSize2.Name, SI.ColorID, ItemColor.Name, %1, ItemCategory.Weight, ID.Cubes, ID.Height, ID.Width,"
            " ID.Depth, %2, ItemCategory.Name,"
            " CASE WHEN %3 IN (0, 10) THEN 10 ELSE %3 END,"
            " CASE WHEN %4 THEN '' ELSE COALESCE(Customer.Name, '') END,"
            " CASE WHEN %4 THEN '' ELSE COALESCE(Orders.OrderNumber, '') END"
            " FROM Schedule S JOIN ScheduleItems SI ON S.ID = SI.SchedID JOIN Lines ON SI.LineID = Lines.ID"
            " LEFT JOIN Item ON SI.ItemID = Item.ID LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"
            " LEFT JOIN ItemSize1 ON SI.Size1ID = ItemSize1.ID LEFT JOIN ItemSize2 ON SI.Size2ID = ItemSize2.ID"
            " LEFT JOIN ItemColor ON SI.ColorID = ItemColor.ID"
            " LEFT JOIN ItemDetail ID ON SI.ItemID = ID.ItemID AND SI.Size1ID = ID.Size1ID AND SI.Size2ID = ID.Size2ID"
            " AND SI.ColorID = ID.ColorID"
            " LEFT JOIN Orders ON SI.OrderID = Orders.ID LEFT JOIN Customer ON Orders.CustomerID = Customer.ID%5"
            " JOIN units ON units.k <= SI.Qty"
            " WHERE S.ID = :sched AND Lines.PrintSchedule = 1"
            " ORDER BY Lines.Name, SI.LineOrder, SI.ID, units.k")
            .arg(badcock ? QStringLiteral("COALESCE(OrderItems.ItemDescription, '')") : QStringLiteral("SI.Notes"),
                 small ? QStringLiteral("ID.BinLocation") : QStringLiteral("ItemCategory.Name"), location, apart,
                 badcock ? QStringLiteral(" LEFT JOIN OrderItems ON SI.OrderID = OrderItems.OrderID AND SI.OrderRow = OrderItems.Row")
                         : QString());
    // :sched is bound once and used twice: in the series bound and in the WHERE. The series runs k
    // from 1 to the schedule's largest Qty, and joining units.k <= SI.Qty gives each item Qty
    // rows, so Qty 3 gives k = 1, 2, 3. An item with Qty 0 or NULL prints nothing. Only lines with
    // PrintSchedule = 1 are written.
    return db.exec(sql, {{QStringLiteral(":sched"), ids.front()}});
}

// EnsureWorkTable is called here too, because the quick labels read this table without filling it
// first.
Table ScheduleLabelRows(Db& db)
{
    schema::EnsureWorkTable(db, QString::fromLatin1(kLabelTable));
    return ReportQuery(db, QStringLiteral("SELECT * FROM tmpScheduleLabelReport")).tail(QStringLiteral("ORDER BY ID")).rows();
}

// Each public entry only fixes the layout. The quick labels use just the Small and Big
// definitions.
void PrintStyleTickets(Db& db, const QString& scheduleId, bool preview) { printTickets(db, scheduleId, preview, TicketKind::Small); }
void PrintStyleTicketsBig(Db& db, const QString& scheduleId, bool preview) { printTickets(db, scheduleId, preview, TicketKind::Big); }
void PrintStyleTicketsVariant(Db& db, const QString& scheduleId, bool preview)
{
    printTickets(db, scheduleId, preview, TicketKind::Variant);
}
void PrintStyleTicketsBadcock(Db& db, const QString& scheduleId, bool preview)
{
    printTickets(db, scheduleId, preview, TicketKind::Badcock);
}
void PrintQuickLabels(Db& db, bool preview) { printQuickLabels(db, preview, TicketKind::Small); }
void PrintQuickLabelsBig(Db& db, bool preview) { printQuickLabels(db, preview, TicketKind::Big); }

} // namespace oe::reports

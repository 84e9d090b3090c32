// Piece-rate pay of the generated database: frame-ticket batches beside the
// bundle-ticket ones, and a year of pay lines over the line employees. Of
// the tickets of non-void batches printed in the last year, nineteen in
// twenty are paid (one live line each), one in fifty was first paid to the
// wrong employee and taken back, and the rest are still to be handed in;
// a few hundred manual lines besides.
#include "generator/Generator.h"

namespace oe::bench {

// Frame batches, frame tickets and pay lines are all written in one transaction, so a failure
// leaves none of them.
void GeneratePayLines(Db& db, const Sizes& s)
{
    // The series clause reads :n from each statement's own parameters, so every INSERT below binds
    // its own row count.
    const QString with = SeriesSql(db);
    // On PostgreSQL the rows are sorted by series number so that new keys follow it; SQLite's
    // recursive series already yields its rows in order.
    const QString order = db.engine() == Engine::PostgreSQL ? QStringLiteral(" ORDER BY s.i") : QString();
    const Dialect& d = db.dialect();
    // One frame batch per forty bundle-ticket batches, but at least one: 200000 batches give 5000,
    // and 200 batches give 200 / 40 = 5.
    const qint64 frameBatches = std::max(1, s.ticketBatches / 40);
    const QDateTime since(QDate(2024, 1, 5), QTime(0, 0));
    db.transact([&] {
        // Frame batches over the same four years, one in twenty void, four
        // tickets each.
        const QString at = TimeAtSql(db, QStringLiteral("(s.i * 1460 * 86400 / %1)").arg(frameBatches));
        // The offset spreads batch i evenly over 1460 days from :base: with 5000 batches, batch
        // 2500 lands 2500 * 1460 * 86400 / 5000 seconds, that is 730 days, on. Every batch whose
        // number is a multiple of twenty is void, so batch 0 always is.
        db.exec(with + QStringLiteral("INSERT INTO FrameTicketMaster (POID, TotalQty, Void, EnteredBy, EnteredDate, "
                                      "EditedBy, EditedDate) SELECT 1000 + s.i, 8, CASE WHEN s.i % 20 = 0 THEN 1 ELSE 0 "
                                      "END, 'generator', %1, 'generator', %1 FROM s%2")
                           .arg(at, order),
                {{":n", frameBatches}, {":base", QStringLiteral("2021-01-04 08:00:00")}});
        // Numbers every FrameTicketMaster row from 0 in ID order, not only the rows just inserted,
        // so that ticket s.i can join batch s.i / 4.
        NumberedTable(db, "gen_fbatch", "SELECT ROW_NUMBER() OVER (ORDER BY ID) - 1 AS n, ID, POID FROM FrameTicketMaster");
        // Ticket s.i goes to batch s.i / 4 with PORow 1 + s.i % 4, and its type also follows s.i %
        // 4, so each batch holds exactly one ticket of each of the four types.
        db.exec(with + QStringLiteral("INSERT INTO FrameTickets (MasterID, TicketCount, TicketType, ItemName, POID, PORow, "
                                      "Qty, Rate, RateExt) SELECT b.ID, 1, CASE s.i % 4 WHEN 0 THEN 'Frame Ticket' WHEN 1 "
                                      "THEN 'Sub-Up' WHEN 2 THEN 'T-Nut' ELSE 'Clip' END, 'Frame ' || CAST(s.i % 300 AS "
                                      "TEXT), b.POID, 1 + s.i % 4, 2, 1.25, 2.5 FROM s JOIN gen_fbatch b ON b.n = s.i / "
                                      "4%1")
                           .arg(order),
                {{":n", 4 * frameBatches}});
        // Only active line employees are paid; the column n lets a ticket pick its employee by a
        // modulo of its ID.
        NumberedTable(db, "gen_emp",
                      "SELECT ROW_NUMBER() OVER (ORDER BY ID) - 1 AS n, ID FROM LineEmployees WHERE InActive = 0");
        const qint64 emps = db.scalar(QStringLiteral("SELECT COUNT(*) FROM gen_emp")).toLongLong();
        // With no active employees no pay lines are made; the return leaves the transaction's
        // lambda before the temporary tables are dropped.
        if (emps == 0)
            return;
        // The production date is the day part of the batch's entry time, written in the engine's
        // own dialect.
        const QString workDate = d.dateOnly(QStringLiteral("m.EnteredDate"));
        const Params p{{":emps", emps}, {":since", since}};
        // Paid lines, then the lines taken back from the employee first
        // credited by mistake.
        for (int deleted = 0; deleted < 2; ++deleted) {
            // The taken-back line names the employee seven places on, so it differs from the live
            // line's employee unless there are one or seven employees.
            const QString who = deleted ? QStringLiteral("(t.ID + 7) % :emps") : QStringLiteral("t.ID % :emps");
            // Live lines skip ticket IDs that are multiples of twenty. Taken-back lines take IDs
            // that leave 1 modulo 50; those IDs are odd, so every such ticket also has a live
            // line.
            const QString which = deleted ? QStringLiteral("t.ID % 50 = 1") : QStringLiteral("t.ID % 20 <> 0");
            // Fills Deleted, DeletedDate and DeletedBy: a taken-back line is marked deleted at its
            // own entry time.
            const QString gone = deleted ? QStringLiteral("1, m.EnteredDate, 'generator'") : QStringLiteral("0, NULL, NULL");
            // The bundle ticket supplies the description, line and schedule, and its batch
            // supplies the style, pattern and total quantity. Only non-void batches entered on or
            // after :since count.
            db.exec(QStringLiteral("INSERT INTO ProductionPayData (EmployeeID, BundleTicketID, FrameTicket, ManualTicket, "
                                   "ProductionDate, TicketType, Description, Style, Pattern, Line, Schedule, TotalQty, Qty, "
                                   "Rate, RateExt, EnteredBy, EnteredDate, Deleted, DeletedDate, DeletedBy) SELECT e.ID, "
                                   "t.ID, 0, 0, %1, t.TicketType, t.Description, m.Style, m.Pattern, t.Line, t.Schedule, "
                                   "m.TotalQty, t.Qty, t.Rate, t.RateExt, 'generator', m.EnteredDate, %2 FROM BundleTickets "
                                   "t JOIN BundleTicketMaster m ON m.ID = t.MasterID JOIN gen_emp e ON e.n = %3 WHERE "
                                   "m.Void = 0 AND m.EnteredDate >= :since AND %4")
                        .arg(workDate, gone, who, which),
                    p);
            // Frame tickets have no style, line or schedule, so those columns get empty strings.
            // The description is item, POID and row: ticket 12 of batch 3 gives 'Frame 12 -
            // 1003-1'.
            db.exec(QStringLiteral("INSERT INTO ProductionPayData (EmployeeID, BundleTicketID, FrameTicket, ManualTicket, "
                                   "ProductionDate, TicketType, Description, Style, Pattern, Line, Schedule, TotalQty, Qty, "
                                   "Rate, RateExt, EnteredBy, EnteredDate, Deleted, DeletedDate, DeletedBy) SELECT e.ID, "
                                   "t.ID, 1, 0, %1, t.TicketType, t.ItemName || ' - ' || CAST(t.POID AS TEXT) || '-' || "
                                   "CAST(t.PORow AS TEXT), t.ItemName, '', '', '', m.TotalQty, t.Qty, t.Rate, t.RateExt, "
                                   "'generator', m.EnteredDate, %2 FROM FrameTickets t JOIN FrameTicketMaster m ON m.ID = "
                                   "t.MasterID JOIN gen_emp e ON e.n = %3 WHERE m.Void = 0 AND m.EnteredDate >= :since AND "
                                   "%4")
                        .arg(workDate, gone, who, which),
                    p);
        }
        // 365 manual lines, one a day from :base, dealt round the employees in turn. They have a
        // NULL BundleTicketID and ManualTicket 1, so they belong to no ticket.
        db.exec(with + QStringLiteral("INSERT INTO ProductionPayData (EmployeeID, BundleTicketID, FrameTicket, ManualTicket, "
                                      "ProductionDate, TicketType, Description, Style, Pattern, Line, Schedule, TotalQty, "
                                      "Qty, Rate, RateExt, EnteredBy, EnteredDate, Deleted) SELECT e.ID, NULL, 0, 1, %1, "
                                      "'Pillow Turn', 'Rework', 'Sofa', '', 'Sewing 1', '', 4, 4, 0.5, 2, 'generator', %2, "
                                      "0 FROM s JOIN gen_emp e ON e.n = s.i % :emps%3")
                           .arg(d.dateOnly(TimeAtSql(db, QStringLiteral("(s.i * 86400)"))),
                                TimeAtSql(db, QStringLiteral("(s.i * 86400)")), order),
                {{":n", 365}, {":emps", emps}, {":base", QStringLiteral("2024-01-05 10:00:00")}});
        // Dropped inside the transaction, so that a later step can make tables of these names
        // afresh.
        for (const char* t : {"gen_fbatch", "gen_emp"})
            db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(t)));
    });
}

} // namespace oe::bench

// The bundle-ticket rows of the generated database: definitions for every
// style and pattern, and a few years of batches, each over two schedule
// items with a cutter pair and a sewing ticket.
#include "generator/Generator.h"

namespace oe::bench {

// All rows are made by set-based INSERT … SELECT statements joined to the series rows s.i, with :n
// bound to the number of rows wanted.
void GenerateBundleTickets(Db& db, const Sizes& s)
{
    const QString with = SeriesSql(db);
    // On PostgreSQL the series rows are inserted in order, so new master IDs follow s.i. The
    // numbering of gen_batch by ID relies on that order.
    const QString order = db.engine() == Engine::PostgreSQL ? QStringLiteral(" ORDER BY s.i") : QString();
    db.transact([&] {
        // Each distinct style and pattern pair in ItemDetail gets six definitions, one per ticket
        // type.
        db.exec(QStringLiteral(
                    "INSERT INTO BundleTicketDefinition (StyleID, Pattern, TicketType, Description, Rate, OrderBy, "
                    "InActive, EnteredBy) SELECT p.ItemID, p.Pattern, t.TicketType, t.Description, t.Rate, t.OrderBy, 0, "
                    "'generator' FROM (SELECT DISTINCT ItemID, COALESCE(BinLocation, '') AS Pattern FROM ItemDetail) p "
                    "CROSS JOIN (SELECT 'Spread Ticket' AS TicketType, 'Spread' AS Description, 0.4 AS Rate, 1 AS OrderBy "
                    "UNION ALL SELECT 'Cutter Ticket', 'Cut', 0.3, 2 UNION ALL SELECT 'Bundler Ticket', 'Bundle', 0.1, 3 "
                    "UNION ALL SELECT 'Cushion Ticket', 'Seat', 0.2, 4 UNION ALL SELECT 'Sew Arm', 'Arm', 1.1, 5 "
                    "UNION ALL SELECT 'Blow/Fill Ticket', 'Fill', 0.5, 6) t"));
        // Schedule items are numbered from 0. An item with no matching ItemDetail row is left out.
        NumberedTable(db, "gen_tsi",
                      "SELECT ROW_NUMBER() OVER (ORDER BY si.ID) - 1 AS n, si.ID, d.ItemID, d.Size1ID, d.Size2ID, "
                      "d.ColorID, d.AutoID, i.Name AS Style, COALESCE(d.BinLocation, '') AS Pattern, l.Name AS Line "
                      "FROM ScheduleItems si JOIN ItemDetail d ON d.ItemID = si.ItemID AND d.Size1ID = si.Size1ID "
                      "AND d.Size2ID = si.Size2ID AND d.ColorID = si.ColorID JOIN Item i ON i.ID = si.ItemID "
                      "LEFT JOIN Lines l ON l.ID = si.LineID");
        const qint64 items = db.scalar(QStringLiteral("SELECT COUNT(*) FROM gen_tsi")).toLongLong();
        // With no schedule items, or no batches wanted, no tickets are added.
        if (items == 0 || s.ticketBatches <= 0)
            return;
        const qint64 batches = s.ticketBatches;
        // Entered over the last four years, one in twenty regenerated (void).
        const QString at = TimeAtSql(db, QStringLiteral("(s.i * 1460 * 86400 / %1)").arg(batches));
        // Batch i takes its style and pattern from schedule item (2i) mod items. Every twentieth
        // batch is void.
        db.exec(with + QStringLiteral("INSERT INTO BundleTicketMaster (Style, Pattern, TotalQty, TotalKits, Void, EnteredBy, "
                                      "EnteredDate, EditedBy, EditedDate) SELECT t.Style, t.Pattern, 4, 0, CASE WHEN "
                                      "s.i % 20 = 0 THEN 1 ELSE 0 END, 'generator', %1, 'generator', %1 FROM s "
                                      "JOIN gen_tsi t ON t.n = (2 * s.i) % %2%3")
                           .arg(at)
                           .arg(items)
                           .arg(order),
                {{":n", batches}, {":base", QStringLiteral("2021-01-04 08:00:00")}});
        NumberedTable(db, "gen_batch",
                      "SELECT ROW_NUMBER() OVER (ORDER BY ID) - 1 AS n, ID FROM BundleTicketMaster");
        // The schedule text is week-day: s.i = 60 gives "9-5".
        const QString schedule = QStringLiteral("CAST(1 + s.i % 52 AS TEXT) || '-' || CAST(1 + s.i % 7 AS TEXT)");
        // Series row i goes to batch i / 2 and schedule item i mod items. Batch b therefore covers
        // items 2b and 2b + 1 (mod items), and the first of these matches its master.
        db.exec(with + QStringLiteral("INSERT INTO BundleTicketSIID (MasterID, SIID, StyleID, BodyFabricID, PillowFabricID, "
                                      "MiscID, ItemDetailAutoID, Pattern, Qty, Kits, Yards, Schedule, Line) SELECT b.ID, "
                                      "t.ID, t.ItemID, t.Size1ID, t.Size2ID, t.ColorID, t.AutoID, t.Pattern, 2, 0, 2.5, "
                                      "%1, t.Line FROM s JOIN gen_batch b ON b.n = s.i / 2 JOIN gen_tsi t ON t.n = s.i % "
                                      "%2%3")
                           .arg(schedule)
                           .arg(items)
                           .arg(order),
                {{":n", 2 * batches}});
        // Each batch gets three tickets: two cutter tickets and one sew-arm ticket. RateExt is Qty
        // × Rate rounded, so 2.5 × 0.15 gives 0.38 and 4 × 1.1 gives 4.4.
        db.exec(with + QStringLiteral("INSERT INTO BundleTickets (MasterID, BundleTicketID, TicketType, Description, "
                                      "Schedule, Line, Qty, Rate, RateExt) SELECT b.ID, 0, CASE WHEN s.i % 3 < 2 THEN "
                                      "'Cutter Ticket' ELSE 'Sew Arm' END, CASE WHEN s.i % 3 < 2 THEN 'Cut' ELSE 'Arm' "
                                      "END, %1, 'Sewing 1', CASE WHEN s.i % 3 < 2 THEN 2.5 ELSE 4 END, CASE WHEN "
                                      "s.i % 3 < 2 THEN 0.15 ELSE 1.1 END, CASE WHEN s.i % 3 < 2 THEN 0.38 ELSE 4.4 END "
                                      "FROM s JOIN gen_batch b ON b.n = s.i / 3%2")
                           .arg(schedule, order),
                {{":n", 3 * batches}});
        for (const char* t : {"gen_tsi", "gen_batch"})
            db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(t)));
    });
}

} // namespace oe::bench

// The end-of-line scans of the generated units as a plant makes them: each
// line scans its units of a day one after the other, in the order their
// labels were printed (by serial number), from 6:30 on, spread over the
// working day with a half-hour lunch in the middle; one unit in fifty is
// scanned just before the unit printed ahead of it. Each scanned unit was
// made for the schedule of its scan day on the line that scanned it.
#include "generator/Generator.h"

#include <chrono>
#include <cstdio>

namespace oe::bench {

void GenerateEndOfLineScans(Db& db)
{
    const auto start = std::chrono::steady_clock::now();
    const Dialect& d = db.dialect();
    const bool pg = db.engine() == Engine::PostgreSQL;
    db.transact([&] {
        const QString day = d.dateOnly(QStringLiteral("ScannedDate"));
        db.exec(QStringLiteral("DROP TABLE IF EXISTS gen_eol"));
        db.exec(QStringLiteral("CREATE TEMPORARY TABLE gen_eol AS SELECT ID, %1 AS Day, "
                               "ROW_NUMBER() OVER (PARTITION BY %1, ScannedLine ORDER BY ID) - 1 AS Rn, "
                               "COUNT(*) OVER (PARTITION BY %1, ScannedLine) AS Cnt "
                               "FROM ItemSN WHERE ScannedDate IS NOT NULL AND ScannedLine IS NOT NULL")
                    .arg(day));
        // Seconds after midnight: 6:30, then the unit's share of nine and a
        // half hours, a jitter within a quarter of the share, lunch after
        // the first half, and the odd unit pulled ahead of its neighbour.
        const QString share = QStringLiteral("(34200 / e.Cnt)");
        const QString secs = QStringLiteral("(23400 + e.Rn * %1 + (e.ID * 7919) % (%1 / 4 + 1)"
                                            " + CASE WHEN e.Rn * 2 >= e.Cnt THEN 1800 ELSE 0 END"
                                            " - CASE WHEN e.ID % 50 = 0 AND e.Rn > 0 THEN %1 + %1 / 2 ELSE 0 END)")
                                 .arg(share);
        const QString at = pg ? QStringLiteral("CAST(e.Day AS timestamp) + make_interval(secs => CAST(%1 AS double precision))").arg(secs)
                              : QStringLiteral("strftime('%Y-%m-%dT%H:%M:%f', e.Day, (%1) || ' seconds')").arg(secs);
        db.exec(QStringLiteral("UPDATE ItemSN SET ScannedDate = %1, ScheduleDate = e.Day, LineName = ItemSN.ScannedLine "
                               "FROM gen_eol e WHERE e.ID = ItemSN.ID")
                    .arg(at));
        db.exec(QStringLiteral("DROP TABLE gen_eol"));
    });
    std::fprintf(stderr, "  %-28s %6.1f s\n", "end-of-line scans",
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

} // namespace oe::bench

// The units scanned at end of line on the generated schedule rows: each cut
// row counts the scanned units tied to it, never more than it cut, so the
// rows cut but not finished are the plant's work in progress.
#include "generator/Generator.h"

namespace oe::bench {

void GenerateScheduleScans(Db& db)
{
    db.transact([&] {
        db.exec(QStringLiteral("UPDATE ScheduleItems SET QtyScanned = (SELECT CASE WHEN COUNT(*) > ScheduleItems.QtyCut"
                               " THEN ScheduleItems.QtyCut ELSE COUNT(*) END FROM ItemSN"
                               " WHERE ItemSN.SIID = ScheduleItems.ID AND ItemSN.ScannedDate IS NOT NULL)"
                               " WHERE QtyCut > 0"));
    });
}

} // namespace oe::bench

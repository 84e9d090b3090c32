// How far production has come with the generated schedule: six cut teams
// and four frame lines; the units of scheduled order lines tied to their
// schedule row, the scanned ones under that row's line name; a cut entry
// for every cut schedule row; and the frames built for two of every three
// scheduled styles, split over two frame lines.
#include "generator/Generator.h"

namespace oe::bench {

void GenerateProductionProgress(Db& db)
{
    db.transact([&] {
        for (int i = 1; i <= 6; ++i)
            db.exec(QStringLiteral("INSERT INTO LinesCut (Name, InActive) VALUES (:n, 0)"),
                    {{":n", QStringLiteral("Cut Team %1").arg(i)}});
        for (int i = 1; i <= 4; ++i)
            db.exec(QStringLiteral("INSERT INTO LinesFrames (Name, InActive) VALUES (:n, 0)"),
                    {{":n", QStringLiteral("Frame Line %1").arg(i)}});
        db.exec(QStringLiteral("UPDATE ItemSN SET SIID = (SELECT MIN(SI.ID) FROM ScheduleItems SI "
                               "WHERE SI.OrderID = ItemSN.OrderID AND SI.OrderRow = ItemSN.OrderRow) "
                               "WHERE OrderID IN (SELECT OrderID FROM ScheduleItems)"));
        db.exec(QStringLiteral("UPDATE ItemSN SET ScannedLine = (SELECT Lines.Name FROM ScheduleItems SI "
                               "JOIN Lines ON Lines.ID = SI.LineID WHERE SI.ID = ItemSN.SIID) "
                               "WHERE SIID IS NOT NULL AND ScannedDate IS NOT NULL"));
        db.exec(QStringLiteral("INSERT INTO ScheduleCutDetail (SIID, CutLineID, Qty, CutDate, ItemID, Size1ID, Size2ID, "
                               "ColorID, EnteredBy, EnteredDate) "
                               "SELECT SI.ID, (SELECT MIN(ID) FROM LinesCut) + SI.ID % 6, SI.QtyCut, S.ScheduleDate, "
                               "SI.ItemID, SI.Size1ID, SI.Size2ID, SI.ColorID, 'generator', S.ScheduleDate "
                               "FROM ScheduleItems SI JOIN Schedule S ON S.ID = SI.SchedID WHERE SI.QtyCut > 0"));
        db.exec(QStringLiteral("INSERT INTO ScheduleFrames (ScheduleID, ItemID, Qty) "
                               "SELECT SchedID, ItemID, SUM(Qty) FROM ScheduleItems WHERE (SchedID + ItemID) % 3 <> 0 "
                               "GROUP BY SchedID, ItemID ON CONFLICT (ScheduleID, ItemID) DO NOTHING"));
        for (int half = 0; half < 2; ++half)
            db.exec(QStringLiteral("INSERT INTO ScheduleFramesDetail (ScheduleID, ItemID, FrameLineID, Qty, ScheduleDate, "
                                   "FrameDate, EnteredBy, EnteredDate) "
                                   "SELECT F.ScheduleID, F.ItemID, (SELECT MIN(ID) FROM LinesFrames) + (F.ID + :h) % 4, "
                                   "CASE WHEN :h = 0 THEN F.Qty - F.Qty / 2 ELSE F.Qty / 2 END, S.ScheduleDate, "
                                   "S.ScheduleDate, 'generator', S.ScheduleDate "
                                   "FROM ScheduleFrames F JOIN Schedule S ON S.ID = F.ScheduleID"),
                    {{":h", half}});
    });
}

} // namespace oe::bench

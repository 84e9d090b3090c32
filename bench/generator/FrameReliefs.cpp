// The end-of-line frame reliefs of the generated units: each unit scanned
// in was built on the schedule of its scan day (where the generator has a
// schedule that day), and its scan relieved the frames of its SKU's detail
// bill and of its style's engineering bill, one BOMAdjustments row per bill
// line, under the note "EOL: <line> | <serial in ten digits>", as the
// end-of-line scan writes them.
#include "generator/Generator.h"

#include <chrono>
#include <cstdio>

namespace oe::bench {

void GenerateFrameReliefs(Db& db)
{
    const auto start = std::chrono::steady_clock::now();
    const Dialect& d = db.dialect();
    db.transact([&] {
        db.exec(QStringLiteral("UPDATE ItemSN SET ScheduleID = (SELECT MIN(s.ID) FROM Schedule s WHERE s.ScheduleDate = %1) "
                               "WHERE ScannedDate >= (SELECT MIN(ScheduleDate) FROM Schedule)")
                    .arg(d.dateOnly(QStringLiteral("ItemSN.ScannedDate"))));
        const QString frames = QStringLiteral(" JOIN BOMItem m ON m.ID = l.BOMItemID JOIN BOMItemCategory c ON c.ID = m.CategoryID "
                                              "WHERE c.DepleteAtEOL = 1 AND c.Name LIKE :frame AND COALESCE(l.Qty, 0) <> 0");
        const QString bills =
            QStringLiteral("SELECT d.ItemID, d.Size1ID, d.Size2ID, d.ColorID, l.BOMItemID, l.Qty, 0 AS Bill FROM ItemDetail d "
                           "JOIN BOMItemLink l ON l.ItemDetailAutoID = d.AutoID%1 "
                           "UNION ALL SELECT l.ItemID, NULL, NULL, NULL, l.BOMItemID, l.Qty, 1 FROM BOMItemLinkEng l%1")
                .arg(frames);
        const QString serial = d.right(QStringLiteral("'0000000000' || u.ID"), QStringLiteral("10"));
        db.exec(QStringLiteral("INSERT INTO BOMAdjustments (BOMItemID, AdjQty, AdjAcFor, AdjOrder, Notes, EnteredBy, EnteredDate) "
                               "SELECT b.BOMItemID, -b.Qty, -b.Qty, 0, 'EOL: ' || u.ScannedLine || ' | ' || %1, 'generator', "
                               "u.ScannedDate FROM ItemSN u JOIN (%2) b ON b.ItemID = u.StyleID AND (b.Bill = 1 OR "
                               "(b.Size1ID = u.BodyFabricID AND b.Size2ID = u.PillowFabricID AND b.ColorID = u.MiscID)) "
                               "WHERE u.ScannedDate IS NOT NULL ORDER BY u.ID, b.Bill, b.BOMItemID")
                    .arg(serial, bills),
                {{":frame", QStringLiteral("Frame%")}});
    });
    std::fprintf(stderr, "  %-28s %6.1f s\n", "end-of-line frame reliefs",
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

} // namespace oe::bench

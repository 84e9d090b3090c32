/*
 * Reads and writes per-SKU average run times of a style, one value per SKU and production line in
 * ItemDetailRunTime. RunTimeLines and RunTimeSkus give the two axes of the grid, StoredRunTimes
 * its saved cells, SaveRunTimes upserts edited cells and CopyRunTimes replaces one line's times
 * with another's. Both writes check the style inside their transaction and write nothing when it
 * is gone.
 */
#include "materials/RunTimes.h"

#include "db/RowBatch.h"
#include "items/Styles.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"

namespace oe {

std::vector<IdName> RunTimeLines(Db& db)
{
    // Active lines that print a schedule, plus the two lines named here even with PrintSchedule
    // off; an inactive line never shows.
    return IdNames(db, QStringLiteral("SELECT ID, Name FROM Lines WHERE InActive = 0 AND (PrintSchedule = 1 OR "
                                      "Name = :p2 OR Name = :p1) ORDER BY Name"),
                   {{":p2", QStringLiteral("Plant 2")}, {":p1", QStringLiteral("All - Plant 1")}});
}

std::vector<RunTimeSku> RunTimeSkus(Db& db, qint64 styleId)
{
    std::vector<RunTimeSku> out;
    // COALESCE counts a null InActive as active; the LEFT JOINs keep SKUs without a size or
    // colour, and AutoID breaks ties between equal names.
    const auto rows = db.all(QStringLiteral("SELECT d.AutoID, s1.Name, s2.Name, c.Name FROM ItemDetail d "
                                            "LEFT JOIN ItemColor c ON d.ColorID = c.ID "
                                            "LEFT JOIN ItemSize1 s1 ON d.Size1ID = s1.ID "
                                            "LEFT JOIN ItemSize2 s2 ON d.Size2ID = s2.ID "
                                            "WHERE d.ItemID = :s AND COALESCE(d.InActive, 0) = 0 "
                                            "ORDER BY s1.Name, s2.Name, c.Name, d.AutoID"),
                             {{":s", styleId}});
    for (const Row& r : rows)
        out.push_back({r.value(0).toLongLong(), CStr(r.value(1)), CStr(r.value(2)), CStr(r.value(3))});
    return out;
}

std::vector<RunTimeCell> StoredRunTimes(Db& db, qint64 styleId)
{
    std::vector<RunTimeCell> out;
    // No join to ItemDetail, so cells of SKUs since made inactive come back too.
    for (const Row& r : db.all(QStringLiteral("SELECT AutoID, LineID, AverageRunTimeDetail FROM ItemDetailRunTime "
                                              "WHERE StyleID = :s ORDER BY ID"),
                               {{":s", styleId}}))
        out.push_back({r.value(0).toLongLong(), r.value(1).toLongLong(), r.value(2).toDouble()});
    return out;
}

bool SaveRunTimes(Db& db, qint64 styleId, const std::vector<RunTimeCell>& cells, const QString& user)
{
    bool saved = false;
    db.transact([&] {
        // saved is true for an existing style even with no cells, so an empty save reports
        // success.
        saved = StyleExists(db, styleId);
        if (!saved || cells.empty())
            return;
        const QDateTime now = Clock::now();
        // A null user is stored as an empty string.
        const QString by = user.isNull() ? QStringLiteral("") : user;
        std::vector<QVariantList> rows;
        rows.reserve(cells.size());
        for (const RunTimeCell& c : cells)
            rows.push_back({styleId, c.AutoID, c.LineID, c.Seconds, now, by, now, by});
        // The conflict key is style, SKU and line: a repeat save changes only the value and the
        // Edited fields, keeping the first EnteredDate and EnteredBy.
        InsertRows(db,
                   QStringLiteral("INSERT INTO ItemDetailRunTime (StyleID, AutoID, LineID, AverageRunTimeDetail, "
                                  "EnteredDate, EnteredBy, EditedDate, EditedBy)"),
                   rows,
                   QStringLiteral("ON CONFLICT (StyleID, AutoID, LineID) DO UPDATE SET AverageRunTimeDetail = "
                                  "excluded.AverageRunTimeDetail, EditedDate = excluded.EditedDate, "
                                  "EditedBy = excluded.EditedBy"));
    });
    return saved;
}

RunTimeCopyResult CopyRunTimes(Db& db, qint64 styleId, qint64 from, qint64 to, const QString& user)
{
    // Copying a line onto itself is refused before any transaction.
    if (from == to)
        return RunTimeCopyResult::SameLine;
    RunTimeCopyResult result = RunTimeCopyResult::Copied;
    db.transact([&] {
        result = RunTimeCopyResult::Copied;
        if (!StyleExists(db, styleId)) {
            result = RunTimeCopyResult::NoStyle;
            return;
        }
        // The server's clock stamps the copy, while SaveRunTimes uses the workstation's.
        const QDateTime now = Clock::serverNow(db);
        const QString by = user.isNull() ? QStringLiteral("") : user;
        // Deleting first makes the copy a replacement: a SKU with no time on `from` loses its time
        // on `to`, and an empty source empties the target and still answers Copied.
        db.exec(QStringLiteral("DELETE FROM ItemDetailRunTime WHERE StyleID = :s AND LineID = :to"),
                {{":s", styleId}, {":to", to}});
        // :now2 and :by2 repeat :now and :by under their own names, one name per placeholder.
        db.exec(QStringLiteral("INSERT INTO ItemDetailRunTime (StyleID, AutoID, LineID, AverageRunTimeDetail, "
                               "EnteredDate, EnteredBy, EditedDate, EditedBy) SELECT StyleID, AutoID, :to, "
                               "AverageRunTimeDetail, :now, :by, :now2, :by2 FROM ItemDetailRunTime "
                               "WHERE StyleID = :s AND LineID = :from"),
                {{":to", to}, {":now", now}, {":by", by}, {":now2", now}, {":by2", by}, {":s", styleId},
                 {":from", from}});
    });
    return result;
}

} // namespace oe

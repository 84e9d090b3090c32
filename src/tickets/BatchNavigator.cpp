/*
 * Builds the navigator's batch query from a filter, adding a condition and a bound parameter only
 * for each filled field, then fills the grid with a header row and one formatted row per batch.
 * The recut test afterwards reads back the Reason column that the load wrote, so the two functions
 * must agree on that column.
 */
#include "tickets/BatchNavigator.h"

#include "runtime/Format.h"
#include "runtime/Grid.h"

namespace oe {

void LoadBatchGrid(Db& db, Grid& grid, const BatchFilter& f)
{
    // The dialect writes the day range on EnteredDate in the form the connected engine needs. The
    // LEFT JOIN keeps ordinary batches, whose reason becomes an empty string through COALESCE.
    QString sql = QStringLiteral(
        "SELECT m.ID, m.Style, m.Pattern, m.TotalQty, m.Void, m.EnteredBy, m.EnteredDate, m.EditedBy, m.EditedDate, "
        "COALESCE(r.Name, '') AS RecutReason FROM BundleTicketMaster m "
        "LEFT JOIN BundleTicketRecutReason r ON m.ReasonID = r.ID WHERE %1")
                      .arg(db.dialect().dayRange(QStringLiteral("m.EnteredDate"), QStringLiteral(":from"),
                                                 QStringLiteral(":to")));
    Params p = {{":from", f.from}, {":to", f.to}};
    if (!f.style.isEmpty()) {
        sql += QStringLiteral(" AND m.Style = :style");
        p.push_back({":style", f.style});
    }
    if (!f.pattern.isEmpty()) {
        sql += QStringLiteral(" AND m.Pattern = :pattern");
        p.push_back({":pattern", f.pattern});
    }
    if (!f.schedule.isEmpty()) {
        sql += QStringLiteral(" AND m.ID IN (SELECT MasterID FROM BundleTicketSIID WHERE Schedule = :sched)");
        p.push_back({":sched", f.schedule});
    }
    if (f.reasonId != 0) {
        sql += QStringLiteral(" AND m.ReasonID = :reason");
        p.push_back({":reason", f.reasonId});
    }
    sql += QStringLiteral(" ORDER BY m.Style, m.EnteredDate, m.ID");
    // Fixed rows go to zero before clearing so the header can be added as an ordinary row. Setting
    // one fixed row at the end turns that first row into the header.
    grid.setFixedRows(0);
    grid.setRows(0);
    grid.setCols(BatchCol::Count);
    grid.AddCells({QStringLiteral("ID"), QStringLiteral("Style"), QStringLiteral("Pattern"), QStringLiteral("Qty"),
                   QStringLiteral("Void"), QStringLiteral("Reason"), QStringLiteral("Entered"),
                   QStringLiteral("Edited")});
    for (const Row& r : db.all(sql, p)) {
        // Each stamp cell is the user text, " - ", then the formatted time, so an empty user still
        // leaves the dash in front of the date.
        auto stamp = [&](const char* by, const char* at) {
            return r[QString::fromLatin1(by)].toString() + QStringLiteral(" - ") +
                   CStr(r[QString::fromLatin1(at)]);
        };
        grid.AddCells({CStr(r[QStringLiteral("ID")]), r[QStringLiteral("Style")].toString(),
                       r[QStringLiteral("Pattern")].toString(), CStr(r[QStringLiteral("TotalQty")]),
                       r[QStringLiteral("Void")].toInt() != 0 ? QStringLiteral("True") : QStringLiteral("False"),
                       r[QStringLiteral("RecutReason")].toString(), stamp("EnteredBy", "EnteredDate"),
                       stamp("EditedBy", "EditedDate")});
    }
    grid.setFixedRows(1);
}

// The load writes an empty Reason exactly when the batch had no recut reason, so any text there
// marks a recut batch.
bool IsRecutBatchRow(const Grid& grid, int row) { return !grid.TextMatrix(row, BatchCol::Reason).isEmpty(); }

} // namespace oe

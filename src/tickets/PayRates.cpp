/*
 * Keeps the pay rates used for piece-rate pay. UpdateSubUpRates rescales the sub-up rate of frame
 * materials from their frame rate. FillCutPayRates builds an editable grid with one row for each
 * pairing of a category and a cutting pattern, shown with any rates already stored for it.
 * SaveCutPayRates reads that grid back and upserts only the rows whose rates differ from the
 * hidden copies the fill left in the Loaded columns. Fill must come before save, because the
 * comparison needs those copies.
 */
#include "tickets/PayRates.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Grid.h"
#include "runtime/SharedProcs.h"

namespace oe {

// The multiplication and rounding run inside the database, so one statement rescales every
// matching row. For example, factor text "1.5" and a FrameRate of 2.10 store 3.15.
qint64 UpdateSubUpRates(Db& db, const QString& factorText)
{
    const double factor = ToDouble(factorText);
    qint64 changed = 0;
    db.transact([&] {
        // Only %1 is a placeholder for arg here, so the LIKE wildcards in '%frame%' reach the
        // database unchanged, and the dialect's rounding expression fills %1.
        changed = db.exec(QStringLiteral("UPDATE BOMItem SET SubUpRate = %1 WHERE CategoryID IN (SELECT ID FROM "
                                         "BOMItemCategory WHERE Name LIKE '%frame%')")
                              .arg(db.dialect().round(QStringLiteral("FrameRate * :f"), 2)),
                          {{":f", factor}});
    });
    // This is the count that db.exec answered inside the transaction, and it stays 0 if the lambda
    // never assigns it.
    return changed;
}

namespace {
// Builds the "user - date" text for the Entered and Edited cells. With a null date the cell shows
// only the user and the separator.
QString stamp(const QVariant& by, const QVariant& at)
{
    return CStr(by) + QStringLiteral(" - ") + (at.isNull() ? QString() : CStr(at.toDateTime()));
}
} // namespace

// Turning redraw off while the rows are added, and back on at the end, keeps the grid from
// repainting after each row.
void FillCutPayRates(Db& db, Grid& grid)
{
    grid.setRedraw(false);
    grid.setRows(0);
    grid.setCols(CutRateCol::Count);
    // The header is a single tab-separated row, and it becomes the one fixed row further down.
    grid.AddItem(QStringLiteral("Rate ID\tCategory ID\tCategory\tPattern\tSpread Rate\tCut Rate\tBundle Rate\tEntered\t"
                                "Edited\tSpread\tCut\tBundle"));
    // A bin location of blanks alone names no pattern.
    for (const Row& r : db.all(QStringLiteral(
             "SELECT COALESCE(CutPayRates.ID, 0) AS RateID, Opt.CategoryID, Opt.CategoryName, Opt.Pattern, "
             "COALESCE(CutPayRates.SpreadRate, 0) AS SpreadRate, COALESCE(CutPayRates.CutRate, 0) AS CutRate, "
             "COALESCE(CutPayRates.BundleRate, 0) AS BundleRate, CutPayRates.EnteredBy, CutPayRates.EnteredDate, "
             "CutPayRates.EditedBy, CutPayRates.EditedDate FROM (SELECT ItemCategory.ID AS CategoryID, ItemCategory.Name "
             "AS CategoryName, Patterns.Pattern FROM ItemCategory, (SELECT DISTINCT TRIM(BinLocation) AS Pattern FROM "
             "ItemDetail WHERE TRIM(BinLocation) <> '') Patterns) Opt LEFT JOIN CutPayRates ON Opt.CategoryID = "
             "CutPayRates.CategoryID AND Opt.Pattern = CutPayRates.Pattern ORDER BY Opt.Pattern, Opt.CategoryName, "
             "Opt.CategoryID"))) {
        const QString spread = CStr(r.value("SpreadRate").toDouble()), cut = CStr(r.value("CutRate").toDouble()),
                      bundle = CStr(r.value("BundleRate").toDouble());
        grid.AddCells({CStr(r.value("RateID")), CStr(r.value("CategoryID")), CStr(r.value("CategoryName")),
                       CStr(r.value("Pattern")), spread, cut, bundle, stamp(r.value("EnteredBy"), r.value("EnteredDate")),
                       stamp(r.value("EditedBy"), r.value("EditedDate")), spread, cut, bundle});
    }
    // The loop runs through LoadedSpread, so it also centres that hidden column. LoadedCut and
    // LoadedBundle keep their default alignment.
    for (int c = 0; c <= CutRateCol::LoadedSpread; ++c) {
        grid.setColAlignment(c, GridAlign::Center);
        grid.setFixedAlignment(c, GridAlign::Center);
    }
    for (int c : {CutRateCol::Spread, CutRateCol::Cut, CutRateCol::Bundle})
        grid.setColFormat(c, QStringLiteral("#,##0.00"));
    // The IDs and the loaded copies stay in the grid for SaveCutPayRates to read but are never
    // shown.
    for (int c : {CutRateCol::RateID, CutRateCol::CategoryID, CutRateCol::LoadedSpread, CutRateCol::LoadedCut,
                  CutRateCol::LoadedBundle})
        grid.setColHidden(c, true);
    grid.AutoSize(0, CutRateCol::Count - 1);
    grid.setFixedRows(1);
    grid.setRedraw(true);
}

// Saving works in two passes. It first collects the changed rows, then writes them all in one
// transaction. With nothing changed it returns 0 and never opens a transaction.
int SaveCutPayRates(Db& db, const Grid& grid)
{
    struct Change {
        qint64 category;
        QString pattern;
        double spread, cut, bundle;
    };
    std::vector<Change> changes;
    // The loop starts at FixedRows so the header row is never read as data.
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        const double now[3] = {ToDouble(grid.TextMatrix(row, CutRateCol::Spread)),
                               ToDouble(grid.TextMatrix(row, CutRateCol::Cut)),
                               ToDouble(grid.TextMatrix(row, CutRateCol::Bundle))};
        const double was[3] = {ToDouble(grid.TextMatrix(row, CutRateCol::LoadedSpread)),
                               ToDouble(grid.TextMatrix(row, CutRateCol::LoadedCut)),
                               ToDouble(grid.TextMatrix(row, CutRateCol::LoadedBundle))};
        // A row is skipped only when all three rates read as equal numbers. Typing "1.50" over a
        // loaded "1.5" is therefore no change.
        if (now[0] == was[0] && now[1] == was[1] && now[2] == was[2])
            continue;
        changes.push_back({qint64(ToDouble(grid.TextMatrix(row, CutRateCol::CategoryID))),
                           grid.TextMatrix(row, CutRateCol::Pattern), now[0], now[1], now[2]});
    }
    if (changes.empty())
        return 0;
    db.transact([&] {
        // All the rows in a single save share one timestamp.
        const QDateTime at = Clock::now();
        // On a new pairing, the Entered and Edited fields both get the user and the time. On an
        // existing pairing, the upsert changes only the rates and the Edited fields, so the
        // original Entered stamp is kept.
        for (const Change& c : changes)
            db.exec(QStringLiteral("INSERT INTO CutPayRates (CategoryID, Pattern, SpreadRate, CutRate, BundleRate, "
                                   "EnteredBy, EnteredDate, EditedBy, EditedDate) VALUES (:c, :p, :s, :t, :b, :u, :at, "
                                   ":u, :at) ON CONFLICT (CategoryID, Pattern) DO UPDATE SET SpreadRate = "
                                   "excluded.SpreadRate, CutRate = excluded.CutRate, BundleRate = excluded.BundleRate, "
                                   "EditedBy = excluded.EditedBy, EditedDate = excluded.EditedDate"),
                    {{":c", c.category},
                     {":p", c.pattern},
                     {":s", c.spread},
                     {":t", c.cut},
                     {":b", c.bundle},
                     {":u", MainMod::CurrentUserName},
                     {":at", at}});
    });
    return int(changes.size());
}

} // namespace oe

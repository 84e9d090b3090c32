// The upholstery line pull sheet (what the scheduled units need of the
// chosen raw-material categories), its two lasting choices, and the cut
// history by style, fabrics and pattern.
#include "reports/PlantFloorReports.h"

namespace oe::reports {

namespace {

// Binds the dates under :from and :to, the names that the midnightRange and dayRange conditions of
// this file use.
Params range(const QString& from, const QString& to)
{
    return {{QStringLiteral(":from"), DateArg(from)}, {QStringLiteral(":to"), DateArg(to)}};
}

// One branch of the bill of the scheduled units: `link` is the bill table
// joined to the schedule row by `join`. Every bill line counts, two equal
// lines of one bill both; a raw material shows with the part number of one
// preferred vendor (the first entered), so a second preferred vendor does
// not count its quantity again.
QString pullSheetBranch(Db& db, const char* link, const char* join)
{
    // Needed is the scheduled quantity times the bill line quantity, with a null on either side
    // read as 0. UOM is the raw material's own unit unless it is blank, in which case the
    // category's unit is used. The branch keeps only active lines marked to print on the order
    // schedule, and only raw materials of a saved category that are not excluded. Both choice
    // tables are read at run time, so a saved change shows on the next run.
    return QStringLiteral(
               "SELECT S.ScheduleDate, Lines.Name AS LineName, BOMItemCategory.Name AS CategoryName, BOMItem.ID AS BOMItemID,"
               " COALESCE(BOMItem.Name, '') AS BOMItemName, BOMItemVendor.VendorPartNumber AS Description,"
               " COALESCE(SI.Qty, 0) * COALESCE(%1.Qty, 0) AS Needed,"
               " CASE WHEN COALESCE(BOMItem.UOM, '') <> '' THEN BOMItem.UOM ELSE BOMItemCategory.UOM END AS UOM"
               " FROM Schedule S JOIN ScheduleItems SI ON S.ID = SI.SchedID JOIN Lines ON SI.LineID = Lines.ID %2"
               " JOIN BOMItem ON %1.BOMItemID = BOMItem.ID LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID"
               " LEFT JOIN BOMItemVendor ON BOMItemVendor.ID = (SELECT MIN(V.ID) FROM BOMItemVendor V"
               " WHERE V.BOMItemID = BOMItem.ID AND V.Preferred = 1)"
               " WHERE %3 AND Lines.InActive = 0 AND Lines.PrintOrderSchedule = 1"
               " AND BOMItem.CategoryID IN (SELECT BOMCategoryID FROM UpholsteryLinePullSheetReportCategories)"
               " AND BOMItem.ID NOT IN (SELECT BOMItemID FROM UpholsteryLinePullSheetReportItemExclude)")
        .arg(QString::fromLatin1(link), QString::fromLatin1(join),
             db.dialect().midnightRange(QStringLiteral("S.ScheduleDate"), QStringLiteral(":from"), QStringLiteral(":to")));
}

} // namespace

Table UpholsteryLinePullSheetRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    // For the detail bill, the schedule row's SKU is matched on its item and all three size and
    // color IDs to its ItemDetail row, whose AutoID keys the bill lines.
    const QString detail = pullSheetBranch(
        db, "BOMItemLink",
        "JOIN ItemDetail ID ON SI.ItemID = ID.ItemID AND SI.Size1ID = ID.Size1ID AND SI.Size2ID = ID.Size2ID AND SI.ColorID = ID.ColorID"
        " JOIN BOMItemLink ON BOMItemLink.ItemDetailAutoID = ID.AutoID");
    // For the engineering bill, lines are keyed on the style alone, so every SKU of the style
    // takes them.
    const QString engineering = pullSheetBranch(db, "BOMItemLinkEng", "JOIN BOMItemLinkEng ON BOMItemLinkEng.ItemID = SI.ItemID");
    // UNION ALL keeps a raw material that appears on both bills twice, and the GROUP BY sums the
    // two into one row per date, line and raw material. For example, 4 units scheduled with 2
    // yards on the detail bill and 1 on the engineering bill give a QtyNeeded of 12. Raw materials
    // with a blank name drop out, and the dates used inside both branches are bound with this
    // outer condition.
    return ReportQuery(db, QStringLiteral("SELECT T.ScheduleDate, T.LineName, T.CategoryName, T.BOMItemID, T.BOMItemName, T.Description,"
                                          " SUM(T.Needed) AS QtyNeeded, T.UOM FROM (%1 UNION ALL %2) T")
                               .arg(detail, engineering))
        .where(QStringLiteral("T.BOMItemName <> ''"), range(dateFrom, dateTo))
        .tail(QStringLiteral("GROUP BY T.ScheduleDate, T.LineName, T.BOMItemID, T.BOMItemName, T.Description, T.CategoryName, T.UOM"
                             " ORDER BY T.ScheduleDate, T.LineName NULLS FIRST, T.CategoryName NULLS FIRST, T.BOMItemName, T.BOMItemID"))
        .rows();
}

// Sums the cut quantities of the range per style, body fabric, pillow fabric, misc and pattern,
// the pattern being the SKU's BinLocation. Every join is a left join, so a cut entry with no
// matching row still counts, under a null name that sorts first.
Table StyleCoverPatternCutHistoryRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    return ReportQuery(db, QStringLiteral("SELECT Item.Name AS Style, ItemSize1.Name AS BodyFabric, ItemSize2.Name AS PillowFabric,"
                                          " ItemColor.Name AS Misc, ItemDetail.BinLocation AS Pattern, SUM(ScheduleCutDetail.Qty) AS QtyCut"
                                          " FROM ScheduleCutDetail LEFT JOIN Item ON ScheduleCutDetail.ItemID = Item.ID"
                                          " LEFT JOIN ItemSize1 ON ScheduleCutDetail.Size1ID = ItemSize1.ID"
                                          " LEFT JOIN ItemSize2 ON ScheduleCutDetail.Size2ID = ItemSize2.ID"
                                          " LEFT JOIN ItemColor ON ScheduleCutDetail.ColorID = ItemColor.ID"
                                          " LEFT JOIN ItemDetail ON ScheduleCutDetail.ItemID = ItemDetail.ItemID"
                                          " AND ScheduleCutDetail.Size1ID = ItemDetail.Size1ID AND ScheduleCutDetail.Size2ID = ItemDetail.Size2ID"
                                          " AND ScheduleCutDetail.ColorID = ItemDetail.ColorID"))
        .where(db.dialect().dayRange(QStringLiteral("ScheduleCutDetail.CutDate"), QStringLiteral(":from"), QStringLiteral(":to")),
               range(dateFrom, dateTo))
        .tail(QStringLiteral("GROUP BY Item.Name, ItemSize1.Name, ItemSize2.Name, ItemColor.Name, ItemDetail.BinLocation"
                             " ORDER BY Item.Name NULLS FIRST, ItemSize1.Name NULLS FIRST, ItemSize2.Name NULLS FIRST,"
                             " ItemColor.Name NULLS FIRST, ItemDetail.BinLocation NULLS FIRST"))
        .rows();
}

void ShowUpholsteryLinePullSheetReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    ReportRun run;
    run.definition = QStringLiteral("crptUpholsteryLinePullSheetReport");
    // Only this report sets the three-line company header, and it passes no date texts.
    run.header = report::CompanyHeader::ThreeLine;
    RunReport(db, run, [&](Db& d) { return UpholsteryLinePullSheetRows(d, dateFrom, dateTo); });
}

void ShowStyleCoverPatternCutHistoryReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    ReportRun run;
    run.definition = QStringLiteral("crptStyleCoverPatternCutHistoryReport");
    run.texts = {{QStringLiteral("txtDateRange"), DateRangeText(dateFrom, dateTo)}};
    RunReport(db, run, [&](Db& d) { return StyleCoverPatternCutHistoryRows(d, dateFrom, dateTo); });
}

namespace {

// Holds off another workstation's save of the same table until this one
// commits (on SQLite the writing transaction holds the database's write
// lock already), so the table holds one list, never a mix of two.
void lockChoices(Db& db, const char* table)
{
    // SHARE ROW EXCLUSIVE conflicts with itself, so two saves of one table queue one behind the
    // other; it is taken before the delete so the second save waits before clearing anything.
    if (db.engine() == Engine::PostgreSQL)
        db.exec(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(QString::fromLatin1(table)));
}

// Inserts one row per ID in list order, with no de-duplication here. An empty list inserts
// nothing.
void insertChoices(Db& db, const char* table, const char* column, const QList<qint64>& ids)
{
    for (qint64 id : ids)
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (:id)").arg(QString::fromLatin1(table), QString::fromLatin1(column)),
                {{QStringLiteral(":id"), id}});
}

// Reads columns 0, 1 and 2 of each row as the ID, the name and the mark; any nonzero third column
// marks the choice.
std::vector<PullSheetChoice> choices(Db& db, const QString& sql)
{
    std::vector<PullSheetChoice> out;
    for (const Row& r : db.all(sql))
        out.push_back({r.value(0).toLongLong(), r.value(1).toString(), r.value(2).toLongLong() != 0});
    return out;
}

// The SQL of pullSheetBranch and of both choice lists names these same two tables directly.
const char* const kCategories = "UpholsteryLinePullSheetReportCategories";
const char* const kExclusions = "UpholsteryLinePullSheetReportItemExclude";

} // namespace

std::vector<PullSheetChoice> PullSheetCategoryChoices(Db& db)
{
    // Lists every category. The mark is the lowest saved row ID of the category, or 0 when it is
    // not saved. Grouping keeps one row per category even when the category was saved twice.
    return choices(db, QStringLiteral("SELECT BOMItemCategory.ID, BOMItemCategory.Name, COALESCE(C.Chosen, 0) FROM BOMItemCategory"
                                      " LEFT JOIN (SELECT BOMCategoryID, MIN(ID) AS Chosen FROM UpholsteryLinePullSheetReportCategories"
                                      " GROUP BY BOMCategoryID) C ON BOMItemCategory.ID = C.BOMCategoryID"
                                      " ORDER BY BOMItemCategory.Name, BOMItemCategory.ID"));
}

std::vector<PullSheetChoice> PullSheetMaterialChoices(Db& db)
{
    // Lists only the raw materials of the saved categories, by name with ID breaking ties; the
    // exclusion mark is built the same way as the category mark.
    return choices(db, QStringLiteral("SELECT BOMItem.ID, BOMItem.Name, COALESCE(X.Excluded, 0) FROM BOMItem"
                                      " LEFT JOIN (SELECT BOMItemID, MIN(ID) AS Excluded FROM UpholsteryLinePullSheetReportItemExclude"
                                      " GROUP BY BOMItemID) X ON BOMItem.ID = X.BOMItemID"
                                      " WHERE BOMItem.CategoryID IN (SELECT BOMCategoryID FROM UpholsteryLinePullSheetReportCategories)"
                                      " ORDER BY BOMItem.Name, BOMItem.ID"));
}

void SavePullSheetCategories(Db& db, const QList<qint64>& categoryIds)
{
    db.transact([&] {
        lockChoices(db, kCategories);
        // Every saved category is cleared first. An empty categoryIds therefore leaves no category
        // chosen, and the pull sheet then lists no rows.
        db.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(kCategories)));
        insertChoices(db, kCategories, "BOMCategoryID", categoryIds);
    });
}

void SavePullSheetExclusions(Db& db, const QList<qint64>& listedIds, const QList<qint64>& excludedIds)
{
    db.transact([&] {
        lockChoices(db, kExclusions);
        // Deletes only the exclusions of the listed raw materials, with the whole list bound as
        // one parameter, then re-inserts those now checked. For example, with listed {5, 6, 7} and
        // excluded {6}, the old rows for 5, 6 and 7 go, 6 comes back, and an old exclusion of 9
        // stays.
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QString::fromLatin1(kExclusions), db.dialect().inList(QStringLiteral("BOMItemID"), QStringLiteral(":listed"))),
                {{QStringLiteral(":listed"), QVariant::fromValue(SqlList::ids(listedIds))}});
        insertChoices(db, kExclusions, "BOMItemID", excludedIds);
    });
}

} // namespace oe::reports

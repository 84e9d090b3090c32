/*
 * Builds the rows of three fabric usage reports from roll check-in actions that record yards taken
 * off a roll, and binds them to report definitions. The unnamed-namespace helpers produce SQL
 * fragments and a shared parameter set, and each row function extends that set with its own
 * placeholders before handing the text to ReportQuery. The history summary buckets each fabric's
 * usage into day bands that end at the server's date. The schedule and non-schedule reports split
 * usage in a date range by whether the action's note names a schedule, and the Show and Register
 * functions hand the row functions to RunReport and to the source registry.
 */
#include "reports/RawMaterialReports.h"
#include "reports/StockReportRules.h"

#include "runtime/Clock.h"

namespace oe::reports {

using namespace stock;

namespace {

// Bound as :checkIn and :noChange by usageParams, so kUsage and the history summary's correlated
// subquery compare against the same texts.
const char* const kCheckInAction = "Check In";
const char* const kNoChangeNote = "No Change";
// LIKE patterns: :fabric matches category names holding FAB anywhere, :sc matches notes beginning
// with SC.
const char* const kFabricCategory = "%FAB%";
const char* const kSchedulePrefix = "SC%";

// A roll check-in that records usage: not "No Change", of a roll with a raw
// material; A is the action, R the roll.
const char* const kUsage = "A.Action = :checkIn AND A.Notes <> :noChange AND R.ItemID IS NOT NULL";
// Yards taken off a roll by one action, with a missing count read as 0; for example PrevYards 50
// and Yards 38 give 12, and a count that grew gives a negative value, which the band and report
// sums include.
const char* const kYardsUsed = "(COALESCE(A.PrevYards, 0) - COALESCE(A.Yards, 0))";

// Every row function starts from this set and appends its own placeholders; :exponent and
// :withExponent are read only by the fragment nonScheduleNote builds.
Params usageParams()
{
    return {{QStringLiteral(":checkIn"), QString::fromLatin1(kCheckInAction)},
            {QStringLiteral(":noChange"), QString::fromLatin1(kNoChangeNote)},
            {QStringLiteral(":fabric"), QString::fromLatin1(kFabricCategory)},
            {QStringLiteral(":sc"), QString::fromLatin1(kSchedulePrefix)},
            {QStringLiteral(":exponent"), QStringLiteral("E")},
            {QStringLiteral(":withExponent"), QStringLiteral("%E%")}};
}

// The text after "SC" of a note.
QString noteRest(const Dialect& d) { return d.substring(QStringLiteral("A.Notes"), QStringLiteral("3"), d.len(QStringLiteral("A.Notes"))); }

// The schedule a note names: "SC" and a whole number; NULL for any other.
QString scheduleOfNote(const Dialect& d)
{
    // The CASE has no ELSE, so textToId's result is used only for notes matching :sc; the schedule
    // query then keeps only rows where this is not NULL.
    return QStringLiteral("CASE WHEN A.Notes LIKE :sc THEN %1 END").arg(d.textToId(noteRest(d)));
}

// A note that names no schedule: not "SC" and a number. "SC" and a number
// that is no whole one (12.5, 24E1) names none and is no other use either.
QString nonScheduleNote(const Dialect& d)
{
    // The rest expression appears three times in the fragment, so it is built once and spliced in
    // each place.
    const QString rest = noteRest(d);
    // For "SCABC" the rest ABC is not numeric and stays non-numeric with every E removed, so the
    // note counts as non-schedule; "SC12" and "SC12.5" are numeric and fail the first test; an
    // exponent form such as "SC24E1" that the dialect's isNumeric rejects still fails, since
    // removing E leaves digits and the rest holds an E.
    return QStringLiteral("(A.Notes NOT LIKE :sc OR (%1 = 0 AND NOT (%2 = 1 AND UPPER(%3) LIKE :withExponent)))")
        .arg(d.isNumeric(rest), d.isNumeric(QStringLiteral("REPLACE(UPPER(%1), :exponent, '')").arg(rest)), rest);
}

// A fabric's cost: its preferred vendor's landed cost.
const char* const kFabricCost = "(SELECT MAX(COALESCE(V.LandedCost, 0)) FROM BOMItemVendor V WHERE V.ID ="
                                " (SELECT MIN(P.ID) FROM BOMItemVendor P WHERE P.BOMItemID = %1 AND P.Preferred = 1))";

// The outer COALESCE makes a fabric with no preferred vendor row cost 0, as the inner subquery
// then yields NULL; among several preferred rows the one with the lowest ID is used.
QString costOf(const QString& material) { return QStringLiteral("COALESCE(") + QString::fromLatin1(kFabricCost).arg(material) + QStringLiteral(", 0)"); }

} // namespace

// Each item in a category matching :fabric gets one row: the Bands subquery sums usage per
// material by age band, LastUse attaches the single latest check-in that used yards, and the outer
// select rounds yards and derives dollars. Fabrics with no usage still appear, with zero bands and
// no last date, because both joins are LEFT.
Table FabricUsageHistorySummaryRows(Db& db)
{
    const Dialect& d = db.dialect();
    // Band edges are computed from the date Clock::serverNow reports for the database, not from
    // the local clock.
    const QDate today = Clock::serverNow(db).date();
    Params p = usageParams();
    const QString day = d.dateOnly(QStringLiteral("A.ActionDate"));
    // The lambda captures p by reference and appends the band's date parameters when called, so
    // every band must be built before p is handed to the query. For Last60 (31, 60) it binds
    // :Last60To to today minus 31 and :Last60From to today minus 60 and sums the yards of days
    // between them inclusive; Last30 spans today back to 30 days ago, 31 days in all.
    auto band = [&](const QString& name, int fromDays, int toDays) {
        // Checked in fromDays through toDays days ago (toDays < 0: or earlier).
        const QString from = QStringLiteral(":%1From").arg(name), to = QStringLiteral(":%1To").arg(name);
        p.push_back({to, today.addDays(-fromDays)});
        // An open-ended band binds only its upper edge: LastOld sums every day at or before today
        // minus 121.
        if (toDays < 0)
            return QStringLiteral("SUM(CASE WHEN %1 <= %2 THEN %3 ELSE 0 END) AS %4").arg(day, to, QLatin1String(kYardsUsed), name);
        p.push_back({from, today.addDays(-toDays)});
        return QStringLiteral("SUM(CASE WHEN %1 >= %2 AND %1 <= %3 THEN %4 ELSE 0 END) AS %5")
            .arg(day, from, to, QLatin1String(kYardsUsed), name);
    };
    // The five bands cover the past without gaps or overlaps: days 0-30, 31-60, 61-90, 91-120 and
    // 121 on.
    const QString bands = QStringList{band(QStringLiteral("Last30"), 0, 30), band(QStringLiteral("Last60"), 31, 60),
                                      band(QStringLiteral("Last90"), 61, 90), band(QStringLiteral("Last120"), 91, 120),
                                      band(QStringLiteral("LastOld"), 121, -1)}
                              .join(QStringLiteral(", "));
    // The shared FROM and usage filter, spliced into both the Bands and LastUse subqueries so both
    // read the same set of actions.
    const QString usage = QStringLiteral(" FROM RollSNActions A JOIN RollSN R ON A.SN = R.ID WHERE ") + kUsage;
    // Yards rounded to 2 places, and dollars from the unrounded yards.
    QStringList outer = {QStringLiteral("Category"), QStringLiteral("BOMItemID"), QStringLiteral("BOMItemName"), QStringLiteral("LastDate")};
    // Each entry is "output:inner": the part after the colon names a column of X, the part before
    // names the result; "Last30:B30" becomes the dialect's rounding of COALESCE(B30, 0) to 2
    // places AS Last30 here and of the same times CostEach AS Last30Dollars below.
    const QStringList yards = {QStringLiteral("LastYardsUsed:LastYards"), QStringLiteral("Last30:B30"), QStringLiteral("Last60:B60"),
                               QStringLiteral("Last90:B90"), QStringLiteral("Last120:B120"), QStringLiteral("LastOld:BOld")};
    for (const QString& y : yards)
        outer << d.round(QStringLiteral("COALESCE(%1, 0)").arg(y.section(u':', 1)), 2) + QStringLiteral(" AS ") + y.section(u':', 0, 0);
    // CostEach is passed through unrounded, between the yard columns and the dollar columns.
    outer << QStringLiteral("CostEach");
    for (const QString& y : yards)
        outer << d.round(QStringLiteral("COALESCE(%1, 0) * CostEach").arg(y.section(u':', 1)), 2) + QStringLiteral(" AS ")
                     + y.section(u':', 0, 0) + QStringLiteral("Dollars");
    // The last use: the latest check-in that used yards (the lowest ID of
    // equal moments).
    const QString sql =
        QStringLiteral("SELECT ") + outer.join(QStringLiteral(", ")) + QStringLiteral(" FROM (")
        + QStringLiteral("SELECT BOMItemCategory.Name AS Category, BOMItem.ID AS BOMItemID, BOMItem.Name AS BOMItemName,"
                         " %1 AS LastDate, LastUse.Yards AS LastYards, Bands.Last30 AS B30, Bands.Last60 AS B60,"
                         " Bands.Last90 AS B90, Bands.Last120 AS B120, Bands.LastOld AS BOld, %2 AS CostEach"
                         " FROM BOMItem JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID"
                         " LEFT JOIN (SELECT R.ItemID, %3%4 GROUP BY R.ItemID) Bands ON Bands.ItemID = BOMItem.ID"
                         " LEFT JOIN (SELECT A.ID, R.ItemID, A.ActionDate, %5 AS Yards%4 AND %5 > 0) LastUse"
                         " ON LastUse.ItemID = BOMItem.ID AND LastUse.ID = (SELECT L.ID FROM RollSNActions L JOIN RollSN LR ON L.SN = LR.ID"
                         " WHERE LR.ItemID = BOMItem.ID AND L.Action = :checkIn AND L.Notes <> :noChange"
                         " AND COALESCE(L.PrevYards, 0) - COALESCE(L.Yards, 0) > 0 ORDER BY L.ActionDate DESC, L.ID LIMIT 1)"
                         " WHERE BOMItemCategory.Name LIKE :fabric) X")
              .arg(d.dateOnly(QStringLiteral("LastUse.ActionDate")), costOf(QStringLiteral("BOMItem.ID")), bands, usage,
                   QLatin1String(kYardsUsed));
    // The fabric filter is already inside X, so the where call adds the always-true 1 = 1 only to
    // attach p; the ordering uses X's output names.
    return ReportQuery(db, sql).where(QStringLiteral("1 = 1"), p).tail(QStringLiteral("ORDER BY Category, BOMItemName")).rows();
}

// Every schedule in the date range is paired with every fabric, then Req and Used attach that
// schedule's required and used yards; pairs with neither are dropped and the rest are summed per
// fabric. Req multiplies each schedule item's quantity by the bill-of-material quantity for the
// item's exact SKU, so 4 pieces at 2.5 yards give 10.
Table FabricUsageScheduleRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    const Dialect& d = db.dialect();
    Params p = usageParams();
    p.push_back({QStringLiteral(":from"), DateArg(dateFrom)});
    p.push_back({QStringLiteral(":to"), DateArg(dateTo)});
    // :dot and the three :x placeholders are LIKE patterns for notes holding a dot or one of the
    // listed texts; the usage subquery excludes all of them, so such notes add no schedule usage
    // even when scheduleOfNote yields an ID for them.
    p.push_back({QStringLiteral(":dot"), QStringLiteral("%.%")});
    // Each placeholder name is :x followed by the text itself, matching the names written into the
    // usage subquery.
    for (const char* n : {"24E1", "28E1", "3E97"})
        p.push_back({QStringLiteral(":x") + QLatin1String(n), QStringLiteral("%") + QLatin1String(n) + QStringLiteral("%")});
    // Usage per schedule and fabric, whatever the note's spelling of the
    // schedule ("SC12", "SC012"), so each schedule's requirement counts once.
    const QString usage =
        QStringLiteral("SELECT %1 AS SchedID, R.ItemID AS FabricID, SUM(%2) AS Yards FROM RollSNActions A JOIN RollSN R ON A.SN = R.ID"
                       " WHERE %3 AND %1 IS NOT NULL AND A.Notes NOT LIKE :dot AND A.Notes NOT LIKE :x24E1"
                       " AND A.Notes NOT LIKE :x28E1 AND A.Notes NOT LIKE :x3E97 GROUP BY %1, R.ItemID")
            .arg(scheduleOfNote(d), QLatin1String(kYardsUsed), QLatin1String(kUsage));
    // Grouped per schedule and fabric, so the join below meets at most one Req row per pair; a
    // missing link quantity counts as 0.
    const QString required =
        QStringLiteral("SELECT ScheduleItems.SchedID, BOMItemLink.BOMItemID AS FabricID, SUM(ScheduleItems.Qty * COALESCE(BOMItemLink.Qty, 0)) AS Qty"
                       " FROM ScheduleItems JOIN ItemDetail ON ItemDetail.ItemID = ScheduleItems.ItemID AND ItemDetail.Size1ID = ScheduleItems.Size1ID"
                       " AND ItemDetail.Size2ID = ScheduleItems.Size2ID AND ItemDetail.ColorID = ScheduleItems.ColorID"
                       " JOIN BOMItemLink ON BOMItemLink.ItemDetailAutoID = ItemDetail.AutoID"
                       " GROUP BY ScheduleItems.SchedID, BOMItemLink.BOMItemID");
    // The cost subquery depends only on BOMItem.ID, which is grouped, so CostEach is one value per
    // output row.
    const QString sql =
        QStringLiteral("SELECT BOMItem.ID AS FabricID, BOMItem.Name AS FabricName, SUM(COALESCE(Req.Qty, 0)) AS Requirements,"
                       " SUM(COALESCE(Used.Yards, 0)) AS Usage, %1 AS CostEach"
                       " FROM Schedule CROSS JOIN BOMItem JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID"
                       " LEFT JOIN (%2) Req ON Req.SchedID = Schedule.ID AND Req.FabricID = BOMItem.ID"
                       " LEFT JOIN (%3) Used ON Used.SchedID = Schedule.ID AND Used.FabricID = BOMItem.ID")
            .arg(costOf(QStringLiteral("BOMItem.ID")), required, usage);
    // The date range, fabric category and has-data conditions enter through where, and the GROUP
    // BY and ORDER BY follow as the tail; fabrics with the same name keep a fixed order by ID.
    return ReportQuery(db, sql)
        .where(d.dayRange(QStringLiteral("Schedule.ScheduleDate"), QStringLiteral(":from"), QStringLiteral(":to"))
                   + QStringLiteral(" AND BOMItemCategory.Name LIKE :fabric AND (Req.SchedID IS NOT NULL OR Used.SchedID IS NOT NULL)"),
               p)
        .tail(QStringLiteral("GROUP BY BOMItem.ID, BOMItem.Name ORDER BY BOMItem.Name, BOMItem.ID"))
        .rows();
}

// Lists usage in the date range whose note names no schedule, one row per note text and fabric.
// The cost depends only on R.ItemID, which is grouped, so AVG returns that cost itself, and
// CostExt sums each action's yards times it: 12 and 8 yards at 3.00 give 20 yards and 60.00.
Table FabricUsageNonScheduleRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    const Dialect& d = db.dialect();
    Params p = usageParams();
    p.push_back({QStringLiteral(":from"), DateArg(dateFrom)});
    p.push_back({QStringLiteral(":to"), DateArg(dateTo)});
    // The cost is looked up from the roll's material ID, which kUsage requires to be present.
    const QString cost = costOf(QStringLiteral("R.ItemID"));
    const QString sql = QStringLiteral("SELECT A.Notes, R.ItemID AS FabricID, R.ItemName AS FabricName, SUM(%1) AS YardsUsed,"
                                       " AVG(%2) AS CostEach, SUM(%1 * %2) AS CostExt FROM RollSNActions A JOIN RollSN R ON A.SN = R.ID")
                            .arg(QLatin1String(kYardsUsed), cost);
    return ReportQuery(db, sql)
        .where(QLatin1String(kUsage) + QStringLiteral(" AND ") + nonScheduleNote(d) + QStringLiteral(" AND ")
                   + d.dayRange(QStringLiteral("A.ActionDate"), QStringLiteral(":from"), QStringLiteral(":to")),
               p)
        .tail(QStringLiteral("GROUP BY A.Notes, R.ItemID, R.ItemName ORDER BY A.Notes, R.ItemName"))
        .rows();
}

// The summary takes no filters, so the run names only its definition and the row function is
// passed as it stands.
void ShowFabricUsageHistorySummaryReport(Db& db)
{
    RunReport(db, Run("crptFabricUsageHistorySummaryReport"), FabricUsageHistorySummaryRows);
}

// The lambda adapts the three-argument row builder to the Db-only form RunReport calls, and the
// range text is passed under txtDateRange.
void ShowFabricUsageScheduleReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    RunReport(db, Run("crptFabricUsageScheduleNewReport", report::CompanyHeader::FourLine, {{QStringLiteral("txtDateRange"), DateRangeText(dateFrom, dateTo)}}),
              [&](Db& d) { return FabricUsageScheduleRows(d, dateFrom, dateTo); });
}

void ShowFabricUsageNonScheduleReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    // Same shape as the schedule report, with the non-schedule definition and row builder.
    RunReport(db, Run("crptFabricUsageNonScheduleNewReport", report::CompanyHeader::FourLine, {{QStringLiteral("txtDateRange"), DateRangeText(dateFrom, dateTo)}}),
              [&](Db& d) { return FabricUsageNonScheduleRows(d, dateFrom, dateTo); });
}

// Registers each row function under its definition's name, using one fixed day as both ends of the
// range, so each source needs only a Db.
void RegisterFabricUsageReportSources()
{
    const QString day = QStringLiteral("1/1/2000");
    RegisterSource(QStringLiteral("crptFabricUsageHistorySummaryReport"), FabricUsageHistorySummaryRows);
    RegisterSource(QStringLiteral("crptFabricUsageScheduleNewReport"), [=](Db& db) { return FabricUsageScheduleRows(db, day, day); });
    RegisterSource(QStringLiteral("crptFabricUsageNonScheduleNewReport"), [=](Db& db) { return FabricUsageNonScheduleRows(db, day, day); });
}

} // namespace oe::reports

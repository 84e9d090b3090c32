// Run time and upholstery rates: the measured time between finished units
// on each line, the log of changed standard run times, and every active
// SKU with its upholstery rate and standard run time.
#include "reports/PlantFloorReports.h"
#include "runtime/SharedProcs.h"

#include <QDateTime>
#include <algorithm>
#include <map>

namespace oe::reports {

using report::CompanyHeader;

// Yields the hour of the day, 0 to 23, as an integer. PostgreSQL extracts it from the value cast
// to a timestamp; SQLite reads strftime's two-digit hour as an integer, so "08:15" gives 8.
QString HourSql(const Dialect& d, const QString& expr)
{
    return d.engine() == Engine::PostgreSQL ? QStringLiteral("CAST(EXTRACT(HOUR FROM CAST(%1 AS timestamp)) AS integer)").arg(expr)
                                            : QStringLiteral("CAST(strftime('%H', %1) AS INTEGER)").arg(expr);
}

// Gives end minus start in whole seconds. Note that %1 is start and %2 is end. PostgreSQL
// truncates both values to the second before subtracting their epochs; SQLite's strftime('%s')
// already yields whole seconds. A start of 08:00:00 and an end of 08:02:05 give 125.
QString SecondDiffSql(const Dialect& d, const QString& start, const QString& end)
{
    if (d.engine() == Engine::PostgreSQL)
        return QStringLiteral("CAST(EXTRACT(EPOCH FROM date_trunc('second', CAST(%2 AS timestamp)))"
                              " - EXTRACT(EPOCH FROM date_trunc('second', CAST(%1 AS timestamp))) AS bigint)")
            .arg(start, end);
    return QStringLiteral("(CAST(strftime('%s', %2) AS INTEGER) - CAST(strftime('%s', %1) AS INTEGER))").arg(start, end);
}

// Writes whole minutes, a point and the remaining seconds, unpadded: 125 gives "2.5", 600 gives
// "10.0", 130 gives "2.10".
QString RunTimeText(qint64 seconds)
{
    return QString::number(seconds / 60) + u'.' + QString::number(seconds % 60);
}

namespace {

// The reference moment the scan times are counted from, in whole seconds.
// Made when first used: a local date-time reads the time zone.
const QDateTime& epoch()
{
    // Every statement binds this one moment as :epoch, so scan times read by different queries
    // subtract consistently.
    static const QDateTime moment(QDate(2000, 1, 1), QTime(0, 0));
    return moment;
}

// Names as the database compares them: without regard to letter case.
QString nameKey(const QVariant& v) { return v.toString().toLower(); }

// The run-time groups sort as the database sorts them: null first, then
// without regard to letter case.
struct GroupKey {
    QVariant line;
    QVariant style;
};
struct GroupOrder {
    // Puts null before any non-null and treats two nulls as equal. Texts compare
    // case-insensitively, so "line a" and "Line A" make one key.
    static int cmp(const QVariant& a, const QVariant& b)
    {
        if (a.isNull() || b.isNull())
            return int(b.isNull()) - int(a.isNull());
        return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    }
    bool operator()(const GroupKey& a, const GroupKey& b) const
    {
        const int c = cmp(a.line, b.line);
        return c != 0 ? c < 0 : cmp(a.style, b.style) < 0;
    }
};
// The counted gaps of one line-and-style group, averaged at the end as seconds / count.
struct Sum {
    qint64 seconds = 0;
    qint64 count = 0;
};

struct Unit {
    qint64 id;
    qint64 at;      // whole seconds since the reference moment
    int group;      // index into the groups; -1 for a unit outside the range
};

} // namespace

// Works in two passes. The first reads each unit whose schedule date lies in the range and that
// was scanned on a line. It gives each distinct line-and-style pair a group index in first-seen
// order, and records per scanning line the earliest and latest scan and each unit's group. The
// second pass walks each line's scans in time order and credits every range unit with the gap
// since the scan before it. The gap is added to the unit's group only when it is at most
// maxSeconds.
Table StyleRunTimeRows(Db& db, const QString& dateFrom, const QString& dateTo, const QString& maxSeconds)
{
    const Dialect& d = db.dialect();
    const double limit = ToDouble(maxSeconds);
    // The scan moment as seconds since :epoch; the first query reads it as column 3, the scans
    // query as column 1.
    const QString at = SecondDiffSql(d, QStringLiteral(":epoch"), QStringLiteral("ScannedDate"));

    // The scanned units of the range, by the line that scanned them.
    struct LineRun {
        QVariant name;
        QVariant first, last;  // the earliest and latest scan moments of the range's units
        qint64 firstAt = 0, lastAt = 0;
        std::map<qint64, int> groupOf;  // unit ID -> group
    };
    // Keyed by the lowercased scanned line, so spellings that differ only in case share one run.
    // The name field keeps the spelling of the last row read, and the scans query binds that
    // spelling.
    std::map<QString, LineRun> lines;
    std::vector<GroupKey> keys;
    std::map<GroupKey, int, GroupOrder> groupIndex;
    {
        Query q = db.prepare(QStringLiteral("SELECT ID, ScannedLine, ScannedDate, %1, LineName, StyleName FROM ItemSN WHERE %2"
                                            " AND ScannedDate IS NOT NULL AND ScannedLine IS NOT NULL")
                                 .arg(at, d.midnightRange(QStringLiteral("ScheduleDate"), QStringLiteral(":from"), QStringLiteral(":to"))));
        q.bind({{QStringLiteral(":epoch"), epoch()}, {QStringLiteral(":from"), DateArg(dateFrom)}, {QStringLiteral(":to"), DateArg(dateTo)}});
        q.exec();
        while (q.next()) {
            const GroupKey key{q.value(4), q.value(5)};
            // emplace leaves an existing index in place, so keys holds each pair once, at the
            // index groupIndex gives it.
            auto [g, added] = groupIndex.emplace(key, int(keys.size()));
            if (added)
                keys.push_back(key);
            LineRun& l = lines[nameKey(q.value(1))];
            const qint64 t = q.value(3).toLongLong();
            // The line's first unit sets both ends because groupOf is still empty then; later
            // units can only widen the span.
            if (l.groupOf.empty() || t < l.firstAt) {
                l.firstAt = t;
                l.first = q.value(2);
            }
            if (l.groupOf.empty() || t > l.lastAt) {
                l.lastAt = t;
                l.last = q.value(2);
            }
            l.name = q.value(1);
            l.groupOf.emplace(q.value(0).toLongLong(), g->second);
        }
    }

    // Each line's scans from just before the range's first to its last, in
    // the order they were made: a unit's gap is the time since the scan
    // before it on its line, whichever unit that was.
    std::vector<Sum> sums(keys.size());
    // Finds the latest scan on the line strictly before the span's first. MAX over no rows is
    // null, and then the line's first scan in the span earns no gap.
    const QString before = QStringLiteral("SELECT %1 FROM ItemSN WHERE ScannedLine = :line AND ScannedDate < :first")
                               .arg(SecondDiffSql(d, QStringLiteral(":epoch"), QStringLiteral("MAX(ScannedDate)")));
    // Prepared once and rebound for each line; scans at the same second are taken in ID order.
    Query scans = db.prepare(QStringLiteral("SELECT ID, %1 FROM ItemSN WHERE ScannedLine = :line AND ScannedDate >= :first"
                                            " AND ScannedDate <= :last ORDER BY ScannedDate, ID")
                                 .arg(at));
    for (auto& [key, l] : lines) {
        QVariant previous =
            db.scalar(before, {{QStringLiteral(":epoch"), epoch()}, {QStringLiteral(":line"), l.name}, {QStringLiteral(":first"), l.first}});
        scans.bind({{QStringLiteral(":epoch"), epoch()}, {QStringLiteral(":line"), l.name}, {QStringLiteral(":first"), l.first},
                    {QStringLiteral(":last"), l.last}});
        scans.exec();
        while (scans.next()) {
            const qint64 t = scans.value(1).toLongLong();
            const auto unit = l.groupOf.find(scans.value(0).toLongLong());
            // Scans of units outside the range are not in groupOf and earn nothing. With previous
            // at 1000 and this scan at 1125, the gap is 125: with maxSeconds 600 it counts, while
            // a gap of 900 would be left out.
            if (unit != l.groupOf.end() && !previous.isNull()) {
                const qint64 gap = t - previous.toLongLong();
                if (double(gap) <= limit) {
                    sums[size_t(unit->second)].seconds += gap;
                    ++sums[size_t(unit->second)].count;
                }
            }
            // Moves forward on every scan, counted or not, so the next gap always starts from the
            // scan just before it.
            previous = t;
        }
    }

    Table rows(QStringList{QStringLiteral("LineName"), QStringLiteral("StyleName"), QStringLiteral("RunQty"),
                           QStringLiteral("AverageRunTime")});
    // Walks the groups in GroupOrder, so rows come out by line then style, nulls first, and a
    // group with no counted gap gives no row. The average is in whole seconds: gaps of 100 and 151
    // give 251 / 2 = 125, shown as "2.5".
    for (const auto& [key, g] : groupIndex) {
        const Sum& s = sums[size_t(g)];
        if (s.count > 0)
            rows.addRow({key.line, key.style, s.count, RunTimeText(s.seconds / s.count)});
    }
    return rows;
}

// Keeps log entries whose entered date falls within the range, whole days at both ends, as the
// dialect's dayRange writes it. An entry whose SKU has no Item row keeps a null category and name,
// and it sorts first.
Table SKURunTimeLogRows(Db& db, const QString& dateFrom, const QString& dateTo)
{
    return ReportQuery(db, QStringLiteral("SELECT SKURunTimeLog.EnteredDate, ItemCategory.Name AS CategoryName, Item.Name AS SKU,"
                                          " Item.ID AS SKUID, SKURunTimeLog.OldRunTime, SKURunTimeLog.NewRunTime FROM SKURunTimeLog"
                                          " LEFT JOIN Item ON SKURunTimeLog.SKUID = Item.ID"
                                          " LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"))
        .where(db.dialect().dayRange(QStringLiteral("SKURunTimeLog.EnteredDate"), QStringLiteral(":from"), QStringLiteral(":to")),
               {{QStringLiteral(":from"), DateArg(dateFrom)}, {QStringLiteral(":to"), DateArg(dateTo)}})
        .tail(QStringLiteral("ORDER BY ItemCategory.Name NULLS FIRST, Item.Name NULLS FIRST, SKURunTimeLog.EnteredDate"))
        .rows();
}

// One row per active SKU of an active style. The WHERE requires ItemDetail.ItemID, so the LEFT
// JOIN to ItemDetail acts as an inner one and a style without SKUs gives no row. Missing rates and
// run times read 0.
Table ItemDetailUpholsteryRows(Db& db)
{
    return ReportQuery(db, QStringLiteral("SELECT Item.ID AS StyleID, Item.Name AS StyleName, ItemSize1.Name AS BodyFabric,"
                                          " ItemSize2.Name AS PillowFabric, ItemColor.Name AS Misc, ItemCategory.Name AS CategoryName,"
                                          " COALESCE(ItemDetail.UpholsteryRate, 0) AS UpholsteryRate,"
                                          " COALESCE(ItemDetail.AverageRunTimeDetail, 0) AS AverageRunTimeDetail FROM Item"
                                          " LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"
                                          " LEFT JOIN ItemDetail ON Item.ID = ItemDetail.ItemID"
                                          " LEFT JOIN ItemSize1 ON ItemDetail.Size1ID = ItemSize1.ID"
                                          " LEFT JOIN ItemSize2 ON ItemDetail.Size2ID = ItemSize2.ID"
                                          " LEFT JOIN ItemColor ON ItemDetail.ColorID = ItemColor.ID"))
        .where(QStringLiteral("COALESCE(Item.InActive, 0) = 0 AND ItemDetail.ItemID IS NOT NULL AND COALESCE(ItemDetail.InActive, 0) = 0"))
        .tail(QStringLiteral("ORDER BY Item.Name NULLS FIRST, ItemSize1.Name NULLS FIRST, ItemSize2.Name NULLS FIRST,"
                             " ItemColor.Name NULLS FIRST, ItemDetail.AutoID"))
        .rows();
}

// The row lambda holds the arguments by reference, so it is valid only while this call lasts.
void ShowStyleRunTimeReport(Db& db, const QString& dateFrom, const QString& dateTo, const QString& maxSeconds)
{
    ReportRun run;
    run.definition = QStringLiteral("crptStyleRunTimeReport");
    run.texts = {{QStringLiteral("txtDateRange"), DateRangeText(dateFrom, dateTo)}};
    RunReport(db, run, [&](Db& d) { return StyleRunTimeRows(d, dateFrom, dateTo, maxSeconds); });
}

void ShowSKURunTimeLogReport(Db& db, const QString& dateFrom, const QString& dateTo)
{
    ReportRun run;
    run.definition = QStringLiteral("crptSKURunTimeLogReport");
    run.texts = {{QStringLiteral("txtDateRange"), DateRangeText(dateFrom, dateTo)}};
    RunReport(db, run, [&](Db& d) { return SKURunTimeLogRows(d, dateFrom, dateTo); });
}

void ShowItemDetailUpholsteryReport(Db& db)
{
    ReportRun run;
    run.definition = QStringLiteral("crptItemDetailUpholsteryReport");
    RunReport(db, run, [](Db& d) { return ItemDetailUpholsteryRows(d); });
}

} // namespace oe::reports

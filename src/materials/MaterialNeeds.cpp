#include "materials/MaterialNeeds.h"

#include "materials/CombinedBOM.h"
#include "runtime/Format.h"
#include "runtime/Money.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace oe::materials {

namespace {

QVariant idList(const QList<qint64>& ids) { return QVariant::fromValue(SqlList::ids(ids)); }
QVariant textList(const QStringList& texts) { return QVariant::fromValue(SqlList::strings(texts)); }

// The bill lines of the raw materials asked for: by SKU (ItemDetail.AutoID)
// the detail lines, by style (Item.ID) the engineering lines; each with its
// raw material and quantity, equal lines of one SKU or style once; and the
// raw materials of a category named "...Fabric..." (their cut pieces are
// set aside where a pass counts cuts apart).
struct BillLine {
    qint64 material;
    double qty;
    bool operator==(const BillLine&) const = default;
};
using BillLines = std::unordered_map<qint64, std::vector<BillLine>>;
struct Bills {
    BillLines bySku, byStyle;
    std::unordered_set<qint64> fabric;
};

Bills loadBills(Db& db, const QList<qint64>& ids)
{
    BillColumns c;
    c.columns = {QStringLiteral("BOMItem.ID AS BOMItemID"), QStringLiteral("COALESCE(L.Qty, 0) AS BOMQty"),
                 QStringLiteral("BOMItemCategory.Name AS CategoryName")};
    c.where = db.dialect().inList(QStringLiteral("L.BOMItemID"), QStringLiteral(":ids"));
    c.distinct = false;
    Bills out;
    for (const Bill bill : {Bill::Detail, Bill::Engineering}) {
        BillLines& lines = bill == Bill::Detail ? out.bySku : out.byStyle;
        Query q = db.prepare(BillLinesSql(bill, c));
        q.bind(QStringLiteral(":ids"), idList(ids)).exec();
        while (q.next()) {
            if (q.value(2).isNull())
                continue;
            std::vector<BillLine>& of = lines[q.value(1).toLongLong()];
            const BillLine l{q.value(2).toLongLong(), q.value(3).toDouble()};
            if (q.value(4).toString().contains(QLatin1String("Fabric"), Qt::CaseInsensitive))
                out.fabric.insert(l.material);
            if (std::find(of.begin(), of.end(), l) == of.end())
                of.push_back(l);
        }
    }
    return out;
}

// Meets rows of pieces with the bill lines of their SKU and of its style.
// Each row of `q` (run) is ItemDetail.AutoID, the style, a day, the pieces
// and how many equal rows it stands for, then with `cutApart` the pieces
// cut; `add(material, day, need, times)` takes each requirement. Pieces
// below 0 count 0, except with `cutApart`, where the need is the pieces
// (less the cut for a fabric) as they are.
template <class Add> void meetBills(Query& q, const Bills& bills, bool cutApart, Add add)
{
    while (q.next()) {
        const double pieces = cutApart ? q.value(3).toDouble() : std::max(0.0, q.value(3).toDouble());
        const double cut = cutApart ? q.value(5).toDouble() : 0.0;
        const QVariant day = q.value(2);
        const qint64 times = q.value(4).toLongLong();
        for (const auto& [lines, key] : {std::pair{&bills.bySku, q.value(0).toLongLong()},
                                         std::pair{&bills.byStyle, q.value(1).toLongLong()}}) {
            const auto it = lines->find(key);
            if (it != lines->end())
                for (const BillLine& l : it->second)
                    add(l.material, day, (pieces - (bills.fabric.count(l.material) ? cut : 0.0)) * l.qty, times);
        }
    }
}

// Schedule rows on the production lines of the plant :plant.
const char* const kPlantLines = " AND SI.LineID IN (SELECT ID FROM Lines WHERE PlantID = :plant)";

// The schedule rows of sales-order lines with their orders and production
// lines; the conditions follow in the caller's WHERE.
const char* const kScheduledLines =
    "FROM Schedule S JOIN ScheduleItems SI ON SI.SchedID = S.ID JOIN OrderItems OI ON OI.OrderID = SI.OrderID "
    "AND OI.Row = SI.OrderRow JOIN Orders O ON O.ID = OI.OrderID JOIN Lines LN ON LN.ID = SI.LineID ";

// Rows of pieces by the four parts of a SKU (P) joined to the SKU; the SKU
// is met after the pieces are gathered, so no engine has to guess how many
// order lines a SKU has.
QString piecesBySku(const QString& pieces, bool cutApart = false)
{
    return QStringLiteral("SELECT D.AutoID, D.ItemID, P.Day, P.Pieces, P.Times%1 FROM (")
               .arg(cutApart ? QStringLiteral(", P.Cut") : QString()) +
        pieces +
        QStringLiteral(") P JOIN ItemDetail D ON D.ItemID = P.ItemID AND D.Size1ID = P.Size1ID "
                       "AND D.Size2ID = P.Size2ID AND D.ColorID = P.ColorID");
}

// The pieces of a schedule row not yet cut: its own quantity (the line's
// when it has none) less its cut.
const char* const kRowPieces = "COALESCE(SI.Qty, OI.Quantity) - COALESCE(SI.QtyCut, 0)";

struct ScheduledPass {
    QStringList excludedStatuses;
    QDate from, to;           // schedule dates, both included
    bool rowsWithPieces;      // keep only schedule rows with pieces left
    bool linesNotCutInFull;   // keep only lines whose rows together are not cut in full
    // The pieces of a row are its own quantity (0 when it has none), its
    // cut set aside for the fabrics alone.
    bool cutApart = false;
    std::optional<qint64> plant;  // only schedule rows on the plant's production lines
};

// Calls `add(BOMItemID, ScheduleDate, need, times)` for each distinct
// requirement of the pass; `times` equal requirements came together.
template <class Add> void scheduledNeeds(Db& db, const Bills& bills, const ScheduledPass& p, Add add)
{
    if (p.from > p.to)
        return;
    QString where = QStringLiteral("WHERE S.ScheduleDate >= :from AND S.ScheduleDate < :until AND NOT (") +
        db.dialect().inList(QStringLiteral("O.Status"), QStringLiteral(":statuses"), true) +
        QStringLiteral(") AND LN.Name NOT LIKE :stock");
    if (p.rowsWithPieces)
        where += QStringLiteral(" AND ") + QLatin1String(kRowPieces) + QStringLiteral(" > 0");
    if (p.plant)
        where += QLatin1String(kPlantLines);
    // The cut of all the line's schedule rows; a line shipped in full
    // counts none of it.
    if (p.linesNotCutInFull)
        where += QStringLiteral(" AND OI.Quantity - CASE WHEN COALESCE(OI.Quantity, 0) - COALESCE(OI.Shipped, 0) <> 0 "
                                "THEN COALESCE((SELECT SUM(COALESCE(X.QtyCut, 0)) FROM ScheduleItems X "
                                "WHERE X.OrderID = OI.OrderID AND X.OrderRow = OI.Row), 0) ELSE 0 END > 0");
    const QString pieces = p.cutApart ? QStringLiteral("COALESCE(SI.Qty, 0) AS Pieces, COALESCE(SI.QtyCut, 0) AS Cut")
                                      : QLatin1String(kRowPieces) + QStringLiteral(" AS Pieces");
    const QString grouped = p.cutApart ? QStringLiteral("COALESCE(SI.Qty, 0), COALESCE(SI.QtyCut, 0)") : QLatin1String(kRowPieces);
    Query q = db.prepare(piecesBySku(
        QStringLiteral("SELECT OI.ItemID, OI.Size1ID, OI.Size2ID, OI.ColorID, S.ScheduleDate AS Day, ") + pieces +
            QStringLiteral(", COUNT(*) AS Times ") + QLatin1String(kScheduledLines) + where +
            QStringLiteral(" GROUP BY OI.ItemID, OI.Size1ID, OI.Size2ID, OI.ColorID, S.ScheduleDate, ") + grouped,
        p.cutApart));
    Params params{{":statuses", textList(p.excludedStatuses)},
                  {":stock", QStringLiteral("Stock%")},
                  {":from", p.from},
                  {":until", p.to.addDays(1)}};
    if (p.plant)
        params.push_back({":plant", *p.plant});
    q.bind(params);
    q.exec();
    meetBills(q, bills, p.cutApart, [&](qint64 material, const QVariant& day, double need, qint64 times) {
        add(material, toDate(day), need, times);
    });
}

// The filter's conditions over BOMItem and BOMItemCategory, each after
// " AND ", their values added to `p`.
QString filterConditions(const Dialect& d, const MaterialFilter& f, Params& p)
{
    QString sql;
    if (f.vendorId) {
        sql += QStringLiteral(" AND BOMItem.ID IN (SELECT BOMItemID FROM BOMItemVendor WHERE VendorID = :vendor)");
        p.push_back({":vendor", *f.vendorId});
    }
    if (f.categoryId) {
        sql += QStringLiteral(" AND BOMItem.CategoryID = :cat");
        p.push_back({":cat", *f.categoryId});
    }
    if (!f.categoryText.isEmpty()) {
        sql += QStringLiteral(" AND BOMItemCategory.Name LIKE :catText");
        p.push_back({":catText", d.containsPattern(f.categoryText)});
    }
    if (!f.partName.isEmpty()) {
        sql += QStringLiteral(" AND BOMItem.Name LIKE :part");
        p.push_back({":part", d.containsPattern(f.partName)});
    }
    return sql;
}

// Columns 0 to 7 of a list row: ID, name, category, vendor, colour code
// and the three counters.
void readCounters(const Row& r, MaterialCounters& m)
{
    m.id = r.value(0).toLongLong();
    m.name = r.value(1).toString();
    m.category = r.value(2).toString();
    m.vendor = r.value(3).toString();
    m.colorCode = r.value(4).toString();
    m.quantity = r.value(5);
    m.spokenFor = r.value(6);
    m.onOrder = r.value(7);
}

QDate later(const QDate& a, const QDate& b) { return a < b ? b : a; }

QString nullFirst(const char* expr)
{
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, %1").arg(QLatin1String(expr));
}

} // namespace

// ---- the list

std::vector<MaterialRow> ListActiveMaterials(Db& db, const MaterialFilter& f)
{
    QString sql = QStringLiteral(
        "SELECT BOMItem.ID, BOMItem.Name, BOMItemCategory.Name, Vendor.Name, BOMItem.ColorCode, %1, "
        "BOMItem.VendorOHQty, BOMItemVendor.VendorPartNumber, "
        "BOMItemVendor.LandedCost, COALESCE(BOMItemVendor.SurchargePercent, 0), COALESCE(BOMItemVendor.TotalCost, 0) "
        "FROM BOMItem LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID "
        "LEFT JOIN BOMItemVendor ON BOMItem.ID = BOMItemVendor.BOMItemID AND COALESCE(BOMItemVendor.Preferred, 0) = 1 "
        "LEFT JOIN Vendor ON BOMItemVendor.VendorID = Vendor.ID%2 WHERE BOMItem.InActive = 0");
    Params p;
    if (!f.plantStock) {
        sql = sql.arg(QStringLiteral("BOMItem.Quantity, BOMItem.SpokenFor, BOMItem.OnOrder"), QString());
    } else {
        sql = sql.arg(QStringLiteral("COALESCE(Stock.Quantity, 0), COALESCE(Stock.SpokenFor, 0), COALESCE(Stock.OnOrder, 0)"),
                      QStringLiteral(" LEFT JOIN (SELECT BOMItemID, SUM(Quantity) AS Quantity, SUM(SpokenFor) AS SpokenFor, "
                                     "SUM(OnOrder) AS OnOrder FROM BOMItemLocation%1 GROUP BY BOMItemID) Stock "
                                     "ON Stock.BOMItemID = BOMItem.ID")
                          .arg(f.plantId ? QStringLiteral(" WHERE LocationID = :plant") : QString()));
        if (f.plantId)
            p.push_back({":plant", *f.plantId});
    }
    sql += filterConditions(db.dialect(), f, p);
    sql += QStringLiteral(" ORDER BY ") + nullFirst("BOMItemCategory.Name") + QStringLiteral(", ") +
        nullFirst("BOMItem.Name") + QStringLiteral(", BOMItem.ID, BOMItemVendor.ID");
    std::vector<MaterialRow> out;
    for (const Row& r : db.all(sql, p)) {
        MaterialRow m;
        readCounters(r, m);
        m.vendorOH = r.value(8);
        m.vendorPartNumber = r.value(9);
        m.landedCost = r.value(10);
        m.surcharge = r.value(11);
        m.totalCost = r.value(12);
        out.push_back(std::move(m));
    }
    return out;
}

QList<qint64> MaterialIDs(const std::vector<MaterialRow>& rows)
{
    QList<qint64> ids;
    std::unordered_set<qint64> seen;
    for (const MaterialRow& m : rows)
        if (seen.insert(m.id).second)
            ids << m.id;
    return ids;
}

// ---- cells

void QtyCell::add(double qty, qint64 times)
{
    cents += times * qint64(std::llround(RoundHalfEven(qty, 2) * 100.0));
    filled = true;
}

QString QtyCell::text() const { return filled ? CStr(value()) : QString(); }

QString QtyText(double qty)
{
    const double r = RoundHalfEven(qty, 2);
    return CStr(r == 0.0 ? 0.0 : r);
}

QString QtyText(const QVariant& qty) { return qty.isNull() ? QString() : QtyText(qty.toDouble()); }

// ---- weeks

WeekWindow WeekWindow::at(const QDate& today)
{
    // Monday of this week; on a Sunday the Monday after.
    return {today.addDays(1 - today.dayOfWeek() % 7), today};
}

int WeekWindow::weekOf(const QDate& d) const
{
    const qint64 days = first.daysTo(d);
    if (days < 0 || days >= 7 * kWeeks)
        return 0;
    return int(days / 7) + 1;
}

QString WeekWindow::monthLabel(int k) const
{
    const QDate m = QDate(today.year(), today.month(), 1).addMonths(k - 1);
    return QString::number(m.month()) + QLatin1Char('-') + QString::number(m.year());
}

int WeekWindow::monthYear(int k) const { return QDate(today.year(), today.month(), 1).addMonths(k - 1).year(); }

QDate ScheduleFloor() { return {2014, 1, 1}; }
QDate UnscheduledOrderFloor() { return {2014, 6, 1}; }

// `expr` equal to none of `values` (and not NULL), written as the ranges
// between them: an index on `expr` then reads only the rows outside them,
// where "NOT IN" reads and compares every row. The values are bound to `p`
// as ":<name>0" on, sorted without regard to letter case as both engines
// compare the catalogue's text (the orders agree for plain ASCII values).
static QString outsideOf(const QString& expr, QStringList values, const QString& name, Params& p)
{
    std::sort(values.begin(), values.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QStringList ranges;
    QString below;
    for (int i = 0; i < values.size(); ++i) {
        const QString at = QStringLiteral(":%1%2").arg(name).arg(i);
        p.push_back({at, values[i]});
        ranges << (below.isEmpty() ? QStringLiteral("%1 < %2").arg(expr, at)
                                   : QStringLiteral("(%1 > %2 AND %1 < %3)").arg(expr, below, at));
        below = at;
    }
    ranges << QStringLiteral("%1 > %2").arg(expr, below);
    return QLatin1Char('(') + ranges.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// The start of the CTE "OL" gathering the order lines whose unscheduled
// pieces count. SQLite is told to gather them first, or it reads them again
// for each row it meets them with; PostgreSQL plans the lines into the one
// statement (reading them in parallel and meeting them with the schedule
// rows in one pass), which a gathered step would prevent.
static QString orderLinesCte(const Dialect& d)
{
    return d.engine() == Engine::SQLite ? QStringLiteral("WITH OL AS MATERIALIZED (") : QStringLiteral("WITH OL AS (");
}

static void unscheduledNeeds(Db& db, const Bills& bills, WeekCellsByID& out)
{
    // The pieces of a line with no production date: its quantity less what
    // its dated schedule rows hold (a row without a quantity holds the whole
    // line) and less what was cut of its undated ones. What the schedule rows
    // hold is summed once per line (H) from the schedule rows alone, as a
    // quantity and a count of rows holding the whole line, and met with the
    // lines of the orders that count (OL) in one join: no engine runs a
    // subquery per line, and each order line is read once.
    Params p{{":floor", UnscheduledOrderFloor()}};
    const QString counting =
        outsideOf(QStringLiteral("O.Status"),
                  {QStringLiteral("Void"), QStringLiteral("Fully Shipped"), QStringLiteral("Closed")},
                  QStringLiteral("status"), p);
    Query q = db.prepare(
        orderLinesCte(db.dialect()) +
        QStringLiteral("SELECT OI.OrderID, OI.Row, OI.ItemID, OI.Size1ID, OI.Size2ID, "
                       "OI.ColorID, OI.Quantity FROM Orders O JOIN OrderItems OI ON OI.OrderID = O.ID "
                       "WHERE O.OrderDate >= :floor AND ") +
        counting +
        QStringLiteral("), H AS (SELECT SI.OrderID, SI.OrderRow, SUM(CASE WHEN S.ID IS NULL THEN COALESCE(SI.QtyCut, 0) "
                       "ELSE SI.Qty END) AS Held, SUM(CASE WHEN S.ID IS NOT NULL AND SI.Qty IS NULL THEN 1 ELSE 0 END) "
                       "AS Whole FROM ScheduleItems SI LEFT JOIN Schedule S ON S.ID = SI.SchedID "
                       "GROUP BY SI.OrderID, SI.OrderRow), "
                       "X AS (SELECT OL.ItemID, OL.Size1ID, OL.Size2ID, OL.ColorID, OL.Quantity - COALESCE(H.Held, 0) "
                       "- COALESCE(H.Whole, 0) * OL.Quantity AS Pieces FROM OL LEFT JOIN H "
                       "ON H.OrderID = OL.OrderID AND H.OrderRow = OL.Row) ") +
        piecesBySku(QStringLiteral("SELECT ItemID, Size1ID, Size2ID, ColorID, 0 AS Day, Pieces, COUNT(*) AS Times "
                                   "FROM X WHERE Pieces > 0 GROUP BY ItemID, Size1ID, Size2ID, ColorID, Pieces")));
    q.bind(p);
    q.exec();
    meetBills(q, bills, false, [&](qint64 material, const QVariant&, double need, qint64 times) {
        out[material].unscheduled.add(need, times);
    });
}

static void weeklyNeeds(Db& db, const Bills& bills, const WeekWindow& w, WeekCellsByID& out)
{
    const ScheduledPass p{{QStringLiteral("Void")}, later(w.first, ScheduleFloor()), w.last(), true, false, false, {}};
    scheduledNeeds(db, bills, p, [&](qint64 id, const QDate& date, double need, qint64 times) {
        if (const int k = w.weekOf(date))
            out[id].sched[size_t(k - 1)].add(need, times);
    });
}

void AddScheduledNeeds(Db& db, const QList<qint64>& ids, const WeekWindow& w, WeekCellsByID& out)
{
    if (!ids.isEmpty())
        weeklyNeeds(db, loadBills(db, ids), w, out);
}

void AddUnscheduledNeeds(Db& db, const QList<qint64>& ids, WeekCellsByID& out)
{
    if (!ids.isEmpty())
        unscheduledNeeds(db, loadBills(db, ids), out);
}

void AddPurchases(Db& db, const QList<qint64>& ids, const WeekWindow& w, WeekCellsByID& out)
{
    if (ids.isEmpty())
        return;
    // A line with planned deliveries comes once per delivery.
    const QString sql = QStringLiteral(
                            "SELECT ItemID, DueDate, DueQty, COUNT(*) AS Times FROM (SELECT POI.ItemID, "
                            "COALESCE(PD.DeliveryDate, PO.ShipDate) AS DueDate, COALESCE(PD.Qty, POI.Quantity) AS DueQty "
                            "FROM PurchaseOrder PO JOIN PurchaseOrderItems POI ON POI.POID = PO.ID "
                            "LEFT JOIN PurchaseOrderDelivery PD ON PD.POID = POI.POID AND PD.Row = POI.Row "
                            "WHERE PO.Status = :open AND POI.Quantity > COALESCE(POI.Received, 0) AND ") +
        db.dialect().inList(QStringLiteral("POI.ItemID"), QStringLiteral(":ids")) +
        QStringLiteral(") T WHERE DueDate >= :from AND DueDate < :until GROUP BY ItemID, DueDate, DueQty");
    Query q = db.prepare(sql);
    q.bind({{":ids", idList(ids)}, {":open", QStringLiteral("Open")}, {":from", w.first}, {":until", w.last().addDays(1)}});
    q.exec();
    while (q.next())
        if (const int k = w.weekOf(toDate(q.value(1))))
            out[q.value(0).toLongLong()].po[size_t(k - 1)].add(q.value(2).toDouble(), q.value(3).toLongLong());
}

WeekCellsByID WeeklyCells(Db& db, const QList<qint64>& ids, const WeekWindow& w)
{
    WeekCellsByID out;
    if (ids.isEmpty())
        return out;
    const Bills bills = loadBills(db, ids);
    weeklyNeeds(db, bills, w, out);
    unscheduledNeeds(db, bills, out);
    AddPurchases(db, ids, w, out);
    return out;
}

void EachBillNeed(Db& db, const QList<qint64>& ids, const BillNeedRules& r, const NeedSink& scheduled,
                  const NeedSink& unscheduled)
{
    if (ids.isEmpty())
        return;
    const Bills bills = loadBills(db, ids);
    const ScheduledPass p{{QStringLiteral("Void")}, r.scheduledFrom, r.scheduledTo, false, false, true, r.plant};
    scheduledNeeds(db, bills, p, scheduled);

    // Each schedule row with no production date (or no schedule row at
    // all) gives the line's pieces neither shipped nor cut on that row.
    // The orders that count are found through the status index as the
    // ranges around "Void" and "Closed" (most orders are closed, and reading
    // their lines costs more than the rest), which lets each engine see how
    // few they are and read their lines' schedule rows once.
    const QString open = QStringLiteral("OL.Open - COALESCE(SI.QtyCut, 0)");
    QString where = QStringLiteral("WHERE S.ScheduleDate IS NULL AND ") + open + QStringLiteral(" > 0");
    Params params{{":from", r.orderFrom}};
    const QString counting = outsideOf(QStringLiteral("O.Status"), {QStringLiteral("Void"), QStringLiteral("Closed")},
                                       QStringLiteral("status"), params);
    if (r.plant) {
        where += QLatin1String(kPlantLines);
        params.push_back({":plant", *r.plant});
    }
    Query q = db.prepare(
        orderLinesCte(db.dialect()) +
        QStringLiteral("SELECT OI.OrderID, OI.Row, OI.ItemID, OI.Size1ID, OI.Size2ID, OI.ColorID, "
                       "COALESCE(OI.Quantity, 0) - COALESCE(OI.Shipped, 0) AS Open FROM Orders O "
                       "JOIN OrderItems OI ON OI.OrderID = O.ID WHERE ") +
        counting + QStringLiteral(" AND O.OrderDate >= :from) ") +
        piecesBySku(QStringLiteral("SELECT OL.ItemID, OL.Size1ID, OL.Size2ID, OL.ColorID, 0 AS Day, ") + open +
                    QStringLiteral(" AS Pieces, COUNT(*) AS Times FROM OL "
                                   "LEFT JOIN ScheduleItems SI ON SI.OrderID = OL.OrderID AND SI.OrderRow = OL.Row "
                                   "LEFT JOIN Schedule S ON S.ID = SI.SchedID ") +
                    where + QStringLiteral(" GROUP BY OL.ItemID, OL.Size1ID, OL.Size2ID, OL.ColorID, ") + open));
    q.bind(params);
    q.exec();
    meetBills(q, bills, false, [&](qint64 material, const QVariant&, double need, qint64 times) {
        unscheduled(material, QDate(), need, times);
    });
}

std::array<double, kWeeks> RunningAvailability(double avail, const WeekCells& c)
{
    std::array<double, kWeeks> out{};
    double a = avail;
    for (int k = 0; k < kWeeks; ++k) {
        a = a - c.sched[size_t(k)].value() + c.po[size_t(k)].value();
        out[size_t(k)] = a;
    }
    return out;
}

// ---- days

DayWindow DayWindow::at(const QDate& today, const QDate& start, const QDate& end)
{
    return {today.addDays(-365), start, end};
}

int DayWindow::days() const { return int(std::max<qint64>(0, start.daysTo(end) + 1)); }

DayCellsByID DailyCells(Db& db, const QList<qint64>& ids, const DayWindow& w)
{
    DayCellsByID out;
    const int days = w.days();
    const QDate from = later(ScheduleFloor(), days > 0 ? std::min(w.currentFrom, w.start) : w.currentFrom);
    const QDate to = days > 0 ? later(w.end, w.currentTo()) : w.currentTo();
    const ScheduledPass p{{QStringLiteral("Void"), QStringLiteral("Fully Shipped"), QStringLiteral("Closed")}, from, to,
                          false, true, false, {}};
    if (ids.isEmpty())
        return out;
    scheduledNeeds(db, loadBills(db, ids), p, [&](qint64 id, const QDate& date, double need, qint64 times) {
        DayCells* cells = nullptr;
        const auto at = [&]() -> DayCells& {
            if (!cells) {
                cells = &out[id];
                cells->days.resize(size_t(days));
            }
            return *cells;
        };
        if (date >= w.currentFrom && date <= w.currentTo())
            at().current.add(need, times);
        else if (date >= w.start && date <= w.end)
            at().days[size_t(w.start.daysTo(date))].add(need, times);
    });
    return out;
}

// ---- months

MonthWindow MonthWindow::at(const QDate& today)
{
    MonthWindow w;
    w.today = today;
    w.month[0] = QDate(today.year(), today.month(), 1);
    for (int k = 1; k < kMonths; ++k)
        w.month[size_t(k)] = w.month[0].addMonths(-k);
    return w;
}

QString MonthWindow::label(int k) const
{
    const QDate& m = month[size_t(k)];
    return QString::number(m.month()) + QLatin1Char('-') + QString::number(m.year());
}

std::vector<PastUsageRow> PastUsage(Db& db, const MaterialFilter& f, const MonthWindow& w)
{
    BillColumns c;
    c.preferredVendor = true;
    c.columns = {QStringLiteral("BOMItem.ID AS BOMItemID"), QStringLiteral("COALESCE(L.Qty, 0) AS BOMQty"),
                 QStringLiteral("Vendor.ID AS VendorID"), QStringLiteral("Vendor.Name AS VendorName")};
    c.where = QStringLiteral("BOMItem.InActive = 0");
    Params p;
    c.where += filterConditions(db.dialect(), f, p);
    // Each month's cuts: from its first day to the next month's (today for
    // the current one, which the WHERE already bounds).
    QString sums;
    for (int k = 0; k < kMonths; ++k) {
        sums += QStringLiteral(", SUM(CASE WHEN T.CutDate >= :m%1").arg(k);
        if (k > 0)
            sums += QStringLiteral(" AND T.CutDate < :m%1").arg(k - 1);
        sums += QStringLiteral(" THEN T.Used ELSE 0 END) AS U%1").arg(k);
        p.push_back({QStringLiteral(":m%1").arg(k), w.month[size_t(k)]});
    }
    p.push_back({":today", w.today});
    if (f.plantStock && f.plantId)
        p.push_back({":plant", *f.plantId});
    // Only the cuts of the window meet a bill line; a line whose SKU was
    // not cut in it (or a style without SKUs) stays with no cut, so every
    // raw material on a bill is listed, with zeros when nothing was cut.
    const QString lines = BillsBySkuSql(
        c, QStringLiteral("BOM.BOMItemID, BOM.VendorName, C.CutDate, C.Qty * BOM.BOMQty AS Used"),
        QStringLiteral("LEFT JOIN ScheduleCutDetail C ON C.ItemID = D.ItemID AND C.Size1ID = D.Size1ID "
                       "AND C.Size2ID = D.Size2ID AND C.ColorID = D.ColorID "
                       "AND C.CutDate >= :m6 AND C.CutDate < :today"),
        true);
    const QString sql =
        QStringLiteral("SELECT B.ID, B.Name, Cat.Name, U.VendorName, B.ColorCode, %1, "
                       "U.U0, U.U1, U.U2, U.U3, U.U4, U.U5, U.U6 FROM (SELECT T.BOMItemID, T.VendorName")
            .arg(f.plantStock ? QStringLiteral("COALESCE(S.Quantity, 0), COALESCE(S.SpokenFor, 0), COALESCE(S.OnOrder, 0)")
                              : QStringLiteral("B.Quantity, B.SpokenFor, B.OnOrder")) +
        sums + QStringLiteral(" FROM (") + lines +
        QStringLiteral(") T GROUP BY T.BOMItemID, T.VendorName) U JOIN BOMItem B ON B.ID = U.BOMItemID "
                       "LEFT JOIN BOMItemCategory Cat ON Cat.ID = B.CategoryID") +
        (f.plantStock ? QStringLiteral(" LEFT JOIN (SELECT BOMItemID, SUM(Quantity) AS Quantity, SUM(SpokenFor) AS SpokenFor, "
                                       "SUM(OnOrder) AS OnOrder FROM BOMItemLocation%1 GROUP BY BOMItemID) S "
                                       "ON S.BOMItemID = B.ID")
                            .arg(f.plantId ? QStringLiteral(" WHERE LocationID = :plant") : QString())
                      : QString()) +
        QStringLiteral(" ORDER BY ") +
        nullFirst("Cat.Name") + QStringLiteral(", ") + nullFirst("B.Name") + QStringLiteral(", B.ID, ") +
        nullFirst("U.VendorName");
    std::vector<PastUsageRow> out;
    for (const Row& r : db.all(sql, p)) {
        PastUsageRow u;
        readCounters(r, u);
        for (int k = 0; k < kMonths; ++k)
            u.used[size_t(k)] = r.value(8 + k).toDouble();
        out.push_back(std::move(u));
    }
    return out;
}

} // namespace oe::materials

#pragma once
// What the raw-material navigators show of the raw materials: the active
// raw materials of the search filters with their counters, what the
// production schedule needs of them by day or by week, what open purchase
// orders bring by week, and what cutting used by month.
//
// Filters go in; cells come out by raw-material ID and by day, week or
// month. Nothing here knows a grid: the screens place the cells.
//
// A requirement is a schedule row of an open sales-order line, through the
// line's SKU, met with every line of the SKU's detail bill and of its
// style's engineering bill (CombinedBOM.h): the pieces of that schedule row
// not yet cut times the bill's quantity. A line split over several schedule
// rows needs each row's own quantity, so the line counts once in all.
#include "db/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace oe::materials {

// The search frame of the navigators. A filter left empty passes every raw
// material. The texts are matched anywhere in the name, "%" and "_" acting
// as wildcards.
struct MaterialFilter {
    std::optional<qint64> vendorId;    // any vendor-price row of that vendor, preferred or not
    std::optional<qint64> categoryId;  // the raw material's category
    QString categoryText;              // text in the category's name
    QString partName;                  // text in the raw material's name
    // The counters from the per-plant stock (BOMItemLocation) summed over
    // every plant or, with plantId, over that plant (a raw material
    // without a row there counts 0), in place of the raw material's own.
    bool plantStock = false;
    std::optional<qint64> plantId;
};

// A raw material with its counters as a grid row shows it.
struct MaterialCounters {
    qint64 id = 0;
    QString name, category, vendor, colorCode;
    // The counters as stored (NULL stays NULL).
    QVariant quantity, spokenFor, onOrder;
    // On hand less spoken for, a missing counter counting 0.
    double avail() const { return quantity.toDouble() - spokenFor.toDouble(); }
};

// An active raw material as the lists show it, with its preferred vendor
// link (a raw material with two preferred links comes once for each, with
// none once with the vendor columns NULL).
struct MaterialRow : MaterialCounters {
    QVariant vendorOH;
    // Of the preferred vendor link.
    QVariant vendorPartNumber, landedCost, surcharge, totalCost;
};

// The raw materials whose Inactive is 0 and that pass the filter, by
// category name and then name.
std::vector<MaterialRow> ListActiveMaterials(Db& db, const MaterialFilter& f);

// The IDs of the rows, each once, in the order of their first row.
QList<qint64> MaterialIDs(const std::vector<MaterialRow>& rows);

// A cell that sums quantities as the screens do: each rounded to 2 decimals
// (half to even) before it is added, so the sum is whole cents. A cell that
// received nothing is empty, one that received 0.004 reads "0".
struct QtyCell {
    qint64 cents = 0;
    bool filled = false;
    void add(double qty, qint64 times = 1);
    double value() const { return double(cents) / 100.0; }
    // Empty, or the plain number ("12.5", "0", "-3").
    QString text() const;
};

// A quantity rounded to 2 decimals, half to even, as plain text.
QString QtyText(double qty);
// The same for a stored counter; NULL stays empty.
QString QtyText(const QVariant& qty);

// ---- the weekly requirements and availability

constexpr int kWeeks = 10;

// Ten weeks from Monday to Sunday. The first begins on the Monday of the
// current week, or on a Sunday the next day.
struct WeekWindow {
    QDate first;
    QDate today;
    static WeekWindow at(const QDate& today);
    // k from 1 to kWeeks.
    QDate weekStart(int k) const { return first.addDays(7 * (k - 1)); }
    QDate weekEnd(int k) const { return weekStart(k).addDays(6); }
    QDate last() const { return weekEnd(kWeeks); }
    // The week holding the day (1 to kWeeks), or 0.
    int weekOf(const QDate& d) const;
    // Week k's month counter: today's month moved on k - 1 months, not the
    // month of the week's own days; as "1-2027" and as its year.
    QString monthLabel(int k) const;
    int monthYear(int k) const;
};

// The weekly cells of one raw material; index k - 1 for week k.
struct WeekCells {
    std::array<QtyCell, kWeeks> sched;  // scheduled need
    std::array<QtyCell, kWeeks> po;     // open purchases due
    QtyCell unscheduled;                // need of open lines with no production date
};

using WeekCellsByID = std::unordered_map<qint64, WeekCells>;

// The requirement floors: schedule dates before the first and order dates
// of unscheduled lines before the second never count.
QDate ScheduleFloor();
QDate UnscheduledOrderFloor();

// The three passes over the raw materials of `ids`, each adding into the
// cells of `out`: needs scheduled in the ten weeks (orders not void, lines
// whose name does not begin with "Stock"), needs not scheduled yet (orders
// open), purchases due (lines not received in full of open purchase
// orders, dated by their planned deliveries or else the order's ship date).
void AddScheduledNeeds(Db& db, const QList<qint64>& ids, const WeekWindow& w, WeekCellsByID& out);
void AddUnscheduledNeeds(Db& db, const QList<qint64>& ids, WeekCellsByID& out);
void AddPurchases(Db& db, const QList<qint64>& ids, const WeekWindow& w, WeekCellsByID& out);
// All three.
WeekCellsByID WeeklyCells(Db& db, const QList<qint64>& ids, const WeekWindow& w);

// The needs of the raw materials of `ids` by the same bills under other
// rules, each given to a sink as (raw material, day, need, times), `times`
// equal needs at once:
// - scheduled: schedule rows of orders not void, on lines whose name does
//   not begin with "Stock", dated from `scheduledFrom` through
//   `scheduledTo`: the row's own pieces (0 when it has none), less its cut
//   for a raw material whose category name holds "Fabric", times the
//   bill's quantity, whatever its sign;
// - unscheduled (no day): each schedule row with no production date of a
//   line of an order neither void nor closed dated from `orderFrom`, or
//   the line alone when it has no schedule row: the line's pieces neither
//   shipped nor cut on that row, when above 0, times the bill's quantity.
// With a plant, only schedule rows on its production lines count (so a
// line with no schedule row is left out).
struct BillNeedRules {
    QDate scheduledFrom, scheduledTo, orderFrom;
    std::optional<qint64> plant;
};
using NeedSink = std::function<void(qint64 material, const QDate& day, double need, qint64 times)>;
void EachBillNeed(Db& db, const QList<qint64>& ids, const BillNeedRules& r, const NeedSink& scheduled,
                  const NeedSink& unscheduled);

// The availability at the end of each week: `avail` less each week's need
// plus each week's purchases, carried on; the unscheduled need and the
// quantity on order take no part.
std::array<double, kWeeks> RunningAvailability(double avail, const WeekCells& c);

// ---- the requirements by day

// The days of the usage navigator: "Current" holds what was scheduled from
// 365 days before today through the day before the start date; then one
// column per day from start to end.
struct DayWindow {
    QDate currentFrom, start, end;
    static DayWindow at(const QDate& today, const QDate& start, const QDate& end);
    // Day columns; none when the end lies before the start.
    int days() const;
    QDate currentTo() const { return start.addDays(-1); }
};

struct DayCells {
    QtyCell current;             // what "Current" takes off the quantity on hand
    std::vector<QtyCell> days;   // one per day column
};

using DayCellsByID = std::unordered_map<qint64, DayCells>;

// Needs scheduled on the days of the window of orders not void, fully
// shipped or closed, on lines whose name does not begin with "Stock", of
// order lines whose pieces are not all cut.
DayCellsByID DailyCells(Db& db, const QList<qint64>& ids, const DayWindow& w);

// ---- the past usage

constexpr int kMonths = 7;

// The current month up to yesterday and the six months before it.
struct MonthWindow {
    std::array<QDate, kMonths> month;  // first days, the current month first
    QDate today;
    static MonthWindow at(const QDate& today);
    QString label(int k) const;  // "12-2026"
};

struct PastUsageRow : MaterialCounters {
    std::array<double, kMonths> used{};  // by month, the current one first
};

// What cutting used of each active raw material of the filter that a bill
// lists: the pieces cut of each SKU in each month times the quantity of its
// bill lines. One row per raw material and preferred vendor name, by
// category name and name. A raw material on a bill whose SKUs were not cut
// in the window is listed with zeros.
std::vector<PastUsageRow> PastUsage(Db& db, const MaterialFilter& f, const MonthWindow& w);

} // namespace oe::materials

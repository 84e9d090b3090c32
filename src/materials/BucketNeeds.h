#pragma once
// The requirements and purchases of the newer raw-material navigator by
// bucket: "Past Due" (from its fixed start through this week's Monday),
// then ten weeks from that Monday, and the need of order lines with no
// production date. Everything can be narrowed to one plant: its
// production lines for the needs, its purchase orders for the purchases.
//
// The Monday is that of WeekWindow; a date on it counts as Past Due, so
// week 1 receives Tuesday to Sunday. A date in no bucket counts nowhere.
#include "materials/MaterialNeeds.h"

namespace oe::materials {

constexpr int kBuckets = kWeeks + 1;  // Past Due, then the weeks

// The first day Past Due holds; schedule dates before the second and the
// order dates of unscheduled lines before the third never count.
QDate PastDueStart();
QDate CountedScheduleStart();
QDate CountedUnscheduledOrderStart();

struct BucketWindow {
    WeekWindow weeks;
    static BucketWindow at(const QDate& today) { return {WeekWindow::at(today)}; }
    QDate start(int b) const { return b == 0 ? PastDueStart() : weeks.weekStart(b); }
    QDate end(int b) const { return b == 0 ? weeks.first : weeks.weekEnd(b); }
    // The bucket holding the day (0 to kWeeks), or -1.
    int bucketOf(const QDate& d) const;
};

// The cells of one raw material; index b for bucket b.
struct BucketCells {
    std::array<QtyCell, kBuckets> sched;
    std::array<QtyCell, kBuckets> po;
    QtyCell unscheduled;
};
using BucketCellsByID = std::unordered_map<qint64, BucketCells>;

// Needs of schedule rows of orders not void, on production lines whose
// name does not begin with "Stock", dated from CountedScheduleStart(): the
// pieces of the row (less its cut when the raw material's category name
// holds "Fabric") times the bill's quantity; and the needs of open lines
// of orders neither void nor closed with no production date: the pieces
// neither shipped nor cut. With a plant, only schedule rows on its lines
// (so a line with no schedule row is left out).
void AddBucketNeeds(Db& db, const QList<qint64>& ids, std::optional<qint64> plant, const BucketWindow& w,
                    BucketCellsByID& out);
// Lines of open purchase orders received below their quantity, by planned
// delivery or else the order's ship date, each at its full quantity.
void AddBucketPurchases(Db& db, const QList<qint64>& ids, std::optional<qint64> plant, const BucketWindow& w,
                        BucketCellsByID& out);

// The availability at the end of each bucket from `first` on: `avail`
// less each bucket's need plus its purchases, carried on.
std::array<double, kBuckets> BucketAvailability(double avail, const BucketCells& c, int first = 0);

} // namespace oe::materials

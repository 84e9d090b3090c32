/*
 * Sorts raw-material needs and purchase-order quantities into the Past Due and weekly buckets of a
 * BucketWindow, then rolls availability forward across them. bucketOf maps a date to a bucket
 * index. AddBucketNeeds and AddBucketPurchases add into the cells of out, keyed by raw-material
 * id, on top of whatever is already there. BucketAvailability reads one material's cells
 * afterwards.
 */
#include "materials/BucketNeeds.h"

namespace oe::materials {

QDate PastDueStart() { return {2020, 1, 1}; }
QDate CountedScheduleStart() { return {2023, 1, 1}; }
QDate CountedUnscheduledOrderStart() { return {2014, 6, 1}; }

int BucketWindow::bucketOf(const QDate& d) const
{
    if (!d.isValid())
        return -1;
    // Both ends are inclusive, so weeks.first itself is Past Due. Other dates go to weekOf, and
    // any week of 0 or below becomes -1.
    if (d >= PastDueStart() && d <= weeks.first)
        return 0;
    const int k = weeks.weekOf(d);
    return k > 0 ? k : -1;
}

namespace {

QVariant idList(const QList<qint64>& ids) { return QVariant::fromValue(SqlList::ids(ids)); }

} // namespace

void AddBucketNeeds(Db& db, const QList<qint64>& ids, std::optional<qint64> plant, const BucketWindow& w,
                    BucketCellsByID& out)
{
    // Needs are bounded from CountedScheduleStart to the last day of the last week, w.end(kWeeks).
    const BillNeedRules rules{CountedScheduleStart(), w.end(kWeeks), CountedUnscheduledOrderStart(), plant};
    EachBillNeed(
        db, ids, rules,
        [&](qint64 id, const QDate& day, double need, qint64 times) {
            const int b = w.bucketOf(day);
            // A zero need is skipped even in a valid bucket. Unscheduled needs carry no bucket and
            // are added whatever their value.
            if (need != 0 && b >= 0)
                out[id].sched[size_t(b)].add(need, times);
        },
        [&](qint64 id, const QDate&, double need, qint64 times) { out[id].unscheduled.add(need, times); });
}

void AddBucketPurchases(Db& db, const QList<qint64>& ids, std::optional<qint64> plant, const BucketWindow& w,
                        BucketCellsByID& out)
{
    // An empty id list returns before an inList test on no ids is built.
    if (ids.isEmpty())
        return;
    QString sql = QStringLiteral("SELECT POI.ItemID, COALESCE(PD.Qty, POI.Quantity), COALESCE(PD.DeliveryDate, PO.ShipDate)"
                                 " FROM PurchaseOrderItems POI JOIN PurchaseOrder PO ON PO.ID = POI.POID"
                                 " LEFT JOIN PurchaseOrderDelivery PD ON PD.POID = POI.POID AND PD.Row = POI.Row"
                                 " WHERE PO.Status = :open AND POI.Quantity > COALESCE(POI.Received, 0) AND ") +
        db.dialect().inList(QStringLiteral("POI.ItemID"), QStringLiteral(":ids"));
    Params p{{QStringLiteral(":ids"), idList(ids)}, {QStringLiteral(":open"), QStringLiteral("Open")}};
    if (plant) {
        sql += QStringLiteral(" AND PO.PlantID = :plant");
        p.push_back({QStringLiteral(":plant"), *plant});
    }
    for (const Row& r : db.all(sql, p)) {
        // A planned delivery's own quantity and date win over the line's. An invalid date or one
        // outside the window gives -1 and is dropped.
        const int b = w.bucketOf(toDate(r.value(2)));
        if (b >= 0)
            out[r.value(0).toLongLong()].po[size_t(b)].add(r.value(1).toDouble());
    }
}

std::array<double, kBuckets> BucketAvailability(double avail, const BucketCells& c, int first)
{
    std::array<double, kBuckets> out{};
    double a = avail;
    for (int b = first; b < kBuckets; ++b) {
        // Worked: avail 10, bucket 0 need 4 and purchases 0, bucket 1 need 3 and purchases 5,
        // gives 6 then 8. Buckets before first stay 0.
        a = a - c.sched[size_t(b)].value() + c.po[size_t(b)].value();
        out[size_t(b)] = a;
    }
    return out;
}

} // namespace oe::materials

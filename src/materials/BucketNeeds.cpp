#include "materials/BucketNeeds.h"

#include "materials/CombinedBOM.h"

namespace oe::materials {

QDate PastDueStart() { return {2020, 1, 1}; }
QDate CountedScheduleStart() { return {2023, 1, 1}; }
QDate CountedUnscheduledOrderStart() { return {2014, 6, 1}; }

int BucketWindow::bucketOf(const QDate& d) const
{
    if (!d.isValid())
        return -1;
    if (d >= PastDueStart() && d <= weeks.first)
        return 0;
    const int k = weeks.weekOf(d);
    return k > 0 ? k : -1;
}

namespace {

QVariant idList(const QList<qint64>& ids) { return QVariant::fromValue(SqlList::ids(ids)); }

// Both bills of the listed raw materials met with their SKUs' order lines;
// `select`, `joins` and `where` over BOM (BOMItemID, BOMQty, CategoryName),
// OrderItems and Orders.
QString billOrderLines(Db& db, const QString& select, const QString& joins, const QString& where)
{
    BillColumns c;
    c.columns = {QStringLiteral("L.BOMItemID AS BOMItemID"), QStringLiteral("COALESCE(L.Qty, 0) AS BOMQty"),
                 QStringLiteral("BOMItemCategory.Name AS CategoryName")};
    c.where = db.dialect().inList(QStringLiteral("L.BOMItemID"), QStringLiteral(":ids"));
    const auto branch = [&](Bill b) {
        return QStringLiteral("SELECT ") + select + QStringLiteral(" FROM (") + BillLinesSql(b, c) + QStringLiteral(") BOM") +
            BillToOrderLinesSql(b) + joins + QStringLiteral(" WHERE ") + where;
    };
    return branch(Bill::Detail) + QStringLiteral(" UNION ALL ") + branch(Bill::Engineering);
}

const char* const kPlantLines = " AND ScheduleItems.LineID IN (SELECT ID FROM Lines WHERE PlantID = :plant)";

} // namespace

void AddBucketNeeds(Db& db, const QList<qint64>& ids, std::optional<qint64> plant, const BucketWindow& w,
                    BucketCellsByID& out)
{
    if (ids.isEmpty())
        return;
    Params p{{QStringLiteral(":ids"), idList(ids)},
             {QStringLiteral(":void"), QStringLiteral("Void")},
             {QStringLiteral(":stock"), QStringLiteral("Stock%")},
             {QStringLiteral(":from"), CountedScheduleStart()},
             {QStringLiteral(":until"), w.end(kWeeks).addDays(1)}};
    if (plant)
        p.push_back({QStringLiteral(":plant"), *plant});
    const QString plantLines = plant ? QString::fromLatin1(kPlantLines) : QString();
    const QString scheduled = billOrderLines(
        db,
        QStringLiteral("BOM.BOMItemID, BOM.BOMQty, BOM.CategoryName, COALESCE(ScheduleItems.Qty, 0) AS Pieces,"
                       " COALESCE(ScheduleItems.QtyCut, 0) AS Cut, Schedule.ScheduleDate"),
        QStringLiteral(" JOIN ScheduleItems ON ScheduleItems.OrderID = OrderItems.OrderID AND ScheduleItems.OrderRow = OrderItems.Row"
                       " JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID JOIN Lines ON ScheduleItems.LineID = Lines.ID"),
        QStringLiteral("Orders.Status <> :void AND Lines.Name NOT LIKE :stock AND Schedule.ScheduleDate >= :from"
                       " AND Schedule.ScheduleDate < :until") +
            plantLines);
    for (const Row& r : db.all(scheduled, p)) {
        const bool fabric = r.value(2).toString().contains(QLatin1String("Fabric"), Qt::CaseInsensitive);
        const double need = (r.value(3).toDouble() - (fabric ? r.value(4).toDouble() : 0.0)) * r.value(1).toDouble();
        const int b = w.bucketOf(toDate(r.value(5)));
        if (need != 0 && b >= 0)
            out[r.value(0).toLongLong()].sched[size_t(b)].add(need);
    }

    // Lines not scheduled yet need what is neither shipped nor cut; a
    // closed order, or a line shipped in full, needs nothing more.
    const QString open = QStringLiteral(
        "COALESCE(OrderItems.Quantity, 0) - COALESCE(OrderItems.Shipped, 0) - COALESCE(ScheduleItems.QtyCut, 0)");
    Params u{{QStringLiteral(":ids"), idList(ids)},
             {QStringLiteral(":void"), QStringLiteral("Void")},
             {QStringLiteral(":closed"), QStringLiteral("Closed")},
             {QStringLiteral(":from"), CountedUnscheduledOrderStart()}};
    if (plant)
        u.push_back({QStringLiteral(":plant"), *plant});
    const QString unscheduled = billOrderLines(
        db, QStringLiteral("BOM.BOMItemID, (") + open + QStringLiteral(") * BOM.BOMQty AS Need"),
        QStringLiteral(" LEFT JOIN ScheduleItems ON ScheduleItems.OrderID = OrderItems.OrderID"
                       " AND ScheduleItems.OrderRow = OrderItems.Row"
                       " LEFT JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID"),
        QStringLiteral("Orders.Status NOT IN (:void, :closed) AND Schedule.ScheduleDate IS NULL AND Orders.OrderDate >= :from AND ") +
            open + QStringLiteral(" > 0") + plantLines);
    for (const Row& r : db.all(unscheduled, u))
        out[r.value(0).toLongLong()].unscheduled.add(r.value(1).toDouble());
}

void AddBucketPurchases(Db& db, const QList<qint64>& ids, std::optional<qint64> plant, const BucketWindow& w,
                        BucketCellsByID& out)
{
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
        a = a - c.sched[size_t(b)].value() + c.po[size_t(b)].value();
        out[size_t(b)] = a;
    }
    return out;
}

} // namespace oe::materials

#include "orders/OrderScheduleText.h"

#include "runtime/Format.h"

#include <QSet>

namespace oe {

namespace {

// The schedule entries of the lines selected by `where`, in the order the
// text lists them: by order and row, then the earliest date first (an entry
// without a date first, as the original server sorted nulls), then as they
// were entered.
QString scheduleSql(const QString& where)
{
    return QStringLiteral(
               "SELECT ScheduleItems.OrderID,ScheduleItems.OrderRow,Schedule.ScheduleDate,ScheduleItems.Qty,"
               "Lines.Name AS LineName FROM ScheduleItems LEFT JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID "
               "LEFT JOIN Lines ON ScheduleItems.LineID = Lines.ID WHERE ") +
           where +
           QStringLiteral(" ORDER BY ScheduleItems.OrderID,ScheduleItems.OrderRow,"
                          "CASE WHEN Schedule.ScheduleDate IS NULL THEN 0 ELSE 1 END,Schedule.ScheduleDate,"
                          "ScheduleItems.ID");
}

// One entry of the text: "date - line - qty / "; a missing date or line
// name leaves its place empty.
QString entryText(const QVariant& date, const QVariant& line, const QVariant& qty)
{
    QString d;
    if (!date.isNull())
        d = Format(toDate(date), QStringLiteral("yyyy/mm/dd"));
    return d + QStringLiteral(" - ") + line.toString() + QStringLiteral(" - ") + CStr(qty) + QStringLiteral(" / ");
}

} // namespace

QString GetOrderRowScheduleText(Db& db, qint64 orderId, qint64 orderRow)
{
    const QList<OrderLineKey> one{{orderId, orderRow}};
    return OrderRowScheduleTexts(db, one).value(one.first());
}

QHash<OrderLineKey, QString> OrderRowScheduleTexts(Db& db, const QList<OrderLineKey>& lines)
{
    QHash<OrderLineKey, QString> out;
    if (lines.isEmpty())
        return out;
    QSet<OrderLineKey> wanted(lines.begin(), lines.end());
    QList<qint64> orders;
    QSet<qint64> seen;
    for (const OrderLineKey& k : lines)
        if (!seen.contains(k.first)) {
            seen.insert(k.first);
            orders << k.first;
        }
    Query q = db.prepare(
        lines.size() == 1
            ? scheduleSql(QStringLiteral("ScheduleItems.OrderID = :o AND ScheduleItems.OrderRow = :r"))
            : scheduleSql(db.dialect().inList(QStringLiteral("ScheduleItems.OrderID"), QStringLiteral(":orders"))));
    if (lines.size() == 1)
        q.bind(QStringLiteral(":o"), lines.first().first).bind(QStringLiteral(":r"), lines.first().second);
    else
        q.bind(QStringLiteral(":orders"), QVariant::fromValue(SqlList::ids(orders)));
    q.exec();
    while (q.next()) {
        const OrderLineKey key{q.value(0).toLongLong(), q.value(1).toLongLong()};
        if (!wanted.contains(key))
            continue;
        out[key] += entryText(q.value(2), q.value(4), q.value(3));
    }
    return out;
}

} // namespace oe

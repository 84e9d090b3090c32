/*
 * Decides whether an EDI order's lines carry the right number of usable retailer serial codes.
 * UsableRFICodeCondition builds the SQL test for one usable code. CheckRFIData first settles
 * whether the rule applies: the source must be EDI, the order ID numeric, and the partner must use
 * customer serials. It then reads every stored line's usable-code count in one query and walks the
 * grid, comparing each line's open quantity with that count.
 */
#include "orders/RFIRule.h"

#include "orders/OrderLines.h"
#include "runtime/Grid.h"
#include "runtime/SharedProcs.h"

#include <QHash>

namespace oe {

QString UsableRFICodeCondition(const QString& alias)
{
    // Every %1 takes the alias, inside the subquery too. A code stops being usable once a
    // CustomerSNLabel for the same order, row and code has an ItemSN joined to it.
    return QStringLiteral("COALESCE(%1.DoNotUse,0)=0 AND NOT EXISTS (SELECT 1 FROM CustomerSNLabel "
                          "JOIN ItemSN ON ItemSN.CustomerSNLabelID=CustomerSNLabel.ID "
                          "WHERE CustomerSNLabel.CustomerSN=%1.RFCode AND CustomerSNLabel.OrderID=%1.OrderID "
                          "AND CustomerSNLabel.OrderRow=%1.Row)")
        .arg(alias);
}

QString CheckRFIData(Db& db, const QString& orderId, const QString& orderSource, const Grid& lines)
{
    QString result;
    if (orderSource != QLatin1String("EDI") || orderId.trimmed().isEmpty())
        return result;
    bool ok = false;
    const qint64 order = orderId.trimmed().toLongLong(&ok);
    if (!ok)
        return result;

    // MAX folds all joined rows into one value. A missing order or partner gives NULL or 0, and
    // both read as false here.
    const QVariant uses = db.scalar(
        QStringLiteral("SELECT MAX(COALESCE(EDIPartners.UseCustSerial,0)) FROM Orders "
                       "LEFT JOIN Customer ON Orders.CustomerID=Customer.ID "
                       "LEFT JOIN EDIPartners ON Customer.EDIPartnerGroup=EDIPartners.PartnerCode "
                       "WHERE Orders.ID = :o"),
        {{QStringLiteral(":o"), order}});
    if (!uses.toBool())
        return result;

    // The usable codes of every stored line of the order, in one statement.
    QHash<qint64, qint64> codes;
    Query q = db.prepare(QStringLiteral("SELECT OrderItems.Row, (SELECT COUNT(*) FROM EDI_RFI "
                                        "WHERE EDI_RFI.OrderID=OrderItems.OrderID AND EDI_RFI.Row=OrderItems.Row "
                                        "AND %1) AS RFICount FROM OrderItems WHERE OrderItems.OrderID = :o")
                             .arg(UsableRFICodeCondition(QStringLiteral("EDI_RFI"))));
    q.bind(QStringLiteral(":o"), order).exec();
    while (q.next())
        codes.insert(q.value(0).toLongLong(), q.value(1).toLongLong());

    // Row 0 is the header. For example, Qty 10 and Shipped 4 leave 6 open. With 5 usable codes the
    // line's "#" is appended; with 6 it passes. A line with 0 or less open is never listed.
    for (int r = 1; r < lines.Rows(); ++r) {
        const QString line = lines.TextMatrix(r, OrderLineCol::Row);
        bool numeric = false;
        const qint64 row = line.trimmed().toLongLong(&numeric);
        if (!numeric || !codes.contains(row))
            continue;
        const double open = ToDouble(lines.TextMatrix(r, OrderLineCol::Qty)) -
                            ToDouble(lines.TextMatrix(r, OrderLineCol::Shipped));
        const double count = double(codes.value(row));
        if (open > 0 && count != open) {
            if (!result.isEmpty())
                result += QStringLiteral(", ");
            result += line;
        }
    }
    return result;
}

} // namespace oe

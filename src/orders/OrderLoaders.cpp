/*
 * Reads the tables that fill a new order. Scanned batches are listed as distinct text triples, and
 * a chosen batch's rows are found again by matching those texts. Requisitions come as one left
 * join. Scan codes are split into a kind and a leading ID, and active styles and kits are listed
 * by name.
 */
#include "orders/OrderLoaders.h"

#include "runtime/Format.h"

namespace oe::orders {

QString ScannedBatch::caption() const
{
    return OrderNumber + QStringLiteral("  -  ") + OrderDate + QStringLiteral("  -  ") + SaleType;
}

std::vector<ScannedBatch> ScannedBatches(Db& db)
{
    std::vector<ScannedBatch> out;
    for (const Row& r : db.all(QStringLiteral("SELECT DISTINCT OrderNumber,SaleType,OrderDate FROM OrderItemBC "
                                              "ORDER BY OrderNumber,OrderDate,SaleType")))
        out.push_back({CStr(r.value("OrderNumber")), CStr(r.value("OrderDate")), CStr(r.value("SaleType"))});
    return out;
}

std::vector<ScannedLine> ScannedBatchLines(Db& db, const ScannedBatch& batch)
{
    // The batch's date comes back as the text the list showed.
    const QDateTime date = ParseDateText(batch.OrderDate);
    Params params{{":n", batch.OrderNumber}, {":t", batch.SaleType}};
    // Text that does not parse leaves :d unbound and switches the filter to OrderDate IS NULL. The
    // SQL and the parameters both test the same isValid, so they always agree.
    if (date.isValid())
        params.push_back({":d", date.date()});
    std::vector<ScannedLine> out;
    for (const Row& r :
         db.all(QStringLiteral("SELECT ItemName,Qty FROM OrderItemBC WHERE OrderNumber = :n AND SaleType = :t AND ") +
                    (date.isValid() ? QStringLiteral("OrderDate = :d") : QStringLiteral("OrderDate IS NULL")) +
                    QStringLiteral(" ORDER BY ItemName,ID"),
                params))
        out.push_back({CStr(r.value("ItemName")), CStr(r.value("Qty"))});
    return out;
}

std::vector<Row> RequisitionRows(Db& db, qint64 reqId)
{
    return db.all(QStringLiteral("SELECT OrderReqs.*,OrderReqItems.ItemName,OrderReqItems.PriceEach,"
                                 "OrderReqItems.Quantity FROM OrderReqs LEFT JOIN OrderReqItems ON OrderReqs.ID = "
                                 "OrderReqItems.ReqID WHERE OrderReqs.ID = :id ORDER BY OrderReqItems.ID"),
                  {{":id", reqId}});
}

ScanCode ParseOrderEntryScanCode(const QString& code)
{
    // The length check comes first, so right(2) and left(10) always act on a 12-character code.
    if (code.size() != 12)
        return {};
    const QStringView suffix = QStringView(code).right(2);
    ScanCodeKind kind = ScanCodeKind::None;
    if (suffix == QLatin1String("KT"))
        kind = ScanCodeKind::Kit;
    else if (suffix == QLatin1String("SR"))
        kind = ScanCodeKind::Style;
    else
        return {};
    // The leading number of the ten characters; none gives 0.
    qint64 id = 0;
    // For "0000001234KT" the ID is 1234, and for "12A4567890SR" it is 12. A code whose first
    // character is not a digit keeps the kind with ID 0.
    for (const QChar c : QStringView(code).left(10)) {
        if (!c.isDigit())
            break;
        id = id * 10 + c.digitValue();
    }
    return {kind, id};
}

std::vector<IdName> ScanStyles(Db& db)
{
    // A row whose InActive is NULL fails "<> 1" under SQL's NULL rules, so it is left out too.
    return IdNames(db, QStringLiteral("SELECT ID,Name FROM Item WHERE InActive <> 1 ORDER BY Name"));
}

std::vector<IdName> ScanKits(Db& db)
{
    return IdNames(db, QStringLiteral("SELECT KitID,KitName FROM Kit WHERE Status = 'Active' ORDER BY KitName"));
}

} // namespace oe::orders

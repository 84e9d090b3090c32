/*
 * Builds SQL text, and nothing else, for the combined bill of material; none of the functions runs
 * a query or holds state. BillLinesSql writes one bill's SELECT over its link table aliased L,
 * joined to the raw material, its category and, when asked, the preferred vendor. CombinedBOMSql
 * and BillsBySkuSql each call it once per bill and join the two texts. PreferredVendorJoin and
 * BillToOrderLinesSql return join fragments for the caller to splice into its own query. The
 * caller binds every value.
 */
#include "materials/CombinedBOM.h"

namespace oe::materials {

QString BillLinesSql(Bill bill, const BillColumns& c)
{
    const bool detail = bill == Bill::Detail;
    // Locat and ID lead every branch, so the detail and engineering texts line up column for
    // column in a UNION; a detail line gives 'Det' and its ItemDetailAutoID.
    QString sql = (c.distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ")) + (detail ? QStringLiteral("'Det' AS Locat, L.ItemDetailAutoID AS ID")
                                                               : QStringLiteral("'Eng' AS Locat, L.ItemID AS ID"));
    for (const QString& col : c.columns)
        sql += QStringLiteral(", ") + col;
    // Both link tables take the alias L, so the same c.columns and c.where fit either bill.
    sql += detail ? QStringLiteral(" FROM BOMItemLink L") : QStringLiteral(" FROM BOMItemLinkEng L");
    // LEFT JOINs keep a line whose raw material or category row is missing, with those columns
    // NULL.
    sql += QStringLiteral(" LEFT JOIN BOMItem ON L.BOMItemID = BOMItem.ID"
                          " LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID");
    // Preferred = 1 sits in the ON clause, not in WHERE, so a material without a preferred link
    // keeps its line.
    if (c.preferredVendor)
        sql += QStringLiteral(" LEFT JOIN BOMItemVendor ON BOMItem.ID = BOMItemVendor.BOMItemID AND BOMItemVendor.Preferred = 1"
                              " LEFT JOIN Vendor ON BOMItemVendor.VendorID = Vendor.ID");
    // The condition comes after the joins, so it may name the vendor tables only when
    // preferredVendor added them.
    if (!c.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + c.where;
    return sql;
}

QString CombinedBOMSql(const BillColumns& c)
{
    // The UNION removes what each DISTINCT already removed; the two bills
    // never share a row, their Locat differs.
    return BillLinesSql(Bill::Detail, c) + QStringLiteral(" UNION ") + BillLinesSql(Bill::Engineering, c);
}

QString BillsBySkuSql(const BillColumns& c, const QString& select, const QString& rest, bool keepLinesWithoutSku)
{
    // The LEFT JOIN form keeps a bill line that meets no ItemDetail row.
    const QString join = keepLinesWithoutSku ? QStringLiteral(") BOM LEFT JOIN ItemDetail D ON ")
                                             : QStringLiteral(") BOM JOIN ItemDetail D ON ");
    const auto branch = [&](Bill bill, const char* key) {
        return QStringLiteral("SELECT ") + select + QStringLiteral(" FROM (") + BillLinesSql(bill, c) + join +
            QLatin1String(key) + QLatin1Char(' ') + rest;
    };
    // A SKU with one detail line, whose style has two engineering lines, yields three rows,
    // because UNION ALL keeps rows from both branches.
    return branch(Bill::Detail, "D.AutoID = BOM.ID") + QStringLiteral(" UNION ALL ") +
        branch(Bill::Engineering, "D.ItemID = BOM.ID");
}

QString PreferredVendorJoin(const QString& materialId, const QString& vendorCondition)
{
    // With no condition this is empty, so %2 below expands to nothing.
    const QString more = vendorCondition.isEmpty() ? QString() : QStringLiteral(" AND ") + vendorCondition;
    // The MIN(P.ID) subquery selects a single link. With preferred links 7 and 12, only link 7
    // joins, and the material's row is not repeated.
    return QStringLiteral(" LEFT JOIN BOMItemVendor ON BOMItemVendor.ID = (SELECT MIN(P.ID) FROM BOMItemVendor P"
                          " WHERE P.BOMItemID = %1 AND P.Preferred = 1%2)"
                          " LEFT JOIN Vendor ON BOMItemVendor.VendorID = Vendor.ID")
        .arg(materialId, more);
}

} // namespace oe::materials

namespace oe::materials {

QString BillToOrderLinesSql(Bill bill)
{
    // The detail BOM.ID is a SKU's AutoID and meets one ItemDetail row. The engineering BOM.ID is
    // a style's ItemID and meets every SKU of that style. Order lines then match on style, both
    // sizes and colour.
    return (bill == Bill::Detail ? QStringLiteral(" JOIN ItemDetail ON ItemDetail.AutoID = BOM.ID")
                                 : QStringLiteral(" JOIN ItemDetail ON ItemDetail.ItemID = BOM.ID")) +
        QStringLiteral(" JOIN OrderItems ON OrderItems.ItemID = ItemDetail.ItemID AND OrderItems.Size1ID = ItemDetail.Size1ID"
                       " AND OrderItems.Size2ID = ItemDetail.Size2ID AND OrderItems.ColorID = ItemDetail.ColorID"
                       " JOIN Orders ON OrderItems.OrderID = Orders.ID");
}

} // namespace oe::materials

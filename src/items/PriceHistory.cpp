/*
 * Backs the retained-price screen: lookups for its pickers, and a grid that is loaded from
 * CustomerPriceHistory, edited in place and written back. The grid's first four columns hold the
 * SKU's IDs as hidden text; PriceHistoryHasSku compares against that text and SavePriceHistory
 * parses it back. FormatPriceHistoryGrid runs again after each added row, since the price shading
 * and column sizes cover only the rows present when it ran.
 */
#include "items/PriceHistory.h"

#include "runtime/GridRebuild.h"
#include "runtime/Format.h"
#include "runtime/SharedProcs.h"

namespace oe {

namespace {

// Display mask of the price column, set again on each format.
const char* const kPriceMask = "$#,###.##";
// Background of the price cells of the data rows.
constexpr VbColor kPriceBack = RGB(238, 238, 238);


} // namespace

std::vector<IdName> RetainPriceCustomers(Db& db)
{
    return IdNames(db, QStringLiteral("SELECT ID,Name FROM Customer WHERE RetainItemPrice = 1 AND InActive = 0 "
                                      "ORDER BY Name,ID"));
}

std::vector<IdName> ActiveStyleList(Db& db)
{
    return IdNames(db, QStringLiteral("SELECT ID,Name FROM Item WHERE InActive=0 ORDER BY Name,ID"));
}

std::vector<IdName> PricedStyleOptions(Db& db, OptionKind kind, qint64 styleId)
{
    const OptionTraits& t = Traits(kind);
    // The table and column names come from the option kind's traits, and only the style ID is
    // bound, once by name for both uses. An option must be active, used by a SKU of the style with
    // a nonzero retail price, and mapped to the style's category. A style whose CategoryID is null
    // yields nothing, since IN never matches null.
    const QString sql =
        QStringLiteral("SELECT ID,Name FROM %1 WHERE InActive=0 AND ID IN (SELECT %2 FROM ItemDetail WHERE ItemID = :s "
                       "AND RetailPrice <> 0) AND ID IN (SELECT %3 FROM %4 WHERE CategoryID IN (SELECT CategoryID FROM "
                       "Item WHERE ID = :s)) ORDER BY Name,ID")
            .arg(QLatin1String(t.table), QLatin1String(t.skuColumn), QLatin1String(t.mapColumn),
                 QLatin1String(t.mapTable));
    return IdNames(db, sql, {{QStringLiteral(":s"), styleId}});
}

void LoadPriceHistoryGrid(Db& db, Grid& grid, qint64 customerId)
{
    StartGridRebuild(grid, {QStringLiteral("Item ID"), QStringLiteral("Body Fab ID"), QStringLiteral("Pillow Fab ID"),
                              QStringLiteral("Misc ID"), QStringLiteral("Style"), QStringLiteral("Body Fabric"),
                              QStringLiteral("Pillow Fabric"), QStringLiteral("Misc"), QStringLiteral("Price"),
                              QStringLiteral("Last Edited"), QStringLiteral("Last Edited By")});
    // With customer ID 0 only the header is built, and the layout below still runs.
    if (customerId) {
        // The LEFT JOINs keep a stored price whose SKU or style rows are gone; its names come back
        // null and show empty. The selected columns are in PriceHistoryCol order, so the loop
        // below copies them by index.
        Query q = db.prepare(QStringLiteral(
            "SELECT CPH.ItemID,CPH.Size1ID,CPH.Size2ID,CPH.ColorID,Item.Name AS StyleName,"
            "ItemSize1.Name AS BodyFabricName,ItemSize2.Name AS PillowFabricName,ItemColor.Name AS MiscName,"
            "CPH.RetailPrice,CPH.EditedDate,CPH.EditedBy FROM CustomerPriceHistory CPH LEFT JOIN ItemDetail "
            "ON CPH.ItemID=ItemDetail.ItemID AND CPH.Size1ID=ItemDetail.Size1ID AND CPH.Size2ID=ItemDetail.Size2ID "
            "AND CPH.ColorID=ItemDetail.ColorID LEFT JOIN ItemSize1 ON ItemDetail.Size1ID=ItemSize1.ID "
            "LEFT JOIN ItemSize2 ON ItemDetail.Size2ID=ItemSize2.ID LEFT JOIN ItemColor ON ItemDetail.ColorID=ItemColor.ID "
            "LEFT JOIN Item ON CPH.ItemID = Item.ID WHERE CPH.CustomerID = :cust "
            // A missing name sorts first, as the original server sorted nulls.
            "ORDER BY CASE WHEN Item.Name IS NULL THEN 0 ELSE 1 END,Item.Name,"
            "CASE WHEN ItemSize1.Name IS NULL THEN 0 ELSE 1 END,ItemSize1.Name,"
            "CASE WHEN ItemSize2.Name IS NULL THEN 0 ELSE 1 END,ItemSize2.Name,"
            "CASE WHEN ItemColor.Name IS NULL THEN 0 ELSE 1 END,ItemColor.Name,CPH.ID"));
        q.bind(QStringLiteral(":cust"), customerId).exec();
        while (q.next()) {
            QVariantList v;
            for (int c = 0; c < PriceHistoryCol::Count; ++c)
                v << q.value(c);
            grid.AddValues(v);
        }
    }
    CentreGridColumns(grid);
    // Hides the four ID columns, 0 through ColorID, which stay readable as text.
    for (int c = 0; c < PriceHistoryCol::Count; ++c)
        grid.setColHidden(c, c <= PriceHistoryCol::ColorID);
    grid.setEditable(true);
    FormatPriceHistoryGrid(grid);
    grid.setRedraw(true);
}

void FormatPriceHistoryGrid(Grid& grid)
{
    grid.setColFormat(PriceHistoryCol::Price, QString::fromLatin1(kPriceMask));
    grid.setFixedRows(1);
    // With only the header row there is no data range to shade, so the call is skipped.
    if (grid.Rows() > 1)
        grid.setCellBackColor(1, PriceHistoryCol::Price, grid.Rows() - 1, PriceHistoryCol::Price, kPriceBack);
    grid.AutoSize(0, grid.Cols() - 1);
}

bool PriceHistoryHasSku(const Grid& grid, const PriceHistorySku& sku)
{
    // The IDs are compared as decimal text, so a SKU of 12, 3, 0, 7 matches a row reading "12",
    // "3", "0", "7". The inner loop stops at the first column that differs.
    const QString ids[] = {QString::number(sku.ItemID), QString::number(sku.Size1ID), QString::number(sku.Size2ID),
                           QString::number(sku.ColorID)};
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        bool same = true;
        for (int c = 0; c < 4 && same; ++c)
            same = grid.TextMatrix(r, c) == ids[c];
        if (same)
            return true;
    }
    return false;
}

bool SkuExists(Db& db, const PriceHistorySku& sku)
{
    return db
        .one(QStringLiteral("SELECT AutoID FROM ItemDetail WHERE ItemID=:s AND Size1ID=:s1 AND Size2ID=:s2 AND ColorID=:c"),
             {{QStringLiteral(":s"), sku.ItemID},
              {QStringLiteral(":s1"), sku.Size1ID},
              {QStringLiteral(":s2"), sku.Size2ID},
              {QStringLiteral(":c"), sku.ColorID}})
        .has_value();
}

void AddPriceHistoryRow(Grid& grid, const PriceHistorySku& sku, const QString& typedPrice, const QString& user,
                        const QDateTime& now)
{
    grid.AddValues({sku.ItemID, sku.Size1ID, sku.Size2ID, sku.ColorID, sku.Style, sku.BodyFabric, sku.PillowFabric,
                    sku.Misc, ToDouble(typedPrice), now, user});
    // Reformats so the new row's price cell is shaded and the columns fit.
    FormatPriceHistoryGrid(grid);
}

void CheckPriceHistoryPrice(Grid& grid, int row)
{
    // For example, "abc" becomes "0", while "12.50" is left as typed.
    if (!IsNumeric(grid.TextMatrix(row, PriceHistoryCol::Price)))
        grid.setTextMatrix(row, PriceHistoryCol::Price, QStringLiteral("0"));
}

void SavePriceHistory(Db& db, qint64 customerId, const Grid& grid, const QString& user, const QDateTime& now)
{
    db.transact([&] {
        // Every stored row is deleted first, so a row removed from the grid is gone after the
        // save, and an empty grid clears the customer's list.
        db.exec(QStringLiteral("DELETE FROM CustomerPriceHistory WHERE CustomerID = :cust"),
                {{QStringLiteral(":cust"), customerId}});
        // The IDs are parsed from the hidden text columns, and the distributor and wholesale
        // prices are written as 0. Unchanged rows also take the new edit stamp.
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
            db.exec(QStringLiteral("INSERT INTO CustomerPriceHistory (CustomerID,ItemID,Size1ID,Size2ID,ColorID,"
                                   "DistributorPrice,WholesalePrice,RetailPrice,EditedDate,EditedBy) "
                                   "VALUES (:cust,:s,:s1,:s2,:c,0,0,:price,:now,:user)"),
                    {{QStringLiteral(":cust"), customerId},
                     {QStringLiteral(":s"), grid.TextMatrix(r, PriceHistoryCol::ItemID).toLongLong()},
                     {QStringLiteral(":s1"), grid.TextMatrix(r, PriceHistoryCol::Size1ID).toLongLong()},
                     {QStringLiteral(":s2"), grid.TextMatrix(r, PriceHistoryCol::Size2ID).toLongLong()},
                     {QStringLiteral(":c"), grid.TextMatrix(r, PriceHistoryCol::ColorID).toLongLong()},
                     {QStringLiteral(":price"), ToDouble(grid.TextMatrix(r, PriceHistoryCol::Price))},
                     {QStringLiteral(":now"), now},
                     {QStringLiteral(":user"), user}});
    });
}

} // namespace oe

/*
 * Backs the SKU's link tabs: per-customer base and retail prices with a SKU code of their own, the
 * style groups a SKU belongs to, and the kit a SKU is linked to. The price grid is loaded for one
 * SKU, and an edit flags its row through MarkBasePriceRow. SaveBasePrices writes only the flagged
 * rows, then clears the flags of the rows it wrote. Group and kit links are keyed by the SKU's
 * auto ID and saved in a transaction, by replacing or by upserting.
 */
#include "items/SkuLinks.h"

#include "runtime/GridRebuild.h"
#include "runtime/Format.h"
#include "runtime/SharedProcs.h"

namespace oe {

namespace {

// "user - date" of an audit pair; a missing part counts as empty text.
QString auditText(const QVariant& user, const QVariant& when)
{
    // A price row never entered or edited gives " - ".
    return user.toString() + QStringLiteral(" - ") + CStr(when);
}


} // namespace

// ---- customer prices

void LoadBasePriceGrid(Db& db, Grid& grid, const std::optional<SkuKey>& sku, bool onlyWithSalesHistory)
{
    StartGridRebuild(grid, {QStringLiteral("ID"), QStringLiteral("Customer ID"), QStringLiteral("Customer Name"),
                              QStringLiteral("Customer Group"), QStringLiteral("Base Price"),
                              QStringLiteral("Retail Price"), QStringLiteral("SKU"), QStringLiteral("Entered"),
                              QStringLiteral("Edited"), QString()});
    if (sku) {
        // The LEFT JOIN on customer and auto ID lists every active customer, priced or not. A
        // customer with no price row shows ID 0, prices of 0 and an empty SKU. A null InActive
        // counts as active.
        QString sql = QStringLiteral(
            "SELECT Customer.ID,Customer.Name,Customer.CustomerGroupField,COALESCE(ItemBasePrice.BasePrice,0) AS BasePrice,"
            "COALESCE(ItemBasePrice.SKU,'') AS SKU,ItemBasePrice.EnteredDate,ItemBasePrice.EnteredBy,"
            "ItemBasePrice.EditedDate,ItemBasePrice.EditedBy,COALESCE(ItemBasePrice.ID,0) AS ItemBasePriceID,"
            "COALESCE(ItemBasePrice.RetailPrice,0) AS RetailPrice FROM Customer LEFT JOIN ItemBasePrice "
            "ON Customer.ID=ItemBasePrice.CustomerID AND ItemBasePrice.ItemDetailAutoID=:auto "
            "WHERE COALESCE(Customer.InActive,0) = 0");
        Params p{{QStringLiteral(":auto"), sku->AutoID}};
        // Keeps only the customers with an order line of this SKU's four IDs.
        if (onlyWithSalesHistory) {
            sql += QStringLiteral(
                " AND Customer.ID IN (SELECT CustomerID FROM Orders LEFT JOIN OrderItems ON Orders.ID=OrderItems.OrderID "
                "WHERE ItemID=:s AND Size1ID=:s1 AND Size2ID=:s2 AND ColorID=:c)");
            p.insert(p.end(), {{QStringLiteral(":s"), sku->StyleID},
                               {QStringLiteral(":s1"), sku->Size1ID},
                               {QStringLiteral(":s2"), sku->Size2ID},
                               {QStringLiteral(":c"), sku->ColorID}});
        }
        sql += QStringLiteral(" ORDER BY Customer.Name,Customer.ID");
        Query q = db.prepare(sql);
        q.bind(p).exec();
        // Values are read by column name, so the select order does not matter here.
        while (q.next()) {
            grid.AddValues({q.value(QStringLiteral("ItemBasePriceID")), q.value(QStringLiteral("ID")),
                            q.value(QStringLiteral("Name")), q.value(QStringLiteral("CustomerGroupField")),
                            q.value(QStringLiteral("BasePrice")), q.value(QStringLiteral("RetailPrice")),
                            q.value(QStringLiteral("SKU")),
                            auditText(q.value(QStringLiteral("EnteredBy")), q.value(QStringLiteral("EnteredDate"))),
                            auditText(q.value(QStringLiteral("EditedBy")), q.value(QStringLiteral("EditedDate"))),
                            QString()});
        }
    }
    // The row ID, customer ID and change-flag columns stay hidden. The two price columns get a
    // money format, and the columns up to Entered are centred.
    for (int c = 0; c < BasePriceCol::Count; ++c) {
        grid.setColHidden(c, c == BasePriceCol::ID || c == BasePriceCol::CustomerID || c == BasePriceCol::Changed);
        grid.setColFormat(c, c == BasePriceCol::BasePrice || c == BasePriceCol::RetailPrice ? QStringLiteral("#,##0.00")
                                                                                            : QString());
        const GridAlign a = c <= BasePriceCol::Entered ? GridAlign::Center : GridAlign::General;
        grid.setColAlignment(c, a);
        grid.setFixedAlignment(c, a);
    }
    grid.setEditable(true);
    FinishGridRebuild(grid);
}

bool IsBasePriceEditable(int col)
{
    return col == BasePriceCol::BasePrice || col == BasePriceCol::RetailPrice || col == BasePriceCol::SKU;
}

void MarkBasePriceRow(Grid& grid, int row)
{
    // SaveBasePrices looks for the "TRUE" text; any other value leaves the row unsaved.
    grid.setTextMatrix(row, BasePriceCol::Changed, QStringLiteral("TRUE"));
    grid.AutoSize(0, grid.Cols() - 1);
}

QList<int> SaveBasePrices(Db& db, Grid& grid, const SkuKey& sku, const QString& user, const QDateTime& now)
{
    QList<int> refused;
    QList<std::pair<int, qint64>> written;
    db.transact([&] {
        // The lists are cleared inside the body, so every run of it starts empty.
        refused.clear();
        written.clear();
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
            if (grid.TextMatrix(r, BasePriceCol::Changed) != QLatin1String("TRUE"))
                continue;
            const QString code = grid.TextMatrix(r, BasePriceCol::SKU);
            // A non-empty code already used by another SKU's price row gets the row refused, and
            // the row keeps its flag for a later save. The same code on this SKU for another
            // customer is not refused, and an empty code never is.
            if (!code.isEmpty() &&
                db.one(QStringLiteral("SELECT ID FROM ItemBasePrice WHERE SKU=:code AND ItemDetailAutoID<>:auto"),
                       {{QStringLiteral(":code"), code}, {QStringLiteral(":auto"), sku.AutoID}})) {
                refused << r;
                continue;
            }
            // One row per customer and SKU: the key decides whether it is
            // added or changed, also when another workstation added it since.
            const qint64 id = db.insert(
                QStringLiteral(
                    "INSERT INTO ItemBasePrice (EnteredBy,EnteredDate,EditedBy,EditedDate,StyleID,BodyFabricID,"
                    "PillowFabricID,MiscID,ItemDetailAutoID,CustomerID,BasePrice,RetailPrice,SKU) "
                    "VALUES (:user,:now,:user,:now,:s,:s1,:s2,:c,:auto,:cust,:base,:retail,:code) "
                    "ON CONFLICT (ItemDetailAutoID,CustomerID) DO UPDATE SET EditedBy=excluded.EditedBy,"
                    "EditedDate=excluded.EditedDate,StyleID=excluded.StyleID,BodyFabricID=excluded.BodyFabricID,"
                    "PillowFabricID=excluded.PillowFabricID,MiscID=excluded.MiscID,BasePrice=excluded.BasePrice,"
                    "RetailPrice=excluded.RetailPrice,SKU=excluded.SKU"),
                {{QStringLiteral(":user"), user},
                 {QStringLiteral(":now"), now},
                 {QStringLiteral(":s"), sku.StyleID},
                 {QStringLiteral(":s1"), sku.Size1ID},
                 {QStringLiteral(":s2"), sku.Size2ID},
                 {QStringLiteral(":c"), sku.ColorID},
                 {QStringLiteral(":auto"), sku.AutoID},
                 {QStringLiteral(":cust"), grid.TextMatrix(r, BasePriceCol::CustomerID).toLongLong()},
                 {QStringLiteral(":base"), ToDouble(grid.TextMatrix(r, BasePriceCol::BasePrice))},
                 {QStringLiteral(":retail"), ToDouble(grid.TextMatrix(r, BasePriceCol::RetailPrice))},
                 {QStringLiteral(":code"), code}});
            // An updated row keeps its entered stamp, since the DO UPDATE list leaves EnteredBy
            // and EnteredDate out.
            written << std::pair<int, qint64>{r, id};
        }
    });
    // The grid changes only once the rows are committed.
    for (const auto& [r, id] : written) {
        grid.setTextMatrix(r, BasePriceCol::ID, QString::number(id));
        grid.setTextMatrix(r, BasePriceCol::Changed, QString());
    }
    // Refused row numbers go back to the caller, and those rows stay flagged.
    return refused;
}

// ---- style groups

GroupLists LoadGroupLists(Db& db, qint64 autoId)
{
    GroupLists out;
    const Params p{{QStringLiteral(":auto"), autoId}};
    // The two lists split all the groups: a group mapped to the SKU's auto ID is selected, and
    // every other one is available. StyleGroupMap.ItemID holds the auto ID here.
    out.available = IdNames(db,
                            QStringLiteral("SELECT ID,Name FROM StyleGroup WHERE ID NOT IN (SELECT GroupID FROM "
                                           "StyleGroupMap WHERE ItemID = :auto) ORDER BY Name,ID"),
                            p);
    out.selected = IdNames(db,
                           QStringLiteral("SELECT ID,Name FROM StyleGroup WHERE ID IN (SELECT GroupID FROM "
                                          "StyleGroupMap WHERE ItemID = :auto) ORDER BY Name,ID"),
                           p);
    return out;
}

void SaveStyleGroups(Db& db, qint64 autoId, const QList<qint64>& groupIds)
{
    db.transact([&] {
        // Replaces all of the SKU's mappings, so an empty list leaves the SKU in no group.
        db.exec(QStringLiteral("DELETE FROM StyleGroupMap WHERE ItemID = :auto"), {{QStringLiteral(":auto"), autoId}});
        for (qint64 g : groupIds)
            db.exec(QStringLiteral("INSERT INTO StyleGroupMap (ItemID,GroupID) VALUES (:auto,:g)"),
                    {{QStringLiteral(":auto"), autoId}, {QStringLiteral(":g"), g}});
    });
}

// ---- kit links

std::vector<IdName> KitChoices(Db& db)
{
    // Only active BOM items whose category name contains "Kit" are listed. The condition on the
    // joined category also drops items that have no category.
    return IdNames(db,
                   QStringLiteral("SELECT BOMItem.ID,BOMItem.Name FROM BOMItem LEFT JOIN BOMItemCategory "
                                  "ON BOMItem.CategoryID=BOMItemCategory.ID WHERE BOMItem.InActive=0 "
                                  "AND BOMItemCategory.Name LIKE '%Kit%' ORDER BY BOMItem.Name,BOMItem.ID"),
                   {});
}

std::optional<KitLink> LoadKitLink(Db& db, qint64 autoId)
{
    // If several links exist, the one with the lowest ID is taken.
    const auto r = db.one(
        QStringLiteral("SELECT ID,KitID FROM ItemDetailKitLink WHERE ItemDetailAutoID=:auto ORDER BY ID LIMIT 1"),
        {{QStringLiteral(":auto"), autoId}});
    if (!r)
        return std::nullopt;
    return KitLink{r->value(0).toLongLong(), r->value(1).toLongLong()};
}

qint64 SaveKitLink(Db& db, qint64 autoId, qint64 kitId, const QString& user, const QDateTime& now)
{
    qint64 id = 0;
    db.transact([&] {
        // There is one link per auto ID. Saving again changes the kit and the edit stamp and keeps
        // the entered stamp.
        id = db.insert(QStringLiteral("INSERT INTO ItemDetailKitLink (ItemDetailAutoID,KitID,EnteredDate,EnteredBy,"
                                      "EditedDate,EditedBy) VALUES (:auto,:kit,:now,:user,:now,:user) "
                                      "ON CONFLICT (ItemDetailAutoID) DO UPDATE SET KitID=excluded.KitID,"
                                      "EditedDate=excluded.EditedDate,EditedBy=excluded.EditedBy"),
                       {{QStringLiteral(":auto"), autoId},
                        {QStringLiteral(":kit"), kitId},
                        {QStringLiteral(":now"), now},
                        {QStringLiteral(":user"), user}});
    });
    return id;
}

void RemoveKitLink(Db& db, qint64 linkId)
{
    // Deletes by the link's own ID, as LoadKitLink reports it, not by auto ID.
    db.exec(QStringLiteral("DELETE FROM ItemDetailKitLink WHERE ID=:id"), {{QStringLiteral(":id"), linkId}});
}

} // namespace oe

/*
 * Fills the item navigator's grids. The stock grid lists each SKU of the inventory styles once per
 * location holding a quantity, with per-style subtotals in an outline. The detail grids list the
 * open sales order lines, the scanned unshipped serials and the open purchase order lines for a
 * chosen SKU or style. IsNavigatorSkuRow and NavigatorSkuAt read the hidden key columns back from
 * a stock row, giving the SkuIds that the detail fills take. The lookup grid lists priced SKUs
 * with active sizes and colour that match a search.
 */
#include "items/ItemNavigator.h"

#include "runtime/GridRebuild.h"
#include "orders/OrderScheduleText.h"
#include "runtime/Format.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace oe {

namespace {

// Background colour of the stock grid's subtotal rows.
constexpr VbColor kTotalBack = RGB(238, 238, 238);
// Display format of the cost and price columns in the stock grid and the lookup grid.
const char* const kMoneyMask = "$#,###.##";
// Joins a style's name and ID in the grouping column while the totals are
// made, so each style gets a total of its own.
constexpr QChar kKeySep = QChar(0x1f);

// Turns Latin-1 header names into the QStringList that the rebuild takes.
QStringList headersOf(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        out << QString::fromLatin1(n);
    return out;
}

} // namespace

// ---- the item grid

namespace {

// Key of a SKU by style, the two size IDs and the colour, used to match stock rows to SKU rows in
// a hash; the qHash next to it lets QHash store and find it.
struct SkuKey4 {
    qint64 style, size1, size2, color;
    bool operator==(const SkuKey4& o) const
    {
        return style == o.style && size1 == o.size1 && size2 == o.size2 && color == o.color;
    }
};
size_t qHash(const SkuKey4& k, size_t seed = 0) { return qHashMulti(seed, k.style, k.size1, k.size2, k.color); }

// The cells of a SKU that every one of its stock rows repeats, made once.
struct NavSku {
    QString head;  // Item (with the grouping key), Description, Category, the fabrics and misc, each ended by a tab
    QString tail;  // Landed Cost, Retail Price, Bin Location, ID
};

struct NavStock {
    int sku;       // the SKU's place in name order
    int location;  // the location name's place in name order
    // The ItemLocation row's key, which is the last tie-break in the stock sort.
    qint64 id;
    // Quantity, OnOrder and SpokenFor, with nulls already turned into 0 by the query.
    double qty, onOrder, spoken;
};

} // namespace

void FillItemNavigatorGrid(Db& db, Grid& grid, const ItemNavigatorFilter& filter, bool canSeeCost)
{
    // Two statements, joined here: the SKUs of inventory styles that the
    // filters let through, in name order, and the stock rows holding a
    // quantity at a named location. (One statement joining them costs
    // SQLite a lookup per stock row in six tables and a sort of the wide
    // rows by their texts.)
    QString skuSql = QStringLiteral(
        "SELECT ItemDetail.ItemID,ItemDetail.Size1ID,ItemDetail.Size2ID,ItemDetail.ColorID,Item.Name AS ItemName,"
        "Item.Description AS ItemDesc,ItemCategory.Name AS CategoryName,ItemSize1.Name AS ItemSize1Name,"
        "ItemSize2.Name AS ItemSize2Name,ItemColor.Name AS ItemColorName,ItemDetail.LandedCost,ItemDetail.RetailPrice,"
        "ItemDetail.BinLocation FROM ItemDetail JOIN Item ON Item.ID = ItemDetail.ItemID "
        "JOIN ItemSize1 ON ItemDetail.Size1ID = ItemSize1.ID JOIN ItemSize2 ON ItemDetail.Size2ID = ItemSize2.ID "
        "JOIN ItemColor ON ItemDetail.ColorID = ItemColor.ID LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID "
        "WHERE Item.NonInventory = 0");
    QString stockSql = QStringLiteral(
        "SELECT ItemLocation.ItemID,ItemLocation.Size1ID,ItemLocation.Size2ID,ItemLocation.ColorID,"
        "COALESCE(ItemLocation.Quantity,0) AS Quantity,COALESCE(ItemLocation.OnOrder,0) AS OnOrder,"
        "COALESCE(ItemLocation.SpokenFor,0) AS SpokenFor,Location.Name AS LocationName,ItemLocation.ID "
        "FROM ItemLocation JOIN Location ON ItemLocation.LocationID = Location.ID "
        "WHERE Location.Name IS NOT NULL AND (COALESCE(ItemLocation.Quantity,0) <> 0 "
        "OR COALESCE(ItemLocation.OnOrder,0) <> 0 OR COALESCE(ItemLocation.SpokenFor,0) <> 0)");
    Params skuParams, stockParams;
    // A zero LocationID, a zero StyleID or an empty search adds no filter. The style filter is put
    // on both statements, so stock rows of other styles are never read.
    if (filter.LocationID) {
        stockSql += QStringLiteral(" AND ItemLocation.LocationID = :loc");
        stockParams.push_back({QStringLiteral(":loc"), filter.LocationID});
    }
    if (filter.StyleID) {
        skuSql += QStringLiteral(" AND Item.ID = :style");
        stockSql += QStringLiteral(" AND ItemLocation.ItemID = :style");
        skuParams.push_back({QStringLiteral(":style"), filter.StyleID});
        stockParams.push_back({QStringLiteral(":style"), filter.StyleID});
    }
    if (!filter.Search.isEmpty()) {
        // The search matches the style name or the UPC anywhere inside, for example "ch" becomes
        // %ch%. Only the SKU statement is filtered; stock rows of SKUs it dropped are skipped at
        // the join below.
        skuSql += QStringLiteral(" AND (Item.Name LIKE :pat OR ItemDetail.UPC LIKE :pat)");
        skuParams.push_back({QStringLiteral(":pat"), QStringLiteral("%") + filter.Search + QStringLiteral("%")});
    }
    // This order fixes each SKU's index in skus, which is the first key of the stock sort, so the
    // grid rows follow this order.
    skuSql += QStringLiteral(" ORDER BY Item.Name,Item.ID,ItemSize1.Name,ItemSize2.Name,ItemColor.Name,ItemDetail.AutoID");

    // Cells are made as the grid would make them from the values (CStr),
    // with whole quantities written the quick way.
    auto number = [](double v) {
        // Whole values within ±1e15 print as integers, so 3.0 shows as "3". Fractions, NaN and
        // infinity go through CStr, and the bound keeps the cast to qint64 in range.
        return v == std::floor(v) && std::fabs(v) < 1e15 ? QString::number(qint64(v)) : CStr(v);
    };
    // A null cost or price gives an empty cell instead of 0.
    auto optional = [&](const QVariant& v) { return v.isNull() ? QString() : number(v.toDouble()); };
    const QChar tab(u'\t');

    std::vector<NavSku> skus;
    QHash<SkuKey4, int> skuAt;
    {
        Query q = db.prepare(skuSql);
        q.bind(skuParams).exec();
        while (q.next()) {
            const SkuKey4 k{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                            q.value(3).toLongLong()};
            const QString id = QString::number(k.style);
            NavSku s;
            // The name carries kKeySep and the style ID, so two styles with the same name form
            // separate groups. The size and colour IDs are written as plain numbers next to their
            // names.
            s.head = q.value(4).toString() + kKeySep + id + tab + q.value(5).toString() + tab + q.value(6).toString() +
                     tab + QString::number(k.size1) + tab + q.value(7).toString() + tab + QString::number(k.size2) +
                     tab + q.value(8).toString() + tab + QString::number(k.color) + tab + q.value(9).toString() + tab;
            // The tail's last cell is the style's ID, not the stock row's ID, so every row of one
            // style carries the same ID.
            s.tail = optional(q.value(10)) + tab + optional(q.value(11)) + tab + q.value(12).toString() + tab + id;
            // skuAt maps each key to the SKU's index in name order.
            skuAt.insert(k, int(skus.size()));
            skus.push_back(std::move(s));
        }
    }
    std::vector<NavStock> stock;
    QStringList locations;
    {
        QHash<QString, int> locationAt;
        Query q = db.prepare(stockSql);
        q.bind(stockParams).exec();
        while (q.next()) {
            // Stock whose SKU was not returned (filtered out, non-inventory, or missing a join) is
            // dropped here.
            const auto sku = skuAt.constFind(SkuKey4{q.value(0).toLongLong(), q.value(1).toLongLong(),
                                                     q.value(2).toLongLong(), q.value(3).toLongLong()});
            if (sku == skuAt.constEnd())
                continue;
            const QString name = q.value(7).toString();
            // Each location name gets an index the first time it is seen. These indexes follow
            // reading order, so they are ranked by name below.
            auto loc = locationAt.constFind(name);
            if (loc == locationAt.constEnd()) {
                loc = locationAt.insert(name, int(locations.size()));
                locations << name;
            }
            stock.push_back({*sku, *loc, q.value(8).toLongLong(), q.value(4).toDouble(), q.value(5).toDouble(),
                             q.value(6).toDouble()});
        }
    }
    // Locations in name order, as the database compares names.
    std::vector<int> locationRank(size_t(locations.size()));
    {
        std::vector<int> order(size_t(locations.size()));
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        // Names are compared case-insensitively, so "annex" sorts before "Bay". locationRank maps
        // each first-seen index to its place in that order.
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return locations[a].compare(locations[b], Qt::CaseInsensitive) < 0;
        });
        for (size_t r = 0; r < order.size(); ++r)
            locationRank[size_t(order[r])] = int(r);
    }
    // Rows are grouped by SKU in name order, then by location name, then by ItemLocation ID, so
    // the subtotals below find each style's rows together.
    std::sort(stock.begin(), stock.end(), [&](const NavStock& a, const NavStock& b) {
        if (a.sku != b.sku)
            return a.sku < b.sku;
        if (a.location != b.location)
            return locationRank[size_t(a.location)] < locationRank[size_t(b.location)];
        return a.id < b.id;
    });

    // Eighteen columns in this order: the nine head cells, Location, the four quantities and the
    // four tail cells, matching NavCol.
    StartGridRebuild(grid, headersOf({"Item", "Description", "Category", "Size1ID", "Size1", "Size2ID", "Size2",
                                      "ColorID", "Color", "Location", "Qty On Hand", "Spoken For", "On Order", "Avail",
                                      "Landed Cost", "Retail Price", "Bin Location", "ID"}));
    QString row;
    for (const NavStock& st : stock) {
        const NavSku& s = skus[size_t(st.sku)];
        row.clear();
        row += s.head;
        row += locations[st.location];
        row += tab;
        // Avail is on hand less spoken for, and on order does not enter it: 10 on hand, 4 spoken
        // for and 6 on order gives 6.
        row += number(st.qty) + tab + number(st.spoken) + tab + number(st.onOrder) + tab + number(st.qty - st.spoken) + tab;
        row += s.tail;
        grid.AddItem(row);
    }

    CentreGridColumns(grid);
    grid.setColAlignment(NavCol::Item, GridAlign::Left);
    grid.setColAlignment(NavCol::Description, GridAlign::Left);
    for (int c = 0; c < NavCol::Count; ++c) {
        // The ID columns are always hidden, and Landed Cost is hidden too unless the caller can
        // see cost.
        grid.setColHidden(c, c == NavCol::Size1ID || c == NavCol::Size2ID || c == NavCol::ColorID || c == NavCol::ID ||
                                 (c == NavCol::LandedCost && !canSeeCost));
        grid.setColFormat(c, c == NavCol::LandedCost || c == NavCol::RetailPrice ? QString::fromLatin1(kMoneyMask)
                                                                                : QString());
    }
    // The header row and widths are set before the subtotals; the Description width of 2500 is
    // applied after AutoSize so it is not overridden.
    grid.setFixedRows(1);
    grid.AutoSize(0, grid.Cols() - 1);
    grid.setColWidth(NavCol::Description, 2500);

    // Each quantity column is summed per distinct Item cell, which at this point still holds the
    // name with its key.
    for (int c : {NavCol::QtyOnHand, NavCol::SpokenFor, NavCol::OnOrder, NavCol::Avail})
        grid.Subtotal(SubtotalFunction::Sum, NavCol::Item, c, QStringLiteral("0"), kTotalBack, NoColor, true);
    // Averaging the ID column over a group whose rows share one style ID yields that ID (rows of
    // style 42 average 42), so each total row carries the style key too.
    grid.Subtotal(SubtotalFunction::Average, NavCol::Item, NavCol::ID, {}, kTotalBack, NoColor, true);
    // The grouping key back to the style's name, in the rows and captions.
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        // Once the subtotals exist, the text from the last kKeySep onward is cut from every row,
        // subtotal rows included; cells without it are left as they are.
        const QString cell = grid.TextMatrix(r, NavCol::Item);
        const qsizetype sep = cell.lastIndexOf(kKeySep);
        if (sep >= 0)
            grid.setTextMatrix(r, NavCol::Item, cell.left(sep));
    }
    // The outline is applied last, then drawing resumes and the widths are fitted again to the
    // final cells.
    grid.setOutlineBar(true);
    grid.Outline(1);
    grid.setRedraw(true);
    grid.AutoSize(0, grid.Cols() - 1);
}

bool IsNavigatorSkuRow(const Grid& grid, int row)
{
    // Only data rows inside the grid qualify: not fixed rows, not subtotal rows, and with a
    // non-empty Size1ID cell.
    return row >= grid.FixedRows() && row < grid.Rows() && !grid.IsSubtotal(row) &&
           !grid.TextMatrix(row, NavCol::Size1ID).isEmpty();
}

SkuIds NavigatorSkuAt(const Grid& grid, int row)
{
    // The style comes from the ID column, which holds the style's key on every stock row.
    return {grid.TextMatrix(row, NavCol::ID).toLongLong(), grid.TextMatrix(row, NavCol::Size1ID).toLongLong(),
            grid.TextMatrix(row, NavCol::Size2ID).toLongLong(), grid.TextMatrix(row, NavCol::ColorID).toLongLong()};
}

// ---- detail grids

namespace {

Params skuParams(const SkuIds& sku)
{
    // Binds a SKU to :s, :s1, :s2 and :c, the names the detail statements use.
    return {{QStringLiteral(":s"), sku.StyleID},
            {QStringLiteral(":s1"), sku.Size1ID},
            {QStringLiteral(":s2"), sku.Size2ID},
            {QStringLiteral(":c"), sku.ColorID}};
}

} // namespace

void FillNavigatorSalesOrders(Db& db, Grid& grid, const SkuIds& sku)
{
    // Only lines with an open quantity (ordered less shipped, with a null shipped counted as 0),
    // on orders that are neither Void nor Closed.
    const auto rows = db.all(
        QStringLiteral(
            "SELECT Orders.ID,Orders.OrderNumber,Customer.Name AS CustomerName,Orders.BillToPhone1,Orders.OrderDate,"
            "Orders.ShipDate,(OrderItems.Quantity - COALESCE(OrderItems.Shipped,0)) AS QtyOpen,Orders.Status,"
            "Orders.SalesType,\"User\".Name AS SalesRep,Orders.Memo,OrderItems.Row "
            "FROM Orders JOIN OrderItems ON Orders.ID = OrderItems.OrderID "
            "LEFT JOIN \"User\" ON Orders.SalesRepID = \"User\".ID LEFT JOIN Customer ON Orders.CustomerID = Customer.ID "
            "WHERE (OrderItems.Quantity - COALESCE(OrderItems.Shipped,0)) <> 0 AND OrderItems.ItemID = :s "
            "AND OrderItems.Size1ID = :s1 AND OrderItems.Size2ID = :s2 AND OrderItems.ColorID = :c "
            "AND Orders.Status <> 'Void' AND Orders.Status <> 'Closed' ORDER BY Orders.ID,OrderItems.Row"),
        skuParams(sku));
    // lines is filled in the same order as rows, so lines[i] finds the schedule text of row i.
    QList<OrderLineKey> lines;
    lines.reserve(qsizetype(rows.size()));
    for (const Row& r : rows)
        lines << OrderLineKey{r.value(0).toLongLong(), r.value(11).toLongLong()};
    // Every line's schedule in one statement.
    const QHash<OrderLineKey, QString> sched = OrderRowScheduleTexts(db, lines);

    StartGridRebuild(grid, headersOf({"ID", "Order", "Customer", "Phone", "Order Date", "Ship Date", "Qty Open",
                                        "Sched", "Status", "Sales Type", "Sales Rep", "Memo"}));
    for (qsizetype i = 0; i < qsizetype(rows.size()); ++i) {
        const Row& r = rows[size_t(i)];
        // A line with no schedule text gets an empty Sched cell.
        grid.AddValues({r.value(0), r.value(1), r.value(2), r.value(3), r.value(4), r.value(5), r.value(6),
                        sched.value(lines[i]), r.value(7), r.value(8), r.value(9), r.value(10)});
    }
    CentreGridColumns(grid);
    // The two date columns sort as dates, and every other column sorts as text.
    for (int c = 0; c < NavSalesCol::Count; ++c)
        grid.setColDataType(c, c == NavSalesCol::OrderDate || c == NavSalesCol::ShipDate ? GridDataType::Date
                                                                                         : GridDataType::Text);
    FinishGridRebuild(grid);
}

void FillNavigatorFinishedGoods(Db& db, Grid& grid, const SkuIds& sku)
{
    // The SKU's size and colour keys are matched against the serial's body fabric, pillow fabric
    // and misc IDs. Only undeleted, scanned and unshipped serials are listed.
    Query q = db.prepare(QStringLiteral(
        "SELECT ID,StyleName,Description,CategoryName,BodyFabricName,PillowFabricName,MiscName,Shipped,ScheduleID,"
        "ScheduleDate,LineName,ScannedDate,ScannedBy,WarehouseLocation,LoadID,LoadWarehouseLocation FROM ItemSN "
        "WHERE StyleID = :s AND BodyFabricID = :s1 AND PillowFabricID = :s2 AND MiscID = :c "
        "AND (Deleted IS NULL OR Deleted = 0) AND ScannedDate IS NOT NULL AND (Shipped = 0 OR Shipped IS NULL) "
        "ORDER BY StyleName,BodyFabricName,PillowFabricName,MiscName,ID"));
    q.bind(skuParams(sku)).exec();
    StartGridRebuild(grid, headersOf({"SN", "Style", "Description", "Category", "Body Fabric", "Pillow Fabric", "Misc",
                                        "Shipped", "Schedule ID", "Schedule Date", "Line", "Deleted", "Scanned",
                                        "Whse Location", "Load ID", "Load Whse Location"}));
    while (q.next()) {
        QVariantList v;
        // Columns 0 to 10 are copied as they come.
        for (int c = 0; c <= 10; ++c)
            v << q.value(c);
        // The Deleted column stays empty, and Scanned joins the scan date and the scanner's name
        // with " - ".
        v << QString() << CStr(q.value(11)) + QStringLiteral(" - ") + q.value(12).toString() << q.value(13)
          << q.value(14) << q.value(15);
        grid.AddValues(v);
    }
    CentreGridColumns(grid);
    // The first eleven columns are left-aligned after the general centring.
    for (int c = 0; c <= 10; ++c)
        grid.setColAlignment(c, GridAlign::Left);
    FinishGridRebuild(grid);
}

void FillNavigatorPurchaseOrders(Db& db, Grid& grid, qint64 itemId)
{
    // Lists the open purchase order lines for the style, whatever their size and colour. The open
    // quantity is ordered less received, with nulls counted as 0.
    Query q = db.prepare(QStringLiteral(
        "SELECT PurchaseOrder.ID,Vendor.Name AS VendorName,"
        "COALESCE(PurchaseOrderItems.Quantity,0) - COALESCE(PurchaseOrderItems.Received,0) AS QtyOpen,"
        "PurchaseOrder.PODate,PurchaseOrder.ShipDate,PurchaseOrder.ETA,PurchaseOrder.Status,"
        "Location.Name AS LocationName FROM PurchaseOrder "
        "JOIN PurchaseOrderItems ON PurchaseOrder.ID = PurchaseOrderItems.POID "
        "LEFT JOIN Vendor ON PurchaseOrder.VendorID = Vendor.ID "
        "LEFT JOIN Location ON PurchaseOrder.ShipToLocationID = Location.ID "
        "WHERE PurchaseOrder.Status = 'Open' AND PurchaseOrderItems.ItemID = :id "
        "ORDER BY PurchaseOrder.ID,PurchaseOrderItems.ID"));
    q.bind(QStringLiteral(":id"), itemId).exec();
    StartGridRebuild(grid, headersOf({"PO", "Vendor", "Qty Open", "Order Date", "Ship Date", "ETA", "Status",
                                        "Ship Location"}));
    while (q.next()) {
        QVariantList v;
        for (int c = 0; c < 8; ++c)
            v << q.value(c);
        grid.AddValues(v);
    }
    CentreGridColumns(grid);
    FinishGridRebuild(grid);
}

// ---- the item lookup

void FillItemLookupGrid(Db& db, Grid& grid, const QString& search, qint64 categoryId)
{
    // The search is always applied: an empty one becomes %% and matches any row with a non-null
    // name. Only SKUs with a retail price and active sizes and colour are listed.
    QString sql = QStringLiteral(
        "SELECT Item.Name AS ItemName,ItemSize1.Name AS Size1Name,ItemSize2.Name AS Size2Name,"
        "ItemColor.Name AS ColorName,ItemCategory.Name AS CategoryName,COALESCE(ItemDetail.RetailPrice,0) AS RetailPrice,"
        "Item.Seats,Item.ID AS ItemID,ItemDetail.Size1ID,ItemDetail.Size2ID,ItemDetail.ColorID "
        "FROM Item LEFT JOIN ItemDetail ON Item.ID=ItemDetail.ItemID LEFT JOIN ItemColor ON ItemDetail.ColorID = ItemColor.ID "
        "LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID LEFT JOIN ItemSize1 ON ItemDetail.Size1ID = ItemSize1.ID "
        "LEFT JOIN ItemSize2 ON ItemDetail.Size2ID = ItemSize2.ID "
        "WHERE ItemDetail.RetailPrice IS NOT NULL AND ItemSize1.InActive=0 AND ItemSize2.InActive=0 "
        "AND ItemColor.InActive=0 AND (Item.Name LIKE :pat OR ItemSize1.Name LIKE :pat OR ItemSize2.Name LIKE :pat "
        "OR ItemColor.Name LIKE :pat)");
    Params p{{QStringLiteral(":pat"), QStringLiteral("%") + search + QStringLiteral("%")}};
    // A zero category adds no filter.
    if (categoryId) {
        sql += QStringLiteral(" AND Item.CategoryID = :cat");
        p.push_back({QStringLiteral(":cat"), categoryId});
    }
    sql += QStringLiteral(" ORDER BY Item.Name,ItemSize1.Name,ItemSize2.Name,ItemColor.Name,ItemDetail.AutoID");
    Query q = db.prepare(sql);
    q.bind(p).exec();
    StartGridRebuild(grid, headersOf({"Style", "Body Fabric", "Pillow Fabric", "Misc", "Category", "Price", "Seats",
                                        "ID", "Size1ID", "Size2ID", "ColorID"}));
    while (q.next()) {
        QVariantList v;
        for (int c = 0; c < LookupCol::Count; ++c)
            v << q.value(c);
        grid.AddValues(v);
    }
    CentreGridColumns(grid);
    for (int c = 0; c < LookupCol::Count; ++c) {
        grid.setColFormat(c, c == LookupCol::Price ? QString::fromLatin1(kMoneyMask) : QString());
        // ID and the three size and colour keys are hidden, and Price alone uses the money format.
        grid.setColHidden(c, c >= LookupCol::ID);
    }
    FinishGridRebuild(grid);
}

} // namespace oe

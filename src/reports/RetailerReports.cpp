/*
 * Produces two listings for outside parties. The first is every active SKU with its fabric names
 * split into three parts and a grouped SKU code, read row by row into a Table built here. The
 * second is one retailer's open, scheduled order lines with units made but not yet shipped, read
 * through ReportQuery. Each Show function runs its definition with no company header.
 * RegisterRetailerSources registers the same row functions for the definitions check.
 */
#include "reports/RetailerReports.h"

namespace oe::reports {

// The text the upload's VendorWarehouse column carries; the query binds it as a parameter rather
// than writing it into the SQL.
const char* const kVendorWarehouse = "1200 Plant Road";

// Splits only at the first two slashes: "A/B/C" gives A, B and C; "A/B/C/D" gives A, B and "C/D";
// "A/B" gives A, B and an empty text; a name without a slash comes back whole with two empty
// parts.
std::array<QString, 3> SplitFabricName(const QString& name)
{
    const qsizetype first = name.indexOf(QLatin1Char('/'));
    if (first < 0)
        return {name, QString(""), QString("")};
    const qsizetype second = name.indexOf(QLatin1Char('/'), first + 1);
    if (second < 0)
        return {name.left(first), name.mid(first + 1), QString("")};
    return {name.left(first), name.mid(first + 1, second - first - 1), name.mid(second + 1)};
}

Table StyleListingAmpTabRows(Db& db)
{
    // The LEFT JOINs keep SKUs whose category, fabrics or group rows are missing. A SKU mapped to
    // several style groups comes back once per group. The WHERE drops inactive SKUs and SKUs with
    // no Item row or a null style name.
    Query q = db.prepare(QStringLiteral(
        "SELECT ItemDetail.AutoID, Item.Name AS Style, ItemCategory.Name AS Category, ItemSize1.Name AS BodyFabric,"
        " ItemSize2.Name AS PillowFabric, ItemDetail.RetailPrice AS Price, ItemDetail.Width, ItemDetail.Depth,"
        " ItemDetail.Height, ItemDetail.Cubes, ItemDetail.Weight, Item.Seats, COALESCE(ItemDetail.PhotoName, '') AS PhotoName,"
        " COALESCE(StyleGroup.Name, '') AS GroupName, COALESCE(StyleGroup.SKUPrefix, '') AS SKUPrefix,"
        " COALESCE(ItemDetail.ShipHeight, 0) AS ShipHeight, COALESCE(ItemSize1.CleanCode, '') AS CleanCode,"
        " COALESCE(ItemDetail.UPC, '') AS UPC, COALESCE(Item.Seats2, 0) AS Seats2"
        " FROM ItemDetail LEFT JOIN Item ON Item.ID = ItemDetail.ItemID"
        " LEFT JOIN ItemCategory ON ItemCategory.ID = Item.CategoryID"
        " LEFT JOIN ItemSize1 ON ItemSize1.ID = ItemDetail.Size1ID"
        " LEFT JOIN ItemSize2 ON ItemSize2.ID = ItemDetail.Size2ID"
        " LEFT JOIN StyleGroupMap ON StyleGroupMap.ItemID = ItemDetail.AutoID"
        " LEFT JOIN StyleGroup ON StyleGroup.ID = StyleGroupMap.GroupID"
        " WHERE Item.Name IS NOT NULL AND COALESCE(ItemDetail.InActive, 0) = 0"
        " ORDER BY Item.Name, COALESCE(ItemSize1.Name, ''), COALESCE(ItemSize2.Name, ''), ItemDetail.AutoID,"
        " COALESCE(StyleGroup.Name, '')"));
    q.exec();
    // The names must follow the same order as each addRow list below: 24 columns, with the split
    // body and pillow fabrics in the fourth to ninth places.
    Table t(QStringList{"AutoID", "Style", "Category", "BodyFabric1", "BodyFabric2", "BodyFabric3", "PillowFabric1",
                        "PillowFabric2", "PillowFabric3", "Price", "Width", "Depth", "Height", "Cubes", "Weight", "Seats",
                        "PhotoName", "GroupName", "ItemID2", "ShipHeight", "CleanCode", "BodyFabric", "UPC", "Seats2"});
    // A SKU without its fabric row has a null first part and empty others.
    const auto parts = [](const QVariant& name) {
        std::array<QVariant, 3> p = {QVariant(), QString(""), QString("")};
        if (!name.isNull()) {
            const auto s = SplitFabricName(name.toString());
            p = {s[0], s[1], s[2]};
        }
        return p;
    };
    while (q.next()) {
        const auto body = parts(q.value(QStringLiteral("BodyFabric")));
        const auto pillow = parts(q.value(QStringLiteral("PillowFabric")));
        const QVariant autoId = q.value(QStringLiteral("AutoID"));
        // ItemID2 joins the group's SKU prefix and the AutoID: prefix "AB" with AutoID 512 gives
        // "AB512", and a SKU in no group gives "512" because its prefix reads empty. The unsplit
        // body fabric is kept as well, under BodyFabric.
        t.addRow({autoId, q.value(QStringLiteral("Style")), q.value(QStringLiteral("Category")), body[0], body[1], body[2],
                  pillow[0], pillow[1], pillow[2], q.value(QStringLiteral("Price")), q.value(QStringLiteral("Width")),
                  q.value(QStringLiteral("Depth")), q.value(QStringLiteral("Height")), q.value(QStringLiteral("Cubes")),
                  q.value(QStringLiteral("Weight")), q.value(QStringLiteral("Seats")), q.value(QStringLiteral("PhotoName")),
                  q.value(QStringLiteral("GroupName")),
                  q.value(QStringLiteral("SKUPrefix")).toString() + QString::number(autoId.toLongLong()),
                  q.value(QStringLiteral("ShipHeight")), q.value(QStringLiteral("CleanCode")),
                  q.value(QStringLiteral("BodyFabric")), q.value(QStringLiteral("UPC")), q.value(QStringLiteral("Seats2"))});
    }
    return t;
}

// The inner query totals each order line's scanned units over its schedule rows and takes off the
// shipped units once: a line of 5 with 1 shipped, scanned 2 and 2 on two schedule rows, gives 4 -
// 1 = 3. The inner join leaves out lines never scheduled. The outer grouping omits the line ID, so
// two lines of one order with equal item, fabrics, misc, quantity, shipped count and price fold
// into one row holding their sum. HAVING then keeps only rows above 0.
Table NebraskaFurnitureMartUploadRows(Db& db)
{
    // Each line's made units less what it shipped, counted once per line
    // however many schedule rows the line has.
    return ReportQuery(
               db, QStringLiteral(
                       "SELECT Customer.Name AS Customer, Orders.ID AS InvRefNo, 'DD' AS InventoryType, 'VELFU' AS VendorNumber,"
                       " CAST(:warehouse AS TEXT) AS VendorWarehouse, '' AS WarehouseAddress, '' AS VendorCity, '' AS VendorState,"
                       " '' AS VendorZip, Line.ItemName AS SKU, Line.Size1 || ' | ' || Line.Size2 || ' | ' || Line.Color AS Description,"
                       " SUM(Line.Avail) AS QtyAvail, 0 AS QtyOutOfStock, 0 AS QtyDiscontinued, '' AS AvailableDate,"
                       " Line.PriceEach AS UnitPrice"
                       " FROM Orders JOIN (SELECT OrderItems.ID, OrderItems.OrderID, OrderItems.ItemName, OrderItems.Size1,"
                       " OrderItems.Size2, OrderItems.Color, OrderItems.Quantity, OrderItems.Shipped, OrderItems.PriceEach,"
                       " SUM(COALESCE(ScheduleItems.QtyScanned, 0)) - COALESCE(OrderItems.Shipped, 0) AS Avail"
                       " FROM OrderItems JOIN ScheduleItems ON ScheduleItems.OrderID = OrderItems.OrderID"
                       " AND ScheduleItems.OrderRow = OrderItems.Row"
                       " WHERE COALESCE(OrderItems.Quantity, 0) - COALESCE(OrderItems.Shipped, 0) <> 0"
                       " GROUP BY OrderItems.ID, OrderItems.OrderID, OrderItems.ItemName, OrderItems.Size1, OrderItems.Size2,"
                       " OrderItems.Color, OrderItems.Quantity, OrderItems.Shipped, OrderItems.PriceEach) Line"
                       " ON Line.OrderID = Orders.ID"
                       " JOIN Customer ON Customer.ID = Orders.CustomerID"))
        .where(QStringLiteral("COALESCE(Orders.Status, '') NOT IN ('Void', 'Closed') AND Customer.Name LIKE :retailer"),
               {{QStringLiteral(":warehouse"), QString::fromLatin1(kVendorWarehouse)},
                {QStringLiteral(":retailer"), QStringLiteral("Nebraska Furniture%")}})
        .tail(QStringLiteral("GROUP BY Orders.ID, Orders.OrderNumber, Customer.Name, Orders.OrderDate, Line.ItemName, Line.Size1,"
                             " Line.Size2, Line.Color, Line.Quantity, Line.Shipped, Line.PriceEach"
                             " HAVING SUM(Line.Avail) > 0 ORDER BY Customer.Name, Orders.ID, Line.ItemName"))
        .rows();
}

// Leaves the permission to its caller and previews. The rows are also written to the field
// definition file before they are bound.
void ShowStyleListingAmpTabReport(Db& db)
{
    ReportRun r;
    r.definition = QStringLiteral("crptStyleListingAmpTabReport3");
    r.header = report::CompanyHeader::None;
    r.fieldDefFile = QStringLiteral("StyleListingAmpTabReport3.ttx");
    RunReport(db, r, StyleListingAmpTabRows);
}

void ShowNebraskaFurnitureMartUploadReport(Db& db)
{
    ReportRun r;
    r.definition = QStringLiteral("crptNebraskaFurnitureMartUpload");
    r.header = report::CompanyHeader::None;
    RunReport(db, r, NebraskaFurnitureMartUploadRows);
}

// Registers the very functions the two Show functions hand to RunReport, so the check runs the
// same statements the reports run.
void RegisterRetailerSources()
{
    RegisterSource(QStringLiteral("crptStyleListingAmpTabReport3"), StyleListingAmpTabRows);
    RegisterSource(QStringLiteral("crptNebraskaFurnitureMartUpload"), NebraskaFurnitureMartUploadRows);
}

} // namespace oe::reports

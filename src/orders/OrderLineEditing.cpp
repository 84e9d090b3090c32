/*
 * Fills and checks the order screen's lines grid. Prices, stock and shipping figures come from the
 * database and are written as text into cells addressed by OrderLineCol, while the line editor's
 * text fields become whole rows. A line is identified by its four IDs (LineSku), which
 * ForEachLineSku matches against one query's rows, so re-pricing and re-reading cost one statement
 * whatever the number of lines. The loops over lines start at FixedRows, leaving header rows
 * untouched. The editor checks are separate functions returning a verdict; none of them writes the
 * grid.
 */
#include "orders/OrderLineEditing.h"

#include "runtime/Format.h"
#include "runtime/Grid.h"
#include "runtime/SharedProcs.h"

#include <functional>
#include <map>
#include <tuple>

namespace oe::orders {

namespace {

// The choices of one of the three lists, written once for the three.
std::vector<IdName> ChoiceList(Db& db, OptionKind kind, qint64 styleId)
{
    // Traits supplies the table and column names, so one SQL template serves body, pillow and misc
    // lists alike.
    const OptionTraits& t = Traits(kind);
    // Three filters apply: the choice is active, an active SKU of the style uses it with a
    // non-zero retail price, and it is mapped to the style's category. The :s placeholder appears
    // twice and is bound once.
    const QString sql = QStringLiteral("SELECT ID,Name FROM %1 WHERE InActive=0 AND ID IN (SELECT %2 FROM ItemDetail "
                                       "WHERE ItemID = :s AND COALESCE(InActive,0)=0 AND RetailPrice <> 0) AND ID IN "
                                       "(SELECT %3 FROM %4 WHERE CategoryID IN (SELECT CategoryID FROM Item WHERE ID = "
                                       ":s)) ORDER BY Name")
                            .arg(QLatin1String(t.table), QLatin1String(t.skuColumn), QLatin1String(t.mapColumn),
                                 QLatin1String(t.mapTable));
    return IdNames(db, sql, {{":s", styleId}});
}

QString CellOf(const QVariant& v) { return CStr(v); }

double Cell(const Grid& g, int row, int col) { return ToDouble(g.TextMatrix(row, col)); }

using SkuTuple = std::tuple<qint64, qint64, qint64, qint64>;

SkuTuple LineSku(const Grid& g, int row)
{
    // The tuple order (style, size1, size2, color) must match the first four columns
    // ForEachLineSku selects, or the map lookups never hit.
    return {ToWhole(ToDouble(g.TextMatrix(row, OrderLineCol::ItemID))), ToWhole(ToDouble(g.TextMatrix(row, OrderLineCol::Size1ID))),
            ToWhole(ToDouble(g.TextMatrix(row, OrderLineCol::Size2ID))), ToWhole(ToDouble(g.TextMatrix(row, OrderLineCol::ColorID)))};
}

// The distinct style IDs of the grid's lines.
QList<qint64> LineStyles(const Grid& g)
{
    QList<qint64> ids;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        // Only the style ID counts. Lines (5,1,2,3), (5,4,2,3) and (7,…) give [5,7], in first-seen
        // order.
        const qint64 id = std::get<0>(LineSku(g, r));
        if (!ids.contains(id))
            ids.append(id);
    }
    return ids;
}

} // namespace

StyleChoices StyleChoiceLists(Db& db, qint64 styleId)
{
    // Three separate queries, one per list.
    return {ChoiceList(db, OptionKind::Size1, styleId), ChoiceList(db, OptionKind::Size2, styleId),
            ChoiceList(db, OptionKind::Color, styleId)};
}

std::optional<SkuDetails> LoadSku(Db& db, const SkuKey& sku, qint64 locationId, qint64 customerId)
{
    // A stock row is unique per SKU and location, so the subquery reads one
    // row at most.
    const auto row = db.one(
        QStringLiteral(
            "SELECT Item.Name AS ItemName,Item.Description AS ItemDescription,Item.Seats AS SeatsEach,"
            "ItemDetail.LandedCost,ItemDetail.DistributorPrice,ItemDetail.WholesalePrice,ItemDetail.RetailPrice,"
            "ItemDetail.Weight,ItemDetail.Cubes,"
            "COALESCE((SELECT COALESCE(ItemLocation.Quantity,0) - COALESCE(ItemLocation.SpokenFor,0) FROM ItemLocation "
            "WHERE ItemLocation.ItemID = Item.ID AND ItemLocation.Size1ID = ItemDetail.Size1ID AND "
            "ItemLocation.Size2ID = ItemDetail.Size2ID AND ItemLocation.ColorID = ItemDetail.ColorID AND "
            "ItemLocation.LocationID = :l),0) AS QtyAvail,"
            "COALESCE(ItemBasePrice.RetailPrice,0) AS CustomerRetailPrice "
            "FROM Item JOIN ItemDetail ON Item.ID = ItemDetail.ItemID "
            "LEFT JOIN ItemBasePrice ON ItemDetail.AutoID = ItemBasePrice.ItemDetailAutoID AND "
            "ItemBasePrice.CustomerID = :c "
            "WHERE Item.ID = :s AND ItemDetail.Size1ID = :b AND ItemDetail.Size2ID = :p AND ItemDetail.ColorID = :m"),
        {{":l", locationId},
         {":c", customerId},
         {":s", sku.ItemID},
         {":b", sku.Size1ID},
         {":p", sku.Size2ID},
         {":m", sku.ColorID}});
    // ItemDetail is inner-joined, so a missing SKU combination gives no row. Stock comes from a
    // subquery and the customer price from a LEFT JOIN, so neither of them removes the row.
    if (!row)
        return std::nullopt;
    SkuDetails d;
    d.ItemName = row->value("ItemName").toString();
    // Kept as QVariant so NULL columns stay NULL; only the name is turned into text.
    d.ItemDescription = row->value("ItemDescription");
    d.SeatsEach = row->value("SeatsEach");
    d.LandedCost = row->value("LandedCost");
    d.DistributorPrice = row->value("DistributorPrice");
    d.WholesalePrice = row->value("WholesalePrice");
    d.RetailPrice = row->value("RetailPrice");
    d.Weight = row->value("Weight");
    d.Cubes = row->value("Cubes");
    // Can go negative when more is reserved than stocked: 10 on hand and 12 reserved give -2.
    d.QtyAvail = row->value("QtyAvail").toDouble();
    d.CustomerRetailPrice = row->value("CustomerRetailPrice").toDouble();
    return d;
}

std::optional<QString> PriceForSaleType(const QString& saleType, const QVariant& distributor,
                                        const QVariant& wholesale, const QVariant& retail,
                                        double customerRetail, double priceLevelAmount)
{
    // Exact, case-sensitive matches; "retail" matches nothing and yields no price.
    if (saleType == QLatin1String("Distributor"))
        return CellOf(distributor);
    if (saleType == QLatin1String("Wholesale"))
        return CellOf(wholesale);
    if (saleType == QLatin1String("Retail")) {
        // A customer price of 0, which is also what COALESCE gives when no base-price row exists,
        // falls through to the list price. With list 100 and level 15 the result is "115"; with a
        // customer price of 90 it is "90" and the level amount is ignored.
        if (customerRetail > 0)
            return CStr(customerRetail);
        return CStr(retail.toDouble() + priceLevelAmount);
    }
    return std::nullopt;
}

namespace {

// Reads the SKUs of every style on the lines in one statement (the columns
// after the four keys, from ItemDetail joined to Item and `joins`) and
// hands each line that has its SKU among them to `write`.
void ForEachLineSku(Db& db, Grid& lines, const QString& columns, const QString& joins, Params params,
                    const std::function<void(int row, const Row& sku)>& write)
{
    const QList<qint64> styles = LineStyles(lines);
    // With no lines there is no query at all, so the IN list is never built empty.
    if (styles.isEmpty())
        return;
    // params is taken by value, so adding :ids leaves the caller's list alone.
    params.push_back({QStringLiteral(":ids"), QVariant::fromValue(SqlList::ids(styles))});
    std::map<SkuTuple, Row> skus;
    for (Row& r : db.all(QStringLiteral("SELECT ItemDetail.ItemID,ItemDetail.Size1ID,ItemDetail.Size2ID,"
                                        "ItemDetail.ColorID,") +
                             columns + QStringLiteral(" FROM ItemDetail JOIN Item ON Item.ID = ItemDetail.ItemID ") +
                             joins + QStringLiteral(" WHERE ") +
                             db.dialect().inList(QStringLiteral("ItemDetail.ItemID"), QStringLiteral(":ids")),
                         params))
        skus.emplace(SkuTuple{r.value(0).toLongLong(), r.value(1).toLongLong(), r.value(2).toLongLong(),
                              r.value(3).toLongLong()},
                     r);
    for (int row = lines.FixedRows(); row < lines.Rows(); ++row) {
        const auto it = skus.find(LineSku(lines, row));
        // A line whose SKU is absent from the result is left exactly as it was.
        if (it != skus.end())
            write(row, it->second);
    }
}

} // namespace

void RepriceLines(Db& db, Grid& lines, qint64 customerId, const QString& saleType, double priceLevelAmount)
{
    ForEachLineSku(
        db, lines,
        QStringLiteral("ItemDetail.DistributorPrice,ItemDetail.WholesalePrice,ItemDetail.RetailPrice,"
                       "COALESCE(ItemBasePrice.RetailPrice,0) AS CustomerRetailPrice"),
        QStringLiteral("LEFT JOIN ItemBasePrice ON ItemDetail.AutoID = ItemBasePrice.ItemDetailAutoID AND "
                       "ItemBasePrice.CustomerID = :c"),
        {{":c", customerId}}, [&](int row, const Row& sku) {
            const auto price =
                PriceForSaleType(saleType, sku.value("DistributorPrice"), sku.value("WholesalePrice"),
                                 sku.value("RetailPrice"), sku.value("CustomerRetailPrice").toDouble(), priceLevelAmount);
            // An unknown sale type leaves both price cells unchanged.
            if (!price)
                return;
            lines.setTextMatrix(row, OrderLineCol::PriceEach, *price);
            // The extension reads back the text just written, so it uses the price as stored. Qty
            // 3 and price "115" give "345".
            lines.setTextMatrix(row, OrderLineCol::PriceExt, CStr(Cell(lines, row, OrderLineCol::Qty) * Cell(lines, row, OrderLineCol::PriceEach)));
        });
}

void UpdateLineShippingFigures(Db& db, Grid& lines)
{
    ForEachLineSku(db, lines,
                   QStringLiteral("COALESCE(Item.Seats,0) AS SeatsEach,COALESCE(ItemDetail.Weight,0) AS WeightEach,"
                                  "COALESCE(ItemDetail.Cubes,0) AS CubesEach"),
                   {}, {}, [&](int row, const Row& sku) {
                       const double q = Cell(lines, row, OrderLineCol::Qty);
                       const double cubes = sku.value("CubesEach").toDouble();
                       const double weight = sku.value("WeightEach").toDouble();
                       const double seats = sku.value("SeatsEach").toDouble();
                       lines.setTextMatrix(row, OrderLineCol::CubesEach, CStr(cubes));
                       lines.setTextMatrix(row, OrderLineCol::CubesExt, CStr(q * cubes));
                       lines.setTextMatrix(row, OrderLineCol::WeightEach, CStr(weight));
                       lines.setTextMatrix(row, OrderLineCol::WeightExt, CStr(q * weight));
                       lines.setTextMatrix(row, OrderLineCol::SeatsEach, CStr(seats));
                       lines.setTextMatrix(row, OrderLineCol::SeatsExt, CStr(q * seats));
                   });
}

bool IsCompleteLine(const LineEditor& e)
{
    // All six must be non-empty; Description and the ID fields are not checked here.
    for (const QString* t : {&e.Item, &e.BodyFabric, &e.PillowFabric, &e.Misc, &e.Qty, &e.PriceEach})
        if (t->isEmpty())
            return false;
    // Only Qty and PriceEach must parse as numbers; the other four just need text.
    return IsNumeric(e.Qty) && IsNumeric(e.PriceEach);
}

QString LineValueRefusal(const LineEditor& e)
{
    const double qty = ToDouble(e.Qty), price = ToDouble(e.PriceEach);
    // RefuseWhatColumnCannotHold signals by throwing DbError, so the first failing check's text is
    // returned and later checks are skipped. If quantity and price fit but their product does not,
    // the extension's message comes back.
    try {
        RefuseWhatColumnCannotHold(QStringLiteral("OrderItems"), QStringLiteral("Quantity"), qty);
        RefuseWhatColumnCannotHold(QStringLiteral("OrderItems"), QStringLiteral("PriceEach"), price);
        RefuseWhatColumnCannotHold(QStringLiteral("OrderItems"), QStringLiteral("PriceExt"), qty * price);
    } catch (const DbError& refused) {
        return refused.text();
    }
    return {};
}

QStringList LineCells(const LineEditor& e, int newLineNumber)
{
    // A line counts as new only when the editor has no line number.
    const bool isNew = e.LineNumber.isEmpty();
    // The cells follow the grid's first 22 columns in order; the count must stay equal to
    // LineEditorColumns, since WriteLine indexes that many.
    return {isNew ? QString::number(newLineNumber) : e.LineNumber,
            e.Item,
            e.Description,
            e.BodyFabric,
            e.PillowFabric,
            e.Misc,
            e.Qty,
            isNew ? QStringLiteral("0") : e.Shipped,
            e.PriceEach,
            e.PriceExt,
            e.CubesEach,
            e.CubesExt,
            e.WeightEach,
            e.WeightExt,
            e.CostEach,
            e.CostExt,
            e.ItemID,
            e.Size1ID,
            e.Size2ID,
            e.ColorID,
            e.SeatsEach,
            e.SeatsExt};
}

int AppendLine(Grid& lines, const LineEditor& e)
{
    LineEditor add = e;
    // Cleared so an add is always numbered as new, even when the editor still holds a line's
    // number.
    add.LineNumber.clear();
    // Rows() counts fixed rows too. With 1 fixed row and 3 lines it is 4, so the new line is
    // numbered "4" and lands at row index 4.
    QStringList cells = LineCells(add, lines.Rows());
    // Columns past the editor's 22 get empty cells so the row is as wide as the grid.
    while (cells.size() < OrderLineCol::Count)
        cells.append(QString());
    lines.AddCells(cells);
    return lines.Rows() - 1;
}

void WriteLine(Grid& lines, int row, const LineEditor& e)
{
    // The row index is used as the number only when the editor's number is blank.
    const QStringList cells = LineCells(e, row);
    // Only the first 22 columns are rewritten; later columns keep their values.
    for (int c = 0; c < LineEditorColumns; ++c)
        lines.setTextMatrix(row, c, cells.at(c));
}

bool IsUnmatchedItemName(const QString& name)
{
    return name == QLatin1String("SKU Not Found") || name == QLatin1String("Item Already Added to Order") ||
           name == QLatin1String("UPC on multiple products") || name == QLatin1String("EDI Not Found");
}

LineChangeCheck CheckLineChange(const Grid& lines, int row, const LineEditor& e)
{
    const QString item = lines.TextMatrix(row, OrderLineCol::Item);
    // An unmatched import name lets any style replace it; otherwise the item text must be
    // identical.
    if (!IsUnmatchedItemName(item) && item != e.Item)
        return LineChangeCheck::CannotChangeItem;
    // The item check comes first, so a change that also drops below shipped reports
    // CannotChangeItem. Shipped 5 and a new qty of 3 give ShippedAbove.
    if (Val(lines.TextMatrix(row, OrderLineCol::Shipped)) > Val(e.Qty))
        return LineChangeCheck::ShippedAbove;
    return LineChangeCheck::Ok;
}

bool ChangesProduction(const Grid& lines, int row, const LineEditor& e)
{
    // Plain text comparison, so "2" against "2.0" counts as a change. The editor's Misc,
    // PillowFabric and BodyFabric are compared with the grid's Color, Size2 and Size1 cells.
    return e.Qty != lines.TextMatrix(row, OrderLineCol::Qty) || e.Misc != lines.TextMatrix(row, OrderLineCol::Color) ||
           e.PillowFabric != lines.TextMatrix(row, OrderLineCol::Size2) ||
           e.BodyFabric != lines.TextMatrix(row, OrderLineCol::Size1) || e.Item != lines.TextMatrix(row, OrderLineCol::Item);
}

bool AddScheduleEditNote(Db& db, qint64 orderId, qint64 orderRow, const QString& user, const QDateTime& now)
{
    // Appended in place, so a note written meanwhile by another workstation
    // is kept.
    const QString note = QStringLiteral("(Item edited by ") + user + QLatin1Char(' ') + CStr(QVariant(now)) +
                         QLatin1Char(')');
    // COALESCE lets a NULL note become just the new text, and MIN(ID) picks a single schedule row.
    // exec's affected-row count above 0 means such a row existed.
    return db.exec(QStringLiteral("UPDATE ScheduleItems SET Notes = COALESCE(Notes,'') || :n WHERE ID = (SELECT MIN(ID) "
                                  "FROM ScheduleItems WHERE OrderID = :o AND OrderRow = :r)"),
                   {{":n", note}, {":o", orderId}, {":r", orderRow}}) > 0;
}

LoadQtyCheck CheckLoadQuantity(Db& db, qint64 orderId, qint64 orderRow, double newQty)
{
    // One grouped row per line: load quantities are summed over its loads, and shipment quantities
    // are summed only for shipments on those same loads.
    const auto row = db.one(
        QStringLiteral(
            "SELECT LoadItems.OrderID,LoadItems.OrderRow,SUM(LoadItems.LoadQty) AS LoadQty,"
            "SUM(COALESCE(Shipments.Qty,0)) AS ShippedQty,OrderItems.Quantity AS OrderQty,"
            "COALESCE(OrderItems.Shipped,0) AS OrderShipped "
            "FROM LoadItems LEFT JOIN Loads ON LoadItems.LoadID = Loads.ID "
            "LEFT JOIN OrderItems ON LoadItems.OrderID = OrderItems.OrderID AND LoadItems.OrderRow = OrderItems.Row "
            "LEFT JOIN (SELECT Shipment.LoadID,ShipmentItems.OrderID,ShipmentItems.Row,ShipmentItems.Qty "
            "FROM ShipmentItems LEFT JOIN Shipment ON ShipmentItems.ShipmentID = Shipment.ID "
            "WHERE ShipmentItems.OrderID = :o AND ShipmentItems.Row = :r) Shipments "
            "ON LoadItems.LoadID = Shipments.LoadID AND LoadItems.OrderID = Shipments.OrderID AND "
            "LoadItems.OrderRow = Shipments.Row "
            "WHERE LoadItems.OrderID = :o AND LoadItems.OrderRow = :r "
            "GROUP BY LoadItems.OrderID,LoadItems.OrderRow,OrderItems.Quantity,COALESCE(OrderItems.Shipped,0)"),
        {{":o", orderId}, {":r", orderRow}});
    if (!row)
        return LoadQtyCheck::Passes;
    // Example: new qty 10 with 2 shipped gives openLine 8. Loads of 9 with 2 shipped from them
    // give openLoad 7, so the result is Warn. A new qty of 8 gives openLine 6, below 7, so the
    // result is Refused.
    const double openLine = newQty - row->value("OrderShipped").toDouble();
    const double openLoad = row->value("LoadQty").toDouble() - row->value("ShippedQty").toDouble();
    if (openLine < openLoad)
        return LoadQtyCheck::Refused;
    if (openLoad < openLine)
        return LoadQtyCheck::Warn;
    return LoadQtyCheck::Passes;
}

QList<qint64> KitStyleIds(Db& db, const QString& kitName)
{
    QList<qint64> ids;
    // Ordered by ItemID; a style listed twice in the kit is returned twice.
    for (const Row& r : db.all(QStringLiteral("SELECT ItemID FROM KitItems WHERE KitName = :k ORDER BY ItemID"),
                               {{":k", kitName}}))
        ids.append(r.value(0).toLongLong());
    return ids;
}

bool AddToLastLine(Grid& lines, qint64 styleId, double qty)
{
    const int last = lines.Rows() - 1;
    // With only fixed rows there is no last line. The ItemID cell is compared as text, so "5"
    // matches style 5 but "5.0" does not.
    if (last < lines.FixedRows() || lines.TextMatrix(last, OrderLineCol::ItemID) != QString::number(styleId))
        return false;
    // The new quantity drives each extension below, which multiplies it by that row's stored
    // per-unit cell.
    const double q = Cell(lines, last, OrderLineCol::Qty) + qty;
    lines.setTextMatrix(last, OrderLineCol::Qty, CStr(q));
    lines.setTextMatrix(last, OrderLineCol::PriceExt, CStr(q * Cell(lines, last, OrderLineCol::PriceEach)));
    lines.setTextMatrix(last, OrderLineCol::CostExt, CStr(q * Cell(lines, last, OrderLineCol::CostEach)));
    lines.setTextMatrix(last, OrderLineCol::CubesExt, CStr(q * Cell(lines, last, OrderLineCol::CubesEach)));
    lines.setTextMatrix(last, OrderLineCol::WeightExt, CStr(q * Cell(lines, last, OrderLineCol::WeightEach)));
    return true;
}

} // namespace oe::orders

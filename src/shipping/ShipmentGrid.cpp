/*
 * Builds and updates the shipment entry lines grid, one row per order line, with columns indexed
 * by ShipCol. RefreshGrid lays out the grid from the order's items, and CreateCopyGrid snapshots
 * it as the baseline that CopyIsValid, ShipAllOpen and the typed-quantity check compare against.
 * UpdateShipQuantities and FillLoad then lay a shipment's or a load's quantities over the rows.
 * They match rows on the order line number held in ShipCol::Row. The flag RefreshGrid answers
 * chooses whether the serial-unit reads use ItemSNCS or ItemSN.
 */
#include "shipping/ShipmentGrid.h"

#include "runtime/Format.h"

#include <algorithm>

namespace oe::shipping {

namespace {

// One header per ShipCol column, in ShipCol order; the cell list each row adds must follow the
// same order.
const char* const kHeaders[ShipCol::Count] = {
    "#", "Item", "Body Fabric", "Pillow Fabric", "Misc.", "Ordered/Load", "Total Shipped", "This Shipment",
    "Scanned", "Price Each", "Price Ext.", "Cubes Each", "Cubes Ext.", "Weight Each", "Weight Ext.", "ID",
    "Description", "Cost Each", "Cost Ext", "Size1ID", "Size2ID", "Color", "Seats Each", "Alt Seats Each"};

QString text(const QVariant& v)
{
    return CStr(v);
}

} // namespace

double CellNumber(const Grid& g, int row, int col)
{
    return Val(g.TextMatrix(row, col));
}

// Skips header row 0 and answers the first matching row, or -1 when no line has that number.
int FindLineRow(const Grid& g, qint64 orderRow)
{
    const QString key = QString::number(orderRow);
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, ShipCol::Row) == key)
            return r;
    return -1;
}

// Answers nothing for an empty order ID; otherwise true when any line's item is non-inventory.
// Drawing is off while the grid is rebuilt from zero rows.
std::optional<bool> RefreshGrid(Db& db, Grid& g, const QString& orderId)
{
    g.setRedraw(false);
    g.setRows(0);
    g.setCols(ShipCol::Count);
    QStringList header;
    for (const char* h : kHeaders)
        header << QString::fromLatin1(h);
    g.AddCells(header);
    std::optional<bool> cs;
    if (!orderId.isEmpty()) {
        cs = false;
        Query q = db.prepare(QStringLiteral(
            "SELECT oi.Row, oi.ItemName, oi.Size1, oi.Size2, oi.Color, oi.Quantity, oi.Shipped, oi.PriceEach, "
            "oi.CubesEach, oi.WeightEach, oi.ItemID, oi.ItemDescription, oi.CostEach, oi.Size1ID, oi.Size2ID, oi.ColorID, "
            "COALESCE(Item.NonInventory, 0) AS NonInventory, COALESCE(Item.Seats, 0) AS ItemSeats, "
            "COALESCE(Item.Seats2, 0) AS ItemSeats2 "
            "FROM OrderItems oi LEFT JOIN Item ON oi.ItemID = Item.ID WHERE oi.OrderID = :o ORDER BY oi.Row"));
        q.bind(QStringLiteral(":o"), WholeVal(orderId)).exec();
        while (q.next()) {
            // At load the Ext columns hold total shipped times each, not this shipment's; This
            // Shipment starts at "0", Scanned empty, Cost Ext "0".
            const double shipped = q.value(6).toDouble();
            const auto ext = [&](int col) { return CStr(shipped * q.value(col).toDouble()); };
            g.AddCells({text(q.value(0)), text(q.value(1)), text(q.value(2)), text(q.value(3)), text(q.value(4)),
                        text(q.value(5)), text(q.value(6)), QStringLiteral("0"), QString(), text(q.value(7)), ext(7),
                        text(q.value(8)), ext(8), text(q.value(9)), ext(9), text(q.value(10)), text(q.value(11)),
                        text(q.value(12)), QStringLiteral("0"), text(q.value(13)), text(q.value(14)),
                        text(q.value(15)), text(q.value(17)), text(q.value(18))});
            // NonInventory only sets the flag and gets no cell; one such line is enough.
            if (q.value(16).toDouble() != 0)
                cs = true;
        }
    }
    // The hidden columns still hold values that UpdateShipQuantities matches on and multiplies.
    for (int c : {int(ShipCol::CostEach), int(ShipCol::Size1ID), int(ShipCol::Size2ID), int(ShipCol::ColorID)})
        g.setColHidden(c, true);
    for (int c = 0; c < ShipCol::Count; ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    g.setColFormat(ShipCol::PriceEach, QStringLiteral("$#,###.##"));
    g.setColFormat(ShipCol::PriceExt, QStringLiteral("$#,###.##"));
    g.AutoSize(0, ShipCol::Count - 1);
    g.setFixedRows(1);
    g.setFixedCols(0);
    // Shading is applied only when there is at least one data row below the header.
    if (g.Rows() > 1)
        g.setCellBackColor(1, ShipCol::ThisShipment, g.Rows() - 1, ShipCol::ThisShipment, RGB(238, 238, 238));
    g.setRedraw(true);
    return cs;
}

// Copies the text of every row, header included, without any formatting.
void CreateCopyGrid(const Grid& from, Grid& copy)
{
    copy.setRedraw(false);
    copy.setRows(0);
    copy.setCols(ShipCol::Count);
    for (int r = 0; r < from.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < ShipCol::Count; ++c)
            cells << from.TextMatrix(r, c);
        copy.AddCells(cells);
    }
    copy.setRedraw(true);
}

// Only row counts are compared, not cell contents.
bool CopyIsValid(const Grid& g, const Grid& copy)
{
    return g.Rows() == copy.Rows();
}

// Example: ordered 10, total shipped 7 with baseline 3 gives 10-(7-3) = 6. Without a valid copy
// the baseline is 0, giving 3. A negative result is clamped to 0.
void ShipAllOpen(Grid& g, const Grid& copy)
{
    const bool withBaseline = CopyIsValid(g, copy);
    for (int r = 1; r < g.Rows(); ++r) {
        const double ordered = CellNumber(g, r, ShipCol::Ordered);
        const double baseline = withBaseline ? CellNumber(copy, r, ShipCol::ThisShipment) : 0.0;
        const double open = std::max(0.0, ordered - (CellNumber(g, r, ShipCol::TotalShipped) - baseline));
        if (CellNumber(g, r, ShipCol::ThisShipment) != open)
            g.setTextMatrix(r, ShipCol::ThisShipment, CStr(open));
    }
}

double UpdateShipQuantities(Db& db, Grid& g, qint64 shipmentId, bool cs)
{
    // Each stored line is written to every grid row with that Row, and the four Ext columns are
    // recomputed from the new quantity.
    for (const Row& r : db.all(QStringLiteral("SELECT Row, Qty FROM ShipmentItems WHERE ShipmentID = :s"),
                               {{":s", shipmentId}})) {
        const QString row = CStr(r.value(0));
        for (int i = 1; i < g.Rows(); ++i) {
            if (g.TextMatrix(i, ShipCol::Row) != row)
                continue;
            g.setTextMatrix(i, ShipCol::ThisShipment, CStr(r.value(1)));
            const double q = CellNumber(g, i, ShipCol::ThisShipment);
            g.setTextMatrix(i, ShipCol::PriceExt, CStr(q * CellNumber(g, i, ShipCol::PriceEach)));
            g.setTextMatrix(i, ShipCol::CubesExt, CStr(q * CellNumber(g, i, ShipCol::CubesEach)));
            g.setTextMatrix(i, ShipCol::WeightExt, CStr(q * CellNumber(g, i, ShipCol::WeightEach)));
            g.setTextMatrix(i, ShipCol::CostExt, CStr(q * CellNumber(g, i, ShipCol::CostEach)));
        }
    }
    const QString units = cs ? QStringLiteral("ItemSNCS") : QStringLiteral("ItemSN");
    double total = 0;
    for (const Row& r : db.all(QStringLiteral("SELECT COUNT(ID) AS ScanQty, StyleID, BodyFabricID, PillowFabricID, MiscID, "
                                              "COALESCE(ShipmentRow, 0) AS ShipmentRow FROM %1 WHERE Shipped = 1 AND "
                                              "ShipmentID = :s GROUP BY StyleID, BodyFabricID, PillowFabricID, MiscID, "
                                              "COALESCE(ShipmentRow, 0)")
                                   .arg(units),
                               {{":s", shipmentId}})) {
        // A count group goes to the first row where all five keys match. An empty key never
        // matches, and the group is then left out of the total. ShipmentRow defaults to "0", so
        // such units fit only a line numbered 0.
        const QString keys[5] = {CStr(r.value(5)), CStr(r.value(1)), CStr(r.value(2)), CStr(r.value(3)), CStr(r.value(4))};
        const int cols[5] = {ShipCol::Row, ShipCol::ItemID, ShipCol::Size1ID, ShipCol::Size2ID, ShipCol::ColorID};
        for (int i = 1; i < g.Rows(); ++i) {
            bool match = true;
            for (int k = 0; k < 5 && match; ++k)
                match = !keys[k].isEmpty() && g.TextMatrix(i, cols[k]) == keys[k];
            if (match) {
                g.setTextMatrix(i, ShipCol::Scanned, CStr(r.value(0)));
                total += r.value(0).toDouble();
                break;
            }
        }
    }
    return total;
}

// Rebuilt with no header, one unit ID per row in ascending ID order.
void LoadSNData(Db& db, Grid& sn, qint64 shipmentId, bool cs)
{
    sn.setRows(0);
    if (sn.Cols() < 1)
        sn.setCols(1);
    sn.setFixedRows(0);
    const QString units = cs ? QStringLiteral("ItemSNCS") : QStringLiteral("ItemSN");
    for (const Row& r : db.all(QStringLiteral("SELECT ID FROM %1 WHERE ShipmentID = :s ORDER BY ID").arg(units),
                               {{":s", shipmentId}}))
        sn.AddCells({CStr(r.value(0))});
}

// Zeroes the three quantity columns on every line first, so lines not on the load show 0. Load
// rows for lines missing from the grid are skipped. The ship method answered is the last non-empty
// one, or empty.
QString FillLoad(Db& db, Grid& g, qint64 loadId, qint64 orderId, qint64 shipmentId)
{
    for (int i = 1; i < g.Rows(); ++i)
        for (int c : {int(ShipCol::Ordered), int(ShipCol::TotalShipped), int(ShipCol::ThisShipment)})
            g.setTextMatrix(i, c, QStringLiteral("0"));
    QString shipMethod;
    // The st subquery totals every shipment of the load, this one included, which is the baseline
    // rule that CheckTypedShipQty expects.
    const auto rows = db.all(
        QStringLiteral(
            "SELECT li.OrderRow, COALESCE(li.LoadQty, 0) AS LoadQty, COALESCE(si.Qty, 0) AS ShipQty, "
            "COALESCE(st.LoadShippedQty, 0) AS LoadShippedQty, COALESCE(Loads.ShipMethod, '') AS ShipMethod "
            "FROM LoadItems li LEFT JOIN Loads ON li.LoadID = Loads.ID "
            "LEFT JOIN Shipment s ON Loads.ID = s.LoadID AND s.ID = :ship "
            "LEFT JOIN ShipmentItems si ON s.ID = si.ShipmentID AND li.OrderID = si.OrderID AND li.OrderRow = si.Row "
            "LEFT JOIN (SELECT sh.LoadID, x.OrderID, x.Row, SUM(x.Qty) AS LoadShippedQty FROM ShipmentItems x "
            " JOIN Shipment sh ON x.ShipmentID = sh.ID WHERE sh.LoadID = :load GROUP BY sh.LoadID, x.OrderID, x.Row) st "
            " ON li.LoadID = st.LoadID AND li.OrderID = st.OrderID AND li.OrderRow = st.Row "
            "WHERE li.LoadID = :load AND li.OrderID = :o ORDER BY li.OrderRow"),
        {{":ship", shipmentId}, {":load", loadId}, {":o", orderId}});
    for (const Row& r : rows) {
        if (!r.value(4).toString().isEmpty())
            shipMethod = r.value(4).toString();
        const int i = FindLineRow(g, r.value(0).toLongLong());
        if (i < 0)
            continue;
        g.setTextMatrix(i, ShipCol::Ordered, CStr(r.value(1)));
        g.setTextMatrix(i, ShipCol::TotalShipped, CStr(r.value(3)));
        g.setTextMatrix(i, ShipCol::ThisShipment, CStr(r.value(2)));
    }
    return shipMethod;
}

} // namespace oe::shipping

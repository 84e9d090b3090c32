/*
 * Builds the order lines grid from one table of header and column pairs, indexed by OrderLineCol.
 * The same entry gives a column its header text and its place in the SELECT list, so grid column c
 * always shows the c-th selected value. RefreshOrderLinesGrid turns redraw off and clears the
 * grid. It then adds the headers and the rows, sets how each column shows, and only at the end
 * makes the first row fixed and redraws.
 */
#include "orders/OrderLines.h"

#include "runtime/Grid.h"

#include <array>

namespace oe {

namespace {

struct LineColumn {
    const char* header;
    const char* column;
};

// Entry i must match OrderLineCol value i, because both OrderLineHeader and the SELECT list index
// this table by the column number.
constexpr std::array<LineColumn, OrderLineCol::Count> kColumns{{
    {"#", "Row"},
    {"Item", "ItemName"},
    {"Description", "ItemDescription"},
    {"Body Fabric", "Size1"},
    {"Pillow Fabric", "Size2"},
    {"Misc.", "Color"},
    {"Qty", "Quantity"},
    {"Shipped", "Shipped"},
    {"Price Each", "PriceEach"},
    {"Price Ext.", "PriceExt"},
    {"Cubes Each", "CubesEach"},
    {"Cubes Ext.", "CubesExt"},
    {"Weight Each", "WeightEach"},
    {"Weight Ext.", "WeightExt"},
    {"Cost Each", "CostEach"},
    {"Cost Ext", "CostExt"},
    {"ID", "ItemID"},
    {"Size1ID", "Size1ID"},
    {"Size2ID", "Size2ID"},
    {"ColorID", "ColorID"},
    {"Seats Each", "SeatsEach"},
    {"Seats Ext", "SeatsExt"},
    {"AMP Note", "FontNumber"},
    {"EDI Ack Notes", "EDIAckNotes"},
    {"EDI Customer Tag", "EDICustomerTag"},
}};

} // namespace

QString OrderLineHeader(int col)
{
    // An out-of-range column such as -1 or 25 gives an empty string instead of reading past the
    // table.
    return col >= 0 && col < OrderLineCol::Count ? QString::fromLatin1(kColumns[size_t(col)].header) : QString();
}

QString OrderLineColumn(int col)
{
    return col >= 0 && col < OrderLineCol::Count ? QString::fromLatin1(kColumns[size_t(col)].column) : QString();
}

void RefreshOrderLinesGrid(Db& db, Grid& grid, const QString& orderId, bool showCost)
{
    grid.setRedraw(false);
    // The header row goes in as an ordinary row here and is made fixed only after the widths are
    // fitted.
    grid.setFixedRows(0);
    grid.setRows(0);
    grid.setCols(OrderLineCol::Count);
    QStringList headers;
    for (int c = 0; c < OrderLineCol::Count; ++c)
        headers << OrderLineHeader(c);
    grid.AddCells(headers);

    const QString id = orderId.trimmed();
    if (!id.isEmpty()) {
        QString columns;
        for (int c = 0; c < OrderLineCol::Count; ++c)
            columns += (c ? QStringLiteral(",") : QString()) + OrderLineColumn(c);
        Query q = db.prepare(QStringLiteral("SELECT %1 FROM OrderItems WHERE OrderID = :id ORDER BY Row").arg(columns));
        // toLongLong gives 0 for text that is not a whole number, so such an ID is bound as 0.
        q.bind(QStringLiteral(":id"), id.toLongLong()).exec();
        QVariantList values;
        values.reserve(OrderLineCol::Count);
        while (q.next()) {
            // The list is reused across rows and cleared each time, so every AddValues call gets
            // exactly Count values in column order.
            values.clear();
            for (int c = 0; c < OrderLineCol::Count; ++c)
                values << q.value(c);
            grid.AddValues(values);
        }
    }

    for (int c = 0; c < OrderLineCol::Count; ++c) {
        grid.setColAlignment(c, GridAlign::Center);
        grid.setFixedAlignment(c, GridAlign::Center);
        // Every column is shown again first, so columns hidden by an earlier refresh, such as the
        // cost columns, come back when they are now wanted.
        grid.setColHidden(c, false);
    }
    grid.setColFormat(OrderLineCol::PriceEach, QStringLiteral("$#,###.##"));
    grid.setColFormat(OrderLineCol::PriceExt, QStringLiteral("$#,###.##"));
    for (int c : {OrderLineCol::ItemID, OrderLineCol::Size1ID, OrderLineCol::Size2ID, OrderLineCol::ColorID})
        grid.setColHidden(c, true);
    if (!showCost) {
        grid.setColHidden(OrderLineCol::CostEach, true);
        grid.setColHidden(OrderLineCol::CostExt, true);
    }
    // Widths are fitted after the hiding, across columns 0 to 24.
    grid.AutoSize(0, OrderLineCol::Count - 1);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setRedraw(true);
}

} // namespace oe

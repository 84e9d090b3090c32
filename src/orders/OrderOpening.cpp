/*
 * Reads what the order screen needs when it opens a saved order: the header row with its sales
 * rep's name, the first down payment, whether the order is on a load, and text and numbers derived
 * from an order row or the line grid. FillLineSnapshot loads the saved lines, in Row order, into a
 * headerless grid and takes each column by position. The loads and notes panels share StartPanel
 * and FinishPanel: StartPanel turns redraw off and writes the header as an ordinary first row, and
 * FinishPanel then fixes that row, aligns and fits the columns. Each filler turns redraw back on
 * only after its own column changes.
 */
#include "orders/OrderOpening.h"

#include "orders/OrderLineEditing.h"
#include "runtime/Format.h"
#include "runtime/Grid.h"
#include "runtime/SharedProcs.h"

namespace oe::orders {

namespace {

// The order ID of the screen's label as a number (0 when empty or none).
qint64 OrderIdOf(const QString& text) { return ToWhole(ToDouble(text)); }

// Header row, left-aligned columns, widths fitted.
void StartPanel(Grid& g, const QStringList& headers)
{
    g.setRedraw(false);
    // Zero rows and zero fixed rows come first, so AddCells puts the header in row 0 of an empty
    // grid.
    g.setRows(0);
    g.setCols(int(headers.size()));
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.AddCells(headers);
}

void FinishPanel(Grid& g)
{
    for (int c = 0; c < g.Cols(); ++c) {
        g.setColAlignment(c, GridAlign::Left);
        g.setFixedAlignment(c, GridAlign::Left);
    }
    // Row 0 was added as plain cells; fixing it here, after the data rows, makes it the header.
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.AutoSize(0, g.Cols() - 1);
}

} // namespace

std::optional<Row> ReadOrderHeader(Db& db, qint64 orderId)
{
    return db.one(QStringLiteral("SELECT Orders.*,\"User\".Name AS SalesRepName FROM Orders LEFT JOIN \"User\" ON "
                                 "Orders.SalesRepID = \"User\".ID WHERE Orders.ID = :id"),
                  {{":id", orderId}});
}

std::optional<Row> ReadDownPayment(Db& db, qint64 orderId)
{
    return db.one(QStringLiteral("SELECT * FROM SODownPayment WHERE OrderID = :id ORDER BY ID LIMIT 1"),
                  {{":id", orderId}});
}

bool OrderIsOnLoad(Db& db, qint64 orderId)
{
    return db.one(QStringLiteral("SELECT 1 FROM LoadItems WHERE OrderID = :id LIMIT 1"), {{":id", orderId}})
        .has_value();
}

QString ApprovedInfoText(const Row& order)
{
    if (order.isNull("ApprovedDate"))
        return {};
    return QStringLiteral("Approved ") + CStr(order.value("ApprovedDate")) + QStringLiteral(" by ") +
           CStr(order.value("ApprovedBy")) + QLatin1Char(' ') + CStr(order.value("AppStatusNote"));
}

qint64 ShippedSum(const Grid& lines)
{
    qint64 sum = 0;
    // Starting at FixedRows skips any header row; a grid with only a header gives 0.
    for (int r = lines.FixedRows(); r < lines.Rows(); ++r)
        sum = CInt(double(sum) + Val(lines.TextMatrix(r, OrderLineCol::Shipped)));
    return sum;
}

bool AnyLineShipped(const Grid& lines)
{
    for (int r = lines.FixedRows(); r < lines.Rows(); ++r)
        if (Val(lines.TextMatrix(r, OrderLineCol::Shipped)) != 0)
            return true;
    return false;
}

std::optional<double> DiscountFraction(const QString& misc, const QString& subTotal)
{
    const double sub = ToDouble(subTotal);
    // A zero subtotal, including empty or non-numeric text read as 0, gives no fraction instead of
    // a division by zero.
    if (sub == 0)
        return std::nullopt;
    // Negation turns a negative miscellaneous charge into a positive discount: misc "-50" over
    // subtotal "500" gives 0.1.
    return -ToDouble(misc) / sub;
}

void ResetSnapshot(Grid& snapshot)
{
    snapshot.setRows(0);
    snapshot.setFixedRows(0);
    snapshot.setFixedCols(0);
    snapshot.setCols(LineEditorColumns);
}

void FillLineSnapshot(Db& db, Grid& snapshot, const QString& orderIdText)
{
    ResetSnapshot(snapshot);
    // The reset runs before this check, so an empty ID still leaves an emptied snapshot rather
    // than the previous order's lines.
    if (orderIdText.isEmpty())
        return;
    snapshot.setRedraw(false);
    Query q = db.prepare(QStringLiteral(
        "SELECT Row,ItemName,ItemDescription,Size1,Size2,Color,Quantity,Shipped,PriceEach,PriceExt,CubesEach,CubesExt,"
        "WeightEach,WeightExt,CostEach,CostExt,ItemID,Size1ID,Size2ID,ColorID,SeatsEach,SeatsExt FROM OrderItems "
        "WHERE OrderID = :id ORDER BY Row"));
    // OrderIdOf reads text that is not a number as 0.
    q.bind(QStringLiteral(":id"), OrderIdOf(orderIdText)).exec();
    QVariantList values;
    while (q.next()) {
        values.clear();
        // Values are taken by position, so the SELECT list must keep the line editor's column
        // order.
        for (int c = 0; c < LineEditorColumns; ++c)
            values.append(q.value(c));
        snapshot.AddValues(values);
    }
    snapshot.setRedraw(true);
}

void FillLoadGrid(Db& db, Grid& grid, const QString& orderIdText)
{
    StartPanel(grid, {QStringLiteral("Complete"), QStringLiteral("Load"), QStringLiteral("Stop"),
                      QStringLiteral("P/U Appt. Date"), QStringLiteral("Delivery Date"), QStringLiteral("Del. Time"),
                      QStringLiteral("Del. Ref."), QStringLiteral("Ship Method")});
    if (!orderIdText.isEmpty()) {
        // DISTINCT folds several items on the same load and stop into one row. The LEFT JOINs keep
        // load items whose load or delivery row is missing, and NULLS FIRST lists those first.
        const auto rows = db.all(
            QStringLiteral("SELECT DISTINCT COALESCE(Loads.Complete,0) AS LoadComplete,Loads.ID AS LoadID,"
                           "LoadItems.StopNumber,Loads.ApptDate,Loads.ApptTime,LoadDeliveryDates.DeliveryDate,"
                           "LoadDeliveryDates.DeliveryTime,LoadDeliveryDates.RefNumber,Loads.ShipMethod "
                           "FROM LoadItems LEFT JOIN Loads ON LoadItems.LoadID = Loads.ID "
                           "LEFT JOIN LoadDeliveryDates ON LoadItems.LoadID = LoadDeliveryDates.LoadID AND "
                           "LoadItems.StopNumber = LoadDeliveryDates.StopNumber "
                           "WHERE LoadItems.OrderID = :id ORDER BY Loads.ID NULLS FIRST,LoadItems.StopNumber"),
            {{":id", OrderIdOf(orderIdText)}});
        for (const Row& r : rows)
            grid.AddCells({toFlag(r.value("LoadComplete")) ? QStringLiteral("YES") : QStringLiteral("NO"),
                           CStr(r.value("LoadID")), CStr(r.value("StopNumber")), CStr(r.value("ApptDate")),
                           CStr(r.value("DeliveryDate")), CStr(r.value("DeliveryTime")), CStr(r.value("RefNumber")),
                           CStr(r.value("ShipMethod"))});
    }
    FinishPanel(grid);
    grid.setRedraw(true);
}

void FillNotesGrid(Db& db, Grid& grid, const QString& orderIdText)
{
    StartPanel(grid, {QStringLiteral("ID"), QStringLiteral("Note"), QStringLiteral("Entered By")});
    if (!orderIdText.isEmpty()) {
        const auto rows = db.all(QStringLiteral("SELECT ID,Notes,EnteredBy,EnteredDate FROM ShipLoadNotes WHERE "
                                                "OrderID = :id ORDER BY EnteredDate,ID"),
                                 {{":id", OrderIdOf(orderIdText)}});
        for (const Row& r : rows)
            grid.AddCells({CStr(r.value("ID")), CStr(r.value("Notes")),
                           CStr(r.value("EnteredBy")) + QStringLiteral(" - ") + CStr(r.value("EnteredDate"))});
    }
    FinishPanel(grid);
    // The note ID stays in column 0, hidden.
    grid.setColHidden(0, true);
    // This comes after FinishPanel's AutoSize, so the fixed width replaces the fitted one.
    grid.setColWidth(1, 4500);
    grid.setRedraw(true);
}

} // namespace oe::orders

#include "shipping/ShipmentNavigator.h"

#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/GridRebuild.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"

namespace oe::shipping {

namespace {

// A whole number typed into an ID box; NULL (which matches nothing) for
// anything else.
QVariant typedId(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant();
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : CStr(v);
}

} // namespace

QStringList ShipmentNavHeaders()
{
    return {QStringLiteral("Customer"),     QStringLiteral("Order Number"),   QStringLiteral("Load ID"),
            QStringLiteral("BOL ID"),       QStringLiteral("Shipment ID"),    QStringLiteral("Shipment Date"),
            QStringLiteral("Order ID"),     QStringLiteral("Ship To"),        QStringLiteral("Tracking #"),
            QStringLiteral("Pcs Loaded"),   QStringLiteral("Invoice #"),      QStringLiteral("Invoiced"),
            QStringLiteral("Entered By"),   QStringLiteral("Finished By"),    QStringLiteral("Duration"),
            QStringLiteral("Shipping Email"), QStringLiteral("Ship Via"),     QStringLiteral("Trailer No."),
            QStringLiteral("Held"),         QStringLiteral("Load Complete"),  QStringLiteral("Ship Subtotal"),
            QStringLiteral("Invoice Subtotal")};
}

double ShipmentDurationHours(const QDateTime& entered, const QDateTime& finished)
{
    const qint64 seconds = entered.secsTo(finished);
    return RoundHalfEven(double(seconds / 3600) + double(seconds % 3600) / 3600.0, 2);
}

int GridColumnOf(const Grid& g, const QString& header)
{
    if (g.Rows() < 1)
        return -1;
    for (int c = 0; c < g.Cols(); ++c)
        if (g.TextMatrix(0, c) == header)
            return c;
    return -1;
}

int FillShipmentNavigatorGrid(Db& db, Grid& g, const ShipmentNavFilter& f)
{
    const Dialect& d = db.dialect();
    Params p{{":now", Clock::serverNow(db)}};
    QStringList where;
    if (f.customer) {
        where << QStringLiteral("Shipment.CustomerID = :customer");
        p.emplace_back(":customer", f.CustomerID);
    }
    if (f.Held)
        where << QStringLiteral("COALESCE(Shipment.Held, 0) = 1");
    if (f.ShipDate) {
        where << d.midnightRange(QStringLiteral("Shipment.ShipDate"), QStringLiteral(":start"), QStringLiteral(":end"));
        p.emplace_back(":start", f.StartDate);
        p.emplace_back(":end", f.EndDate);
    }
    if (!f.OrderNumber.isEmpty()) {
        where << QStringLiteral("Orders.OrderNumber LIKE :orderNumber");
        p.emplace_back(":orderNumber", d.containsPattern(f.OrderNumber));
    }
    if (!f.ShipmentID.isEmpty()) {
        where << QStringLiteral("Shipment.ID = :shipment");
        p.emplace_back(":shipment", typedId(f.ShipmentID));
    }
    if (!f.OrderID.isEmpty()) {
        where << QStringLiteral("Shipment.OrderID = :order");
        p.emplace_back(":order", typedId(f.OrderID));
    }
    if (!f.TrackNo.isEmpty()) {
        where << QStringLiteral("Shipment.TrackNumber LIKE :track");
        p.emplace_back(":track", d.containsPattern(f.TrackNo));
    }
    const QString csOrders = QStringLiteral(
        "(SELECT OrderItems.OrderID FROM OrderItems LEFT JOIN Item ON OrderItems.ItemID = Item.ID WHERE Item.NonInventory = 1)");
    if (f.HideCS)
        where << QStringLiteral("Orders.ID NOT IN ") + csOrders;
    if (f.OnlyCS)
        where << QStringLiteral("Orders.ID IN ") + csOrders;
    const QString conditions = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // The shipped quantities and values are summed over the found shipments'
    // lines only, not over every shipment line there is.
    const QString foundShipments = where.isEmpty()
        ? QString()
        : QStringLiteral(" WHERE ShipmentItems.ShipmentID IN (SELECT Shipment.ID FROM Shipment LEFT JOIN Orders ON "
                         "Shipment.OrderID = Orders.ID") + conditions + u')';
    const QString sql = QStringLiteral(
        "SELECT Shipment.ID AS ShipmentID, Shipment.ShipDate, Shipment.TrackNumber, Invoice.ID AS InvoiceID, Orders.ID AS OrdersID, "
        "Customer.Name AS CustomerName, Orders.OrderNumber, Shipment.ShipTo, Shipment.ShipToAddress1, Shipment.ShipToAddress2, "
        "Shipment.ShipToCity, Shipment.ShipToState, Shipment.ShipToZip, Shipment.Invoiced, Shipment.EnteredBy, Shipment.EnteredDate, "
        "COALESCE(Shipment.FinishedBy, '') AS FinishedBy, COALESCE(Shipment.FinishedDate, :now) AS FinishedDate, "
        "Customer.ShippingEmail, Shipment.ShipMethod, Shipment.TrailerNumber, COALESCE(si.ShipQty, 0) AS ShipQty, Shipment.Held, "
        "COALESCE(Shipment.LoadID, 0) AS LoadID, COALESCE(Loads.Complete, 0) AS LoadComplete, bd.BOLID, "
        "COALESCE(si.ShipSubtotal, 0) AS ShipSubtotal, COALESCE(Invoice.Subtotal, 0) AS InvoiceSubtotal "
        "FROM Shipment LEFT JOIN Orders ON Shipment.OrderID = Orders.ID "
        "LEFT JOIN Invoice ON Shipment.ID = Invoice.ShipmentID "
        "LEFT JOIN Customer ON Shipment.CustomerID = Customer.ID "
        "LEFT JOIN (SELECT ShipmentItems.ShipmentID, SUM(COALESCE(ShipmentItems.Qty, 0)) AS ShipQty, "
        "SUM(COALESCE(ShipmentItems.Qty, 0) * OrderItems.PriceEach) AS ShipSubtotal FROM ShipmentItems "
        "LEFT JOIN OrderItems ON ShipmentItems.OrderID = OrderItems.OrderID AND ShipmentItems.Row = OrderItems.Row") +
        foundShipments +
        QStringLiteral(" GROUP BY ShipmentItems.ShipmentID) si ON Shipment.ID = si.ShipmentID "
        "LEFT JOIN Loads ON Shipment.LoadID = Loads.ID "
        "LEFT JOIN (SELECT DISTINCT BOLDetail.LoadID, BOLDetail.ShipmentID, BOLDetail.OrderID, BOLDetail.BOLID FROM BOLDetail "
        "LEFT JOIN BOL ON BOLDetail.BOLID = BOL.ID WHERE COALESCE(BOLDetail.Deleted, 0) = 0 AND COALESCE(BOL.Deleted, 0) = 0) bd "
        "ON Loads.ID = bd.LoadID AND Shipment.ID = bd.ShipmentID AND Shipment.OrderID = bd.OrderID") +
        conditions + QStringLiteral(" ORDER BY Customer.Name, Shipment.ShipDate DESC, Orders.OrderNumber");

    const std::vector<Row> rows = db.all(sql, p);
    g.setRedraw(false);
    g.setFixedRows(0);
    g.setRows(0);
    g.setCols(ShipNavCol::Count);
    g.AddCells(ShipmentNavHeaders());
    if (rows.empty()) {
        g.setRedraw(true);
        return 0;
    }
    auto shipTo = [](const Row& r) {
        return text(r["ShipTo"]) + ", " + text(r["ShipToAddress1"]) + ", " + text(r["ShipToAddress2"]) + ", " +
            text(r["ShipToCity"]) + ", " + text(r["ShipToState"]) + "  " + text(r["ShipToZip"]);
    };
    for (const Row& r : rows) {
        // The finished time is an expression, which SQLite hands back as its text.
        const QDateTime entered = r["EnteredDate"].toDateTime();
        const QDateTime finished = r["FinishedDate"].toDateTime();
        const QString enteredText = entered.isValid() ? CStr(QVariant(entered)) : QString();
        const QString finishedText = finished.isValid() ? CStr(QVariant(finished)) : QString();
        QStringList cells;
        cells.reserve(ShipNavCol::Count);
        cells << text(r["CustomerName"]) << text(r["OrderNumber"]) << text(r["LoadID"]) << text(r["BOLID"])
              << text(r["ShipmentID"]) << text(r["ShipDate"]) << text(r["OrdersID"]) << shipTo(r) << text(r["TrackNumber"])
              << text(r["ShipQty"]) << text(r["InvoiceID"]) << text(r["Invoiced"])
              << text(r["EnteredBy"]) + " - " + enteredText << text(r["FinishedBy"]) + " - " + finishedText
              << Format(ShipmentDurationHours(entered, finished), QStringLiteral("0.00")) << text(r["ShippingEmail"])
              << text(r["ShipMethod"]) << text(r["TrailerNumber"]) << text(r["Held"]) << text(r["LoadComplete"])
              << text(r["ShipSubtotal"]) << text(r["InvoiceSubtotal"]);
        g.AddCells(cells);
    }
    g.setColHidden(ShipNavCol::ShipSubtotal, true);
    g.setColHidden(ShipNavCol::InvoiceSubtotal, true);
    g.setColHidden(ShipNavCol::Duration, false);
    for (int c = 0; c <= ShipNavCol::EnteredBy; ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    g.AutoSize(0, ShipNavCol::Count - 1);
    g.setFixedRows(1);
    g.setRedraw(true);
    return int(rows.size());
}

bool CellIsYes(const QString& text)
{
    const QString t = text.trimmed();
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1") || t == QLatin1String("-1");
}

QString LoadNotCompleteText(const QString& shipmentId)
{
    return QStringLiteral("Shipment ID ") + shipmentId +
        QStringLiteral(" is on a Load that has not been completed. You cannot print/email this report until the Load has been marked "
                       "complete.");
}

RowRefusal CombinedBOLRefusal(const Grid& g, int row)
{
    auto cell = [&](const char* header) {
        const int c = GridColumnOf(g, QString::fromLatin1(header));
        return c < 0 ? QString() : g.TextMatrix(row, c);
    };
    const QString id = cell("Shipment ID");
    if (ToDouble(cell("Load ID")) > 0)
        return {QStringLiteral("Shipment ID ") + id + QStringLiteral(" is on a Load. You must print this BOL from Load Navigator."),
                QStringLiteral("Shipment on a Load")};
    if (!SameCents(RoundHalfEven(ToDouble(cell("Ship Subtotal")), 2), RoundHalfEven(ToDouble(cell("Invoice Subtotal")), 2)))
        return {QStringLiteral("Shipment ID ") + id + QStringLiteral(" Invoice Total is not correct, try saving the shipment again."),
                QStringLiteral("Invoice Total Not Correct")};
    if (CellIsYes(cell("Held")))
        return {QStringLiteral("Shipment ID ") + id + QStringLiteral(" is Held, cannot print the BOL."), QStringLiteral("Shipment Held")};
    return {};
}

void FillShipmentItemsGrid(Db& db, Grid& g, qint64 shipmentId)
{
    const std::vector<Row> rows = db.all(
        QStringLiteral("SELECT OrderItems.Row, OrderItems.ItemDescription, OrderItems.Quantity, OrderItems.Size1, OrderItems.Size2, "
                       "OrderItems.Color, ShipmentItems.Qty, OrderItems.ItemName, OrderItems.PriceEach, OrderItems.CubesEach, "
                       "OrderItems.WeightEach FROM ShipmentItems LEFT JOIN OrderItems ON ShipmentItems.OrderID = OrderItems.OrderID "
                       "AND ShipmentItems.Row = OrderItems.Row WHERE ShipmentItems.ShipmentID = :s ORDER BY ShipmentItems.Row"),
        {{":s", shipmentId}});
    StartGridRebuild(g, {QStringLiteral("Row"), QStringLiteral("Qty Ordered"), QStringLiteral("Qty Shipped"), QStringLiteral("Item"),
                         QStringLiteral("Description"), QStringLiteral("Price Each"), QStringLiteral("Price Ext."),
                         QStringLiteral("Cubes Each"), QStringLiteral("Cubes Ext."), QStringLiteral("Weight Each"),
                         QStringLiteral("Weight Ext.")});
    for (const Row& r : rows) {
        const QString shipped = text(r["Qty"]);
        // The products are worked from the texts shown, as leading numbers.
        auto times = [&](const QString& each) { return CStr(Val(shipped) * Val(each)); };
        const QString price = text(r["PriceEach"]), cubes = text(r["CubesEach"]), weight = text(r["WeightEach"]);
        g.AddCells({text(r["Row"]), text(r["Quantity"]), shipped, text(r["ItemName"]),
                    text(r["ItemDescription"]) + "  (" + text(r["Size1"]) + "/" + text(r["Size2"]) + "/" + text(r["Color"]) + ")",
                    price, times(price), cubes, times(cubes), weight, times(weight)});
    }
    CentreGridColumns(g);
    g.setColFormat(5, QStringLiteral("$#,###.##"));
    g.setColFormat(6, QStringLiteral("$#,###.##"));
    FinishGridRebuild(g);
}

} // namespace oe::shipping

// Bills of lading: one shipment's, or one combined for several shipments
// that travel together (recorded in MasterBOL for reprinting).
#include "documents/BusinessDocuments.h"
#include "documents/DocumentRun.h"
#include "report/Runner.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"

namespace oe::documents {

using namespace report;
using reports::ReportRun;

namespace {

// Passes the shipment ids as one bound list under the :ids name that each query gives to inList.
Params idsParam(const QList<qint64>& ids) { return {{":ids", QVariant::fromValue(SqlList::ids(ids))}}; }

// An empty masterList prints one shipment's bill; a non-empty one prints the combined bill and
// records it in MasterBOL.
void printBOL(Db& db, const QList<qint64>& ids, const QString& masterList, bool Preview, int Copies, bool ShowInvoiceTotal)
{
    Busy busy;
    // Both values are read before the MasterBOL row is written.
    const double total = BOLInvoiceTotal(db, ids);
    const QString delivery = BOLDeliveryText(db, ids);
    // The combined bill is recorded under the last shipment id of the list, together with the list
    // text as given and the server's time.
    if (!masterList.isEmpty())
        db.exec(QStringLiteral("INSERT INTO MasterBOL (MasterBOL, BOLList, MasterBOLDate) VALUES (:n, :list, :at)"),
                {{":n", ids.last()}, {":list", masterList}, {":at", Clock::serverNow(db)}});
    ReportRun run;
    run.definition = QStringLiteral("crptBOLReport");
    run.header = CompanyHeader::None;
    // Without ShowInvoiceTotal, the total is neither set nor shown: its label and field are
    // suppressed.
    if (ShowInvoiceTotal)
        run.texts.push_back({"txtInvoiceTotal", Format(total, QStringLiteral("$#,##0.00"))});
    run.suppressed = {{"lblInvoiceTotal", !ShowInvoiceTotal}, {"txtInvoiceTotal", !ShowInvoiceTotal}};
    run.texts.push_back({"txtDelivery", delivery});
    // A single bill of lading leaves the master number and the list out.
    run.texts.push_back({"txtBOLNumber", masterList});
    run.texts.push_back({"txtShipmentList", masterList});
    // The master section shows only on a combined bill.
    run.suppressed.push_back({"MasterSection", masterList.isEmpty()});
    run.output = DocumentOutput(Preview, Copies);
    // The rows come from BOLRows over the same ids, through the Db that RunDocument passes in.
    RunDocument(db, run, [&](Db& d) { return BOLRows(d, ids); }, true);
}

} // namespace

double BOLInvoiceTotal(Db& db, const QList<qint64>& shipmentIds)
{
    const Dialect& d = db.dialect();
    return db.scalar(QStringLiteral("SELECT SUM(Total) FROM Invoice WHERE ") + d.inList(QStringLiteral("ShipmentID"), QStringLiteral(":ids")),
                     idsParam(shipmentIds))
        .toDouble();
}

QString BOLDeliveryText(Db& db, const QList<qint64>& shipmentIds)
{
    const Dialect& d = db.dialect();
    // Picks one row over all the shipments' lines: the delivery date row with the highest ID, with
    // lines that lack one coming last. COALESCE turns each missing field into an empty string.
    const std::optional<Row> r = db.one(
        QStringLiteral(
            "SELECT COALESCE(LoadDeliveryDates.DeliveryDate, '') AS DeliveryDate,"
            " COALESCE(LoadDeliveryDates.DeliveryTime, '') AS DeliveryTime, COALESCE(LoadDeliveryDates.RefNumber, '') AS RefNumber"
            " FROM Shipment LEFT JOIN Orders ON Shipment.OrderID = Orders.ID"
            " LEFT JOIN ShipmentItems ON Shipment.ID = ShipmentItems.ShipmentID"
            " LEFT JOIN OrderItems ON ShipmentItems.OrderID = OrderItems.OrderID AND ShipmentItems.Row = OrderItems.Row"
            " LEFT JOIN LoadItems ON OrderItems.OrderID = LoadItems.OrderID AND OrderItems.Row = LoadItems.OrderRow"
            " AND Shipment.LoadID = LoadItems.LoadID"
            " LEFT JOIN LoadDeliveryDates ON LoadItems.LoadID = LoadDeliveryDates.LoadID"
            " AND LoadItems.StopNumber = LoadDeliveryDates.StopNumber"
            " WHERE ")
            + d.inList(QStringLiteral("ShipmentItems.ShipmentID"), QStringLiteral(":ids"))
            + QStringLiteral(" ORDER BY LoadDeliveryDates.ID DESC NULLS LAST LIMIT 1"),
        idsParam(shipmentIds));
    // No shipment line matched the ids.
    if (!r)
        return {};
    const QString date = r->value(0).toString(), time = r->value(1).toString(), ref = r->value(2).toString();
    // Answers empty only when date, time and reference are all empty. Otherwise the three are
    // joined with single blanks, so an empty date with time "10:00" and reference "R1" gives
    // "Deliver  10:00 R1".
    if (date.isEmpty() && time.isEmpty() && ref.isEmpty())
        return {};
    return QStringLiteral("Deliver ") + date + QLatin1Char(' ') + time + QLatin1Char(' ') + ref;
}

// One row per shipment line of the given shipments, with the order, item, category, load and
// invoice fields beside it. Seats and cubes are multiplied by the quantity shipped, with a missing
// quantity or cube value counted as 0. Rows are ordered by order, category name and order row, and
// rows lacking any of these come first.
Table BOLRows(Db& db, const QList<qint64>& shipmentIds)
{
    return reports::ReportQuery(
               db,
               QStringLiteral(
                   "SELECT Shipment.ID, Shipment.ShipTo, Shipment.ShipToAddress1, Shipment.ShipToAddress2, Shipment.ShipToCity,"
                   " Shipment.ShipToState, Shipment.ShipToZip, Orders.ShipToPhone1, Shipment.BillTo, Shipment.BillToAddress1,"
                   " Shipment.BillToAddress2, Shipment.BillToCity, Shipment.BillToState, Shipment.BillToZip,"
                   " Location.Name AS Loc, Location.Address1 AS LocA1, Location.City AS LocCity, Location.State AS LocState,"
                   " Location.Zip AS LocZip, Shipment.ShipDate, Shipment.ShipMethod, Shipment.TrackNumber, Shipment.FOB,"
                   " Shipment.Memo, Orders.ID AS OrderID, Orders.OrderNumber, Orders.OrderDate, \"User\".Name AS SalesRep,"
                   " OrderItems.ItemID, OrderItems.ItemName, OrderItems.ItemDescription AS Description, OrderItems.Size1,"
                   " OrderItems.Size2, OrderItems.Color, OrderItems.Quantity AS QtyOrdered, ShipmentItems.Qty AS QtyShipped,"
                   " OrderItems.PriceEach, OrderItems.PriceExt, OrderItems.WeightEach, OrderItems.WeightExt, Orders.Freight,"
                   " ItemCategory.Name AS CategoryName, ItemCategory.Weight AS CatWeight, Orders.FreightBilling, Orders.FBName,"
                   " Orders.FBAddress1, Orders.FBAddress2, Orders.FBCity, Orders.FBState, Orders.FBZip, Invoice.Subtotal,"
                   " Shipment.TrailerNumber, Shipment.SealNumber, COALESCE(Shipment.TrailerWeight, 0) AS TrailerWeight,"
                   " Invoice.Total, COALESCE(Item.Seats2, Item.Seats) AS Seats,"
                   " COALESCE(Item.Seats2, Item.Seats) * COALESCE(ShipmentItems.Qty, 0) AS SeatsExt,"
                   " COALESCE(ItemDetail.Cubes, 0) AS Cubes, COALESCE(ItemDetail.Cubes, 0) * COALESCE(ShipmentItems.Qty, 0) AS CubesExt,"
                   " COALESCE(Loads.ShipMethod, '') AS LoadShipMethod")
                   + kShipmentLineJoins
                   + QStringLiteral(
                   " LEFT JOIN ItemDetail ON OrderItems.ItemID = ItemDetail.ItemID AND OrderItems.Size1ID = ItemDetail.Size1ID"
                   " AND OrderItems.Size2ID = ItemDetail.Size2ID AND OrderItems.ColorID = ItemDetail.ColorID"
                   " LEFT JOIN Customer ON Shipment.CustomerID = Customer.ID"
                   " LEFT JOIN Loads ON Shipment.LoadID = Loads.ID"))
        .where(db.dialect().inList(QStringLiteral("Shipment.ID"), QStringLiteral(":ids")), idsParam(shipmentIds))
        .tail(QStringLiteral("ORDER BY Orders.ID NULLS FIRST, ItemCategory.Name NULLS FIRST, OrderItems.Row NULLS FIRST"))
        .rows();
}

// The single id is converted by DocumentId; the empty master list leaves out the MasterBOL record
// and the master section.
void PrintBOL(Db& db, const QString& ShipmentID, bool Preview, int Copies, bool ShowInvoiceTotal)
{
    printBOL(db, {DocumentId(ShipmentID)}, {}, Preview, Copies, ShowInvoiceTotal);
}

void PrintMasterBOL(Db& db, const QString& ShipmentIDList, bool Preview, int Copies, bool ShowInvoiceTotal)
{
    // The list is read as numbers before anything runs: a stored list that
    // is not one is refused, never put into a statement.
    printBOL(db, DocumentIdList(ShipmentIDList), ShipmentIDList, Preview, Copies, ShowInvoiceTotal);
}

} // namespace oe::documents

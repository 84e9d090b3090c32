// Sales order and acknowledgement, back order and pick ticket.
#include "documents/BusinessDocuments.h"
#include "documents/DocumentRun.h"
#include "report/Runner.h"

namespace oe::documents {

using namespace report;
using reports::ReportRun;

namespace {

// The order and line columns the sales order and the back order share.
const char* const kOrderColumns =
    "SELECT Orders.ID, Orders.OrderNumber, Orders.OrderDate, Orders.RequestedShipDate, Orders.FOB, Orders.Status,"
    " Orders.Memo, Orders.ShipMethod, Orders.SalesType, Orders.BillTo, Orders.BillToAddress1, Orders.BillToAddress2,"
    " Orders.BillToCity, Orders.BillToState, Orders.BillToZip, Orders.BillToContact, Orders.BillToPhone1, Orders.ShipTo,"
    " Orders.ShipToAddress1, Orders.ShipToAddress2, Orders.ShipToCity, Orders.ShipToState, Orders.ShipToZip,"
    " Orders.ShipToContact, Orders.ShipToPhone1, Orders.Subtotal, Orders.Freight, Orders.Miscellaneous, Orders.Tax,"
    " Orders.Total, \"User\".Name AS Rep, Term.Name AS TermName, OrderItems.Row, OrderItems.ItemName,"
    " OrderItems.ItemDescription AS Description, OrderItems.Size1, OrderItems.Size2, OrderItems.Color,"
    " OrderItems.Quantity, OrderItems.Shipped, OrderItems.PriceEach, OrderItems.PriceExt, OrderItems.WeightEach,"
    " OrderItems.WeightExt, OrderItems.CubesEach, OrderItems.CubesExt, SODownPayment.Amount,"
    " Customer.TaxID AS CustomerTaxID, ItemCategory.Name AS CategoryName";

// The joins behind kOrderColumns are all LEFT JOINs. An order without lines still yields one row,
// with null line columns. Each SODownPayment row of the order repeats every line once more, so two
// payments and three lines give six rows.
const char* const kOrderJoins =
    " FROM Orders LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID"
    " LEFT JOIN \"User\" ON Orders.SalesRepID = \"User\".ID"
    " LEFT JOIN SODownPayment ON Orders.ID = SODownPayment.OrderID"
    " LEFT JOIN Term ON Orders.TermsID = Term.ID"
    " LEFT JOIN Customer ON Orders.CustomerID = Customer.ID"
    " LEFT JOIN Item ON OrderItems.ItemID = Item.ID"
    " LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID";

// Lines in their order; SODownPayment rows of one line in theirs.
const char* const kOrderTail = "ORDER BY OrderItems.Row, SODownPayment.ID";

} // namespace

// Reads the rows of one sales order: the shared order columns plus extra columns. Each extra is
// wrapped in COALESCE, so a missing value reads as 0 or an empty string rather than null.
Table SalesOrderRows(Db& db, const QString& orderId)
{
    // CatWeightExt multiplies the line quantity by its category weight, e.g. 3 × 40 gives 120, and
    // 0 when either is missing. ProductionHold comes from the customer's group when the customer's
    // CustomerGroupField name matches a CustomerGroupField row, and otherwise from the customer
    // itself. CustomerItemSKU relies on kCustomerSkuJoin, appended after the group join, to bring
    // in ItemBasePrice.
    return reports::ReportQuery(
               db, QString::fromLatin1(kOrderColumns)
                       + QStringLiteral(
                           ", COALESCE(OrderItems.SeatsEach, 0) AS SeatsEach, COALESCE(OrderItems.SeatsExt, 0) AS SeatsExt,"
                           " COALESCE(Orders.CCFee, 0) AS CCFee, COALESCE(Orders.MinOrderFee, 0) AS MinOrderFee,"
                           " COALESCE(OrderItems.Quantity, 0) * COALESCE(ItemCategory.Weight, 0) AS CatWeightExt,"
                           " COALESCE(OrderItems.FontNumber, '') AS AmpNote,"
                           " COALESCE(Customer.SurchargePercent, 0) AS SurchargePercent,"
                           " CASE WHEN CustomerGroupField.ID IS NOT NULL THEN COALESCE(CustomerGroupField.ProductionHold, 0)"
                           " ELSE COALESCE(Customer.ProductionHold, 0) END AS ProductionHold,"
                           " COALESCE(Orders.AppStatus, '') AS AppStatus,"
                           " COALESCE(Customer.MaterialSurchargePercent, 0) AS MaterialSurchargePercent,"
                           " COALESCE(Orders.EDIAckCode, '') AS EDIAckCode, COALESCE(ItemBasePrice.SKU, '') AS CustomerItemSKU")
                       + kOrderJoins
                       + QStringLiteral(" LEFT JOIN CustomerGroupField ON Customer.CustomerGroupField = CustomerGroupField.Name")
                       + kCustomerSkuJoin)
        .where(QStringLiteral("Orders.ID = :id"), {{":id", DocumentId(orderId)}})
        .tail(QString::fromLatin1(kOrderTail))
        .rows();
}

// Reads only the first row, because AppStatus and ProductionHold are order-level columns repeated
// on every line row.
bool SalesOrderOnHold(const Table& rows)
{
    // No rows, as for an unknown order id, counts as not on hold.
    if (rows.rowCount() == 0)
        return false;
    const QString status = rows.value(0, QStringLiteral("AppStatus")).toString();
    // The order is held when its app status is "Production Hold" in any letter case, or when the
    // ProductionHold flag from the customer or its group is non-zero.
    const bool held = status.compare(QLatin1String("Production Hold"), Qt::CaseInsensitive) == 0
        || rows.value(0, QStringLiteral("ProductionHold")).toDouble() != 0;
    // An "Approved" or "Ship Hold" status overrides the hold. ProductionHold 1 with status
    // "approved" returns false, while ProductionHold 1 with an empty status returns true.
    return held && status.compare(QLatin1String("Approved"), Qt::CaseInsensitive) != 0
        && status.compare(QLatin1String("Ship Hold"), Qt::CaseInsensitive) != 0;
}

// Prints one order as a sales order when Title is empty, or as an acknowledgement under the given
// title. Returns whatever RunDocument returns.
QString PrintSalesOrder(Db& db, const QString& OrderID, int Copies, bool Preview, const QString& Title, bool ExportPDF,
                        bool PromptPrinter, const QString& PDFFolder)
{
    // Stays alive for the whole function, so it spans both the query and the report run.
    Busy busy;
    // The rows are fetched once and serve both the hold check and, through the lambda below, the
    // report itself.
    const Table rows = SalesOrderRows(db, OrderID);
    ReportRun run;
    run.definition = QStringLiteral("crptSalesOrderReport");
    run.header = CompanyHeader::None;
    QString title = Title;
    // An empty Title selects the sales order layout: its own title text and footer, with the
    // deposit fields left visible.
    if (Title.isEmpty()) {
        title = QStringLiteral("SALES ORDER");
        run.texts = {{"txtFooter", CompanyText(Composition::SalesOrderFooter)}};
    } else {
        run.texts = {{"txtFooter", CompanyText(Composition::AcknowledgementFooter)}};
        // What only a sales order shows: the deposit taken and its note.
        run.suppressed = {{"txtDepositNote", true}, {"fldDeposit", true}};
    }
    // The company block texts are appended after the footer chosen above, and the title goes last.
    const reports::Texts company = CompanyBlockTexts();
    run.texts.insert(run.texts.end(), company.begin(), company.end());
    run.texts.push_back({"txtTitle", title});
    // Pushed after the branch because the else branch assigns run.suppressed and would wipe out an
    // earlier entry. The hold section is suppressed exactly when the order is not on hold.
    run.suppressed.push_back({"HoldSection", !SalesOrderOnHold(rows)});
    SetDocumentOutput(run, DocumentOutput(Preview, Copies, ExportPDF, PromptPrinter), PdfDocument::SalesOrder, OrderID, PDFFolder);
    // The lambda ignores its Db argument and returns the rows already read, so the query does not
    // run a second time. Capturing rows by reference is valid because RunDocument finishes before
    // this function returns.
    return RunDocument(db, run, [&](Db&) { return rows; });
}

// Back order rows: only the shared order columns and joins. Unlike SalesOrderRows, it has no extra
// columns and no customer group or SKU joins.
Table SalesOrderBORows(Db& db, const QString& orderId)
{
    return reports::ReportQuery(db, QString::fromLatin1(kOrderColumns) + kOrderJoins)
        .where(QStringLiteral("Orders.ID = :id"), {{":id", DocumentId(orderId)}})
        .tail(QString::fromLatin1(kOrderTail))
        .rows();
}

// Prints the back order: one copy, with the document-style company header. Unlike the sales order,
// its rows are read inside RunDocument's callback.
void PrintSalesOrderBO(Db& db, const QString& OrderID, bool Preview)
{
    ReportRun run;
    run.definition = QStringLiteral("crptSalesOrderBOReport");
    run.header = CompanyHeader::DocumentStyle;
    run.output = DocumentOutput(Preview, 1);
    RunDocument(db, run, [&](Db& d) { return SalesOrderBORows(d, OrderID); });
}

// Reads each order line with its bin location, giving one row per schedule item of that line,
// ordered by line and then by schedule item.
Table PickTicketRows(Db& db, const QString& orderId)
{
    const Dialect& d = db.dialect();
    const QString date = QStringLiteral("Schedule.ScheduleDate");
    // Casts an expression to TEXT so it can be concatenated with ||.
    auto text = [](const QString& e) { return QStringLiteral("CAST(%1 AS TEXT)").arg(e); };
    // Builds the schedule label from month/day/year, line name, line order and quantity. For
    // example, month 3, day 7, line order 4 and quantity 2 give "3/7/<year> - <line> - 4 (Qty:
    // 2)". Month and day are not zero-padded.
    const QString scheduled = text(d.month(date)) + " || '/' || " + text(d.day(date)) + " || '/' || " + text(d.year(date))
        + " || ' - ' || Lines.Name || ' - ' || " + text("ScheduleItems.LineOrder") + " || ' (Qty: ' || "
        + text("ScheduleItems.Qty") + " || ')'";
    // A line with no schedule item reads "Not Scheduled". ItemDetail must match on the item and
    // all three size and color ids, so a missing combination leaves BinLocation null.
    return reports::ReportQuery(
               db,
               QStringLiteral(
                   "SELECT Orders.ID, Orders.OrderNumber, Orders.OrderDate, Orders.RequestedShipDate, Orders.FOB, Orders.Status,"
                   " Orders.Memo, Orders.ShipMethod, Orders.SalesType, Orders.ImageBlob, Orders.ImageYScale, Orders.BillTo,"
                   " Orders.BillToAddress1, Orders.BillToAddress2, Orders.BillToCity, Orders.BillToState, Orders.BillToZip,"
                   " Orders.BillToContact, Orders.BillToPhone1, Orders.ShipTo, Orders.ShipToAddress1, Orders.ShipToAddress2,"
                   " Orders.ShipToCity, Orders.ShipToState, Orders.ShipToZip, Orders.ShipToContact, Orders.ShipToPhone1,"
                   " Orders.Subtotal, Orders.Freight, Orders.Miscellaneous, Orders.Tax, Orders.Total, \"User\".Name AS Rep,"
                   " Term.Name AS TermName, OrderItems.Row, OrderItems.ItemName, OrderItems.Size1, OrderItems.Size2,"
                   " OrderItems.Color, OrderItems.ItemDescription AS Description, OrderItems.Quantity,"
                   " COALESCE(OrderItems.Shipped, 0) AS Shipped, OrderItems.PriceEach, OrderItems.PriceExt,"
                   " OrderItems.WeightEach, OrderItems.WeightExt, OrderItems.CubesEach, OrderItems.CubesExt,"
                   " OrderItems.FontNumber, OrderItems.FontColor, OrderItems.FontLocation, ItemDetail.BinLocation,"
                   " ItemDetail.ItemID, ItemDetail.Size1ID, ItemDetail.Size2ID, ItemDetail.ColorID,"
                   " CASE WHEN ScheduleItems.ID IS NULL THEN 'Not Scheduled' ELSE %1 END AS ScheduleDate2, Orders.PlantTicket"
                   " FROM Orders LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID"
                   " LEFT JOIN \"User\" ON Orders.SalesRepID = \"User\".ID"
                   " LEFT JOIN Item ON OrderItems.ItemID = Item.ID"
                   " LEFT JOIN Term ON Orders.TermsID = Term.ID"
                   " LEFT JOIN ItemDetail ON OrderItems.ItemID = ItemDetail.ItemID AND OrderItems.Size1ID = ItemDetail.Size1ID"
                   " AND OrderItems.Size2ID = ItemDetail.Size2ID AND OrderItems.ColorID = ItemDetail.ColorID"
                   " LEFT JOIN ScheduleItems ON OrderItems.OrderID = ScheduleItems.OrderID AND OrderItems.Row = ScheduleItems.OrderRow"
                   " LEFT JOIN Schedule ON ScheduleItems.SchedID = Schedule.ID"
                   " LEFT JOIN Lines ON ScheduleItems.LineID = Lines.ID")
                   .arg(scheduled))
        .where(QStringLiteral("Orders.ID = :id"), {{":id", DocumentId(orderId)}})
        .tail(QStringLiteral("ORDER BY OrderItems.Row, ScheduleItems.ID"))
        .rows();
}

// Lists the warehouse locations of each SKU on the order, counting its unshipped, undeleted,
// scanned units per location. A SKU is a style plus body fabric, pillow fabric and misc ids. rk
// ranks locations by unit count, highest first, with ties broken by location name: 5 units at one
// location and 2 at another give rk 1 and rk 2. The "1 = 1" condition filters nothing; it only
// binds :id for the EXISTS inside the subquery.
Table WarehouseLocationRows(Db& db, const QString& orderId)
{
    // Only the SKUs of the order's lines: the ranks within a SKU are the
    // same as over all units in stock, without ranking every unit.
    return reports::ReportQuery(
               db, QStringLiteral(
                       "SELECT s.* FROM (SELECT p.StyleID, p.StyleName, p.BodyFabricID, p.BodyFabricName, p.PillowFabricID,"
                       " p.PillowFabricName, p.MiscID, p.MiscName, p.WarehouseLocation, COUNT(p.ID) AS total,"
                       " ROW_NUMBER() OVER (PARTITION BY p.StyleID, p.BodyFabricID, p.PillowFabricID, p.MiscID"
                       " ORDER BY COUNT(p.ID) DESC, p.WarehouseLocation) AS rk"
                       " FROM ItemSN p WHERE p.WarehouseLocation <> '' AND COALESCE(p.Shipped, 0) = 0"
                       " AND COALESCE(p.Deleted, 0) = 0 AND p.ScannedDate IS NOT NULL"
                       " AND EXISTS (SELECT 1 FROM OrderItems WHERE OrderItems.OrderID = :id AND OrderItems.ItemID = p.StyleID"
                       " AND OrderItems.Size1ID = p.BodyFabricID AND OrderItems.Size2ID = p.PillowFabricID"
                       " AND OrderItems.ColorID = p.MiscID)"
                       " GROUP BY p.StyleID, p.StyleName, p.BodyFabricID, p.BodyFabricName, p.PillowFabricID,"
                       " p.PillowFabricName, p.MiscID, p.MiscName, p.WarehouseLocation) s"))
        .where(QStringLiteral("1 = 1"), {{":id", DocumentId(orderId)}})
        .tail(QStringLiteral("ORDER BY s.StyleID, s.BodyFabricID, s.PillowFabricID, s.MiscID, s.rk"))
        .rows();
}

// Prints the pick ticket with a location subreport. The main rows and the subreport rows come from
// separate queries on the same OrderID, and PDF export is always off.
void PrintPickTicket(Db& db, const QString& OrderID, bool Preview, int Copies, bool PromptPrinter)
{
    ReportRun run;
    run.definition = QStringLiteral("crptPickTicketReport");
    run.header = CompanyHeader::DocumentStyle;
    run.subreport = QStringLiteral("LocationSubreport");
    // Captures OrderID by reference, which is valid because run is used only within this call.
    run.subreportRows = [&](Db& d) { return WarehouseLocationRows(d, OrderID); };
    run.output = DocumentOutput(Preview, Copies, false, PromptPrinter);
    RunDocument(db, run, [&](Db& d) { return PickTicketRows(d, OrderID); });
}

} // namespace oe::documents

// Invoice and packing slip: the two documents of a shipment.
#include "documents/BusinessDocuments.h"
#include "documents/DocumentRun.h"
#include "report/Runner.h"
#include "runtime/Format.h"

namespace oe::documents {

using namespace report;
using reports::ReportRun;


// Builds the invoice report rows: one row per shipment line of the invoice, with the invoice,
// shipment, order and customer columns repeated on each row. The payment sums are correlated
// subqueries, so they are totals per invoice and are not multiplied by the number of item rows the
// joins produce.
Table InvoiceRows(Db& db, const QString& invoiceId)
{
    const qint64 id = DocumentId(invoiceId);
    // Every join is a LEFT join, so an invoice without a shipment or items still gives one row,
    // with nulls in those columns. kCustomerSkuJoin is spliced in after the category join, and the
    // ItemBasePrice.SKU column relies on it. The BOL detail join also matches the shipment line's
    // row and passes over deleted details and deleted BOLs. For example, BOLID is 0 when no BOL
    // that is not deleted covers the line.
    return reports::ReportQuery(db, QStringLiteral(
        "SELECT Invoice.ID, Invoice.InvoiceDate, Invoice.DueDate, Invoice.Freight, Invoice.Miscellaneous, Invoice.Tax,"
        " Invoice.Subtotal, Invoice.Total, Invoice.TermsName, Invoice.MemoField,"
        " (SELECT SUM(Amount) FROM Payments WHERE Payments.InvoiceID = Invoice.ID) AS AmountPaid,"
        " (SELECT SUM(Adjustment) FROM Payments WHERE Payments.InvoiceID = Invoice.ID) AS AmountAdj,"
        " Shipment.FOB, Shipment.ShipTo, Shipment.ShipToAddress1, Shipment.ShipToAddress2, Shipment.ShipToCity,"
        " Shipment.ShipToState, Shipment.ShipToZip, Orders.ShipToPhone1, Orders.ShipToContact, Shipment.BillTo,"
        " Shipment.BillToAddress1, Shipment.BillToAddress2, Shipment.BillToCity, Shipment.BillToState, Shipment.BillToZip,"
        " Orders.BillToPhone1, Orders.BillToContact, Shipment.LocationID, Shipment.ShipDate, Shipment.ShipMethod,"
        " Shipment.TrackNumber, Orders.ID AS OrderID, Orders.OrderNumber, Orders.OrderDate, Orders.SalesType,"
        " \"User\".Name AS SalesRep, OrderItems.ItemName, OrderItems.Size1, OrderItems.Size2, OrderItems.Color,"
        " OrderItems.ItemDescription AS Description, OrderItems.Quantity AS QtyOrdered, OrderItems.Shipped AS TS,"
        " ShipmentItems.Qty AS QtyShipped, OrderItems.Row, OrderItems.PriceEach, OrderItems.PriceExt,"
        " OrderItems.WeightEach, OrderItems.WeightExt, OrderItems.CubesEach, OrderItems.CubesExt,"
        " Customer.TaxID AS CustomerTaxID, ItemCategory.Name AS CategoryName, COALESCE(Invoice.CCFee, 0) AS CCFee,"
        " COALESCE(Invoice.MinOrderFee, 0) AS MinOrderFee, COALESCE(OrderItems.FontNumber, '') AS AmpNote,"
        " Shipment.ID AS ShipmentID, COALESCE(Invoice.Surcharge, 0) AS Surcharge,"
        " COALESCE(Invoice.MaterialSurcharge, 0) AS MaterialSurcharge,"
        " COALESCE(Invoice.EDI_Invoice_Code, '') AS EDI_Invoice_Code, COALESCE(ItemBasePrice.SKU, '') AS CustomerItemSKU,"
        " COALESCE(Loads.ShipMethod, '') AS LoadShipMethod, COALESCE(BOL.ID, 0) AS BOLID"
        " FROM Invoice LEFT JOIN Shipment ON Invoice.ShipmentID = Shipment.ID"
        " LEFT JOIN Orders ON Invoice.OrderID = Orders.ID"
        " LEFT JOIN \"User\" ON Orders.SalesRepID = \"User\".ID"
        " LEFT JOIN ShipmentItems ON Invoice.ShipmentID = ShipmentItems.ShipmentID"
        " LEFT JOIN OrderItems ON ShipmentItems.OrderID = OrderItems.OrderID AND ShipmentItems.Row = OrderItems.Row"
        " LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID"
        " LEFT JOIN Item ON OrderItems.ItemID = Item.ID"
        " LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID")
        + kCustomerSkuJoin
        + QStringLiteral(
            " LEFT JOIN Loads ON Shipment.LoadID = Loads.ID"
            " LEFT JOIN BOLDetail ON Invoice.ShipmentID = BOLDetail.ShipmentID AND Invoice.OrderID = BOLDetail.OrderID"
            " AND COALESCE(BOLDetail.Deleted, 0) = 0 AND ShipmentItems.Row = BOLDetail.OrderRow"
            " LEFT JOIN BOL ON BOLDetail.BOLID = BOL.ID AND COALESCE(BOL.Deleted, 0) = 0"))
        .where(QStringLiteral("Invoice.ID = :id"), {{":id", id}})
        .tail(QStringLiteral("ORDER BY OrderItems.Row"))
        .rows();
}

QString InvoicePaymentsText(Db& db, const QString& invoiceId)
{
    QString text;
    for (const Row& r : db.all(QStringLiteral("SELECT Method, CheckNum, Amount FROM Payments WHERE InvoiceID = :id ORDER BY ID"),
                               {{":id", DocumentId(invoiceId)}})) {
        const QVariant amount = r.value(2);
        text += r.value(0).toString() + QLatin1Char(':') + r.value(1).toString() + QLatin1Char(' ')
            + (amount.isNull() ? QString() : Format(amount.toDouble(), QStringLiteral("$#,##0.00"))) + QStringLiteral("\r\n");
    }
    return text;
}

// Runs crptInvoiceReport with no company header; the footer, the one-line address and the payments
// come in as texts instead. The payment text is computed from db before the run starts.
QString PrintInvoice(Db& db, const QString& InvoiceID, bool Preview, int Copies, bool ExportPDF)
{
    ReportRun run;
    run.definition = QStringLiteral("crptInvoiceReport");
    run.header = CompanyHeader::None;
    run.texts = {{"txtFooter", CompanyText(Composition::InvoiceFooter)},
                 {"txtCompanyAddress", CompanyText(Composition::OneLineAddress)},
                 {"txtPayments", InvoicePaymentsText(db, InvoiceID)}};
    // Output, copies and PDF export are set here, keyed by the invoice ID. The rows come from a
    // lambda, so they are read with whatever Db the run passes to it.
    SetDocumentOutput(run, DocumentOutput(Preview, Copies, ExportPDF), PdfDocument::Invoice, InvoiceID);
    return RunDocument(db, run, [&](Db& d) { return InvoiceRows(d, InvoiceID); }, true);
}

// Rows of the packing slip, one per shipment line. The query starts from Shipment, so the order
// and customer come from the shipment's own ID columns. It has no invoice money or payment
// columns, but it adds the shipment memo, the category weight and the ItemDetail reorder point as
// CustomerSKU.
Table PackingSlipRows(Db& db, const QString& shipmentId)
{
    const qint64 id = DocumentId(shipmentId);
    // ItemDetail must match the item, both sizes and the color, or CustomerSKU falls back to empty
    // text; kCustomerSkuJoin supplies ItemBasePrice for CustomerItemSKU.
    return reports::ReportQuery(db, QStringLiteral(
        "SELECT Shipment.ID, Shipment.ShipTo, Shipment.ShipToAddress1, Shipment.ShipToAddress2, Shipment.ShipToCity,"
        " Shipment.ShipToState, Shipment.ShipToZip, Shipment.BillTo, Shipment.BillToAddress1, Shipment.BillToAddress2,"
        " Shipment.BillToCity, Shipment.BillToState, Shipment.BillToZip, Shipment.LocationID, Shipment.ShipDate,"
        " Shipment.ShipMethod, Shipment.TrackNumber, Shipment.FOB, Shipment.Memo, Orders.ID AS OrderID,"
        " Orders.OrderNumber, Orders.OrderDate, Orders.SalesType, \"User\".Name AS SalesRep, OrderItems.ItemName,"
        " OrderItems.Size1, OrderItems.Size2, OrderItems.Color, OrderItems.ItemDescription AS Description,"
        " OrderItems.Quantity AS QtyOrdered, OrderItems.Shipped AS TS, ShipmentItems.Qty AS QtyShipped,"
        " OrderItems.PriceEach, OrderItems.PriceExt, OrderItems.WeightEach, OrderItems.WeightExt, OrderItems.CubesEach,"
        " OrderItems.CubesExt, Customer.TaxID AS CustomerTaxID, Orders.BillToPhone1, Orders.BillToContact,"
        " ItemCategory.Name AS CategoryName, ItemCategory.Weight AS CatWeight, COALESCE(OrderItems.FontNumber, '') AS AmpNote,"
        " COALESCE(ItemDetail.ReorderPoint, '') AS CustomerSKU, Orders.ShipToPhone1, Orders.ShipToContact,"
        " COALESCE(ItemBasePrice.SKU, '') AS CustomerItemSKU, COALESCE(Loads.ShipMethod, '') AS LoadShipMethod"
        " FROM Shipment LEFT JOIN Orders ON Shipment.OrderID = Orders.ID"
        " LEFT JOIN \"User\" ON Orders.SalesRepID = \"User\".ID"
        " LEFT JOIN ShipmentItems ON Shipment.ID = ShipmentItems.ShipmentID"
        " LEFT JOIN OrderItems ON ShipmentItems.OrderID = OrderItems.OrderID AND ShipmentItems.Row = OrderItems.Row"
        " LEFT JOIN Customer ON Shipment.CustomerID = Customer.ID"
        " LEFT JOIN Item ON OrderItems.ItemID = Item.ID"
        " LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"
        " LEFT JOIN ItemDetail ON OrderItems.ItemID = ItemDetail.ItemID AND OrderItems.Size1ID = ItemDetail.Size1ID"
        " AND OrderItems.Size2ID = ItemDetail.Size2ID AND OrderItems.ColorID = ItemDetail.ColorID")
        + kCustomerSkuJoin
        + QStringLiteral(" LEFT JOIN Loads ON Shipment.LoadID = Loads.ID"))
        .where(QStringLiteral("Shipment.ID = :id"), {{":id", id}})
        .tail(QStringLiteral("ORDER BY OrderItems.Row"))
        .rows();
}

// Packing slip counterpart of PrintInvoice, with no payment text.
QString PrintPackingSlip(Db& db, const QString& ShipmentID, bool Preview, int Copies, bool ExportPDF)
{
    ReportRun run;
    run.definition = QStringLiteral("crptPackingSlipReport");
    run.header = CompanyHeader::None;
    run.texts = {{"txtFooter", CompanyText(Composition::PackingSlipFooter)}};
    const reports::Texts company = CompanyBlockTexts();
    // The company block texts are appended after the footer entry, not put in its place.
    run.texts.insert(run.texts.end(), company.begin(), company.end());
    SetDocumentOutput(run, DocumentOutput(Preview, Copies, ExportPDF), PdfDocument::PackingSlip, ShipmentID);
    return RunDocument(db, run, [&](Db& d) { return PackingSlipRows(d, ShipmentID); }, true);
}

} // namespace oe::documents

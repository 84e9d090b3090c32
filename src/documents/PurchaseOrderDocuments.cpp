// The purchase-order documents: the purchase order, one receipt of goods
// and the receipt history. Each checks "Purchase Order Report" itself.
#include "documents/BusinessDocuments.h"
#include "documents/DocumentRun.h"
#include "report/Runner.h"

namespace oe::documents {

using namespace report;
using reports::ReportRun;

namespace {

// Every document in this file runs under this permission, which documentRun sets.
const char* const kPermission = "Purchase Order Report";

// The fields a redacted copy and a barcode copy leave out: the prices.
const char* const kRedacted[] = {"fldPriceEach", "fldPriceExt", "fldSubtotal", "fldFreight", "fldMisc", "fldTotal"};

// Shared by the single receipt and the receipt history, which each add their own WHERE and ORDER
// BY. The joins are LEFT, so receipt rows stay even without a matching order or vendor.
const char* const kReceiptColumns =
    "SELECT PurchaseOrderReceiptHistory.POID, Vendor.Name AS VendorName, Vendor.Address1, Vendor.Address2, Vendor.City,"
    " Vendor.State, Vendor.Zip, Vendor.Country, Vendor.Phone1, Vendor.Fax, Vendor.Email, Vendor.Website,"
    " PurchaseOrder.PODate, PurchaseOrder.TrackNumber, PurchaseOrder.ShipDate, PurchaseOrder.ETA, PurchaseOrder.Status,"
    " PurchaseOrder.Memo, PurchaseOrderReceiptHistory.ReceiptDate, PurchaseOrderReceiptHistory.PODateCount,"
    " PurchaseOrderReceiptHistory.Row, PurchaseOrderReceiptHistory.ItemName, PurchaseOrderReceiptHistory.VendorPartNumber,"
    " PurchaseOrderReceiptHistory.Received, PurchaseOrderReceiptHistory.PriceEach, PurchaseOrderReceiptHistory.PriceExt"
    " FROM PurchaseOrderReceiptHistory LEFT JOIN PurchaseOrder ON PurchaseOrderReceiptHistory.POID = PurchaseOrder.ID"
    " LEFT JOIN Vendor ON PurchaseOrder.VendorID = Vendor.ID";

// Fills in what all three documents share: the definition name, the permission, and the output
// built from the preview flag and copy count. Callers then add the header, texts and suppressions.
ReportRun documentRun(const char* definition, bool Preview, int copies)
{
    ReportRun run;
    run.definition = QString::fromLatin1(definition);
    run.permission = QString::fromLatin1(kPermission);
    run.output = DocumentOutput(Preview, copies);
    return run;
}

} // namespace

Table PurchaseOrderRows(Db& db, const QString& poId)
{
    // Items are LEFT JOINed, so an order with no items still gives one row with null item columns,
    // which NULLS FIRST puts at the top. Plant columns fall back to empty text when the order has
    // no plant.
    return reports::ReportQuery(
               db, QStringLiteral(
                       "SELECT PurchaseOrder.ID AS POID, Vendor.Name AS VendorName, Vendor.Address1, Vendor.Address2, Vendor.City,"
                       " Vendor.State, Vendor.Zip, Vendor.Country, Vendor.Phone1, Vendor.Fax, Vendor.Email, Vendor.Website,"
                       " PurchaseOrder.PODate, PurchaseOrder.TrackNumber, PurchaseOrder.ShipDate, PurchaseOrder.ETA,"
                       " PurchaseOrder.Subtotal, PurchaseOrder.Freight, PurchaseOrder.Misc, PurchaseOrder.Total,"
                       " PurchaseOrder.Status, PurchaseOrder.Memo, PurchaseOrderItems.Row, PurchaseOrderItems.ItemName,"
                       " PurchaseOrderItems.VendorPartNumber, PurchaseOrderItems.Quantity, PurchaseOrderItems.Received,"
                       " PurchaseOrderItems.PriceEach, PurchaseOrderItems.PriceExt, PurchaseOrderItems.ID AS POIID,"
                       " COALESCE(Plants.Name, '') AS PlantNumber, COALESCE(PurchaseOrder.Schedule, '') AS Schedule,"
                       " COALESCE(Plants.Address1, '') AS ShipTo1, COALESCE(Plants.Address2, '') AS ShipTo2,"
                       " COALESCE(Plants.Address3, '') AS ShipTo3, COALESCE(Plants.Address4, '') AS ShipTo4"
                       " FROM PurchaseOrder LEFT JOIN Vendor ON PurchaseOrder.VendorID = Vendor.ID"
                       " LEFT JOIN PurchaseOrderItems ON PurchaseOrder.ID = PurchaseOrderItems.POID"
                       " LEFT JOIN Plants ON PurchaseOrder.PlantID = Plants.ID"))
        .where(QStringLiteral("PurchaseOrder.ID = :id"), {{":id", DocumentId(poId)}})
        .tail(QStringLiteral("ORDER BY PurchaseOrderItems.Row NULLS FIRST"))
        .rows();
}

void PrintPurchaseOrder(Db& db, const QString& POID, int Copies, bool Preview, bool Redacted, bool BarcodeCopy)
{
    ReportRun run = documentRun("crptPurchaseOrderReport", Preview, Copies);
    run.header = CompanyHeader::DocumentStyle;
    // A redacted copy and a barcode copy both hide every price field listed in kRedacted.
    if (Redacted || BarcodeCopy)
        for (const char* e : kRedacted)
            run.suppressed.push_back({QString::fromLatin1(e), true});
    // The barcode section is hidden except on a barcode copy, so that copy shows the barcode
    // without any prices.
    run.suppressed.push_back({"BarcodeSection", !BarcodeCopy});
    // The rows are read on the Db that RunDocument passes to the callback.
    RunDocument(db, run, [&](Db& d) { return PurchaseOrderRows(d, POID); });
}

Table POReceiptRows(Db& db, const QString& poId, const QString& receiptDate, int poDateCount)
{
    // One receipt is picked out by the PO, the receipt date and PODateCount together, and its rows
    // are listed in line order.
    return reports::ReportQuery(db, QString::fromLatin1(kReceiptColumns))
        .where(QStringLiteral("PurchaseOrderReceiptHistory.POID = :id AND PurchaseOrderReceiptHistory.ReceiptDate = :d"
                              " AND PurchaseOrderReceiptHistory.PODateCount = :n"),
               {{":id", DocumentId(poId)}, {":d", reports::DateArg(receiptDate)}, {":n", poDateCount}})
        .tail(QStringLiteral("ORDER BY PurchaseOrderReceiptHistory.Row"))
        .rows();
}

void PrintPOReceipt(Db& db, const QString& POID, const QString& ReceiptDate, int PODateCount, bool Preview)
{
    // A receipt always prints one copy, whatever the caller wants.
    ReportRun run = documentRun("crptPurchaseOrderReceiptReport", Preview, 1);
    run.header = CompanyHeader::DocumentStyle;
    // The second address block: where the goods were received.
    run.texts = {{"txtShipName", CompanyText(Composition::Name)},
                 {"txtShipStreet", CompanyText(Composition::SecondStreet)},
                 {"txtShipCity", CompanyText(Composition::CityLine)}};
    RunDocument(db, run, [&](Db& d) { return POReceiptRows(d, POID, ReceiptDate, PODateCount); });
}

Table POReceiptHistoryRows(Db& db, const QString& dateFrom, const QString& dateTo, const QString& vendorId)
{
    // BETWEEN includes both end dates, and .id narrows the rows by vendorId on
    // PurchaseOrder.VendorID. Rows are sorted by date, then order, then line.
    return reports::ReportQuery(db, QString::fromLatin1(kReceiptColumns))
        .where(QStringLiteral("PurchaseOrderReceiptHistory.ReceiptDate BETWEEN :from AND :to"),
               {{":from", reports::DateArg(dateFrom)}, {":to", reports::DateArg(dateTo)}})
        .id(vendorId, QStringLiteral("PurchaseOrder.VendorID"))
        .tail(QStringLiteral("ORDER BY PurchaseOrderReceiptHistory.ReceiptDate, PurchaseOrderReceiptHistory.POID,"
                             " PurchaseOrderReceiptHistory.Row"))
        .rows();
}

void PrintPOReceiptHistory(Db& db, const QString& DateFrom, const QString& DateTo, const QString& VendorID, bool Preview)
{
    ReportRun run = documentRun("crptPOReceiptHistoryReport", Preview, 1);
    // The history uses the three-line company header rather than the document style used by the
    // other two documents.
    run.header = CompanyHeader::ThreeLine;
    RunDocument(db, run, [&](Db& d) { return POReceiptHistoryRows(d, DateFrom, DateTo, VendorID); });
}

} // namespace oe::documents

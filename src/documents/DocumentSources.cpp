// The rows of every report of this folder, for the definitions check: the
// same functions the procedures read them with, with arguments that give
// every column.
#include "documents/ReportSources.h"

#include "documents/BusinessDocuments.h"
#include "documents/LabelReports.h"
#include "reports/ReportFrame.h"

namespace oe::documents {

void RegisterDocumentsReportSources()
{
    using reports::RegisterSource;
    // One fixed date serves every date argument, so each range below runs from that day to itself.
    const QString day = QStringLiteral("1/1/2000");
    // Each source calls the same rows function its procedure calls, here with the ID text "0", so
    // the query checked is the query that runs.
    RegisterSource("crptInvoiceReport", [](Db& db) { return InvoiceRows(db, "0"); });
    RegisterSource("crptPackingSlipReport", [](Db& db) { return PackingSlipRows(db, "0"); });
    RegisterSource("crptSalesOrderReport", [](Db& db) { return SalesOrderRows(db, "0"); });
    RegisterSource("crptSalesOrderBOReport", [](Db& db) { return SalesOrderBORows(db, "0"); });
    // A report read through two rows functions, as here and for the loaded-on-yard report,
    // registers the second as a second callback.
    RegisterSource("crptPickTicketReport", [](Db& db) { return PickTicketRows(db, "0"); },
                   [](Db& db) { return WarehouseLocationRows(db, "0"); });
    RegisterSource("crptBOLReport", [](Db& db) { return BOLRows(db, {0}); });
    RegisterSource("crptPurchaseOrderReport", [](Db& db) { return PurchaseOrderRows(db, "0"); });
    RegisterSource("crptPurchaseOrderReceiptReport", [day](Db& db) { return POReceiptRows(db, "0", day, 1); });
    RegisterSource("crptPOReceiptHistoryReport", [day](Db& db) { return POReceiptHistoryRows(db, day, day, {}); });
    // The customer name argument is the text "**All Customers**", passed as it stands to
    // CustomerStatementRows.
    RegisterSource("crptCustomerStatements", [](Db& db) { return CustomerStatementRows(db, "**All Customers**"); });
    RegisterSource("crptOpenInvoices", [day](Db& db) { return OpenInvoicesRows(db, day); });
    RegisterSource("crptXPOShipmentReport", [](Db& db) { return XPOManifestRows(db, "0"); });
    RegisterSource("crptShipmentPlanningReport", [day](Db& db) { return ShipmentPlanningRows(db, day, day); });
    RegisterSource("crptShipLoadUnshippedLoadsReport", [day](Db& db) { return UnshippedLoadsRows(db, day, day, false); });
    // The status list goes over as SQL text already quoted, holding the one status 'Open'.
    RegisterSource("crptShipLoadUnscheduledOrdersReport",
                   [day](Db& db) { return UnscheduledOrdersRows(db, day, day, "'Open'", false); });
    RegisterSource("crptLoadedOnYardReport", [](Db& db) { return LoadedOnYardRows(db); },
                   [](Db& db) { return LoadedOnYardScannerRows(db); });
    RegisterSource("crptShipmentDaysReport", [day](Db& db) { return ShipmentDaysRows(db, {}, day, day); });
    RegisterSource("crptShipScanDataReport", [](Db& db) { return ShipScanDataRows(db, "0"); });
    // The label reports register their sources through their own function, after the ones of this
    // file.
    RegisterLabelReportSources();
}

} // namespace oe::documents

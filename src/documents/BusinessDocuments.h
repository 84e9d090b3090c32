#pragma once
// The business documents: invoice and packing slip, sales order and
// acknowledgement, back order, pick ticket, bills of lading, the
// purchase-order documents, statements and open invoices, and the
// shipping reports (XPO manifest, planning, follow-up).
//
// Each procedure has a rows function, the only place its query lives: the
// procedure reads its rows through it, and so does the definitions check.
// IDs arrive as text, as the screens pass them; a text that is no number is
// a failure, never SQL. Dates arrive as month/day/year texts and are bound.
#include "db/Database.h"
#include "report/Report.h"

#include <QList>
#include <QString>

namespace oe::documents {

using report::Table;

// The ID an argument holds; the empty text or one that is no whole number
// is a failure.
qint64 DocumentId(const QString& arg);
// The IDs of "101,102,105"; an empty list, an empty piece or a piece that is
// no number is a failure.
QList<qint64> DocumentIdList(const QString& arg);

// Invoice and packing slip.
Table InvoiceRows(Db& db, const QString& invoiceId);
// One line per payment of the invoice: method, ":", check number, " ", the
// amount as "$#,##0.00", CR LF.
QString InvoicePaymentsText(Db& db, const QString& invoiceId);
QString PrintInvoice(Db& db, const QString& InvoiceID, bool Preview, int Copies, bool ExportPDF);
Table PackingSlipRows(Db& db, const QString& shipmentId);
QString PrintPackingSlip(Db& db, const QString& ShipmentID, bool Preview, int Copies, bool ExportPDF);

// Sales order, acknowledgement, back order and pick ticket.
Table SalesOrderRows(Db& db, const QString& orderId);
// The hold marker's rule, read from the first row.
bool SalesOrderOnHold(const Table& rows);
QString PrintSalesOrder(Db& db, const QString& OrderID, int Copies, bool Preview, const QString& Title, bool ExportPDF,
                        bool PromptPrinter, const QString& PDFFolder);
Table SalesOrderBORows(Db& db, const QString& orderId);
void PrintSalesOrderBO(Db& db, const QString& OrderID, bool Preview);
Table PickTicketRows(Db& db, const QString& orderId);
// The warehouse locations holding finished units of the order's SKUs,
// ranked within each SKU by the units they hold.
Table WarehouseLocationRows(Db& db, const QString& orderId);
void PrintPickTicket(Db& db, const QString& OrderID, bool Preview, int Copies, bool PromptPrinter);

// Bills of lading.
Table BOLRows(Db& db, const QList<qint64>& shipmentIds);
double BOLInvoiceTotal(Db& db, const QList<qint64>& shipmentIds);
// "Deliver date time reference" from the newest delivery appointment of
// the shipments' load stops; empty when there is none.
QString BOLDeliveryText(Db& db, const QList<qint64>& shipmentIds);
void PrintBOL(Db& db, const QString& ShipmentID, bool Preview, int Copies, bool ShowInvoiceTotal);
void PrintMasterBOL(Db& db, const QString& ShipmentIDList, bool Preview, int Copies, bool ShowInvoiceTotal);

// Document queues, worked by the outside automation server.
void QueueDocEmail(Db& db, const QString& DocType, const QString& DocID, const QString& EmailAddress);
void QueueDocExport(Db& db, const QString& DocType, const QString& DocID, const QString& EmailAddress);
// The print selection window's rows ("Pick Ticket", "Order", "Ack").
void QueueDocPrint(Db& db, const QString& DocType, const QString& DocID);

// Purchase-order documents; each checks "Purchase Order Report" itself.
Table PurchaseOrderRows(Db& db, const QString& poId);
void PrintPurchaseOrder(Db& db, const QString& POID, int Copies, bool Preview, bool Redacted, bool BarcodeCopy);
Table POReceiptRows(Db& db, const QString& poId, const QString& receiptDate, int poDateCount);
void PrintPOReceipt(Db& db, const QString& POID, const QString& ReceiptDate, int PODateCount, bool Preview);
Table POReceiptHistoryRows(Db& db, const QString& dateFrom, const QString& dateTo, const QString& vendorId);
void PrintPOReceiptHistory(Db& db, const QString& DateFrom, const QString& DateTo, const QString& VendorID, bool Preview);

// Customer statements and open invoices.
// Fills this connection's statement work tables for the period.
void FillCustomerStatement(Db& db, const QString& dateFrom, const QString& dateTo);
Table CustomerStatementRows(Db& db, const QString& customerName);
void ShowCustomerStatementsReport(Db& db, const QString& CustomerName, const QString& DateFrom, const QString& DateTo,
                                  bool PrintZeroBalance);
Table OpenInvoicesRows(Db& db, const QString& asOfDate);
void ShowOpenInvoicesReport(Db& db, const QString& AsOfDate);

// Shipping reports.
// The shipper name on every XPO manifest.
extern const char* const kXPOOriginCompany;
Table XPOManifestRows(Db& db, const QString& shipmentId);
void ShowXPOShipmentReport(Db& db, const QString& ShipmentID);
Table ShipmentPlanningRows(Db& db, const QString& dateFrom, const QString& dateTo);
void ShowShipmentPlanningReport(Db& db, const QString& DateFrom, const QString& DateTo, bool unused = true);
Table UnshippedLoadsRows(Db& db, const QString& dateFrom, const QString& dateTo, bool customerService);
void ShowShipLoadUnshippedLoadsReport(Db& db, const QString& DateFrom, const QString& DateTo, bool CustomerService,
                                      bool Preview);
Table UnscheduledOrdersRows(Db& db, const QString& dateFrom, const QString& dateTo, const QString& statusList,
                            bool customerService);
void ShowShipLoadUnscheduledOrdersReport(Db& db, const QString& DateFrom, const QString& DateTo,
                                         const QString& StatusList, bool CustomerService, bool Preview);
Table LoadedOnYardRows(Db& db);
Table LoadedOnYardScannerRows(Db& db);
void ShowLoadedOnYardReport(Db& db);
Table ShipmentDaysRows(Db& db, const QString& customerId, const QString& dateFrom, const QString& dateTo);
void ShowShipmentDaysReport(Db& db, const QString& CustomerID, const QString& DateFrom, const QString& DateTo);
Table ShipScanDataRows(Db& db, const QString& orderId);
void ShowShipScanDataReport(Db& db, const QString& OrderID);

} // namespace oe::documents

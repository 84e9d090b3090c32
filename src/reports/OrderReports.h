#pragma once
// The order print-outs of the navigators (sales orders, purchase orders,
// shipments, the open lines of one SKU) and the open-order reports. Each
// procedure previews; none checks a permission of its own.
#include "reports/ReportFrame.h"

namespace oe::reports {

// The filters of the sales order navigator as its print buttons pass them.
// IDs are texts (empty: no filter); the status list is quoted texts joined
// by commas ('Open','Partially Shipped'); the dates are month/day/year and
// count only when OrderDate is 1.
struct OrderNavArgs {
    QString CustomerID;
    QString OrderNumber;
    QString StatusList;
    QString ShipState;
    int OrderDate = 0;
    QString FromDate, ToDate;
    QString SalesRepID;
    QString LocationID;
    bool HideCS = false;
    bool OnlyCS = false;
    QString AppStatus;
    bool OnlyCIT = false;
    QString CustomerGroup;
    QString OrderID;
};

// The fifteen arguments of the long, long-export and export print-outs, in
// their order; and the sixteen of the short one (its eleventh is the order
// ID, the thirteenth the rep copy).
OrderNavArgs OrderNavArgsOf(const QVariantList& a);
OrderNavArgs OrderNavShortArgsOf(const QVariantList& a, bool* repCopy);

// One row per order line (an order without lines once), with the line's
// latest schedule as "m/d/yyyy - line - line order" or "Not Scheduled".
Table SalesOrderNavRows(Db& db, const OrderNavArgs& f);
// The same with the order's ID and memo again and the schedule date as
// SchedMin and SchedMax.
Table SalesOrderNavExportRows(Db& db, const OrderNavArgs& f);
// One row per order: pieces, schedule span, seats and the total with the
// customer's surcharges.
Table SalesOrderNavShortRows(Db& db, const OrderNavArgs& f);

void ShowSalesOrderNavReport(Db& db, const OrderNavArgs& f);
void ShowSalesOrderNavLongExportReport(Db& db, const OrderNavArgs& f);
void ShowSalesOrderNavExportReport(Db& db, const OrderNavArgs& f);
// The rep copy leaves out the texts named in RepCopyHidden.
void ShowSalesOrderNavShortReport(Db& db, const OrderNavArgs& f, bool repCopy);
extern const char* const RepCopyHidden[2];

// The purchase-order navigator's filters: vendor ID, PO number (the ID),
// status, the PO-date switch with its range and the receipt-date switch
// with its range, which is applied to the purchase order's ShipDate.
Table PurchaseOrderNavRows(Db& db, const QString& vendorId, const QString& poNumber, const QString& status, int poDate,
                           const QString& poFrom, const QString& poTo, int shipDate, const QString& shipFrom,
                           const QString& shipTo);
void ShowPurchaseOrderNavReport(Db& db, const QString& vendorId, const QString& poNumber, const QString& status, int poDate,
                                const QString& poFrom, const QString& poTo, int shipDate, const QString& shipFrom,
                                const QString& shipTo);

// The shipment navigator's filters: the order's customer, part of the order
// number, the ship-date switch and range, part of the tracking number, and
// only customer-service orders. The order's ID is the column OrderID.
Table ShipmentNavRows(Db& db, const QString& customerId, const QString& orderNumber, int shipDate, const QString& from,
                      const QString& to, const QString& trackNumber, bool onlyCS);
void ShowShipmentNavReport(Db& db, const QString& customerId, const QString& orderNumber, int shipDate, const QString& from,
                           const QString& to, const QString& trackNumber, bool onlyCS);

// The open lines (ordered less shipped not 0; a null shipped counts as 0) of
// one SKU on orders neither void nor closed.
Table ItemNavSORows(Db& db, qint64 styleId, qint64 bodyId, qint64 pillowId, qint64 miscId);
void ShowItemNavSOReport(Db& db, qint64 styleId, qint64 bodyId, qint64 pillowId, qint64 miscId, const QString& styleCaption);

// The lines of orders in the listed statuses, one row per schedule item,
// of customer-service orders only or of the others; without
// showFullyShipped only lines whose shipped quantity differs from the
// ordered one; with onlyFullyRun only orders every line of which is run.
Table BackOrdersRows(Db& db, const QString& statusList, bool customerService, bool showFullyShipped, bool onlyFullyRun);
void ShowBackOrdersReport(Db& db, const QString& statusList, bool customerService, bool showFullyShipped, bool onlyFullyRun);

// The unshipped lines of the open orders of an order-date range; the
// customer-entered range counts only when both its dates are given.
Table OpenOrdersByDetailRows(Db& db, const QString& from, const QString& to, const QString& enteredFrom,
                             const QString& enteredTo, bool hideCS);
void ShowOpenOrdersByDetailReport(Db& db, const QString& from, const QString& to, const QString& enteredFrom,
                                  const QString& enteredTo, bool hideCS);

// The filters and captions the three order-lines-by-style reports share.
// An ID equal to its sentinel ("**All Items**", "**All Customers**",
// "**All Sales Reps**", "**All Locations**") filters nothing.
struct StyleReportArgs {
    QString ItemID, ItemCaption;
    QString CustomerID, CustomerCaption;
    QString SalesRepID, RepCaption;
    QString LocationID;
    bool ShowCustomerDetails = false;
};
StyleReportArgs StyleReportArgsOf(const QVariantList& a);
// The sections the customer-details switch shows or hides.
extern const char* const StyleReportDetails[3];

enum class StyleLines { Open, OpenInRange, ByOrderDate, ByShipDate };
// The order lines grouped by SKU text and customer: open lines (ordered
// less shipped not 0, a null shipped as 0) of orders neither void nor
// closed, optionally of an order-date range; or every line of the non-void
// orders of an order-date range or with a shipment in the range.
Table OrderLinesByStyleRows(Db& db, const StyleReportArgs& f, StyleLines which, const QString& dateFrom = {},
                            const QString& dateTo = {});
void ShowOpenItemByStyleReport(Db& db, const StyleReportArgs& f);
void ShowOpenOrdersByCollectionReport(Db& db, const StyleReportArgs& f, const QString& dateFrom, const QString& dateTo);
void ShowAllItemByStyleReport(Db& db, const StyleReportArgs& f, const QString& dateFrom, const QString& dateTo, bool byShipDate);

// The lines shipped on the invoices of a range, with what each invoice was
// paid by payments entered in the same range (whole days).
Table SalesByStyleFabricCustomerRows(Db& db, const QString& customerId, const QString& locationId, const QString& dateFrom,
                                     const QString& dateTo);
void ShowSalesByStyleFabricCustomerReport(Db& db, const QString& customerId, const QString& locationId,
                                          const QString& locationCaption, const QString& dateFrom, const QString& dateTo);

// The AmpTab order history of an order-date range (whole days): one HEADER
// record per order then one LINE-ITEM record per line, all text, written
// into the connection's own tmpOrderHistoryAmpTab (emptied first) in one
// transaction, then shown. Void and customer-service orders are left out.
void FillOrderHistoryAmpTab(Db& db, const QString& dateFrom, const QString& dateTo);
Table OrderHistoryAmpTabRows(Db& db);
void ShowOrderHistoryAmpTabReport(Db& db, const QString& dateFrom, const QString& dateTo);

// The sources of these reports and of the sales reports by item.
void RegisterOrderReportSources();

} // namespace oe::reports

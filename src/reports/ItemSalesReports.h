#pragma once
// The sales reports by invoice line and by item. Each previews; none checks
// a permission of its own (their dialogs do).
#include "reports/ReportFrame.h"

namespace oe::reports {

// Every line of every order invoiced in the range (whole days), with the
// quantity, extension and ship-to of the invoice's shipment where that
// shipment carried the line; without customer-service orders when hideCS.
Table SalesDetailRows(Db& db, const QString& dateFrom, const QString& dateTo, bool hideCS);
// No text is set on the report: no company lines, no captions.
void ShowSalesDetailReport(Db& db, const QString& dateFrom, const QString& dateTo, bool hideCS);

// The lines an invoice's own shipment carried with a quantity other than 0,
// of invoices dated in the range (whole days), by style; empty IDs filter
// nothing; excludeCS leaves out customer-service orders whole.
Table SalesByItemRows(Db& db, const QString& itemId, const QString& locationId, const QString& dateFrom,
                      const QString& dateTo, bool excludeCS);
void ShowSalesByItemReport(Db& db, const QString& itemId, const QString& locationId, const QString& dateFrom,
                           const QString& dateTo, bool excludeCS);
// The same lines by style and fabric combination, with the category (a
// filter on the shipped style's category) and seats; excludeHeld leaves out
// held shipments. The category name is not read.
Table SalesByItemOnlyRows(Db& db, const QString& itemId, const QString& locationId, const QString& categoryId,
                          const QString& dateFrom, const QString& dateTo, bool excludeCS, bool excludeHeld);
void ShowSalesByItemOnlyReport(Db& db, const QString& itemId, const QString& locationId, const QString& categoryId,
                               const QString& categoryName, const QString& dateFrom, const QString& dateTo, bool showDetails,
                               bool excludeCS, bool excludeHeld);
// The detail sections "Show Details" switches.
extern const char* const SalesByItemOnlyDetails[3];

// Pieces and dollars per week of the year (Sunday-first weeks, week 1 holds
// 1 January) over a calendar year or the fiscal year from 1 July of `year`
// to 30 June of the next; customer-service orders are always left out, and
// so are void orders and orders dated on a Sunday. A group of "**All
// Groups**" filters nothing. A year that is not a number is a failure.
Table SalesByWeekRows(Db& db, const QString& year, const QString& customerGroup, bool fiscalYear);
Table OrdersByWeekRows(Db& db, const QString& year, const QString& customerGroup, bool fiscalYear);
void ShowSalesByWeekReport(Db& db, const QString& year, const QString& customerGroup, bool fiscalYear);
void ShowOrdersByWeekReport(Db& db, const QString& year, const QString& customerGroup, bool fiscalYear);
// The first and last day of a calendar or fiscal year.
std::pair<QDate, QDate> ReportYear(const QString& year, bool fiscalYear);

// Orders whose requested ship date lies in the range (whole days), one row
// per order or, for the detail, per order line; openOnly -1 keeps only
// open and partially shipped orders.
Table SalesOrderSummaryRows(Db& db, int openOnly, const QString& dateFrom, const QString& dateTo, bool detail);
void ShowSalesOrderSummaryReport(Db& db, int openOnly, const QString& dateFrom, const QString& dateTo);
void ShowSalesOrderSummaryDetailReport(Db& db, int openOnly, const QString& dateFrom, const QString& dateTo);

// The months of a range, oldest first, as their columns are captioned:
// "2024-01". The definition of the monthly report has MonthColumns columns.
constexpr int MonthColumns = 13;
QStringList MonthsOf(const QDate& from, const QDate& to);
// Quantity shipped per chosen style and month of the range from the
// location of that name: ID, Name, then Month01 ... Month13, one per month
// of the range in order (null past the range's last month). A range of more
// than MonthColumns months is a failure.
Table SalesByItemMonthRows(Db& db, const QString& itemIdList, const QString& locationName, const QDate& from,
                           const QDate& to);
void ShowSalesByItemMonthReport(Db& db, const QString& itemIdList, const QString& locationName, const QDate& from,
                                const QDate& to);

// Order dollars per customer (or, byGroup, per customer group, a customer
// without one under its own name) in 52 weeks of seven days from
// startDate; void orders count nowhere.
Table OrderCountByCustomerRows(Db& db, const QString& startDate, bool byGroup);
void ShowOrderCountByCustomerReport(Db& db, const QString& startDate, bool byGroup);

// Ordered quantity per SKU (AutoIDs "12,15") and calendar month of a year,
// and per SKU and customer for the subreport; void orders left out; a group
// of "**All Groups**" filters nothing.
Table SalesByItemChartRows(Db& db, const QString& year, const QString& autoIdList, const QString& customerGroup);
Table SalesByItemChartCustomerRows(Db& db, const QString& year, const QString& autoIdList, const QString& customerGroup);
void ShowSalesByItemChart(Db& db, const QString& year, const QString& autoIdList, const QString& customerGroup);
// The same per style group (a SKU in two groups counts in both), and per
// group and SKU for the subreport.
Table SalesByGroupChartRows(Db& db, const QString& year, const QString& groupIdList);
Table SalesByGroupChartSkuRows(Db& db, const QString& year, const QString& groupIdList);
void ShowSalesByGroupChart(Db& db, const QString& year, const QString& groupIdList);

void RegisterItemSalesReportSources();

} // namespace oe::reports

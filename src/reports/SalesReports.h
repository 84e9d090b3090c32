#pragma once
// The invoice-based sales reports: sales by customer, group, buying group,
// ship-to state and shipping location (one row per invoice), the same at
// the level of the shipped order lines, and sales by rep. Each Show...
// procedure previews its report; each ...Rows function gives the rows it
// binds. The dialogs check the permission; these procedures check none.
#include "reports/ReportFrame.h"

namespace oe::reports {

// The first entry of the group lists, meaning every group.
inline constexpr const char* kAllGroups = "**All Groups**";

// The retail buying groups a report limits itself to. With allCustomers,
// or with no group ticked, every customer is reported; otherwise the
// customers that belong to any ticked group.
struct BuyingGroups {
    bool furnitureFirst = false;
    bool ami = false;
    bool trib = false;
    bool fmg = false;
    bool allCustomers = false;
};

// One row per invoice.
Table SalesByCustomerRows(Db& db, const QString& customerId, const QString& locationId, const QString& dateFrom,
                          const QString& dateTo);
Table SalesByCustomerGroupRows(Db& db, const QString& customerGroup, const QString& locationId, const QString& dateFrom,
                               const QString& dateTo, bool excludeCS);
Table SalesByBuyingGroupRows(Db& db, const QString& dateFrom, const QString& dateTo, const BuyingGroups& groups,
                             bool excludeCS);
Table SalesByCustomerSummaryRows(Db& db, const QString& locationId, const QString& dateFrom, const QString& dateTo,
                                 bool byGroup, bool excludeCS);
Table SalesByStateSummaryRows(Db& db, const QString& dateFrom, const QString& dateTo, bool excludeCS);
Table SalesByCustomerLocationRows(Db& db, const QString& customerId, const QString& dateFrom, const QString& dateTo);

void ShowSalesByCustomerReport(Db& db, const QString& customerId, const QString& locationId, const QString& locationName,
                               const QString& dateFrom, const QString& dateTo);
void ShowSalesByCustomerGroupReport(Db& db, const QString& customerGroup, const QString& locationId,
                                    const QString& locationName, const QString& dateFrom, const QString& dateTo,
                                    bool excludeCS);
void ShowSalesByBuyingGroupReport(Db& db, const QString& dateFrom, const QString& dateTo, bool furnitureFirst, bool ami,
                                  bool trib, bool fmg, bool allCustomers, bool excludeCS);
void ShowSalesByCustomerSummaryReport(Db& db, const QString& locationId, const QString& locationName,
                                      const QString& dateFrom, const QString& dateTo, bool byGroup, bool excludeCS);
void ShowSalesByStateSummaryReport(Db& db, const QString& dateFrom, const QString& dateTo, bool excludeCS);
void ShowSalesByCustomerLocationReport(Db& db, const QString& customerId, const QString& dateFrom, const QString& dateTo);

// One row per order line an invoice's shipment carried.
Table SalesByCustomerDetailRows(Db& db, const QString& customerId, const QString& locationId, const QString& dateFrom,
                                const QString& dateTo, const BuyingGroups& groups, bool excludeCS);
Table SalesByCustomerGroupDetailRows(Db& db, const QString& customerGroup, const QString& locationId,
                                     const QString& dateFrom, const QString& dateTo, bool furnitureFirstOnly,
                                     bool excludeCS);
// enteredFrom/enteredTo limit the report to customers entered in those
// days when both are given.
Table SalesByCustomerAndItemRows(Db& db, const QString& customerId, const QString& locationId, const QString& dateFrom,
                                 const QString& dateTo, const QString& enteredFrom, const QString& enteredTo);
Table SalesByCustomerGroupAndItemRows(Db& db, const QString& customerGroup, const QString& locationId,
                                      const QString& dateFrom, const QString& dateTo);
Table SalesByRepCustomerAndItemRows(Db& db, const QString& repId, const QString& customerId, const QString& locationId,
                                    const QString& dateFrom, const QString& dateTo, bool excludeCS);

// The argument order is the one the dialogs pass.
void ShowSalesByCustomerDetailReport(Db& db, const QString& customerId, const QString& locationId,
                                     const QString& locationName, const QString& dateFrom, const QString& dateTo,
                                     bool furnitureFirst, bool ami, bool trib, bool allCustomers, bool excludeCS, bool fmg);
void ShowSalesByCustomerGroupDetailReport(Db& db, const QString& customerGroup, const QString& locationId,
                                          const QString& locationName, const QString& dateFrom, const QString& dateTo,
                                          bool furnitureFirstOnly, bool excludeCS);
void ShowSalesByCustomerAndItemReport(Db& db, const QString& customerId, const QString& locationId,
                                      const QString& locationName, const QString& dateFrom, const QString& dateTo,
                                      const QString& enteredFrom, const QString& enteredTo);
void ShowSalesByCustomerGroupAndItemReport(Db& db, const QString& customerGroup, const QString& locationId,
                                           const QString& locationName, const QString& dateFrom, const QString& dateTo);
void ShowSalesByRepCustomerAndItemReport(Db& db, const QString& repId, const QString& repName, const QString& customerId,
                                         const QString& locationId, const QString& locationName,
                                         const QString& dateFrom, const QString& dateTo, bool excludeCS);

// Invoices by the order's sales rep and customer. On the cash basis an
// invoice of any date is listed when the payments entered on it within
// the dates do not sum to 0; on the accrual basis the invoices dated
// within them.
struct SalesByRepOptions {
    bool cashBasis = false;
    bool hideCost = false;
    bool hideInvoiceDetail = false;
    bool hideCustomerDetail = false;
    bool excludeCS = false;
};
Table SalesByRepRows(Db& db, const QString& repId, const QString& dateFrom, const QString& dateTo, bool cashBasis,
                     bool excludeCS);
// The sections and cost elements a layout switches, for the report and
// its export twin.
ReportRun SalesByRepRun(bool exportLayout, const QString& dateFrom, const QString& dateTo, const SalesByRepOptions& o);
void ShowSalesByRepReport(Db& db, const QString& repId, const QString& dateFrom, const QString& dateTo, bool cashBasis,
                          bool hideCost, bool hideInvoiceDetail, bool hideCustomerDetail, bool excludeCS);
void ShowSalesByRepExportReport(Db& db, const QString& repId, const QString& dateFrom, const QString& dateTo,
                                bool cashBasis, bool hideCost, bool hideInvoiceDetail, bool hideCustomerDetail,
                                bool excludeCS);

void RegisterSalesSources();

} // namespace oe::reports

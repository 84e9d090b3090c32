#pragma once
// The raw-material reports: what the open orders need of each raw material,
// the order lines that use one raw material or one vendor's, and one
// customer's needs by raw material.
#include "reports/ReportFrame.h"

namespace oe::reports {

// Each active raw material with its stock (at the plant, when one is
// given), its preferred vendor and what the uncut scheduled order lines
// need of it in the next 7 days, the week after, and from 15 days on. IDs
// are texts; an empty one is no filter.
Table RawMaterialRequirementsRows(Db& db, const QString& rawMaterialId, const QString& nameFragment,
                                  const QString& categoryId, const QString& plantId);
// The open order lines that use the raw material or, without one, any raw
// material whose preferred vendor is the vendor.
Table BOMSODetailRows(Db& db, const QString& rawMaterialId, const QString& vendorId);
// One customer's open, not fully cut order lines by the raw materials of
// their detail bills.
Table BOMRequirementsByCustomerRows(Db& db, const QString& customerId, const QString& categoryId);

void ShowRawMaterialRequirementsReport(Db& db, const QString& rawMaterialId, const QString& nameFragment,
                                       const QString& categoryId, const QString& plantId, const QString& plantCaption);
void ShowBOMSODetailReport(Db& db, const QString& rawMaterialId, const QString& vendorId);
void ShowBOMRequirementsByCustomerReport(Db& db, const QString& customerId, const QString& categoryId);

// Active raw materials of the categories ('3','7': quoted IDs) with their
// counters, cost and preferred vendor; dated, the counters of the listed
// plants' snapshots (10,12) on that day, one row per plant.
Table BOMInventoryRows(Db& db, const QString& categoryIdList);
Table BOMInventoryAsOfRows(Db& db, const QString& categoryIdList, const QString& locationIdList, const QString& asOfDate);
// The raw-material content of the finished units in stock at the start of
// the day, per location and raw-material category.
Table BOMInventoryByLocationAndDepartmentRows(Db& db, const QString& asOfDate);
// Raw-material movements of the days of the range, other than end of line,
// cut entry and purchase-order receipts.
Table BOMAdjustmentsRows(Db& db, const QString& dateFrom, const QString& dateTo);
// Purchase-order lines not received in full, of orders that are not void.
Table PurchasingOpenOrderRows(Db& db);

void ShowBOMInventoryReport(Db& db, const QString& categoryIdList);
void ShowBOMInventoryAsOfReport(Db& db, const QString& categoryIdList, const QString& locationIdList, const QString& asOfDate);
void ShowBOMInventoryByLocationAndDepartmentReport(Db& db, const QString& asOfDate);
void ShowBOMAdjustmentsReport(Db& db, const QString& dateFrom, const QString& dateTo);
void ShowPurchasingOpenOrderReport(Db& db);

// Every fabric raw material with its last use and its yards and dollars
// used in age bands of 30, 60, 90, 120 days and older.
Table FabricUsageHistorySummaryRows(Db& db);
// Per fabric, what the schedules of the days of the range required against
// what the roll check-ins noted for those schedules used.
Table FabricUsageScheduleRows(Db& db, const QString& dateFrom, const QString& dateTo);
// The check-ins of the days of the range not noted for a schedule, per
// note and fabric, with their cost.
Table FabricUsageNonScheduleRows(Db& db, const QString& dateFrom, const QString& dateTo);

void ShowFabricUsageHistorySummaryReport(Db& db);
void ShowFabricUsageScheduleReport(Db& db, const QString& dateFrom, const QString& dateTo);
void ShowFabricUsageNonScheduleReport(Db& db, const QString& dateFrom, const QString& dateTo);

// The costed bill of material of one style or of the active styles of one
// style category: the engineering bill with its preferred-vendor costs, and
// (the subreport) the detail bill of each SKU with its style's cost.
Table CostedBOMRows(Db& db, const QString& styleId, const QString& categoryId);
Table CostedBOMSkuRows(Db& db, const QString& styleId, const QString& categoryId);
// Every style and SKU whose bill uses the raw material.
Table BOMWhereUsedRows(Db& db, const QString& rawMaterialId, bool hideInactives);
// The active SKUs with their detail bill lines, or those without any.
Table StyleBOMListingRows(Db& db, bool missingDetailsOnly);
// The styles whose engineering bill has no raw material of the category.
Table BOMCategoryMissingFromStyleRows(Db& db, const QString& categoryId);
// Every SKU with the frame, poly and leg raw materials of its style's
// engineering bill and its rates.
Table ItemEngBOMDetailsRows(Db& db);
// The raw materials one vendor supplies.
Table BOMItemByVendorRows(Db& db, const QString& vendorId);
// Every active raw material with its vendor prices, or those expiring
// before the date.
Table BOMItemVendorRows(Db& db, const QString& expiringBefore);

void ShowCostedBOMReport(Db& db, const QString& styleId, const QString& categoryId, bool hideDetails, bool groupByCategory);
void ShowBOMWhereUsedReport(Db& db, const QString& rawMaterialId, const QString& rawMaterialName, bool hideInactives);
void ShowStyleBOMListingReport(Db& db, bool missingDetailsOnly, bool showBillLines);
void ShowBOMCategoryMissingFromStyleReport(Db& db, const QString& categoryId, const QString& categoryName, bool show);
void ShowItemEngBOMDetailsReport(Db& db);
void ShowBOMItemByVendorReport(Db& db, const QString& vendorId, const QString& vendorName);
void ShowBOMItemVendorReport(Db& db, const QString& expiringBefore);

void RegisterRawMaterialReportSources();
void RegisterBOMStructureReportSources();
void RegisterFabricUsageReportSources();
void RegisterRawMaterialStockReportSources();

} // namespace oe::reports

#pragma once
// The finished-goods stock reports: available inventory now, on a past
// date, with its serial-numbered units, and with the movements of a date
// range and the open order lines.
#include "reports/ReportFrame.h"

namespace oe::reports {

// Location lists are IDs joined by "," ("3,7,12"); dates are m/d/yyyy texts.
Table AvailableInventoryRows(Db& db, const QString& locationIdList, bool showZeroQuantity, bool orderByName,
                             bool activeOnly);
Table AvailableInventoryAsOfRows(Db& db, const QString& locationIdList, bool showZeroQuantity, bool orderByName,
                                 bool activeOnly, const QString& asOfDate);
Table AvailableInventoryWithSNRows(Db& db, const QString& locationIdList, bool showZeroQuantity, bool activeOnly,
                                   bool scanDateFilter, const QString& dateFrom, const QString& dateTo, bool lineFilter,
                                   const QString& lineName);
Table AvailableInventoryWithDetailRows(Db& db, const QString& locationIdList, bool orderByName, bool activeOnly,
                                       const QString& dateFrom, const QString& dateTo);
// The open order lines of the listed locations, one per schedule row.
Table OpenOrderLineRows(Db& db, const QString& locationIdList);

void ShowAvailableInventoryReport(Db& db, const QString& locationIdList, bool showZeroQuantity, bool orderByName,
                                  bool activeOnly);
void ShowAvailableInventoryAsOfReport(Db& db, const QString& locationIdList, bool showZeroQuantity, bool orderByName,
                                      bool activeOnly, const QString& asOfDate);
// lineId is accepted and not used: the line is matched by its name.
void ShowAvailableInventoryWithSNReport(Db& db, const QString& locationIdList, bool showZeroQuantity, bool activeOnly,
                                        bool scanDateFilter, const QString& dateFrom, const QString& dateTo,
                                        bool lineFilter, const QString& lineName, const QString& lineId);
void ShowAvailableInventoryWithDetailReport(Db& db, const QString& locationIdList, bool showZeroQuantity,
                                            bool orderByName, bool activeOnly, const QString& dateFrom,
                                            const QString& dateTo, bool showOrderDetail, bool hideZeroOnHand);
// The hide conditions the detail report sets (row, group), or none.
std::vector<std::pair<int, QString>> AvailableInventoryHideFormulas(bool showZeroQuantity, bool hideZeroOnHand);

// Units in stock without a warehouse location, with their SKU's stock at
// every location.
Table AvailableInventoryWithSNNoLocRows(Db& db);
// The lines of the orders scheduled on the day, with the units allocated
// to them.
Table InventoryAllocationRows(Db& db, const QString& scheduleDate);
// Units put into warehouse locations on the days of the range.
Table InventoryLocationRows(Db& db, const QString& locationIdList, const QString& dateFrom, const QString& dateTo);
// Units deleted on the days of the range, or the manual removals of units
// deleted then.
Table DeletedFinishedGoodsRows(Db& db, const QString& dateFrom, const QString& dateTo, bool manualRemovalsOnly);
// Check-ins and end-of-line receipts at one location on the days of the range.
Table InventoryCheckInRows(Db& db, const QString& locationId, const QString& dateFrom, const QString& dateTo);
// Every movement of a style's SKUs at one location.
Table ItemHistoryRows(Db& db, const QString& itemId, const QString& locationId);

void ShowAvailableInventoryWithSNNoLocReport(Db& db);
void ShowInventoryAllocationReport(Db& db, const QString& scheduleDate);
void ShowInventoryLocationReport(Db& db, const QString& locationIdList, const QString& dateFrom, const QString& dateTo);
void ShowDeletedFinishedGoodsReport(Db& db, const QString& dateFrom, const QString& dateTo, bool manualRemovalsOnly);
void ShowInventoryCheckInReport(Db& db, const QString& locationId, const QString& locationName, const QString& dateFrom,
                                const QString& dateTo, bool includeDetails);
void ShowItemHistoryReport(Db& db, const QString& itemId, const QString& itemName, const QString& locationId,
                           const QString& locationName);

// Per SKU of the listed locations' stock: the open orders, the schedule and
// the allocations weighed against it, and the quantity free to sell; rows
// free of nothing (0) are left out, and with hideNegative those below 0 too.
Table ExtraStockRows(Db& db, const QString& locationIdList, bool hideNegativeAvailable, bool orderByName);
void ShowExtraStockReport(Db& db, const QString& locationIdList, bool hideNegativeAvailable, bool orderByName);

// The count-scan logs.
Table InventoryScanLogRows(Db& db);
Table WirelessInventoryScanLogRows(Db& db);
Table InventoryScanErrorRows(Db& db, const QString& dateFrom, const QString& dateTo);
Table InventoryScanFabricLogRows(Db& db);
Table FabricScanLogRows(Db& db);
// Rolls received, not deleted, with yards left.
Table FabricRollInventoryRows(Db& db, bool byItem, bool checkedOutOnly);
// Those rolls that no live count scan found.
Table FabricRollCountDiscrepancyRows(Db& db);
// Raw materials below their reorder point.
Table ReorderRows(Db& db);

void ShowInventoryScanLogReport(Db& db);
void ShowWirelessInventoryScanLogReport(Db& db);
void ShowInventoryScanErrorReport(Db& db, const QString& dateFrom, const QString& dateTo);
void ShowInventoryScanFabricLogReport(Db& db);
void ShowFabricScanLogReport(Db& db);
// Preview false prepares the report and drops it.
void ShowFabricRollInventoryReport(Db& db, bool byItem, bool checkedOutOnly, bool preview);
void ShowFabricRollCountDiscrepancyReport(Db& db, bool preview);
void ShowReorderReport(Db& db);

void RegisterInventoryReportSources();
void RegisterCountScanReportSources();
void RegisterStockMovementReportSources();

} // namespace oe::reports

#pragma once
// Data for outside parties: the style listing for AmpTab and the inventory
// upload for the Nebraska Furniture Mart. Neither sets a header text.
#include "reports/ReportFrame.h"

#include <array>

namespace oe::reports {

// A fabric name split at "/": the text before the first, the text up to
// the second (or all after the first), and all after the second.
std::array<QString, 3> SplitFabricName(const QString& name);

// Every active SKU of an existing style, once per style group it is in.
Table StyleListingAmpTabRows(Db& db);
// The retailer's open, scheduled order lines with units made and not yet
// shipped, one row per line.
Table NebraskaFurnitureMartUploadRows(Db& db);

void ShowStyleListingAmpTabReport(Db& db);
void ShowNebraskaFurnitureMartUploadReport(Db& db);

// The company's warehouse as the upload names it.
extern const char* const kVendorWarehouse;

void RegisterRetailerSources();

} // namespace oe::reports

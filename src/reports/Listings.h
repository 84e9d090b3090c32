#pragma once
// The master-data listings: customers in five views, vendors, sales reps,
// style categories and their variant lists, locations, terms, sale types,
// users with their permissions, SKUs, retained prices, the style price list
// and the showroom tags. Each Show... procedure previews its report; each
// ...Rows function gives the rows it binds.
#include "reports/ReportFrame.h"

namespace oe::reports {

// The three variant lists of a style.
enum class Variant { BodyFabric, PillowFabric, Misc };

Table CustomerHoldListingRows(Db& db);
Table CustomerContactRows(Db& db);
Table CustomerContactAmpTabRows(Db& db);
Table CustomerListingRows(Db& db, bool includeInactive, const QString& customerId);
Table VendorListingRows(Db& db);
Table SalesRepListingRows(Db& db);
Table CategoryListingRows(Db& db);
Table VariantListingRows(Db& db, Variant v);
Table LocationListingRows(Db& db);
Table TermsListingRows(Db& db);
Table SalesTypeListingRows(Db& db);
Table UserPrivilegeListRows(Db& db);
Table APContactRows(Db& db);
Table ItemDetailRows(Db& db);
Table CustomerPriceHistoryRows(Db& db);
// The chosen styles ("12,15,31") of the price list and the showroom tags.
Table ItemListingRows(Db& db, const QString& itemIdList);

void ShowCustomerHoldListingReport(Db& db);
void ShowCustomerContactReport(Db& db);
void ShowCustomerContactAmpTabReport(Db& db);
// One customer when customerId is given (inactive or not), else every
// customer or the active ones; active customers first.
void ShowCustomerListingReport(Db& db, bool includeInactive, const QString& customerId);
void ShowVendorListingReport(Db& db);
void ShowSalesRepListingReport(Db& db);
void ShowCategoryListingReport(Db& db);
void ShowItemSize1ListingReport(Db& db);
void ShowItemSize2ListingReport(Db& db);
void ShowItemColorListingReport(Db& db);
void ShowLocationListingReport(Db& db);
void ShowTermsListingReport(Db& db);
void ShowSalesTypeListingReport(Db& db);
void ShowUserPrivilegeListReport(Db& db);
void ShowAPContactReport(Db& db);
void ShowItemDetailReport(Db& db);
void ShowCustomerPriceHistoryReport(Db& db);
void ShowItemListingReport(Db& db, const QString& itemIdList);
void ShowInventoryTagsReport(Db& db, const QString& itemIdList);

// The title of the hold listing.
inline const char* const kHoldListingTitle = "CUSTOMERS ON PRODUCTION HOLD/SHIP HOLD";

// Registers the listings' rows for the definitions check.
void RegisterListingSources();

} // namespace oe::reports

/*
 * Builds the row tables for the company's listing reports (customers, vendors, sales reps,
 * categories, fabric and misc variants, locations, terms, sales types, user privileges, AP
 * contacts, SKUs, price history and styles) and the Show functions that run them. Each Show
 * function fills a ReportRun through listing() with a definition name, a permission name and a
 * company header, then hands RunReport the matching rows function. The customer views share one
 * column list and the rep and terms joins. customerView adds the last-order and sales-sum joins,
 * whose limits are bound from the server's clock. RegisterListingSources maps each definition name
 * to a rows function with default arguments.
 */
#include "reports/Listings.h"

#include "runtime/Clock.h"

namespace oe::reports {

using report::CompanyHeader;

namespace {

// The one permission shared by the hold, contact, contact-tab and customer listing reports.
const char* const kCustomerListingPermission = "Customer Listing Report";

// The customer columns four of the views share.
QString baseColumns()
{
    // The last two columns read "User" and Term, so any query using this list must also append
    // kRepAndTerms.
    return QStringLiteral(
        "Customer.ID, Customer.Name, Customer.Address1, Customer.Address2, Customer.City, Customer.State, Customer.Zip, "
        "Customer.Phone1, Customer.Phone2, Customer.Cell, Customer.Fax, Customer.Contact, Customer.Email, Customer.ShipTo, "
        "Customer.ShipAddress1, Customer.ShipAddress2, Customer.ShipCity, Customer.ShipState, Customer.ShipZip, "
        "Customer.ShipPhone1, Customer.ShipPhone2, Customer.ShipCell, Customer.ShipFax, Customer.ShipContact, "
        "Customer.ShipEmail, Customer.TaxID, Customer.Type, Customer.Taxable, Customer.DateOfFirstSale, "
        "Customer.PickupDelivery, Customer.ShippingPercent, Customer.ShippingSurcharge, Customer.RetainItemPrice, "
        "Customer.Notes, Customer.Inactive, Customer.EnteredDate, Customer.EnteredBy, \"User\".Name AS SalesRep, "
        "Term.Name AS TermsName");
}

// Left joins, so a customer without a sales rep or terms still lists, with SalesRep or TermsName
// null.
const char* const kRepAndTerms = " LEFT JOIN \"User\" ON Customer.SalesRepID = \"User\".ID"
                                 " LEFT JOIN Term ON Customer.TermsID = Term.ID";

// LastOrder.LastOrderDate exists only in the joins salesJoins builds, so these extras work only
// through customerView.
const char* const kContactExtras =
    ", LastOrder.LastOrderDate, Customer.CCNotes, Customer.SalesAckEmail, Customer.InvoiceEmail, "
    "Customer.DiscountPercent, Customer.SurchargePercent";

// COALESCE turns a customer with no invoice in either window, whose LastYear or LastSix row is
// missing, into 0 rather than null.
const char* const kSalesSums = ", COALESCE(LastYear.Amount, 0) AS LastYearSales, COALESCE(LastSix.Amount, 0) AS LastSixMonthSales";

// A null Inactive counts as active; only a value other than 0 hides the customer.
const char* const kActive = "COALESCE(Customer.Inactive, 0) = 0";

// The joins to the last order and the two sales sums, with their bound
// limits: the previous calendar year, and the six months up to now, by
// the server's clock.
QString salesJoins(Db& db, Params& p)
{
    // The limits follow the database server's time, not the workstation's, so every client gets
    // the same windows.
    const QDateTime now = Clock::serverNow(db);
    // A server time in year N gives the whole-day window of 1 January to 31 December of N-1
    // through the dialect's dayRange.
    const int lastYear = now.date().year() - 1;
    p.push_back({QStringLiteral(":lyFrom"), QDate(lastYear, 1, 1)});
    p.push_back({QStringLiteral(":lyTo"), QDate(lastYear, 12, 31)});
    // Unlike last year, this window uses the exact instants six months ago and now with plain
    // comparisons, not whole days.
    p.push_back({QStringLiteral(":sixFrom"), now.addMonths(-6)});
    p.push_back({QStringLiteral(":sixTo"), now});
    // Each derived table groups by CustomerID, so every customer joins at most one row of each and
    // the Customer rows are not multiplied. LastOrder takes the latest OrderDate over all of the
    // customer's orders, with no date limit.
    return QStringLiteral(
               " LEFT JOIN (SELECT CustomerID, MAX(OrderDate) AS LastOrderDate FROM Orders GROUP BY CustomerID) LastOrder"
               " ON LastOrder.CustomerID = Customer.ID"
               " LEFT JOIN (SELECT CustomerID, SUM(Subtotal) AS Amount FROM Invoice WHERE %1 GROUP BY CustomerID) LastYear"
               " ON LastYear.CustomerID = Customer.ID"
               " LEFT JOIN (SELECT CustomerID, SUM(Subtotal) AS Amount FROM Invoice"
               " WHERE InvoiceDate >= :sixFrom AND InvoiceDate <= :sixTo GROUP BY CustomerID) LastSix"
               " ON LastSix.CustomerID = Customer.ID")
        .arg(db.dialect().dayRange(QStringLiteral("InvoiceDate"), QStringLiteral(":lyFrom"), QStringLiteral(":lyTo")));
}

// Runs one customer listing: the given columns over Customer with the rep, terms, last-order and
// sales-sum joins, filtered by `condition` and sorted by name.
Table customerView(Db& db, const QString& columns, const QString& condition)
{
    Params p;
    // salesJoins must run first: it fills p with :lyFrom, :lyTo, :sixFrom and :sixTo. p is handed
    // to where() with the condition, which is how the placeholders inside the joins get their
    // values.
    const QString joins = salesJoins(db, p);
    return ReportQuery(db, QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM Customer") + kRepAndTerms + joins)
        .where(condition, p)
        .tail(QStringLiteral("ORDER BY Customer.Name"))
        .rows();
}

// Defaults to no permission name and the four-line company header; the names are Latin-1 literals.
ReportRun listing(const char* definition, const char* permission = "", CompanyHeader header = CompanyHeader::FourLine)
{
    ReportRun r;
    r.definition = QString::fromLatin1(definition);
    r.permission = QString::fromLatin1(permission);
    r.header = header;
    return r;
}

// The four names a variant listing needs: the variant's table, its category map, the map's column
// holding the variant ID, and the report definition.
struct VariantTables {
    const char* table;
    const char* map;
    const char* mapKey;
    const char* definition;
};

VariantTables variantTables(Variant v)
{
    // Misc breaks out of the switch, so it shares the final return with any value the switch does
    // not list: both get the ItemColor tables.
    switch (v) {
    case Variant::BodyFabric: return {"ItemSize1", "ItemSize1CategoryMap", "ItemSize1ID", "crptItemSize1Listing"};
    case Variant::PillowFabric: return {"ItemSize2", "ItemSize2CategoryMap", "ItemSize2ID", "crptItemSize2Listing"};
    case Variant::Misc: break;
    }
    return {"ItemColor", "ItemColorCategoryMap", "ItemColorID", "crptItemColorListing"};
}

// A fixed query with no condition and no bound values.
Table simple(Db& db, const QString& sql) { return ReportQuery(db, sql).rows(); }

} // namespace

// Active customers on credit, ship or production hold. Reason names only the ship and production
// holds: both give 'Prod & Ship Hold'. A customer held only for credit has no matching CASE branch
// and no ELSE, so it lists with Reason null.
Table CustomerHoldListingRows(Db& db)
{
    return customerView(
        db,
        baseColumns() + kContactExtras + kSalesSums
            + QStringLiteral(", CASE WHEN COALESCE(Customer.ShipHold, 0) = 1 AND COALESCE(Customer.ProductionHold, 0) = 1"
                             " THEN 'Prod & Ship Hold' WHEN COALESCE(Customer.ShipHold, 0) = 1 THEN 'Ship Hold'"
                             " WHEN COALESCE(Customer.ProductionHold, 0) = 1 THEN 'Prod Hold' END AS Reason"),
        QString::fromLatin1(kActive)
            + QStringLiteral(" AND (Customer.CreditHold = 1 OR COALESCE(Customer.ShipHold, 0) = 1"
                             " OR COALESCE(Customer.ProductionHold, 0) = 1)"));
}

// Active customers with the shared extras and sales sums, plus group, flags and shipping fields. A
// null group becomes '' and null flags and surcharge become 0.
Table CustomerContactRows(Db& db)
{
    return customerView(db,
                        baseColumns() + kContactExtras + kSalesSums
                            + QStringLiteral(", COALESCE(Customer.CustomerGroupField, '') AS CustomerGroupField,"
                                             " COALESCE(Customer.FurnitureFirst, 0) AS FurnitureFirst,"
                                             " COALESCE(Customer.AMI, 0) AS AMI, COALESCE(Customer.TRIB, 0) AS TRIB,"
                                             " Customer.ShipMethod, Customer.FreightBilling, Customer.ShipZone,"
                                             " COALESCE(Customer.MaterialSurchargePercent, 0) AS MaterialSurchargePercent,"
                                             " Customer.ZORLID"),
                        QString::fromLatin1(kActive));
}

// Active customers with only the last order date and the two sales sums added to the shared
// columns.
Table CustomerContactAmpTabRows(Db& db)
{
    return customerView(db, baseColumns() + QStringLiteral(", LastOrder.LastOrderDate") + kSalesSums,
                        QString::fromLatin1(kActive));
}

Table CustomerListingRows(Db& db, bool includeInactive, const QString& customerId)
{
    ReportQuery q(db, QStringLiteral("SELECT ") + baseColumns() + QStringLiteral(" FROM Customer") + kRepAndTerms);
    // A chosen customer is listed even when inactive: includeInactive is consulted only when
    // customerId is empty.
    if (!customerId.isEmpty())
        q.id(customerId, QStringLiteral("Customer.ID"));
    else if (!includeInactive)
        q.where(QString::fromLatin1(kActive));
    // Active customers first (0 before 1), then by name within each part.
    return q.tail(QStringLiteral("ORDER BY COALESCE(Customer.Inactive, 0), Customer.Name")).rows();
}

// Every vendor, inactive ones last; Inactive is returned under the alias InActive and a null
// ZORLID as ''.
Table VendorListingRows(Db& db)
{
    return simple(db, QStringLiteral(
                          "SELECT Vendor.ID, Vendor.Name, Vendor.Address1, Vendor.Address2, Vendor.City, Vendor.State, Vendor.Zip,"
                          " Vendor.Country, Vendor.Contact, Vendor.Phone1, Vendor.Phone2, Vendor.Cell, Vendor.Fax, Vendor.Email,"
                          " Vendor.Website, Term.Name AS TermName, Vendor.Notes, Vendor.EnteredBy, Vendor.EnteredDate,"
                          " Vendor.Inactive AS InActive, COALESCE(Vendor.ZORLID, '') AS ZORLID"
                          " FROM Vendor LEFT JOIN Term ON Vendor.TermsID = Term.ID"
                          " ORDER BY COALESCE(Vendor.Inactive, 0), Vendor.Name"));
}

// Only users marked SalesRep = 1, inactive ones last, then by name.
Table SalesRepListingRows(Db& db)
{
    // Every column of the user but the password hash, which no report shows.
    return simple(db, QStringLiteral(
                          "SELECT ID, Name, Address1, Address2, City, State, Zip, Phone, Fax, Email, Type, Inactive, SalesRep,"
                          " EnteredBy, EnteredDate, Username, SalesOrderPrintQty, InvoicePrintQty, PackingSlipPrintQty,"
                          " PickTicketPrintQty FROM \"User\" WHERE SalesRep = 1 ORDER BY COALESCE(Inactive, 0), Name"));
}

// Every category by name, with its weight and the rates and load units stored on it.
Table CategoryListingRows(Db& db)
{
    return simple(db, QStringLiteral("SELECT ID, Name, Description, Weight, ShipperRate, CheckerRate, LoadUnits"
                                     " FROM ItemCategory ORDER BY Name"));
}

// Active variants of the chosen kind, each joined to its categories through the map. A variant in
// two categories gives two rows; one in none gives one row with CategoryName null.
Table VariantListingRows(Db& db, Variant v)
{
    const VariantTables t = variantTables(v);
    const QString table = QString::fromLatin1(t.table);
    return simple(db, QStringLiteral("SELECT %1.ID, %1.Name, ItemCategory.Name AS CategoryName FROM %1"
                                     " LEFT JOIN %2 ON %2.%3 = %1.ID LEFT JOIN ItemCategory ON ItemCategory.ID = %2.CategoryID"
                                     " WHERE COALESCE(%1.InActive, 0) = 0 ORDER BY %1.Name, %1.ID, ItemCategory.Name")
                          .arg(table, QString::fromLatin1(t.map), QString::fromLatin1(t.mapKey)));
}

Table LocationListingRows(Db& db)
{
    return simple(db, QStringLiteral("SELECT ID, Name, Address1, Address2, City, State, Zip FROM Location ORDER BY Name"));
}

Table TermsListingRows(Db& db)
{
    return simple(db, QStringLiteral("SELECT ID, Name, Description, DueDays, DiscountDays, Discount, QBARAcct FROM Term ORDER BY Name"));
}

Table SalesTypeListingRows(Db& db)
{
    return simple(db, QStringLiteral("SELECT ID, Name, Description FROM SalesType ORDER BY Name"));
}

// Left joins keep a user with no permission as one row with PermissionName null; a user with three
// permissions gives three rows, sorted under that user's name.
Table UserPrivilegeListRows(Db& db)
{
    // The permission's name has a name of its own: the rows are bound by name.
    return simple(db, QStringLiteral("SELECT \"User\".Name, \"User\".Username, \"User\".Type, Permission.Name AS PermissionName"
                                     " FROM \"User\" LEFT JOIN UserPermission ON \"User\".ID = UserPermission.UserID"
                                     " LEFT JOIN Permission ON UserPermission.PermissionID = Permission.ID"
                                     " ORDER BY \"User\".Name, Permission.Name"));
}

// Active customers with their AP contact fields. Sorting uses the group field when it is not
// empty, else the name, so a customer in group "B" sorts among the names starting with B; ties
// fall to the customer's name.
Table APContactRows(Db& db)
{
    return ReportQuery(db, QStringLiteral(
                               "SELECT Customer.ID, Customer.Name, Customer.CustomerGroupField, Customer.Address1, Customer.Address2,"
                               " Customer.City, Customer.State, Customer.Zip, Customer.Phone1, Customer.Phone2, Customer.Cell,"
                               " Customer.Fax, Customer.Contact, Customer.Notes, Customer.CCNotes, Customer.ProductionHold,"
                               " Customer.ShipHold, Customer.APContact, Customer.APEmail, Customer.APPhone, Customer.APFax,"
                               " Term.Name AS Terms, \"User\".Name AS SalesRep FROM Customer")
                               + kRepAndTerms)
        .where(QString::fromLatin1(kActive))
        .tail(QStringLiteral("ORDER BY CASE WHEN COALESCE(Customer.CustomerGroupField, '') <> '' THEN Customer.CustomerGroupField"
                             " ELSE Customer.Name END, Customer.Name"))
        .rows();
}

// The WHERE on ItemDetail.ItemID undoes the left join: a style without a SKU is left out, and each
// SKU gives one row. Inactive SKUs sort first (DESC), then by style and variant names; a null
// ReorderPoint shows as '0'.
Table ItemDetailRows(Db& db)
{
    return simple(db, QStringLiteral(
                          "SELECT Item.ID, Item.Name, ItemColor.ID AS ItemColorID, ItemColor.Name AS ItemColorName,"
                          " ItemSize1.ID AS ItemSize1ID, ItemSize1.Name AS ItemSize1Name, ItemSize2.ID AS ItemSize2ID,"
                          " ItemSize2.Name AS ItemSize2Name, ItemCategory.Name AS CategoryName, Item.Description,"
                          " ItemDetail.LandedCost, ItemDetail.LandedCostPrev, ItemDetail.DistributorPrice,"
                          " ItemDetail.WholesalePrice, ItemDetail.RetailPrice, ItemDetail.Weight, ItemDetail.Cubes,"
                          " COALESCE(ItemDetail.ReorderPoint, '0') AS ReorderPoint, ItemDetail.InActive AS Inactive,"
                          " ItemDetail.Height, ItemDetail.Width, ItemDetail.Depth, Item.EnteredBy, Item.EnteredDate"
                          " FROM Item LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"
                          " LEFT JOIN ItemDetail ON ItemDetail.ItemID = Item.ID"
                          " LEFT JOIN ItemSize1 ON ItemDetail.Size1ID = ItemSize1.ID"
                          " LEFT JOIN ItemSize2 ON ItemDetail.Size2ID = ItemSize2.ID"
                          " LEFT JOIN ItemColor ON ItemDetail.ColorID = ItemColor.ID"
                          " WHERE ItemDetail.ItemID IS NOT NULL"
                          " ORDER BY COALESCE(ItemDetail.InActive, 0) DESC, Item.Name, ItemSize1.Name, ItemSize2.Name, ItemColor.Name"));
}

// Every price-history row, newest change unsorted within a customer and style combination; left
// joins keep rows whose customer, style or variant is gone, with those names null.
Table CustomerPriceHistoryRows(Db& db)
{
    return simple(db, QStringLiteral(
                          "SELECT CustomerPriceHistory.CustomerID, CustomerPriceHistory.ItemID AS StyleID,"
                          " CustomerPriceHistory.Size1ID AS BodyFabricID, CustomerPriceHistory.Size2ID AS PillowFabricID,"
                          " CustomerPriceHistory.ColorID AS MiscID, Customer.Name AS CustomerName, Item.Name AS StyleName,"
                          " ItemSize1.Name AS BodyFabricName, ItemSize2.Name AS PillowFabricName, ItemColor.Name AS MiscName,"
                          " CustomerPriceHistory.RetailPrice AS Price, CustomerPriceHistory.EditedDate,"
                          " CustomerPriceHistory.EditedBy FROM CustomerPriceHistory"
                          " LEFT JOIN Customer ON CustomerPriceHistory.CustomerID = Customer.ID"
                          " LEFT JOIN Item ON CustomerPriceHistory.ItemID = Item.ID"
                          " LEFT JOIN ItemSize1 ON CustomerPriceHistory.Size1ID = ItemSize1.ID"
                          " LEFT JOIN ItemSize2 ON CustomerPriceHistory.Size2ID = ItemSize2.ID"
                          " LEFT JOIN ItemColor ON CustomerPriceHistory.ColorID = ItemColor.ID"
                          " ORDER BY Customer.Name, Item.Name, ItemSize1.Name, ItemSize2.Name"));
}

// The ID list is parsed by IdListArg and bound as one list value under :items; the dialect builds
// the IN condition from it.
Table ItemListingRows(Db& db, const QString& itemIdList)
{
    // The list is always a condition: no style chosen lists none.
    return ReportQuery(db, QStringLiteral(
                               "SELECT Item.ID, Item.Name, ItemCategory.Name AS CategoryName, Item.Description, Item.Image,"
                               " Item.LandedCost, Item.LandedCostPrev, Item.WholesalePrice, Item.DistributorPrice, Item.RetailPrice,"
                               " Item.Weight, Item.Cubes, Item.ReorderPoint, Item.InActive AS Inactive, Item.EnteredDate,"
                               " Item.Height, Item.Width, Item.Depth, Item.EnteredBy, Item.ImageBlob"
                               " FROM Item LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"))
        .where(db.dialect().inList(QStringLiteral("Item.ID"), QStringLiteral(":items")),
               {{QStringLiteral(":items"), QVariant::fromValue(SqlList::ids(IdListArg(itemIdList)))}})
        .tail(QStringLiteral("ORDER BY Item.Name"))
        .rows();
}

void ShowCustomerHoldListingReport(Db& db)
{
    // The hold listing reuses the contact layout's text field txtTitle for its own title.
    ReportRun r = listing("crptCustomerContactHold", kCustomerListingPermission);
    r.texts = {{QStringLiteral("txtTitle"), QString::fromLatin1(kHoldListingTitle)}};
    RunReport(db, r, CustomerHoldListingRows);
}

void ShowCustomerContactReport(Db& db)
{
    RunReport(db, listing("crptCustomerContact", kCustomerListingPermission), CustomerContactRows);
}

void ShowCustomerContactAmpTabReport(Db& db)
{
    RunReport(db, listing("crptCustomerContactAmpTap", kCustomerListingPermission), CustomerContactAmpTabRows);
}

void ShowCustomerListingReport(Db& db, bool includeInactive, const QString& customerId)
{
    // The lambda passes the dialog's filter through; the registered source uses all customers,
    // inactive included.
    RunReport(db, listing("crptCustomerListing", kCustomerListingPermission),
              [&](Db& d) { return CustomerListingRows(d, includeInactive, customerId); });
}

void ShowVendorListingReport(Db& db) { RunReport(db, listing("crptVendorListing", "Vendor Listing Report"), VendorListingRows); }

void ShowSalesRepListingReport(Db& db)
{
    RunReport(db, listing("crptSalesRepListing", "Sales Rep Listing Report"), SalesRepListingRows);
}

void ShowCategoryListingReport(Db& db)
{
    RunReport(db, listing("crptCategoryListing", "Category Listing Report"), CategoryListingRows);
}

namespace {
// All three variant listings check the category listing permission and take their definition name
// from variantTables.
void showVariant(Db& db, Variant v)
{
    RunReport(db, listing(variantTables(v).definition, "Category Listing Report"),
              [v](Db& d) { return VariantListingRows(d, v); });
}
} // namespace

void ShowItemSize1ListingReport(Db& db) { showVariant(db, Variant::BodyFabric); }
void ShowItemSize2ListingReport(Db& db) { showVariant(db, Variant::PillowFabric); }
void ShowItemColorListingReport(Db& db) { showVariant(db, Variant::Misc); }

void ShowLocationListingReport(Db& db)
{
    RunReport(db, listing("crptLocationListing", "Location Listing Report"), LocationListingRows);
}

void ShowTermsListingReport(Db& db) { RunReport(db, listing("crptTermsListing", "Terms Listing Report"), TermsListingRows); }

void ShowSalesTypeListingReport(Db& db)
{
    RunReport(db, listing("crptSalesTypeListing", "Sales Type Listing Report"), SalesTypeListingRows);
}

void ShowUserPrivilegeListReport(Db& db)
{
    RunReport(db, listing("crptUserPrivilegeList", "User/Privilege Listing Report"), UserPrivilegeListRows);
}

void ShowAPContactReport(Db& db) { RunReport(db, listing("crptAPContactReport"), APContactRows); }

void ShowItemDetailReport(Db& db) { RunReport(db, listing("crptItemDetailReport"), ItemDetailRows); }

void ShowCustomerPriceHistoryReport(Db& db)
{
    RunReport(db, listing("crptCustomerPriceHistoryReport"), CustomerPriceHistoryRows);
}

void ShowItemListingReport(Db& db, const QString& itemIdList)
{
    // The style listing checks no permission and uses the document-style header.
    RunReport(db, listing("crptItemListing", "", CompanyHeader::DocumentStyle),
              [&](Db& d) { return ItemListingRows(d, itemIdList); });
}

void ShowInventoryTagsReport(Db& db, const QString& itemIdList)
{
    // Inventory tags print the same rows as the style listing, with no company header and no
    // permission.
    RunReport(db, listing("crptInventoryTags", "", CompanyHeader::None), [&](Db& d) { return ItemListingRows(d, itemIdList); });
}

// Each definition name is tied to its rows function; sources that take arguments are registered
// with fixed defaults.
void RegisterListingSources()
{
    RegisterSource(QStringLiteral("crptCustomerContactHold"), CustomerHoldListingRows);
    RegisterSource(QStringLiteral("crptCustomerContact"), CustomerContactRows);
    RegisterSource(QStringLiteral("crptCustomerContactAmpTap"), CustomerContactAmpTabRows);
    // Registered with inactive customers included and no single customer chosen.
    RegisterSource(QStringLiteral("crptCustomerListing"), [](Db& db) { return CustomerListingRows(db, true, {}); });
    RegisterSource(QStringLiteral("crptVendorListing"), VendorListingRows);
    RegisterSource(QStringLiteral("crptSalesRepListing"), SalesRepListingRows);
    RegisterSource(QStringLiteral("crptCategoryListing"), CategoryListingRows);
    // The variant names come from variantTables, the same place showVariant reads them.
    for (Variant v : {Variant::BodyFabric, Variant::PillowFabric, Variant::Misc})
        RegisterSource(QString::fromLatin1(variantTables(v).definition), [v](Db& db) { return VariantListingRows(db, v); });
    RegisterSource(QStringLiteral("crptLocationListing"), LocationListingRows);
    RegisterSource(QStringLiteral("crptTermsListing"), TermsListingRows);
    RegisterSource(QStringLiteral("crptSalesTypeListing"), SalesTypeListingRows);
    RegisterSource(QStringLiteral("crptUserPrivilegeList"), UserPrivilegeListRows);
    RegisterSource(QStringLiteral("crptAPContactReport"), APContactRows);
    RegisterSource(QStringLiteral("crptItemDetailReport"), ItemDetailRows);
    RegisterSource(QStringLiteral("crptCustomerPriceHistoryReport"), CustomerPriceHistoryRows);
    // Both style sources pass an empty list, which the list condition in ItemListingRows still
    // applies.
    RegisterSource(QStringLiteral("crptItemListing"), [](Db& db) { return ItemListingRows(db, {}); });
    RegisterSource(QStringLiteral("crptInventoryTags"), [](Db& db) { return ItemListingRows(db, {}); });
}

} // namespace oe::reports

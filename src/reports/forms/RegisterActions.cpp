/*
 * Registers the report listings that need no dialog under action names, plus the item price list
 * dialog's opener. It then calls each report group's registration so the pay, plant-floor, sales,
 * inventory, order and schedule reports become reachable by name too. Every wrapper fetches
 * oe::db() when it runs.
 */
#include "reports/forms/RegisterActions.h"

#include "app/MainMod.h"
#include "reports/Listings.h"
#include "reports/forms/InventoryReportDialogs.h"
#include "reports/forms/OrderReportDialogs.h"
#include "reports/forms/PayReportDialogs.h"
#include "reports/forms/PlantFloorReportDialogs.h"
#include "reports/forms/ReportDialogs.h"
#include "reports/forms/SalesReportDialogs.h"
#include "reports/forms/ScheduleReportDialogs.h"
#include "runtime/Actions.h"
#include "runtime/forms/Form.h"

namespace oe {

namespace {

using Args = QVariantList;

// A procedure without arguments.
void procedure(const char* name, void (*fn)(Db&))
{
    // Arguments are ignored; the procedure gets only the database.
    Actions::define(QString::fromLatin1(name), [fn](const Args&) { fn(oe::db()); });
}

// A procedure that takes one text (an ID list).
void procedureOfText(const char* name, void (*fn)(Db&, const QString&))
{
    // Position 0 is read as text; a missing argument reads as an empty text.
    Actions::define(QString::fromLatin1(name), [fn](const Args& a) { fn(oe::db(), a.value(0).toString()); });
}

template <class F> void screen()
{
    Actions::define(FormName(F::staticMetaObject), [](const Args&) { FormRegistry::instance().load<F>(); });
}

} // namespace

void RegisterReportsActions()
{
    using namespace reports;
    procedure("ShowCustomerHoldListingReport", ShowCustomerHoldListingReport);
    procedure("ShowCustomerContactReport", ShowCustomerContactReport);
    procedure("ShowCustomerContactAmpTabReport", ShowCustomerContactAmpTabReport);
    // Position 0 is read as a bool and position 1 as text.
    Actions::define(QStringLiteral("ShowCustomerListingReport"), [](const Args& a) {
        ShowCustomerListingReport(oe::db(), a.value(0).toBool(), a.value(1).toString());
    });
    procedure("ShowVendorListingReport", ShowVendorListingReport);
    procedure("ShowSalesRepListingReport", ShowSalesRepListingReport);
    procedure("ShowCategoryListingReport", ShowCategoryListingReport);
    procedure("ShowItemSize1ListingReport", ShowItemSize1ListingReport);
    procedure("ShowItemSize2ListingReport", ShowItemSize2ListingReport);
    procedure("ShowItemColorListingReport", ShowItemColorListingReport);
    procedure("ShowLocationListingReport", ShowLocationListingReport);
    procedure("ShowTermsListingReport", ShowTermsListingReport);
    procedure("ShowSalesTypeListingReport", ShowSalesTypeListingReport);
    procedure("ShowUserPrivilegeListReport", ShowUserPrivilegeListReport);
    procedure("ShowAPContactReport", ShowAPContactReport);
    procedure("ShowItemDetailReport", ShowItemDetailReport);
    procedure("ShowCustomerPriceHistoryReport", ShowCustomerPriceHistoryReport);
    // Both take the ID list as one comma-separated text, such as the output of
    // ReportDialog::listIds.
    procedureOfText("ShowItemListingReport", ShowItemListingReport);
    procedureOfText("ShowInventoryTagsReport", ShowInventoryTagsReport);

    // Dialogs whose report procedures are built. The price list dialog has
    // no menu item; it is registered so that a screen can open it.
    screen<frmItemPriceListReport>();
    // Each group registers its own procedures and dialog openers under its own names.
    RegisterSalesActions();
    RegisterInventoryReportActions();
    RegisterOrderReportActions();
    RegisterScheduleReportActions();
    RegisterPayTicketReportActions();
    RegisterPlantFloorReportActions();
}

} // namespace oe

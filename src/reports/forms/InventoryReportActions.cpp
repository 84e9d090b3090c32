/*
 * Binds action names to report functions and form loaders, so that a dialog or menu can run a
 * report by name with a QVariantList of arguments. Each report action unpacks its arguments by
 * position with text and flag. It then calls the report with the shared database from oe::db(), so
 * the positions must match the argument list that the report dialog builds for the same name.
 * Reports that take no arguments are registered through a table. Each inventory report form type
 * also gets an action that loads it through the form registry.
 */
#include "app/MainMod.h"
#include "reports/InventoryReports.h"
#include "reports/RawMaterialReports.h"
#include "reports/forms/InventoryReportDialogs.h"
#include "reports/forms/ReportDialogs.h"
#include "runtime/Actions.h"
#include "runtime/forms/Form.h"

namespace oe {

namespace {

using Args = QVariantList;

// QVariantList::value returns a default QVariant for an index past the end, so a short list gives
// an empty string here rather than failing; for example, text of an empty list at 0 is "".
QString text(const Args& a, int i) { return a.value(i).toString(); }
// Same fallback as text: an argument the caller never sent reads as false, so a dialog that passes
// too few arguments silently turns the trailing flags off.
bool flag(const Args& a, int i) { return a.value(i).toBool(); }

// Registers an action named from F's meta-object that loads form F through the registry and
// ignores any arguments; F must therefore be a type with a staticMetaObject.
template <class F> void screen()
{
    Actions::define(FormName(F::staticMetaObject), [](const Args&) { FormRegistry::instance().load<F>(); });
}

} // namespace

// Each lambda reads its arguments only by position, so changing a report's parameter order means
// changing both its lambda here and the matching call list in the dialog specs.
void RegisterInventoryReportActions()
{
    using namespace reports;
    Actions::define(QStringLiteral("ShowAvailableInventoryReport"), [](const Args& a) {
        ShowAvailableInventoryReport(oe::db(), text(a, 0), flag(a, 1), flag(a, 2), flag(a, 3));
    });
    Actions::define(QStringLiteral("ShowAvailableInventoryAsOfReport"), [](const Args& a) {
        // The stock dialog sends location ids, zero-quantity, order-by-name, active-only and then
        // the date, which is why index 4 is read as text and indexes 1 to 3 as flags.
        ShowAvailableInventoryAsOfReport(oe::db(), text(a, 0), flag(a, 1), flag(a, 2), flag(a, 3), text(a, 4));
    });
    Actions::define(QStringLiteral("ShowAvailableInventoryWithSNReport"), [](const Args& a) {
        // Nine positions: the line's name and id arrive at 7 and 8, and when the line option is
        // off the dialog sends an empty name and the id "0" there instead.
        ShowAvailableInventoryWithSNReport(oe::db(), text(a, 0), flag(a, 1), flag(a, 2), flag(a, 3), text(a, 4), text(a, 5),
                                           flag(a, 6), text(a, 7), text(a, 8));
    });
    Actions::define(QStringLiteral("ShowAvailableInventoryWithDetailReport"), [](const Args& a) {
        // Both dates are texts at 4 and 5, followed by the order-detail and hide-zero-on-hand
        // flags at 6 and 7.
        ShowAvailableInventoryWithDetailReport(oe::db(), text(a, 0), flag(a, 1), flag(a, 2), flag(a, 3), text(a, 4),
                                               text(a, 5), flag(a, 6), flag(a, 7));
    });
    Actions::define(QStringLiteral("ShowAvailableInventoryWithSNNoLocReport"),
                    [](const Args&) { ShowAvailableInventoryWithSNNoLocReport(oe::db()); });
    Actions::define(QStringLiteral("ShowInventoryAllocationReport"),
                    [](const Args& a) { ShowInventoryAllocationReport(oe::db(), text(a, 0)); });
    Actions::define(QStringLiteral("ShowInventoryLocationReport"),
                    [](const Args& a) { ShowInventoryLocationReport(oe::db(), text(a, 0), text(a, 1), text(a, 2)); });
    Actions::define(QStringLiteral("ShowDeletedFinishedGoodsReport"),
                    [](const Args& a) { ShowDeletedFinishedGoodsReport(oe::db(), text(a, 0), text(a, 1), flag(a, 2)); });
    Actions::define(QStringLiteral("ShowInventoryCheckInReport"), [](const Args& a) {
        ShowInventoryCheckInReport(oe::db(), text(a, 0), text(a, 1), text(a, 2), text(a, 3), flag(a, 4));
    });
    Actions::define(QStringLiteral("ShowItemHistoryReport"), [](const Args& a) {
        ShowItemHistoryReport(oe::db(), text(a, 0), text(a, 1), text(a, 2), text(a, 3));
    });
    using NoArgs = void (*)(Db&);
    // The init-capture copies each function pointer into its lambda, because the initializer_list
    // and its structured bindings end with the loop while the registered lambda lives on. These
    // actions ignore whatever arguments they are given, so a dialog may send none, as the reorder
    // dialog does.
    for (const auto& [name, fn] : std::initializer_list<std::pair<const char*, NoArgs>>{
             {"ShowInventoryScanLogReport", ShowInventoryScanLogReport},
             {"ShowWirelessInventoryScanLogReport", ShowWirelessInventoryScanLogReport},
             {"ShowInventoryScanFabricLogReport", ShowInventoryScanFabricLogReport},
             {"ShowFabricScanLogReport", ShowFabricScanLogReport},
             {"ShowReorderReport", ShowReorderReport}})
        Actions::define(QString::fromLatin1(name), [fn = fn](const Args&) { fn(oe::db()); });
    Actions::define(QStringLiteral("ShowInventoryScanErrorReport"),
                    [](const Args& a) { ShowInventoryScanErrorReport(oe::db(), text(a, 0), text(a, 1)); });
    Actions::define(QStringLiteral("ShowFabricRollInventoryReport"),
                    [](const Args& a) { ShowFabricRollInventoryReport(oe::db(), flag(a, 0), flag(a, 1), flag(a, 2)); });
    Actions::define(QStringLiteral("ShowFabricRollCountDiscrepancyReport"),
                    [](const Args& a) { ShowFabricRollCountDiscrepancyReport(oe::db(), flag(a, 0)); });
    Actions::define(QStringLiteral("ShowExtraStockReport"),
                    [](const Args& a) { ShowExtraStockReport(oe::db(), text(a, 0), flag(a, 1), flag(a, 2)); });
    // The raw-material navigators' report buttons pass these arguments in
    // this order.
    Actions::define(QStringLiteral("ShowRawMaterialRequirementsReport"), [](const Args& a) {
        ShowRawMaterialRequirementsReport(oe::db(), text(a, 0), text(a, 1), text(a, 2), text(a, 3), text(a, 4));
    });
    Actions::define(QStringLiteral("ShowBOMSODetailReport"),
                    [](const Args& a) { ShowBOMSODetailReport(oe::db(), text(a, 0), text(a, 1)); });
    Actions::define(QStringLiteral("ShowBOMRequirementsByCustomerReport"),
                    [](const Args& a) { ShowBOMRequirementsByCustomerReport(oe::db(), text(a, 0), text(a, 1)); });
    Actions::define(QStringLiteral("ShowBOMInventoryReport"), [](const Args& a) { ShowBOMInventoryReport(oe::db(), text(a, 0)); });
    // With the by-date option the BOM inventory dialog sends category ids, location ids and the
    // date as three texts; without it only the category ids go to ShowBOMInventoryReport.
    Actions::define(QStringLiteral("ShowBOMInventoryAsOfReport"),
                    [](const Args& a) { ShowBOMInventoryAsOfReport(oe::db(), text(a, 0), text(a, 1), text(a, 2)); });
    // The cost-by-category dialog sends its as-of date as this single text argument.
    Actions::define(QStringLiteral("ShowBOMInventoryByLocationAndDepartmentReport"),
                    [](const Args& a) { ShowBOMInventoryByLocationAndDepartmentReport(oe::db(), text(a, 0)); });
    Actions::define(QStringLiteral("ShowBOMAdjustmentsReport"),
                    [](const Args& a) { ShowBOMAdjustmentsReport(oe::db(), text(a, 0), text(a, 1)); });
    Actions::define(QStringLiteral("ShowPurchasingOpenOrderReport"), [](const Args&) { ShowPurchasingOpenOrderReport(oe::db()); });
    Actions::define(QStringLiteral("ShowFabricUsageHistorySummaryReport"),
                    [](const Args&) { ShowFabricUsageHistorySummaryReport(oe::db()); });
    Actions::define(QStringLiteral("ShowFabricUsageScheduleReport"),
                    [](const Args& a) { ShowFabricUsageScheduleReport(oe::db(), text(a, 0), text(a, 1)); });
    Actions::define(QStringLiteral("ShowFabricUsageNonScheduleReport"),
                    [](const Args& a) { ShowFabricUsageNonScheduleReport(oe::db(), text(a, 0), text(a, 1)); });
    Actions::define(QStringLiteral("ShowCostedBOMReport"), [](const Args& a) {
        // One of the first two texts is a style id or a category id and the other is empty,
        // depending on which combo the costed BOM dialog found filled.
        ShowCostedBOMReport(oe::db(), text(a, 0), text(a, 1), flag(a, 2), flag(a, 3));
    });
    Actions::define(QStringLiteral("ShowBOMWhereUsedReport"),
                    [](const Args& a) { ShowBOMWhereUsedReport(oe::db(), text(a, 0), text(a, 1), flag(a, 2)); });
    Actions::define(QStringLiteral("ShowStyleBOMListingReport"),
                    [](const Args& a) { ShowStyleBOMListingReport(oe::db(), flag(a, 0), flag(a, 1)); });
    Actions::define(QStringLiteral("ShowBOMCategoryMissingFromStyleReport"), [](const Args& a) {
        // From the category-missing dialog, index 2 is always true, because that dialog sends a
        // fixed value there.
        ShowBOMCategoryMissingFromStyleReport(oe::db(), text(a, 0), text(a, 1), flag(a, 2));
    });
    Actions::define(QStringLiteral("ShowItemEngBOMDetailsReport"), [](const Args&) { ShowItemEngBOMDetailsReport(oe::db()); });
    Actions::define(QStringLiteral("ShowBOMItemByVendorReport"),
                    [](const Args& a) { ShowBOMItemByVendorReport(oe::db(), text(a, 0), text(a, 1)); });
    Actions::define(QStringLiteral("ShowBOMItemVendorReport"), [](const Args& a) { ShowBOMItemVendorReport(oe::db(), text(a, 0)); });
    // Each screen call makes the form type's own name an action, so these report forms can be
    // opened by name in the same way as the reports they feed.
    screen<frmCostedBOMReport>();
    screen<frmBOMWhereUsedReport>();
    screen<frmBOMCategoryMissingFromStyleReport>();
    screen<frmBOMItemByVendorReport>();
    screen<frmBOMItemVendorExpiringReport>();
    screen<frmFabricUsageReport>();
    screen<frmBOMInventoryReport>();
    screen<frmBOMRequirementsByCustomerReport>();
    screen<frmBOMAdjustmentsReport>();
    screen<frmInvenotryBOMCostByCategoryReport>();
    screen<frmExtraStockReport>();
    screen<frmInventoryScanErrorReport>();
    screen<frmReorderReport>();
    screen<frmItemHistoryReport>();
    screen<frmInventoryLocationReport>();
    screen<frmInventoryCheckInReport>();
    screen<frmDeletedFinishedGoodsReport>();
    screen<frmAvailableInventoryReport>();
    screen<frmAvailableInventoryWithDetailReport>();
    screen<frmAvailableInventoryWithSNReport>();
}

} // namespace oe

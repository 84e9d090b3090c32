/*
 * Builds the DialogSpecs of three report dialogs and hands each one to the ReportDialog frame from
 * its form's constructor. Each spec names its controls, its Ok checks, its permission and its
 * ordered calls. ReportDialog reads each call's arguments from the named controls when Ok is
 * pressed.
 */
#include "reports/forms/ReportDialogs.h"

namespace oe {

DialogSpec ItemPriceListDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Item Price List Report");
    // The label is empty and the hidden ID list is named lstID instead of lstItemID; listIds still
    // reaches it through the name lstItem.
    s.lists = {{"lstItem", {}, Lists::Styles, "lstID"}};
    s.selectButtons = false;
    s.validate = [](ReportDialog& d) {
        // listIds is empty when no entry is selected, so InvalidSelection shows its message and
        // its false stops the Ok sequence.
        return !d.listIds(QStringLiteral("lstItem")).isEmpty() || InvalidSelection(QStringLiteral("You must select an Item."));
    };
    s.calls = {{{}, "ShowItemListingReport", {IdsOf("lstItem")}}};
    return s;
}

DialogSpec SalesByCustomerDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Sales By Customer/Invoice Report");
    s.dates = {{"dtStart", "Begin Date"}, {"dtEnd", "End Date"}};
    s.combos = {{"cmbCustomer", "Customer", Lists::Customers}, {"cmbLocation", "Location", Lists::Locations}};
    s.checks = {{"chkDetail", "Include Line Item Details"}};
    // Ok checks this permission first. A ticked chkDetail picks the first call; otherwise the
    // second call, which has no condition, runs.
    s.permission = QStringLiteral("Sales By Customer");
    // The line-level report leaves out customer-service orders and applies
    // no buying-group filter.
    s.calls = {
        {[](const ReportDialog& d) { return d.checked(QStringLiteral("chkDetail")); },
         "ShowSalesByCustomerDetailReport",
         {IdOf("cmbCustomer"), IdOf("cmbLocation"), TextOf("cmbLocation"), DateOf("dtStart"), DateOf("dtEnd"), Fixed(false),
          Fixed(false), Fixed(false), Fixed(false), Fixed(true), Fixed(false)}},
        {{},
         "ShowSalesByCustomerReport",
         {IdOf("cmbCustomer"), IdOf("cmbLocation"), TextOf("cmbLocation"), DateOf("dtStart"), DateOf("dtEnd")}},
    };
    return s;
}

DialogSpec ItemHistoryDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Item History Report");
    // With firstEntry false on both combos nothing starts chosen, so comboText stays empty until
    // the user picks one; the location combo also turns type-ahead off.
    s.combos = {{"cmbItem", "Item", Lists::Styles, false},
                {"cmbLocation", "Location", Lists::Locations, false, false, false}};
    s.permission = QStringLiteral("Item History Report");
    s.validate = [](ReportDialog& d) {
        return (!d.comboText(QStringLiteral("cmbItem")).isEmpty() && !d.comboText(QStringLiteral("cmbLocation")).isEmpty())
               || InvalidSelection(QStringLiteral("You must select an Item and Location."));
    };
    s.calls = {{{}, "ShowItemHistoryReport", {IdOf("cmbItem"), TextOf("cmbItem"), IdOf("cmbLocation"), TextOf("cmbLocation")}}};
    return s;
}

// Each form passes its freshly built spec to ReportDialog, which builds and fills the controls.
frmItemPriceListReport::frmItemPriceListReport(QWidget* parent) : ReportDialog(ItemPriceListDialog(), parent) {}
frmSalesByCustomer::frmSalesByCustomer(QWidget* parent) : ReportDialog(SalesByCustomerDialog(), parent) {}
frmItemHistoryReport::frmItemHistoryReport(QWidget* parent) : ReportDialog(ItemHistoryDialog(), parent) {}

} // namespace oe

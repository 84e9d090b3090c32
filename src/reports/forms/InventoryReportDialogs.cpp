/*
 * Describes each inventory and raw-material report dialog as a DialogSpec: its caption, location
 * lists, combos, checkboxes, option buttons, date fields, an optional permission name and an
 * optional validate function. Each spec's calls list pairs an optional condition with an action
 * name and with the controls whose values become that action's positional arguments. The dialog
 * thereby turns its controls into the argument list that a registered report action unpacks. Where
 * several calls are listed, a condition on a control picks the report, and an entry without a
 * condition covers the remaining case. Each form class at the end only hands its spec to
 * ReportDialog.
 */
#include "reports/forms/InventoryReportDialogs.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "runtime/Messages.h"

namespace oe {

namespace {

// Active production lines for the SN report's line combo; the query keeps only rows whose InActive
// is exactly 0, so a NULL InActive is left out, unlike the style query in CostedBOMDialog.
const ListKind kActiveLines{"", "SELECT ID, Name FROM Lines WHERE InActive = 0 ORDER BY Name"};

// The stock locations: every location by name, none chosen at first.
DialogList locationList() { return {"lstLocation", "Location", Lists::Locations}; }

// Accepts when at least one location is picked; only otherwise does InvalidSelection run, and its
// result then decides, because || short-circuits.
bool locationChosen(ReportDialog& d)
{
    return !d.listIds(QStringLiteral("lstLocation")).isEmpty() || InvalidSelection(QStringLiteral("You must select a location."));
}

// The check-in dialogs' refusal of a missing location.
bool InvalidLocation()
{
    MsgBox(QStringLiteral("You must select a location."), MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Invalid Location"));
    // Always false, so a check written as cond || InvalidLocation() shows the message and rejects
    // exactly when cond is false.
    return false;
}

// Permission names shared by the two check-in dialogs and the BOM Navigator dialogs;
// BOMWhereUsedDialog also tests kBOMNavigator itself inside its validate.
const char* const kCheckInPermission = "Inventory CheckIn";
const char* const kBOMNavigator = "BOM Navigator";

// Call lists read only optName and never optCat, so the reports receive the sort order as the
// single optName flag.
const std::vector<DialogOption> kOrderOptions = {{"optName", "Order by Name", true}, {"optCat", "Order By Category"}};

} // namespace

DialogSpec AvailableInventoryDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Available Inventory Report");
    s.lists = {locationList()};
    s.checks = {{"chkAvail", "Show Zero Quantity Items"}, {"chkActiveOnly", "Print Active Items Only"}, {"chkByDate", "By Date"}};
    s.options = kOrderOptions;
    s.dates = {{"dtStart", "Date"}};
    s.validate = locationChosen;
    // With By Date checked, the as-of report also gets dtStart as a fifth argument; the entry
    // without a condition sends only the first four values, so the date is not sent when the box
    // is unchecked.
    s.calls = {{[](const ReportDialog& d) { return d.checked(QStringLiteral("chkByDate")); },
                "ShowAvailableInventoryAsOfReport",
                {IdsOf("lstLocation"), CheckOf("chkAvail"), OptionOf("optName"), CheckOf("chkActiveOnly"), DateOf("dtStart")}},
               {{},
                "ShowAvailableInventoryReport",
                {IdsOf("lstLocation"), CheckOf("chkAvail"), OptionOf("optName"), CheckOf("chkActiveOnly")}}};
    return s;
}

DialogSpec AvailableInventoryWithDetailDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Available Inventory Report");
    s.lists = {locationList()};
    s.checks = {{"chkAvail", "Show Zero Quantity Items"},
                {"chkActiveOnly", "Print Active Items Only", true},
                {"chkOrderDetail", "Show Order Detail", true},
                {"chkHideZeroOnHand", "Hide 0 On Hand Items"}};
    s.options = kOrderOptions;
    s.dates = {{"dtStart", "Begin Date (Dates used for Shipped and Produced Numbers)"}, {"dtEnd", "End Date"}};
    s.validate = locationChosen;
    // A single unconditional call with eight arguments; both dates are sent every time, in the
    // order the detail action reads them: texts at 4 and 5, flags at 6 and 7.
    s.calls = {{{},
                "ShowAvailableInventoryWithDetailReport",
                {IdsOf("lstLocation"), CheckOf("chkAvail"), OptionOf("optName"), CheckOf("chkActiveOnly"), DateOf("dtStart"),
                 DateOf("dtEnd"), CheckOf("chkOrderDetail"), CheckOf("chkHideZeroOnHand")}}};
    return s;
}

DialogSpec AvailableInventoryWithSNDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Available Inventory with SN Report");
    s.lists = {locationList()};
    s.checks = {{"chkAvail", "Show Zero Quantity Items"},
                {"chkActiveOnly", "Print Active Items Only"},
                {"chkScanDate", "Scan Date:"},
                {"chkLine", "Line:"}};
    s.dates = {{"dtStart", "Scan Date"}, {"dtEnd", "to"}};
    s.combos = {{"cmbLine", "Line", kActiveLines, false}};
    // A line is needed only when chkLine is checked: with a location chosen, chkLine checked and
    // cmbLine empty, lineMissing is true and the dialog refuses; with chkLine unchecked, an empty
    // combo passes.
    s.validate = [](ReportDialog& d) {
        const bool lineMissing = d.checked(QStringLiteral("chkLine")) && d.comboText(QStringLiteral("cmbLine")).isEmpty();
        return (!d.listIds(QStringLiteral("lstLocation")).isEmpty() && !lineMissing)
               || InvalidSelection(QStringLiteral("You must select a location and Line if Line option checked."));
    };
    // Builds the shared nine-argument list, so the two calls differ only in the last two values,
    // the line's name and id.
    auto args = [](DialogArg name, DialogArg id) {
        return std::vector<DialogArg>{IdsOf("lstLocation"), CheckOf("chkAvail"), CheckOf("chkActiveOnly"), CheckOf("chkScanDate"),
                                      DateOf("dtStart"),   DateOf("dtEnd"),     CheckOf("chkLine"),       name,
                                      id};
    };
    // With chkLine off, the fallback sends an empty name and the id "0" instead of reading the
    // combo, while CheckOf chkLine still tells the report that the option is off.
    s.calls = {{[](const ReportDialog& d) { return d.checked(QStringLiteral("chkLine")); }, "ShowAvailableInventoryWithSNReport",
                args(TextOf("cmbLine"), IdOf("cmbLine"))},
               {{}, "ShowAvailableInventoryWithSNReport", args(Fixed(QString()), Fixed(QStringLiteral("0")))}};
    return s;
}

DialogSpec InventoryLocationDialog()
{
    DialogSpec s;
    // Shares its caption, its permission and its InvalidLocation refusal with the check-in dialog
    // below, but it runs the location report with a location list.
    s.caption = QStringLiteral("Inventory CheckIn Report");
    s.lists = {locationList()};
    // Within these specs, this is the one location list that has selectButtons turned off.
    s.selectButtons = false;
    s.dates = {{"dtStart", "Begin Date"}, {"dtEnd", "End Date"}};
    s.permission = QString::fromLatin1(kCheckInPermission);
    s.validate = [](ReportDialog& d) { return !d.listIds(QStringLiteral("lstLocation")).isEmpty() || InvalidLocation(); };
    s.calls = {{{}, "ShowInventoryLocationReport", {IdsOf("lstLocation"), DateOf("dtStart"), DateOf("dtEnd")}}};
    return s;
}

DialogSpec InventoryCheckInDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Inventory CheckIn Report");
    // A single-choice location combo, where the location report uses a list; the check-in report
    // gets both the combo's id and its displayed text.
    s.combos = {{"cmbLocation", "Location", Lists::Locations, false}};
    s.dates = {{"dtStart", "Begin Date"}, {"dtEnd", "End Date"}};
    s.checks = {{"chkDetail", "Include Details"}};
    s.permission = QString::fromLatin1(kCheckInPermission);
    s.validate = [](ReportDialog& d) { return !d.comboText(QStringLiteral("cmbLocation")).isEmpty() || InvalidLocation(); };
    s.calls = {{{},
                "ShowInventoryCheckInReport",
                {IdOf("cmbLocation"), TextOf("cmbLocation"), DateOf("dtStart"), DateOf("dtEnd"), CheckOf("chkDetail")}}};
    return s;
}

DialogSpec DeletedFinishedGoodsDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Deleted Finished Goods Report");
    s.dates = {{"dtStart", "Begin Date"}, {"dtEnd", "End Date"}};
    s.checks = {{"chkManual", "Manual Removals"}};
    // No validate and no permission: the report runs with whatever dates are set plus the
    // manual-removals flag.
    s.calls = {{{}, "ShowDeletedFinishedGoodsReport", {DateOf("dtStart"), DateOf("dtEnd"), CheckOf("chkManual")}}};
    return s;
}

DialogSpec InventoryScanErrorDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Inventory Count Scan Error Report");
    s.dates = {{"dtStart", "Begin Date"}, {"dtEnd", "End Date"}};
    s.permission = QStringLiteral("Sales By Rep");
    // Only the two dates are sent, and the scan error action reads them as texts at 0 and 1.
    s.calls = {{{}, "ShowInventoryScanErrorReport", {DateOf("dtStart"), DateOf("dtEnd")}}};
    return s;
}

DialogSpec ReorderDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Inventory Reorder Report");
    s.combos = {{"cmbLocation", "Location", Lists::Locations, false}};
    // No menu opens it; a screen that does gets the stock report's permission.
    s.permission = QStringLiteral("Available Inventory Report");
    s.validate = [](ReportDialog& d) {
        return !d.comboText(QStringLiteral("cmbLocation")).isEmpty() || InvalidSelection(QStringLiteral("You must select a location."));
    };
    // Sends no arguments, which matches the reorder action registered in the no-argument table.
    s.calls = {{{}, "ShowReorderReport", {}}};
    return s;
}

DialogSpec ExtraStockDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Extra Stock Report");
    s.lists = {locationList()};
    s.checks = {{"chkHideZeroAvail", "Hide Negative Available Items"}};
    s.options = kOrderOptions;
    s.validate = locationChosen;
    // Sends location ids, the hide flag and the name-order flag in that order, matching text 0 and
    // flags 1 and 2 in the extra stock action.
    s.calls = {{{}, "ShowExtraStockReport", {IdsOf("lstLocation"), CheckOf("chkHideZeroAvail"), OptionOf("optName")}}};
    return s;
}

DialogSpec BOMInventoryDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("BOM Inventory Report");
    s.checks = {{"chkByDate", "By Date"}};
    s.dates = {{"dtStart", "Date"}};
    // The category here is a multi-select list like the locations, so IdsOf can send several
    // category ids.
    s.lists = {locationList(), {"cmbCategory", "Category", Lists::MaterialCategories}};
    s.permission = QString::fromLatin1(kBOMNavigator);
    // A category is always required, but a location only when By Date is checked: with By Date
    // off, a category and no location passes and runs the plain report with the category ids
    // alone.
    s.validate = [](ReportDialog& d) {
        const bool noCategory = d.listIds(QStringLiteral("cmbCategory")).isEmpty();
        const bool noLocation = d.checked(QStringLiteral("chkByDate")) && d.listIds(QStringLiteral("lstLocation")).isEmpty();
        return !(noCategory || noLocation) || InvalidSelection(QStringLiteral("You must select a location and category."));
    };
    s.calls = {{[](const ReportDialog& d) { return d.checked(QStringLiteral("chkByDate")); },
                "ShowBOMInventoryAsOfReport",
                {IdsOf("cmbCategory"), IdsOf("lstLocation"), DateOf("dtStart")}},
               {{}, "ShowBOMInventoryReport", {IdsOf("cmbCategory")}}};
    return s;
}

DialogSpec BOMRequirementsByCustomerDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("BOM Requirements By Customer");
    s.combos = {{"cmbCustomer", "Customer", Lists::Customers, false}, {"cmbCategory", "Category", Lists::MaterialCategories}};
    s.permission = QString::fromLatin1(kBOMNavigator);
    s.validate = [](ReportDialog& d) {
        if (!d.comboText(QStringLiteral("cmbCustomer")).isEmpty())
            return true;
        MsgBox(QStringLiteral("You must select a customer."), MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Select Customer"));
        return false;
    };
    // Only the customer is checked; the category combo's id is sent whether or not anything was
    // picked in it.
    s.calls = {{{}, "ShowBOMRequirementsByCustomerReport", {IdOf("cmbCustomer"), IdOf("cmbCategory")}}};
    return s;
}

DialogSpec BOMAdjustmentsDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("BOM Adjustments Report");
    s.dates = {{"dtStart", "Begin Date"}, {"dtEnd", "End Date"}};
    s.permission = QString::fromLatin1(kBOMNavigator);
    s.calls = {{{}, "ShowBOMAdjustmentsReport", {DateOf("dtStart"), DateOf("dtEnd")}}};
    return s;
}

DialogSpec BOMCostByCategoryDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Inventory BOM Cost By Category");
    s.dates = {{"dtDate", "As Of:"}};
    s.permission = QStringLiteral("Item Detail Report");
    // The single As Of date is the only argument the location-and-department report receives.
    s.calls = {{{}, "ShowBOMInventoryByLocationAndDepartmentReport", {DateOf("dtDate")}}};
    return s;
}

DialogSpec FabricUsageDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Fabric Usage Report");
    s.dates = {{"dtStart", "Begin Date"}, {"dtEnd", "End Date"}};
    s.checks = {{"chkNonSchedule", "Non Schedule Items"}};
    // Both reports take the same two dates; chkNonSchedule only chooses which one runs.
    s.calls = {{[](const ReportDialog& d) { return d.checked(QStringLiteral("chkNonSchedule")); },
                "ShowFabricUsageNonScheduleReport",
                {DateOf("dtStart"), DateOf("dtEnd")}},
               {{}, "ShowFabricUsageScheduleReport", {DateOf("dtStart"), DateOf("dtEnd")}}};
    return s;
}

DialogSpec CostedBOMDialog()
{
    // Built once, on the first call; COALESCE makes a NULL InActive count as active, so such
    // styles still appear in the combo.
    static const ListKind activeStyles{"", "SELECT ID, Name FROM Item WHERE COALESCE(InActive, 0) = 0 ORDER BY Name"};
    DialogSpec s;
    s.caption = QStringLiteral("Costed BOM Report");
    s.combos = {{"cmbStyle", "Style", activeStyles, false}, {"cmbCategory", "Category", Lists::StyleCategories, false}};
    s.checks = {{"chkHideDetails", "Hide BOM Details"}, {"chkGroupByCategory", "Group By Category"}};
    s.permission = QStringLiteral("Costed BOM Report");
    // Makes a condition that is true when the named combo has text; the name is captured by value
    // because the returned lambda outlives this call.
    auto chosen = [](const QString& combo) {
        return [combo](const ReportDialog& d) { return !d.comboText(combo).isEmpty(); };
    };
    // Requires a style or a category, so whenever it passes at least one call condition below
    // holds. With only a category chosen, the style slot is sent as an empty string and the
    // category id goes second.
    s.validate = [](ReportDialog& d) {
        if (!d.comboText(QStringLiteral("cmbStyle")).isEmpty() || !d.comboText(QStringLiteral("cmbCategory")).isEmpty())
            return true;
        MsgBox(QStringLiteral("You must select a style or category for this report."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Required Information"));
        return false;
    };
    // A style chosen reports that style, whatever the category.
    s.calls = {{chosen(QStringLiteral("cmbStyle")),
                "ShowCostedBOMReport",
                {IdOf("cmbStyle"), Fixed(QString()), CheckOf("chkHideDetails"), CheckOf("chkGroupByCategory")}},
               {chosen(QStringLiteral("cmbCategory")),
                "ShowCostedBOMReport",
                {Fixed(QString()), IdOf("cmbCategory"), CheckOf("chkHideDetails"), CheckOf("chkGroupByCategory")}}};
    return s;
}

DialogSpec BOMWhereUsedDialog()
{
    // Here InActive must be exactly 0, so rows with a NULL InActive are left out, unlike the style
    // query above.
    static const ListKind activeMaterials{"", "SELECT ID, Name FROM BOMItem WHERE InActive = 0 ORDER BY Name"};
    DialogSpec s;
    s.caption = QStringLiteral("BOM Where Used Report");
    s.combos = {{"cmbBOM", "BOM Item", activeMaterials, false}};
    s.checks = {{"chkHideInActives", "Hide InActives"}};
    // Either permission will do.
    s.validate = [](ReportDialog& d) {
        // The permission is tested inside validate rather than through s.permission, so that two
        // names can be accepted; a user lacking both sees the permission message and never reaches
        // the item check.
        Db& db = oe::db();
        if (!HasPermission(db, QStringLiteral("Report - BOM Where Used")) && !HasPermission(db, QString::fromLatin1(kBOMNavigator))) {
            MsgBox(QStringLiteral("You do not have permission to run this report."), MsgButtons::OK, MsgIcon::Exclamation,
                   QStringLiteral("Invalid Permission"));
            return false;
        }
        if (!d.comboText(QStringLiteral("cmbBOM")).isEmpty())
            return true;
        MsgBox(QStringLiteral("You must select a BOM Item."), MsgButtons::OK, MsgIcon::None, QStringLiteral("No Item Selected"));
        return false;
    };
    // Sends both the item's id and its displayed name, with the hide-inactives flag third.
    s.calls = {{{}, "ShowBOMWhereUsedReport", {IdOf("cmbBOM"), TextOf("cmbBOM"), CheckOf("chkHideInActives")}}};
    return s;
}

DialogSpec BOMCategoryMissingFromStyleDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Raw Material Category Missing From Style Report");
    // The combo labelled Style Category is filled from the material category list.
    s.combos = {{"cmbCategory", "Style Category", Lists::MaterialCategories, false}};
    s.permission = QStringLiteral("Item Entry");
    s.validate = [](ReportDialog& d) {
        if (!d.comboText(QStringLiteral("cmbCategory")).isEmpty())
            return true;
        MsgBox(QStringLiteral("Style Category & BOM Items are Required."), MsgButtons::OK, MsgIcon::None, QStringLiteral("Required Fields"));
        return false;
    };
    // The third argument is fixed to true, so this dialog offers no control for the report's flag.
    s.calls = {{{}, "ShowBOMCategoryMissingFromStyleReport", {IdOf("cmbCategory"), TextOf("cmbCategory"), Fixed(true)}}};
    return s;
}

DialogSpec BOMItemByVendorDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("BOM Item By Vendor Report");
    s.combos = {{"cmbVendor", "Vendor:", Lists::Vendors, false}};
    s.permission = QStringLiteral("Item Detail Report");
    s.validate = [](ReportDialog& d) {
        if (!d.comboText(QStringLiteral("cmbVendor")).isEmpty())
            return true;
        MsgBox(QStringLiteral("You must select a Vendor."), MsgButtons::OK, MsgIcon::None, QStringLiteral("No Vendor Selected"));
        return false;
    };
    // The vendor is required by validate above; its id and name are sent as the report's two
    // texts.
    s.calls = {{{}, "ShowBOMItemByVendorReport", {IdOf("cmbVendor"), TextOf("cmbVendor")}}};
    return s;
}

DialogSpec BOMItemVendorExpiringDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("BOM Item/Vendor Expiring Report");
    s.dates = {{"dtStart", "Expiring Before:"}};
    // No permission and no validate: the expiring-before date is the only argument.
    s.calls = {{{}, "ShowBOMItemVendorReport", {DateOf("dtStart")}}};
    return s;
}

// Each form is a thin ReportDialog built from a freshly made spec, so every control, check and
// call comes from the spec functions above; these are the form types that
// RegisterInventoryReportActions registers with screen.
frmCostedBOMReport::frmCostedBOMReport(QWidget* parent) : ReportDialog(CostedBOMDialog(), parent) {}
frmBOMWhereUsedReport::frmBOMWhereUsedReport(QWidget* parent) : ReportDialog(BOMWhereUsedDialog(), parent) {}
frmBOMCategoryMissingFromStyleReport::frmBOMCategoryMissingFromStyleReport(QWidget* parent)
    : ReportDialog(BOMCategoryMissingFromStyleDialog(), parent)
{
}
frmBOMItemByVendorReport::frmBOMItemByVendorReport(QWidget* parent) : ReportDialog(BOMItemByVendorDialog(), parent) {}
frmBOMItemVendorExpiringReport::frmBOMItemVendorExpiringReport(QWidget* parent)
    : ReportDialog(BOMItemVendorExpiringDialog(), parent)
{
}
frmFabricUsageReport::frmFabricUsageReport(QWidget* parent) : ReportDialog(FabricUsageDialog(), parent) {}
frmBOMInventoryReport::frmBOMInventoryReport(QWidget* parent) : ReportDialog(BOMInventoryDialog(), parent) {}
frmBOMRequirementsByCustomerReport::frmBOMRequirementsByCustomerReport(QWidget* parent)
    : ReportDialog(BOMRequirementsByCustomerDialog(), parent)
{
}
frmBOMAdjustmentsReport::frmBOMAdjustmentsReport(QWidget* parent) : ReportDialog(BOMAdjustmentsDialog(), parent) {}
frmInvenotryBOMCostByCategoryReport::frmInvenotryBOMCostByCategoryReport(QWidget* parent)
    : ReportDialog(BOMCostByCategoryDialog(), parent)
{
}
frmExtraStockReport::frmExtraStockReport(QWidget* parent) : ReportDialog(ExtraStockDialog(), parent) {}
frmInventoryScanErrorReport::frmInventoryScanErrorReport(QWidget* parent) : ReportDialog(InventoryScanErrorDialog(), parent) {}
frmReorderReport::frmReorderReport(QWidget* parent) : ReportDialog(ReorderDialog(), parent) {}
frmInventoryLocationReport::frmInventoryLocationReport(QWidget* parent) : ReportDialog(InventoryLocationDialog(), parent) {}
frmInventoryCheckInReport::frmInventoryCheckInReport(QWidget* parent) : ReportDialog(InventoryCheckInDialog(), parent) {}
frmDeletedFinishedGoodsReport::frmDeletedFinishedGoodsReport(QWidget* parent)
    : ReportDialog(DeletedFinishedGoodsDialog(), parent)
{
}
frmAvailableInventoryReport::frmAvailableInventoryReport(QWidget* parent) : ReportDialog(AvailableInventoryDialog(), parent) {}
frmAvailableInventoryWithDetailReport::frmAvailableInventoryWithDetailReport(QWidget* parent)
    : ReportDialog(AvailableInventoryWithDetailDialog(), parent)
{
}
frmAvailableInventoryWithSNReport::frmAvailableInventoryWithSNReport(QWidget* parent)
    : ReportDialog(AvailableInventoryWithSNDialog(), parent)
{
}

} // namespace oe

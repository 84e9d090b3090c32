/*
 * Declares the sales, invoice, statement and shipping report dialogs as DialogSpecs and registers
 * the actions their calls name. On Ok a dialog builds a positional argument list from its
 * DialogCall. The action of the same name registered in RegisterSalesActions unpacks that list by
 * index into the report function, so each call's arguments must follow its action's index order.
 * Most sales dialogs start from salesDialog, which supplies the Begin and End dates and, by
 * default, the Sales By Customer permission. RegisterSalesActions also registers one action per
 * form that loads that form.
 */
#include "reports/forms/SalesReportDialogs.h"

#include "app/MainMod.h"
#include "reports/CommissionReports.h"
#include "reports/RetailerReports.h"
#include "reports/SalesReports.h"
#include "reports/forms/ReportDialogs.h"
#include "runtime/Actions.h"

namespace oe {

namespace {

// The default permission of salesDialog; each dialog that passes no permission of its own is
// checked against it on Ok.
const char* const kSalesByCustomer = "Sales By Customer";

// The start and end pickers every salesDialog shares; the calls read them by these names through
// DateOf.
std::vector<DialogDate> beginEnd() { return {{"dtStart", "Begin Date"}, {"dtEnd", "End Date"}}; }

// Both combos start on their "**All ...**" entry, whose hidden ID is the empty text, so IdOf
// passes an empty text when no customer or location is picked. groupCombo below reuses the name
// cmbCustomer, so group dialogs read the group through TextOf("cmbCustomer").
DialogCombo customerCombo() { return {"cmbCustomer", "Customer", Lists::Customers}; }
DialogCombo locationCombo() { return {"cmbLocation", "Location", Lists::Locations}; }
// The group combo passes its text: "**All Groups**" or a group's name.
DialogCombo groupCombo() { return {"cmbCustomer", "Group", Lists::CustomerGroups}; }

// Builds a DialogCall condition that holds while the named box is ticked. The lambda keeps the
// pointer, so box must outlive it, as the string literals passed here do.
std::function<bool(const ReportDialog&)> ticked(const char* box)
{
    return [box](const ReportDialog& d) { return d.checked(QString::fromLatin1(box)); };
}

// The shared start of the sales specs: caption, the two dates and a permission, by default
// kSalesByCustomer; the caller adds combos, checks and calls.
DialogSpec salesDialog(const char* caption, const char* permission = kSalesByCustomer)
{
    DialogSpec s;
    s.caption = QString::fromLatin1(caption);
    s.dates = beginEnd();
    s.permission = QString::fromLatin1(permission);
    return s;
}

} // namespace

DialogSpec SalesByCustomerSummaryDialog()
{
    DialogSpec s = salesDialog("Sales By Customer Summary Report");
    s.combos = {locationCombo()};
    s.checks = {{"chkUseGroupField", "Use Customer Group Field"}, {"chkExcludeCS", "Exclude CS"}};
    // The six arguments line up with the summary action: four texts (location ID, location text,
    // two dates), then the two check flags as arguments 4 and 5.
    s.calls = {{{},
                "ShowSalesByCustomerSummaryReport",
                {IdOf("cmbLocation"), TextOf("cmbLocation"), DateOf("dtStart"), DateOf("dtEnd"), CheckOf("chkUseGroupField"),
                 CheckOf("chkExcludeCS")}}};
    return s;
}

DialogSpec SalesByCustomerGroupDialog()
{
    DialogSpec s = salesDialog("Sales By Customer/Invoice Report - Group");
    s.combos = {groupCombo(), locationCombo()};
    s.checks = {{"chkDetail", "Include Line Item Details"}, {"chkExcludeCS", "Exclude CS"}};
    // A ticked detail box runs the group detail report, whose argument 5 is fixed false and
    // argument 6 is Exclude CS. Otherwise the group summary takes Exclude CS as argument 5. Both
    // calls pass the group by its text.
    s.calls = {{ticked("chkDetail"),
                "ShowSalesByCustomerGroupDetailReport",
                {TextOf("cmbCustomer"), IdOf("cmbLocation"), TextOf("cmbLocation"), DateOf("dtStart"), DateOf("dtEnd"),
                 Fixed(false), CheckOf("chkExcludeCS")}},
               {{},
                "ShowSalesByCustomerGroupReport",
                {TextOf("cmbCustomer"), IdOf("cmbLocation"), TextOf("cmbLocation"), DateOf("dtStart"), DateOf("dtEnd"),
                 CheckOf("chkExcludeCS")}}};
    return s;
}

DialogSpec SalesByCustomerLocationDialog()
{
    DialogSpec s = salesDialog("Sales By Customer/Location Report");
    s.combos = {customerCombo()};
    // Three texts: the customer ID, which is empty for all customers, then the two dates.
    s.calls = {{{}, "ShowSalesByCustomerLocationReport", {IdOf("cmbCustomer"), DateOf("dtStart"), DateOf("dtEnd")}}};
    return s;
}

DialogSpec SalesByCustomerAndItemDialog()
{
    DialogSpec s = salesDialog("Sales By Customer/Style/Fabric Report");
    // The second date pair feeds only the call chosen when Customer Entry Date is ticked.
    s.dates.push_back({"dtStart2", "Begin Date"});
    s.dates.push_back({"dtEnd2", "End Date"});
    s.combos = {customerCombo(), locationCombo()};
    s.checks = {{"chkCustomerEntryDate", "Customer Entry Date"}};
    const std::vector<DialogArg> common = {IdOf("cmbCustomer"), IdOf("cmbLocation"), TextOf("cmbLocation"),
                                           DateOf("dtStart"), DateOf("dtEnd")};
    // Both calls share the first five arguments and differ only in the last two: dtStart2 and
    // dtEnd2 when the box is ticked, otherwise two empty texts. Either way the procedure gets
    // seven texts.
    std::vector<DialogArg> entered = common, any = common;
    entered.insert(entered.end(), {DateOf("dtStart2"), DateOf("dtEnd2")});
    any.insert(any.end(), {Fixed(QString()), Fixed(QString())});
    // The ticked call must come first, because the first call whose condition holds runs; the call
    // with no condition is the fallback.
    s.calls = {{ticked("chkCustomerEntryDate"), "ShowSalesByCustomerAndItemReport", entered},
               {{}, "ShowSalesByCustomerAndItemReport", any}};
    return s;
}

DialogSpec SalesByCustomerAndItemGroupDialog()
{
    DialogSpec s = salesDialog("Sales By Customer/Style/Fabric Report - Group");
    s.combos = {groupCombo(), locationCombo()};
    s.calls = {{{},
                "ShowSalesByCustomerGroupAndItemReport",
                {TextOf("cmbCustomer"), IdOf("cmbLocation"), TextOf("cmbLocation"), DateOf("dtStart"), DateOf("dtEnd")}}};
    return s;
}

DialogSpec SalesByRepCustomerAndItemDialog()
{
    DialogSpec s = salesDialog("Sales By Rep/Customer/Style/Fabric Report");
    // The rep combo starts on **All Sales Reps** but has type-ahead off. Its ID and text go first,
    // then the customer and location as in the other sales dialogs.
    s.combos = {{"cmbSalesRep", "Sales Rep", Lists::SalesReps, true, false, false}, customerCombo(), locationCombo()};
    s.checks = {{"chkExcludeCS", "Exclude CS"}};
    s.calls = {{{},
                "ShowSalesByRepCustomerAndItemReport",
                {IdOf("cmbSalesRep"), TextOf("cmbSalesRep"), IdOf("cmbCustomer"), IdOf("cmbLocation"), TextOf("cmbLocation"),
                 DateOf("dtStart"), DateOf("dtEnd"), CheckOf("chkExcludeCS")}}};
    return s;
}

DialogSpec SalesByCustomerFurnitureFirstDialog()
{
    DialogSpec s = salesDialog("Sales By Customer - Furniture First");
    // There are no combos; the checks choose the buying groups. In the detail call the customer,
    // the location ID and the location text are empty texts. FMG is argument 10 there but argument
    // 5 of ShowSalesByBuyingGroupReport.
    s.checks = {{"chkFurnitureFirst", "Furniture First"}, {"chkAMI", "AMI"},
                {"chkTRIB", "TRIB"},
                {"chkFMG", "FMG"},
                {"chkAllCustomers", "All Customers"},
                {"chkExcludeCS", "Exclude CS"},
                {"chkDetail", "Include Line Item Details"}};
    // The two procedures take the flags in different orders.
    s.calls = {{ticked("chkDetail"),
                "ShowSalesByCustomerDetailReport",
                {Fixed(QString()), Fixed(QString()), Fixed(QString()), DateOf("dtStart"), DateOf("dtEnd"),
                 CheckOf("chkFurnitureFirst"), CheckOf("chkAMI"), CheckOf("chkTRIB"), CheckOf("chkAllCustomers"),
                 CheckOf("chkExcludeCS"), CheckOf("chkFMG")}},
               {{},
                "ShowSalesByBuyingGroupReport",
                {DateOf("dtStart"), DateOf("dtEnd"), CheckOf("chkFurnitureFirst"), CheckOf("chkAMI"), CheckOf("chkTRIB"),
                 CheckOf("chkFMG"), CheckOf("chkAllCustomers"), CheckOf("chkExcludeCS")}}};
    return s;
}

DialogSpec SalesByRepDialog()
{
    // Checked against Sales By Rep instead of the default permission.
    DialogSpec s = salesDialog("Sales By Rep Report", "Sales By Rep");
    s.combos = {{"cmbSalesRep", "Sales Rep", Lists::SalesReps}};
    // Accrual starts set. Only optCash is passed, so argument 3 is true for cash basis and false
    // for accrual.
    s.options = {{"optAccrual", "Accrual Basis", true}, {"optCash", "Cash Basis"}};
    s.checks = {{"chkHideCost", "Hide Cost Information"},
                {"chkHideInvoiceDetail", "Hide Invoice Detail"},
                {"chkHideCustomerDetail", "Hide Customer Detail"},
                {"chkExcludeCS", "Exclude CS"},
                {"chkExportFriendly", "Export Friendly"}};
    // One argument list serves both procedures. Export Friendly is not passed; it only picks
    // ShowSalesByRepExportReport over ShowSalesByRepReport.
    const std::vector<DialogArg> args = {IdOf("cmbSalesRep"), DateOf("dtStart"), DateOf("dtEnd"), OptionOf("optCash"),
                                         CheckOf("chkHideCost"), CheckOf("chkHideInvoiceDetail"),
                                         CheckOf("chkHideCustomerDetail"), CheckOf("chkExcludeCS")};
    s.calls = {{ticked("chkExportFriendly"), "ShowSalesByRepExportReport", args}, {{}, "ShowSalesByRepReport", args}};
    return s;
}

DialogSpec SalesByStateSummaryDialog()
{
    DialogSpec s = salesDialog("Sales By State Summary Report");
    // Starts ticked, so customer service is excluded unless the user clears the box.
    s.checks = {{"chkExcludeCustomerService", "Exclude Customer Service", true}};
    s.calls = {{{},
                "ShowSalesByStateSummaryReport",
                {DateOf("dtStart"), DateOf("dtEnd"), CheckOf("chkExcludeCustomerService")}}};
    return s;
}

DialogSpec InvoiceReportDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Invoice Report");
    s.texts = {{"txtInvoice", "Invoice Number:"}};
    s.permission = QStringLiteral("Invoice Report");
    // The invoice number must be a whole number; anything else is refused
    // like an empty box.
    s.validate = [](ReportDialog& d) {
        // toLongLong sets whole only for a whole number it can hold. For example, " 42 " trims to
        // "42" and passes, while "", "4.2" or "abc" leave whole false and show the message.
        bool whole = false;
        d.typed(QStringLiteral("txtInvoice")).trimmed().toLongLong(&whole);
        return whole || InvalidSelection(QStringLiteral("You must select an Invoice."));
    };
    // The invoice number goes first; the three fixed values after it are the same on every Ok.
    s.calls = {{{}, "PrintInvoice", {TypedIn("txtInvoice"), Fixed(true), Fixed(1), Fixed(false)}}};
    return s;
}

DialogSpec CustomerStatementReportDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Customer Statements");
    s.dates = beginEnd();
    // The statements take the customer by name.
    s.combos = {customerCombo()};
    s.checks = {{"chkZeroBalance", "Print Zero Balance Statements"}};
    s.permission = QStringLiteral("Customer Statement Report");
    s.calls = {{{},
                "ShowCustomerStatementsReport",
                {TextOf("cmbCustomer"), DateOf("dtStart"), DateOf("dtEnd"), CheckOf("chkZeroBalance")}}};
    return s;
}

DialogSpec OpenInvoicesReportDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Open Invoices Report");
    // A single picker labelled As Of:, still named dtStart, so the call reads it through DateOf
    // like the start dates of the other dialogs.
    s.dates = {{"dtStart", "As Of:"}};
    s.permission = QStringLiteral("Open Invoices Report");
    s.calls = {{{}, "ShowOpenInvoicesReport", {DateOf("dtStart")}}};
    return s;
}

DialogSpec POReceiptHistoryReportDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("PO Receipt History Report");
    s.dates = beginEnd();
    s.combos = {{"cmbVendor", "Vendor", Lists::Vendors}};
    s.permission = QStringLiteral("Purchase Order Report");
    // The vendor ID is the empty text while **All Vendors** is chosen; the fixed true goes with
    // every Ok.
    s.calls = {{{}, "PrintPOReceiptHistory", {DateOf("dtStart"), DateOf("dtEnd"), IdOf("cmbVendor"), Fixed(true)}}};
    return s;
}

DialogSpec JBHuntASNReportDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("JB Hunt ASN Report");
    // The boxes are declared trailer first, but the call passes the warehouse location first.
    s.texts = {{"txtTrailerNumber", "Trailer Number:"}, {"txtWarehouseLocation", "Warehouse Location:"}};
    // The menu item checks the permission.
    s.calls = {{{}, "ShowJBHuntASNFeed", {TypedIn("txtWarehouseLocation"), TypedIn("txtTrailerNumber")}}};
    return s;
}

namespace {

using Args = QVariantList;

// QList::value answers a default QVariant past the end, so a missing argument reads as the empty
// text or false instead of failing.
QString text(const Args& a, int i) { return a.value(i).toString(); }
bool flag(const Args& a, int i) { return a.value(i).toBool(); }

// Registers an action under a Latin-1 name, which must match the procedure strings in the dialogs'
// calls.
void define(const char* name, std::function<void(const Args&)> fn)
{
    Actions::define(QString::fromLatin1(name), std::move(fn));
}

// Registers an action, named by FormName from F's Qt meta-object, that loads F through
// FormRegistry; F needs Q_OBJECT for staticMetaObject.
template <class F> void screen()
{
    Actions::define(FormName(F::staticMetaObject), [](const Args&) { FormRegistry::instance().load<F>(); });
}

} // namespace

// Each action unpacks its arguments by index, with text for strings and flag for booleans, and
// passes them with db() to the report function; db() is read when the action runs.
void RegisterSalesActions()
{
    using namespace reports;
    define("ShowSalesByCustomerReport", [](const Args& a) {
        ShowSalesByCustomerReport(db(), text(a, 0), text(a, 1), text(a, 2), text(a, 3), text(a, 4));
    });
    define("ShowSalesByCustomerGroupReport", [](const Args& a) {
        // The group report takes the group's text first and Exclude CS as argument 5.
        ShowSalesByCustomerGroupReport(db(), text(a, 0), text(a, 1), text(a, 2), text(a, 3), text(a, 4), flag(a, 5));
    });
    define("ShowSalesByBuyingGroupReport", [](const Args& a) {
        // Two date texts, then Furniture First, AMI, TRIB, FMG, All Customers and Exclude CS, in
        // the order the buying-group call lists them.
        ShowSalesByBuyingGroupReport(db(), text(a, 0), text(a, 1), flag(a, 2), flag(a, 3), flag(a, 4), flag(a, 5),
                                     flag(a, 6), flag(a, 7));
    });
    define("ShowSalesByCustomerSummaryReport", [](const Args& a) {
        ShowSalesByCustomerSummaryReport(db(), text(a, 0), text(a, 1), text(a, 2), text(a, 3), flag(a, 4), flag(a, 5));
    });
    define("ShowSalesByStateSummaryReport",
           [](const Args& a) { ShowSalesByStateSummaryReport(db(), text(a, 0), text(a, 1), flag(a, 2)); });
    define("ShowSalesByCustomerLocationReport",
           [](const Args& a) { ShowSalesByCustomerLocationReport(db(), text(a, 0), text(a, 1), text(a, 2)); });
    define("ShowSalesByCustomerDetailReport", [](const Args& a) {
        // Five texts, then six flags, which the customer and Furniture First dialogs fill in their
        // own orders.
        ShowSalesByCustomerDetailReport(db(), text(a, 0), text(a, 1), text(a, 2), text(a, 3), text(a, 4), flag(a, 5),
                                        flag(a, 6), flag(a, 7), flag(a, 8), flag(a, 9), flag(a, 10));
    });
    define("ShowSalesByCustomerGroupDetailReport", [](const Args& a) {
        ShowSalesByCustomerGroupDetailReport(db(), text(a, 0), text(a, 1), text(a, 2), text(a, 3), text(a, 4), flag(a, 5),
                                             flag(a, 6));
    });
    define("ShowSalesByCustomerAndItemReport", [](const Args& a) {
        // Seven texts; the last two are the customer entry dates or empty texts.
        ShowSalesByCustomerAndItemReport(db(), text(a, 0), text(a, 1), text(a, 2), text(a, 3), text(a, 4), text(a, 5),
                                         text(a, 6));
    });
    define("ShowSalesByCustomerGroupAndItemReport", [](const Args& a) {
        ShowSalesByCustomerGroupAndItemReport(db(), text(a, 0), text(a, 1), text(a, 2), text(a, 3), text(a, 4));
    });
    define("ShowSalesByRepCustomerAndItemReport", [](const Args& a) {
        ShowSalesByRepCustomerAndItemReport(db(), text(a, 0), text(a, 1), text(a, 2), text(a, 3), text(a, 4), text(a, 5),
                                            text(a, 6), flag(a, 7));
    });
    define("ShowSalesByRepReport", [](const Args& a) {
        // Both rep procedures take the same three texts and five flags, with argument 3 the cash
        // basis flag.
        ShowSalesByRepReport(db(), text(a, 0), text(a, 1), text(a, 2), flag(a, 3), flag(a, 4), flag(a, 5), flag(a, 6),
                             flag(a, 7));
    });
    define("ShowSalesByRepExportReport", [](const Args& a) {
        ShowSalesByRepExportReport(db(), text(a, 0), text(a, 1), text(a, 2), flag(a, 3), flag(a, 4), flag(a, 5),
                                   flag(a, 6), flag(a, 7));
    });
    define("ShowSalesCommissionReport", [](const Args& a) {
        ShowSalesCommissionReport(db(), text(a, 0), text(a, 1), flag(a, 2), flag(a, 3));
    });
    define("ExportSalesCommissionByRep", [](const Args& a) {
        ExportSalesCommissionByRep(db(), text(a, 0), text(a, 1), flag(a, 2), flag(a, 3));
    });
    // The menu item checks "Sales By Rep" first.
    define("ShowSalesCommissionOddStyleRulesReport", [](const Args&) { ShowSalesCommissionOddStyleRulesReport(db()); });
    // The menu items check their permissions first.
    define("ShowStyleListingAmpTabReport", [](const Args&) { ShowStyleListingAmpTabReport(db()); });
    define("ShowNebraskaFurnitureMartUploadReport", [](const Args&) { ShowNebraskaFurnitureMartUploadReport(db()); });

    // One loader action per report form, each named after its form.
    screen<frmSalesByCustomer>();
    screen<frmSalesByCustomerSummary>();
    screen<frmSalesByCustomerGroup>();
    screen<frmSalesByCustomerLocation>();
    screen<frmSalesByCustomerAndItem>();
    screen<frmSalesByCustomerAndItemGroup>();
    screen<frmSalesByRepCustomerAndItem>();
    screen<frmSalesByCustomerFurnitureFirst>();
    screen<frmSalesByRep>();
    screen<frmSalesByStateSummary>();
    screen<frmInvoiceReport>();
    screen<frmCustomerStatementReport>();
    screen<frmOpenInvoicesReport>();
    screen<frmPOReceiptHistoryReport>();
    screen<frmJBHuntASNReport>();
}

} // namespace oe

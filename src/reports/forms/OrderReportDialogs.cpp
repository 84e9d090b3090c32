/*
 * Describes each order and sales-by-item report dialog as a DialogSpec and registers the
 * procedures those dialogs call. Each spec lists its controls, an optional validate check and its
 * calls, where a call is an optional predicate on the dialog, a procedure name and the arguments
 * read from named controls. Each frm class only passes its spec to ReportDialog.
 * RegisterOrderReportActions defines each procedure as an Actions entry that reads a QVariantList
 * by position and calls the matching reports function on oe::db(), so each spec's argument order
 * must match the indexes read there. It also defines each form under its form name.
 */
#include "reports/forms/OrderReportDialogs.h"

#include "app/MainMod.h"
#include "reports/ItemSalesReports.h"
#include "reports/OrderReports.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"

#include <QGridLayout>
#include <QLabel>

namespace oe {

namespace {

using Args = QVariantList;

// Defines an action named after the form class's meta-object, so a menu or screen opens the form
// by that name and FormRegistry loads it; each frm class below needs one such call to be
// reachable.
template <class F> void screen()
{
    Actions::define(FormName(F::staticMetaObject), [](const Args&) { FormRegistry::instance().load<F>(); });
}

// The status boxes' state a status list stands for.
std::function<bool(const ReportDialog&)> statusBoxes(bool open, bool partial)
{
    // True only when both boxes are in the given state, so the four calls built from it in
    // BackOrderUnshippedOrderDialog cover the four box combinations with exactly one match each.
    return [open, partial](const ReportDialog& d) {
        return d.checked(QStringLiteral("chkOpen")) == open && d.checked(QStringLiteral("chkPartiallyShipped")) == partial;
    };
}

// The status list, then the three boxes.
std::vector<DialogArg> backOrderArgs(const char* statuses)
{
    // The status list goes first as fixed text, then the three boxes in the order
    // ShowBackOrdersReport reads them at indexes 1 to 3; for example only Open checked gives
    // "'Open'", false, false, false when the other boxes are clear.
    return {Fixed(QString::fromLatin1(statuses)), CheckOf("chkCustServ"), CheckOf("chkShowFullyShippedLineItems"),
            CheckOf("chkOnlyOrdersThatAreFullyRun")};
}

// The two week dialogs: a year (today's at opening), the customer group
// by its name, and the fiscal year.
DialogSpec weekDialog(const char* caption)
{
    DialogSpec s;
    s.caption = QString::fromLatin1(caption);
    s.combos = {{"cmbCustomer", "Group", Lists::CustomerGroups, true, false, false}};
    // The default year is taken when the spec is built, and each constructor builds a new spec, so
    // a dialog opened in 2025 shows 2025.
    s.texts = {{"txtYear", "Year:", QString::number(Clock::today().year())}};
    s.checks = {{"chkSplitYear", "July 1 - June 30"}};
    s.permission = QStringLiteral("Sales Order Report");
    // Only an empty year is refused; through the short-circuit, InvalidSelection runs only in that
    // case, and any non-empty text, digits or not, is passed on.
    s.validate = [](ReportDialog& d) {
        return !d.typed(QStringLiteral("txtYear")).isEmpty() || InvalidSelection(QStringLiteral("You must enter a Year."));
    };
    return s;
}

// SKUs of active styles with a retail price: style, body fabric, pillow
// fabric and misc.
const ListKind kPricedSkus{"", "SELECT ItemDetail.AutoID AS ID, Item.Name || ' ' || ItemSize1.Name || '|' || ItemSize2.Name || '|'"
                               " || ItemColor.Name AS Name FROM ItemDetail LEFT JOIN Item ON ItemDetail.ItemID = Item.ID"
                               " LEFT JOIN ItemSize1 ON ItemDetail.Size1ID = ItemSize1.ID"
                               " LEFT JOIN ItemSize2 ON ItemDetail.Size2ID = ItemSize2.ID"
                               " LEFT JOIN ItemColor ON ItemDetail.ColorID = ItemColor.ID"
                               " WHERE Item.InActive = 0 AND ItemDetail.RetailPrice <> 0"
                               " ORDER BY Item.Name, ItemSize1.Name, ItemSize2.Name, ItemColor.Name"};
// Lists every style group by name; unlike kPricedSkus it has no active or price filter.
const ListKind kStyleGroups{"", "SELECT ID, Name FROM StyleGroup ORDER BY Name"};

// A chart dialog: its list, a year (today's at opening), and the refusal
// without either.
DialogSpec chartDialog(const char* caption, const ListKind& list, const char* refusal)
{
    DialogSpec s;
    s.caption = QString::fromLatin1(caption);
    // The list shows the rows of the given query and hands on their IDs, which IdsOf("lstItem")
    // reads in the chart specs.
    s.lists = {{"lstItem", {}, list, "lstID"}};
    s.selectButtons = false;
    s.texts = {{"txtYear", "Year:", QString::number(Clock::today().year())}};
    const QString message = QString::fromLatin1(refusal);
    // Both a year and at least one list entry are needed; a missing one gives the caption's own
    // refusal text, which is copied into the lambda because the char pointer is not kept.
    s.validate = [message](ReportDialog& d) {
        return (!d.typed(QStringLiteral("txtYear")).isEmpty() && !d.listIds(QStringLiteral("lstItem")).isEmpty())
               || InvalidSelection(message);
    };
    return s;
}

// The style dialogs: four filters whose first entries hand on their own
// text, the customer-details box, and with `dates` the order-date range.
DialogSpec styleDialog(const char* caption, bool dates, const char* startLabel = "Begin Date",
                       const char* endLabel = "End Date")
{
    DialogSpec s;
    s.caption = QString::fromLatin1(caption);
    // The combos are shown in this order, though styleArgs hands on location after sales rep.
    s.combos = {{"cmbItem", "Item", Lists::Styles, true, true},
                {"cmbLocation", "Location", Lists::Locations, true, true},
                {"cmbCustomer", "Customer", Lists::Customers, true, true},
                {"cmbSalesRep", "Sales Rep", Lists::SalesReps, true, true}};
    s.checks = {{"chkShowCustomerDetails", "Show Customer Details", true}};
    s.permission = QStringLiteral("Sales By Item");
    if (dates)
        s.dates = {{"dtStart", QString::fromLatin1(startLabel)}, {"dtEnd", QString::fromLatin1(endLabel)}};
    return s;
}

// The eight filter arguments, then with `dates` the range.
std::vector<DialogArg> styleArgs(bool dates)
{
    // The order here is the one StyleReportArgsOf and the actions read: indexes 0 to 7 for the
    // filters, 8 and 9 for the dates, and 10 for AllItemByStyle's option; location hands on only
    // its ID, not its text.
    std::vector<DialogArg> args = {IdOf("cmbItem"),       TextOf("cmbItem"),     IdOf("cmbCustomer"),
                                   TextOf("cmbCustomer"), IdOf("cmbSalesRep"),   TextOf("cmbSalesRep"),
                                   IdOf("cmbLocation"),   CheckOf("chkShowCustomerDetails")};
    if (dates) {
        args.push_back(DateOf("dtStart"));
        args.push_back(DateOf("dtEnd"));
    }
    return args;
}

} // namespace

DialogSpec OpenItemByStyleDialog()
{
    // Passing false to both helpers keeps the controls and the arguments matched; a dates dialog
    // with dateless arguments would leave indexes 8 and 9 empty.
    DialogSpec s = styleDialog("Open Item By Style Report", false);
    s.calls = {{{}, "ShowOpenItemByStyleReport", styleArgs(false)}};
    return s;
}

DialogSpec OpenOrdersByCollectionDialog()
{
    // The labels read as one line, "Order Date ... to", for the order-date range.
    DialogSpec s = styleDialog("Open Orders By Collection Report", true, "Order Date", "to");
    s.calls = {{{}, "ShowOpenOrdersByCollectionReport", styleArgs(true)}};
    return s;
}

DialogSpec AllItemByStyleDialog()
{
    DialogSpec s = styleDialog("All Item By Style Report", true);
    // The two options choose the date field; Order Date starts selected.
    s.options = {{"optOrder", "Order Date", true}, {"optShip", "Ship Date"}};
    std::vector<DialogArg> args = styleArgs(true);
    // Index 10 is true when Ship Date is chosen, which ShowAllItemByStyleReport reads as a bool.
    args.push_back(OptionOf("optShip"));
    s.calls = {{{}, "ShowAllItemByStyleReport", args}};
    return s;
}

DialogSpec SalesByStyleFabricCustomerDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Sales By Style / Fabric / Customer");
    s.dates = {{"dtStart", "Begin Date"}, {"dtEnd", "End Date"}};
    s.combos = {{"cmbCustomer", "Customer", Lists::Customers}, {"cmbLocation", "Location", Lists::Locations}};
    s.permission = QStringLiteral("Sales By Customer");
    // Five arguments, read by the action as text at indexes 0 to 4: customer ID, location ID and
    // name, then the range.
    s.calls = {{{},
                "ShowSalesByStyleFabricCustomerReport",
                {IdOf("cmbCustomer"), IdOf("cmbLocation"), TextOf("cmbLocation"), DateOf("dtStart"), DateOf("dtEnd")}}};
    return s;
}

DialogSpec OrderHistoryAmpTabDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("AmpTab Order History Report");
    s.dates = {{"dtStart", "Begin Date"}, {"dtEnd", "End Date"}};
    s.calls = {{{}, "ShowOrderHistoryAmpTabReport", {DateOf("dtStart"), DateOf("dtEnd")}}};
    return s;
}

DialogSpec OrderCountByCustomerDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Order Total By Customer Report");
    s.dates = {{"dtStart", "Start Date:"}};
    s.checks = {{"chkUseGroupField", "Use Customer Group Field"}};
    s.permission = QStringLiteral("Sales By Customer");
    // Only a start date is asked for; the 52-week span is shown to the user by the hint the
    // constructor adds.
    s.calls = {{{}, "ShowOrderCountByCustomerReport", {DateOf("dtStart"), CheckOf("chkUseGroupField")}}};
    return s;
}

DialogSpec SalesByItemChartDialog()
{
    DialogSpec s = chartDialog("Sales By Item Chart", kPricedSkus, "You must select an Item and Year.");
    // Replaces the combos set by chartDialog (none) with the customer group, whose text becomes
    // the third argument.
    s.combos = {{"cmbCustomer", "Group", Lists::CustomerGroups, true, false, false}};
    s.calls = {{{}, "ShowSalesByItemChart", {TypedIn("txtYear"), IdsOf("lstItem"), TextOf("cmbCustomer")}}};
    return s;
}

DialogSpec SalesByGroupChartDialog()
{
    // The style-group IDs go where the SKU IDs go for the item chart, and no group combo is added.
    DialogSpec s = chartDialog("Sales By Group Chart", kStyleGroups, "You must select a Group and Year.");
    s.calls = {{{}, "ShowSalesByGroupChart", {TypedIn("txtYear"), IdsOf("lstItem")}}};
    return s;
}

DialogSpec SalesByWeekDialog()
{
    // Both week dialogs share the controls and send the same three arguments, differing only in
    // caption and procedure.
    DialogSpec s = weekDialog("Sales By Week Report");
    s.calls = {{{}, "ShowSalesByWeekReport", {TypedIn("txtYear"), TextOf("cmbCustomer"), CheckOf("chkSplitYear")}}};
    return s;
}

DialogSpec OrdersByWeekDialog()
{
    DialogSpec s = weekDialog("Orders By Week Report");
    s.calls = {{{}, "ShowOrdersByWeekReport", {TypedIn("txtYear"), TextOf("cmbCustomer"), CheckOf("chkSplitYear")}}};
    return s;
}

DialogSpec SalesOrderSummaryDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Sales Order Ship Schedule");
    s.dates = {{"dtStart", "Req Ship Date Begin"}, {"dtEnd", "Req Ship Date End"}};
    s.checks = {{"chkShowDetail", "Show Line Item Detail", true}, {"chkOpenOrders", "Open Sales Orders Only", true}};
    s.permission = QStringLiteral("Sales By Customer");
    const std::vector<DialogArg> args = {CheckOf("chkOpenOrders"), DateOf("dtStart"), DateOf("dtEnd")};
    // With Show Line Item Detail checked the first call's predicate holds; otherwise the second
    // call, which has no predicate, is the one left; both send the same open-orders box and range.
    s.calls = {{[](const ReportDialog& d) { return d.checked(QStringLiteral("chkShowDetail")); }, "ShowSalesOrderSummaryDetailReport",
                args},
               {{}, "ShowSalesOrderSummaryReport", args}};
    return s;
}

DialogSpec SalesByItemMonthDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Sales By Item and Month Report");
    s.lists = {{"lstItem", {}, Lists::Styles, "lstID"}};
    s.combos = {{"cmbLocation", "Location", Lists::Locations, false}};
    s.dates = {{"dtBegin", "Begin"}, {"dtEnd", "End"}};
    // The checks run in order, and each failure returns at once with its own message.
    s.validate = [](ReportDialog& d) {
        if (d.listIds(QStringLiteral("lstItem")).isEmpty() || d.comboText(QStringLiteral("cmbLocation")).isEmpty())
            return InvalidSelection(QStringLiteral("You must select an Item and location."));
        // Days are ignored by the span check below; only years and months count.
        const QDate begin = d.date(QStringLiteral("dtBegin"))->Value(), end = d.date(QStringLiteral("dtEnd"))->Value();
        if (begin > end)
            return InvalidSelection(QStringLiteral("Begin Month/Year must be less than or equal to end Month/Year."));
        // Counts month steps: January 2023 to January 2024 gives 12*1 + 1 - 1 = 12 and is
        // accepted, while to February 2024 gives 13 and is refused.
        if (12 * (end.year() - begin.year()) + end.month() - begin.month() > 12)
            return InvalidSelection(QStringLiteral("You cannot select more than twelve months."));
        return true;
    };
    s.calls = {{{}, "ShowSalesByItemMonthReport", {IdsOf("lstItem"), TextOf("cmbLocation"), DateOf("dtBegin"), DateOf("dtEnd")}}};
    return s;
}

DialogSpec BackOrderUnshippedOrderDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Back Orders & Unshipped Orders Report");
    s.checks = {{"chkOpen", "Open", true},
                {"chkPartiallyShipped", "Partially Shipped", true},
                {"chkCustServ", "Customer Service"},
                {"chkShowFullyShippedLineItems", "Show Fully Shipped Line Items"},
                {"chkOnlyOrdersThatAreFullyRun", "Only Orders that are Fully Run"}};
    // The status list becomes SQL-style quoted text; with both boxes clear the list is "''", an
    // empty quoted string, not an absent argument.
    s.calls = {{statusBoxes(true, true), "ShowBackOrdersReport", backOrderArgs("'Partially Shipped','Open'")},
               {statusBoxes(true, false), "ShowBackOrdersReport", backOrderArgs("'Open'")},
               {statusBoxes(false, true), "ShowBackOrdersReport", backOrderArgs("'Partially Shipped'")},
               {statusBoxes(false, false), "ShowBackOrdersReport", backOrderArgs("''")}};
    return s;
}

DialogSpec OpenOrdersByDetailDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Open Orders By Detail Report");
    s.dates = {{"dtStart", "Order Date"}, {"dtEnd", "to"}, {"dtStart2", "Begin Date"}, {"dtEnd2", "End Date"}};
    s.checks = {{"chkCustomerEntryDate", "Customer Entry Date"}, {"chkHideCS", "Hide C/S", true}};
    s.permission = QStringLiteral("Sales By Customer");
    // With Customer Entry Date checked the second range is sent at indexes 2 and 3; otherwise
    // empty strings stand there, and the action hands them on as text unchanged.
    s.calls = {{[](const ReportDialog& d) { return d.checked(QStringLiteral("chkCustomerEntryDate")); },
                "ShowOpenOrdersByDetailReport",
                {DateOf("dtStart"), DateOf("dtEnd"), DateOf("dtStart2"), DateOf("dtEnd2"), CheckOf("chkHideCS")}},
               {{},
                "ShowOpenOrdersByDetailReport",
                {DateOf("dtStart"), DateOf("dtEnd"), Fixed(QString()), Fixed(QString()), CheckOf("chkHideCS")}}};
    return s;
}

DialogSpec SalesDetailDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Sales By Detail Report");
    s.dates = {{"dtStart", "Begin Date"}, {"dtEnd", "End Date"}};
    s.checks = {{"chkHideCS", "Hide C/S", true}};
    s.permission = QStringLiteral("Sales By Customer");
    s.calls = {{{}, "ShowSalesDetailReport", {DateOf("dtStart"), DateOf("dtEnd"), CheckOf("chkHideCS")}}};
    return s;
}

DialogSpec SalesByItemDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Sales By Style/Customer Report");
    s.dates = {{"dtStart", "Begin Date"}, {"dtEnd", "End Date"}};
    s.combos = {{"cmbItem", "Item", Lists::Styles}, {"cmbLocation", "Location", Lists::Locations}};
    s.checks = {{"chkExcludeCS", "Exclude CS"}};
    s.permission = QStringLiteral("Sales By Item");
    s.calls = {{{},
                "ShowSalesByItemReport",
                {IdOf("cmbItem"), IdOf("cmbLocation"), DateOf("dtStart"), DateOf("dtEnd"), CheckOf("chkExcludeCS")}}};
    return s;
}

DialogSpec SalesByItemOnlyDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Sales By Style/Fabric Report");
    s.dates = {{"dtStart", "Begin Date"}, {"dtEnd", "End Date"}};
    s.combos = {{"cmbItem", "Item", Lists::Styles},
                {"cmbLocation", "Location", Lists::Locations, true, false, false},
                {"cmbCategory", "Category", Lists::StyleCategories, true, false, false}};
    s.checks = {{"chkShowDetails", "Show Details"},
                {"chkExcludeCS", "Exclude CS"},
                {"chkExcludeHeldShipments", "Exclude Held Shipments"}};
    s.permission = QStringLiteral("Sales By Item");
    // Nine arguments: the six IDs and text at indexes 0 to 5 as text, then the three boxes at 6 to
    // 8 as bools.
    s.calls = {{{},
                "ShowSalesByItemOnlyReport",
                {IdOf("cmbItem"), IdOf("cmbLocation"), IdOf("cmbCategory"), TextOf("cmbCategory"), DateOf("dtStart"),
                 DateOf("dtEnd"), CheckOf("chkShowDetails"), CheckOf("chkExcludeCS"), CheckOf("chkExcludeHeldShipments")}}};
    return s;
}

// Each constructor builds its spec anew, so dates such as today's year are set when the dialog
// opens.
frmBackOrderUnshippedOrderReport::frmBackOrderUnshippedOrderReport(QWidget* parent)
    : ReportDialog(BackOrderUnshippedOrderDialog(), parent)
{
}
frmOpenOrdersByDetailReport::frmOpenOrdersByDetailReport(QWidget* parent) : ReportDialog(OpenOrdersByDetailDialog(), parent) {}
frmSalesDetailReport::frmSalesDetailReport(QWidget* parent) : ReportDialog(SalesDetailDialog(), parent) {}
frmOpenItemByStyleReport::frmOpenItemByStyleReport(QWidget* parent) : ReportDialog(OpenItemByStyleDialog(), parent) {}
frmOpenOrdersByCollectionReport::frmOpenOrdersByCollectionReport(QWidget* parent)
    : ReportDialog(OpenOrdersByCollectionDialog(), parent)
{
}
frmAllItemByStyleReport::frmAllItemByStyleReport(QWidget* parent) : ReportDialog(AllItemByStyleDialog(), parent) {}
frmSalesByStyleFabricCustomer::frmSalesByStyleFabricCustomer(QWidget* parent)
    : ReportDialog(SalesByStyleFabricCustomerDialog(), parent)
{
}
frmOrderHistoryAmpTabReport::frmOrderHistoryAmpTabReport(QWidget* parent) : ReportDialog(OrderHistoryAmpTabDialog(), parent) {}
frmOrderCountByCustomerReport::frmOrderCountByCustomerReport(QWidget* parent)
    : ReportDialog(OrderCountByCustomerDialog(), parent)
{
    // The fixed hint below the controls; the start date is not checked.
    if (auto* g = qobject_cast<QGridLayout*>(layout())) {
        // Added only when ReportDialog's layout is a QGridLayout; with any other layout the dialog
        // has no hint.
        auto* hint = new QLabel(QStringLiteral("Select a Sunday date and this report will show total order dollars per week for "
                                               "following 52 weeks."),
                                this);
        hint->setObjectName(QStringLiteral("lblHint"));
        hint->setWordWrap(true);
        // rowCount() is the first free row, so the hint goes below every control and spans both
        // columns.
        g->addWidget(hint, g->rowCount(), 0, 1, 2);
    }
}
frmSalesByItemChartReport::frmSalesByItemChartReport(QWidget* parent) : ReportDialog(SalesByItemChartDialog(), parent) {}
frmSalesByGroupChartReport::frmSalesByGroupChartReport(QWidget* parent) : ReportDialog(SalesByGroupChartDialog(), parent) {}
frmSalesOrderSummaryReport::frmSalesOrderSummaryReport(QWidget* parent) : ReportDialog(SalesOrderSummaryDialog(), parent) {}
frmSalesByItemMonthReport::frmSalesByItemMonthReport(QWidget* parent) : ReportDialog(SalesByItemMonthDialog(), parent) {}
frmSalesByWeekReport::frmSalesByWeekReport(QWidget* parent) : ReportDialog(SalesByWeekDialog(), parent) {}
frmOrdersByWeekReport::frmOrdersByWeekReport(QWidget* parent) : ReportDialog(OrdersByWeekDialog(), parent) {}
frmSalesByItem::frmSalesByItem(QWidget* parent) : ReportDialog(SalesByItemDialog(), parent) {}
frmSalesByItemOnly::frmSalesByItemOnly(QWidget* parent) : ReportDialog(SalesByItemOnlyDialog(), parent) {}

void RegisterOrderReportActions()
{
    using namespace reports;
    // QList::value returns an empty QVariant for an index past the end, so a short argument list
    // gives empty text, 0 or false instead of failing.
    auto text = [](const Args& a, int i) { return a.value(i).toString(); };
    Actions::define(QStringLiteral("ShowSalesOrderNavReport"),
                    [](const Args& a) { ShowSalesOrderNavReport(oe::db(), OrderNavArgsOf(a)); });
    Actions::define(QStringLiteral("ShowSalesOrderNavLongExportReport"),
                    [](const Args& a) { ShowSalesOrderNavLongExportReport(oe::db(), OrderNavArgsOf(a)); });
    Actions::define(QStringLiteral("ShowSalesOrderNavExportReport"),
                    [](const Args& a) { ShowSalesOrderNavExportReport(oe::db(), OrderNavArgsOf(a)); });
    // OrderNavShortArgsOf fills repCopy through the pointer while parsing, and the flag is passed
    // on apart from the other arguments.
    Actions::define(QStringLiteral("ShowSalesOrderNavShortReport"), [](const Args& a) {
        bool repCopy = false;
        const OrderNavArgs f = OrderNavShortArgsOf(a, &repCopy);
        ShowSalesOrderNavShortReport(oe::db(), f, repCopy);
    });
    Actions::define(QStringLiteral("ShowPurchaseOrderNavReport"), [text](const Args& a) {
        // Indexes 3 and 6 are read as integers and the rest as text; callers must send nine
        // arguments in this order.
        ShowPurchaseOrderNavReport(oe::db(), text(a, 0), text(a, 1), text(a, 2), a.value(3).toInt(), text(a, 4), text(a, 5),
                                   a.value(6).toInt(), text(a, 7), text(a, 8));
    });
    Actions::define(QStringLiteral("ShowShipmentNavReport"), [text](const Args& a) {
        ShowShipmentNavReport(oe::db(), text(a, 0), text(a, 1), a.value(2).toInt(), text(a, 3), text(a, 4), text(a, 5),
                              a.value(6).toBool());
    });
    Actions::define(QStringLiteral("ShowItemNavSOReport"), [text](const Args& a) {
        // The four IDs are read as 64-bit integers; a value that does not convert becomes 0.
        ShowItemNavSOReport(oe::db(), a.value(0).toLongLong(), a.value(1).toLongLong(), a.value(2).toLongLong(),
                            a.value(3).toLongLong(), text(a, 4));
    });
    Actions::define(QStringLiteral("ShowBackOrdersReport"), [text](const Args& a) {
        // The status list is passed as text, already quoted by the dialog.
        ShowBackOrdersReport(oe::db(), text(a, 0), a.value(1).toBool(), a.value(2).toBool(), a.value(3).toBool());
    });
    Actions::define(QStringLiteral("ShowOpenOrdersByDetailReport"), [text](const Args& a) {
        ShowOpenOrdersByDetailReport(oe::db(), text(a, 0), text(a, 1), text(a, 2), text(a, 3), a.value(4).toBool());
    });
    // Each form is defined after the procedures its spec calls.
    screen<frmBackOrderUnshippedOrderReport>();
    screen<frmOpenOrdersByDetailReport>();

    Actions::define(QStringLiteral("ShowSalesDetailReport"), [text](const Args& a) {
        ShowSalesDetailReport(oe::db(), text(a, 0), text(a, 1), a.value(2).toBool());
    });
    screen<frmSalesDetailReport>();

    Actions::define(QStringLiteral("ShowSalesByItemReport"), [text](const Args& a) {
        ShowSalesByItemReport(oe::db(), text(a, 0), text(a, 1), text(a, 2), text(a, 3), a.value(4).toBool());
    });
    Actions::define(QStringLiteral("ShowSalesByItemOnlyReport"), [text](const Args& a) {
        ShowSalesByItemOnlyReport(oe::db(), text(a, 0), text(a, 1), text(a, 2), text(a, 3), text(a, 4), text(a, 5),
                                  a.value(6).toBool(), a.value(7).toBool(), a.value(8).toBool());
    });
    screen<frmSalesByItem>();
    screen<frmSalesByItemOnly>();

    Actions::define(QStringLiteral("ShowSalesByWeekReport"),
                    [text](const Args& a) { ShowSalesByWeekReport(oe::db(), text(a, 0), text(a, 1), a.value(2).toBool()); });
    Actions::define(QStringLiteral("ShowOrdersByWeekReport"),
                    [text](const Args& a) { ShowOrdersByWeekReport(oe::db(), text(a, 0), text(a, 1), a.value(2).toBool()); });
    screen<frmSalesByWeekReport>();
    screen<frmOrdersByWeekReport>();

    // The dialog hands on its box (true); -1 keeps its meaning.
    auto openOnly = [](const QVariant& v) { return v.typeId() == QMetaType::Bool ? (v.toBool() ? -1 : 0) : v.toInt(); };
    // With the dialog's box checked the value is true and becomes -1, and unchecked gives 0; a
    // caller sending an integer such as 1 has it passed on as is.
    Actions::define(QStringLiteral("ShowSalesOrderSummaryReport"), [text, openOnly](const Args& a) {
        ShowSalesOrderSummaryReport(oe::db(), openOnly(a.value(0)), text(a, 1), text(a, 2));
    });
    Actions::define(QStringLiteral("ShowSalesOrderSummaryDetailReport"), [text, openOnly](const Args& a) {
        ShowSalesOrderSummaryDetailReport(oe::db(), openOnly(a.value(0)), text(a, 1), text(a, 2));
    });
    Actions::define(QStringLiteral("ShowSalesByItemMonthReport"), [text](const Args& a) {
        // Dates come either as QDate values from the dialog or as text, which DateArg converts.
        const auto date = [&](int i) { return a.value(i).typeId() == QMetaType::QDate ? a.value(i).toDate() : DateArg(text(a, i)); };
        ShowSalesByItemMonthReport(oe::db(), text(a, 0), text(a, 1), date(2), date(3));
    });
    screen<frmSalesOrderSummaryReport>();

    Actions::define(QStringLiteral("ShowOrderCountByCustomerReport"),
                    [text](const Args& a) { ShowOrderCountByCustomerReport(oe::db(), text(a, 0), a.value(1).toBool()); });
    Actions::define(QStringLiteral("ShowSalesByItemChart"),
                    [text](const Args& a) { ShowSalesByItemChart(oe::db(), text(a, 0), text(a, 1), text(a, 2)); });
    Actions::define(QStringLiteral("ShowSalesByGroupChart"),
                    [text](const Args& a) { ShowSalesByGroupChart(oe::db(), text(a, 0), text(a, 1)); });
    screen<frmOrderCountByCustomerReport>();
    screen<frmSalesByItemChartReport>();
    screen<frmSalesByGroupChartReport>();

    Actions::define(QStringLiteral("ShowOrderHistoryAmpTabReport"),
                    [text](const Args& a) { ShowOrderHistoryAmpTabReport(oe::db(), text(a, 0), text(a, 1)); });
    screen<frmOrderHistoryAmpTabReport>();

    Actions::define(QStringLiteral("ShowOpenItemByStyleReport"),
                    [](const Args& a) { ShowOpenItemByStyleReport(oe::db(), StyleReportArgsOf(a)); });
    Actions::define(QStringLiteral("ShowOpenOrdersByCollectionReport"), [text](const Args& a) {
        // The shared eight filters are parsed by StyleReportArgsOf, and the range is read as text
        // from indexes 8 and 9.
        ShowOpenOrdersByCollectionReport(oe::db(), StyleReportArgsOf(a), text(a, 8), text(a, 9));
    });
    Actions::define(QStringLiteral("ShowAllItemByStyleReport"), [text](const Args& a) {
        // Index 10 is the Ship Date option; when it is missing the value is false, which selects
        // the order date.
        ShowAllItemByStyleReport(oe::db(), StyleReportArgsOf(a), text(a, 8), text(a, 9), a.value(10).toBool());
    });
    Actions::define(QStringLiteral("ShowSalesByStyleFabricCustomerReport"), [text](const Args& a) {
        ShowSalesByStyleFabricCustomerReport(oe::db(), text(a, 0), text(a, 1), text(a, 2), text(a, 3), text(a, 4));
    });
    screen<frmOpenItemByStyleReport>();
    screen<frmOpenOrdersByCollectionReport>();
    screen<frmAllItemByStyleReport>();
    screen<frmSalesByStyleFabricCustomer>();
    // No menu item opens it; registered under its form name.
    screen<frmSalesByItemMonthReport>();
}

} // namespace oe

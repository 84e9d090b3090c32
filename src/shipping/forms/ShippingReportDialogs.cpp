/*
 * Builds the DialogSpec of each shipping report dialog: its caption, its combos, date pickers and
 * check boxes, an optional permission and validation, and the report calls with their arguments.
 * Each dialog class passes only its spec to the ReportDialog constructor. Arguments name the
 * controls they read: DateOf, CheckOf and TextOf read a control's value or text, IdOf reads the
 * chosen entry's ID, and Fixed passes literal text. Only the unscheduled-orders dialog chooses
 * between calls, by which boxes are ticked.
 */
#include "shipping/forms/ShippingReportDialogs.h"

namespace oe {

namespace {
// The shipment ID is also the shown name, so the list's text is the ID itself, with the newest
// first.
const ListKind Shipments{"", "SELECT ID, ID AS Name FROM Shipment ORDER BY ID DESC"};
}

DialogSpec XPOShipDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("XPO Ship Detail Report");
    s.combos = {{"cmbShipment", "Shipment:", Shipments, false}};
    s.permission = QStringLiteral("Bill of Lading Report");
    // InvalidSelection is reached only when the shipment text is empty, because the || stops early
    // when a shipment is chosen.
    s.validate = [](ReportDialog& d) {
        return !d.comboText(QStringLiteral("cmbShipment")).isEmpty() || InvalidSelection(QStringLiteral("You must select a Shipment."));
    };
    // Since the list shows IDs, the chosen text passed here is the shipment's ID.
    s.calls = {{{}, "ShowXPOShipmentReport", {TextOf("cmbShipment")}}};
    return s;
}

DialogSpec ShipLoadUnscheduledDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Ship Load Unscheduled Orders Report");
    s.dates = {{"dtStart", "Begin Date"}, {"dtEnd", "End Date"}};
    // Open and Partially Shipped start ticked, and Customer Service does not.
    s.checks = {{"chkOpen", "Open", true}, {"chkPartiallyShipped", "Partially Shipped", true}, {"chkCustServ", "Customer Service"}};
    // The status list the report puts between the parentheses of its status
    // condition; with neither box ticked, the empty status.
    const auto statuses = [](bool open, bool partial) {
        // The predicate matches one tick pattern exactly: statuses(true, false) matches only Open
        // ticked with Partially Shipped clear.
        return [open, partial](const ReportDialog& d) {
            return d.checked(QStringLiteral("chkOpen")) == open && d.checked(QStringLiteral("chkPartiallyShipped")) == partial;
        };
    };
    const auto call = [](const char* list) {
        // The status list goes in as fixed text between the dates and the Customer Service flag,
        // already quoted for the report.
        return std::vector<DialogArg>{DateOf("dtStart"), DateOf("dtEnd"), Fixed(QString::fromLatin1(list)), CheckOf("chkCustServ")};
    };
    // The three predicates cover three of the four tick patterns, and the unconditioned entry
    // comes last for the fourth, neither ticked, passing ''. With only Partially Shipped ticked,
    // the third entry passes 'Partially Shipped'.
    s.calls = {
        {statuses(true, true), "ShowShipLoadUnscheduledOrdersReport", call("'Partially Shipped','Open'")},
        {statuses(true, false), "ShowShipLoadUnscheduledOrdersReport", call("'Open'")},
        {statuses(false, true), "ShowShipLoadUnscheduledOrdersReport", call("'Partially Shipped'")},
        {{}, "ShowShipLoadUnscheduledOrdersReport", call("''")},
    };
    return s;
}

DialogSpec ShipLoadUnshippedDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Ship Load Unshipped Loads Report");
    s.dates = {{"dtStart", "Begin Date"}, {"dtEnd", "End Date"}};
    s.checks = {{"chkCustServ", "Customer Service"}};
    s.calls = {{{}, "ShowShipLoadUnshippedLoadsReport", {DateOf("dtStart"), DateOf("dtEnd"), CheckOf("chkCustServ")}}};
    return s;
}

DialogSpec ShipperProductionDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Shipper Production Report");
    s.dates = {{"dtStart", "Begin Date"}, {"dtEnd", "End Date"}};
    // Exclude Pcs starts ticked, and the constructor below hides it, so the report always receives
    // true.
    s.checks = {{"chkShowDetails", "Show Details"}, {"chkExcludeRemovedPcs", "Exclude Pcs Removed From Truck", true}};
    s.permission = QStringLiteral("Shipper Production Report");
    s.calls = {{{},
                "ShowProductionShipperReport",
                {DateOf("dtStart"), DateOf("dtEnd"), CheckOf("chkShowDetails"), CheckOf("chkExcludeRemovedPcs")}}};
    return s;
}

DialogSpec ShipmentDaysDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Shipment Days Report");
    // The report takes the customer's ID (IdOf), not the shown name.
    s.combos = {{"cmbCustomer", "Customer", Lists::Customers}};
    s.dates = {{"dtStart", "Begin Date"}, {"dtEnd", "End Date"}};
    s.permission = QStringLiteral("Sales By Customer");
    s.calls = {{{}, "ShowShipmentDaysReport", {IdOf("cmbCustomer"), DateOf("dtStart"), DateOf("dtEnd")}}};
    return s;
}

DialogSpec ShipmentPlanningDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Shipment Planning Report");
    s.dates = {{"dtStart", "Schedule Date Begin:"}, {"dtEnd", "Schedule Date End:"}};
    s.calls = {{{}, "ShowShipmentPlanningReport", {DateOf("dtStart"), DateOf("dtEnd")}}};
    return s;
}

frmXPOShipRpt::frmXPOShipRpt(QWidget* parent) : ReportDialog(XPOShipDialog(), parent) {}
frmShipLoadUnscheduledReport::frmShipLoadUnscheduledReport(QWidget* parent) : ReportDialog(ShipLoadUnscheduledDialog(), parent) {}
frmShipLoadUnshippedReport::frmShipLoadUnshippedReport(QWidget* parent) : ReportDialog(ShipLoadUnshippedDialog(), parent) {}
frmShipperProductionReport::frmShipperProductionReport(QWidget* parent) : ReportDialog(ShipperProductionDialog(), parent)
{
    // Always ticked, never shown.
    check(QStringLiteral("chkExcludeRemovedPcs"))->setVisible(false);
}
frmShipmentDaysReport::frmShipmentDaysReport(QWidget* parent) : ReportDialog(ShipmentDaysDialog(), parent) {}
frmShipmentPlanningReport::frmShipmentPlanningReport(QWidget* parent) : ReportDialog(ShipmentPlanningDialog(), parent) {}

} // namespace oe

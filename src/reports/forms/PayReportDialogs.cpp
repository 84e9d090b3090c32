/*
 * Declares the pay, kit-usage and bundle-ticket report dialogs as DialogSpec data, which
 * ReportDialog turns into controls. It also registers, under action names, the report procedures
 * those dialogs call, plus one action per dialog that opens it. Each spec factory starts from
 * dateRange, then adds lists, checks or a combo and an ordered list of DialogCalls. On Ok,
 * ReportDialog runs the first call whose test passes, with arguments read from the controls in the
 * order the call lists them. The wrappers read those arguments back by position, so a spec's
 * argument order and its procedure's wrapper have to agree.
 */
#include "reports/forms/PayReportDialogs.h"

#include "app/MainMod.h"
#include "materials/BundleTicketDefinitions.h"
#include "reports/PayReports.h"
#include "runtime/Actions.h"

namespace oe {

namespace {

using Args = QVariantList;

// Shared permission of the frame, cut, upholstery and pay data dialogs; ReportDialog::btnOK_Click
// checks it before any call runs.
const char* const kPayReport = "Production - Pay Report";

// The departments as the employees carry them; an employee without one
// adds the empty entry, which reports every department.
const ListKind kDepartments{"", "SELECT DISTINCT COALESCE(Department, '') AS Name, COALESCE(Department, '') AS ID"
                                " FROM LineEmployees ORDER BY 1"};
// Every production line, inactive ones too.
const ListKind kLineNames{"", "SELECT Name FROM Lines ORDER BY Name"};

// Every dated dialog here starts with Begin and End pickers named dtStart and dtEnd, which
// Form_Load sets to today. A non-empty permission is checked when Ok is pressed.
DialogSpec dateRange(const char* caption, const char* permission)
{
    DialogSpec s;
    s.caption = QString::fromLatin1(caption);
    s.dates = {{"dtStart", "Begin Date"}, {"dtEnd", "End Date"}};
    s.permission = QString::fromLatin1(permission);
    return s;
}

// Arguments of a call that takes only the range; the range wrappers read them as positions 0 and
// 1.
std::vector<DialogArg> dates() { return {DateOf("dtStart"), DateOf("dtEnd")}; }

// A call test that passes while the named check box is ticked. The lambda keeps the pointer, and
// each caller passes a string literal.
std::function<bool(const ReportDialog&)> ticked(const char* box)
{
    return [box](const ReportDialog& d) { return d.checked(QString::fromLatin1(box)); };
}

// The dialogs pass their dates as "m/d/yyyy" texts.
QString dateOf(const Args& a, int i) { return a.value(i).toString(); }

// Looks up oe::db() on each run of the action, not once at registration.
void define(const char* name, std::function<void(Db&, const Args&)> fn)
{
    Actions::define(QString::fromLatin1(name), [fn = std::move(fn)](const Args& a) { fn(oe::db(), a); });
}

// A procedure of a date range and one text.
void rangeAndText(const char* name, void (*fn)(Db&, const QString&, const QString&, const QString&))
{
    // Position 2 is read as text, such as the department the pay data dialog sends.
    define(name, [fn](Db& db, const Args& a) { fn(db, dateOf(a, 0), dateOf(a, 1), a.value(2).toString()); });
}

// A procedure of a date range.
void range(const char* name, void (*fn)(Db&, const QString&, const QString&))
{
    define(name, [fn](Db& db, const Args& a) { fn(db, dateOf(a, 0), dateOf(a, 1)); });
}

// Registers an action named by FormName of the form's meta-object that loads form F through
// FormRegistry, so a menu can open the dialog by that name.
template <class F> void screen()
{
    Actions::define(FormName(F::staticMetaObject), [](const Args&) { FormRegistry::instance().load<F>(); });
}

} // namespace

DialogSpec ProductionFrameDialog()
{
    DialogSpec s = dateRange("Production Frame Report", kPayReport);
    s.calls = {{{}, "ShowProductionPayFrameReport", dates()}};
    return s;
}

DialogSpec ProductionCutDialog()
{
    DialogSpec s = dateRange("Production Cut Report", kPayReport);
    s.calls = {{{}, "ShowProductionCutReport", dates()}};
    return s;
}

DialogSpec ProductionPayUpholsteryDialog()
{
    DialogSpec s = dateRange("Production Pay Upholstery Report", kPayReport);
    // namesOnly leaves the list without a hidden ID list. At load it is filled from the Name
    // column of kLineNames, and allSelected then selects every line.
    DialogList lines{"lstLines", "Lines", kLineNames};
    lines.namesOnly = true;
    lines.allSelected = true;
    s.lists = {lines};
    // No Select All or Select None buttons, even though the dialog has a list.
    s.selectButtons = false;
    s.checks = {{"chkSNDetail", "Show SN Detail"}};
    // No line chosen: Ok runs nothing and says nothing.
    s.calls = {{[](const ReportDialog& d) { return !d.listNames(QStringLiteral("lstLines")).isEmpty(); },
                "ShowProductionPayUpholsteryReport",
                {DateOf("dtStart"), DateOf("dtEnd"), CheckOf("chkSNDetail"), NamesOf("lstLines")}}};
    return s;
}

DialogSpec ProductionPayDataDialog()
{
    DialogSpec s = dateRange("Production Pay Data Report", kPayReport);
    // The department combo is filled at load from kDepartments, which lists each distinct
    // department once, plus an empty entry for employees without one.
    s.combos = {{"cmbDepartment", "Dept:", kDepartments, false, false, false}};
    s.checks = {{"chkShowDetails", "Show Details"}, {"chkShowDetailsExport", "Show Details (Export)"}};
    const std::vector<DialogArg> args = {DateOf("dtStart"), DateOf("dtEnd"), TextOf("cmbDepartment")};
    // call() takes the first call whose test passes, so this order decides ties. With both detail
    // boxes ticked, Report2 runs; with neither ticked, the untested last call runs the standard
    // report.
    s.calls = {{ticked("chkShowDetails"), "ShowProductionPayDataReport2", args},
               {ticked("chkShowDetailsExport"), "ShowProductionPayDataExportReport", args},
               {{}, "ShowProductionPayDataReport", args}};
    return s;
}

DialogSpec ProductionKitUsageDialog()
{
    // Kit usage uses its own permission, not kPayReport.
    DialogSpec s = dateRange("Production Kit Usage Report", "Production - Kit Usage Report");
    s.calls = {{{}, "ShowProductionKitUsageReport", dates()}};
    return s;
}

DialogSpec BundleTicketPaySummaryDialog()
{
    // The detail check is passed as a bool in position 2.
    DialogSpec s = dateRange("BundleTicket Pay Summary Report", "Bundle Ticket Pay Summary Report");
    s.checks = {{"chkDetail", "Include Details"}};
    s.calls = {{{}, "ShowBundleTicketPaySummaryReport", {DateOf("dtStart"), DateOf("dtEnd"), CheckOf("chkDetail")}}};
    return s;
}

DialogSpec BundleTicketExportDialog()
{
    // No dates and no permission, so Ok goes straight to validation.
    DialogSpec s;
    s.caption = QStringLiteral("Bundle Ticket Export Report");
    DialogList types{"lstItem", "Ticket Type", kLineNames};
    types.namesOnly = true;
    // Form_Load lists these items instead of running the kLineNames query, which only fills the
    // list when BundleTicketTypes() returns none.
    types.items = BundleTicketTypes();
    s.lists = {types};
    s.selectButtons = false;
    // Unlike the upholstery dialog, an empty selection here shows a message; InvalidSelection
    // returns false, so btnOK_Click stops before choosing a call.
    s.validate = [](ReportDialog& d) {
        return !d.listNames(QStringLiteral("lstItem")).isEmpty() || InvalidSelection(QStringLiteral("You must select a Ticket Type."));
    };
    // Position 0 is a fixed false, read by the wrapper with toBool. Position 1 is the quoted
    // names, for example 'A','B'.
    s.calls = {{{}, "ShowBundleTicketExportReport", {Fixed(false), NamesOf("lstItem")}}};
    return s;
}

// Each constructor hands a freshly built spec to ReportDialog, which keeps it for the form's life.
frmProductionFrameReport::frmProductionFrameReport(QWidget* parent) : ReportDialog(ProductionFrameDialog(), parent) {}
frmProductionCutReport::frmProductionCutReport(QWidget* parent) : ReportDialog(ProductionCutDialog(), parent) {}
frmProductionPayUpholsteryReport::frmProductionPayUpholsteryReport(QWidget* parent)
    : ReportDialog(ProductionPayUpholsteryDialog(), parent)
{
}
frmProductionPayDataReport::frmProductionPayDataReport(QWidget* parent) : ReportDialog(ProductionPayDataDialog(), parent) {}
frmProductionKitUsageReport::frmProductionKitUsageReport(QWidget* parent) : ReportDialog(ProductionKitUsageDialog(), parent) {}
frmBundleTicketPaySummaryReport::frmBundleTicketPaySummaryReport(QWidget* parent)
    : ReportDialog(BundleTicketPaySummaryDialog(), parent)
{
}
frmBundleTicketExportReport::frmBundleTicketExportReport(QWidget* parent) : ReportDialog(BundleTicketExportDialog(), parent) {}

// Procedures are registered first and the dialog openers after; the dialogs reach the procedures
// only through these names.
void RegisterPayTicketReportActions()
{
    using namespace reports;
    rangeAndText("ShowProductionPayDataReport", ShowProductionPayDataReport);
    rangeAndText("ShowProductionPayDataReport2", ShowProductionPayDataReport2);
    rangeAndText("ShowProductionPayDataExportReport", ShowProductionPayDataExportReport);
    // Position 2 is the SN detail bool and position 3 the quoted line list, for example 'L1','L2'.
    define("ShowProductionPayUpholsteryReport", [](Db& db, const Args& a) {
        ShowProductionPayUpholsteryReport(db, dateOf(a, 0), dateOf(a, 1), a.value(2).toBool(), a.value(3).toString());
    });
    range("ShowProductionCutReport", ShowProductionCutReport);
    range("ShowProductionPayFrameReport", ShowProductionPayFrameReport);
    define("ShowBundleTicketPaySummaryReport", [](Db& db, const Args& a) {
        ShowBundleTicketPaySummaryReport(db, dateOf(a, 0), dateOf(a, 1), a.value(2).toBool());
    });
    range("ShowProductionKitUsageReport", ShowProductionKitUsageReport);
    // No dialog in this file calls these two; any arguments passed are ignored.
    define("ShowFrameAndSubUpRateReport", [](Db& db, const Args&) { ShowFrameAndSubUpRateReport(db); });
    define("ShowStyleBundleTicketListingReport", [](Db& db, const Args&) { ShowStyleBundleTicketListingReport(db); });
    // The menu's four exports pass their fixed arguments: sewing only, and
    // a group word or nothing.
    define("ShowBundleTicketExportReport",
           [](Db& db, const Args& a) { ShowBundleTicketExportReport(db, a.value(0).toBool(), a.value(1).toString()); });

    // One opener action per dialog declared in this file.
    screen<frmProductionFrameReport>();
    screen<frmProductionCutReport>();
    screen<frmProductionPayUpholsteryReport>();
    screen<frmProductionPayDataReport>();
    screen<frmProductionKitUsageReport>();
    screen<frmBundleTicketPaySummaryReport>();
    screen<frmBundleTicketExportReport>();
}

} // namespace oe

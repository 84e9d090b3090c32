/*
 * Builds the schedule and work-in-progress report dialogs as DialogSpec data, and registers the
 * report procedures under the names that those dialogs' calls and other screens run. Each
 * procedure wrapper reads its arguments by position from a QVariantList, turns them into date
 * text, plain text or flags, and hands them to the reports function with the database from
 * oe::db(). screen<F>() registers each form's class name as an action that loads that form. A
 * dialog call reaches a procedure only through the action table, and Actions::run answers false
 * for a name that has no action. So every procedure name in a call must match a define below
 * exactly.
 */
#include "reports/forms/ScheduleReportDialogs.h"

#include "app/MainMod.h"
#include "production/forms/frmScheduleReports.h"
#include "reports/ScheduleReports.h"
#include "runtime/Actions.h"

#include <QDate>

namespace oe {

namespace {

using Args = QVariantList;

// The control names dtStart and dtEnd are what every DateOf below reads back. The names here and
// in the calls must agree.
const DialogDate kBegin{"dtStart", "Begin Date"};
const DialogDate kEnd{"dtEnd", "End Date"};

// Shared starting spec for the two-date dialogs: a caption plus begin and end pickers. Each caller
// then adds its calls, and where needed options, checks and a permission.
DialogSpec dateRange(const char* caption)
{
    DialogSpec s;
    s.caption = QString::fromLatin1(caption);
    s.dates = {kBegin, kEnd};
    return s;
}

// A date argument as the procedures take it: screens hand over the
// picker's date or its text.
QString dateOf(const Args& a, int i)
{
    // QList::value answers an invalid QVariant past the end, so a missing argument becomes empty
    // text rather than an out-of-range read.
    const QVariant v = a.value(i);
    return v.typeId() == QMetaType::QDate ? reports::DateText(v.toDate()) : v.toString();
}

// These follow the same out-of-range rule: a missing text is empty and a missing flag is false.
QString textOf(const Args& a, int i) { return a.value(i).toString(); }
bool flagOf(const Args& a, int i) { return a.value(i).toBool(); }

// The registered action receives only the argument list. The wrapper fetches oe::db() each time
// the action runs, not once at registration.
void define(const char* name, std::function<void(Db&, const Args&)> fn)
{
    Actions::define(QString::fromLatin1(name), [fn = std::move(fn)](const Args& a) { fn(oe::db(), a); });
}

// The action key is the class name taken from the form's meta-object, which matches the name menus
// use for form targets. Any arguments passed to it are ignored.
template <class F> void screen()
{
    Actions::define(FormName(F::staticMetaObject), [](const Args&) { FormRegistry::instance().load<F>(); });
}

} // namespace

DialogSpec OrderProductionScheduleDialog()
{
    DialogSpec s = dateRange("Order Production Schedule");
    // Each call holds a condition (empty here), a procedure name and the sources of its arguments,
    // in the order the wrapper reads them.
    s.calls = {{{}, "ShowOrderProductionScheduleReport", {DateOf("dtStart"), DateOf("dtEnd")}}};
    return s;
}

DialogSpec ScheduleOrderDialog()
{
    DialogSpec s = dateRange("Schedule Order Report");
    // The fixed true reaches PrintOrderSchedule as flagOf(a, 2).
    s.calls = {{{}, "PrintOrderSchedule", {DateOf("dtStart"), DateOf("dtEnd"), Fixed(true)}}};
    return s;
}

DialogSpec ScheduleCutDialog()
{
    DialogSpec s = dateRange("Schedule Cut Report");
    // The PrintCutSchedule wrapper registered below reads indices 0, 1, 2 and 4 of this list: the
    // two dates, the true flag and the empty text.
    s.calls = {{{}, "PrintCutSchedule", {DateOf("dtStart"), DateOf("dtEnd"), Fixed(true), Fixed(false), Fixed(QString())}}};
    return s;
}

DialogSpec UncutItemsDialog()
{
    DialogSpec s = dateRange("Uncut/Unrun Items Report");
    s.options = {{"optCut", "Uncut", true}, {"optPillows", "Uncut Pillows"}, {"optRun", "Unrun"}, {"optFrames", "Unrun Frames"}};
    s.checks = {{"chkBOMDetails", "Fabric BOM Details"}};
    s.permission = QStringLiteral("Production - Uncut/Unrun Items Report");
    // One argument list shared by three of the four calls, which take only the date range.
    const std::vector<DialogArg> range = {DateOf("dtStart"), DateOf("dtEnd")};
    // Makes a condition that checks, when the dialog runs, whether the named option is set. It
    // captures the literal's pointer, which stays valid because string literals have static
    // storage.
    auto chosen = [](const char* option) {
        return [option](const ReportDialog& d) { return d.optionSet(QString::fromLatin1(option)); };
    };
    // ShowUncutItemsReport is the only call that also gets the BOM details check and a fixed false
    // as its fourth argument. The last entry has no condition, and optFrames is the only option
    // with no chosen() test of its own.
    s.calls = {
        {chosen("optCut"), "ShowUncutItemsReport", {DateOf("dtStart"), DateOf("dtEnd"), CheckOf("chkBOMDetails"), Fixed(false)}},
        {chosen("optRun"), "ShowUnrunItemsReport", range},
        {chosen("optPillows"), "ShowUncutPillowsReport", range},
        {{}, "ShowUnrunFramesReport", range},
    };
    return s;
}

DialogSpec FrameWIPDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Frame WIP Report");
    // A single picker that reuses the name dtStart under another label, so that DateOf("dtStart")
    // reads it.
    s.dates = {{"dtStart", "As Of Date"}};
    s.permission = QStringLiteral("BOM Navigator");
    s.calls = {{{}, "ShowFrameWIPReport", {DateOf("dtStart")}}};
    return s;
}

DialogSpec FramePolyLegUsedDialog()
{
    DialogSpec s = dateRange("Frame/Poly/Leg Used Report");
    s.permission = QStringLiteral("Sales By Item");
    s.calls = {{{}, "ShowFramePolyLegUsedReport", {DateOf("dtStart"), DateOf("dtEnd")}}};
    return s;
}

// Each constructor builds its spec when called and passes it, with the parent, to ReportDialog.
frmOrderProductionScheduleReport::frmOrderProductionScheduleReport(QWidget* parent)
    : ReportDialog(OrderProductionScheduleDialog(), parent)
{
}
frmScheduleOrderReport::frmScheduleOrderReport(QWidget* parent) : ReportDialog(ScheduleOrderDialog(), parent) {}
frmScheduleCutReport::frmScheduleCutReport(QWidget* parent) : ReportDialog(ScheduleCutDialog(), parent) {}
frmUncutItemsReport::frmUncutItemsReport(QWidget* parent) : ReportDialog(UncutItemsDialog(), parent) {}
frmFrameWIPReport::frmFrameWIPReport(QWidget* parent) : ReportDialog(FrameWIPDialog(), parent) {}
frmFramePolyLegUsedReport::frmFramePolyLegUsedReport(QWidget* parent) : ReportDialog(FramePolyLegUsedDialog(), parent) {}

// Each define replaces any earlier action of the same name and tells the action listeners, so
// menus refresh once for each of these calls. Every wrapper reads arguments by position, so
// callers must pass them in the order used here.
void RegisterScheduleReportActions()
{
    using namespace reports;
    define("PrintScheduleReport", [](Db& db, const Args& a) {
        PrintScheduleReport(db, dateOf(a, 0), dateOf(a, 1), flagOf(a, 2), flagOf(a, 3), textOf(a, 4));
    });
    define("PrintScheduleBOMReport",
           [](Db& db, const Args& a) { PrintScheduleBOMReport(db, dateOf(a, 0), dateOf(a, 1), flagOf(a, 2)); });
    define("ShowOrderProductionScheduleReport",
           [](Db& db, const Args& a) { ShowOrderProductionScheduleReport(db, dateOf(a, 0), dateOf(a, 1)); });
    define("ShowScheduleEntryReport", [](Db& db, const Args& a) { ShowScheduleEntryReport(db, textOf(a, 0)); });
    define("PrintSalesOrdersInProductionReport", [](Db& db, const Args& a) {
        PrintSalesOrdersInProductionReport(db, dateOf(a, 0), dateOf(a, 1), flagOf(a, 2), flagOf(a, 3));
    });
    define("PrintCutSchedule", [](Db& db, const Args& a) {
        // Index 3 is not read: only the dates, the flag at 2 and the text at 4 go to the
        // procedure.
        PrintCutSchedule(db, dateOf(a, 0), dateOf(a, 1), flagOf(a, 2), textOf(a, 4));
    });
    define("PrintCutScheduleByLine", [](Db& db, const Args& a) {
        PrintCutScheduleByLine(db, dateOf(a, 0), dateOf(a, 1), flagOf(a, 2), flagOf(a, 3));
    });
    // Order-based procedures take the order text first and a flag second, not a date range.
    define("PrintOrderCutSchedule", [](Db& db, const Args& a) { PrintOrderCutSchedule(db, textOf(a, 0), flagOf(a, 1)); });
    define("PrintOrderSchedule",
           [](Db& db, const Args& a) { PrintOrderSchedule(db, dateOf(a, 0), dateOf(a, 1), flagOf(a, 2)); });
    define("PrintOrderScheduleForOrders",
           [](Db& db, const Args& a) { PrintOrderScheduleForOrders(db, textOf(a, 0), flagOf(a, 1)); });
    define("PrintStyleTickets", [](Db& db, const Args& a) { PrintStyleTickets(db, textOf(a, 0), flagOf(a, 1)); });
    define("PrintStyleTicketsBig", [](Db& db, const Args& a) { PrintStyleTicketsBig(db, textOf(a, 0), flagOf(a, 1)); });
    define("PrintStyleTicketsVariant", [](Db& db, const Args& a) { PrintStyleTicketsVariant(db, textOf(a, 0), flagOf(a, 1)); });
    define("PrintStyleTicketsBadcock", [](Db& db, const Args& a) { PrintStyleTicketsBadcock(db, textOf(a, 0), flagOf(a, 1)); });
    define("PrintQuickLabels", [](Db& db, const Args& a) { PrintQuickLabels(db, flagOf(a, 0)); });
    define("PrintQuickLabelsBig", [](Db& db, const Args& a) { PrintQuickLabelsBig(db, flagOf(a, 0)); });
    define("ShowUnrunItemsReport", [](Db& db, const Args& a) { ShowUnrunItemsReport(db, dateOf(a, 0), dateOf(a, 1)); });
    define("ShowUncutItemsReport", [](Db& db, const Args& a) {
        ShowUncutItemsReport(db, dateOf(a, 0), dateOf(a, 1), flagOf(a, 2), flagOf(a, 3));
    });
    define("ShowUncutPillowsReport", [](Db& db, const Args& a) { ShowUncutPillowsReport(db, dateOf(a, 0), dateOf(a, 1)); });
    define("ShowUnrunFramesReport", [](Db& db, const Args& a) { ShowUnrunFramesReport(db, dateOf(a, 0), dateOf(a, 1)); });
    define("ShowFrameWIPReport", [](Db& db, const Args& a) { ShowFrameWIPReport(db, dateOf(a, 0)); });
    // This procedure takes no arguments; anything passed to it is ignored.
    define("ShowWIPFabricReport", [](Db& db, const Args&) { ShowWIPFabricReport(db); });
    define("ShowFramePolyLegUsedReport",
           [](Db& db, const Args& a) { ShowFramePolyLegUsedReport(db, dateOf(a, 0), dateOf(a, 1)); });

    // Form actions come after the procedures. frmScheduleReports comes from production/forms, and
    // the rest are declared beside this file.
    screen<frmScheduleReports>();
    screen<frmOrderProductionScheduleReport>();
    screen<frmScheduleOrderReport>();
    screen<frmScheduleCutReport>();
    screen<frmUncutItemsReport>();
    screen<frmFrameWIPReport>();
    screen<frmFramePolyLegUsedReport>();
}

} // namespace oe

/*
 * Builds the plant-floor report dialogs as DialogSpec data, except the upholstery line pull sheet,
 * which lays out its own tabbed Form. It also registers the plant-floor report procedures and one
 * opening action per dialog. The pull sheet's category and item tabs each pair a visible check-box
 * list with a hidden list holding the row IDs at the same index. fill writes both lists together
 * and idsOf reads them back by index, so the two must stay in step. Saving categories reloads the
 * item list. Ok sends the two dates as text to the ShowUpholsteryLinePullSheetReport action, which
 * defineRange maps to the report procedure.
 */
#include "reports/forms/PlantFloorReportDialogs.h"

#include "app/MainMod.h"
#include "reports/PlantFloorReports.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace oe {

namespace {

using Args = QVariantList;

// An empty permission makes btnOK_Click skip the permission check, as it does for the daily
// production, run time, EOL issues and pull sheet reports.
DialogSpec dateRange(const char* caption, const char* permission = "")
{
    DialogSpec s;
    s.caption = QString::fromLatin1(caption);
    s.dates = {{"dtStart", "Begin Date"}, {"dtEnd", "End Date"}};
    s.permission = QString::fromLatin1(permission);
    return s;
}

// A date argument as the procedures take it: screens hand over the
// picker's date or its text.
QString dateOf(const Args& a, int i)
{
    // A QDate is turned into text with reports::DateText, and anything else is passed on as its
    // string. Both ReportDialog and the pull sheet already send DateText strings, which take the
    // second branch.
    const QVariant v = a.value(i);
    return v.typeId() == QMetaType::QDate ? reports::DateText(v.toDate()) : v.toString();
}

void define(const char* name, std::function<void(Db&, const Args&)> fn)
{
    Actions::define(QString::fromLatin1(name), [fn = std::move(fn)](const Args& a) { fn(oe::db(), a); });
}

// A procedure of a date range.
void defineRange(const char* name, void (*fn)(Db&, const QString&, const QString&))
{
    // Positions 0 and 1 become the begin and end dates.
    define(name, [fn](Db& db, const Args& a) { fn(db, dateOf(a, 0), dateOf(a, 1)); });
}

template <class F> void screen()
{
    Actions::define(FormName(F::staticMetaObject), [](const Args&) { FormRegistry::instance().load<F>(); });
}

} // namespace

DialogSpec DailyProductionDialog()
{
    DialogSpec s = dateRange("Daily Production Report");
    // Each check lists the other as one to clear, so ticking one unticks the other. Both start
    // unticked at every load.
    s.checks = {{"chkStyle", "Style Detail", false, {"chkStyleFabric"}}, {"chkStyleFabric", "Style Fabric Detail", false, {"chkStyle"}}};
    const std::vector<DialogArg> range = {DateOf("dtStart"), DateOf("dtEnd")};
    // If Style Detail is ticked, the by-style report runs. Otherwise, if Style Fabric Detail is
    // ticked, the style-fabric report runs. With neither, the plain daily report runs.
    s.calls = {{[](const ReportDialog& d) { return d.checked("chkStyle"); }, "ShowDailyProductionByStyleReport", range},
               {[](const ReportDialog& d) { return d.checked("chkStyleFabric"); }, "ShowDailyProductionByStyleFabricReport", range},
               {{}, "ShowDailyProductionReport", range}};
    return s;
}

DialogSpec StyleRunTimeDialog()
{
    DialogSpec s = dateRange("Style Run Time Report");
    // The text box is reset to 1000 at each load. Its content goes as position 2 exactly as typed,
    // with no numeric check here.
    s.texts = {{"txtIgnore", "Ignore anything over seconds:", "1000"}};
    s.calls = {{{}, "ShowStyleRunTimeReport", {DateOf("dtStart"), DateOf("dtEnd"), TypedIn("txtIgnore")}}};
    return s;
}

DialogSpec SKURunTimeLogDialog()
{
    // Guarded by the "Item Entry/Edit" permission, not a report permission.
    DialogSpec s = dateRange("SKU Run Time Log Report", "Item Entry/Edit");
    s.calls = {{{}, "ShowSKURunTimeLogReport", {DateOf("dtStart"), DateOf("dtEnd")}}};
    return s;
}

DialogSpec EOLIssuesDialog()
{
    DialogSpec s = dateRange("EOL Issues Report");
    s.calls = {{{}, "ShowEOLIssueReport", {DateOf("dtStart"), DateOf("dtEnd")}}};
    return s;
}

DialogSpec ProductionDaysDialog()
{
    DialogSpec s = dateRange("Production Days Report", "Sales By Customer");
    // The customer's ID, not its name, goes first. comboId sends an empty text when no entry is
    // selected, and the wrapper reads it from position 0 and the dates from 1 and 2.
    s.combos = {{"cmbCustomer", "Customer", Lists::Customers, true, false, false}};
    s.calls = {{{}, "ShowProductionDaysReport", {IdOf("cmbCustomer"), DateOf("dtStart"), DateOf("dtEnd")}}};
    return s;
}

DialogSpec StagerProductionDialog()
{
    // Its permission has the same name as its report.
    DialogSpec s = dateRange("Stager Production Report", "Stager Production Report");
    s.checks = {{"chkShowDetails", "Show Details"}};
    s.calls = {{{}, "ShowStagerProductionReport", {DateOf("dtStart"), DateOf("dtEnd"), CheckOf("chkShowDetails")}}};
    return s;
}

DialogSpec StyleCoverPatternCutHistoryDialog()
{
    DialogSpec s = dateRange("Style/Cover/Pattern Cut History Report", "Style/Cover/Pattern Cut History Report");
    s.calls = {{{}, "ShowStyleCoverPatternCutHistoryReport", {DateOf("dtStart"), DateOf("dtEnd")}}};
    return s;
}

frmDailyProductionReport::frmDailyProductionReport(QWidget* parent) : ReportDialog(DailyProductionDialog(), parent) {}
frmStyleRunTimeReport::frmStyleRunTimeReport(QWidget* parent) : ReportDialog(StyleRunTimeDialog(), parent) {}
frmSKURunTimeLogReport::frmSKURunTimeLogReport(QWidget* parent) : ReportDialog(SKURunTimeLogDialog(), parent) {}
frmEOLIssuesReport::frmEOLIssuesReport(QWidget* parent) : ReportDialog(EOLIssuesDialog(), parent) {}
frmProductionDaysReport::frmProductionDaysReport(QWidget* parent) : ReportDialog(ProductionDaysDialog(), parent) {}
frmStagerProductionReport::frmStagerProductionReport(QWidget* parent) : ReportDialog(StagerProductionDialog(), parent) {}
frmStyleCoverPatternCutHistoryReport::frmStyleCoverPatternCutHistoryReport(QWidget* parent)
    : ReportDialog(StyleCoverPatternCutHistoryDialog(), parent)
{
}

bool Ticked(const ListBox& list, int index)
{
    // An index with no item counts as unticked.
    const QListWidgetItem* it = list.item(index);
    return it && it->checkState() == Qt::Checked;
}

void SetTicked(ListBox& list, int index, bool on)
{
    if (QListWidgetItem* it = list.item(index)) {
        // Without the checkable flag the row would show no box the user can toggle.
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

namespace {

// Sets the object name and returns the same pointer, so a widget can be created, named and
// assigned in one expression.
template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    return named(new QPushButton(QString::fromLatin1(caption), parent), name);
}

// Fills a check-box list and its hidden ID list.
void fill(ListBox& list, ListBox& ids, const std::vector<reports::PullSheetChoice>& choices)
{
    // Both lists are cleared and refilled row by row in the same order, so row n of the names and
    // row n of the IDs describe one choice. For example, choices (7, Foam, ticked) and (9, Web,
    // unticked) give rows 0 and 1 with IDs "7" and "9", and only row 0 ticked.
    list.Clear();
    ids.Clear();
    for (const reports::PullSheetChoice& c : choices) {
        list.AddItem(c.name);
        ids.AddItem(QString::number(c.id));
        SetTicked(list, list.ListCount() - 1, c.checked);
    }
}

// With tickedOnly false, it returns every listed ID; with true, only the ticked rows' IDs. An ID
// text that is not a number becomes 0 through toLongLong.
QList<qint64> idsOf(const ListBox& list, const ListBox& ids, bool tickedOnly)
{
    QList<qint64> out;
    for (int i = 0; i < list.ListCount(); ++i)
        if (!tickedOnly || Ticked(list, i))
            out << ids.List(i).toLongLong();
    return out;
}

} // namespace

// Three tabs: report options with the dates and Ok, the BOM categories, and the BOM items. Each
// choice list has a hidden ID twin on the same tab.
frmUpholsteryLinePullSheetReport::frmUpholsteryLinePullSheetReport(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Upholstery Line Pull Sheet Report"));
    auto* outer = new QVBoxLayout(this);
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    outer->addWidget(SSTab1);

    auto* options = new QWidget(SSTab1);
    auto* g = new QGridLayout(options);
    dtStart = named(new DatePicker(options), "dtStart");
    dtEnd = named(new DatePicker(options), "dtEnd");
    g->addWidget(new QLabel(QStringLiteral("Begin Date"), options), 0, 0);
    g->addWidget(dtStart, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("End Date"), options), 1, 0);
    g->addWidget(dtEnd, 1, 1);
    auto* buttons = new QHBoxLayout;
    btnOK = button(options, "btnOK", "Ok");
    btnCancel = button(options, "btnCancel", "Cancel");
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    g->addLayout(buttons, 2, 0, 1, 2);
    g->setRowStretch(3, 1);
    SSTab1->addTab(options, QStringLiteral("Report Options"));

    auto* categories = new QWidget(SSTab1);
    auto* c = new QVBoxLayout(categories);
    lstBOMCategory = named(new ListBox(categories), "lstBOMCategory");
    // Hidden because it only carries the IDs that idsOf reads back.
    lstBOMCategoryID = named(new ListBox(categories), "lstBOMCategoryID");
    lstBOMCategoryID->setVisible(false);
    btnSaveBOMCategory = button(categories, "btnSaveBOMCategory", "Save");
    c->addWidget(lstBOMCategory);
    c->addWidget(btnSaveBOMCategory, 0, Qt::AlignRight);
    SSTab1->addTab(categories, QStringLiteral("BOM Category"));

    auto* items = new QWidget(SSTab1);
    auto* i = new QVBoxLayout(items);
    // On this tab a tick means exclusion; on the category tab a tick means the category is saved
    // as chosen.
    i->addWidget(new QLabel(QStringLiteral("The checked items will be excluded from the report."), items));
    lstBOMItem = named(new ListBox(items), "lstBOMItem");
    lstBOMItemID = named(new ListBox(items), "lstBOMItemID");
    lstBOMItemID->setVisible(false);
    btnSaveBOMItem = button(items, "btnSaveBOMItem", "Save");
    i->addWidget(lstBOMItem);
    i->addWidget(btnSaveBOMItem, 0, Qt::AlignRight);
    SSTab1->addTab(items, QStringLiteral("BOM Items"));

    connect(btnOK, &QPushButton::clicked, this, &frmUpholsteryLinePullSheetReport::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmUpholsteryLinePullSheetReport::btnCancel_Click);
    connect(btnSaveBOMCategory, &QPushButton::clicked, this, &frmUpholsteryLinePullSheetReport::btnSaveBOMCategory_Click);
    connect(btnSaveBOMItem, &QPushButton::clicked, this, &frmUpholsteryLinePullSheetReport::btnSaveBOMItem_Click);
    // Enter triggers Ok, and the cancel key triggers btnCancel_Click, which unloads the form.
    setDefaultButton(btnOK);
    setCancelButton(btnCancel);
}

// Categories are filled before items, and both lists are rebuilt from the database on every load.
// Both dates start at today.
void frmUpholsteryLinePullSheetReport::Form_Load()
{
    fixedFrame();
    fill(*lstBOMCategory, *lstBOMCategoryID, reports::PullSheetCategoryChoices(oe::db()));
    LoadBOMItems();
    dtStart->setValue(Clock::today());
    dtEnd->setValue(Clock::today());
}

void frmUpholsteryLinePullSheetReport::LoadBOMItems()
{
    fill(*lstBOMItem, *lstBOMItemID, reports::PullSheetMaterialChoices(oe::db()));
}

void frmUpholsteryLinePullSheetReport::btnOK_Click()
{
    // No permission check or validation here, unlike ReportDialog. The wait cursor lasts for the
    // run of the action.
    WaitCursor hourglass;
    Actions::run(QStringLiteral("ShowUpholsteryLinePullSheetReport"),
                 {reports::DateText(dtStart->Value()), reports::DateText(dtEnd->Value())});
}

void frmUpholsteryLinePullSheetReport::btnSaveBOMCategory_Click()
{
    // Only ticked category IDs are saved. The item list is then reloaded so it reflects the saved
    // categories.
    reports::SavePullSheetCategories(oe::db(), idsOf(*lstBOMCategory, *lstBOMCategoryID, true));
    LoadBOMItems();
}

void frmUpholsteryLinePullSheetReport::btnSaveBOMItem_Click()
{
    // Passes every listed item ID and then the ticked subset. For example, with rows 3, 5 and 9
    // shown and only 5 ticked, the calls are (3,5,9) and (5).
    reports::SavePullSheetExclusions(oe::db(), idsOf(*lstBOMItem, *lstBOMItemID, false), idsOf(*lstBOMItem, *lstBOMItemID, true));
}

// The procedures come first, then one opener per dialog, including the hand-built pull sheet.
void RegisterPlantFloorReportActions()
{
    using namespace reports;
    define("ShowStyleRunTimeReport",
           [](Db& db, const Args& a) { ShowStyleRunTimeReport(db, dateOf(a, 0), dateOf(a, 1), a.value(2).toString()); });
    defineRange("ShowSKURunTimeLogReport", ShowSKURunTimeLogReport);
    // Takes no arguments; whatever is passed is ignored.
    define("ShowItemDetailUpholsteryReport", [](Db& db, const Args&) { ShowItemDetailUpholsteryReport(db); });
    defineRange("ShowDailyProductionReport", ShowDailyProductionReport);
    defineRange("ShowDailyProductionByStyleReport", ShowDailyProductionByStyleReport);
    defineRange("ShowDailyProductionByStyleFabricReport", ShowDailyProductionByStyleFabricReport);
    defineRange("ShowEOLIssueReport", ShowEOLIssueReport);
    define("ShowProductionDaysReport",
           [](Db& db, const Args& a) { ShowProductionDaysReport(db, a.value(0).toString(), dateOf(a, 1), dateOf(a, 2)); });
    // Two bools, at positions 2 and 3, follow the range. No dialog in this file calls it.
    define("ShowProductionShipperReport", [](Db& db, const Args& a) {
        ShowProductionShipperReport(db, dateOf(a, 0), dateOf(a, 1), a.value(2).toBool(), a.value(3).toBool());
    });
    define("ShowStagerProductionReport",
           [](Db& db, const Args& a) { ShowStagerProductionReport(db, dateOf(a, 0), dateOf(a, 1), a.value(2).toBool()); });
    // Reached from the pull sheet's Ok, which passes the two DateText strings.
    defineRange("ShowUpholsteryLinePullSheetReport", ShowUpholsteryLinePullSheetReport);
    defineRange("ShowStyleCoverPatternCutHistoryReport", ShowStyleCoverPatternCutHistoryReport);

    screen<frmDailyProductionReport>();
    screen<frmStyleRunTimeReport>();
    screen<frmSKURunTimeLogReport>();
    screen<frmEOLIssuesReport>();
    screen<frmProductionDaysReport>();
    screen<frmStagerProductionReport>();
    screen<frmStyleCoverPatternCutHistoryReport>();
    screen<frmUpholsteryLinePullSheetReport>();
}

} // namespace oe

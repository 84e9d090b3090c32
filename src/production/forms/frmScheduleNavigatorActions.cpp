// The schedule navigator's open order lines, its two moves onto the
// schedule and the buttons of its "Reports" panel.
#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "production/ScheduleLabels.h"
#include "production/ScheduleMoves.h"
#include "production/forms/frmScheduleNavigator.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"

namespace oe {

namespace {

// Every report button goes through this check, with the permission name converted from Latin-1 and
// a refusal reported as ViewReport.
bool mayRun(const char* permission)
{
    return CheckPermission(db(), QString::fromLatin1(permission), Refusal::ViewReport);
}

// Any text in the combo counts as a chosen line. With none, both move buttons stop here, after the
// message, before touching the database.
bool lineChosen(const IdCombo* line)
{
    if (!line->Text().isEmpty())
        return true;
    MsgBox(QStringLiteral("You must select a Line before moving."), MsgButtons::OK, MsgIcon::None,
           QStringLiteral("No Line Selected"));
    return false;
}

} // namespace

// Customer and date filters apply only when their combo has text or their checkbox is 1. The sort
// tests ship date, then order date, and falls back to customer when neither option is set.
OpenOrderFilter frmScheduleNavigator::orderFilter() const
{
    OpenOrderFilter f;
    if (!cmbCustomer->Text().isEmpty())
        f.customerId = cmbCustomer->SelectedID();
    if (chkOrderDate->Value() == 1)
        f.orderDates = OpenOrderFilter::Range{dtStartDate->Value(), dtEndDate->Value()};
    if (chkShipDate->Value() == 1)
        f.shipDates = OpenOrderFilter::Range{dtStartDateShip->Value(), dtEndDateShip->Value()};
    f.unscheduledOnly = chkUnscheduledOrders->Value() == 1;
    f.sort = optShip->Value()    ? OpenOrderFilter::Sort::ShipDate
             : optOrder->Value() ? OpenOrderFilter::Sort::OrderDate
                                 : OpenOrderFilter::Sort::Customer;
    return f;
}

// The filter is rebuilt from the controls on each call, so a reload always reflects the current
// checkboxes and dates.
void frmScheduleNavigator::LoadOrdersGrid()
{
    ordersFill_->fill(vsfgOrders, OpenOrdersGridFeed(db(), orderFilter()));
}

void frmScheduleNavigator::btnMoveToSchedule_Click()
{
    if (!lineChosen(cmbLineOrder))
        return;
    // The move works on the rows selected, every one of them in.
    ordersFill_->finish();
    Grid& g = *vsfgOrders->grid();
    // Row and RowSel can be in either order, depending on which way the selection was dragged. The
    // first row is taken here because LoadOrdersGrid replaces the rows. For example, Row 12 and
    // RowSel 8 give first 8 and top 7.
    const int first = std::min(g.Row(), g.RowSel());
    const std::vector<OrderLineToMove> lines = SelectedOrderLines(g, g.Row(), g.RowSel());
    MoveOrderLines(db(), {dtScheduleDate->Value(), cmbLineOrder->SelectedID(), MainMod::CurrentUserName}, lines);
    LoadOrdersGrid();
    // The planner's place: the row above the first one moved on top.
    const int top = first - 1;
    // After the reload only the first page may be in, so a target past the loaded rows forces the
    // rest in before scrolling.
    if (top >= g.Rows())
        ordersFill_->finish();
    // A top of 0 or less, as when the move began at row 1, leaves the grid where the reload put
    // it.
    if (top > 0 && top < g.Rows())
        g.setTopRow(top);
}

void frmScheduleNavigator::btnMoveToSchedule2_Click()
{
    if (!lineChosen(cmbLineOrder2))
        return;
    Grid& g = *vsfgSched->grid();
    const QList<qint64> rows = SelectedScheduleRows(g, g.Row(), g.RowSel());
    MoveScheduleRows(db(), {dtScheduleDate2->Value(), cmbLineOrder2->SelectedID(), MainMod::CurrentUserName}, rows);
    // The wait cursor starts after the database move, so it covers the refresh, the summary
    // (without renumbering) and the save that follow.
    WaitCursor wait;
    RefreshScheduleGrid();
    RefreshScheduleSummary(false);
    SaveSchedule();
}

// ------------------------------------------------------------------ reports

QString frmScheduleNavigator::startText() const { return ScheduleDateText(dtStart->Value()); }
QString frmScheduleNavigator::endText() const { return ScheduleDateText(dtEnd->Value()); }

// The index is read from cmbLinePrint but the ID from cmbLine, so the two lists must hold the same
// lines in the same order. For example, index 2 gives cmbLine's ItemID(2). An index out of range
// gives empty, as "***All Lines***" does.
QString frmScheduleNavigator::reportLineId() const
{
    if (cmbLinePrint->Text() == QLatin1String("***All Lines***"))
        return {};
    const int i = cmbLinePrint->ListIndex();
    return i >= 0 && i < cmbLine->ListCount() ? QString::number(cmbLine->ItemID(i)) : QString();
}

// Buttons are found by object name, and each click runs its handler inside RunAction.
void frmScheduleNavigator::wireReportButtons()
{
    const std::pair<const char*, void (frmScheduleNavigator::*)()> handlers[] = {
        {"btnPrintProductionSchedule", &frmScheduleNavigator::btnPrintProductionSchedule_Click},
        {"btnPrintSupplySchedule", &frmScheduleNavigator::btnPrintSupplySchedule_Click},
        {"btnPrintCutSchedule", &frmScheduleNavigator::btnPrintCutSchedule_Click},
        {"btnPrintOrderSchedule", &frmScheduleNavigator::btnPrintOrderSchedule_Click},
        {"btnPrintProductionBOMSched", &frmScheduleNavigator::btnPrintProductionBOMSched_Click},
        {"btnOrdersInProduction", &frmScheduleNavigator::btnOrdersInProduction_Click},
        {"btnOrdersInProductionDetail", &frmScheduleNavigator::btnOrdersInProductionDetail_Click},
        {"btnPrintLabels", &frmScheduleNavigator::btnPrintLabels_Click},
        {"btnPrintLabelsBig", &frmScheduleNavigator::btnPrintLabelsBig_Click},
        {"btnPrintLabelsVC", &frmScheduleNavigator::btnPrintLabelsVC_Click},
        {"btnPrintLabelsBC", &frmScheduleNavigator::btnPrintLabelsBC_Click},
        {"btnPrintQuickLabel", &frmScheduleNavigator::btnPrintQuickLabel_Click},
        {"btnPrintQuickLabelBig", &frmScheduleNavigator::btnPrintQuickLabelBig_Click},
    };
    for (const auto& [name, handler] : handlers) {
        // The handler is copied into fn because a C++17 lambda cannot capture a structured
        // binding.
        auto fn = handler;
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                [this, fn] { RunAction([this, fn] { (this->*fn)(); }); });
    }
    connect(btnPrintGrid, &QPushButton::clicked, this, [this] { btnPrintGrid_Click(); });
    // This sets the default printer that tests later replace. btnPrintGrid_Click calls PrintGrid,
    // which throws std::bad_function_call if this has not run first.
    PrintGrid = [](GridView* view, const GridView::PrintSetup& setup) { view->PrintGrid(setup); };
}

bool frmScheduleNavigator::preview() const { return chkPreview->Value() == 1; }

// Shares its action with the supply schedule. The two differ only in the fourth argument (false
// here) and in the line filter, which the supply schedule never passes.
void frmScheduleNavigator::btnPrintProductionSchedule_Click()
{
    if (mayRun("Schedule Report"))
        Actions::run(QStringLiteral("PrintScheduleReport"), {startText(), endText(), preview(), false, reportLineId()});
}

void frmScheduleNavigator::btnPrintSupplySchedule_Click()
{
    if (mayRun("Schedule Report"))
        Actions::run(QStringLiteral("PrintScheduleReport"), {startText(), endText(), preview(), true, QString()});
}

void frmScheduleNavigator::btnPrintCutSchedule_Click()
{
    if (mayRun("Schedule Report"))
        Actions::run(QStringLiteral("PrintCutSchedule"), {startText(), endText(), preview(), false, reportLineId()});
}

void frmScheduleNavigator::btnPrintOrderSchedule_Click()
{
    if (mayRun("Schedule Report"))
        Actions::run(QStringLiteral("PrintOrderSchedule"), {startText(), endText(), preview()});
}

void frmScheduleNavigator::btnPrintProductionBOMSched_Click()
{
    if (mayRun("Schedule Report"))
        Actions::run(QStringLiteral("PrintScheduleBOMReport"), {startText(), endText(), preview()});
}

// Here preview is the fourth argument; the third is true for this report and false for the detail
// report.
void frmScheduleNavigator::btnOrdersInProduction_Click()
{
    if (mayRun("Sales By Customer"))
        Actions::run(QStringLiteral("PrintSalesOrdersInProductionReport"), {startText(), endText(), true, preview()});
}

void frmScheduleNavigator::btnOrdersInProductionDetail_Click()
{
    if (mayRun("Sales By Customer"))
        Actions::run(QStringLiteral("PrintSalesOrdersInProductionReport"), {startText(), endText(), false, preview()});
}

// A refused permission returns an empty list, so the ticket buttons below print nothing. Otherwise
// one ID is returned for each schedule between dtStart and dtEnd.
QStringList frmScheduleNavigator::ticketSchedules() const
{
    QStringList ids;
    if (!mayRun("Schedule Labels Report"))
        return ids;
    for (qint64 id : SchedulesInRange(db(), dtStart->Value(), dtEnd->Value()))
        ids << QString::number(id);
    return ids;
}

// Runs one ticket print for each schedule in the range. The three variants below differ only in
// the action name.
void frmScheduleNavigator::btnPrintLabels_Click()
{
    for (const QString& id : ticketSchedules())
        Actions::run(QStringLiteral("PrintStyleTickets"), {id, preview()});
}

void frmScheduleNavigator::btnPrintLabelsBig_Click()
{
    for (const QString& id : ticketSchedules())
        Actions::run(QStringLiteral("PrintStyleTicketsBig"), {id, preview()});
}

void frmScheduleNavigator::btnPrintLabelsVC_Click()
{
    for (const QString& id : ticketSchedules())
        Actions::run(QStringLiteral("PrintStyleTicketsVariant"), {id, preview()});
}

void frmScheduleNavigator::btnPrintLabelsBC_Click()
{
    for (const QString& id : ticketSchedules())
        Actions::run(QStringLiteral("PrintStyleTicketsBadcock"), {id, preview()});
}

void frmScheduleNavigator::btnPrintQuickLabel_Click()
{
    if (!fillQuickLabels(false))
        return;
    Actions::run(QStringLiteral("PrintQuickLabels"), {preview()});
    // txtSkip returns to 0 only after a print was run; an incomplete panel leaves it as typed.
    txtSkip->setText(QStringLiteral("0"));
}

void frmScheduleNavigator::btnPrintQuickLabelBig_Click()
{
    if (!fillQuickLabels(true))
        return;
    Actions::run(QStringLiteral("PrintQuickLabelsBig"), {preview()});
    txtSkip->setText(QStringLiteral("0"));
}

// The work table is filled only after StockEntryComplete passes, so an incomplete panel writes
// nothing.
bool frmScheduleNavigator::fillQuickLabels(bool big)
{
    QuickLabelEntry e;
    e.sku = stockEntry();
    e.locationId = cmbLocation->SelectedID();
    e.skip = txtSkip->text();
    if (!StockEntryComplete(e.sku)) {
        MsgBox(QStringLiteral("You must select a Line, Style, Body Fabric, Misc, and Qty before printing label."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Not Enough Information"));
        return false;
    }
    FillQuickLabels(db(), e, big ? TicketLayout::Big : TicketLayout::Small);
    return true;
}

// The columns are hidden, widened and left-aligned only for the print. Afterwards the hidden
// columns are shown again, and FormatScheduleGrid restores the widths and alignment, which are not
// undone one by one.
void frmScheduleNavigator::btnPrintGrid_Click()
{
    Grid& g = *vsfgSched->grid();
    constexpr int kLeftOut[] = {SchedCol::Mark, SchedCol::LineID, SchedCol::Order,
                                SchedCol::Color, SchedCol::Notes, SchedCol::SIID};
    for (int c : kLeftOut)
        g.setColHidden(c, true);
    g.setColWidth(SchedCol::Style, 1500);
    for (int c : {SchedCol::Size1, SchedCol::Size2, SchedCol::Info})
        g.setColWidth(c, 3500);
    for (int c : {SchedCol::Style, SchedCol::Size1, SchedCol::Size2, SchedCol::Info})
        g.setColAlignment(c, GridAlign::Left);
    GridView::PrintSetup setup;
    // The current time goes into the document name, so each print gets a different name.
    setup.docName = QStringLiteral("Schedule Navigator - ") + CStr(QVariant(Clock::now()));
    setup.landscape = true;
    setup.showDialog = true;
    setup.marginTwips = 250;
    PrintGrid(vsfgSched, setup);
    for (int c : kLeftOut)
        g.setColHidden(c, false);
    FormatScheduleGrid(g);
}

} // namespace oe

/*
 * Runs the ship schedule screen: one tab lists orders without an appointment, filtered by the
 * boxes above its grid; a Notes tab shows the notes of the order last picked; a weekly calendar
 * grid sits on the right. The calendar has a companion grid, vsfgSchedID, that holds each
 * appointment's key text at the same row and column, and the time slot label in column 0. Picking
 * an orders row or a calendar cell writes the order ID into the hidden txtOrderID box, which
 * ClearNoteEntry and LoadOrderNotes then read, so the ID must be set before they run. A mouse
 * press and release on the calendar fix a rectangular block whose appointments Update later moves.
 * Most handlers run their work inside RunAction, and actions that change the schedule reload the
 * orders list, the calendar or both.
 */
#include "shipping/forms/frmShipScheduleNavigator.h"
#include "runtime/forms/Named.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "documents/BusinessDocuments.h"
#include "orders/forms/OrderEntryForm.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "shipping/ShipSchedule.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace oe {

namespace {

// Makes a check box with the given caption and gives it its object name through named.
CheckBox* check(QWidget* parent, const char* name, const char* caption)
{
    return named(new CheckBox(QString::fromUtf8(caption), parent), name);
}

// Makes a colour key label: the colour is turned into a QColor, and its #rrggbb name goes into the
// style sheet as the background.
QLabel* legend(QWidget* parent, const char* caption, VbColor colour)
{
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background-color: %1; padding: 2px;").arg(ToQColor(colour).name()));
    return l;
}

} // namespace

// The top layout holds the tab widget first and the schedule frame second, and ArrangePanels sets
// their stretch by index 0 and 1, so they must stay in that order.
frmShipScheduleNavigator::frmShipScheduleNavigator(QWidget* parent) : Form(parent), ordersFill_(new GridFill(this))
{
    setWindowTitle(QStringLiteral("Ship Schedule Navigator"));
    auto* top = new QHBoxLayout(this);

    // ---- left: the tabs
    tabMain = named(new QTabWidget(this), "tabMain");
    auto* tabOrders = new QWidget(tabMain);
    auto* og = new QGridLayout(tabOrders);
    chkSchedDate = check(tabOrders, "chkSchedDate", "Sched Date");
    dtStartDate = named(new DatePicker(tabOrders), "dtStartDate");
    dtEndDate = named(new DatePicker(tabOrders), "dtEndDate");
    txtSearchOrderNumber = named(new TextBox(tabOrders), "txtSearchOrderNumber");
    txtSearchOrderID = named(new TextBox(tabOrders), "txtSearchOrderID");
    cmbOrderStatus = named(new ComboBox(tabOrders), "cmbOrderStatus");
    chkLoadNo = check(tabOrders, "chkLoadNo", "Load No:");
    txtLoadNoStart = named(new TextBox(tabOrders), "txtLoadNoStart");
    txtLoadNoStop = named(new TextBox(tabOrders), "txtLoadNoStop");
    chkCustServ = check(tabOrders, "chkCustServ", "Cust. Serv.");
    chkHideShipHold = check(tabOrders, "chkHideShipHold", "Hide Ship Hold");
    chkHideOrderNo = check(tabOrders, "chkHideOrderNo", "Hide Order No.");
    chkHideOrderDate = check(tabOrders, "chkHideOrderDate", "Hide Order Date");
    chkHideReqShipDate = check(tabOrders, "chkHideReqShipDate", "Hide Req. Ship");
    // Refresh reloads only the orders grid; the calendar stays as it is.
    btnRefreshOrders = addButton("btnRefreshOrders", QStringLiteral("Refresh"), [this] { RunAction([this] { LoadUnscheduledOrders(); }); });
    btnClipBoard = addButton("btnClipBoard", QStringLiteral("Clip Board"), [this] { btnClipBoard_Click(); });
    og->addWidget(chkSchedDate, 0, 0);
    og->addWidget(dtStartDate, 0, 1);
    og->addWidget(dtEndDate, 0, 2);
    og->addWidget(new QLabel(QStringLiteral("PO No."), tabOrders), 0, 3);
    og->addWidget(txtSearchOrderNumber, 0, 4);
    og->addWidget(new QLabel(QStringLiteral("ID"), tabOrders), 0, 5);
    og->addWidget(txtSearchOrderID, 0, 6);
    og->addWidget(new QLabel(QStringLiteral("Status:"), tabOrders), 1, 0);
    og->addWidget(cmbOrderStatus, 1, 1);
    og->addWidget(chkLoadNo, 1, 2);
    og->addWidget(txtLoadNoStart, 1, 3);
    og->addWidget(txtLoadNoStop, 1, 4);
    og->addWidget(btnRefreshOrders, 1, 5);
    og->addWidget(btnClipBoard, 1, 6);
    auto* hides = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(chkCustServ), static_cast<QWidget*>(chkHideShipHold),
                       static_cast<QWidget*>(chkHideOrderNo), static_cast<QWidget*>(chkHideOrderDate),
                       static_cast<QWidget*>(chkHideReqShipDate)})
        hides->addWidget(w);
    hides->addWidget(legend(tabOrders, "Fully Run", RGB(0, 255, 0)));
    hides->addStretch();
    og->addLayout(hides, 2, 0, 1, 7);
    vsfgOrders = named(new GridView(tabOrders), "vsfgOrders");
    // List-box selection lets several rows be selected at once; Schedule, Print Orders and Print
    // Back Orders walk every selected row.
    orders()->setSelectionMode(GridSelectionMode::ListBox);
    og->addWidget(vsfgOrders, 3, 0, 1, 7);
    dtShipDate = named(new DatePicker(tabOrders), "dtShipDate");
    cmbTime = named(new ComboBox(tabOrders), "cmbTime");
    btnSchedule = addButton("btnSchedule", QStringLiteral("Schedule"), [this] { RunAction([this] { btnSchedule_Click(); }); });
    btnPrintOrders = addButton("btnPrintOrders", QStringLiteral("Print Orders"), [this] { RunAction([this] { btnPrintOrders_Click(); }); });
    btnPrintBackOrders = addButton("btnPrintBackOrders", QStringLiteral("Print Back Orders"),
                                   [this] { RunAction([this] { btnPrintBackOrders_Click(); }); });
    btnExpand = addButton("btnExpand", QStringLiteral("Expand"), [this] { btnExpand_Click(); });
    auto* act = new QHBoxLayout;
    act->addWidget(new QLabel(QStringLiteral("Ship Date:"), tabOrders));
    act->addWidget(dtShipDate);
    act->addWidget(new QLabel(QStringLiteral("Time:"), tabOrders));
    act->addWidget(cmbTime);
    for (QPushButton* b : {btnSchedule, btnPrintOrders, btnPrintBackOrders, btnExpand})
        act->addWidget(b);
    og->addLayout(act, 4, 0, 1, 7);
    tabMain->addTab(tabOrders, QStringLiteral("UnScheduled Orders"));

    auto* tabNotes = new QWidget(tabMain);
    auto* ng = new QGridLayout(tabNotes);
    txtOrderID = named(new TextBox(tabNotes), "txtOrderID");
    // The hidden txtOrderID holds the current order for the Notes tab. The orders grid and the
    // calendar both set it, and the note methods read it.
    txtOrderID->setVisible(false);
    txtNoteID = named(new TextBox(tabNotes), "txtNoteID");
    // The hidden txtNoteID holds the ID of the note picked in the notes grid. ClearNoteEntry
    // empties it.
    txtNoteID->setVisible(false);
    txtOrderIDNumber = named(new TextBox(tabNotes), "txtOrderIDNumber");
    txtOrderIDNumber->setReadOnly(true);
    chkCut = check(tabNotes, "chkCut", "Cut");
    vsfgNotes = named(new GridView(tabNotes), "vsfgNotes");
    txtNotes = named(new TextBox(tabNotes), "txtNotes");
    txtEnteredBy = named(new TextBox(tabNotes), "txtEnteredBy");
    txtEnteredBy->setReadOnly(true);
    btnSaveNotes = addButton("btnSaveNotes", QStringLiteral("Save"), [this] { RunAction([this] { btnSaveNotes_Click(); }); });
    ng->addWidget(new QLabel(QStringLiteral("Order ID:"), tabNotes), 0, 0);
    ng->addWidget(txtOrderIDNumber, 0, 1);
    ng->addWidget(chkCut, 0, 2);
    ng->addWidget(vsfgNotes, 1, 0, 1, 3);
    ng->addWidget(txtNotes, 2, 0, 1, 3);
    ng->addWidget(txtEnteredBy, 3, 0, 1, 2);
    ng->addWidget(btnSaveNotes, 3, 2);
    tabMain->addTab(tabNotes, QStringLiteral("Notes"));
    top->addWidget(tabMain);

    // ---- right: the calendar
    fraSchedule = named(new QGroupBox(QStringLiteral("Schedule"), this), "fraSchedule");
    auto* sg = new QVBoxLayout(fraSchedule);
    auto* week = new QHBoxLayout;
    txtWeekOf = named(new TextBox(fraSchedule), "txtWeekOf");
    txtWeekOf->setReadOnly(true);
    btnBack = addButton("btnBack", QStringLiteral("<"), [this] { RunAction([this] { btnBack_Click(); }); });
    btnForward = addButton("btnForward", QStringLiteral(">"), [this] { RunAction([this] { btnForward_Click(); }); });
    chkHideShipped = check(fraSchedule, "chkHideShipped", "Hide Shipped");
    week->addWidget(new QLabel(QStringLiteral("Week Of:"), fraSchedule));
    week->addWidget(txtWeekOf);
    week->addWidget(btnBack);
    week->addWidget(btnForward);
    week->addWidget(chkHideShipped);
    week->addWidget(legend(fraSchedule, "Fully Run", RGB(0, 255, 0)));
    week->addWidget(legend(fraSchedule, "Fully Shipped", RGB(128, 128, 128)));
    week->addWidget(legend(fraSchedule, "Partially Shipped", RGB(255, 255, 128)));
    week->addStretch();
    sg->addLayout(week);
    vsfgSched = named(new GridView(fraSchedule), "vsfgSched");
    // The key grid is not laid out anywhere; it only mirrors the calendar's shape so that a
    // calendar cell's row and column find its appointment key.
    vsfgSchedID = new Grid(this);
    vsfgSchedID->setObjectName(QStringLiteral("vsfgSchedID"));
    sg->addWidget(vsfgSched, 1);
    auto* move = new QHBoxLayout;
    dtShipDate2 = named(new DatePicker(fraSchedule), "dtShipDate2");
    cmbTime2 = named(new ComboBox(fraSchedule), "cmbTime2");
    btnUpdate = addButton("btnUpdate", QStringLiteral("Update"), [this] { RunAction([this] { btnUpdate_Click(); }); });
    btnDeleteSched = addButton("btnDeleteSched", QStringLiteral("Delete"), [this] { RunAction([this] { btnDeleteSched_Click(); }); });
    txtOrderSearch = named(new TextBox(fraSchedule), "txtOrderSearch");
    btnSearch = addButton("btnSearch", QStringLiteral("Search"), [this] { RunAction([this] { btnSearch_Click(); }); });
    txtShipLoadID = named(new TextBox(fraSchedule), "txtShipLoadID");
    txtShipLoadID->setReadOnly(true);
    move->addWidget(new QLabel(QStringLiteral("Ship Date:"), fraSchedule));
    move->addWidget(dtShipDate2);
    move->addWidget(new QLabel(QStringLiteral("Time:"), fraSchedule));
    move->addWidget(cmbTime2);
    move->addWidget(btnUpdate);
    move->addWidget(btnDeleteSched);
    move->addWidget(new QLabel(QStringLiteral("Search Order ID:"), fraSchedule));
    move->addWidget(txtOrderSearch);
    move->addWidget(btnSearch);
    move->addWidget(txtShipLoadID);
    sg->addLayout(move);
    top->addWidget(fraSchedule);
    // Applies the collapsed proportions once, because Expanded starts false.
    ArrangePanels();

    connect(chkCustServ, &CheckBox::Click, this, [this] { RunAction([this] { chkCustServ_Click(); }); });
    connect(orders(), &Grid::AfterRowColChange, this,
            [this](int oldRow, int, int newRow, int) { RunAction([=, this] { vsfgOrders_AfterRowColChange(oldRow, newRow); }); });
    // This is not wrapped in RunAction; the handler wraps only its clearing branch itself.
    connect(notes(), &Grid::AfterRowColChange, this, [this](int, int, int newRow, int) { vsfgNotes_AfterRowColChange(newRow); });
    connect(sched(), &Grid::AfterRowColChange, this,
            [this](int, int, int newRow, int newCol) { RunAction([=, this] { vsfgSched_AfterRowColChange(newRow, newCol); }); });
    connect(vsfgOrders, &GridView::DblClick, this, [this] { RunAction([this] { vsfgOrders_DblClick(); }); });
    connect(vsfgSched, &GridView::DblClick, this, [this] { RunAction([this] { vsfgSched_DblClick(); }); });
    // Mouse press and release on the calendar's viewport go through eventFilter, which records the
    // block corners.
    vsfgSched->viewport()->installEventFilter(this);
}

// The week box must be set before LoadWeekCalendar, because weekOf parses it. The time combos are
// filled last, so they are still empty while the first loads run.
void frmShipScheduleNavigator::Form_Load()
{
    Expanded = false;
    moveFrame(0, 0);
    // The frame is widened to 16650 twips and keeps its height.
    if (frame())
        frame()->resize(TwipsToPixels(16650), frame()->height());
    const QDate today = Clock::today();
    dtStartDate->setValue(today);
    dtEndDate->setValue(today);
    cmbOrderStatus->Clear();
    for (const char* s : {"All Status", "Open", "Partially Shipped"})
        cmbOrderStatus->AddItem(QString::fromLatin1(s));
    cmbOrderStatus->setText(QStringLiteral("All Status"));
    // Hide Shipped starts checked, so the first calendar load leaves out shipped appointments.
    chkHideShipped->setValue(1);
    // txtWeekOf is the only store of the week shown. It holds that week's Monday as m/d/yyyy, and
    // weekOf reads it back.
    txtWeekOf->setText(Format(shipping::WeekMonday(today), QStringLiteral("m/d/yyyy")));
    LoadUnscheduledOrders();
    LoadWeekCalendar();
    dtShipDate->setValue(today);
    dtShipDate2->setValue(today);
    for (ComboBox* c : {cmbTime, cmbTime2}) {
        c->Clear();
        for (const QString& s : shipping::SlotLabels())
            c->AddItem(s);
    }
}

// Parses the week box's text and keeps only the date part.
QDate frmShipScheduleNavigator::weekOf() const { return ParseDateText(txtWeekOf->text()).date(); }

// Collects the filter boxes into an UnscheduledFilter and the hide boxes into OrdersGridOptions,
// then lets ordersFill_ refill the grid from the feed they define.
void frmShipScheduleNavigator::LoadUnscheduledOrders()
{
    shipping::UnscheduledFilter f;
    f.schedDate = chkSchedDate->Value() != 0;
    f.start = dtStartDate->Value();
    f.end = dtEndDate->Value();
    f.poNumber = txtSearchOrderNumber->text();
    f.orderId = txtSearchOrderID->text();
    // The status is passed only when a list item is chosen; typed text that matches no item leaves
    // the status unset.
    if (cmbOrderStatus->ListIndex() >= 0)
        f.status = cmbOrderStatus->Text();
    f.loadNo = chkLoadNo->Value() != 0;
    f.loadStart = txtLoadNoStart->text();
    f.loadStop = txtLoadNoStop->text();
    f.custServ = chkCustServ->Value() != 0;
    shipping::OrdersGridOptions o;
    o.hideShipHold = chkHideShipHold->Value() != 0;
    o.hideOrderNo = chkHideOrderNo->Value() != 0;
    o.hideOrderDate = chkHideOrderDate->Value() != 0;
    o.hideReqShipDate = chkHideReqShipDate->Value() != 0;
    // Cust. Serv. changes both which orders come back and how the grid is shown.
    o.custServ = f.custServ;
    ordersFill_->fill(vsfgOrders, shipping::UnscheduledOrdersFeed(db(), f, o));
}

void frmShipScheduleNavigator::LoadWeekCalendar()
{
    // Fills the calendar and its key grid in one call, so their cells line up.
    shipping::LoadWeekCalendar(db(), *sched(), *vsfgSchedID, weekOf(), chkHideShipped->Value() != 0, chkCustServ->Value() != 0);
}

// Resets the note entry boxes for the order in txtOrderID. txtOrderIDNumber shows the ID through a
// double, so "1234" shows as 1234, and it stays empty when no order is set.
void frmShipScheduleNavigator::ClearNoteEntry()
{
    const double id = ToDouble(txtOrderID->text());
    txtOrderIDNumber->setText(txtOrderID->text().isEmpty() ? QString() : CStr(id));
    txtNotes->setText({});
    txtEnteredBy->setText({});
    txtNoteID->setText({});
    // The box shows the order's stored flag, so that a Save of a note
    // never clears a flag the user did not touch.
    const auto cut = txtOrderID->text().isEmpty() ? std::nullopt : shipping::OrderCut(db(), qint64(id));
    // No order, or no stored flag, shows the box unchecked.
    chkCut->setValue(cut.value_or(false) ? 1 : 0);
}

// Rebuilds the notes grid with redraw off. The header row is added as an ordinary row while no row
// is fixed, and it becomes the fixed row only at the end.
void frmShipScheduleNavigator::LoadOrderNotes()
{
    Grid& g = *notes();
    g.setRedraw(false);
    g.setRows(0);
    g.setFixedRows(0);
    g.setCols(3);
    g.AddCells({"ID", "Note", "Entered By"});
    if (!txtOrderID->text().isEmpty()) {
        const qint64 id = ToWhole(ToDouble(txtOrderID->text()));
        for (const shipping::ShipNote& n : shipping::OrderNotes(db(), id))
            g.AddCells({QString::number(n.ID), n.Notes, n.EnteredBy});
        // The box changes only when a stored flag comes back; otherwise it keeps what
        // ClearNoteEntry set.
        if (const auto cut = shipping::OrderCut(db(), id))
            chkCut->setValue(*cut ? 1 : 0);
    }
    for (int c = 0; c < 3; ++c) {
        g.setColAlignment(c, GridAlign::Left);
        g.setFixedAlignment(c, GridAlign::Left);
    }
    // The ID column is hidden but still read when a note row is picked.
    g.setColHidden(0, true);
    g.AutoSize(0, 2);
    g.setColWidth(1, 4500);
    g.setFixedRows(1);
    g.setRedraw(true);
}

// Skips a move that stays on the same row, lands on header row 0 or falls past the last row. It
// sets txtOrderID before clearing and reloading the notes.
void frmShipScheduleNavigator::vsfgOrders_AfterRowColChange(int oldRow, int newRow)
{
    if (newRow == oldRow || newRow < 1 || newRow >= orders()->Rows())
        return;
    txtOrderID->setText(orders()->TextMatrix(newRow, shipping::OrdersColOrderID));
    ClearNoteEntry();
    LoadOrderNotes();
}

void frmShipScheduleNavigator::vsfgNotes_AfterRowColChange(int newRow)
{
    Grid& g = *notes();
    // Row 0 is the header. Any other row outside the data, such as after a rebuild, clears the
    // entry boxes instead of copying a note.
    if (newRow >= 1 && newRow < g.Rows()) {
        txtNoteID->setText(g.TextMatrix(newRow, 0));
        txtNotes->setText(g.TextMatrix(newRow, 1));
        txtEnteredBy->setText(g.TextMatrix(newRow, 2));
    } else {
        RunAction([this] { ClearNoteEntry(); });
    }
}

// Bounds are checked against the key grid, where row 0 is the header and column 0 holds the times.
// An empty key means the cell has no appointment, and nothing changes.
void frmShipScheduleNavigator::vsfgSched_AfterRowColChange(int newRow, int newCol)
{
    if (newRow < 1 || newCol < 1 || newRow >= vsfgSchedID->Rows() || newCol >= vsfgSchedID->Cols())
        return;
    const QString key = vsfgSchedID->TextMatrix(newRow, newCol);
    if (key.isEmpty())
        return;
    const shipping::AppointmentKey k = shipping::AppointmentKey::parse(key);
    txtShipLoadID->setText(QString::number(k.shipLoadId));
    txtOrderID->setText(QString::number(k.orderId));
    // The column's day: the companion header holds it as MM/dd/yy.
    dtShipDate2->setValue(weekOf().addDays(newCol - 1));
    // The slot label comes from column 0 of the picked row in the key grid.
    cmbTime2->setText(vsfgSchedID->TextMatrix(newRow, 0));
    ClearNoteEntry();
    LoadOrderNotes();
}

bool frmShipScheduleNavigator::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == vsfgSched->viewport() && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // After the view has moved the current cell and the selection.
        if (e->type() == QEvent::MouseButtonPress)
            QTimer::singleShot(0, this, [this] { vsfgSched_MouseDown(); });
        else if (e->type() == QEvent::MouseButtonRelease)
            QTimer::singleShot(0, this, [this] { vsfgSched_MouseUp(); });
    }
    // The event is always passed on, so the view still handles the click itself.
    return Form::eventFilter(watched, e);
}

void frmShipScheduleNavigator::vsfgSched_MouseDown()
{
    // The current cell at press time becomes the block's first corner.
    BlockFirstRow = sched()->Row();
    BlockFirstCol = sched()->Col();
}

void frmShipScheduleNavigator::vsfgSched_MouseUp()
{
    // The selection's far end at release time becomes the other corner.
    BlockLastRow = sched()->RowSel();
    BlockLastCol = sched()->ColSel();
    // The title shows the raw selection end, before the corners are swapped.
    setWindowTitle(QStringLiteral("Ship Schedule Navigator   %1 %2").arg(BlockLastRow).arg(BlockLastCol));
    // The swaps put the smaller row and column first. For example, a press at row 5, column 3 and
    // a release at row 2, column 1 give rows 2 to 5 and columns 1 to 3.
    if (BlockLastRow < BlockFirstRow)
        std::swap(BlockFirstRow, BlockLastRow);
    if (BlockLastCol < BlockFirstCol)
        std::swap(BlockFirstCol, BlockLastCol);
    // The block's appointments are remembered now: a later rebuild or
    // another week never changes what Update moves.
    blockIds_ = shipping::AppointmentsInBlock(*vsfgSchedID, BlockFirstRow, BlockFirstCol, BlockLastRow, BlockLastCol);
}

void frmShipScheduleNavigator::openOrder(qint64 orderId)
{
    frmOrderEntry::ShowOrder(db(), orderId);
}

void frmShipScheduleNavigator::vsfgSched_DblClick()
{
    const int r = sched()->Row(), c = sched()->Col();
    // Row 0 is the header. The key is read from the same cell of the key grid, and an empty cell
    // opens nothing.
    if (r <= 0 || c < 0 || r >= vsfgSchedID->Rows() || c >= vsfgSchedID->Cols())
        return;
    const QString key = vsfgSchedID->TextMatrix(r, c);
    if (!key.isEmpty())
        openOrder(shipping::AppointmentKey::parse(key).orderId);
}

void frmShipScheduleNavigator::vsfgOrders_DblClick()
{
    const int r = orders()->Row();
    // Header row 0 opens nothing. The order ID column text goes through a double to an integer.
    if (r > 0)
        openOrder(CInt(ToDouble(orders()->TextMatrix(r, shipping::OrdersColOrderID))));
}

void frmShipScheduleNavigator::moveWeek(int days)
{
    // Shifts the Monday in the box by days (±7 from Back and Forward) and reloads the calendar for
    // the new week.
    txtWeekOf->setText(Format(weekOf().addDays(days), QStringLiteral("m/d/yyyy")));
    LoadWeekCalendar();
}

// Cust. Serv. affects both the orders filter and the calendar, so both are reloaded.
void frmShipScheduleNavigator::chkCustServ_Click()
{
    LoadUnscheduledOrders();
    LoadWeekCalendar();
}

// A time must be chosen; the date picker always holds a date.
void frmShipScheduleNavigator::btnSchedule_Click()
{
    if (cmbTime->Text().isEmpty()) {
        MsgBox(QStringLiteral("You must select a Date and Time before moving."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("No Date And Time Selected"));
        return;
    }
    Grid& g = *orders();
    QList<qint64> ids;
    // IDs are collected before anything is saved, so one selected EDI row stops the whole schedule
    // and nothing is written.
    for (int i = 0; i < g.SelectedRows(); ++i) {
        const int r = g.SelectedRow(i);
        if (r < 1)
            continue;
        if (!g.TextMatrix(r, shipping::OrdersColEDIPartner).isEmpty()) {
            MsgBox(QStringLiteral("You must build EDI Load in Time System/Ship Load Builder."), MsgButtons::OK, MsgIcon::None,
                   QStringLiteral("EDI Load"));
            return;
        }
        ids << CInt(ToDouble(g.TextMatrix(r, shipping::OrdersColOrderID)));
    }
    WaitCursor wait;
    shipping::ScheduleOrders(db(), ids, dtShipDate->Value(), cmbTime->Text());
    // The row above the top of the selection is taken before the reload. For example, a selection
    // of rows 40 to 42 gives 39.
    const int first = std::min(g.Row(), g.RowSel()) - 1;
    LoadUnscheduledOrders();
    LoadWeekCalendar();
    // The row shown on top before may not be in yet.
    if (first > 0 && first >= g.Rows())
        finishOrders();
    if (first > 0 && first < g.Rows())
        g.setTopRow(first);
}

void frmShipScheduleNavigator::btnUpdate_Click()
{
    // Update needs a time and a block whose corners all lie past header row 0 and times column 0.
    if (cmbTime2->Text().isEmpty() || BlockFirstRow <= 0 || BlockLastRow <= 0 || BlockFirstCol <= 0 || BlockLastCol <= 0) {
        MsgBox(QStringLiteral("No Shipment(s) or Time selected."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("No Shipment(s) or Time Selected"));
        return;
    }
    // Moves the IDs remembered at mouse-up, not whatever the block covers in the calendar now.
    shipping::MoveAppointments(db(), blockIds_, dtShipDate2->Value(), cmbTime2->Text());
    LoadWeekCalendar();
}

void frmShipScheduleNavigator::btnDeleteSched_Click()
{
    // txtShipLoadID is set only by picking a calendar cell, so Delete does nothing until an
    // appointment has been picked.
    if (txtShipLoadID->text().isEmpty())
        return;
    if (MsgBox(QStringLiteral("Are you sure you want to Unschedule the selected Order?"), MsgButtons::YesNo, MsgIcon::None,
               QStringLiteral("Unschedule Confirmation"))
        != MsgResult::Yes)
        return;
    shipping::DeleteAppointment(db(), CInt(ToDouble(txtShipLoadID->text())));
    LoadWeekCalendar();
    // Both views are reloaded because an unscheduled order goes back to the orders list.
    LoadUnscheduledOrders();
}

void frmShipScheduleNavigator::btnSearch_Click()
{
    if (txtOrderSearch->text().isEmpty())
        return;
    // The search returns the message text and its title together.
    const auto [text, title] = shipping::SearchAppointments(db(), CInt(ToDouble(txtOrderSearch->text())));
    MsgBox(text, MsgButtons::OK, MsgIcon::None, title);
}

void frmShipScheduleNavigator::btnSaveNotes_Click()
{
    if (txtOrderID->text().isEmpty()) {
        MsgBox(QStringLiteral("No Order Selected."), MsgButtons::OK, MsgIcon::None, QStringLiteral("No Order Selected"));
        return;
    }
    // The note ID comes from the box, which picking a note row fills and ClearNoteEntry empties.
    // The Cut box is saved along with the note.
    shipping::SaveOrderNote(db(), CInt(ToDouble(txtOrderID->text())), CInt(ToDouble(txtNoteID->text())), txtNotes->text(),
                            chkCut->Value() != 0);
    // Clears and reloads afterwards, so the entry boxes and the Cut box show the stored state
    // again.
    ClearNoteEntry();
    LoadOrderNotes();
}

QList<qint64> frmShipScheduleNavigator::selectedOrders() const
{
    QList<qint64> ids;
    const Grid& g = *orders();
    // Header row 0 is skipped, even when it is in the selection.
    for (int i = 0; i < g.SelectedRows(); ++i)
        if (const int r = g.SelectedRow(i); r >= 1)
            ids << CInt(ToDouble(g.TextMatrix(r, shipping::OrdersColOrderID)));
    return ids;
}

void frmShipScheduleNavigator::btnPrintOrders_Click()
{
    for (qint64 id : selectedOrders()) {
        // Prints one sales order for each selected order ID.
        documents::PrintSalesOrder(oe::db(), QString::number(id), 1, false, QString(), false, false, QString());
    }
}

void frmShipScheduleNavigator::btnPrintBackOrders_Click()
{
    for (qint64 id : selectedOrders()) {
        // Prints one back-order document for each selected order ID.
        documents::PrintSalesOrderBO(oe::db(), QString::number(id), false);
    }
}

void frmShipScheduleNavigator::btnClipBoard_Click()
{
    // Brings in every order still to come first, so the clip holds every row and not just the
    // pages loaded.
    finishOrders();
    Grid& g = *orders();
    if (g.Rows() < 1)
        return;
    QApplication::clipboard()->clear();
    // The clip covers row 0 and column 0 to the last cell, so it includes the header row.
    QApplication::clipboard()->setText(g.Clip(0, 0, g.Rows() - 1, g.Cols() - 1));
}

void frmShipScheduleNavigator::btnExpand_Click()
{
    Expanded = !Expanded;
    btnExpand->setText(Expanded ? QStringLiteral("Collapse") : QStringLiteral("Expand"));
    ArrangePanels();
}

// Expanded gives the left panel stretch 59 against 39, about three fifths of the width; collapsed
// gives 29 against 69, about three tenths.
void frmShipScheduleNavigator::ArrangePanels()
{
    auto* l = static_cast<QHBoxLayout*>(layout());
    l->setStretch(0, Expanded ? 59 : 29);
    l->setStretch(1, Expanded ? 39 : 69);
}

} // namespace oe

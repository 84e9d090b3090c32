/*
 * Plans production from two tabs. Open Orders lists sales orders filtered by customer and by order
 * or ship dates, and the selected orders move onto a schedule date and line. The Schedule tab
 * loads the schedules of a date range into vsfgSched, with light-yellow header rows for lines.
 * There, rows are edited through the Stock panel, dragged, split, duplicated or deleted, and the
 * grid stays the working copy until Save writes it. Deleted rows wait in pending_, mirrored in
 * hidden cmbDeleted, until a save or reload. Grid changes are followed by RefreshScheduleSummary
 * so the per-line summary grid stays in step.
 */
#include "production/forms/frmScheduleNavigator.h"
#include "runtime/forms/Named.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "production/Lines.h"
#include "production/forms/PanelSerialLabel.h"
#include "production/forms/StockFields.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace oe {

namespace {

// The light yellow of the line header rows.
constexpr VbColor kHeaderYellow = RGB(255, 255, 192);

} // namespace

frmScheduleNavigator::frmScheduleNavigator(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Schedule Navigator"));
    auto* outer = new QHBoxLayout(this);
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    // Scrolls the tab widget itself rather than its contents; see the valueChanged connection
    // below.
    VScroll1 = named(new QScrollBar(Qt::Vertical, this), "VScroll1");
    VScroll1->setSingleStep(50);
    VScroll1->setPageStep(100);
    outer->addWidget(SSTab1, 1);
    outer->addWidget(VScroll1);
    auto label = [](const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); };
    // Report buttons pass an empty handler, which becomes a no-op so addButton always gets
    // something callable; wireReportButtons gives them their printing.
    auto button = [this](const char* name, const char* caption, std::function<void()> onClick) {
        return addButton(name, QString::fromUtf8(caption), onClick ? std::move(onClick) : [] {});
    };

    // ---- "Open Orders"
    auto* ordersTab = new QWidget;
    SSTab1->addTab(ordersTab, QStringLiteral("Open Orders"));
    auto* ordersLayout = new QVBoxLayout(ordersTab);
    auto* Frame1 = named(new QGroupBox(QStringLiteral("Sales Orders"), ordersTab), "Frame1");
    ordersLayout->addWidget(Frame1);
    auto* f1 = new QVBoxLayout(Frame1);
    auto* Frame5 = named(new QGroupBox(Frame1), "Frame5");
    auto* f5 = new QGridLayout(Frame5);
    cmbCustomer = named(new IdCombo(Frame5), "cmbCustomer");
    cmbCustomer->setTypeAhead(true);
    chkOrderDate = named(new CheckBox(QStringLiteral("Order Date"), Frame5), "chkOrderDate");
    dtStartDate = named(new DatePicker(Frame5), "dtStartDate");
    dtEndDate = named(new DatePicker(Frame5), "dtEndDate");
    chkShipDate = named(new CheckBox(QStringLiteral("Ship Date"), Frame5), "chkShipDate");
    dtStartDateShip = named(new DatePicker(Frame5), "dtStartDateShip");
    dtEndDateShip = named(new DatePicker(Frame5), "dtEndDateShip");
    optCustomer = named(new OptionButton(QStringLiteral("Customer"), Frame5), "optCustomer");
    optOrder = named(new OptionButton(QStringLiteral("Order Date"), Frame5), "optOrder");
    optShip = named(new OptionButton(QStringLiteral("Req. Ship Date"), Frame5), "optShip");
    // Requested ship date is the default order, and by default only unscheduled orders show.
    optShip->setChecked(true);
    chkUnscheduledOrders = named(new CheckBox(QStringLiteral("Unsched. Orders Only"), Frame5), "chkUnscheduledOrders");
    chkUnscheduledOrders->setChecked(true);
    btnRefreshOrders = button("btnRefreshOrders", "Refresh", [this] { RunAction([this] { LoadOrdersGrid(); }); });
    f5->addWidget(label("Customer", Frame5), 0, 0);
    f5->addWidget(cmbCustomer, 0, 1);
    f5->addWidget(chkOrderDate, 1, 0);
    f5->addWidget(dtStartDate, 1, 1);
    f5->addWidget(label("to", Frame5), 1, 2);
    f5->addWidget(dtEndDate, 1, 3);
    f5->addWidget(chkShipDate, 2, 0);
    f5->addWidget(dtStartDateShip, 2, 1);
    f5->addWidget(label("to", Frame5), 2, 2);
    f5->addWidget(dtEndDateShip, 2, 3);
    f5->addWidget(optCustomer, 0, 4);
    f5->addWidget(optOrder, 1, 4);
    f5->addWidget(optShip, 2, 4);
    f5->addWidget(chkUnscheduledOrders, 0, 5);
    f5->addWidget(btnRefreshOrders, 1, 5);
    auto* Frame4 = named(new QGroupBox(Frame1), "Frame4");
    auto* f4 = new QHBoxLayout(Frame4);
    dtScheduleDate = named(new DatePicker(Frame4), "dtScheduleDate");
    cmbLineOrder = named(new IdCombo(Frame4), "cmbLineOrder");
    cmbLineOrder->setTypeAhead(true);
    btnMoveToSchedule = button("btnMoveToSchedule", "Move Selected To Schedule",
                               [this] { RunAction([this] { btnMoveToSchedule_Click(); }); });
    f4->addWidget(label("Schedule Date", Frame4));
    f4->addWidget(dtScheduleDate);
    f4->addWidget(label("Line", Frame4));
    f4->addWidget(cmbLineOrder);
    f4->addWidget(btnMoveToSchedule);
    vsfgOrders = named(new GridView(Frame1), "vsfgOrders");
    ordersFill_ = new GridFill(this);
    vsfgOrders->setCellToolTips(true, 1);
    // Whole-row selection lets showOrderPieces total a range of rows.
    vsfgOrders->grid()->setSelectionMode(GridSelectionMode::ByRow);
    auto* piecesRow = new QHBoxLayout;
    piecesRow->addWidget(named(label("Total Pieces Selected", Frame1), "Label11"));
    lblPieces2 = named(label("0", Frame1), "lblPieces2");
    piecesRow->addWidget(lblPieces2);
    piecesRow->addStretch();
    f1->addWidget(Frame5);
    f1->addWidget(Frame4);
    f1->addWidget(vsfgOrders, 1);
    f1->addLayout(piecesRow);

    // ---- "Schedule"
    auto* schedTab = new QWidget;
    SSTab1->addTab(schedTab, QStringLiteral("Schedule"));
    auto* schedLayout = new QHBoxLayout(schedTab);
    // The panels two abreast on the left, so the tab fits a small screen.
    auto* left = new QGridLayout;
    schedLayout->addLayout(left);

    auto* Frame2 = named(new QGroupBox(QStringLiteral("Stock"), schedTab), "Frame2");
    auto* f2 = new QGridLayout(Frame2);
    int row = 0;
    // row is captured by reference, so each call places its caption and field one layout row below
    // the previous one.
    auto field = [&](const char* caption, QWidget* w) {
        f2->addWidget(label(caption, Frame2), row, 0);
        f2->addWidget(w, row++, 1);
    };
    dtDate = named(new DatePicker(Frame2), "dtDate");
    cmbLine = named(new IdCombo(Frame2), "cmbLine");
    cmbItem = named(new IdCombo(Frame2), "cmbItem");
    cmbSize1 = named(new IdCombo(Frame2), "cmbSize1");
    cmbSize2 = named(new IdCombo(Frame2), "cmbSize2");
    cmbColor = named(new IdCombo(Frame2), "cmbColor");
    for (IdCombo* c : {cmbLine, cmbItem, cmbSize1, cmbSize2, cmbColor})
        c->setTypeAhead(true);
    txtQty = named(new TextBox(Frame2), "txtQty");
    txtItemNote = named(new TextBox(Frame2), "txtItemNote");
    txtRow = named(new TextBox(Frame2), "txtRow");
    // Hidden. It holds the grid row the panel was loaded from, or is empty for a new row;
    // btnInsert_Click uses it to choose between update and insert.
    txtRow->setVisible(false);
    txtSKU = named(new TextBox(Frame2), "txtSKU");
    txtUPC = named(new TextBox(Frame2), "txtUPC");
    field("Date", dtDate);
    field("Line", cmbLine);
    field("Style", cmbItem);
    field("Body Fabric", cmbSize1);
    field("Pillow Fabric", cmbSize2);
    field("Misc.", cmbColor);
    field("Qty", txtQty);
    field("Notes", txtItemNote);
    auto* skuRow = new QHBoxLayout;
    skuRow->addWidget(txtSKU);
    skuRow->addWidget(txtUPC);
    f2->addWidget(label("SKU/UPC", Frame2), row, 0);
    f2->addLayout(skuRow, row++, 1);
    btnInsert = button("btnInsert", "Update", [this] { RunAction([this] { btnInsert_Click(); }); });
    btnClear = button("btnClear", "Clear", [this] { btnClear_Click(); });
    // The serial-number labels of the schedule print from here.
    const auto panelLabel = [this](bool fixedLayout) {
        // Both SN label buttons print from the panel's current fields and differ only in
        // fixedLayout.
        RunAction([this, fixedLayout] {
            PrintStockPanelSerialLabel({dtDate, cmbLine, cmbItem, cmbSize1, cmbSize2, cmbColor, txtItemNote, txtSKU,
                                        txtUPC, chkPrintProp65, chkShortLabel},
                                       fixedLayout);
        });
    };
    // The visible button passes fixedLayout false; the hidden btnPrintSNLabel below passes true.
    btnPrintSNLabelNew = button("btnPrintSNLabelNew", "Print SN Label", [panelLabel] { panelLabel(false); });
    chkPrintProp65 = named(new CheckBox(QStringLiteral("Print Prop65"), Frame2), "chkPrintProp65");
    btnPrintSNLabel = button("btnPrintSNLabel", "Print SN Label", [panelLabel] { panelLabel(true); });
    chkShortLabel = named(new CheckBox(QStringLiteral("Short Label"), Frame2), "chkShortLabel");
    chkPrintNameOnTicket = named(new CheckBox(QStringLiteral("Print Name on Ticket"), Frame2), "chkPrintNameOnTicket");
    // These stay hidden but remain in place; chkShortLabel is still passed to the label print.
    for (QWidget* hidden : {static_cast<QWidget*>(btnPrintSNLabel), static_cast<QWidget*>(chkShortLabel),
                            static_cast<QWidget*>(chkPrintNameOnTicket)})
        hidden->setVisible(false);
    // Hidden mirror of pending_, kept in step by setPending.
    cmbDeleted = named(new ComboBox(Frame2), "cmbDeleted");
    cmbDeleted->setVisible(false);
    auto* panelButtons = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(btnInsert), static_cast<QWidget*>(btnClear),
                       static_cast<QWidget*>(btnPrintSNLabelNew), static_cast<QWidget*>(chkPrintProp65)})
        panelButtons->addWidget(w);
    f2->addLayout(panelButtons, row++, 0, 1, 2);
    f2->addWidget(txtRow, row, 0);
    f2->addWidget(cmbDeleted, row, 1);
    left->addWidget(Frame2, 0, 0);

    auto* Frame6 = named(new QGroupBox(QStringLiteral("Reports"), schedTab), "Frame6");
    auto* f6 = new QGridLayout(Frame6);
    cmbLinePrint = named(new ComboBox(Frame6), "cmbLinePrint");
    cmbLocation = named(new IdCombo(Frame6), "cmbLocation");
    txtSkip = named(new TextBox(Frame6), "txtSkip");
    txtSkip->setText(QStringLiteral("0"));
    chkPreview = named(new CheckBox(QStringLiteral("Preview Reports"), Frame6), "chkPreview");
    f6->addWidget(label("Line", Frame6), 0, 0);
    f6->addWidget(cmbLinePrint, 0, 1);
    f6->addWidget(label("Location", Frame6), 1, 0);
    f6->addWidget(cmbLocation, 1, 1);
    f6->addWidget(label("Skip", Frame6), 2, 0);
    f6->addWidget(txtSkip, 2, 1);
    f6->addWidget(chkPreview, 3, 0, 1, 2);
    // The schedule's reports, style tickets and quick labels print from
    // these buttons (wireReportButtons); "Print Labels" stays hidden.
    constexpr int kReportCols = 2;
    int reportRow = 0;
    auto* reportButtons = new QGridLayout;
    f6->addLayout(reportButtons, 4, 0, 1, 2);
    // Buttons fill the two-column grid left to right. Index 7, Print Grid, lands at row 3, column
    // 1, and the Clip Board button after the 13 listed ones lands at row 6, column 1.
    for (const auto& [name, caption] : std::initializer_list<std::pair<const char*, const char*>>{
             {"btnPrintProductionSchedule", "Print Production Schedule"},
             {"btnPrintCutSchedule", "Print Cut Schedule"},
             {"btnPrintOrderSchedule", "Print Order Schedule"},
             {"btnPrintProductionBOMSched", "Print Production BOM Sched"},
             {"btnPrintSupplySchedule", "Print Supply Schedule"},
             {"btnOrdersInProduction", "Orders in Production"},
             {"btnOrdersInProductionDetail", "Orders in Production Detail"},
             {"btnPrintGrid", "Print Grid"},
             {"btnPrintLabelsBig", "Print Labels - BIG"},
             {"btnPrintLabelsVC", "Print Labels - VC"},
             {"btnPrintLabelsBC", "Print Labels - Badcock"},
             {"btnPrintQuickLabel", "Print Quick Label"},
             {"btnPrintQuickLabelBig", "Print Quick Label - BIG"}}) {
        // Created with no handler; wireReportButtons connects them.
        QPushButton* b = button(name, caption, {});
        reportButtons->addWidget(b, reportRow / kReportCols, reportRow % kReportCols);
        ++reportRow;
        // Only Print Grid is also kept in a member.
        if (QLatin1String(name) == QLatin1String("btnPrintGrid"))
            btnPrintGrid = b;
    }
    btnScheduleClipBoard = button("btnScheduleClipBoard", "Clip Board", [this] { btnScheduleClipBoard_Click(); });
    reportButtons->addWidget(btnScheduleClipBoard, reportRow / kReportCols, reportRow % kReportCols);
    button("btnPrintLabels", "Print Labels", {})->setVisible(false);
    wireReportButtons();
    left->addWidget(Frame6, 0, 1);

    auto* Frame7 = named(new QGroupBox(schedTab), "Frame7");
    auto* f7 = new QHBoxLayout(Frame7);
    dtScheduleDate2 = named(new DatePicker(Frame7), "dtScheduleDate2");
    cmbLineOrder2 = named(new IdCombo(Frame7), "cmbLineOrder2");
    btnMoveToSchedule2 = button("btnMoveToSchedule2", "Move Selected To Schedule",
                                [this] { RunAction([this] { btnMoveToSchedule2_Click(); }); });
    f7->addWidget(label("Sched. Date", Frame7));
    f7->addWidget(dtScheduleDate2);
    f7->addWidget(label("Line", Frame7));
    f7->addWidget(cmbLineOrder2);
    f7->addWidget(btnMoveToSchedule2);
    left->addWidget(Frame7, 1, 0, 1, 2);

    auto* Frame8 = named(new QGroupBox(schedTab), "Frame8");
    auto* f8 = new QGridLayout(Frame8);
    vsfgSummary = named(new GridView(Frame8), "vsfgSummary");
    btnClipBoard = button("btnClipBoard", "Clip Board", [this] { btnClipBoard_Click(); });
    lblPieces = named(label("0", Frame8), "lblPieces");
    lblTime = named(label("0.00h", Frame8), "lblTime");
    lblTimeEff = named(label("0.00h", Frame8), "lblTimeEff");
    f8->addWidget(vsfgSummary, 0, 0, 1, 3);
    f8->addWidget(btnClipBoard, 1, 0);
    f8->addWidget(named(label("Total Pieces Selected", Frame8), "Label9"), 2, 0);
    f8->addWidget(lblPieces, 2, 1);
    f8->addWidget(named(label("Total Time Selected", Frame8), "Label15"), 3, 0);
    f8->addWidget(lblTime, 3, 1);
    f8->addWidget(lblTimeEff, 3, 2);
    left->addWidget(Frame8, 2, 0, 1, 2);
    left->setRowStretch(2, 1);

    auto* Frame3 = named(new QGroupBox(QStringLiteral("Schedule"), schedTab), "Frame3");
    schedLayout->addWidget(Frame3, 1);
    auto* f3 = new QVBoxLayout(Frame3);
    auto* top = new QHBoxLayout;
    dtStart = named(new DatePicker(Frame3), "dtStart");
    dtEnd = named(new DatePicker(Frame3), "dtEnd");
    btnRefreshSched = button("btnRefreshSched", "Refresh", [this] { RunAction([this] { btnRefreshSched_Click(); }); });
    optRunOrder = named(new OptionButton(QStringLiteral("Run Order"), Frame3), "optRunOrder");
    // optLine is captioned Style, and sortChosen maps it to ScheduleSort::Style.
    optLine = named(new OptionButton(QStringLiteral("Style"), Frame3), "optLine");
    optSortFrame = named(new OptionButton(QStringLiteral("Frame"), Frame3), "optSortFrame");
    optSortOrderNo = named(new OptionButton(QStringLiteral("Order #"), Frame3), "optSortOrderNo");
    optRunOrder->setChecked(true);
    // Editable only while the range is a single date; datesChanged maintains that.
    chkReleased = named(new CheckBox(QStringLiteral("Released"), Frame3), "chkReleased");
    top->addWidget(label("Date", Frame3));
    top->addWidget(dtStart);
    top->addWidget(label("to", Frame3));
    top->addWidget(dtEnd);
    top->addWidget(btnRefreshSched);
    top->addStretch();
    f3->addLayout(top);
    top = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(optRunOrder), static_cast<QWidget*>(optLine),
                       static_cast<QWidget*>(optSortFrame), static_cast<QWidget*>(optSortOrderNo),
                       static_cast<QWidget*>(chkReleased)})
        top->addWidget(w);
    top->addStretch();
    f3->addLayout(top);
    vsfgSched = named(new GridView(Frame3), "vsfgSched");
    vsfgSched->grid()->setSelectionMode(GridSelectionMode::ByRow);
    // Rows are dragged with the right button; the BeforeRowDrag and RowDropped connections below
    // vet and apply the move.
    vsfgSched->grid()->setDragRows(true);
    vsfgSched->grid()->setDragButton(Qt::RightButton);
    f3->addWidget(vsfgSched, 1);
    auto* bottom = new QHBoxLayout;
    btnRenumber = button("btnRenumber", "ReNumber", [this] { btnRenumber_Click(); });
    btnSave = button("btnSave", "Save", [this] { RunAction([this] { SaveSchedule(); }); });
    btnDelete = button("btnDelete", "Delete", [this] { btnDelete_Click(); });
    btnDuplicate = button("btnDuplicate", "Duplicate", [this] { btnDuplicate_Click(); });
    txtSplitQTy = named(new TextBox(Frame3), "txtSplitQTy");
    cmdSplit = button("cmdSplit", "Split", [this] { cmdSplit_Click(); });
    for (QWidget* w : {static_cast<QWidget*>(btnRenumber), static_cast<QWidget*>(btnSave),
                       static_cast<QWidget*>(btnDelete), static_cast<QWidget*>(btnDuplicate),
                       static_cast<QWidget*>(txtSplitQTy), static_cast<QWidget*>(cmdSplit)})
        bottom->addWidget(w);
    bottom->addStretch();
    f3->addLayout(bottom);

    // ---- events
    connect(dtStart, &DatePicker::Change, this, [this] { datesChanged(); });
    connect(dtEnd, &DatePicker::Change, this, [this] { datesChanged(); });
    connect(cmbItem, &ComboBox::Click, this, [this] { RunAction([this] { cmbItem_Click(); }); });
    // Moves the tab widget up by the scroll value; at 100, its top sits at y = -99.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { SSTab1->move(SSTab1->x(), 1 - v); });
    Grid* sched = vsfgSched->grid();
    connect(vsfgSched, &GridView::Click, this,
            [this, sched] { ToggleScheduleBlock(*sched, sched->Row(), sched->Col()); });
    connect(sched, &Grid::SelChange, this, [this] { showSelectionTotals(); });
    connect(sched, &Grid::AfterRowColChange, this, [this] { loadCurrentRow(); });
    // cancel is set when the selection's end row is row 0, past the last row, or a line header, so
    // no drag ends on a header.
    connect(sched, &Grid::BeforeRowDrag, this, [sched](int, bool& cancel) {
        const int end = sched->RowSel();
        cancel = end < 1 || end >= sched->Rows() || IsScheduleHeader(*sched, end);
    });
    // The dragged block runs from first to the larger of Row and RowSel. After MoveDraggedRows the
    // summary is rebuilt, renumbered only in run-order view.
    connect(sched, &Grid::RowDropped, this, [this, sched](int first, int drop) {
        const int last = std::max(sched->Row(), sched->RowSel());
        MoveDraggedRows(*sched, first, last, drop);
        RefreshScheduleSummary(false);
    });
    connect(vsfgOrders->grid(), &Grid::SelChange, this, [this] { showOrderPieces(); });
}

void frmScheduleNavigator::Form_Load()
{
    WaitCursor wait;
    // Opens on Open Orders.
    SSTab1->setCurrentIndex(0);
    moveFrame(0, 0);
    const QDate today = Clock::today();
    // Every schedule and filter date starts at today.
    for (DatePicker* d : {dtScheduleDate, dtScheduleDate2, dtStartDate, dtEndDate, dtStartDateShip, dtEndDateShip})
        d->setValue(today);
    cmbLocation->Clear();
    // A blank entry carrying ID 10 heads the location list, and SelectID(10) makes it the default
    // choice.
    cmbLocation->AddItem(QString(), 10);
    for (const NamedId& l : LocationsByName(db()))
        cmbLocation->AddItem(l.Name, l.ID);
    cmbLocation->SelectID(10);

    // One query feeds all four line lists and the summary's line rows, so they list the same lines
    // in the same order.
    const std::vector<ActiveLine> lines = ActiveLines(db());
    for (IdCombo* c : {cmbLineOrder, cmbLineOrder2, cmbLine})
        c->Clear();
    cmbLinePrint->Clear();
    for (const ActiveLine& l : lines) {
        for (IdCombo* c : {cmbLineOrder, cmbLineOrder2, cmbLine})
            c->AddItem(l.Name, l.ID);
        // The print list holds names only, with no IDs.
        cmbLinePrint->AddItem(l.Name);
    }
    InitScheduleSummary(*vsfgSummary->grid(), lines);
    // Added after the lines and then selected, so printing covers all lines by default.
    cmbLinePrint->AddItem(QStringLiteral("***All Lines***"));
    cmbLinePrint->setListIndex(cmbLinePrint->ListCount() - 1);

    cmbCustomer->Clear();
    // A blank entry with ID 0 heads the customer list.
    cmbCustomer->AddItem(QString(), 0);
    for (const NamedId& c : CustomersByName(db()))
        cmbCustomer->AddItem(c.Name, c.ID);
    cmbItem->Clear();
    // itemRunTimes_ is filled in step with cmbItem, so index i of each describes the same style;
    // stockEntry relies on that.
    itemRunTimes_.clear();
    for (const ScheduleStyle& s : ScheduleStyles(db())) {
        cmbItem->AddItem(s.Name, s.ID);
        itemRunTimes_.push_back(s.AverageRunTime);
    }
    for (DatePicker* d : {dtStart, dtEnd, dtDate})
        d->setValue(today);
    // Loaded last, once every list and date these loads read has been set.
    LoadOrdersGrid();
    RefreshScheduleGrid();
    RefreshScheduleSummary(false);
}

ScheduleSort frmScheduleNavigator::sortChosen() const
{
    // The first checked option wins, in the order listed; when none of the first three is checked,
    // the sort is by order number.
    if (optRunOrder->Value())
        return ScheduleSort::RunOrder;
    if (optLine->Value())
        return ScheduleSort::Style;
    if (optSortFrame->Value())
        return ScheduleSort::Frame;
    return ScheduleSort::OrderNo;
}

void frmScheduleNavigator::setPending(const QList<qint64>& ids)
{
    // After every call, pending_ and cmbDeleted's list hold the same IDs in the same order.
    pending_ = ids;
    cmbDeleted->Clear();
    for (qint64 id : ids)
        cmbDeleted->AddItem(QString::number(id));
}

void frmScheduleNavigator::RefreshScheduleGrid()
{
    // A reload discards the grid's edits, the pending deletes with them.
    setPending({});
    // MainMod::HighlightYellow is text; when it yields no colour, the built-in light yellow is
    // used.
    VbColor yellow = VbColorFromText(MainMod::HighlightYellow);
    if (yellow == NoColor)
        yellow = kHeaderYellow;
    const std::optional<bool> released =
        oe::RefreshScheduleGrid(db(), *vsfgSched->grid(), dtStart->Value(), dtEnd->Value(), sortChosen(), yellow);
    // The grid code returns a release state when it has one; on nullopt chkReleased keeps its
    // value.
    if (released)
        chkReleased->setValue(*released ? 1 : 0);
}

void frmScheduleNavigator::RefreshScheduleSummary(bool renumber)
{
    // Renumbering is forced whenever runOrderView() is true, whatever the caller passes.
    oe::RefreshScheduleSummary(*vsfgSched->grid(), *vsfgSummary->grid(), renumber || runOrderView());
}

void frmScheduleNavigator::btnRefreshSched_Click()
{
    WaitCursor wait;
    RefreshScheduleGrid();
    RefreshScheduleSummary(false);
}

void frmScheduleNavigator::datesChanged()
{
    // Any change to either date unticks Released, and the box can be ticked again only while start
    // and end are the same day.
    chkReleased->setValue(0);
    chkReleased->setEnabled(dtStart->Value() == dtEnd->Value());
}

void frmScheduleNavigator::SaveSchedule()
{
    WaitCursor wait;
    std::optional<bool> released;
    // A release state is sent only while chkReleased is enabled, which means a one-day range;
    // otherwise it stays nullopt.
    if (chkReleased->isEnabled())
        released = chkReleased->Value() == 1;
    // A copy goes to the save, which may change it; setPending then stores the result and
    // refreshes the mirror.
    QList<qint64> pending = pending_;
    const ScheduleSaveResult r = oe::SaveSchedule(db(), *vsfgSched->grid(), pending, MainMod::CurrentUserName, released);
    setPending(pending);
    // skipped counts rows the save could not place under a date and line, as the message tells the
    // user.
    if (r.skipped > 0)
        MsgBox(QStringLiteral("Rows above the first date and line have no schedule and were not saved."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Save Schedule"));
}

void frmScheduleNavigator::ClearItemEntry()
{
    // Resets the panel to a new entry for today.
    dtDate->setValue(Clock::today());
    for (IdCombo* c : {cmbLine, cmbItem, cmbSize1, cmbSize2, cmbColor})
        c->setListIndex(-1);
    txtQty->setText(QStringLiteral("0"));
    txtItemNote->setText(QString());
    txtRow->setText(QString());
    // Re-enables date and line, which loadCurrentRow locks while a stored row is loaded.
    dtDate->setEnabled(true);
    cmbLine->setEnabled(true);
}

void frmScheduleNavigator::fillChoices(IdCombo* box, const std::vector<NamedId>& list)
{
    box->Clear();
    for (const NamedId& n : list)
        box->AddItem(n.Name, n.ID);
}

void frmScheduleNavigator::cmbItem_Click()
{
    // An empty style text leaves the choice lists as they are.
    if (cmbItem->Text().isEmpty())
        return;
    // Called without a StyleChoiceRule; the three lists are replaced wholesale.
    const StyleChoices c = ChoicesOfStyle(db(), cmbItem->SelectedID());
    fillChoices(cmbSize1, c.bodyFabrics);
    fillChoices(cmbSize2, c.pillowFabrics);
    fillChoices(cmbColor, c.misc);
}

void frmScheduleNavigator::loadCurrentRow()
{
    Grid& g = *vsfgSched->grid();
    const int r = g.Row();
    // Row 0, header rows and rows past the end empty the panel instead of loading it.
    if (r < 1 || r >= g.Rows() || IsScheduleHeader(g, r)) {
        ClearItemEntry();
        return;
    }
    // setText returns false when its text is not listed, and || stops at the first miss.
    if (!cmbLine->setText(g.TextMatrix(r, SchedCol::Line)) || !cmbItem->setText(g.TextMatrix(r, SchedCol::Style))) {
        MsgBox(QStringLiteral("The Selected style is not in the list because it has a price of $0, you must edit the "
                              "style and then try again."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Style Price"));
        return;
    }
    // Each entry pairs a combo with the grid columns of its name and its ID.
    const struct {
        IdCombo* box;
        int name, id;
    } choices[] = {{cmbSize1, SchedCol::Size1, SchedCol::Size1ID},
                   {cmbSize2, SchedCol::Size2, SchedCol::Size2ID},
                   {cmbColor, SchedCol::Color, SchedCol::ColorID}};
    for (const auto& c : choices) {
        const QString name = g.TextMatrix(r, c.name);
        int found = -1;
        // Searches by displayed name and takes the first match.
        for (int i = 0; i < c.box->ListCount(); ++i)
            if (c.box->List(i) == name) {
                found = i;
                break;
            }
        // A name missing from the current choices is appended with the row's stored ID, so the
        // row's value still shows; for example, a body fabric no longer offered for the style
        // appears at the end of the list.
        if (found < 0) {
            c.box->AddItem(name, g.TextMatrix(r, c.id).toLongLong());
            found = c.box->ListCount() - 1;
        }
        c.box->setListIndex(found);
    }
    txtQty->setText(g.TextMatrix(r, SchedCol::Qty));
    txtItemNote->setText(g.TextMatrix(r, SchedCol::Notes));
    txtRow->setText(QString::number(r));
    // A loaded row's date and line cannot be changed from the panel; ClearItemEntry unlocks them.
    dtDate->setEnabled(false);
    cmbLine->setEnabled(false);
}

void frmScheduleNavigator::showSelectionTotals()
{
    const Grid& g = *vsfgSched->grid();
    // Totals cover the rows between Row and RowSel; HoursText formats both times.
    const ScheduleTotals t = ScheduleSelectionTotals(g, g.Row(), g.RowSel());
    lblPieces->setText(QString::number(t.pieces));
    lblTime->setText(HoursText(t.time));
    lblTimeEff->setText(HoursText(t.timeEff));
}

void frmScheduleNavigator::showOrderPieces()
{
    const Grid& g = *vsfgOrders->grid();
    // Row and RowSel can come in either order, so from and to are sorted.
    const int from = std::min(g.Row(), g.RowSel()), to = std::max(g.Row(), g.RowSel());
    qint64 pieces = 0;
    // A selection that reaches row 0 counts nothing. For example, rows 3 to 5 holding 10, 20 and 5
    // in column 17 show 35.
    if (from >= 1)
        for (int r = from; r <= to && r < g.Rows(); ++r)
            pieces += WholeQty(g.TextView(r, 17));
    lblPieces2->setText(QString::number(pieces));
}

void frmScheduleNavigator::btnInsert_Click()
{
    Grid& g = *vsfgSched->grid();
    const StockEntry e = stockEntry();
    if (StockEntryComplete(e)) {
        bool edited = true;
        if (!txtRow->text().isEmpty()) {
            // With txtRow set, the loaded row is updated in place.
            UpdateScheduleRow(g, int(WholeQty(txtRow->text())), e);
        } else if (!InsertStockRow(g, e)) {
            // Insert fails when the entry's date is outside the loaded schedules; the panel keeps
            // its values so the date can be changed.
            MsgBox(QStringLiteral("Cannot insert this item because it is outside the date range for the selected "
                                  "schedule."),
                   MsgButtons::OK, MsgIcon::None, QStringLiteral("Invalid Date"));
            edited = false;
        }
        // Only a successful change clears the panel and refreshes the summary.
        if (edited) {
            ClearItemEntry();
            RefreshScheduleSummary(false);
        }
    }
    // Formatting runs even when the entry was incomplete and nothing changed.
    FormatScheduleGrid(g);
}

StockEntry frmScheduleNavigator::stockEntry() const
{
    StockEntry e = ReadStockFields({cmbLine, cmbItem, cmbSize1, cmbSize2, cmbColor, txtQty, txtItemNote});
    e.date = dtDate->Value();
    const int item = cmbItem->ListIndex();
    // The run time is looked up by cmbItem's list index; it is 0 when no style is selected or the
    // index is past the parallel list.
    e.averageRunTime = item >= 0 && size_t(item) < itemRunTimes_.size() ? itemRunTimes_[size_t(item)] : 0;
    return e;
}

void frmScheduleNavigator::btnDuplicate_Click()
{
    Grid& g = *vsfgSched->grid();
    // The summary is refreshed only when a row was duplicated.
    if (DuplicateScheduleRow(g, g.Row()))
        RefreshScheduleSummary(false);
}

void frmScheduleNavigator::btnDelete_Click()
{
    Grid& g = *vsfgSched->grid();
    // The bounds are sorted because the selection can run upward.
    const int first = std::min(g.Row(), g.RowSel()), last = std::max(g.Row(), g.RowSel());
    if (MsgBox(QStringLiteral("Are you sure you want to remove the selected rows?"), MsgButtons::YesNo, MsgIcon::None,
               QStringLiteral("Delete Confirmation")) != MsgResult::Yes)
        return;
    // The pending list is copied, may be updated by DeleteScheduleRows, and is stored back through
    // setPending.
    QList<qint64> pending = pending_;
    DeleteScheduleRows(g, first, last, pending);
    setPending(pending);
    ClearItemEntry();
    RefreshScheduleSummary(false);
}

void frmScheduleNavigator::cmdSplit_Click()
{
    Grid& g = *vsfgSched->grid();
    // Only InvalidQuantity, for a quantity not above 0 or not below the run quantity, shows the
    // message; every other result refreshes the summary.
    if (SplitScheduleRow(g, g.Row(), txtSplitQTy->text()) == SplitResult::InvalidQuantity) {
        MsgBox(QStringLiteral("Split Qty must be greater than 0 and less than Run Qty for selected Item."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Invalid Split Quantity"));
        return;
    }
    RefreshScheduleSummary(false);
}

void frmScheduleNavigator::btnClipBoard_Click()
{
    const Grid& s = *vsfgSummary->grid();
    // An empty summary grid leaves the clipboard untouched.
    if (s.Rows() < 1)
        return;
    QGuiApplication::clipboard()->clear();
    // Copies the whole summary from cell 0,0 to the last row and column, row 0 and column 0
    // included.
    QGuiApplication::clipboard()->setText(s.Clip(0, 0, s.Rows() - 1, s.Cols() - 1));
}

void frmScheduleNavigator::btnScheduleClipBoard_Click()
{
    Grid& g = *vsfgSched->grid();
    if (g.Rows() < 1)
        return;
    QGuiApplication::clipboard()->clear();
    // The schedule's text comes from ScheduleClipboardText rather than a raw Clip of the grid.
    QGuiApplication::clipboard()->setText(ScheduleClipboardText(g));
}

} // namespace oe

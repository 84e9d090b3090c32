/*
 * Builds and runs the requisition navigator: a search frame, a grid of requisitions and a grid of
 * the current requisition's lines. Form_Load fills the status, customer and sales-rep lists and
 * empties both grids. UpdateGrids fills the requisition grid from RequisitionSearchFeed using the
 * current filters. Moving to another requisition row shows that row's lines. Deny and Convert both
 * go through confirmedRequisition, which needs a data row marked Open in the grid and a Yes
 * answer. Each then checks the database again, because the grid may be stale, and searches afresh.
 */
#include "orders/forms/frmOrderReqNavigator.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "orders/forms/OrderEntryForm.h"
#include "runtime/Clock.h"
#include "runtime/Messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

using reqs::ReqCol::ReqID;
using reqs::ReqCol::Status;

frmOrderReqNavigator::frmOrderReqNavigator(QWidget* parent) : NavigatorForm(parent)
{
    setWindowTitle(QStringLiteral("Sales Order Requisition Navigator"));
    auto* top = new QVBoxLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("Search Criteria"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(Frame1);
    cmbCustomer = new ComboBox(Frame1);
    cmbCustomer->setObjectName(QStringLiteral("cmbCustomer"));
    cmbStatus = new ComboBox(Frame1);
    cmbStatus->setObjectName(QStringLiteral("cmbStatus"));
    cmbSalesRep = new IdCombo(Frame1);
    cmbSalesRep->setObjectName(QStringLiteral("cmbSalesRep"));
    // The three search combos take type-ahead.
    for (ComboBox* c : {cmbCustomer, cmbStatus, static_cast<ComboBox*>(cmbSalesRep)})
        c->setTypeAhead(true);
    txtOrderNumber = new TextBox(Frame1);
    txtOrderNumber->setObjectName(QStringLiteral("txtOrderNumber"));
    txtOrderNumber->setSelectAllOnFocus(true);
    chkOrderDate = new CheckBox(QStringLiteral("Order Date"), Frame1);
    chkOrderDate->setObjectName(QStringLiteral("chkOrderDate"));
    dtStartDate = new DatePicker(Frame1);
    dtStartDate->setObjectName(QStringLiteral("dtStartDate"));
    dtEndDate = new DatePicker(Frame1);
    dtEndDate->setObjectName(QStringLiteral("dtEndDate"));
    g->addWidget(new QLabel(QStringLiteral("Customer"), Frame1), 0, 0);
    g->addWidget(cmbCustomer, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Status"), Frame1), 1, 0);
    g->addWidget(cmbStatus, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Order Number"), Frame1), 2, 0);
    g->addWidget(txtOrderNumber, 2, 1);
    g->addWidget(chkOrderDate, 0, 2);
    auto* dates = new QHBoxLayout;
    dates->addWidget(dtStartDate);
    dates->addWidget(new QLabel(QStringLiteral("to"), Frame1));
    dates->addWidget(dtEndDate);
    g->addLayout(dates, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Sales Rep"), Frame1), 1, 2);
    g->addWidget(cmbSalesRep, 1, 3);
    btnFind = addButton("btnFind", QStringLiteral("Find"), [this] { RunAction([this] { btnFind_Click(); }); });
    btnClear = addButton("btnClear", QStringLiteral("Clear"), [this] { btnClear_Click(); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    btnDeny = addButton("btnDeny", QStringLiteral("Deny Requisition"), [this] { RunAction([this] { btnDeny_Click(); }); });
    cmbConvert = addButton("cmbConvert", QStringLiteral("Convert to SO"), [this] { RunAction([this] { cmbConvert_Click(); }); });
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {btnFind, btnClear, btnExit, btnDeny, cmbConvert})
        buttons->addWidget(b);
    g->addLayout(buttons, 0, 4, 3, 1);
    top->addWidget(Frame1);

    Frame2 = new QGroupBox(QStringLiteral("Requisitions"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    vsfgOrders = new GridView(Frame2);
    vsfgOrders->setObjectName(QStringLiteral("vsfgOrders"));
    (new QVBoxLayout(Frame2))->addWidget(vsfgOrders);
    top->addWidget(Frame2, 1);
    Frame3 = new QGroupBox(QStringLiteral("Line Items"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    vsfgItems = new GridView(Frame3);
    vsfgItems->setObjectName(QStringLiteral("vsfgItems"));
    (new QVBoxLayout(Frame3))->addWidget(vsfgItems);
    top->addWidget(Frame3, 1);
    setMainGrid(vsfgOrders);

    Grid* orders = vsfgOrders->grid();
    orders->setEditable(false);
    // Selection works list-box style; actionRow later takes RowSel as the requisition to act on.
    orders->setSelectionMode(GridSelectionMode::ListBox);
    orders->setSortOnHeaderClick(true);
    // Columns move on screen only: the grid's columns, which Deny and
    // Convert read, keep their places.
    vsfgOrders->horizontalHeader()->setSectionsMovable(true);
    vsfgOrders->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vsfgItems->grid()->setEditable(false);
    vsfgItems->grid()->setSelectionMode(GridSelectionMode::ByRow);
    // Only a change of row reloads the lines; moving between columns on the same row does not.
    connect(orders, &Grid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (newRow != oldRow)
            RunAction([this, newRow] { ShowLines(newRow); });
    });
}

void frmOrderReqNavigator::Form_Load()
{
    placeNavigator(11160);
    cmbStatus->Clear();
    for (const QString& s : {reqs::kOpen, reqs::kApproved, reqs::kDenied})
        cmbStatus->AddItem(s);
    cmbCustomer->Clear();
    // Customers are listed by name, and the filter passes that name as text.
    for (const Row& r : db().all(QStringLiteral("SELECT Name FROM Customer ORDER BY Name")))
        cmbCustomer->AddItem(r.value(0).toString());
    cmbSalesRep->Clear();
    // Sales reps carry their user ID, and the filter passes the ID rather than the name.
    for (const Row& r : db().all(QStringLiteral("SELECT Name, ID FROM \"User\" WHERE Type = 'Sales Rep' ORDER BY Name")))
        cmbSalesRep->AddItem(r.value(0).toString(), r.value(1).toLongLong());
    // Both dates start at today, but filters() only applies them when chkOrderDate is ticked.
    dtStartDate->setValue(Clock::today());
    dtEndDate->setValue(Clock::today());
    clearGrid(*vsfgOrders->grid());
    clearGrid(*vsfgItems->grid());
}

reqs::ReqFilters frmOrderReqNavigator::filters() const
{
    reqs::ReqFilters f;
    // A list index of −1, as Clear leaves it, leaves that filter unset.
    if (cmbCustomer->ListIndex() >= 0)
        f.Customer = cmbCustomer->Text();
    if (cmbStatus->ListIndex() >= 0)
        f.Status = cmbStatus->Text();
    f.UseDates = chkOrderDate->Value() != 0;
    f.StartDate = dtStartDate->Value();
    f.EndDate = dtEndDate->Value();
    // The order number is always passed, even when empty.
    f.OrderNumber = txtOrderNumber->text();
    if (cmbSalesRep->ListIndex() >= 0)
        f.SalesRep = cmbSalesRep->SelectedID();
    return f;
}

void frmOrderReqNavigator::UpdateGrids()
{
    WaitCursor wait;
    fill(vsfgOrders, reqs::RequisitionSearchFeed(db(), filters()));
    // The line grid is emptied because the requisition it showed may no longer be listed.
    clearGrid(*vsfgItems->grid());
}

void frmOrderReqNavigator::ShowLines(int row)
{
    Grid& g = *vsfgOrders->grid();
    // Row 0 is the header, and rows at or past Rows() do not exist; both are ignored.
    if (row <= 0 || row >= g.Rows())
        return;
    // The lines frame names the requisition, e.g. "Requisition 1234 Line Items".
    Frame3->setTitle(QStringLiteral("Requisition ") + g.TextMatrix(row, reqs::ReqCol::OrderNumber) +
                     QStringLiteral(" Line Items"));
    reqs::FillRequisitionLines(db(), *vsfgItems->grid(), g.TextMatrix(row, ReqID).toLongLong());
}

void frmOrderReqNavigator::btnClear_Click()
{
    // Index −1 unsets each combo, matching the unset state filters() tests for.
    cmbStatus->setListIndex(-1);
    cmbCustomer->setListIndex(-1);
    cmbSalesRep->setListIndex(-1);
    txtOrderNumber->clear();
    chkOrderDate->setValue(0);
    // The fill is stopped before the grids are emptied; then the lines frame gets its plain
    // caption back.
    stopFill();
    clearGrid(*vsfgOrders->grid());
    clearGrid(*vsfgItems->grid());
    Frame3->setTitle(QStringLiteral("Line Items"));
}

int frmOrderReqNavigator::actionRow()
{
    const Grid& g = *vsfgOrders->grid();
    const int row = g.RowSel();
    // A RowSel of 0 (header) or past the last row is refused with a message and returns 0, which
    // callers take as "stop".
    if (row < 1 || row >= g.Rows()) {
        MsgBox(QStringLiteral("No Requisition selected. Please select a requisition first."), MsgButtons::OK,
               MsgIcon::None, QStringLiteral("No Requisition Selected"));
        return 0;
    }
    return row;
}

qint64 frmOrderReqNavigator::confirmedRequisition(const Settle& texts)
{
    const int row = actionRow();
    if (row == 0)
        return 0;
    const Grid& g = *vsfgOrders->grid();
    // The status comes from the grid text as the search left it. Anything but Open shows the
    // refusal and returns 0.
    if (g.TextMatrix(row, Status) != reqs::kOpen) {
        refuse(texts);
        return 0;
    }
    // Any answer but Yes returns 0, so no action is taken.
    if (MsgBox(texts.question, MsgButtons::YesNo, MsgIcon::None, texts.questionTitle) != MsgResult::Yes)
        return 0;
    return g.TextMatrix(row, ReqID).toLongLong();
}

void frmOrderReqNavigator::refuse(const Settle& texts)
{
    MsgBox(texts.refusal, MsgButtons::OK, MsgIcon::None, texts.refusalTitle);
}

void frmOrderReqNavigator::btnDeny_Click()
{
    // The four texts are built once and reused on every Deny.
    static const Settle texts{
        QStringLiteral("Selected Requisition cannot be denied, it is already Denied or Approved."),
        QStringLiteral("Cannot Deny Requisition"), QStringLiteral("Are you sure you want to deny the selected Requisition?"),
        QStringLiteral("Deny Confirmation")};
    const qint64 id = confirmedRequisition(texts);
    if (id == 0)
        return;
    // Another station may have settled it since the search.
    if (!reqs::DenyRequisition(db(), id))
        refuse(texts);
    UpdateGrids();
}

void frmOrderReqNavigator::cmbConvert_Click()
{
    static const Settle texts{QString::fromLatin1(reqs::ConvertRefusalText), QString::fromLatin1(reqs::ConvertRefusalTitle),
                              QStringLiteral("Are you sure you want to convert the selected Requisition?"),
                              QStringLiteral("Convert Requisition Confirmation")};
    const qint64 id = confirmedRequisition(texts);
    // Permission is checked only after the user confirmed; a refusal returns without searching
    // again.
    if (id == 0 || !CheckPermission(db(), QStringLiteral("Order Entry"), Refusal::ViewScreen))
        return;
    // Settled at another station since the search.
    if (!reqs::RequisitionIsOpen(db(), id)) {
        refuse(texts);
        UpdateGrids();
        return;
    }
    // Whether the order screen exists is checked before load, because load brings it up when it is
    // not open.
    const bool wasOpen = FormRegistry::instance().find<frmOrderEntry>() != nullptr;
    frmOrderEntry* entry = FormRegistry::instance().load<frmOrderEntry>();
    // The requisition becomes a new order of its own, never lines added to
    // an order the screen held; the save that creates the order approves it.
    if (wasOpen)
        entry->ResetForNewOrder();
    entry->LoadRequisition(id);
    UpdateGrids();
}

} // namespace oe

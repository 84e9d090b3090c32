/*
 * Runs the sales order search screen: a criteria panel, a grid of matching orders and a grid of
 * the current order's lines. Form_Load fills the pick lists and the default date ranges. Find
 * gathers every control into OrderNavigatorFilters through filters() and fills the orders grid
 * from OrderSearchFeed. Moving within the orders grid, or clicking a row whose lines are not
 * shown, loads that order's lines, and shownOrder_ records which order they belong to. A double
 * click opens the order entry form. MainMod::OrderNavigatorOpen is set on load and cleared on an
 * accepted close and on destruction.
 */
#include "orders/forms/frmOrderNavigator.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "orders/forms/OrderEntryForm.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

using namespace orders;

namespace {

// Watches a control's loss of the focus.
class FocusOut : public QObject {
public:
    FocusOut(QObject* parent, std::function<void()> fn) : QObject(parent), fn_(std::move(fn)) {}
    // Calls fn_ on every focus loss of the watched object. Returning false lets the control still
    // receive the event.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut)
            fn_();
        return false;
    }

private:
    std::function<void()> fn_;
};

} // namespace

frmOrderNavigator::frmOrderNavigator(QWidget* parent) : NavigatorForm(parent)
{
    setWindowTitle(QStringLiteral("Sales Order Navigator"));
    auto* top = new QVBoxLayout(this);

    Frame1 = new QGroupBox(QStringLiteral("Selection Criteria"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(Frame1);
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    cmbCustomer = new IdCombo(Frame1);
    named(cmbCustomer, "cmbCustomer");
    cmbCustomer->setTypeAhead(true);
    chkShowInactiveCustomers = new CheckBox(QStringLiteral("Show InActives"), Frame1);
    named(chkShowInactiveCustomers, "chkShowInactiveCustomers");
    cmbGroup = new ComboBox(Frame1);
    named(cmbGroup, "cmbGroup");
    cmbStatus = new ListBox(Frame1);
    named(cmbStatus, "cmbStatus");
    // Several statuses can be picked; filters() collects every selected one.
    cmbStatus->setMultiSelect(true);
    txtOrderNumber = new TextBox(Frame1);
    named(txtOrderNumber, "txtOrderNumber");
    txtOrderNumber->setSelectAllOnFocus(true);
    txtOrderID = new TextBox(Frame1);
    named(txtOrderID, "txtOrderID");
    chkOrderDate = new CheckBox(QStringLiteral("Order Date"), Frame1);
    named(chkOrderDate, "chkOrderDate");
    dtStartDate = new DatePicker(Frame1);
    named(dtStartDate, "dtStartDate");
    dtEndDate = new DatePicker(Frame1);
    named(dtEndDate, "dtEndDate");
    chkShipDate = new CheckBox(QStringLiteral("Prod. Date"), Frame1);
    named(chkShipDate, "chkShipDate");
    dtStartDateShip = new DatePicker(Frame1);
    named(dtStartDateShip, "dtStartDateShip");
    dtEndDateShip = new DatePicker(Frame1);
    named(dtEndDateShip, "dtEndDateShip");
    chkHideCS = new CheckBox(QStringLiteral("Hide CS"), Frame1);
    named(chkHideCS, "chkHideCS");
    chkOnlyCS = new CheckBox(QStringLiteral("Only CS"), Frame1);
    named(chkOnlyCS, "chkOnlyCS");
    cmbState = new ComboBox(Frame1);
    named(cmbState, "cmbState");
    cmbState->setTypeAhead(true);
    cmbSalesRep = new IdCombo(Frame1);
    named(cmbSalesRep, "cmbSalesRep");
    cmbSalesRep->setTypeAhead(true);
    cmbLocation = new IdCombo(Frame1);
    named(cmbLocation, "cmbLocation");
    cmbAppStatus = new ComboBox(Frame1);
    named(cmbAppStatus, "cmbAppStatus");
    cmbTerms = new IdCombo(Frame1);
    named(cmbTerms, "cmbTerms");
    txtLoadID = new TextBox(Frame1);
    named(txtLoadID, "txtLoadID");

    auto label = [this](const QString& t) { return new QLabel(t, Frame1); };
    g->addWidget(label(QStringLiteral("Customer")), 0, 0);
    g->addWidget(cmbCustomer, 0, 1);
    g->addWidget(chkShowInactiveCustomers, 0, 2);
    g->addWidget(label(QStringLiteral("Group")), 1, 0);
    g->addWidget(cmbGroup, 1, 1);
    g->addWidget(label(QStringLiteral("State")), 2, 0);
    g->addWidget(cmbState, 2, 1);
    g->addWidget(label(QStringLiteral("Sales Rep")), 3, 0);
    g->addWidget(cmbSalesRep, 3, 1);
    g->addWidget(label(QStringLiteral("Location")), 4, 0);
    g->addWidget(cmbLocation, 4, 1);
    g->addWidget(label(QStringLiteral("Status")), 0, 3);
    g->addWidget(cmbStatus, 0, 4, 4, 1);
    g->addWidget(label(QStringLiteral("App. Status")), 4, 3);
    g->addWidget(cmbAppStatus, 4, 4);
    g->addWidget(label(QStringLiteral("Terms")), 5, 3);
    g->addWidget(cmbTerms, 5, 4);
    g->addWidget(label(QStringLiteral("PO No.")), 0, 5);
    g->addWidget(txtOrderNumber, 0, 6);
    g->addWidget(label(QStringLiteral("ID")), 1, 5);
    g->addWidget(txtOrderID, 1, 6);
    g->addWidget(label(QStringLiteral("Load ID")), 2, 5);
    g->addWidget(txtLoadID, 2, 6);
    g->addWidget(chkHideCS, 3, 5);
    g->addWidget(chkOnlyCS, 3, 6);
    auto* dates = new QGridLayout;
    dates->addWidget(chkOrderDate, 0, 0);
    dates->addWidget(dtStartDate, 0, 1);
    dates->addWidget(label(QStringLiteral("to")), 0, 2);
    dates->addWidget(dtEndDate, 0, 3);
    dates->addWidget(chkShipDate, 1, 0);
    dates->addWidget(dtStartDateShip, 1, 1);
    dates->addWidget(label(QStringLiteral("to")), 1, 2);
    dates->addWidget(dtEndDateShip, 1, 3);
    g->addLayout(dates, 5, 0, 1, 3);

    // Each button, visible or hidden, calls its member function through RunAction, so every
    // action, Find included, goes through the same wrapper.
    auto button = [this](const char* name, const char* caption, void (frmOrderNavigator::*fn)()) {
        return addButton(name, QString::fromLatin1(caption), [this, fn] { RunAction([this, fn] { (this->*fn)(); }); });
    };
    auto* buttons = new QGridLayout;
    const std::vector<QPushButton*> visible = {
        button("btnFind", "Find", &frmOrderNavigator::UpdateGrids),
        button("btnClear", "Clear", &frmOrderNavigator::btnClear_Click),
        button("btnExit", "Exit", &frmOrderNavigator::btnExit_Click),
        button("btnCopy", "Copy Order", &frmOrderNavigator::btnCopy_Click),
        button("btnGenerateCSTickets", "Generate CS Tkts", &frmOrderNavigator::btnGenerateCSTickets_Click),
        button("btnPrint", "Print Order", &frmOrderNavigator::btnPrint_Click),
        button("btnEmailAcks", "Email Acks", &frmOrderNavigator::btnEmailAcks_Click),
        button("btnExportAcks", "Export Acks", &frmOrderNavigator::btnExportAcks_Click),
        button("btnExportAcksLocal", "Export Acks Local", &frmOrderNavigator::btnExportAcksLocal_Click),
        button("btnPrintSearch", "Print Res. - Long", &frmOrderNavigator::btnPrintSearch_Click),
        button("btnExportResultsLong", "Export Res. - Long", &frmOrderNavigator::btnExportResultsLong_Click),
        button("btnPrintCSExport", "Print Res. - Export", &frmOrderNavigator::btnPrintCSExport_Click),
        button("btnPrintSearchShort", "Print Res. - Short", &frmOrderNavigator::btnPrintSearchShort_Click),
        button("btnPrintSearchShortRep", "Print Res. - Rep", &frmOrderNavigator::btnPrintSearchShortRep_Click),
        button("btnPrintCutSched", "Print Cut Sch.", &frmOrderNavigator::btnPrintCutSched_Click),
        button("btnPrintOrderSchedule", "Print Order Sch.", &frmOrderNavigator::btnPrintOrderSchedule_Click),
        button("btnPrintSO", "Print BO's", &frmOrderNavigator::btnPrintSO_Click),
        button("btnPrintShipHistory", "Print Ship History", &frmOrderNavigator::btnPrintShipHistory_Click),
        button("btnPrintShipLabel", "Print Ship Label", &frmOrderNavigator::btnPrintShipLabel_Click),
    };
    // Lays the 19 buttons out six to a column, starting at column 7. Index i goes to row i % 6 and
    // column 7 + i / 6, so Print Res. - Rep (index 13) lands in row 1, column 9.
    for (std::size_t i = 0; i < visible.size(); ++i)
        buttons->addWidget(visible[i], int(i % 6), 7 + int(i / 6));
    // The whole button block spans rows 0 to 5 of the criteria grid, beside the fields.
    g->addLayout(buttons, 0, 7, 6, 1);
    top->addWidget(Frame1);
    // Kept hidden by the design and shown by nothing.
    for (QPushButton* b : {button("btnNewShipment", "Ship Order", &frmOrderNavigator::btnNewShipment_Click),
                           button("btnNewOrder", "New Order", &frmOrderNavigator::btnNewOrder_Click),
                           button("btnCreateCITFile", "Create CIT File", &frmOrderNavigator::btnCreateCITFile_Click),
                           button("btnCreatePO", "Create PO", &frmOrderNavigator::btnCreatePO_Click)})
        b->setVisible(false);

    Frame2 = new QGroupBox(QStringLiteral("Orders"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* l2 = new QVBoxLayout(Frame2);
    vsfgOrders = new GridView(Frame2);
    vsfgOrders->setObjectName(QStringLiteral("vsfgOrders"));
    l2->addWidget(vsfgOrders);
    top->addWidget(Frame2, 1);
    Frame3 = new QGroupBox(QStringLiteral("Line Items"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* l3 = new QVBoxLayout(Frame3);
    vsfgItems = new GridView(Frame3);
    vsfgItems->setObjectName(QStringLiteral("vsfgItems"));
    l3->addWidget(vsfgItems);
    top->addWidget(Frame3, 1);
    setMainGrid(vsfgOrders);

    // Orders are read-only, selected like a list and sortable by header click; line items are
    // read-only, selected by row and not sortable.
    Grid& og = *vsfgOrders->grid();
    og.setEditable(false);
    og.setSelectionMode(GridSelectionMode::ListBox);
    og.setSortOnHeaderClick(true);
    Grid& ig = *vsfgItems->grid();
    ig.setEditable(false);
    ig.setSelectionMode(GridSelectionMode::ByRow);
    ig.setSortOnHeaderClick(false);

    connect(vsfgOrders, &GridView::DblClick, this, [this] { RunAction([this] { vsfgOrders_DblClick(); }); });
    // Moving to another cell, in the same row too, shows the row's lines.
    connect(&og, &Grid::AfterRowColChange, this, [this](int, int, int newRow, int) {
        RunAction([this, newRow] { vsfgOrders_AfterRowColChange(newRow); });
    });
    // A search leaves its first row current without a move onto it: a click
    // on a row whose lines are not shown shows them.
    connect(vsfgOrders, &GridView::Click, this, [this] {
        // Row 0 is never treated as an order. The click reloads only when the row's OrderID
        // differs from shownOrder_, so clicking the row already shown does nothing.
        const int row = orders().Row();
        if (row >= 1 && row < orders().Rows() && orders().TextMatrix(row, NavCol::OrderID).toLongLong() != shownOrder_)
            RunAction([this, row] { vsfgOrders_AfterRowColChange(row); });
    });
    connect(chkShowInactiveCustomers, &CheckBox::Click, this, [this] { RunAction([this] { chkShowInactiveCustomers_Click(); }); });
    // The filter is parented to the form, and each focus loss of cmbCustomer runs the
    // inactive-customer warning.
    cmbCustomer->installEventFilter(new FocusOut(this, [this] { cmbCustomer_LostFocus(); }));
}

// Clears the open flag even when the form is destroyed without an accepted close.
frmOrderNavigator::~frmOrderNavigator() { MainMod::OrderNavigatorOpen = false; }

void frmOrderNavigator::closeEvent(QCloseEvent* e)
{
    NavigatorForm::closeEvent(e);
    // Only an accepted close clears the flag; a refused close leaves the screen counted as open.
    if (e->isAccepted())
        MainMod::OrderNavigatorOpen = false;
}

void frmOrderNavigator::Form_Load()
{
    MainMod::OrderNavigatorOpen = true;
    placeNavigator(16770);
    WaitCursor wait;
    Db& d = db();
    cmbAppStatus->Clear();
    for (const QString& s : AppStatusEntries())
        cmbAppStatus->AddItem(s);
    cmbStatus->Clear();
    for (const QString& s : OrderStatusEntries())
        cmbStatus->AddItem(s);
    fillCustomers();
    cmbState->Clear();
    for (const Row& r : d.all(QStringLiteral("SELECT State FROM State ORDER BY State")))
        cmbState->AddItem(r["State"].toString());
    cmbSalesRep->Clear();
    for (const Row& r : d.all(QStringLiteral("SELECT Name, ID FROM \"User\" WHERE SalesRep = 1 ORDER BY Name")))
        cmbSalesRep->AddItem(r["Name"].toString(), r["ID"].toLongLong());
    cmbLocation->Clear();
    for (const Row& r : d.all(QStringLiteral("SELECT ID, Name FROM Location ORDER BY Name")))
        cmbLocation->AddItem(r["Name"].toString(), r["ID"].toLongLong());
    cmbGroup->Clear();
    // Groups keep only their names, and filters() passes the group by its text.
    for (const Row& r : d.all(QStringLiteral("SELECT ID, Name FROM CustomerGroupField ORDER BY Name")))
        cmbGroup->AddItem(r["Name"].toString());
    cmbTerms->Clear();
    for (const Row& r : d.all(QStringLiteral("SELECT ID, Name FROM Term ORDER BY Name")))
        cmbTerms->AddItem(r["Name"].toString(), r["ID"].toLongLong());
    // The order date range defaults to the last 180 days up to today and the production date range
    // to the last 30 days. Only the order date filter starts switched on.
    const QDate today = Clock::today();
    dtStartDate->setValue(today.addDays(-180));
    dtEndDate->setValue(today);
    dtStartDateShip->setValue(today.addDays(-30));
    dtEndDateShip->setValue(today);
    chkOrderDate->setValue(1);
    clearGrid(orders());
    clearGrid(*vsfgItems->grid());
}

void frmOrderNavigator::fillCustomers()
{
    cmbCustomer->Clear();
    customerInactive_.clear();
    // Without Show InActives, only customers whose InActive is null or 0 are listed.
    const QString sql = chkShowInactiveCustomers->Value() != 0
                            ? QStringLiteral("SELECT ID, Name, InActive FROM Customer ORDER BY Name")
                            : QStringLiteral("SELECT ID, Name, InActive FROM Customer WHERE COALESCE(InActive, 0) = 0 ORDER BY Name");
    for (const Row& r : db().all(sql)) {
        cmbCustomer->AddItem(r["Name"].toString(), r["ID"].toLongLong());
        // customerInactive_ gets one True/False text per combo entry, in the same order, so a
        // combo index also indexes this list. Both are cleared together above.
        customerInactive_ << (toFlag(r["InActive"]) ? QStringLiteral("True") : QStringLiteral("False"));
    }
}

void frmOrderNavigator::chkShowInactiveCustomers_Click() { fillCustomers(); }

void frmOrderNavigator::cmbCustomer_LostFocus()
{
    const int i = cmbCustomer->ListIndex();
    // An unselected or out-of-range index, or an active customer, passes silently. Only an entry
    // flagged True raises the warning, which leaves the choice as it is.
    if (i < 0 || i >= customerInactive_.size() || customerInactive_[i] != QLatin1String("True"))
        return;
    MsgBox(QStringLiteral("This customer is set to InActive Status."), MsgButtons::OK, MsgIcon::None,
           QStringLiteral("Inactive Customer"));
}

OrderNavigatorFilters frmOrderNavigator::filters() const
{
    OrderNavigatorFilters f;
    // A list with nothing chosen yields 0 for an ID or an empty string for text.
    f.CustomerID = cmbCustomer->ListIndex() >= 0 ? cmbCustomer->SelectedID() : 0;
    f.Group = cmbGroup->ListIndex() >= 0 ? cmbGroup->Text() : QString();
    for (int i = 0; i < cmbStatus->ListCount(); ++i)
        if (cmbStatus->Selected(i))
            f.Statuses << cmbStatus->List(i);
    // Both date ranges are always copied; the two flags say whether each range applies.
    f.OrderDate = chkOrderDate->Value() != 0;
    f.StartDate = dtStartDate->Value();
    f.EndDate = dtEndDate->Value();
    f.ShipDate = chkShipDate->Value() != 0;
    f.StartDateShip = dtStartDateShip->Value();
    f.EndDateShip = dtEndDateShip->Value();
    f.HideCS = chkHideCS->Value() != 0;
    f.OnlyCS = chkOnlyCS->Value() != 0;
    f.OrderNumber = txtOrderNumber->text();
    f.OrderID = txtOrderID->text();
    f.State = cmbState->ListIndex() >= 0 ? cmbState->Text() : QString();
    f.SalesRepID = cmbSalesRep->ListIndex() >= 0 ? cmbSalesRep->SelectedID() : 0;
    f.LocationID = cmbLocation->ListIndex() >= 0 ? cmbLocation->SelectedID() : 0;
    f.AppStatus = cmbAppStatus->ListIndex() >= 0 ? cmbAppStatus->Text() : QString();
    f.TermsID = cmbTerms->ListIndex() >= 0 ? cmbTerms->SelectedID() : 0;
    f.LoadID = txtLoadID->text();
    return f;
}

SearchReportFilters frmOrderNavigator::reportFilters() const
{
    // Built from filters(), so the two stay in step. The ship-date range, terms and load ID are
    // not carried into these report filters.
    const OrderNavigatorFilters n = filters();
    SearchReportFilters f;
    // IDs become text here, with 0 turned into an empty string; customer 42, for example, gives
    // "42".
    f.CustomerID = n.CustomerID ? QString::number(n.CustomerID) : QString();
    f.OrderNumber = n.OrderNumber;
    f.Statuses = n.Statuses;
    f.State = n.State;
    f.OrderDate = n.OrderDate;
    f.StartDate = Format(n.StartDate, QStringLiteral("m/d/yyyy"));
    f.EndDate = Format(n.EndDate, QStringLiteral("m/d/yyyy"));
    f.SalesRepID = n.SalesRepID ? QString::number(n.SalesRepID) : QString();
    f.LocationID = n.LocationID ? QString::number(n.LocationID) : QString();
    f.HideCS = n.HideCS;
    f.OnlyCS = n.OnlyCS;
    f.AppStatus = n.AppStatus;
    f.Group = n.Group;
    f.OrderID = n.OrderID;
    return f;
}

void frmOrderNavigator::UpdateGrids()
{
    WaitCursor wait;
    // The orders grid is refilled and the lines grid emptied. shownOrder_ resets to 0 so the next
    // click on a row loads its lines.
    fill(vsfgOrders, OrderSearchFeed(db(), filters()));
    clearGrid(*vsfgItems->grid());
    shownOrder_ = 0;
}

void frmOrderNavigator::btnClear_Click()
{
    for (int i = 0; i < cmbStatus->ListCount(); ++i)
        cmbStatus->setSelected(i, false);
    for (ComboBox* c : std::initializer_list<ComboBox*>{cmbCustomer, cmbGroup, cmbLocation, cmbState, cmbSalesRep,
                                                         cmbAppStatus, cmbTerms})
        c->setListIndex(-1);
    txtOrderNumber->clear();
    txtOrderID->clear();
    txtLoadID->clear();
    // Every check box is turned off, the order date one included, although Form_Load leaves that
    // one on.
    for (CheckBox* c : {chkOrderDate, chkShipDate, chkHideCS, chkOnlyCS})
        c->setValue(0);
    // A fill still in progress is stopped before the orders grid is emptied.
    stopFill();
    clearGrid(orders());
    clearGrid(*vsfgItems->grid());
    Frame3->setTitle(QStringLiteral("Line Items"));
    shownOrder_ = 0;
}

bool frmOrderNavigator::openOrderForm(qint64 orderId)
{
    // Returns what ShowOrder reports; the double-click handler does not use the result.
    return frmOrderEntry::ShowOrder(db(), orderId);
}

void frmOrderNavigator::vsfgOrders_DblClick()
{
    const int r = CurrentOrderRow(orders());
    // Rows below 1 hold no order.
    if (r < 1)
        return;
    openOrderForm(CurrentRowID(orders(), NavCol::OrderID));
}

void frmOrderNavigator::vsfgOrders_AfterRowColChange(int newRow)
{
    Grid& g = orders();
    // Rows out of range, row 0 and -1 among them, are ignored, and the lines grid keeps what it
    // shows.
    if (newRow < 1 || newRow >= g.Rows())
        return;
    const qint64 id = g.TextMatrix(newRow, NavCol::OrderID).toLongLong();
    // The Line Items frame takes a caption built from the chosen row, then that order ID's lines
    // are loaded.
    Frame3->setTitle(LineItemsCaption(g, newRow));
    FillOrderLines(db(), *vsfgItems->grid(), id);
    // Recorded last, so shownOrder_ names only an order whose lines have been filled.
    shownOrder_ = id;
}

} // namespace oe

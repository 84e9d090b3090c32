/*
 * Ties in-stock serial units to customer order lines. LoadOrders fills the orders grid for the
 * schedule date and an optional customer. Choosing a row copies that line's order, style, fabric
 * and misc IDs into hidden text boxes, and LoadUnits fills the items grid from them. The user
 * ticks the Allocate column; btnSave_Click then reads the same hidden boxes, saves the ticked
 * units for the order and reloads the units, so the hidden boxes link the selected line to the
 * save.
 */
#include "stock/forms/frmInventorySNAllocate.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "reports/ReportFrame.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "stock/Allocation.h"

#include <QGridLayout>
#include <QGroupBox>

namespace oe {

frmInventorySNAllocate::frmInventorySNAllocate(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Inventory SN Allocation"));
    auto* g = new QGridLayout(this);
    dtScheduleDate = new DatePicker(this);
    dtScheduleDate->setObjectName(QStringLiteral("dtScheduleDate"));
    cmbCustomer = new IdCombo(this);
    cmbCustomer->setObjectName(QStringLiteral("cmbCustomer"));
    cmbCustomer->setTypeAhead(true);
    cmbCustomer->setMinimumWidth(220);
    g->addWidget(new QLabel(QStringLiteral("Schedule Date"), this), 0, 0);
    g->addWidget(dtScheduleDate, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Customer"), this), 0, 2);
    g->addWidget(cmbCustomer, 0, 3);
    auto* buttons = new QHBoxLayout;
    auto button = [&](QPushButton*& b, const char* name, const char* caption) {
        b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
    };
    button(btnRefresh, "btnRefresh", "Refresh");
    button(btnSave, "btnSave", "Save");
    button(btnReport, "btnReport", "Report");
    button(btnUnallocateShippedOrders, "btnUnallocateShippedOrders", "Unallocate Shipped Orders");
    button(btnExit, "btnExit", "Exit");
    g->addLayout(buttons, 0, 4);

    auto* orders = new QGroupBox(QStringLiteral("Orders"), this);
    auto* ol = new QVBoxLayout(orders);
    vsfgOrders = new GridView(orders);
    vsfgOrders->setObjectName(QStringLiteral("vsfgOrders"));
    vsfgOrders->setMinimumSize(900, 220);
    vsfgOrders->grid()->setSelectionMode(GridSelectionMode::ByRow);
    ol->addWidget(vsfgOrders);
    g->addWidget(orders, 1, 0, 1, 5);
    lblOrderInfo = new QLabel(this);
    lblOrderInfo->setObjectName(QStringLiteral("lblOrderInfo"));
    g->addWidget(lblOrderInfo, 2, 0, 1, 2);
    chkUnallocatedOnly = new CheckBox(QStringLiteral("Unallocated Only"), this);
    chkUnallocatedOnly->setObjectName(QStringLiteral("chkUnallocatedOnly"));
    // Starts ticked; LoadUnits passes true to the unit loader while this box is ticked, and
    // clicking the box reloads the units.
    chkUnallocatedOnly->setValue(1);
    g->addWidget(chkUnallocatedOnly, 2, 2);
    lblAllocated = new QLabel(this);
    lblAllocated->setObjectName(QStringLiteral("lblAllocated"));
    g->addWidget(lblAllocated, 2, 3);
    auto* items = new QGroupBox(QStringLiteral("Items"), this);
    auto* il = new QVBoxLayout(items);
    vsfgItems = new GridView(items);
    vsfgItems->setObjectName(QStringLiteral("vsfgItems"));
    vsfgItems->setMinimumSize(900, 260);
    il->addWidget(vsfgItems);
    g->addWidget(items, 3, 0, 1, 5);
    // These boxes are never shown; they hold the chosen order line's IDs for LoadUnits and
    // btnSave_Click.
    auto hidden = [&](TextBox*& b, const char* name) {
        b = new TextBox(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setVisible(false);
    };
    hidden(txtOrderID, "txtOrderID");
    hidden(txtStyleID, "txtStyleID");
    hidden(txtBodyFabricID, "txtBodyFabricID");
    hidden(txtPillowFabricID, "txtPillowFabricID");
    hidden(txtMiscID, "txtMiscID");

    Grid* units = vsfgItems->grid();
    units->setEditable(true);
    // Only the Allocate column can be edited; an edit in any other column is cancelled before it
    // starts.
    connect(units, &Grid::BeforeEdit, this, [](int, int col, bool& cancel) {
        if (col != stock::AllocUnitCol::Allocate)
            cancel = true;
    });
    // Recounts the ticked units after each edit, so the label shows the current ticks rather than
    // what was saved.
    connect(units, &Grid::AfterEdit, this, [this, units](int, int) {
        lblAllocated->setText(QStringLiteral("Allocated: ") + QString::number(stock::TickedUnits(*units).size()));
    });
    // A move to another column in the same row does not reload the units.
    connect(vsfgOrders->grid(), &Grid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (newRow != oldRow)
            selectOrderLine(newRow);
    });
    // The first line is current once the orders are loaded; a click on it
    // selects it.
    connect(vsfgOrders, &GridView::Click, this, [this] {
        // LoadOrders clears this label and selectOrderLine fills it, so once a line is selected,
        // clicks no longer select again and only row changes do.
        if (lblOrderInfo->text().isEmpty())
            selectOrderLine(vsfgOrders->grid()->Row());
    });
    connect(chkUnallocatedOnly, &CheckBox::Click, this, [this] { LoadUnits(); });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { LoadOrders(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSave_Click(); });
    connect(btnReport, &QPushButton::clicked, this, [this] { btnReport_Click(); });
    connect(btnUnallocateShippedOrders, &QPushButton::clicked, this, [this] { btnUnallocateShippedOrders_Click(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { unload(); });
}

void frmInventorySNAllocate::Form_Load()
{
    moveFrame(0, 0);
    dtScheduleDate->setValue(Clock::today());
    RunAction([this] {
        // Lists only customers whose Inactive flag is 0 or null, sorted by name, with each entry
        // keyed by the customer's ID.
        cmbCustomer->Clear();
        for (const Row& r : db().all(QStringLiteral("SELECT ID, Name FROM Customer WHERE COALESCE(Inactive, 0) = 0 ORDER BY Name")))
            cmbCustomer->AddItem(r.value(1).toString(), r.value(0).toLongLong());
    });
}

void frmInventorySNAllocate::LoadOrders()
{
    RunAction([this] {
        lblOrderInfo->setText(QString());
        std::optional<qint64> customer;
        // The customer filter applies only when the combo has text and a list entry is selected;
        // text that matches no entry leaves customer empty.
        if (!cmbCustomer->Text().isEmpty() && cmbCustomer->ListIndex() >= 0)
            customer = cmbCustomer->SelectedID();
        stock::LoadAllocationOrders(db(), *vsfgOrders->grid(), dtScheduleDate->Value(), customer);
        // Empties the items grid, so units from a previously chosen line do not stay on screen
        // next to the new order list.
        vsfgItems->grid()->setRows(0);
    });
}

void frmInventorySNAllocate::selectOrderLine(int row)
{
    const Grid* g = vsfgOrders->grid();
    // Skips header rows and rows past the end of the grid, for example row 0 when there is one
    // fixed row, or row -1.
    if (row < g->FixedRows() || row >= g->Rows())
        return;
    using namespace stock::AllocOrderCol;
    txtOrderID->setText(g->TextMatrix(row, OrderID));
    txtStyleID->setText(g->TextMatrix(row, StyleID));
    txtBodyFabricID->setText(g->TextMatrix(row, BodyFabricID));
    txtPillowFabricID->setText(g->TextMatrix(row, PillowFabricID));
    txtMiscID->setText(g->TextMatrix(row, MiscID));
    // The label joins customer, order ID and line row with " - "; the orders Click handler tests
    // whether it is empty.
    lblOrderInfo->setText(g->TextMatrix(row, Customer) + QStringLiteral(" - ") + g->TextMatrix(row, OrderID)
                          + QStringLiteral(" - ") + g->TextMatrix(row, stock::AllocOrderCol::Row));
    LoadUnits();
}

void frmInventorySNAllocate::LoadUnits()
{
    RunAction([this] {
        lblAllocated->setText(QString());
        std::optional<stock::Sku> sku;
        // A SKU is passed only when all four IDs are present; otherwise the unit loader gets none.
        // An empty order ID converts to 0.
        if (!txtStyleID->text().isEmpty() && !txtBodyFabricID->text().isEmpty() && !txtPillowFabricID->text().isEmpty()
            && !txtMiscID->text().isEmpty())
            sku = stock::Sku{txtStyleID->text().toLongLong(), txtBodyFabricID->text().toLongLong(),
                             txtPillowFabricID->text().toLongLong(), txtMiscID->text().toLongLong()};
        stock::LoadAllocationUnits(db(), *vsfgItems->grid(), txtOrderID->text().toLongLong(), sku,
                                   chkUnallocatedOnly->Value() != 0);
    });
}

void frmInventorySNAllocate::btnSave_Click()
{
    // With no line selected, the save does nothing and shows no message.
    for (const TextBox* b : {txtOrderID, txtStyleID, txtBodyFabricID, txtPillowFabricID, txtMiscID})
        if (b->text().isEmpty())
            return;
    RunAction([this] {
        const stock::Sku sku{txtStyleID->text().toLongLong(), txtBodyFabricID->text().toLongLong(),
                             txtPillowFabricID->text().toLongLong(), txtMiscID->text().toLongLong()};
        stock::SaveAllocation(db(), txtOrderID->text().toLongLong(), sku, stock::TickedUnits(*vsfgItems->grid()));
    });
    // Runs after the action returns and reads the units back from the database.
    LoadUnits();
}

void frmInventorySNAllocate::btnUnallocateShippedOrders_Click()
{
    RunAction([] { stock::UnallocateShippedOrders(db()); });
}

void frmInventorySNAllocate::btnReport_Click()
{
    // The report receives only the schedule date, as text from reports::DateText; the customer
    // filter is not passed.
    Actions::run(QStringLiteral("ShowInventoryAllocationReport"), {reports::DateText(dtScheduleDate->Value())});
}

} // namespace oe

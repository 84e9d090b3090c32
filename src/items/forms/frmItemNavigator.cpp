/*
 * Stock search screen. Location, part-number and free-text filters go into an ItemNavigatorFilter,
 * and FillItemNavigatorGrid fills the item grid from it. Moving onto a SKU row fills the
 * sales-order and finished-goods tabs for that SKU's four IDs, and shownRow_ records which row
 * they show. A new search or a clear resets shownRow_ to -1 and empties the order grids.
 * Double-clicks open a style, a sales order or a purchase order. Print SO's hands the current SKU
 * to a report action.
 */
#include "items/forms/frmItemNavigator.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "items/ItemNavigator.h"
#include "items/forms/frmItemEntry.h"
#include "orders/forms/OrderEntryForm.h"
#include "purchasing/forms/frmPurchaseOrderEntry.h"
#include "runtime/Actions.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

namespace {

GridView* gridIn(QWidget* parent, const char* name)
{
    auto* g = new GridView(parent);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

// A combo whose text is empty counts as no filter and gives 0, whatever SelectedID would still
// return.
qint64 selectedId(const IdCombo* box) { return box->Text().isEmpty() ? 0 : box->SelectedID(); }

} // namespace

frmItemNavigator::frmItemNavigator(QWidget* parent) : NavigatorForm(parent)
{
    setWindowTitle(QStringLiteral("Item Navigator"));
    auto* top = new QVBoxLayout(this);

    auto* criteria = new QGroupBox(QStringLiteral("Search Criteria"), this);
    auto* c = new QGridLayout(criteria);
    auto combo = [&](IdCombo*& box, const char* name, const char* label, int row) {
        box = new IdCombo(criteria);
        box->setObjectName(QString::fromLatin1(name));
        box->setTypeAhead(true);
        c->addWidget(new QLabel(QString::fromLatin1(label), criteria), row, 0);
        c->addWidget(box, row, 1);
    };
    combo(cmbLocation, "cmbLocation", "Item Location", 0);
    combo(cmbPartNumber, "cmbPartNumber", "Select Part Number", 1);
    txtPartNumber = new TextBox(criteria);
    txtPartNumber->setObjectName(QStringLiteral("txtPartNumber"));
    c->addWidget(new QLabel(QStringLiteral("Search Part Number"), criteria), 2, 0);
    c->addWidget(txtPartNumber, 2, 1);
    // act turns a member function into a slot that runs it through RunAction. Find, Clear and
    // Print SO's are built this way; Exit calls unload directly.
    auto act = [this](void (frmItemNavigator::*m)()) { return [this, m] { RunAction([this, m] { (this->*m)(); }); }; };
    btnFind = addButton("btnFind", QStringLiteral("Find"), act(&frmItemNavigator::UpdateItemGrid));
    btnClear = addButton("btnClear", QStringLiteral("Clear"), act(&frmItemNavigator::btnClear_Click));
    btnPrintSO = addButton("btnPrintSO", QStringLiteral("Print SO's"), act(&frmItemNavigator::btnPrintSO_Click));
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    // The buttons share row 0 with the location combo, from column 2 onward: Find 2, Clear 3,
    // Print SO's 4, Exit 5. Column 1 takes the stretch.
    int col = 2;
    for (QPushButton* b : {btnFind, btnClear, btnPrintSO, btnExit})
        c->addWidget(b, 0, col++);
    c->setColumnStretch(1, 1);
    top->addWidget(criteria);

    auto* items = new QGroupBox(QStringLiteral("Items"), this);
    auto* il = new QVBoxLayout(items);
    vsfgItems = gridIn(items, "vsfgItems");
    il->addWidget(vsfgItems);
    top->addWidget(items, 1);
    setMainGrid(vsfgItems);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto tab = [&](const char* caption, GridView*& grid, const char* name) {
        auto* w = new QWidget(SSTab1);
        auto* l = new QVBoxLayout(w);
        grid = gridIn(w, name);
        l->addWidget(grid);
        SSTab1->addTab(w, QString::fromLatin1(caption));
    };
    tab("Sales Orders", vsfgSalesOrders, "vsfgSalesOrders");
    tab(" Purchase Orders ", vsfgPurchaseOrders, "vsfgPurchaseOrders");
    tab("Finished Goods", vsfgFG, "vsfgFG");
    top->addWidget(SSTab1, 1);

    // shownRow_ goes to onRowShown along with the handler. The handler changes it only for SKU
    // rows.
    onRowShown(vsfgItems, shownRow_, [this](int row) { RunAction([this, row] { vsfgItems_RowChange(row); }); });
    // A double-click on a SKU row or a total row opens the style.
    onOpenRow(vsfgItems, NavCol::ID, [this](qint64 id) { RunAction([this, id] { openStyle(id); }); });
    // Sales orders take their ID from NavSalesCol::ID; purchase orders take theirs from column 0.
    onOpenRow(
        vsfgSalesOrders, NavSalesCol::ID,
        [this](qint64 id) { RunAction([this, id] { openOrder(id); }); },
        WithoutRow::OpenWithZero);
    onOpenRow(
        vsfgPurchaseOrders, 0,
        [this](qint64 id) { RunAction([this, id] { frmPurchaseOrderEntry::ShowPurchaseOrder(db(), id); }); },
        WithoutRow::OpenWithZero);
}

void frmItemNavigator::Form_Load()
{
    placeNavigator(9000);
    WaitCursor wait;
    Db& d = db();
    // The rows are ordered by name and then ID, so entries with the same name keep a fixed order
    // in both combos.
    for (const Row& r : d.all(QStringLiteral("SELECT ID,Name FROM Location ORDER BY Name,ID")))
        cmbLocation->AddItem(r.value(1).toString(), r.value(0).toLongLong());
    for (const Row& r : d.all(QStringLiteral("SELECT ID,Name FROM Item ORDER BY Name,ID")))
        cmbPartNumber->AddItem(r.value(1).toString(), r.value(0).toLongLong());
    for (GridView* g : {vsfgItems, vsfgSalesOrders, vsfgPurchaseOrders})
        clearGrid(*g->grid());
}

void frmItemNavigator::UpdateItemGrid()
{
    WaitCursor wait;
    Db& d = db();
    ItemNavigatorFilter f;
    f.LocationID = selectedId(cmbLocation);
    f.StyleID = selectedId(cmbPartNumber);
    f.Search = txtPartNumber->text();
    // The "Item Cost" permission goes to the fill as a flag; the search runs with or without it.
    FillItemNavigatorGrid(d, *vsfgItems->grid(), f, HasPermission(d, QStringLiteral("Item Cost")));
    // After a refill the old row number no longer names the same SKU. So nothing counts as shown,
    // and the order grids are emptied to match.
    shownRow_ = -1;
    clearGrid(*vsfgSalesOrders->grid());
    clearGrid(*vsfgPurchaseOrders->grid());
}

void frmItemNavigator::vsfgItems_RowChange(int newRow)
{
    const Grid& g = *vsfgItems->grid();
    // Total rows and any other non-SKU rows leave the detail grids and shownRow_ untouched.
    if (!IsNavigatorSkuRow(g, newRow))
        return;
    const SkuIds sku = NavigatorSkuAt(g, newRow);
    // This handler fills sales orders and finished goods only; the purchase-order grid is filled
    // only through UpdatePurchaseOrderGrid.
    UpdateSalesOrderGrid(sku.StyleID, sku.Size1ID, sku.Size2ID, sku.ColorID);
    UpdateFinishedGoodsGrid(sku.StyleID, sku.Size1ID, sku.Size2ID, sku.ColorID);
    shownRow_ = newRow;
}

void frmItemNavigator::UpdateSalesOrderGrid(qint64 itemId, qint64 size1Id, qint64 size2Id, qint64 colorId)
{
    WaitCursor wait;
    FillNavigatorSalesOrders(db(), *vsfgSalesOrders->grid(), {itemId, size1Id, size2Id, colorId});
}

void frmItemNavigator::UpdateFinishedGoodsGrid(qint64 itemId, qint64 size1Id, qint64 size2Id, qint64 colorId)
{
    WaitCursor wait;
    FillNavigatorFinishedGoods(db(), *vsfgFG->grid(), {itemId, size1Id, size2Id, colorId});
}

void frmItemNavigator::UpdatePurchaseOrderGrid(qint64 id)
{
    WaitCursor wait;
    FillNavigatorPurchaseOrders(db(), *vsfgPurchaseOrders->grid(), id);
}

void frmItemNavigator::openStyle(qint64 styleId)
{
    // The style screen asks here what its menu item asks.
    if (!CheckPermission(db(), QStringLiteral("Item Entry"), Refusal::ViewScreen))
        return;
    // The entry form gets the style through its ID label and is then told to fill itself.
    auto* entry = FormRegistry::instance().load<frmItemEntry>();
    entry->idLabel()->setText(QString::number(styleId));
    entry->FillForm();
}

void frmItemNavigator::openOrder(qint64 orderId)
{
    frmOrderEntry::ShowOrder(db(), orderId);
}

void frmItemNavigator::btnPrintSO_Click()
{
    const Grid& g = *vsfgItems->grid();
    const int r = g.Row();
    // Row 0 is the header. A row outside 1..Rows()-1 does nothing, and so does a row whose Item
    // text contains "Total", all without a message. Example: with Rows() = 5, Row() = 0 or 5
    // returns at once.
    if (r < 1 || r >= g.Rows() || g.TextMatrix(r, NavCol::Item).contains(QLatin1String("Total")))
        return;
    const SkuIds sku = NavigatorSkuAt(g, r);
    // The report gets the SKU's four IDs followed by the row's Item text.
    Actions::run(QStringLiteral("ShowItemNavSOReport"),
                 {sku.StyleID, sku.Size1ID, sku.Size2ID, sku.ColorID, g.TextMatrix(r, NavCol::Item)});
}

void frmItemNavigator::ClearNavigator()
{
    for (GridView* g : {vsfgItems, vsfgSalesOrders, vsfgPurchaseOrders})
        clearGrid(*g->grid());
    shownRow_ = -1;
    // The filters are reset after the grids, so the next Find starts from empty criteria.
    cmbLocation->setListIndex(-1);
    cmbPartNumber->setListIndex(-1);
    txtPartNumber->setText({});
}

} // namespace oe

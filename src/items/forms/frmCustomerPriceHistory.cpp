/*
 * Keeps a customer's retained prices as an editable grid. Picking a customer loads that customer's
 * rows, picking an item fills the three option combos with the options priced for that style, and
 * Add appends a row for the chosen SKU at the typed price. Delete removes only a grid row; nothing
 * reaches the database until Save, which checks permission, writes the whole grid for the customer
 * it was loaded for and then clears the form. loadedCustomer_ ties the grid to that customer and
 * is 0 until one is picked. Grid editing is held to the price column, and each edited price is
 * checked.
 */
#include "items/forms/frmCustomerPriceHistory.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "items/PriceHistory.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>

namespace oe {

namespace {

// Empties the combo first, so a refill never keeps entries from the last pick; an empty list
// leaves the combo empty.
void fill(IdCombo* box, const std::vector<IdName>& entries)
{
    box->Clear();
    for (const IdName& e : entries)
        box->AddItem(e.Name, e.ID);
}

} // namespace

frmCustomerPriceHistory::frmCustomerPriceHistory(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Customer Price History"));
    auto* l = new QGridLayout(this);
    // Puts the caption at the given column and the combo one column to its right, so each call
    // fills two grid cells.
    auto combo = [&](IdCombo*& box, const char* name, const char* label, int row, int col) {
        box = new IdCombo(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setTypeAhead(true);
        l->addWidget(new QLabel(QString::fromLatin1(label), this), row, col);
        l->addWidget(box, row, col + 1);
    };
    combo(cmbCustomer, "cmbCustomer", "Customer:", 0, 0);
    combo(cmbItem, "cmbItem", "Item", 1, 0);
    combo(cmbSize1, "cmbSize1", "Body Fabric", 1, 2);
    combo(cmbSize2, "cmbSize2", "Pillow Fabric", 2, 0);
    combo(cmbColor, "cmbColor", "Misc.", 2, 2);
    txtPriceEach = new MoneyBox(this);
    txtPriceEach->setObjectName(QStringLiteral("txtPriceEach"));
    txtPriceEach->setFormat(QStringLiteral("$#,##0.00;($#,##0.00)"));
    txtPriceEach->clear();
    l->addWidget(new QLabel(QStringLiteral("Price Each"), this), 3, 0);
    l->addWidget(txtPriceEach, 3, 1);
    auto btn = [&](QPushButton*& b, const char* name, const char* caption) {
        b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
    };
    btn(btnAdd, "btnAdd", "Add");
    btn(btnDelete, "btnDelete", "Delete");
    btn(btnSave, "btnSave", "Save");
    btn(btnExit, "btnExit", "Exit");
    l->addWidget(btnAdd, 3, 2);
    vsfgItems = new GridView(this);
    vsfgItems->setObjectName(QStringLiteral("vsfgItems"));
    l->addWidget(vsfgItems, 4, 0, 1, 4);
    l->setRowStretch(4, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnDelete, btnSave, btnExit})
        buttons->addWidget(b);
    l->addLayout(buttons, 5, 0, 1, 4);

    // Wraps a handler so that it runs inside RunAction; Exit below is connected directly and does
    // not go through it.
    auto act = [this](void (frmCustomerPriceHistory::*m)()) {
        return [this, m] { RunAction([this, m] { (this->*m)(); }); };
    };
    connect(cmbCustomer, &ComboBox::Click, this, act(&frmCustomerPriceHistory::cmbCustomer_Click));
    connect(cmbItem, &ComboBox::Click, this, act(&frmCustomerPriceHistory::cmbItem_Click));
    connect(btnAdd, &QPushButton::clicked, this, act(&frmCustomerPriceHistory::btnAdd_Click));
    connect(btnDelete, &QPushButton::clicked, this, act(&frmCustomerPriceHistory::btnDelete_Click));
    connect(btnSave, &QPushButton::clicked, this, act(&frmCustomerPriceHistory::btnSave_Click));
    connect(btnExit, &QPushButton::clicked, this, [this] { unload(); });
    Grid* g = vsfgItems->grid();
    // Only the price column can be edited; an edit in any other column is cancelled, so SKU, user
    // and date cells stay as loaded.
    connect(g, &Grid::BeforeEdit, this, [](int, int col, bool& cancel) {
        if (col != PriceHistoryCol::Price)
            cancel = true;
    });
    // The column is ignored because only the price column can reach this point.
    connect(g, &Grid::AfterEdit, this, [g](int row, int) { CheckPriceHistoryPrice(*g, row); });
}

void frmCustomerPriceHistory::Form_Load()
{
    moveFrame(0, 0);
    if (frame())
        frame()->resize(TwipsToPixels(12675), TwipsToPixels(7725));
    Grid* g = vsfgItems->grid();
    // Zero rows and columns show no list until a customer is picked; Save refuses while the grid
    // has no rows.
    g->setRows(0);
    g->setCols(0);
    WaitCursor wait;
    Db& d = db();
    fill(cmbCustomer, RetainPriceCustomers(d));
    fill(cmbItem, ActiveStyleList(d));
}

void frmCustomerPriceHistory::cmbCustomer_Click() { LoadPriceHistoryGrid(); }

void frmCustomerPriceHistory::LoadPriceHistoryGrid()
{
    WaitCursor wait;
    // An empty customer text loads with 0, which also marks the form as holding no list.
    loadedCustomer_ = cmbCustomer->Text().isEmpty() ? 0 : cmbCustomer->SelectedID();
    oe::LoadPriceHistoryGrid(db(), *vsfgItems->grid(), loadedCustomer_);
}

void frmCustomerPriceHistory::cmbItem_Click()
{
    // With no item picked, the option combos keep whatever they held.
    if (cmbItem->Text().isEmpty())
        return;
    Db& d = db();
    const qint64 style = cmbItem->SelectedID();
    fill(cmbSize1, PricedStyleOptions(d, OptionKind::Size1, style));
    fill(cmbSize2, PricedStyleOptions(d, OptionKind::Size2, style));
    fill(cmbColor, PricedStyleOptions(d, OptionKind::Color, style));
}

void frmCustomerPriceHistory::btnAdd_Click()
{
    // Any blank combo, the customer included, ends Add without a message.
    for (IdCombo* c : {cmbItem, cmbSize1, cmbSize2, cmbColor, cmbCustomer})
        if (c->Text().isEmpty())
            return;
    // A grid belongs to the customer it was loaded for; there is none
    // until a customer is picked.
    if (!loadedCustomer_)
        return;
    PriceHistorySku sku{cmbItem->SelectedID(), cmbSize1->SelectedID(), cmbSize2->SelectedID(), cmbColor->SelectedID(),
                        cmbItem->Text(),       cmbSize1->Text(),       cmbSize2->Text(),       cmbColor->Text()};
    Grid* g = vsfgItems->grid();
    // Duplicates are found in the grid before the database is asked whether the SKU exists; an
    // unknown SKU also returns silently.
    if (PriceHistoryHasSku(*g, sku)) {
        MsgBox(QStringLiteral("Item already exists in grid, please modify existing entry."), MsgButtons::OK,
               MsgIcon::None, QStringLiteral("Item Already Exists"));
        return;
    }
    if (!SkuExists(db(), sku))
        return;
    // The price goes in as typed, stamped with the signed-in user and the current time; the price
    // box is then emptied for the next row.
    AddPriceHistoryRow(*g, sku, txtPriceEach->text(), MainMod::CurrentUserName, Clock::now());
    txtPriceEach->setText({});
}

void frmCustomerPriceHistory::btnDelete_Click()
{
    Grid* g = vsfgItems->grid();
    // Row 0 is treated as the header, so a row under 1 or past the last row means nothing is
    // selected.
    if (g->Row() < 1 || g->Row() >= g->Rows()) {
        MsgBox(QStringLiteral("No Item selected."), MsgButtons::OK, MsgIcon::None, QStringLiteral("No Row Selected"));
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure you want to delete the selected Item?"), MsgButtons::YesNo, MsgIcon::None,
               QStringLiteral("Delete Confirmation")) != MsgResult::Yes)
        return;
    g->RemoveItem(g->Row());
}

void frmCustomerPriceHistory::btnSave_Click()
{
    Db& d = db();
    // Permission is checked first, before any field check.
    if (!CheckPermission(d, QStringLiteral("Item Entry"), Refusal::SaveRecord))
        return;
    Grid* g = vsfgItems->grid();
    if (cmbCustomer->Text().isEmpty() || g->Rows() == 0 || !loadedCustomer_) {
        MsgBox(QStringLiteral("Customr Name and one or more items are required."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Required Fields"));
        return;
    }
    // The list replaces the rows of the customer it was loaded for.
    SavePriceHistory(d, loadedCustomer_, *g, MainMod::CurrentUserName, Clock::now());
    // Clearing resets loadedCustomer_ to 0, so the next Save needs a customer picked and loaded
    // again.
    ClearPriceHistoryForm();
}

// Resets the customer and option combos and empties the grid; the price box keeps its text.
void frmCustomerPriceHistory::ClearPriceHistoryForm()
{
    cmbCustomer->setListIndex(-1);
    Grid* g = vsfgItems->grid();
    g->setRows(0);
    g->setCols(0);
    loadedCustomer_ = 0;
    for (IdCombo* c : {cmbItem, cmbSize1, cmbSize2, cmbColor})
        c->setListIndex(-1);
}

} // namespace oe

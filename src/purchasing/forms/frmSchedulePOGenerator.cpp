/*
 * Turns one category's schedule requirements into purchase orders. Refresh fills the requirement
 * grid for the category and schedule dates and resets the vendor totals. Moving to a row loads it
 * into Item Details, and the hidden row box remembers which grid row is being edited. Insert
 * writes the details back, moves the row's PO quantity between vendor totals and colours the row.
 * Create sorts the grid, writes the orders and takes the ordered rows out of the totals. The item
 * combo and items_ are cleared and filled together, so a combo index names the matching items_
 * entry.
 */
#include "purchasing/forms/frmSchedulePOGenerator.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "purchasing/SchedulePOGenerator.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Grid.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "runtime/WaitCursor.h"
#include "runtime/forms/GridView.h"
#include "runtime/forms/NamedControls.h"
#include "runtime/forms/NavigatorForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

using namespace purchasing;

namespace {

// Currency mask for the money boxes: two decimals with thousands separators and negatives in
// parentheses, so -1234.5 shows as ($1,234.50).
const QString MoneyMask = QStringLiteral("$#,##0.00;($#,##0.00)");
// Row colours set by UpdateRow: green once the PO quantity covers the quantity needed, light
// yellow while it falls short.
constexpr VbColor Green = RGB(0, 255, 0);
constexpr VbColor LightYellow = RGB(255, 255, 128);

// Message box with only an OK button and no icon, used for the form's refusals and notices.
void ok(const QString& text, const QString& title) { MsgBox(text, MsgButtons::OK, MsgIcon::None, title); }

} // namespace

frmSchedulePOGenerator::frmSchedulePOGenerator(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Schedule PO Generator"));
    auto* outer = new QVBoxLayout(this);
    // Wraps a member function in a slot that runs it through RunAction, so each button handler
    // below goes through the same wrapper; Exit alone calls unload directly.
    auto act = [this](void (frmSchedulePOGenerator::*m)()) { return [this, m] { RunAction([this, m] { (this->*m)(); }); }; };

    // Filters
    auto* filters = new QGridLayout;
    auto label = [&](QGridLayout* l, const char* text, int row, int col) { l->addWidget(new QLabel(QString::fromLatin1(text), this), row, col); };
    cmbCategory = NamedControl<IdCombo>(this, "cmbCategory");
    cmbCategory->setTypeAhead(true);
    label(filters, "Category:", 0, 0);
    filters->addWidget(cmbCategory, 0, 1, 1, 3);
    dtStart = NamedControl<DatePicker>(this, "dtStart");
    dtEnd = NamedControl<DatePicker>(this, "dtEnd");
    label(filters, "Sched. Date:", 1, 0);
    filters->addWidget(dtStart, 1, 1);
    label(filters, "to", 1, 2);
    filters->addWidget(dtEnd, 1, 3);
    dtPODate = NamedControl<DatePicker>(this, "dtPODate");
    dtPODueDate = NamedControl<DatePicker>(this, "dtPODueDate");
    label(filters, "PO Date:", 0, 4);
    filters->addWidget(dtPODate, 0, 5);
    label(filters, "PO Due Date:", 1, 4);
    filters->addWidget(dtPODueDate, 1, 5);
    btnRefresh = addButton("btnRefresh", QStringLiteral("Refresh"), act(&frmSchedulePOGenerator::btnRefresh_Click));
    btnCreatePO = addButton("btnCreatePO", QStringLiteral("Create"), act(&frmSchedulePOGenerator::btnCreatePO_Click));
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    filters->addWidget(btnRefresh, 0, 6);
    filters->addWidget(btnCreatePO, 1, 6);
    filters->addWidget(btnExit, 0, 7);
    label(filters, "Qty Need:", 1, 7);
    txtQtyNeeded = NamedControl<TextBox>(this, "txtQtyNeeded");
    filters->addWidget(txtQtyNeeded, 1, 8);
    outer->addLayout(filters);

    // Item Details
    fraDetails = new QGroupBox(QStringLiteral("Item Details"), this);
    fraDetails->setObjectName(QStringLiteral("fraDetails"));
    auto* d = new QGridLayout(fraDetails);
    int col = 0;
    // Each detail field takes one column, with its caption in row 0 and its control in row 1. col
    // ends at the field count, seven here, and the button row below spans that many columns.
    auto field = [&](const char* caption, QWidget* w) {
        d->addWidget(new QLabel(QString::fromLatin1(caption), fraDetails), 0, col);
        d->addWidget(w, 1, col++);
    };
    cmbVendor = NamedControl<IdCombo>(fraDetails, "cmbVendor");
    cmbVendor->setTypeAhead(true);
    field("Vendor", cmbVendor);
    cmbItem = NamedControl<IdCombo>(fraDetails, "cmbItem");
    cmbItem->setTypeAhead(true);
    field("Item Name", cmbItem);
    txtQty = NamedControl<TextBox>(fraDetails, "txtQty");
    field("Qty", txtQty);
    auto money = [&](MoneyBox*& box, const char* name, const char* caption, bool readOnly) {
        box = NamedControl<MoneyBox>(fraDetails, name);
        box->setFormat(MoneyMask);
        box->setReadOnly(readOnly);
        field(caption, box);
    };
    money(txtPriceEach, "txtPriceEach", "Price Each", false);
    money(lblPriceExt, "lblPriceExt", "Price Ext", true);
    money(lblTotalCostEach, "lblTotalCostEach", "Total Cost Each", true);
    money(lblTotalCostExt, "lblTotalCostExt", "Total Cost Ext", true);
    // Hidden box holding the number of the grid row shown in Item Details. UpdateRow writes only
    // to this row, and an empty value means no row is loaded.
    txtRow = NamedControl<TextBox>(fraDetails, "txtRow");
    txtRow->hide();
    btnInsert = addButton("btnInsert", QStringLiteral("Insert"), act(&frmSchedulePOGenerator::btnInsert_Click));
    btnRemove = addButton("btnRemove", QStringLiteral("Remove"), act(&frmSchedulePOGenerator::btnRemove_Click));
    btnClear = addButton("btnClear", QStringLiteral("Clear"), act(&frmSchedulePOGenerator::btnClear_Click));
    btnScheduleClipBoard = addButton("btnScheduleClipBoard", QStringLiteral("Clip Board"), act(&frmSchedulePOGenerator::btnScheduleClipBoard_Click));
    txtSplitQty = NamedControl<TextBox>(fraDetails, "txtSplitQty");
    btnSplit = addButton("btnSplit", QStringLiteral("Split"), act(&frmSchedulePOGenerator::btnSplit_Click));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnInsert, btnRemove, btnClear, btnScheduleClipBoard})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(new QLabel(QStringLiteral("Split Qty"), fraDetails));
    buttons->addWidget(txtSplitQty);
    buttons->addWidget(btnSplit);
    d->addLayout(buttons, 2, 0, 1, col);
    outer->addWidget(fraDetails);

    // The grids
    auto* grids = new QHBoxLayout;
    fraItems = new QGroupBox(QStringLiteral("Schedule Requirements"), this);
    fraItems->setObjectName(QStringLiteral("fraItems"));
    (new QVBoxLayout(fraItems))->addWidget(vsfgItems = NamedControl<GridView>(fraItems, "vsfgItems"));
    fraVendor = new QGroupBox(QStringLiteral("Vendor Totals"), this);
    fraVendor->setObjectName(QStringLiteral("fraVendor"));
    (new QVBoxLayout(fraVendor))->addWidget(vsfgVendor = NamedControl<GridView>(fraVendor, "vsfgVendor"));
    grids->addWidget(fraItems, 3);
    grids->addWidget(fraVendor, 1);
    outer->addLayout(grids, 1);

    Grid* g = vsfgItems->grid();
    g->setSelectionMode(GridSelectionMode::ByRow);
    g->setSortOnHeaderClick(true);
    g->setEditable(true);
    vsfgVendor->grid()->setEditable(true);
    // Row 0 is the header, so only a move to a different data row loads Item Details; a column
    // change within the same row leaves the boxes as edited.
    connect(g, &Grid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (newRow != oldRow && newRow >= 1)
            RunAction([this, newRow] { LoadRow(newRow); });
    });
    // Any change of the selected range refreshes the Qty Need total.
    connect(g, &Grid::SelChange, this, [this] { RunAction([this] { selectionChanged(); }); });
    // A sort moves the rows under the row number Item Details names.
    connect(g, &Grid::AfterSort, this, [this](int, GridSortOrder) { ClearItemDetails(); });
    connect(cmbVendor, &ComboBox::Click, this, [this] { RunAction([this] { cmbVendor_Click(); }); });
    connect(cmbItem, &ComboBox::Click, this, [this] { RunAction([this] { cmbItem_Click(); }); });
    // Edits to quantity or price recompute both extensions at once, outside RunAction.
    connect(txtQty, &TextBox::Change, this, [this] { RecalcDetailExtensions(); });
    connect(txtPriceEach, &TextBox::Change, this, [this] { RecalcDetailExtensions(); });
}

Grid* frmSchedulePOGenerator::itemGrid() const { return vsfgItems->grid(); }
Grid* frmSchedulePOGenerator::vendorGrid() const { return vsfgVendor->grid(); }

void frmSchedulePOGenerator::Form_Load()
{
    moveFrame(0, 0);
    WaitCursor wait;
    // An empty item ID lists every vendor until a row narrows the list.
    BindVendors({});
    BindCategories();
    // RefreshGrid reads the schedule dates only when a category is selected and otherwise leaves
    // an empty grid, which is why the dates can be set after it.
    RefreshGrid();
    for (DatePicker* p : {dtStart, dtEnd, dtPODate, dtPODueDate})
        p->setValue(Clock::today());
    txtQty->setText(QStringLiteral("0"));
    txtSplitQty->setText(QStringLiteral("0"));
}

void frmSchedulePOGenerator::BindCategories()
{
    // Names are shown, and the category ID stored with each entry is what SelectedID returns.
    cmbCategory->Clear();
    for (const Row& r : db().all(QStringLiteral("SELECT Name, ID FROM BOMItemCategory ORDER BY Name")))
        cmbCategory->AddItem(r.value(0).toString(), r.value(1).toLongLong());
}

void frmSchedulePOGenerator::BindVendors(const QString& itemId)
{
    cmbVendor->Clear();
    // With an item, only vendors linked to it in BOMItemVendor and not hidden are listed; a NULL
    // Hidden counts as shown.
    const std::vector<Row> rows = itemId.isEmpty()
        ? db().all(QStringLiteral("SELECT Name, ID FROM Vendor ORDER BY Name"))
        : db().all(QStringLiteral("SELECT Name, ID FROM Vendor WHERE ID IN (SELECT VendorID FROM BOMItemVendor "
                                  "WHERE COALESCE(Hidden, 0) = 0 AND BOMItemID = :i) ORDER BY Name"),
                   {{":i", WholeVal(itemId)}});
    for (const Row& r : rows)
        cmbVendor->AddItem(r.value(0).toString(), r.value(1).toLongLong());
}

void frmSchedulePOGenerator::BindItems()
{
    // The combo and items_ are cleared and filled in step, so combo index i is items_[i]. With no
    // vendor selected, both stay empty.
    cmbItem->Clear();
    items_.clear();
    if (cmbVendor->ListIndex() < 0)
        return;
    for (const VendorItem& v : VendorItems(db(), cmbVendor->SelectedID())) {
        cmbItem->AddItem(v.Name, v.ID);
        // The cost is kept as text so it can go straight into Price Each.
        items_.push_back({v.ID, v.VendorPartNumber, CStr(v.Cost), v.PriceExpire});
    }
}

void frmSchedulePOGenerator::RefreshGrid()
{
    Grid& g = *vsfgItems->grid();
    // Without a selected category, the grid is filled from an empty list. The vendor totals are
    // reset either way, because they described the rows just replaced.
    if (cmbCategory->ListIndex() >= 0)
        FillRequirementGrid(g, ScheduleRequirements(db(), cmbCategory->SelectedID(), dtStart->Value(), dtEnd->Value()));
    else
        FillRequirementGrid(g, {});
    ResetVendorTotals(*vsfgVendor->grid());
}

void frmSchedulePOGenerator::btnRefresh_Click()
{
    // This check is on the typed text, while RefreshGrid itself tests the list selection.
    if (cmbCategory->Text().isEmpty()) {
        ok(QStringLiteral("You must select a category."), QStringLiteral("No Category"));
        return;
    }
    RefreshGrid();
    // The row Item Details named is gone.
    ClearItemDetails();
}

void frmSchedulePOGenerator::LoadRow(int row)
{
    const Grid& g = *vsfgItems->grid();
    // Rejects the header and rows past the end; Insert calls this for every row in a selection.
    if (row < 1 || row >= g.Rows())
        return;
    const auto cell = [&](int c) { return g.TextMatrix(row, c); };
    // Narrows the vendor list to vendors of the row's raw material before the row's vendor is
    // looked up in it.
    BindVendors(cell(GenCol::BOMItemID));
    txtRow->setText(QString::number(row));
    const QString vendor = cell(GenCol::VendorID);
    // A row with no vendor, or with one not in the narrowed list, leaves no vendor selected, and
    // BindItems then lists no items.
    if (vendor.isEmpty() || !cmbVendor->SelectID(WholeVal(vendor)))
        cmbVendor->setListIndex(-1);
    BindItems();
    const qint64 item = WholeVal(cell(GenCol::BOMItemID));
    auto it = std::find_if(items_.begin(), items_.end(), [&](const ItemEntry& e) { return e.ID == item; });
    // When the vendor's list lacks the row's raw material, it is appended to both the combo and
    // items_ with the row's part number and price and no expiry, which keeps the index pairing.
    if (it == items_.end()) {
        cmbItem->AddItem(cell(GenCol::BOMItem), item);
        items_.push_back({item, cell(GenCol::VendorPN), cell(GenCol::PriceEach), QDate()});
        it = items_.end() - 1;
    }
    cmbItem->setListIndex(int(it - items_.begin()));
    // A PO quantity that reads as 0 falls back to the quantity needed: PO Qty 0 with Qty Needed 12
    // loads 12.
    txtQty->setText(ToDouble(cell(GenCol::POQty)) != 0 ? cell(GenCol::POQty) : cell(GenCol::QtyNeeded));
    txtPriceEach->setText(cell(GenCol::PriceEach));
    lblTotalCostEach->setText(cell(GenCol::TotalCostEach));
    RecalcDetailExtensions();
}

void frmSchedulePOGenerator::cmbVendor_Click()
{
    // Reselects by display text. After a vendor switch, the same item name is selected if the new
    // vendor lists it, and the first match wins.
    const QString was = cmbItem->Text();
    BindItems();
    for (int i = 0; i < cmbItem->ListCount(); ++i)
        if (cmbItem->List(i) == was) {
            cmbItem->setListIndex(i);
            return;
        }
}

void frmSchedulePOGenerator::cmbItem_Click()
{
    const int i = cmbItem->ListIndex();
    // The guard covers no selection (-1). Setting the text fires the Change hookup, which
    // recomputes the extensions.
    if (i >= 0 && i < int(items_.size()))
        txtPriceEach->setText(items_[size_t(i)].Price);
}

void frmSchedulePOGenerator::RecalcDetailExtensions()
{
    // Both extensions use the same quantity: Qty 4 with Price Each 2.50 and Total Cost Each 3.00
    // gives 10 and 12.
    const double qty = ToDouble(txtQty->text());
    lblPriceExt->setText(CStr(ToDouble(txtPriceEach->text()) * qty));
    lblTotalCostExt->setText(CStr(ToDouble(lblTotalCostEach->text()) * qty));
}

void frmSchedulePOGenerator::ClearItemDetails()
{
    // With txtRow empty, UpdateRow refuses until a row is loaded again.
    txtRow->setText({});
    cmbVendor->setListIndex(-1);
    cmbItem->setListIndex(-1);
    // The boxes' changes recompute the extensions; Price Ext then shows
    // nothing and Total Cost Ext 0.
    txtQty->setText(QStringLiteral("0"));
    txtPriceEach->setText({});
    RecalcDetailExtensions();
    lblPriceExt->setText({});
}

bool frmSchedulePOGenerator::UpdateRow(bool expiryCheck)
{
    Grid& g = *vsfgItems->grid();
    const int row = txtRow->text().toInt();
    // Refused when no row is loaded, or when the stored number is the header or lies beyond the
    // last row.
    if (txtRow->text().isEmpty() || row < 1 || row >= g.Rows()) {
        ok(QStringLiteral("You must select an existing row before updating."), QStringLiteral("Not Enough Information"));
        return false;
    }
    const int i = cmbItem->ListIndex();
    // Expiry is checked only for single-row inserts, and only when both an item and a vendor are
    // selected.
    if (expiryCheck && i >= 0 && i < int(items_.size()) && cmbVendor->ListIndex() >= 0) {
        // A raw material the vendor lists no price for counts as a price
        // without expiry.
        const QDate expire = items_[size_t(i)].PriceExpire.isValid() ? items_[size_t(i)].PriceExpire : QDate(2000, 1, 1);
        // Pricing passes through its expiry date itself and is refused from the next day on.
        if (Clock::today() > expire) {
            ok(QStringLiteral("The Vendor Pricing has Expired for this Item: ") + Format(expire, QStringLiteral("Short Date")),
               QStringLiteral("Price Expired"));
            return false;
        }
    }
    if (cmbVendor->Text().isEmpty() || cmbItem->Text().isEmpty() || txtQty->text().isEmpty() || txtPriceEach->text().isEmpty()) {
        ok(QStringLiteral("You must enter Vendor, Item, Quantity, and Price before updating."), QStringLiteral("Not Enough Information"));
        return false;
    }
    Grid& totals = *vsfgVendor->grid();
    const QString vendorId = QString::number(cmbVendor->SelectedID());
    const double qty = ToDouble(txtQty->text());
    // These adjustments read the row's old vendor and PO quantity, so they must come before the
    // writes below. Moving a row from vendor A with 10 to vendor B with 15 takes 10 off A and adds
    // 15 to B.
    AddToVendorTotal(totals, g.TextMatrix(row, GenCol::VendorID), g.TextMatrix(row, GenCol::VendorName),
                     -ToDouble(g.TextMatrix(row, GenCol::POQty)), false);
    AddToVendorTotal(totals, vendorId, cmbVendor->Text(), qty, true);
    LayoutVendorTotals(totals);

    // The ID and vendor part number come from the chosen item's entry, not from the row's old
    // cells.
    g.setTextMatrix(row, GenCol::BOMItemID, QString::number(items_[size_t(i)].ID));
    g.setTextMatrix(row, GenCol::BOMItem, cmbItem->Text());
    g.setTextMatrix(row, GenCol::POQty, CStr(qty));
    g.setTextMatrix(row, GenCol::VendorID, vendorId);
    g.setTextMatrix(row, GenCol::VendorName, cmbVendor->Text());
    g.setTextMatrix(row, GenCol::PriceEach, txtPriceEach->text());
    g.setTextMatrix(row, GenCol::PriceExt, lblPriceExt->text());
    g.setTextMatrix(row, GenCol::VendorPN, items_[size_t(i)].VendorPartNumber);
    g.setTextMatrix(row, GenCol::TotalCostEach, lblTotalCostEach->text());
    g.setTextMatrix(row, GenCol::TotalCostExt, lblTotalCostExt->text());
    g.AutoSize(0, g.Cols() - 1);
    // The whole row is coloured: with Qty Needed 12, an order of 10 is light yellow and 12 or more
    // is green.
    g.setCellBackColor(row, 0, row, g.Cols() - 1,
                       ToDouble(g.TextMatrix(row, GenCol::QtyNeeded)) <= qty ? Green : LightYellow);
    // Clearing empties txtRow, so a repeated Insert needs a row loaded first.
    ClearItemDetails();
    return true;
}

void frmSchedulePOGenerator::btnInsert_Click()
{
    Grid& g = *vsfgItems->grid();
    const int a = g.Row(), b = g.RowSel();
    // With a single row selected, it is updated from whatever Item Details now holds, with the
    // expiry check.
    if (a == b) {
        UpdateRow(true);
        return;
    }
    // For a range, each row is loaded and written back from its own cells without the expiry
    // check. Where PO Qty was 0, this fills it in from Qty Needed and adds it to the vendor
    // totals. A row that fails UpdateRow's checks shows its message and is left as it was.
    for (int r = std::min(a, b); r <= std::max(a, b); ++r) {
        LoadRow(r);
        UpdateRow(false);
    }
}

void frmSchedulePOGenerator::selectionChanged()
{
    const Grid& g = *vsfgItems->grid();
    // Sums Qty Needed from the lower to the upper end of the selection, inclusive, whichever way
    // it was dragged.
    txtQtyNeeded->setText(QString::number(QtyNeededSum(g, std::min(g.Row(), g.RowSel()), std::max(g.Row(), g.RowSel()))));
}

void frmSchedulePOGenerator::btnSplit_Click()
{
    Grid& g = *vsfgItems->grid();
    const int row = g.RowSel();
    if (row < 1)
        return;
    // Works on the selection's end row; the refusal message states the rule for the split
    // quantity.
    if (!SplitRequirementRow(g, row, txtSplitQty->text()))
        ok(QStringLiteral("Split Qty must be greater than 0 and less than Run Qty for selected Item."),
           QStringLiteral("Invalid Split Quantity"));
}

void frmSchedulePOGenerator::btnRemove_Click()
{
    Grid& g = *vsfgItems->grid();
    const int row = g.RowSel();
    if (row < 1 || row >= g.Rows())
        return;
    if (MsgBox(QStringLiteral("Are you sure you want to delete line item?"), MsgButtons::YesNo, MsgIcon::None,
               QStringLiteral("Delete Confirmation")) != MsgResult::Yes)
        return;
    // Removal shifts the rows below up, so the row number held in Item Details is dropped as well.
    g.RemoveItem(row);
    ClearItemDetails();
}

// Copies the whole requirement grid, headers and all rows, through the navigator's shared helper.
void frmSchedulePOGenerator::btnScheduleClipBoard_Click() { NavigatorForm::CopyWholeGrid(*vsfgItems->grid()); }

void frmSchedulePOGenerator::btnCreatePO_Click()
{
    Grid& g = *vsfgItems->grid();
    // Sorted before creating, so the row numbers in OrderedRows refer to the grid in its sorted
    // order.
    SortForCreate(g);
    // The PO date and due date pickers supply the dates written to the created orders.
    const CreateOutcome out = CreatePurchaseOrders(db(), g, dtPODate->Value(), dtPODueDate->Value());
    // The rows written are ordered: a second Create does not order them
    // again, and the vendor totals no longer count them.
    Grid& totals = *vsfgVendor->grid();
    for (int r : out.OrderedRows) {
        AddToVendorTotal(totals, g.TextMatrix(r, GenCol::VendorID), g.TextMatrix(r, GenCol::VendorName),
                         -ToDouble(g.TextMatrix(r, GenCol::POQty)), false);
        g.setTextMatrix(r, GenCol::POQty, QString());
    }
    LayoutVendorTotals(totals);
    ok(CreateCompleteText(out.Count), QStringLiteral("Complete"));
}

} // namespace oe

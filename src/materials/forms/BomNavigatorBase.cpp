/*
 * A raw-material navigator form. The search box picks a vendor, a category and part-name text;
 * Find lists the matching active materials in vsfgItems, and choosing a row fills the grid of
 * whichever tab is showing for that material. kind_ carries the per-use settings: the form width,
 * which sales needs to show and which movements the history lists. Row changes, tab switches and
 * double-clicks all go through RunAction, while shownRow_ and selectedItemID_ keep the last
 * material shown for the tabs and the report buttons. Each tab's clipboard button copies its grid
 * only above a per-button row count.
 */
#include "materials/forms/BomNavigatorBase.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "materials/MaterialGrids.h"
#include "materials/forms/frmBOMEntry.h"
#include "orders/forms/OrderEntryForm.h"
#include "purchasing/forms/frmPurchaseOrderEntry.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"
#include "runtime/forms/Named.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

using namespace materials;

namespace {

// Pairs a clipboard button's object name with its row threshold.
struct ClipButton {
    const char* name;
    int threshold;
};
// The clipboard buttons and the row counts they need more than.
constexpr ClipButton kClipButtons[] = {
    {"btnClipBoard", 0},      {"btnClipboardSO", 0},         {"btnClipBoardPO", 0},
    {"btnClipBoardUsage", 4}, {"btnClipBoardUsagePast", 1},  {"btnClipBoardReceiptHistory", 0},
    {"btnClipBoardBOMHistory", 0}, {"btnClipboardRelatedFabs", 0},
};

// Answers no ID when the box is blank or its text matches no list entry, so typed text alone never
// filters.
std::optional<qint64> chosen(const IdCombo* box)
{
    if (box->Text().isEmpty() || box->ListIndex() < 0)
        return std::nullopt;
    return box->SelectedID();
}

void noItemSelected()
{
    // The OK/Cancel answer is not read; either button just closes the message.
    MsgBox(QStringLiteral("No Item Selected"), MsgButtons::OKCancel, MsgIcon::None, QStringLiteral("Invalid Selection"));
}

} // namespace

int BomNavigatorBase::ClipThreshold(const QString& button)
{
    // A name missing from kClipButtons gets 0, so its grid copies whenever it has any row.
    for (const ClipButton& b : kClipButtons)
        if (button == QLatin1String(b.name))
            return b.threshold;
    return 0;
}

BomNavigatorBase::BomNavigatorBase(const Kind& kind, QWidget* parent) : NavigatorForm(parent), kind_(kind)
{
    setWindowTitle(QStringLiteral("Raw Material Navigator"));
    auto* top = new QVBoxLayout(this);
    // Wraps a member handler so that each button click runs it through RunAction.
    auto act = [this](void (BomNavigatorBase::*m)()) { return [this, m] { RunAction([this, m] { (this->*m)(); }); }; };

    auto* Frame1 = named(new QGroupBox(QStringLiteral("Search Criteria"), this), "Frame1");
    auto* c = search_ = new QGridLayout(Frame1);
    cmbVendor = named(new IdCombo(Frame1), "cmbVendor");
    cmbVendor->setTypeAhead(true);
    cmbCategory = named(new IdCombo(Frame1), "cmbCategory");
    cmbCategory->setTypeAhead(true);
    txtPartNumber = named(new TextBox(Frame1), "txtPartNumber");
    c->addWidget(new QLabel(QStringLiteral("Vendor"), Frame1), 0, 0);
    c->addWidget(cmbVendor, 0, 1);
    c->addWidget(new QLabel(QStringLiteral("Category"), Frame1), 1, 0);
    c->addWidget(cmbCategory, 1, 1);
    c->addWidget(new QLabel(QStringLiteral("Search Part Number"), Frame1), 2, 0);
    c->addWidget(txtPartNumber, 2, 1);
    btnFind = addButton("btnFind", QStringLiteral("Find"), act(&BomNavigatorBase::btnFind_Click));
    btnClear = addButton("btnClear", QStringLiteral("Clear"), act(&BomNavigatorBase::btnClear_Click));
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    btnPrintSODetailReportItem = addButton("btnPrintSODetailReportItem", QStringLiteral("Print All SO Items for Item"),
                                           act(&BomNavigatorBase::btnPrintSODetailReportItem_Click));
    btnPrintSODetailReportVendor = addButton("btnPrintSODetailReportVendor", QStringLiteral("Print All SO Items for Vendor"),
                                             act(&BomNavigatorBase::btnPrintSODetailReportVendor_Click));
    c->addWidget(btnFind, 0, 2);
    c->addWidget(btnClear, 1, 2);
    c->addWidget(btnExit, 2, 2);
    c->addWidget(btnPrintSODetailReportItem, 0, 3);
    c->addWidget(btnPrintSODetailReportVendor, 1, 3);
    c->setColumnStretch(1, 1);
    top->addWidget(Frame1);

    auto* Frame2 = named(new QGroupBox(QStringLiteral("Items"), this), "Frame2");
    auto* il = new QVBoxLayout(Frame2);
    vsfgItems = named(new GridView(Frame2), "vsfgItems");
    il->addWidget(vsfgItems, 1);
    top->addWidget(Frame2, 1);
    setMainGrid(vsfgItems);

    // A tab holds its grid (and the PO tab the delivery grid beside it)
    // above its clipboard button.
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    // parent is not used here; the tab lambda's layout places the button.
    auto clipButton = [this](const char* name, GridView* view, QWidget* parent) {
        const int threshold = ClipThreshold(QString::fromLatin1(name));
        Q_UNUSED(parent);
        return addButton(name, QStringLiteral("Clip Board"),
                         [this, view, threshold] { RunAction([this, view, threshold] { copyWhenMoreThan(view, threshold); }); });
    };
    // Builds one tab and returns its grid row and its button row, so callers can add a widget
    // beside the grid or before the button.
    auto tab = [&](const char* caption, GridView*& grid, const char* gridName, const char* clipName) {
        auto* w = new QWidget(SSTab1);
        auto* l = new QVBoxLayout(w);
        auto* row = new QHBoxLayout;
        grid = named(new GridView(w), gridName);
        row->addWidget(grid, 1);
        l->addLayout(row, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(clipButton(clipName, grid, w));
        l->addLayout(buttons);
        SSTab1->addTab(w, QString::fromLatin1(caption));
        return std::pair{row, buttons};
    };
    const auto so = tab("Sales Orders", vsfgSalesOrders, "vsfgSalesOrders", "btnClipboardSO");
    const auto po = tab(" Purchase Orders ", vsfgPurchaseOrders, "vsfgPurchaseOrders", "btnClipBoardPO");
    // TabPurchaseOrders must name the tab just added, so the tab calls must stay in the order the
    // Tab constants give.
    vsfgPOItem = named(new GridView(SSTab1->widget(TabPurchaseOrders)), "vsfgPOItem");
    vsfgPOItem->setMaximumWidth(TwipsToPixels(2000));
    po.first->addWidget(vsfgPOItem);
    tab("Future Usage", vsfgItemsUsage, "vsfgItemsUsage", "btnClipBoardUsage");
    tab("Past Usage", vsfgItemsUsagePast, "vsfgItemsUsagePast", "btnClipBoardUsagePast");
    tab("Receipt History", vsfgReceiptHistory, "vsfgReceiptHistory", "btnClipBoardReceiptHistory");
    tab("History", vsfgBOMHistory, "vsfgBOMHistory", "btnClipBoardBOMHistory");
    tab("Related Fabrics", vsfgRelatedFabrics, "vsfgRelatedFabrics", "btnClipboardRelatedFabs");
    // The order-age boxes and the selected quantity, beside the sales orders.
    QWidget* soTab = SSTab1->widget(TabSalesOrders);
    auto* weeks = new QGridLayout;
    for (int i = 0; i < 7; ++i) {
        txtWk[i] = named(new TextBox(soTab), QStringLiteral("txtWk%1").arg(i + 1));
        txtWk[i]->setMaximumWidth(70);
        // Seven boxes fill two rows of four label-and-box pairs: i = 5 goes to row 1 with its
        // label in column 2 and its box in column 3, and i = 6 to columns 4 and 5, which leaves
        // columns 6 and 7 of row 1 for the selected quantity.
        weeks->addWidget(new QLabel(i < 6 ? QStringLiteral("Week %1").arg(i + 1) : QStringLiteral("> 6"), soTab), i / 4,
                         2 * (i % 4));
        weeks->addWidget(txtWk[i], i / 4, 2 * (i % 4) + 1);
    }
    txtQty = named(new TextBox(soTab), "txtQty");
    txtQty->setMaximumWidth(90);
    weeks->addWidget(new QLabel(QStringLiteral("Selected Qty:"), soTab), 1, 6);
    weeks->addWidget(txtQty, 1, 7);
    // Inserted at 0 so the week boxes come before the stretch and the clip button stays at the
    // right.
    so.second->insertLayout(0, weeks);
    top->addWidget(SSTab1, 1);

    btnClipBoard = addButton("btnClipBoard", QStringLiteral("Clip Board"),
                             [this] { RunAction([this] { copyWhenMoreThan(vsfgItems, ClipThreshold("btnClipBoard")); }); });
    c->addWidget(btnClipBoard, 2, 3);

    // shownRow_ is handed over with the grid; UpdateItemGrid and Clear set it back to -1.
    onRowShown(vsfgItems, shownRow_, [this](int row) { RunAction([this, row] { vsfgItems_RowChange(row); }); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) { RunAction([this] { SSTab1_Click(); }); });
    connect(vsfgItems, &GridView::DblClick, this, [this] { RunAction([this] { vsfgItems_DblClick(); }); });
    const auto on = [this](GridView* view, auto signal, void (BomNavigatorBase::*m)()) {
        connect(view, signal, this, [this, m] { RunAction([this, m] { (this->*m)(); }); });
    };
    // SelChange comes from the inner grid, not from the view, so the quantity box follows the
    // selection.
    connect(vsfgSalesOrders->grid(), &Grid::SelChange, this,
            [this] { RunAction([this] { vsfgSalesOrders_SelChange(); }); });
    on(vsfgSalesOrders, &GridView::DblClick, &BomNavigatorBase::vsfgSalesOrders_DblClick);
    on(vsfgPurchaseOrders, &GridView::Click, &BomNavigatorBase::vsfgPurchaseOrders_Click);
    on(vsfgPurchaseOrders, &GridView::DblClick, &BomNavigatorBase::vsfgPurchaseOrders_DblClick);
    on(vsfgRelatedFabrics, &GridView::DblClick, &BomNavigatorBase::vsfgRelatedFabrics_DblClick);
    // The delivery grid shows only on the purchase orders tab; SSTab1_Click switches it.
    vsfgPOItem->setVisible(false);
}

void BomNavigatorBase::Form_Load()
{
    // Fills the vendor and category lists by name with their IDs as item data and empties the main
    // grids; the tabs stay empty until a row is shown.
    placeNavigator(kind_.widthTwips);
    WaitCursor wait;
    Db& d = db();
    cmbVendor->Clear();
    for (const Row& r : d.all(QStringLiteral("SELECT ID, Name FROM Vendor ORDER BY Name, ID")))
        cmbVendor->AddItem(r.value(1).toString(), r.value(0).toLongLong());
    cmbCategory->Clear();
    for (const Row& r : d.all(QStringLiteral("SELECT ID, Name FROM BOMItemCategory ORDER BY Name, ID")))
        cmbCategory->AddItem(r.value(1).toString(), r.value(0).toLongLong());
    for (GridView* g : {vsfgItems, vsfgSalesOrders, vsfgPurchaseOrders, vsfgBOMHistory})
        clearGrid(*g->grid());
}

MaterialFilter BomNavigatorBase::filter() const
{
    MaterialFilter f;
    f.vendorId = chosen(cmbVendor);
    f.categoryId = chosen(cmbCategory);
    // The part-name text is passed as typed, and an empty text is passed too.
    f.partName = txtPartNumber->text();
    return f;
}

void BomNavigatorBase::UpdateGrids()
{
    // Only the usage tabs are refilled here, because they follow the whole filter rather than one
    // row.
    UpdateItemGrid();
    if (SSTab1->currentIndex() == TabFutureUsage)
        fillFutureUsage();
    else if (SSTab1->currentIndex() == TabPastUsage)
        fillPastUsage();
}

void BomNavigatorBase::UpdateItemGrid()
{
    WaitCursor wait;
    FillMaterialListGrid(*vsfgItems->grid(), ListActiveMaterials(db(), filter()));
    // -1 makes the next row shown count as new; the order grids are emptied because they belonged
    // to a row of the old list.
    shownRow_ = -1;
    clearGrid(*vsfgSalesOrders->grid());
    clearGrid(*vsfgPurchaseOrders->grid());
}

void BomNavigatorBase::vsfgItems_RowChange(int newRow)
{
    const Grid& g = *vsfgItems->grid();
    // Row 0 is the header and rows past the end are ignored; in both cases shownRow_ and
    // selectedItemID_ keep their last values.
    if (newRow < 1 || newRow >= g.Rows())
        return;
    shownRow_ = newRow;
    // Kept as text for the item report button.
    selectedItemID_ = g.TextMatrix(newRow, ItemCol::ID);
    refreshTabForRow(SSTab1->currentIndex(), newRow);
}

// The grids of one raw material, for the data row given.
void BomNavigatorBase::refreshTabForRow(int tab, int row)
{
    const qint64 id = vsfgItems->grid()->TextMatrix(row, ItemCol::ID).toLongLong();
    // The usage tabs fall to default, since they are filled from the filter and not from one row.
    switch (tab) {
    case TabSalesOrders: UpdateSalesOrderGrid(id); break;
    case TabPurchaseOrders: UpdatePurchaseOrderGrid(id); break;
    case TabReceiptHistory: UpdatePurchaseOrderReceiptGrid(id); break;
    case TabHistory: UpdateBOMHistoryGrid(id); break;
    case TabRelatedFabrics: UpdateRelatedFabricsGrid(id); break;
    default: break;
    }
}

void BomNavigatorBase::UpdateSalesOrderGrid(qint64 itemID)
{
    // The week boxes are blanked first, so a fill that stops early shows none of the previous
    // material's figures.
    for (TextBox* box : txtWk)
        box->setText({});
    WaitCursor wait;
    // Needs are taken for the form's plant against today's date, then split into the age buckets
    // shown in the week boxes.
    const SalesOrderNeeds needs = OpenSalesOrderNeeds(db(), itemID, kind_.salesNeed, plant(), Clock::today());
    FillSalesOrderGrid(*vsfgSalesOrders->grid(), needs);
    for (int i = 0; i < kOrderAgeWeeks; ++i)
        txtWk[i]->setText(OrderAgeText(needs.byAge[size_t(i)]));
}

void BomNavigatorBase::UpdatePurchaseOrderGrid(qint64 itemID)
{
    WaitCursor wait;
    FillPurchaseLineGrid(*vsfgPurchaseOrders->grid(), OpenPurchaseLines(db(), itemID, plant()));
    // Empties the delivery grid, which still showed a line from the previous material's orders.
    vsfgPOItem->grid()->setRows(0);
}

void BomNavigatorBase::UpdatePurchaseOrderReceiptGrid(qint64 itemID)
{
    WaitCursor wait;
    FillReceiptGrid(*vsfgReceiptHistory->grid(), MaterialReceipts(db(), itemID, plant()));
}

void BomNavigatorBase::UpdateBOMHistoryGrid(qint64 itemID)
{
    WaitCursor wait;
    FillMovementGrid(*vsfgBOMHistory->grid(), MaterialMovements(db(), itemID, kind_.movements, plant()));
}

void BomNavigatorBase::UpdateRelatedFabricsGrid(qint64 itemID)
{
    WaitCursor wait;
    FillRelatedGrid(*vsfgRelatedFabrics->grid(), RelatedMaterials(db(), itemID));
}

void BomNavigatorBase::vsfgSalesOrders_SelChange()
{
    txtQty->setText(CStr(SelectedBomPcs(*vsfgSalesOrders->grid())));
}

void BomNavigatorBase::vsfgSalesOrders_DblClick()
{
    // A negative row ID is passed on as 0.
    frmOrderEntry::ShowOrder(db(), std::max<qint64>(0, CurrentRowID(*vsfgSalesOrders->grid(), SOCol::ID)));
}

void BomNavigatorBase::vsfgPurchaseOrders_Click()
{
    const Grid& g = *vsfgPurchaseOrders->grid();
    const int r = g.RowSel();
    std::vector<Row> rows;
    // Only a data row looks up deliveries by PO number and line; for any other row the empty list
    // clears the delivery grid.
    if (r > 0 && r < g.Rows())
        rows = PurchaseLineDeliveries(db(), g.TextMatrix(r, POCol::PO).toLongLong(), g.TextMatrix(r, POCol::Row).toLongLong());
    FillDeliveryGrid(*vsfgPOItem->grid(), rows);
}

void BomNavigatorBase::vsfgPurchaseOrders_DblClick()
{
    frmPurchaseOrderEntry::ShowPurchaseOrder(db(), std::max<qint64>(0, CurrentRowID(*vsfgPurchaseOrders->grid(), POCol::PO)));
}

void BomNavigatorBase::vsfgRelatedFabrics_DblClick()
{
    const Grid& g = *vsfgRelatedFabrics->grid();
    // With no data row the name is empty, and the search below runs with vendor and category
    // cleared and no part text.
    const QString name = g.Row() > 0 && g.Row() < g.Rows() ? g.TextMatrix(g.Row(), RelatedCol::BOMItem) : QString();
    cmbVendor->setListIndex(-1);
    cmbCategory->setListIndex(-1);
    txtPartNumber->setText(name);
    UpdateItemGrid();
}

void BomNavigatorBase::SSTab1_Click()
{
    const int tab = SSTab1->currentIndex();
    vsfgPOItem->setVisible(tab == TabPurchaseOrders);
    // Before the first Find and after Clear the list has no row at all.
    const Grid& g = *vsfgItems->grid();
    // A Rows() of 0 means nothing was listed, so there is nothing to refill.
    if (g.Rows() == 0)
        return;
    // The usage tabs refill from the filter, the other tabs except Related Fabrics refill for the
    // current data row, and Related Fabrics keeps its grid until the row changes.
    if (tab == TabFutureUsage)
        fillFutureUsage();
    else if (tab == TabPastUsage)
        fillPastUsage();
    else if (tab != TabRelatedFabrics && g.Row() >= 1 && g.Row() < g.Rows())
        refreshTabForRow(tab, g.Row());
}

void BomNavigatorBase::btnClear_Click()
{
    // The list and its order, history and usage grids are emptied; the filter controls are reset
    // below.
    for (GridView* g : {vsfgItems, vsfgSalesOrders, vsfgPurchaseOrders, vsfgReceiptHistory, vsfgItemsUsage, vsfgBOMHistory,
                        vsfgItemsUsagePast})
        clearGrid(*g->grid());
    shownRow_ = -1;
    cmbVendor->setListIndex(-1);
    cmbCategory->setListIndex(-1);
    txtPartNumber->setText({});
}

void BomNavigatorBase::CopyShownCells(Grid& g, int fromRow)
{
    QClipboard* clip = QGuiApplication::clipboard();
    clip->clear();
    // A header row cannot be current: the selection starts at the first
    // data row when the copy starts above it.
    const int first = std::max(fromRow, g.FixedRows());
    // With fromRow 0 and one fixed row, rows 1 to Rows()-1 across every column are selected; a
    // grid with header rows only is not selected and copies whatever VisibleText gives.
    if (first < g.Rows())
        g.Select(first, 0, g.Rows() - 1, g.Cols() - 1);
    clip->setText(g.VisibleText());
}

void BomNavigatorBase::copyWhenMoreThan(GridView* view, int rows)
{
    Grid& g = *view->grid();
    // The count includes header rows: Future Usage's 4 needs at least five rows, and Past Usage's
    // 1 needs at least two.
    if (g.Rows() > rows)
        CopyShownCells(g, 0);
}

void BomNavigatorBase::btnPrintSODetailReportItem_Click()
{
    // Empty until a data row has been shown in the item list.
    if (selectedItemID_.isEmpty()) {
        noItemSelected();
        return;
    }
    // The report takes an item ID and a vendor ID as text, with one of the two left empty.
    Actions::run(QStringLiteral("ShowBOMSODetailReport"), {selectedItemID_, QString()});
}

void BomNavigatorBase::btnPrintSODetailReportVendor_Click()
{
    // The vendor must be a listed entry; typed text alone counts as none.
    const std::optional<qint64> vendor = chosen(cmbVendor);
    if (!vendor) {
        noItemSelected();
        return;
    }
    Actions::run(QStringLiteral("ShowBOMSODetailReport"), {QString(), QString::number(*vendor)});
}

void BomNavigatorBase::vsfgItems_DblClick()
{
    const qint64 id = CurrentRowID(*vsfgItems->grid(), ItemCol::ID);
    // Opens the material only for a positive ID.
    if (id > 0)
        frmBOMEntry::ShowBOMItem(db(), id);
}

} // namespace oe

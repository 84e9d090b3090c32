/*
 * Builds a roll search screen. The fabric list, filter boxes and "Only Show Rolls with Qty" are
 * packed into a RollSearch, and LoadRollGrid fills the grid and returns the yards total shown at
 * the bottom. Print sends one label per selected row. A double-click opens the row's roll in the
 * entry screen, behind a permission check. Clip Board sets a flag that blocks Print until the grid
 * selection changes. MainMod::FabricRollNavigatorOpen is true from Form_Load until the destructor.
 */
#include "materials/forms/frmFabricRollNavigator.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "documents/Labels.h"
#include "materials/FabricRollSearch.h"
#include "materials/forms/frmFabricRollEntryEdit.h"
#include "runtime/Format.h"
#include "runtime/Money.h"
#include "runtime/WaitCursor.h"
#include "runtime/forms/Named.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

frmFabricRollNavigator::frmFabricRollNavigator(QWidget* parent) : NavigatorForm(parent)
{
    setWindowTitle(QStringLiteral("Fabric Roll Navigator"));
    auto* top = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    cmbItem = named(new IdCombo(this), "cmbItem");
    cmbItem->setTypeAhead(true);
    cmbItem->setMinimumWidth(220);
    txtPO = named(new TextBox(this), "txtPO");
    txtWarehouseLocation = named(new TextBox(this), "txtWarehouseLocation");
    txtSNSearch = named(new TextBox(this), "txtSNSearch");
    txtCheckOutLocation = named(new TextBox(this), "txtCheckOutLocation");
    txtTotalYards = named(new TextBox(this), "txtTotalYards");
    // Only UpdateRollGrid writes the yards total, so the box takes no typing.
    txtTotalYards->setEnabled(false);
    chkHasQty = named(new CheckBox(QStringLiteral("Only Show Rolls with Qty"), this), "chkHasQty");
    g->addWidget(new QLabel(QStringLiteral("Fabric"), this), 0, 0);
    g->addWidget(cmbItem, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("PO"), this), 0, 2);
    g->addWidget(txtPO, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Warehouse Location"), this), 0, 4);
    g->addWidget(txtWarehouseLocation, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("SN Search:"), this), 1, 0);
    g->addWidget(txtSNSearch, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Check Out Location"), this), 1, 2);
    g->addWidget(txtCheckOutLocation, 1, 3);
    g->addWidget(chkHasQty, 1, 5);
    btnSearch = addButton("btnSearch", QStringLiteral("Search"), [this] { RunAction([this] { btnFind_Click(); }); });
    btnClear = addButton("btnClear", QStringLiteral("Clear"), [this] { btnClear_Click(); });
    btnClipboard = addButton("btnClipboard", QStringLiteral("Clip Board"), [this] { btnClipboard_Click(); });
    btnPrint = addButton("btnPrint", QStringLiteral("Print"), [this] { RunAction([this] { btnPrint_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    g->addWidget(btnSearch, 0, 6);
    g->addWidget(btnClear, 1, 6);
    top->addLayout(g);
    vsfgItems = named(new GridView(this), "vsfgItems");
    top->addWidget(vsfgItems, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Total Yards"), this));
    bottom->addWidget(txtTotalYards);
    bottom->addStretch(1);
    for (QPushButton* b : {btnClipboard, btnPrint, btnExit})
        bottom->addWidget(b);
    top->addLayout(bottom);
    setMainGrid(vsfgItems);
    // Any selection change clears the flag Clip Board sets, so Print works again once the user
    // picks rows.
    connect(vsfgItems->grid(), &Grid::SelChange, this, [this] { wholeGridCopied_ = false; });
    connect(vsfgItems, &GridView::DblClick, this, [this] {
        // The row is read when the double-click arrives and is passed by value into the action.
        const int row = vsfgItems->grid()->Row();
        RunAction([this, row] { openRow(row); });
    });
}

frmFabricRollNavigator::~frmFabricRollNavigator() { MainMod::FabricRollNavigatorOpen = false; }

void frmFabricRollNavigator::Form_Load()
{
    MainMod::FabricRollNavigatorOpen = true;
    if (QMdiSubWindow* w = frame())
        w->resize(TwipsToPixels(15780), TwipsToPixels(5175));
    BindFabrics();
    clearGrid(*vsfgItems->grid());
}

void frmFabricRollNavigator::BindFabrics()
{
    WaitCursor wait;
    cmbItem->Clear();
    for (const IdName& f : ActiveFabrics(db()))
        cmbItem->AddItem(f.Name, f.ID);
}

void frmFabricRollNavigator::ClearFilters()
{
    // An index of -1 leaves no fabric chosen; "Only Show Rolls with Qty" is not touched here.
    cmbItem->setListIndex(-1);
    for (TextBox* t : {txtPO, txtWarehouseLocation, txtSNSearch, txtCheckOutLocation, txtTotalYards})
        t->setText(QString());
}

void frmFabricRollNavigator::UpdateRollGrid()
{
    WaitCursor wait;
    RollSearch f;
    f.onlyWithQty = chkHasQty->Value() != 0;
    // When the combo text is empty the fabric ID sent is 0, whatever SelectedID would return.
    f.fabricId = cmbItem->Text().isEmpty() ? 0 : cmbItem->SelectedID();
    f.po = txtPO->text();
    f.warehouse = txtWarehouseLocation->text();
    f.sn = txtSNSearch->text();
    f.checkOutLocation = txtCheckOutLocation->text();
    const double total = LoadRollGrid(db(), *vsfgItems->grid(), f);
    // Half-even rounding to two places: 10.125 shows as 10.12 and 10.375 as 10.38.
    txtTotalYards->setText(CStr(RoundHalfEven(total, 2)));
}

void frmFabricRollNavigator::LoadFabric(const QString& itemId)
{
    ClearFilters();
    const qint64 id = WholeVal(itemId);
    // A fabric missing from the list is looked up by ID in BOMItem, and a found name is added so
    // it can be selected.
    if (!cmbItem->SelectID(id)) {
        const QVariant name = db().scalar(QStringLiteral("SELECT Name FROM BOMItem WHERE ID = :id"), {{":id", id}});
        // No such row: the grid is emptied, the filters stay cleared and no search runs.
        if (name.isNull()) {
            clearGrid(*vsfgItems->grid());
            return;
        }
        cmbItem->AddItem(CStr(name), id);
        cmbItem->SelectID(id);
    }
    UpdateRollGrid();
}

void frmFabricRollNavigator::btnClear_Click()
{
    ClearFilters();
    clearGrid(*vsfgItems->grid());
}

void frmFabricRollNavigator::btnClipboard_Click()
{
    btnClipBoard_Click();
    // The flag is set only when the grid holds rows beyond its fixed header rows, so copying an
    // empty grid leaves Print usable.
    wholeGridCopied_ = vsfgItems->grid()->Rows() > vsfgItems->grid()->FixedRows();
}

void frmFabricRollNavigator::btnPrint_Click()
{
    if (wholeGridCopied_)
        return;
    const Grid& g = *vsfgItems->grid();
    // Row and RowSel come in either order, depending on which way the user dragged.
    const int r = g.Row(), s = g.RowSel();
    // Row 0 is treated as the header, so a current row outside 1..Rows()-1 prints nothing.
    if (r < 1 || r >= g.Rows())
        return;
    // Prints from the smaller to the larger of Row and RowSel, clamped to the data rows. For
    // example, Row 5 and RowSel 2 in a 10-row grid print rows 2, 3, 4 and 5, one label each, by
    // the SN column.
    for (int row = std::max(1, std::min(r, s)); row <= std::min(std::max(r, s), g.Rows() - 1); ++row) {
        WaitCursor wait;
        PrintRollLabel(db(), g.TextMatrix(row, RollCol::SN));
    }
}

void frmFabricRollNavigator::openRow(int row)
{
    const Grid& g = *vsfgItems->grid();
    // The same data-row bounds as Print apply.
    if (row < 1 || row >= g.Rows())
        return;
    // The roll screen writes rolls, so it asks the permission its menu item
    // asks.
    if (!CheckPermission(db(), QStringLiteral("Fabric Roll Entry/Edit"), Refusal::ViewScreen))
        return;
    // The row's SN column text is handed to the entry screen's LoadSN.
    FormRegistry::instance().load<frmFabricRollEntryEdit>()->LoadSN(g.TextMatrix(row, RollCol::SN));
}

} // namespace oe

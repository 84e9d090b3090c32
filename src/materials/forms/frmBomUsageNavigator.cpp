/*
 * Usage navigator: a criteria frame (vendor, category text, part number and a ship-date range) and
 * one grid. Find fills the grid with daily usage through FillDailyUsageGrid from filter(), today
 * and the two dates. Clear empties the grid and the text criteria. Clip Board copies the grid from
 * its last header row down. A double click opens the raw material's entry screen.
 */
#include "materials/forms/frmBomUsageNavigator.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "materials/MaterialGrids.h"
#include "materials/forms/frmBOMEntry.h"
#include "materials/forms/BomNavigatorBase.h"
#include "runtime/Clock.h"
#include "runtime/WaitCursor.h"
#include "runtime/forms/Named.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

using namespace materials;

frmBomUsageNavigator::frmBomUsageNavigator(QWidget* parent) : NavigatorForm(parent)
{
    setWindowTitle(QStringLiteral("Raw Material Usage Navigator"));
    auto* top = new QVBoxLayout(this);
    // Turns a member function into a slot that runs it inside RunAction, so every button handler
    // goes through the same wrapper.
    auto act = [this](void (frmBomUsageNavigator::*m)()) {
        return [this, m] { RunAction([this, m] { (this->*m)(); }); };
    };
    auto* criteria = named(new QGroupBox(QStringLiteral("Search Criteria"), this), "Frame1");
    auto* c = new QGridLayout(criteria);
    cmbVendor = named(new IdCombo(criteria), "cmbVendor");
    cmbVendor->setTypeAhead(true);
    txtCategory = named(new TextBox(criteria), "txtCategory");
    txtPartNumber = named(new TextBox(criteria), "txtPartNumber");
    dtStartDate = named(new DatePicker(criteria), "dtStartDate");
    dtEndDate = named(new DatePicker(criteria), "dtEndDate");
    c->addWidget(new QLabel(QStringLiteral("Vendor"), criteria), 0, 0);
    c->addWidget(cmbVendor, 0, 1, 1, 3);
    c->addWidget(new QLabel(QStringLiteral("Category"), criteria), 1, 0);
    c->addWidget(txtCategory, 1, 1, 1, 3);
    c->addWidget(new QLabel(QStringLiteral("Search Part No"), criteria), 2, 0);
    c->addWidget(txtPartNumber, 2, 1, 1, 3);
    c->addWidget(new QLabel(QStringLiteral("Req. Ship Date"), criteria), 3, 0);
    c->addWidget(dtStartDate, 3, 1);
    c->addWidget(new QLabel(QStringLiteral("to"), criteria), 3, 2);
    c->addWidget(dtEndDate, 3, 3);
    btnFind = addButton("btnFind", QStringLiteral("Find"), act(&frmBomUsageNavigator::UpdateItemGrid3));
    btnClear = addButton("btnClear", QStringLiteral("Clear"), act(&frmBomUsageNavigator::btnClear_Click));
    btnClipboard = addButton("btnClipboard", QStringLiteral("Clip Board"), act(&frmBomUsageNavigator::btnClipboard_Click));
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    // The four buttons stack in column 4, one beside each criteria row (rows 0–3).
    int row = 0;
    for (QPushButton* b : {btnFind, btnClear, btnClipboard, btnExit})
        c->addWidget(b, row++, 4);
    // Only the field columns stretch; the label columns and the "to" column keep their natural
    // width.
    c->setColumnStretch(1, 1);
    c->setColumnStretch(3, 1);
    top->addWidget(criteria);

    auto* items = named(new QGroupBox(QStringLiteral("Items"), this), "Frame2");
    vsfgItems = named(new GridView(items), "vsfgItems");
    (new QVBoxLayout(items))->addWidget(vsfgItems);
    top->addWidget(items, 1);
    setMainGrid(vsfgItems);
    connect(vsfgItems, &GridView::DblClick, this, [this] { RunAction([this] { vsfgItems_DblClick(); }); });
}

void frmBomUsageNavigator::Form_Load()
{
    placeNavigator(9000);
    WaitCursor wait;
    // The default range runs from today to 14 days later, so on the 1st it ends on the 15th.
    dtStartDate->setValue(Clock::today());
    dtEndDate->setValue(Clock::today().addDays(14));
    cmbVendor->Clear();
    for (const Row& r : db().all(QStringLiteral("SELECT ID, Name FROM Vendor ORDER BY Name, ID")))
        cmbVendor->AddItem(r.value(1).toString(), r.value(0).toLongLong());
    clearGrid(*vsfgItems->grid());
}

MaterialFilter frmBomUsageNavigator::filter() const
{
    MaterialFilter f;
    // With type-ahead, the text can be non-empty while no entry is selected (index -1); such text
    // gives no vendor filter rather than a wrong ID.
    if (!cmbVendor->Text().isEmpty() && cmbVendor->ListIndex() >= 0)
        f.vendorId = cmbVendor->SelectedID();
    // The category goes in as typed text, not as an ID.
    f.categoryText = txtCategory->text();
    f.partName = txtPartNumber->text();
    return f;
}

void frmBomUsageNavigator::UpdateItemGrid3()
{
    WaitCursor wait;
    FillDailyUsageGrid(db(), *vsfgItems->grid(), filter(), Clock::today(), dtStartDate->Value(), dtEndDate->Value());
}

void frmBomUsageNavigator::btnClear_Click()
{
    clearGrid(*vsfgItems->grid());
    // An index of -1 makes filter() drop the vendor; the date range is kept.
    cmbVendor->setListIndex(-1);
    txtPartNumber->setText({});
    txtCategory->setText({});
}

void frmBomUsageNavigator::btnClipboard_Click()
{
    Grid& g = *vsfgItems->grid();
    // An empty grid has nothing to copy.
    if (g.Rows() == 0)
        return;
    // Starts at row kUsageHeaderRows - 1, the last header row, so any header rows above it stay
    // out of the copy.
    BomNavigatorBase::CopyShownCells(g, kUsageHeaderRows - 1);
}

void frmBomUsageNavigator::vsfgItems_DblClick()
{
    // The ID is read from the DayCol::ID cell of the current row. Zero or less (no data row) opens
    // nothing, and a refusal from ShowBOMItem is ignored.
    const qint64 id = CurrentRowID(*vsfgItems->grid(), DayCol::ID);
    if (id > 0)
        frmBOMEntry::ShowBOMItem(db(), id);
}

} // namespace oe

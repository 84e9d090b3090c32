/*
 * Builds the customer search screen: a criteria box (name, group, three hold and activity checks),
 * a column of buttons and one result grid. Form_Load fills the group list and leaves the grid
 * empty, so nothing is listed until Find. Find runs UpdateItemGrid, which copies the controls into
 * CustomerNavigatorFilters and fills the grid from CustomerNavigatorSearchFeed. Clear stops that
 * fill and puts every filter back to its starting value. Opening a row loads its ID column into a
 * new customer entry screen.
 */
#include "customers/forms/frmCustomerNavigator.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "customers/CustomerGroups.h"
#include "customers/CustomerSearch.h"
#include "customers/forms/frmCustomerEntry.h"
#include "runtime/Format.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

frmCustomerNavigator::frmCustomerNavigator(QWidget* parent) : NavigatorForm(parent)
{
    setWindowTitle(QStringLiteral("Customer Navigator"));
    auto* top = new QVBoxLayout(this);
    auto* criteria = new QGroupBox(QStringLiteral("Search Criteria"), this);
    auto* g = new QGridLayout(criteria);
    txtName = new TextBox(criteria);
    txtName->setObjectName(QStringLiteral("txtName"));
    cmbCustomerGroupField = new ComboBox(criteria);
    cmbCustomerGroupField->setObjectName(QStringLiteral("cmbCustomerGroupField"));
    cmbCustomerGroupField->setMinimumWidth(200);
    chkShipHold = new CheckBox(QStringLiteral("Ship Hold"), criteria);
    chkShipHold->setObjectName(QStringLiteral("chkShipHold"));
    chkProductionHold = new CheckBox(QStringLiteral("Production Hold"), criteria);
    chkProductionHold->setObjectName(QStringLiteral("chkProductionHold"));
    chkActiveOnly = new CheckBox(QStringLiteral("Active Only "), criteria);
    chkActiveOnly->setObjectName(QStringLiteral("chkActiveOnly"));
    // Active Only starts checked, and ClearFilters checks it again, so a search lists only active
    // customers unless the box is cleared.
    chkActiveOnly->setValue(1);
    g->addWidget(new QLabel(QStringLiteral("Name:"), criteria), 0, 0);
    g->addWidget(txtName, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Group Field:"), criteria), 1, 0);
    g->addWidget(cmbCustomerGroupField, 1, 1);
    g->addWidget(chkShipHold, 0, 2);
    g->addWidget(chkProductionHold, 1, 2);
    g->addWidget(chkActiveOnly, 2, 2);
    // Find runs inside RunAction, as does opening a row; Clear, Clip Board and Exit call their
    // handlers directly.
    btnFind = addButton("btnFind", QStringLiteral("Find"), [this] { RunAction([this] { btnFind_Click(); }); });
    btnClear = addButton("btnClear", QStringLiteral("Clear"), [this] { btnClear_Click(); });
    btnClipBoard = addButton("btnClipBoard", QStringLiteral("Clip Board"), [this] { btnClipBoard_Click(); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {btnFind, btnClear, btnClipBoard, btnExit})
        buttons->addWidget(b);
    // The button column takes column 3 and spans all three criteria rows.
    g->addLayout(buttons, 0, 3, 3, 1);
    top->addWidget(criteria);

    auto* list = new QGroupBox(QStringLiteral("Customers"), this);
    auto* l = new QVBoxLayout(list);
    vsfgItems = new GridView(list);
    vsfgItems->setObjectName(QStringLiteral("vsfgItems"));
    l->addWidget(vsfgItems);
    top->addWidget(list, 1);
    setMainGrid(vsfgItems);

    // The customer opens in the customer entry screen, inactive ones too.
    onOpenRow(vsfgItems, NavigatorCol::ID, [](qint64 id) {
        RunAction([id] {
            auto* entry = FormRegistry::instance().load<frmCustomerEntry>();
            entry->LoadCustomer(QString::number(id));
        });
    });
}

void frmCustomerNavigator::Form_Load()
{
    placeNavigator(13410);
    WaitCursor wait;
    // Cleared first, so a second load does not add each group twice.
    cmbCustomerGroupField->Clear();
    for (const GroupListEntry& e : GroupList(db()))
        cmbCustomerGroupField->AddItem(e.Name);
    // The grid starts empty; no search runs until Find is pressed.
    clearGrid(*vsfgItems->grid());
}

void frmCustomerNavigator::UpdateItemGrid()
{
    WaitCursor wait;
    CustomerNavigatorFilters f;
    f.Name = txtName->text();
    // The group goes as the combo's text as it stands, not as a list index.
    f.Group = cmbCustomerGroupField->Text();
    // The check boxes hold integers; any non-zero value counts as checked.
    f.ShipHold = chkShipHold->Value() != 0;
    f.ProductionHold = chkProductionHold->Value() != 0;
    f.ActiveOnly = chkActiveOnly->Value() != 0;
    // The two highlight colours are read from MainMod's text constants; which rows take them is
    // the feed's choice.
    fill(vsfgItems, CustomerNavigatorSearchFeed(db(), f, VbColorFromText(MainMod::HighlightYellow),
                                                VbColorFromText(MainMod::HighlightRed)));
}

void frmCustomerNavigator::ClearFilters()
{
    // The fill is stopped before the grid is emptied, so rows of the earlier search are not added
    // after the clear.
    stopFill();
    clearGrid(*vsfgItems->grid());
    txtName->clear();
    // An index of -1 leaves no group chosen.
    cmbCustomerGroupField->setListIndex(-1);
    chkShipHold->setValue(0);
    chkProductionHold->setValue(0);
    // These are the same defaults the constructor sets: both holds off, Active Only on.
    chkActiveOnly->setValue(1);
}

} // namespace oe

/*
 * A lookup dialog: a quick-search text and an optional category fill the item grid through
 * FillItemLookupGrid, and LookupForm picks a row by its ID, size and color columns. Form_Load
 * fills the category combo, and LoadItem lets a caller seed the search text and run it. The pick
 * is handed back only when MainMod::ItemLookupFromOrder is set and the base form also agrees.
 */
#include "items/forms/frmItemLookup.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "items/ItemNavigator.h"
#include "items/StyleOptions.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QLabel>

namespace oe {

frmItemLookup::frmItemLookup(QWidget* parent) : LookupForm(parent)
{
    setWindowTitle(QStringLiteral("Item Lookup"));
    auto* l = new QGridLayout(this);
    txtSearch = new TextBox(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    cmbCategorySearch = new IdCombo(this);
    cmbCategorySearch->setObjectName(QStringLiteral("cmbCategorySearch"));
    cmbCategorySearch->setTypeAhead(true);
    l->addWidget(new QLabel(QStringLiteral("Quick Search"), this), 0, 0);
    l->addWidget(txtSearch, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Category"), this), 0, 2);
    l->addWidget(cmbCategorySearch, 0, 3);
    btnRefresh = addButton("btnRefresh", QStringLiteral("Refresh"), [this] { RunAction([this] { UpdateItemGrid(); }); });
    btnSelectItem = addButton("btnSelectItem", QStringLiteral("Select"), [this] { RunAction([this] { btnSelectItem_Click(); }); });
    // Cancel calls its handler directly, not through RunAction as the other buttons do.
    btnExit = addButton("btnExit", QStringLiteral("Cancel"), [this] { btnExit_Click(); });
    l->addWidget(btnRefresh, 0, 4);
    vsfgItems = new GridView(this);
    vsfgItems->setObjectName(QStringLiteral("vsfgItems"));
    l->addWidget(vsfgItems, 1, 0, 1, 5);
    l->setRowStretch(1, 1);
    l->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSelectItem);
    buttons->addWidget(btnExit);
    l->addLayout(buttons, 2, 0, 1, 5);
    // These columns of the picked row make up what the base form hands back.
    setPickGrid(vsfgItems, {LookupCol::ID, LookupCol::Size1ID, LookupCol::Size2ID, LookupCol::ColorID});
}

void frmItemLookup::Form_Load()
{
    // The dialog opens at the top-left of its frame.
    moveFrame(0, 0);
    WaitCursor wait;
    for (const IdName& c : CategoryList(db()))
        cmbCategorySearch->AddItem(c.Name, c.ID);
}

bool frmItemLookup::handsBack() const { return MainMod::ItemLookupFromOrder && LookupForm::handsBack(); }

void frmItemLookup::LoadItem(const QString& itemName)
{
    // An empty name leaves both the search text and the grid unchanged.
    if (itemName.isEmpty())
        return;
    txtSearch->setText(itemName);
    UpdateItemGrid();
}

void frmItemLookup::UpdateItemGrid()
{
    WaitCursor wait;
    // When no category is chosen, 0 is passed as the category.
    const qint64 category = cmbCategorySearch->ListIndex() >= 0 ? cmbCategorySearch->SelectedID() : 0;
    FillItemLookupGrid(db(), *vsfgItems->grid(), txtSearch->text(), category);
}

} // namespace oe

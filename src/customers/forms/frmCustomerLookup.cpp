/*
 * Looks up active customers by typed text and hands the chosen customer's ID back to the order
 * screen that opened it. Every non-empty change of the search box refills the grid. A pick returns
 * the ID column of the row.
 */
#include "customers/forms/frmCustomerLookup.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "customers/CustomerSearch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace oe {

frmCustomerLookup::frmCustomerLookup(QWidget* parent) : LookupForm(parent)
{
    setWindowTitle(QStringLiteral("Customer Lookup"));
    auto* top = new QGridLayout(this);
    txtSearch = new TextBox(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    top->addWidget(new QLabel(QStringLiteral("Search"), this), 0, 0);
    top->addWidget(txtSearch, 0, 1);
    vsfgCustomers = new GridView(this);
    vsfgCustomers->setObjectName(QStringLiteral("vsfgCustomers"));
    vsfgCustomers->setMinimumSize(900, 400);
    top->addWidget(vsfgCustomers, 1, 0, 1, 2);
    btnSelectItem = addButton("btnSelectItem", QStringLiteral("Select"), [this] { btnSelectItem_Click(); });
    btnExit = addButton("btnExit", QStringLiteral("Cancel"), [this] { btnExit_Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSelectItem);
    buttons->addWidget(btnExit);
    top->addLayout(buttons, 2, 0, 1, 2);
    // The ID column is the key a pick returns, so the hand-back receives it as keys[0].
    setPickGrid(vsfgCustomers, {LookupCol::ID});

    // Emptying the box does not search, so the grid keeps the last result.
    connect(txtSearch, &TextBox::Change, this, [this] {
        if (!txtSearch->text().isEmpty())
            RunAction([this] { UpdateCustomerGrid(); });
    });
}

// The first fill runs with the box still empty.
void frmCustomerLookup::Form_Load() { UpdateCustomerGrid(); }

void frmCustomerLookup::UpdateCustomerGrid()
{
    FillCustomerLookupGrid(db(), *vsfgCustomers->grid(), txtSearch->text());
}

void frmCustomerLookup::LoadCustomer(const QString& customerName)
{
    if (customerName.isEmpty())
        return;
    // The search runs also when the box holds the name already.
    if (txtSearch->text() == customerName)
        UpdateCustomerGrid();
    else
        txtSearch->setText(customerName);
}

// The static flag set by OpenFromOrder decides whether a pick is handed back.
bool frmCustomerLookup::handsBack() const { return MainMod::CustomerLookupFromOrder; }

// The order screen's customer lookup button calls this with the order screen, the text of its cmbCustomer and
// its SelectCustomerID.
frmCustomerLookup* frmCustomerLookup::OpenFromOrder(QWidget* orderForm, const QString& customerText,
                                                    std::function<void(const QString&)> selectCustomerID)
{
    // The flag is set before the form loads, so handsBack already sees it.
    MainMod::CustomerLookupFromOrder = true;
    auto* f = FormRegistry::instance().load<frmCustomerLookup>();
    if (!customerText.isEmpty())
        f->LoadCustomer(customerText);
    // value(0) yields an empty string when no key comes back, and an empty callback is skipped.
    f->setHandBack(orderForm, [select = std::move(selectCustomerID)](const QStringList& keys) {
        if (select)
            select(keys.value(0));
    });
    return f;
}

} // namespace oe

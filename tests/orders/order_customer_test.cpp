/*
 * Drives the order entry screen's customer choice through its widgets and checks what the header
 * takes from the customer, from the customer's group, from its freight billing, and from the
 * customer screens reached through it. Each test adds customers through the fixture and opens the
 * screen. It then picks a customer by typing its name into the customer combo and reads the
 * controls back by name, while shown messages go to a recorder that the tests count. The add-new
 * and lookup paths open a second registered form, act on it, then call settle so the result
 * reaches the order screen before the checks run.
 */
#include "OrderEntryFixture.h"
#include "customers/forms/frmCustomerEntry.h"
#include "customers/forms/frmCustomerLookup.h"
#include "orders/OrderCustomer.h"

#include <QLabel>
#include <QPlainTextEdit>

using namespace oe;
using namespace oe::test;

namespace {

// Helpers over OrderEntryTest. The terms, rep, location, plant and price level IDs used here come
// from that fixture.
class OrderCustomerTest : public OrderEntryTest {
protected:
    // A customer with every header default filled.
    qint64 fullCustomer()
    {
        // Fills every field the header copies, so the first test can check each one.
        // ShippingPercent 0.033 and DiscountPercent 0.1 are expected back as that same text.
        return addCustomer("Acme Furniture",
                           {{"Address1", "1 Main St"}, {"Address2", "Suite 2"}, {"City", "Dallas"}, {"State", "TX"},
                            {"Zip", "75001"}, {"Contact", "Ann"}, {"Phone1", "5551112222"}, {"Email", "a@acme.test"},
                            {"ShipTo", "Acme Warehouse"}, {"ShipAddress1", "9 Dock Rd"}, {"ShipCity", "Austin"},
                            {"ShipState", "TX"}, {"ShipZip", "73301"}, {"ShipContact", "Bob"}, {"Type", "Wholesale"},
                            {"Taxable", true}, {"TermsID", termNet30}, {"SalesRepID", repRita}, {"LocationID", locWest},
                            {"PickupDelivery", "Dock 4"}, {"Notes", "Call first"}, {"TaxID", "TX-99"},
                            {"ShippingPercent", 0.033}, {"ShippingSurcharge", 0}, {"DiscountPercent", 0.1},
                            {"FreightBilling", "Prepaid"}, {"PlantTicketDefault", "Blue tag"},
                            {"PlantIDDefault", plantNorth}, {"PriceLevelID", levelGold}});
    }
    // Selects by the name shown in the list. A failed ASSERT here returns only from this helper,
    // so the calling test goes on and fails at its later checks.
    void choose(const QString& name) { ASSERT_TRUE(in<IdCombo>("cmbCustomer")->setText(name)); }
};

} // namespace

// Choosing the full customer fills location, ship-to, bill-to, sales and freight fields from it,
// and PriceLevelAmount 1.15 comes from the gold level. The tax rate and the card fee stay the
// company's, and no message is shown.
TEST_F(OrderCustomerTest, ChoosingACustomerFillsTheHeaderWithItsDefaults)
{
    const qint64 id = fullCustomer();
    frmOrderEntry* f = openOrderEntry();
    ASSERT_NE(f, nullptr);
    choose("Acme Furniture");
    EXPECT_EQ(in<IdCombo>("cmbCustomer")->SelectedID(), id);
    EXPECT_EQ(in<IdCombo>("cmbLocationOE")->Text(), "West");
    EXPECT_EQ(in("txtShipTo")->text(), "Acme Warehouse");
    EXPECT_EQ(in<ComboBox>("cmbShipState")->Text(), "TX");
    EXPECT_EQ(in("txtBillTo")->text(), "Acme Furniture");
    EXPECT_EQ(in<ComboBox>("cmbBillState")->Text(), "TX");
    EXPECT_EQ(in("txtBillPhone1")->text(), "5551112222");
    EXPECT_EQ(in<ComboBox>("cmbSalesType")->Text(), "Wholesale");
    EXPECT_TRUE(in<CheckBox>("chkTaxable")->isChecked());
    EXPECT_EQ(in<IdCombo>("cmbTerms")->Text(), "Net 30");
    EXPECT_EQ(in<IdCombo>("cmbSalesRep")->Text(), "Rita Rep");
    EXPECT_EQ(in("txtPickupDelivery")->text(), "Dock 4");
    EXPECT_EQ(in<QPlainTextEdit>("txtCustomerNotes")->toPlainText(), "Call first");
    EXPECT_EQ(in("txtTaxID")->text(), "TX-99");
    EXPECT_EQ(in("txtShipPercent")->text(), "0.033");
    EXPECT_EQ(in("txtShipSurcharge")->text(), "0");
    EXPECT_EQ(in<MoneyBox>("txtDiscountPercent")->text(), "0.1");
    // Prepaid billing copies the bill-to address.
    EXPECT_EQ(in<ComboBox>("cmbFreightBilling")->Text(), "Prepaid");
    EXPECT_EQ(in("txtFBName")->text(), "Acme Furniture");
    EXPECT_EQ(in("txtFBAddress1")->text(), "1 Main St");
    EXPECT_EQ(in<ComboBox>("cmbFBState")->Text(), "TX");
    // The customer has no hold and the order has no ID yet, so the status is set to Approved.
    EXPECT_EQ(in<ComboBox>("cmbAppStatus")->Text(), "Approved");
    EXPECT_EQ(in<IdCombo>("cmbPlant")->Text(), "North");
    // Enabled because the customer has a default plant.
    EXPECT_TRUE(in("txtPlantTicket")->isEnabled());
    EXPECT_EQ(in("txtPlantTicket")->text(), "Blue tag");
    EXPECT_DOUBLE_EQ(f->PriceLevelAmount, 1.15);
    EXPECT_TRUE(in<QPushButton>("btnLookup")->isEnabled());
    // Not taken from the customer: the company's tax rate, no fees.
    EXPECT_EQ(in<MoneyBox>("txtTaxPercent")->text(), "0.07");
    EXPECT_EQ(in<MoneyBox>("txtCCFee")->text(), "0");
    EXPECT_TRUE(messages_->empty());
}

// A customer whose CustomerGroupField names an existing group takes that group's holds instead of
// its own, even when the group's holds clear them. A name that matches no group gives no holds at
// all. Production Hold outranks Ship Hold for the status, and with neither hold the status is
// Approved.
TEST_F(OrderCustomerTest, HoldsComeFromTheGroupWhenTheCustomerHasOne)
{
    db().insert("INSERT INTO CustomerGroupField (Name, ShipHold, ProductionHold) VALUES ('Open Group', 0, 0)");
    db().insert("INSERT INTO CustomerGroupField (Name, ShipHold, ProductionHold) VALUES ('Held Group', 1, 1)");
    struct Case {
        const char* name;
        QVariant group, ownShip, ownProduction;
        bool ship, production;
        const char* appStatus;
    } cases[] = {
        {"own ship hold", QVariant(), 1, 0, true, false, "Ship Hold"},
        {"own both", QVariant(), 1, 1, true, true, "Production Hold"},
        {"none", QVariant(), QVariant(), QVariant(), false, false, "Approved"},
        {"group clears own", "Open Group", 1, 1, false, false, "Approved"},
        {"group holds", "Held Group", 0, 0, true, true, "Production Hold"},
        {"missing group", "No Such Group", 1, 1, false, false, "Approved"},
    };
    for (const Case& c : cases)
        addCustomer(c.name, {{"CustomerGroupField", c.group}, {"ShipHold", c.ownShip},
                             {"ProductionHold", c.ownProduction}});
    openOrderEntry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose(c.name);
        EXPECT_EQ(in<CheckBox>("chkShipHold")->isChecked(), c.ship);
        EXPECT_EQ(in<CheckBox>("chkProductionHold")->isChecked(), c.production);
        EXPECT_EQ(in<ComboBox>("cmbAppStatus")->Text(), c.appStatus);
    }
    // On an order with an ID the status stays "Pending"; Get Status applies the holds.
    in<QLabel>("lblID")->setText("42");
    choose("own ship hold");
    EXPECT_EQ(in<ComboBox>("cmbAppStatus")->Text(), "Pending");
    click(in<QPushButton>("btnGetAppStatus"));
    EXPECT_EQ(in<ComboBox>("cmbAppStatus")->Text(), "Ship Hold");
}

// Switching customers on an order with an ID keeps the ID and the lines. It clears the order
// number, source and payment, resets both dates to the same day, sets the status to Pending, and
// unselects rep, terms and sales type.
TEST_F(OrderCustomerTest, AnotherCustomerOnAnOpenedOrderResetsTheHeaderButKeepsTheOrder)
{
    fullCustomer();
    // SalesRepID 0 matches no rep, so the rep list ends unselected.
    addCustomer("Bare Customer", {{"SalesRepID", 0}});
    frmOrderEntry* f = openOrderEntry();
    choose("Acme Furniture");
    in<QLabel>("lblID")->setText("77");
    f->items().setRows(2);
    // A line extension of 300 set straight into the grid. The subtotal check later shows it
    // survived the switch.
    f->items().setTextMatrix(1, OrderLineCol::PriceExt, "300");
    in("txtOrderNumber")->setText("PO-1");
    // A date different from the reset value, to show that the switch overwrites it.
    in<DatePicker>("dtOrderDate")->setValue(QDate(2026, 1, 2));
    in("txtOrderSource")->setText("EDI");
    in<MoneyBox>("txtPayment")->setText("50");
    choose("Bare Customer");
    EXPECT_EQ(in<QLabel>("lblID")->text(), "77");
    EXPECT_EQ(f->items().Rows(), 2);
    EXPECT_EQ(in("txtOrderNumber")->text(), "");
    EXPECT_EQ(in<DatePicker>("dtOrderDate")->Value(), QDate(2026, 3, 10));
    EXPECT_EQ(in<DatePicker>("dtReqDeliveryDate")->Value(), QDate(2026, 3, 10));
    EXPECT_EQ(in("txtOrderSource")->text(), "");
    EXPECT_EQ(in<MoneyBox>("txtPayment")->text(), "");
    EXPECT_EQ(in<ComboBox>("cmbAppStatus")->Text(), "Pending");
    EXPECT_EQ(in<IdCombo>("cmbSalesRep")->ListIndex(), -1);
    EXPECT_EQ(in<IdCombo>("cmbTerms")->ListIndex(), -1);
    EXPECT_EQ(in<ComboBox>("cmbSalesType")->ListIndex(), -1);
    // Disabled for this customer, whereas the full customer left it enabled.
    EXPECT_FALSE(in<QPushButton>("btnLookup")->isEnabled());
    // The default location; no freight billing for a customer without one;
    // the lines keep their prices.
    EXPECT_EQ(in<IdCombo>("cmbLocationOE")->Text(), "Main");
    EXPECT_EQ(in<ComboBox>("cmbFreightBilling")->ListIndex(), -1);
    EXPECT_EQ(in<MoneyBox>("lblSubTotal")->text(), "300");
    // Null freight terms read as 0; no price level gives 0.
    EXPECT_EQ(in("txtShipPercent")->text(), "0");
    EXPECT_EQ(in<MoneyBox>("txtDiscountPercent")->text(), "0");
    EXPECT_DOUBLE_EQ(f->PriceLevelAmount, 0);
}

// Credit hold shows exactly one message, titled Credit Hold, and the choice still goes on to apply
// the customer's terms.
TEST_F(OrderCustomerTest, CreditHoldWarnsAndTheChoiceGoesOn)
{
    addCustomer("Slow Payer", {{"CreditHold", true}, {"TermsID", termCod}});
    openOrderEntry();
    choose("Slow Payer");
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "This Customer is on Credit Hold.");
    EXPECT_EQ(messages_->last().title, "Credit Hold");
    EXPECT_EQ(in<IdCombo>("cmbTerms")->Text(), "COD");
}

TEST_F(OrderCustomerTest, FreightBillingCopiesTheBillToOrTheThirdParty)
{
    // Shipper bills a third party and has its own FB3 address. Empty Third has the same billing
    // but no FB3 fields.
    addCustomer("Shipper", {{"FreightBilling", "3rd Party"}, {"Address1", "1 Bill Rd"}, {"State", "GA"},
                            {"FB3Name", "Freight Co"}, {"FB3Address1", "5 Haul Way"}, {"FB3State", "NC"},
                            {"FB3Zip", "27000"}});
    addCustomer("Empty Third", {{"FreightBilling", "3rd Party"}, {"Address1", "2 Bill Rd"}, {"State", "GA"}});
    openOrderEntry();
    choose("Shipper");
    EXPECT_EQ(in("txtFBName")->text(), "Freight Co");
    EXPECT_EQ(in<ComboBox>("cmbFBState")->Text(), "NC");
    auto* billing = in<ComboBox>("cmbFreightBilling");
    // Changing only the billing combo redoes the copy: Prepaid takes the bill-to fields, and 3rd
    // Party brings the FB3 fields back.
    billing->setText("Prepaid");
    EXPECT_EQ(in("txtFBName")->text(), "Shipper");
    EXPECT_EQ(in("txtFBAddress1")->text(), "1 Bill Rd");
    EXPECT_EQ(in<ComboBox>("cmbFBState")->Text(), "GA");
    billing->setText("3rd Party");
    EXPECT_EQ(in("txtFBAddress1")->text(), "5 Haul Way");
    EXPECT_EQ(in("txtFBZip")->text(), "27000");
    // With no third-party fields stored, the block ends up empty with no state selected.
    choose("Empty Third");
    EXPECT_EQ(in("txtFBName")->text(), "");
    EXPECT_EQ(in<ComboBox>("cmbFBState")->ListIndex(), -1);
}

// With Customer Entry allowed, the customer list starts with the add-new entry under NewEntryID
// and then shows only the active customer. The customers with Inactive set to true and to null are
// both left out. The plant list starts with a blank entry of ID 0, and each state list holds three
// states, GA first and TX last.
TEST_F(OrderCustomerTest, ListsOfferActiveEntriesAndTheAddNewEntryToThoseAllowed)
{
    addCustomer("Active One");
    addCustomer("Inactive", {{"Inactive", true}});
    addCustomer("Null Inactive", {{"Inactive", QVariant()}});
    // The rights passed to the screen. Customer Entry is the one that brings the add-new entry.
    openOrderEntry({"Order Entry", "Customer Entry"});
    auto* customers = in<IdCombo>("cmbCustomer");
    ASSERT_EQ(customers->ListCount(), 2);
    EXPECT_EQ(customers->List(0), "(Add New Customer)");
    EXPECT_EQ(customers->ItemID(0), frmOrderEntry::NewEntryID);
    EXPECT_EQ(customers->List(1), "Active One");
    EXPECT_FALSE(in<QPushButton>("btnAddItem")->isEnabled());
    auto* reps = in<IdCombo>("cmbSalesRep");
    ASSERT_EQ(reps->ListCount(), 1);
    EXPECT_EQ(reps->List(0), "Rita Rep");
    auto* plants = in<IdCombo>("cmbPlant");
    ASSERT_EQ(plants->ListCount(), 3);
    EXPECT_EQ(plants->List(0), "");
    EXPECT_EQ(plants->ItemID(0), 0);
    EXPECT_EQ(plants->List(1), "East");
    for (const char* list : {"cmbBillState", "cmbShipState", "cmbFBState"}) {
        auto* states = in<ComboBox>(list);
        ASSERT_EQ(states->ListCount(), 3);
        EXPECT_EQ(states->List(0), "GA");
        EXPECT_EQ(states->List(2), "TX");
    }
}

// Picking the add-new entry opens the customer screen, sets the from-order flag and clears the
// header. Saving there closes that screen, clears the flag, and selects the new customer along
// with its location.
TEST_F(OrderCustomerTest, AddNewCustomerOpensTheCustomerScreenWhoseSaveSelectsTheNewCustomer)
{
    addCustomer("Acme", {{"Phone1", "5550000000"}});
    frmOrderEntry* f = openOrderEntry({"Order Entry", "Customer Entry"});
    choose("Acme");
    // Index 0 is the add-new entry. A customer is chosen first so the test can show the bill-to
    // being cleared.
    in<IdCombo>("cmbCustomer")->setListIndex(0);
    EXPECT_TRUE(MainMod::CustomerEntryFromOrder);
    auto* entry = FormRegistry::instance().find<frmCustomerEntry>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(in<IdCombo>("cmbCustomer")->Text(), "(Add New Customer)");
    EXPECT_EQ(in("txtBillTo")->text(), "");
    // Saved there: the order lists and takes the new customer.
    control<TextBox>(entry, "txtName")->setText("Zed Interiors");
    control<IdCombo>(entry, "cmbTerms")->SelectID(termNet30);
    control<IdCombo>(entry, "cmbLocation")->SelectID(locWest);
    control<ComboBox>(entry, "cmbType")->setText("Retail");
    // Calls the save handler directly. settle lets the closing and the reselection on the order
    // screen run before the checks.
    entry->btnSave_Click();
    settle();
    EXPECT_EQ(FormRegistry::instance().find<frmCustomerEntry>(), nullptr);
    EXPECT_FALSE(MainMod::CustomerEntryFromOrder);
    EXPECT_EQ(f->cmbCustomer->Text(), "Zed Interiors");
    EXPECT_EQ(in("txtBillTo")->text(), "Zed Interiors");
    EXPECT_EQ(in<IdCombo>("cmbLocationOE")->Text(), "West");
}

// The lookup sets its from-order flag and disables the order screen. Exit enables the screen again
// with nothing chosen, while selecting a found row enables it and chooses that customer, bill city
// included.
TEST_F(OrderCustomerTest, TheLookupDisablesTheScreenAndItsPickSelectsTheCustomer)
{
    const qint64 id = addCustomer("Acme Furniture", {{"City", "Dallas"}});
    frmOrderEntry* f = openOrderEntry();
    click(in<QPushButton>("btnCustomerLookup"));
    EXPECT_TRUE(MainMod::CustomerLookupFromOrder);
    auto* lookup = FormRegistry::instance().find<frmCustomerLookup>();
    ASSERT_NE(lookup, nullptr);
    EXPECT_FALSE(f->isEnabled());
    // Cancel enables the screen again and selects nothing.
    lookup->btnExit_Click();
    settle();
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(f->cmbCustomer->ListIndex(), -1);
    click(in<QPushButton>("btnCustomerLookup"));
    lookup = FormRegistry::instance().find<frmCustomerLookup>();
    ASSERT_NE(lookup, nullptr);
    control<TextBox>(lookup, "txtSearch")->setText("Acme");
    GridView* grid = control<GridView>(lookup, "vsfgCustomers");
    // Row 1 is the one picked, so the grid needs at least two rows.
    ASSERT_GE(grid->grid()->Rows(), 2);
    grid->grid()->setRow(1);
    lookup->btnSelectItem_Click();
    settle();
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(f->cmbCustomer->SelectedID(), id);
    EXPECT_EQ(in("txtBillCity")->text(), "Dallas");
}

// An empty string, or an ID with no listed customer, leaves both the choice and the typed order
// number untouched. A listed ID selects that customer.
TEST_F(OrderCustomerTest, SelectCustomerIDTakesOnlyAListedCustomer)
{
    const qint64 id = addCustomer("Acme");
    frmOrderEntry* f = openOrderEntry();
    in("txtOrderNumber")->setText("PO-9");
    f->SelectCustomerID("");
    f->SelectCustomerID("99999");
    EXPECT_EQ(f->cmbCustomer->ListIndex(), -1);
    EXPECT_EQ(in("txtOrderNumber")->text(), "PO-9");
    f->SelectCustomerID(QString::number(id));
    EXPECT_EQ(f->cmbCustomer->Text(), "Acme");
}

// The delivery date follows the ship date even when it was set later than it. The plant note is
// enabled only while a real plant is chosen. A reused order number warns once.
TEST_F(OrderCustomerTest, SmallHeaderHandlers)
{
    frmOrderEntry* f = openOrderEntry();
    // The requested delivery date follows every change of the ship date.
    in<DatePicker>("dtReqDeliveryDate")->setValue(QDate(2026, 5, 1));
    in<DatePicker>("dtReqShipDate")->setValue(QDate(2026, 4, 1));
    EXPECT_EQ(in<DatePicker>("dtReqDeliveryDate")->Value(), QDate(2026, 4, 1));
    // The plant note is open only while a plant is chosen.
    EXPECT_FALSE(in("txtPlantTicket")->isEnabled());
    in<IdCombo>("cmbPlant")->SelectID(plantNorth);
    EXPECT_TRUE(in("txtPlantTicket")->isEnabled());
    // Index 0 is the blank plant of ID 0, which counts as no plant.
    in<IdCombo>("cmbPlant")->setListIndex(0);
    EXPECT_FALSE(in("txtPlantTicket")->isEnabled());
    // An order number already used warns, whatever quotes it holds.
    db().insert("INSERT INTO Orders (OrderNumber) VALUES ('O''Brien-7')");
    in("txtOrderNumber")->setText("O'Brien-7");
    f->txtOrderNumber_LostFocus();
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "A previous order with this order number exists.");
    EXPECT_EQ(messages_->last().title, "Order Number Exists");
    // Neither an empty number nor an unused one adds a message, so the count stays at the one
    // warning.
    in("txtOrderNumber")->setText("");
    f->txtOrderNumber_LostFocus();
    in("txtOrderNumber")->setText("New-1");
    f->txtOrderNumber_LostFocus();
    EXPECT_EQ(messages_->messages().size(), 1u);
}

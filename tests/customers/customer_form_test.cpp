#include "app/MainMod.h"
#include "app/forms/MainWindow.h"
#include "app/forms/frmAdminMenu.h"
#include "customers/Customers.h"
#include "customers/forms/frmCustomerEntry.h"
#include "customers/forms/frmTermsEntry.h"
#include "runtime/Clock.h"
#include "runtime/forms/Form.h"
#include "report/ReportSupport.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>

using namespace oe;
using namespace oe::test;

namespace {

class CustomerFormTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        main_->setSignedIn(true);
        // Focus moves as for a user only in the active window.
        main_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main_));
        Db& d = db();
        termId = d.insert("INSERT INTO Term (Name) VALUES ('Net 30')");
        d.insert("INSERT INTO Term (Name) VALUES ('COD')");
        for (const char* s : {"GA", "NC", "TX"})
            d.insert("INSERT INTO State (State) VALUES (:s)", {{":s", QString(s)}});
        plantId = d.insert("INSERT INTO Plants (Name) VALUES ('North')");
        levelId = d.insert("INSERT INTO PriceLevel (Name) VALUES ('Gold')");
        formatId = d.insert("INSERT INTO ShipLabelFormat (Name) VALUES ('Big Label')");
        d.insert("INSERT INTO ShipMethod (Name) VALUES ('Truck')");
        d.insert("INSERT INTO CustomerGroupField (Name, ShipHold, ProductionHold) VALUES ('Big Box', 1, 0)");
        repId = d.insert("INSERT INTO \"User\" (Name, Type, SalesRep) VALUES ('Rita Rep', 'User', 1)");
    }
    // Opened as users open it: Administrative, then the panel's button.
    template <class F> F* open(const char* button)
    {
        main_->menuBar()->findChild<QAction*>("Administrative")->trigger();
        auto* panel = FormRegistry::instance().find<frmAdminMenu>();
        click(control<QPushButton>(panel, button));
        return FormRegistry::instance().find<F>();
    }
    frmCustomerEntry* openCustomers() { return open<frmCustomerEntry>("Command1"); }
    template <class C = TextBox> C* in(QWidget* f, const char* name) { return control<C>(f, name); }
    QVariant column(qint64 id, const QString& c)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Customer WHERE ID = :id").arg(c), {{":id", id}});
    }
    qint64 addCustomer(const QString& name, const QString& extraColumns = {}, const QString& extraValues = {})
    {
        return db().insert(QStringLiteral("INSERT INTO Customer (Name, Type, TermsID, LocationID%1) "
                                          "VALUES (:n, 'Retail', :t, 10%2)")
                               .arg(extraColumns, extraValues),
                           {{":n", name}, {":t", termId}});
    }
    qint64 termId = 0, plantId = 0, levelId = 0, formatId = 0, repId = 0;
};

} // namespace

TEST_F(CustomerFormTest, OneFullCustomerFromOpeningToSave)
{
    signInAs("User", {"Customer Entry"});
    Clock::set(QDateTime(QDate(2025, 5, 6), QTime(10, 0)));
    frmCustomerEntry* f = openCustomers();
    ASSERT_NE(f, nullptr);
    // As opened.
    EXPECT_EQ(in<ComboBox>(f, "cmbFreightBilling")->Text(), "Collect");
    EXPECT_FALSE(in<ComboBox>(f, "cmbShipZone")->isEnabled());
    EXPECT_FALSE(in<MoneyBox>(f, "txtSurchargePercent")->text().isEmpty());
    EXPECT_EQ(in<MoneyBox>(f, "txtSurchargePercent")->value(), 0.0);
    EXPECT_EQ(in<QLabel>(f, "lblID")->text(), "");
    EXPECT_EQ(in<ComboBox>(f, "cmbState")->ListCount(), 3);
    EXPECT_EQ(in<ComboBox>(f, "cmbPlant")->ListCount(), 2);  // the empty entry first

    typeInto(in(f, "txtName"), "Acme Furniture ");
    typeInto(in(f, "txtAddress1"), "12 Main St");
    typeInto(in(f, "txtCity"), "Atlanta");
    in<ComboBox>(f, "cmbState")->setText("GA");
    typeInto(in(f, "txtZip"), "30301");
    typeInto(in(f, "txtContact"), "Pat");
    typeInto(in(f, "txtPhone1"), "404-555-0100");
    typeInto(in(f, "txtEmail"), "buy@acme.test");
    in<CheckBox>(f, "chkSameShip")->click();
    EXPECT_EQ(in(f, "txtShipTo")->text(), "Acme Furniture ");
    EXPECT_EQ(in<ComboBox>(f, "cmbShipState")->Text(), "GA");
    typeInto(in(f, "txtTaxID"), "58-1234567");
    in<IdCombo>(f, "cmbTerms")->SelectID(termId);
    in<IdCombo>(f, "cmbSalesRep")->SelectID(repId);
    in<ComboBox>(f, "cmbType")->setText("Wholesale");
    in<IdCombo>(f, "cmbLocation")->SelectID(10);
    in<ComboBox>(f, "cmbShipMethod")->setText("Truck");
    in<ComboBox>(f, "cmbFreightBilling")->setText("Prepaid");
    EXPECT_TRUE(in<ComboBox>(f, "cmbShipZone")->isEnabled());
    in<ComboBox>(f, "cmbShipZone")->setText("Netco Zone 2");
    in<ComboBox>(f, "cmbShipOption")->setText("TL");
    in<IdCombo>(f, "cmbPriceLevel")->SelectID(levelId);
    in<IdCombo>(f, "cmbPlant")->SelectID(plantId);
    in<IdCombo>(f, "cmbShipLabelFormat")->SelectID(formatId);
    typeInto(in(f, "txtFirstSale"), "3/4/2024");
    typeInto(in<MoneyBox>(f, "txtShippingPercent"), "5.00%");
    typeInto(in<MoneyBox>(f, "txtShippingSurcharge"), "$12.50");
    typeInto(in<MoneyBox>(f, "txtDiscountPercent"), "2.00%");
    typeInto(in<MoneyBox>(f, "txtSurchargePercent"), "6.0000%");
    typeInto(in(f, "txtEDIPartnerGroup"), "ACME");
    in(f, "txtName")->setFocus();  // leaves the last money box
    in<QPlainTextEdit>(f, "txtNotes")->setPlainText("line 1\nline 2");
    for (const char* box : {"chkTaxable", "chkShipHold", "chkFMG", "chkDontPrintProp65"})
        in<CheckBox>(f, box)->click();
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_TRUE(messages_->empty()) << (messages_->empty() ? "" : messages_->last().text.toStdString());

    const qint64 id = db().scalar("SELECT ID FROM Customer").toLongLong();
    ASSERT_GT(id, 0);
    const std::pair<const char*, QVariant> expected[] = {
        {"Name", "Acme Furniture"},   {"Address1", "12 Main St"},  {"City", "Atlanta"},
        {"State", "GA"},              {"ShipTo", "Acme Furniture"}, {"ShipState", "GA"},
        {"ShipZip", "30301"},         {"Phone1", "404-555-0100"},  {"TaxID", "58-1234567"},
        {"TermsID", termId},          {"SalesRepID", repId},       {"Type", "Wholesale"},
        {"LocationID", 10},           {"ShipMethod", "Truck"},     {"FreightBilling", "Prepaid"},
        {"ShipZone", "Netco Zone 2"}, {"ShipOption", "TL"},        {"PriceLevelID", levelId},
        {"PlantIDDefault", plantId},  {"ShipLabelFormatID", formatId}, {"Notes", "line 1\nline 2"},
        {"EDIPartnerGroup", "ACME"},  {"Taxable", true},           {"ShipHold", true},
        {"FMG", true},                {"NoProp65Label", true},     {"Inactive", false},
        {"CITID", ""},                {"CustomerGroupField", ""},  {"EnteredBy", MainMod::CurrentUserName},
        {"ShipHoldNote", "Prev. Status: FALSE"},
    };
    for (const auto& [c, v] : expected)
        EXPECT_EQ(column(id, c).toString(), v.toString()) << c;
    EXPECT_DOUBLE_EQ(column(id, "ShippingPercent").toDouble(), 0.05);
    EXPECT_DOUBLE_EQ(column(id, "ShippingSurcharge").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(column(id, "DiscountPercent").toDouble(), 0.02);
    EXPECT_DOUBLE_EQ(column(id, "SurchargePercent").toDouble(), 0.06);
    EXPECT_EQ(toDate(column(id, "DateOfFirstSale")), QDate(2024, 3, 4));
    EXPECT_TRUE(column(id, "ProdHoldDate").isNull());

    // The screen is ready for the next customer, with a 6 % tariff.
    EXPECT_EQ(in<QLabel>(f, "lblID")->text(), "");
    EXPECT_EQ(in(f, "txtName")->text(), "");
    EXPECT_DOUBLE_EQ(in<MoneyBox>(f, "txtSurchargePercent")->value(), 0.06);
    EXPECT_TRUE(in<MoneyBox>(f, "txtDiscountPercent")->text().isEmpty());
    EXPECT_EQ(in<ComboBox>(f, "cmbCustomer")->ListCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), in<ComboBox>(f, "cmbCustomer"));

    // Shown again, as stored.
    in<IdCombo>(f, "cmbCustomer")->SelectID(id);
    EXPECT_EQ(in<QLabel>(f, "lblID")->text(), QString::number(id));
    EXPECT_EQ(in(f, "txtName")->text(), "Acme Furniture");
    EXPECT_EQ(in<IdCombo>(f, "cmbSalesRep")->SelectedID(), repId);
    EXPECT_EQ(in<ComboBox>(f, "cmbShipZone")->Text(), "Netco Zone 2");
    EXPECT_EQ(in(f, "txtFirstSale")->text(), "3/4/2024");
    EXPECT_EQ(in<CheckBox>(f, "chkShipHold")->Value(), 1);
    EXPECT_EQ(f->PreviousShipHold(), "TRUE");
    EXPECT_DOUBLE_EQ(in<MoneyBox>(f, "txtShippingPercent")->value(), 0.05);
    EXPECT_EQ(in<QLabel>(f, "lblShipHoldInfo")->text(), "5/6/2025 10:00:00 AM by " + MainMod::CurrentUserName +
                                                            " Prev. Status: FALSE");

    // Exit closes it; the opener flag goes with it.
    MainMod::CustomerEntryFromOrder = true;
    click(in<QPushButton>(f, "btnExit"));
    settle();
    EXPECT_EQ(FormRegistry::instance().find<frmCustomerEntry>(), nullptr);
    EXPECT_FALSE(MainMod::CustomerEntryFromOrder);
}

TEST_F(CustomerFormTest, RefusalsAndTheApostropheGuard)
{
    signInAs("User");
    frmCustomerEntry* f = openCustomers();
    click(in<QPushButton>(f, "btnSave"));
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "You do not have permission to save this record.");
    EXPECT_EQ(messages_->last().icon, MsgIcon::Exclamation);

    signInAs("User", {"Customer Entry"});
    messages_->clear();
    typeInto(in(f, "txtName"), "Acme");
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "Name, Terms, Location and Type are required.");
    EXPECT_EQ(messages_->last().title, "Required Fields");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Customer").toLongLong(), 0);

    const struct {
        const char *box, *message;
    } guards[] = {
        {"txtName", "You cannot use apostrophe in customer names"},
        {"txtContact", "You cannot use apostrophe."},
        {"txtShipContact", "You cannot use apostrophe."},
        {"txtShipTo", "You cannot use apostrophe."},
    };
    for (const auto& g : guards) {
        messages_->clear();
        typeInto(in(f, g.box), "O'Neil");
        ASSERT_EQ(messages_->messages().size(), 1u) << g.box;
        EXPECT_EQ(messages_->last().text, g.message);
        EXPECT_EQ(messages_->last().title, "Invalid Input");
        EXPECT_EQ(in(f, g.box)->text(), "ONeil");
    }
    // Other boxes take it.
    messages_->clear();
    typeInto(in(f, "txtAddress1"), "O'Neil Plaza");
    EXPECT_TRUE(messages_->empty());
}

TEST_F(CustomerFormTest, AGroupedCustomerShowsAndKeepsItsGroupsHolds)
{
    signInAs("Admin");
    const qint64 id = addCustomer("Grouped", ", CustomerGroupField, ShipHold, ProductionHold", ", 'Big Box', 0, 1");
    const qint64 lost = addCustomer("Lost Group", ", CustomerGroupField", ", 'Gone'");
    frmCustomerEntry* f = openCustomers();
    in<IdCombo>(f, "cmbCustomer")->SelectID(id);
    auto* ship = in<CheckBox>(f, "chkShipHold");
    auto* production = in<CheckBox>(f, "chkProductionHold");
    EXPECT_EQ(ship->Value(), 1);
    EXPECT_EQ(production->Value(), 0);
    EXPECT_FALSE(ship->isEnabled());
    EXPECT_EQ(f->PreviousShipHold(), "FALSE");
    EXPECT_EQ(f->PreviousProductionHold(), "TRUE");
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_TRUE(messages_->empty());
    EXPECT_FALSE(toFlag(column(id, "ShipHold")));
    EXPECT_TRUE(toFlag(column(id, "ProductionHold")));
    EXPECT_TRUE(column(id, "ShipHoldDate").isNull());

    // Backspace takes the group off: the boxes come back with their ticks.
    in<IdCombo>(f, "cmbCustomer")->SelectID(id);
    QTest::keyClick(in<ComboBox>(f, "cmbCustomerGroupField"), Qt::Key_Backspace);
    EXPECT_EQ(in<ComboBox>(f, "cmbCustomerGroupField")->Text(), "");
    EXPECT_TRUE(ship->isEnabled());
    EXPECT_EQ(ship->Value(), 1);

    in<IdCombo>(f, "cmbCustomer")->SelectID(lost);
    EXPECT_EQ(messages_->last().text, "Customer Group Field: Gone not found in the list.");
    EXPECT_EQ(messages_->last().title, "Group Field Not Found");
    EXPECT_TRUE(ship->isEnabled());
}

TEST_F(CustomerFormTest, DeleteCopyAndAddressCodes)
{
    signInAs("Admin");
    const qint64 used = addCustomer("Used", ", EDIPartnerGroup, CITID", ", 'P', 'CIT-9'");
    db().exec("INSERT INTO Orders (CustomerID) VALUES (:c)", {{":c", used}});
    const qint64 other = addCustomer("Other", ", EDIPartnerGroup", ", 'P'");
    AddEDIAddressCode(db(), other, "P", "X");
    frmCustomerEntry* f = openCustomers();
    auto* selector = in<IdCombo>(f, "cmbCustomer");

    // Address codes: the shown customer's; a code of another customer of
    // the partner group is refused and stays in the box.
    click(in<QPushButton>(f, "btnEDIAddressCodeAdd"));
    EXPECT_EQ(messages_->last().title, "Not Enough Info");
    selector->SelectID(used);
    typeInto(in(f, "txtEDIAddressCode"), "X");
    click(in<QPushButton>(f, "btnEDIAddressCodeAdd"));
    EXPECT_EQ(messages_->last().text, "This Partner Group/Address Code is used by another customer.");
    EXPECT_EQ(in(f, "txtEDIAddressCode")->text(), "X");
    typeInto(in(f, "txtEDIAddressCode"), "Y");
    click(in<QPushButton>(f, "btnEDIAddressCodeAdd"));
    EXPECT_EQ(in(f, "txtEDIAddressCode")->text(), "");
    EXPECT_EQ(in<ListBox>(f, "lstEDIAddressCode")->ListCount(), 1);

    // Delete of a customer with an order is refused; the screen keeps it.
    messages_->clear();
    messages_->answer(MsgResult::Yes);
    click(in<QPushButton>(f, "btnDelete"));
    ASSERT_EQ(messages_->messages().size(), 2u);
    EXPECT_EQ(messages_->messages()[0].title, "Delete Confirmation");
    EXPECT_EQ(messages_->last().text,
              "Cannot delete the select customer because they are used in one or more transactions.");
    EXPECT_EQ(in<QLabel>(f, "lblID")->text(), QString::number(used));

    // Copy and save: a second customer with the same values (the unseen
    // CIT ID too) and no address codes.
    click(in<QPushButton>(f, "btnCopy"));
    EXPECT_EQ(in<QLabel>(f, "lblID")->text(), "");
    click(in<QPushButton>(f, "btnSave"));
    const qint64 copy = db().scalar("SELECT MAX(ID) FROM Customer").toLongLong();
    EXPECT_NE(copy, used);
    EXPECT_EQ(column(copy, "CITID").toString(), "CIT-9");
    EXPECT_TRUE(EDIAddressCodes(db(), copy).isEmpty());

    // The copy has no orders: Yes deletes it and the selector forgets it.
    selector->SelectID(copy);
    messages_->clear();
    messages_->answer(MsgResult::Yes);
    click(in<QPushButton>(f, "btnDelete"));
    EXPECT_EQ(messages_->messages().size(), 1u);
    EXPECT_FALSE(LoadCustomerRow(db(), copy));
    EXPECT_FALSE(selector->SelectID(copy));
    EXPECT_EQ(in<QLabel>(f, "lblID")->text(), "");
}

TEST_F(CustomerFormTest, TermsEntryFromThePanel)
{
    signInAs("User", {"Terms Entry"});
    auto* f = open<frmTermsEntry>("Command25");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(in(f, "txtDueDays")->text(), "0");
    typeInto(in(f, "txtName"), "2/10 Net 30");
    typeInto(in(f, "txtDueDays"), "30");
    typeInto(in(f, "txtDiscountDays"), "ten");
    in(f, "txtDiscountPercent")->setFocus();
    EXPECT_EQ(in(f, "txtDiscountDays")->text(), "0");  // corrected on leaving
    typeInto(in(f, "txtDiscountPercent"), "2");
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "Discount(Days) is required if Discount(%) is selected.");
    typeInto(in(f, "txtDiscountDays"), "10");
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->messages().size(), 1u);
    const auto row = db().one("SELECT Name, DueDays, DiscountDays, Discount FROM Term WHERE Name = '2/10 Net 30'");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(1).toInt(), 30);
    EXPECT_EQ(row->value(2).toInt(), 10);
    EXPECT_DOUBLE_EQ(row->value(3).toDouble(), 2.0);
    EXPECT_EQ(in(f, "txtName")->text(), "");
    EXPECT_EQ(in<IdCombo>(f, "cmbName")->ListIndex(), -1);
    EXPECT_EQ(in<IdCombo>(f, "cmbName")->ListCount(), 3);

    signInAs("User");
    click(in<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
}

TEST_F(CustomerFormTest, OpenersGoneCustomersAndGroupSurcharges)
{
    signInAs("Admin");
    const qint64 inactive = addCustomer("Sleepy", ", Inactive, CustomerGroupField", ", 1, 'Big Box'");
    const qint64 gone = addCustomer("Gone");
    const qint64 member = addCustomer("Member", ", CustomerGroupField", ", 'Big Box'");
    frmCustomerEntry* f = openCustomers();
    auto* selector = in<IdCombo>(f, "cmbCustomer");
    EXPECT_EQ(selector->ListCount(), 2);  // the inactive one is left out

    // The navigator's way in: the inactive customers are listed too.
    f->LoadCustomer("");
    EXPECT_EQ(in<QLabel>(f, "lblID")->text(), "");
    f->LoadCustomer(QString::number(inactive));
    EXPECT_EQ(in<CheckBox>(f, "chkShowInactives")->Value(), 1);
    EXPECT_EQ(selector->ListCount(), 3);
    EXPECT_EQ(in(f, "txtName")->text(), "Sleepy");

    // Deleted at another workstation after the list was filled.
    db().exec("UPDATE Customer SET ShortLabel = 1 WHERE ID = :id", {{":id", inactive}});
    f->LoadCustomer(QString::number(inactive));
    EXPECT_EQ(in<CheckBox>(f, "chkShortLabel")->Value(), 1);
    DeleteCustomer(db(), gone);
    selector->SelectID(gone);
    EXPECT_EQ(in<QLabel>(f, "lblID")->text(), "");
    EXPECT_EQ(in(f, "txtName")->text(), "");
    EXPECT_EQ(in<CheckBox>(f, "chkShortLabel")->Value(), 0);
    EXPECT_EQ(in<IdCombo>(f, "cmbLocation")->ListIndex(), -1);
    EXPECT_EQ(in<MoneyBox>(f, "txtDiscountPercent")->value(), 0.0);
    EXPECT_TRUE(in<MoneyBox>(f, "txtSurchargePercent")->text().isEmpty());

    // The tariff for the whole group, after a Yes.
    selector->SelectID(member);
    typeInto(in<MoneyBox>(f, "txtSurchargePercent"), "7.0000%");
    in(f, "txtName")->setFocus();
    messages_->clear();
    messages_->answer(MsgResult::Yes);
    click(in<QPushButton>(f, "btnTariffUpdateAllInGroup"));
    ASSERT_EQ(messages_->messages().size(), 2u);
    EXPECT_EQ(messages_->messages()[0].title, "Confirmation");
    EXPECT_EQ(messages_->messages()[0].icon, MsgIcon::None);
    EXPECT_EQ(messages_->last().text, "Update Complete");
    for (qint64 id : {inactive, member})
        EXPECT_DOUBLE_EQ(column(id, "SurchargePercent").toDouble(), 0.07);
    QTest::keyClick(in<ComboBox>(f, "cmbCustomerGroupField"), Qt::Key_Backspace);
    click(in<QPushButton>(f, "btnMaterialUpdateAllInGroup"));
    EXPECT_EQ(messages_->last().text, "You must have a customer group and Material Surcharge selected.");

    // Opened from the order screen: a save hands back and closes.
    MainMod::CustomerEntryFromOrder = true;
    click(in<QPushButton>(f, "btnSave"));
    settle();
    EXPECT_EQ(FormRegistry::instance().find<frmCustomerEntry>(), nullptr);
    EXPECT_FALSE(MainMod::CustomerEntryFromOrder);
    EXPECT_EQ(column(member, "CustomerGroupField").toString(), "");
}

namespace {

// Print previews the customer listing of the customer shown, and only that
// customer.
TEST_F(CustomerFormTest, PrintPreviewsTheListingOfTheCustomerShown)
{
    const qint64 shown = addCustomer("Print Me Inc");
    addCustomer("Someone Else Ltd");
    RecordingHost host;
    signInAs("User", {"Customer Entry"});
    auto* f = openCustomers();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(in<IdCombo>(f, "cmbCustomer")->SelectID(shown));
    click(control<QPushButton>(f, "btnPrint"));  // the listing has a permission of its own
    EXPECT_TRUE(host.viewed.empty());
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this report.");
    signInAs("User", {"Customer Entry", "Customer Listing Report"});
    click(control<QPushButton>(f, "btnPrint"));
    ASSERT_EQ(host.viewed.size(), 1u) << (messages_->empty() ? std::string() : messages_->last().text.toStdString());
    const QString text = host.viewed.front()->inspect().pages.join("\n");
    EXPECT_TRUE(text.contains("Print Me Inc")) << text.toStdString();
    EXPECT_FALSE(text.contains("Someone Else Ltd"));
}

} // namespace

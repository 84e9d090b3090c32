// The customer list screens as users drive them: the lookup from an order,
// the navigator from the Administrative panel, the group, price level,
// name list and rename screens.
#include "app/MainMod.h"
#include "app/forms/frmAdminMenu.h"
#include "customers/forms/NameLists.h"
#include "customers/forms/frmCustomerEntry.h"
#include "customers/forms/frmCustomerGroupFieldEntry.h"
#include "customers/forms/frmCustomerLookup.h"
#include "customers/forms/frmCustomerNameChange.h"
#include "customers/forms/frmCustomerNavigator.h"
#include "customers/forms/frmPriceLevelEntry.h"
#include "runtime/Actions.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QPlainTextEdit>

using namespace oe;
using namespace oe::test;

namespace {

// Fixture for screen tests: each test starts with the main window signed in and active, and the
// helpers insert customers, open screens from the Administrative panel and read grid columns.
class CustomerScreensTest : public ScreenTest {
protected:
    // The main window is signed in and made active before any test drives it, so clicks and typed
    // keys reach a live, focused window. The highlight strings are set here because the
    // navigator's painted cells are checked against them: with HighlightYellow as "&HC0FFFF", a
    // held group's row is expected to carry the back color 0xC0FFFF.
    void SetUp() override
    {
        ScreenTest::SetUp();
        main_->setSignedIn(true);
        main_->activateWindow();
        // This is an EXPECT, not an ASSERT, so a window that is slow to activate is reported but
        // the test still runs.
        EXPECT_TRUE(QTest::qWaitForWindowActive(main_));
        MainMod::HighlightYellow = "&HC0FFFF";
        MainMod::HighlightRed = "&HC0C0FF";
    }
    // Inserts an active customer and returns its new ID. The optional cols and vals are spliced in
    // as raw SQL, so each must begin with its own comma. For example, ", CustomerGroupField" and
    // ", 'Big Box'" give "(Name, InActive, CustomerGroupField) VALUES (:n, 0, 'Big Box')".
    qint64 customer(const QString& name, const QString& cols = {}, const QString& vals = {})
    {
        return db().insert(QStringLiteral("INSERT INTO Customer (Name, InActive%1) VALUES (:n, 0%2)").arg(cols, vals),
                           {{":n", name}});
    }
    // A panel button, as users reach the screens.
    template <class F> F* fromPanel(const char* button)
    {
        // The Administrative menu action is triggered first so that frmAdminMenu is open and
        // registered before its button is looked up.
        main_->menuBar()->findChild<QAction*>("Administrative")->trigger();
        click(control<QPushButton>(FormRegistry::instance().find<frmAdminMenu>(), button));
        // The result is null when the panel button opened nothing, as with the refused price level
        // screen, so callers check it before use.
        return FormRegistry::instance().find<F>();
    }
    // Only data rows are collected; the fixed header rows above FixedRows() are skipped.
    QStringList names(const Grid& g, int col)
    {
        QStringList out;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            out << g.TextMatrix(r, col);
        return out;
    }
};

} // namespace

TEST_F(CustomerScreensTest, LookupFiltersOnEachKeyAndHandsThePickToTheOrder)
{
    signInAs("User");
    const qint64 acme = customer("Acme");
    customer("Acme West");
    customer("Brown");
    // The lookup must be registered as an action under its form name.
    EXPECT_TRUE(Actions::has("frmCustomerLookup"));

    QWidget order;  // the order screen
    QStringList selected;
    // The lookup opens with "acme" already in its search box. The callback receives the picked
    // customer's ID as text, and the order widget stays disabled while the lookup is open.
    auto* f = frmCustomerLookup::OpenFromOrder(&order, "acme", [&](const QString& id) { selected << id; });
    EXPECT_TRUE(MainMod::CustomerLookupFromOrder);
    EXPECT_EQ(f->windowTitle(), "Customer Lookup");
    EXPECT_FALSE(order.isEnabled());
    auto* txtSearch = control<TextBox>(f, "txtSearch");
    auto* grid = control<GridView>(f, "vsfgCustomers")->grid();
    EXPECT_EQ(txtSearch->text(), "acme");
    // Column 1 holds the names, and the text passed at opening has already filtered the grid.
    EXPECT_EQ(names(*grid, 1), (QStringList{"Acme", "Acme West"}));

    // Each key searches; emptying the box keeps the last list.
    typeInto(txtSearch, "b");
    // The box now holds "b", which matches only Brown.
    EXPECT_EQ(names(*grid, 1), QStringList{"Brown"});
    typeInto(txtSearch, "acme w");
    EXPECT_EQ(names(*grid, 1), QStringList{"Acme West"});
    // Two backspaces take "acme w" back to "acme", and the list widens to both Acme rows on the
    // key.
    QTest::keyClick(txtSearch, Qt::Key_Backspace);
    QTest::keyClick(txtSearch, Qt::Key_Backspace);
    EXPECT_EQ(names(*grid, 1), (QStringList{"Acme", "Acme West"}));
    // An emptied box does not reload all customers; the grid keeps the last list it showed.
    txtSearch->clear();
    EXPECT_EQ(names(*grid, 1), (QStringList{"Acme", "Acme West"}));

    // Row 1 is the first data row under the header, which is Acme here.
    grid->setRow(1);
    click(control<QPushButton>(f, "btnSelectItem"));
    settle();
    // Selecting hands the ID over as a decimal string, re-enables the order and closes the lookup,
    // so the registry no longer finds it.
    EXPECT_EQ(selected, QStringList{QString::number(acme)});
    EXPECT_TRUE(order.isEnabled());
    EXPECT_EQ(FormRegistry::instance().find<frmCustomerLookup>(), nullptr);

    // Cancel, and the close box, enable the order and pick nothing; the
    // next opening starts with the whole list.
    f = frmCustomerLookup::OpenFromOrder(&order, "", [&](const QString& id) { selected << id; });
    EXPECT_EQ(control<TextBox>(f, "txtSearch")->text(), "");
    // Four rows are one header plus the three customers, because an empty starting text lists
    // everyone.
    EXPECT_EQ(control<GridView>(f, "vsfgCustomers")->grid()->Rows(), 4);
    click(control<QPushButton>(f, "btnExit"));
    settle();
    EXPECT_TRUE(order.isEnabled());
    f = frmCustomerLookup::OpenFromOrder(&order, "", [&](const QString& id) { selected << id; });
    // The window frame's own close box is used here, not a button on the form.
    f->frame()->close();
    settle();
    EXPECT_TRUE(order.isEnabled());
    // Neither Cancel nor the close box called the callback, so only the earlier pick is recorded.
    EXPECT_EQ(selected.size(), 1);
}

TEST_F(CustomerScreensTest, NavigatorFindsCopiesAndOpensCustomers)
{
    // The Customer Entry permission is given up front; the double-click at the end opens that
    // screen.
    signInAs("User", {"Customer Entry"});
    db().exec("INSERT INTO CustomerGroupField (Name, ShipHold) VALUES ('Big Box', 1)");
    // Aardvark is inserted second but is expected at index 0 of the group combo, so the combo
    // lists groups by name, not by insertion.
    db().exec("INSERT INTO CustomerGroupField (Name, ShipHold) VALUES ('Aardvark', 0)");
    customer("Acme", ", CustomerGroupField", ", 'Big Box'");
    const qint64 gone = customer("Zed Gone");
    db().exec("UPDATE Customer SET InActive = 1 WHERE ID = :id", {{":id", gone}});

    auto* f = fromPanel<frmCustomerNavigator>("btnCustomerNavigator");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Customer Navigator");
    Grid& g = *control<GridView>(f, "vsfgItems")->grid();
    // Before Find the grid has no rows at all, so a header is not there yet.
    EXPECT_EQ(g.Rows(), 0);  // empty, not even a header, until Find
    auto* groups = control<ComboBox>(f, "cmbCustomerGroupField");
    EXPECT_EQ(groups->ListCount(), 2);
    EXPECT_EQ(groups->List(0), "Aardvark");
    // The combo opens with nothing selected, which means no group filter.
    EXPECT_EQ(groups->ListIndex(), -1);
    EXPECT_TRUE(control<CheckBox>(f, "chkActiveOnly")->isChecked());

    click(control<QPushButton>(f, "btnFind"));
    // Zed Gone is left out because it is inactive and Active Only is ticked by default.
    EXPECT_EQ(names(g, 1), QStringList{"Acme"});
    // The group Big Box has ShipHold 1, so the name cell is painted with the HighlightYellow value
    // from SetUp.
    EXPECT_EQ(g.CellBackColor(1, 1), 0xC0FFFF);  // the group's ship hold
    click(control<QPushButton>(f, "btnClipBoard"));
    // The copied text is a tab-separated header line and then one line per row, with lines split
    // by CRLF and flags written as True or False. The ID is read back from grid column 0 because
    // it is generated by the insert.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("ID\tName\tGroup Field\tShip Hold\tProduction Hold\r\n%1\tAcme\tBig Box\tTrue\tFalse")
                  .arg(g.TextMatrix(1, 0)));

    control<CheckBox>(f, "chkActiveOnly")->setValue(0);
    control<CheckBox>(f, "chkShipHold")->setValue(1);
    // Clear empties the grid and puts both check boxes back to their opening state, whatever they
    // held before.
    click(control<QPushButton>(f, "btnClear"));
    EXPECT_EQ(g.Rows(), 0);
    EXPECT_TRUE(control<CheckBox>(f, "chkActiveOnly")->isChecked());
    EXPECT_FALSE(control<CheckBox>(f, "chkShipHold")->isChecked());

    // An inactive customer opens in the entry screen like the others.
    control<CheckBox>(f, "chkActiveOnly")->setValue(0);
    typeInto(control<TextBox>(f, "txtName"), "zed");
    click(control<QPushButton>(f, "btnFind"));
    // With Active Only cleared, the name filter "zed" reaches the inactive customer.
    ASSERT_EQ(names(g, 1), QStringList{"Zed Gone"});
    g.setRow(1);
    // The grid's DblClick signal is emitted directly on the selected row, the same path a user's
    // double-click takes.
    emit control<GridView>(f, "vsfgItems")->DblClick();
    auto* entry = FormRegistry::instance().find<frmCustomerEntry>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(control<QLabel>(entry, "lblID")->text(), QString::number(gone));
    // Opening the entry screen leaves the navigator open.
    EXPECT_NE(FormRegistry::instance().find<frmCustomerNavigator>(), nullptr);  // stays open
}

TEST_F(CustomerScreensTest, GroupScreenSavesAndKeepsTheCounterUnlessEdited)
{
    signInAs("User");
    // The group starts with its serial counter SNNext at 40.
    const qint64 id = db().insert("INSERT INTO CustomerGroupField (Name, SNStart, SNNext, LabelData) "
                                  "VALUES ('Big Box', 1, 40, NULL)");
    // Command2 opens the group screen without any permission check; the permission is only checked
    // when saving.
    auto* f = fromPanel<frmCustomerGroupFieldEntry>("Command2");  // opened without a permission
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(control<QLabel>(f, "Label7")->text().startsWith("#SKUMODEL# #SKUDESC# "));
    EXPECT_TRUE(control<QLabel>(f, "Label7")->text().endsWith("#SSCC##SSCC-barcode#"));
    auto* cmbItem = control<IdCombo>(f, "cmbItem");
    auto* next = control<TextBox>(f, "txtSNNext");
    auto* edit = control<CheckBox>(f, "chkEditSNNext");
    // The next-serial box stays locked until chkEditSNNext is ticked.
    EXPECT_FALSE(next->isEnabled());

    click(control<QPushButton>(f, "btnSave"));  // saving needs the permission
    // Without the permission the save is refused with this message.
    EXPECT_EQ(messages_->last().text, "You do not have permission to save this record.");
    grant(MainMod::CurrentUserID, "Customer Group Field Entry/Edit");

    cmbItem->SelectID(id);
    EXPECT_EQ(control<TextBox>(f, "txtName")->text(), "Big Box");
    EXPECT_EQ(next->text(), "40");
    EXPECT_EQ(control<QPlainTextEdit>(f, "txtData")->toPlainText(), "");
    // The counter moves to 45 in the database while the screen still shows 40.
    db().exec("UPDATE CustomerGroupField SET SNNext = 45 WHERE ID = :id", {{":id", id}});  // labels printed
    control<QPlainTextEdit>(f, "txtData")->setPlainText("^XA#ORDERID#^XZ");
    messages_->clear();
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_TRUE(messages_->empty());
    // Because the box was not unlocked, the save writes the label data but leaves the counter at
    // 45 instead of writing back the 40 it had shown.
    EXPECT_EQ(db().scalar("SELECT SNNext FROM CustomerGroupField WHERE ID = :id", {{":id", id}}).toInt(), 45);
    EXPECT_EQ(db().scalar("SELECT LabelData FROM CustomerGroupField WHERE ID = :id", {{":id", id}}).toString(),
              "^XA#ORDERID#^XZ");
    EXPECT_EQ(cmbItem->ListIndex(), -1);
    // A successful save clears the screen and drops the selection.
    EXPECT_EQ(control<TextBox>(f, "txtName")->text(), "");

    // Edited from a stale load: refused, the screen keeps what was typed.
    cmbItem->SelectID(id);
    // The screen loaded 45 just before this, and the stored value now moves on to 46.
    db().exec("UPDATE CustomerGroupField SET SNNext = 46 WHERE ID = :id", {{":id", id}});
    edit->setValue(1);
    EXPECT_TRUE(next->isEnabled());
    next->setText("100");
    click(control<QPushButton>(f, "btnSave"));
    // An edited counter is saved only if the stored value still equals the one loaded. Here 45 was
    // loaded and 46 is stored, so the save is refused and the typed 100 is kept on screen.
    EXPECT_EQ(messages_->last().title, "Next SN Changed");
    EXPECT_EQ(next->text(), "100");
    EXPECT_EQ(db().scalar("SELECT SNNext FROM CustomerGroupField WHERE ID = :id", {{":id", id}}).toInt(), 46);
    cmbItem->SelectID(id);
    next->setText("100");
    click(control<QPushButton>(f, "btnSave"));
    // After reloading, the loaded value matches the stored 46, so the edited 100 is written.
    EXPECT_EQ(db().scalar("SELECT SNNext FROM CustomerGroupField WHERE ID = :id", {{":id", id}}).toInt(), 100);
    EXPECT_FALSE(edit->isEnabled());
    // After this save the edit box is disabled but stays ticked.
    EXPECT_TRUE(edit->isChecked());

    // New with a name in use; the test print wants a printer.
    click(control<QPushButton>(f, "btnNew"));
    // The lowercase "big box" is refused against "Big Box", so the name check ignores case.
    typeInto(control<TextBox>(f, "txtName"), "big box");
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "This Customer Group Field Name is already being used.");
    EXPECT_EQ(messages_->last().title, "Invalid Name");
    // The printer list is emptied so that the test print hits its no-printer refusal.
    control<ComboBox>(f, "cmbPrinter")->Clear();
    click(control<QPushButton>(f, "btnTest"));
    EXPECT_EQ(messages_->last().text, "You must select a Printer.");
    EXPECT_EQ(messages_->last().icon, MsgIcon::Exclamation);
}

TEST_F(CustomerScreensTest, PriceLevelScreenNeedsItsPermissionToOpenAndToSave)
{
    const qint64 user = signInAs("User");
    // Without the permission the panel button opens nothing, so the helper returns null and a
    // message is shown.
    EXPECT_EQ(fromPanel<frmPriceLevelEntry>("Command28"), nullptr);
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
    grant(user, "Price Level Entry/Edit");
    auto* f = fromPanel<frmPriceLevelEntry>("Command28");
    ASSERT_NE(f, nullptr);
    click(control<QPushButton>(f, "btnSave"));
    // Saving with an empty name is refused.
    EXPECT_EQ(messages_->last().text, "Price Level Name is Required.");
    typeInto(control<TextBox>(f, "txtName"), " Gold ");
    typeInto(control<TextBox>(f, "txtAmount"), "$12.50");
    // This save goes through once a name and amount are given.
    click(control<QPushButton>(f, "btnSave"));
    auto* cmbLevel = control<IdCombo>(f, "cmbLevel");
    ASSERT_EQ(cmbLevel->ListCount(), 1);
    // After the save the level list holds the new entry but nothing is selected.
    EXPECT_EQ(cmbLevel->ListIndex(), -1);
    cmbLevel->setListIndex(0);
    EXPECT_EQ(control<TextBox>(f, "txtName")->text(), "Gold");
    // The name was saved trimmed, and the amount lost its "$" when saved.
    EXPECT_EQ(control<TextBox>(f, "txtAmount")->text(), "12.50");
    EXPECT_FALSE(control<QLabel>(f, "lblID")->text().isEmpty());
}

TEST_F(CustomerScreensTest, NameListScreensKeepTheirLists)
{
    // Each of the four screens is granted its own entry permission.
    const qint64 user = signInAs("User", {"Payment Method Entry", "State Entry", "Zone Entry", "Territory Entry"});
    // The target field is both the action's name and the form's class name under oe::. The titles
    // are matched exactly as written, double spaces included.
    const struct {
        const char* target;
        const char* title;
        const char* combo;
        const char* table;
        const char* column;
        bool deletes;
    } screens[] = {
        {"frmPaymentMethodEntry", "Payment Method  Entry", "cmbName", "PaymentType", "PaymentType", true},
        {"frmStateEntry", "State Entry", "cmbState", "State", "State", false},
        {"frmZoneEntry", "Shipping Zone  Entry", "cmbName", "Zone", "Name", false},
        {"frmTerritoryEntry", "Territory  Entry", "cmbName", "Territory", "Name", false},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.target);
        ASSERT_TRUE(Actions::run(s.target));
        // The form is looked up by its qualified class name and cast to the shared NameListForm
        // base, so one loop can drive all four screens.
        auto* f = qobject_cast<NameListForm*>(FormRegistry::instance().find(QStringLiteral("oe::") + s.target));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), s.title);
        // Of the four screens, only the payment method screen has a Delete button.
        EXPECT_EQ(f->findChild<QPushButton*>("btnDelete") != nullptr, s.deletes);
        auto* box = control<ComboBox>(f, s.combo);
        box->setText("  North ");
        click(control<QPushButton>(f, "btnSave"));
        // The padded "  North " was saved trimmed, so saving "North" again adds no second row, and
        // both the table and the combo hold one entry.
        box->setText("North");
        click(control<QPushButton>(f, "btnSave"));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 'North'").arg(s.table, s.column))
                      .toInt(),
                  1);
        EXPECT_EQ(box->ListCount(), 1);
        // Each screen is unloaded and settled before the next opens, so the registry lookup finds
        // only the current form.
        f->unload();
        settle();
    }
    // None of the saves in the loop, the repeated one included, showed a message.
    EXPECT_TRUE(messages_->empty());

    // Payment methods are deleted on Yes, whatever else names them.
    Actions::run("frmPaymentMethodEntry");
    auto* pay = FormRegistry::instance().find<frmPaymentMethodEntry>();
    control<ComboBox>(pay, "cmbName")->setText("North");
    // The Yes answer is queued before the click so that the confirmation is answered as it
    // appears.
    messages_->answer(MsgResult::Yes);
    click(control<QPushButton>(pay, "btnDelete"));
    EXPECT_EQ(messages_->last().text, "Are you sure you want to delete this Payment Method?");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM PaymentType").toInt(), 0);

    // A state is at most 20 characters; without the permission nothing is saved.
    Actions::run("frmStateEntry");
    auto* states = FormRegistry::instance().find<frmStateEntry>();
    auto* cmbState = control<ComboBox>(states, "cmbState");
    cmbState->setText(QString(21, 'x'));
    // The save handler is called directly rather than through a click.
    states->btnSave_Click();
    EXPECT_EQ(messages_->last().text, "State Name cannot be longer than 20 characters. Please Re-Enter.");
    EXPECT_EQ(messages_->last().title, "Invalid State Name");
    cmbState->setText(QString(20, 'x'));
    states->btnSave_Click();
    // The 20-character name is accepted at the limit; with North that makes two states.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM State").toInt(), 2);
    // Removing every permission row of the user takes the State Entry permission away.
    db().exec("DELETE FROM UserPermission WHERE UserID = :u", {{":u", user}});
    cmbState->setText("South");
    states->btnSave_Click();
    EXPECT_EQ(messages_->last().text, "You do not have permission to save this record.");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM State").toInt(), 2);
}

TEST_F(CustomerScreensTest, RenameAsksThenRenamesTheCustomerItWasOpenedFor)
{
    const qint64 user = signInAs("User");
    const qint64 acme = customer("Acme");
    customer("Beta");
    db().exec("INSERT INTO Orders (CustomerID, Customer) VALUES (:id, 'Acme')", {{":id", acme}});
    ASSERT_TRUE(Actions::run("frmCustomerNameChange"));
    auto* f = FormRegistry::instance().find<frmCustomerNameChange>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Change Customer Name");
    auto* oldName = control<TextBox>(f, "txtOldName");
    auto* newName = control<TextBox>(f, "txtNewName");
    // The old name box cannot be typed into; it is filled only by opening a customer.
    EXPECT_FALSE(oldName->isEnabled());
    EXPECT_TRUE(newName->selectAllOnFocus());
    auto* change = control<QPushButton>(f, "btnChange");

    newName->setText("Acme Home");
    click(change);
    // The permission is checked before anything else, so the refusal comes even with a new name
    // typed.
    EXPECT_EQ(messages_->last().text, "You do not have permission to save this record.");
    grant(user, "Customer Name Change");
    click(change);  // nothing says which customer
    // With the permission granted, no customer has been opened yet, so the old name is empty and
    // the change is refused.
    EXPECT_EQ(messages_->last().text, "Old Name is a required field.");

    f->OpenCustomer(acme);
    EXPECT_EQ(oldName->text(), "Acme");
    newName->setText("beta");
    click(change);
    // "beta" clashes with Beta, so the existing-name check ignores case.
    EXPECT_EQ(messages_->last().title, "Customer Exists");
    newName->setText(" Acme Home ");
    messages_->answer(MsgResult::No);
    click(change);
    // The question quotes the new name exactly as typed, spaces included, which is why "to  Acme
    // Home ?" has a double space.
    EXPECT_EQ(messages_->last().text, "Are you sure you want to change this customer's name to  Acme Home ?");
    EXPECT_EQ(db().scalar("SELECT Name FROM Customer WHERE ID = :id", {{":id", acme}}).toString(), "Acme");
    // Answering No changes nothing and leaves the screen open.
    ASSERT_NE(FormRegistry::instance().find<frmCustomerNameChange>(), nullptr);

    messages_->answer(MsgResult::Yes);
    click(change);
    EXPECT_EQ(messages_->last().text, "The customer's name has been changed");
    EXPECT_EQ(messages_->last().title, "Name Changed");
    // The settle lets the rename screen close and the entry screen open before they are checked.
    settle();
    EXPECT_EQ(db().scalar("SELECT Name FROM Customer WHERE ID = :id", {{":id", acme}}).toString(), "Acme Home");
    EXPECT_EQ(db().scalar("SELECT Customer FROM Orders WHERE CustomerID = :id", {{":id", acme}}).toString(),
              "Acme Home");
    EXPECT_EQ(FormRegistry::instance().find<frmCustomerNameChange>(), nullptr);
    auto* entry = FormRegistry::instance().find<frmCustomerEntry>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(control<QLabel>(entry, "lblID")->text(), QString::number(acme));
    // The entry screen opens on the renamed customer, showing the name trimmed.
    EXPECT_EQ(control<TextBox>(entry, "txtName")->text(), "Acme Home");
}

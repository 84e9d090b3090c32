/*
 * Exercises the company setup screen end to end. It loads from an empty or filled Company table
 * and saves through the Save button. It also checks permission and required-field refusals, rates
 * and phone numbers as shown versus as stored, Tab order, quantity checks when a box is left, and
 * the test email button. The fixture opens the screen by triggering the first File menu action and
 * finds it in the form registry. Because box() reopens the screen on every call, it also reopens
 * the form after a save has closed it. Messages shown to the user are collected in messages_,
 * which each check reads or clears.
 */
#include "app/CompanyInfo.h"
#include "app/MainMod.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "app/forms/MainWindow.h"
#include "app/forms/frmCompanyInfo.h"
#include "support/SmtpListener.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

using namespace oe;
using namespace oe::test;

class CompanyFormTest : public ScreenTest {
protected:
    frmCompanyInfo* open()
    {
        // The action is searched anywhere under main_, not only in the menu bar.
        main_->findChild<QAction*>("mnuFile_0")->trigger();
        return FormRegistry::instance().find<frmCompanyInfo>();
    }
    // Calls open() each time, so once a save has closed the form, a box lookup builds a fresh form
    // from the saved row.
    template <class T> T* box(const char* name) { return control<T>(open(), name); }
};

TEST_F(CompanyFormTest, EmptyTableSavesANewRowThroughTheScreen)
{
    // Gives the state combo two entries so "MS" can be chosen.
    db().exec("INSERT INTO State (State) VALUES ('MS'), ('AL')");
    // The Company Info right lets a plain User save; without it Save is refused, as the next test
    // shows.
    signInAs("User", {"Company Info"});
    frmCompanyInfo* f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Setup");
    // With no Company row the text boxes start empty, the tax rate at 0 and the location
    // unselected at -1.
    EXPECT_EQ(box<TextBox>("txtCompany")->text(), "");
    EXPECT_EQ(box<MoneyBox>("txtTaxRate")->value(), 0.0);
    EXPECT_EQ(box<IdCombo>("cmbLocation")->ListIndex(), -1);
    EXPECT_EQ(box<TextBox>("txtEmailPassword")->echoMode(), QLineEdit::Password);

    typeInto(box<TextBox>("txtCompany"), "Acme Seating");
    box<ComboBox>("cmbState")->setText("MS");
    // Selects by ID rather than by list position; 10 is checked later as DefaultLocationID.
    box<IdCombo>("cmbLocation")->SelectID(10);
    box<MoneyBox>("txtTaxRate")->setValue(0.07);
    typeInto(box<TextBox>("txtSalesOrderPrintQty"), "2");
    typeInto(box<TextBox>("txtEmailFrom"), "orders@example.com");
    click(control<QPushButton>(f, "btnSave"));
    settle();
    // On failure prints the last message, so an unexpected refusal is visible.
    EXPECT_TRUE(messages_->empty()) << (messages_->empty() ? "" : messages_->last().text.toStdString());
    EXPECT_EQ(FormRegistry::instance().find<frmCompanyInfo>(), nullptr);  // saved and closed
    // EmailFromName is filled from the txtEmailFrom box, as the assertion below shows.
    const auto row = db().one("SELECT Name, State, DefaultLocationID, TaxRate, EmailFromName FROM Company");
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["Name"].toString(), "Acme Seating");
    EXPECT_EQ((*row)["State"].toString(), "MS");
    EXPECT_EQ((*row)["DefaultLocationID"].toLongLong(), 10);
    EXPECT_DOUBLE_EQ((*row)["TaxRate"].toDouble(), 0.07);
    EXPECT_EQ((*row)["EmailFromName"].toString(), "orders@example.com");
    // Saving also updates the program-wide company name at once.
    EXPECT_EQ(MainMod::CompanyName, "Acme Seating");

    // Opened again it shows the row.
    EXPECT_EQ(box<TextBox>("txtCompany")->text(), "Acme Seating");
    EXPECT_EQ(box<ComboBox>("cmbState")->Text(), "MS");
    EXPECT_EQ(box<TextBox>("txtSalesOrderPrintQty")->text(), "2");
}

TEST_F(CompanyFormTest, RefusalsKeepTheScreenOpen)
{
    frmCompanyInfo* f = open();  // nobody signed in: Setup still opens
    ASSERT_NE(f, nullptr);
    typeInto(control<TextBox>(f, "txtCompany"), "Acme");
    // With nobody signed in, Save is refused even though a name was typed.
    click(control<QPushButton>(f, "btnSave"));
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "You do not have permission to save this record.");
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    // Admin passes the permission check without a listed right, so the empty name becomes the
    // refusal.
    signInAs("Admin");
    typeInto(control<TextBox>(f, "txtCompany"), "");
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "Name is Required.");
    EXPECT_EQ(messages_->last().title, "Required Fields");
    // Neither refusal wrote a row, and the same form object is still open.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Company").toInt(), 0);
    EXPECT_EQ(FormRegistry::instance().find<frmCompanyInfo>(), f);
}

TEST_F(CompanyFormTest, RatesAreSavedAsStoredNotAsShown)
{
    // Rates are stored with more digits than the screen shows.
    db().exec("INSERT INTO Company (Name, KeyPressDelay, SalesOrderPrintQty, InvoicePrintQty, PackingSlipPrintQty, "
              "PickTicketPrintQty, DistributorMarkup, WholesaleMarkup, RetailMarkup, TaxRate) "
              "VALUES ('Acme', 1, 1, 1, 1, 1, 0.0625, 0.125, 0.3333, 0.0725)");
    signInAs("Admin");
    frmCompanyInfo* f = open();
    auto* tax = control<MoneyBox>(f, "txtTaxRate");
    // A tax rate of 0.0725 shows rounded to one decimal as 7.3%; saving must still write 0.0725,
    // not 0.073.
    EXPECT_EQ(tax->showText(), "7.3%");
    // A retail markup of 0.3333 shows as 33.3%.
    EXPECT_EQ(control<MoneyBox>(f, "txtRetailMarkup")->showText(), "33.3%");
    click(control<QPushButton>(f, "btnSave"));
    settle();
    ASSERT_EQ(FormRegistry::instance().find<frmCompanyInfo>(), nullptr);
    const auto row = db().one("SELECT DistributorMarkup, WholesaleMarkup, RetailMarkup, TaxRate FROM Company");
    EXPECT_DOUBLE_EQ((*row)["DistributorMarkup"].toDouble(), 0.0625);
    EXPECT_DOUBLE_EQ((*row)["WholesaleMarkup"].toDouble(), 0.125);
    EXPECT_DOUBLE_EQ((*row)["RetailMarkup"].toDouble(), 0.3333);
    EXPECT_DOUBLE_EQ((*row)["TaxRate"].toDouble(), 0.0725);
    // The program-wide tax rate takes the stored value, not the shown one.
    EXPECT_DOUBLE_EQ(MainMod::TaxRate, 0.0725);
}

TEST_F(CompanyFormTest, PhonesAsTypedAndTheKeyboardOrder)
{
    signInAs("Admin");
    frmCompanyInfo* f = open();
    auto* phone = control<MaskedBox>(f, "txtPhone");
    auto* fax = control<MaskedBox>(f, "txtFax");
    // Ten digits fill the mask and show as (601) 555-1234, while the bare digits are what gets
    // saved.
    phone->setText("6015551234");
    fax->setText("555-1234 ext 2");  // more than the format's digits: kept whole
    EXPECT_EQ(phone->showText(), "(601) 555-1234");
    EXPECT_EQ(fax->showText(), "555-1234 ext 2");
    typeInto(control<TextBox>(f, "txtCompany"), "Acme");
    click(control<QPushButton>(f, "btnSave"));
    settle();
    const auto row = db().one("SELECT Phone, Fax FROM Company");
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["Phone"].toString(), "6015551234");
    EXPECT_EQ((*row)["Fax"].toString(), "555-1234 ext 2");

    // The save closed the form, so a fresh one is opened to walk its focus chain.
    f = open();
    // Each pair is a control and the one that Tab must reach from it.
    const std::pair<const char*, const char*> next[] = {{"txtAcknowledgementFooter", "txtDistributorMarkup"},
                                                       {"txtTaxRate", "cmbLocation"},
                                                       {"cmbLocation", "btnSave"},
                                                       {"btnSave", "btnExit"},
                                                       {"btnExit", "txtCIT"},
                                                       {"txtEmailPassword", "btnTestEmail"}};
    // The next control Tab reaches.
    auto tabFrom = [](QWidget* w) {
        // The do-while always moves at least one step, then skips widgets that refuse Tab focus or
        // are disabled.
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled());
        return w;
    };
    for (const auto& [from, to] : next)
        EXPECT_EQ(tabFrom(f->findChild<QWidget*>(from))->objectName(), to) << from;
}

TEST_F(CompanyFormTest, LeavingAQuantityBelowOneWarnsOnce)
{
    // Nobody is signed in, since checking a box on leave does not need permission.
    frmCompanyInfo* f = open();
    // Focus changes only happen in an active window, so main_ is activated and awaited before any
    // keys are sent.
    main_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_));
    auto* delay = control<TextBox>(f, "txtKeyPressDelay");
    // An empty table: every quantity box is empty. One Tab out of the delay
    // box checks that box alone, and the focus returns to it.
    delay->setFocus();
    QTest::keyClick(delay, Qt::Key_Tab);
    settle();
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "Quantity must be greater than 0.");
    EXPECT_EQ(messages_->last().title, "Invalid Entry");
    EXPECT_EQ(QApplication::focusWidget(), delay);

    // Each row types into a box and then moves focus away. For the key press delay, 0.5 is refused
    // and 1 is accepted. Print quantities are read by their leading number, so "abc" reads 0 and
    // is refused, "3abc" reads 3 and passes, and "0" is refused.
    const struct {
        const char* box;
        const char* text;
        const char* message;  // nullptr: none
    } cases[] = {
        {"txtKeyPressDelay", "0.5", "Quantity must be greater than 0."},
        {"txtKeyPressDelay", "1", nullptr},
        {"txtInvoicePrintQty", "abc", "Print quantity must be greater than 0."},
        {"txtInvoicePrintQty", "3abc", nullptr},
        {"txtPickTicketPrintQty", "0", "Print quantity must be greater than 0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        messages_->clear();
        auto* box = control<TextBox>(f, c.box);
        typeInto(box, c.text);
        // Clicking another box moves the focus off the one just typed into, which triggers its
        // check.
        QTest::mouseClick(control<TextBox>(f, "txtWebsite"), Qt::LeftButton);
        settle();
        if (c.message) {
            ASSERT_EQ(messages_->messages().size(), 1u);
            EXPECT_EQ(messages_->last().text, c.message);
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(box->text(), c.text);  // the text stays as typed
        } else {
            EXPECT_TRUE(messages_->empty());
        }
    }
}

TEST_F(CompanyFormTest, SaveAndCloseClickedFromAQuantityBelowOneWarnsAndStays)
{
    signInAs("Admin");
    frmCompanyInfo* f = open();
    main_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_));
    typeInto(control<TextBox>(f, "txtCompany"), "Acme");
    // Every quantity box is made valid first, so only the packing slip box can fail.
    for (const char* name : {"txtKeyPressDelay", "txtSalesOrderPrintQty", "txtInvoicePrintQty",
                             "txtPackingSlipPrintQty", "txtPickTicketPrintQty"})
        typeInto(control<TextBox>(f, name), "1");
    auto* qty = control<TextBox>(f, "txtPackingSlipPrintQty");
    typeInto(qty, "0.5");
    // The mouse click takes focus from the quantity box; its leave check fires, and the refusal
    // stops the save.
    QTest::mouseClick(control<QPushButton>(f, "btnSave"), Qt::LeftButton);
    settle();
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "Print quantity must be greater than 0.");
    EXPECT_EQ(FormRegistry::instance().find<frmCompanyInfo>(), f);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Company").toInt(), 0);
    EXPECT_EQ(QApplication::focusWidget(), qty);

    // With a valid value the same click saves and closes the form.
    typeInto(qty, "2");
    QTest::mouseClick(control<QPushButton>(f, "btnSave"), Qt::LeftButton);
    settle();
    EXPECT_EQ(FormRegistry::instance().find<frmCompanyInfo>(), nullptr);
    EXPECT_EQ(db().scalar("SELECT PackingSlipPrintQty FROM Company").toInt(), 2);
}

TEST_F(CompanyFormTest, TestEmailReportsTheOutcome)
{
    SmtpListener smtp;
    // Sends through the local listener instead of the usual relay host.
    SetTestEmailRelayHostOverride("127.0.0.1");
    frmCompanyInfo* f = open();
    typeInto(control<TextBox>(f, "txtEmailFrom"), "orders@example.com");
    // The port comes from the listener, which picks its own.
    typeInto(control<TextBox>(f, "txtEmailServerPort"), QString::number(smtp.port()));
    click(control<QPushButton>(f, "btnTestEmail"));
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "email was sent successfully!");
    // The listener now rejects recipients, so the next send fails, and its message starts with the
    // fixed prefix.
    smtp.refuseRecipients("550 mailbox unavailable");
    click(control<QPushButton>(f, "btnTestEmail"));
    EXPECT_TRUE(messages_->last().text.startsWith("failed to send email with the following error:"));
    // With an empty port the test send ends without any message.
    typeInto(control<TextBox>(f, "txtEmailServerPort"), "");
    messages_->clear();
    click(control<QPushButton>(f, "btnTestEmail"));
    EXPECT_TRUE(messages_->empty());
    // Clears the override so that later code uses the normal relay host.
    SetTestEmailRelayHostOverride({});
}

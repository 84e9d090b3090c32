/*
 * Tests the company settings logic without the screen. LoadCompanyInput turns the Company row, or
 * its absence, into text fields. SaveCompanyInput checks permission, the name and the numbers,
 * then inserts or updates that one row and the MainMod values. Val reads the leading number of a
 * text, and SendTestEmail sends a fixed message through an overridable relay host. The fixture's
 * filled() starts from what Load returns and sets a name, quantities, a rate, a location and mail
 * settings, so each test changes only the fields it is about.
 */
#include "app/CompanyInfo.h"
#include "runtime/Format.h"
#include "app/CompanySettings.h"
#include "app/MainMod.h"
#include "support/SmtpListener.h"
#include "support/TestDb.h"

using namespace oe;
using namespace oe::test;

class CompanyInfoTest : public DbTest {
protected:
    CompanyInput filled()
    {
        // Starting from the loaded values keeps every field not set here at what the table already
        // holds.
        CompanyInput in = LoadCompanyInput(db());
        in.Name = "Acme Seating";
        in.City = "Tupelo";
        in.KeyPressDelay = "1.5";
        in.SalesOrderPrintQty = "2";
        in.InvoicePrintQty = "3";
        // An empty print quantity is accepted and saved as 0, as the program-wide value below
        // shows.
        in.PackingSlipPrintQty = "";
        in.PickTicketPrintQty = "1";
        in.TaxRate = "0.07";
        in.DefaultLocationID = 10;
        in.EmailFrom = "orders@example.com";
        in.EmailPassword = "smtp-secret";
        return in;
    }
};

TEST_F(CompanyInfoTest, EmptyTableShowsZerosAndSaveAddsTheRow)
{
    // found starts true, so the check proves that Load sets it to false on an empty table.
    bool found = true;
    const CompanyInput shown = LoadCompanyInput(db(), &found);
    EXPECT_FALSE(found);
    // With no row, numeric fields come back as "0" and text fields as empty.
    EXPECT_EQ(shown.DistributorMarkup, "0");
    EXPECT_EQ(shown.TaxRate, "0");
    EXPECT_EQ(shown.Name, "");
    EXPECT_FALSE(shown.DefaultLocationID.has_value());

    signInAs("User", {"Company Info"});
    EXPECT_EQ(SaveCompanyInput(db(), filled()).result, CompanySaveResult::Saved);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Company").toInt(), 1);
    // Saved values are in effect at once.
    EXPECT_EQ(MainMod::CompanyName, "Acme Seating");
    EXPECT_DOUBLE_EQ(MainMod::TaxRate, 0.07);
    EXPECT_EQ(MainMod::PackingSlipPrintQty, 0);
    EXPECT_EQ(MainMod::DefaultLocationID, 10);

    // A second save updates the one row.
    CompanyInput again = LoadCompanyInput(db(), &found);
    EXPECT_TRUE(found);
    EXPECT_EQ(again.KeyPressDelay, "1.5");
    EXPECT_EQ(again.TaxRate, "0.07");
    again.Name = "Acme Seating Co";
    // An empty fuel surcharge is accepted and saved as 0.
    again.FuelSurchargeRate = "";
    EXPECT_EQ(SaveCompanyInput(db(), again).result, CompanySaveResult::Saved);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Company").toInt(), 1);
    const auto row = db().one("SELECT Name, EmailFrom, EmailFromName, FuelSurchargeRate, EmailServerPassword FROM Company");
    EXPECT_EQ((*row)["Name"].toString(), "Acme Seating Co");
    // Both the address and the display-name columns take the from address.
    EXPECT_EQ((*row)["EmailFromName"].toString(), "orders@example.com");
    EXPECT_EQ((*row)["EmailFrom"].toString(), "orders@example.com");
    EXPECT_DOUBLE_EQ((*row)["FuelSurchargeRate"].toDouble(), 0);
    EXPECT_EQ((*row)["EmailServerPassword"].toString(), "smtp-secret");
}

TEST_F(CompanyInfoTest, SaveIsRefusedWithoutPermissionNameOrNumbers)
{
    // Without the Company Info right the save is refused before any field is checked.
    signInAs("User");
    EXPECT_EQ(SaveCompanyInput(db(), filled()).result, CompanySaveResult::NoPermission);
    signInAs("User", {"Company Info"});
    CompanyInput in = filled();
    in.Name = "";
    EXPECT_EQ(SaveCompanyInput(db(), in).result, CompanySaveResult::NameRequired);
    in.Name = "  ";  // blanks are a name
    // A fractional print quantity is refused, and the outcome names the field by its label.
    in.InvoicePrintQty = "2.5";
    const auto outcome = SaveCompanyInput(db(), in);
    EXPECT_EQ(outcome.result, CompanySaveResult::NotANumber);
    EXPECT_EQ(outcome.field, "Invoice Print Qty");
    in.InvoicePrintQty = "2";
    in.RetailMarkup = "abc";
    // The reported label follows whichever field failed.
    EXPECT_EQ(SaveCompanyInput(db(), in).field, "Retail Markup");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Company").toInt(), 0);
}

TEST_F(CompanyInfoTest, AnyQuantityTheSaveTakesLoadsAgain)
{
    signInAs("User", {"Company Info"});
    CompanyInput in = filled();
    in.SalesOrderPrintQty = "40000";  // beyond 16 bits
    ASSERT_EQ(SaveCompanyInput(db(), in).result, CompanySaveResult::Saved);
    EXPECT_EQ(MainMod::SalesOrderPrintQty, 40000);
    // Reading the settings again at start-up gives back 40000, so saving and loading accept the
    // same range.
    EXPECT_TRUE(LoadCompanySettings(db()));  // start-up reads it again
    EXPECT_EQ(MainMod::SalesOrderPrintQty, 40000);

    const struct {
        const char* text;
        const char* field;
    } refused[] = {{"1e30", "Sales Order Print Qty"}, {"inf", "Sales Order Print Qty"}, {"nan", "Sales Order Print Qty"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.text);
        in.SalesOrderPrintQty = r.text;
        const auto outcome = SaveCompanyInput(db(), in);
        EXPECT_EQ(outcome.result, CompanySaveResult::NotANumber);
        EXPECT_EQ(outcome.field, r.field);
    }
    in.SalesOrderPrintQty = "2";
    in.TaxRate = "inf";
    EXPECT_EQ(SaveCompanyInput(db(), in).field, "Tax Rate");
    EXPECT_EQ(MainMod::SalesOrderPrintQty, 40000);  // nothing refused was written
}

TEST_F(CompanyInfoTest, FuelSurchargeReadsAsATypedAmount)
{
    signInAs("User", {"Company Info"});
    const struct {
        const char* text;
        double stored;
    } cases[] = {{"1,000", 1000}, {"$5", 5}, {"(5)", -5}, {" 0.25 ", 0.25}, {"", 0}, {"abc", 0}, {"5x", 0}};
    CompanyInput in = filled();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        in.FuelSurchargeRate = c.text;
        ASSERT_EQ(SaveCompanyInput(db(), in).result, CompanySaveResult::Saved);
        EXPECT_DOUBLE_EQ(db().scalar("SELECT FuelSurchargeRate FROM Company").toDouble(), c.stored);
    }
}

TEST(CompanyInfoRules, LeadingNumberOfAQuantityBox)
{
    // A quantity box is read by its leading number when it is left.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"", 0}, {"abc", 0}, {"3abc", 3}, {"0.5", 0.5}, {" 2", 2}, {"-1", -1}, {"1e2x", 100}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}

TEST(CompanyInfoMail, TestMessageGoesToTheRelayAndFixedRecipient)
{
    SmtpListener smtp;
    SetTestEmailRelayHostOverride("127.0.0.1");
    CompanyInput in;
    in.EmailFrom = "orders@example.com";
    in.EmailServer = "elsewhere.example.com";  // not used by the test message
    in.EmailServerPort = QString::number(smtp.port());
    // The host comes from the override and the port from the input, not from EmailServer.
    const auto result = SendTestEmail(in);
    SetTestEmailRelayHostOverride({});
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->sent) << result->error.toStdString();
    // The recipient is fixed by TestEmailRecipient, not taken from any input field.
    EXPECT_TRUE(smtp.commands().contains("RCPT TO:<" + TestEmailRecipient() + ">")) << smtp.commands().join('|').toStdString();
    EXPECT_TRUE(smtp.commands().contains("MAIL FROM:<orders@example.com>"));
    EXPECT_TRUE(smtp.message().contains("Subject: TEST"));
    // The body is just TEST, after a subject line that is also TEST.
    EXPECT_TRUE(smtp.message().endsWith("TEST"));
}

TEST(CompanyInfoMail, CredentialsNeverCrossAPlainConnection)
{
    SmtpListener smtp;
    SetTestEmailRelayHostOverride("127.0.0.1");
    CompanyInput in;
    in.EmailFrom = "orders@example.com";
    in.EmailServerPort = QString::number(smtp.port());
    in.EmailUser = "mailer";
    in.EmailPassword = "TopSecret";
    // A user and password against a listener that offers no encryption: the send must fail, and no
    // AUTH command may reach the server.
    const auto result = SendTestEmail(in);
    SetTestEmailRelayHostOverride({});
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->sent);
    EXPECT_FALSE(result->error.isEmpty());
    for (const QString& c : smtp.commands())
        EXPECT_FALSE(c.startsWith("AUTH", Qt::CaseInsensitive)) << c.toStdString();
}

TEST(CompanyInfoMail, RefusalAndBadPort)
{
    SmtpListener smtp;
    // Set before sending, so the first attempt is rejected at the recipient step.
    smtp.refuseRecipients("550 no such user");
    SetTestEmailRelayHostOverride("127.0.0.1");
    CompanyInput in;
    in.EmailFrom = "orders@example.com";
    in.EmailServerPort = QString::number(smtp.port());
    const auto refused = SendTestEmail(in);
    ASSERT_TRUE(refused.has_value());
    EXPECT_FALSE(refused->sent);
    EXPECT_FALSE(refused->error.isEmpty());
    // An empty port makes SendTestEmail return no result at all.
    in.EmailServerPort = "";
    EXPECT_FALSE(SendTestEmail(in).has_value());  // ends without a message
    SetTestEmailRelayHostOverride({});
}

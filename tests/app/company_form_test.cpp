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
        main_->findChild<QAction*>("mnuFile_0")->trigger();
        return FormRegistry::instance().find<frmCompanyInfo>();
    }
    template <class T> T* box(const char* name) { return control<T>(open(), name); }
};

TEST_F(CompanyFormTest, EmptyTableSavesANewRowThroughTheScreen)
{
    db().exec("INSERT INTO State (State) VALUES ('MS'), ('AL')");
    signInAs("User", {"Company Info"});
    frmCompanyInfo* f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Setup");
    EXPECT_EQ(box<TextBox>("txtCompany")->text(), "");
    EXPECT_EQ(box<MoneyBox>("txtTaxRate")->value(), 0.0);
    EXPECT_EQ(box<IdCombo>("cmbLocation")->ListIndex(), -1);
    EXPECT_EQ(box<TextBox>("txtEmailPassword")->echoMode(), QLineEdit::Password);

    typeInto(box<TextBox>("txtCompany"), "Acme Seating");
    box<ComboBox>("cmbState")->setText("MS");
    box<IdCombo>("cmbLocation")->SelectID(10);
    box<MoneyBox>("txtTaxRate")->setValue(0.07);
    typeInto(box<TextBox>("txtSalesOrderPrintQty"), "2");
    typeInto(box<TextBox>("txtEmailFrom"), "orders@example.com");
    click(control<QPushButton>(f, "btnSave"));
    settle();
    EXPECT_TRUE(messages_->empty()) << (messages_->empty() ? "" : messages_->last().text.toStdString());
    EXPECT_EQ(FormRegistry::instance().find<frmCompanyInfo>(), nullptr);  // saved and closed
    const auto row = db().one("SELECT Name, State, DefaultLocationID, TaxRate, EmailFromName FROM Company");
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["Name"].toString(), "Acme Seating");
    EXPECT_EQ((*row)["State"].toString(), "MS");
    EXPECT_EQ((*row)["DefaultLocationID"].toLongLong(), 10);
    EXPECT_DOUBLE_EQ((*row)["TaxRate"].toDouble(), 0.07);
    EXPECT_EQ((*row)["EmailFromName"].toString(), "orders@example.com");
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
    click(control<QPushButton>(f, "btnSave"));
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "You do not have permission to save this record.");
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    signInAs("Admin");
    typeInto(control<TextBox>(f, "txtCompany"), "");
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "Name is Required.");
    EXPECT_EQ(messages_->last().title, "Required Fields");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Company").toInt(), 0);
    EXPECT_EQ(FormRegistry::instance().find<frmCompanyInfo>(), f);
}

TEST_F(CompanyFormTest, LeavingAQuantityBelowOneWarns)
{
    frmCompanyInfo* f = open();
    f->activateWindow();
    auto* delay = control<TextBox>(f, "txtKeyPressDelay");
    typeInto(delay, "0.5");
    control<TextBox>(f, "txtWebsite")->setFocus();
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(delay, &out);
    settle();
    ASSERT_FALSE(messages_->empty());
    EXPECT_EQ(messages_->last().text, "Quantity must be greater than 0.");
    EXPECT_EQ(messages_->last().title, "Invalid Entry");
    auto* qty = control<TextBox>(f, "txtInvoicePrintQty");
    typeInto(qty, "abc");
    QApplication::sendEvent(qty, &out);
    settle();
    EXPECT_EQ(messages_->last().text, "Print quantity must be greater than 0.");
}

TEST_F(CompanyFormTest, TestEmailReportsTheOutcome)
{
    SmtpListener smtp;
    SetTestEmailRelayHostOverride("127.0.0.1");
    frmCompanyInfo* f = open();
    typeInto(control<TextBox>(f, "txtEmailFrom"), "orders@example.com");
    typeInto(control<TextBox>(f, "txtEmailServerPort"), QString::number(smtp.port()));
    click(control<QPushButton>(f, "btnTestEmail"));
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "email was sent successfully!");
    smtp.refuseRecipients("550 mailbox unavailable");
    click(control<QPushButton>(f, "btnTestEmail"));
    EXPECT_TRUE(messages_->last().text.startsWith("failed to send email with the following error:"));
    typeInto(control<TextBox>(f, "txtEmailServerPort"), "");
    messages_->clear();
    click(control<QPushButton>(f, "btnTestEmail"));
    EXPECT_TRUE(messages_->empty());
    SetTestEmailRelayHostOverride({});
}

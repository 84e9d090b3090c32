/*
 * Drives the database maintenance form through the application's action runner with a fixed clock.
 * It watches the recorded message boxes and the test database to see what each button did. The
 * helpers open the form by its action name and press buttons looked up by object name. The tests
 * cover opening a single instance, refusal of guarded buttons for a user without "DB Maint", and a
 * timed price update followed by an unguarded tool.
 */
#include "app/MainMod.h"
#include "orders/forms/frmDBMaint.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QPushButton>

using namespace oe;
using namespace oe::test;

namespace {

class DBMaintFormTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Clock::set(QDateTime(QDate(2024, 9, 3), QTime(11, 0)));
    }
    void TearDown() override
    {
        Clock::reset();
        ScreenTest::TearDown();
    }
    frmDBMaint* open()
    {
        EXPECT_TRUE(Actions::run(QStringLiteral("frmDBMaint")));
        // The form is looked up in the registry rather than taken from the action, so a second
        // open() returns the same instance when the form is single.
        return FormRegistry::instance().find<frmDBMaint>();
    }
    void click(frmDBMaint* f, const char* name)
    {
        auto* b = f->findChild<QPushButton*>(QString::fromLatin1(name));
        // ASSERT inside a void helper only returns from the helper, so the button name is streamed
        // to show which lookup failed.
        ASSERT_TRUE(b) << name;
        b->click();
    }
};

TEST_F(DBMaintFormTest, OpensAsOneInstanceWithTodaysDatesAndTheCaptionsOfItsButtons)
{
    frmDBMaint* f = open();
    ASSERT_TRUE(f);
    EXPECT_EQ(open(), f);
    EXPECT_EQ(f->windowTitle(), "Database Maintenance");
    // Both date pickers start on the fixed clock's date, 9/3/2024.
    EXPECT_EQ(f->findChild<DatePicker*>("dtStart")->Value(), QDate(2024, 9, 3));
    EXPECT_EQ(f->findChild<DatePicker*>("dtEnd")->Value(), QDate(2024, 9, 3));
    // In Qt button text, "&&" shows one literal ampersand instead of marking a mnemonic key.
    EXPECT_EQ(f->findChild<QPushButton*>("btnOrderPriceUpdate_UpdateOrderTotalR3")->text(),
              "Update Order Totals && Que to be Emailed R3");
    EXPECT_EQ(f->findChild<QPushButton*>("btnPS")->text(), "Add 1 to Packing Slip");
}

TEST_F(DBMaintFormTest, PermissionGuardedActionsRefuseAndChangeNothingWithoutDBMaint)
{
    signInAs("User");
    frmDBMaint* f = open();
    // These rows give the refused actions something to change, so the closing checks can prove
    // they left them alone.
    db().insert("INSERT INTO tmpUpdateOrderPrice (OrderID, OrderRow, NewPriceEach) VALUES (1, 1, 5)");
    db().insert("INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, SpokenFor) VALUES (1, 1, 1, 1, 10, 4)");
    const struct {
        const char* button;
        const char* text;
    } cases[] = {
        {"btnOrderPriceUpdate_UpdateOrderTotal", "You do not have permission to perform this operation."},
        {"btnOrderPriceUpdate_UpdateOrderTotalR4", "You do not have permission to perform this operation."},
        {"btnRebuildSpokenFor", "You do not have permission to perform this operation."},
        {"btnRebuildOnOrder", "You do not have permission to perform this operation."},
        {"btnOrderStatus", "You do not have permission to perform this operation."},
        {"btnOk", "You do not have permission to run this report."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        messages_->clear();
        click(f, c.button);
        // Each refused click raises exactly one message and no follow-up prompt.
        ASSERT_EQ(messages_->messages().size(), 1u);
        EXPECT_EQ(messages_->last().text, c.text);
        EXPECT_EQ(messages_->last().title, "Invalid Permission");
        EXPECT_EQ(messages_->last().icon, MsgIcon::Exclamation);
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tmpUpdateOrderPrice").toLongLong(), 1);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SpokenFor FROM ItemLocation").toDouble(), 4);
}

TEST_F(DBMaintFormTest, APriceRunReportsItsTimeAndTheUnguardedToolsRunAtOnce)
{
    signInAs("User", {"DB Maint"});
    frmDBMaint* f = open();
    db().insert("INSERT INTO tmpUpdateOrderPrice (OrderID, OrderRow, NewPriceEach) VALUES (1, 1, 5)");
    click(f, "btnOrderPriceUpdate_UpdateOrderTotalR2");
    ASSERT_EQ(messages_->messages().size(), 1u);
    // The clock is frozen, so start and end read the same and the duration is 0 seconds.
    EXPECT_EQ(messages_->last().text,
              "Update completed in 0 seconds. Start Time: 9/3/2024 11:00:00 AM  End Time: 9/3/2024 11:00:00 AM");
    EXPECT_EQ(messages_->last().buttons, MsgButtons::OK);
    EXPECT_EQ(messages_->last().icon, MsgIcon::None);
    // A successful run consumes the queued price rows in tmpUpdateOrderPrice.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tmpUpdateOrderPrice").toLongLong(), 0);

    messages_->clear();
    const qint64 before = db().insert("INSERT INTO Invoice DEFAULT VALUES");
    click(f, "btnInvoice");
    // The next invoice id is at least two past the one inserted before the click, so the button
    // used up an invoice number. It showed no message.
    EXPECT_GE(db().insert("INSERT INTO Invoice DEFAULT VALUES"), before + 2);
    EXPECT_TRUE(messages_->empty());
}

} // namespace

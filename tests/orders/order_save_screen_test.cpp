// Saving through the order window: Save and New with its age question,
// Save and Ship, the new order reset, re-opening and leaving.
#include "OrderEntryFixture.h"
#include "orders/OrderSave.h"
#include "runtime/forms/Form.h"

#include <QLabel>

namespace oe::test {
namespace {

// Every test starts from the fixed clock, one customer and a freshly opened order entry window.
// The order date's age and the date a reset puts back are both measured from that same moment.
class OrderWindowSaveTest : public OrderEntryTest {
protected:
    void SetUp() override
    {
        OrderEntryTest::SetUp();
        Clock::set(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        customer = addCustomer(QStringLiteral("Birch Home"));
        f = openOrderEntry();
        settle();
    }
    // Reads SpokenFor of item 101 at locMain. After a save the tests expect 4, the units fillOrder
    // puts on its line, and an unchanged second save must leave it there.
    double reserved()
    {
        return db().scalar("SELECT SpokenFor FROM ItemLocation WHERE ItemID = 101 AND LocationID = :l", {{":l", locMain}})
            .toDouble();
    }
    // A customer, a ship-from location and one line of 4 units of a SKU.
    void fillOrder() { fillNewOrder(customer); }
    // The table name is joined straight into the SQL, so callers pass only fixed table names.
    qint64 count(const char* table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong(); }

    frmOrderEntry* f = nullptr;
    qint64 customer = 0;
};

TEST_F(OrderWindowSaveTest, SaveAndNewSavesAndResetsTheWindow)
{
    fillOrder();
    // This date is older than the five days the save checks for, so the save asks before it goes
    // on.
    f->dtOrderDate->setValue(QDate(2026, 3, 1));  // 9 days old
    // Answering No stops the save, which is why Orders is still empty below.
    messages_->answer(MsgResult::No);
    click(f->btnSave);
    EXPECT_EQ(messages_->last().title, "Order More than 5 Days Old");
    EXPECT_EQ(count("Orders"), 0);

    // Answering Yes to the same question lets the save run and reserve the line's 4 units.
    messages_->answer(MsgResult::Yes);
    click(f->btnSave);
    EXPECT_EQ(count("Orders"), 1);
    EXPECT_EQ(reserved(), 4);
    // The window is ready for the next order.
    EXPECT_TRUE(control<QLabel>(f, "lblID")->text().isEmpty());
    // Only one row is left, the same count an order with no lines shows.
    EXPECT_EQ(f->items().Rows(), 1);
    EXPECT_EQ(f->vsfgCopy->grid()->Rows(), 0);
    EXPECT_EQ(f->cmbAppStatus->currentText(), "Pending");
    EXPECT_EQ(f->cmbFreightBilling->currentText(), "Collect");
    EXPECT_EQ(f->cmbLocationOE->currentIndex(), -1);
    // The order date goes back to the fixed clock's day instead of keeping the old date.
    EXPECT_EQ(f->dtOrderDate->Value(), QDate(2026, 3, 10));
    EXPECT_EQ(f->OriginalAppStatus, "Pending");
    EXPECT_FALSE(f->btnAddItem->isEnabled());
}

TEST_F(OrderWindowSaveTest, SavingTheOrderFilledFromARequisitionApprovesIt)
{
    const qint64 req = db().insert(
        "INSERT INTO OrderReqs (Customer, OrderNumber, Status) VALUES ('Birch Home', 'R-1', 'Requisition')");
    f->LoadRequisition(req);
    fillOrder();
    click(f->btnSave);
    EXPECT_EQ(count("Orders"), 1);
    EXPECT_EQ(db().scalar("SELECT Status FROM OrderReqs WHERE ID = :id", {{":id", req}}).toString(), "Approved");
    // The requisition ID is cleared after the save, so the window no longer points at it.
    EXPECT_EQ(f->RequisitionID, 0);
}

TEST_F(OrderWindowSaveTest, SaveAndShipKeepsTheOrderAndASecondSaveReservesNothingMore)
{
    fillOrder();
    click(f->btnSaveShip);
    ASSERT_FALSE(control<QLabel>(f, "lblID")->text().isEmpty());
    EXPECT_EQ(f->chkShip->Value(), 1);
    // After Save and Ship the window keeps the order: its ID, the ship box and one copied row
    // stay.
    EXPECT_EQ(f->vsfgCopy->grid()->Rows(), 1);
    EXPECT_EQ(f->txtLocationID->text(), QString::number(locMain));
    // A second Save and Ship updates the same order, so Orders stays at 1 and SpokenFor at 4.
    click(f->btnSaveShip);
    EXPECT_EQ(count("Orders"), 1);
    EXPECT_EQ(reserved(), 4);

    // Ticking Direct Sale takes the button away; it refuses a direct sale
    // itself as well.
    f->chkDirectSale->setValue(1);
    EXPECT_FALSE(f->btnSaveShip->isEnabled());
    // The handler is called directly because the disabled button cannot be clicked.
    f->btnSaveShip_Click();
    EXPECT_EQ(messages_->last().text, "You cannot Save and Ship for a Direct Sale.");
    EXPECT_EQ(messages_->last().title, "Invalid Selection");
}

TEST_F(OrderWindowSaveTest, ReopenAsksThenUnlocksAndLocksWhatShipped)
{
    fillOrder();
    f->lblStatus->setText(QStringLiteral("Void"));
    f->cmbCustomer->setEnabled(false);
    // A No to the confirmation keeps the status Void.
    messages_->answer(MsgResult::No);
    click(f->btnOpenOrder);
    EXPECT_EQ(f->lblStatus->text(), "Void");
    EXPECT_EQ(messages_->last().title, "Open Order Confirmations");

    messages_->answer(MsgResult::Yes);
    click(f->btnOpenOrder);
    EXPECT_EQ(f->lblStatus->text(), "Open");
    EXPECT_TRUE(f->ReopenedFromClosed);
    EXPECT_TRUE(f->cmbCustomer->isEnabled());
    EXPECT_FALSE(f->cmbSalesType->isEnabled());
    EXPECT_FALSE(f->chkDirectSale->isEnabled());
    EXPECT_FALSE(f->lblTotal->isEnabled());

    f->items().setTextMatrix(1, OrderLineCol::Shipped, QStringLiteral("1"));
    f->lblStatus->setText(QStringLiteral("Partially Shipped"));
    messages_->answer(MsgResult::Yes);
    click(f->btnOpenOrder);
    EXPECT_FALSE(f->ReopenedFromClosed);
    EXPECT_FALSE(f->cmbCustomer->isEnabled());
    EXPECT_FALSE(f->dtOrderDate->isEnabled());
    EXPECT_FALSE(f->txtETA->isEnabled());
}

TEST_F(OrderWindowSaveTest, OpeningKeepsTheStoredFreight)
{
    // A freight set by hand is stored with the order; opening it again must
    // not put back the freight the customer's charges give.
    struct Case {
        bool overridden;
        QString freight;
        double expected;
        int checked;
    };
    // One case stores a typed 75 with the override ticked. The other leaves the override off and
    // the freight empty, which converts to 0.
    for (const Case& c : {Case{true, "75", 75, 1}, Case{false, "", 0, 0}}) {
        SCOPED_TRACE(c.freight.toStdString());
        f->ResetForNewOrder();
        fillOrder();
        f->chkOverrideFreight->setValue(c.overridden ? 1 : 0);
        if (c.overridden)
            f->txtFreight->setText(c.freight);
        f->UpdateTotals();
        messages_->answer(MsgResult::Yes);
        click(f->btnSaveShip);
        const qint64 id = control<QLabel>(f, "lblID")->text().toLongLong();
        ASSERT_GT(id, 0);
        EXPECT_EQ(db().scalar("SELECT Freight FROM Orders WHERE ID = :i", {{":i", id}}).toDouble(), c.freight.toDouble());
        // Resetting first shows the override box is cleared, so the values read after OpenOrder
        // come from the stored order.
        f->ResetForNewOrder();
        EXPECT_EQ(f->chkOverrideFreight->Value(), 0);
        f->OpenOrder(id);
        EXPECT_EQ(f->chkOverrideFreight->Value(), c.checked);
        EXPECT_EQ(f->txtFreight->text().toDouble(), c.expected);
    }
}

TEST_F(OrderWindowSaveTest, ExitLeavesWithoutSaving)
{
    fillOrder();
    // Exit closes the window without a save: the registry no longer finds it and Orders stays
    // empty.
    click(f->btnExit);
    settle();
    EXPECT_EQ(FormRegistry::instance().find<frmOrderEntry>(), nullptr);
    EXPECT_EQ(count("Orders"), 0);
}

} // namespace
} // namespace oe::test

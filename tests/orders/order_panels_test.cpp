/*
 * Tests the order-entry form's line removal, RFI-code panel, EDI acknowledgement saves, and order
 * close and delete, against a saved order opened on the screen. Each test calls openSaved, which
 * writes an order whose lines are given as "field|field" strings, with the first field the line
 * quantity. It then loads the form's lines grid and builds the vsfgCopy snapshot the way opening
 * an order does. Removal and RFI checks compare the on-screen grid, that snapshot, the
 * vsfgDeleteItems grid and the database. Questions the form asks are captured by messages_, which
 * returns the answer queued before each button click.
 */
#include "OrderEntryFixture.h"

#include <QCheckBox>

using namespace oe;
using namespace oe::test;

namespace {

class OrderPanelsTest : public OrderEntryTest {
protected:
    // Opens a saved order of four lines on the screen as opening it does:
    // lblID, the lines grid and the snapshot of the saved lines.
    qint64 openSaved(const QStringList& lines = {"5|0", "3|0", "2|0", "1|0"}, const QString& source = {})
    {
        const qint64 customer = addCustomer(QStringLiteral("Cozy Home"));
        const qint64 o = addOrder(customer, source, lines);
        // Each line gets the name "Style " plus its row number and ItemID equal to its row, so
        // later checks can tell by name which saved line moved or was removed.
        db().exec("UPDATE OrderItems SET ItemName = 'Style ' || CAST(Row AS TEXT), ItemID = Row, Size1ID = 1, "
                  "Size2ID = 2, ColorID = 3 WHERE OrderID = :o",
                  {{":o", o}});
        form_ = openOrderEntry();
        // The order ID goes on lblID before RefreshGrid, as it does when an order is opened.
        lblID()->setText(QString::number(o));
        form_->RefreshGrid();
        Grid& g = form_->items();
        Grid& copy = *form_->vsfgCopy->grid();
        copy.setCols(22);
        copy.setRows(0);
        for (int r = 1; r < g.Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < 22; ++c)
                cells << g.TextMatrix(r, c);
            copy.AddCells(cells);
        }
        return o;
    }
    QLabel* lblID() { return form_->findChild<QLabel*>(QStringLiteral("lblID")); }
    QStringList column(Grid& g, int col, int from = 1)
    {
        QStringList out;
        for (int r = from; r < g.Rows(); ++r)
            out << g.TextMatrix(r, col);
        return out;
    }
    // Sets the current cell before PickLine, so the form sees the row as selected, as a click on
    // it would.
    void pick(int row)
    {
        form_->items().setRowCol(row, 1);
        form_->PickLine(row);
    }
};

TEST_F(OrderPanelsTest, RemovingASavedLineClosesTheGapAndKeepsTheSnapshotInStep)
{
    openSaved();
    Grid& g = form_->items();
    pick(2);
    EXPECT_EQ(form_->lblItem->text(), "2");
    EXPECT_EQ(form_->txtQty->text(), "3");
    // An unsaved change on screen: the removed line still gives back what was saved.
    g.setTextMatrix(2, OrderLineCol::Qty, "30");
    messages_->answer(MsgResult::Yes);
    form_->btnRemove->click();

    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "Are you sure you want to delete line item 2?");
    EXPECT_EQ(messages_->last().title, "Delete Confirmation");
    // Lines after the removed one are renumbered so the row numbers stay consecutive.
    EXPECT_EQ(column(g, OrderLineCol::Row), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(g, OrderLineCol::Item), (QStringList{"Style 1", "Style 3", "Style 4"}));
    Grid& copy = *form_->vsfgCopy->grid();
    EXPECT_EQ(column(copy, OrderLineCol::Item, 0), (QStringList{"Style 1", "Style 3", "Style 4"}));
    EXPECT_EQ(column(copy, OrderLineCol::Row, 0), (QStringList{"1", "2", "3"}));
    Grid& removed = *form_->vsfgDeleteItems->grid();
    ASSERT_EQ(removed.Rows(), 1);
    EXPECT_EQ(removed.TextMatrix(0, OrderLineCol::Row), "2");
    EXPECT_EQ(removed.TextMatrix(0, OrderLineCol::Item), "Style 2");
    EXPECT_EQ(removed.TextMatrix(0, OrderLineCol::Qty), "3");
    // After a saved line is removed, txtRemovedRows stays empty and the form unloads the line
    // (lblItem is cleared).
    EXPECT_EQ(form_->txtRemovedRows->text(), "");
    EXPECT_EQ(form_->lblItem->text(), "");

    // "Remove" with no line loaded does nothing.
    messages_->clear();
    // After a removal no line is loaded, so a second click asks nothing and removes nothing.
    form_->btnRemove->click();
    EXPECT_TRUE(messages_->empty());
    EXPECT_EQ(g.Rows(), 4);
}

TEST_F(OrderPanelsTest, ALineAddedSinceOpeningIsNoSavedLineAndAScheduledOrderIsMarked)
{
    const qint64 o = openSaved({"5|0", "3|0"});
    // A ScheduleItems row for the order adds the "already been scheduled" sentence to the
    // confirmation.
    db().insert("INSERT INTO ScheduleItems (OrderID, OrderRow) VALUES (:o, 1)", {{":o", o}});
    Grid& g = form_->items();
    // A row appended on screen is not in the snapshot, so removing it puts nothing in
    // vsfgDeleteItems, leaves the snapshot at two rows and sets txtRemovedRows to "TRUE".
    g.AddCells({"3", "Style New", "", "", "", "", "1", "0"});
    pick(3);
    messages_->answer(MsgResult::Yes);
    form_->btnRemove->click();
    EXPECT_EQ(messages_->last().text, "Are you sure you want to delete line item 3? This Order has already been scheduled.");
    EXPECT_EQ(form_->txtRemovedRows->text(), "TRUE");
    EXPECT_EQ(form_->vsfgDeleteItems->grid()->Rows(), 0);
    EXPECT_EQ(form_->vsfgCopy->grid()->Rows(), 2);
    EXPECT_EQ(g.Rows(), 3);

    // No answers No: nothing changes.
    pick(1);
    // Answering No leaves the grid and the snapshot as they were.
    messages_->answer(MsgResult::No);
    form_->btnRemove->click();
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(form_->vsfgCopy->grid()->Rows(), 2);
}

TEST_F(OrderPanelsTest, RemovalIsRefusedOnceAnythingOfTheOrderShippedOrIsOnALoad)
{
    const qint64 o = openSaved({"5|0", "3|1"});
    pick(1);
    form_->btnRemove->click();
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "One or more Shipments or Loads exists for this Order. The line item cannot be deleted.");
    EXPECT_EQ(messages_->last().title, "Cannot Delete Line Item");
    EXPECT_EQ(form_->items().Rows(), 3);
    Q_UNUSED(o);
}

TEST_F(OrderPanelsTest, RfiPanelListsTheLinesCodesAndHoldsTheUserOnALineWhoseCodesDoNotMatch)
{
    // A partner with UseCustSerial set gives the RFI grid its serial-number header in column 5.
    db().insert("INSERT INTO EDIPartners (PartnerCode, UseCustSerial) VALUES ('RET', 1)");
    const qint64 o = openSaved({"2|0", "1|0"}, "EDI");
    // The partner group goes on the customer after the form opened, so the customer combo, lblID
    // and the order source are set again for the form to treat the order as EDI.
    db().exec("UPDATE Customer SET EDIPartnerGroup = 'RET'");
    form_->cmbCustomer->SelectID(db().scalar("SELECT CustomerID FROM Orders WHERE ID = :o", {{":o", o}}).toLongLong());
    lblID()->setText(QString::number(o));
    form_->txtOrderSource->setText("EDI");
    const qint64 held = db().insert("INSERT INTO EDI_RFI (OrderID, Row, RFCode, DoNotUse) VALUES (:o, 1, 'A1', 1)", {{":o", o}});
    db().insert("INSERT INTO EDI_RFI (OrderID, Row, RFCode) VALUES (:o, 1, 'B2')", {{":o", o}});
    pick(1);
    Grid& rfi = *form_->vsfgRFI->grid();
    ASSERT_EQ(rfi.Rows(), 3);
    EXPECT_EQ(rfi.TextMatrix(0, 5), "Veltra SN");
    EXPECT_EQ(rfi.TextMatrix(1, 3), "A1");
    EXPECT_EQ(rfi.TextMatrix(1, 4), "True");
    EXPECT_EQ(form_->lblRFINote->text(), "Total Item quantity is 2 and usable RFI Code quantity is 1.");
    EXPECT_TRUE(form_->RFINoteHoldsLine());

    // Leaving the line is refused while the counts differ.
    bool cancel = false;
    // The handler sets cancel to keep the current line while the counts differ.
    form_->vsfgItems_BeforeRowColChange(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(messages_->last().text,
              "The RFI Code quantity does not match line item qty, you must fix this before changing line items.");

    // Clearing the "Do Not Use" mark of A1 makes the counts equal.
    form_->vsfgRFI_RowPicked(1);
    EXPECT_EQ(form_->lblRFIID->text(), QString::number(held));
    EXPECT_EQ(form_->lblRFICode->text(), "A1");
    EXPECT_TRUE(form_->chkRFIDoNotUse->isChecked());
    form_->chkRFIDoNotUse->setValue(0);
    // Saving writes the flag to EDI_RFI, clears the edit ID and recounts, which gives 2 against 2
    // and releases the line.
    form_->btnRFISave->click();
    EXPECT_FALSE(toFlag(db().scalar("SELECT DoNotUse FROM EDI_RFI WHERE ID = :id", {{":id", held}})));
    EXPECT_EQ(form_->lblRFIID->text(), "");
    EXPECT_EQ(form_->lblRFINote->text(), "Total Item quantity is 2 and usable RFI Code quantity is 2.");
    EXPECT_FALSE(form_->RFINoteHoldsLine());
    cancel = false;
    form_->vsfgItems_BeforeRowColChange(cancel);
    EXPECT_FALSE(cancel);

    // The acknowledgement saves write at once.
    form_->txtEDIAckNotesDetails->setPlainText("late");
    // The line note is written to OrderItems and to the grid cell at once, without a full save of
    // the order.
    form_->btnSaveEDIDetailNote->click();
    EXPECT_EQ(db().scalar("SELECT EDIAckNotes FROM OrderItems WHERE OrderID = :o AND Row = 1", {{":o", o}}).toString(), "late");
    EXPECT_EQ(form_->items().TextMatrix(1, OrderLineCol::EDIAckNotes), "late");
    form_->txtEDIAckCode->setText("IA");
    form_->txtEDIAckNotes->setPlainText("ok");
    // The header code is written straight to Orders.
    form_->btnSaveEDIHeader->click();
    EXPECT_EQ(db().scalar("SELECT EDIAckCode FROM Orders WHERE ID = :o", {{":o", o}}).toString(), "IA");
}

TEST_F(OrderPanelsTest, CloseAndDeleteAskFirstAndDeleteIsRefusedForAShippedLineBeforeAsking)
{
    const qint64 o = openSaved({"5|0", "3|1"});
    // With a line built as "3|1", deletion is refused before any confirmation is asked.
    form_->btnDeleteOrder->click();
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "One of more items have been shipped. This Order cannot be deleted.");
    EXPECT_EQ(messages_->last().title, "Cannot Delete Order");

    messages_->clear();
    messages_->answer(MsgResult::No);
    // Answering No leaves the order's status unchanged.
    form_->btnCloseOrder2->click();
    EXPECT_EQ(messages_->last().text, "Are you sure you want to close this Order and leave original order quantities?");
    EXPECT_EQ(messages_->last().title, "Close Order Confirmation");
    EXPECT_NE(db().scalar("SELECT Status FROM Orders WHERE ID = :o", {{":o", o}}).toString(), "Closed");

    messages_->answer(MsgResult::Yes);
    form_->btnCloseOrder2->click();
    EXPECT_EQ(db().scalar("SELECT Status FROM Orders WHERE ID = :o", {{":o", o}}).toString(), "Closed");
    // Processing events lets the form finish closing, after which the registry holds no
    // order-entry form.
    QCoreApplication::processEvents();
    EXPECT_EQ(FormRegistry::instance().find<frmOrderEntry>(), nullptr);
}

} // namespace

// The order window's direct sale, "Close Order - Zero Qty", "Void Order",
// its EDI tabs, the RFI guard on the lines grid and the notes grid.
#include "OrderEntryFixture.h"
#include "runtime/SharedProcs.h"
#include "runtime/forms/Form.h"
#include "support/ReportOutput.h"

#include <QLabel>

namespace oe::test {
namespace {

// Every test starts with one customer for addOrder and fillNewOrder. TearDown clears
// MainMod::OrderCopyMode first, so a copy test that stops before its save cannot turn the next
// test's OpenOrder into a copy.
class OrderWindowEdiTest : public OrderEntryTest {
protected:
    void SetUp() override
    {
        OrderEntryTest::SetUp();
        customer = addCustomer(QStringLiteral("Birch Home"));
    }
    void TearDown() override
    {
        MainMod::OrderCopyMode = false;
        OrderEntryTest::TearDown();
    }
    // A stored order at the Main location with lines "qty|shipped" of SKU
    // 101-11-21-31, its stock reserved, opened on the window.
    qint64 openStored(const QStringList& lines, const QString& source = {})
    {
        const qint64 o = addOrder(customer, source, lines);
        db().exec("UPDATE Orders SET LocationID = :l, AppStatus = 'Pending', FreightBilling = 'Collect' WHERE ID = :o",
                  {{":l", locMain}, {":o", o}});
        db().exec("UPDATE OrderItems SET ItemID = 101, Size1ID = 11, Size2ID = 21, ColorID = 31, PriceEach = 100, "
                  "PriceExt = 100 * Quantity WHERE OrderID = :o",
                  {{":o", o}});
        // SpokenFor is the sum of Quantity minus Shipped over the order's lines, with 20 on hand.
        // For example {"3|0", "2|0"} reserves 3 + 2 = 5, and {"10|6", "4|0"} reserves 4 + 4 = 8.
        db().exec("INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor) "
                  "VALUES (101, 11, 21, 31, :l, 20, (SELECT SUM(Quantity - Shipped) FROM OrderItems WHERE OrderID = :o))",
                  {{":l", locMain}, {":o", o}});
        // The window is opened only on the first call, so a second stored order in the same test
        // loads into the same form.
        if (!form_)
            openOrderEntry();
        form_->OpenOrder(o);
        // Queued events must run before the window's fields are read.
        settle();
        return o;
    }
    QLabel* lblID() { return control<QLabel>(form_, "lblID"); }
    // The query filters only on item and location. A test that stores two orders deletes
    // ItemLocation in between so that a single row is read.
    double reserved(qint64 location)
    {
        return db().scalar("SELECT SpokenFor FROM ItemLocation WHERE ItemID = 101 AND LocationID = :l", {{":l", location}})
            .toDouble();
    }
    QString status(qint64 o) { return db().scalar("SELECT Status FROM Orders WHERE ID = :o", {{":o", o}}).toString(); }
    // The table name is joined into the SQL as given, so callers pass literal table names.
    qint64 count(const char* table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong(); }

    qint64 customer = 0;
};

TEST_F(OrderWindowEdiTest, DirectSaleBoxIsRefusedPastOpenAndTakesSaveAndShipAway)
{
    openOrderEntry();
    // A new order: ticking takes "Save and Ship" away, unticking gives it back.
    ASSERT_TRUE(form_->btnSaveShip->isEnabled());
    form_->chkDirectSale->click();
    EXPECT_EQ(form_->chkDirectSale->Value(), 1);
    EXPECT_FALSE(form_->btnSaveShip->isEnabled());
    form_->chkDirectSale->click();
    EXPECT_TRUE(form_->btnSaveShip->isEnabled());
    EXPECT_TRUE(messages_->messages().empty());

    // An order that has shipped: the box is unticked again, with one message.
    form_->lblStatus->setText(QStringLiteral("Partially Shipped"));
    form_->chkDirectSale->click();
    EXPECT_EQ(form_->chkDirectSale->Value(), 0);
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "You cannot select Direct Sale if this Order already has a shipment.");
    EXPECT_EQ(messages_->last().title, "Invalid Selection");
    EXPECT_EQ(messages_->last().icon, MsgIcon::None);
    // The refused tick leaves "Save and Ship" as it was, so it stays enabled.
    EXPECT_TRUE(form_->btnSaveShip->isEnabled());
}

TEST_F(OrderWindowEdiTest, ADirectSaleSavedFromTheWindowPrintsItsInvoiceAfterTheSave)
{
    // RecordingHost collects each report print as a (report name, copies) pair in printed, which
    // the loop clears on each pass.
    RecordingHost host;
    openOrderEntry();
    const int was = MainMod::InvoicePrintQty;
    // The first pass prints one invoice with 2 copies; the second shows that 0 copies prints
    // nothing at all, not an empty job.
    for (int copies : {2, 0}) {
        SCOPED_TRACE(copies);
        MainMod::InvoicePrintQty = copies;
        host.printed.clear();
        fillNewOrder(customer);
        form_->UpdateTotals();
        form_->chkDirectSale->setValue(1);
        form_->cmbPaymentType->setText(QStringLiteral("Check"));
        form_->txtPayment->setText(QStringLiteral("400"));
        form_->btnSave->click();
        if (copies == 2) {
            ASSERT_EQ(host.printed.size(), 1u);
            EXPECT_EQ(host.printed[0], std::make_pair(QString("crptInvoiceReport"), 2));
        } else {
            EXPECT_TRUE(host.printed.empty());
        }
    }
    // The global print quantity is put back so later tests see the value they started with.
    MainMod::InvoicePrintQty = was;
    // Both passes saved a direct sale, so each created an invoice and a payment, even the pass
    // that printed nothing.
    EXPECT_EQ(count("Invoice"), 2);
    EXPECT_EQ(count("Payments"), 2);
    // Shipped in full and paid.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Orders WHERE Status LIKE '%Paid'").toLongLong(), 2);
    // The shipments of the two passes together hold 8.
    EXPECT_EQ(db().scalar("SELECT SUM(Qty) FROM ShipmentItems").toDouble(), 8);
}

TEST_F(OrderWindowEdiTest, VoidIsRefusedForAShippedLineAndOtherwiseAsksVoidsAndCloses)
{
    // The second line has 1 shipped, which is enough for the void to be refused and the status to
    // stay Open.
    const qint64 shipped = openStored({"3|0", "2|1"});
    form_->btnVoid->click();
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "One of more items have been shipped. This Order cannot be voided.");
    EXPECT_EQ(messages_->last().title, "Cannot Void Order");
    EXPECT_EQ(status(shipped), "Open");

    // Removing the first order's stock row leaves the second order's row as the only one that
    // reserved() can read.
    db().exec("DELETE FROM ItemLocation");
    messages_->clear();
    const qint64 o = openStored({"3|0", "2|0"});
    // The window shows another ship-from location than the stored one.
    form_->cmbLocationOE->SelectID(locWest);
    // Answering No changes nothing: the order stays Open and Main still holds 3 + 2 = 5.
    messages_->answer(MsgResult::No);
    form_->btnVoid->click();
    EXPECT_EQ(messages_->last().text, "Are you sure you want ot void this Order?");
    EXPECT_EQ(messages_->last().title, "Void Order Confirmation");
    EXPECT_EQ(messages_->last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(status(o), "Open");
    EXPECT_EQ(reserved(locMain), 5);

    messages_->answer(MsgResult::Yes);
    form_->btnVoid->click();
    EXPECT_EQ(status(o), "Void");
    // Given back where the order reserved it.
    EXPECT_EQ(reserved(locMain), 0);
    // No stock row is created at West by the release.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ItemLocation WHERE LocationID = :l", {{":l", locWest}}).toLongLong(), 0);
    // After a successful void the window closes itself. settle() lets that close run before the
    // registry is checked.
    settle();
    EXPECT_EQ(FormRegistry::instance().find<frmOrderEntry>(), nullptr);
}

TEST_F(OrderWindowEdiTest, CloseWithZeroQuantitiesLogsAtOnceAndCutsTheLinesForTheNextSave)
{
    const qint64 o = openStored({"10|6", "4|0"});
    messages_->answer(MsgResult::No);
    form_->btnCloseOrder->click();
    EXPECT_EQ(messages_->last().text, "Are you sure you want to close this order?");
    EXPECT_EQ(messages_->last().title, "Close Confirmation");
    EXPECT_EQ(count("OrdersLog"), 0);
    EXPECT_EQ(form_->items().TextMatrix(1, OrderLineCol::Qty), "10");

    // Line 1 is on a load that still holds 2 of it unshipped.
    const qint64 load = db().insert("INSERT INTO Loads (Complete) VALUES (0)");
    db().insert("INSERT INTO LoadItems (LoadID, OrderID, OrderRow, LoadQty) VALUES (:l, :o, 1, 2)", {{":l", load}, {":o", o}});
    messages_->clear();
    messages_->answer(MsgResult::Yes);
    form_->btnCloseOrder->click();
    ASSERT_EQ(messages_->messages().size(), 2u);
    EXPECT_EQ(messages_->last().text, "Reducing order quantity requires unshipped load quantity to first be reduced on "
                                      "Line Item: 1.  Contact shipment scheduling.");
    EXPECT_EQ(messages_->last().title, "Invalid Quantity");
    // The log row is written at the click, before any save.
    EXPECT_EQ(db().scalar("SELECT ActionName FROM OrdersLog WHERE OrderID = :o", {{":o", o}}).toString(),
              "Close Order - Zero Qty");
    const Grid& g = form_->items();
    EXPECT_EQ(g.TextMatrix(1, OrderLineCol::Qty), "10");
    EXPECT_EQ(g.TextMatrix(2, OrderLineCol::Qty), "0");
    EXPECT_EQ(g.TextMatrix(2, OrderLineCol::PriceExt), "0");
    EXPECT_EQ(ToDouble(form_->lblSubTotal->text()), 1000);
    // Nothing of the cut is stored until the order is saved.
    EXPECT_EQ(db().scalar("SELECT Quantity FROM OrderItems WHERE OrderID = :o AND Row = 2", {{":o", o}}).toDouble(), 4);
    ASSERT_TRUE(form_->SaveOrder());
    EXPECT_EQ(db().scalar("SELECT Quantity FROM OrderItems WHERE OrderID = :o AND Row = 2", {{":o", o}}).toDouble(), 0);
    EXPECT_EQ(reserved(locMain), 4);  // line 1 still holds its 4 open
}

TEST_F(OrderWindowEdiTest, OpeningAnOrderFillsTheEdiTabsAndPickingALineItsLineTab)
{
    const qint64 o = addOrder(customer, QStringLiteral("EDI"), {"2|0", "1|0"});
    db().exec("UPDATE Orders SET EDIAckCode = 'IA' WHERE ID = :o", {{":o", o}});
    // PODate is stored as yyyymmdd and shown as MM/dd/yyyy.
    db().insert("INSERT INTO EDI_HDR (OrderID, PartnerGroup, PODate, ShipmentSpeed) VALUES (:o, 'RET', '20240315', 'Ground')",
                {{":o", o}});
    // Row 2 has Qty 6 and POCQty860 4. The line tab shows 4, so the POCQty860 value is what
    // appears.
    db().insert("INSERT INTO EDI_DET (OrderID, Row, POLineNumber, Qty, POCQty860) VALUES (:o, 2, '002', 6, 4)", {{":o", o}});
    db().insert("INSERT INTO EDI_DES (OrderID, Row, ProductDesc) VALUES (:o, 2, 'Chair')", {{":o", o}});
    openOrderEntry();
    form_->OpenOrder(o);
    EXPECT_EQ(form_->txtOrderSource->text(), "EDI");
    EXPECT_EQ(form_->txtEDIAckCode->text(), "IA");
    EXPECT_EQ(form_->txtEDIPartnerCode->text(), "RET");
    EXPECT_EQ(form_->txtEDIPODate->text(), "03/15/2024");
    // The carriage returns are stripped so the check does not depend on the box's line endings.
    EXPECT_EQ(form_->txtEDIMiscInfo->toPlainText().remove(QLatin1Char('\r')), "Carrier: Ground\n");

    ASSERT_TRUE(form_->items().setRowCol(2, 1));
    EXPECT_EQ(form_->txtEDILineNo->text(), "002");
    EXPECT_EQ(form_->txtEDIQty->text(), "4");
    EXPECT_EQ(form_->txtEDIDetails->toPlainText().remove(QLatin1Char('\r')), "Chair\n");
    // Row 1 has no EDI_DET row, so picking it empties the line number.
    ASSERT_TRUE(form_->items().setRowCol(1, 1));
    EXPECT_EQ(form_->txtEDILineNo->text(), "");
    // Clear empties the EDI line fields as well as the entry boxes.
    form_->items().setRowCol(2, 3);
    form_->btnClear->click();
    EXPECT_EQ(form_->txtEDIQty->text(), "");
    EXPECT_EQ(form_->txtEDIDetails->toPlainText(), "");
}

TEST_F(OrderWindowEdiTest, ACopyShowsItsSourcesEdiDataAndItsSaveCopiesTheRowsOnce)
{
    // The source order is stored with source "EDI". Its header, detail and RFI rows are added
    // below, tied by OrderID.
    const qint64 source = openStored({"2|0"}, QStringLiteral("EDI"));
    db().exec("UPDATE Orders SET EDIImportDate = '11/04/2025' WHERE ID = :o", {{":o", source}});
    const qint64 h = db().insert("INSERT INTO EDI_HDR (OrderID, PONumber) VALUES (:o, 'PO-9')", {{":o", source}});
    db().insert("INSERT INTO EDI_DET (HDRID, OrderID, Row, Qty) VALUES (:h, :o, 1, 2)", {{":h", h}, {":o", source}});
    db().insert("INSERT INTO EDI_RFI (OrderID, Row, RFCode) VALUES (:o, 1, 'R1')", {{":o", source}});
    // In copy mode OpenOrder shows the source's data, including the EDI fields, but leaves the ID
    // label empty.
    MainMod::OrderCopyMode = true;
    form_->OpenOrder(source);
    EXPECT_TRUE(lblID()->text().isEmpty());
    EXPECT_EQ(form_->txtOrderSource->text(), "EDI");
    EXPECT_EQ(form_->txtEDIImportDate->text(), "11/04/2025");

    // The first save creates the copy under a new ID and turns copy mode off.
    ASSERT_TRUE(form_->SaveOrder());
    const qint64 copy = lblID()->text().toLongLong();
    ASSERT_NE(copy, source);
    EXPECT_FALSE(MainMod::OrderCopyMode);
    EXPECT_EQ(db().scalar("SELECT OrderSource FROM Orders WHERE ID = :o", {{":o", copy}}).toString(), "EDI");
    // A second save of the copy must not duplicate its EDI rows: there is one detail row and one
    // RFI row, and two headers (source and copy).
    ASSERT_TRUE(form_->SaveOrder());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM EDI_DET WHERE OrderID = :o", {{":o", copy}}).toLongLong(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM EDI_RFI WHERE OrderID = :o", {{":o", copy}}).toLongLong(), 1);
    EXPECT_EQ(count("EDI_HDR"), 2);
}

TEST_F(OrderWindowEdiTest, TheRedRfiNoteHoldsEveryMoveOfTheLinesGrid)
{
    openStored({"2|0", "1|0", "1|0"});
    Grid& g = form_->items();
    ASSERT_TRUE(g.setRowCol(1, 1));
    // The true flag shows the note in red, which is the state that blocks moves on the lines grid.
    form_->setRFINote(QStringLiteral("Total Item quantity is 2 and usable RFI Code quantity is 1."), true);
    const QString text = "The RFI Code quantity does not match line item qty, you must fix this before changing line items.";
    // Another line, another column of the same line, and the arrow keys.
    const std::pair<int, int> moves[] = {{2, 1}, {1, 3}};
    for (const auto& [row, col] : moves) {
        messages_->clear();
        EXPECT_FALSE(g.setRowCol(row, col));
        EXPECT_EQ(g.Row(), 1);
        EXPECT_EQ(g.Col(), 1);
        ASSERT_EQ(messages_->messages().size(), 1u);
        EXPECT_EQ(messages_->last().text, text);
        EXPECT_EQ(messages_->last().title, "Invalid RFI Data");
    }
    messages_->clear();
    // The arrow key is held the same way: still row 1, with one message.
    QTest::keyClick(form_->vsfgItems, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(messages_->messages().size(), 1u);

    // In its normal colours the note lets every move through.
    form_->setRFINote(QString(), false);
    messages_->clear();
    EXPECT_TRUE(g.setRowCol(3, 2));
    QTest::keyClick(form_->vsfgItems, Qt::Key_Up);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_TRUE(messages_->messages().empty());
}

TEST_F(OrderWindowEdiTest, ChoosingANoteShowsItInFullAndTheHeaderEmptiesTheBox)
{
    openOrderEntry();
    Grid& n = *form_->vsfgNotes->grid();
    // The notes grid is built by hand: three columns and three rows, with row 0 as the fixed
    // header.
    n.setCols(3);
    n.setRows(3);
    n.setFixedRows(1);
    n.setTextMatrix(1, 1, QStringLiteral("Call before delivery, dock 4 only"));
    n.setTextMatrix(2, 1, QStringLiteral("Second note"));
    // Picking any column of a row shows that row's column 1 text.
    ASSERT_TRUE(n.setRowCol(2, 2));
    EXPECT_EQ(form_->txtNotes->text(), "Second note");
    ASSERT_TRUE(n.setRowCol(1, 0));
    EXPECT_EQ(form_->txtNotes->text(), "Call before delivery, dock 4 only");
    // Picking row 0, the header, empties the box.
    form_->vsfgNotes_RowPicked(0);
    EXPECT_EQ(form_->txtNotes->text(), "");
}

} // namespace
} // namespace oe::test

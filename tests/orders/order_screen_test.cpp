/*
 * Drives the order entry window through the shared fixture: totals that follow typed quantities,
 * prices and grid lines, the checks run when a charge or payment box is left, how stored lines
 * fill the grid under different permissions, and when closing the window is refused. SetUp adds an
 * EDI partner and a customer tied to it, and the grid and closing tests store orders for that
 * customer. show() stands in for opening an order: it writes the ID and source into the window and
 * calls RefreshGrid, which loads the lines for the ID in lblID.
 */
#include "OrderEntryFixture.h"
#include "orders/OrderLines.h"

#include <QLabel>

using namespace oe;
using namespace oe::test;

namespace {

class OrderScreenTest : public OrderEntryTest {
protected:
    void SetUp() override
    {
        OrderEntryTest::SetUp();
        // Big Box is tied to the BIGBOX partner row through its EDIPartnerGroup value.
        db().insert("INSERT INTO EDIPartners (PartnerCode, UseCustSerial) VALUES ('BIGBOX', 1)");
        edi = addCustomer("Big Box", {{"EDIPartnerGroup", "BIGBOX"}});
    }
    // Shows a stored order as opening it does: its ID, source and lines.
    void show(qint64 orderId, const QString& source)
    {
        in<QLabel>("lblID")->setText(QString::number(orderId));
        in("txtOrderSource")->setText(source);
        // With lblID empty, RefreshGrid leaves only the header row, as the grid test checks after
        // clearing it.
        form_->RefreshGrid();
    }
    qint64 edi = 0;
};

} // namespace

TEST_F(OrderScreenTest, TypingAQuantityOrAPriceRecomputesTheTotals)
{
    addCustomer("Acme", {{"ShippingSurcharge", 0}, {"ShippingPercent", 0.05}, {"Taxable", true}});
    frmOrderEntry* f = openOrderEntry();
    f->cmbCustomer->setText("Acme");
    f->txtPriceEach->setText("100");
    // No quantity has been typed yet, so the extended price is 0.
    EXPECT_EQ(f->lblPriceExt->text(), "0");
    typeInto(f->txtQty, "3");
    EXPECT_EQ(f->lblPriceExt->text(), "300");
    // The grid's lines make the subtotal; freight 5 %, tax at the company's 7 %.
    f->items().setRows(2);
    f->items().setTextMatrix(1, OrderLineCol::PriceExt, "200");
    f->items().setTextMatrix(1, OrderLineCol::Qty, "2");
    // Worked through: subtotal 200, freight 5 % of 200 = 10, tax 7 % of 200 = 14, total 200 + 10 +
    // 14 + the 4 card fee = 228. Pieces count the grid's quantity of 2.
    f->txtCCFee->setText("4");
    EXPECT_EQ(f->lblSubTotal->text(), "200");
    EXPECT_EQ(f->txtFreight->text(), "10");
    EXPECT_EQ(f->txtTax->text(), "14");
    EXPECT_EQ(f->lblTotal->text(), "228");
    EXPECT_EQ(f->txtTotalPieces->text(), "2");
    EXPECT_EQ(f->lblTotal->showText(), "$228.00");
    // While suppressed nothing is recomputed.
    f->SuppressTotals = true;
    f->txtQty->setText("5");
    EXPECT_EQ(f->lblPriceExt->text(), "300");
    f->SuppressTotals = false;
    // Unticking Taxable triggers a recompute that also catches up the quantity typed while
    // suppressed: 5 x 100 = 500. Tax drops to 0 and the total to 200 + 10 + 4 = 214.
    f->chkTaxable->setValue(0);
    EXPECT_EQ(f->lblPriceExt->text(), "500");
    EXPECT_EQ(f->txtTax->text(), "0");
    EXPECT_EQ(f->lblTotal->text(), "214");
}

TEST_F(OrderScreenTest, ChargeBoxesRefuseTextThatIsNoNumber)
{
    frmOrderEntry* f = openOrderEntry();
    // Each case holds a box, the title its message must carry, and the text the box is reset to.
    // Freight, misc and tax percent go back to 0.00, discount percent to 0.
    struct Case {
        MoneyBox* box;
        const char *title, *reset;
    } cases[] = {{f->txtFreight, "Invalid Freight", "0.00"},
                 {f->txtDiscountPercent, "Invalid Discount Percent", "0"},
                 {f->txtMisc, "Invalid Miscellaneous", "0.00"},
                 {f->txtTaxPercent, "Invalid Tax Percent", "0.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Cleared per case so the size check counts only this box's message.
        messages_->clear();
        c.box->setText("abc");
        EXPECT_FALSE(f->validate(c.box));
        ASSERT_EQ(messages_->messages().size(), 1u);
        EXPECT_EQ(messages_->last().text, "You must enter a numeric value.");
        EXPECT_EQ(messages_->last().title, c.title);
        EXPECT_EQ(c.box->text(), c.reset);
    }
}

TEST_F(OrderScreenTest, ATypedFreightStaysOnlyWithOverrideFreight)
{
    frmOrderEntry* f = openOrderEntry();
    f->items().setRows(2);
    f->items().setTextMatrix(1, OrderLineCol::PriceExt, "100");
    f->txtFreight->setText("55");
    // Without the override, leaving the box replaces the typed 55 with the computed freight, which
    // is 0 here because no customer is chosen.
    EXPECT_TRUE(f->validate(f->txtFreight));
    EXPECT_EQ(f->txtFreight->text(), "0");
    f->chkOverrideFreight->setValue(1);
    f->txtFreight->setText("55");
    EXPECT_TRUE(f->validate(f->txtFreight));
    EXPECT_EQ(f->txtFreight->text(), "55");
    // 100 subtotal + 55 freight.
    EXPECT_EQ(f->lblTotal->text(), "155");
    // A discount typed over the computed one is replaced from the rate.
    f->txtDiscountPercent->setText("0.1");
    f->txtMisc->setText("-3");
    EXPECT_TRUE(f->validate(f->txtMisc));
    // The discount is recomputed from the rate: 10 % of the 100 subtotal gives -10, and no message
    // is shown.
    EXPECT_EQ(f->txtMisc->text(), "-10");
    EXPECT_TRUE(messages_->empty());
}

TEST_F(OrderScreenTest, PaymentIsCheckedAgainstTheTotalWhenItsBoxIsLeft)
{
    frmOrderEntry* f = openOrderEntry();
    f->lblTotal->setText("250");
    f->txtOrderBalance->setText("7");
    f->txtPayment->setText("300");
    // 300 exceeds the 250 total, so the box is refused and the balance keeps its old 7.
    EXPECT_FALSE(f->validate(f->txtPayment));
    EXPECT_EQ(messages_->last().text, "Payment amount cannot be greater than Order Total.");
    EXPECT_EQ(messages_->last().title, "Invalid Entry");
    EXPECT_EQ(f->txtOrderBalance->text(), "7");
    f->txtPayment->setText("x1");
    EXPECT_FALSE(f->validate(f->txtPayment));
    EXPECT_EQ(messages_->last().text, "Payment amount must be numeric.");
    // A non-numeric payment is refused and left as typed.
    EXPECT_EQ(f->txtPayment->text(), "x1");
    f->txtPayment->setText("100");
    EXPECT_TRUE(f->validate(f->txtPayment));
    // 250 - 100.
    EXPECT_EQ(f->txtOrderBalance->text(), "150");
}

TEST_F(OrderScreenTest, TheLinesGridShowsTheSavedLinesInRowOrder)
{
    const qint64 id = addOrder(edi, "Manual", {});
    // Row 2 is inserted before row 1, so the order checked below comes from Row, not from
    // insertion order.
    db().insert("INSERT INTO OrderItems (OrderID, Row, ItemName, Quantity, PriceEach, CostEach, ItemID, FontNumber) "
                "VALUES (:o, 2, 'Chair', 4, 125.5, 60, 12, NULL)",
                {{":o", id}});
    db().insert("INSERT INTO OrderItems (OrderID, Row, ItemName, Quantity, PriceEach, EDICustomerTag) "
                "VALUES (:o, 1, 'Sofa', 1, 999, 'TAG-1')",
                {{":o", id}});
    struct Case {
        QStringList permissions;
        bool costShown;
    } cases[] = {{{"Order Entry"}, false}, {{"Order Entry", "Item Cost"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.costShown);
        frmOrderEntry* f = openOrderEntry(c.permissions);
        show(id, "Manual");
        Grid& g = f->items();
        // The header row plus the two stored lines.
        ASSERT_EQ(g.Rows(), 3);
        EXPECT_EQ(g.FixedRows(), 1);
        EXPECT_EQ(g.TextMatrix(1, OrderLineCol::Item), "Sofa");
        EXPECT_EQ(g.TextMatrix(1, OrderLineCol::EDICustomerTag), "TAG-1");
        EXPECT_EQ(g.TextMatrix(2, OrderLineCol::Row), "2");
        EXPECT_EQ(g.TextMatrix(2, OrderLineCol::Qty), "4");
        EXPECT_EQ(g.TextMatrix(2, OrderLineCol::PriceEach), "125.5");
        // The matrix holds the bare value, while the displayed text adds the dollar sign.
        EXPECT_EQ(g.TextDisplay(2, OrderLineCol::PriceEach), "$125.5");
        EXPECT_EQ(g.TextMatrix(2, OrderLineCol::CostEach), "60");
        EXPECT_EQ(g.TextMatrix(2, OrderLineCol::ItemID), "12");
        EXPECT_EQ(g.TextMatrix(2, OrderLineCol::AmpNote), "");
        EXPECT_EQ(g.ColHidden(OrderLineCol::CostEach), !c.costShown);
        EXPECT_EQ(g.ColHidden(OrderLineCol::CostExt), !c.costShown);
        for (int col : {OrderLineCol::ItemID, OrderLineCol::Size1ID, OrderLineCol::Size2ID, OrderLineCol::ColorID})
            EXPECT_TRUE(g.ColHidden(col));
        EXPECT_FALSE(g.ColHidden(OrderLineCol::PriceEach));
        // Emptied again for a new order.
        in<QLabel>("lblID")->setText("");
        f->RefreshGrid();
        EXPECT_EQ(g.Rows(), 1);
        // A forced close lets the next case open a new window with its own permissions.
        FormRegistry::instance().closeAll(true);
        settle();
    }
}

TEST_F(OrderScreenTest, AnEDIOrderWhoseCodesDoNotMatchIsNotClosedUnlessForced)
{
    // No RFI codes are stored for this order, so exit is refused. The next test stores two codes
    // for row 1, and the same kind of order then closes.
    const qint64 id = addOrder(edi, "EDI", {"2|0"});
    frmOrderEntry* f = openOrderEntry();
    show(id, "EDI");
    // Set so the test can show that a refused close leaves the flag alone while a forced close
    // clears it.
    MainMod::OrderCopyMode = true;
    click(in<QPushButton>("btnExit"));
    settle();
    // The window is still registered because the close was refused.
    EXPECT_EQ(FormRegistry::instance().find<frmOrderEntry>(), f);
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text,
              "The RFI Code quantity does not match line item qty, you must fix this before closing.");
    EXPECT_EQ(messages_->last().title, "Invalid RFI Data");
    EXPECT_TRUE(MainMod::OrderCopyMode);
    // Log Off's forced close passes the refusal.
    FormRegistry::instance().closeAll(true);
    settle();
    EXPECT_EQ(FormRegistry::instance().find<frmOrderEntry>(), nullptr);
    EXPECT_FALSE(MainMod::OrderCopyMode);
}

TEST_F(OrderScreenTest, ClosingANewOrAMatchingOrderSucceedsAndTheNextOpeningStartsAfresh)
{
    const qint64 id = addOrder(edi, "EDI", {"2|0"});
    db().exec("INSERT INTO EDI_RFI (OrderID, Row, RFCode) VALUES (:o, 1, 'A1')", {{":o", id}});
    db().exec("INSERT INTO EDI_RFI (OrderID, Row, RFCode) VALUES (:o, 1, 'A2')", {{":o", id}});
    addCustomer("Acme", {{"Type", "Wholesale"}, {"FreightBilling", "Prepaid"}});
    // The first pass uses a window that never shows an order. The second shows the order whose RFI
    // codes now match. Both close without a message.
    for (const QString& shown : {QString(), QString::number(id)}) {
        SCOPED_TRACE(shown.toStdString());
        frmOrderEntry* f = openOrderEntry();
        f->cmbCustomer->setText("Acme");
        // A customer and date are changed before closing, and the next opening must not carry them
        // over.
        f->dtOrderDate->setValue(QDate(2025, 1, 1));
        if (!shown.isEmpty())
            show(id, "EDI");
        click(in<QPushButton>("btnExit"));
        settle();
        EXPECT_EQ(FormRegistry::instance().find<frmOrderEntry>(), nullptr);
        EXPECT_TRUE(messages_->empty());
    }
    // A fresh window shows the defaults, not what the previous window held.
    frmOrderEntry* f = openOrderEntry();
    EXPECT_EQ(f->cmbSalesType->Text(), "Retail");
    EXPECT_EQ(f->cmbAppStatus->Text(), "Pending");
    EXPECT_EQ(f->cmbFreightBilling->Text(), "Collect");
    EXPECT_EQ(f->cmbCustomer->ListIndex(), -1);
    for (DatePicker* d : {f->dtOrderDate, f->dtReqShipDate, f->dtReqDeliveryDate})
        EXPECT_EQ(d->Value(), QDate(2026, 3, 10));
    for (MoneyBox* b : {f->txtMisc, f->txtFreight, f->txtTax, f->lblTotal})
        EXPECT_EQ(b->text(), "0");
}

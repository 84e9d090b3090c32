// The order screen's line editor, opening an order, the batch and
// requisition loaders and the scan window, driven offscreen.
#include "items/ItemsFixture.h"

#include "app/MainMod.h"
#include "orders/OrderLines.h"
#include "orders/forms/OrderEntryForm.h"
#include "orders/forms/frmOrderEntryBCScan.h"
#include "runtime/forms/Form.h"
#include "support/Widgets.h"

#include <gtest/gtest.h>

namespace oe::test {
namespace {

using namespace oe::orders;

// The clerk signs in with order, item and customer rights. A sofa with one SKU (retail 500,
// wholesale 400) and stock at the warehouse is added, along with a chair sold in two SKUs at 150
// and 160. The window is then loaded with the customer, retail sales type and warehouse set.
class OrderEntryLines : public ItemsScreenTest {
protected:
    void SetUp() override
    {
        ItemsScreenTest::SetUp();
        main_->setSignedIn(true);
        signInAs("Order Clerk", {"Order Entry", "Item Entry", "Customer Entry"});
        sofa = addStyle("Sofa", cat);
        db().exec("UPDATE Item SET Description='Three seat sofa', Seats=3 WHERE ID=:i", {{":i", sofa}});
        sofaSku = addSku(sofa, body1, pillow1, misc1, 500);
        db().exec("UPDATE ItemDetail SET WholesalePrice=400, LandedCost=210, Weight=120, Cubes=45 WHERE AutoID=:a",
                  {{":a", sofaSku}});
        // The 7 and 2 are shown later as 5 available, 7 less 2.
        addStock(sofa, body1, pillow1, misc1, warehouse, 7, 2);
        chair = addStyle("Chair", cat);
        addSku(chair, body1, pillow1, misc1, 150);
        addSku(chair, body2, pillow1, misc1, 160);
        customer = addCustomer("Bob's Furniture");
        // settle() lets the load's queued work finish before the header combos are set.
        form = FormRegistry::instance().load<frmOrderEntry>();
        settle();
        // The header as the customer choice leaves it.
        form->cmbCustomer->SelectID(customer);
        form->cmbSalesType->setText("Retail");
        form->cmbLocationOE->SelectID(warehouse);
    }
    Grid& lines() { return *form->vsfgItems->grid(); }
    // An ASSERT inside this void helper ends only the helper. The calling test goes on with
    // whatever was chosen so far.
    void chooseSku(const QString& style, const QString& body)
    {
        ASSERT_TRUE(form->cmbItem->setText(style));
        ASSERT_TRUE(form->cmbSize1->setText(body));
        ASSERT_TRUE(form->cmbSize2->setText("Plain Pillow"));
        ASSERT_TRUE(form->cmbColor->setText("Nailheads"));
    }
    // The titles are kept in arrival order, so comparing against a full list also fails on any
    // extra message.
    QStringList titles() const
    {
        QStringList t;
        for (const Message& m : messages_->messages())
            t << m.title;
        return t;
    }
    qint64 sofa = 0, sofaSku = 0, chair = 0, customer = 0;
    frmOrderEntry* form = nullptr;
};

TEST_F(OrderEntryLines, StyleChoiceFillsTheChoicesAndTheSkuLoadsItsPriceAndStock)
{
    form->txtDescription->setText("old");
    ASSERT_TRUE(form->cmbItem->setText("Sofa"));
    // Choosing a style resets the quantity to 0 and clears the description. The price waits until
    // all four choices are made.
    EXPECT_EQ(form->txtQty->text(), "0");
    EXPECT_EQ(form->txtDescription->text(), "");
    // The sofa has one body, which is listed but not yet selected.
    EXPECT_EQ(form->cmbSize1->ListCount(), 1);
    EXPECT_EQ(form->cmbSize1->ListIndex(), -1);
    ASSERT_TRUE(form->cmbSize1->setText("Blue Denim"));
    ASSERT_TRUE(form->cmbSize2->setText("Plain Pillow"));
    EXPECT_EQ(form->txtPriceEach->text(), "");
    ASSERT_TRUE(form->cmbColor->setText("Nailheads"));
    EXPECT_EQ(form->txtPriceEach->text(), "500");
    EXPECT_EQ(form->lblQtyAvail->text(), "5");
    EXPECT_EQ(form->txtCostEach->text(), "210");
    EXPECT_EQ(form->txtSeatsEach->text(), "3");
    EXPECT_EQ(form->txtDescription->text(), "Three seat sofa");
    EXPECT_TRUE(messages_->empty());

    // A combination without a SKU keeps what the boxes held.
    ASSERT_TRUE(form->cmbItem->setText("Chair"));
    ASSERT_TRUE(form->cmbSize1->setText("Alpine"));
    ASSERT_TRUE(form->cmbSize2->setText("Plain Pillow"));
    ASSERT_TRUE(form->cmbColor->setText("Nailheads"));
    // Alpine is the chair's second body, the 160 SKU.
    EXPECT_EQ(form->txtPriceEach->text(), "160");
    // Deleting the Blue Denim chair SKU leaves that combination without a SKU. Choosing it brings
    // a message and keeps the 160 already shown.
    db().exec("DELETE FROM ItemDetail WHERE ItemID=:c AND Size1ID=:b", {{":c", chair}, {":b", body1}});
    ASSERT_TRUE(form->cmbSize1->setText("Blue Denim"));
    EXPECT_EQ(messages_->last().title, "Invalid Combination");
    EXPECT_EQ(form->txtPriceEach->text(), "160");
}

TEST_F(OrderEntryLines, InsertAddsAndChangesLinesWithTheirChecks)
{
    chooseSku("Sofa", "Blue Denim");
    form->txtQty->setText("2");
    form->btnInsert_Click();
    // The grid has a header row, so one line gives 2 rows.
    ASSERT_EQ(lines().Rows(), 2);
    EXPECT_EQ(lines().TextMatrix(1, OrderLineCol::Row), "1");
    EXPECT_EQ(lines().TextMatrix(1, OrderLineCol::Item), "Sofa");
    EXPECT_EQ(lines().TextMatrix(1, OrderLineCol::PriceEach), "500");
    EXPECT_EQ(lines().TextMatrix(1, OrderLineCol::ItemID), QString::number(sofa));
    EXPECT_EQ(form->cmbItem->ListIndex(), -1);
    EXPECT_EQ(form->txtQty->text(), "0");
    // Once a line exists the sales type is locked.
    EXPECT_FALSE(form->cmbSalesType->isEnabled());

    // A loaded line: another style is refused, the quantity may change.
    form->lblItem->setText("1");
    form->txtShipped->setText("1");
    lines().setTextMatrix(1, OrderLineCol::Shipped, "1");
    // (a changed line keeps its price: the SKU load leaves it alone)
    chooseSku("Chair", "Alpine");
    form->txtQty->setText("3");
    form->txtPriceEach->setText("450");
    form->btnInsert_Click();
    // An edited line refuses another style.
    EXPECT_EQ(messages_->last().text, "You cannot change the item.");
    chooseSku("Sofa", "Blue Denim");
    form->txtQty->setText("0");
    form->txtPriceEach->setText("450");
    form->btnInsert_Click();
    // A quantity of 0 is below the 1 shipped.
    EXPECT_EQ(messages_->last().text, "Quantity ordered can't be less than quantity shipped.");
    form->txtQty->setText("4");
    form->btnInsert_Click();
    EXPECT_EQ(lines().Rows(), 2);
    EXPECT_EQ(lines().TextMatrix(1, OrderLineCol::Qty), "4");
    EXPECT_EQ(lines().TextMatrix(1, OrderLineCol::PriceEach), "450");
    EXPECT_EQ(lines().TextMatrix(1, OrderLineCol::Shipped), "1");
    EXPECT_EQ(form->lblItem->text(), "");
    EXPECT_EQ(form->lblStatus->text(), "Open");

    // Nothing chosen and no kit.
    messages_->clear();
    form->btnInsert_Click();
    EXPECT_EQ(titles(), QStringList({"Not Enough Information"}));
}

TEST_F(OrderEntryLines, KitsExpandOnceIntoTheirStylesLines)
{
    const qint64 table = addStyle("Table", cat);
    addSku(table, body1, pillow1, misc1, 90);
    for (qint64 s : {sofa, chair, table})
        db().exec("INSERT INTO KitItems (KitName,ItemID) VALUES ('Den',:s)", {{":s", s}});
    // The table is listed twice in the kit.
    db().exec("INSERT INTO KitItems (KitName,ItemID) VALUES ('Den',:s)", {{":s", table}});
    db().exec("INSERT INTO Kit (KitName,Status) VALUES ('Den','Active')");
    form->BindItems();
    form->BindKits();
    ASSERT_TRUE(form->cmbKit->setText("Den"));
    form->txtQty->setText("2");
    // For quantity 2 each listed style gets 2. The table's second listing adds to its line (2 + 2
    // = 4, 4 × 90 = 360). The chair, with two SKUs, is refused once.
    form->btnInsert_Click();
    // The sofa and the table have one SKU each; the chair has two, so its
    // line cannot be completed and is refused once; the table listed twice
    // adds to its line.
    ASSERT_EQ(lines().Rows(), 3);
    EXPECT_EQ(lines().TextMatrix(1, OrderLineCol::Item), "Sofa");
    EXPECT_EQ(lines().TextMatrix(1, OrderLineCol::Qty), "2");
    EXPECT_EQ(lines().TextMatrix(2, OrderLineCol::Item), "Table");
    EXPECT_EQ(lines().TextMatrix(2, OrderLineCol::Qty), "4");
    EXPECT_EQ(lines().TextMatrix(2, OrderLineCol::PriceExt), "360");
    EXPECT_EQ(titles(), QStringList({"Not Enough Information"}));
    EXPECT_EQ(form->cmbKit->ListIndex(), -1);
}

class OrderEntryOpen : public OrderEntryLines {
protected:
    // A saved order of the customer with `count` sofa lines.
    qint64 savedOrder(int count, const QVariant& status = "Open", const QVariant& shipped = 0)
    {
        const qint64 o = addOrder(customer, status);
        // A Miscellaneous of −50 on a SubTotal of 1000 shows as a 0.05 discount. The NULL
        // MinOrderFee shows as 0.
        db().exec("UPDATE Orders SET LocationID=:l, SubTotal=1000, Miscellaneous=-50, MinOrderFee=NULL, CCFee=25 "
                  "WHERE ID=:o",
                  {{":l", warehouse}, {":o", o}});
        for (int r = 1; r <= count; ++r)
            addOrderLine(o, r, sofa, body1, pillow1, misc1, 2, r == 1 ? shipped : QVariant(0));
        return o;
    }
};

TEST_F(OrderEntryOpen, OpeningRunsTheSameStatementsWhateverTheNumberOfLines)
{
    const qint64 small = savedOrder(2);
    const qint64 large = savedOrder(60);
    auto statements = [&](qint64 id) {
        const qint64 before = db().statementCount();
        form->OpenOrder(id);
        return db().statementCount() - before;
    };
    // This first call prepares the statements, so only later calls are counted.
    statements(small);  // statements prepared on first use
    const qint64 forSmall = statements(small);
    // Equal counts for 2 and 60 lines mean opening issues no statements per line.
    EXPECT_EQ(statements(large), forSmall);
    EXPECT_LT(forSmall, 40);
    // 61 is the header plus 60 lines. vsfgCopy has no header row and holds exactly the 60.
    EXPECT_EQ(lines().Rows(), 61);
    EXPECT_EQ(form->vsfgCopy->grid()->Rows(), 60);
    EXPECT_EQ(control<QLabel>(form, "lblID")->text(), QString::number(large));
    EXPECT_EQ(form->lblStatus->text(), "Open");
    EXPECT_EQ(form->txtOrderNumber->text(), "SO-1");
    EXPECT_EQ(form->txtMinOrderFee->text(), "0");
    EXPECT_EQ(form->txtCCFee->text(), "25");
    EXPECT_EQ(form->txtDiscountPercent->text(), "0.05");
    EXPECT_EQ(form->txtLocationID->text(), QString::number(warehouse));
    EXPECT_FALSE(form->cmbSalesType->isEnabled());
    EXPECT_TRUE(form->cmbCustomer->isEnabled());
    EXPECT_TRUE(form->btnCloseOrder->isEnabled());
}

TEST_F(OrderEntryOpen, ShippedAndClosedOrdersAreLocked)
{
    const qint64 shipped = savedOrder(1, "Partially Shipped", 2);
    // The load row makes the order appear on the load grid as one row under its header.
    db().exec("INSERT INTO LoadItems (LoadID,OrderID,OrderRow,StopNumber) VALUES (1,:o,1,1)", {{":o", shipped}});
    // The close button is disabled beforehand to show that opening a shipped order leaves it off.
    form->btnCloseOrder->setEnabled(false);
    form->OpenOrder(shipped);
    for (QWidget* w : std::initializer_list<QWidget*>{form->cmbCustomer, form->txtOrderNumber, form->cmbTerms,
                                                     form->cmbSalesType, form->dtOrderDate, form->txtETA})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // A shipped order locks its header fields but can still be saved. A closed order, below,
    // cannot.
    EXPECT_TRUE(form->btnSave->isEnabled());
    EXPECT_FALSE(form->btnCloseOrder->isEnabled());
    EXPECT_EQ(form->vsfgLoad->grid()->Rows(), 2);

    const qint64 closed = savedOrder(1, "Closed");
    form->OpenOrder(closed);
    EXPECT_FALSE(form->btnSave->isEnabled());
    EXPECT_FALSE(control<QLabel>(form, "lblID")->isEnabled());
    EXPECT_FALSE(form->txtMemo->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{form->btnOpenOrder, form->btnExit, form->vsfgItems, form->tbsInfo})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(OrderEntryOpen, ACopyIsANewOrderWithoutTheOriginalsPaymentOrShipments)
{
    const qint64 o = savedOrder(2, "Closed", 2);
    db().exec("INSERT INTO SODownPayment (OrderID,Amount,PaymentMethod,CheckNo) VALUES (:o,75,'Check','1001')",
              {{":o", o}});
    db().exec("INSERT INTO ShipLoadNotes (OrderID,Notes) VALUES (:o,'call first')", {{":o", o}});
    form->OpenOrder(o);
    EXPECT_FALSE(form->txtDownPaymentID->text().isEmpty());
    EXPECT_EQ(form->txtPayment->text(), "75");
    EXPECT_EQ(form->vsfgNotes->grid()->Rows(), 2);

    // The flag is set again after closing the windows, so it is on whatever the closing did, when
    // the new window opens the order.
    MainMod::OrderCopyMode = true;
    FormRegistry::instance().closeAll(true);
    settle();
    MainMod::OrderCopyMode = true;
    form = FormRegistry::instance().load<frmOrderEntry>();
    form->OpenOrder(o);
    // The copy has no ID but remembers its source in OpenedOrderID. Shipped quantities, the down
    // payment, the location and the notes are dropped, and vsfgCopy is empty.
    EXPECT_EQ(control<QLabel>(form, "lblID")->text(), "");
    EXPECT_EQ(form->OpenedOrderID, QString::number(o));
    EXPECT_EQ(form->lblStatus->text(), "Open");
    EXPECT_EQ(lines().TextMatrix(1, OrderLineCol::Shipped), "0");
    EXPECT_EQ(form->txtDownPaymentID->text(), "");
    EXPECT_EQ(form->txtPayment->text(), "");
    EXPECT_EQ(form->txtLocationID->text(), "");
    EXPECT_TRUE(form->btnSave->isEnabled());
    EXPECT_TRUE(form->cmbCustomer->isEnabled());
    EXPECT_EQ(form->vsfgNotes->grid()->Rows(), 1);
    EXPECT_EQ(form->vsfgCopy->grid()->Rows(), 0);
    // The flag is cleared here as well as in TearDown.
    MainMod::OrderCopyMode = false;
}

TEST_F(OrderEntryOpen, ARepNoLongerActiveIsShownAsInactive)
{
    const qint64 rep = addUser("gone", "pw");
    db().exec("UPDATE \"User\" SET Name='Gone Rep', SalesRep=1, Inactive=1 WHERE ID=:r", {{":r", rep}});
    const qint64 o = savedOrder(0);
    db().exec("UPDATE Orders SET SalesRepID=:r WHERE ID=:o", {{":r", rep}, {":o", o}});
    form->OpenOrder(o);
    // The inactive rep stays selected under an "INACTIVE - " prefix.
    EXPECT_EQ(form->cmbSalesRep->Text(), "INACTIVE - Gone Rep");
    EXPECT_EQ(form->cmbSalesRep->SelectedID(), rep);
    EXPECT_TRUE(form->cmbSalesRep->isEnabled());
    // With no lines on this order, the sales type stays enabled.
    EXPECT_TRUE(form->cmbSalesType->isEnabled());
}

TEST_F(OrderEntryLines, ScannedBatchesAndRequisitionsBecomeLines)
{
    auto scanned = [&](const char* item, double qty) {
        // Each call adds one batch row to PO-7, dated 2024-03-05, wholesale.
        db().exec("INSERT INTO OrderItemBC (OrderNumber,OrderDate,SaleType,ItemName,Qty) VALUES ('PO-7',:d,'Wholesale',:i,:q)",
                  {{":d", QDate(2024, 3, 5)}, {":i", item}, {":q", qty}});
    };
    scanned("Sofa", 2);
    scanned("Ghost", 1);
    // The batch is named by order number, date text and sales type before LoadBCOrd reads its
    // rows.
    form->SetBCOrderLoaded("PO-7", "3/5/2024", "Wholesale");
    form->LoadBCOrd();
    EXPECT_EQ(form->txtOrderNumber->text(), "PO-7");
    EXPECT_EQ(form->cmbSalesType->Text(), "Wholesale");
    ASSERT_EQ(lines().Rows(), 2);
    EXPECT_EQ(lines().TextMatrix(1, OrderLineCol::Qty), "2");
    // The sofa line takes the 400 wholesale price for the wholesale batch. "Ghost" matches no
    // style and gives the one message.
    EXPECT_EQ(lines().TextMatrix(1, OrderLineCol::PriceEach), "400");
    EXPECT_EQ(titles(), QStringList({"Item Not Found"}));
    EXPECT_EQ(messages_->last().text, "Item: Ghost not found in list.");

    messages_->clear();
    const qint64 req = db().insert("INSERT INTO OrderReqs (Customer,OrderNumber,SalesType,ShipTo,BillTo) "
                                   "VALUES ('Bob''s Furniture','R-1','Wholesale','Dock 4',NULL)");
    db().exec("INSERT INTO OrderReqItems (ReqID,ItemName,PriceEach,Quantity) VALUES (:r,'Sofa',375,3)", {{":r", req}});
    db().exec("INSERT INTO OrderReqItems (ReqID,ItemName,PriceEach,Quantity) VALUES (:r,'Chair',99,1)", {{":r", req}});
    form->LoadRequisition(req);
    EXPECT_EQ(form->txtOrderNumber->text(), "R-1");
    EXPECT_EQ(form->txtShipTo->text(), "Dock 4");
    EXPECT_EQ(form->txtBillTo->text(), "");
    // The requisition's lines follow the batch line, so the sofa is row 2 with the requisition's
    // own price 375.
    ASSERT_EQ(lines().Rows(), 3);
    EXPECT_EQ(lines().TextMatrix(2, OrderLineCol::PriceEach), "375");
    EXPECT_EQ(lines().TextMatrix(2, OrderLineCol::Qty), "3");
    // The chair is sold in two SKUs: the requisition does not say which.
    EXPECT_EQ(titles(), QStringList({"Not Enough Information"}));
}

TEST_F(OrderEntryLines, TheBatchWindowNeedsACustomerAndABatch)
{
    // With no customer the batch window is not opened.
    form->cmbCustomer->setListIndex(-1);
    form->btnLoadBCOrder_Click();
    EXPECT_EQ(messages_->last().title, "No Customer Selected");
    EXPECT_FALSE(FormRegistry::instance().find<frmBCOrd>());
    form->cmbCustomer->SelectID(customer);
    form->btnLoadBCOrder_Click();
    auto* w = FormRegistry::instance().find<frmBCOrd>();
    ASSERT_TRUE(w);
    // The order window is disabled while the batch window is open.
    EXPECT_FALSE(form->isEnabled());
    w->btnOK_Click();
    // OK with no batch chosen is refused. Cancel closes the window, and after settle() the order
    // window is enabled again.
    EXPECT_EQ(messages_->last().title, "Invalid Selection");
    w->btnCancel_Click();
    settle();
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(OrderEntryLines, TheScanWindowInsertsScannedKitsAndStyles)
{
    db().exec("INSERT INTO KitItems (KitName,ItemID) VALUES ('Den',:s)", {{":s", sofa}});
    const qint64 kit = db().insert("INSERT INTO Kit (KitName,Status) VALUES ('Den','Active')", {}, "KitID");
    form->BindKits();
    form->OpenScanWindow();
    auto* scan = FormRegistry::instance().find<frmOrderEntryBCScan>();
    ASSERT_TRUE(scan);
    settle();
    auto* bc = control<TextBox>(scan, "txtBC");
    control<TextBox>(scan, "txtQty")->setText("2");
    // A kit code is the KitID zero-padded to 10 digits followed by "KT". Enter inserts the kit at
    // the quantity box's 2 and clears the box.
    typeInto(bc, QString("%1KT").arg(kit, 10, 10, QChar('0')));
    pressEnter(bc);
    ASSERT_EQ(lines().Rows(), 2);
    EXPECT_EQ(lines().TextMatrix(1, OrderLineCol::Qty), "2");
    EXPECT_EQ(bc->text(), "");
    // Padded to 9 digits, the style code is 11 characters long. It is not taken, and it stays in
    // the box.
    typeInto(bc, QString("%1SR").arg(sofa, 9, 10, QChar('0')));
    pressEnter(bc);
    EXPECT_EQ(bc->text().size(), 11);
    bc->clear();
    // Padded to 10 digits and followed by "SR", the style code is taken and adds a sofa line of 2.
    typeInto(bc, QString("%1SR").arg(sofa, 10, 10, QChar('0')));
    pressEnter(bc);
    ASSERT_EQ(lines().Rows(), 3);
    EXPECT_EQ(lines().TextMatrix(2, OrderLineCol::Item), "Sofa");
    EXPECT_EQ(lines().TextMatrix(2, OrderLineCol::Qty), "2");
    // Cancelling the scan window enables the order window again after settle().
    control<QPushButton>(scan, "btnCancel")->click();
    settle();
    EXPECT_TRUE(form->isEnabled());
}

} // namespace
} // namespace oe::test

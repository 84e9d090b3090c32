/*
 * Opens the order entry screen through the fixture's openOrderEntry helper and checks the state of
 * a new order: the window title, the nine tabs in order with the first one current, an empty order
 * ID, the default sale type, approval and freight billing choices, no customer chosen, and a line
 * grid that holds only its header row across 25 columns.
 */
#include "OrderEntryFixture.h"
#include "orders/OrderLines.h"

#include <QLabel>
#include <QTabWidget>

using namespace oe;
using namespace oe::test;

TEST_F(OrderEntryTest, MenuOpensTheScreenWithItsTabsListsAndANewOrder)
{
    frmOrderEntry* f = openOrderEntry();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Order Entry/Edit");
    auto* tabs = in<QTabWidget>("tbsInfo");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions, QStringList({"Order Information", "Billing Information", "Shipping Information", "Other",
                                     "Freight Billing", "Shipment Schedule Notes", "Credit Notes", "EDI",
                                     "Load Information"}));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(in<QLabel>("lblID")->text(), "");
    EXPECT_EQ(in<ComboBox>("cmbSalesType")->Text(), "Retail");
    EXPECT_EQ(in<ComboBox>("cmbAppStatus")->Text(), "Pending");
    EXPECT_EQ(in<ComboBox>("cmbFreightBilling")->Text(), "Collect");
    EXPECT_EQ(in<IdCombo>("cmbCustomer")->ListIndex(), -1);
    Grid& g = f->items();
    EXPECT_EQ(g.Rows(), 1);
    // ASSERT rather than EXPECT, so the two header checks below, which index columns by
    // OrderLineCol, run only when the column count matches.
    ASSERT_EQ(g.Cols(), 25);
    EXPECT_EQ(g.TextMatrix(0, OrderLineCol::Row), "#");
    EXPECT_EQ(g.TextMatrix(0, OrderLineCol::EDICustomerTag), "EDI Customer Tag");
}

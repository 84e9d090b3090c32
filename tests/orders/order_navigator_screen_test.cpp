// The sales order navigator, its print selection and the sales order
// document dialogs, driven as a user drives them.
#include "app/MainMod.h"
#include "orders/forms/OrderEntryForm.h"
#include "orders/forms/frmOrderNavigator.h"
#include "orders/forms/frmOrderPrint.h"
#include "orders/forms/frmSalesOrderRpt.h"
#include "runtime/Actions.h"
#include "support/ReportOutput.h"
#include "support/ActionCapture.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"
#include "OrderNavigatorFixture.h"

#include <QDir>
#include <QGroupBox>
#include <QTemporaryDir>

using namespace oe;
using namespace oe::orders;
using namespace oe::test;

namespace {

// A signed-in main window with the clock at 2026-03-20. Acme has an acknowledgement address and
// Birch has none. PO-NEW falls inside the default 180-day order date window and PO-OLD falls
// outside it; PO-NEW has one line of 2.
class OrderNavigatorScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        main_->setSignedIn(true);
        Clock::set(QDateTime(QDate(2026, 3, 20), QTime(9, 30)));
        data = std::make_unique<NavigatorData>(db());
        acme = data->customer("Acme", {{"SalesAckEmail", "ack@acme.test"}});
        birch = data->customer("Birch");
        recent = data->order(acme, "PO-NEW", {{"OrderDate", QDate(2026, 3, 10)}});
        old = data->order(birch, "PO-OLD", {{"OrderDate", QDate(2025, 6, 1)}});
        data->line(recent, 1, 2);
    }
    void TearDown() override
    {
        // The clock is reset before the base teardown, so the fixed time ends with this test.
        Clock::reset();
        ScreenTest::TearDown();
    }
    // Signs in with the given permissions and triggers the menu action; nav is null when the
    // action refused.
    frmOrderNavigator* openNavigator(const QStringList& permissions = {"Order Navigator"})
    {
        signInAs("User", permissions);
        action("OrderNavigator")->trigger();
        nav = FormRegistry::instance().find<frmOrderNavigator>();
        return nav;
    }
    void press(QWidget* form, const char* button) { click(control<QPushButton>(form, QString::fromLatin1(button))); }
    Grid& grid() { return nav->orders(); }
    // The table name is concatenated into the SQL, so callers pass only fixed names.
    qint64 rows(const QString& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toLongLong(); }

    std::unique_ptr<NavigatorData> data;
    qint64 acme = 0, birch = 0, recent = 0, old = 0;
    frmOrderNavigator* nav = nullptr;
    // Collects the name and arguments of each action registered through capture(name), in place of
    // running that action.
    ActionCapture capture;
};

TEST_F(OrderNavigatorScreenTest, MenuNeedsOrderNavigatorAndOpensWithTheDefaultFilters)
{
    // Without the permission no form opens, and OrderNavigatorOpen stays false.
    openNavigator({});
    EXPECT_FALSE(nav);
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this report.");
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    EXPECT_FALSE(MainMod::OrderNavigatorOpen);

    ASSERT_TRUE(openNavigator());
    EXPECT_EQ(nav->windowTitle(), "Sales Order Navigator");
    EXPECT_TRUE(MainMod::OrderNavigatorOpen);
    EXPECT_EQ(grid().Rows(), 0);
    EXPECT_EQ(control<CheckBox>(nav, "chkOrderDate")->Value(), 1);
    EXPECT_EQ(control<DatePicker>(nav, "dtStartDate")->Value(), QDate(2026, 3, 20).addDays(-180));
    // The ship start date is 30 days back: 2026-03-20 minus 30 days is 2026-02-18.
    EXPECT_EQ(control<DatePicker>(nav, "dtStartDateShip")->Value(), QDate(2026, 2, 18));
    EXPECT_EQ(control<ListBox>(nav, "cmbStatus")->ListCount(), 7);
    EXPECT_EQ(control<ComboBox>(nav, "cmbAppStatus")->List(6), "AmpTab");
    for (const char* hidden : {"btnNewShipment", "btnNewOrder", "btnCreateCITFile", "btnCreatePO"})
        EXPECT_FALSE(control<QPushButton>(nav, hidden)->isVisible()) << hidden;

    // Find: the last 180 days; Clear unticks the order date, so Find lists all.
    press(nav, "btnFind");
    EXPECT_EQ(OrderNumbersOf(grid()), QStringList{"PO-NEW"});
    press(nav, "btnClear");
    EXPECT_EQ(grid().Rows(), 0);
    EXPECT_EQ(control<CheckBox>(nav, "chkOrderDate")->Value(), 0);
    press(nav, "btnFind");
    EXPECT_EQ(OrderNumbersOf(grid()), (QStringList{"PO-NEW", "PO-OLD"}));

    // Exit closes the form and clears OrderNavigatorOpen.
    press(nav, "btnExit");
    settle();
    EXPECT_FALSE(FormRegistry::instance().find<frmOrderNavigator>());
    EXPECT_FALSE(MainMod::OrderNavigatorOpen);
}

TEST_F(OrderNavigatorScreenTest, MovingToARowShowsItsLinesAndDoubleClickOpensTheOrderWithOrderEntry)
{
    ASSERT_TRUE(openNavigator());
    press(nav, "btnClear");
    press(nav, "btnFind");
    // The header row plus both orders.
    ASSERT_EQ(grid().Rows(), 3);
    // The first row is current after the search; a click into it shows its lines.
    grid().clickCell(1, 2, false, false);
    auto* frame = control<QGroupBox>(nav, "Frame3");
    // The title joins the order number and the order ID as "Order <number> | <ID> Line Items"; the
    // items grid has a header and the one line, ordered 2.
    EXPECT_EQ(frame->title(), "Order PO-NEW | " + QString::number(recent) + " Line Items");
    Grid& items = *control<GridView>(nav, "vsfgItems")->grid();
    ASSERT_EQ(items.Rows(), 2);
    EXPECT_EQ(items.TextMatrix(1, LineCol::Ordered), "2");

    // Without "Order Entry" the order form stays shut.
    nav->vsfgOrders_DblClick();
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
    EXPECT_FALSE(FormRegistry::instance().find<frmOrderEntry>());

    // Signing in again adds "Order Entry", and the double-click then opens PO-NEW's order.
    signInAs("User", {"Order Navigator", "Order Entry"});
    nav->vsfgOrders_DblClick();
    auto* entry = FormRegistry::instance().find<frmOrderEntry>();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->findChild<QWidget*>("lblID")->property("text").toString(), QString::number(recent));

    // Closing the order form runs the navigator's search again.
    press(nav, "btnClear");
    // An order added before the form closes is found by the re-search and listed first, by its
    // later order date.
    data->order(acme, "PO-LATER", {{"OrderDate", QDate(2026, 3, 19)}});
    entry->unload();
    settle();
    EXPECT_EQ(OrderNumbersOf(grid()), (QStringList{"PO-LATER", "PO-NEW", "PO-OLD"}));
}

// A click on the cell that is already current (the only row a search
// found) shows that order's lines, after every search.
TEST_F(OrderNavigatorScreenTest, ClickingTheCurrentCellOfTheOnlyRowShowsItsLines)
{
    ASSERT_TRUE(openNavigator());
    auto* view = control<GridView>(nav, "vsfgOrders");
    Grid& items = *control<GridView>(nav, "vsfgItems")->grid();
    auto* frame = control<QGroupBox>(nav, "Frame3");
    // Runs twice, so the click works after a repeated search as well as after the first one.
    for (int search = 1; search <= 2; ++search) {
        SCOPED_TRACE(search);
        press(nav, "btnFind");
        ASSERT_EQ(OrderNumbersOf(grid()), QStringList{"PO-NEW"});
        // After a search no lines are shown until a row is clicked.
        ASSERT_EQ(items.Rows(), 0);
        const int row = grid().Row(), col = grid().Col();
        ASSERT_EQ(row, 1);
        QTableView* pane = view->paneOf(row, col);
        // A real mouse click on the current cell's centre, in the pane that shows it, rather than
        // clickCell; row and column stay the same, yet the lines load.
        QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, view->cellRect(row, col).center());
        EXPECT_EQ(grid().Row(), row);
        EXPECT_EQ(grid().Col(), col);
        EXPECT_EQ(frame->title(), "Order PO-NEW | " + QString::number(recent) + " Line Items");
        ASSERT_EQ(items.Rows(), 2);
        EXPECT_EQ(items.TextMatrix(1, LineCol::Ordered), "2");
    }
}

TEST_F(OrderNavigatorScreenTest, InactiveCustomersAreListedOnRequestAndWarnedOf)
{
    data->customer("Cedar", {{"InActive", 1}});
    ASSERT_TRUE(openNavigator());
    auto* cmb = control<IdCombo>(nav, "cmbCustomer");
    // Cedar is inactive, so it is hidden until the box is ticked.
    EXPECT_EQ(cmb->ListCount(), 2);
    control<CheckBox>(nav, "chkShowInactiveCustomers")->setValue(1);
    ASSERT_EQ(cmb->ListCount(), 3);
    cmb->setText("Cedar");
    messages_->clear();
    // Leaving the combo with an inactive customer chosen warns about it.
    nav->cmbCustomer_LostFocus();
    ASSERT_FALSE(messages_->empty());
    EXPECT_EQ(messages_->last().text, "This customer is set to InActive Status.");
    EXPECT_EQ(messages_->last().title, "Inactive Customer");
    // Unticking refills the list and clears the choice.
    control<CheckBox>(nav, "chkShowInactiveCustomers")->setValue(0);
    EXPECT_EQ(cmb->ListCount(), 2);
    EXPECT_EQ(cmb->ListIndex(), -1);
}

TEST_F(OrderNavigatorScreenTest, AcknowledgementsTakeTheBlockAndSkipRowsWithoutAnAddress)
{
    ASSERT_TRUE(openNavigator());
    data->order(acme, "PO-A2", {{"OrderDate", QDate(2026, 3, 11)}});
    data->order(birch, "PO-B2", {{"OrderDate", QDate(2026, 3, 12)}});
    press(nav, "btnFind");
    ASSERT_EQ(grid().Rows(), 4);  // Acme's two with an address, then Birch's without
    MainMod::CurrentUserName = "Kim";
    // Rows 1 to 3; a ctrl-clicked row outside the block does not count.
    grid().clickCell(3, 0, false, false);
    grid().clickCell(1, 0, false, true);
    press(nav, "btnEmailAcks");
    // Of the three rows in the block, only Acme's two have an address, so 2 emails are queued, in
    // row order, with DocSent 0.
    EXPECT_EQ(messages_->last().text, "2 emails sent in 0 seconds.");
    const auto queued = db().all("SELECT DocType, DocID, EmailAddress, DocFrom, DocSent FROM DocEmailQue ORDER BY ID");
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0]["DocType"].toString(), "Ack");
    EXPECT_EQ(queued[0]["DocID"].toString(), grid().TextMatrix(1, NavCol::OrderID));
    EXPECT_EQ(queued[1]["DocID"].toString(), grid().TextMatrix(2, NavCol::OrderID));
    EXPECT_EQ(queued[0]["EmailAddress"].toString(), "ack@acme.test");
    EXPECT_EQ(queued[0]["DocFrom"].toString(), "Kim");
    EXPECT_EQ(queued[0]["DocSent"].toInt(), 0);

    press(nav, "btnExportAcks");
    EXPECT_EQ(messages_->last().text, "2 Acks exported in 0 seconds.");
    // The server export takes the same two rows.
    EXPECT_EQ(rows("DocExportQue"), 2);

    // The local export: refused without a folder or with a missing one.
    MainMod::ExportFolder.clear();
    press(nav, "btnExportAcksLocal");
    EXPECT_EQ(messages_->last().text, "You have no Save As Location defined, please contact IT to add this to your config file.");
    EXPECT_EQ(messages_->last().title, "Cannot Export Acks");
    QTemporaryDir dir;
    MainMod::ExportFolder = dir.filePath("missing");
    press(nav, "btnExportAcksLocal");
    EXPECT_EQ(messages_->last().text,
              "The export folder defined in your config file does not exist, please contact IT to update your config file: " +
                  MainMod::ExportFolder);
    // Every row of the block, address or not; the folder needs no trailing
    // separator.
    MainMod::ExportFolder = dir.path();
    // The block is now rows 2 and 3, and Birch's row has no address.
    grid().clickCell(2, 0, false, false);
    grid().clickCell(3, 0, false, true);
    RecordingHost host;
    press(nav, "btnExportAcksLocal");
    // Both rows are exported, and each file is named SalesOrder_<OrderID>.pdf in the folder.
    EXPECT_EQ(messages_->last().text, "2 Acks exported in 0 seconds to " + dir.path());
    for (int r : {2, 3})
        EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath("SalesOrder_" + grid().TextMatrix(r, NavCol::OrderID) + ".pdf")));
}

TEST_F(OrderNavigatorScreenTest, PrintSelectionQueuesEachTickedDocumentPerSelectedOrder)
{
    ASSERT_TRUE(openNavigator());
    press(nav, "btnClear");
    press(nav, "btnFind");
    MainMod::CurrentUserName = "Kim";
    grid().clickCell(2, 0, false, false);
    // Clicking row 2 and then ctrl-clicking row 1 selects both orders.
    grid().clickCell(1, 0, true, false);
    press(nav, "btnPrint");
    auto* print = FormRegistry::instance().find<frmOrderPrint>();
    ASSERT_TRUE(print);
    for (const char* c : {"chkSalesOrder", "chkAcknowledgement", "chkPickTicket", "chkQue"})
        control<CheckBox>(print, c)->setValue(1);
    press(print, "btnPrint");
    settle();
    EXPECT_FALSE(FormRegistry::instance().find<frmOrderPrint>());
    const auto queued = db().all("SELECT DocType, DocID, DocFrom, DocSent FROM DocPrintQue ORDER BY ID");
    QStringList got;
    for (const Row& r : queued) {
        got << r["DocType"].toString() + ":" + r["DocID"].toString();
        EXPECT_EQ(r["DocFrom"].toString(), "Kim");
        EXPECT_EQ(r["DocSent"].toInt(), 0);
    }
    const QString a = QString::number(recent), b = QString::number(old);
    // Queued by document type, then by grid row: Order, Ack and Pick Ticket, each for PO-NEW and
    // then PO-OLD.
    EXPECT_EQ(got, (QStringList{"Order:" + a, "Order:" + b, "Ack:" + a, "Ack:" + b, "Pick Ticket:" + a, "Pick Ticket:" + b}));

    // Once the navigator is closed, Print only closes the dialog.
    press(nav, "btnPrint");
    print = FormRegistry::instance().find<frmOrderPrint>();
    ASSERT_TRUE(print);
    control<CheckBox>(print, "chkSalesOrder")->setValue(1);
    control<CheckBox>(print, "chkQue")->setValue(1);
    // The navigator closes while the dialog stays open; the later Print adds nothing to the queue
    // and only closes the dialog.
    press(nav, "btnExit");
    settle();
    press(print, "btnPrint");
    settle();
    EXPECT_EQ(rows("DocPrintQue"), 6);
    EXPECT_FALSE(FormRegistry::instance().find<frmOrderPrint>());
}

TEST_F(OrderNavigatorScreenTest, PrintedDocumentsTakeTheirCopiesAndDefaults)
{
    MainMod::SalesOrderPrintQty = 3;
    OrderPrintChoice c;
    c.acknowledgement = true;
    c.acknowledgementQty = "";
    c.pickTicket = true;
    c.pickTicketQty = "";
    c.salesOrder = true;
    c.salesOrderQty = "abc";
    QList<OrderDocRequest> printed;
    // The documents go to the callback; nothing is written to DocPrintQue.
    RunOrderPrint(db(), c, {"11", "12"}, [&](const OrderDocRequest& r) { printed << r; });
    // The empty acknowledgement quantity takes SalesOrderPrintQty, 3, and the empty pick ticket
    // quantity takes 1, both written back into the choice.
    EXPECT_EQ(c.acknowledgementQty, "3");
    EXPECT_EQ(c.pickTicketQty, "1");
    ASSERT_EQ(printed.size(), 4);  // the sales orders' copies are no number: none printed
    EXPECT_EQ(printed[0].docType, "Ack");
    EXPECT_EQ(printed[0].copies, 3);
    // Acks for 11 and 12 come first, so index 3 is the pick ticket for 12.
    EXPECT_EQ(printed[3].docType, "Pick Ticket");
    EXPECT_EQ(printed[3].orderId, "12");
    EXPECT_EQ(printed[3].copies, 1);
    EXPECT_EQ(rows("DocPrintQue"), 0);
    const struct {
        const char* text;
        int copies;
    } qty[] = {{"2", 2}, {"2.5", 2}, {"3.5", 4}, {"0", 0}, {"-1", 0}, {"40000", 0}, {"", 0}};
    for (const auto& q : qty)
        EXPECT_EQ(CopiesOf(q.text), q.copies) << q.text;
}

TEST_F(OrderNavigatorScreenTest, PrintOutsTakeTheirRowsAndPermissions)
{
    for (const char* p : {"ShowSalesOrderNavReport", "ShowSalesOrderNavShortReport", "PrintOrderCutSchedule",
                          "PrintOrderScheduleForOrders", "frmPrintShipLabels"})
        capture(p);
    db().exec("UPDATE Customer SET ShipLabelFormatID = 2 WHERE ID = :c", {{":c", birch}});
    ASSERT_TRUE(openNavigator());
    // Before any search there is nothing to print.
    press(nav, "btnPrintSearch");
    EXPECT_EQ(messages_->last().text, "There are no search results to print.");
    EXPECT_EQ(messages_->last().title, "No Results");
    // Without "Schedule Report" the cut schedule is refused, and no action is captured.
    press(nav, "btnPrintCutSched");
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this report.");
    EXPECT_TRUE(capture.calls.empty());

    press(nav, "btnClear");
    press(nav, "btnFind");
    press(nav, "btnPrintSearchShortRep");
    ASSERT_EQ(capture.calls.size(), 1u);
    // The short report receives 16 arguments, and argument 12 is true.
    EXPECT_EQ(capture.calls[0].second.size(), 16);
    EXPECT_EQ(capture.calls[0].second[12], true);
    EXPECT_EQ(capture.calls[0].second[4], 0);  // the order date is unticked after Clear

    signInAs("User", {"Order Navigator", "Schedule Report"});
    capture.calls.clear();
    grid().clickCell(2, 0, false, false);  // only one selected: the schedules take every row
    press(nav, "btnPrintOrderSchedule");
    ASSERT_EQ(capture.calls.size(), 1u);
    // One argument is the comma-joined IDs of every grid row in row order, followed by true.
    EXPECT_EQ(capture.calls[0].second, (QVariantList{QString::number(recent) + "," + QString::number(old), true}));

    // Ship labels: the selected rows split by the customer's label format.
    capture.calls.clear();
    // The ctrl-click adds row 1, so both orders are selected and their IDs are passed as separate
    // arguments.
    grid().clickCell(1, 0, true, false);
    press(nav, "btnPrintShipLabel");
    ASSERT_EQ(capture.calls.size(), 1u);
    EXPECT_EQ(capture.calls[0].second, (QVariantList{QString::number(recent), QString::number(old)}));
    EXPECT_TRUE(nav->isEnabled());  // no label screen stayed open
}

TEST_F(OrderNavigatorScreenTest, CopyAndTicketsActOnTheCurrentRowWithTheirPermissions)
{
    ASSERT_TRUE(openNavigator());
    // Before any search: nothing happens.
    press(nav, "btnCopy");
    EXPECT_FALSE(FormRegistry::instance().find<frmOrderEntry>());
    press(nav, "btnGenerateCSTickets");
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this report.");
    press(nav, "btnFind");
    grid().clickCell(1, 0, false, false);
    messages_->clear();
    press(nav, "btnCopy");
    // Without "Order Entry", Copy is refused and copy mode is not set.
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
    EXPECT_FALSE(MainMod::OrderCopyMode);

    signInAs("User", {"Order Navigator", "Order Entry"});
    press(nav, "btnCopy");
    auto* entry = FormRegistry::instance().find<frmOrderEntry>();
    ASSERT_TRUE(entry);
    EXPECT_TRUE(MainMod::OrderCopyMode);
    // The copy opens in copy mode as a new order with no ID shown.
    EXPECT_EQ(entry->findChild<QWidget*>("lblID")->property("text").toString(), "");
}

TEST_F(OrderNavigatorScreenTest, SalesOrderDialogsCheckTheirPermissionAndPassTheOrder)
{
    capture("PrintSalesOrder");
    capture("PrintSalesOrderBO");
    signInAs("User");
    action("SalesOrderBO")->trigger();
    auto* bo = FormRegistry::instance().find<frmSalesOrderBORpt>();
    ASSERT_TRUE(bo);
    EXPECT_EQ(bo->windowTitle(), "Sales Order Back Order Report");
    // Signed in with no permissions, the report is refused.
    press(bo, "btnOK");
    EXPECT_EQ(messages_->last().text, "You do not have permission to run this report.");
    signInAs("User", {"Sales Order Report"});
    MainMod::SalesOrderPrintQty = 2;
    press(bo, "btnOK");
    EXPECT_EQ(messages_->last().text, "You must select an Order.");
    EXPECT_EQ(messages_->last().title, "Invalid Selection");
    auto* list = bo->combo("cmbOrdersID");
    ASSERT_EQ(list->ListCount(), 2);
    // PO-OLD was created after PO-NEW, so its higher ID is listed first; index 1 is PO-NEW.
    EXPECT_EQ(list->List(0), QString::number(old));  // the highest ID first
    list->setListIndex(1);
    press(bo, "btnOK");
    press(bo, "btnOK");  // the choice stays for another preview
    ASSERT_EQ(capture.calls.size(), 2u);
    EXPECT_EQ(capture.calls[1], (std::pair<QString, QVariantList>{"PrintSalesOrderBO", {QString::number(recent), true}}));

    capture.calls.clear();
    action("SalesAckReport")->trigger();
    auto* ack = FormRegistry::instance().find<frmSalesAckRpt>();
    ASSERT_TRUE(ack);
    ack->combo("cmbOrdersID")->setListIndex(0);
    press(ack, "btnOK");
    ASSERT_EQ(capture.calls.size(), 1u);
    // Index 0 is PO-OLD; the arguments carry SalesOrderPrintQty, 2, and the "ACKNOWLEDGEMENT"
    // caption.
    EXPECT_EQ(capture.calls[0].second, (QVariantList{QString::number(old), 2, true, "ACKNOWLEDGEMENT", false, true, ""}));

    capture.calls.clear();
    action("SalesOrder")->trigger();
    auto* so = FormRegistry::instance().find<frmSalesOrderRpt>();
    ASSERT_TRUE(so);
    EXPECT_EQ(so->windowTitle(), "Sales Order Report");
    auto* box = control<TextBox>(so, "txtOrderID");
    typeInto(box, "42");
    press(so, "btnOK");
    ASSERT_EQ(capture.calls.size(), 1u);
    // The typed ID is passed as text with 2 copies, and the box is emptied afterwards.
    EXPECT_EQ(capture.calls[0].second, (QVariantList{"42", 2, true, "", false, true, ""}));
    EXPECT_EQ(box->text(), "");  // ready for the next order
    // With the box empty the second OK is refused, and no call is captured.
    press(so, "btnOK");
    EXPECT_EQ(messages_->last().text, "You must select an Order.");
    EXPECT_EQ(capture.calls.size(), 1u);
}

} // namespace

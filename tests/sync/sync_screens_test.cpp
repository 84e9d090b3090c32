// The Tavrin sync screen from its menu item, and the QuickBooks sync
// screen sending against the fake accounting program while the window
// goes on answering.
#include "app/MainMod.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"
#include "support/FakeAccounting.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"
#include "sync/SyncLists.h"
#include "sync/forms/SyncScreens.h"

#include <QLabel>
#include <QTimer>

namespace oe::test {
namespace {

using namespace sync;

// Each test starts signed in with the clock fixed. It has one customer with a code and an invoice
// e-mail, and three invoices of 100 dated 2021-06-01. Each invoice has its own order, shipment,
// one order line and one shipped line, and its id is kept in invoices.
class SyncScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        main_->setSignedIn(true);
        Clock::set(QDateTime(QDate(2023, 10, 12), QTime(15, 5, 10)));
        const qint64 c = db().insert("INSERT INTO Customer (Name, ZORLID, InvoiceEmail) VALUES ('Thistle Home', "
                                     "'ZT-1', 'ap@thistle.example')");
        for (int i = 0; i < 3; ++i) {
            const qint64 order = db().insert("INSERT INTO Orders (CustomerID, OrderNumber) VALUES (:c, 'PO-7')", {{":c", c}});
            const qint64 ship = db().insert("INSERT INTO Shipment (OrderID) VALUES (:o)", {{":o", order}});
            db().exec("INSERT INTO OrderItems (OrderID, Row, ItemName, PriceEach) VALUES (:o, 1, 'Sofa', 100)", {{":o", order}});
            db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty) VALUES (:s, :o, 1, 1)",
                      {{":s", ship}, {":o", order}});
            invoices << db().insert("INSERT INTO Invoice (CustomerID, OrderID, ShipmentID, InvoiceDate, Total, Freight, "
                                    "Miscellaneous, Tax) VALUES (:c, :o, :s, :d, 100, 0, 0, 0)",
                                    {{":c", c}, {":o", order}, {":s", ship}, {":d", QDate(2021, 6, 1)}});
        }
    }
    // frmQBSync's accounting link and invoice wait are set through static calls, so they are reset
    // here to keep one test's fake and wait out of the next; the clock is reset as well.
    void TearDown() override
    {
        frmQBSync::SetAccountingLink(nullptr);
        frmQBSync::SetInvoiceWaitMs(kInvoiceSendWaitMs);
        Clock::reset();
        ScreenTest::TearDown();
    }
    template <class T> T* c(QObject* f, const char* name) { return control<T>(f, name); }
    Grid* grid(QObject* f, const char* name) { return c<GridView>(f, name)->grid(); }
    QList<qint64> invoices;
};

TEST_F(SyncScreenTest, TheMenuItemOpensTheTavrinScreenForHoldersOfQBSync)
{
    signInAs("User");
    action("QBSync")->trigger();
    EXPECT_EQ(FormRegistry::instance().find<frmTavrinSync>(), nullptr);
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");

    signInAs("User", {"QB Sync"});
    action("QBSync")->trigger();
    auto* f = FormRegistry::instance().find<frmTavrinSync>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Tavrin Sync");
    // Four rows: the header and the three invoices.
    EXPECT_EQ(grid(f, "vsfgNewInvoiceTavrin")->Rows(), 4);
    EXPECT_FALSE(c<QPushButton>(f, "btnRemoveInvoiceTavrin")->isEnabled());
    EXPECT_FALSE(c<QPushButton>(f, "btnRemovePOTavrin")->isEnabled());
    // The form is closed and events are settled before signing in again, so the next trigger
    // builds a new form under the new permissions.
    FormRegistry::instance().closeAll(true);
    settle();

    signInAs("User", {"QB Sync", "Tavrin Sync - Remove Item From List"});
    action("QBSync")->trigger();
    f = FormRegistry::instance().find<frmTavrinSync>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(c<QPushButton>(f, "btnRemoveInvoiceTavrin")->isEnabled());
}

TEST_F(SyncScreenTest, OnlyTheTickColumnIsEditableAndRemovalAsksFirst)
{
    signInAs("Admin");
    ASSERT_TRUE(Actions::run("frmTavrinSync"));
    auto* f = FormRegistry::instance().find<frmTavrinSync>();
    Grid* g = grid(f, "vsfgNewInvoiceTavrin");
    EXPECT_TRUE(g->beginEdit(1, 0));
    EXPECT_FALSE(g->beginEdit(1, TavrinInvoiceCol::Invoice));
    EXPECT_FALSE(g->beginEdit(1, TavrinInvoiceCol::Email));
    g->setTextMatrix(1, 0, "True");
    // Answering No leaves the tick and the database as they were. Answering Yes flags one invoice
    // with TavrinExport = 1 and drops its row, taking the grid from 4 rows to 3.
    messages_->answer(MsgResult::No);
    click(c<QPushButton>(f, "btnRemoveInvoiceTavrin"));
    EXPECT_EQ(messages_->last().text, "Are you sure you want to mark the selected Invoices to be removed from the Sync List?");
    EXPECT_EQ(messages_->last().title, "Confirmation");
    EXPECT_EQ(g->TextMatrix(1, 0), "True");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Invoice WHERE TavrinExport = 1").toInt(), 0);
    messages_->answer(MsgResult::Yes);
    click(c<QPushButton>(f, "btnRemoveInvoiceTavrin"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Invoice WHERE TavrinExport = 1").toInt(), 1);
    EXPECT_EQ(g->Rows(), 3);

    // After the ticks are cleared, one row is ticked again; its customer has an invoice e-mail, so
    // one invoice is queued.
    click(c<QPushButton>(f, "btnSelectNoneInvoiceTavrin"));
    g->setTextMatrix(1, 0, "True");
    click(c<QPushButton>(f, "btnEmailInvoicesTavrin"));
    EXPECT_EQ(messages_->last().text, "1 invoices sent to que to be emailed.");
    EXPECT_EQ(messages_->last().title, "Complete");
}

TEST_F(SyncScreenTest, PrintWithoutTheReportPermissionIsRefused)
{
    signInAs("User", {"QB Sync"});
    action("QBSync")->trigger();
    auto* f = FormRegistry::instance().find<frmTavrinSync>();
    ASSERT_NE(f, nullptr);
    click(c<QPushButton>(f, "btnPrintInvoiceTavrin"));
    EXPECT_EQ(messages_->last().text, "You do not have permission to run this report.");
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    EXPECT_EQ(messages_->last().icon, MsgIcon::Exclamation);
}

TEST_F(SyncScreenTest, TheQuickBooksScreenShowsProgressAndAnswersWhileItWaits)
{
    signInAs("Admin");
    FakeAccounting qb;
    qb.customers << "Thistle Home";
    frmQBSync::SetAccountingLink(&qb);
    // A 150 ms wait before each of the three invoices gives about 450 ms of run, room for some 22
    // ticks of the 20 ms timer; the test asks for at least 10.
    frmQBSync::SetInvoiceWaitMs(150);
    ASSERT_TRUE(Actions::run("frmQBSync"));
    auto* f = FormRegistry::instance().find<frmQBSync>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Quickbooks/Tavrin Sync");
    Grid* g = grid(f, "vsfgNew");
    ASSERT_EQ(g->Rows(), 4);
    click(c<QPushButton>(f, "btnNewSelectAll"));
    // Events keep coming while the run waits before each invoice.
    int ticks = 0;
    QStringList progress;
    QTimer timer;
    // Each tick records any new progress text and checks that the form refuses to close while the
    // run is going.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        const QString t = c<QLabel>(f, "lblProgress")->text();
        if (!t.isEmpty() && !progress.contains(t))
            progress << t;
        EXPECT_FALSE(f->queryUnload());
    });
    timer.start(20);
    // The click returns only when the run ends; the timer fires inside it because the run keeps
    // handling events while it waits.
    click(c<QPushButton>(f, "btnSendNewInvoices"));
    timer.stop();
    EXPECT_GE(ticks, 10);
    EXPECT_FALSE(progress.isEmpty());
    // Once the run is over the form may close again.
    EXPECT_TRUE(f->queryUnload());
    EXPECT_EQ(qb.addedOf(acct::Kind::Invoice).size(), 3u);
    for (int r = 1; r < 4; ++r)
        EXPECT_EQ(g->TextMatrix(r, NewCol::Result), "Successful");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Invoice WHERE QBID LIKE 'Invoice-%'").toInt(), 3);
}

} // namespace
} // namespace oe::test

// Receipt stamps and sends to QuickBooks, removals from the QuickBooks
// lists, and the update of invoices already in QuickBooks.
#include "SyncFixture.h"

#include "sync/AccountingStamps.h"
#include "sync/ListActions.h"
#include "sync/QBSend.h"

using namespace oe;
using namespace oe::sync;
using namespace oe::test;

namespace {

class ReceiptsTest : public SyncTest {
protected:
    // A NULL QBID reads as an empty string.
    QString qbid(qint64 autoId)
    {
        return db().scalar("SELECT QBID FROM PurchaseOrderReceiptHistory WHERE AutoIDField = :i", {{":i", autoId}}).toString();
    }
    // Each call loads a fresh list, so a test can check the list after a send.
    std::unique_ptr<Grid> receiptList()
    {
        auto g = std::make_unique<Grid>();
        LoadQBReceiptGrid(db(), *g);
        return g;
    }
    // The receipt list's row of that purchase order and date count.
    static int receiptRow(const Grid& g, qint64 po, int count)
    {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, ReceiptCol::PONumber) == QString::number(po) &&
                g.TextMatrix(r, ReceiptCol::DateCount) == QString::number(count))
                return r;
        return -1;
    }
    const QDate day{2023, 8, 1};
};

} // namespace

TEST_F(ReceiptsTest, AStampTakesTheRowsOfOneReceiptOnly)
{
    const qint64 v = vendor("Loomcraft Textiles");
    const qint64 po = purchaseOrder(v);
    const qint64 other = purchaseOrder(v);
    const qint64 morning = received(po, QDateTime(day, QTime(8, 0)), 1, 1, 1);
    const qint64 afternoon = received(po, QDateTime(day, QTime(16, 30)), 1, 1, 1);
    const qint64 second = received(po, QDateTime(day, QTime(17, 0)), 2, 1, 1);
    const qint64 otherPo = received(other, QDateTime(day, QTime(8, 0)), 1, 1, 1);
    const qint64 nextDay = received(po, QDateTime(day.addDays(1), QTime(8, 0)), 1, 1, 1);
    // The key covers the 8:00 and 16:30 lines of date count 1. It leaves out the count-2 line, the
    // other purchase order's line and the next day's line.
    const ReceiptKey k{po, day, 1};
    const QString m = SendingMarker();
    // The stamp is given the marker the claim used; both answer the 2 rows.
    EXPECT_EQ(ClaimReceipt(db(), k, m), 2);
    EXPECT_EQ(SetPOReceiptQBID(db(), k, "PurchaseOrder-5", m), 2);
    EXPECT_EQ(qbid(morning), "PurchaseOrder-5");
    EXPECT_EQ(qbid(afternoon), "PurchaseOrder-5");
    for (qint64 id : {second, otherPo, nextDay})
        EXPECT_EQ(qbid(id), "") << id;
    // A second claim of the stamped receipt takes nothing.
    EXPECT_EQ(ClaimReceipt(db(), k, SendingMarker()), 0);
}

TEST_F(ReceiptsTest, ReceiptsGoAsPurchaseOrdersWithMultipliersApplied)
{
    const qint64 v = vendor("Loomcraft Textiles");
    // With a multiplier, the quantity is received / multiplier and the rate is price × multiplier:
    // 24 / 12 = 2 at 0.5 × 12 = 6. 18 / 12 = 1.5 and 30 / 12 = 2.5 are both expected as 2. With
    // multiplier 0, no whole quantity is written, and the received 2.5 and the price rounded to
    // 0.12346 go in config.
    const struct {
        double received, multiplier, price;
        const char* quantityField;  // the line's whole quantity, "" when none
        QStringList config;
    } cases[] = {
        {24, 12, 0.5, "2", {"Items[0].Rate=6"}},
        {18, 12, 1, "2", {"Items[0].Rate=12"}},
        {30, 12, 1, "2", {"Items[0].Rate=12"}},
        {2.5, 0, 0.123456, "", {"Items[0].Quantity=2.5", "Items[0].Rate=0.12346"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.received);
        const qint64 po = purchaseOrder(v);
        const qint64 mat = material("Webbing Roll", c.multiplier);
        const qint64 row = received(po, QDateTime(day, QTime(9, 0)), 1, c.received, c.price, mat);
        auto list = receiptList();
        Grid& g = *list;
        const int r = receiptRow(g, po, 1);
        ASSERT_GT(r, 0);
        // Column 0 is the tick; only this row is ticked.
        g.setTextMatrix(r, 0, "True");
        QBControls controls(qb);
        EXPECT_EQ(SendPOReceipts(db(), controls, g).successful, 1);
        // The fake keeps the documents added to it; the newest is this receipt's.
        const acct::Document& d = qb.added.back();
        EXPECT_EQ(d.kind, acct::Kind::PurchaseOrder);
        EXPECT_EQ(d.field("RefNumber"), QString::number(po));
        EXPECT_EQ(d.field("Vendor"), "Loomcraft Textiles");
        EXPECT_EQ(d.field("TxnDate"), "8/1/2023");
        EXPECT_EQ(d.lineField(0, "Item"), "Webbing");
        EXPECT_EQ(d.lineField(0, "Description"), "Webbing Roll");
        EXPECT_EQ(d.lineField(0, "Quantity"), c.quantityField);
        EXPECT_EQ(d.config, c.config);
        EXPECT_EQ(g.TextMatrix(r, ReceiptCol::Result), "Successful");
        // On success, the receipt line takes the document's ID as its QBID and leaves the list.
        EXPECT_EQ(qbid(row), d.id);
        EXPECT_EQ(receiptRow(*receiptList(), po, 1), -1);
    }
}

TEST_F(ReceiptsTest, ARefusedReceiptIsOfferedAgainAndRemovalMarksOnlyTheTickedReceipt)
{
    const qint64 v = vendor("Loomcraft Textiles");
    const qint64 po = purchaseOrder(v);
    const qint64 one = received(po, QDateTime(day, QTime(9, 0)), 1, 1, 1);
    const qint64 two = received(po, QDateTime(day, QTime(10, 0)), 2, 1, 1);
    auto list = receiptList();
        Grid& g = *list;
    g.setTextMatrix(receiptRow(g, po, 1), 0, "True");
    // The fake refuses the next purchase-order add with code 3140.
    qb.failures.push_back({"add", acct::Kind::PurchaseOrder, 3140, "Invalid reference to Vendor."});
    QBControls controls(qb);
    const SendOutcome out = SendPOReceipts(db(), controls, g);
    // The refused row shows code and message, and the receipt keeps an empty QBID, so it is
    // offered again.
    EXPECT_EQ(g.TextMatrix(out.stoppedAtRow, ReceiptCol::Result), "Error 3140: Invalid reference to Vendor.");
    EXPECT_EQ(qbid(one), "");

    auto againList = receiptList();
    Grid& again = *againList;
    // Only the count-2 receipt is ticked on the reloaded list; removal stamps it with the user and
    // time from SetUp and leaves the count-1 receipt blank.
    again.setTextMatrix(receiptRow(again, po, 2), 0, "True");
    EXPECT_EQ(RemoveQBReceipts(db(), again).written, 1);
    EXPECT_EQ(qbid(two), "Removed - clerk1 - 10/12/2023 3:05:10 PM");
    EXPECT_EQ(qbid(one), "");
}

TEST_F(ReceiptsTest, RemovalFromTheNewListLeavesASuccessfulRowAlone)
{
    const qint64 c = customer("Rowan Home");
    // The customer is one the fake knows.
    qb.customers << "Rowan Home";
    const qint64 sent = invoice(c, QDate(2021, 6, 1), 10);
    const qint64 dropped = invoice(c, QDate(2021, 6, 1), 11);
    Grid g;
    LoadQBNewInvoiceGrid(db(), g);
    SetAllTicks(g, true);
    QBControls controls(qb);
    // One invoice add is refused; both rows stay ticked after the send.
    qb.failures.push_back({"add", acct::Kind::Invoice, 3000, "Refused", 1});
    SendNewInvoices(db(), controls, g);
    const QString ref = invoiceValue(sent, "QBID").toString();
    // Removal with both rows ticked writes one row: the invoice that went through keeps its
    // reference, and only the other is marked removed.
    EXPECT_EQ(RemoveQBNewInvoices(db(), g).written, 1);
    EXPECT_EQ(invoiceValue(sent, "QBID").toString(), ref);
    EXPECT_EQ(invoiceValue(dropped, "QBID").toString(), "Removed - clerk1 - 10/12/2023 3:05:10 PM");
}

namespace {

class UpdateTest : public SyncTest {
protected:
    // An invoice already in QuickBooks that a shipment save rewrote.
    qint64 sentInvoice(double total, const std::vector<Line>& lines = {{1, 100}}, const Charges& ch = {})
    {
        const qint64 id = invoice(cust_, QDate(2022, 2, 1), total, lines, ch);
        acct::Document old;
        old.kind = total < 0 ? acct::Kind::CreditMemo : acct::Kind::Invoice;
        old.fields = {{"RefNumber", QString::number(id)}, {"Customer", "Sage Interiors"}};
        const QString ref = qb.preload(old);
        db().exec("UPDATE Invoice SET QBID = :q, NeedsUpdated = 'YES' WHERE ID = :i", {{":q", ref}, {":i", id}});
        return id;
    }
    std::unique_ptr<Grid> updateList()
    {
        auto g = std::make_unique<Grid>();
        LoadQBUpdateInvoiceGrid(db(), *g);
        return g;
    }
    // Before each test, the customer is inserted and made known to the fake.
    void SetUp() override
    {
        SyncTest::SetUp();
        cust_ = customer("Sage Interiors");
        qb.customers << "Sage Interiors";
    }
    qint64 cust_ = 0;
};

} // namespace

TEST_F(UpdateTest, AnInvoiceIsSavedUnderItsIdWithNewLines)
{
    // Line {2, 50} with freight -12.5. The expected rates are the prices times 100: 50 as 5000 and
    // 12.5 as 1250. The negative freight goes as quantity -1.
    const qint64 id = sentInvoice(100, {{2, 50}}, {.freight = -12.5});
    const QString ref = invoiceValue(id, "QBID").toString();
    auto list = updateList();
    Grid& g = *list;
    SetAllTicks(g, true);
    QBControls controls(qb);
    EXPECT_EQ(UpdateExistingInvoices(db(), controls, g).successful, 1);
    ASSERT_EQ(qb.saved.size(), 1u);
    const acct::Document& d = qb.saved[0];
    // The invoice is saved in place under the reference it had, not added anew.
    EXPECT_EQ(d.id, ref);
    EXPECT_EQ(d.field("RefNumber"), QString::number(id));  // kept from the retrieved invoice
    EXPECT_EQ(d.field("Terms"), "Net 30");
    ASSERT_EQ(d.lines.size(), 2u);
    EXPECT_EQ(d.lineField(0, "Rate"), "5000");
    EXPECT_EQ(d.lineField(1, "Quantity"), "-1");
    EXPECT_EQ(d.lineField(1, "Rate"), "1250");
    EXPECT_EQ(invoiceValue(id, "QBID").toString(), ref);
    // After a successful update, NeedsUpdated is NULL and the invoice leaves the list.
    EXPECT_TRUE(invoiceValue(id, "NeedsUpdated").isNull());
    EXPECT_EQ(rowOf(*updateList(), UpdateCol::Invoice, id), -1);
}

TEST_F(UpdateTest, ACreditMemoIsReplacedAndTheOldOneRemovedOnlyAfterTheNewStands)
{
    // A credit of -100 with freight -12.5. The expected memo lines are 10000, then quantity 1 at
    // 1250: the opposite sign to the invoice case.
    const qint64 id = sentInvoice(-100, {{1, -100}}, {.freight = -12.5});
    const QString oldRef = invoiceValue(id, "QBID").toString();
    auto list = updateList();
    Grid& g = *list;
    SetAllTicks(g, true);
    QBControls controls(qb);
    UpdateExistingInvoices(db(), controls, g);
    const auto memos = qb.addedOf(acct::Kind::CreditMemo);
    ASSERT_EQ(memos.size(), 1u);
    EXPECT_EQ(memos[0].lineField(0, "Rate"), "10000");
    EXPECT_EQ(memos[0].lineField(1, "Quantity"), "1");
    EXPECT_EQ(memos[0].lineField(1, "Rate"), "1250");
    // The QBID moves to the new memo, and the log must show its add before the old memo's removal,
    // so the old one goes only once the new one exists.
    EXPECT_EQ(invoiceValue(id, "QBID").toString(), memos[0].id);
    EXPECT_FALSE(qb.records.contains("CreditMemo/" + oldRef));
    EXPECT_LT(qb.log.indexOf("add " + memos[0].id), qb.log.indexOf("remove " + oldRef));

    // An empty shipment leaves the standing credit memo alone.
    const qint64 empty = sentInvoice(-5, {});
    const QString standing = invoiceValue(empty, "QBID").toString();
    auto list2 = updateList();
    Grid& g2 = *list2;
    SetAllTicks(g2, true);
    UpdateExistingInvoices(db(), controls, g2);
    // The row reports an error, the old memo stays, and NeedsUpdated stays YES.
    EXPECT_EQ(g2.TextMatrix(rowOf(g2, UpdateCol::Invoice, empty), UpdateCol::Result), "Error with invoice.");
    EXPECT_TRUE(qb.records.contains("CreditMemo/" + standing));
    EXPECT_EQ(invoiceValue(empty, "NeedsUpdated").toString(), "YES");
}

TEST_F(UpdateTest, AShipmentSaveDuringTheSendKeepsTheInvoiceOnTheList)
{
    const qint64 id = sentInvoice(100);
    auto list = updateList();
    Grid& g = *list;
    SetAllTicks(g, true);
    // The shipment screen rewrites the invoice while QuickBooks saves it.
    struct Rewriting : FakeAccounting {
        Db* db = nullptr;
        qint64 id = 0;
        QString save(const acct::Document& d) override
        {
            // The flag is set again during save, before UpdateExistingInvoices gets to clear it.
            db->exec("UPDATE Invoice SET NeedsUpdated = 'YES' WHERE ID = :i", {{":i", id}});
            return FakeAccounting::save(d);
        }
    } rewriting;
    rewriting.db = &db();
    rewriting.id = id;
    rewriting.customers << "Sage Interiors";
    // The records are copied so the new fake holds the preloaded invoices.
    rewriting.records = qb.records;
    QBControls controls(rewriting);
    EXPECT_EQ(UpdateExistingInvoices(db(), controls, g).successful, 1);
    // The flag written during the save survives, so the invoice stays on the list.
    EXPECT_EQ(invoiceValue(id, "NeedsUpdated").toString(), "YES");
    EXPECT_NE(rowOf(*updateList(), UpdateCol::Invoice, id), -1);
}

TEST_F(UpdateTest, AnInvoiceQuickBooksNoLongerHoldsStopsTheRun)
{
    const qint64 id = sentInvoice(100);
    const qint64 next = sentInvoice(200);
    // No preloaded record has this reference.
    db().exec("UPDATE Invoice SET QBID = 'Invoice-404' WHERE ID = :i", {{":i", id}});
    auto list = updateList();
    Grid& g = *list;
    SetAllTicks(g, true);
    QBControls controls(qb);
    const SendOutcome out = UpdateExistingInvoices(db(), controls, g);
    // The run stops at this row with error 3120; the later row keeps an empty Result, and the
    // invoice keeps its flag.
    EXPECT_EQ(out.stoppedAtRow, rowOf(g, UpdateCol::Invoice, id));
    EXPECT_TRUE(g.TextMatrix(out.stoppedAtRow, UpdateCol::Result).startsWith("Error 3120: "));
    EXPECT_EQ(g.TextMatrix(rowOf(g, UpdateCol::Invoice, next), UpdateCol::Result), "");
    EXPECT_EQ(invoiceValue(id, "NeedsUpdated").toString(), "YES");
}

// Flagging invoices and receipt rows for Tavrin's exporter, taking rows off
// the lists, and the e-mails and prints of the listed invoices. Tavrin's
// exporter is played through its columns.
#include "SyncFixture.h"

#include "shipping/ShipmentOpen.h"
#include "support/ReportOutput.h"
#include "sync/ListActions.h"

using namespace oe;
using namespace oe::sync;
using namespace oe::test;

namespace {

// Loads the Tavrin invoice and receipt lists fresh from the database on each call, so a reload
// shows what an earlier mark or remove wrote; tick marks the row whose given column holds the id.
class TavrinTest : public SyncTest {
protected:
    std::unique_ptr<Grid> invoices(TavrinScreen s = TavrinScreen::TavrinSync)
    {
        auto g = std::make_unique<Grid>();
        LoadTavrinInvoiceGrid(db(), *g, s);
        return g;
    }
    std::unique_ptr<Grid> receipts()
    {
        auto g = std::make_unique<Grid>();
        LoadTavrinReceiptGrid(db(), *g, TavrinScreen::TavrinSync);
        return g;
    }
    static void tick(Grid& g, int col, qint64 id) { g.setTextMatrix(rowOf(g, col, id), 0, "True"); }
    const QDate day{2023, 3, 1};
};

} // namespace

TEST_F(TavrinTest, SendFlagsOnlyTickedRowsWithACodeNotPendingAndNotHeld)
{
    const qint64 coded = customer("Ivy & Oak", "ZI-1");
    const qint64 uncoded = customer("Juniper Co");
    const qint64 ready = invoice(coded, day, 10);
    const qint64 noCode = invoice(uncoded, day, 11);
    const qint64 pending = invoice(coded, day, 12);
    const qint64 held = invoice(coded, day, 13);
    const qint64 answered = invoice(coded, day, 14);
    const qint64 unticked = invoice(coded, day, 15);
    // Already flagged and pending under another user: the flag must not be rewritten, so
    // TavrinReadyBy stays "old".
    db().exec("UPDATE Invoice SET TavrinReady = 1, TavrinExportResult = 'Pending', TavrinReadyBy = 'old' WHERE ID = :i",
              {{":i", pending}});
    // An export result other than Pending does not block flagging the invoice again.
    db().exec("UPDATE Invoice SET TavrinExportResult = 'Customer not found' WHERE ID = :i", {{":i", answered}});
    // Holding the shipment keeps its invoice from being flagged.
    db().exec("UPDATE Shipment SET Held = 1 WHERE ID = :s", {{":s", shipmentOf(held)}});
    auto list = invoices();
    Grid& g = *list;
    for (qint64 id : {ready, noCode, pending, held, answered})
        tick(g, TavrinInvoiceCol::Invoice, id);
    // Of the five ticked rows only ready and answered qualify: noCode's customer has no code,
    // pending is already pending and held's shipment is held, so 2 are written.
    const BatchOutcome out = MarkInvoicesForTavrin(db(), g, TavrinScreen::TavrinSync);
    EXPECT_EQ(out.written, 2);
    for (qint64 id : {ready, answered}) {
        EXPECT_EQ(invoiceValue(id, "TavrinReady").toInt(), 1) << id;
        EXPECT_EQ(invoiceValue(id, "TavrinExportResult").toString(), "Pending");
        // The flag records the signed-in user and a date, and the row's status cell changes
        // without a reload.
        EXPECT_EQ(invoiceValue(id, "TavrinReadyBy").toString(), "clerk1");
        EXPECT_FALSE(invoiceValue(id, "TavrinReadyDate").isNull());
        EXPECT_EQ(g.TextMatrix(rowOf(g, TavrinInvoiceCol::Invoice, id), TavrinInvoiceCol::TavrinStatus), "Pending");
    }
    for (qint64 id : {noCode, held, unticked})
        EXPECT_EQ(invoiceValue(id, "TavrinReady").toInt(), 0) << id;
    EXPECT_EQ(invoiceValue(pending, "TavrinReadyBy").toString(), "old");
    // Flagged invoices stay listed, now pending; the shipment screen sees
    // the invoice as gone to accounting.
    const auto againList = invoices();
    const Grid& again = *againList;
    EXPECT_EQ(again.TextMatrix(rowOf(again, TavrinInvoiceCol::Invoice, ready), TavrinInvoiceCol::TavrinStatus), "Pending");
    // The shipment reads a Tavrin flag as sent to accounting; the unticked invoice's shipment does
    // not.
    EXPECT_TRUE(shipping::ReadSavedShipment(db(), shipmentOf(ready))->SentToAccounting());
    EXPECT_FALSE(shipping::ReadSavedShipment(db(), shipmentOf(unticked))->SentToAccounting());
}

TEST_F(TavrinTest, ARowTheExporterOrAnotherStationChangedSinceTheLoadIsLeftAlone)
{
    const qint64 c = customer("Kestrel Home", "ZK-1");
    const qint64 exported = invoice(c, day, 10);
    const qint64 flagged = invoice(c, day, 11);
    auto list = invoices();
    Grid& g = *list;
    tick(g, TavrinInvoiceCol::Invoice, exported);
    tick(g, TavrinInvoiceCol::Invoice, flagged);
    // The exporter finishes one and another station flags the other.
    db().exec("UPDATE Invoice SET TavrinExport = 1, TavrinExportResult = 'Exported' WHERE ID = :i", {{":i", exported}});
    db().exec("UPDATE Invoice SET TavrinReady = 1, TavrinExportResult = 'Pending', TavrinReadyBy = 'clerk2' WHERE ID = :i",
              {{":i", flagged}});
    // Both rows changed after the list was loaded, so neither is written and both count as
    // skipped, which leaves the exporter's and the other station's values in place.
    const BatchOutcome out = MarkInvoicesForTavrin(db(), g, TavrinScreen::TavrinSync);
    EXPECT_EQ(out.written, 0);
    EXPECT_EQ(out.skipped, 2);
    EXPECT_EQ(invoiceValue(exported, "TavrinExportResult").toString(), "Exported");
    EXPECT_EQ(invoiceValue(flagged, "TavrinReadyBy").toString(), "clerk2");

    // Removing the same ticked rows writes only the flagged one, which gets the result "Remove
    // from list" and the remover's name, and leaves the list.
    const BatchOutcome removed = RemoveTavrinInvoices(db(), g);
    EXPECT_EQ(removed.written, 1);  // the exported one stays as the exporter left it
    EXPECT_EQ(invoiceValue(exported, "TavrinExportBy").toString(), "");
    EXPECT_EQ(invoiceValue(flagged, "TavrinExportResult").toString(), "Remove from list");
    EXPECT_EQ(invoiceValue(flagged, "TavrinExportBy").toString(), "clerk1");
    EXPECT_EQ(rowOf(*invoices(), TavrinInvoiceCol::Invoice, flagged), -1);
}

TEST_F(TavrinTest, ReceiptRowsAreFlaggedAndRemovedOneByOne)
{
    const qint64 coded = vendor("Loomcraft Textiles", "ZL-1");
    const qint64 uncoded = vendor("Maple Frames");
    const qint64 po = purchaseOrder(coded);
    const qint64 po2 = purchaseOrder(uncoded);
    // Four receipt rows on the coded vendor's order and one on the uncoded vendor's; second is
    // dated a day later.
    const qint64 first = received(po, QDateTime(day, QTime(9, 0)), 1, 4, 1);
    const qint64 second = received(po, QDateTime(day.addDays(1), QTime(9, 0)), 1, 4, 1);
    const qint64 readyNoText = received(po, QDateTime(day, QTime(9, 0)), 1, 4, 1);
    const qint64 answered = received(po, QDateTime(day, QTime(9, 0)), 1, 4, 1);
    const qint64 noCode = received(po2, QDateTime(day, QTime(9, 0)), 1, 4, 1);
    // Ready but with no result text: the list shows it as Pending, and marking leaves its empty
    // result alone.
    db().exec("UPDATE PurchaseOrderReceiptHistory SET TavrinReady = 1 WHERE AutoIDField = :i", {{":i", readyNoText}});
    db().exec("UPDATE PurchaseOrderReceiptHistory SET TavrinExportResult = 'Vendor missing' WHERE AutoIDField = :i",
              {{":i", answered}});
    auto list = receipts();
    Grid& g = *list;
    EXPECT_EQ(g.TextMatrix(rowOf(g, TavrinReceiptCol::AutoID, readyNoText), TavrinReceiptCol::Result), "Pending");
    SetAllTicks(g, true);
    const BatchOutcome out = MarkReceiptsForTavrin(db(), g);
    // first, second and answered are written; readyNoText is already ready and noCode's vendor has
    // no code.
    EXPECT_EQ(out.written, 3);
    auto result = [&](qint64 id) {
        return db().scalar("SELECT TavrinExportResult FROM PurchaseOrderReceiptHistory WHERE AutoIDField = :i", {{":i", id}})
            .toString();
    };
    for (qint64 id : {first, second, answered})
        EXPECT_EQ(result(id), "Pending") << id;
    EXPECT_EQ(result(readyNoText), "");
    EXPECT_EQ(result(noCode), "");

    auto againList = receipts();
    Grid& again = *againList;
    // Only second is ticked on a fresh list, so only it is removed and first stays listed.
    tick(again, TavrinReceiptCol::AutoID, second);
    EXPECT_EQ(RemoveTavrinReceipts(db(), again).written, 1);
    EXPECT_EQ(listed(*receipts(), TavrinReceiptCol::AutoID).contains(second), false);
    EXPECT_EQ(listed(*receipts(), TavrinReceiptCol::AutoID).contains(first), true);
}

TEST_F(TavrinTest, EmailQueuesTickedRowsWithAnAddressAndPrintTheMailedOnes)
{
    // Customers with an e-mail and the mail flag, an e-mail only, and neither; the print check
    // shows the last argument decides the SendByMail column.
    const qint64 both = customer("Nook & Cranny", "Z1", "ap@nook.example", true);
    const qint64 emailOnly = customer("Oakline", "Z2", "billing@oakline.example", false);
    const qint64 neither = customer("Pine Hollow", "Z3", "", false);
    const qint64 a = invoice(both, day, 10);
    const qint64 b = invoice(emailOnly, day, 11);
    const qint64 c = invoice(neither, day, 12);
    const qint64 unticked = invoice(both, day, 13);
    auto list = invoices();
    Grid& g = *list;
    for (qint64 id : {a, b, c})
        tick(g, TavrinInvoiceCol::Invoice, id);
    // Only ticked rows with an address are queued, so c adds nothing. The second call queues both
    // again, so the queue ends with four rows and earlier entries are not checked.
    EXPECT_EQ(QueueInvoiceEmails(db(), g, TavrinInvoiceCol::Invoice, TavrinInvoiceCol::Email), 2);
    EXPECT_EQ(QueueInvoiceEmails(db(), g, TavrinInvoiceCol::Invoice, TavrinInvoiceCol::Email), 2);
    const auto queued = db().all("SELECT DocID, EmailAddress FROM DocEmailQue ORDER BY ID");
    ASSERT_EQ(queued.size(), 4u);
    // Rows are read in queue order, so the first holds a's id and its customer's address.
    EXPECT_EQ(queued[0].value(0).toString(), QString::number(a));
    EXPECT_EQ(queued[0].value(1).toString(), "ap@nook.example");
    EXPECT_EQ(queued[1].value(1).toString(), "billing@oakline.example");
    QStringList printed;
    // Printing takes ticked rows whose SendByMail column is set: only a, since unticked is not
    // ticked. The callback gets each invoice id as text.
    EXPECT_EQ(PrintMailedInvoices(db(), g, TavrinInvoiceCol::Invoice, TavrinInvoiceCol::SendByMail,
                                  [&](Db&, const QString& id) { printed << id; }),
              1);
    EXPECT_EQ(printed, QStringList{QString::number(a)});
    // EmailedText builds the count message, checked here for a count of 0.
    EXPECT_EQ(EmailedText(0), "0 invoices sent to que to be emailed.");
    (void)unticked;
}

TEST_F(TavrinTest, PrintGoesThroughTheInvoiceDocument)
{
    const qint64 c = customer("Quarry Lane", "Z9", "", true);
    const qint64 id = invoice(c, day, 10);
    auto list = invoices();
    Grid& g = *list;
    tick(g, TavrinInvoiceCol::Invoice, id);
    // Without a print callback the invoice goes to the recording host, which keeps one entry for
    // it.
    RecordingHost host;
    EXPECT_EQ(PrintMailedInvoices(db(), g, TavrinInvoiceCol::Invoice, TavrinInvoiceCol::SendByMail), 1);
    ASSERT_EQ(host.printed.size(), 1u);
    EXPECT_EQ(host.printed[0].second, 1);
}

// Which invoices and receipts each sync list shows, on both engines, and
// how the Tavrin invoice list colours its rows.
#include "SyncFixture.h"

using namespace oe;
using namespace oe::sync;
using namespace oe::test;

namespace {

class SyncListsTest : public SyncTest {};

} // namespace

// The expected list keeps, in this order: the unsent invoice of 2021-07-04, the sent one of
// 2021-07-05 whose TavrinExport is 0, the credit of -5, and invoice 312077 of 2020 despite its
// QBID. It leaves out the sent invoice of 2021-07-04, the zero total, and both invoices whose
// TavrinExport is 1, fixed 312056 among them.
TEST_F(SyncListsTest, TavrinInvoiceListTakesTheCutOverTheFixedInvoicesAndLeavesOutZeroTotals)
{
    const qint64 c = customer("Grove Home", "ZG-1");
    const qint64 oldSent = invoice(c, QDate(2021, 7, 4), 10);
    const qint64 oldUnsent = invoice(c, QDate(2021, 7, 4), 11);
    const qint64 newSent = invoice(c, QDate(2021, 7, 5), 12);
    const qint64 zero = invoice(c, QDate(2022, 1, 5), 0);
    const qint64 credit = invoice(c, QDate(2022, 1, 6), -5);
    const qint64 exported = invoice(c, QDate(2022, 1, 7), 14);
    const qint64 fixedOld = invoice(c, QDate(2020, 1, 1), 15, {{1, 15}}, {}, "PO-F", 312077);
    const qint64 fixedDone = invoice(c, QDate(2020, 1, 1), 16, {{1, 16}}, {}, "PO-G", 312056);
    for (qint64 id : {oldSent, newSent, fixedOld})
        db().exec("UPDATE Invoice SET QBID = 'Q' WHERE ID = :i", {{":i", id}});
    db().exec("UPDATE Invoice SET TavrinExport = 1 WHERE ID IN (:a, :b)", {{":a", exported}, {":b", fixedDone}});
    db().exec("UPDATE Invoice SET TavrinExport = 0 WHERE ID = :a", {{":a", newSent}});
    // Both screens must list the same invoices; they differ only in their column count, 25 against
    // 24.
    for (TavrinScreen s : {TavrinScreen::TavrinSync, TavrinScreen::QBSync}) {
        Grid g;
        LoadTavrinInvoiceGrid(db(), g, s);
        EXPECT_EQ(listed(g, TavrinInvoiceCol::Invoice), (QList<qint64>{oldUnsent, newSent, credit, fixedOld}));
        EXPECT_EQ(g.Cols(), s == TavrinScreen::TavrinSync ? 25 : 24);
        EXPECT_TRUE(g.ColHidden(TavrinInvoiceCol::Result));
        // Rows load unticked: column 0 of the first data row reads False.
        EXPECT_EQ(g.TextMatrix(1, 0), "False");
        EXPECT_EQ(g.TextMatrix(0, TavrinInvoiceCol::ZORLCode), "ZORL Customer Code");
    }
}

TEST_F(SyncListsTest, TavrinInvoiceRowsAreColouredByTheLastRuleThatHolds)
{
    // Each case sets a customer's ZORL code, its order's freight billing and freight, and the
    // export result, with the colour the whole row should take.
    const struct {
        const char* zorl;
        const char* freightBilling;
        double freight;
        const char* status;
        VbColor colour;
    } cases[] = {
        {"Z1", "Collect", 10, "", NoColor},
        {"Z2", "Prepaid", 0, "", kPrepaidNoFreight},
        {"Z3", "Prepaid", 0, "Pending", kPrepaidNoFreight},
        {"Z4", "Collect", 10, "Exported OK", kTavrinAnswered},
        {"", "Prepaid", 0, "Exported OK", kNoZorlCode},
    };
    std::vector<qint64> ids;
    for (const auto& c : cases) {
        // Each name carries the count of rows made so far, so every case gets its own customer.
        const qint64 cust = customer(QString("Cust %1").arg(ids.size()), c.zorl);
        const qint64 id = invoice(cust, QDate(2022, 3, 1), 10, {{1, 10}}, {.freight = c.freight});
        db().exec("UPDATE Orders SET FreightBilling = :f WHERE ID = (SELECT OrderID FROM Invoice WHERE ID = :i)",
                  {{":f", c.freightBilling}, {":i", id}});
        // An empty status is written as NULL, not as an empty string.
        db().exec("UPDATE Invoice SET TavrinExportResult = :s WHERE ID = :i",
                  {{":s", QString(c.status).isEmpty() ? QVariant() : QVariant(QString(c.status))}, {":i", id}});
        ids.push_back(id);
    }
    Grid g;
    LoadTavrinInvoiceGrid(db(), g, TavrinScreen::TavrinSync);
    for (size_t i = 0; i < ids.size(); ++i) {
        const int r = rowOf(g, TavrinInvoiceCol::Invoice, ids[i]);
        ASSERT_GT(r, 0);
        // The first and last columns are both checked, so the colour covers the row. The last case
        // (no ZORL code, prepaid with no freight, exported OK) expects the no-ZORL colour over the
        // other two that also hold.
        EXPECT_EQ(g.CellBackColor(r, 0), cases[i].colour) << i;
        EXPECT_EQ(g.CellBackColor(r, TavrinInvoiceCol::Count - 1), cases[i].colour) << i;
    }
}

TEST_F(SyncListsTest, ReceiptListsGroupForQuickBooksAndLeaveTheFrameMillOffTheTavrinScreen)
{
    // What the lists leave out is tested with receipts of the frame mill vendor, of a purchase
    // order whose VendorID 9999 names no vendor made here, and of two lines that carry a QBID,
    // dated 2021-07-04 and 2021-07-05.
    const qint64 mill = vendor(kFrameMillVendor, "ZK");
    const qint64 other = vendor("Loomcraft Textiles", "ZL");
    const qint64 poMill = purchaseOrder(mill);
    const qint64 po = purchaseOrder(other);
    const qint64 orphanPo = db().insert("INSERT INTO PurchaseOrder (VendorID) VALUES (9999)");
    const QDate day(2023, 8, 1);
    const qint64 a1 = received(po, QDateTime(day, QTime(8, 0)), 1, 4, 1);
    const qint64 a2 = received(po, QDateTime(day, QTime(16, 30)), 1, 6, 1);
    const qint64 b = received(po, QDateTime(day, QTime(17, 0)), 2, 5, 1);
    const qint64 m = received(poMill, QDateTime(day, QTime(9, 0)), 1, 1, 1);
    const qint64 o = received(orphanPo, QDateTime(day, QTime(9, 0)), 1, 1, 1);
    const qint64 oldSent = received(po, QDateTime(QDate(2021, 7, 4), QTime(9, 0)), 1, 1, 1);
    const qint64 newSent = received(po, QDateTime(QDate(2021, 7, 5), QTime(9, 0)), 1, 1, 1);
    db().exec("UPDATE PurchaseOrderReceiptHistory SET QBID = 'Q' WHERE AutoIDField IN (:a, :b)",
              {{":a", oldSent}, {":b", newSent}});

    Grid qbList;
    LoadQBReceiptGrid(db(), qbList);
    // One row per receipt: the two lines of count 1 summed.
    int rows = 0;
    // Only the purchase order's two unsent receipts appear: count 1 totals 4 + 6 = 10, count 2
    // totals 5. The two lines with a QBID do not appear.
    for (int r = 1; r < qbList.Rows(); ++r)
        if (qbList.TextMatrix(r, ReceiptCol::PONumber) == QString::number(po)) {
            ++rows;
            EXPECT_EQ(qbList.TextMatrix(r, ReceiptCol::TotalReceived),
                      qbList.TextMatrix(r, ReceiptCol::DateCount) == "1" ? "10" : "5");
            EXPECT_EQ(qbList.TextMatrix(r, ReceiptCol::ReceiptDate), "8/1/2023");
        }
    EXPECT_EQ(rows, 2);

    Grid tavrin, qbCopy;
    LoadTavrinReceiptGrid(db(), tavrin, TavrinScreen::TavrinSync);
    LoadTavrinReceiptGrid(db(), qbCopy, TavrinScreen::QBSync);
    // The Tavrin screen keeps the 2021-07-05 line despite its QBID but not the 2021-07-04 one, and
    // it leaves out the frame mill and orphan receipts.
    EXPECT_EQ(listed(tavrin, TavrinReceiptCol::AutoID), (QList<qint64>{newSent, a1, a2, b}));
    QList<qint64> all = listed(qbCopy, TavrinReceiptCol::AutoID);
    // Only content is checked here, so the list is sorted first; the QuickBooks screen's copy adds
    // the frame mill and orphan rows.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (QList<qint64>{a1, a2, b, m, o, newSent}));
    EXPECT_EQ(qbCopy.TextMatrix(rowOf(qbCopy, TavrinReceiptCol::AutoID, o), TavrinReceiptCol::Vendor), "");
}

TEST_F(SyncListsTest, QuickBooksInvoiceListsTakeTheirCutOverAndTheUpdateFlag)
{
    // The customer has a group, and the new list's Customer cell is expected to show the group,
    // not the name.
    const qint64 c = customer("Hazel Court", {}, {}, false, "Hazel Group");
    const qint64 before = invoice(c, QDate(2021, 7, 3), 10);
    const qint64 onCutOver = invoice(c, QDate(2021, 7, 4), 10);
    const qint64 needs = invoice(c, QDate(2022, 1, 1), 10);
    const qint64 emptyNeeds = invoice(c, QDate(2022, 1, 1), 10);
    const qint64 unsentNeeds = invoice(c, QDate(2022, 1, 1), 10);
    // Two invoices carry a QBID, with NeedsUpdated YES or empty; the third has the flag but no
    // QBID.
    db().exec("UPDATE Invoice SET QBID = 'Q', NeedsUpdated = 'YES' WHERE ID = :i", {{":i", needs}});
    db().exec("UPDATE Invoice SET QBID = 'Q', NeedsUpdated = '' WHERE ID = :i", {{":i", emptyNeeds}});
    db().exec("UPDATE Invoice SET NeedsUpdated = 'YES' WHERE ID = :i", {{":i", unsentNeeds}});
    Grid fresh, update;
    LoadQBNewInvoiceGrid(db(), fresh);
    LoadQBUpdateInvoiceGrid(db(), update);
    // The new list holds only the unsent invoice of 2021-07-03, not the unsent ones of 2021-07-04
    // or 2022.
    EXPECT_EQ(listed(fresh, NewCol::Invoice), (QList<qint64>{before}));
    EXPECT_EQ(fresh.TextMatrix(1, NewCol::Customer), "Hazel Group");
    // An empty NeedsUpdated is listed for update like YES; an invoice without a QBID is not
    // listed.
    EXPECT_EQ(listed(update, UpdateCol::Invoice), (QList<qint64>{needs, emptyNeeds}));
    (void)onCutOver;
}

// The purchase-order documents: their own permission check, the redacted
// and barcode copies, one receipt and the receipt history.
#include "DocumentFixture.h"

using namespace oe;
using namespace oe::documents;
using namespace oe::test;

namespace {
// Fixture for the purchase-order documents. It holds one approved order with two items, an order
// for a second vendor, and five receipt-history rows spread over three days.
class PurchaseDocumentsTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        // This one permission name is enough for all three documents here. The permission test
        // signs in again without it.
        signInAs("Buyer", {"Purchase Order Report"});
        vendor = insert("Vendor", {{"Name", "Zinc Frames"}, {"City", "Hickory"}, {"State", "NC"}, {"Zip", "28601"}});
        other = insert("Vendor", {{"Name", "Able Foam"}});
        const qint64 plantRow = insert("Plants", {{"Name", "Plant 2"}, {"Address1", "2 Plant Road"}, {"Address4", "Verona, MS"}});
        po = insert("PurchaseOrder", {{"VendorID", vendor}, {"PODate", QDate(2025, 2, 1)}, {"Subtotal", 480}, {"Freight", 20}, {"Misc", 0},
                                      {"Total", 500}, {"Status", "Approved"}, {"PlantID", plantRow}});
        // Row 2 is inserted before row 1, so the expected row order in PurchaseOrderRows and
        // POReceiptRows comes from the Row values, not from insertion order.
        insert("PurchaseOrderItems", {{"POID", po}, {"Row", 2}, {"ItemName", "Foam 2in"}, {"VendorPartNumber", "F-2"}, {"Quantity", 10}, {"PriceEach", 8}, {"PriceExt", 80}});
        insert("PurchaseOrderItems", {{"POID", po}, {"Row", 1}, {"ItemName", "Frame kit"}, {"VendorPartNumber", "K-1"}, {"Quantity", 4}, {"PriceEach", 100}, {"PriceExt", 400}});
        // This order belongs to the other vendor, so its two receipts drop out once the history is
        // filtered by the first vendor.
        const qint64 po2 = insert("PurchaseOrder", {{"VendorID", other}, {"PODate", QDate(2025, 2, 2)}});
        // The first receipt of the day (count 1) has one line; the second (count 2) has two lines.
        // POReceiptRows picks one receipt by this count.
        receipt(po, QDate(2025, 2, 10), 1, 1, "Frame kit", 2);
        receipt(po, QDate(2025, 2, 10), 2, 1, "Frame kit", 2);
        receipt(po, QDate(2025, 2, 10), 2, 2, "Foam 2in", 10);
        receipt(po2, QDate(2025, 2, 28), 1, 1, "Webbing", 5);
        receipt(po2, QDate(2025, 3, 1), 1, 1, "Webbing", 5);
    }
    // Adds one receipt-history line. PriceEach is fixed at 10 and PriceExt is 10 times the
    // quantity, so 5 Webbing gives 50.
    void receipt(qint64 id, const QDate& d, int count, int row, const char* item, double qty)
    {
        insert("PurchaseOrderReceiptHistory", {{"POID", id}, {"ReceiptDate", d}, {"PODateCount", count}, {"Row", row},
                                               {"ItemName", item}, {"Received", qty}, {"PriceEach", 10}, {"PriceExt", 10 * qty}});
    }
    // Row IDs filled in by SetUp; tests read them to pass the order or vendor as text.
    qint64 vendor = 0, other = 0, po = 0;
};

// Price and total fields that the redacted copy and the barcode copy are both expected to
// suppress.
const char* const kRedacted[] = {"fldPriceEach", "fldPriceExt", "fldSubtotal", "fldFreight", "fldMisc", "fldTotal"};
} // namespace

TEST_F(PurchaseDocumentsTest, RedactedAndBarcodeCopies)
{
    // All four combinations of the two flags, previewed one after another on the same order.
    const struct {
        bool redacted, barcode;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("redacted %1 barcode %2").arg(c.redacted).arg(c.barcode).toStdString());
        PrintPurchaseOrder(db(), QString::number(po), 1, true, c.redacted, c.barcode);
        ASSERT_TRUE(shown());
        for (const char* e : kRedacted)
            EXPECT_EQ(suppressed(e), c.redacted || c.barcode) << e;
        // The barcode section appears only on barcode copies, whether or not they are also
        // redacted.
        EXPECT_EQ(suppressed("BarcodeSection"), !c.barcode);
        const QString pages = pagesText();
        // The total of 480 subtotal plus 20 freight plus 0 misc shows as formatted money only when
        // neither flag is set.
        EXPECT_EQ(pages.contains("$500.00"), !(c.redacted || c.barcode));
        // Item names stay on every copy.
        EXPECT_TRUE(pages.contains("Frame kit"));
    }
    // This reads the company line from the last preview in the loop.
    EXPECT_EQ(text("CompanyLine1"), "400 Mill Road");
    const report::Table t = PurchaseOrderRows(db(), QString::number(po));
    ASSERT_EQ(t.rowCount(), 2);
    // Row 1 comes first although it was inserted second.
    EXPECT_EQ(t.value(0, "Row").toInt(), 1);
    // The plant's Name fills PlantNumber and its Address4 fills ShipTo4. ShipTo2 stays empty for
    // this plant row, and Schedule is empty too.
    EXPECT_EQ(t.value(0, "PlantNumber").toString(), "Plant 2");
    EXPECT_EQ(t.value(0, "ShipTo2").toString(), "");
    EXPECT_EQ(t.value(0, "ShipTo4").toString(), "Verona, MS");
    EXPECT_EQ(t.value(0, "Schedule").toString(), "");
    // Without preview the document goes to the printer; each printed entry pairs the document with
    // its copy count, here 2.
    PrintPurchaseOrder(db(), QString::number(po), 2, false, false, false);
    ASSERT_EQ(host_->printed.size(), 1u);
    EXPECT_EQ(host_->printed[0].second, 2);
}

TEST_F(PurchaseDocumentsTest, ReceiptAndHistory)
{
    // Count 2 selects the day's second receipt, whose two lines come back ordered by Row.
    const report::Table one = POReceiptRows(db(), QString::number(po), "2/10/2025", 2);
    ASSERT_EQ(one.rowCount(), 2);
    EXPECT_EQ(one.value(1, "ItemName").toString(), "Foam 2in");
    PrintPOReceipt(db(), QString::number(po), "2/10/2025", 2, true);
    // The ship-to block shows the company's own name and address, not the vendor's.
    EXPECT_EQ(text("txtShipName"), "Hollis Upholstery");
    EXPECT_EQ(text("txtShipStreet"), "Suite 2");
    EXPECT_EQ(text("txtShipCity"), "Tupelo, MS  38801");
    // The receipt has no copies argument and prints a single copy.
    PrintPOReceipt(db(), QString::number(po), "2/10/2025", 2, false);
    ASSERT_EQ(host_->printed.size(), 1u);
    EXPECT_EQ(host_->printed[0].second, 1);

    EXPECT_EQ(POReceiptHistoryRows(db(), "2/10/2025", "2/28/2025", {}).rowCount(), 4);  // bounds included
    // With the vendor filter, only the first order's three receipts on the first day remain.
    EXPECT_EQ(POReceiptHistoryRows(db(), "2/10/2025", "3/1/2025", QString::number(vendor)).rowCount(), 3);
    // Starting a day later leaves only the other vendor's two receipts.
    EXPECT_EQ(POReceiptHistoryRows(db(), "2/11/2025", "3/1/2025", {}).rowCount(), 2);
    PrintPOReceiptHistory(db(), "2/1/2025", "3/31/2025", {}, true);
    EXPECT_EQ(text("CompanyLine1"), "Hollis Upholstery");
    EXPECT_TRUE(pagesText().contains("Webbing"));
}

TEST_F(PurchaseDocumentsTest, EachChecksItsPermission)
{
    // Signed in with no permission names, each call below is refused.
    signInAs("Clerk");
    PrintPurchaseOrder(db(), QString::number(po), 1, true, false, false);
    PrintPOReceipt(db(), QString::number(po), "2/10/2025", 1, true);
    PrintPOReceiptHistory(db(), "2/1/2025", "3/1/2025", {}, true);
    // Nothing was viewed, and the busy counter stays at zero.
    EXPECT_TRUE(host_->viewed.empty());
    EXPECT_EQ(host_->busyCount, 0);
    // Each of the three refusals adds one message.
    ASSERT_EQ(messages_->messages().size(), 3u);
    for (const auto& m : messages_->messages()) {
        EXPECT_EQ(m.text, "You do not have permission to view this report.");
        EXPECT_EQ(m.title, "Invalid Permission");
    }
}

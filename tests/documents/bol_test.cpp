// Bills of lading, single and combined, and the document queues.
#include "DocumentFixture.h"

using namespace oe;
using namespace oe::documents;
using namespace oe::test;

namespace {
// Adds a helper that puts the fixture's shipment on a load, and gives the shipment ID as the text
// list that the print calls take.
class BOLTest : public DocumentsTest {
protected:
    // Puts the shipment's lines on a load, each at its stop.
    qint64 onLoad(qint64 ship, const std::vector<std::pair<int, int>>& rowStops)
    {
        // Each pair is an order row and its stop number. The LoadItems rows take their order from
        // the shipment, so only that order's rows are placed on the load.
        const qint64 load = insert("Loads", {{"ShipMethod", "Load Carrier"}});
        // BOLDeliveryText finds the load through this column; before it is set, the text is empty.
        db().exec("UPDATE Shipment SET LoadID = :l WHERE ID = :s", {{":l", load}, {":s", ship}});
        const qint64 ord = db().scalar("SELECT OrderID FROM Shipment WHERE ID = :s", {{":s", ship}}).toLongLong();
        for (auto [row, stop] : rowStops)
            insert("LoadItems", {{"LoadID", load}, {"OrderID", ord}, {"OrderRow", row}, {"StopNumber", stop}});
        return load;
    }
    QString ids() const { return QString::number(shipment); }
};
} // namespace

TEST_F(BOLTest, DeliveryTextFromTheNewestAppointmentOfTheShipmentsStops)
{
    EXPECT_EQ(BOLDeliveryText(db(), {shipment}), "");  // on no load
    const qint64 load = onLoad(shipment, {{1, 1}, {2, 2}});
    EXPECT_EQ(BOLDeliveryText(db(), {shipment}), "");  // no appointment
    // A date alone still gives the "Deliver " prefix, followed by the two blanks that sit where
    // the time and reference would go.
    insert("LoadDeliveryDates", {{"LoadID", load}, {"StopNumber", 1}, {"DeliveryDate", "3/12/2025"}});
    EXPECT_EQ(BOLDeliveryText(db(), {shipment}), "Deliver 3/12/2025  ");
    // The stop-2 row is the newest, so it is the one used; its time and reference fill those
    // blanks.
    insert("LoadDeliveryDates", {{"LoadID", load}, {"StopNumber", 2}, {"DeliveryDate", "3/13/2025"}, {"DeliveryTime", "8 AM"}, {"RefNumber", "R55"}});
    EXPECT_EQ(BOLDeliveryText(db(), {shipment}), "Deliver 3/13/2025 8 AM R55");
    // A newer row that is empty throughout gives no text.
    insert("LoadDeliveryDates", {{"LoadID", load}, {"StopNumber", 1}, {"DeliveryDate", ""}});
    // The newest row is the one used, even though the older rows carry dates.
    EXPECT_EQ(BOLDeliveryText(db(), {shipment}), "");
    // Another load's stops do not count.
    insert("LoadDeliveryDates", {{"LoadID", load + 100}, {"StopNumber", 1}, {"DeliveryDate", "1/1/2030"}});
    EXPECT_EQ(BOLDeliveryText(db(), {shipment}), "");
}

TEST_F(BOLTest, InvoiceTotalShownOrLeftOut)
{
    EXPECT_DOUBLE_EQ(BOLInvoiceTotal(db(), {shipment}), 2549);
    // The last argument shows the invoice total: its label and field stay visible, formatted as
    // $2,549.00. The master section is hidden for a single shipment.
    PrintBOL(db(), ids(), true, 1, true);
    EXPECT_FALSE(suppressed("lblInvoiceTotal"));
    EXPECT_EQ(text("txtInvoiceTotal"), "$2,549.00");
    EXPECT_TRUE(suppressed("MasterSection"));
    QString pages = pagesText();
    EXPECT_TRUE(pages.contains("Invoice Total:"));
    EXPECT_TRUE(pages.contains("$2,549.00"));
    // With the last argument false, both the label and the field are suppressed, and the amount
    // appears nowhere on the pages.
    PrintBOL(db(), ids(), true, 1, false);
    EXPECT_TRUE(suppressed("lblInvoiceTotal"));
    EXPECT_TRUE(suppressed("txtInvoiceTotal"));
    pages = pagesText();
    EXPECT_FALSE(pages.contains("Invoice Total:"));
    EXPECT_FALSE(pages.contains("2,549.00"));
    // Prints only a positive number of copies.
    PrintBOL(db(), ids(), false, 0, false);
    EXPECT_TRUE(host_->printed.empty());
    // Two copies make one entry in host_->printed, and that entry carries the count 2.
    PrintBOL(db(), ids(), false, 2, false);
    ASSERT_EQ(host_->printed.size(), 1u);
    EXPECT_EQ(host_->printed[0].second, 2);
    // A shipment without invoice: total 0.
    const qint64 bare = addShipment(order, QDate(2025, 3, 9));
    EXPECT_DOUBLE_EQ(BOLInvoiceTotal(db(), {bare}), 0);
}

TEST_F(BOLTest, RowsBySeatsAndCubes)
{
    const report::Table t = BOLRows(db(), {shipment});
    ASSERT_EQ(t.rowCount(), 2);
    // Ordered by order, then category name: the chair before the sofa.
    EXPECT_EQ(t.value(0, "CategoryName").toString(), "Chair");
    EXPECT_DOUBLE_EQ(t.value(0, "Seats").toDouble(), 2);       // Seats2 first
    EXPECT_DOUBLE_EQ(t.value(0, "SeatsExt").toDouble(), 6);
    EXPECT_DOUBLE_EQ(t.value(1, "Seats").toDouble(), 3);       // no Seats2: Seats
    EXPECT_DOUBLE_EQ(t.value(1, "CubesExt").toDouble(), 80);
    EXPECT_EQ(t.value(1, "Loc").toString(), "Main Plant");
    EXPECT_DOUBLE_EQ(t.value(1, "Total").toDouble(), 2549);
    EXPECT_EQ(t.value(1, "TrailerWeight").toDouble(), 0);
}

TEST_F(BOLTest, MasterBillOfLadingRecordsEveryRun)
{
    // A second order, PO-88, with two chairs at 250, shipped and invoiced for 500.
    const qint64 order2 = addOrder(customer, {{"OrderNumber", "PO-88"}});
    addLine(order2, 1, chair, 2, 250);
    const qint64 s2 = addShipment(order2, QDate(2025, 3, 8));
    addShipmentLine(s2, order2, 1, chair, 2);
    addInvoice(s2, order2, customer, QDate(2025, 3, 8), 500);
    const QString list = QString("%1,%2").arg(shipment).arg(s2);

    // The total is summed over both shipments: 2549 + 500 = 3049.
    EXPECT_DOUBLE_EQ(BOLInvoiceTotal(db(), {shipment, s2}), 3049);
    PrintMasterBOL(db(), list, true, 1, true);
    // The BOL number and the shipment list both show the ID list exactly as it was given.
    EXPECT_EQ(text("txtBOLNumber"), list);
    EXPECT_EQ(text("txtShipmentList"), list);
    EXPECT_FALSE(suppressed("MasterSection"));
    EXPECT_EQ(text("txtInvoiceTotal"), "$3,049.00");
    // Three rows: the two lines of the first shipment and the chair line of s2.
    EXPECT_EQ(shown()->rows().rowCount(), 3);
    // A second run with the total hidden, so that two runs are recorded.
    PrintMasterBOL(db(), list, true, 1, false);

    // Each run adds one MasterBOL row. In both rows the MasterBOL column holds s2, the last ID in
    // the list, and the date is the fixed test time.
    const auto rows = db().all("SELECT MasterBOL, BOLList, MasterBOLDate FROM MasterBOL ORDER BY ID");
    ASSERT_EQ(rows.size(), 2u);
    for (const Row& r : rows) {
        EXPECT_EQ(r.value(0).toLongLong(), s2);
        EXPECT_EQ(r.value(1).toString(), list);
        EXPECT_EQ(toDateTime(r.value(2)), QDateTime(QDate(2025, 3, 10), QTime(9, 30)));
    }
    const QString pages = pagesText();
    EXPECT_TRUE(pages.contains("PO-77"));
    EXPECT_TRUE(pages.contains("PO-88"));
}

TEST_F(BOLTest, AListThatIsNotOfNumbersIsRefusedBeforeAnythingIsWritten)
{
    // A trailing comma, injected SQL, an empty list and an empty item between commas are each
    // refused.
    for (const QString& bad : {QString("%1,").arg(shipment), QString("%1) OR (1=1").arg(shipment), QString(), QString("%1,,2").arg(shipment)})
        EXPECT_THROW(PrintMasterBOL(db(), bad, true, 1, true), Failure) << bad.toStdString();
    // The refusal comes before any MasterBOL row is written or any report is viewed.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM MasterBOL").toInt(), 0);
    EXPECT_TRUE(host_->viewed.empty());
}

namespace {
class QueueTest : public DocumentsTest {};
} // namespace

TEST_F(QueueTest, RowsAsTheAutomationServerReadsThem)
{
    // The same document is queued twice, and both rows are kept.
    QueueDocEmail(db(), "Invoice", "1234", "ap@baxter.example");
    QueueDocEmail(db(), "Invoice", "1234", "ap@baxter.example");
    QueueDocExport(db(), "Ack", "77", "acks@baxter.example");
    QueueDocPrint(db(), "Pick Ticket", "77");
    QueueDocPrint(db(), "Order", "77");
    // The user name is read when each row is queued, so only the last email row carries it.
    MainMod::CurrentUserName = "o'brien";
    QueueDocEmail(db(), "PackSlip", "12", "o'neil@baxter.example");

    // The automation server's view: the rows not yet sent, oldest first.
    const auto email = db().all("SELECT DocDate, DocType, DocID, EmailAddress, DocFrom, DocSent FROM DocEmailQue WHERE DocSent = 0 ORDER BY ID");
    ASSERT_EQ(email.size(), 3u);
    EXPECT_EQ(toDateTime(email[0].value(0)), QDateTime(QDate(2025, 3, 10), QTime(9, 30)));
    EXPECT_EQ(email[0].value(1).toString(), "Invoice");
    EXPECT_EQ(email[0].value(2).toLongLong(), 1234);
    EXPECT_EQ(email[0].value(3).toString(), "ap@baxter.example");
    // DocFrom holds the current user name, which is "sam" before the change.
    EXPECT_EQ(email[0].value(4).toString(), "sam");
    EXPECT_EQ(email[0].value(5).toInt(), 0);
    EXPECT_EQ(email[2].value(3).toString(), "o'neil@baxter.example");
    // Apostrophes in the address and the user name are stored as given.
    EXPECT_EQ(email[2].value(4).toString(), "o'brien");

    const auto exported = db().all("SELECT DocType, DocID, DocFrom, DocSent FROM DocExportQue");
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_EQ(exported[0].value(0).toString(), "Ack");
    EXPECT_EQ(exported[0].value(1).toLongLong(), 77);
    const auto printed = db().all("SELECT DocType FROM DocPrintQue ORDER BY ID");
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].value(0).toString(), "Pick Ticket");
    EXPECT_EQ(printed[1].value(0).toString(), "Order");

    // The server marks a row handled; the system never reads it again.
    db().exec("UPDATE DocEmailQue SET DocSent = 1 WHERE ID = (SELECT MIN(ID) FROM DocEmailQue)");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM DocEmailQue WHERE DocSent = 0").toInt(), 2);
}

TEST_F(QueueTest, AnIdThatIsNoNumberWritesNothing)
{
    // An empty ID and an ID carrying SQL both throw, and neither call leaves a row behind.
    EXPECT_THROW(QueueDocEmail(db(), "Invoice", "", "a@b.example"), Failure);
    EXPECT_THROW(QueueDocExport(db(), "Ack", "12; DELETE", ""), Failure);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM DocEmailQue").toInt() + db().scalar("SELECT COUNT(*) FROM DocExportQue").toInt(), 0);
}

// The sales order and acknowledgement, the back order and the pick ticket.
#include "DocumentFixture.h"

#include <QFile>

using namespace oe;
using namespace oe::documents;
using namespace oe::test;

namespace {
// Sales-order tests reuse the order, customer and sofa that DocumentsTest provides.
class SalesOrderTest : public DocumentsTest {
protected:
    // Previews one copy under the given title. The trailing arguments mean no export and no
    // printer dialog, and the empty folder is the default one.
    void preview(qint64 id, const QString& title = {})
    {
        PrintSalesOrder(db(), QString::number(id), 1, true, title, false, false, {});
    }
};
} // namespace

TEST_F(SalesOrderTest, HoldMarkerFollowsApprovalCustomerAndGroup)
{
    // One group that releases production (0) and one that holds it (1).
    insert("CustomerGroupField", {{"Name", "Released Group"}, {"ProductionHold", 0}});
    insert("CustomerGroupField", {{"Name", "Held Group"}, {"ProductionHold", 1}});
    // An AppStatus of Production Hold always holds, and Approved or Ship Hold always release. With
    // a null or empty status, an existing group's flag decides; failing that, the customer's own
    // flag decides, and a null flag means no hold.
    const struct {
        const char* appStatus;  // nullptr: none
        QVariant customerHold;
        const char* group;
        bool held;
    } cases[] = {
        {"Production Hold", 0, nullptr, true},
        {"Approved", 1, nullptr, false},
        {"Ship Hold", 1, nullptr, false},
        {nullptr, 1, nullptr, true},
        {"", QVariant(), nullptr, false},
        {"", 1, "Released Group", false},          // the group's 0 wins
        {"Production Hold", 1, "Released Group", true},
        {"", 0, "Held Group", true},
        {"", 1, "No Such Group", true},            // a name without a row: the customer's own flag
    };
    // The counter labels the trace and gives each case its own customer name.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        const qint64 cust = addCustomer(QString("Hold Case %1").arg(n++),
                                        {{"ProductionHold", c.customerHold}, {"CustomerGroupField", c.group ? QVariant(c.group) : QVariant()}});
        const qint64 o = addOrder(cust, {{"AppStatus", c.appStatus ? QVariant(c.appStatus) : QVariant()}});
        addLine(o, 1, sofa, 1, 100);
        // The hold test on the rows, the HoldSection and the printed marker must all agree.
        EXPECT_EQ(SalesOrderOnHold(SalesOrderRows(db(), QString::number(o))), c.held);
        preview(o);
        EXPECT_EQ(suppressed("HoldSection"), !c.held);
        EXPECT_EQ(pagesText().contains("PRODUCTION HOLD"), c.held);
    }
    // An order that does not exist: no rows, no hold.
    EXPECT_FALSE(SalesOrderOnHold(SalesOrderRows(db(), "999999")));
    // Previewing an order ID with no rows still renders, with the hold section suppressed.
    preview(999999);
    EXPECT_TRUE(suppressed("HoldSection"));
}

TEST_F(SalesOrderTest, TitleChoosesFooterAndTheSalesOrderOnlyElements)
{
    // An empty title gives the SALES ORDER heading, the paid-in-full footer, the deposit note and
    // the deposit field.
    preview(order);
    EXPECT_EQ(text("txtTitle"), "SALES ORDER");
    EXPECT_EQ(text("txtFooter"), "Orders ship when paid in full.");
    EXPECT_FALSE(suppressed("txtDepositNote"));
    EXPECT_FALSE(suppressed("fldDeposit"));
    EXPECT_EQ(text("txtCompanyName"), "Hollis Upholstery");
    EXPECT_EQ(text("txtCompanyWebsite"), "www.hollis.example");
    EXPECT_EQ(text("txtCompanyEmail"), "office@hollis.example");

    // The ACKNOWLEDGEMENT title switches the footer and suppresses both deposit elements.
    preview(order, "ACKNOWLEDGEMENT");
    EXPECT_EQ(text("txtTitle"), "ACKNOWLEDGEMENT");
    EXPECT_EQ(text("txtFooter"), "Please check this acknowledgement.");
    EXPECT_TRUE(suppressed("txtDepositNote"));
    EXPECT_TRUE(suppressed("fldDeposit"));
    const QString pages = pagesText();
    EXPECT_TRUE(pages.contains("ACKNOWLEDGEMENT"));
    EXPECT_FALSE(pages.contains("Deposit Received"));
}

TEST_F(SalesOrderTest, RowsPerLineAndPerDownPayment)
{
    // One row per order line. Row values are kept as stored, so the third row carries Row 4.
    report::Table t = SalesOrderRows(db(), QString::number(order));
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.value(2, "Row").toInt(), 4);
    EXPECT_EQ(t.value(2, "AmpNote").toString(), "Amp 12");
    EXPECT_DOUBLE_EQ(t.value(0, "CatWeightExt").toDouble(), 240);
    EXPECT_EQ(t.value(0, "CustomerItemSKU").toString(), "BAX-SOFA");
    // The sofa line has no seat count, so SeatsEach is 0.
    EXPECT_EQ(t.value(0, "SeatsEach").toDouble(), 0);
    insert("SODownPayment", {{"OrderID", order}, {"Amount", 100}});
    insert("SODownPayment", {{"OrderID", order}, {"Amount", 50}});
    // Each line now repeats once per down payment: 3 lines times 2 payments gives 6 rows.
    t = SalesOrderRows(db(), QString::number(order));
    EXPECT_EQ(t.rowCount(), 6);
    // An order without lines still gives its one row.
    const qint64 empty = addOrder(customer);
    EXPECT_EQ(SalesOrderRows(db(), QString::number(empty)).rowCount(), 1);
}

TEST_F(SalesOrderTest, ExportGoesToTheFolderGivenOrThePictureFolder)
{
    // A second folder, to show that an explicit export folder wins over the default.
    QTemporaryDir other;
    const QString id = QString::number(order);
    // Exporting with no folder writes SalesOrder_<id>.pdf into the fixture's folder and returns
    // that path.
    const QString here = PrintSalesOrder(db(), id, 1, true, {}, true, false, {});
    EXPECT_EQ(here, QDir(dir_.path()).filePath("SalesOrder_" + id + ".pdf"));
    // Exporting with preview off writes only the file: nothing is viewed or printed.
    const QString there = PrintSalesOrder(db(), id, 1, false, "Acknowledgement", true, false, other.path());
    EXPECT_EQ(there, QDir(other.path()).filePath("SalesOrder_" + id + ".pdf"));
    EXPECT_TRUE(host_->viewed.empty());
    EXPECT_TRUE(host_->printed.empty());
    // The title reaches the PDF in the mixed case it was given in.
    const QString pdf = PdfText(there);
    for (const char* s : {"Acknowledgement", "Harbor Sofa", "PO-77", "Net 30", "$3,049.00", "Please check this acknowledgement."})
        EXPECT_TRUE(pdf.contains(s)) << s;
}

TEST_F(SalesOrderTest, PrintsTheCopiesAskedAfterThePrinterDialog)
{
    // Three copies are printed directly; no printer dialog runs.
    PrintSalesOrder(db(), QString::number(order), 3, false, {}, false, false, {});
    ASSERT_EQ(host_->printed.size(), 1u);
    EXPECT_EQ(host_->printed[0].second, 3);
    EXPECT_EQ(host_->setups, 0);
    // Makes the host cancel the printer dialog.
    host_->setupAnswer = false;
    // Asking for the dialog counts one setup. The cancel means no second print job is added.
    PrintSalesOrder(db(), QString::number(order), 2, false, {}, false, true, {});
    EXPECT_EQ(host_->setups, 1);
    EXPECT_EQ(host_->printed.size(), 1u);  // the dialog was cancelled
}

TEST_F(SalesOrderTest, BackOrderShowsTheLinesStillToShip)
{
    // Row 1 is shipped in full and row 2 has 3 shipped.
    db().exec("UPDATE OrderItems SET Shipped = Quantity WHERE OrderID = :o AND Row = 1", {{":o", order}});
    db().exec("UPDATE OrderItems SET Shipped = 3 WHERE OrderID = :o AND Row = 2", {{":o", order}});
    // The row query still returns all three lines. The fully shipped sofa line is left off only
    // the printed pages.
    const report::Table t = SalesOrderBORows(db(), QString::number(order));
    EXPECT_EQ(t.rowCount(), 3);
    // Unlike SalesOrderRows, the back-order rows carry no SeatsEach column.
    EXPECT_FALSE(t.hasColumn("SeatsEach"));
    PrintSalesOrderBO(db(), QString::number(order), true);
    ASSERT_TRUE(shown());
    EXPECT_EQ(text("CompanyLine1"), "400 Mill Road");
    EXPECT_EQ(text("CompanyLine3"), "P: 662-555-0100 * F: 662-555-0101");
    const QString pages = pagesText();
    EXPECT_TRUE(pages.contains("BACK ORDER"));
    EXPECT_TRUE(pages.contains("Swivel chair"));
    EXPECT_FALSE(pages.contains("Harbor Sofa"));  // shipped in full
    PrintSalesOrderBO(db(), QString::number(order), false);
    ASSERT_EQ(host_->printed.size(), 1u);
    EXPECT_EQ(host_->printed[0].second, 1);
}

TEST_F(SalesOrderTest, PickTicketScheduleTextAndLocationRanks)
{
    // Schedules row 1 on line A at line order 12 for 4 pieces. This becomes the "date - line -
    // order (Qty: n)" text.
    const qint64 line = insert("Lines", {{"Name", "A"}});
    const qint64 sched = insert("Schedule", {{"ScheduleDate", QDate(2025, 3, 3)}});
    insert("ScheduleItems", {{"SchedID", sched}, {"OrderID", order}, {"OrderRow", 1}, {"LineID", line}, {"LineOrder", 12}, {"Qty", 4}});
    // Five sofa units at R-1 and two at R-7 count toward the location ranks.
    for (int i = 0; i < 5; ++i)
        addUnit(sofa, "R-1");
    for (int i = 0; i < 2; ++i)
        addUnit(sofa, "R-7");
    // Each of these R-9 units is excluded, one as shipped, one as deleted and one as unscanned, as
    // is the unit with no location. R-9 therefore never ranks.
    addUnit(sofa, "R-9", {{"Shipped", 1}});
    addUnit(sofa, "R-9", {{"Deleted", 1}});
    addUnit(sofa, "R-9", {{"ScannedDate", QVariant()}});
    addUnit(sofa, "");

    const report::Table t = PickTicketRows(db(), QString::number(order));
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.value(0, "ScheduleDate2").toString(), "3/3/2025 - A - 12 (Qty: 4)");
    // A line with no schedule entry reads Not Scheduled.
    EXPECT_EQ(t.value(1, "ScheduleDate2").toString(), "Not Scheduled");
    EXPECT_EQ(t.value(0, "BinLocation").toString(), "A-01");

    const report::Table loc = WarehouseLocationRows(db(), QString::number(order));
    ASSERT_EQ(loc.rowCount(), 2);
    EXPECT_EQ(loc.value(0, "WarehouseLocation").toString(), "R-1");
    EXPECT_EQ(loc.value(0, "total").toInt(), 5);
    // Locations are ranked by unit count: R-1 with 5 ranks above R-7 with 2.
    EXPECT_EQ(loc.value(0, "rk").toInt(), 1);
    EXPECT_EQ(loc.value(1, "WarehouseLocation").toString(), "R-7");
    EXPECT_EQ(loc.value(1, "rk").toInt(), 2);

    // With the last flag set, a preview skips the printer dialog.
    PrintPickTicket(db(), QString::number(order), true, 1, true);
    ASSERT_TRUE(shown());
    EXPECT_EQ(host_->setups, 0);
    // The location subreport receives rows.
    ASSERT_TRUE(shown()->subreportRows());
    const QString pages = pagesText();
    EXPECT_TRUE(pages.contains("PICK TICKET"));
    EXPECT_TRUE(pages.contains("3/3/2025 - A - 12 (Qty: 4)"));
    EXPECT_TRUE(pages.contains("R-1"));
    EXPECT_TRUE(pages.contains("R-7"));
    // Printing with the same flag shows the dialog once. It is accepted here, so two copies print.
    PrintPickTicket(db(), QString::number(order), false, 2, true);
    EXPECT_EQ(host_->setups, 1);
    ASSERT_EQ(host_->printed.size(), 1u);
    EXPECT_EQ(host_->printed[0].second, 2);
}

// Customer statements and open invoices.
#include "DocumentFixture.h"

using namespace oe;
using namespace oe::documents;
using namespace oe::test;

namespace {
class StatementsTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        db().exec("DELETE FROM Invoice");
        acme = addCustomer("Acme Rooms");
        zed = addCustomer("Zed Lofts");
        // Before the period: Baxter owes 1000 and paid 300 (+20 adjusted),
        // one payment has no adjustment at all.
        inv(customer, QDate(2025, 1, 20), 1000);
        pay(customer, QDateTime(QDate(2025, 1, 25), QTime(16, 0)), 300, 20);
        pay(customer, QDateTime(QDate(2025, 1, 28), QTime(16, 0)), 100, QVariant());
        // In the period (February).
        febInvoice = inv(customer, QDate(2025, 2, 10), 500);
        pay(customer, QDateTime(QDate(2025, 2, 10), QTime(11, 0)), 100, 5, febInvoice);
        pay(customer, QDateTime(QDate(2025, 2, 28), QTime(17, 45)), 50, 0, febInvoice);  // last day, late
        pay(customer, QDateTime(QDate(2025, 3, 1), QTime(0, 0)), 7, 0, febInvoice);      // after the period
        // Acme: only an invoice before the period.
        inv(acme, QDate(2025, 1, 5), 400);
        // Zed: no invoice before the period.
        inv(zed, QDate(2025, 2, 14), 250);
    }
    qint64 inv(qint64 cust, const QDate& d, double total)
    {
        return insert("Invoice", {{"OrderID", order}, {"CustomerID", cust}, {"InvoiceDate", d}, {"DueDate", d.addDays(30)},
                                  {"Total", total}, {"TermsName", "Net 30"}});
    }
    void pay(qint64 cust, const QDateTime& at, const QVariant& amount, const QVariant& adj, qint64 invoiceId = 0)
    {
        if (!invoiceId)
            invoiceId = db().scalar("SELECT MIN(ID) FROM Invoice WHERE CustomerID = :c", {{":c", cust}}).toLongLong();
        addPayment(invoiceId, cust, at, amount, adj);
    }
    qint64 acme = 0, zed = 0, febInvoice = 0;
};
} // namespace

TEST_F(StatementsTest, WorkTableRowsForThePeriod)
{
    FillCustomerStatement(db(), "2/1/2025", "2/28/2025");
    const report::Table t = CustomerStatementRows(db(), "**All Customers**");
    ASSERT_EQ(t.rowCount(), 5);
    // Baxter: the invoice, then the payment and its adjustment of that day
    // (larger total first), then the late payment of the last day.
    const struct {
        const char* customer;
        double total;
        const char* memo;
    } rows[] = {
        {"Baxter Home", 500, nullptr},
        {"Baxter Home", -5, "Adj. Invoice: "},
        {"Baxter Home", -100, "Pmt. Invoice: "},
        {"Baxter Home", -50, "Pmt. Invoice: "},
        {"Zed Lofts", 250, nullptr},
    };
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(t.value(r, "Customer").toString(), rows[r].customer);
        EXPECT_DOUBLE_EQ(t.value(r, "Total").toDouble(), rows[r].total);
        if (rows[r].memo) {
            EXPECT_EQ(t.value(r, "Memo").toString(), rows[r].memo + QString::number(febInvoice));
        }
    }
    EXPECT_EQ(t.value(0, "ID").toLongLong(), febInvoice);
    EXPECT_EQ(t.value(2, "Term").toString(), "Check 1001");
    EXPECT_TRUE(t.value(2, "ID").isNull());
    // Opening balance: invoiced 1000, paid 300 + 20 + 100 (a payment without
    // an adjustment still counts).
    EXPECT_DOUBLE_EQ(t.value(0, "BeginInvoiced").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(t.value(0, "BeginPaid").toDouble(), 420);
    EXPECT_TRUE(t.value(4, "BeginInvoiced").isNull());
    EXPECT_EQ(CustomerStatementRows(db(), "Zed Lofts").rowCount(), 1);
    EXPECT_EQ(CustomerStatementRows(db(), "Nobody").rowCount(), 0);
}

TEST_F(StatementsTest, ZeroBalanceStatementsAreLeftOutUnlessAsked)
{
    // Baxter ends at 1000 - 420 + 500 - 155 = 925; settle Zed to 0.0004
    // and give Acme a period invoice that leaves it at 0.002.
    const qint64 zedInv = db().scalar("SELECT ID FROM Invoice WHERE CustomerID = :c", {{":c", zed}}).toLongLong();
    addPayment(zedInv, zed, QDateTime(QDate(2025, 2, 20), QTime(9, 0)), 249.9996, 0);
    const qint64 acmeFeb = inv(acme, QDate(2025, 2, 3), 0.002);
    addPayment(acmeFeb, acme, QDateTime(QDate(2025, 1, 2), QTime(9, 0)), 400, 0);

    ShowCustomerStatementsReport(db(), "**All Customers**", "2/1/2025", "2/28/2025", false);
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->formula(5), "if ({@EndingBalance} >= -0.001) and ({@EndingBalance} <= 0.001) then true");
    EXPECT_EQ(text("txtPeriod"), "2/1/2025 - 2/28/2025");
    EXPECT_EQ(text("CompanyLine3"), "662-555-0100  *  Fax 662-555-0101");
    QString pages = pagesText();
    EXPECT_TRUE(pages.contains("Baxter Home"));
    EXPECT_TRUE(pages.contains("$925.00"));
    EXPECT_TRUE(pages.contains("Acme Rooms"));
    EXPECT_FALSE(pages.contains("Zed Lofts"));

    ShowCustomerStatementsReport(db(), "**All Customers**", "2/1/2025", "2/28/2025", true);
    EXPECT_EQ(shown()->formula(5), "");
    pages = pagesText();
    EXPECT_TRUE(pages.contains("Zed Lofts"));
    EXPECT_EQ(shown()->inspect().pages.size(), 3);  // one statement a page

    ShowCustomerStatementsReport(db(), "Zed Lofts", "2/1/2025", "2/28/2025", true);
    EXPECT_FALSE(pagesText().contains("Baxter"));
}

TEST_F(StatementsTest, WorkTablesArePrivateToTheConnection)
{
    FillCustomerStatement(db(), "2/1/2025", "2/28/2025");
    auto other = tdb_->connect();
    FillCustomerStatement(*other, "2/1/2025", "2/2/2025");
    EXPECT_EQ(CustomerStatementRows(*other, "**All Customers**").rowCount(), 0);
    EXPECT_EQ(CustomerStatementRows(db(), "**All Customers**").rowCount(), 5);
}

TEST_F(StatementsTest, OpenInvoicesAsOfADay)
{
    const report::Table t = OpenInvoicesRows(db(), "2/28/2025");
    ASSERT_EQ(t.rowCount(), 4);  // Zed's, Acme's and Baxter's two; none dated later
    EXPECT_EQ(t.value(0, "CustomerName").toString(), "Acme Rooms");
    EXPECT_DOUBLE_EQ(t.value(0, "Paid").toDouble(), 0);
    EXPECT_EQ(t.value(1, "CustomerName").toString(), "Baxter Home");
    EXPECT_DOUBLE_EQ(t.value(1, "Paid").toDouble(), 420);       // a payment without adjustment counts
    EXPECT_DOUBLE_EQ(t.value(2, "Paid").toDouble(), 155);       // the last day's late payment counts, March's not
    EXPECT_DOUBLE_EQ(OpenInvoicesRows(db(), "3/1/2025").value(2, "Paid").toDouble(), 162);
    EXPECT_EQ(OpenInvoicesRows(db(), "2/9/2025").rowCount(), 2);

    ShowOpenInvoicesReport(db(), "2/28/2025");
    EXPECT_EQ(text("txtAsOfDate"), "2/28/2025");
    EXPECT_EQ(text("CompanyLine1"), "Hollis Upholstery");
    const QString pages = pagesText();
    EXPECT_TRUE(pages.contains("580.00"));   // Baxter's first: 1000 - 420
    EXPECT_TRUE(pages.contains("345.00"));   // its second: 500 - 155
}

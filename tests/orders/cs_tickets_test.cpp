/*
 * Tests the customer-service ticket generator. First it checks the barcode and label text as plain
 * functions. Then it runs GenerateCSTickets against a seeded test database, passing a callback
 * that stands for sending each label to a printer. The fixture fixes the clock and the current
 * user name, so the stored PrintedBy and PrintedDate can be compared exactly. It seeds one order
 * whose three lines are stored out of row order. The callback's return value decides whether a
 * label counts as sent, and each test checks the ticket rows, the labels and the order's
 * CSTicketPrinted flag together.
 */
#include "app/MainMod.h"
#include "orders/CSTickets.h"
#include "runtime/Clock.h"
#include "support/TestDb.h"

using namespace oe;
using namespace oe::orders;
using namespace oe::test;

namespace {

TEST(CSTicketLabelTest, BarcodeIsPaddedToTenDigitsAndLongerIdsStayWhole)
{
    // 1234 has four digits, so six zeros pad it to ten digits after the "CS" prefix. 12345678901
    // has eleven digits and is kept whole, not cut to ten.
    EXPECT_EQ(CSTicketBarcode(1234), "CS0000001234");
    EXPECT_EQ(CSTicketBarcode(12345678901), "CS12345678901");
}

TEST(CSTicketLabelTest, LabelIsTheFixedLayoutWithItsValuesEscaped)
{
    CSTicketLabelData d;
    d.ticketId = 1234;
    d.description = "Aspen Sofa";
    d.orderNumber = "PO-77";
    d.orderId = "55";
    d.shipTo1 = "Cozy Home";
    d.shipTo2 = "1 Main St";
    // An empty ship-to line still gets its own empty ^FD field at its fixed position, as the
    // expected text shows.
    d.shipTo3 = "";
    d.shipTo4 = ", ";
    // The expected text pins the whole layout: each value sits in its own ^FD...^FS field at a
    // fixed ^FO position. The barcode field carries CSTicketBarcode of the ticket id, and the bare
    // id is printed below it.
    const QString expected =
        "^XA^FO010,010^XGE:logo1.GRF,1,1{^FS^FO350,040^A0N,50,50^FDCUSTOMER SERVICE^FS^FB700,2,,"
        "^FO010,150^A0N,45,45^FDAspen Sofa^FS^FS^FO350,270^A0N,30,30^FDCozy Home^FS"
        "^FO350,300^A0N,30,30^FD1 Main St^FS^FO350,330^A0N,30,30^FD^FS^FO350,360^A0N,30,30^FD, ^FS"
        "^FO010,270^A0N,20,20^FDOrder Number^FS^FO010,295^A0N,35,30^FDPO-77^FS"
        "^FO010,330^A0N,20,20^FDOrder ID^FS^FO010,355^A0N,35,30^FD55^FS"
        "^FO050,400^BY3,3.0,100^B3N,N,140,N,N^FDCS0000001234^FS^FO350,550^A0N,25,25^FD1234^FS^XZ";
    EXPECT_EQ(CSTicketLabel(d), expected);

    // Data can never end the field or start a command.
    d.description = "Sofa^XZ^XA~JR\r\nX";
    d.shipTo1 = "~HS";
    const QString label = CSTicketLabel(d);
    // Each ^ and ~ in the data becomes a space, and CR and LF each become a space, so "\r\n" turns
    // into two spaces between JR and X.
    EXPECT_TRUE(label.contains("^FDSofa XZ XA JR  X^FS"));
    EXPECT_TRUE(label.contains("^FD HS^FS"));
    // Only the label's own closing ^XZ is left; the ^XZ typed into the description was
    // neutralised.
    EXPECT_EQ(label.count("^XZ"), 1);
    // The fixed layout has no tilde, so any tilde would have to come from data, and data tildes
    // are replaced.
    EXPECT_FALSE(label.contains('~'));
}

class CSTicketTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The tickets' PrintedBy is expected to equal this user name.
        MainMod::CurrentUserName = "desk";
        // A fixed clock makes PrintedDate exact. TearDown resets it so later tests see real time
        // again.
        Clock::set(QDateTime(QDate(2024, 5, 6), QTime(9, 30)));
        Db& d = db();
        const qint64 cat = d.insert("INSERT INTO ItemCategory (Name) VALUES ('Sofas')");
        style = d.insert("INSERT INTO Item (Name, CategoryID) VALUES ('Aspen', :c)", {{":c", cat}});
        const qint64 cust = d.insert("INSERT INTO Customer (Name) VALUES ('Cozy Home')");
        orderId = d.insert("INSERT INTO Orders (CustomerID, OrderNumber, ShipTo, ShipToAddress1, ShipToCity, ShipToState, "
                           "ShipToZip) VALUES (:c, 'PO-9', 'Cozy Home', '1 Main St', 'Troy', 'NY', '12180')",
                           {{":c", cust}});
        // Rows 2 (quantity 3), 1 (2.5: two whole units) and 3 (0), stored out of order.
        line(2, 3, "Loveseat");
        // 2.5 yields two tickets because only whole units count; the zero-quantity Chair line
        // yields none.
        line(1, 2.5, "Sofa");
        line(3, 0, "Chair");
    }
    void TearDown() override
    {
        Clock::reset();
        DbTest::TearDown();
    }
    void line(int row, double qty, const char* description)
    {
        // Every line shares Size1ID 4 'Linen', Size2ID 5 'Ivory' and ColorID 6 'None'. The first
        // test expects these as BodyFabricName, PillowFabricID and MiscName on the ticket.
        db().insert("INSERT INTO OrderItems (OrderID, Row, ItemID, ItemName, ItemDescription, Size1ID, Size1, Size2ID, "
                    "Size2, ColorID, Color, Quantity) VALUES (:o, :r, :i, 'Aspen', :d, 4, 'Linen', 5, 'Ivory', 6, 'None', :q)",
                    {{":o", orderId}, {":r", row}, {":i", style}, {":d", QString::fromLatin1(description)}, {":q", qty}});
    }
    bool printed() { return toFlag(db().scalar("SELECT CSTicketPrinted FROM Orders WHERE ID = :o", {{":o", orderId}})); }
    qint64 style = 0, orderId = 0;
};

TEST_F(CSTicketTest, OneTicketAndLabelPerWholeUnitInRowOrderThenTheOrderIsMarked)
{
    QStringList labels;
    // Returning true tells the generator the label went out, so its ticket is kept.
    const CSTicketRun run = GenerateCSTickets(db(), orderId, [&](const QString& l) {
        labels << l;
        return true;
    });
    // Two tickets from row 1 (2.5 rounded down) plus three from row 2 plus none from row 3 gives
    // 5.
    EXPECT_EQ(run.created, 5);
    EXPECT_TRUE(run.complete);
    EXPECT_TRUE(printed());
    const auto tickets = db().all("SELECT * FROM ItemSNCS ORDER BY ID");
    ASSERT_EQ(tickets.size(), 5u);
    ASSERT_EQ(labels.size(), 5);
    // Tickets taken by ID come out in row order (1, 1, 2, 2, 2), even though the rows were
    // inserted as 2, 1, 3.
    const int rows[] = {1, 1, 2, 2, 2};
    for (int i = 0; i < 5; ++i) {
        const Row& t = tickets[size_t(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(t["OrderRow"].toInt(), rows[i]);
        // Each label carries the barcode of the ticket at the same position, so tickets and labels
        // pair one to one.
        EXPECT_TRUE(labels[i].contains("^FD" + CSTicketBarcode(t["ID"].toLongLong()) + "^FS"));
        EXPECT_TRUE(labels[i].contains("^FD" + t["Description"].toString() + "^FS"));
    }
    const Row& t = tickets.front();
    EXPECT_EQ(t["StyleID"].toLongLong(), style);
    EXPECT_EQ(t["StyleName"].toString(), "Aspen");
    EXPECT_EQ(t["CategoryName"].toString(), "Sofas");
    EXPECT_EQ(t["BodyFabricName"].toString(), "Linen");
    EXPECT_EQ(t["PillowFabricID"].toLongLong(), 5);
    EXPECT_EQ(t["MiscName"].toString(), "None");
    EXPECT_EQ(t["CustomerName"].toString(), "Cozy Home");
    EXPECT_EQ(t["OrderNumber"].toString(), "PO-9");
    EXPECT_EQ(t["PrintedBy"].toString(), "desk");
    EXPECT_EQ(toDateTime(t["PrintedDate"]), QDateTime(QDate(2024, 5, 6), QTime(9, 30)));
    EXPECT_EQ(t["LocationID"].toLongLong(), 10);
    EXPECT_FALSE(toFlag(t["Shipped"]));
    EXPECT_FALSE(toFlag(t["Deleted"]));
    // The fourth address line is built as "City, ST Zip" from the order's ship-to fields.
    EXPECT_TRUE(labels[0].contains("^FDTroy, NY 12180^FS^FO010,270"));
    // The order ID field is printed just before the barcode block.
    EXPECT_TRUE(labels[0].contains(QStringLiteral("^FD%1^FS^FO050,400").arg(orderId)));

    // A second run makes a second full set.
    GenerateCSTickets(db(), orderId, [](const QString&) { return true; });
    // Re-running adds five more tickets instead of reusing the first five: 5 + 5 = 10.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ItemSNCS").toLongLong(), 10);
}

TEST_F(CSTicketTest, ALabelThatDoesNotGoOutTakesItsTicketBackAndLeavesTheOrderUnmarked)
{
    int sent = 0;
    // The callback accepts the first two labels and refuses the third.
    const CSTicketRun run = GenerateCSTickets(db(), orderId, [&](const QString&) { return ++sent <= 2; });
    // The callback was called exactly three times, so generation stops at the first label that
    // does not go out and the last two units are never tried.
    EXPECT_EQ(sent, 3);
    // The refused ticket is removed, leaving the two that were sent. The run is incomplete, so the
    // order stays unmarked.
    EXPECT_EQ(run.created, 2);
    EXPECT_FALSE(run.complete);
    EXPECT_FALSE(printed());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ItemSNCS").toLongLong(), 2);

    // No printer at all: nothing is left behind.
    db().exec("DELETE FROM ItemSNCS");
    // An empty callback counts as no printer: no ticket is kept and created stays 0.
    EXPECT_EQ(GenerateCSTickets(db(), orderId, {}).created, 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ItemSNCS").toLongLong(), 0);
    EXPECT_FALSE(printed());
}

TEST_F(CSTicketTest, AnOrderWithoutLinesIsMarkedWithoutTickets)
{
    db().exec("DELETE FROM OrderItems");
    // With no lines there is nothing to fail, so the run is complete and the order is marked with
    // zero tickets.
    const CSTicketRun run = GenerateCSTickets(db(), orderId, [](const QString&) { return true; });
    EXPECT_EQ(run.created, 0);
    EXPECT_TRUE(run.complete);
    EXPECT_TRUE(printed());
}

} // namespace

// The AmpTab order history: its HEADER and LINE-ITEM records in the
// connection's own work table, and two workstations running it at once.
#include "report/ReportSupport.h"
#include "reports/OrderReports.h"

#include <thread>

using namespace oe;
using namespace oe::report;
using namespace oe::reports;
using namespace oe::test;

namespace {

// SetUp seeds one sales-rep user, one customer whose name holds an apostrophe, an inventory item
// and a non-inventory item, one name each for the two size tables and the color table, and one
// ItemDetail SKU keyed on sofa, Navy, Knife and Trim; order() and line() build every test's orders
// out of these IDs.
class AmpTabHistory : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // SalesRep 1 marks the user as a rep; the header later shows its Name as SalesRepName and
        // its ID as SalesRepID.
        rep = db().insert("INSERT INTO \"User\" (Name, Username, Password, Type, SalesRep) VALUES ('Rita Repp', 'rr', 'x', 'User', 1)");
        // The doubled quote stores Acme's Home, and the header expects "Acmes Home", so the fill
        // drops apostrophes from the text it writes.
        acme = db().insert("INSERT INTO Customer (Name) VALUES ('Acme''s Home')");
        sofa = db().insert("INSERT INTO Item (Name, NonInventory) VALUES ('Harbor Sofa', 0)");
        part = db().insert("INSERT INTO Item (Name, NonInventory) VALUES ('Service Part', 1)");
        body = db().insert("INSERT INTO ItemSize1 (Name) VALUES ('Navy')");
        pillow = db().insert("INSERT INTO ItemSize2 (Name) VALUES ('Knife')");
        misc = db().insert("INSERT INTO ItemColor (Name) VALUES ('Trim')");
        // The third argument names AutoID, so sku holds the detail's AutoID; a line record reports
        // it as ItemAutoID only when the line's item, sizes and color all match this row.
        sku = db().insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID) VALUES (:i, :b, :p, :m)",
                          {{":i", sofa}, {":b", body}, {":p", pillow}, {":m", misc}}, "AutoID");
    }
    // Every order has the same customer, rep, total of 1234.5 and bill-to address, and only date
    // and status vary; ShipTo gets a name but no address, city, state or zip.
    qint64 order(QDate d, const QString& status = "Open")
    {
        return db().insert("INSERT INTO Orders (CustomerID, OrderNumber, OrderDate, Status, Total, SalesRepID, BillTo, BillToAddress1,"
                           " BillToCity, BillToState, BillToZip, ShipTo) VALUES (:c, 'PO-1', :d, :s, 1234.5, :r, 'Acme', '1 Main',"
                           " 'Tupelo', 'MS', '38801', 'Dock')",
                           {{":c", acme}, {":d", d}, {":s", status}, {":r", rep}});
    }
    // Every line uses body and pillow, so color alone decides whether it matches the SKU; a null
    // shipped QVariant leaves the Shipped column unwritten.
    void line(qint64 o, int row, qint64 item, qint64 color, const QVariant& shipped = 0)
    {
        db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, ItemName, ItemDescription, Quantity,"
                  " Shipped, PriceEach, PriceExt) VALUES (:o, :r, :i, :b, :p, :m, 'Harbor Sofa', 'Three''s company', 2, :sh,"
                  " 100.25, 200.5)",
                  {{":o", o}, {":r", row}, {":i", item}, {":b", body}, {":p", pillow}, {":m", color}, {":sh", shipped}});
    }
    // Reads one column of every row as text in table order, so a whole sequence of records is
    // compared in one assertion.
    static QStringList records(const Table& t, const QString& column)
    {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, column).toString();
        return out;
    }

    qint64 rep = 0, acme = 0, sofa = 0, part = 0, body = 0, pillow = 0, misc = 0, sku = 0;
};

TEST_F(AmpTabHistory, WritesAHeaderBeforeEachOrdersLines)
{
    // The lines go in as Row 3, 1, 2; Row 2 gets color misc+50, which matches no SKU, and Row 3
    // gets a null Shipped.
    const qint64 three = order(QDate(2024, 3, 1));
    for (int row : {3, 1, 2})
        line(three, row, sofa, row == 2 ? misc + 50 : misc, row == 3 ? QVariant() : QVariant(1));
    // A Closed order with no lines still gets a header; the Void order and the open service order,
    // which has a non-inventory line, have no record in the expected output below.
    const qint64 empty = order(QDate(2024, 3, 2), "Closed");
    line(order(QDate(2024, 3, 2), "Void"), 1, sofa, misc);
    const qint64 service = order(QDate(2024, 3, 2));
    line(service, 1, sofa, misc);
    line(service, 2, part, misc);
    line(order(QDate(2024, 3, 3)), 1, sofa, misc);  // after the range

    // Dates are M/D/YYYY text, and both ends count: the Closed order dated 3/2 appears.
    FillOrderHistoryAmpTab(db(), "3/1/2024", "3/2/2024");
    const Table t = OrderHistoryAmpTabRows(db());
    // Six records: a header and three lines for the order three, then a header and one empty line
    // for the order empty.
    EXPECT_EQ(records(t, "RecordType"), QStringList({"HEADER", "LINE-ITEM", "LINE-ITEM", "LINE-ITEM", "HEADER", "LINE-ITEM"}));
    EXPECT_EQ(records(t, "OrderID"), QStringList({QString::number(three), QString::number(three), QString::number(three),
                                                  QString::number(three), QString::number(empty), QString::number(empty)}));
    // IDs ascend in read order, so each header was written before its own lines.
    QList<qint64> ids;
    for (int r = 0; r < t.rowCount(); ++r)
        ids << t.value(r, "ID").toLongLong();
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));

    // The header's order texts; its line columns empty.
    EXPECT_EQ(t.value(0, "OrderDate").toString(), "3/1/2024");
    EXPECT_EQ(t.value(0, "CustomerName").toString(), "Acmes Home");
    EXPECT_EQ(t.value(0, "BillTo").toString(), "Acme, 1 Main, Tupelo MS 38801");
    // Worked: name Dock with empty address, city, state and zip gives "Dock, ,   ", the same comma
    // and spaces as BillTo's layout with nothing between them.
    EXPECT_EQ(t.value(0, "ShipTo").toString(), "Dock, ,   ");
    EXPECT_EQ(t.value(0, "OrderTotal").toString(), "1234.5");
    EXPECT_EQ(t.value(0, "SalesRepName").toString(), "Rita Repp");
    EXPECT_EQ(t.value(0, "SalesRepID").toString(), QString::number(rep));
    EXPECT_EQ(t.value(0, "ItemName").toString(), "");
    // The lines in row order, their order columns empty.
    EXPECT_EQ(t.value(1, "ItemAutoID").toString(), QString::number(sku));
    EXPECT_EQ(t.value(1, "ItemBodyFabric").toString(), "Navy");
    EXPECT_EQ(t.value(1, "ItemDesc").toString(), "Threes company");
    EXPECT_EQ(t.value(1, "UnitPrice").toString(), "100.25");
    EXPECT_EQ(t.value(1, "QtyShipped").toString(), "1");
    EXPECT_EQ(t.value(1, "CustomerName").toString(), "");
    // Record 2 is Row 2, whose color misc+50 has no SKU and no ItemColor row, so its AutoID is 0
    // and ItemMisc is empty.
    EXPECT_EQ(t.value(2, "ItemAutoID").toString(), "0");  // no SKU of these fabrics
    EXPECT_EQ(t.value(2, "ItemMisc").toString(), "");
    // Row 3's null Shipped reads back as 0.
    EXPECT_EQ(t.value(3, "QtyShipped").toString(), "0");  // shipped never written
    // An order without lines: one empty line record.
    EXPECT_EQ(t.value(5, "ItemAutoID").toString(), "0");
    EXPECT_EQ(t.value(5, "QtyShipped").toString(), "0");
    EXPECT_EQ(t.value(5, "ItemName").toString(), "");

    // The next run replaces them, even when it finds nothing.
    FillOrderHistoryAmpTab(db(), "1/1/2020", "1/2/2020");
    EXPECT_EQ(OrderHistoryAmpTabRows(db()).rowCount(), 0);
    // An unparseable date fails before anything is written.
    EXPECT_THROW(FillOrderHistoryAmpTab(db(), "not a date", "1/2/2020"), Failure);
}

TEST_F(AmpTabHistory, TwoWorkstationsAtOnceEachKeepTheirOwnRecords)
{
    // One March order and two April ones: the March run writes a header and a line (2 records),
    // and the April run writes 4.
    line(order(QDate(2024, 3, 1)), 1, sofa, misc);
    line(order(QDate(2024, 4, 1)), 1, sofa, misc);
    line(order(QDate(2024, 4, 2)), 1, sofa, misc);
    // A second connection to the same test database, whose work table holds only its own records.
    auto other = tdb_->connect();
    // The first fills its table inside a transaction and holds it open while
    // the second runs; then each reads its own.
    std::vector<QString> failures;
    // The second fill runs and is joined while the first connection's transaction is still open,
    // so it must not wait on anything that transaction holds.
    db().transact([&] {
        FillOrderHistoryAmpTab(db(), "3/1/2024", "3/31/2024");
        std::thread second([&] {
            try {
                FillOrderHistoryAmpTab(*other, "4/1/2024", "4/30/2024");
            } catch (const std::exception& e) {
                // The exception is caught inside the thread, because one escaping a std::thread
                // would end the process; the message reaches the test through failures.
                failures.push_back(QString::fromUtf8(e.what()));
            }
        });
        second.join();
    });
    // failures.front() is streamed only when the assertion fails, that is, when the list is not
    // empty.
    ASSERT_TRUE(failures.empty()) << failures.front().toStdString();
    EXPECT_EQ(OrderHistoryAmpTabRows(db()).rowCount(), 2);
    EXPECT_EQ(OrderHistoryAmpTabRows(*other).rowCount(), 4);
    EXPECT_EQ(records(OrderHistoryAmpTabRows(db()), "OrderDate").first(), "3/1/2024");
}

TEST_F(AmpTabHistory, RendersTheWorkTableThroughItsPdf)
{
    line(order(QDate(2024, 3, 1)), 1, sofa, misc);
    // RecordingHost keeps each report it is asked to show in viewed, so the test can reach the
    // rendered report.
    RecordingHost host;
    QTemporaryDir dir;
    ShowOrderHistoryAmpTabReport(db(), "3/1/2024", "3/1/2024");
    ASSERT_EQ(host.viewed.size(), 1u);
    EXPECT_EQ(host.viewed.front()->name(), "crptOrderHistoryAmpTabReport");
    const QString pdf = dir.filePath("amptab.pdf");
    // The PDF goes to the temporary directory, and PdfText returns its text for the checks of
    // record types and the customer name.
    host.viewed.front()->exportPdf(pdf);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("HEADER"));
    EXPECT_TRUE(text.contains("LINE-ITEM"));
    EXPECT_TRUE(text.contains("Acmes Home"));
}

} // namespace

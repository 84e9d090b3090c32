/*
 * Tests RunOrderPriceUpdate, which applies prices staged in tmpUpdateOrderPrice to order lines,
 * retotals open orders, queues acknowledgements in DocEmailQue and empties the staging table. The
 * fixture fixes the clock and adds two customers. One has a freight rate, a discount, tax and an
 * acknowledgement address; the other has none. Helpers insert orders with marker charges, lines
 * with a stored extended price and staged prices, then read rows and the email queue back. The
 * First, Second, Repair and Again runs differ in which prices they take and which backup columns
 * they fill.
 */
#include "app/MainMod.h"
#include "orders/PriceUpdateRuns.h"
#include "runtime/Clock.h"
#include "support/TestDb.h"

using namespace oe;
using namespace oe::orders;
using namespace oe::test;

namespace {

class PriceRunTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The fixed clock makes the start and end times in the result message exact.
        Clock::set(QDateTime(QDate(2021, 6, 12), QTime(15, 5, 10)));
        Db& d = db();
        // Ships at 5 %, discounts 10 %, taxable, with an acknowledgement
        // address; the other customer has none of these.
        rated = d.insert("INSERT INTO Customer (Name, ShippingPercent, DiscountPercent, Taxable, SalesAckEmail) "
                         "VALUES ('Rated', 0.05, 0.1, 1, 'ack@rated.test')");
        plain = d.insert("INSERT INTO Customer (Name, ShippingPercent, DiscountPercent, Taxable) VALUES ('Plain', 0, NULL, 0)");
    }
    void TearDown() override
    {
        // Reset so the fixed time does not reach later tests.
        Clock::reset();
        DbTest::TearDown();
    }
    qint64 order(qint64 customer, const char* status, double freight = 0, double tax = 0, double misc = 0,
                 double ccFee = 0, double minFee = 0)
    {
        // SubTotal 1 and Total 2 are markers. An order the run leaves alone keeps them, and the
        // first run's backup columns copy them.
        return db().insert("INSERT INTO Orders (CustomerID, Status, SubTotal, Freight, Tax, Miscellaneous, Total, CCFee, "
                           "MinOrderFee) VALUES (:c, :s, 1, :f, :t, :m, 2, :cc, :min)",
                           {{":c", customer}, {":s", QString::fromLatin1(status)}, {":f", freight}, {":t", tax},
                            {":m", misc}, {":cc", ccFee}, {":min", minFee}});
    }
    void line(qint64 orderId, int row, double qty, double price)
    {
        // PriceExt is stored as qty x price.
        db().insert("INSERT INTO OrderItems (OrderID, Row, Quantity, PriceEach, PriceExt) VALUES (:o, :r, :q, :p, :x)",
                    {{":o", orderId}, {":r", row}, {":q", qty}, {":p", price}, {":x", qty * price}});
    }
    void stage(qint64 orderId, int row, QVariant price)
    {
        // A null QVariant stages a NULL price.
        db().insert("INSERT INTO tmpUpdateOrderPrice (OrderID, OrderRow, NewPriceEach) VALUES (:o, :r, :p)",
                    {{":o", orderId}, {":r", row}, {":p", price}});
    }
    Row lineRow(qint64 orderId, int row)
    {
        return *db().one("SELECT * FROM OrderItems WHERE OrderID = :o AND Row = :r", {{":o", orderId}, {":r", row}});
    }
    Row orderRow(qint64 orderId) { return *db().one("SELECT * FROM Orders WHERE ID = :o", {{":o", orderId}}); }
    QStringList acks()
    {
        QStringList out;
        for (const Row& r : db().all("SELECT DocID, DocType, EmailAddress, DocFrom, DocSent FROM DocEmailQue ORDER BY ID"))
            out << QStringLiteral("%1 %2 <%3> %4 %5")
                       .arg(r.value(0).toLongLong())
                       .arg(r.value(1).toString(), r.value(2).toString(), r.value(3).toString())
                       .arg(toFlag(r.value(4)));
        return out;
    }
    qint64 staged() { return db().scalar("SELECT COUNT(*) FROM tmpUpdateOrderPrice").toLongLong(); }
    // Every run uses a 7 % tax rate and the user name pricer.
    PriceRunResult run(PriceRun r) { return RunOrderPriceUpdate(db(), r, 0.07, QStringLiteral("pricer")); }

    qint64 rated = 0, plain = 0;
};

TEST_F(PriceRunTest, FirstRunRepricesStagedLinesRetotalsOpenOrdersAndQueuesTheirAcknowledgements)
{
    const qint64 open = order(rated, "Open", 40, 1, -2, 5, 10);
    line(open, 1, 2, 100);
    line(open, 2, 1, 234.57);  // not staged: keeps its price, counts in the subtotal
    stage(open, 1, 500);
    const qint64 shipped = order(rated, "Partially Shipped");
    line(shipped, 1, 1, 80);
    stage(shipped, 1, 90);
    const qint64 nullPrice = order(plain, "Open", 12.5, 3, -7);
    line(nullPrice, 1, 3, 20);
    stage(nullPrice, 1, QVariant());

    const PriceRunResult r = run(PriceRun::First);

    Row l1 = lineRow(open, 1), l2 = lineRow(open, 2);
    EXPECT_DOUBLE_EQ(l1["PriceEach"].toDouble(), 500);
    EXPECT_DOUBLE_EQ(l1["PriceExt"].toDouble(), 1000);
    EXPECT_DOUBLE_EQ(l1["OrigPriceEach20210612"].toDouble(), 100);
    EXPECT_DOUBLE_EQ(l1["OrigPriceExt20210612"].toDouble(), 200);
    EXPECT_DOUBLE_EQ(l2["PriceEach"].toDouble(), 234.57);
    EXPECT_TRUE(l2.isNull("OrigPriceEach20210612"));

    // S = 1234.57; freight 5 % unrounded; discount and tax to the cent.
    Row o = orderRow(open);
    // Total worked through: 1234.57 + 61.7285 freight - 123.46 discount + 86.42 tax + 5 card fee +
    // 10 minimum fee = 1274.2585. The old charges go to the backup columns.
    EXPECT_DOUBLE_EQ(o["SubTotal"].toDouble(), 1234.57);
    EXPECT_DOUBLE_EQ(o["Freight"].toDouble(), 61.7285);
    EXPECT_DOUBLE_EQ(o["Miscellaneous"].toDouble(), -123.46);
    EXPECT_DOUBLE_EQ(o["Tax"].toDouble(), 86.42);
    EXPECT_DOUBLE_EQ(o["Total"].toDouble(), 1274.2585);
    EXPECT_DOUBLE_EQ(o["OrigSubtotal20210612"].toDouble(), 1);
    EXPECT_DOUBLE_EQ(o["OrigFreight20210612"].toDouble(), 40);
    EXPECT_DOUBLE_EQ(o["OrigMisc20210612"].toDouble(), -2);
    EXPECT_DOUBLE_EQ(o["OrigTax20210612"].toDouble(), 1);
    EXPECT_DOUBLE_EQ(o["OrigTotal20210612"].toDouble(), 2);

    // A null staged price is 0; a plain customer keeps the stored freight
    // and tax and loses the stored discount.
    EXPECT_DOUBLE_EQ(lineRow(nullPrice, 1)["PriceEach"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(lineRow(nullPrice, 1)["PriceExt"].toDouble(), 0);
    Row p = orderRow(nullPrice);
    // The line is now 3 x 0 = 0, so the total is 0 + 12.5 + 3 = 15.5.
    EXPECT_DOUBLE_EQ(p["SubTotal"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(p["Freight"].toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(p["Miscellaneous"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(p["Tax"].toDouble(), 3);
    EXPECT_DOUBLE_EQ(p["Total"].toDouble(), 15.5);

    // An order that is not open is left alone.
    EXPECT_DOUBLE_EQ(lineRow(shipped, 1)["PriceEach"].toDouble(), 80);
    EXPECT_TRUE(lineRow(shipped, 1).isNull("OrigPriceEach20210612"));
    EXPECT_DOUBLE_EQ(orderRow(shipped)["Total"].toDouble(), 2);

    // Only the two open orders are queued: the rated customer's with its address and the plain
    // one's with an empty address, neither marked sent.
    EXPECT_EQ(acks(), (QStringList{QStringLiteral("%1 Ack <ack@rated.test> pricer 0").arg(open),
                                   QStringLiteral("%1 Ack <> pricer 0").arg(nullPrice)}));
    // The run empties the staging table.
    EXPECT_EQ(staged(), 0);
    EXPECT_EQ(r.ordersTotalled, 2);
    // Start and end fall in the same second of the fixed clock.
    EXPECT_EQ(r.message(), "Update completed in 0 seconds. Start Time: 6/12/2021 3:05:10 PM  End Time: 6/12/2021 3:05:10 PM");
}

TEST_F(PriceRunTest, SecondRunPutsBackTheFirstBackupAndTheRepairRunPutsBackTheSecond)
{
    const qint64 open = order(plain, "Open");
    line(open, 1, 2, 100);
    line(open, 2, 1, 50);
    const qint64 shipped = order(plain, "Partially Shipped");
    line(shipped, 1, 1, 80);
    stage(open, 1, 120);
    run(PriceRun::First);
    EXPECT_DOUBLE_EQ(lineRow(open, 1)["PriceEach"].toDouble(), 120);

    // Run 2: every line of the staged open order is backed up a second
    // time and takes its first backup's price, 0 where it has none; the
    // not-open staged order is acknowledged too.
    stage(open, 1, 999);
    // The 999s are staged only to show that run 2 does not apply staged prices.
    stage(shipped, 1, 999);
    db().exec("DELETE FROM DocEmailQue");
    run(PriceRun::Second);
    EXPECT_DOUBLE_EQ(lineRow(open, 1)["PriceEach"].toDouble(), 100);
    EXPECT_DOUBLE_EQ(lineRow(open, 1)["OrigPriceEach20210622"].toDouble(), 120);
    EXPECT_DOUBLE_EQ(lineRow(open, 2)["PriceEach"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(lineRow(open, 2)["OrigPriceEach20210622"].toDouble(), 50);
    EXPECT_DOUBLE_EQ(lineRow(open, 2)["OrigPriceExt20210622"].toDouble(), 50);
    // 2 x 100 + 1 x 0.
    EXPECT_DOUBLE_EQ(orderRow(open)["SubTotal"].toDouble(), 200);
    EXPECT_DOUBLE_EQ(lineRow(shipped, 1)["PriceEach"].toDouble(), 80);
    EXPECT_EQ(acks(), (QStringList{QStringLiteral("%1 Ack <> pricer 0").arg(open),
                                   QStringLiteral("%1 Ack <> pricer 0").arg(shipped)}));
    EXPECT_EQ(staged(), 0);

    // Run 3 reads no staging rows (but removes them): line 2 has a second
    // backup and no first, so its whole order gets the second backup's prices.
    stage(shipped, 1, 1);
    db().exec("DELETE FROM DocEmailQue");
    run(PriceRun::Repair);
    EXPECT_DOUBLE_EQ(lineRow(open, 1)["PriceEach"].toDouble(), 120);
    EXPECT_DOUBLE_EQ(lineRow(open, 2)["PriceEach"].toDouble(), 50);
    EXPECT_DOUBLE_EQ(lineRow(open, 2)["PriceExt"].toDouble(), 50);
    // 2 x 120 + 1 x 50.
    EXPECT_DOUBLE_EQ(orderRow(open)["SubTotal"].toDouble(), 290);
    EXPECT_DOUBLE_EQ(lineRow(shipped, 1)["PriceEach"].toDouble(), 80);
    // This time only the repriced open order is acknowledged.
    EXPECT_EQ(acks(), QStringList{QStringLiteral("%1 Ack <> pricer 0").arg(open)});
    EXPECT_EQ(staged(), 0);
}

TEST_F(PriceRunTest, FourthRunTakesNoBackupAndAnEmptyStagingTableChangesNothing)
{
    const qint64 open = order(plain, "Open");
    line(open, 1, 4, 10);
    stage(open, 1, 12.5);
    // Again applies the staged price, 4 x 12.5 = 50, without filling the first-run backup columns.
    run(PriceRun::Again);
    EXPECT_DOUBLE_EQ(lineRow(open, 1)["PriceEach"].toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(lineRow(open, 1)["PriceExt"].toDouble(), 50);
    EXPECT_TRUE(lineRow(open, 1).isNull("OrigPriceEach20210612"));
    EXPECT_TRUE(orderRow(open).isNull("OrigTotal20210612"));
    EXPECT_EQ(acks().size(), 1);

    // With the staging table already empty, none of these runs totals or acknowledges an order,
    // and the line keeps 12.5.
    for (PriceRun r : {PriceRun::First, PriceRun::Second, PriceRun::Again}) {
        const PriceRunResult result = run(r);
        EXPECT_EQ(result.ordersTotalled, 0);
        EXPECT_EQ(result.acknowledgements, 0);
        EXPECT_TRUE(result.message().startsWith("Update completed in 0 seconds. Start Time: "));
    }
    EXPECT_DOUBLE_EQ(lineRow(open, 1)["PriceEach"].toDouble(), 12.5);
    // The Second run found nothing staged, so the line gets no second backup.
    EXPECT_TRUE(lineRow(open, 1).isNull("OrigPriceEach20210622"));
    EXPECT_EQ(acks().size(), 1);
}

} // namespace

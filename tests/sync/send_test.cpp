// Invoices and credit memos to QuickBooks against the fake accounting
// program: the fields and lines recorded, the stamp, the Result cell; the
// run stopping at the first error; claims that keep two stations from
// sending one invoice twice.
#include "SyncFixture.h"

#include "shipping/ShipmentOpen.h"
#include "support/Transactions.h"
#include "sync/AccountingStamps.h"
#include "sync/QBSend.h"

using namespace oe;
using namespace oe::sync;
using namespace oe::test;

namespace {

// Sends through the real SendNewInvoices against the fake accounting object qb, which keeps every
// added document in qb.added and knows only the customer names pushed into qb.customers.
class QBSendTest : public SyncTest {
protected:
    // Builds a fresh new-invoice list from the database on each call, so a reload shows the stamps
    // an earlier send wrote; the grid lives on the heap and callers keep the pointer while using a
    // reference.
    std::unique_ptr<Grid> loadNew()
    {
        auto g = std::make_unique<Grid>();
        LoadQBNewInvoiceGrid(db(), *g);
        return g;
    }
    // Writes "True" into column 0 of the invoice's row, the tick the send reads to choose rows;
    // rowOf gives -1 for an invoice not on the list, as the last test checks.
    void tick(Grid& g, qint64 invoiceId) { g.setTextMatrix(rowOf(g, NewCol::Invoice, invoiceId), 0, "True"); }
    const QDate oldDay{2021, 6, 30};
};

// One row of the table-driven test: the invoice to create and the document the fake should
// receive. The cases expect a negative total to go as a credit memo and a zero total as an
// invoice.
struct SendCase {
    const char* name;
    double total;
    // Each line is quantity then unit price: {1, 100} is recorded as quantity "1" and rate
    // "10000".
    std::vector<Line> lines;
    Charges charges;
    acct::Kind kind;
    // Lines recorded: item, quantity, rate, tax code ("-" when not set).
    std::vector<std::array<const char*, 4>> expected;
};

} // namespace

TEST_F(QBSendTest, DocumentsCarryTheirLinesAndChargesInHundredths)
{
    // Rates go in hundredths. A credit memo negates the rate and keeps the quantity, while
    // negative freight on an invoice puts the sign on the quantity and keeps the rate positive.
    // Halves go to the even hundredth: 2.125 gives 212 and 2.375 gives 238. The 5.2 tax has no
    // line of its own; with it set, the item, freight and misc lines carry TAX and the fees carry
    // no tax code. A charge left at zero adds no line.
    const SendCase cases[] = {
        {"zero total is an invoice", 0, {{1, 100}}, {}, acct::Kind::Invoice, {{"Sofa 8100", "1", "10000", ""}}},
        {"credit memo negates its rates",
         -50,
         {{2, 25}},
         {.freight = 12.5},
         acct::Kind::CreditMemo,
         {{"Sofa 8100", "2", "-2500", ""}, {"Freight", "1", "-1250", ""}}},
        {"negative freight on an invoice",
         100,
         {{1, 2.125}, {1, 2.375}},
         {.freight = -12.5},
         acct::Kind::Invoice,
         {{"Sofa 8100", "1", "212", ""}, {"Sofa 8100", "1", "238", ""}, {"Freight", "-1", "1250", ""}}},
        {"taxed lines and the six charges in order",
         500,
         {{3, 10}},
         {.freight = 5, .misc = 1, .tax = 5.2, .ccFee = 2, .minOrderFee = 3, .surcharge = 4, .materialSurcharge = 6},
         acct::Kind::Invoice,
         {{"Sofa 8100", "3", "1000", "TAX"},
          {"Freight", "1", "500", "TAX"},
          {"Misc.", "1", "100", "TAX"},
          {"CC Fee", "1", "200", "-"},
          {"Min Order Fee", "1", "300", "-"},
          {"Surcharge", "1", "400", "-"},
          {"Material Surcharge", "1", "600", "-"}}},
        {"three lines with freight and a card fee",
         300,
         {{1, 10}, {1, 20}, {1, 30}},
         {.freight = 7, .ccFee = 1.5},
         acct::Kind::Invoice,
         {{"Sofa 8100", "1", "1000", ""},
          {"Sofa 8100", "1", "2000", ""},
          {"Sofa 8100", "1", "3000", ""},
          {"Freight", "1", "700", ""},
          {"CC Fee", "1", "150", "-"}}},
    };
    // The name is pushed into the fake's known customers, so no customer is added in these cases.
    const qint64 cust = customer("Alder Decor #18");
    qb.customers << "Alder Decor #18";
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A 30-character order number, which the document must carry cut to its first 25
        // characters.
        const qint64 id = invoice(cust, oldDay, c.total, c.lines, c.charges, QString(30, QChar('7')));
        // A new list for each pass, because each case's invoice appears only on a fresh load.
        auto list = loadNew();
    Grid& g = *list;
        tick(g, id);
        // qb.added keeps the documents of every case, so only this pass's addition is counted.
        const size_t before = qb.added.size();
        QBControls controls(qb);
        const SendOutcome out = SendNewInvoices(db(), controls, g);
        EXPECT_EQ(out.successful, 1);
        ASSERT_EQ(qb.added.size(), before + 1);
        const acct::Document& d = qb.added.back();
        EXPECT_EQ(d.kind, c.kind);
        EXPECT_EQ(d.field("RefNumber"), QString::number(id));
        EXPECT_EQ(d.field("Customer"), "Alder Decor #18");
        EXPECT_EQ(d.field("PONumber"), QString(25, QChar('7')));
        // Terms are set only on invoices; a credit memo's Terms field is empty.
        EXPECT_EQ(d.field("Terms"), c.kind == acct::Kind::Invoice ? "Net 30" : "");
        EXPECT_EQ(d.field("ARAccount"), "Accounts Receivable");
        EXPECT_EQ(d.field("IsPending"), "true");
        ASSERT_EQ(d.lines.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(d.lineField(int(i), "Item"), c.expected[i][0]);
            EXPECT_EQ(d.lineField(int(i), "Quantity"), c.expected[i][1]);
            EXPECT_EQ(d.lineField(int(i), "Rate"), c.expected[i][2]);
            // An empty expected code is compared through lineField, but "-" needs SalesTaxCode
            // missing from the line's field pairs altogether, so those pairs are searched
            // directly.
            const bool taxSet = std::any_of(d.lines[i].begin(), d.lines[i].end(),
                                            [](const auto& f) { return f.first == "SalesTaxCode"; });
            if (QString(c.expected[i][3]) == "-")
                EXPECT_FALSE(taxSet);
            else
                EXPECT_EQ(d.lineField(int(i), "SalesTaxCode"), c.expected[i][3]);
        }
        EXPECT_EQ(d.lineField(0, "Description"), "Sofa(Slate/Ivory/Walnut)");
        const int row = rowOf(g, NewCol::Invoice, id);
        // A successful send writes to four places: the Result cell, the QBRef cell with the fake's
        // document id, the invoice's QBID, and NeedsUpdated cleared to null.
        EXPECT_EQ(g.TextMatrix(row, NewCol::Result), "Successful");
        EXPECT_EQ(g.TextMatrix(row, NewCol::QBRef), d.id);
        EXPECT_EQ(invoiceValue(id, "QBID").toString(), d.id);
        EXPECT_TRUE(invoiceValue(id, "NeedsUpdated").isNull());
    }
}

// The customer is not in qb.customers, so the first of its two invoices adds it and the second
// must not add it again.
TEST_F(QBSendTest, AnUnknownCustomerIsAddedFromItsRowOnceAndAKnownOneIsNotRead)
{
    const qint64 c = customer("O'Brien <Home> & Co");
    const qint64 a = invoice(c, oldDay, 10);
    const qint64 b = invoice(c, oldDay, 20);
    auto list = loadNew();
    Grid& g = *list;
    tick(g, a);
    tick(g, b);
    QBControls controls(qb);
    SendNewInvoices(db(), controls, g);
    const auto customers = qb.addedOf(acct::Kind::Customer);
    ASSERT_EQ(customers.size(), 1u);
    EXPECT_EQ(customers[0].field("Name"), "O'Brien <Home> & Co");
    // The bill address is sent as XML with the name as Addr1: <, > and & are escaped and the
    // apostrophe is kept.
    EXPECT_EQ(customers[0].field("BillAddress"),
              "<Addr1>O'Brien &lt;Home&gt; &amp; Co</Addr1><Addr2>1 Mill Rd</Addr2><Addr3></Addr3><City>Tupelo</City>"
              "<State>MS</State><PostalCode>38801</PostalCode>");
    EXPECT_EQ(customers[0].field("Phone"), "662-555-0100");
    EXPECT_EQ(qb.addedOf(acct::Kind::Invoice).size(), 2u);
}

TEST_F(QBSendTest, TheRunStopsAtTheFirstErrorAndASecondClickSendsOnlyWhatIsLeft)
{
    const qint64 c = customer("Birch Lane");
    qb.customers << "Birch Lane";
    const qint64 first = invoice(c, oldDay, 10);
    // No lines: this invoice fails with "Error with invoice." but does not end the run, unlike a
    // refusal from the accounting program.
    const qint64 empty = invoice(c, oldDay, 20, {});
    const qint64 refused = invoice(c, oldDay, 30);
    const qint64 last = invoice(c, oldDay, 40);
    auto list = loadNew();
    Grid& g = *list;
    for (qint64 id : {first, empty, refused, last})
        tick(g, id);
    // The fake refuses one invoice add with code 3180. The expectations show the first add going
    // through and the one for refused failing, so last is never tried.
    qb.failures.push_back({"add", acct::Kind::Invoice, 3180, "There was an error when saving a Invoice.", 1});
    QBControls controls(qb);
    int waits = 0;
    SendHooks hooks;
    // beforeInvoice runs before each invoice the run takes up: first, empty and refused make 3,
    // and nothing runs after the refusal.
    hooks.beforeInvoice = [&] { ++waits; };
    const SendOutcome out = SendNewInvoices(db(), controls, g, hooks);
    EXPECT_EQ(out.successful, 1);
    EXPECT_EQ(g.TextMatrix(rowOf(g, NewCol::Invoice, first), NewCol::Result), "Successful");
    EXPECT_EQ(g.TextMatrix(rowOf(g, NewCol::Invoice, empty), NewCol::Result), "Error with invoice.");
    EXPECT_EQ(g.TextMatrix(rowOf(g, NewCol::Invoice, refused), NewCol::Result),
              "Error 3180: There was an error when saving a Invoice.");
    EXPECT_EQ(g.TextMatrix(rowOf(g, NewCol::Invoice, last), NewCol::Result), "");
    EXPECT_EQ(waits, 3);
    // The refused and the empty invoice are offered again.
    EXPECT_EQ(invoiceValue(refused, "QBID").toString(), "");
    EXPECT_EQ(invoiceValue(empty, "QBID").toString(), "");
    EXPECT_EQ(invoiceValue(last, "QBID").toString(), "");

    // With the refusal cleared, the same grid is sent again. The Successful row is not sent twice,
    // so the fake ends with three invoices: first from the earlier run, and refused and last from
    // this one.
    qb.failures.clear();
    SendNewInvoices(db(), controls, g);
    EXPECT_EQ(qb.addedOf(acct::Kind::Invoice).size(), 3u);  // first, refused, last; first not again
    for (qint64 id : {first, refused, last})
        EXPECT_NE(invoiceValue(id, "QBID").toString(), "") << id;
    EXPECT_EQ(g.TextMatrix(rowOf(g, NewCol::Invoice, empty), NewCol::Result), "Error with invoice.");
}

TEST_F(QBSendTest, BadAmountsAndMissingOrderLinesEndTheRun)
{
    const qint64 c = customer("Cedar Row");
    qb.customers << "Cedar Row";
    const qint64 orphan = invoice(c, oldDay, 10);
    db().exec("DELETE FROM OrderItems WHERE OrderID = (SELECT OrderID FROM Invoice WHERE ID = :i)", {{":i", orphan}});
    // One unit at 30,000,000 is 3,000,000,000 in hundredths, above the largest signed 32-bit
    // integer, 2,147,483,647; the test expects this to end the run with an error.
    const qint64 huge = invoice(c, oldDay, 10, {{1, 30000000}});
    for (qint64 id : {orphan, huge}) {
        auto list = loadNew();
    Grid& g = *list;
        tick(g, id);
        QBControls controls(qb);
        const SendOutcome out = SendNewInvoices(db(), controls, g);
        // stoppedAtRow names the row that ended the run, and that row's Result cell starts with
        // "Error ".
        EXPECT_EQ(out.stoppedAtRow, rowOf(g, NewCol::Invoice, id));
        EXPECT_TRUE(g.TextMatrix(out.stoppedAtRow, NewCol::Result).startsWith("Error ")) << g.TextMatrix(out.stoppedAtRow, NewCol::Result).toStdString();
        EXPECT_EQ(invoiceValue(id, "QBID").toString(), "");
        // Only the ticked row is on this grid's run: the orphan stays offered.
        db().exec("UPDATE Invoice SET QBID = 'done' WHERE ID = :i", {{":i", id}});
    }
    EXPECT_TRUE(qb.addedOf(acct::Kind::Invoice).empty());
}

TEST_F(QBSendTest, AnInvoiceSentMeanwhileByAnotherStationIsNotSentAgain)
{
    const qint64 c = customer("Dune Interiors");
    qb.customers << "Dune Interiors";
    const qint64 id = invoice(c, oldDay, 10);
    auto list = loadNew();
    Grid& g = *list;
    tick(g, id);
    // Another station's stamp lands after the list was loaded, so the row is still listed and
    // ticked; the send must go by the stored QBID and leave it unchanged.
    db().exec("UPDATE Invoice SET QBID = 'Invoice-77' WHERE ID = :i", {{":i", id}});
    QBControls controls(qb);
    SendNewInvoices(db(), controls, g);
    EXPECT_TRUE(qb.addedOf(acct::Kind::Invoice).empty());
    EXPECT_EQ(g.TextMatrix(rowOf(g, NewCol::Invoice, id), NewCol::Result), "Already sent.");
    EXPECT_EQ(invoiceValue(id, "QBID").toString(), "Invoice-77");
}

TEST_F(QBSendTest, TwoStationsSendingOneListSendEachInvoiceOnce)
{
    if (TestDb::engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "concurrent stations run on PostgreSQL";
    const qint64 c = customer("Elm Street Living");
    qb.customers << "Elm Street Living";
    QList<qint64> ids;
    for (int i = 0; i < 6; ++i)
        ids << invoice(c, oldDay, 10 + i);
    // Two stations on their own connections each load the list, tick all six and send. Each
    // invoice must reach the fake exactly once, so each station must pass over the invoices the
    // other has taken.
    const QStringList failures = RunTogether(*tdb_, 2, 50, [&](Db& station, int) {
        Grid g;
        LoadQBNewInvoiceGrid(station, g);
        SetAllTicks(g, true);
        QBControls controls(qb);
        SendNewInvoices(station, controls, g);
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
    EXPECT_EQ(qb.addedOf(acct::Kind::Invoice).size(), size_t(ids.size()));
    for (qint64 id : ids)
        EXPECT_TRUE(invoiceValue(id, "QBID").toString().startsWith("Invoice-")) << id;
}

TEST_F(QBSendTest, AStampedInvoiceLeavesTheListAndAMarkedOneLocksItsShipment)
{
    const qint64 c = customer("Fern & Fig", "ZC-1");
    qb.customers << "Fern & Fig";
    const qint64 id = invoice(c, oldDay, 10);
    auto list = loadNew();
    Grid& g = *list;
    tick(g, id);
    QBControls controls(qb);
    SendNewInvoices(db(), controls, g);
    // A stamped invoice is gone from a fresh new-invoice list, so rowOf gives -1.
    EXPECT_EQ(rowOf(*loadNew(), NewCol::Invoice, id), -1);
    const qint64 ship = shipmentOf(id);
    // Sending to QuickBooks alone does not mark the shipment as sent to accounting; setting
    // TavrinReady does.
    EXPECT_FALSE(shipping::ReadSavedShipment(db(), ship)->SentToAccounting());
    db().exec("UPDATE Invoice SET TavrinReady = 1 WHERE ID = :i", {{":i", id}});
    EXPECT_TRUE(shipping::ReadSavedShipment(db(), ship)->SentToAccounting());
}

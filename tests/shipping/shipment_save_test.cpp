#include "ShippingFixture.h"

#include "shipping/ShipmentSave.h"

#include <thread>

using namespace oe;
using namespace oe::test;
using shipping::SaveShipment;
using shipping::ShipmentPolicy;

namespace {

// Adds two shorthands to ShippingTest; every save here uses the fixture's own db() connection, the
// same one the assertions read from.
class ShipmentSaveTest : public ShippingTest {
protected:
    // Every save uses the Shipment Entry policy; the SaveOutcome carries the shipment and invoice
    // IDs and the held and down-payment flags that the tests check.
    shipping::SaveOutcome save(const shipping::ShipmentInput& in)
    {
        return SaveShipment(db(), in, ShipmentPolicy::ShipmentEntry());
    }
    // Reads the first column of the first row as an int, for COUNT(*) checks and small quantities.
    int count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toInt(); }
};

TEST_F(ShipmentSaveTest, NewShipmentWritesHeaderLinesOrderLinesStockAndInvoice)
{
    const auto out = save(input({3, 0, 2}));
    ASSERT_GT(out.ShipmentID, 0);
    auto s = db().one("SELECT OrderID, CustomerID, LocationID, Held, Revision, Invoiced, InvoiceDate, Freight, "
                      "Miscellaneous, EnteredBy, FinishedBy, TrailerNumber, ShipToCity, Memo, SubTotal, LoadID "
                      "FROM Shipment WHERE ID = :id",
                      {{":id", out.ShipmentID}});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->value("OrderID").toLongLong(), order);
    EXPECT_EQ(s->value("LocationID").toLongLong(), 20);
    EXPECT_EQ(s->value("Held").toInt(), 0);
    EXPECT_EQ(s->value("Revision").toInt(), 0);
    EXPECT_EQ(s->value("Invoiced").toInt(), 1);
    EXPECT_EQ(toDate(s->value("InvoiceDate")), QDate(2026, 7, 8));
    // 10.125 + 0.001 rounds to 10.13.
    EXPECT_DOUBLE_EQ(s->value("Freight").toDouble(), 10.13);
    EXPECT_DOUBLE_EQ(s->value("Miscellaneous").toDouble(), -20);
    EXPECT_DOUBLE_EQ(s->value("SubTotal").toDouble(), 1000);
    EXPECT_EQ(s->value("EnteredBy").toString(), "shipper");
    EXPECT_EQ(s->value("TrailerNumber").toString(), "TL-9");
    EXPECT_TRUE(s->isNull("Memo"));
    EXPECT_TRUE(s->isNull("LoadID"));

    // Every line, the one at 0 too; each order line by its number, not its place.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipmentItems WHERE ShipmentID = :s", {{":s", out.ShipmentID}}), 3);
    EXPECT_EQ(num("SELECT Qty FROM ShipmentItems WHERE ShipmentID = :s AND Row = 2", {{":s", out.ShipmentID}}), 0);
    EXPECT_EQ(shipped(1), 3);
    EXPECT_EQ(shipped(2), 0);
    EXPECT_EQ(shipped(4), 2);
    EXPECT_EQ(toDate(db().scalar("SELECT ShipDate FROM Orders WHERE ID = :o", {{":o", order}})), QDate(2026, 7, 7));
    EXPECT_EQ(db().scalar("SELECT Status FROM Orders WHERE ID = :o", {{":o", order}}).toString(), "Partially Shipped");

    // On hand leaves the ship-from location, the reservation the order's.
    EXPECT_EQ(stockAt(0, 20, "Quantity"), -3);
    // Location 10 is the order's: its on hand stays at 100, while SpokenFor drops from 10 by the
    // shipped 3 and 2; sku 1 shipped 0 and keeps its 10.
    EXPECT_EQ(stockAt(0, 10, "Quantity"), 100);
    EXPECT_EQ(stockAt(0, 10, "SpokenFor"), 7);
    EXPECT_EQ(stockAt(2, 10, "SpokenFor"), 8);
    EXPECT_EQ(stockAt(1, 10, "SpokenFor"), 10);
    const QString notes = QStringLiteral("Shipment %1 Entry").arg(out.ShipmentID);
    // Only the two nonzero lines make a transaction row, all with the note "Shipment <id> Entry".
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty WHERE TranType = 'Shipment Entry' AND Notes = :n", {{":n", notes}}), 2);
    auto t = db().one("SELECT LocationID, TranQty, RefNo, EnteredBy FROM ProcessPartQty WHERE BodyFabricID = :b",
                      {{":b", body[0]}});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->value(0).toInt(), 20);
    EXPECT_EQ(t->value(1).toDouble(), -3);
    EXPECT_EQ(t->value(2).toString(), QString::number(out.ShipmentID));
    // Each posted line makes two adjustments: on hand at the ship-from location and reservation
    // (AdjAcFor) at the order's location.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments WHERE Notes = :n AND LocationID = 20 AND AdjQty = -3", {{":n", notes}}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments WHERE Notes = :n AND LocationID = 10 AND AdjAcFor = -3", {{":n", notes}}), 1);
    // The adjustments are stamped at midnight of the same day as the shipment's InvoiceDate read
    // above, with no clock time.
    EXPECT_EQ(toDateTime(db().scalar("SELECT MIN(EnteredDate) FROM Adjustments WHERE Notes = :n", {{":n", notes}})),
              QDateTime(QDate(2026, 7, 8), QTime(0, 0)));

    auto inv = db().one("SELECT ID, InvoiceDate, DueDate, Freight, Total, TermsName, TermDueDays, TermDiscountDays, "
                        "Revision, NeedsUpdated, EDI_Invoice_Code, OrderID FROM Invoice WHERE ShipmentID = :s",
                        {{":s", out.ShipmentID}});
    ASSERT_TRUE(inv);
    EXPECT_EQ(inv->value("ID").toLongLong(), out.InvoiceID);
    EXPECT_EQ(toDate(inv->value("InvoiceDate")), QDate(2026, 7, 7));
    // DueDate is the invoice date plus TermDueDays, 30 days later for Net 30.
    EXPECT_EQ(toDate(inv->value("DueDate")), QDate(2026, 8, 6));
    EXPECT_DOUBLE_EQ(inv->value("Freight").toDouble(), 10.13);
    // The unrounded total is written with two decimals.
    EXPECT_DOUBLE_EQ(inv->value("Total").toDouble(), 990.12);
    EXPECT_EQ(inv->value("TermsName").toString(), "Net 30");
    EXPECT_EQ(inv->value("TermDueDays").toInt(), 30);
    EXPECT_EQ(inv->value("TermDiscountDays").toInt(), 10);
    EXPECT_EQ(inv->value("Revision").toInt(), 0);
    EXPECT_TRUE(inv->isNull("NeedsUpdated"));
    // An order that is not from EDI stores an empty code, not NULL.
    EXPECT_EQ(inv->value("EDI_Invoice_Code").toString(), "");
}

TEST_F(ShipmentSaveTest, EditedShipmentPostsOnlyWhatChangedAndReturnsALineTypedToZero)
{
    const auto first = save(input({3, 0, 2}));
    auto in = input({1, 2, 0});
    in.ShipmentID = first.ShipmentID;
    in.EditMode = true;
    // This revision matches the stored 0; the save then raises both the shipment's and the
    // invoice's revision to 1.
    in.Revision = QStringLiteral("0");
    // The emptied city keeps its stored value, while the emptied trailer number is written as
    // empty.
    in.ShipToCity.clear();
    in.TrailerNumber.clear();
    const auto again = save(in);
    EXPECT_EQ(again.ShipmentID, first.ShipmentID);
    EXPECT_EQ(again.InvoiceID, first.InvoiceID);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Invoice"), 1);
    auto s = db().one("SELECT Revision, ShipToCity, TrailerNumber FROM Shipment WHERE ID = :id", {{":id", first.ShipmentID}});
    EXPECT_EQ(s->value(0).toInt(), 1);
    EXPECT_EQ(s->value(1).toString(), "Austin");  // an emptied box keeps the stored value
    EXPECT_EQ(s->value(2).toString(), "");
    auto inv = db().one("SELECT Revision, NeedsUpdated FROM Invoice WHERE ID = :id", {{":id", first.InvoiceID}});
    EXPECT_EQ(inv->value(0).toInt(), 1);
    // A changed shipment flags its invoice with "YES" in NeedsUpdated.
    EXPECT_EQ(inv->value(1).toString(), "YES");

    EXPECT_EQ(shipped(1), 1);
    EXPECT_EQ(shipped(2), 2);
    EXPECT_EQ(shipped(4), 0);
    EXPECT_EQ(stockAt(0, 20, "Quantity"), -1);
    EXPECT_EQ(stockAt(1, 20, "Quantity"), -2);
    // The line typed down to 0 gives its 2 units back, on hand and reserved.
    EXPECT_EQ(stockAt(2, 20, "Quantity"), 0);
    EXPECT_EQ(stockAt(2, 10, "SpokenFor"), 10);
    EXPECT_EQ(stockAt(0, 10, "SpokenFor"), 9);
    const QString notes = QStringLiteral("Shipment %1 Edit").arg(first.ShipmentID);
    EXPECT_EQ(num("SELECT TranQty FROM ProcessPartQty WHERE TranType = 'Shipment Edit' AND BodyFabricID = :b",
                  {{":b", body[2]}}),
              2);
    // Two lines, 1 and 4, give 2 each back to the reservation at 10.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments WHERE Notes = :n AND AdjAcFor = 2 AND LocationID = 10", {{":n", notes}}),
              2);

    // Saved once more unchanged: every amount is 0, nothing moves.
    in.Revision = QStringLiteral("1");
    // The revision sent matches the stored 1; a save with no difference still raises the revision
    // to 2.
    save(in);
    EXPECT_EQ(stockAt(0, 20, "Quantity"), -1);
    EXPECT_EQ(shipped(1), 1);
    EXPECT_EQ(num("SELECT Revision FROM Shipment WHERE ID = :id", {{":id", first.ShipmentID}}), 2);
}

TEST_F(ShipmentSaveTest, EditThatChangesTheShipFromLocationMovesTheLinesStock)
{
    const auto first = save(input({4, 0, 0}));
    // The second argument of input() is the ship-from location; the quantity stays the same, so
    // the move is the only change.
    auto in = input({4, 0, 0}, 30);
    in.ShipmentID = first.ShipmentID;
    in.EditMode = true;
    save(in);
    EXPECT_EQ(stockAt(0, 20, "Quantity"), 0);   // +4 back at the old location
    EXPECT_EQ(stockAt(0, 30, "Quantity"), -4);  // a new row at the new one
    EXPECT_EQ(stockAt(0, 10, "SpokenFor"), 6);  // the reservation is unchanged by the move
    const QString notes = QStringLiteral("Shipment %1 Edit").arg(first.ShipmentID);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty WHERE Notes = :n AND LocationID = 20 AND TranQty = 4", {{":n", notes}}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty WHERE Notes = :n AND LocationID = 30 AND TranQty = -4", {{":n", notes}}), 1);
    // The reservation is released and taken again at 10 by the same 4, which leaves SpokenFor at
    // 10 - 4 = 6.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments WHERE Notes = :n AND LocationID = 10 AND (AdjAcFor = 4 OR AdjAcFor = -4)",
                    {{":n", notes}}),
              2);
}

TEST_F(ShipmentSaveTest, WithTheAutoServerOnlyTheTransactionRowsAreWritten)
{
    // With this flag set, the save writes the transaction rows but no adjustments, and it leaves
    // SpokenFor alone.
    MainMod::ProcessPartQtyAutoServer = true;
    save(input({3, 0, 2}));
    // Two rows, one for each nonzero line.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Adjustments"), 0);
    EXPECT_EQ(stockAt(0, 10, "SpokenFor"), 10);
}

TEST_F(ShipmentSaveTest, AnOrderKeepsOneHeldShipmentAndAnOrdinarySaveReleasesIt)
{
    auto in = input({1, 0, 0});
    in.Held = true;
    // No held shipment exists yet for the order, so this one is created, not found, and it still
    // gets its invoice.
    const auto held = save(in);
    EXPECT_FALSE(held.ExistingHeld);
    EXPECT_EQ(num("SELECT Held FROM Shipment WHERE ID = :id", {{":id", held.ShipmentID}}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Invoice WHERE ShipmentID = :s", {{":s", held.ShipmentID}}), 1);

    // A second workstation holding a new shipment of the same order gets the held one back.
    const auto second = save(in);
    EXPECT_TRUE(second.ExistingHeld);
    EXPECT_EQ(second.ShipmentID, held.ShipmentID);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 1);
    EXPECT_EQ(shipped(1), 1);

    in.ShipmentID = held.ShipmentID;
    in.Held = false;
    in.EditMode = true;
    // An edit with Held false releases the hold; the quantities are unchanged, so nothing more is
    // posted.
    save(in);
    EXPECT_EQ(num("SELECT Held FROM Shipment WHERE ID = :id", {{":id", held.ShipmentID}}), 0);
    EXPECT_EQ(shipped(1), 1);
}

// Holding, saving again and releasing a shipment keep its one invoice, and
// the next shipments' invoices follow without a gap.
TEST_F(ShipmentSaveTest, ReSavesKeepTheInvoiceAndInvoiceNumbersRunWithoutGaps)
{
    auto first = input({1, 0, 0});
    first.Held = true;
    const auto held = save(first);
    first.ShipmentID = held.ShipmentID;
    first.EditMode = true;
    first.Memo = "re-saved";
    // A changed memo is copied to the invoice, which is flagged for update.
    const auto again = save(first);
    first.Held = false;
    first.Lines = input({2, 0, 0}).Lines;
    const auto released = save(first);
    EXPECT_EQ(again.InvoiceID, held.InvoiceID);
    EXPECT_EQ(released.InvoiceID, held.InvoiceID);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Invoice"), 1);
    const auto invoice = db().one("SELECT MemoField, NeedsUpdated, Revision FROM Invoice WHERE ID = :i",
                                  {{":i", held.InvoiceID}});
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->value(0).toString(), "re-saved");
    EXPECT_EQ(invoice->value(1).toString(), "YES");

    // Three more shipments follow: a plain one, one held then released, and another plain one;
    // each takes one new invoice number and the release takes none.
    const auto second = save(input({0, 1, 0}));
    auto third = input({0, 0, 1});
    third.Held = true;
    const auto thirdHeld = save(third);
    third.ShipmentID = thirdHeld.ShipmentID;
    third.EditMode = true;
    third.Held = false;
    save(third);
    const auto fourth = save(input({1, 0, 0}));
    // A PostgreSQL identity value drawn by an attempt that is rolled back
    // stays drawn: with every first commit failing, each new invoice costs
    // two numbers. Re-saves cost none either way.
    const qint64 step = Db::failFirstCommit() && db().engine() == Engine::PostgreSQL ? 2 : 1;
    EXPECT_EQ(second.InvoiceID, held.InvoiceID + step);
    EXPECT_EQ(thirdHeld.InvoiceID, held.InvoiceID + 2 * step);
    EXPECT_EQ(fourth.InvoiceID, held.InvoiceID + 3 * step);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Invoice"), 4);
}

TEST_F(ShipmentSaveTest, PendingDownPaymentsBecomePaymentsOneSaveAtATime)
{
    db().exec("INSERT INTO SODownPayment (OrderID, Amount, PaymentMethod, CheckNo, MovedToPayment) VALUES "
              "(:o, 150, 'Check', '1001', 0), (:o, 75, 'Visa', '', 0)",
              {{":o", order}});
    // Only one pending down payment moves per save: the 150 goes onto this save's invoice.
    const auto first = save(input({1, 0, 0}));
    EXPECT_TRUE(first.DownPaymentMoved);
    auto p = db().one("SELECT InvoiceID, Amount, Method, CheckNum, EnteredDate, CustomerID, Adjustment FROM Payments");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->value(0).toLongLong(), first.InvoiceID);
    EXPECT_EQ(p->value(1).toDouble(), 150);
    EXPECT_EQ(p->value(2).toString(), "Check");
    EXPECT_EQ(p->value(3).toString(), "1001");
    EXPECT_EQ(toDate(p->value(4)), QDate(2026, 7, 7));  // the ship date, not the day of the save
    EXPECT_EQ(p->value(5).toLongLong(), customer);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SODownPayment WHERE MovedToPayment = 0"), 1);
    // The next shipment's save takes the remaining 75 onto its own invoice.
    const auto second = save(input({0, 1, 0}));
    EXPECT_TRUE(second.DownPaymentMoved);
    EXPECT_EQ(num("SELECT Amount FROM Payments WHERE InvoiceID = :i", {{":i", second.InvoiceID}}), 75);
    // No down payment is pending any more, so this save moves none.
    EXPECT_FALSE(save(input({0, 0, 1})).DownPaymentMoved);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Payments"), 2);
}

TEST_F(ShipmentSaveTest, InvoiceEdiCodeFollowsTheOrderSourceAndThePartnersDocuments)
{
    // Each case gives the order source, the partner's document list and the invoice code expected.
    struct Case {
        const char* source;
        const char* docs;
        const char* code;
    } cases[] = {{"EDI", "850,810,856", "E"}, {"EDI", "850,856", ""}, {"Web", "810", ""}, {"edi", "810", ""}};
    // "E" appears only for a source of exactly "EDI" with 810 among the documents; a list without
    // 810 or a lower-case "edi" gives an empty code.
    for (const Case& c : cases) {
        auto in = input({1, 0, 0});
        in.OrderSource = QString::fromLatin1(c.source);
        in.EDIDocs = QString::fromLatin1(c.docs);
        const auto out = save(in);
        EXPECT_EQ(db().scalar("SELECT EDI_Invoice_Code FROM Invoice WHERE ID = :i", {{":i", out.InvoiceID}}).toString(),
                  QString::fromLatin1(c.code))
            << c.source << " " << c.docs;
    }
    // A rewrite sets the code again: "P" from the navigator goes.
    auto in = input({1, 0, 0});
    const auto out = save(in);
    // Sets a code that no case produces, to show that the re-save overwrites it.
    db().exec("UPDATE Invoice SET EDI_Invoice_Code = 'P' WHERE ID = :i", {{":i", out.InvoiceID}});
    in.ShipmentID = out.ShipmentID;
    in.EditMode = true;
    save(in);
    EXPECT_EQ(db().scalar("SELECT EDI_Invoice_Code FROM Invoice WHERE ID = :i", {{":i", out.InvoiceID}}).toString(), "");
}

TEST_F(ShipmentSaveTest, LoadIsWrittenWhenChosenAndKeptWhenNot)
{
    auto in = input({1, 0, 0});
    in.LoadID = 77;
    const auto out = save(in);
    in.ShipmentID = out.ShipmentID;
    // An empty LoadID means no load was chosen, so the stored 77 must stay.
    in.LoadID.reset();
    in.EditMode = true;
    save(in);
    EXPECT_EQ(num("SELECT LoadID FROM Shipment WHERE ID = :id", {{":id", out.ShipmentID}}), 77);
}

TEST_F(ShipmentSaveTest, ASaveRunsAFewStatementsWhateverItsLines)
{
    // Two orders of 42 lines: one to prepare the statements on, one to count.
    const auto bigOrder = [&](const QString& number) {
        // Builds an order of 42 lines cycling over skus 0 to 2 (r % 3), one unit each; each
        // OrderItems row orders 5, so every line can ship.
        const qint64 big = addOrder(number);
        shipping::ShipmentInput in = input({});
        in.OrderID = big;
        for (int r = 1; r <= 42; ++r) {
            auto l = line(r % 3, 1);
            l.Row = r;
            in.Lines.push_back(l);
            db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Quantity, Shipped) VALUES (:o, :r, :i, 5, 0)",
                      {{":o", big}, {":r", r}, {":i", style}});
        }
        return in;
    };
    const auto first = bigOrder("SO-200");
    const auto large = bigOrder("SO-201");
    auto small = input({1, 1, 1});
    // Returns the number of statements the connection ran during one save.
    const auto counted = [&](const shipping::ShipmentInput& in) {
        const qint64 before = db().statementCount();
        save(in);
        return db().statementCount() - before;
    };
    // Warm-up saves, so the counts below leave out preparing the statements.
    save(small);
    save(first);
    const qint64 smallCount = counted(small);
    const qint64 largeCount = counted(large);
    // Rows go in pieces of 64, 16, 4 and 1: 42 lines take a few more
    // statements than 3, never some per line.
    const int limit = Db::failFirstCommit() ? 80 : 40;  // every body runs twice then
    EXPECT_LE(smallCount, limit);
    EXPECT_LE(largeCount, limit);
    // Worked example: 42 rows split as 16 + 16 + 4 + 4 + 1 + 1, six statements per kind of row
    // against three for 3 lines, so the large save adds only a few.
    EXPECT_LE(largeCount - smallCount, Db::failFirstCommit() ? 30 : 15);

    // Saving a stored shipment again: a bounded number too.
    const auto out = save(small);
    // Re-saving a stored shipment in edit mode must also stay under the limit.
    small.ShipmentID = out.ShipmentID;
    small.EditMode = true;
    EXPECT_LE(counted(small), limit);
}

TEST_F(ShipmentSaveTest, AFailureLeavesNothingWritten)
{
    // The hook throws at commit, after every write of the save has been issued.
    db().setBeforeCommitHook([](int) { throw DbError("disk full"); });
    EXPECT_THROW(save(input({3, 0, 2})), DbError);
    // The hook is cleared first, so the checks below run plainly.
    db().setBeforeCommitHook({});
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShipmentItems"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ProcessPartQty"), 0);
    // No order line or reservation changed, so the rollback covered the whole save.
    EXPECT_EQ(shipped(1), 0);
    EXPECT_EQ(stockAt(0, 10, "SpokenFor"), 10);
}

} // namespace

namespace {

TEST_F(ShipmentSaveTest, TwoWorkstationsHoldingTheSameOrderMakeOneHeldShipment)
{
    auto in = input({1, 0, 0});
    in.Held = true;
    // Four separate connections stand for four workstations.
    std::vector<std::unique_ptr<Db>> stations;
    for (int i = 0; i < 4; ++i)
        stations.push_back(tdb_->connect());
    // Each thread writes only its own slot of outcomes and reads the shared input without changing
    // it.
    std::vector<shipping::SaveOutcome> outcomes(stations.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < stations.size(); ++i)
        threads.emplace_back([&, i] { outcomes[i] = SaveShipment(*stations[i], in, ShipmentPolicy::ShipmentEntry()); });
    for (std::thread& t : threads)
        t.join();
    // Exactly one held shipment exists after the race.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Shipment WHERE Held = 1"), 1);
    int made = 0;
    for (const auto& o : outcomes) {
        // Counts the outcomes that created the shipment instead of finding the held one.
        made += o.ExistingHeld ? 0 : 1;
        EXPECT_EQ(o.ShipmentID, outcomes[0].ShipmentID);
    }
    EXPECT_EQ(made, 1);
    EXPECT_EQ(shipped(1), 1);
    // The unit was taken from stock once, not once per workstation.
    EXPECT_EQ(stockAt(0, 20, "Quantity"), -1);
}

} // namespace

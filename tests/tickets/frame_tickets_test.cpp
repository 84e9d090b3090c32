/*
 * Tests the frame ticket logic below the screens: reading purchase order lines with what each type
 * has already ticketed, reloading a saved batch, grid layout and round trip, building the tickets
 * of a batch, and saving, regenerating, printing and listing batches. Every test works on the
 * fixture's purchase order `po`, with line A at 20 received and per-type rates, line B without
 * rates, and line C with nothing received. Batches are written through `save` or
 * `SaveFrameTicketBatch` and checked with SQL or by reading them back through the same library
 * functions. Many cases first void every master so that earlier batches do not count. The
 * concurrency test runs only on PostgreSQL and races two database connections.
 */
#include "FrameFixture.h"
#include "Stations.h"
#include "runtime/Format.h"
#include "runtime/Grid.h"
#include "support/SocketPrinter.h"

#include <gtest/gtest.h>


namespace oe {
namespace {

using test::DbTest;

// Adds two readers on top of the frame fixture data: the tickets a batch wrote, and the Prev Qty a
// type shows for a line.
class FrameTicketTest : public test::FrameData<DbTest> {
protected:
    // The tickets of a batch, one text each: type, quantity, rate, amount.
    QStringList tickets(qint64 master)
    {
        // Renders each ticket in ID order as type, quantity, rate, amount, "row" with the PO row,
        // item name and ticket count, e.g. "Frame Ticket 2.5 1.25 3.125 row1 Sofa Frame 0".
        QStringList out;
        for (const Row& r : db().all("SELECT TicketType, Qty, Rate, RateExt, POIID, PORow, ItemName, TicketCount "
                                     "FROM FrameTickets WHERE MasterID = :m ORDER BY ID",
                                     {{":m", master}}))
            out << QStringLiteral("%1 %2 %3 %4 row%5 %6 %7")
                       .arg(r["TicketType"].toString(), CStr(r["Qty"].toDouble()), CStr(r["Rate"].toDouble()),
                            CStr(r["RateExt"].toDouble()), CStr(r["PORow"].toDouble()), r["ItemName"].toString(),
                            CStr(r["TicketCount"].toDouble()));
        return out;
    }
    // Reads Prev Qty the way the generator does when a PO is scanned, and returns -1 when the line
    // is not on the purchase order.
    double prevOf(qint64 poiId, const QString& type)
    {
        for (const FrameTicketLine& l : PurchaseOrderTicketLines(db(), po, type))
            if (l.poiId == poiId)
                return l.prevQty;
        return -1;
    }
};

// Prev Qty of line A (received 20) for every type, after batches of either
// generator, some of them void.
TEST_F(FrameTicketTest, AlreadyTicketedCountsNonVoidBatchesOfTheTypeAndHalvesFramePairs)
{
    struct Batch {
        const char* type;  // "" : the five-box generator
        double qty;
        bool isVoid;
    };
    struct Case {
        const char* name;
        std::vector<Batch> batches;
        double frame, subUp, tNut, clip;
    };
    // For example, "both generators" gives Frame 3 + 2.5 = 5.5, because a frame pair counts once;
    // it gives Clip 3 + 1 = 4, and Sub-Up and T-Nut only the five-box 3.
    const Case cases[] = {
        {"two frame batches", {{"Frame Ticket", 5, false}, {"Frame Ticket", 7, false}}, 12, 0, 0, 0},
        {"two sub-up batches", {{"Sub-Up Ticket", 5, false}, {"Sub-Up Ticket", 7, false}}, 0, 12, 0, 0},
        {"a void batch", {{"Frame Ticket", 5, true}, {"Frame Ticket", 3, false}}, 3, 0, 0, 0},
        {"halves with fractions", {{"Frame Ticket", 2.5, false}, {"Frame Ticket", 0.75, false}}, 3.25, 0, 0, 0},
        {"a five-box batch counts for every type", {{"", 4, false}}, 4, 4, 4, 4},
        {"both generators", {{"", 3, false}, {"Frame Ticket", 2.5, false}, {"Clip Ticket", 1, false}}, 5.5, 3, 3, 4},
        {"a void five-box batch", {{"", 3, true}, {"T-Nut Ticket", 6, false}}, 0, 0, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Voiding every master first keeps earlier cases from adding to this one.
        db().exec("UPDATE FrameTicketMaster SET Void = 1");
        for (const Batch& b : c.batches) {
            const qint64 m = save(QString::fromLatin1(b.type), b.qty);
            ASSERT_NE(m, 0);
            if (b.isVoid)
                db().exec("UPDATE FrameTicketMaster SET Void = 1 WHERE ID = :m", {{":m", m}});
        }
        EXPECT_EQ(prevOf(lineA, "Frame Ticket"), c.frame);
        EXPECT_EQ(prevOf(lineA, "Sub-Up Ticket"), c.subUp);
        EXPECT_EQ(prevOf(lineA, "T-Nut Ticket"), c.tNut);
        EXPECT_EQ(prevOf(lineA, "Clip Ticket"), c.clip);
        EXPECT_EQ(prevOf(lineB, "Frame Ticket"), 0);
        const auto lines = PurchaseOrderTicketLines(db(), po, "Sub-Up Ticket");
        ASSERT_EQ(lines.size(), 3u);
        // This Qty starts at whatever is still unticketed for the type: 20 received minus Prev
        // Qty.
        EXPECT_EQ(lines[0].thisQty, 20 - c.subUp);
    }
}

TEST_F(FrameTicketTest, LinesOfAPurchaseOrderInRowOrderWithRatesAndMissingValuesAsZero)
{
    const auto lines = PurchaseOrderTicketLines(db(), po, "Frame Ticket");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].poiId, lineA);
    EXPECT_EQ(lines[0].vendorPartNumber, "V-1");
    // Line A has 25 ordered and 20 received, and it starts with all 20 as This Qty.
    EXPECT_EQ(lines[0].ordered, 25);
    EXPECT_EQ(lines[0].thisQty, 20);
    EXPECT_EQ(lines[0].rates, (FrameRates{1.25, 0.5, 0.333, 0.75, 2}));
    // Line B has no rates, and they read as zero rather than failing.
    EXPECT_EQ(lines[1].rates, (FrameRates{0, 0, 0, 0, 0}));
    EXPECT_EQ(lines[2].received, 0);
    EXPECT_EQ(lines[2].thisQty, 0);
    // A purchase order with no lines gives an empty list.
    EXPECT_TRUE(PurchaseOrderTicketLines(db(), po + 1, "Frame Ticket").empty());
}

// A batch opened again: This Qty what it ticketed of the type, Prev Qty the
// other live batches; a void batch shows 0.
TEST_F(FrameTicketTest, OpenedBatchSplitsItsOwnTicketsFromTheOthers)
{
    save("Frame Ticket", 3);
    const qint64 mine = save("Frame Ticket", 5);
    const qint64 five = save("", 4);
    struct Case {
        qint64 master;
        const char* type;
        double prev, mine;
    };
    // The master's own tickets of the type are This Qty, and other live batches are Prev Qty: for
    // `mine` at Frame, 5 is its own and 3 + 4 = 7 comes from the others; the five-box batch's 4 is
    // its own under any type.
    for (const Case& c : {Case{mine, "Frame Ticket", 7, 5}, Case{five, "Frame Ticket", 8, 4},
                          Case{five, "Sub-Up Ticket", 0, 4}, Case{mine, "Sub-Up Ticket", 4, 0}}) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.master));
        const LoadedFrameBatch b = SavedFrameBatchLines(db(), c.master, c.type);
        EXPECT_EQ(b.poId, QString::number(po));
        ASSERT_EQ(b.lines.size(), 3u);
        EXPECT_EQ(b.lines[0].prevQty, c.prev);
        EXPECT_EQ(b.lines[0].thisQty, c.mine);
        EXPECT_EQ(b.lines[1].thisQty, 0);
    }
    db().exec("UPDATE FrameTicketMaster SET Void = 1 WHERE ID = :m", {{":m", mine}});
    EXPECT_EQ(SavedFrameBatchLines(db(), mine, "Frame Ticket").lines[0].thisQty, 0);
    // Once voided, the batch shows 0 as its own, while the other batches still give 7.
    EXPECT_EQ(SavedFrameBatchLines(db(), mine, "Frame Ticket").lines[0].prevQty, 7);
    // An unknown master gives an empty PO and no lines.
    const LoadedFrameBatch none = SavedFrameBatchLines(db(), 99999, "Frame Ticket");
    EXPECT_EQ(none.poId, "");
    EXPECT_TRUE(none.lines.empty());
}

TEST_F(FrameTicketTest, GridRoundTripAndTheWholeNumberTotal)
{
    Grid one, five;
    // false builds the single-type layout with 11 columns; true builds the five-box one with 15.
    ResetFrameGrid(one, false);
    ResetFrameGrid(five, true);
    ASSERT_EQ(one.Cols(), 11);
    ASSERT_EQ(five.Cols(), 15);
    EXPECT_EQ(one.TextMatrix(0, FrameCol::Rate), "Rate Each");
    EXPECT_EQ(five.TextMatrix(0, 14), "Shoot On Rate Each");
    FrameTicketLine l = line(lineA, 2.5);
    AppendFrameRow(one, l, "T-Nut Ticket");
    AppendFrameRow(five, l, "");
    EXPECT_EQ(one.TextMatrix(1, FrameCol::Rate), "0.333");
    EXPECT_EQ(one.TextMatrix(1, FrameCol::ThisQty), "2.5");
    EXPECT_EQ(five.TextMatrix(1, 11), "0.5");
    const FrameTicketLine back = FrameRowAt(one, 1, "T-Nut Ticket");
    // A single-type row reads back only the rate of its type, in the T-Nut slot, while the
    // five-box row keeps all five.
    EXPECT_EQ(back.rates, (FrameRates{0, 0, 0.333, 0, 0}));
    EXPECT_EQ(back.poiId, lineA);
    EXPECT_EQ(back.itemName, "Sofa Frame");
    EXPECT_EQ(FrameRowAt(five, 1, "").rates, l.rates);

    // Rounded half to even after every addition: 2.5 -> 2, 4.5 -> 4.
    EXPECT_EQ(FrameLinesTotal({line(lineA, 2.5), line(lineB, 2.5)}), 4);
    // 3.5 rounds to 4, then 4 - 1 gives 3.
    EXPECT_EQ(FrameLinesTotal({line(lineA, 3.5), line(lineB, -1)}), 3);
    EXPECT_EQ(FrameLinesTotal({}), 0);
}

TEST_F(FrameTicketTest, TicketsOfEachGeneratorByType)
{
    // The single type: two frame tickets, one of another type; a 0 line none.
    const auto frame = FrameBatchTickets(batch("Frame Ticket", {line(lineA, 10), line(lineB, 0), line(lineC, -2)}));
    // Line A's 10 gives a pair of identical frame tickets, line B's 0 none, and line C's -2
    // another pair.
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_EQ(frame[0], frame[1]);
    EXPECT_EQ(frame[0].rateExt, 12.5);
    EXPECT_EQ(frame[2].qty, -2);
    EXPECT_EQ(frame[2].rateExt, -2.5);
    const auto subUp = FrameBatchTickets(batch("Sub-Up Ticket", {line(lineA, 3)}));
    ASSERT_EQ(subUp.size(), 1u);
    EXPECT_EQ(subUp[0].rate, 0.5);
    const auto tNut = FrameBatchTickets(batch("T-Nut Ticket", {line(lineA, 3)}));
    // 3 × 0.333 is compared with a tolerance, since it is not exact in floating point.
    EXPECT_DOUBLE_EQ(tNut[0].rateExt, 0.999);

    // The five boxes: six tickets a line; an unticked box gives rate 0.
    FrameTicketBatch b = batch("", {line(lineA, 12), line(lineB, 0)});
    // The flags follow the rate order Frame, Sub-Up, T-Nut, Clip, Shoot On; only Frame and T-Nut
    // are ticked.
    b.ticked = {true, false, true, false, false};
    const auto all = FrameBatchTickets(b);
    // Line A at 12 writes a frame pair and one ticket for each other type, making six; line B at 0
    // writes none.
    ASSERT_EQ(all.size(), 6u);
    QStringList types;
    for (const NewFrameTicket& t : all)
        types << t.type + " " + CStr(t.rate) + " " + CStr(t.rateExt);
    // 12 × 1.25 gives 15 and 12 × 0.333 gives 3.996; unticked types keep the ticket at rate 0.
    EXPECT_EQ(types, (QStringList{"Frame Ticket 1.25 15", "Frame Ticket 1.25 15", "Sub-Up Ticket 0 0",
                                  "T-Nut Ticket 0.333 3.996", "Clip Ticket 0 0", "Shoot On Ticket 0 0"}));
}

TEST_F(FrameTicketTest, SaveWritesTheBatchAndItsTicketsInOrder)
{
    // A fixed clock makes EnteredDate checkable.
    Clock::set(QDateTime(QDate(2024, 3, 6), QTime(14, 5)));
    const SaveFrameOutcome out =
        SaveFrameTicketBatch(db(), batch("Frame Ticket", {line(lineA, 2.5), line(lineB, 0), line(lineC, 2.5)}), "framer");
    // A line over what is left refuses the whole batch, names the line and writes no master.
    ASSERT_EQ(out.result, SaveFrameResult::OverQuantity);  // line C has nothing received
    EXPECT_EQ(out.poiId, lineC);
    EXPECT_EQ(num("SELECT COUNT(*) FROM FrameTicketMaster"), 0);

    const SaveFrameOutcome saved =
        SaveFrameTicketBatch(db(), batch("Frame Ticket", {line(lineA, 2.5), line(lineB, 0), line(lineC, -1)}), "framer");
    ASSERT_EQ(saved.result, SaveFrameResult::Saved);
    const auto m = db().one("SELECT POID, TotalQty, Void, EnteredBy, EnteredDate, EditedBy, EditedDate "
                            "FROM FrameTicketMaster WHERE ID = :m",
                            {{":m", saved.masterId}});
    ASSERT_TRUE(m);
    EXPECT_EQ((*m)["POID"].toLongLong(), po);
    EXPECT_EQ((*m)["TotalQty"].toDouble(), 1);  // 2.5 -> 2, then 2 - 1
    EXPECT_EQ((*m)["Void"].toInt(), 0);
    EXPECT_EQ((*m)["EditedBy"].toString(), "framer");
    EXPECT_EQ((*m)["EnteredDate"].toDateTime(), QDateTime(QDate(2024, 3, 6), QTime(14, 5)));
    // Each non-zero line writes a pair of frame tickets, and line B's 0 writes none.
    EXPECT_EQ(tickets(saved.masterId),
              (QStringList{"Frame Ticket 2.5 1.25 3.125 row1 Sofa Frame 0", "Frame Ticket 2.5 1.25 3.125 row1 Sofa Frame 0",
                           "Frame Ticket -1 1.25 -1.25 row3 Sofa Frame 0", "Frame Ticket -1 1.25 -1.25 row3 Sofa Frame 0"}));

    // The five boxes; nothing ticked still writes six tickets at rate 0.
    FrameTicketBatch b = batch("", {line(lineB, 4)});
    // An empty flag list leaves every type unticked.
    b.ticked = {};
    const qint64 five = SaveFrameTicketBatch(db(), b, "framer").masterId;
    EXPECT_EQ(tickets(five).size(), 6);
    EXPECT_EQ(tickets(five)[5], "Shoot On Ticket 4 0 0 row2 Chair Frame 0");
    // Tickets at rate 0 give no labels.
    EXPECT_TRUE(FrameBatchLabelTickets(db(), five).empty());
    // Lines all at 0: a batch without tickets.
    const qint64 empty = SaveFrameTicketBatch(db(), batch("Clip Ticket", {line(lineA, 0)}), "framer").masterId;
    EXPECT_EQ(num("SELECT TotalQty FROM FrameTicketMaster WHERE ID = :m", {{":m", empty}}), 0);
    EXPECT_TRUE(tickets(empty).isEmpty());
    // A batch with no lines at all is refused as Empty, unlike lines that are all 0.
    EXPECT_EQ(SaveFrameTicketBatch(db(), batch("Clip Ticket", {}), "framer").result, SaveFrameResult::Empty);
}

TEST_F(FrameTicketTest, RegenerationVoidsOnceAndKeepsOtherTypesLive)
{
    const qint64 first = save("Frame Ticket", 5);
    // Line A's 20 would be over the 15 left if the opened batch's own 5 were counted.
    const SaveFrameOutcome again = SaveFrameTicketBatch(db(), batch("Frame Ticket", {line(lineA, 20)}, first), "framer");
    ASSERT_EQ(again.result, SaveFrameResult::Saved);  // its own 5 no longer count
    EXPECT_EQ(num("SELECT Void FROM FrameTicketMaster WHERE ID = :m", {{":m", first}}), 1);
    // The voided batch keeps its tickets.
    EXPECT_EQ(tickets(first).size(), 2);
    // Only the new batch counts now.
    EXPECT_EQ(prevOf(lineA, "Frame Ticket"), 20);
    // The same opened batch printed a second time: nothing written.
    EXPECT_EQ(SaveFrameTicketBatch(db(), batch("Frame Ticket", {line(lineA, 0)}, first), "framer").result,
              SaveFrameResult::AlreadyVoid);
    // Over what is left: refused, and the opened batch stays live.
    EXPECT_EQ(SaveFrameTicketBatch(db(), batch("Frame Ticket", {line(lineA, 1)}), "framer").result,
              SaveFrameResult::OverQuantity);
    // Regenerating over the 20 received is refused before the opened batch is voided.
    EXPECT_EQ(SaveFrameTicketBatch(db(), batch("Frame Ticket", {line(lineA, 21)}, again.masterId), "framer").result,
              SaveFrameResult::OverQuantity);
    EXPECT_EQ(num("SELECT Void FROM FrameTicketMaster WHERE ID = :m", {{":m", again.masterId}}), 0);

    // A five-box batch opened under one type is not regenerated as that type
    // alone; the five-box generator regenerates it.
    db().exec("UPDATE FrameTicketMaster SET Void = 1");
    const qint64 five = save("", 4);
    const qint64 masters = qint64(num("SELECT COUNT(*) FROM FrameTicketMaster"));
    // The five-box batch also holds other types, so the single-type generator refuses it and
    // neither voids nor adds a master.
    EXPECT_EQ(SaveFrameTicketBatch(db(), batch("Sub-Up Ticket", {line(lineA, 4)}, five), "framer").result,
              SaveFrameResult::OtherTypes);
    EXPECT_EQ(num("SELECT Void FROM FrameTicketMaster WHERE ID = :m", {{":m", five}}), 0);
    EXPECT_EQ(num("SELECT COUNT(*) FROM FrameTicketMaster"), masters);
    // Opened with type "", the five-box batch is regenerated, and Clip now counts its 6.
    EXPECT_EQ(SaveFrameTicketBatch(db(), batch("", {line(lineA, 6)}, five), "framer").result, SaveFrameResult::Saved);
    EXPECT_EQ(prevOf(lineA, "Clip Ticket"), 6);
}

// Two stations print tickets for the same received line at once, then
// both regenerate the same batch.
TEST_F(FrameTicketTest, TwoStationsNeverTicketALineBeyondItsReceipt)
{
    // The other engines are not raced here.
    if (test::TestDb::engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "concurrent connections are tested on PostgreSQL";
    // Runs the same save on two connections at once and counts how many were saved.
    auto race = [&](const FrameTicketBatch& each) {
        const auto outs = test::RaceTwoStations<SaveFrameOutcome>(
            *tdb_, [&](Db& station) { return SaveFrameTicketBatch(station, each, "framer"); });
        return int(outs[0].result == SaveFrameResult::Saved) + int(outs[1].result == SaveFrameResult::Saved);
    };
    for (const char* type : {"Frame Ticket", "Sub-Up Ticket", ""}) {
        SCOPED_TRACE(type);
        for (int round = 0; round < 3; ++round) {
            db().exec("UPDATE FrameTicketMaster SET Void = 1");
            // 15 + 15 would exceed line A's 20 received, so exactly one station may save.
            EXPECT_EQ(race(batch(type, {line(lineA, 15), line(lineB, 10)})), 1);
            // A five-box batch is checked through its Frame count, since it counts for every type.
            EXPECT_EQ(prevOf(lineA, *type ? type : "Frame Ticket"), 15);
            EXPECT_EQ(prevOf(lineB, *type ? type : "Frame Ticket"), 10);
        }
    }
    const qint64 live = qint64(num("SELECT MAX(ID) FROM FrameTicketMaster WHERE Void = 0"));
    // Both stations regenerate the same live batch, and one save succeeds with one live master
    // left.
    EXPECT_EQ(race(batch("", {line(lineA, 20)}, live)), 1);
    EXPECT_EQ(num("SELECT COUNT(*) FROM FrameTicketMaster WHERE Void = 0"), 1);
    EXPECT_EQ(prevOf(lineA, "Frame Ticket"), 20);
}

TEST_F(FrameTicketTest, LabelsOnePerLineAndTypeAFramePairOnOne)
{
    test::SocketPrinter printer;
    MainMod::LabelPrinterName = printer.name();
    // Zeroing the Clip rate of the sofa item shows that a zero-rate ticket gets no label.
    db().exec("UPDATE BOMItem SET ClipRate = 0 WHERE ID = :s", {{":s", sofa}});
    // The five-box batch: line A all types (Clip at rate 0), line B no rates.
    const qint64 m = SaveFrameTicketBatch(db(), batch("", {line(lineA, 10), line(lineB, 3)}), "framer").masterId;
    const qint64 t = qint64(num("SELECT MIN(ID) FROM FrameTickets WHERE MasterID = :m", {{":m", m}}));
    // Line A's tickets start at t in the order Frame, Frame, Sub-Up, T-Nut, Clip, Shoot On; the
    // second frame t + 1 shares the first's label and Clip t + 4 is at rate 0; line B has no
    // rates.
    EXPECT_EQ(FrameBatchLabelTickets(db(), m), (std::vector<qint64>{t, t + 2, t + 3, t + 5}));
    const qint64 sub = SaveFrameTicketBatch(db(), batch("Sub-Up Ticket", {line(lineA, 3)}), "framer").masterId;
    const qint64 s = qint64(num("SELECT MIN(ID) FROM FrameTickets WHERE MasterID = :m", {{":m", sub}}));
    PrintFrameTicketBatch(db(), m);
    PrintFrameTicketBatch(db(), sub);
    const auto jobs = printer.jobs(5);
    ASSERT_EQ(jobs.size(), 5);
    // Ticket IDs print zero-padded to eight digits.
    auto pad = [](qint64 id) { return QString::number(id).rightJustified(8, '0').toLatin1(); };
    const QByteArray poText = QByteArray::number(po);
    // The frame pair is one label with both halves: 10 at $1.25 gives $12.50 each.
    EXPECT_EQ(jobs[0], "[Sofa Frame|" + poText + "|10.00|$1.25|$12.50|" + pad(t) + "|10.00|$1.25|$12.50|" + pad(t + 1) + "]");
    EXPECT_EQ(jobs[1], "<Sofa Frame|10.00|$5.00|" + pad(t + 2) + "|0.00|$0.00|00000000>");
    EXPECT_EQ(jobs[2], "{T|10.00|$3.33|" + pad(t + 3) + "}");
    EXPECT_EQ(jobs[3], "{S|10.00|$20.00|" + pad(t + 5) + "}");
    // Sub-Up 3 × 0.5 gives $1.50; the empty second half is printed as zeros.
    EXPECT_EQ(jobs[4], "<Sofa Frame|3.00|$1.50|" + pad(s) + "|0.00|$0.00|00000000>");
}

TEST_F(FrameTicketTest, NavigatorListsBatchesByDayTypePoAndWholeFrameName)
{
    const qint64 frame = save("Frame Ticket", 2);
    Clock::set(QDateTime(QDate(2024, 3, 6), QTime(23, 59)));
    const qint64 five = save("", 1);
    db().exec("UPDATE FrameTicketMaster SET Void = 1 WHERE ID = :m", {{":m", five}});
    Clock::set(QDateTime(QDate(2024, 3, 7), QTime(0, 0)));
    const qint64 next = SaveFrameTicketBatch(db(), batch("Clip Ticket", {line(lineB, 1)}), "framer").masterId;
    // A master written directly for another PO, with no user or edit fields, which the ID list
    // below filters out.
    db().exec("INSERT INTO FrameTicketMaster (POID, TotalQty, Void, EnteredDate) VALUES (:po, 3, 0, :at)",
              {{":po", po + 1}, {":at", QDateTime(QDate(2024, 3, 6), QTime(8, 0))}});
    const QDate day(2024, 3, 6);
    struct Case {
        const char* name;
        FrameBatchFilter filter;
        std::vector<qint64> ids;
    };
    // Filters are from day, to day, type, PO and item name; five counts as Clip because a five-box
    // batch covers every type, and a void batch is still listed.
    const Case cases[] = {
        {"the day, any hour, any type", {day, day, "", "", ""}, {frame, five}},
        {"two days", {day, day.addDays(1), "", QString::number(po), ""}, {frame, five, next}},
        {"a type", {day, day.addDays(1), "Clip Ticket", "", ""}, {five, next}},
        {"whole frame name", {day, day.addDays(1), "", "", "Chair Frame"}, {next}},
        {"part of a name", {day, day.addDays(1), "", "", "Frame"}, {}},
        {"a name with an apostrophe", {day, day, "", "", "Bob's"}, {}},
        {"a PO that is no number", {day, day, "", "abc", ""}, {}},
        {"end before start", {day.addDays(1), day, "", "", ""}, {}},
    };
    Grid g;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFrameBatchGrid(db(), g, c.filter);
        std::vector<qint64> ids;
        // Only the fixture PO's rows are collected, so the master inserted for the other PO does
        // not disturb the cases.
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, FrameBatchCol::PO) == QString::number(po))
                ids.push_back(g.TextMatrix(r, FrameBatchCol::ID).toLongLong());
        EXPECT_EQ(ids, c.ids);
    }
    LoadFrameBatchGrid(db(), g, {day, day, "", "", ""});
    // Header, frame, five and the other PO's master, all entered on the day.
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(0, FrameBatchCol::Edited), "Edited");
    EXPECT_EQ(g.TextMatrix(1, FrameBatchCol::Void), "False");
    EXPECT_EQ(g.TextMatrix(2, FrameBatchCol::Void), "True");
    EXPECT_EQ(g.TextMatrix(1, FrameBatchCol::Qty), "2");
    EXPECT_TRUE(g.TextMatrix(1, FrameBatchCol::Entered).startsWith("framer - 3/6/2024"));
    // A master with no editor or edit date shows only the separator.
    EXPECT_EQ(g.TextMatrix(3, FrameBatchCol::Edited), " - ");
}

} // namespace
} // namespace oe

// The shipment search over one small set of shipments, its grid's cells,
// the lines of a shipment and the combined bill of lading's row checks.
#include "shipping/ShipmentNavigator.h"
#include "ShipmentNavFixture.h"

#include <gtest/gtest.h>

using namespace oe;
using namespace oe::shipping;
using namespace oe::test;

namespace {

// Fixture over the shared shipment set that fills a plain Grid directly, with no screen involved.
class ShipmentNavigatorTest : public ShipmentNavFixtureOf<DbTest> {
protected:
    // Fills grid_ through the filter and returns the shipment IDs of the data rows in grid order.
    // Each case therefore checks the order of the rows as well as which rows were found.
    QList<qint64> found(const ShipmentNavFilter& f)
    {
        FillShipmentNavigatorGrid(db(), grid_, f);
        QList<qint64> ids;
        for (int r = 1; r < grid_.Rows(); ++r)
            ids << grid_.TextMatrix(r, ShipNavCol::ShipmentID).toLongLong();
        return ids;
    }
    // Returns the row of a shipment in the most recent fill, or -1 when it is absent.
    int rowOf(qint64 shipment) const
    {
        for (int r = 1; r < grid_.Rows(); ++r)
            if (grid_.TextMatrix(r, ShipNavCol::ShipmentID) == QString::number(shipment))
                return r;
        return -1;
    }
    Grid grid_;
};

TEST_F(ShipmentNavigatorTest, EachFilterFindsItsShipmentsInCustomerDateOrder)
{
    struct Case {
        const char* what;
        std::function<void(ShipmentNavFilter&)> set;
        QList<qint64> expected;
    };
    // Unfiltered, rows run by customer and then latest ship date first: the first customer's s2,
    // s3, s1, then the second customer's s5, s4, s6. The apostrophe and non-numeric ID cases find
    // nothing rather than failing or widening the search. Hide and only customer service together
    // also find nothing.
    const std::vector<Case> cases = {
        {"no filter", [](ShipmentNavFilter&) {}, {s2, s3, s1, s5, s4, s6}},
        {"customer", [&](ShipmentNavFilter& f) { f.customer = true; f.CustomerID = bolt; }, {s5, s4, s6}},
        {"held", [](ShipmentNavFilter& f) { f.Held = true; }, {s3}},
        {"ship date, both ends in",
         [](ShipmentNavFilter& f) {
             // s3 falls on the start day and s6 on the end day, so both ends of the range are
             // included.
             f.ShipDate = true;
             f.StartDate = QDate(2026, 7, 2);
             f.EndDate = QDate(2026, 7, 4);
         },
         {s2, s3, s6}},
        {"order number anywhere", [](ShipmentNavFilter& f) { f.OrderNumber = "200"; }, {s3}},
        {"order number with an apostrophe", [](ShipmentNavFilter& f) { f.OrderNumber = "O'Brien"; }, {}},
        {"shipment ID exact", [&](ShipmentNavFilter& f) { f.ShipmentID = QString::number(s4); }, {s4}},
        {"shipment ID that is no number", [](ShipmentNavFilter& f) { f.ShipmentID = "4 OR 1=1"; }, {}},
        {"order ID", [&](ShipmentNavFilter& f) { f.OrderID = QString::number(oA1); }, {s2, s1}},
        {"tracking number anywhere", [](ShipmentNavFilter& f) { f.TrackNo = "11"; }, {s1}},
        {"hide customer service", [](ShipmentNavFilter& f) { f.HideCS = true; }, {s2, s1, s5, s4, s6}},
        {"only customer service", [](ShipmentNavFilter& f) { f.OnlyCS = true; }, {s3}},
        {"hide and only together", [](ShipmentNavFilter& f) { f.HideCS = f.OnlyCS = true; }, {}},
    };
    // Each case starts from a fresh default filter, so no flag carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShipmentNavFilter f;
        c.set(f);
        EXPECT_EQ(found(f), c.expected);
    }
}

// Shipments of no named customer (none at all, one without a name, one
// that is not there) come before the others, latest first, and only those
// the filters let through.
TEST_F(ShipmentNavigatorTest, ShipmentsOfNoNamedCustomerComeFirstUnderTheFilters)
{
    Db& d = db();
    // A customer row whose name is NULL.
    const qint64 nameless = d.insert("INSERT INTO Customer (Name) VALUES (NULL)");
    const qint64 gone = d.insert("INSERT INTO Customer (Name) VALUES ('Gone')");
    // This shipment has its CustomerID set to NULL after it is saved.
    const qint64 none = shipment({}, {}, QDate(2026, 6, 3), {}, false, {});
    d.exec("UPDATE Shipment SET CustomerID = NULL WHERE ID = :s", {{":s", none}});
    // The fifth argument saves this shipment held, so the held case finds it.
    const qint64 ofNameless = shipment({}, nameless, QDate(2026, 6, 1), {}, true, {});
    const qint64 ofGone = shipment({}, gone, QDate(2026, 7, 2), {}, false, {});
    // Deleting the customer after its shipment is saved leaves ofGone pointing at no customer row.
    d.exec("DELETE FROM Customer WHERE ID = :c", {{":c", gone}});
    struct Case {
        const char* what;
        std::function<void(ShipmentNavFilter&)> set;
        QList<qint64> expected;
    };
    // The three unnamed-customer shipments lead, latest date first: ofGone, then none, then
    // ofNameless. The named-customer filter drops all three.
    const std::vector<Case> cases = {
        {"no filter", [](ShipmentNavFilter&) {}, {ofGone, none, ofNameless, s2, s3, s1, s5, s4, s6}},
        {"held", [](ShipmentNavFilter& f) { f.Held = true; }, {ofNameless, s3}},
        {"ship date",
         [](ShipmentNavFilter& f) {
             f.ShipDate = true;
             f.StartDate = QDate(2026, 7, 2);
             f.EndDate = QDate(2026, 7, 4);
         },
         {ofGone, s2, s3, s6}},
        {"a named customer", [&](ShipmentNavFilter& f) { f.customer = true; f.CustomerID = bolt; }, {s5, s4, s6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShipmentNavFilter f;
        c.set(f);
        EXPECT_EQ(found(f), c.expected);
    }
}

TEST_F(ShipmentNavigatorTest, CellsShowLoadBillInvoiceAndTiming)
{
    found({});
    // Seven rows: the header plus the six shipments.
    ASSERT_EQ(grid_.Rows(), 7);
    EXPECT_EQ(grid_.FixedRows(), 1);
    EXPECT_EQ(grid_.TextMatrix(0, ShipNavCol::Duration), "Duration");
    // The subtotal columns are hidden but still filled, as the reads below show.
    EXPECT_TRUE(grid_.ColHidden(ShipNavCol::ShipSubtotal));
    EXPECT_TRUE(grid_.ColHidden(ShipNavCol::InvoiceSubtotal));

    // A plain shipment: no load, no bill; its invoice; started 08:00, finished 09:30.
    const int r1 = rowOf(s1);
    // With no load the LoadID cell shows 0, while the BOL cell stays empty.
    EXPECT_EQ(grid_.TextMatrix(r1, ShipNavCol::LoadID), "0");
    EXPECT_EQ(grid_.TextMatrix(r1, ShipNavCol::BOLID), "");
    EXPECT_EQ(grid_.TextMatrix(r1, ShipNavCol::LoadComplete), "0");
    EXPECT_EQ(grid_.TextMatrix(r1, ShipNavCol::InvoiceNo), QString::number(i1));
    // Ship-to parts are joined with ", ", so an empty second address line still leaves its
    // separators. State and zip are separated by two spaces.
    EXPECT_EQ(grid_.TextMatrix(r1, ShipNavCol::ShipTo), "Dock 4, 1 Main, , Austin, TX  78701");
    EXPECT_EQ(grid_.TextMatrix(r1, ShipNavCol::PcsLoaded), "2");
    // 90 minutes between start and finish show as 1.50 hours, with two decimals.
    EXPECT_EQ(grid_.TextMatrix(r1, ShipNavCol::Duration), "1.50");
    EXPECT_EQ(grid_.TextMatrix(r1, ShipNavCol::FinishedBy), "bob - 7/1/2026 9:30:00 AM");
    EXPECT_EQ(grid_.TextMatrix(r1, ShipNavCol::ShippingEmail), "dock@acme.test");
    EXPECT_EQ(grid_.TextMatrix(r1, ShipNavCol::ShipSubtotal), "200");
    // The same sums when a filter narrows the search.
    for (const auto& narrow : std::vector<std::function<void(ShipmentNavFilter&)>>{
             [&](ShipmentNavFilter& f) { f.OrderID = QString::number(oA1); },
             [&](ShipmentNavFilter& f) { f.HideCS = true; f.TrackNo = "11"; }}) {
        ShipmentNavFilter f;
        narrow(f);
        found(f);
        ASSERT_GE(rowOf(s1), 1);
        EXPECT_EQ(grid_.TextMatrix(rowOf(s1), ShipNavCol::PcsLoaded), "2");
        EXPECT_EQ(grid_.TextMatrix(rowOf(s1), ShipNavCol::ShipSubtotal), "200");
    }
    // Refills unfiltered so the lookups below see every row.
    found({});

    // On a complete load, listed once for its live bill (the deleted bill does not count).
    const int r2 = rowOf(s2);
    EXPECT_EQ(grid_.TextMatrix(r2, ShipNavCol::LoadID), "1");
    // s2 appears once, with its live bill 70.
    EXPECT_EQ(grid_.TextMatrix(r2, ShipNavCol::BOLID), "70");
    EXPECT_TRUE(CellIsYes(grid_.TextMatrix(r2, ShipNavCol::LoadComplete)));

    // Without an invoice: the number empty, the subtotal 0.
    const int r3 = rowOf(s3);
    EXPECT_EQ(grid_.TextMatrix(r3, ShipNavCol::InvoiceNo), "");
    EXPECT_EQ(grid_.TextMatrix(r3, ShipNavCol::InvoiceSubtotal), "0");
    EXPECT_TRUE(CellIsYes(grid_.TextMatrix(r3, ShipNavCol::Held)));

    // Unfinished: finished by nobody at the server's time, the duration running to it.
    const int r5 = rowOf(s5);
    // An unfinished shipment shows an empty user before the separator and the server's current
    // time after it. Its duration runs to that time, giving 100.00 hours.
    EXPECT_EQ(grid_.TextMatrix(r5, ShipNavCol::FinishedBy), " - 7/10/2026 12:00:00 PM");
    EXPECT_EQ(grid_.TextMatrix(r5, ShipNavCol::Duration), "100.00");
    // s5 has no lines, so no pieces are loaded.
    EXPECT_EQ(grid_.TextMatrix(r5, ShipNavCol::PcsLoaded), "0");
}

TEST_F(ShipmentNavigatorTest, AnEmptyResultLeavesTheHeaderAloneAsAnOrdinaryRow)
{
    ShipmentNavFilter f;
    f.TrackNo = "nothing like it";
    // The fill returns the number of shipments found, here 0.
    EXPECT_EQ(FillShipmentNavigatorGrid(db(), grid_, f), 0);
    EXPECT_EQ(grid_.Rows(), 1);
    // With no data rows the grid keeps no fixed row, so the header text sits in row 0 as an
    // ordinary row.
    EXPECT_EQ(grid_.FixedRows(), 0);
    EXPECT_EQ(grid_.TextMatrix(0, ShipNavCol::ShipmentID), "Shipment ID");
}

TEST_F(ShipmentNavigatorTest, LineItemsMultiplyTheShownTexts)
{
    Grid items;
    FillShipmentItemsGrid(db(), items, s1);
    ASSERT_EQ(items.Rows(), 2);
    // Clip joins cells 0 to 10 of row 1 with tabs. The pairs 100/200, 2.5/5 and 80/160 show each
    // per-unit value multiplied by the quantity 2.
    EXPECT_EQ(items.Clip(1, 0, 1, 10), "1\t4\t2\tSofa\tThree seats  (Linen/Ivory/Oak)\t100\t200\t2.5\t5\t80\t160");
    // Column 6 is displayed as currency, so 200 shows as "$200.".
    EXPECT_EQ(items.TextDisplay(1, 6), "$200.");
    FillShipmentItemsGrid(db(), items, s5);
    // s5 has no lines, so only the header row remains.
    EXPECT_EQ(items.Rows(), 1);
}

TEST_F(ShipmentNavigatorTest, CombinedBillChecksRunInOrderWithTheirTexts)
{
    found({});
    struct Case {
        qint64* shipment;
        const char* title;
        const char* text;
    } cases[] = {
        {&s1, "", ""},
        {&s5, "", ""},  // no lines and no invoice: 0 against 0
        {&s2, "Shipment on a Load", " is on a Load. You must print this BOL from Load Navigator."},
        {&s4, "Shipment on a Load", " is on a Load. You must print this BOL from Load Navigator."},
        {&s6, "Invoice Total Not Correct", " Invoice Total is not correct, try saving the shipment again."},
        {&s3, "Shipment Held", " is Held, cannot print the BOL."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.shipment);
        const RowRefusal r = CombinedBOLRefusal(grid_, rowOf(*c.shipment));
        EXPECT_EQ(r.title, QString::fromLatin1(c.title));
        // The expected text is "Shipment ID ", then the ID, then the case's suffix. It is an empty
        // string when the suffix is empty.
        EXPECT_EQ(r.text, *c.text ? QStringLiteral("Shipment ID %1").arg(*c.shipment) + QString::fromLatin1(c.text) : QString());
    }
    // A load goes before a held shipment or a wrong total.
    db().exec("UPDATE Shipment SET LoadID = 2 WHERE ID = :s", {{":s", s6}});
    found({});
    EXPECT_EQ(CombinedBOLRefusal(grid_, rowOf(s6)).title, "Shipment on a Load");
}

TEST(ShipmentDuration, WholeHoursAndTheRestRoundHalfToEven)
{
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    // 5400 seconds is exactly 1.5 hours.
    EXPECT_DOUBLE_EQ(ShipmentDurationHours(start, start.addSecs(5400)), 1.5);
    EXPECT_DOUBLE_EQ(ShipmentDurationHours(start, start.addSecs(18)), 0.0);   // 0.005 to even
    EXPECT_DOUBLE_EQ(ShipmentDurationHours(start, start.addSecs(54)), 0.02);  // 0.015 to even
    // Zero elapsed time gives 0.
    EXPECT_DOUBLE_EQ(ShipmentDurationHours(start, start), 0.0);
}

// Pages of one row follow one another as one sort of every shipment would
// give them: shipments of no named customer first, then by customer name
// without regard to letter case (customers named alike but for case
// together wherever a page ends), latest ship date first; each shipment
// with the quantity of its own lines, and the same grid as the whole read.
TEST_F(ShipmentNavigatorTest, PagesFollowOneAnotherAsOneSort)
{
    Db& d = db();
    struct Found {
        QString name;
        QDate date;
        qint64 id;
        int qty;
    };
    // Name, date, ID and pieces loaded for the six fixture shipments.
    std::vector<Found> all = {{"Acme", {2026, 7, 3}, s2, 1}, {"Acme", {2026, 7, 2}, s3, 1}, {"Acme", {2026, 7, 1}, s1, 2},
                              {"Bolt", {2026, 7, 6}, s5, 0}, {"Bolt", {2026, 7, 5}, s4, 1}, {"Bolt", {2026, 7, 4}, s6, 2}};
    const qint64 unnamed = d.insert("INSERT INTO Customer (Name) VALUES (NULL)");
    // Two shipments of no named customer, the later one first. They are prepended after sorting,
    // so they lead the whole list.
    const std::vector<Found> first = {{{}, {2026, 6, 2}, shipment({}, {}, QDate(2026, 6, 2), {}, false, {}), 0},
                                      {{}, {2026, 6, 1}, shipment({}, unnamed, QDate(2026, 6, 1), {}, false, {}), 0}};
    // Thirty names, each held by three customers that differ in letter case,
    // whose shipments' dates interleave.
    int qty = 0;
    // 30 names × 3 spellings × 2 shipments = 180 more shipments. Each gets a distinct quantity
    // from 1 to 180, so a row's pieces show which shipment it is.
    for (int i = 0; i < 30; ++i) {
        const QString name = QStringLiteral("Cust %1").arg(i, 2, 10, QLatin1Char('0'));
        const QString spellings[] = {name, name.toLower(), name.toUpper()};
        for (int k = 0; k < 3; ++k) {
            const qint64 c = d.insert("INSERT INTO Customer (Name) VALUES (:n)", {{":n", spellings[k]}});
            const qint64 o = order(c, "SO-9");
            line(o, 1, sofa, 10);
            // Spelling k ships on days k+1 and k+4: days 1 and 4, 2 and 5, 3 and 6. The spellings'
            // dates interleave, so only case-insensitive grouping keeps a name's six shipments
            // together, latest day first.
            for (int day : {k + 1, k + 4}) {
                const QDate date(2026, 7, day);
                const qint64 s = shipment(o, c, date, {}, false, {});
                shipped(s, o, 1, ++qty);
                all.push_back({spellings[k], date, s, qty});
            }
        }
    }
    // Sorts by case-insensitive name, then latest date. A stable sort keeps insertion order for
    // any ties.
    std::stable_sort(all.begin(), all.end(), [](const Found& a, const Found& b) {
        const int byName = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.date > b.date;
    });
    all.insert(all.begin(), first.begin(), first.end());
    QList<qint64> want;
    QStringList wantQty;
    for (const Found& f : all) {
        want << f.id;
        wantQty << QString::number(f.qty);
    }

    // start prepares the grid. Each more(grid, 1) call appends one page of one row and returns
    // whether more rows remain.
    auto feed = ShipmentSearchFeed(d, {});
    feed->start(grid_);
    int pages = 0;
    // pages also counts the final call, the one that returns false.
    for (bool more = true; more; ++pages)
        more = feed->more(grid_, 1);
    // Paging must take several calls rather than one read.
    EXPECT_GT(pages, 5);
    QList<qint64> ids;
    QStringList qtys;
    for (int r = 1; r < grid_.Rows(); ++r) {
        ids << grid_.TextMatrix(r, ShipNavCol::ShipmentID).toLongLong();
        qtys << grid_.TextMatrix(r, ShipNavCol::PcsLoaded);
    }
    EXPECT_EQ(ids, want);
    EXPECT_EQ(qtys, wantQty);
    // The whole paged grid, header included, is compared below with a single full fill. Both the
    // rows found and every cell must match.
    const QString paged = grid_.Clip(0, 0, grid_.Rows() - 1, ShipNavCol::Count - 1);
    // 188 shipments: the 6 from the fixture, 2 unnamed and 180 created here.
    EXPECT_EQ(FillShipmentNavigatorGrid(d, grid_, {}), int(want.size()));
    EXPECT_EQ(grid_.Clip(0, 0, grid_.Rows() - 1, ShipNavCol::Count - 1), paged);
}

} // namespace

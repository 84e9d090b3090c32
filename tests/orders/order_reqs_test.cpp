/*
 * Tests the requisition functions: the filtered search into a grid, the lines of one requisition,
 * approving or denying one, and the paged search feed. Rows are inserted straight into OrderReqs
 * and OrderReqItems through the req helper and SQL, and every read checks order, filtering or
 * display formatting. Settling is expected to change only a requisition whose status is exactly
 * kOpen. Two connections settling the same requisitions from separate threads must move each
 * requisition exactly once.
 */
#include "orders/OrderReqs.h"
#include "support/TestDb.h"

#include <atomic>
#include <thread>

namespace oe::test {
namespace {

using namespace reqs;

// Requisitions as the outside program writes them.
class OrderReqsTest : public DbTest {
protected:
    // The default rep is a null qint64 variant, so requisitions made without a rep have a NULL
    // SalesRep.
    qint64 req(const QString& customer, const QString& number, const QDate& date, const QVariant& status,
               const QVariant& rep = QVariant(QMetaType::fromType<qint64>()), double total = 0)
    {
        return db().insert("INSERT INTO OrderReqs (Customer, OrderNumber, ReqDate, Status, SalesRep, Total, EnteredBy) "
                           "VALUES (:c, :n, :d, :s, :r, :t, 'web')",
                           {{":c", customer}, {":n", number}, {":d", date}, {":s", status}, {":r", rep}, {":t", total}});
    }
    QString status(qint64 id) { return db().scalar("SELECT Status FROM OrderReqs WHERE ID = :id", {{":id", id}}).toString(); }
    // Starts at row 1 to skip the header row.
    static QStringList column(const Grid& g, int col)
    {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r)
            out << g.TextMatrix(r, col);
        return out;
    }
};

TEST_F(OrderReqsTest, SearchAppliesTheFiltersThatAreSet)
{
    req("Birch Home", "A1234", QDate(2026, 3, 1), kOpen, 5, 1234.5);
    req("Cedar Co", "B77", QDate(2026, 3, 5), kApproved, 6);
    req("Birch Home Annex", "C12", QDate(2026, 2, 20), kDenied, 5);
    req("Birch Home", "D9", QDate(2026, 2, 25), kOpen);
    req("Birch Home", "O'Brien", QDate(2026, 2, 26), kOpen);

    struct Case {
        const char* what;
        ReqFilters f;
        QStringList numbers;
    };
    const auto f = [](auto set) {
        ReqFilters x;
        set(x);
        return x;
    };
    const Case cases[] = {
        {"none: by customer, then date", {}, {"D9", "O'Brien", "A1234", "C12", "B77"}},
        {"customer: the whole name", f([](ReqFilters& x) { x.Customer = "birch home"; }), {"D9", "O'Brien", "A1234"}},
        {"status", f([](ReqFilters& x) { x.Status = kOpen; }), {"D9", "O'Brien", "A1234"}},
        {"order number anywhere", f([](ReqFilters& x) { x.OrderNumber = "12"; }), {"A1234", "C12"}},
        {"apostrophe", f([](ReqFilters& x) { x.OrderNumber = "'B"; }), {"O'Brien"}},
        {"percent is a wildcard", f([](ReqFilters& x) { x.OrderNumber = "1%4"; }), {"A1234"}},
        {"dates, both ends included",
         f([](ReqFilters& x) {
             x.UseDates = true;
             x.StartDate = QDate(2026, 2, 25);
             x.EndDate = QDate(2026, 3, 1);
         }),
         {"D9", "O'Brien", "A1234"}},
        {"dates only when ticked",
         f([](ReqFilters& x) {
             x.StartDate = QDate(2030, 1, 1);
             x.EndDate = QDate(2030, 1, 1);
         }),
         {"D9", "O'Brien", "A1234", "C12", "B77"}},
        {"sales rep", f([](ReqFilters& x) { x.SalesRep = 5; }), {"A1234", "C12"}},
        {"all together",
         f([](ReqFilters& x) {
             x.Customer = "Birch Home";
             x.Status = kOpen;
             x.SalesRep = 5;
             x.OrderNumber = "A";
         }),
         {"A1234"}},
    };
    Grid g;
    for (const Case& c : cases) {
        FillRequisitionGrid(db(), g, c.f);
        EXPECT_EQ(column(g, ReqCol::OrderNumber), c.numbers) << c.what;
    }

    FillRequisitionGrid(db(), g, f([](ReqFilters& x) { x.OrderNumber = "A1234"; }));
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.TextMatrix(0, ReqCol::ReqDelDate), "Req. Del. Date");
    EXPECT_EQ(g.TextMatrix(0, ReqCol::ReqID), "Req ID");
    // The total shows as currency with a thousands separator and no padding of the decimal places.
    EXPECT_EQ(g.TextDisplay(1, ReqCol::Total), "$1,234.5");
    EXPECT_EQ(g.TextMatrix(1, ReqCol::ReqDate), "3/1/2026");
    EXPECT_EQ(g.TextMatrix(1, ReqCol::User), "web");

    FillRequisitionGrid(db(), g, f([](ReqFilters& x) { x.OrderNumber = "nothing"; }));
    EXPECT_EQ(g.Rows(), 1);  // the header alone
}

TEST_F(OrderReqsTest, LinesInItemNumberOrder)
{
    const qint64 id = req("Birch Home", "A1", QDate(2026, 3, 1), kOpen);
    const qint64 other = req("Cedar Co", "B1", QDate(2026, 3, 1), kOpen);
    // Item 2 is inserted before item 1, and the other requisition's item must not appear.
    for (const auto& [reqId, number, name] : {std::tuple{id, 2, "Aspen Sofa"}, std::tuple{id, 1, "Birch Chair"},
                                              std::tuple{other, 1, "Cedar Bench"}})
        db().exec("INSERT INTO OrderReqItems (ReqID, ItemNumber, ItemName, Quantity, PriceEach, PriceExt, WeightEach) "
                  "VALUES (:r, :n, :name, 2, 1500, 3000, 1234.567)",
                  {{":r", reqId}, {":n", number}, {":name", name}});
    Grid g;
    FillRequisitionLines(db(), g, id);
    // The lines sort by ItemNumber, not by insertion order.
    EXPECT_EQ(column(g, 2), (QStringList{"Birch Chair", "Aspen Sofa"}));
    EXPECT_EQ(g.TextMatrix(0, 0), "Item #");
    // PriceExt 3000 shows with a dollar sign, a thousands separator and a trailing point; weight
    // 1234.567 rounds to two places.
    EXPECT_EQ(g.TextDisplay(1, 6), "$3,000.");
    EXPECT_EQ(g.TextDisplay(1, 7), "1,234.57");
}

TEST_F(OrderReqsTest, OnlyAnOpenRequisitionIsDeniedOrApproved)
{
    struct Case {
        QVariant status;
        bool settles;
    };
    // Only the exact kOpen value settles. Empty, null, a lower-case variant and a trailing space
    // all leave the status unchanged.
    const Case cases[] = {
        {kOpen, true},
        {kApproved, false},
        {kDenied, false},
        {QString(""), false},
        {QVariant(QMetaType::fromType<QString>()), false},
        {QString("requisition"), false},  // the test is exact, letter case included
        {QString("Requisition "), false},
    };
    for (const Case& c : cases) {
        for (const bool deny : {true, false}) {
            // A fresh requisition for each case and action keeps an earlier approval or denial
            // from affecting the next check.
            const qint64 id = req("Birch Home", "A1", QDate(2026, 3, 1), c.status);
            const bool done = deny ? DenyRequisition(db(), id) : ApproveRequisition(db(), id);
            EXPECT_EQ(done, c.settles) << c.status.toString().toStdString() << (deny ? " deny" : " approve");
            // An unsettled null status reads back as the empty string, which is what toString of
            // the null variant gives.
            EXPECT_EQ(status(id), c.settles ? (deny ? kDenied : kApproved) : c.status.toString());
        }
    }
}

// Two stations settle the same requisitions at the same moment, one
// approving and one denying: each requisition moves once, and each station
// is told whether its move was the one that counted.
TEST_F(OrderReqsTest, ARequisitionIsSettledOnceWhenTwoStationsRace)
{
    std::vector<qint64> ids;
    for (int i = 0; i < 40; ++i)
        ids.push_back(req("Birch Home", QString("R%1").arg(i), QDate(2026, 3, 1), kOpen));
    std::atomic<int> approved{0}, denied{0};
    {
        // Two separate connections, one per thread, so the approvals and denials really compete.
        std::unique_ptr<Db> a = tdb_->connect(), b = tdb_->connect();
        std::thread ta([&] {
            for (qint64 id : ids)
                approved += ApproveRequisition(*a, id) ? 1 : 0;
        });
        std::thread tb([&] {
            for (qint64 id : ids)
                denied += DenyRequisition(*b, id) ? 1 : 0;
        });
        ta.join();
        tb.join();
    }
    // A total of exactly 40 means no requisition was settled by both stations and none by neither.
    EXPECT_EQ(approved + denied, int(ids.size()));
    // The database counts must match what each station was told.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM OrderReqs WHERE Status = 'Approved'").toInt(), approved.load());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM OrderReqs WHERE Status = 'Denied'").toInt(), denied.load());
}

// Pages of one row keep the order of one read: by customer without regard
// to letter case, then by date and ID.
TEST_F(OrderReqsTest, PagesKeepTheOrderOfOneRead)
{
    req("birch home", "R1", QDate(2026, 3, 2), kOpen);
    req("Cedar Co", "R2", QDate(2026, 3, 1), kOpen);
    req("Birch Home", "R3", QDate(2026, 3, 1), kOpen);
    req("BIRCH HOME", "R4", QDate(2026, 3, 3), kOpen, QVariant(QMetaType::fromType<qint64>()), 12.5);
    req("Birch Home", "R5", QDate(2026, 3, 2), kOpen);
    Grid g;
    auto feed = RequisitionSearchFeed(db(), {});
    feed->start(g);
    // Starts at 1 because start already fills the first page.
    int pages = 1;
    while (feed->more(g, 1))
        ++pages;
    EXPECT_GE(pages, 5);
    // R1 and R5 share customer (ignoring case) and date, so the lower ID, R1, comes first. The
    // upper-case R4 sorts by its later date among the same customer.
    EXPECT_EQ(column(g, ReqCol::OrderNumber), (QStringList{"R3", "R1", "R5", "R4", "R2"}));
    // Row 4 is R4, whose total was set to 12.5.
    EXPECT_EQ(g.TextDisplay(4, ReqCol::Total), "$12.5");
    EXPECT_EQ(g.FixedRows(), 1);
}

} // namespace
} // namespace oe::test

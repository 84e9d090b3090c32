/*
 * Drives the schedule navigator form the way a signed-in planner would, against the fixture's
 * database. SetUp makes every order open with Monday as its ship date, gives the fixture's order
 * four sofa lines and opens the form through its menu action. Each test then selects grid rows,
 * picks a line and a date, and presses a move or refresh button. It checks the result in
 * ScheduleItems and in the grids. The tests cover moving open order lines, moving schedule rows to
 * another date and line, and a move made while a long order list is still filling.
 */
#include "production/forms/frmScheduleNavigator.h"
#include "runtime/Clock.h"
#include "ScheduleFixture.h"
#include "support/Widgets.h"

#include <gtest/gtest.h>

using namespace oe;
using namespace oe::test;

namespace {

// The navigator's "Open Orders" tab and both moves, as a planner works them.
class NavigatorOrdersTest : public ScheduleScreenFixture {
protected:
    void SetUp() override
    {
        ScheduleScreenFixture::SetUp();
        main_->setSignedIn(true);
        Clock::set(QDateTime(mon, QTime(8, 0)));
        db().exec("UPDATE Orders SET Status = 'Open', RequestedShipDate = :d", {{":d", mon}});
        for (int row = 1; row <= 4; ++row)
            db().insert("INSERT INTO OrderItems (OrderID, Row, ItemName, ItemID, Size1ID, Size2ID, ColorID, Quantity, "
                        "Shipped) VALUES (:o, :r, 'Sofa', :i, :a, :b, :c, :q, 0)",
                        {{":o", order}, {":r", row}, {":i", sofa}, {":a", red}, {":b", plain}, {":c", none},
                         {":q", row + 1}});
        // The form is opened through its menu action only after sign-in, then looked up in the
        // registry; the assertion ends SetUp if it did not open.
        signInAs("User", {"Schedule Entry"});
        action("mnuScheduleNavigator")->trigger();
        f = FormRegistry::instance().find<frmScheduleNavigator>();
        ASSERT_NE(f, nullptr);
    }
    template <class C = QPushButton> C* in(const char* name) { return control<C>(f, name); }
    Grid& orders() { return *in<GridView>("vsfgOrders")->grid(); }

    frmScheduleNavigator* f = nullptr;
};

TEST_F(NavigatorOrdersTest, MoveSelectedLinesOntoTheSchedule)
{
    Grid& g = orders();
    ASSERT_EQ(g.Rows(), 5);  // loaded with the form
    EXPECT_EQ(g.TextMatrix(1, 18), "2");

    g.Select(3, 1, 2, 1);  // rows 2 and 3, selected upward
    EXPECT_EQ(in<QLabel>("lblPieces2")->text(), "7");
    // An index of -1 leaves no line chosen, so the move must stop at the message and create no
    // Schedule row.
    in<IdCombo>("cmbLineOrder")->setListIndex(-1);
    click(in("btnMoveToSchedule"));
    EXPECT_EQ(messages_->last().text, "You must select a Line before moving.");
    EXPECT_EQ(messages_->last().title, "No Line Selected");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Schedule").toInt(), 0);

    ASSERT_TRUE(in<IdCombo>("cmbLineOrder")->setText("B Line"));
    in<DatePicker>("dtScheduleDate")->setValue(mon.addDays(1));
    g.Select(3, 1, 2, 1);
    click(in("btnMoveToSchedule"));
    EXPECT_EQ(g.Rows(), 3);  // the moved lines left the grid
    EXPECT_EQ(g.TopRow(), 1);
    QStringList stored;
    for (const Row& r : db().all("SELECT OrderRow, Qty, LineOrder, LineID FROM ScheduleItems ORDER BY LineOrder"))
        stored << QString("%1 %2 %3 %4").arg(r.value(0).toInt()).arg(r.value(1).toInt()).arg(r.value(2).toInt())
                      .arg(r.value(3).toLongLong() == lineB ? "B" : "?");
    // Although the selection ran upward, lines are placed top-down: order row 2 with 3 pieces at
    // position 1, then row 3 with 4 pieces at position 2, both on B Line.
    EXPECT_EQ(stored, QStringList({"2 3 1 B", "3 4 2 B"}));

    // Unticked, the scheduled lines show their schedule rows.
    in<CheckBox>("chkUnscheduledOrders")->setValue(0);
    EXPECT_EQ(g.Rows(), 3);  // only Refresh reloads
    click(in("btnRefreshOrders"));
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.TextMatrix(2, 0), "Sched");
    EXPECT_EQ(g.TextMatrix(2, 20), "3/5/2024 - B Line");
}

TEST_F(NavigatorOrdersTest, MoveScheduleRowsToAnotherDateAndLine)
{
    // A Monday schedule holding three rows on A, and a Friday schedule already holding a B row at
    // position 6.
    const qint64 s = schedule(mon);
    const std::vector<qint64> ids = threeOnA(s);
    const qint64 fri = schedule(mon.addDays(4));
    item(fri, lineB, 6, 1);
    in<QTabWidget>("SSTab1")->setCurrentIndex(1);
    Grid& g = *in<GridView>("vsfgSched")->grid();
    click(in("btnRefreshSched"));
    // The header of A and its first two rows.
    const int a1 = [&] {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, SchedCol::SIID) == QString::number(ids[0]))
                return r;
        return -1;
    }();
    // Greater than 1 so the selection can start one row higher, at A's header, without reaching
    // the grid's own header row.
    ASSERT_GT(a1, 1);
    g.Select(a1 - 1, 1, a1 + 1, 1);
    ASSERT_TRUE(in<IdCombo>("cmbLineOrder2")->setText("C Zero"));
    in<DatePicker>("dtScheduleDate2")->setValue(mon.addDays(4));
    click(in("btnMoveToSchedule2"));
    // Friday's last position is 6, so the two moved rows continue at 7 and 8, keeping their QtyCut
    // of 5.
    for (auto [id, pos] : {std::pair{ids[0], 7}, std::pair{ids[1], 8}}) {
        const auto r = db().one("SELECT SchedID, LineID, LineOrder, QtyCut, OrderRow FROM ScheduleItems WHERE ID = :id",
                                {{":id", id}});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->value(0).toLongLong(), fri);
        EXPECT_EQ(r->value(1).toLongLong(), lineZero);
        EXPECT_EQ(r->value(2).toInt(), pos);
        EXPECT_EQ(r->value(3).toInt(), 5);
    }
    // a3 stays on Monday, renumbered first by the closing save.
    EXPECT_EQ(db().scalar("SELECT LineOrder FROM ScheduleItems WHERE ID = :id", {{":id", ids[2]}}).toInt(), 1);
}

// A long list shows its first rows at Refresh and takes the rest while the
// window answers; a move made before every row is in still finds its lines.
TEST_F(NavigatorOrdersTest, LongListFillsWhileTheWindowAnswers)
{
    // 150 more orders of 5 lines each: more than the first rows shown.
    for (int i = 0; i < 150; ++i) {
        const qint64 o = db().insert("INSERT INTO Orders (OrderNumber, CustomerID, Status, RequestedShipDate) "
                                     "VALUES (:n, :c, 'Open', :d)",
                                     {{":n", QString("L-%1").arg(i)}, {":c", customer}, {":d", mon.addDays(1)}});
        for (int row = 1; row <= 5; ++row)
            db().insert("INSERT INTO OrderItems (OrderID, Row, ItemName, ItemID, Size1ID, Size2ID, ColorID, Quantity, "
                        "Shipped) VALUES (:o, :r, 'Sofa', :i, :a, :b, :c, 1, 0)",
                        {{":o", o}, {":r", row}, {":i", sofa}, {":a", red}, {":b", plain}, {":c", none}});
    }
    Grid& g = orders();
    click(in("btnRefreshOrders"));
    // Right after Refresh only the first rows are in and the fill is still running.
    ASSERT_TRUE(f->OrdersFilling());
    EXPECT_GE(g.Rows(), 5);
    // Complete, the grid holds 1 header + 4 fixture lines + 150 × 5 = 755 rows.
    EXPECT_LT(g.Rows(), 1 + 4 + 750);
    ASSERT_TRUE(waitFor([&] { return !f->OrdersFilling(); }));
    EXPECT_EQ(g.Rows(), 1 + 4 + 750);

    // The fixture's order ships first: its four lines on top.
    click(in("btnRefreshOrders"));
    ASSERT_TRUE(f->OrdersFilling());
    ASSERT_TRUE(in<IdCombo>("cmbLineOrder")->setText("B Line"));
    g.Select(1, 1, 2, 1);
    click(in("btnMoveToSchedule"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ScheduleItems").toInt(), 2);
    ASSERT_TRUE(waitFor([&] { return !f->OrdersFilling(); }));
    // The two moved lines drop out: 755 - 2 = 753 rows.
    EXPECT_EQ(g.Rows(), 1 + 2 + 750);
}

} // namespace

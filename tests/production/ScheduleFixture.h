/*
 * Builds a small production database for schedule tests and gives tests helpers to add schedules
 * and rows, load the schedule grid and find rows in it. The template puts the same data on either
 * a database-only or an on-screen base, and SetUp calls the base first so the database exists
 * before any insert. Every id a helper needs is kept in a field by SetUp, so tests call schedule,
 * item and the grid helpers only after it. load fills grid, and rowOf and headerOf search what
 * load left there.
 */
#pragma once
// A small plant: three active lines (one with efficiency 0.9, one with
// none stored, one with 0), an inactive line, two styles with one SKU each,
// an order of one customer, and schedules that tests add rows to.
#include "production/ScheduleGrid.h"
#include "support/ScreenTest.h"
#include "support/TestDb.h"

#include <QDate>

namespace oe::test {

template <class Base> class ScheduleData : public Base {
public:
    void SetUp() override
    {
        Base::SetUp();
        Db& d = this->db();
        // The three active lines cover an efficiency of 0.9, none stored (NULL) and 0.
        lineA = d.insert("INSERT INTO Lines (Name, InActive, ProductionEfficiency) VALUES ('A Line', 0, 0.9)");
        lineB = d.insert("INSERT INTO Lines (Name, InActive) VALUES ('B Line', 0)");
        lineZero = d.insert("INSERT INTO Lines (Name, InActive, ProductionEfficiency) VALUES ('C Zero', 0, 0)");
        lineOff = d.insert("INSERT INTO Lines (Name, InActive) VALUES ('Old Line', 1)");
        const qint64 cat = d.insert("INSERT INTO ItemCategory (Name) VALUES ('Sofas')");
        frameCat = d.insert("INSERT INTO BOMItemCategory (Name) VALUES ('Frames')");
        sofa = d.insert("INSERT INTO Item (Name, CategoryID, AverageRunTime) VALUES ('Sofa', :c, 100)", {{":c", cat}});
        chair = d.insert("INSERT INTO Item (Name, CategoryID, AverageRunTime) VALUES ('Chair', :c, 50)", {{":c", cat}});
        red = d.insert("INSERT INTO ItemSize1 (Name, InActive) VALUES ('Red', 0)");
        plain = d.insert("INSERT INTO ItemSize2 (Name, InActive) VALUES ('Plain', 0)");
        none = d.insert("INSERT INTO ItemColor (Name, InActive) VALUES ('None', 0)");
        // Only the sofa's SKU id is kept; the chair's SKU is made but its id is not needed.
        sofaSku = d.insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, BinLocation) "
                           "VALUES (:i, :a, :b, :c, 'P-12')",
                           {{":i", sofa}, {":a", red}, {":b", plain}, {":c", none}},
                           "AutoID");
        d.insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID) VALUES (:i, :a, :b, :c)",
                 {{":i", chair}, {":a", red}, {":b", plain}, {":c", none}}, "AutoID");
        // The sofa's SKU has a run time of 412.5 on each active line; the chair has no run time
        // rows, so it falls back on whatever its style gives.
        for (qint64 line : {lineA, lineB, lineZero})
            d.insert("INSERT INTO ItemDetailRunTime (AutoID, LineID, StyleID, AverageRunTimeDetail) "
                     "VALUES (:a, :l, :s, 412.5)",
                     {{":a", sofaSku}, {":l", line}, {":s", sofa}});
        // The sofa's engineering bill holds two frames.
        for (const char* f : {"Frame Z", "Frame B"}) {
            const qint64 frame = d.insert("INSERT INTO BOMItem (Name, CategoryID) VALUES (:n, :c)",
                                          {{":n", QString(f)}, {":c", frameCat}});
            d.insert("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) VALUES (:i, :b, 1)",
                     {{":i", sofa}, {":b", frame}});
        }
        customer = d.insert("INSERT INTO Customer (Name) VALUES ('Acme Furniture')");
        order = d.insert("INSERT INTO Orders (OrderNumber, CustomerID) VALUES ('SO-77', :c)", {{":c", customer}});
        // The order has two ship loads on different days.
        d.insert("INSERT INTO ShipLoad (OrderID, ShipDate) VALUES (:o, :d)", {{":o", order}, {":d", QDate(2024, 3, 8)}});
        d.insert("INSERT INTO ShipLoad (OrderID, ShipDate) VALUES (:o, :d)", {{":o", order}, {":d", QDate(2024, 3, 12)}});
    }

    // With no released value the column stays NULL.
    qint64 schedule(const QDate& day, const QVariant& released = {})
    {
        return this->db().insert("INSERT INTO Schedule (ScheduleDate, Released) VALUES (:d, :r)",
                           {{":d", day}, {":r", released}});
    }
    // A schedule row of the sofa; an order row of 0 makes a stock row.
    qint64 item(qint64 sched, qint64 line, int lineOrder, int qty, int orderRow = 0, qint64 style = 0)
    {
        // Every row starts with 5 cut, 4 printed and 3 scanned. An order row of 0 leaves both
        // OrderID and OrderRow NULL; a style of 0 means the sofa, while size and color are always
        // red, plain and none.
        return this->db().insert(
            "INSERT INTO ScheduleItems (SchedID, LineID, LineOrder, ItemID, Size1ID, Size2ID, ColorID, Qty, Notes, "
            "OrderID, OrderRow, QtyCut, QtyPrinted, QtyScanned) VALUES (:s, :l, :o, :i, :a, :b, :c, :q, 'n', :oid, "
            ":orow, 5, 4, 3)",
            {{":s", sched}, {":l", line}, {":o", lineOrder}, {":i", style ? style : sofa}, {":a", red}, {":b", plain},
             {":c", none}, {":q", qty}, {":oid", orderRow ? QVariant(order) : QVariant()},
             {":orow", orderRow ? QVariant(orderRow) : QVariant()}});
    }
    // Three sofa rows on line A: order rows 1 to 3, 10, 20 and 30 units.
    std::vector<qint64> threeOnA(qint64 sched)
    {
        std::vector<qint64> ids;
        // Line orders and order rows 1, 2 and 3, with quantities 10, 20 and 30.
        for (int i = 1; i <= 3; ++i)
            ids.push_back(item(sched, lineA, i, 10 * i, i));
        return ids;
    }
    // The stock panel filled with 4 chairs for a date and line.
    StockEntry chairEntry(const QDate& day, const QString& line, qint64 lineId) const
    {
        // Each name goes with its id, as the panel holds both; the quantity is text, as typed.
        StockEntry e;
        e.date = day;
        e.line = line;
        e.lineId = lineId;
        e.style = "Chair";
        e.styleId = chair;
        e.size1 = "Red";
        e.size1Id = red;
        e.size2 = "Plain";
        e.size2Id = plain;
        e.color = "None";
        e.colorId = none;
        e.qty = "4";
        e.averageRunTime = 50;
        return e;
    }
    std::optional<bool> load(const QDate& from, const QDate& to, ScheduleSort sort = ScheduleSort::RunOrder)
    {
        // The last argument is the colour passed for the grid's highlight.
        return RefreshScheduleGrid(this->db(), grid, from, to, sort, RGB(255, 255, 192));
    }
    // The grid row showing a schedule row; -1 when none.
    int rowOf(qint64 id) const
    {
        // Row 0 is skipped; the search compares the SIID column as text.
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, SchedCol::SIID) == QString::number(id))
                return r;
        return -1;
    }
    // The header row of a date and line.
    int headerOf(const QDate& day, const QString& line) const
    {
        // A header row matches only on its date text and line name, both as the grid shows them.
        for (int r = 1; r < grid.Rows(); ++r)
            if (IsScheduleHeader(grid, r) && grid.TextMatrix(r, SchedCol::Date) == ScheduleDateText(day) &&
                grid.TextMatrix(r, SchedCol::Line) == line)
                return r;
        return -1;
    }

    // A Monday all the fixture's schedules are made on.
    const QDate mon{2024, 3, 4};
    qint64 lineA = 0, lineB = 0, lineZero = 0, lineOff = 0, frameCat = 0;
    qint64 sofa = 0, chair = 0, red = 0, plain = 0, none = 0, sofaSku = 0, customer = 0, order = 0;
    // The grid that load fills and rowOf and headerOf search.
    Grid grid;
    Grid summary;
};

using ScheduleFixture = ScheduleData<DbTest>;
using ScheduleScreenFixture = ScheduleData<ScreenTest>;

} // namespace oe::test

// Units marked at scan with the customer serial label check: the answer of
// each scan and the rows it leaves, and stations racing for one label or
// one unit.
#include "ShippingFixture.h"

#include "shipping/UnitScan.h"

#include <thread>

using namespace oe;
using namespace oe::test;
using namespace oe::shipping;

namespace {

// A held shipment of the fixture's order, labels of its lines 1 and 4, and a
// label of line 1 that another unit already holds.
class LabelScanTest : public ShippingTest {
protected:
    void SetUp() override
    {
        ShippingTest::SetUp();
        shipment = addShipment();
        // Only RS-L is put on this load. That lets the load cases tell a label of the shipment's
        // load from a label of no load.
        load = db().insert("INSERT INTO Loads (Complete) VALUES (0)");
        line1 = label("RS-1", 1);
        line4 = label("RS-4", 4);
        onLoad = label("RS-L", 1, load);
        taken = label("RS-T", 1);
        // The holder takes RS-T by a direct UPDATE, not by a scan, so it leaves no shipper record
        // or scan log row. Counts of linked units elsewhere add one for this holder.
        const qint64 holder = addUnit(0);
        db().exec("UPDATE ItemSN SET CustomerSNLabelID = :l WHERE ID = :u", {{":l", taken}, {":u", holder}});
    }
    // Each call adds another held shipment of the same order and customer at location 20. The
    // Elsewhere case and the race tests use it as the competing shipment.
    qint64 addShipment()
    {
        return db().insert("INSERT INTO Shipment (OrderID, CustomerID, LocationID, Held) VALUES (:o, :c, 20, 1)",
                           {{":o", order}, {":c", customer}});
    }
    // With no load given, LoadID is stored as NULL through an empty QVariant, not as 0.
    qint64 label(const QString& text, qint64 row, std::optional<qint64> loadId = std::nullopt)
    {
        return db().insert("INSERT INTO CustomerSNLabel (CustomerSN, OrderID, OrderRow, LoadID) VALUES (:t, :o, :r, :l)",
                           {{":t", text}, {":o", order}, {":r", row}, {":l", loadId ? QVariant(*loadId) : QVariant()}});
    }
    // Inserts a free unit (Shipped 0) of the fixture SKU sku(i). Size1ID, Size2ID and ColorID go
    // into BodyFabricID, PillowFabricID and MiscID. The table argument sends the same insert to
    // another table.
    qint64 addUnit(int i, const QString& table = QStringLiteral("ItemSN"))
    {
        const stock::Sku s = sku(i);
        return db().insert(QStringLiteral("INSERT INTO %1 (StyleID, StyleName, BodyFabricID, PillowFabricID, MiscID, "
                                          "Shipped) VALUES (:i, 'Aspen Sofa', :b, :p, :m, 0)")
                               .arg(table),
                           {{":i", s.ItemID}, {":b", s.Size1ID}, {":p", s.Size2ID}, {":m", s.ColorID}});
    }
    // The lines grid of a new shipment: lines 1, 2 and 4 of 5, 3 and 2.
    std::vector<ScanLine> lines() const
    {
        // Line i carries sku(i), so row 1 has the SKU of addUnit(0). ThisShipment is not set here;
        // tests set it when they need a line filled.
        std::vector<ScanLine> out;
        const qint64 rows[3] = {1, 2, 4};
        const double qty[3] = {5, 3, 2};
        for (int i = 0; i < 3; ++i) {
            ScanLine l;
            l.Row = rows[i];
            const stock::Sku s = sku(i);
            l.ItemID = s.ItemID;
            l.Size1ID = s.Size1ID;
            l.Size2ID = s.Size2ID;
            l.ColorID = s.ColorID;
            l.Ordered = qty[i];
            out.push_back(l);
        }
        return out;
    }
    // Builds a Mark scan with every requirement flag on and unit code "SN" plus the ID, for
    // example unit 37 gives "SN37". An onShipment of 0 means the fixture's shipment. The lines
    // grid is rebuilt on each call, so one case's grid edits never reach the next.
    UnitScanInput scanOf(qint64 unit, const QString& labelText, qint64 onShipment = 0)
    {
        UnitScanInput in;
        in.Mode = ScanMode::Mark;
        in.Code = QStringLiteral("SN%1").arg(unit);
        in.EmployeeID = QStringLiteral("417");
        in.CustomerSNCode = labelText;
        in.ShipmentID = onShipment ? onShipment : shipment;
        in.OrderID = order;
        in.EditMode = true;
        in.LabelRequired = true;
        in.BadgeRequired = true;
        in.UnmarkUnlisted = true;
        in.ComputerName = QStringLiteral("DOCK-1");
        in.Lines = lines();
        return in;
    }
    // Reads the first column of a one-value query as an int.
    int count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toInt(); }
    qint64 shipment = 0, load = 0, line1 = 0, line4 = 0, onLoad = 0, taken = 0;
};

// Each case scans a fresh unit after clearing the RS-1 and RS-L links and every shipper record, so
// an earlier accepted case cannot make a later label look taken.
TEST_F(LabelScanTest, EachScanAnswersAndWritesWhatItsUnitAndLabelCallFor)
{
    // Free: the unit is on no shipment. Elsewhere: it is marked on another shipment. Listed: it
    // was accepted on this shipment before and is passed in in.Listed. ListedOffLine: the same,
    // but its ShipmentRow is reset to 0.
    enum class Unit { Free, Elsewhere, Listed, ListedOffLine, Ticket };
    struct Case {
        const char* name;
        Unit unit;
        QString scanned;
        const char* employee;
        bool required;
        std::optional<bool> withLoad;  // the shipment limited to the load
        qint16 answer;
        // After the scan: the unit marked on this shipment, the label it
        // holds (0 none), and the shipper's records (live, removed).
        bool marked;
        int heldLabel;  // 1: RS-1, 2: RS-L, 0: none
        int live, removed;
    };
    // A case reads as: the unit, the label typed, the badge, whether a label is needed, whether
    // the load limit applies, the answer, then what is left. For example, "a label another unit
    // holds" scans RS-T. The holder keeps it, so the answer is ScanLabelInvalid and nothing is
    // written.
    const Case cases[] = {
        {"the free label of the unit's line", Unit::Free, "RS-1", "417", true, {}, ScanAccepted, true, 1, 1, 0},
        {"a label typed in lower case", Unit::Free, "rs-1", "417", true, {}, ScanAccepted, true, 1, 1, 0},
        {"no badge: marked and linked, no record", Unit::Free, "RS-1", "", true, {}, ScanAccepted, true, 1, 0, 0},
        {"a label of another line", Unit::Free, "RS-4", "417", true, {}, ScanLabelInvalid, false, 0, 0, 0},
        {"a label another unit holds", Unit::Free, "RS-T", "417", true, {}, ScanLabelInvalid, false, 0, 0, 0},
        {"a label of the load the shipment is on", Unit::Free, "RS-L", "417", true, true, ScanAccepted, true, 2, 1, 0},
        {"a label of no load on a load's shipment", Unit::Free, "RS-1", "417", true, true, ScanLabelInvalid, false, 0, 0, 0},
        {"no label scanned", Unit::Free, "", "417", true, {}, ScanLabelInvalid, false, 0, 0, 0},
        {"no label needed", Unit::Free, "", "417", false, {}, ScanAccepted, true, 0, 1, 0},
        {"a unit on another shipment", Unit::Elsewhere, "RS-1", "417", true, {}, ScanShippedElsewhere, false, 0, 0, 0},
        {"a listed unit scanned again", Unit::Listed, "", "417", true, {}, ScanAlreadyOnShipment, false, 0, 0, 1},
        {"a listed unit whose line is gone", Unit::ListedOffLine, "", "417", true, {}, ScanNotOnOrder, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Frees the labels an earlier accepted case linked. RS-T's holder is left alone. Without
        // this, RS-1 would stay held and every later RS-1 case would be refused.
        db().exec("UPDATE ItemSN SET CustomerSNLabelID = 0 WHERE CustomerSNLabelID IN (:a, :b)", {{":a", line1}, {":b", onLoad}});
        // This is the label ID the unit should end up holding. heldLabel 1 maps to RS-1, 2 to RS-L
        // and 0 to none.
        const qint64 held = c.heldLabel == 1 ? line1 : c.heldLabel == 2 ? onLoad : 0;
        db().exec("DELETE FROM ScanData_Shipper");
        const qint64 unit = addUnit(0);
        auto in = scanOf(unit, c.scanned);
        in.EmployeeID = QString::fromLatin1(c.employee);
        in.LabelRequired = c.required;
        // Only whether the optional is set matters here; its value is never read.
        if (c.withLoad)
            in.LoadID = load;
        // Puts the unit on a freshly added second shipment at row 1 before the scan, so the scan
        // finds it shipped somewhere else.
        if (c.unit == Unit::Elsewhere)
            db().exec("UPDATE ItemSN SET Shipped = 1, ShipmentID = :s, ShipmentRow = 1 WHERE ID = :u",
                      {{":s", addShipment()}, {":u", unit}});
        if (c.unit == Unit::Listed || c.unit == Unit::ListedOffLine) {
            // Scanned on before, with its label and the shipper's record.
            ASSERT_EQ(PostUnitScan(db(), scanOf(unit, "RS-1")).Result, ScanAccepted);
            // With ShipmentRow 0 the unit's line cannot be matched, so the answer is
            // ScanNotOnOrder. The unit still comes off, and its record turns removed.
            if (c.unit == Unit::ListedOffLine)
                db().exec("UPDATE ItemSN SET ShipmentRow = 0 WHERE ID = :u", {{":u", unit}});
            // in.Listed names the units the screen already shows. A scan of one of them is treated
            // as taking it back off.
            in.Listed = {unit};
        }
        const int logged = count("SELECT COUNT(*) FROM ShipScanLog");
        const auto out = PostUnitScan(db(), in);
        EXPECT_EQ(out.Result, c.answer);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ShipScanLog"), logged + 1);
        // COALESCE turns NULL columns into 0, so a unit that was never touched reads as all zeros.
        const auto u = db().one("SELECT COALESCE(Shipped, 0), COALESCE(ShipmentID, 0), COALESCE(CustomerSNLabelID, 0), "
                                "COALESCE(EDIOrderRow, 0) FROM ItemSN WHERE ID = :u",
                                {{":u", unit}});
        // The unit counts as marked only when Shipped is 1 and the ShipmentID is this shipment.
        // The Elsewhere unit is shipped, but on another shipment, so it reads false.
        const bool onThis = u->value(0).toInt() == 1 && u->value(1).toLongLong() == shipment;
        EXPECT_EQ(onThis, c.marked);
        EXPECT_EQ(u->value(2).toLongLong(), held);
        EXPECT_EQ(u->value(3).toInt(), c.heldLabel ? 1 : 0);
        // LabelID is reported only on acceptance. For example, "no label needed" is accepted with
        // held 0, so LabelID is 0.
        EXPECT_EQ(out.LabelID, c.answer == ScanAccepted ? held : 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ScanData_Shipper WHERE Removed = 0"), c.live);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ScanData_Shipper WHERE Removed = 1"), c.removed);
        if (c.live) {
            // The record keeps the label text as typed, so "rs-1" stays lower case when a label is
            // required. Otherwise it keeps an empty string.
            EXPECT_EQ(db().scalar("SELECT CustomerSNLabel FROM ScanData_Shipper").toString(),
                      c.required ? c.scanned : QString());
        }
        // The answer moves the screen as it says.
        const bool listed = c.unit == Unit::Listed || c.unit == Unit::ListedOffLine;
        // List, Unlist and Change drive the screen. An accepted scan adds a row and one piece. An
        // already-listed scan removes the row and a piece. ListedOffLine sets Unlist with a Change
        // of 0.
        EXPECT_EQ(out.List, c.answer == ScanAccepted && !listed);
        EXPECT_EQ(out.Unlist, listed);
        EXPECT_EQ(out.Change, c.answer == ScanAccepted ? 1 : c.answer == ScanAlreadyOnShipment ? -1 : 0);
        // Nothing is posted at scan time.
        EXPECT_EQ(count("SELECT COUNT(*) FROM ShipmentItems"), 0);
        // The order lines' Shipped total stays 0, because marking a unit posts no quantity.
        EXPECT_EQ(count("SELECT COALESCE(SUM(Shipped), 0) FROM OrderItems"), 0);
        // Takes the marked unit back off the shipment so the next case starts with no unit marked
        // on it.
        if (c.marked)
            db().exec("UPDATE ItemSN SET Shipped = 0, ShipmentID = 0 WHERE ID = :u", {{":u", unit}});
    }
}

TEST_F(LabelScanTest, OnTwoLinesOfOneSkuTheFirstMatchingLineDecidesTheLabel)
{
    // Line 5 has the SKU of line 1 again.
    const stock::Sku s = sku(0);
    db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, ItemName, Quantity, Shipped) "
              "VALUES (:o, 5, :i, :b, :p, :m, 'Aspen Sofa', 2, 0)",
              {{":o", order}, {":i", s.ItemID}, {":b", s.Size1ID}, {":p", s.Size2ID}, {":m", s.ColorID}});
    const qint64 line5 = label("RS-5", 5);
    const auto twoLines = [&](double onLine1) {
        auto l = lines();
        ScanLine fifth = l[0];
        fifth.Row = 5;
        fifth.Ordered = 2;
        l[0].ThisShipment = onLine1;
        l.push_back(fifth);
        return l;
    };
    struct Case {
        const char* name;
        const char* scanned;
        double onLine1;  // of 5
        qint16 answer;
        // -1 means no line took the unit.
        int line;        // index of the line that took the unit
        qint64 linked;
    };
    const Case cases[] = {
        {"the first line's label, room on it", "RS-1", 0, ScanAccepted, 0, line1},
        {"the second line's label while the first has room", "RS-5", 0, ScanLabelInvalid, -1, 0},
        {"the second line's label with the first full", "RS-5", 5, ScanLabelInvalid, -1, 0},
        {"the first line's label with it full", "RS-1", 5, ScanLabelInvalid, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case scans a fresh unit, so a unit linked in an earlier case never answers as
        // already shipped.
        auto in = scanOf(addUnit(0), QString::fromLatin1(c.scanned));
        in.Lines = twoLines(c.onLine1);
        const auto out = PostUnitScan(db(), in);
        EXPECT_EQ(out.Result, c.answer);
        EXPECT_EQ(out.Line, c.line);
        EXPECT_EQ(out.LabelID, c.linked);
        // Releases whatever RS-1 or RS-5 linked and unmarks those units before the next case.
        db().exec("UPDATE ItemSN SET Shipped = 0, ShipmentID = 0, CustomerSNLabelID = 0 WHERE CustomerSNLabelID IN (:a, :b)",
                  {{":a", line1}, {":b", line5}});
    }
    // Only one line has the SKU and it is full: the label fits, no room.
    auto in = scanOf(addUnit(0), "RS-1");
    // With a single full line of 5 of 5, the label is valid but the answer is ScanQtyExceeded.
    // RS-1 is not linked, so the only linked unit left is RS-T's holder.
    in.Lines[0].ThisShipment = 5;
    EXPECT_EQ(PostUnitScan(db(), in).Result, ScanQtyExceeded);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE CustomerSNLabelID <> 0"), 1);  // RS-T's holder
}

TEST_F(LabelScanTest, ACustomerServiceUnitIsMarkedAndLinkedInItsOwnTableOnly)
{
    // A finished unit and a ticket unit that share a number.
    const qint64 ticket = 900;
    const stock::Sku s = sku(0);
    // The ticket unit goes into ItemSNCS and a finished unit goes into ItemSN with the same ID
    // 900. This shows which table the scan touched.
    db().exec("INSERT INTO ItemSNCS (ID, StyleID, BodyFabricID, PillowFabricID, MiscID, Shipped) VALUES (:id, :i, :b, :p, "
              ":m, 0)",
              {{":id", ticket}, {":i", s.ItemID}, {":b", s.Size1ID}, {":p", s.Size2ID}, {":m", s.ColorID}});
    db().exec("INSERT INTO ItemSN (ID, StyleID, Shipped) VALUES (:id, :s, 0)", {{":id", ticket}, {":s", style}});
    auto in = scanOf(ticket, "RS-1");
    // The code becomes "CS900", and CustomerService sends the scan to the ticket table.
    in.Code = QStringLiteral("CS%1").arg(ticket);
    in.CustomerService = true;
    EXPECT_EQ(PostUnitScan(db(), in).Result, ScanAccepted);
    const auto cs = db().one("SELECT Shipped, ShipmentID, CustomerSNLabelID FROM ItemSNCS WHERE ID = :u", {{":u", ticket}});
    EXPECT_EQ(cs->value(0).toInt(), 1);
    EXPECT_EQ(cs->value(1).toLongLong(), shipment);
    EXPECT_EQ(cs->value(2).toLongLong(), line1);
    const auto finished = db().one("SELECT COALESCE(Shipped, 0), COALESCE(ShipmentID, 0), COALESCE(CustomerSNLabelID, 0) "
                                   "FROM ItemSN WHERE ID = :u",
                                   {{":u", ticket}});
    EXPECT_EQ(finished->value(0).toInt(), 0);
    EXPECT_EQ(finished->value(1).toLongLong(), 0);
    EXPECT_EQ(finished->value(2).toLongLong(), 0);
    // A ticket unit leaves no shipper record even though a badge was given.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScanData_Shipper"), 0);

    // Scanned again, it leaves the shipment and gives the label back.
    in.Listed = {ticket};
    // With the unit listed, the second scan answers ScanAlreadyOnShipment. It clears Shipped and
    // frees RS-1 in ItemSNCS.
    EXPECT_EQ(PostUnitScan(db(), in).Result, ScanAlreadyOnShipment);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSNCS WHERE Shipped = 1 OR CustomerSNLabelID <> 0"), 0);
}

// Stations scanning at once, each on its own connection.
class LabelScanRaceTest : public LabelScanTest {
protected:
    // Opens both connections before starting any thread, so each station gets its own Db and its
    // index (0 or 1). Both threads are joined before dbs and the captured locals go out of scope.
    template <class F> void atOnce(F body)
    {
        std::vector<std::unique_ptr<Db>> dbs;
        for (int i = 0; i < 2; ++i)
            dbs.push_back(tdb_->connect());
        std::vector<std::thread> threads;
        for (int i = 0; i < 2; ++i)
            threads.emplace_back([&, i] { body(i, *dbs[size_t(i)]); });
        for (std::thread& t : threads)
            t.join();
    }
};

TEST_F(LabelScanRaceTest, TwoStationsScanningOneLabelLinkItToOneUnit)
{
    // Each round both stations scan a unit of their own with the same label.
    const int rounds = 30;
    db().exec("UPDATE OrderItems SET Quantity = 1000 WHERE OrderID = :o AND Row = 1", {{":o", order}});
    std::vector<qint64> labels;
    std::vector<std::vector<qint64>> units(2);
    for (int i = 0; i < rounds; ++i) {
        labels.push_back(label(QStringLiteral("RACE-%1").arg(i), 1));
        for (auto& u : units)
            u.push_back(addUnit(0));
    }
    const qint64 shipments[2] = {shipment, addShipment()};
    // Each station appends only to its own inner vector. The outer vector is sized before the
    // threads start, so it never reallocates while they run.
    std::vector<std::vector<qint16>> answers(2);
    atOnce([&](int station, Db& d) {
        for (int i = 0; i < rounds; ++i) {
            auto in = scanOf(units[size_t(station)][size_t(i)], QStringLiteral("RACE-%1").arg(i), shipments[station]);
            in.Lines[0].Ordered = 1000;
            answers[size_t(station)].push_back(PostUnitScan(d, in).Result);
        }
    });
    for (int i = 0; i < rounds; ++i) {
        SCOPED_TRACE(i);
        const qint16 a = answers[0][size_t(i)], b = answers[1][size_t(i)];
        // Exactly one station is accepted, and the other is refused with ScanLabelInvalid.
        EXPECT_TRUE((a == ScanAccepted && b == ScanLabelInvalid) || (b == ScanAccepted && a == ScanLabelInvalid))
            << a << " " << b;
        EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE CustomerSNLabelID = :l", {{":l", labels[size_t(i)]}}), 1);
    }
    // The unit that lost its label stays off every shipment.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE Shipped = 1"), rounds);
    // One shipper record per round means the loser wrote none.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScanData_Shipper"), rounds);
}

// In round i, both stations scan the same unit onto different shipments, with A-i and B-i
// respectively. Only one shipment and one label may end up on the unit.
TEST_F(LabelScanRaceTest, TwoStationsScanningOneUnitMarkItOnOneShipmentWithOneLabel)
{
    // Each round both stations scan the same unit, each with a label of its
    // own, onto their own shipments.
    const int rounds = 30;
    db().exec("UPDATE OrderItems SET Quantity = 1000 WHERE OrderID = :o AND Row = 1", {{":o", order}});
    std::vector<qint64> units;
    for (int i = 0; i < rounds; ++i) {
        units.push_back(addUnit(0));
        label(QStringLiteral("A-%1").arg(i), 1);
        label(QStringLiteral("B-%1").arg(i), 1);
    }
    const qint64 shipments[2] = {shipment, addShipment()};
    std::vector<std::vector<qint16>> answers(2);
    atOnce([&](int station, Db& d) {
        for (int i = 0; i < rounds; ++i) {
            // Station 0 scans A-i and station 1 scans B-i.
            auto in = scanOf(units[size_t(i)], QStringLiteral("%1-%2").arg(QLatin1String(station ? "B" : "A")).arg(i), shipments[station]);
            in.Lines[0].Ordered = 1000;
            answers[size_t(station)].push_back(PostUnitScan(d, in).Result);
        }
    });
    for (int i = 0; i < rounds; ++i) {
        SCOPED_TRACE(i);
        const qint16 a = answers[0][size_t(i)], b = answers[1][size_t(i)];
        EXPECT_TRUE((a == ScanAccepted && b == ScanShippedElsewhere) || (b == ScanAccepted && a == ScanShippedElsewhere))
            << a << " " << b;
        // The subquery turns the unit's label ID back into its text, so the test can check that
        // the winner's label is the one linked.
        const auto u = db().one("SELECT ShipmentID, (SELECT CustomerSN FROM CustomerSNLabel WHERE ID = CustomerSNLabelID) "
                                "FROM ItemSN WHERE ID = :u",
                                {{":u", units[size_t(i)]}});
        // The winner is the station whose answer was ScanAccepted. Its shipment and label must be
        // the ones stored.
        const int winner = a == ScanAccepted ? 0 : 1;
        EXPECT_EQ(u->value(0).toLongLong(), shipments[winner]);
        EXPECT_EQ(u->value(1).toString(), QStringLiteral("%1-%2").arg(QLatin1String(winner ? "B" : "A")).arg(i));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemSN WHERE CustomerSNLabelID <> 0"), rounds + 1);  // and RS-T's holder
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScanData_Shipper"), rounds);
}

} // namespace

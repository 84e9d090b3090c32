/*
 * Tests AssignLoadWarehouseZone, which picks the warehouse zone for a load's next labelled unit,
 * given the load, its plant and the unit's seats. The fixture writes zones, loads, reservations
 * (WarehouseZoneUsage) and labelled units (ItemSN) directly. Each test then calls the function and
 * checks its answer and any reservation row it wrote. Room is counted in seats: a zone's size
 * against the seats of unshipped units already labelled into it, and a load's need against the
 * seats already labelled for it. The last test runs two stations at once on one free zone.
 */
#include "app/MainMod.h"
#include "production/WarehouseZones.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>
#include <QThread>
#include <atomic>
#include <thread>

namespace oe {
namespace {

using test::DbTest;

// Plays the outside owners of the zones and loads: zones at plants 1 and 2,
// loads with their lines, and units already labelled for them.
class ZoneTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        MainMod::CurrentUserName = QStringLiteral("tester");
        // Styles of 1, 2, 3, 5 and 10 seats, keyed by seat count, so units() can label units of a
        // given size.
        for (int seats : {1, 2, 3, 5, 10})
            styles[seats] = db().insert("INSERT INTO Item (Name, Seats) VALUES (:n, :s)",
                                        {{":n", QStringLiteral("Style %1").arg(seats)}, {":s", seats}});
    }
    // size is a QVariant so a zone can be given a NULL size.
    qint64 zone(const char* name, const char* type, QVariant size, qint64 plant = 1, int inactive = 0)
    {
        return db().insert("INSERT INTO WarehouseZone (Name, Type, Size, MinUsage, PlantID, InActive) "
                           "VALUES (:n, :t, :s, 0, :p, :i)",
                           {{":n", QString::fromLatin1(name)}, {":t", QString::fromLatin1(type)}, {":s", size},
                            {":p", plant}, {":i", inactive}});
    }
    // A load of `seats` one-seat units.
    qint64 load(int seats, QVariant complete = 0)
    {
        const qint64 l = db().insert("INSERT INTO Loads (PlantID, Complete) VALUES (1, :c)", {{":c", complete}});
        db().insert("INSERT INTO LoadItems (LoadID, StyleID, LoadQty) VALUES (:l, :s, :q)",
                    {{":l", l}, {":s", styles[1]}, {":q", seats}});
        return l;
    }
    // Manual is 0, like the rows the function itself writes.
    void reserve(qint64 zoneId, qint64 loadId, double units)
    {
        db().insert("INSERT INTO WarehouseZoneUsage (WarehouseZoneID, LoadID, Units, Manual) VALUES (:z, :l, :u, 0)",
                    {{":z", zoneId}, {":l", loadId}, {":u", units}});
    }
    // Units of `seats` seats each, labelled for a load into a zone.
    void units(int n, int seats, qint64 loadId, qint64 zoneId, int shipped = 0)
    {
        // A zoneId of 0 labels units into no zone. They still count toward the load's need, as the
        // second test shows.
        for (int i = 0; i < n; ++i)
            db().insert("INSERT INTO ItemSN (StyleID, LoadID, LoadWarehouseZoneID, Shipped) VALUES (:s, :l, :z, :sh)",
                        {{":s", styles[seats]}, {":l", loadId}, {":z", zoneId}, {":sh", shipped}});
    }
    qint64 usageRows() { return db().scalar("SELECT COUNT(*) FROM WarehouseZoneUsage").toLongLong(); }
    std::map<int, qint64> styles;
};

TEST_F(ZoneTest, AZoneReservedForTheLoadTakesTheUnitWhileItHasRoomForItsSeats)
{
    const qint64 l = load(100);
    const qint64 a = zone("A", "Load", 40), b = zone("B", "Load", 40), far = zone("AA", "Load", 40, 2);
    reserve(b, l, 40);
    reserve(a, l, 40);
    reserve(far, l, 40);
    // 38 of A's 40 seats are used, so a 2-seat unit still fits and a 3-seat one does not.
    units(19, 2, l, a);  // 38 of 40 seats
    units(1, 1, l, a, 1);  // shipped: takes no room
    // A and B both have room for 2 seats. The name order decides, so A comes before B even though
    // B was reserved first.
    ZoneAnswer z = AssignLoadWarehouseZone(db(), l, 1, 2);
    EXPECT_EQ(z.name, "A");  // zone names in order
    EXPECT_EQ(z.zoneId, a);
    z = AssignLoadWarehouseZone(db(), l, 1, 3);
    EXPECT_EQ(z.name, "B");
    EXPECT_EQ(usageRows(), 3);  // nothing written
    units(20, 2, l, b);
    // No room for 3 seats; the zone at plant 2 is never used: a new
    // reservation for the 100 - 38 - 40 seats still needed.
    z = AssignLoadWarehouseZone(db(), l, 1, 3);
    // The new reservation has zone ID 0 and the name "UNKNOWN". The shipped one-seat unit counts
    // neither in A's 38 nor toward the 22.
    EXPECT_EQ(z.name, "UNKNOWN");
    EXPECT_EQ(z.zoneId, 0);
    EXPECT_EQ(usageRows(), 4);
    EXPECT_EQ(db().scalar("SELECT Units FROM WarehouseZoneUsage WHERE WarehouseZoneID = 0").toDouble(), 22);
}

TEST_F(ZoneTest, AFreeZoneIsReservedForWhatTheLoadStillNeeds)
{
    struct Case {
        const char* what;
        int loadSeats, labelled;
        std::vector<std::pair<const char*, int>> zones;  // name, size
        const char* answer;
        double reserved;  // -1: nothing written
    };
    // Need is load seats minus labelled seats. A need of 30 fits only Z50. A need of 60 fits none,
    // so the smallest zone, Z10, is taken and reserved for the whole 60. With no free zone the
    // need is reserved under zone 0. With nothing left to label, noNeed is set and no row is
    // written.
    const Case cases[] = {
        {"largest holds the need", 40, 10, {{"Z50", 50}, {"Z20", 20}, {"Z10", 10}}, "Z50", 30},
        {"none holds it: the smallest", 70, 10, {{"Z50", 50}, {"Z20", 20}, {"Z10", 10}}, "Z10", 60},
        {"a single small zone", 10, 0, {{"Z5", 5}}, "Z5", 10},
        {"no zone free", 10, 0, {}, "UNKNOWN", 10},
        {"everything labelled", 10, 10, {{"Z50", 50}}, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties every table so each case starts from its own rows only.
        for (const char* t : {"WarehouseZone", "WarehouseZoneUsage", "Loads", "LoadItems", "ItemSN"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        const qint64 l = load(c.loadSeats);
        for (const auto& [name, size] : c.zones)
            zone(name, "Load", size);
        units(c.labelled, 1, l, 0);
        const ZoneAnswer z = AssignLoadWarehouseZone(db(), l, 1, 1);
        EXPECT_EQ(z.noNeed, c.reserved < 0);
        EXPECT_EQ(z.name, c.answer);
        EXPECT_EQ(usageRows(), c.reserved < 0 ? 0 : 1);
        // The single row holds the chosen zone's ID, the load, the need in Units, Manual 0, the
        // current user and a date.
        if (c.reserved >= 0) {
            const auto r = db().one("SELECT WarehouseZoneID, LoadID, Units, Manual, EnteredBy, EnteredDate FROM "
                                    "WarehouseZoneUsage");
            EXPECT_EQ(r->value(0).toLongLong(), z.zoneId);
            EXPECT_EQ(r->value(1).toLongLong(), l);
            EXPECT_EQ(r->value(2).toDouble(), c.reserved);
            EXPECT_EQ(r->value(3).toInt(), 0);
            EXPECT_EQ(r->value(4).toString(), "tester");
            EXPECT_FALSE(r->value(5).isNull());
        }
    }
}

TEST_F(ZoneTest, OnlyActiveLoadAndMixedZonesWithoutAnOpenReservationAreFree)
{
    const qint64 done = load(5, 1), open = load(5);
    const qint64 freed = zone("Freed", "Load", 30);
    const qint64 held = zone("Held", "Mixed", 80);
    zone("Off", "Load", 90, 1, 1);
    zone("Shelf", "Rack", 90);
    zone("Elsewhere", "Load", 90, 2);
    zone("NoSize", "Load", QVariant());
    // Freed's reservation belongs to a complete load, so it no longer holds the zone, while Held's
    // load is still open. Off is inactive, Shelf has another type, Elsewhere is at plant 2 and
    // NoSize has no size, which leaves only Freed.
    reserve(freed, done, 5);  // its load is complete
    reserve(held, open, 5);
    const qint64 l = load(20);
    const ZoneAnswer z = AssignLoadWarehouseZone(db(), l, 1, 1);
    EXPECT_EQ(z.name, "Freed");
    EXPECT_EQ(z.zoneId, freed);
    // A load without a plant gets no zone.
    EXPECT_TRUE(AssignLoadWarehouseZone(db(), l, std::nullopt, 1).noNeed);
}

// Two stations label the first units of two loads at the same plant at
// once, with one free zone: one load gets it, the other none.
TEST_F(ZoneTest, TwoStationsNeverReserveOneZoneForTwoLoads)
{
    const qint64 only = zone("Only", "Load", 50);
    const qint64 loads[2] = {load(10), load(10)};
    std::atomic<int> ready{0}, failures{0};
    ZoneAnswer answers[2];
    std::vector<std::thread> stations;
    for (int s = 0; s < 2; ++s)
        stations.emplace_back([&, s] {
            try {
                auto conn = tdb_->connect();
                // The ready counter acts as a start line, so both stations ask for a zone at the
                // same moment.
                ++ready;
                while (ready < 2)
                    QThread::yieldCurrentThread();
                // Each station keeps its transaction open 300 ms after choosing, so the other's
                // choice overlaps it. The test requires exactly one load to get Only, the other to
                // reserve zone 0, and neither station to throw.
                conn->transact([&] {
                    answers[s] = AssignLoadWarehouseZone(*conn, loads[s], 1, 1);
                    // The unit row follows in the same transaction; give
                    // the other station time to look meanwhile.
                    QThread::msleep(300);
                });
            } catch (const std::exception&) {
                ++failures;
            }
        });
    for (auto& t : stations)
        t.join();
    ASSERT_EQ(failures, 0);
    EXPECT_NE(answers[0].zoneId == only, answers[1].zoneId == only);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WarehouseZoneUsage WHERE WarehouseZoneID = :z", {{":z", only}}).toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WarehouseZoneUsage WHERE WarehouseZoneID = 0").toInt(), 1);
}

} // namespace
} // namespace oe

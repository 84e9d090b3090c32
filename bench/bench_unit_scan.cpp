// Unit scans onto shipments on the generated database (1,000,000 units):
//
//   ScanOne<Engine>      one scan through the posting service (the unit
//                        checked, claimed and posted in one transaction);
//                        the target on PostgreSQL is under 5 ms
//   ScanBare<Engine>     the same statements, with the same values, in one
//                        transaction, sent straight through sqlite3 or libpq
//                        (never through the database layer) on a connection
//                        with the layer's settings; ScanOne stays within 1.5x
//   EightStations<Engine> eight stations, each on its own connection and
//                        shipment, scanning 10,000 units each at once;
//                        counter scans_per_second over all eight
//   EightStationsBare<Engine> the same eight stations with the bare
//                        statements of ScanBare; EightStations stays within
//                        1.3x on PostgreSQL
//   ScanLabelled<Engine> one scan of shipment entry (the unit marked on the
//                        shipment, nothing posted until the save) of a
//                        retailer's unit on an EDI order line: its serial
//                        taken from the group's range and its label filled
//                        and sent to a loopback socket printer; the target
//                        on PostgreSQL is under 10 ms
//   ScanCustomerLabel<Engine> one scan of the shipment screen with customer
//                        serial labels (the unit marked on the shipment and
//                        the retailer's serial label of its line locked and
//                        linked to it, nothing posted until the save); the
//                        target on PostgreSQL is under 5 ms
//
//   ./bench_unit_scan
//   OE_BENCH_PG=postgresql://127.0.0.1:PORT/postgres?user=postgres ./bench_unit_scan
//
// The runs add their own orders, shipments and units (the orders numbered
// BENCH-SCAN-*, their units carrying the same text as line name) and remove
// them with everything the scans wrote when they end, so the shared
// database is left as it was found.
#include "BareSql.h"
#include "PgConnect.h"
#include "app/MainMod.h"
#include "generator/Generator.h"
#include "shipping/CustomerUnitLabels.h"
#include "shipping/UnitScan.h"
#include "stock/Stock.h"
#include "support/SocketPrinter.h"

#include <QFile>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using oe::Db;
using oe::Engine;
using oe::shipping::ScanLine;
using oe::shipping::UnitScanInput;
using namespace oe::bench::bare;

// Location 10 is used for each station's order, shipment and units, and for the stock row a scan
// moves. bareScan falls back to it when the shipment has no location.
constexpr qint64 kShipFrom = 10;

// One station's order of one line, its shipment and its units.
struct Station {
    // Both stay 0 until addStation fills them from the inserted rows.
    qint64 order = 0, shipment = 0;
    oe::stock::Sku sku;
    // IDs of the station's ItemSN rows, in ascending order. removeLeftovers leaves this empty
    // because removeStations never reads it.
    QList<qint64> units;
};

// A SKU of the generated catalogue, one per station.
std::vector<oe::stock::Sku> skus(Db& db, int n)
{
    // Takes the first n SKUs by AutoID. Callers take different positions so benchmarks use
    // different SKUs: ScanOne the 1st, ScanBare the 2nd, ScanLabelled the 3rd, ScanCustomerLabel
    // the 4th, EightStations the 1st to 8th.
    std::vector<oe::stock::Sku> out;
    for (const oe::Row& r : db.all(QStringLiteral("SELECT ItemID, Size1ID, Size2ID, ColorID FROM ItemDetail ORDER BY "
                                                  "AutoID LIMIT :n"),
                                   {{":n", n}}))
        out.push_back({r.value(0).toLongLong(), r.value(1).toLongLong(), r.value(2).toLongLong(), r.value(3).toLongLong()});
    return out;
}

// Builds the order, its single line, a held shipment and the units in one transaction. The station
// name becomes the order number and each unit's line name.
Station addStation(Db& db, const QString& name, const oe::stock::Sku& sku, int units)
{
    Station s;
    s.sku = sku;
    db.transact([&] {
        // Uses the first active customer by ID, or customer 0 when there is none.
        const auto c = db.one(QStringLiteral("SELECT ID FROM Customer WHERE Inactive = 0 ORDER BY ID LIMIT 1"));
        s.order = db.insert(QStringLiteral("INSERT INTO Orders (OrderNumber, CustomerID, Status, OrderDate, LocationID) "
                                           "VALUES (:n, :c, 'Open', :d, :l)"),
                            {{":n", name}, {":c", c ? c->value(0) : QVariant(0)}, {":d", QDate(2026, 1, 5)},
                             {":l", kShipFrom}});
        // Row 1 asks for as many units as are made, with none shipped. TakeLineRoom in bareScan
        // therefore allows exactly that many scans.
        db.exec(QStringLiteral("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, ItemName, "
                               "Quantity, Shipped) VALUES (:o, 1, :i, :b, :p, :m, 'Bench', :q, 0)"),
                {{":o", s.order}, {":i", sku.ItemID}, {":b", sku.Size1ID}, {":p", sku.Size2ID}, {":m", sku.ColorID},
                 {":q", units}});
        s.shipment = db.insert(QStringLiteral("INSERT INTO Shipment (OrderID, LocationID, Held) VALUES (:o, :l, 1)"),
                               {{":o", s.order}, {":l", kShipFrom}});
        // SKU parts go into these columns by position. StyleID takes ItemID, BodyFabricID takes
        // Size1ID, PillowFabricID takes Size2ID and MiscID takes ColorID, matching the values
        // added below.
        oe::bench::BatchInsert rows(db, QStringLiteral("ItemSN"),
                                    {QStringLiteral("StyleID"), QStringLiteral("StyleName"), QStringLiteral("BodyFabricID"),
                                     QStringLiteral("PillowFabricID"), QStringLiteral("MiscID"),
                                     QStringLiteral("LocationID"), QStringLiteral("Shipped"), QStringLiteral("LineName")});
        for (int i = 0; i < units; ++i)
            rows.add({sku.ItemID, QStringLiteral("Bench"), sku.Size1ID, sku.Size2ID, sku.ColorID, kShipFrom, 0, name});
        rows.flush();
        // Reads the new units' IDs back by line name, inside the same transaction.
        s.units.clear();
        for (const oe::Row& r : db.all(QStringLiteral("SELECT ID FROM ItemSN WHERE LineName = :n ORDER BY ID"),
                                       {{":n", name}}))
            s.units << r.value(0).toLongLong();
    });
    return s;
}

// Everything the stations and their scans wrote, undone; the stock the
// scans moved is put back.
void removeStations(Db& db, const std::vector<Station>& stations)
{
    // All stations are undone in one transaction.
    db.transact([&] {
        for (const Station& s : stations) {
            // The notes text a scan writes on its Adjustments and ProcessPartQty rows. bareScan
            // builds the same "Shipment N Scan" text.
            const QString notes = QStringLiteral("Shipment %1 Scan").arg(s.shipment);
            // Each unit shipped on this shipment is added back to both Quantity and SpokenFor. For
            // example, 2,000 shipped units add 2,000 to each.
            const double shipped = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ItemSN WHERE ShipmentID = :s AND "
                                                            "Shipped = 1"),
                                             {{":s", s.shipment}})
                                       .toDouble();
            // When ProcessPartQtyAutoServer is set, the stock row is left as it is and only the
            // log rows are deleted.
            if (!MainMod::ProcessPartQtyAutoServer)
                db.exec(QStringLiteral("UPDATE ItemLocation SET Quantity = Quantity + :n, SpokenFor = SpokenFor + :n "
                                       "WHERE ItemID = :i AND Size1ID = :b AND Size2ID = :p AND ColorID = :m AND "
                                       "LocationID = :l"),
                        {{":n", shipped}, {":i", s.sku.ItemID}, {":b", s.sku.Size1ID}, {":p", s.sku.Size2ID},
                         {":m", s.sku.ColorID}, {":l", kShipFrom}});
            db.exec(QStringLiteral("DELETE FROM Adjustments WHERE Notes = :n"), {{":n", notes}});
            db.exec(QStringLiteral("DELETE FROM ProcessPartQty WHERE Notes = :n"), {{":n", notes}});
            db.exec(QStringLiteral("DELETE FROM ScanData_Shipper WHERE ShipmentID = :s"), {{":s", s.shipment}});
            // Must match the ScanNotes text written when the scan is logged, "Shipment ID: S Order
            // ID: O".
            db.exec(QStringLiteral("DELETE FROM ShipScanLog WHERE ScanNotes = :n"),
                    {{":n", QStringLiteral("Shipment ID: %1 Order ID: %2").arg(s.shipment).arg(s.order)}});
            db.exec(QStringLiteral("DELETE FROM ShipmentItems WHERE ShipmentID = :s"), {{":s", s.shipment}});
            db.exec(QStringLiteral("DELETE FROM Shipment WHERE ID = :s"), {{":s", s.shipment}});
            // The order number is read here, before the Orders row is deleted below. If the order
            // went first, the lookup would find nothing and the units would stay.
            db.exec(QStringLiteral("DELETE FROM ItemSN WHERE LineName = :n AND StyleName = 'Bench'"),
                    {{":n", db.scalar(QStringLiteral("SELECT OrderNumber FROM Orders WHERE ID = :o"), {{":o", s.order}})}});
            // The order's lines are removed before the order itself.
            db.exec(QStringLiteral("DELETE FROM OrderItems WHERE OrderID = :o"), {{":o", s.order}});
            db.exec(QStringLiteral("DELETE FROM Orders WHERE ID = :o"), {{":o", s.order}});
        }
    });
}

// Stations a run that was stopped midway left behind.
void removeLeftovers(Db& db)
{
    std::vector<Station> left;
    // Every order numbered BENCH-SCAN-, including the label stations, joined with its shipment and
    // line. Each addStation order has one of each, so this gives one row per station.
    for (const oe::Row& r : db.all(QStringLiteral("SELECT o.ID, s.ID, oi.ItemID, oi.Size1ID, oi.Size2ID, oi.ColorID "
                                                  "FROM Orders o JOIN Shipment s ON s.OrderID = o.ID JOIN OrderItems oi ON "
                                                  "oi.OrderID = o.ID WHERE o.OrderNumber LIKE 'BENCH-SCAN-%'"))) {
        Station s;
        s.order = r.value(0).toLongLong();
        s.shipment = r.value(1).toLongLong();
        s.sku = {r.value(2).toLongLong(), r.value(3).toLongLong(), r.value(4).toLongLong(), r.value(5).toLongLong()};
        left.push_back(s);
    }
    // With no leftovers the list is empty, and removeStations runs an empty transaction.
    removeStations(db, left);
}

// quantity becomes the line's Ordered count. The shipped counters start at their defaults, and the
// callers raise them after each scan.
UnitScanInput scanInput(const Station& s, int quantity)
{
    UnitScanInput in;
    // Employee 1001 with a badge required. bareScan logs the same employee ID.
    in.EmployeeID = QStringLiteral("1001");
    in.ShipmentID = s.shipment;
    in.OrderID = s.order;
    in.EditMode = true;
    in.ShipFrom = kShipFrom;
    in.BadgeRequired = true;
    in.ComputerName = QStringLiteral("BENCH");
    // The single line is Row 1, the OrderItems row addStation made for the same SKU.
    ScanLine l;
    l.Row = 1;
    l.ItemID = s.sku.ItemID;
    l.Size1ID = s.sku.Size1ID;
    l.Size2ID = s.sku.Size2ID;
    l.ColorID = s.sku.ColorID;
    l.Ordered = quantity;
    l.ItemName = QStringLiteral("Bench");
    in.Lines = {l};
    return in;
}

// Both the number of units per station and the iteration count of the single-scan benchmarks, so
// each unit is scanned exactly once.
constexpr int kSingleScans = 2000;

void ScanOne(benchmark::State& state, Engine e)
{
    if (SkipWithoutPg(state, e))
        return;
    Db& db = oe::bench::FilledDatabase(e);
    // Clears stations a stopped run left before adding this one.
    removeLeftovers(db);
    MainMod::CurrentUserName = QStringLiteral("bench");
    const Station s = addStation(db, QStringLiteral("BENCH-SCAN-ONE"), skus(db, 1).front(), kSingleScans);
    UnitScanInput in = scanInput(s, kSingleScans);
    int next = 0;
    qint64 statements = 0;
    for (auto _ : state) {
        // The code is "SN" followed by the unit ID. Unit 845001 is scanned as SN845001.
        in.Code = QStringLiteral("SN%1").arg(s.units[next++ % kSingleScans]);
        const qint64 before = db.statementCount();
        const auto start = std::chrono::steady_clock::now();
        // Only the posting call is timed. Building the code and counting statements are outside
        // the span.
        const auto out = oe::shipping::PostUnitScan(db, in);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // Overwritten each iteration, so the counter reports the statements of the last scan, not
        // an average.
        statements = db.statementCount() - before;
        if (!out.Posted)
            state.SkipWithError("a scan was not posted");
        // Raises the line's counts by one after each scan, posted or not, so the next input states
        // one more unit on the shipment. After 3 scans ThisShipment is 3.
        in.Lines[0].ThisShipment += 1;
        in.Lines[0].TotalShipped += 1;
        in.Lines[0].Snapshot += 1;
    }
    state.counters["statements"] = double(statements);
    // Removes the station and everything its scans wrote after the loop.
    removeStations(db, {s});
}

// ---- The bare side: the statements of one posted scan, as the service
// issues them, sent straight through sqlite3 or libpq with the connection
// settings the layer uses, each statement prepared once per connection.

// The service's statements of a posted scan, in the order it sends them.
enum BareStatement : size_t {
    // Positions in the list bareTexts returns, used as the statement index in c.run. Keep the two
    // in the same order.
    LogScan, LockShipmentReadUnit, TakeLineRoom, ClaimUnit, LogShipper, AddShipmentLine, FinishShipment, LogPartQty,
    MoveStock, LogAdjustments
};

std::vector<QByteArray> bareTexts(Engine e)
{
    // Only PostgreSQL locks the shipment row while the unit is read. SQLite gets no lock clause.
    const QByteArray lock = e == Engine::PostgreSQL ? " FOR UPDATE OF s" : "";
    return engineTexts(
        {"INSERT INTO ShipScanLog (ScanDate, ScanFrom, ScanData, ScanNotes, CurrentUser) VALUES (NOW, $1, $2, $3, $4)",
         "SELECT s.ID, u.ID, COALESCE(u.ShipmentID, 0), COALESCE(u.Shipped, 0), u.StyleID, u.BodyFabricID, "
         "u.PillowFabricID, u.MiscID, NOW, s.LocationID FROM Shipment s LEFT JOIN ItemSN u ON u.ID = $1 WHERE s.ID = $2"
             + lock,
         "UPDATE OrderItems SET Shipped = COALESCE(Shipped, 0) + 1 WHERE OrderID = $1 AND Row = $2 AND "
         "COALESCE(Shipped, 0) < COALESCE(Quantity, 0)",
         "UPDATE ItemSN SET Shipped = 1, ShipmentID = $1, ShipmentRow = $2 WHERE ID = $3 AND COALESCE(Shipped, 0) = 0",
         "INSERT INTO ScanData_Shipper (ScanDate, CheckerUserName, EmployeeID, SN, StyleID, StyleName, BodyFabricID, "
         "BodyFabricName, PillowFabricID, PillowFabricName, MiscID, MiscName, OrderID, ShipmentID, Removed, "
         "ComputerName, ShipmentRow, CustomerSNLabel) SELECT NOW, $1, $2, u.ID, u.StyleID, u.StyleName, "
         "u.BodyFabricID, u.BodyFabricName, u.PillowFabricID, u.PillowFabricName, u.MiscID, u.MiscName, $3, $4, 0, "
         "$5, $6, $7 FROM ItemSN u WHERE u.ID = $8",
         "INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty, ItemID, ItemName, CostExt, Size1, Size2, Color, "
         "Size1ID, Size2ID, ColorID) VALUES ($1, $2, $3, 1, $4, $5, $6, $7, $8, $9, $10, $11, $12) ON CONFLICT "
         "(ShipmentID, OrderID, Row) DO UPDATE SET Qty = COALESCE(ShipmentItems.Qty, 0) + 1, CostExt = "
         "(COALESCE(ShipmentItems.Qty, 0) + 1) * $6",
         "UPDATE Shipment SET FinishedBy = $1, FinishedDate = NOW WHERE ID = $2 RETURNING (SELECT LocationID FROM "
         "Orders WHERE ID = $3)",
         kLogPartQtySql,
         kMoveStockSql,
         "INSERT INTO Adjustments (EnteredDate, ItemID, Size1ID, Size2ID, ColorID, LocationID, AdjQty, AdjAcFor, Notes, "
         "EnteredBy) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10), ($11, $12, $13, $14, $15, $16, $17, $18, $19, "
         "$20)"},
        e);
}

// A bare connection with the layer's settings and the scan's statements.
std::unique_ptr<BareConnection> openBare(Engine e)
{
    // Each call opens a new connection. EightStations opens one per station so no two threads
    // share one.
    return OpenBare(oe::bench::FilledDatabase(e), e, oe::bench::BenchConnection(e), bareTexts(e));
}

// One posted scan of a unit of the station's line, as the service does it
// for the bench's input (edit mode, a badge, no customer label, no load).
void bareScan(BareConnection& c, Engine e, const Station& s, qint64 unit)
{
    // Every argument below is given as bytes or numbers for the bare run call.
    const QByteArray user = "bench", shipment = QByteArray::number(s.shipment);
    // Same notes text removeStations deletes by.
    const QByteArray notes = "Shipment " + shipment + " Scan";
    InTransaction(c, e, [&] {
        c.run(LogScan, {"Shipment Scanner", "SN" + QByteArray::number(unit),
                        "Shipment ID: " + shipment + " Order ID: " + QByteArray::number(s.order), user});
        // row[3] is the unit's shipped flag, with null read as 0, so "0" means it is still free.
        // The unit is left-joined, so a row is missing only when the shipment is.
        const Answer looked = c.run(LockShipmentReadUnit, {unit, s.shipment});
        if (!looked.hasRow || looked.row[3] != "0")
            throw std::runtime_error("bare scan: the unit is not there to claim");
        // row[8] is the database's own time. It is reused for every log row of this scan, so all
        // of them carry one time.
        const QByteArray now = looked.row[8];
        // row[9] is the shipment's location. When it is null the scan falls back to kShipFrom.
        const qint64 shipFrom = looked.row[9].isEmpty() ? kShipFrom : looked.row[9].toLongLong();
        // The line takes one more unit only while Shipped is below Quantity. With Quantity 2000,
        // the 2001st scan of the line would throw here.
        if (c.run(TakeLineRoom, {s.order, 1}).changed != 1)
            throw std::runtime_error("bare scan: no room on the line");
        // The claim changes a row only if the unit is still unshipped, so scanning a unit twice
        // throws.
        if (c.run(ClaimUnit, {s.shipment, 1, unit}).changed != 1)
            throw std::runtime_error("bare scan: the unit was claimed elsewhere");
        // Computer name BENCH, row 1, an empty customer label, and the unit ID last, for u.ID =
        // $8.
        c.run(LogShipper, {user, 1001, s.order, s.shipment, "BENCH", 1, "", unit});
        // The first scan inserts the line with Qty 1. Later scans add 1 and recompute CostExt as
        // Qty × $6, which stays 0 with a cost of 0.0.
        c.run(AddShipmentLine, {s.shipment, s.order, 1, s.sku.ItemID, "Bench", 0.0, "", "", "", s.sku.Size1ID,
                                s.sku.Size2ID, s.sku.ColorID});
        const Answer order = c.run(FinishShipment, {user, s.shipment, s.order});
        // The order's location comes back from the update. When it is null or missing, the
        // ship-from location is used.
        const qint64 reservedAt = order.hasRow && !order.row[0].isEmpty() ? order.row[0].toLongLong() : shipFrom;
        c.run(LogPartQty, {now, now, "Shipment Entry", shipFrom, 0, s.sku.ItemID, s.sku.Size1ID, s.sku.Size2ID,
                           s.sku.ColorID, -1.0, "", shipment, "", notes, user});
        // addStation puts the order and shipment at the same location, so this holds for bench
        // stations.
        if (reservedAt != shipFrom)
            throw std::runtime_error("bare scan: the bench ships from the order's location");
        c.run(MoveStock, {s.sku.ItemID, s.sku.Size1ID, s.sku.Size2ID, s.sku.ColorID, shipFrom, -1.0, -1.0, 0.0});
        // Two rows: the first at shipFrom with AdjQty -1 and an empty Value() for AdjAcFor, the
        // second at reservedAt with an empty AdjQty and AdjAcFor -1.
        c.run(LogAdjustments, {now, s.sku.ItemID, s.sku.Size1ID, s.sku.Size2ID, s.sku.ColorID, shipFrom, -1.0,
                               Value(), notes, user, now, s.sku.ItemID, s.sku.Size1ID, s.sku.Size2ID, s.sku.ColorID,
                               reservedAt, Value(), -1.0, notes, user});
    });
}

void ScanBare(benchmark::State& state, Engine e)
{
    if (SkipWithoutPg(state, e))
        return;
    Db& db = oe::bench::FilledDatabase(e);
    removeLeftovers(db);
    MainMod::CurrentUserName = QStringLiteral("bench");
    // Uses the second SKU, so its line and stock row differ from ScanOne's.
    const Station s = addStation(db, QStringLiteral("BENCH-SCAN-BARE"), skus(db, 2).back(), kSingleScans);
    {
        // This block ends before removeStations, so the bare connection is closed before cleanup
        // runs through the layer.
        const std::unique_ptr<BareConnection> bare = openBare(e);
        int next = 0;
        for (auto _ : state) {
            // Each of the 2000 iterations takes the next unit. A second pass would hit
            // already-claimed units and throw in bareScan.
            const qint64 unit = s.units[next++ % kSingleScans];
            const auto start = std::chrono::steady_clock::now();
            // The span covers the whole transaction, including begin and commit.
            bareScan(*bare, e, s, unit);
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    removeStations(db, {s});
}

// Eight stations at once, through the service or (bare) through the C API.
void EightStations(benchmark::State& state, Engine e, bool bare)
{
    if (SkipWithoutPg(state, e))
        return;
    // perStation comes from the registered Arg(10000), giving 80,000 units over the eight
    // stations.
    const int stations = 8, perStation = int(state.range(0));
    Db& db = oe::bench::FilledDatabase(e);
    removeLeftovers(db);
    MainMod::CurrentUserName = QStringLiteral("bench");
    // Eight distinct SKUs, so each station has its own order line and its own stock row at the
    // shared location.
    const std::vector<oe::stock::Sku> kinds = skus(db, stations);
    std::vector<Station> list;
    for (int i = 0; i < stations; ++i)
        list.push_back(addStation(db, QStringLiteral("BENCH-SCAN-%1").arg(i), kinds[size_t(i)], perStation));
    // Both vectors are filled before any thread starts, and thread i uses only element i.
    std::vector<std::unique_ptr<Db>> dbs;
    std::vector<std::unique_ptr<BareConnection>> bares;
    for (int i = 0; i < stations; ++i)
        if (bare)
            bares.push_back(openBare(e));
        else
            dbs.push_back(oe::bench::OpenFilled(oe::bench::BenchConnection(e)));
    // Shared by all threads. lost counts scans that came back unposted and busy counts retries
    // after retryable errors.
    std::atomic<int> lost{0}, busy{0};
    // Registered with Iterations(1). A second iteration would rescan units that are already
    // shipped.
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> threads;
        for (int i = 0; i < stations; ++i)
            threads.emplace_back([&, i] {
                const Station& s = list[size_t(i)];
                if (bare) {
                    for (qint64 unit : s.units)
                        bareScan(*bares[size_t(i)], e, s, unit);
                    return;
                }
                // Each thread builds its own input, since it changes the code and the counts on
                // every scan.
                UnitScanInput in = scanInput(s, perStation);
                for (qint64 unit : s.units) {
                    in.Code = QStringLiteral("SN%1").arg(unit);
                    // A scan the busy database turned away is scanned again,
                    // as the station's user would.
                    for (;;) {
                        try {
                            // An unposted scan is counted as lost and not retried. Only a thrown
                            // retryable error leads to another attempt.
                            if (!oe::shipping::PostUnitScan(*dbs[size_t(i)], in).Posted)
                                ++lost;
                            break;
                        } catch (const oe::DbError& e) {
                            if (!e.retryable())
                                throw;
                            ++busy;
                        }
                    }
                    // The counts move on after a post or a lost scan, never after a retry.
                    in.Lines[0].ThisShipment += 1;
                    in.Lines[0].TotalShipped += 1;
                    in.Lines[0].Snapshot += 1;
                }
            });
        for (std::thread& t : threads)
            t.join();
        // Wall time from starting the first thread to joining the last, so it covers all eight
        // stations at once.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        // For example, 80,000 scans in 20 s gives 4,000 scans per second.
        state.counters["scans_per_second"] = stations * perStation / seconds;
    }
    // Checked afterwards through the main database: units marked shipped on each shipment and the
    // quantity summed over its shipment lines.
    qint64 shipped = 0, lines = 0;
    for (const Station& s : list) {
        shipped += db.scalar(QStringLiteral("SELECT COUNT(*) FROM ItemSN WHERE ShipmentID = :s AND Shipped = 1"),
                             {{":s", s.shipment}})
                       .toLongLong();
        lines += db.scalar(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM ShipmentItems WHERE ShipmentID = :s"),
                           {{":s", s.shipment}})
                     .toLongLong();
    }
    state.counters["shipped"] = double(shipped);
    state.counters["scanned_again"] = double(busy);
    // Adds the scans reported unposted, the units never shipped and the shipped units missing from
    // shipment lines. With 80,000 planned, 79,990 shipped and lines summing to 79,985 and no
    // reported losses, this gives 0 + 10 + 5 = 15.
    state.counters["lost"] = double(lost + (stations * perStation - shipped) + (shipped - lines));
    // The station connections are closed before the main database removes their rows.
    dbs.clear();
    bares.clear();
    removeStations(db, list);
}

// The label station's leftovers of a stopped run: its EDI purchase order
// and its units unmarked (mark mode moved no stock to put back).
void removeLabelStation(Db& db, const QString& name)
{
    db.transact([&] {
        // The EDI tables are cleared with the header last, after the detail and description rows
        // that carry its HDRID.
        for (const oe::Row& r : db.all(QStringLiteral("SELECT ID FROM Orders WHERE OrderNumber = :n"), {{":n", name}}))
            for (const char* t : {"EDI_DES", "EDI_SLN", "EDI_DET", "EDI_HDR"})
                db.exec(QStringLiteral("DELETE FROM %1 WHERE OrderID = :o").arg(QLatin1String(t)), {{":o", r.value(0)}});
        // Resets Shipped to 0, so removeStations then counts none of these units as shipped and
        // puts no stock back.
        db.exec(QStringLiteral("UPDATE ItemSN SET Shipped = 0 WHERE LineName = :n AND StyleName = 'Bench'"), {{":n", name}});
    });
}

void ScanLabelled(benchmark::State& state, Engine e)
{
    if (SkipWithoutPg(state, e))
        return;
    const QString name = QStringLiteral("BENCH-SCAN-LABEL");
    Db& db = oe::bench::FilledDatabase(e);
    // Runs before removeLeftovers, so that step finds the label units unmarked.
    removeLabelStation(db, name);
    removeLeftovers(db);
    MainMod::CurrentUserName = QStringLiteral("bench");
    MainMod::GS1CompanyPrefix = QStringLiteral("5093817");
    // Takes the first group with a serial range and label data. Its SNNext is kept here so it can
    // be restored after the run.
    const auto group = db.one(QStringLiteral("SELECT ID, LabelData, SNNext FROM CustomerGroupField WHERE SNEnd > 0 AND "
                                             "LabelData <> '' ORDER BY ID LIMIT 1"));
    if (!group) {
        state.SkipWithError("the database has no retailer group with a serial range: generate it again");
        return;
    }
    // Uses the third SKU, apart from the other single-scan stations.
    const Station s = addStation(db, name, skus(db, 3).back(), kSingleScans);
    db.transact([&] {
        const qint64 hdr = db.insert(QStringLiteral("INSERT INTO EDI_HDR (OrderID, PONumber, VendorNumber) VALUES (:o, "
                                                    "'PO-BENCH', 'V-BENCH')"),
                                     {{":o", s.order}});
        db.exec(QStringLiteral("INSERT INTO EDI_DET (HDRID, OrderID, Row, PONumber, POLineNumber, VendorPartNumber, "
                               "ConsumerPartNumber) VALUES (:h, :o, 1, 'PO-BENCH', '1', 'VP-BENCH', 'CP-BENCH')"),
                {{":h", hdr}, {":o", s.order}});
        for (const char* d : {"UPHOLSTERED SOFA", "COLOR: STONE", "HEIGHT: 36 WIDTH: 88", "LENGTH: 40"})
            db.exec(QStringLiteral("INSERT INTO EDI_DES (HDRID, OrderID, Row, ProductDesc) VALUES (:h, :o, 1, :d)"),
                    {{":h", hdr}, {":o", s.order}, {":d", QString::fromLatin1(d)}});
    });
    // The loopback printer whose name is passed to each labelled scan.
    oe::test::SocketPrinter printer;
    UnitScanInput in = scanInput(s, kSingleScans);
    in.Mode = oe::shipping::ScanMode::Mark;
    in.Retailer = {true, group->value(0).toLongLong(), true, false};
    // The group's LabelData is the template each scan fills.
    const QString labelTemplate = group->value(1).toString();
    int next = 0;
    for (auto _ : state) {
        const qint64 unit = s.units[next++ % kSingleScans];
        in.Code = QStringLiteral("SN%1").arg(unit);
        const auto start = std::chrono::steady_clock::now();
        const auto out = oe::shipping::ScanUnitWithLabel(db, in, labelTemplate, printer.name());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // Either printed result counts as success. Any other result marks the run an error.
        if (out.Result != oe::shipping::ScanLabelPrinted && out.Result != oe::shipping::ScanCompleteLabelPrinted)
            state.SkipWithError("a scan printed no label");
        // ThisShipment and the listed units grow after each scan, so the next input includes the
        // units already marked.
        in.Lines[0].ThisShipment += 1;
        in.Listed << unit;
    }
    state.counters["labels"] = double(printer.jobs(next).size());
    // Puts SNNext back to the value read before the run, returning the serials taken during it to
    // the group's range.
    db.exec(QStringLiteral("UPDATE CustomerGroupField SET SNNext = :n WHERE ID = :g"),
            {{":n", group->value(2)}, {":g", group->value(0)}});
    // Units are unmarked before removeStations, so no stock is put back for them.
    removeLabelStation(db, name);
    removeStations(db, {s});
}

void ScanCustomerLabel(benchmark::State& state, Engine e)
{
    if (SkipWithoutPg(state, e))
        return;
    const QString name = QStringLiteral("BENCH-SCAN-CSLABEL");
    Db& db = oe::bench::FilledDatabase(e);
    // Mark mode moved no stock: the units are unmarked before the station
    // goes, so none is put back.
    const auto removeLabels = [&] {
        db.transact([&] {
            for (const oe::Row& r : db.all(QStringLiteral("SELECT ID FROM Orders WHERE OrderNumber = :n"), {{":n", name}}))
                db.exec(QStringLiteral("DELETE FROM CustomerSNLabel WHERE OrderID = :o"), {{":o", r.value(0)}});
            db.exec(QStringLiteral("UPDATE ItemSN SET Shipped = 0 WHERE LineName = :n AND StyleName = 'Bench'"),
                    {{":n", name}});
        });
    };
    removeLabels();
    removeLeftovers(db);
    MainMod::CurrentUserName = QStringLiteral("bench");
    const Station s = addStation(db, name, skus(db, 4).back(), kSingleScans);
    db.transact([&] {
        // Makes 2000 labels, CSL-BENCH-0 to CSL-BENCH-1999, all on order row 1. Label i is later
        // scanned with unit i.
        oe::bench::BatchInsert rows(db, QStringLiteral("CustomerSNLabel"),
                                    {QStringLiteral("CustomerSN"), QStringLiteral("OrderID"), QStringLiteral("OrderRow")});
        for (int i = 0; i < kSingleScans; ++i)
            rows.add({QStringLiteral("CSL-BENCH-%1").arg(i), s.order, 1});
        rows.flush();
    });
    UnitScanInput in = scanInput(s, kSingleScans);
    in.Mode = oe::shipping::ScanMode::Mark;
    in.LabelRequired = true;
    in.UnmarkUnlisted = true;
    int next = 0;
    qint64 statements = 0;
    for (auto _ : state) {
        const int i = next++ % kSingleScans;
        const qint64 unit = s.units[i];
        in.Code = QStringLiteral("SN%1").arg(unit);
        // Pairs the label with the unit at the same index, so each label is used once across the
        // 2000 iterations.
        in.CustomerSNCode = QStringLiteral("CSL-BENCH-%1").arg(i);
        const qint64 before = db.statementCount();
        const auto start = std::chrono::steady_clock::now();
        const auto out = oe::shipping::PostUnitScan(db, in);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        statements = db.statementCount() - before;
        // A LabelID of 0 means the scan linked no label, which marks the run an error.
        if (out.LabelID == 0)
            state.SkipWithError("a scan linked no label");
        in.Lines[0].ThisShipment += 1;
        in.Listed << unit;
    }
    // Statement count of the last scan only.
    state.counters["statements"] = double(statements);
    removeLabels();
    removeStations(db, {s});
}

void ScanCustomerLabelSqlite(benchmark::State& s) { ScanCustomerLabel(s, Engine::SQLite); }
void ScanCustomerLabelPostgres(benchmark::State& s) { ScanCustomerLabel(s, Engine::PostgreSQL); }
void ScanLabelledSqlite(benchmark::State& s) { ScanLabelled(s, Engine::SQLite); }
void ScanLabelledPostgres(benchmark::State& s) { ScanLabelled(s, Engine::PostgreSQL); }
void ScanOneSqlite(benchmark::State& s) { ScanOne(s, Engine::SQLite); }
void ScanOnePostgres(benchmark::State& s) { ScanOne(s, Engine::PostgreSQL); }
void ScanBareSqlite(benchmark::State& s) { ScanBare(s, Engine::SQLite); }
void ScanBarePostgres(benchmark::State& s) { ScanBare(s, Engine::PostgreSQL); }
void EightStationsSqlite(benchmark::State& s) { EightStations(s, Engine::SQLite, false); }
void EightStationsPostgres(benchmark::State& s) { EightStations(s, Engine::PostgreSQL, false); }
void EightStationsBareSqlite(benchmark::State& s) { EightStations(s, Engine::SQLite, true); }
void EightStationsBarePostgres(benchmark::State& s) { EightStations(s, Engine::PostgreSQL, true); }

} // namespace

// Iterations match kSingleScans, so each station's units are scanned exactly once.
BENCHMARK(ScanOneSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSingleScans);
BENCHMARK(ScanBareSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSingleScans);
BENCHMARK(ScanOnePostgres)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSingleScans);
BENCHMARK(ScanBarePostgres)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSingleScans);
BENCHMARK(ScanLabelledSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSingleScans);
BENCHMARK(ScanLabelledPostgres)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSingleScans);
BENCHMARK(ScanCustomerLabelSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSingleScans);
BENCHMARK(ScanCustomerLabelPostgres)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSingleScans);
// One iteration of 10,000 units per station, reported in seconds.
BENCHMARK(EightStationsSqlite)->Arg(10000)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(EightStationsBareSqlite)->Arg(10000)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(EightStationsPostgres)->Arg(10000)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(EightStationsBarePostgres)->Arg(10000)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();

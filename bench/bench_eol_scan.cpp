// End-of-line scans on the generated database (1,000,000 units): an "SN"
// scan taking a finished unit into stock with ten end-of-line components
// relieved company-wide and at the plant, and two employees credited.
//
//   EolScanOne<Engine>   one scan through ScanUnitIntoStock (one
//                        transaction); the target on PostgreSQL is under
//                        10 ms
//   EolScanBare<Engine>  the same statements, with the same values, in one
//                        transaction, sent straight through sqlite3 or libpq
//                        on a connection with the layer's settings;
//                        EolScanOne stays within 1.5x
//
//   ./bench_eol_scan
//   OE_BENCH_PG=postgresql://127.0.0.1:PORT/postgres?user=postgres ./bench_eol_scan
//
// The runs add their own line, schedule item, materials, bill lines and
// units (the line named BENCH-EOL) and remove them with everything the
// scans wrote when they end, putting the stock they moved back.
#include "BareSql.h"
#include "app/MainMod.h"
#include "generator/Generator.h"
#include "production/EndOfLine.h"
#include "production/SerialBarcode.h"
#include "stock/Stock.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using oe::Db;
using oe::Engine;
using namespace oe::bench::bare;

// Each run prints this many units on its rig and scans them in ID order, one per iteration. The
// benchmarks run exactly kScans iterations, so each unit is scanned once. A unit whose ScannedDate
// is already set cannot be claimed again.
constexpr int kScans = 2000;
// Materials made per rig. The first six go on the detail bill with Qty 1, the other four on the
// style's engineering bill with Qty 2.
constexpr int kComponents = 10;
// PlantID of the rig's line. ReadUnit reads it back through the schedule item's line and uses it
// for the plant-side material rows.
constexpr qint64 kPlant = 1;
// Names the line, the material category and the serial units, and forms the notes and descriptions
// the scans write. removeRigs finds everything by this text alone.
const QString kLine = QStringLiteral("BENCH-EOL");
// Two employee IDs credited on every scan. CreditEmployees binds them as the 6th and 14th values
// of its two-row insert.
const std::vector<qint64> kEmployees = {900001, 900002};

// What addRig hands back: the SKU of the schedule item, the IDs of the line, schedule item and
// category, the ten material IDs, and the unit IDs in ascending order.
struct Rig {
    oe::stock::Sku sku;
    qint64 line = 0, item = 0, category = 0;
    QList<qint64> materials;
    QList<qint64> units;
};

// Everything a rig and its scans wrote, undone.
void removeRigs(Db& db)
{
    // All the undo runs in one transaction, so a failure leaves the rows of a stopped run in place
    // for the next call.
    db.transact([&] {
        // Matches the notes bareScan writes as "EOL: BENCH-EOL | <serial>".
        const QString notes = QStringLiteral("EOL: ") + kLine + QStringLiteral(" | %");
        // Each matching adjustment row stands for one unit moved into stock. Counting them per
        // location and SKU gives the quantity to take back; 2000 scans into one location subtract
        // 2000. This must run before the adjustments are deleted below.
        for (const oe::Row& r : db.all(QStringLiteral("SELECT LocationID, ItemID, Size1ID, Size2ID, ColorID, COUNT(*) "
                                                      "FROM Adjustments WHERE Notes LIKE :n GROUP BY LocationID, ItemID, "
                                                      "Size1ID, Size2ID, ColorID"),
                                       {{":n", notes}}))
            db.exec(QStringLiteral("UPDATE ItemLocation SET Quantity = Quantity - :q WHERE LocationID = :l AND ItemID = :i "
                                   "AND Size1ID = :a AND Size2ID = :b AND ColorID = :c"),
                    {{":q", r.value(5)}, {":l", r.value(0)}, {":i", r.value(1)}, {":a", r.value(2)}, {":b", r.value(3)},
                     {":c", r.value(4)}});
        // Deleted only after the stock above has been put back from their count.
        db.exec(QStringLiteral("DELETE FROM Adjustments WHERE Notes LIKE :n"), {{":n", notes}});
        db.exec(QStringLiteral("DELETE FROM ProcessPartQty WHERE Line = :l AND TranType = 'EOL'"), {{":l", kLine}});
        db.exec(QStringLiteral("DELETE FROM ItemSNEmployee WHERE Line = :l"), {{":l", kLine}});
        // Scan log descriptions carry the line between " | " separators, as in bareScan's LogScan
        // text.
        db.exec(QStringLiteral("DELETE FROM EndOfLineLog WHERE ItemDesc LIKE :d"),
                {{":d", QStringLiteral("% | ") + kLine + QStringLiteral(" | %")}});
        // This subquery finds the materials by name. Every table that refers to them is cleared
        // while the BOMItem rows still exist; after they are deleted the subquery would match
        // nothing.
        const QString materials = QStringLiteral("SELECT ID FROM BOMItem WHERE Name LIKE 'BENCH-EOL %'");
        db.exec(QStringLiteral("DELETE FROM BOMAdjustments WHERE BOMItemID IN (%1)").arg(materials));
        db.exec(QStringLiteral("DELETE FROM BOMAdjustmentsLocation WHERE BOMItemID IN (%1)").arg(materials));
        db.exec(QStringLiteral("DELETE FROM BOMItemLocation WHERE BOMItemID IN (%1)").arg(materials));
        db.exec(QStringLiteral("DELETE FROM BOMItemLink WHERE BOMItemID IN (%1)").arg(materials));
        db.exec(QStringLiteral("DELETE FROM BOMItemLinkEng WHERE BOMItemID IN (%1)").arg(materials));
        db.exec(QStringLiteral("DELETE FROM BOMItem WHERE Name LIKE 'BENCH-EOL %'"));
        db.exec(QStringLiteral("DELETE FROM BOMItemCategory WHERE Name = :l"), {{":l", kLine}});
        db.exec(QStringLiteral("DELETE FROM ItemSN WHERE LineName = :l"), {{":l", kLine}});
        // Reaches the schedule items through the line's name, so it must run before the line
        // itself is deleted.
        db.exec(QStringLiteral("DELETE FROM ScheduleItems WHERE LineID IN (SELECT ID FROM Lines WHERE Name = :l)"),
                {{":l", kLine}});
        db.exec(QStringLiteral("DELETE FROM Lines WHERE Name = :l"), {{":l", kLine}});
    });
}

// A line at plant 1, a schedule item of a generated SKU cut for `units`
// units, its printed units, and ten end-of-line materials on the SKU's
// bills (six on the detail bill, four on the style's engineering bill).
Rig addRig(Db& db, int units)
{
    // Clears leftovers of an earlier run that stopped midway, so the name-based lookups find only
    // this rig's rows.
    removeRigs(db);
    Rig r;
    db.transact([&] {
        // Takes the eighth detail row by AutoID. Its AutoID (column 4) keys the detail-bill links
        // below.
        const auto s = db.one(QStringLiteral("SELECT d.ItemID, d.Size1ID, d.Size2ID, d.ColorID, d.AutoID FROM ItemDetail d "
                                             "ORDER BY d.AutoID LIMIT 1 OFFSET 7"));
        r.sku = {s->value(0).toLongLong(), s->value(1).toLongLong(), s->value(2).toLongLong(), s->value(3).toLongLong()};
        // Set at kPlant, so the unit reads its PlantID back as 1.
        r.line = db.insert(QStringLiteral("INSERT INTO Lines (Name, InActive, PlantID) VALUES (:l, 0, :p)"),
                           {{":l", kLine}, {":p", kPlant}});
        // QtyCut equals the unit count and QtyScanned starts at 0. CountUnit only increments while
        // QtyScanned is below QtyCut, so exactly `units` scans can succeed.
        r.item = db.insert(QStringLiteral("INSERT INTO ScheduleItems (LineID, ItemID, Size1ID, Size2ID, ColorID, Qty, QtyCut, "
                                          "QtyScanned, LineOrder) VALUES (:l, :i, :a, :b, :c, :q, :q, 0, 1)"),
                           {{":l", r.line}, {":i", r.sku.ItemID}, {":a", r.sku.Size1ID}, {":b", r.sku.Size2ID},
                            {":c", r.sku.ColorID}, {":q", units}});
        // DepleteAtEOL = 1 is what lets the bill query pick these materials up at end of line.
        r.category = db.insert(QStringLiteral("INSERT INTO BOMItemCategory (Name, DepleteAtEOL) VALUES (:l, 1)"),
                               {{":l", kLine}});
        for (int i = 0; i < kComponents; ++i) {
            // Starting stock of 100000 per material. After 2000 scans, each detail material stands
            // at 98000 and each engineering one at 96000.
            const qint64 m = db.insert(QStringLiteral("INSERT INTO BOMItem (Name, CategoryID, Quantity, SpokenFor, OnOrder) "
                                                      "VALUES (:n, :c, 100000, 0, 0)"),
                                       {{":n", QStringLiteral("BENCH-EOL %1").arg(i)}, {":c", r.category}});
            r.materials << m;
            if (i < 6)
                db.exec(QStringLiteral("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty) VALUES (:d, :m, 1)"),
                        {{":d", s->value(4)}, {":m", m}});
            else
                db.exec(QStringLiteral("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) VALUES (:i, :m, 2)"),
                        {{":i", r.sku.ItemID}, {":m", m}});
        }
        // Units go in without a ScannedDate, so ReadUnit's column 9 is empty and the first scan of
        // each is accepted.
        oe::bench::BatchInsert rows(db, QStringLiteral("ItemSN"),
                                    {QStringLiteral("StyleID"), QStringLiteral("StyleName"), QStringLiteral("BodyFabricID"),
                                     QStringLiteral("PillowFabricID"), QStringLiteral("MiscID"), QStringLiteral("SIID"),
                                     QStringLiteral("LineName")});
        for (int i = 0; i < units; ++i)
            rows.add({r.sku.ItemID, QStringLiteral("Bench"), r.sku.Size1ID, r.sku.Size2ID, r.sku.ColorID, r.item, kLine});
        rows.flush();
        // Ordered by ID so that r.units matches the insertion order the iterations walk through.
        for (const oe::Row& u : db.all(QStringLiteral("SELECT ID FROM ItemSN WHERE LineName = :l ORDER BY ID"), {{":l", kLine}}))
            r.units << u.value(0).toLongLong();
    });
    return r;
}

// Process-wide values set before each run. The user name and line match the literal values
// bareScan binds. Both Post flags are on, matching the bare side's company-wide and plant material
// statements.
void settings()
{
    MainMod::CurrentUserName = QStringLiteral("bench");
    MainMod::StationLineName = kLine;
    MainMod::ProcessPartQtyAutoServer = false;
    MainMod::PostBOMInventory = true;
    MainMod::PostBOMLocationInventory = true;
}

void EolScanOne(benchmark::State& state, Engine e)
{
    if (SkipWithoutPg(state, e))
        return;
    Db& db = oe::bench::FilledDatabase(e);
    settings();
    // A fresh rig each run, so every unit and the schedule count start unscanned.
    const Rig r = addRig(db, kScans);
    oe::eol::StationState st;
    // The station state carries the line and the schedule item ID as text, as the screen's fields
    // hold them.
    st.txtLine = kLine;
    st.txtScheduleItemID = QString::number(r.item);
    int next = 0;
    qint64 statements = 0;
    for (auto _ : state) {
        // Cycles through the units in order; with kScans iterations no unit repeats.
        const QString scan = oe::SerialBarcode(r.units[next++ % kScans]);
        // Only the last iteration's statement count is kept and reported.
        const qint64 before = db.statementCount();
        const auto start = std::chrono::steady_clock::now();
        const oe::eol::StepResult out = oe::eol::ScanUnitIntoStock(db, st, scan, kEmployees);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        statements = db.statementCount() - before;
        // A non-empty message means the scan was refused. The run is marked failed and the loop
        // stops after this iteration.
        if (!out.message.isEmpty())
            state.SkipWithError(out.message.toStdString().c_str());
    }
    state.counters["statements"] = double(statements);
    // Also takes back the stock the scans moved.
    removeRigs(db);
}

// ---- The bare side: the statements of one accepted scan, in the order the
// service sends them.

enum EolStatement : size_t {
    // Each value indexes the list eolTexts returns, in the same order. c.run picks its statement
    // by this position, so a statement is added or moved in both places together.
    ReadUnit, ClaimUnit, LogScan, CountUnit, ReadCount, ServerNow, LogPartQty, MoveStock, LogAdjustment, MoveMaterials,
    LogMaterials, MovePlantMaterials, LogPlantMaterials, CreditEmployees
};

// Written with PostgreSQL $n numbering, ON CONFLICT and UPDATE … FROM. The texts are passed with
// the engine to engineTexts and handed to OpenBare for preparing.
std::vector<QByteArray> eolTexts(Engine e)
{
    // The union of detail-bill links for the exact SKU and engineering links for the style, both
    // keeping only nonzero quantities in DepleteAtEOL categories. It uses $1 to $4 for the SKU, so
    // every statement embedding it numbers its own values from $5.
    const QByteArray lines =
        "SELECT l.BOMItemID, l.Qty FROM ItemDetail d JOIN BOMItemLink l ON l.ItemDetailAutoID = d.AutoID "
        "LEFT JOIN BOMItem bi ON bi.ID = l.BOMItemID LEFT JOIN BOMItemCategory bc ON bc.ID = bi.CategoryID "
        "WHERE d.ItemID = $1 AND d.Size1ID = $2 AND d.Size2ID = $3 AND d.ColorID = $4 AND l.BOMItemID IS NOT NULL "
        "AND COALESCE(l.Qty, 0) <> 0 AND COALESCE(bc.DepleteAtEOL, 0) = 1 UNION ALL SELECT l.BOMItemID, l.Qty FROM "
        "BOMItemLinkEng l LEFT JOIN BOMItem bi ON bi.ID = l.BOMItemID LEFT JOIN BOMItemCategory bc ON bc.ID = "
        "bi.CategoryID WHERE l.ItemID = $1 AND l.BOMItemID IS NOT NULL AND COALESCE(l.Qty, 0) <> 0 AND "
        "COALESCE(bc.DepleteAtEOL, 0) = 1";
    // Order must follow EolStatement. ReadUnit's columns 0, 1, 3, 4 and 9 are QtyCut, QtyScanned,
    // PlantID, SIID and ScannedDate, which bareScan reads.
    return engineTexts(
        {"SELECT COALESCE(si.QtyCut, 0) AS QtyCut, COALESCE(si.QtyScanned, 0) AS QtyScanned, o.LocationID, "
         "COALESCE(ln.PlantID, 1) AS PlantID, u.SIID, u.StyleID, u.BodyFabricID, u.PillowFabricID, u.MiscID, "
         "u.ScannedDate, u.ScannedLine, u.StyleName, u.BodyFabricName, u.PillowFabricName, u.MiscName, u.ScheduleID, "
         "u.CustomerName, u.OrderNumber, u.OrderID, u.OrderRow FROM ItemSN u LEFT JOIN ScheduleItems si ON u.SIID = "
         "si.ID LEFT JOIN Orders o ON u.OrderID = o.ID LEFT JOIN Lines ln ON si.LineID = ln.ID WHERE u.ID = $1",
         "UPDATE ItemSN SET ScannedDate = $1, ScannedBy = $2, ScannedLine = $3, LocationID = $4 WHERE ID = $5 AND "
         "ScannedDate IS NULL",
         "INSERT INTO EndOfLineLog (ItemDate, ItemCode, ItemDesc, ItemUser) VALUES ($1, $2, $3, $4)",
         "UPDATE ScheduleItems SET QtyScanned = COALESCE(QtyScanned, 0) + 1 WHERE ID = $1 AND COALESCE(QtyScanned, 0) < "
         "COALESCE(QtyCut, 0)",
         "SELECT COALESCE(QtyScanned, 0) FROM ScheduleItems WHERE ID = $1",
         "SELECT NOW",
         kLogPartQtySql,
         kMoveStockSql,
         "INSERT INTO Adjustments (EnteredDate, ItemID, Size1ID, Size2ID, ColorID, LocationID, AdjQty, AdjAcFor, Notes, "
         "EnteredBy) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
         "UPDATE BOMItem SET SpokenFor = COALESCE(BOMItem.SpokenFor, 0) + x.S, Quantity = COALESCE(BOMItem.Quantity, 0) "
         "+ x.Q FROM (SELECT b.BOMItemID, $7 * SUM(b.Qty * $5) AS S, $6 * SUM(b.Qty * $5) AS Q FROM (" + lines +
             ") b GROUP BY b.BOMItemID) x WHERE BOMItem.ID = x.BOMItemID",
         "INSERT INTO BOMAdjustments (BOMItemID, AdjQty, AdjAcFor, AdjOrder, Notes, EnteredBy, EnteredDate) SELECT "
         "b.BOMItemID, $6 * b.Qty * $5, $7 * b.Qty * $5, 0, $8, $9, $10 FROM (" + lines +
             ") b JOIN BOMItem m ON m.ID = b.BOMItemID",
         "INSERT INTO BOMItemLocation (LocationID, BOMItemID, Quantity, OnOrder, SpokenFor) SELECT $8, b.BOMItemID, $6 * "
         "SUM(b.Qty * $5), 0, $7 * SUM(b.Qty * $5) FROM (" + lines +
             ") b GROUP BY b.BOMItemID ON CONFLICT (LocationID, BOMItemID) DO UPDATE SET Quantity = "
             "COALESCE(BOMItemLocation.Quantity, 0) + excluded.Quantity, SpokenFor = COALESCE(BOMItemLocation.SpokenFor, "
             "0) + excluded.SpokenFor",
         "INSERT INTO BOMAdjustmentsLocation (LocationID, BOMItemID, AdjQty, AdjAcFor, AdjOrder, Notes, EnteredBy, "
         "EnteredDate) SELECT $11, b.BOMItemID, $6 * b.Qty * $5, $7 * b.Qty * $5, 0, $8, $9, $10 FROM (" + lines + ") b",
         "INSERT INTO ItemSNEmployee (StyleID, BodyFabricID, PillowFabricID, MiscID, ScannedDate, EmployeeID, SN, Line) "
         "VALUES ($1, $2, $3, $4, $5, $6, $7, $8), ($9, $10, $11, $12, $13, $14, $15, $16)"},
        e);
}

// The workstation's clock as the layer binds a date and time.
QByteArray stamp(Engine e)
{
    // Local workstation time with milliseconds. PostgreSQL gets a space before the time and SQLite
    // a 'T'.
    const QDateTime now = QDateTime::currentDateTime();
    return (e == Engine::PostgreSQL ? now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                                    : now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")))
        .toUtf8();
}

// One accepted scan, sent statement by statement in one transaction. Any refusal throws.
void bareScan(BareConnection& c, Engine e, const Rig& r, qint64 unit)
{
    const QByteArray line = kLine.toUtf8(), user = "bench", number = oe::SerialText(unit).toUtf8();
    // Shared by the part-quantity log, the stock adjustment and both material logs; removeRigs
    // matches this shape.
    const QByteArray note = "EOL: " + line + " | " + number;
    const oe::stock::Sku& k = r.sku;
    InTransaction(c, e, [&] {
        const Answer u = c.run(ReadUnit, {unit});
        // Refused unless the unit exists, has no ScannedDate and QtyCut exceeds QtyScanned. With
        // 2000 cut and 1999 scanned, one more scan is taken; at 2000 it throws.
        if (!u.hasRow || !u.row[9].isEmpty() || u.row[0].toDouble() <= u.row[1].toDouble())
            throw std::runtime_error("bare scan: the unit cannot be taken");
        // Stock goes to the default location, not the order's LocationID read in column 2.
        const qint64 location = oe::stock::DefaultLocationID;
        const qint64 plant = u.row[3].toLongLong();
        // One stamp serves every workstation-dated value of this scan.
        const QByteArray now = stamp(e);
        // The update only touches a row whose ScannedDate is still null. Anything other than one
        // changed row means the unit was taken already.
        if (c.run(ClaimUnit, {now, user, line, location, unit}).changed != 1)
            throw std::runtime_error("bare scan: the unit was claimed elsewhere");
        c.run(LogScan, {now, "Scan",
                        number + " | Bench |  |  |  |  | " + u.row[4] + " | " + line + " |  |  |  | ", user});
        if (c.run(CountUnit, {r.item}).changed != 1)
            throw std::runtime_error("bare scan: no cut unit left");
        c.run(ReadCount, {r.item});
        // The server's clock dates the part-quantity row; the other rows use the workstation
        // stamp.
        const QByteArray server = c.run(ServerNow, {}).row[0];
        c.run(LogPartQty, {server, server, "EOL", location, plant, k.ItemID, k.Size1ID, k.Size2ID, k.ColorID, 1.0,
                           number, QByteArray::number(r.item), line, note, line});
        // One unit into the SKU's stock at the location; the two zeros leave the other quantities
        // as they are.
        c.run(MoveStock, {k.ItemID, k.Size1ID, k.Size2ID, k.ColorID, location, 1.0, 0.0, 0.0});
        c.run(LogAdjustment, {now, k.ItemID, k.Size1ID, k.Size2ID, k.ColorID, location, 1.0, Value(), note, line});
        // $5 is one unit and $6, $7 the signs applied to Quantity and SpokenFor. A detail link of
        // Qty 1 moves both by −1, an engineering link of Qty 2 by −2.
        const Values bills = {k.ItemID, k.Size1ID, k.Size2ID, k.ColorID, 1.0, -1.0, -1.0};
        c.run(MoveMaterials, bills);
        // Appends $8 note, $9 user and $10 time for the company-wide material log.
        Values log = bills;
        log.insert(log.end(), {note, user, now});
        c.run(LogMaterials, log);
        // Here the plant becomes $8, the LocationID of the plant material rows.
        Values plantBills = bills;
        plantBills.push_back(plant);
        c.run(MovePlantMaterials, plantBills);
        // The plant log takes the plant as $11 after note, user and time at $8 to $10.
        log.push_back(plant);
        c.run(LogPlantMaterials, log);
        // Two rows of eight values each, one per employee, with the same SKU, time, serial and
        // line.
        c.run(CreditEmployees, {k.ItemID, k.Size1ID, k.Size2ID, k.ColorID, now, kEmployees[0], unit, line, k.ItemID,
                                k.Size1ID, k.Size2ID, k.ColorID, now, kEmployees[1], unit, line});
    });
}

void EolScanBare(benchmark::State& state, Engine e)
{
    if (SkipWithoutPg(state, e))
        return;
    Db& db = oe::bench::FilledDatabase(e);
    settings();
    // A fresh rig, so the bare run starts from the same unscanned state as EolScanOne.
    const Rig r = addRig(db, kScans);
    {
        // The braces end the bare connection's life before removeRigs runs on the layer's
        // connection.
        const std::unique_ptr<BareConnection> bare = OpenBare(db, e, oe::bench::BenchConnection(e), eolTexts(e));
        int next = 0;
        for (auto _ : state) {
            const qint64 unit = r.units[next++ % kScans];
            const auto start = std::chrono::steady_clock::now();
            // A refused scan throws here instead of skipping with a message as EolScanOne does.
            bareScan(*bare, e, r, unit);
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    removeRigs(db);
}

// Plain wrappers binding the engine for BENCHMARK.
void EolScanOneSqlite(benchmark::State& s) { EolScanOne(s, Engine::SQLite); }
void EolScanOnePostgres(benchmark::State& s) { EolScanOne(s, Engine::PostgreSQL); }
void EolScanBareSqlite(benchmark::State& s) { EolScanBare(s, Engine::SQLite); }
void EolScanBarePostgres(benchmark::State& s) { EolScanBare(s, Engine::PostgreSQL); }

} // namespace

// Manual time counts only the scan itself. kScans iterations make one pass over the rig's units.
BENCHMARK(EolScanOneSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kScans);
BENCHMARK(EolScanBareSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kScans);
BENCHMARK(EolScanOnePostgres)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kScans);
BENCHMARK(EolScanBarePostgres)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kScans);

BENCHMARK_MAIN();

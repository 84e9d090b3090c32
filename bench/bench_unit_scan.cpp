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
//
//   ./bench_unit_scan
//   OE_BENCH_PG=postgresql://127.0.0.1:PORT/postgres?user=postgres ./bench_unit_scan
//
// The runs add their own orders, shipments and units (the orders numbered
// BENCH-SCAN-*, their units carrying the same text as line name) and remove
// them with everything the scans wrote when they end, so the shared
// database is left as it was found.
#include "PgConnect.h"
#include "app/MainMod.h"
#include "generator/Generator.h"
#include "shipping/UnitScan.h"
#include "stock/Stock.h"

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

constexpr qint64 kShipFrom = 10;

// One station's order of one line, its shipment and its units.
struct Station {
    qint64 order = 0, shipment = 0;
    oe::stock::Sku sku;
    QList<qint64> units;
};

// A SKU of the generated catalogue, one per station.
std::vector<oe::stock::Sku> skus(Db& db, int n)
{
    std::vector<oe::stock::Sku> out;
    for (const oe::Row& r : db.all(QStringLiteral("SELECT ItemID, Size1ID, Size2ID, ColorID FROM ItemDetail ORDER BY "
                                                  "AutoID LIMIT :n"),
                                   {{":n", n}}))
        out.push_back({r.value(0).toLongLong(), r.value(1).toLongLong(), r.value(2).toLongLong(), r.value(3).toLongLong()});
    return out;
}

Station addStation(Db& db, const QString& name, const oe::stock::Sku& sku, int units)
{
    Station s;
    s.sku = sku;
    db.transact([&] {
        const auto c = db.one(QStringLiteral("SELECT ID FROM Customer WHERE Inactive = 0 ORDER BY ID LIMIT 1"));
        s.order = db.insert(QStringLiteral("INSERT INTO Orders (OrderNumber, CustomerID, Status, OrderDate, LocationID) "
                                           "VALUES (:n, :c, 'Open', :d, :l)"),
                            {{":n", name}, {":c", c ? c->value(0) : QVariant(0)}, {":d", QDate(2026, 1, 5)},
                             {":l", kShipFrom}});
        db.exec(QStringLiteral("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, ItemName, "
                               "Quantity, Shipped) VALUES (:o, 1, :i, :b, :p, :m, 'Bench', :q, 0)"),
                {{":o", s.order}, {":i", sku.ItemID}, {":b", sku.Size1ID}, {":p", sku.Size2ID}, {":m", sku.ColorID},
                 {":q", units}});
        s.shipment = db.insert(QStringLiteral("INSERT INTO Shipment (OrderID, LocationID, Held) VALUES (:o, :l, 1)"),
                               {{":o", s.order}, {":l", kShipFrom}});
        oe::bench::BatchInsert rows(db, QStringLiteral("ItemSN"),
                                    {QStringLiteral("StyleID"), QStringLiteral("StyleName"), QStringLiteral("BodyFabricID"),
                                     QStringLiteral("PillowFabricID"), QStringLiteral("MiscID"),
                                     QStringLiteral("LocationID"), QStringLiteral("Shipped"), QStringLiteral("LineName")});
        for (int i = 0; i < units; ++i)
            rows.add({sku.ItemID, QStringLiteral("Bench"), sku.Size1ID, sku.Size2ID, sku.ColorID, kShipFrom, 0, name});
        rows.flush();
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
    db.transact([&] {
        for (const Station& s : stations) {
            const QString notes = QStringLiteral("Shipment %1 Scan").arg(s.shipment);
            const double shipped = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ItemSN WHERE ShipmentID = :s AND "
                                                            "Shipped = 1"),
                                             {{":s", s.shipment}})
                                       .toDouble();
            if (!MainMod::ProcessPartQtyAutoServer)
                db.exec(QStringLiteral("UPDATE ItemLocation SET Quantity = Quantity + :n, SpokenFor = SpokenFor + :n "
                                       "WHERE ItemID = :i AND Size1ID = :b AND Size2ID = :p AND ColorID = :m AND "
                                       "LocationID = :l"),
                        {{":n", shipped}, {":i", s.sku.ItemID}, {":b", s.sku.Size1ID}, {":p", s.sku.Size2ID},
                         {":m", s.sku.ColorID}, {":l", kShipFrom}});
            db.exec(QStringLiteral("DELETE FROM Adjustments WHERE Notes = :n"), {{":n", notes}});
            db.exec(QStringLiteral("DELETE FROM ProcessPartQty WHERE Notes = :n"), {{":n", notes}});
            db.exec(QStringLiteral("DELETE FROM ScanData_Shipper WHERE ShipmentID = :s"), {{":s", s.shipment}});
            db.exec(QStringLiteral("DELETE FROM ShipScanLog WHERE ScanNotes = :n"),
                    {{":n", QStringLiteral("Shipment ID: %1 Order ID: %2").arg(s.shipment).arg(s.order)}});
            db.exec(QStringLiteral("DELETE FROM ShipmentItems WHERE ShipmentID = :s"), {{":s", s.shipment}});
            db.exec(QStringLiteral("DELETE FROM Shipment WHERE ID = :s"), {{":s", s.shipment}});
            db.exec(QStringLiteral("DELETE FROM ItemSN WHERE LineName = :n AND StyleName = 'Bench'"),
                    {{":n", db.scalar(QStringLiteral("SELECT OrderNumber FROM Orders WHERE ID = :o"), {{":o", s.order}})}});
            db.exec(QStringLiteral("DELETE FROM OrderItems WHERE OrderID = :o"), {{":o", s.order}});
            db.exec(QStringLiteral("DELETE FROM Orders WHERE ID = :o"), {{":o", s.order}});
        }
    });
}

// Stations a run that was stopped midway left behind.
void removeLeftovers(Db& db)
{
    std::vector<Station> left;
    for (const oe::Row& r : db.all(QStringLiteral("SELECT o.ID, s.ID, oi.ItemID, oi.Size1ID, oi.Size2ID, oi.ColorID "
                                                  "FROM Orders o JOIN Shipment s ON s.OrderID = o.ID JOIN OrderItems oi ON "
                                                  "oi.OrderID = o.ID WHERE o.OrderNumber LIKE 'BENCH-SCAN-%'"))) {
        Station s;
        s.order = r.value(0).toLongLong();
        s.shipment = r.value(1).toLongLong();
        s.sku = {r.value(2).toLongLong(), r.value(3).toLongLong(), r.value(4).toLongLong(), r.value(5).toLongLong()};
        left.push_back(s);
    }
    removeStations(db, left);
}

UnitScanInput scanInput(const Station& s, int quantity)
{
    UnitScanInput in;
    in.EmployeeID = QStringLiteral("1001");
    in.ShipmentID = s.shipment;
    in.OrderID = s.order;
    in.EditMode = true;
    in.ShipFrom = kShipFrom;
    in.BadgeRequired = true;
    in.ComputerName = QStringLiteral("BENCH");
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

bool skipWithoutPg(benchmark::State& state, Engine e)
{
    if (e == Engine::PostgreSQL && oe::bench::BenchConnection(e).isEmpty()) {
        state.SkipWithError("OE_BENCH_PG is not set");
        return true;
    }
    return false;
}

constexpr int kSingleScans = 2000;

void ScanOne(benchmark::State& state, Engine e)
{
    if (skipWithoutPg(state, e))
        return;
    Db& db = oe::bench::FilledDatabase(e);
    removeLeftovers(db);
    MainMod::CurrentUserName = QStringLiteral("bench");
    const Station s = addStation(db, QStringLiteral("BENCH-SCAN-ONE"), skus(db, 1).front(), kSingleScans);
    UnitScanInput in = scanInput(s, kSingleScans);
    int next = 0;
    qint64 statements = 0;
    for (auto _ : state) {
        in.Code = QStringLiteral("SN%1").arg(s.units[next++ % kSingleScans]);
        const qint64 before = db.statementCount();
        const auto start = std::chrono::steady_clock::now();
        const auto out = oe::shipping::PostUnitScan(db, in);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        statements = db.statementCount() - before;
        if (!out.Posted)
            state.SkipWithError("a scan was not posted");
        in.Lines[0].ThisShipment += 1;
        in.Lines[0].TotalShipped += 1;
        in.Lines[0].Snapshot += 1;
    }
    state.counters["statements"] = double(statements);
    removeStations(db, {s});
}

// ---- The bare side: the statements of one posted scan, as the service
// issues them, sent straight through sqlite3 or libpq with the connection
// settings the layer uses, each statement prepared once per connection.

// A value as the layer binds it: whole numbers, doubles, texts (dates as
// the text the engine keeps) and NULL.
struct Value {
    enum Kind { Null, Whole, Real, Text } kind = Null;
    qint64 whole = 0;
    double real = 0;
    QByteArray text;
    Value() = default;
    Value(int v) : kind(Whole), whole(v) {}
    Value(qint64 v) : kind(Whole), whole(v) {}
    Value(double v) : kind(Real), real(v) {}
    Value(const char* v) : kind(Text), text(v) {}
    Value(QByteArray v) : kind(Text), text(std::move(v)) {}
};
using Values = std::vector<Value>;

// The first row of a result as texts (empty for NULL), and the rows changed.
struct Answer {
    std::vector<QByteArray> row;
    bool hasRow = false;
    qint64 changed = 0;
};

// A busy database or a lock conflict: the scan is run again.
struct Conflict {};

class BareConnection {
public:
    virtual ~BareConnection() = default;
    virtual void plain(const char* sql) = 0;
    // Statement `id` of the texts given at the start, run with the values.
    virtual Answer run(size_t id, const Values& values) = 0;
};

// The texts with the engine's own clock and numbered placeholders ($1 on
// PostgreSQL, ?1 on SQLite) in place of NOW and $.
std::vector<QByteArray> engineTexts(const std::vector<QByteArray>& texts, Engine e)
{
    const QByteArray now = e == Engine::PostgreSQL ? "CAST(clock_timestamp() AS timestamp(3))"
                                                   : "strftime('%Y-%m-%dT%H:%M:%f','now','localtime')";
    std::vector<QByteArray> out;
    for (QByteArray t : texts) {
        if (e == Engine::SQLite)
            t.replace('$', '?');
        out.push_back(t.replace("NOW", now));
    }
    return out;
}

class BareSqlite final : public BareConnection {
public:
    BareSqlite(const QString& path, const std::vector<std::pair<QByteArray, QByteArray>>& pragmas,
               const std::vector<QByteArray>& texts)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr)
            != SQLITE_OK)
            throw std::runtime_error("bare sqlite3: cannot open");
        // The layer waits for a busy database up to 3 s in SQLite's own naps.
        sqlite3_busy_timeout(db_, 3000);
        for (const auto& [name, value] : pragmas)
            plain("PRAGMA " + name + "=" + value);
        for (const QByteArray& t : texts) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v3(db_, t.constData(), int(t.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr)
                != SQLITE_OK)
                throw std::runtime_error(std::string("bare sqlite3: ") + sqlite3_errmsg(db_));
            statements_.push_back(st);
        }
    }
    ~BareSqlite() override
    {
        for (sqlite3_stmt* st : statements_)
            sqlite3_finalize(st);
        sqlite3_close_v2(db_);
    }
    void plain(const char* sql) override { plain(QByteArray(sql)); }
    void plain(const QByteArray& sql)
    {
        char* error = nullptr;
        const int rc = sqlite3_exec(db_, sql.constData(), nullptr, nullptr, &error);
        sqlite3_free(error);
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            throw Conflict{};
        if (rc != SQLITE_OK)
            throw std::runtime_error(std::string("bare sqlite3: ") + sqlite3_errmsg(db_));
    }
    Answer run(size_t id, const Values& values) override
    {
        sqlite3_stmt* st = statements_[id];
        for (size_t i = 0; i < values.size(); ++i) {
            const Value& v = values[i];
            const int at = int(i) + 1;
            switch (v.kind) {
            case Value::Null: sqlite3_bind_null(st, at); break;
            case Value::Whole: sqlite3_bind_int64(st, at, v.whole); break;
            case Value::Real: sqlite3_bind_double(st, at, v.real); break;
            case Value::Text: sqlite3_bind_text(st, at, v.text.constData(), int(v.text.size()), SQLITE_TRANSIENT); break;
            }
        }
        Answer a;
        int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            a.hasRow = true;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                a.row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            }
        }
        a.changed = sqlite3_changes64(db_);
        sqlite3_reset(st);
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            throw Conflict{};
        if (rc != SQLITE_DONE)
            throw std::runtime_error(std::string("bare sqlite3: ") + sqlite3_errmsg(db_));
        return a;
    }

private:
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

class BarePg final : public BareConnection {
public:
    BarePg(const QString& uri, const std::vector<std::pair<QByteArray, QByteArray>>& settings,
           const std::vector<QByteArray>& texts)
        : texts_(texts), prepared_(texts.size(), false)
    {
        conn_ = oe::bench::ConnectBarePg(uri);
        if (PQstatus(conn_) != CONNECTION_OK)
            throw std::runtime_error(std::string("bare libpq: ") + PQerrorMessage(conn_));
        PQsetClientEncoding(conn_, "UTF8");
        for (const auto& [name, value] : settings) {
            const char* params[] = {name.constData(), value.constData()};
            PQclear(PQexecParams(conn_, "SELECT set_config($1, $2, false)", 2, nullptr, params, nullptr, nullptr, 0));
        }
    }
    ~BarePg() override { PQfinish(conn_); }
    void plain(const char* sql) override { check(PQexec(conn_, sql), false); }
    Answer run(size_t id, const Values& values) override
    {
        std::vector<QByteArray> texts(values.size());
        std::vector<const char*> ptrs(values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            const Value& v = values[i];
            switch (v.kind) {
            case Value::Null: ptrs[i] = nullptr; continue;
            case Value::Whole: texts[i] = QByteArray::number(v.whole); break;
            case Value::Real: texts[i] = QByteArray::number(v.real, 'g', QLocale::FloatingPointShortest); break;
            case Value::Text: texts[i] = v.text; break;
            }
            ptrs[i] = texts[i].constData();
        }
        const QByteArray name = "bare" + QByteArray::number(qulonglong(id));
        if (!prepared_[id]) {
            // Typed as the layer types its values: integers, numerics for
            // doubles, the rest left to the statement.
            std::vector<Oid> types(values.size(), 0);
            for (size_t i = 0; i < values.size(); ++i)
                if (values[i].kind == Value::Whole)
                    types[i] = values[i].whole >= INT32_MIN && values[i].whole <= INT32_MAX ? 23 : 20;
                else if (values[i].kind == Value::Real)
                    types[i] = 1700;
            check(PQprepare(conn_, name.constData(), texts_[id].constData(), int(values.size()), types.data()), false);
            prepared_[id] = true;
        }
        return check(PQexecPrepared(conn_, name.constData(), int(values.size()), ptrs.data(), nullptr, nullptr, 0), true);
    }

private:
    Answer check(PGresult* r, bool read)
    {
        const ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
            const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            const std::string why = PQresultErrorMessage(r);
            PQclear(r);
            if (state && (std::string(state) == "40001" || std::string(state) == "40P01"))
                throw Conflict{};
            throw std::runtime_error("bare libpq: " + why);
        }
        Answer a;
        if (read) {
            a.hasRow = PQntuples(r) > 0;
            if (a.hasRow)
                for (int c = 0; c < PQnfields(r); ++c)
                    a.row.emplace_back(PQgetvalue(r, 0, c), PQgetlength(r, 0, c));
            const char* n = PQcmdTuples(r);
            a.changed = n && *n ? atoll(n) : 0;
        }
        PQclear(r);
        return a;
    }
    PGconn* conn_ = nullptr;
    std::vector<QByteArray> texts_;
    std::vector<bool> prepared_;
};

// The service's statements of a posted scan, in the order it sends them.
enum BareStatement : size_t {
    LogScan, LockShipmentReadUnit, TakeLineRoom, ClaimUnit, LogShipper, AddShipmentLine, FinishShipment, LogPartQty,
    MoveStock, LogAdjustments
};

std::vector<QByteArray> bareTexts(Engine e)
{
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
         "INSERT INTO ProcessPartQty (TimeStamp, TranDate, TranType, LocationID, PlantID, ItemID, BodyFabricID, "
         "PillowFabricID, MiscID, TranQty, SN, RefNo, Line, Notes, EnteredBy) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, "
         "$9, $10, $11, $12, $13, $14, $15)",
         "INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor, OnOrder) "
         "VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT (ItemID, Size1ID, Size2ID, ColorID, LocationID) DO "
         "UPDATE SET Quantity = COALESCE(ItemLocation.Quantity, 0) + excluded.Quantity, SpokenFor = "
         "COALESCE(ItemLocation.SpokenFor, 0) + excluded.SpokenFor",
         "INSERT INTO Adjustments (EnteredDate, ItemID, Size1ID, Size2ID, ColorID, LocationID, AdjQty, AdjAcFor, Notes, "
         "EnteredBy) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10), ($11, $12, $13, $14, $15, $16, $17, $18, $19, "
         "$20)"},
        e);
}

// A bare connection to the benchmarks' database with the settings the
// layer's own connection runs with, read from one.
std::unique_ptr<BareConnection> openBare(Engine e)
{
    Db& layer = oe::bench::FilledDatabase(e);
    std::vector<std::pair<QByteArray, QByteArray>> settings;
    if (e == Engine::SQLite) {
        for (const char* pragma : {"journal_mode", "synchronous", "foreign_keys", "mmap_size", "cache_size",
                                   "wal_autocheckpoint", "temp_store", "locking_mode"})
            settings.emplace_back(pragma, layer.scalar(QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)))
                                              .toString()
                                              .toUtf8());
        const QString file = layer.one(QStringLiteral("PRAGMA database_list"))->value(2).toString();
        return std::make_unique<BareSqlite>(file, settings, bareTexts(e));
    }
    for (const char* name : {"client_min_messages", "jit", "TimeZone"})
        settings.emplace_back(name, layer.scalar(QStringLiteral("SELECT current_setting(:n)"), {{":n", QString::fromLatin1(name)}})
                                        .toString()
                                        .toUtf8());
    return std::make_unique<BarePg>(oe::bench::BenchConnection(e), settings, bareTexts(e));
}

// One posted scan of a unit of the station's line, as the service does it
// for the bench's input (edit mode, a badge, no customer label, no load).
void bareScan(BareConnection& c, Engine e, const Station& s, qint64 unit)
{
    const QByteArray user = "bench", shipment = QByteArray::number(s.shipment);
    const QByteArray notes = "Shipment " + shipment + " Scan";
    for (;;) {
        try {
            c.plain(e == Engine::SQLite ? "BEGIN IMMEDIATE" : "BEGIN");
            c.run(LogScan, {"Shipment Scanner", "SN" + QByteArray::number(unit),
                            "Shipment ID: " + shipment + " Order ID: " + QByteArray::number(s.order), user});
            const Answer looked = c.run(LockShipmentReadUnit, {unit, s.shipment});
            if (!looked.hasRow || looked.row[3] != "0")
                throw std::runtime_error("bare scan: the unit is not there to claim");
            const QByteArray now = looked.row[8];
            const qint64 shipFrom = looked.row[9].isEmpty() ? kShipFrom : looked.row[9].toLongLong();
            if (c.run(TakeLineRoom, {s.order, 1}).changed != 1)
                throw std::runtime_error("bare scan: no room on the line");
            if (c.run(ClaimUnit, {s.shipment, 1, unit}).changed != 1)
                throw std::runtime_error("bare scan: the unit was claimed elsewhere");
            c.run(LogShipper, {user, 1001, s.order, s.shipment, "BENCH", 1, "", unit});
            c.run(AddShipmentLine, {s.shipment, s.order, 1, s.sku.ItemID, "Bench", 0.0, "", "", "", s.sku.Size1ID,
                                    s.sku.Size2ID, s.sku.ColorID});
            const Answer order = c.run(FinishShipment, {user, s.shipment, s.order});
            const qint64 reservedAt = order.hasRow && !order.row[0].isEmpty() ? order.row[0].toLongLong() : shipFrom;
            c.run(LogPartQty, {now, now, "Shipment Entry", shipFrom, 0, s.sku.ItemID, s.sku.Size1ID, s.sku.Size2ID,
                               s.sku.ColorID, -1.0, "", shipment, "", notes, user});
            if (reservedAt != shipFrom)
                throw std::runtime_error("bare scan: the bench ships from the order's location");
            c.run(MoveStock, {s.sku.ItemID, s.sku.Size1ID, s.sku.Size2ID, s.sku.ColorID, shipFrom, -1.0, -1.0, 0.0});
            c.run(LogAdjustments, {now, s.sku.ItemID, s.sku.Size1ID, s.sku.Size2ID, s.sku.ColorID, shipFrom, -1.0,
                                   Value(), notes, user, now, s.sku.ItemID, s.sku.Size1ID, s.sku.Size2ID, s.sku.ColorID,
                                   reservedAt, Value(), -1.0, notes, user});
            c.plain("COMMIT");
            return;
        } catch (const Conflict&) {
            c.plain("ROLLBACK");
        }
    }
}

void ScanBare(benchmark::State& state, Engine e)
{
    if (skipWithoutPg(state, e))
        return;
    Db& db = oe::bench::FilledDatabase(e);
    removeLeftovers(db);
    MainMod::CurrentUserName = QStringLiteral("bench");
    const Station s = addStation(db, QStringLiteral("BENCH-SCAN-BARE"), skus(db, 2).back(), kSingleScans);
    {
        const std::unique_ptr<BareConnection> bare = openBare(e);
        int next = 0;
        for (auto _ : state) {
            const qint64 unit = s.units[next++ % kSingleScans];
            const auto start = std::chrono::steady_clock::now();
            bareScan(*bare, e, s, unit);
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    removeStations(db, {s});
}

// Eight stations at once, through the service or (bare) through the C API.
void EightStations(benchmark::State& state, Engine e, bool bare)
{
    if (skipWithoutPg(state, e))
        return;
    const int stations = 8, perStation = int(state.range(0));
    Db& db = oe::bench::FilledDatabase(e);
    removeLeftovers(db);
    MainMod::CurrentUserName = QStringLiteral("bench");
    const std::vector<oe::stock::Sku> kinds = skus(db, stations);
    std::vector<Station> list;
    for (int i = 0; i < stations; ++i)
        list.push_back(addStation(db, QStringLiteral("BENCH-SCAN-%1").arg(i), kinds[size_t(i)], perStation));
    std::vector<std::unique_ptr<Db>> dbs;
    std::vector<std::unique_ptr<BareConnection>> bares;
    for (int i = 0; i < stations; ++i)
        if (bare)
            bares.push_back(openBare(e));
        else
            dbs.push_back(oe::bench::OpenFilled(oe::bench::BenchConnection(e)));
    std::atomic<int> lost{0}, busy{0};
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
                UnitScanInput in = scanInput(s, perStation);
                for (qint64 unit : s.units) {
                    in.Code = QStringLiteral("SN%1").arg(unit);
                    // A scan the busy database turned away is scanned again,
                    // as the station's user would.
                    for (;;) {
                        try {
                            if (!oe::shipping::PostUnitScan(*dbs[size_t(i)], in).Posted)
                                ++lost;
                            break;
                        } catch (const oe::DbError& e) {
                            if (!e.retryable())
                                throw;
                            ++busy;
                        }
                    }
                    in.Lines[0].ThisShipment += 1;
                    in.Lines[0].TotalShipped += 1;
                    in.Lines[0].Snapshot += 1;
                }
            });
        for (std::thread& t : threads)
            t.join();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        state.counters["scans_per_second"] = stations * perStation / seconds;
    }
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
    state.counters["lost"] = double(lost + (stations * perStation - shipped) + (shipped - lines));
    dbs.clear();
    bares.clear();
    removeStations(db, list);
}

void ScanOneSqlite(benchmark::State& s) { ScanOne(s, Engine::SQLite); }
void ScanOnePostgres(benchmark::State& s) { ScanOne(s, Engine::PostgreSQL); }
void ScanBareSqlite(benchmark::State& s) { ScanBare(s, Engine::SQLite); }
void ScanBarePostgres(benchmark::State& s) { ScanBare(s, Engine::PostgreSQL); }
void EightStationsSqlite(benchmark::State& s) { EightStations(s, Engine::SQLite, false); }
void EightStationsPostgres(benchmark::State& s) { EightStations(s, Engine::PostgreSQL, false); }
void EightStationsBareSqlite(benchmark::State& s) { EightStations(s, Engine::SQLite, true); }
void EightStationsBarePostgres(benchmark::State& s) { EightStations(s, Engine::PostgreSQL, true); }

} // namespace

BENCHMARK(ScanOneSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSingleScans);
BENCHMARK(ScanBareSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSingleScans);
BENCHMARK(ScanOnePostgres)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSingleScans);
BENCHMARK(ScanBarePostgres)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSingleScans);
BENCHMARK(EightStationsSqlite)->Arg(10000)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(EightStationsBareSqlite)->Arg(10000)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(EightStationsPostgres)->Arg(10000)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(EightStationsBarePostgres)->Arg(10000)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();

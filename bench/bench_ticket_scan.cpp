// The bundle ticket generator's scan on the generated database (200,000
// batches over the schedule rows): an "SI" scan listing the schedule items
// of the scanned one's schedule, SKU and line with what the batches that
// are not void already ticketed. The target is under 20 ms on both engines.
//
//   TicketScan<Engine>   one scan through ScheduleItemScanRows, over
//                        schedule items that batches have ticketed
//
//   ./bench_ticket_scan
//   OE_BENCH_PG=postgresql://127.0.0.1:PORT/postgres?user=postgres ./bench_ticket_scan
//
// The scans only read.
#include "BareSql.h"
#include "generator/Generator.h"
#include "tickets/BundleTickets.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using oe::Db;
using oe::Engine;

constexpr int kScans = 2000;

void TicketScan(benchmark::State& state, Engine e)
{
    if (oe::bench::bare::SkipWithoutPg(state, e))
        return;
    Db& db = oe::bench::FilledDatabase(e);
    QList<qint64> items;
    for (const oe::Row& r : db.all(QStringLiteral("SELECT DISTINCT SIID FROM BundleTicketSIID ORDER BY SIID LIMIT :n"),
                                   {{":n", kScans}}))
        items << r.value(0).toLongLong();
    if (items.isEmpty()) {
        state.SkipWithError("the database holds no bundle-ticket batch");
        return;
    }
    int next = 0;
    qint64 statements = 0, rows = 0;
    for (auto _ : state) {
        const QString siid = QString::number(items[next++ % items.size()]);
        const qint64 before = db.statementCount();
        const auto start = std::chrono::steady_clock::now();
        const oe::ScanRows out = oe::ScheduleItemScanRows(db, siid);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        statements = db.statementCount() - before;
        rows += qint64(out.rows.size());
        if (out.status != oe::ScanLookup::Found)
            state.SkipWithError("a scanned schedule item was not found");
    }
    state.counters["statements"] = double(statements);
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

void TicketScanSqlite(benchmark::State& s) { TicketScan(s, Engine::SQLite); }
void TicketScanPostgres(benchmark::State& s) { TicketScan(s, Engine::PostgreSQL); }

} // namespace

BENCHMARK(TicketScanSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kScans);
BENCHMARK(TicketScanPostgres)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kScans);

BENCHMARK_MAIN();

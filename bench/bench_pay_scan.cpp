// Pay ticket scans on the generated database (a year of pay lines over the
// bundle and frame tickets): a "PP" scan of a ticket still to be handed in,
// crediting it to an employee (look-up and write in one transaction, then
// the screen's tally). The target on PostgreSQL is under 5 ms.
//
//   PayScanCredit<Engine>   a scan that credits an unpaid bundle ticket
//   PayScanRefused<Engine>  a scan of a ticket paid to another employee
//                           (the look-up alone)
//
//   ./bench_pay_scan
//   OE_BENCH_PG=postgresql://127.0.0.1:PORT/postgres?user=postgres ./bench_pay_scan
//
// The lines the runs write are entered by "bench-pay-scan" and deleted
// when the run ends.
#include "BareSql.h"
#include "app/MainMod.h"
#include "generator/Generator.h"
#include "tickets/PayTickets.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using oe::Db;
using oe::Engine;

constexpr int kScans = 2000;
const char* const kUser = "bench-pay-scan";

qint64 anEmployee(Db& db)
{
    return db.scalar(QStringLiteral("SELECT MIN(ID) FROM LineEmployees WHERE InActive = 0")).toLongLong();
}

void PayScanCredit(benchmark::State& state, Engine e)
{
    if (oe::bench::bare::SkipWithoutPg(state, e))
        return;
    Db& db = oe::bench::FilledDatabase(e);
    MainMod::CurrentUserName = QString::fromLatin1(kUser);
    QList<qint64> tickets;
    for (const oe::Row& r :
         db.all(QStringLiteral("SELECT t.ID FROM BundleTickets t JOIN BundleTicketMaster m ON m.ID = t.MasterID WHERE "
                               "m.Void = 0 AND NOT EXISTS (SELECT 1 FROM ProductionPayData p WHERE p.BundleTicketID = "
                               "t.ID AND p.FrameTicket = 0 AND p.Deleted = 0) ORDER BY t.ID DESC LIMIT :n"),
                {{":n", kScans}}))
        tickets << r.value(0).toLongLong();
    const qint64 employee = anEmployee(db);
    if (tickets.size() < kScans || employee == 0) {
        state.SkipWithError("the database holds too few unpaid tickets or no employee");
        return;
    }
    int next = 0;
    qint64 statements = 0;
    QString count, dollars;
    for (auto _ : state) {
        const QString code = QStringLiteral("PP%1").arg(tickets[next++], 9, 10, QChar('0'));
        const qint64 before = db.statementCount();
        const auto start = std::chrono::steady_clock::now();
        const oe::PayScanOutcome o = oe::ScanPayTicket(db, code, employee, QDate(2025, 1, 6));
        if (o.kind == oe::PayScanOutcome::Credited) {
            count = oe::TallyCountPlusOne(count);
            dollars = oe::TallyDollarsPlus(dollars, o.rateExt);
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        statements = db.statementCount() - before;
        if (o.kind != oe::PayScanOutcome::Credited)
            state.SkipWithError("a scan did not credit its ticket");
    }
    state.counters["statements"] = double(statements);
    db.exec(QStringLiteral("DELETE FROM ProductionPayData WHERE EnteredBy = :u"), {{":u", QString::fromLatin1(kUser)}});
}

void PayScanRefused(benchmark::State& state, Engine e)
{
    if (oe::bench::bare::SkipWithoutPg(state, e))
        return;
    Db& db = oe::bench::FilledDatabase(e);
    QList<QPair<qint64, qint64>> paid;  // ticket, holder
    for (const oe::Row& r : db.all(QStringLiteral("SELECT BundleTicketID, EmployeeID FROM ProductionPayData WHERE "
                                                  "FrameTicket = 0 AND Deleted = 0 AND BundleTicketID IS NOT NULL ORDER "
                                                  "BY ID DESC LIMIT :n"),
                                   {{":n", kScans}}))
        paid.append({r.value(0).toLongLong(), r.value(1).toLongLong()});
    const qint64 employee = anEmployee(db);
    if (paid.isEmpty()) {
        state.SkipWithError("the database holds no pay line");
        return;
    }
    int next = 0;
    for (auto _ : state) {
        const auto& [ticket, holder] = paid[next++ % paid.size()];
        const auto start = std::chrono::steady_clock::now();
        const oe::PayScanOutcome o =
            oe::ScanPayTicket(db, QStringLiteral("PP%1").arg(ticket), holder == employee ? holder + 1 : employee,
                              QDate(2025, 1, 6));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (o.kind != oe::PayScanOutcome::PaidToOther)
            state.SkipWithError("a paid ticket was not refused");
    }
}

void PayScanCreditSqlite(benchmark::State& s) { PayScanCredit(s, Engine::SQLite); }
void PayScanCreditPostgres(benchmark::State& s) { PayScanCredit(s, Engine::PostgreSQL); }
void PayScanRefusedSqlite(benchmark::State& s) { PayScanRefused(s, Engine::SQLite); }
void PayScanRefusedPostgres(benchmark::State& s) { PayScanRefused(s, Engine::PostgreSQL); }

} // namespace

BENCHMARK(PayScanCreditSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kScans);
BENCHMARK(PayScanCreditPostgres)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kScans);
BENCHMARK(PayScanRefusedSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kScans);
BENCHMARK(PayScanRefusedPostgres)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kScans);

BENCHMARK_MAIN();

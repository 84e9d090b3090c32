// The roll station's check-in on the generated database (100,000 fabric
// rolls with their floor log): one save of a roll weighed back in with
// fewer yards, that is the roll read and locked, written, the fabric's
// company and plant stock moved with their log rows, the action logged and
// the roll's label sent to a label printer on loopback. The scale's wait is
// not part of it. The target is under 10 ms on both engines.
//
//   RollCheckIn<Engine>   one CheckInRoll, each on another roll in stock
//
//   ./bench_roll_checkin
//   OE_BENCH_PG=postgresql://127.0.0.1:PORT/postgres?user=postgres ./bench_roll_checkin
//
// The check-ins write: each takes half a yard off a roll of more than 20.
#include "BareSql.h"
#include "app/MainMod.h"
#include "generator/Generator.h"
#include "materials/RollStation.h"

#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using oe::Db;
using oe::Engine;

constexpr int kCheckIns = 1000;

// A label printer on loopback that takes each job and drops it.
class LoopbackPrinter {
public:
    LoopbackPrinter()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 16);
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] {
            char buf[4096];
            for (;;) {
                const int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0 || stop_)
                    break;
                while (::read(c, buf, sizeof buf) > 0) {
                }
                ::close(c);
                ++jobs_;
            }
        });
    }
    ~LoopbackPrinter()
    {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    QString name() const { return QStringLiteral("socket://127.0.0.1:%1").arg(port_); }
    int jobs() const { return jobs_; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> jobs_{0};
    std::thread thread_;
};

void RollCheckIn(benchmark::State& state, Engine e)
{
    if (oe::bench::bare::SkipWithoutPg(state, e))
        return;
    Db& db = oe::bench::FilledDatabase(e);
    LoopbackPrinter printer;
    MainMod::LabelPrinterName = printer.name();
    MainMod::FabricRollInventoryLive = true;
    MainMod::CurrentUserName = QStringLiteral("bench");
    const QVariant plant = db.scalar(QStringLiteral("SELECT MIN(ID) FROM Plants"));
    QList<std::pair<qint64, double>> rolls;
    for (const oe::Row& r : db.all(QStringLiteral("SELECT ID, Yards FROM RollSN WHERE Received = 1 AND Deleted = 0 "
                                                  "AND Yards > 20 ORDER BY ID DESC LIMIT :n"),
                                   {{":n", kCheckIns}}))
        rolls << std::pair{r.value(0).toLongLong(), r.value(1).toDouble()};
    if (rolls.isEmpty() || plant.isNull()) {
        state.SkipWithError("the database holds no roll in stock or no plant");
        return;
    }
    int next = 0;
    qint64 statements = 0;
    for (auto _ : state) {
        auto& [id, yards] = rolls[next++ % rolls.size()];
        yards -= 0.5;
        oe::CheckInInput in;
        in.rollNumber = QString::number(id).rightJustified(9, '0');
        in.coreWeight = QStringLiteral("3");
        in.totalWeight = QString::number(yards + 3);
        in.netWeight = QString::number(yards);
        in.yards = QString::number(yards);
        in.schedule = QStringLiteral("SC1234");
        in.location = QStringLiteral("R12");
        in.plantId = plant.toLongLong();
        const qint64 before = db.statementCount();
        const auto start = std::chrono::steady_clock::now();
        const oe::RollActionResult out = oe::CheckInRoll(db, in);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        statements = db.statementCount() - before;
        if (!out.done)
            state.SkipWithError("a roll in stock was not checked in");
    }
    state.counters["statements"] = double(statements);
    MainMod::LabelPrinterName.clear();
}

void RollCheckInSqlite(benchmark::State& s) { RollCheckIn(s, Engine::SQLite); }
void RollCheckInPostgres(benchmark::State& s) { RollCheckIn(s, Engine::PostgreSQL); }

} // namespace

BENCHMARK(RollCheckInSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kCheckIns);
BENCHMARK(RollCheckInPostgres)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kCheckIns);

BENCHMARK_MAIN();

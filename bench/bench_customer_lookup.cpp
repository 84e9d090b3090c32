// The customer lookup's search on every keystroke, over the generated
// 100,000 customers: a text that matches a few customers (query and grid
// together, under 50 ms), and a list of them all (the opening list, and a
// text every customer holds), beside the bare query reading the same rows
// (the grid within 1.5 times it).
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db ./bench_customer_lookup
//   OE_BENCH_DB=postgresql://127.0.0.1:PORT/postgres?user=postgres ./bench_customer_lookup
//
// Each benchmark runs once per repetition; the median is the figure.
#include "PgConnect.h"
#include "customers/CustomerSearch.h"
#include "generator/Generator.h"
#include "runtime/Grid.h"
#include "runtime/forms/GridView.h"
#include "schema/Catalogue.h"

#include <QApplication>
#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>

namespace {

oe::Db& database()
{
    static std::unique_ptr<oe::Db> db = oe::bench::OpenFilled();
    return *db;
}

// A few customers each: a name's number, an e-mail, a phone's digits and
// a street number with its street.
const char* const kFew[] = {"#8123", "buyer4711@", "#95", "buyer1234"};

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One search, query and grid, as a keystroke runs it.
void Keystroke(benchmark::State& state)
{
    oe::Db& db = database();
    const QString text = QString::fromLatin1(kFew[state.range(0)]);
    oe::Grid grid;
    int rows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rows = oe::FillCustomerLookupGrid(db, grid, text);
        state.SetIterationTime(seconds(start));
    }
    state.SetLabel(text.toStdString());
    state.counters["rows"] = rows;
}

// A list of every active customer: the opening list (arg 0) or a text all
// of them hold (arg 1).
QString allText(int arg) { return arg == 0 ? QString() : QStringLiteral("store.example"); }

void AllIntoGrid(benchmark::State& state)
{
    oe::Db& db = database();
    const QString text = allText(int(state.range(0)));
    oe::Grid grid;
    int rows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rows = oe::FillCustomerLookupGrid(db, grid, text);
        state.SetIterationTime(seconds(start));
    }
    state.SetLabel(text.isEmpty() ? "opening list" : text.toStdString());
    state.counters["rows"] = rows;
}

// The same list shown: the grid in its view, as the screen has it.
void AllIntoShownGrid(benchmark::State& state)
{
    oe::Db& db = database();
    const QString text = allText(int(state.range(0)));
    oe::GridView view;
    view.resize(1200, 700);
    view.show();
    int rows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rows = oe::FillCustomerLookupGrid(db, *view.grid(), text);
        QCoreApplication::processEvents();
        state.SetIterationTime(seconds(start));
    }
    state.SetLabel(text.isEmpty() ? "opening list" : text.toStdString());
    state.counters["rows"] = rows;
}

// The bare query: the same statement with the same values, sent straight
// through sqlite3 or libpq on a connection with the layer's settings,
// every value of every row read as text.
struct BareStatement {
    QByteArray sql;
    std::vector<std::pair<QByteArray, QByteArray>> values;  // name, value
    std::vector<QByteArray> settings;  // run first in the statement's transaction
};

BareStatement bareStatement(oe::Db& db, const QString& text)
{
    const oe::LookupStatement lookup = oe::CustomerLookupStatement(db, text);
    BareStatement b;
    QString sql = lookup.sql;
    for (std::size_t i = 0; i < lookup.params.size(); ++i) {
        const QString& name = lookup.params[i].first;
        b.values.emplace_back(name.toUtf8(), lookup.params[i].second.toString().toUtf8());
        // libpq numbers its parameters.
        if (db.engine() == oe::Engine::PostgreSQL)
            sql.replace(QRegularExpression(QRegularExpression::escape(name) + QStringLiteral("\\b")),
                        QStringLiteral("$%1").arg(i + 1));
    }
    b.sql = sql.toUtf8();
    for (const QString& setting : lookup.settings)
        b.settings.push_back(setting.toUtf8());
    return b;
}

int bareSqlite(const BareStatement& b)
{
    static sqlite3* conn = oe::bench::OpenBareSqlite(oe::bench::FilledConnection());
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v3(conn, b.sql.constData(), int(b.sql.size()), 0, &st, nullptr);
    for (const auto& [name, value] : b.values)
        sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, name.constData()), value.constData(),
                          int(value.size()), SQLITE_STATIC);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < 14; ++c)
            benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                       sqlite3_column_bytes(st, c)));
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

int barePg(const BareStatement& b)
{
    static PGconn* conn = oe::bench::ConnectBarePg(oe::bench::FilledConnection());
    std::vector<const char*> values;
    for (const auto& v : b.values)
        values.push_back(v.second.constData());
    if (!b.settings.empty())
        PQclear(PQexec(conn, "BEGIN"));
    for (const QByteArray& setting : b.settings)
        PQclear(PQexec(conn, setting.constData()));
    PGresult* r = PQexecParams(conn, b.sql.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    if (!b.settings.empty())
        PQclear(PQexec(conn, "COMMIT"));
    const int rows = PQntuples(r);
    for (int i = 0; i < rows; ++i)
        for (int c = 0; c < 14; ++c)
            benchmark::DoNotOptimize(QString::fromUtf8(PQgetvalue(r, i, c), PQgetlength(r, i, c)));
    PQclear(r);
    return rows;
}

void BareQuery(benchmark::State& state)
{
    oe::Db& db = database();
    const QString text = allText(int(state.range(0)));
    const BareStatement b = bareStatement(db, text);
    int rows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rows = db.engine() == oe::Engine::PostgreSQL ? barePg(b) : bareSqlite(b);
        state.SetIterationTime(seconds(start));
    }
    state.SetLabel(text.isEmpty() ? "opening list" : text.toStdString());
    state.counters["rows"] = rows;
}

} // namespace

// Each run once, repeated: the median is the figure.
BENCHMARK(Keystroke)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BareQuery)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(AllIntoGrid)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(AllIntoShownGrid)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(7)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Fills the benchmarks' database ahead of a run, or finds it filled, and
// prints what it holds. OE_BENCH_DB names the database; OE_BENCH_SCALE (a
// fraction or a percentage, 1 by default) takes it to a part of its volume,
// as every benchmark does.
//
//   OE_BENCH_DB=sqlite:/tmp/oe-bench.db ./bench_generate
#include "generator/Generator.h"

#include <cstdio>

int main()
{
    const oe::bench::Sizes sizes = oe::bench::Sizes().scaled(oe::bench::BenchScale());
    oe::bench::Generated g;
    auto db = oe::bench::OpenFilled({}, {}, 20260101, &g);
    std::printf("fill %s (scale %g)\n", qPrintable(oe::bench::FillKey(sizes, 20260101)), oe::bench::BenchScale());
    std::printf("customers %lld, locations %lld, styles %lld, SKUs %lld\n", qint64(g.customers.size()), qint64(g.locations.size()),
                qint64(g.styles.size()), g.skus);
    std::printf("orders %lld, lines %lld (open %lld)\n", g.orders, g.orderLines, g.openLines);
    std::printf("units %lld (in stock %lld), stock rows %lld\n", g.units, g.unitsInStock, g.itemLocations);
    std::printf("plants %lld, materials %lld, bill lines %lld, fabric rolls %lld\n", qint64(g.plants.size()),
                qint64(g.materials.size()), g.bomLines, g.rolls);
    std::printf("shipments %lld (lines %lld), invoices %lld, payments %lld\n", g.shipments, g.shipmentLines, g.invoices,
                g.payments);
    return 0;
}

// The volume steps of the generator: every large table filled by one
// INSERT ... SELECT over a generated series (a recursive CTE on SQLite,
// generate_series on PostgreSQL), the row's values drawn from fixed
// pseudo-random functions of the series number, so the same sizes give
// the same rows on both engines.
#include "generator/Generator.h"
#include "schema/Catalogue.h"

#include <QCryptographicHash>
#include <QFile>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <map>

namespace oe::bench {

namespace {

// The series s(i), i = 0 .. :n - 1, as a WITH clause.
QString series(Db& db)
{
    // generate_series is inclusive, hence :n - 1; with :n = 0 the series is empty.
    if (db.engine() == Engine::PostgreSQL)
        return QStringLiteral("WITH s(i) AS (SELECT CAST(g AS bigint) FROM generate_series(0, CAST(:n AS bigint) - 1) g) ");
    // The anchor row 0 comes whatever :n is, and each step adds one while i + 1 stays below :n, so
    // for :n of at least 1 the rows are 0 .. :n - 1 in order.
    return QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i + 1 < :n) ");
}

// A pseudo-random whole number 0 .. n - 1 of the integer expression x,
// one stream per k: a quadratic residue modulo a prime, each stream its own.
QString rnd(int k, const QString& x, qint64 n)
{
    // Sixteen primes near one million; the stream number picks one modulo 16, so streams k and k +
    // 16 share a prime but not their constants a and b.
    static const qint64 primes[] = {1000003, 999983, 1000033, 999979, 1000037, 999961, 1000039, 999959,
                                    1000081, 999953, 1000099, 999931, 1000117, 999917, 1000121, 999907};
    const qint64 p = primes[k % 16];
    const qint64 a = 7919 * (k + 1), b = 104729 * (k + 3);
    const QString m = QStringLiteral("((%1) % %2)").arg(x).arg(p);
    // m = x mod p, then (m * (m + a) + b) mod p, then mod n. For stream 0 (p = 1000003, a = 7919,
    // b = 314187) and x = 0, this gives 314187 % 100 = 87.
    return QStringLiteral("(((%1 * (%1 + %2) + %3) % %4) % %5)").arg(m).arg(a).arg(b).arg(p).arg(n);
}

// A date :base plus a number of days, and a date-time :base plus seconds.
QString dateAt(Db& db, const QString& days)
{
    if (db.engine() == Engine::PostgreSQL)
        return QStringLiteral("(CAST(:base AS date) + CAST(%1 AS integer))").arg(days);
    // SQLite takes the days as a modifier such as '12 days' and returns the date as text.
    return QStringLiteral("strftime('%Y-%m-%d', :base, (%1) || ' days')").arg(days);
}
QString timeAt(Db& db, const QString& seconds)
{
    // The seconds are passed as a double precision value, so fractional offsets keep their
    // fraction.
    if (db.engine() == Engine::PostgreSQL)
        return QStringLiteral("(CAST(:base AS timestamp) + make_interval(secs => CAST(%1 AS double precision)))").arg(seconds);
    // SQLite writes the date-time with a T separator and fractional seconds.
    return QStringLiteral("strftime('%Y-%m-%dT%H:%M:%f', :base, (%1) || ' seconds')").arg(seconds);
}
QString text(Db& db, const QString& x)
{
    return db.engine() == Engine::PostgreSQL ? QStringLiteral("CAST(%1 AS text)").arg(x) : QStringLiteral("CAST(%1 AS TEXT)").arg(x);
}

// The :base of the volume steps' dates. Dates run up to about 4000 days past it.
const QString kBase = QStringLiteral("2015-01-05 08:00:00");

// A numbered copy of a key list, n = 0 .. count - 1, as a temporary table.
void numbered(Db& db, const QString& name, const QString& select)
{
    // Dropped first, so running a step again replaces the table instead of failing on its name.
    db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(name));
    db.exec(QStringLiteral("CREATE TEMP TABLE %1 AS %2").arg(name, select));
    // The volume INSERTs join on n, so the index keeps each lookup of a series number from
    // scanning the table.
    db.exec(QStringLiteral("CREATE INDEX %1_n ON %1 (n)").arg(name));
    if (db.engine() == Engine::PostgreSQL)
        db.exec(QStringLiteral("ANALYZE %1").arg(name));  // temporary tables are never analysed by the server
}

// from can be any FROM expression, not only a table name.
qint64 count(Db& db, const QString& from)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(from)).toLongLong();
}

// table can carry a WHERE clause after the name; ReadGenerated uses this for the reps.
QList<qint64> keys(Db& db, const QString& table)
{
    QList<qint64> out;
    for (const Row& r : db.all(QStringLiteral("SELECT ID FROM %1 ORDER BY ID").arg(table)))
        out << r.value(0).toLongLong();
    return out;
}

// Lines of orders neither void nor closed with units still to ship.
qint64 openLines(Db& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM OrderItems oi JOIN Orders o ON o.ID = oi.OrderID "
                                    "WHERE o.Status NOT IN ('Void', 'Closed') AND oi.Shipped < oi.Quantity"))
        .toLongLong();
}

// Units scanned in, neither shipped nor deleted.
qint64 unitsInStock(Db& db)
{
    // NULL in Deleted or Shipped counts as 0, matching the NULL flags some generated units get.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ItemSN WHERE (Deleted IS NULL OR Deleted = 0) "
                                    "AND ScannedDate IS NOT NULL AND (Shipped = 0 OR Shipped IS NULL)"))
        .toLongLong();
}

} // namespace

// Public wrappers so that the step files outside this one build the same SQL pieces.
QString SeriesSql(Db& db) { return series(db); }
QString TimeAtSql(Db& db, const QString& seconds) { return timeAt(db, seconds); }
void NumberedTable(Db& db, const QString& name, const QString& select) { numbered(db, name, select); }

void GenerateVolume(Db& db, const Sizes& s, quint32 seed, Generated& g)
{
    // The seed only shifts every stream number by seed % 5, so seeds that are equal modulo 5 give
    // the same volume rows. Seed 20260101 gives k0 = 1, so R(1, ...) uses stream 2.
    const int k0 = int(seed % 5);  // the seed picks the streams
    auto R = [&](int k, const QString& x, qint64 n) { return rnd(k0 + k, x, n); };
    const QString with = series(db);
    // Rows in series order, so the keys follow it; SQLite's recursive series
    // already comes in order, and a sort there would cost a temporary tree.
    auto run = [&](QString sql, const Params& params) {
        // %ORDER% marks where the sort goes in each volume statement; on SQLite it becomes
        // nothing.
        sql.replace(QLatin1String("%ORDER%"), db.engine() == Engine::PostgreSQL ? QStringLiteral(" ORDER BY s.i") : QString());
        db.exec(sql, params);
    };
    // Each step's time, on standard error.
    auto started = std::chrono::steady_clock::now();
    // Prints the time since the previous step, then restarts the clock, so each line times one
    // step only.
    auto step = [&](const char* what) {
        const auto now = std::chrono::steady_clock::now();
        std::fprintf(stderr, "  %-28s %6.1f s\n", what, std::chrono::duration<double>(now - started).count());
        started = now;
    };
    // 64-bit, so that orders times lines per order cannot overflow int.
    const qint64 lines = qint64(s.orders) * s.linesPerOrder;
    // Orders whose series number is at least this one are open: 300000 - 50000 = 250000.
    const qint64 firstOpen = s.orders - s.openOrders;

    db.transact([&] {
        // The SKUs together with their style, fabric and colour names, so that order lines copy
        // the names without further joins.
        numbered(db, "gen_sku",
                 "SELECT ROW_NUMBER() OVER (ORDER BY d.AutoID) - 1 AS n, d.AutoID, d.ItemID, d.Size1ID, d.Size2ID, d.ColorID, "
                 "i.Name AS ItemName, i.Description, a.Name AS Size1, b.Name AS Size2, c.Name AS Color, d.WholesalePrice, "
                 "d.LandedCost, i.CategoryID, d.Cubes, d.Weight "
                 "FROM ItemDetail d JOIN Item i ON i.ID = d.ItemID JOIN ItemSize1 a ON a.ID = d.Size1ID "
                 "JOIN ItemSize2 b ON b.ID = d.Size2ID JOIN ItemColor c ON c.ID = d.ColorID");
        numbered(db, "gen_cust",
                 "SELECT ROW_NUMBER() OVER (ORDER BY ID) - 1 AS n, ID, Name, SalesRepID, LocationID, TermsID FROM Customer");
    });
    step("numbered keys");
    const qint64 skus = count(db, "gen_sku");
    const qint64 customers = count(db, "gen_cust");
    // Without SKUs or customers nothing can be built, and the counts in g stay zero.
    if (skus == 0 || customers == 0)
        return;

    // Orders: the newest are open, the older ones closed, some void or
    // fully shipped; each from a customer's location.
    db.transact([&] {
        // Open orders are 'Partially Shipped' when their draw is below 20, else 'Open'. Older ones
        // are 'Void' below 3, 'Fully Shipped' below 10, else 'Closed'. The two kinds use separate
        // streams.
        const QString status = QStringLiteral(
                                   "CASE WHEN s.i >= %1 THEN (CASE WHEN %2 < 20 THEN 'Partially Shipped' ELSE 'Open' END) "
                                   "WHEN %3 < 3 THEN 'Void' WHEN %3 < 10 THEN 'Fully Shipped' ELSE 'Closed' END")
                                   .arg(firstOpen)
                                   .arg(R(1, "s.i", 100), R(2, "s.i", 100));
        // Order i is dated i * 4000 / orders days after :base, so order 150000 of 300000 falls on
        // day 2000. The requested date is 21 days later, and the entry time adds up to 36000
        // seconds.
        const QString days = QStringLiteral("(s.i * 4000 / %1)").arg(s.orders);
        run(with + QStringLiteral(
                           "INSERT INTO Orders (OrderNumber, CustomerID, Customer, SalesRepID, OrderDate, RequestedShipDate, Status, "
                           "LocationID, SalesType, TermsID, PickupDelivery, ShipTo, BillTo, SubTotal, Freight, Tax, Total, EnteredBy, "
                           "EnteredDate) "
                           "SELECT %1, c.ID, c.Name, c.SalesRepID, %2, %3, %4, c.LocationID, 'Retail', c.TermsID, 'Delivery', "
                           "c.Name, c.Name, 0, 0, 0, 0, 'generator', %5 FROM s JOIN gen_cust c ON c.n = %6 %ORDER%")
                           .arg(text(db, "100000 + s.i"), dateAt(db, days), dateAt(db, days + " + 21"), status,
                                timeAt(db, days + " * 86400 + " + R(3, "s.i", 36000)), R(4, "s.i", customers)),
                {{":n", qint64(s.orders)}, {":base", kBase}});
        // Numbered in ID order, which is series order because of the sort, so order index i is the
        // order of series number i.
        numbered(db, "gen_ord",
                 "SELECT ROW_NUMBER() OVER (ORDER BY ID) - 1 AS n, ID, Status, LocationID, CustomerID, Customer, OrderNumber, "
                 "OrderDate FROM Orders");
    });
    step("orders");
    g.orders = count(db, "gen_ord");

    // Order lines: half of them on the tenth of the SKUs that sell most.
    db.transact([&] {
        // When the draw is below 50, the SKU is drawn from the first tenth of gen_sku (at least
        // one SKU); otherwise from all of it. With 20000 SKUs, half the lines fall on 2000 of
        // them.
        const QString sku = QStringLiteral("(CASE WHEN %1 < 50 THEN %2 ELSE %3 END)")
                                .arg(R(5, "s.i", 100), R(6, "s.i", std::max<qint64>(1, skus / 10)), R(7, "s.i", skus));
        // Seven lines in ten have quantity 1, and the rest 1 to 4.
        const QString qty = QStringLiteral("(CASE WHEN %1 < 70 THEN 1 ELSE 1 + %2 END)").arg(R(8, "s.i", 100), R(9, "s.i", 4));
        run(with + QStringLiteral(
                           "INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, ItemName, Size1, Size2, Color, "
                           "ItemDescription, Quantity, Shipped, PriceEach, PriceExt, CostEach, CostExt, CubesEach, WeightEach) "
                           "SELECT o.ID, s.i % %1 + 1, k.ItemID, k.Size1ID, k.Size2ID, k.ColorID, k.ItemName, k.Size1, k.Size2, k.Color, "
                           "k.Description, %2, "
                           "CASE WHEN o.Status IN ('Closed', 'Fully Shipped') THEN %2 "
                           "WHEN o.Status = 'Partially Shipped' AND s.i % %1 = 0 THEN %2 ELSE 0 END, "
                           "k.WholesalePrice, k.WholesalePrice * %2, k.LandedCost, k.LandedCost * %2, k.Cubes, k.Weight "
                           "FROM s JOIN gen_ord o ON o.n = s.i / %1 JOIN gen_sku k ON k.n = %3 %ORDER%")
                           .arg(s.linesPerOrder)
                           .arg(qty, sku),
                {{":n", lines}});
        // Freight and tax stay 0, so the total equals the sum of the lines.
        db.exec(QStringLiteral("UPDATE Orders SET SubTotal = (SELECT SUM(PriceExt) FROM OrderItems WHERE OrderID = Orders.ID), "
                               "Total = (SELECT SUM(PriceExt) FROM OrderItems WHERE OrderID = Orders.ID)"));
    });
    step("order lines");
    g.orderLines = count(db, "OrderItems");
    g.openLines = openLines(db);

    // Serial-numbered units, spread over the order lines: those of open
    // orders in stock or printed and not yet scanned, those of older
    // orders shipped, with some deleted, some still in stock and some
    // with NULL flags; a few without a location.
    db.transact([&] {
        const QString line = QStringLiteral("(s.i * %1 / %2)").arg(lines).arg(s.units);
        const QString r = R(10, "s.i", 100);
        const QString open = QStringLiteral("o.Status IN ('Open', 'Partially Shipped')");
        // Every unit of an older order is scanned, and about six in ten of those of open orders.
        const QString scanned = QStringLiteral("(NOT (%1) OR %2 < 60)").arg(open, r);
        // Units of open orders are unshipped. Older ones with a draw below 2 have NULL, below 6
        // stay in stock, and the rest are shipped.
        const QString shipped = QStringLiteral("CASE WHEN %1 THEN 0 WHEN %2 < 2 THEN NULL WHEN %2 < 6 THEN 0 ELSE 1 END").arg(open, r);
        // Older units drawing 2 to 4 are deleted, and these are among the in-stock ones. Draws
        // below 50 get an explicit 0, and the rest NULL.
        const QString deleted = QStringLiteral("CASE WHEN NOT (%1) AND %2 >= 2 AND %2 < 5 THEN 1 WHEN %2 < 50 THEN 0 ELSE NULL END")
                                    .arg(open, r);
        // A unit is printed three days after its point in the 4000-day span; its scan comes one
        // hour plus up to 30000 seconds after printing.
        const QString days = QStringLiteral("(s.i * 4000 / %1 + 3)").arg(s.units);
        run(with + QStringLiteral(
                           "INSERT INTO ItemSN (StyleID, BodyFabricID, PillowFabricID, MiscID, StyleName, Description, CategoryID, "
                           "BodyFabricName, PillowFabricName, MiscName, LocationID, LineName, OrderNumber, CustomerName, CustomerID, "
                           "OrderID, OrderRow, PrintedDate, PrintedBy, ScannedDate, ScannedBy, ScannedLine, Shipped, Deleted, "
                           "DeletedDate, DeletedBy) "
                           "SELECT oi.ItemID, oi.Size1ID, oi.Size2ID, oi.ColorID, oi.ItemName, oi.ItemDescription, k.CategoryID, "
                           "oi.Size1, oi.Size2, oi.Color, CASE WHEN %1 = 0 THEN NULL ELSE o.LocationID END, %2, o.OrderNumber, "
                           "o.Customer, o.CustomerID, o.ID, oi.Row, %3, 'generator', CASE WHEN %4 THEN %5 ELSE NULL END, "
                           "CASE WHEN %4 THEN 'generator' ELSE NULL END, CASE WHEN %4 THEN %2 ELSE NULL END, %6, %7, "
                           "CASE WHEN %7 = 1 THEN %5 ELSE NULL END, CASE WHEN %7 = 1 THEN 'generator' ELSE NULL END "
                           "FROM s JOIN gen_ord o ON o.n = %8 / %9 JOIN OrderItems oi ON oi.OrderID = o.ID AND oi.Row = %8 % %9 + 1 "
                           "JOIN Item k ON k.ID = oi.ItemID %ORDER%")
                           .arg(R(11, "s.i", 100), QStringLiteral("'Line ' || %1").arg(text(db, "1 + " + R(12, "s.i", 6))),
                                timeAt(db, days + " * 86400"), scanned, timeAt(db, days + " * 86400 + 3600 + " + R(13, "s.i", 30000)),
                                shipped, deleted, line)
                           .arg(s.linesPerOrder),
                {{":n", qint64(s.units)}, {":base", kBase}});
    });
    step("serial-numbered units");
    g.units = count(db, "ItemSN");
    g.unitsInStock = unitsInStock(db);

    // Finished-goods stock: a row per SKU and location with units in stock
    // or open order lines, holding what they add up to.
    db.transact([&] {
        // Each unit in stock adds 1 to Quantity; a unit without a location is counted at location
        // 10. Unshipped quantities of non-void, non-closed lines add to SpokenFor. Rows with any
        // NULL key are dropped before grouping.
        db.exec(QStringLiteral(
            "INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor, OnOrder) "
            "SELECT ItemID, Size1ID, Size2ID, ColorID, LocationID, SUM(Qty), SUM(Open), 0 FROM ("
            " SELECT StyleID AS ItemID, BodyFabricID AS Size1ID, PillowFabricID AS Size2ID, MiscID AS ColorID, "
            " COALESCE(LocationID, 10) AS LocationID, 1 AS Qty, 0 AS Open FROM ItemSN "
            " WHERE (Deleted IS NULL OR Deleted = 0) AND ScannedDate IS NOT NULL AND (Shipped = 0 OR Shipped IS NULL) "
            " UNION ALL SELECT oi.ItemID, oi.Size1ID, oi.Size2ID, oi.ColorID, o.LocationID, 0, "
            " COALESCE(oi.Quantity, 0) - COALESCE(oi.Shipped, 0) FROM OrderItems oi JOIN Orders o ON o.ID = oi.OrderID "
            " WHERE o.Status <> 'Void' AND o.Status <> 'Closed') u "
            "WHERE ItemID IS NOT NULL AND Size1ID IS NOT NULL AND Size2ID IS NOT NULL AND ColorID IS NOT NULL "
            "AND LocationID IS NOT NULL GROUP BY ItemID, Size1ID, Size2ID, ColorID, LocationID"));
    });
    step("finished-goods stock");
    g.itemLocations = count(db, "ItemLocation");

    // Plants, raw materials in their categories, and the bills.
    db.transact([&] {
        BatchInsert p(db, "Plants", {"Name", "City", "State", "Zip", "InActive"});
        for (int i = 0; i < s.plants; ++i)
            p.add({QStringLiteral("Plant %1").arg(i + 1), QStringLiteral("Tupelo"), QStringLiteral("MS"), QStringLiteral("38801"), 0});
        p.flush();
        BatchInsert c(db, "BOMItemCategory", {"Name", "UoM", "DepleteAtEOL", "ShowOnSchedReports"});
        // The sixteen material categories, with their units of measure and whether they are
        // depleted at end of line.
        const struct {
            const char* name;
            const char* uom;
            int eol;
        } cats[] = {{"Body Fabric", "YD", 0},  {"Pillow Fabric", "YD", 0}, {"Fabric Trim", "YD", 0}, {"Frame", "EA", 1},
                    {"Foam", "EA", 0},         {"Fiber", "LB", 0},         {"Springs", "EA", 1},     {"Hardware", "EA", 1},
                    {"Legs", "EA", 1},         {"Mechanism", "EA", 1},     {"Packaging", "EA", 1},   {"Thread", "SP", 0},
                    {"Zippers", "EA", 0},      {"Webbing", "YD", 1},       {"Batting", "YD", 0},     {"Glue", "GAL", 0}};
        for (const auto& x : cats)
            c.add({QString::fromLatin1(x.name), QString::fromLatin1(x.uom), x.eol, 1});
        c.flush();
        numbered(db, "gen_bomcat", "SELECT ROW_NUMBER() OVER (ORDER BY ID) - 1 AS n, ID, Name, UoM FROM BOMItemCategory");
        numbered(db, "gen_vendor", "SELECT ROW_NUMBER() OVER (ORDER BY ID) - 1 AS n, ID FROM Vendor");
        const qint64 cats_ = count(db, "gen_bomcat");
        // At least 1, so the vendor draw never takes a modulo by zero; with no vendors, the LEFT
        // JOIN leaves VendorID NULL.
        const qint64 vendors = std::max<qint64>(1, count(db, "gen_vendor"));
        // Material i goes to category i % 16 and is named after it plus 1000 + i. Its cost is 0.25
        // to 100 in quarters, and about one in twenty-five is inactive.
        run(with + QStringLiteral(
                           "INSERT INTO BOMItem (Name, CategoryID, VendorID, WasteFactor, InActive, UOM, Quantity, SpokenFor, OnOrder, "
                           "Cost, ReorderPoint, BinLocation, NonInventory, EnteredDate, EnteredBy) "
                           "SELECT c.Name || ' ' || %1, c.ID, v.ID, %2, CASE WHEN %3 < 4 THEN 1 ELSE 0 END, c.UoM, %4, 0, 0, "
                           "(1 + %5) / 4.0, 10 + %6, 'Bin ' || %7, 0, %8, 'generator' FROM s JOIN gen_bomcat c ON c.n = s.i % %9 "
                           "LEFT JOIN gen_vendor v ON v.n = %10 %ORDER%")
                           .arg(text(db, "1000 + s.i"), R(20, "s.i", 15), R(21, "s.i", 100), R(22, "s.i", 5000), R(23, "s.i", 400),
                                R(24, "s.i", 200), text(db, R(25, "s.i", 500)), dateAt(db, R(26, "s.i", 3000)))
                           .arg(cats_)
                           .arg(R(27, "s.i", vendors)),
                {{":n", qint64(s.materials)}, {":base", kBase}});
        numbered(db, "gen_mat", "SELECT ROW_NUMBER() OVER (ORDER BY ID) - 1 AS n, ID FROM BOMItem");
        const qint64 mats = count(db, "gen_mat");
        // SKU s.i / bomLinesPerSku gets its lines in OrderBy s.i % bomLinesPerSku. The materials
        // are drawn independently, so a SKU can list one twice. Quantities run from 0.25 to 6.
        run(with + QStringLiteral("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty, OrderBy, IncludeOnTicket) "
                                      "SELECT k.AutoID, m.ID, (1 + %1) / 4.0, s.i % %2, 1 FROM s "
                                      "JOIN gen_sku k ON k.n = s.i / %2 JOIN gen_mat m ON m.n = %3 %ORDER%")
                           .arg(R(28, "s.i", 24))
                           .arg(s.bomLinesPerSku)
                           .arg(R(29, "s.i", mats)),
                {{":n", skus * s.bomLinesPerSku}});
        numbered(db, "gen_style", "SELECT ROW_NUMBER() OVER (ORDER BY ID) - 1 AS n, ID FROM Item");
        // Each style gets engLinesPerStyle engineering lines, with quantities from 0.5 to 4.
        run(with + QStringLiteral("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) "
                                      "SELECT t.ID, m.ID, (1 + %1) / 2.0 FROM s "
                                      "JOIN gen_style t ON t.n = s.i / %2 JOIN gen_mat m ON m.n = %3 %ORDER%")
                           .arg(R(30, "s.i", 8))
                           .arg(s.engLinesPerStyle)
                           .arg(R(31, "s.i", mats)),
                {{":n", count(db, "gen_style") * s.engLinesPerStyle}});
        // One row per material and plant, with LocationID holding the plant ID. The stock follows
        // from the IDs: material 5 at plant 2 has 207 on hand and 67 spoken for.
        db.exec(QStringLiteral("INSERT INTO BOMItemLocation (LocationID, BOMItemID, Quantity, OnOrder, SpokenFor) "
                               "SELECT p.ID, m.ID, (m.ID * 37 + p.ID * 11) % 900, 0, (m.ID * 13 + p.ID) % 120 "
                               "FROM BOMItem m CROSS JOIN Plants p"));
    });
    step("materials and bills");
    g.plants = keys(db, "Plants");
    g.materials = keys(db, "BOMItem");
    g.bomLines = count(db, "BOMItemLink");

    // Purchase orders for the materials, a fifth of them open; schedule rows
    // for the lines of every other open order, some cut.
    db.transact([&] {
        const qint64 vendors = std::max<qint64>(1, count(db, "gen_vendor"));
        // PO dates are spread over 4000 days, and one in five is open. PlantID is computed as 1 +
        // i % plants, not read from Plants.
        run(with + QStringLiteral("INSERT INTO PurchaseOrder (VendorID, PODate, Status, PO, PlantID, ShipToLocationID, EnteredBy, "
                                      "EnteredDate) SELECT v.ID, %1, CASE WHEN %2 < 20 THEN 'Open' ELSE 'Closed' END, 50000 + s.i, "
                                      "1 + s.i % %3, 10, 'generator', %1 FROM s LEFT JOIN gen_vendor v ON v.n = %4 %ORDER%")
                           .arg(dateAt(db, QStringLiteral("(s.i * 4000 / %1)").arg(s.purchaseOrders)), R(32, "s.i", 100))
                           .arg(s.plants)
                           .arg(R(33, "s.i", vendors)),
                {{":n", qint64(s.purchaseOrders)}, {":base", kBase}});
        numbered(db, "gen_po", "SELECT ROW_NUMBER() OVER (ORDER BY ID) - 1 AS n, ID, PO, Status FROM PurchaseOrder");
        const qint64 mats = count(db, "gen_mat");
        // Quantities run from 10 to 209. Closed orders have received everything, open ones 0 to 9.
        run(with + QStringLiteral("INSERT INTO PurchaseOrderItems (POID, PO, Row, ItemID, ItemName, Quantity, Received, PriceEach) "
                                      "SELECT p.ID, p.PO, s.i % %1 + 1, m.ID, b.Name, 10 + %2, "
                                      "CASE WHEN p.Status = 'Open' THEN %3 ELSE 10 + %2 END, b.Cost FROM s "
                                      "JOIN gen_po p ON p.n = s.i / %1 JOIN gen_mat m ON m.n = %4 JOIN BOMItem b ON b.ID = m.ID "
                                      "%ORDER%")
                           .arg(s.linesPerPurchaseOrder)
                           .arg(R(34, "s.i", 200), R(35, "s.i", 10), R(36, "s.i", mats)),
                {{":n", qint64(s.purchaseOrders) * s.linesPerPurchaseOrder}});
        // Rows for even-ID open orders. The schedule is 1 + OrderID % 400, which matches the 400
        // schedules made next. The line is 1 + (OrderID / 400 + Row) % lines, and lines whose
        // OrderItems ID is a multiple of three are fully cut.
        db.exec(QStringLiteral("INSERT INTO ScheduleItems (SchedID, OrderID, OrderRow, LineID, Qty, QtyCut, ItemID, Size1ID, Size2ID, "
                               "ColorID, LineOrder, QtyScanned) "
                               "SELECT 1 + oi.OrderID % 400, oi.OrderID, oi.Row, 1 + (oi.OrderID / 400 + oi.Row) % :lines, oi.Quantity, "
                               "CASE WHEN oi.ID % 3 = 0 THEN oi.Quantity ELSE 0 END, oi.ItemID, oi.Size1ID, oi.Size2ID, oi.ColorID, "
                               "oi.Row, 0 FROM OrderItems oi JOIN Orders o ON o.ID = oi.OrderID "
                               "WHERE o.Status IN ('Open', 'Partially Shipped') AND o.ID % 2 = 0"),
                {{":lines", qint64(std::max(1, s.productionLines))}});
        // The schedules those rows name, one a day over the last 400 days of
        // the orders, and their production lines (the last one a stock line),
        // some slower than 100 %.
        run(with + QStringLiteral("INSERT INTO Schedule (ID, ScheduleDate, Released) SELECT s.i + 1, %1, 1 FROM s %ORDER%")
                       .arg(dateAt(db, QStringLiteral("3600 + s.i"))),
            {{":n", qint64(400)}, {":base", kBase}});
        const int lines = std::max(1, s.productionLines);
        // The IDs are given explicitly, 1 .. lines, so the LineIDs the schedule rows computed name
        // them. Every third line runs at 90 %, and the plants are dealt in turn, or left NULL with
        // none.
        for (int i = 1; i <= lines; ++i)
            db.exec(QStringLiteral("INSERT INTO Lines (ID, Name, PlantID, InActive, ProductionEfficiency) "
                                   "VALUES (:id, :name, :plant, 0, :eff)"),
                    {{":id", i},
                     {":name", i < lines ? QStringLiteral("Sewing %1").arg(i) : QStringLiteral("Stock 1")},
                     {":eff", i % 3 == 0 ? 0.9 : 1.0},
                     {":plant", g.plants.isEmpty() ? QVariant() : QVariant(g.plants.value((i - 1) % g.plants.size()))}});
        // Most open orders are approved.
        db.exec(QStringLiteral("UPDATE Orders SET AppStatus = 'Approved' WHERE Status IN ('Open', 'Partially Shipped') AND ID % 10 <> 0"));
    });

    step("purchase orders, schedule");
    // Runs after the commit because it reads the schedule rows, schedules and lines made above.
    GenerateProductionProgress(db);
    // Fabric rolls of the fabric materials: most in stock, some used up,
    // checked out or deleted.
    db.transact([&] {
        // Materials whose category name contains 'Fabric': body, pillow and trim, three of the
        // sixteen categories.
        numbered(db, "gen_fabric",
                 "SELECT ROW_NUMBER() OVER (ORDER BY b.ID) - 1 AS n, b.ID, b.Name, b.VendorID, b.Cost FROM BOMItem b "
                 "JOIN BOMItemCategory c ON c.ID = b.CategoryID WHERE c.Name LIKE '%Fabric%'");
        const qint64 fabrics = count(db, "gen_fabric");
        // This return leaves only this transaction; the steps after it still run.
        if (fabrics == 0)
            return;
        const QString r = R(40, "s.i", 100);
        // Draws below 15 are used up (0 yards), 85 to 94 checked out, 95 and above deleted. The
        // rest hold 5 to 59 yards at 'Plant 1' onwards.
        run(with + QStringLiteral("INSERT INTO RollSN (VendorID, ItemName, ItemID, ReceivedDate, Yards, Deleted, Received, "
                                      "ReceivedBy, CostPerYard, Location, WarehouseLocation, CheckOut, PrintedDate, PrintedBy) "
                                      "SELECT f.VendorID, f.Name, f.ID, %1, CASE WHEN %2 < 15 THEN 0 ELSE 5 + %3 END, "
                                      "CASE WHEN %2 >= 95 THEN 1 ELSE 0 END, 1, 'generator', f.Cost, %4, 'R' || %5, "
                                      "CASE WHEN %2 >= 85 AND %2 < 95 THEN 1 ELSE 0 END, %1, 'generator' FROM s "
                                      "JOIN gen_fabric f ON f.n = %6 %ORDER%")
                           .arg(timeAt(db, QStringLiteral("(s.i * 4000 / %1) * 86400").arg(s.fabricRolls)), r, R(41, "s.i", 55),
                                QStringLiteral("'Plant ' || %1").arg(text(db, "1 + s.i % " + QString::number(s.plants))),
                                text(db, R(42, "s.i", 300)), R(43, "s.i", fabrics)),
                {{":n", qint64(s.fabricRolls)}, {":base", kBase}});
    });
    GenerateFabricRollActions(db);
    step("fabric rolls");
    g.rolls = count(db, "RollSN");

    // Shipments: one per invoice, over the orders in turn (so the older
    // orders, which come round again, have two), each shipping every line
    // of its order; a few held, some on loads of the load builder, most
    // finished. Then the invoices of the shipments, a quarter on factoring
    // terms, and payments on part of them.
    db.transact([&] {
        // One load per twenty invoices, at least one, with eight in ten complete.
        const qint64 loads = std::max<qint64>(1, s.invoices / 20);
        run(with + QStringLiteral("INSERT INTO Loads (ID, LocationID, Complete, ShipMethod) "
                                      "SELECT s.i + 1, 10, CASE WHEN %1 < 80 THEN 1 ELSE 0 END, 'Truck' FROM s %ORDER%")
                       .arg(R(44, "s.i", 100)),
            {{":n", loads}});
        const QString r = R(45, "s.i", 100);
        const QString days = QStringLiteral("(s.i * 4000 / %1 + 2)").arg(s.invoices);
        // Shipment s.i takes order s.i % orders. Draws below 10 go on load 1 + s.i / 20, 99 is
        // held, and below 97 is finished.
        run(with + QStringLiteral(
                           "INSERT INTO Shipment (OrderID, CustomerID, Customer, LocationID, LoadID, ShipDate, Held, EnteredBy, "
                           "EnteredDate, FinishedBy, FinishedDate, ShipMethod, TrackNumber, TrailerNumber, ShipTo, ShipToAddress1, "
                           "ShipToCity, ShipToState, ShipToZip, Invoiced, InvoiceDate) "
                           "SELECT o.ID, o.CustomerID, o.Customer, o.LocationID, CASE WHEN %1 < 10 THEN 1 + s.i / 20 ELSE NULL END, "
                           "%2, CASE WHEN %1 >= 99 THEN 1 ELSE 0 END, 'generator', %3, "
                           "CASE WHEN %1 < 97 THEN 'generator' ELSE NULL END, CASE WHEN %1 < 97 THEN %4 ELSE NULL END, "
                           "'Truck', 'TRK' || %5, 'T' || %6, o.Customer, '1 Main St', 'Tupelo', 'MS', '38801', 1, %2 "
                           "FROM s JOIN gen_ord o ON o.n = s.i % %7 %ORDER%")
                           .arg(r, dateAt(db, days), timeAt(db, days + " * 86400 + 28800"),
                                timeAt(db, days + " * 86400 + 28800 + 600 + " + R(46, "s.i", 20000)), text(db, "700000 + s.i"),
                                text(db, R(47, "s.i", 900)))
                           .arg(g.orders),
                {{":n", qint64(s.invoices)}, {":base", kBase}});
        numbered(db, "gen_ship", "SELECT ROW_NUMBER() OVER (ORDER BY ID) - 1 AS n, ID, OrderID, CustomerID, Customer, ShipDate FROM Shipment");
        // Shipment s.i / linesPerOrder ships its order's row s.i % linesPerOrder + 1, the full
        // ordered quantity.
        run(with + QStringLiteral("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, ItemID, ItemName, Qty, Size1, Size2, Color, "
                                      "Size1ID, Size2ID, ColorID) "
                                      "SELECT h.ID, h.OrderID, oi.Row, oi.ItemID, oi.ItemName, oi.Quantity, oi.Size1, oi.Size2, oi.Color, "
                                      "oi.Size1ID, oi.Size2ID, oi.ColorID FROM s JOIN gen_ship h ON h.n = s.i / %1 "
                                      "JOIN OrderItems oi ON oi.OrderID = h.OrderID AND oi.Row = s.i % %1 + 1 %ORDER%")
                           .arg(s.linesPerOrder),
                {{":n", qint64(s.invoices) * s.linesPerOrder}});
        // Reuses stream 45 over the same s.i, so an invoice's factoring choice is the draw its
        // shipment used: every shipment on a load is on factoring terms.
        const QString cit = QStringLiteral("%1 < 25").arg(r);
        // Three in ten invoices have no freight, and the rest 25 to 224. Nine in ten factoring
        // invoices are sent, and one in twenty gets EDI code 'P'. The LEFT JOIN leaves the terms
        // NULL for an order without them.
        run(with + QStringLiteral(
                           "INSERT INTO Invoice (Customer, OrderID, ShipmentID, CustomerID, InvoiceDate, DueDate, Subtotal, Freight, "
                           "Miscellaneous, Tax, CCFee, MinOrderFee, Surcharge, MaterialSurcharge, Total, TermsName, TermDueDays, "
                           "TermDiscountDays, TermDiscount, MemoField, CITSent, EDI_Invoice_Code) "
                           "SELECT h.Customer, h.OrderID, h.ID, h.CustomerID, h.ShipDate, h.ShipDate, o.SubTotal, %1, 0, 0, 0, 0, 0, 0, "
                           "o.SubTotal + %1, CASE WHEN %2 THEN 'CIT ' || t.Name ELSE t.Name END, t.DueDays, t.DiscountDays, "
                           "t.Discount, NULL, CASE WHEN %2 AND %3 < 90 THEN 1 ELSE 0 END, CASE WHEN %3 < 5 THEN 'P' ELSE NULL END "
                           "FROM s JOIN gen_ship h ON h.n = s.i JOIN Orders o ON o.ID = h.OrderID "
                           "LEFT JOIN Term t ON t.ID = o.TermsID %ORDER%")
                           .arg(QStringLiteral("(CASE WHEN %1 < 30 THEN 0 ELSE 25 + %2 END)").arg(R(48, "s.i", 100), R(49, "s.i", 200)),
                                cit, R(50, "s.i", 100)),
                {{":n", qint64(s.invoices)}});
        numbered(db, "gen_inv", "SELECT ROW_NUMBER() OVER (ORDER BY ID) - 1 AS n, ID, CustomerID, Total, InvoiceDate FROM Invoice");
        // An invoice is paid when its draw is below paidPercent; eight in ten payments are in
        // full, the rest half.
        run(with + QStringLiteral("INSERT INTO Payments (InvoiceID, CustomerID, EnteredDate, Amount, Adjustment, Method, CheckNum, EnteredBy) "
                                      "SELECT v.ID, v.CustomerID, v.InvoiceDate, CASE WHEN %1 < 80 THEN v.Total ELSE v.Total / 2 END, 0, "
                                      "'Check', %2, 'generator' FROM s JOIN gen_inv v ON v.n = s.i WHERE %3 < %4 %ORDER%")
                           .arg(R(51, "s.i", 100), text(db, "1000 + s.i"), R(52, "s.i", 100))
                           .arg(s.paidPercent),
                {{":n", qint64(s.invoices)}});
    });
    step("shipments, invoices, payments");
    // Bundle tickets need the schedule rows above.
    GenerateBundleTickets(db, s);
    g.shipments = count(db, "Shipment");
    g.shipmentLines = count(db, "ShipmentItems");
    g.invoices = count(db, "Invoice");
    g.payments = count(db, "Payments");
    // End-of-line scans come before the frame reliefs, which read them.
    GenerateEndOfLineScans(db);
    GenerateFrameReliefs(db);

    // Makes the line employees that GeneratePayLines pays, so it must come first.
    GenerateAttendance(db, g);
    step("attendance");
    GenerateAccountingFlags(db);
    step("accounting flags");
    GenerateCountScans(db);
    step("count scans");
    GenerateVendorPrices(db);
    step("vendor prices");
    GeneratePayLines(db, s);
    step("pay lines");
    GenerateCustomerServiceOrders(db);
    step("customer-service orders");
    GenerateRetailerLabels(db);
    step("retailer labels");
    GeneratePurchaseDeliveries(db);
    step("purchase deliveries");

    // PayLines drops its own temporary tables; these are the volume steps' ones.
    for (const char* t : {"gen_sku", "gen_cust", "gen_ord", "gen_bomcat", "gen_vendor", "gen_mat", "gen_style", "gen_po", "gen_fabric",
                          "gen_ship", "gen_inv"})
        db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(t)));
}

Generated ReadGenerated(Db& db)
{
    Generated g;
    g.customers = keys(db, "Customer");
    // Quoted because User is a reserved word; keys appends the WHERE after the name.
    g.reps = keys(db, "\"User\" WHERE SalesRep = 1");
    g.users = keys(db, "\"User\"");
    g.terms = keys(db, "Term");
    g.locations = keys(db, "Location");
    g.vendors = keys(db, "Vendor");
    g.categories = keys(db, "ItemCategory");
    g.bodyFabrics = keys(db, "ItemSize1");
    g.pillowFabrics = keys(db, "ItemSize2");
    g.miscOptions = keys(db, "ItemColor");
    g.styles = keys(db, "Item");
    g.skus = count(db, "ItemDetail");
    g.plants = keys(db, "Plants");
    g.materials = keys(db, "BOMItem");
    g.orders = count(db, "Orders");
    g.orderLines = count(db, "OrderItems");
    g.openLines = openLines(db);
    g.units = count(db, "ItemSN");
    g.unitsInStock = unitsInStock(db);
    g.itemLocations = count(db, "ItemLocation");
    g.bomLines = count(db, "BOMItemLink");
    g.rolls = count(db, "RollSN");
    g.shipments = count(db, "Shipment");
    g.shipmentLines = count(db, "ShipmentItems");
    g.invoices = count(db, "Invoice");
    g.payments = count(db, "Payments");
    return g;
}

// Only the volume sizes shrink, rounded, each at least 1: 0.1 gives 30000 orders and 5000 open
// ones. Exactly 1 returns the sizes unchanged.
Sizes Sizes::scaled(double fraction) const
{
    Sizes s = *this;
    if (fraction == 1.0)
        return s;
    for (int* v : {&s.customers, &s.retainedPrices, &s.orders, &s.openOrders, &s.units, &s.materials,
                   &s.purchaseOrders, &s.fabricRolls, &s.invoices, &s.ticketBatches})
        *v = std::max(1, int(std::lround(*v * fraction)));
    return s;
}

// Surrounding blanks are ignored: '10%' gives 0.1.
double BenchScale()
{
    QString text = qEnvironmentVariable("OE_BENCH_SCALE").trimmed();
    if (text.isEmpty())
        return 1.0;
    const bool percent = text.endsWith(u'%');
    if (percent)
        text.chop(1);
    bool ok = false;
    double v = text.toDouble(&ok);
    if (ok && percent)
        v /= 100;
    // The negated test also refuses NaN. '0', '1.5' or text end the program with exit code 2.
    if (!ok || !(v > 0 && v <= 1)) {
        // %% prints a single percent sign.
        std::fprintf(stderr, "OE_BENCH_SCALE=%s: give a fraction above 0 and at most 1 (0.1) or a percentage (10%%)\n",
                     qPrintable(qEnvironmentVariable("OE_BENCH_SCALE")));
        std::exit(2);
    }
    return v;
}

QString FillKey(const Sizes& s, quint32 seed)
{
    // Starts from the built-in catalogue's hash, so a schema change gives a new key and the fill
    // is redone.
    QByteArray text = schema::Catalogue::builtIn().hash().toLatin1();
    // Every size, in a fixed order; a new size must be added here, or fills that differ only in it
    // would share a key.
    for (int v : {s.customers, s.reps, s.users, s.terms, s.salesTypes, s.locations, s.vendors, s.categories, s.bodyFabrics,
                  s.pillowFabrics, s.miscOptions, s.styles, s.skusPerStyle, s.retainedPrices, s.orders, s.linesPerOrder,
                  s.openOrders, s.units, s.plants, s.materials, s.bomLinesPerSku, s.engLinesPerStyle, s.purchaseOrders,
                  s.linesPerPurchaseOrder, s.fabricRolls, s.invoices, s.paidPercent, s.productionLines, s.ticketBatches})
        text += ',' + QByteArray::number(v);
    text += ',' + QByteArray::number(seed);
    // The generator's own version: raise it when a step changes its rows.
    text += ",v7";
    // The first 12 hex digits of the SHA-256 of the text.
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex().left(12));
}

QString BenchConnection(Engine e)
{
    if (e == Engine::PostgreSQL)
        return qEnvironmentVariable("OE_BENCH_PG");
    const QString cs = qEnvironmentVariable("OE_BENCH_DB");
    return cs.isEmpty() ? QStringLiteral("sqlite:/tmp/oe-bench.db") : cs;
}

Db& FilledDatabase(Engine e)
{
    // One connection per engine for the life of the process, made on first use.
    static std::map<Engine, std::unique_ptr<Db>> open;
    std::unique_ptr<Db>& d = open[e];
    if (!d)
        d = OpenFilled(BenchConnection(e));
    return *d;
}

QString FilledConnection(QString cs, const Sizes& asked, quint32 seed)
{
    if (cs.isEmpty())
        cs = BenchConnection(Engine::SQLite);
    if (!cs.startsWith(QLatin1String("sqlite:")))
        return cs;
    // Scales the sizes as OpenFilled does, so both compute the same key and file name.
    const QString key = FillKey(asked.scaled(BenchScale()), seed);
    QString path = cs.mid(7);
    const int dot = path.lastIndexOf('.');
    // The key goes before the extension only when the last dot lies after the last slash:
    // sqlite:/tmp/oe-bench.db becomes /tmp/oe-bench-KEY.db. A path without an extension gets -KEY
    // appended.
    path = dot > path.lastIndexOf('/') ? path.left(dot) + '-' + key + path.mid(dot) : path + '-' + key;
    return QStringLiteral("sqlite:") + path;
}

std::unique_ptr<Db> OpenFilled(QString cs, const Sizes& asked, quint32 seed, Generated* generated)
{
    const Sizes sizes = asked.scaled(BenchScale());
    const QString key = FillKey(sizes, seed);
    cs = FilledConnection(cs, asked, seed);
    const bool sqlite = cs.startsWith(QLatin1String("sqlite:"));
    // A database the schema cannot be prepared on counts as unfilled. Exactly one BenchFill row
    // with this key is needed.
    auto filled = [&](Db& db) {
        try {
            schema::PrepareDatabase(db);
        } catch (const schema::SchemaError&) {
            return false;
        }
        return db.tableExists(QStringLiteral("BenchFill"))
            && db.scalar(QStringLiteral("SELECT COUNT(*) FROM BenchFill WHERE FillKey = :k"), {{":k", key}}).toInt() == 1;
    };
    std::unique_ptr<Db> db = Db::create(cs);
    if (!filled(*db)) {
        if (sqlite) {
            // The connection is closed first, so the database file and its WAL and SHM files can
            // be removed.
            db.reset();
            const QString path = cs.mid(7);
            for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(path + suffix);
            db = Db::create(cs);
        } else {
            // Everything in public goes, which is why the connection string must name a database
            // kept for the benchmarks.
            db->exec(QStringLiteral("DROP SCHEMA public CASCADE"));
            db->exec(QStringLiteral("CREATE SCHEMA public"));
            // The connection knows the types of the schema just dropped.
            db.reset();
            db = Db::create(cs);
        }
        schema::PrepareDatabase(*db);
        const auto start = std::chrono::steady_clock::now();
        Generate(*db, sizes, seed);
        // BenchFill is written only after Generate returns, so an interrupted fill leaves no key
        // and is redone on the next run.
        db->exec(QStringLiteral("CREATE TABLE BenchFill (FillKey TEXT)"));
        db->exec(QStringLiteral("INSERT INTO BenchFill (FillKey) VALUES (:k)"), {{":k", key}});
        std::fprintf(stderr, "generated %s in %.1f s\n", qPrintable(key),
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // Read back from the database, so the counts are the same whether it was just filled or
    // reused.
    if (generated)
        *generated = ReadGenerated(*db);
    return db;
}

} // namespace oe::bench

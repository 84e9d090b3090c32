/*
 * Fills the master tables of a benchmark database with seeded random data, then hands the
 * collected keys to the commission-rule and volume generators. BatchInsert gathers flat row values
 * and writes them as multi-row parameterised INSERTs, and fill wraps one table's rows in a
 * transaction. Rng draws everything from one QRandomGenerator, so a given seed repeats its data
 * only while the order of draws stays the same. After each table, keysOf reads its IDs back in
 * ascending order into Generated, and later tables pick foreign keys from those lists, so the
 * order of the fill calls follows the references.
 */
#include "generator/Generator.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <chrono>
#include <cstdio>

namespace oe::bench {

BatchInsert::BatchInsert(Db& db, QString table, QStringList columns, int rowsPerBatch)
    : db_(db), table_(std::move(table)), columns_(std::move(columns)), batch_(rowsPerBatch)
{
}

// Flushes the rows still pending, but only when no exception is unwinding, so a failing fill does
// not write a partial tail; noexcept(false) lets an error from that flush leave the destructor.
BatchInsert::~BatchInsert() noexcept(false)
{
    if (!std::uncaught_exceptions())
        flush();
}

// Placeholders are numbered straight across all rows, so they line up with the flat pending_ list:
// 3 columns and 2 rows give "(:p0,:p1,:p2),(:p3,:p4,:p5)".
QString BatchInsert::sql(int rows) const
{
    QStringList tuples;
    int n = 0;
    for (int r = 0; r < rows; ++r) {
        QStringList ps;
        for (int c = 0; c < columns_.size(); ++c)
            ps << QStringLiteral(":p%1").arg(n++);
        tuples << QLatin1Char('(') + ps.join(',') + QLatin1Char(')');
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(table_, columns_.join(','), tuples.join(','));
}

// Each row must hold exactly one value per column, or every later value binds to the wrong column;
// a flush happens once batch_ full rows are waiting, e.g. 100 rows of 5 columns flush at 500
// values.
void BatchInsert::add(const QVariantList& row)
{
    pending_ += row;
    if (pending_.size() >= batch_ * columns_.size())
        flush();
}

// Binds value i to :p<i> to match sql(); pending_ is cleared only after exec returns, and an empty
// list writes nothing.
void BatchInsert::flush()
{
    if (pending_.isEmpty())
        return;
    const int rows = int(pending_.size() / columns_.size());
    Query q = db_.prepare(sql(rows));
    for (int i = 0; i < pending_.size(); ++i)
        q.bind(QStringLiteral(":p%1").arg(i), pending_[i]);
    q.exec();
    pending_.clear();
}

namespace {

// Word pools that Rng::pick combines into names, addresses and descriptions.
const char* const kFirst[] = {"Mason", "Harper", "Reed", "Alder", "Brook", "Carver", "Dale", "Ellis", "Fenwick",
                              "Garland", "Hollis", "Irving", "Jasper", "Kendall", "Linden", "Marlow", "Norris",
                              "Orchard", "Prescott", "Quinlan", "Rowan", "Sutton", "Thayer", "Upton", "Vail",
                              "Whitley", "Yardley", "Ashby", "Bramble", "Colby"};
const char* const kTrade[] = {"Furniture", "Home", "Interiors", "Home Furnishings", "Living", "Design", "Sofa Gallery",
                              "Furniture Co.", "Outlet", "Decor", "Furniture Mart", "House & Home"};
const char* const kStreets[] = {"Main St", "Oak Ave", "Maple Dr", "Cedar Ln", "Market St", "Industrial Pkwy",
                                "Commerce Blvd", "Elm St", "Highway 45", "River Rd", "Park Ave", "Mill Rd"};
// Location cycles through these 15 cities by index, and the State table takes its codes from them.
const struct {
    const char* city;
    const char* state;
    const char* zip;
} kCities[] = {{"Tupelo", "MS", "38801"}, {"Memphis", "TN", "38103"}, {"Dallas", "TX", "75201"},
               {"Atlanta", "GA", "30303"}, {"Omaha", "NE", "68102"},   {"Columbus", "OH", "43215"},
               {"Denver", "CO", "80202"},  {"Charlotte", "NC", "28202"}, {"Phoenix", "AZ", "85004"},
               {"Nashville", "TN", "37203"}, {"Tulsa", "OK", "74103"}, {"Raleigh", "NC", "27601"},
               {"Louisville", "KY", "40202"}, {"Birmingham", "AL", "35203"}, {"Wichita", "KS", "67202"}};
const char* const kColours[] = {"Charcoal", "Linen", "Ivory", "Slate", "Navy", "Sage", "Mocha", "Pewter", "Espresso",
                                "Sand", "Graphite", "Cobalt", "Rust", "Oatmeal", "Fog", "Burgundy", "Teal", "Stone"};
const char* const kCloth[] = {"Velvet", "Chenille", "Microfiber", "Tweed", "Leather", "Faux Leather", "Linen Blend",
                              "Boucle", "Corduroy", "Denim", "Suede", "Herringbone"};
const char* const kPieces[] = {"Sofa", "Loveseat", "Chair", "Ottoman", "Sectional", "Sleeper", "Recliner",
                               "Chaise", "Glider", "Settee", "Club Chair", "Cuddler"};

// below(n) returns 0 to n-1, so callers that pass a list's size need that list non-empty;
// chance(p) is true for about p in 100 draws.
class Rng {
public:
    explicit Rng(quint32 seed) : r_(seed) {}
    int below(int n) { return int(r_.bounded(quint32(n))); }
    bool chance(int percent) { return below(100) < percent; }
    // Rounds to cents: money(1, 6) with a draw of 0.5 gives 3.5.
    double money(double lo, double hi) { return std::round((lo + r_.generateDouble() * (hi - lo)) * 100) / 100; }
    template <class T, size_t N> const T& pick(const T (&a)[N]) { return a[below(int(N))]; }
    // Built as text, so leading zeros are kept.
    QString digits(int n)
    {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar('0' + below(10));
        return s;
    }
    // Area code and exchange each run 200 to 899, then four digits.
    QString phone() { return QStringLiteral("(%1) %2-%3").arg(200 + below(700)).arg(200 + below(700)).arg(digits(4)); }

private:
    QRandomGenerator r_;
};

// The table text is spliced in unquoted, which lets callers append a WHERE clause, as the
// sales-rep lookup does.
QList<qint64> keysOf(Db& db, const QString& table, const QString& key = QStringLiteral("ID"))
{
    QList<qint64> out;
    for (const Row& r : db.all(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(key, table)))
        out << r.value(0).toLongLong();
    return out;
}

// A table filled in one transaction.
template <class Fill> void fill(Db& db, const QString& table, const QStringList& columns, Fill f)
{
    // The explicit flush writes the last rows before the transaction ends; the destructor then
    // finds nothing pending.
    db.transact([&] {
        BatchInsert b(db, table, columns);
        f(b);
        b.flush();
    });
}

} // namespace

Generated Generate(Db& db, const Sizes& s, quint32 seed)
{
    const auto start = std::chrono::steady_clock::now();
    Rng rng(seed);
    Generated g;
    // Every generated date is an offset from this; when(span) picks a day below span and a time
    // within the first ten hours, so from 8:00 to before 18:00.
    const QDateTime base(QDate(2015, 1, 5), QTime(8, 0));
    auto when = [&](int spanDays) { return base.addSecs(qint64(rng.below(spanDays)) * 86400 + rng.below(36000)); };

    // The state list the screens offer: every state the addresses use.
    fill(db, "State", {"State"}, [&](BatchInsert& b) {
        // Distinct state codes of kCities, sorted.
        QStringList states;
        for (const auto& c : kCities)
            if (!states.contains(QString::fromLatin1(c.state)))
                states << QString::fromLatin1(c.state);
        states.sort();
        for (const QString& st : states)
            b.add({st});
    });

    fill(db, "Term", {"Name", "Description", "DueDays", "DiscountDays", "Discount"}, [&](BatchInsert& b) {
        for (int i = 0; i < s.terms; ++i) {
            // Due days cycle 10, 25, 40, 55, 70, 85; from index 6 on, terms add 10 discount days
            // at 2%, e.g. i = 7 gives "Net 25 2%".
            const int due = 10 + 15 * (i % 6);
            b.add({QStringLiteral("Net %1%2").arg(due).arg(i >= 6 ? QStringLiteral(" 2%") : QString()),
                   QStringLiteral("Payment due in %1 days").arg(due), due, i >= 6 ? 10 : 0, i >= 6 ? 2.0 : 0.0});
        }
    });
    g.terms = keysOf(db, "Term");

    fill(db, "SalesType", {"Name", "Description"}, [&](BatchInsert& b) {
        const char* types[] = {"Retail", "Wholesale", "Distributor", "Contract", "Export", "Showroom", "Internet", "Sample"};
        // Names cycle through the eight types and gain their index from the ninth on, e.g. i = 9
        // gives "Wholesale9".
        for (int i = 0; i < s.salesTypes; ++i)
            b.add({QString::fromLatin1(types[i % 8]) + (i >= 8 ? QString::number(i) : QString()), QStringLiteral("Sales to %1 accounts").arg(types[i % 8])});
    });

    fill(db, "Location", {"Name", "Address1", "City", "State", "Zip"}, [&](BatchInsert& b) {
        for (int i = 0; i < s.locations; ++i) {
            const auto& c = kCities[i % 15];
            b.add({QStringLiteral("%1 Warehouse %2").arg(c.city).arg(i + 1), QStringLiteral("%1 %2").arg(100 + i * 37).arg(rng.pick(kStreets)),
                   c.city, c.state, c.zip});
        }
    });
    g.locations = keysOf(db, "Location");

    const QStringList userCols = {"Name", "Address1", "City", "State", "Zip", "Phone", "Email", "SalesRep", "Inactive",
                                  "Type", "Username", "EnteredDate", "EnteredBy", "SalesOrderPrintQty", "InvoicePrintQty"};
    fill(db, "\"User\"", userCols, [&](BatchInsert& b) {
        // The first s.reps rows are sales reps; indexes 0, 25, 50 and so on are Admin.
        for (int i = 0; i < s.reps + s.users; ++i) {
            const bool rep = i < s.reps;
            const auto& c = rng.pick(kCities);
            const QString name = QStringLiteral("%1 %2").arg(rng.pick(kFirst), rng.pick(kFirst));
            // No password: generated users cannot sign in.
            b.add({name, QStringLiteral("%1 %2").arg(rng.below(9000) + 100).arg(rng.pick(kStreets)), c.city, c.state, c.zip,
                   rng.phone(), QStringLiteral("user%1@example.com").arg(i + 1), rep ? 1 : 0, rng.chance(10) ? 1 : 0,
                   i % 25 == 0 ? QStringLiteral("Admin") : QStringLiteral("User"), QStringLiteral("user%1").arg(i + 1), when(3000),
                   QStringLiteral("generator"), 1, 2});
        }
    });
    g.reps = keysOf(db, "\"User\" WHERE SalesRep = 1");
    g.users = keysOf(db, "\"User\"");

    // Runs only when Permission already has rows. Each user gets n of them, starting at a random
    // index and stepping 7 around the list: with 20 permissions, start 15 and n 3 pick indexes 15,
    // 2 and 9.
    const QList<qint64> permissions = keysOf(db, "Permission");
    if (!permissions.isEmpty())
        fill(db, "UserPermission", {"UserID", "PermissionID"}, [&](BatchInsert& b) {
            for (qint64 u : g.users) {
                // n can be 0, so some users get no permissions.
                const int n = rng.below(std::min<int>(12, int(permissions.size())));
                const int start = rng.below(int(permissions.size()));
                for (int k = 0; k < n; ++k)
                    b.add({u, permissions[(start + k * 7) % permissions.size()]});
            }
        });

    fill(db, "Vendor", {"Name", "Address1", "City", "State", "Zip", "Country", "Phone1", "Fax", "Email", "Website", "Contact",
                        "TermsID", "Inactive", "ZORLID", "EnteredDate", "EnteredBy"},
         [&](BatchInsert& b) {
             // About 12 in 100 vendors are inactive and 30 in 100 get a ZORLID of "Z" and five
             // digits; the rest get NULL.
             for (int i = 0; i < s.vendors; ++i) {
                 const auto& c = rng.pick(kCities);
                 b.add({QStringLiteral("%1 %2 Supply %3").arg(rng.pick(kFirst), rng.pick(kCloth)).arg(i + 1),
                        QStringLiteral("%1 %2").arg(rng.below(9000) + 100).arg(rng.pick(kStreets)), c.city, c.state, c.zip,
                        QStringLiteral("USA"), rng.phone(), rng.phone(), QStringLiteral("sales%1@vendor.example").arg(i + 1),
                        QStringLiteral("www.vendor%1.example").arg(i + 1), QString::fromLatin1(rng.pick(kFirst)),
                        g.terms[rng.below(int(g.terms.size()))], rng.chance(12) ? 1 : 0,
                        rng.chance(30) ? QVariant(QStringLiteral("Z%1").arg(rng.digits(5))) : QVariant(), when(3000),
                        QStringLiteral("generator")});
             }
         });
    g.vendors = keysOf(db, "Vendor");

    fill(db, "ItemCategory", {"Name", "Description", "Weight", "ShipperRate", "CheckerRate", "LoadUnits"}, [&](BatchInsert& b) {
        for (int i = 0; i < s.categories; ++i)
            b.add({QStringLiteral("%1 %2").arg(rng.pick(kPieces)).arg(i + 1), QStringLiteral("Upholstered %1").arg(rng.pick(kPieces)),
                   40 + rng.below(200), rng.money(1, 6), rng.money(0.5, 3), 1 + rng.below(4)});
    });
    g.categories = keysOf(db, "ItemCategory");

    // Fills one option table with n rows, named from colour and cloth when fabric is true, then
    // maps each new row to a run of consecutive categories.
    auto variants = [&](const QString& table, const QString& map, const QString& key, int n, bool fabric) {
        fill(db, table, {"Name", "Description", "InActive"}, [&](BatchInsert& b) {
            for (int i = 0; i < n; ++i)
                b.add({fabric ? QStringLiteral("%1 %2 %3").arg(rng.pick(kColours), rng.pick(kCloth)).arg(i + 1)
                              : QStringLiteral("Option %1 %2").arg(rng.pick(kColours)).arg(i + 1),
                       QString(), rng.chance(8) ? 1 : 0});
        });
        const QList<qint64> ids = keysOf(db, table);
        fill(db, map, {key, "CategoryID"}, [&](BatchInsert& b) {
            for (qint64 id : ids) {
                const int n = rng.below(4);  // none to three categories
                const int start = rng.below(int(g.categories.size()));
                // The run wraps: with 10 categories, start 9 and n 3 map categories 9, 0 and 1.
                for (int k = 0; k < n; ++k)
                    b.add({id, g.categories[(start + k) % g.categories.size()]});
            }
        });
        return ids;
    };
    g.bodyFabrics = variants("ItemSize1", "ItemSize1CategoryMap", "ItemSize1ID", s.bodyFabrics, true);
    g.pillowFabrics = variants("ItemSize2", "ItemSize2CategoryMap", "ItemSize2ID", s.pillowFabrics, true);
    g.miscOptions = variants("ItemColor", "ItemColorCategoryMap", "ItemColorID", s.miscOptions, false);

    // Prices scale one drawn cost: cost 500 gives 485 previous cost, 800 wholesale, 725
    // distributor and 1200 retail.
    fill(db, "Item", {"Name", "CategoryID", "Description", "Seats", "InActive", "EnteredBy", "EnteredDate", "LandedCost",
                      "LandedCostPrev", "WholesalePrice", "DistributorPrice", "RetailPrice", "Height", "Width", "Depth", "Cubes",
                      "Weight", "ReorderPoint", "NonInventory"},
         [&](BatchInsert& b) {
             for (int i = 0; i < s.styles; ++i) {
                 const double cost = rng.money(120, 900);
                 b.add({QStringLiteral("%1 %2-%3").arg(rng.pick(kFirst), rng.pick(kPieces)).arg(1000 + i),
                        g.categories[rng.below(int(g.categories.size()))], QStringLiteral("%1 in %2").arg(rng.pick(kPieces), rng.pick(kCloth)),
                        1 + rng.below(4), rng.chance(10) ? 1 : 0, QStringLiteral("generator"), when(3000).date(), cost, cost * 0.97,
                        cost * 1.6, cost * 1.45, cost * 2.4, 30 + rng.below(12), 30 + rng.below(90), 32 + rng.below(10),
                        rng.money(10, 90), 40 + rng.below(200), QString::number(rng.below(5)), 0});
             }
         });
    g.styles = keysOf(db, "Item");

    fill(db, "ItemDetail", {"ItemID", "Size1ID", "Size2ID", "ColorID", "LandedCost", "LandedCostPrev", "DistributorPrice",
                            "WholesalePrice", "RetailPrice", "Weight", "Cubes", "Height", "Width", "Depth", "ReorderPoint", "InActive",
                            "UPC"},
         [&](BatchInsert& b) {
             // Each style gets skusPerStyle SKUs on consecutive body fabrics from a random start,
             // sharing one pillow fabric and one misc option, so its SKU keys differ while
             // skusPerStyle does not exceed the body fabric count.
             for (qint64 style : g.styles) {
                 const int start = rng.below(int(g.bodyFabrics.size()));
                 const qint64 pillow = g.pillowFabrics[rng.below(int(g.pillowFabrics.size()))];
                 const qint64 misc = g.miscOptions[rng.below(int(g.miscOptions.size()))];
                 for (int k = 0; k < s.skusPerStyle; ++k) {
                     const double cost = rng.money(120, 900);
                     b.add({style, g.bodyFabrics[(start + k) % g.bodyFabrics.size()], pillow, misc, cost, cost * 0.97, cost * 1.45,
                            cost * 1.6, cost * 2.4, 40 + rng.below(200), rng.money(10, 90), 30 + rng.below(12), 30 + rng.below(90),
                            32 + rng.below(10), QString::number(rng.below(5)), rng.chance(7) ? 1 : 0,
                            QStringLiteral("0%1").arg(rng.digits(11))});
                     // Counted as rows are added rather than read back.
                     ++g.skus;
                 }
             }
         });

    // The values in each b.add below must follow this column order one for one.
    const QStringList customerCols = {
        "Name", "Inactive", "EnteredBy", "EnteredDate", "Address1", "Address2", "City", "State", "Zip", "Contact", "Phone1",
        "Phone2", "Cell", "Fax", "Email", "ShipTo", "ShipAddress1", "ShipCity", "ShipState", "ShipZip", "ShipContact",
        "ShipPhone1", "APContact", "APEmail", "APPhone", "TermsID", "SalesRepID", "LocationID", "Type", "Taxable",
        "DateOfFirstSale", "PickupDelivery", "RetainItemPrice", "DiscountPercent", "ShippingPercent", "SurchargePercent",
        "MaterialSurchargePercent", "ShipMethod", "FreightBilling", "ShipZone", "ShipHold", "ProductionHold", "CreditHold",
        "CustomerGroupField", "FurnitureFirst", "AMI", "TRIB", "FMG", "InvoiceEmail", "SalesAckEmail", "Notes", "CCNotes",
        "ZORLID"};
    fill(db, "Customer", customerCols, [&](BatchInsert& b) {
        const char* groups[] = {"Heartland Buying Group", "Coastal Retail Alliance", "Prairie Furniture Group", "Summit Dealers"};
        const char* ship[] = {"Our Truck", "Common Carrier", "Customer Pickup", "LTL"};
        for (int i = 0; i < s.customers; ++i) {
            const auto& c = rng.pick(kCities);
            const QString name = QStringLiteral("%1 %2 #%3").arg(rng.pick(kFirst), rng.pick(kTrade)).arg(i + 1);
            const QString street = QStringLiteral("%1 %2").arg(rng.below(9000) + 100).arg(rng.pick(kStreets));
            const QString contact = QStringLiteral("%1 %2").arg(rng.pick(kFirst), rng.pick(kFirst));
            const bool grouped = rng.chance(15);
            // SalesRepID is NULL for about 3 in 100 customers; the ship-to name, address and
            // contact repeat the billing ones.
            b.add({name, rng.chance(8) ? 1 : 0, QStringLiteral("generator"), when(4000), street,
                   rng.chance(20) ? QVariant(QStringLiteral("Suite %1").arg(rng.below(500))) : QVariant(), c.city, c.state, c.zip,
                   contact, rng.phone(), rng.chance(40) ? QVariant(rng.phone()) : QVariant(), rng.phone(), rng.phone(),
                   QStringLiteral("buyer%1@store.example").arg(i + 1), name, street, c.city, c.state, c.zip, contact, rng.phone(),
                   contact, QStringLiteral("ap%1@store.example").arg(i + 1), rng.phone(), g.terms[rng.below(int(g.terms.size()))],
                   rng.chance(97) ? QVariant(g.reps[rng.below(int(g.reps.size()))]) : QVariant(),
                   g.locations[rng.below(int(g.locations.size()))], QStringLiteral("Retail"), rng.chance(30) ? 1 : 0,
                   when(4000).date(), rng.chance(10) ? QStringLiteral("Pickup") : QStringLiteral("Delivery"), rng.chance(20) ? 1 : 0,
                   double(rng.below(10)), double(rng.below(6)), double(rng.below(4)), double(rng.below(3)), QString::fromLatin1(rng.pick(ship)),
                   QStringLiteral("Prepaid"), QStringLiteral("Zone %1").arg(1 + rng.below(8)), rng.chance(3) ? 1 : 0, rng.chance(2) ? 1 : 0,
                   rng.chance(3) ? 1 : 0, grouped ? QVariant(QString::fromLatin1(rng.pick(groups))) : QVariant(), rng.chance(10) ? 1 : 0,
                   rng.chance(5) ? 1 : 0, rng.chance(5) ? 1 : 0, rng.chance(4) ? 1 : 0,
                   QStringLiteral("invoices%1@store.example").arg(i + 1), QStringLiteral("orders%1@store.example").arg(i + 1),
                   rng.chance(25) ? QVariant(QStringLiteral("Deliver to the back dock before noon.")) : QVariant(),
                   rng.chance(10) ? QVariant(QStringLiteral("Card on file; call before charging.")) : QVariant(),
                   rng.chance(20) ? QVariant(QStringLiteral("Z%1").arg(rng.digits(6))) : QVariant()});
        }
    });
    g.customers = keysOf(db, "Customer");

    fill(db, "CustomerPriceHistory", {"CustomerID", "ItemID", "Size1ID", "Size2ID", "ColorID", "RetailPrice", "WholesalePrice",
                                      "EditedDate", "EditedBy"},
         [&](BatchInsert& b) {
             // Distinct keys: consecutive customers, each with a few styles.
             int made = 0;
             // Takes every third customer from the first and gives it up to five rows until
             // retainedPrices is reached, stopping early if customers run out; customer index 3
             // uses style indexes 3, 16, 29, 42 and 55, wrapped by the style count.
             for (int i = 0; made < s.retainedPrices && i < g.customers.size(); i += 3) {
                 for (int k = 0; k < 5 && made < s.retainedPrices; ++k, ++made)
                     b.add({g.customers[i], g.styles[(i + k * 13) % g.styles.size()], g.bodyFabrics[(i + k) % g.bodyFabrics.size()],
                            g.pillowFabrics[k % g.pillowFabrics.size()], g.miscOptions[k % g.miscOptions.size()], rng.money(300, 2500),
                            rng.money(200, 1500), when(3000), QStringLiteral("generator")});
             }
         });
    std::fprintf(stderr, "master tables: %.1f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    // Both take the keys collected here, and the volume generator takes the same seed.
    GenerateCommissionRules(db, g);
    GenerateVolume(db, s, seed, g);
    // Refreshes PostgreSQL's planner statistics after the bulk load.
    if (db.engine() == Engine::PostgreSQL)
        db.exec(QStringLiteral("ANALYZE"));
    return g;
}

} // namespace oe::bench

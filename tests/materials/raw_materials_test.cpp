/*
 * Tests the raw-material and category services directly against a test database, without any form.
 * RawMaterialsTest seeds one Fabric category with unit "YD" and three vendors, Acme and Zeta with
 * surcharges and Best without. Its record and price helpers build the least input that passes the
 * required checks, and save wraps SaveBOMItem, expecting Saved and returning the new ID. The tests
 * cover the bill link tables' shape in the built-in catalogue, VendorTotalCost's rounding, how
 * price rows are rewritten on save, a failed save leaving stored data, required fields and deleted
 * records, defaults on insert and load, price order, the delete guards, and category save and
 * load.
 */
#include "materials/BOMCategories.h"
#include "materials/RawMaterials.h"
#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "schema/Catalogue.h"
#include "MaterialsFixture.h"
#include "support/TestDb.h"

#include <cmath>

using namespace oe;
using namespace oe::test;
using namespace oe::schema;

namespace {

class RawMaterialsTest : public DbTest {
protected:
    qint64 fabric = 0, acme = 0, best = 0, zeta = 0;
    void SetUp() override
    {
        DbTest::SetUp();
        fabric = addCategory(db(), "Fabric", "YD");
        acme = addVendor(db(), "Acme", 0.06);
        best = addVendor(db(), "Best");
        zeta = addVendor(db(), "Zeta", 0.05);
    }
    BOMItemRecord record(const QString& name = "Velvet Blue")
    {
        BOMItemRecord r;
        r.Name = name;
        // A category is set so the record passes the required-field check; tests clear it or the
        // name to get a refusal.
        r.CategoryID = fabric;
        return r;
    }
    VendorPrice price(qint64 vendor, const QString& pn, double cost)
    {
        VendorPrice p;
        p.VendorID = vendor;
        p.PartNumber = pn;
        p.Cost = cost;
        return p;
    }
    qint64 save(const BOMItemRecord& r, const std::vector<VendorPrice>& prices)
    {
        qint64 id = 0;
        // The new ID comes back through the pointer; a failed save is only an EXPECT, so the test
        // goes on with ID 0.
        EXPECT_EQ(SaveBOMItem(db(), r, prices, &id), BOMItemSaveResult::Saved);
        return id;
    }
    qint64 count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toLongLong(); }
};

TEST(BillTables, DetailAndEngineeringLinesKeepTheirColumnsAndQuantitiesAsTyped)
{
    // Reads the schema description, not a live database, so the column order and types are checked
    // as declared.
    const Catalogue& cat = Catalogue::builtIn();
    const struct {
        const char* table;
        QStringList columns;
    } cases[] = {
        {"BOMItemLink", {"ID", "ItemDetailAutoID", "BOMItemID", "Qty", "Notes", "OrderBy", "IncludeOnTicket"}},
        {"BOMItemLinkEng", {"ID", "ItemID", "BOMItemID", "Qty", "Notes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const Table* t = cat.table(c.table);
        ASSERT_NE(t, nullptr);
        QStringList names;
        for (const Column& col : t->columns)
            names << col.name;
        EXPECT_EQ(names, c.columns);
        // The same raw material may stand twice on one bill.
        for (const Index& ix : t->indexes)
            EXPECT_FALSE(ix.unique);
        // A quantity is kept as typed, not rounded to a fixed scale.
        EXPECT_EQ(t->column("Qty")->type, Type::Real);
    }
}

class BillTablesTest : public DbTest {};

TEST_F(BillTablesTest, QuantitiesComeBackAsTypedOnEitherEngine)
{
    // Six-place quantities are written and read back unrounded, matching the Real column type
    // checked above.
    db().exec("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty) VALUES (1, 1, :q)", {{":q", 0.123456}});
    db().exec("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) VALUES (1, 1, :q)", {{":q", 2.000075}});
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Qty FROM BOMItemLink").toDouble(), 0.123456);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Qty FROM BOMItemLinkEng").toDouble(), 2.000075);
}

TEST(VendorTotalCost, LandedCostPlusSurchargeToFourDecimals)
{
    const struct {
        // Total is landed × (1 + surcharge) rounded to four places: 12.5 × 1.035 = 12.9375, 10 ×
        // 1.06 = 10.6 and 3.3333 × 1.05 = 3.499965, which becomes 3.5. A zero landed cost stays 0
        // whatever the surcharge.
        double landed, surcharge, total;
    } cases[] = {
        {12.5, 0.035, 12.9375},
        {10, 0.06, 10.6},
        {3.3333, 0.05, 3.5},  // 3.499965
        {7, 0, 7},
        {0, 0.5, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(VendorTotalCost(c.landed, c.surcharge), c.total) << c.landed << " " << c.surcharge;
}

TEST_F(RawMaterialsTest, VendorPricesAreWrittenAsTheGridHoldsThem)
{
    const QDate expiry(2027, 3, 31);
    // The change stamp has seconds, so the whole date-time is checked on read-back.
    const QDateTime stamped(QDate(2026, 12, 1), QTime(9, 30, 15));
    // Each case: the grid's rows, then what the table holds afterwards.
    struct Case {
        const char* name;
        std::vector<VendorPrice> rows;
    };
    VendorPrice noExpiry = price(acme, "A-1", 2.5);
    VendorPrice expiring = price(best, "B-7", 2.25);
    expiring.PriceExpire = expiry;
    expiring.ChangeDate = stamped;
    expiring.ChangeBy = "sam";
    expiring.Hidden = true;
    VendorPrice preferredA = price(acme, "A-1", 2.5);
    preferredA.Preferred = true;
    VendorPrice preferredB = price(best, "B-7", 2.25);
    preferredB.Preferred = true;
    VendorPrice surcharged = price(zeta, "Z-9", 3);
    surcharged.LandedCost = 3.3333;
    surcharged.Surcharge = 0.05;
    surcharged.TotalCost = VendorTotalCost(3.3333, 0.05);
    // The apostrophe in the part number and the zero cost must come back unchanged; Preferred
    // stays unset.
    VendorPrice nullPreferred = price(zeta, "Z'9", 0);  // apostrophe and a zero cost
    const Case cases[] = {
        {"no expiry", {noExpiry}},
        {"expiry with its stamp, hidden", {expiring}},
        {"two preferred", {preferredA, preferredB}},
        {"surcharge", {surcharged}},
        {"preferred never set", {nullPreferred}},
        {"mixed", {noExpiry, expiring, surcharged}},
    };
    // The raw material starts with one "OLD" price row, and every case saves its own rows under
    // the same ID.
    const qint64 id = save(record(), {price(acme, "OLD", 1)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BOMItemRecord r = record();
        r.ID = id;
        ASSERT_EQ(SaveBOMItem(db(), r, c.rows), BOMItemSaveResult::Saved);
        const auto rows = db().all("SELECT VendorID, VendorPartNumber, Cost, Preferred, LandedCost, SurchargePercent, "
                                   "TotalCost, Hidden, PriceExpire, PriceExpireChangeDate, PriceExpireChangeBy "
                                   "FROM BOMItemVendor WHERE BOMItemID = :id ORDER BY ID",
                                   {{":id", id}});
        // After each save the table holds exactly the case's rows in the given order, so earlier
        // rows, including "OLD", are replaced rather than kept.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& got = rows[i];
            const VendorPrice& want = c.rows[i];
            EXPECT_EQ(got.value(0).toLongLong(), want.VendorID);
            EXPECT_EQ(got.value(1).toString(), want.PartNumber);
            EXPECT_DOUBLE_EQ(got.value(2).toDouble(), want.Cost);
            // An unset Preferred is written as 0, never null, and two rows may both be preferred.
            EXPECT_EQ(got.value(3).toLongLong(), want.Preferred.value_or(false) ? 1 : 0);
            EXPECT_FALSE(got.value(3).isNull());
            EXPECT_DOUBLE_EQ(got.value(4).toDouble(), want.LandedCost);
            EXPECT_DOUBLE_EQ(got.value(5).toDouble(), want.Surcharge);
            EXPECT_DOUBLE_EQ(got.value(6).toDouble(), want.TotalCost);
            EXPECT_EQ(got.value(7).toLongLong(), want.Hidden ? 1 : 0);
            // An empty expiry stays empty: never a date, never ''.
            EXPECT_EQ(got.value(8).isNull(), !want.PriceExpire.isValid());
            if (want.PriceExpire.isValid())
                EXPECT_EQ(got.value(8).toDate(), want.PriceExpire);
            // The change date and user are stored only as given; an invalid date stays null.
            EXPECT_EQ(got.value(9).isNull(), !want.ChangeDate.isValid());
            if (want.ChangeDate.isValid())
                EXPECT_EQ(got.value(9).toDateTime(), want.ChangeDate);
            EXPECT_EQ(got.value(10).toString(), want.ChangeBy);
        }
    }
}

TEST_F(RawMaterialsTest, AFailedSaveKeepsTheStoredRecordAndPrices)
{
    const qint64 id = save(record(), {price(acme, "A-1", 2.5), price(best, "B-7", 2.25)});
    BOMItemRecord r = record("Renamed");
    r.ID = id;
    // 1e20 is beyond what the cost column keeps, so the save throws partway through.
    VendorPrice bad = price(zeta, "Z-9", 1e20);  // beyond what the column keeps
    EXPECT_ANY_THROW(SaveBOMItem(db(), r, {price(acme, "A-2", 9), bad}));
    // The name and both old price rows are unchanged, and the table holds only those two rows, so
    // none of the failed save's writes remain, including the valid A-2 row.
    EXPECT_EQ(db().scalar("SELECT Name FROM BOMItem WHERE ID = :id", {{":id", id}}).toString(), "Velvet Blue");
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemVendor WHERE BOMItemID = :id AND VendorPartNumber IN ('A-1', 'B-7')",
                    {{":id", id}}),
              2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemVendor"), 2);
}

TEST_F(RawMaterialsTest, SaveRefusesMissingFieldsAndARowDeletedMeanwhile)
{
    BOMItemRecord noCategory = record();
    noCategory.CategoryID = 0;
    // A raw material with no vendor row, a category of 0, or an empty name is each refused, and
    // nothing is written.
    EXPECT_EQ(SaveBOMItem(db(), record(), {}), BOMItemSaveResult::RequiredFields);
    EXPECT_EQ(SaveBOMItem(db(), noCategory, {price(acme, "A", 1)}), BOMItemSaveResult::RequiredFields);
    EXPECT_EQ(SaveBOMItem(db(), record(""), {price(acme, "A", 1)}), BOMItemSaveResult::RequiredFields);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItem"), 0);

    // A name of blanks passes and is stored empty.
    const qint64 blank = save(record("   "), {price(acme, "A", 1)});
    EXPECT_EQ(db().scalar("SELECT Name FROM BOMItem WHERE ID = :id", {{":id", blank}}).toString(), "");

    // Another workstation deleted the row: nothing is written under its ID.
    BOMItemRecord gone = record();
    gone.ID = blank;
    db().exec("DELETE FROM BOMItem WHERE ID = :id", {{":id", blank}});
    // The price rows are removed too, so a count of 0 afterwards shows that the refused save wrote
    // none.
    db().exec("DELETE FROM BOMItemVendor");
    EXPECT_EQ(SaveBOMItem(db(), gone, {price(best, "B", 2)}), BOMItemSaveResult::RecordGone);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemVendor"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItem"), 0);
}

TEST_F(RawMaterialsTest, NewRawMaterialStartsEmptyAndLoadsBackWithItsCategoryUom)
{
    // The clock and user are fixed so EnteredBy and EnteredDate can be checked; both are reset at
    // the end of the test.
    Clock::set(QDateTime(QDate(2026, 12, 14), QTime(15, 45)));
    MainMod::CurrentUserName = "pat";
    BOMItemRecord r = record("  Oak Frame ");
    r.ReorderPoint = "12";
    // Text fields are parsed on save: "abc" becomes 0, and "$1,234.50" becomes 1234.5 with its
    // currency sign and comma dropped.
    r.WasteFactor = "abc";  // no number: 0
    r.ColorCode = "Green";
    r.FrameRate = "$1,234.50";
    const qint64 id = save(r, {price(acme, "A", 1)});
    const auto row = db().one("SELECT * FROM BOMItem WHERE ID = :id", {{":id", id}});
    ASSERT_TRUE(row);
    // Name is trimmed; the stock fields and Cost, not set here, start at 0, and FabricRollCoreID
    // stays null.
    EXPECT_EQ((*row)["Name"].toString(), "Oak Frame");
    EXPECT_EQ((*row)["EnteredBy"].toString(), "pat");
    EXPECT_EQ((*row)["EnteredDate"].toDate(), QDate(2026, 12, 14));
    for (const char* c : {"Quantity", "SpokenFor", "OnOrder", "Cost", "WasteFactor"})
        EXPECT_EQ((*row)[c].toDouble(), 0) << c;
    EXPECT_DOUBLE_EQ((*row)["FrameRate"].toDouble(), 1234.5);
    EXPECT_TRUE((*row)["FabricRollCoreID"].isNull());

    const auto shown = LoadBOMItem(db(), id);
    ASSERT_TRUE(shown);
    // An empty unit on the raw material loads as its category's unit; once its own is set to 'EA',
    // that wins.
    EXPECT_EQ(shown->UOM, "YD");  // from the category, the raw material's own being empty
    EXPECT_EQ(shown->ReorderPoint, "12");
    EXPECT_EQ(shown->ColorCode, "Green");
    db().exec("UPDATE BOMItem SET POMultiplier = NULL, UOM = 'EA' WHERE ID = :id", {{":id", id}});
    // A null POMultiplier loads as the text "0.0".
    EXPECT_EQ(LoadBOMItem(db(), id)->POMultiplier, "0.0");
    EXPECT_EQ(LoadBOMItem(db(), id)->UOM, "EA");
    // An ID with no row gives an empty optional.
    EXPECT_FALSE(LoadBOMItem(db(), id + 1000));
    Clock::reset();
    MainMod::CurrentUserName.clear();
}

TEST_F(RawMaterialsTest, VendorPricesListPreferredFirstThenByVendorName)
{
    const qint64 id = addBOMItem(db(), "Velvet", fabric);
    const auto add = [&](qint64 vendor, const QVariant& preferred) {
        db().exec("INSERT INTO BOMItemVendor (BOMItemID, VendorID, Preferred, Cost) VALUES (:b, :v, :p, 1)",
                  {{":b", id}, {":v", vendor}, {":p", preferred}});
    };
    // Preferred values are given as true, false and null, mixed over vendors, to show that the
    // grouping beats the vendor name.
    add(zeta, 0);
    add(best, QVariant());
    add(acme, 0);
    add(zeta, 1);
    add(best, 1);
    QStringList order;
    for (const VendorPrice& p : LoadVendorPrices(db(), id))
        order << p.VendorName + (p.Preferred ? (*p.Preferred ? "+" : "-") : "?");
    // Preferred rows come first, then those set to false, then null ones, each group by vendor
    // name: + is true, − false, ? null.
    EXPECT_EQ(order, QStringList({"Best+", "Zeta+", "Acme-", "Zeta-", "Best?"}));
}

TEST_F(RawMaterialsTest, DeleteRefusesWhileDetailBillsOrOpenOrdersNameIt)
{
    const qint64 id = save(record(), {price(acme, "A", 1)});
    const qint64 skuB = addSku(db(), "Sofa", "Blue");
    const qint64 skuA = addSku(db(), "Chair", "Red");
    // skuA is linked twice, yet the refusal lists it once; the lines are sorted by name, each
    // ending in CRLF.
    for (qint64 sku : {skuB, skuA, skuA})
        db().exec("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty) VALUES (:s, :b, 1)",
                  {{":s", sku}, {":b", id}});
    QString lines;
    EXPECT_EQ(DeleteBOMItem(db(), id, &lines), BOMItemDeleteResult::UsedOnStyles);
    EXPECT_EQ(lines, "Chair - Red / P / M\r\nSofa - Blue / P / M\r\n");

    db().exec("DELETE FROM BOMItemLink");
    const qint64 open = db().insert("INSERT INTO PurchaseOrder (Status) VALUES ('Open')");
    const qint64 closed = db().insert("INSERT INTO PurchaseOrder (Status) VALUES ('Closed')");
    for (qint64 po : {open, open, closed})
        db().exec("INSERT INTO PurchaseOrderItems (POID, ItemID) VALUES (:p, :i)", {{":p", po}, {":i", id}});
    // Each open order line naming the raw material adds that order's ID, so the open order appears
    // twice; the closed order is left out.
    EXPECT_EQ(DeleteBOMItem(db(), id, &lines), BOMItemDeleteResult::UsedOnOpenOrders);
    EXPECT_EQ(lines, QString("%1\r\n%1\r\n").arg(open));
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItem"), 1);

    // Engineering lines and closed orders do not hold it.
    db().exec("UPDATE PurchaseOrder SET Status = 'Closed'");
    db().exec("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) VALUES (1, :b, 1)", {{":b", id}});
    // Engineering lines and closed orders do not block the delete, which removes the raw
    // material's price rows but leaves its engineering line.
    EXPECT_EQ(DeleteBOMItem(db(), id), BOMItemDeleteResult::Deleted);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItem"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemVendor"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BOMItemLinkEng"), 1);
}

class BOMCategoriesTest : public DbTest {};

TEST_F(BOMCategoriesTest, SaveTrimsTheNameAndWritesFlagsAsNumbers)
{
    BOMCategory c;
    // A default BOMCategory has no name and is refused.
    EXPECT_EQ(SaveBOMCategory(db(), c), BOMCategorySaveResult::NameRequired);
    c.Name = "  Frames ";
    c.UOM = " EA ";
    c.DepleteAtEOL = true;
    c.GLCode = "5100";
    qint64 id = 0;
    ASSERT_EQ(SaveBOMCategory(db(), c, &id), BOMCategorySaveResult::Saved);
    addCategory(db(), "Arms");
    std::vector<QString> names;
    for (const IdName& e : BOMCategoryList(db()))
        names.push_back(e.Name);
    // The list is in name order, so the later "Arms" comes first.
    EXPECT_EQ(names, std::vector<QString>({"Arms", "Frames"}));
    auto shown = LoadBOMCategory(db(), id);
    ASSERT_TRUE(shown);
    // The name is trimmed on save, but the unit is stored as typed, blanks included.
    EXPECT_EQ(shown->UOM, " EA ");
    EXPECT_TRUE(shown->DepleteAtEOL);
    EXPECT_FALSE(shown->ShowOnSchedReports);

    // Null flags show unticked and save as 0; the save changes that row only.
    db().exec("UPDATE BOMItemCategory SET DepleteAtEOL = NULL, ShowOnSchedReports = NULL WHERE ID = :id",
              {{":id", id}});
    shown = LoadBOMCategory(db(), id);
    EXPECT_FALSE(shown->DepleteAtEOL);
    // Null flags load as false, and saving the loaded category writes them as 0.
    ASSERT_EQ(SaveBOMCategory(db(), *shown), BOMCategorySaveResult::Saved);
    EXPECT_EQ(db().scalar("SELECT DepleteAtEOL FROM BOMItemCategory WHERE ID = :id", {{":id", id}}).toLongLong(), 0);
    // The count stays 2, so saving a loaded category with its ID updates that row rather than
    // inserting.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BOMItemCategory").toLongLong(), 2);
    // A missing ID gives an empty optional.
    EXPECT_FALSE(LoadBOMCategory(db(), id + 100));
}

} // namespace

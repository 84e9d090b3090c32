// The master-data listings: their rows on a small set of master data, and
// each one rendered once through its PDF's text.
#include "app/MainMod.h"
#include "report/ReportSupport.h"
#include "reports/Listings.h"
#include "runtime/Clock.h"

using namespace oe;
using namespace oe::report;
using namespace oe::reports;
using namespace oe::test;

namespace {

// Checks the master-data listing functions against a small seeded database, first through the rows
// each one returns and then through the text of the PDF each one renders. SetUp pins the Clock to
// one fixed day before seeding, so the last-year and six-month sales sums are computed from a
// known today; TearDown resets the Clock before the base tear-down. The seed step fills terms, two
// sales reps, five customers with different inactive and hold flags, invoices on the edges of the
// sales windows, vendors, categories, variants, styles and SKUs, and keeps the IDs the tests need
// in fields. The names and rowOf helpers read a returned Table back through its Name column.
class Listings : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        SetSampleCompany();
        Clock::set(QDateTime(QDate(2026, 5, 20), QTime(10, 0)));
        seed();
    }
    void TearDown() override
    {
        Clock::reset();
        DbTest::TearDown();
    }

    // Inserts an active customer in Tupelo with the seeded rep and term, so seed must set rep and
    // term before calling it. Each extra parameter adds a column named by its key without the
    // colon, so {":CreditHold", 1} adds CreditHold = :CreditHold. It returns the new ID from
    // db().insert.
    qint64 customer(const QString& name, const Params& more = {})
    {
        QString cols = "Name, Inactive, City, State, Zip, SalesRepID, TermsID";
        QString vals = ":n, 0, 'Tupelo', 'MS', '38801', :rep, :term";
        Params p = {{":n", name}, {":rep", rep}, {":term", term}};
        for (const auto& [k, v] : more) {
            // An :Inactive key replaces the built-in 0. Both texts are edited so the column is not
            // named twice and the column and value lists stay the same length.
            if (k == ":Inactive") {
                cols.replace("Inactive, ", "");
                vals.replace(":n, 0,", ":n,");
            }
            cols += ", " + k.mid(1);
            vals += ", " + k;
            p.push_back({k, v});
        }
        return db().insert("INSERT INTO Customer (" + cols + ") VALUES (" + vals + ")", p);
    }

    void seed()
    {
        term = db().insert("INSERT INTO Term (Name, Description, DueDays) VALUES ('Net 30', 'Thirty days', 30)");
        // Both users store kHash as their password, which lets the password tests search every
        // listing for it. Old Rep is an inactive sales rep, and no permission rows are written for
        // either user.
        rep = db().insert("INSERT INTO \"User\" (Name, Username, Password, Type, SalesRep, Inactive, Email) "
                          "VALUES ('Rita Repp', 'rrepp', :h, 'User', 1, 0, 'rita@example.com')",
                          {{":h", QString(kHash)}});
        db().insert("INSERT INTO \"User\" (Name, Username, Password, Type, SalesRep, Inactive) "
                    "VALUES ('Old Rep', 'orep', :h, 'User', 1, 1)",
                    {{":h", QString(kHash)}});
        // The customer names sort so that row order proves the rules: Zed Closed is inactive, and
        // the other three each carry a different mix of holds.
        active = customer("Acme Home");
        inactive = customer("Zed Closed", {{":Inactive", 1}});
        creditOnly = customer("Credit Only", {{":CreditHold", 1}});
        both = customer("Both Holds", {{":ShipHold", 1}, {":ProductionHold", 1}});
        // ProductionHold is written as NULL here, so the Reason text has to work with a null flag
        // next to a set ShipHold.
        shipOnly = customer("Ship Only", {{":ShipHold", 1}, {":ProductionHold", QVariant()}});
        db().insert("INSERT INTO Orders (CustomerID, OrderDate) VALUES (:c, :d)", {{":c", active}, {":d", QDate(2026, 1, 9)}});
        db().insert("INSERT INTO Orders (CustomerID, OrderDate) VALUES (:c, :d)", {{":c", active}, {":d", QDate(2025, 3, 2)}});
        // Each invoice carries only customer, date and subtotal. The sales sums in the contact
        // rows are built from Subtotal.
        auto invoice = [&](qint64 c, QDate d, double subtotal) {
            db().insert("INSERT INTO Invoice (CustomerID, InvoiceDate, Subtotal) VALUES (:c, :d, :s)",
                        {{":c", c}, {":d", d}, {":s", subtotal}});
        };
        invoice(active, QDate(2025, 1, 1), 100);     // last year, first day
        invoice(active, QDate(2025, 12, 31), 50);    // last year, last day
        invoice(active, QDate(2024, 12, 31), 1000);  // the year before
        invoice(active, QDate(2025, 11, 21), 7);     // within six months
        invoice(active, QDate(2025, 11, 19), 3000);  // just before them
        invoice(active, QDate(2026, 5, 20), 11);     // today

        // One vendor has a term and is active, one is inactive with a null term, and one is active
        // with a null term. All of them must still appear in the vendor listing.
        db().exec("INSERT INTO Vendor (Name, Inactive, TermsID) VALUES ('Zinc Frames', 0, :t), ('Old Mill', 1, NULL), ('Able Foam', 0, NULL)",
                  {{":t", term}});
        sofa = db().insert("INSERT INTO ItemCategory (Name, Description, Weight) VALUES ('Sofa', 'Sofas', 120)");
        const qint64 chair = db().insert("INSERT INTO ItemCategory (Name, Description, Weight) VALUES ('Chair', 'Chairs', 60)");
        const qint64 sect = db().insert("INSERT INTO ItemCategory (Name, Description, Weight) VALUES ('Sectional', 'Sectionals', 300)");
        const qint64 velvet = db().insert("INSERT INTO ItemSize1 (Name, InActive) VALUES ('Velvet Navy', 0)");
        db().insert("INSERT INTO ItemSize1 (Name, InActive) VALUES ('Tweed Plain', 0)");
        db().insert("INSERT INTO ItemSize1 (Name, InActive) VALUES ('Gone Fabric', 1)");
        // Velvet Navy is mapped to all three categories, which gives it three rows in the
        // body-fabric listing. Tweed Plain has no mapping, and Gone Fabric is inactive.
        for (qint64 c : {sofa, chair, sect})
            db().exec("INSERT INTO ItemSize1CategoryMap (ItemSize1ID, CategoryID) VALUES (:f, :c)", {{":f", velvet}, {":c", c}});
        const qint64 pillow = db().insert("INSERT INTO ItemSize2 (Name, InActive) VALUES ('Knife Edge', 0)");
        const qint64 misc = db().insert("INSERT INTO ItemColor (Name, InActive) VALUES ('Nailhead Trim', 0)");
        // The misc variant is mapped to Chair only, so the Misc listing has a single category row.
        db().exec("INSERT INTO ItemColorCategoryMap (ItemColorID, CategoryID) VALUES (:m, :c)", {{":m", misc}, {":c", chair}});
        db().exec("INSERT INTO Location (Name, City, State, Zip) VALUES ('Main Warehouse', 'Tupelo', 'MS', '38801')");
        db().exec("INSERT INTO SalesType (Name, Description) VALUES ('Wholesale', 'Dealers')");
        style = db().insert("INSERT INTO Item (Name, CategoryID, Description, RetailPrice, InActive) VALUES ('Harbor Sofa', :c, 'Three seats', 1299, 0)",
                            {{":c", sofa}});
        style2 = db().insert("INSERT INTO Item (Name, CategoryID, RetailPrice, InActive) VALUES ('Alder Chair', :c, 499, 0)", {{":c", chair}});
        // This style has no SKU rows, which lets the SKU listing show that styles without SKUs are
        // left out.
        db().insert("INSERT INTO Item (Name, CategoryID) VALUES ('No SKUs Style', :c)", {{":c", chair}});
        db().insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, RetailPrice, InActive) VALUES (:i, :a, :b, :c, 1299, 0)",
                    {{":i", style}, {":a", velvet}, {":b", pillow}, {":c", misc}}, "AutoID");
        // Alder Chair's SKU is inactive. The SKU listing puts it first even though Harbor Sofa's
        // SKU is active.
        db().insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, RetailPrice, InActive) VALUES (:i, :a, :b, :c, 499, 1)",
                    {{":i", style2}, {":a", velvet}, {":b", pillow}, {":c", misc}}, "AutoID");
        // The 1111 retail price shows as 1,111.00 in the price-history PDF.
        db().exec("INSERT INTO CustomerPriceHistory (CustomerID, ItemID, Size1ID, Size2ID, ColorID, RetailPrice, EditedBy) "
                  "VALUES (:c, :i, :a, :b, :m, 1111, 'ann')",
                  {{":c", active}, {":i", style}, {":a", velvet}, {":b", pillow}, {":m", misc}});
    }

    // Collects one column's values as strings in row order. The column defaults to Name.
    QStringList names(const Table& t, const QString& column = "Name")
    {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, column).toString();
        return out;
    }
    // Returns the first row whose Name matches, or -1. Tests that index with the result first
    // assert that it is at least 0.
    int rowOf(const Table& t, const QString& name)
    {
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.value(r, "Name").toString() == name)
                return r;
        return -1;
    }

    // The password stored for both seeded users. Tests look for its scheme text and for its last
    // 12 characters in rows and PDF text.
    static constexpr const char* kHash = "$argon2id$v=19$m=8,t=1,p=1$c2FsdHNhbHQ$secrethashvalue";
    // IDs filled in by seed. They are 0 until SetUp has run.
    qint64 term = 0, rep = 0, active = 0, inactive = 0, creditOnly = 0, both = 0, shipOnly = 0, sofa = 0, style = 0, style2 = 0;
    // Records the reports handed over for viewing, along with the depth and busyCount the
    // permission and render tests check.
    RecordingHost host_;
    // Temporary directory that receives one PDF per rendered definition.
    QTemporaryDir dir_;
};

} // namespace

TEST_F(Listings, CustomerListingChoosesOneAllOrActiveCustomers)
{
    // The first flag takes inactive customers as well. Active customers come first by name, and
    // the inactive one follows them.
    EXPECT_EQ(names(CustomerListingRows(db(), true, {})),
              QStringList({"Acme Home", "Both Holds", "Credit Only", "Ship Only", "Zed Closed"}));  // inactive last
    EXPECT_FALSE(names(CustomerListingRows(db(), false, {})).contains("Zed Closed"));
    // An explicit ID picks that one customer even when the flag would leave out inactive ones.
    EXPECT_EQ(names(CustomerListingRows(db(), false, QString::number(inactive))), QStringList({"Zed Closed"}));
    const Table t = CustomerListingRows(db(), true, {});
    // Row 0 is Acme Home. Its rep and terms names come from the seeded User and Term rows, not
    // from IDs.
    EXPECT_EQ(t.value(0, "SalesRep").toString(), "Rita Repp");
    EXPECT_EQ(t.value(0, "TermsName").toString(), "Net 30");
    // An ID argument that is not a number fails instead of reaching the SQL.
    EXPECT_THROW(CustomerListingRows(db(), true, "1 OR 1=1"), Failure);
}

TEST_F(Listings, HoldListingGivesTheReason)
{
    // Acme Home has no hold and Zed Closed has none either, so only the three customers with a
    // hold flag come back, ordered by name.
    const Table t = CustomerHoldListingRows(db());
    EXPECT_EQ(names(t), QStringList({"Both Holds", "Credit Only", "Ship Only"}));
    EXPECT_EQ(t.value(0, "Reason").toString(), "Prod & Ship Hold");
    EXPECT_TRUE(t.value(1, "Reason").isNull());  // credit hold only
    EXPECT_EQ(t.value(2, "Reason").toString(), "Ship Hold");
}

TEST_F(Listings, SalesSumsCoverLastYearAndTheLastSixMonths)
{
    const Table t = CustomerContactRows(db());
    const int acme = rowOf(t, "Acme Home");
    // LastYearSales covers the previous calendar year: 100 + 50 + 7 + 3000 = 3157, which leaves
    // out the 1000 invoice from two years back and today's 11.
    EXPECT_DOUBLE_EQ(t.value(acme, "LastYearSales").toDouble(), 100 + 50 + 7 + 3000);
    // The six-month window starts between the 3000 and the 7 invoices and runs through today,
    // giving 7 + 50 + 11 = 68.
    EXPECT_DOUBLE_EQ(t.value(acme, "LastSixMonthSales").toDouble(), 7 + 50 + 11);
    EXPECT_EQ(toDate(t.value(acme, "LastOrderDate")), QDate(2026, 1, 9));
    const int none = rowOf(t, "Credit Only");
    // A customer without invoices must get a sum of 0 rather than null, and the next line checks
    // the null case too.
    EXPECT_DOUBLE_EQ(t.value(none, "LastYearSales").toDouble(), 0);
    EXPECT_FALSE(t.value(none, "LastYearSales").isNull());
    EXPECT_TRUE(t.value(none, "LastOrderDate").isNull());
    EXPECT_EQ(t.value(none, "CustomerGroupField").toString(), "");
    EXPECT_EQ(t.value(none, "FurnitureFirst").toInt(), 0);
}

TEST_F(Listings, VariantListsGiveOneRowPerCategory)
{
    const Table t = VariantListingRows(db(), Variant::BodyFabric);
    // The uncategorised Tweed Plain sorts first with a null category. Velvet Navy then repeats
    // once per mapped category, and the inactive Gone Fabric is absent.
    EXPECT_EQ(names(t), QStringList({"Tweed Plain", "Velvet Navy", "Velvet Navy", "Velvet Navy"}));
    EXPECT_TRUE(t.value(0, "CategoryName").isNull());
    EXPECT_EQ(names(t, "CategoryName").mid(1), QStringList({"Chair", "Sectional", "Sofa"}));
    // Only the Chair mapping exists for the misc variant.
    EXPECT_EQ(names(VariantListingRows(db(), Variant::Misc), "CategoryName"), QStringList({"Chair"}));
}

TEST_F(Listings, UsersWithoutPermissionsAndInactiveSkusFirst)
{
    const Table users = UserPrivilegeListRows(db());
    const int r = rowOf(users, "Old Rep");
    ASSERT_GE(r, 0);
    // A user with no permission rows is still listed, with a null PermissionName.
    EXPECT_TRUE(users.value(r, "PermissionName").isNull());
    const Table skus = ItemDetailRows(db());
    EXPECT_EQ(names(skus), QStringList({"Alder Chair", "Harbor Sofa"}));  // the inactive SKU first, styles without SKUs left out
    // Row 1 is Harbor Sofa's active SKU, carrying its body-fabric name.
    EXPECT_EQ(skus.value(1, "ItemSize1Name").toString(), "Velvet Navy");
}

TEST_F(Listings, NoListingCarriesAPassword)
{
    // Both listings read from the User table, where the password lives.
    for (const Table& t : {SalesRepListingRows(db()), UserPrivilegeListRows(db())}) {
        EXPECT_FALSE(t.hasColumn("Password"));
        for (int r = 0; r < t.rowCount(); ++r)
            for (const QVariant& v : t.row(r))
                EXPECT_FALSE(v.toString().contains("argon2")) << v.toString().toStdString();
    }
    // "Old Rep" sorts before "Rita Repp" by name, so this order shows that active reps are placed
    // ahead of inactive ones.
    EXPECT_EQ(names(SalesRepListingRows(db())), QStringList({"Rita Repp", "Old Rep"}));  // active reps first
}

TEST_F(Listings, PriceListTakesTheChosenStylesOnly)
{
    // The IDs are passed in reverse order, and the rows still come back ordered by name.
    const QString list = QString::number(style2) + "," + QString::number(style);
    EXPECT_EQ(names(ItemListingRows(db(), list)), QStringList({"Alder Chair", "Harbor Sofa"}));
    EXPECT_EQ(names(ItemListingRows(db(), QString::number(style))), QStringList({"Harbor Sofa"}));
    // An empty ID list gives no rows rather than every style.
    EXPECT_EQ(ItemListingRows(db(), {}).rowCount(), 0);
    // A list that is not just IDs and commas throws Failure.
    EXPECT_THROW(ItemListingRows(db(), "1) OR (1=1"), Failure);
}

TEST_F(Listings, EveryListingRendersThroughItsPdf)
{
    // An Admin sign-in lets every report pass its permission check.
    signInAs("Admin");
    const QString ids = QString::number(style) + "," + QString::number(style2);
    // Each case names the report definition, the call that shows it, and strings its PDF text must
    // contain.
    const struct {
        const char* definition;
        std::function<void()> run;
        QStringList shows;
    } cases[] = {
        {"crptCustomerContactHold", [&] { ShowCustomerHoldListingReport(db()); }, {"CUSTOMERS ON PRODUCTION HOLD/SHIP HOLD", "Prod & Ship Hold", "Credit Only"}},
        {"crptCustomerContact", [&] { ShowCustomerContactReport(db()); }, {"Acme Home", "3,157.00", "1/9/2026"}},
        {"crptCustomerContactAmpTap", [&] { ShowCustomerContactAmpTabReport(db()); }, {"Acme Home", "1/9/2026"}},
        {"crptCustomerListing", [&] { ShowCustomerListingReport(db(), true, {}); }, {"Zed Closed", "Rita Repp", "Net 30"}},
        {"crptVendorListing", [&] { ShowVendorListingReport(db()); }, {"Zinc Frames", "Old Mill"}},
        {"crptSalesRepListing", [&] { ShowSalesRepListingReport(db()); }, {"Rita Repp", "rrepp", "rita@example.com"}},
        {"crptCategoryListing", [&] { ShowCategoryListingReport(db()); }, {"Sectional", "Sofas"}},
        {"crptItemSize1Listing", [&] { ShowItemSize1ListingReport(db()); }, {"Velvet Navy", "Tweed Plain"}},
        {"crptItemSize2Listing", [&] { ShowItemSize2ListingReport(db()); }, {"Knife Edge"}},
        {"crptItemColorListing", [&] { ShowItemColorListingReport(db()); }, {"Nailhead Trim"}},
        {"crptLocationListing", [&] { ShowLocationListingReport(db()); }, {"Main Warehouse"}},
        {"crptTermsListing", [&] { ShowTermsListingReport(db()); }, {"Net 30", "Thirty days"}},
        {"crptSalesTypeListing", [&] { ShowSalesTypeListingReport(db()); }, {"Wholesale", "Dealers"}},
        {"crptUserPrivilegeList", [&] { ShowUserPrivilegeListReport(db()); }, {"Old Rep", "orep"}},
        {"crptAPContactReport", [&] { ShowAPContactReport(db()); }, {"Acme Home"}},
        {"crptItemDetailReport", [&] { ShowItemDetailReport(db()); }, {"Harbor Sofa", "Velvet Navy", "1,299.00"}},
        {"crptCustomerPriceHistoryReport", [&] { ShowCustomerPriceHistoryReport(db()); }, {"Acme Home", "Harbor Sofa", "1,111.00"}},
        {"crptItemListing", [&] { ShowItemListingReport(db(), ids); }, {"Harbor Sofa", "Alder Chair", "P: "}},
        {"crptInventoryTags", [&] { ShowInventoryTagsReport(db(), ids); }, {"Harbor Sofa", "Alder Chair"}},
    };
    const QString company = MainMod::CompanyName;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        // The PDF for each definition is written into dir_ under its own name.
        const QString text = ShownReportText(host_, c.definition, c.run, dir_.filePath(QString(c.definition) + ".pdf"), c.shows);
        EXPECT_FALSE(text.contains("argon2"));
        // Also searches for the hash's tail, so a partial print of it is caught.
        EXPECT_FALSE(text.contains(QString(kHash).right(12)));
        // The item listing and the inventory tags are expected without the company name, and every
        // other listing with it.
        const bool companyName = QString(c.definition) != "crptItemListing" && QString(c.definition) != "crptInventoryTags";
        EXPECT_EQ(text.contains(company), companyName);
    }
    // host_.depth must be back at 0 once every report has run.
    EXPECT_EQ(host_.depth, 0);
}

TEST_F(Listings, ListingsRefuseWithoutTheirPermission)
{
    // This user holds only the vendor listing's permission.
    signInAs("User", {"Vendor Listing Report"});
    // The customer listing is refused with one exclamation message. Nothing is viewed and
    // busyCount stays at 0.
    ShowCustomerListingReport(db(), true, {});
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this report.");
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
    EXPECT_EQ(messages_->last().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(host_.viewed.empty());
    EXPECT_EQ(host_.busyCount, 0);
    // The permitted listing is viewed, and no second message appears.
    ShowVendorListingReport(db());
    EXPECT_EQ(host_.viewed.size(), 1u);
    EXPECT_EQ(messages_->messages().size(), 1u);
}

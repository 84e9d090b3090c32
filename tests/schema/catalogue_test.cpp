#include "schema/Catalogue.h"
#include "support/TestDb.h"
#include "support/Transactions.h"

#include <QFile>

using namespace oe;
using namespace oe::schema;
using namespace oe::test;

TEST(CatalogueTest, BuiltInCatalogueIsWellFormed)
{
    const Catalogue& cat = Catalogue::builtIn();
    for (const char* name : {"Company", "CostingSetup", "User", "Permission", "UserPermission", "UserType"})
        EXPECT_NE(cat.table(name), nullptr) << name;
    EXPECT_EQ(cat.hash().size(), 64);
    EXPECT_EQ(Catalogue::sqlName("User"), "\"User\"");
    EXPECT_EQ(Catalogue::sqlName("Company"), "Company");
}

TEST(CatalogueTest, FaultsNameTheirLine)
{
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"table T owner=app kind=master\n  ID id\n  X nosuch\n", "line 3"},
        {"table T owner=app kind=master\n  X text\n", "exactly one id"},
        {"table T owner=app kind=nope\n  ID id\n", "needs a kind"},
        {"table T owner=app kind=master\n  ID id\n  ID text\n", "described twice"},
        {"table T owner=app kind=master\n  ID id\n  index Missing\n", "no column Missing"},
        {"table T owner=app kind=master\n  ID id\n  X int default=1;DROP\n", "default"},
        {"table T owner=app kind=master\n  ID id\nseed T Nope\n  a\n", "does not exist"},
        {"table T owner=app kind=master\n  ID id\ntable t owner=app kind=master\n  ID id\n", "described twice"},
        {"table T owner=app kind=master\n  ID id\n  A text\n  search A\n  search A\n", "two search indexes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Catalogue::parse(QString::fromUtf8(c.text));
            ADD_FAILURE() << "accepted";
        } catch (const SchemaError& e) {
            EXPECT_TRUE(e.text().contains(c.fault)) << e.text().toStdString();
        }
    }
}

TEST(CatalogueTest, SearchIndexIsATrigramIndexOnPostgreSQLOnly)
{
    const Catalogue cat = Catalogue::parse(
        "table T owner=app kind=master\n  ID id\n  A text\n  B text\n  index A\n  search A, B\n");
    const Table& t = *cat.table("T");
    EXPECT_EQ(cat.searchExpression("T"), "COALESCE(CAST(T.A AS TEXT), '') || '|' || COALESCE(CAST(T.B AS TEXT), '')");
    EXPECT_EQ(cat.searchExpression("Nope"), "");
    const QStringList pg = cat.createStatements(t, Engine::PostgreSQL);
    ASSERT_EQ(pg.size(), 3);
    EXPECT_EQ(pg[2], "CREATE INDEX IX_T_2 ON T USING gin ((" + cat.searchExpression("T") + ") gin_trgm_ops)");
    EXPECT_EQ(cat.createStatements(t, Engine::SQLite).size(), 2);
}

class SchemaTest : public DbTest {};

TEST_F(SchemaTest, CreatedSchemaMatchesTheCatalogue)
{
    EXPECT_EQ(CheckDatabase(db()), QStringList());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM UserType WHERE Name IN ('Admin', 'User')").toInt(), 2);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Permission WHERE Name = 'Company Info'").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Permission WHERE Name = 'User Entry'").toInt(), 1);
    // Opening it again is accepted as it is.
    EXPECT_NO_THROW(PrepareDatabase(db()));
}

TEST_F(SchemaTest, CheckFindsADrift)
{
    db().exec("ALTER TABLE Company ADD COLUMN Stray INTEGER");
    const QStringList faults = CheckDatabase(db());
    ASSERT_EQ(faults.size(), 1);
    EXPECT_TRUE(faults[0].contains("stray", Qt::CaseInsensitive));
}

TEST_F(SchemaTest, DatabaseOfAnotherCatalogueIsRefused)
{
    const Catalogue other = Catalogue::parse("table Other owner=app kind=master\n  ID id\n");
    try {
        PrepareDatabase(db(), other);
        ADD_FAILURE() << "accepted a database of another catalogue";
    } catch (const SchemaError& e) {
        EXPECT_TRUE(e.text().contains("another version")) << e.text().toStdString();
    }
    EXPECT_FALSE(db().tableExists("Other"));
}

TEST_F(SchemaTest, ForeignTablesWithoutAVersionAreRefused)
{
    db().exec("DROP TABLE SchemaVersion");
    EXPECT_THROW(PrepareDatabase(db()), SchemaError);
}

TEST_F(SchemaTest, PrivateWorkTablesBelongToTheirConnection)
{
    const Catalogue cat = Catalogue::parse(
        "table tmpWork owner=reports kind=work-private\n  ID id\n  Amount money\n  index Amount\n");
    EnsureWorkTable(db(), "tmpWork", cat);
    EnsureWorkTable(db(), "tmpWork", cat);  // twice is harmless
    db().exec("INSERT INTO tmpWork (Amount) VALUES (1.5)");
    auto other = tdb_->connect();
    EnsureWorkTable(*other, "tmpWork", cat);
    EXPECT_EQ(other->scalar("SELECT COUNT(*) FROM tmpWork").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tmpWork").toInt(), 1);
}

TEST_F(SchemaTest, EveryTableAndColumnTheSubsystemsNameExists)
{
    QFile f(QStringLiteral(OE_TEST_SOURCE_DIR "/named_tables.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const Catalogue& cat = Catalogue::builtIn();
    int checked = 0;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QString table = line.section('.', 0, 0);
        const QString column = line.section('.', 1, 1);
        const Table* t = cat.table(table);
        ASSERT_NE(t, nullptr) << line.toStdString();
        if (t->isPrivateWork())
            EnsureWorkTable(db(), t->name);
        // The column is selectable on this engine, by the name the code uses.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0")
                                .arg(column.isEmpty() ? QStringLiteral("*") : Catalogue::sqlName(t->column(column) ? t->column(column)->name : column),
                                     Catalogue::sqlName(t->name));
        EXPECT_NO_THROW(db().all(sql)) << line.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 150);
}

TEST_F(SchemaTest, WholeCatalogueIsCreatedWithItsKeysAndSeeds)
{
    const Catalogue& cat = Catalogue::builtIn();
    EXPECT_GT(cat.tables().size(), 150u);
    // Every shared table exists; private work tables appear per connection.
    for (const Table& t : cat.tables())
        EXPECT_EQ(db().tableExists(t.name), !t.isPrivateWork()) << t.name.toStdString();
    EXPECT_EQ(db().scalar("SELECT Name FROM Location WHERE ID = 10").toString(), "Default Location");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM CostingSetup").toInt(), 1);
    // The default location's explicit ID does not collide with new ones.
    EXPECT_GT(db().insert("INSERT INTO Location (Name) VALUES ('Dock')"), 10);
    // Keys other than ID.
    EXPECT_EQ(cat.table("ItemDetail")->columns.front().name, "AutoID");
    EXPECT_EQ(cat.table("PurchaseOrderReceiptHistory")->columns.front().name, "AutoIDField");
    // A stock row per SKU and location.
    const QString stock = "INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity) "
                          "VALUES (1, 2, 3, 4, 10, 5)";
    db().exec(stock);
    EXPECT_THROW(db().exec(stock), DbError);
}

TEST(SchemaCreationTest, TwoProgramsStartingTogetherOnAnEmptyDatabaseBothOpenIt)
{
    const TestDb empty(TestDb::Content::Nothing);
    const QStringList failures = oe::test::RunTogether(empty, 2, 400, [](Db& c, int) { PrepareDatabase(c); });
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    auto check = empty.connect();
    EXPECT_EQ(check->scalar("SELECT COUNT(*) FROM SchemaVersion").toInt(), 1);
    EXPECT_EQ(check->scalar("SELECT COUNT(*) FROM UserType WHERE Name = 'Admin'").toInt(), 1);
    EXPECT_EQ(CheckDatabase(*check), QStringList());
}

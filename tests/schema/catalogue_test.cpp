/*
 * Checks the schema catalogue: the text format read by Catalogue::parse and Catalogue::parseTable,
 * the faults it reports, the column rules that RuleOf and ColumnTypes derive from it, and the SQL
 * it writes for each engine. It also checks how PrepareDatabase, CheckDatabase and EnsureWorkTable
 * apply a catalogue to a live database. The plain TEST cases need no database and parse short
 * texts written inline. The SchemaTest cases run on DbTest's database, which these tests expect to
 * be prepared already from the built-in catalogue; some of them alter it first and then call
 * PrepareDatabase or CheckDatabase again.
 */
#include "schema/Catalogue.h"
#include "support/TestDb.h"
#include "support/Transactions.h"

#include <QCryptographicHash>
#include <QFile>
#include <limits>

// The catalogue text that Catalogue::builtIn is expected to be read from; the tests parse it
// themselves and compare the result with builtIn.
extern const char* const kCatalogueText;

using namespace oe;
using namespace oe::schema;
using namespace oe::test;

TEST(CatalogueTest, BuiltInCatalogueIsWellFormed)
{
    const Catalogue& cat = Catalogue::builtIn();
    // table() gives nullptr for a name the catalogue lacks, so each name listed here must be a
    // table of the built-in catalogue.
    for (const char* name : {"Company", "CostingSetup", "User", "Permission", "UserPermission", "UserType"})
        EXPECT_NE(cat.table(name), nullptr) << name;
    // A SHA-256 digest is 32 bytes, so its hex form has 64 characters.
    EXPECT_EQ(cat.hash().size(), 64);
    // The build works the hash out beside the text; it is the text's own, as
    // databases built before hold it.
    EXPECT_EQ(cat.hash(), QString::fromLatin1(QCryptographicHash::hash(QByteArray(kCatalogueText),
                                                                       QCryptographicHash::Sha256)
                                                  .toHex()));
    // Parsing the same text at run time must give the same hash as the built-in catalogue, so the
    // hash depends only on the text.
    EXPECT_EQ(cat.hash(), Catalogue::parse(QString::fromUtf8(kCatalogueText)).hash());
    // sqlName quotes only some names: User comes back in double quotes, while Company comes back
    // bare.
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
        {"table T owner=app kind=master\n  ID id\n  A text max=2.5\n", "whole number"},
        {"table T owner=app kind=master\n  ID id\n  A text min=1\n", "takes no min"},
        {"table T owner=app kind=master\n  ID id\n  A qty max=lots\n", "must be a number"},
        {"table T owner=app kind=master\n  ID id\n  A qty label=\"Unclosed\n", "unknown column attribute"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Catalogue::parse(QString::fromUtf8(c.text));
            // Reached only when parse returned without throwing, which counts as a failure.
            ADD_FAILURE() << "accepted";
        } catch (const SchemaError& e) {
            EXPECT_TRUE(e.text().contains(c.fault)) << e.text().toStdString();
        }
    }
}

TEST(CatalogueTest, DefaultsAreNumbersOrQuotedTextsAlone)
{
    // The accepted forms are an optional minus, then digits with an optional fraction that has
    // digits on both sides of the point, or one single-quoted text with no quote inside. A plus
    // sign, a bare or trailing point, an exponent, hex, NULL and anything trailing after the value
    // are refused.
    const struct {
        const char* value;
        bool accepted;
    } cases[] = {
        {"0", true},      {"-12", true},    {"0.5", true},   {"-3.25", true}, {"'NY'", true},
        {"''", true},     {"'-1.5'", true}, {"1.", false},   {".5", false},   {"-", false},
        {"+1", false},    {"--1", false},   {"1e5", false},  {"1.2.3", false}, {"0x1F", false},
        {"1;DROP", false}, {"'a'b'", false}, {"'a''", false}, {"'open", false}, {"'", false},
        {"NULL", false},  {"1'", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const QString text =
            QStringLiteral("table T owner=app kind=master\n  ID id\n  X text default=%1\n").arg(QLatin1String(c.value));
        try {
            const Catalogue cat = Catalogue::parse(text);
            EXPECT_TRUE(c.accepted) << "accepted";
            // An accepted default is kept verbatim, quotes included, as defaultValue.
            EXPECT_EQ(cat.table("T")->column("X")->defaultValue, QLatin1String(c.value));
        } catch (const SchemaError& e) {
            EXPECT_FALSE(c.accepted) << e.text().toStdString();
            // The refusal names the column, as "default of X".
            EXPECT_TRUE(e.text().contains("default of X")) << e.text().toStdString();
        }
    }
}

TEST(CatalogueTest, ColumnRulesComeFromTheScreensLimitsTheTypesAndTheIndexes)
{
    const Catalogue cat = Catalogue::parse(
        "table T owner=app kind=master\n"
        "  ID id\n"
        "  Name text label=\"Customer Name\"\n"
        "  Code ctext\n"
        "  Zip text max=50\n"
        "  Memo text max=254   # a comment after the attributes\n"
        "  Notes text\n"
        "  Qty qty min=0 max=100000\n"
        "  Price money\n"
        "  Cost cost\n"
        "  Rate real\n"
        "  Made date\n"
        "  unique Name\n"
        "  index Code, Zip\n"
        "  search Notes\n");
    const Table& t = *cat.table("T");
    struct Expect {
        const char* column;
        ColumnType type;
        const char* label;
        int maxChars;
        double min, max;
    };
    // RuleOf reports an unbounded side as plus or minus the largest double.
    const double any = std::numeric_limits<double>::max();
    // Worked limits: Name has a unique index of its own and gets 800. Code shares one index with
    // Zip and gets 400, half of 800. Zip's own max=50 stays. Notes is keyed only by the search
    // index and gets 0. Qty takes its given min and max. Money and cost have fixed ranges. Real is
    // unbounded. A label attribute replaces the column name as label.
    const Expect cases[] = {
        // An indexed text stays within a PostgreSQL index row; two texts
        // of one index share it; a search index is no such key.
        {"Name", ColumnType::Text, "Customer Name", 800, -any, any},
        {"Code", ColumnType::Text, "Code", 400, -any, any},
        {"Zip", ColumnType::Text, "Zip", 50, -any, any},
        {"Memo", ColumnType::Text, "Memo", 254, -any, any},
        {"Notes", ColumnType::Text, "Notes", 0, -any, any},
        {"Qty", ColumnType::Number, "Qty", 0, 0, 100000},
        {"Price", ColumnType::Number, "Price", 0, -899999999999999.0, 899999999999999.0},
        {"Cost", ColumnType::Number, "Cost", 0, -9999999999999.0, 9999999999999.0},
        {"Rate", ColumnType::Number, "Rate", 0, -any, any},
        {"Made", ColumnType::Date, "Made", 0, -any, any},
    };
    for (const Expect& e : cases) {
        SCOPED_TRACE(e.column);
        const ColumnRule r = RuleOf(t, *t.column(e.column));
        EXPECT_EQ(r.type, e.type);
        EXPECT_EQ(r.label, e.label);
        EXPECT_EQ(r.maxChars, e.maxChars);
        EXPECT_EQ(r.min, e.min);
        EXPECT_EQ(r.max, e.max);
    }
    // The catalogue's own columns reach the database layer.
    Catalogue::builtIn();
    // The lower-case names still find the catalogue's Customer table and its Name column, which
    // carries the label and the 800 limit.
    const auto name = ColumnTypes::rule("customer", "name");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->label, "Customer Name");
    EXPECT_EQ(name->maxChars, 800);
    const auto qty = ColumnTypes::rule("OrderItems", "Quantity");
    ASSERT_TRUE(qty);
    // 1e308 is beyond Quantity's max, so the refusal is worded with the column's label.
    EXPECT_EQ(ColumnTypes::refusal(*qty, 1e308), "Quantity is too large.");
}

// A statement reads one table's lines of the catalogue when it first needs
// the table's rules; the whole catalogue is read only when wanted.
TEST(CatalogueTest, EachBuiltInTableReadAloneIsTheTableOfTheWholeCatalogue)
{
    const Catalogue& whole = Catalogue::builtIn();
    for (const Table& t : whole.tables()) {
        SCOPED_TRACE(t.name.toStdString());
        // The upper-cased name still finds the table, so parseTable matches names without regard
        // to case.
        const Catalogue one = Catalogue::parseTable(kCatalogueText, t.name.toUpper());
        // Only the asked table is read; seeds that follow it in the text are left out.
        ASSERT_EQ(one.tables().size(), 1u);
        EXPECT_TRUE(one.seeds().empty());
        const Table& alone = one.tables()[0];
        EXPECT_EQ(alone.name, t.name);
        EXPECT_EQ(alone.kind, t.kind);
        EXPECT_EQ(alone.owner, t.owner);
        ASSERT_EQ(alone.columns.size(), t.columns.size());
        ASSERT_EQ(alone.indexes.size(), t.indexes.size());
        // Columns are compared in order. maxChars depends on the table's indexes, so reading one
        // table must include its index lines to give the same limits.
        for (size_t i = 0; i < t.columns.size(); ++i) {
            const ColumnRule a = RuleOf(alone, alone.columns[i]);
            const ColumnRule w = RuleOf(t, t.columns[i]);
            EXPECT_EQ(a.column, w.column);
            EXPECT_EQ(a.type, w.type);
            EXPECT_EQ(a.label, w.label);
            EXPECT_EQ(a.maxChars, w.maxChars) << a.column.toStdString();
            EXPECT_EQ(a.min, w.min);
            EXPECT_EQ(a.max, w.max);
            EXPECT_EQ(alone.columns[i].required, t.columns[i].required);
            EXPECT_EQ(alone.columns[i].defaultValue, t.columns[i].defaultValue);
        }
        // The database layer gets the same rules.
        const std::vector<ColumnRule> rules = BuiltInTableRules(t.name.toLower());
        ASSERT_EQ(rules.size(), t.columns.size());
        EXPECT_EQ(rules.front().table, t.name);
    }
    // An unknown name gives an empty catalogue rather than a SchemaError, and BuiltInTableRules
    // gives no rules for it.
    EXPECT_TRUE(Catalogue::parseTable(kCatalogueText, "NoSuchTable").tables().empty());
    EXPECT_TRUE(BuiltInTableRules("NoSuchTable").empty());
}

TEST(CatalogueTest, OneTableEndsWhereTheNextTableOrSeedBegins)
{
    const char* const text =
        "# a catalogue\n"
        "table A owner=app kind=master\n"
        "  ID id\n"
        "  Name text max=20   # after the attributes\n"
        "# between the tables\n"
        "\n"
        "table AB owner=app kind=reference\n"
        "  ID id\n"
        "  Code ctext\n"
        "  unique Code\n"
        "seed AB Code\n"
        "  X\n"
        "table C owner=app kind=log\n"
        "  ID id\n"
        "  Logged datetime";  // the last line has no line end
    // "a" finds A but not AB, and "B" does not find AB, so a name must match whole. "Code" is only
    // a column and seed field, never a table. "c" finds C, which runs to the end of text that has
    // no final line end. Comments and blank lines between tables are passed over.
    struct Case {
        const char* asked;
        QStringList columns;
        size_t indexes;
    } cases[] = {
        {"a", {"ID", "Name"}, 0},
        {"AB", {"ID", "Code"}, 1},
        {"c", {"ID", "Logged"}, 0},
        {"B", {}, 0},
        {"Code", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const Catalogue one = Catalogue::parseTable(text, c.asked);
        EXPECT_TRUE(one.seeds().empty());
        if (c.columns.isEmpty()) {
            EXPECT_TRUE(one.tables().empty());
            continue;
        }
        ASSERT_EQ(one.tables().size(), 1u);
        QStringList columns;
        for (const Column& col : one.tables()[0].columns)
            columns << col.name;
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(one.tables()[0].indexes.size(), c.indexes);
    }
    // The comment after max=20 does not disturb the attribute.
    EXPECT_EQ(Catalogue::parseTable(text, "A").table("A")->column("Name")->maxChars, 20);
}

TEST(CatalogueTest, ColumnNamesInWords)
{
    const std::pair<const char*, const char*> cases[] = {
        {"DiscountPercent", "Discount Percent"}, {"Address1", "Address 1"},
        {"CITClientNumber", "CIT Client Number"}, {"FB3Name", "FB3 Name"},
        {"ProcessPartQty_AutoServer", "Process Part Qty Auto Server"}, {"Qty", "Qty"},
        {"ID", "ID"}, {"ShipToZip", "Ship To Zip"},
    };
    // Words split at a lower-to-upper change, before a digit that follows a lower-case letter
    // (Address 1), and at underscores. A run of capitals stays together up to the capital that
    // begins the next word (CIT Client), and FB3 keeps its digit.
    for (const auto& [column, words] : cases)
        EXPECT_EQ(ColumnWords(column), words) << column;
}

TEST(CatalogueTest, SearchIndexIsATrigramIndexOnPostgreSQLAndACoveringOneOnSQLite)
{
    const Catalogue cat = Catalogue::parse(
        "table T owner=app kind=master\n  ID id\n  A text\n  B text\n  C flag\n  index A\n  search A, B covering C\n");
    const Table& t = *cat.table("T");
    // Columns are joined with '|', and each is COALESCEd to '' so that one NULL column does not
    // make the whole expression NULL.
    EXPECT_EQ(cat.searchExpression("T"), "COALESCE(CAST(T.A AS TEXT), '') || '|' || COALESCE(CAST(T.B AS TEXT), '')");
    // An unknown table gives an empty expression.
    EXPECT_EQ(cat.searchExpression("Nope"), "");
    // Index A is the first index and the search index the second, hence IX_T_2. pg[2] and pg[3]
    // are the search index and its number-sign twin.
    const QStringList pg = cat.createStatements(t, Engine::PostgreSQL);
    ASSERT_EQ(pg.size(), 4);
    EXPECT_EQ(pg[2], "CREATE INDEX IX_T_2 ON T USING gin ((" + cat.searchExpression("T") + ") gin_trgm_ops)");
    // A second one reads "#", which the trigram index passes over, as a letter.
    const QString numberSign = "replace(" + cat.searchExpression("T") + ", '#', 'q')";
    EXPECT_EQ(pg[3], "CREATE INDEX IX_T_2_NumberSign ON T USING gin ((" + numberSign + ") gin_trgm_ops)");
    EXPECT_EQ(cat.numberSignCondition("T", ":s"), "(" + numberSign + ") ILIKE :s");
    // The pattern gets the same '#' to 'q' change as the indexed expression, while % and the
    // capital Q are left alone: "%Q#9#%" becomes "%Qq9q%".
    EXPECT_EQ(Catalogue::numberSignValue("%Q#9#%"), "%Qq9q%");
    // On SQLite the search columns go into an external-content fts5 table with trigram tokens
    // keyed by ID, and triggers keep it in step with T.
    const QStringList lite = cat.createStatements(t, Engine::SQLite);
    ASSERT_EQ(lite.size(), 7);
    EXPECT_EQ(lite[2], "CREATE VIRTUAL TABLE T_Search USING fts5(A, B, content='T', content_rowid='ID', "
                       "tokenize='trigram')");
    // The update trigger first removes the old row's terms with fts5's 'delete' command, using
    // old.ID as rowid.
    EXPECT_TRUE(lite[5].startsWith("CREATE TRIGGER T_Search_Update AFTER UPDATE ON T BEGIN INSERT INTO T_Search "
                                   "(T_Search, rowid, A, B) VALUES ('delete', old.ID, old.A, old.B);"));
    // The same search index becomes an ordinary index on A and B, with the covering column C
    // appended.
    EXPECT_EQ(lite[6], "CREATE INDEX IX_T_2 ON T (A, B, C)");
    // The SQLite condition matches against the fts table and maps its rowids back to T.ID.
    EXPECT_EQ(cat.searchCondition("T", Engine::SQLite, ":s"),
              "T.ID IN (SELECT rowid FROM T_Search WHERE T_Search MATCH :s)");
    EXPECT_EQ(cat.searchCondition("T", Engine::PostgreSQL, ":s"), "(" + cat.searchExpression("T") + ") ILIKE :s");
}

TEST(CatalogueTest, PartialUniqueIndexKeysOnlyTheRowsOfItsCondition)
{
    const Catalogue cat =
        Catalogue::parse("table T owner=app kind=log\n  ID id\n  K int\n  Gone flag\n  unique K where Gone = 0\n");
    for (Engine e : {Engine::SQLite, Engine::PostgreSQL})
        EXPECT_EQ(cat.createStatements(*cat.table("T"), e).last(), "CREATE UNIQUE INDEX IX_T_1 ON T (K) WHERE Gone = 0");
    // The condition must name an existing column and compare it with a number rather than a quoted
    // text, and a search index takes no where at all.
    for (const char* bad : {"unique K where Nope = 0", "unique K where Gone = 'x'", "search K where Gone = 0"})
        EXPECT_THROW(Catalogue::parse(QStringLiteral("table T owner=app kind=log\n  ID id\n  K text\n  Gone flag\n  %1\n")
                                          .arg(QLatin1String(bad))),
                     std::exception)
            << bad;
}

class SchemaTest : public DbTest {};

TEST_F(SchemaTest, CreatedSchemaMatchesTheCatalogue)
{
    // A newly prepared database shows no drift and already holds its seed rows.
    EXPECT_EQ(CheckDatabase(db()), QStringList());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM UserType WHERE Name IN ('Admin', 'User')").toInt(), 2);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Permission WHERE Name = 'Company Info'").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Permission WHERE Name = 'User Entry'").toInt(), 1);
    // Opening it again is accepted as it is.
    EXPECT_NO_THROW(PrepareDatabase(db()));
}

TEST_F(SchemaTest, CheckFindsADrift)
{
    // A column the catalogue does not describe is drift.
    db().exec("ALTER TABLE Company ADD COLUMN Stray INTEGER");
    const QStringList faults = CheckDatabase(db());
    ASSERT_EQ(faults.size(), 1);
    // Exactly one fault is reported, and it names the stray column.
    EXPECT_TRUE(faults[0].contains("stray", Qt::CaseInsensitive));
}

TEST_F(SchemaTest, DatabaseOfAnotherCatalogueIsRefused)
{
    const Catalogue other = Catalogue::parse("table Other owner=app kind=master\n  ID id\n");
    try {
        // The database carries the built-in catalogue's hash, which differs from this catalogue's.
        PrepareDatabase(db(), other);
        ADD_FAILURE() << "accepted a database of another catalogue";
    } catch (const SchemaError& e) {
        EXPECT_TRUE(e.text().contains("another version")) << e.text().toStdString();
    }
    // The refusal comes before anything is created.
    EXPECT_FALSE(db().tableExists("Other"));
}

TEST_F(SchemaTest, DatabaseOfAnotherCatalogueIsRefusedByTheBuiltInCatalogue)
{
    // Any stored hash other than the built-in catalogue's makes the database one of another
    // catalogue.
    db().exec("UPDATE SchemaVersion SET CatalogueHash = :h", {{":h", QStringLiteral("0123abcd")}});
    try {
        PrepareDatabase(db());
        ADD_FAILURE() << "accepted a database of another catalogue";
    } catch (const SchemaError& e) {
        EXPECT_TRUE(e.text().contains("another version")) << e.text().toStdString();
    }
}

TEST_F(SchemaTest, ForeignTablesWithoutAVersionAreRefused)
{
    // Without SchemaVersion the existing tables have no recorded catalogue, and preparing refuses
    // them.
    db().exec("DROP TABLE SchemaVersion");
    EXPECT_THROW(PrepareDatabase(db()), SchemaError);
}

TEST_F(SchemaTest, PrivateWorkTablesBelongToTheirConnection)
{
    const Catalogue cat = Catalogue::parse(
        "table tmpWork owner=reports kind=work-private\n  ID id\n  Amount money\n  index Amount\n");
    EnsureWorkTable(db(), "tmpWork", cat);
    // A second call finds the table already present and succeeds.
    EnsureWorkTable(db(), "tmpWork", cat);  // twice is harmless
    db().exec("INSERT INTO tmpWork (Amount) VALUES (1.5)");
    auto other = tdb_->connect();
    // Another connection gets its own empty tmpWork, so the row inserted above is seen only by
    // db().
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
    // Each line names Table.Column, or just Table; blank lines and lines starting with # are
    // skipped.
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QString table = line.section('.', 0, 0);
        const QString column = line.section('.', 1, 1);
        const Table* t = cat.table(table);
        ASSERT_NE(t, nullptr) << line.toStdString();
        // Private work tables exist only once created on this connection, so the query needs them
        // made first.
        if (t->isPrivateWork())
            EnsureWorkTable(db(), t->name);
        // The column is selectable on this engine, by the name the code uses.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0")
                                .arg(column.isEmpty() ? QStringLiteral("*") : Catalogue::sqlName(t->column(column) ? t->column(column)->name : column),
                                     Catalogue::sqlName(t->name));
        EXPECT_NO_THROW(db().all(sql)) << line.toStdString();
        ++checked;
    }
    // Guards against a list that was read empty or cut short, which would check nothing.
    EXPECT_GT(checked, 150);
}

TEST_F(SchemaTest, WholeCatalogueIsCreatedWithItsKeysAndSeeds)
{
    const Catalogue& cat = Catalogue::builtIn();
    EXPECT_GT(cat.tables().size(), 150u);
    // Every shared table exists; private work tables appear per connection.
    for (const Table& t : cat.tables())
        EXPECT_EQ(db().tableExists(t.name), !t.isPrivateWork()) << t.name.toStdString();
    // The seed row keeps its explicit ID of 10.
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
    // The same SKU and location a second time breaks the unique key and throws DbError.
    EXPECT_THROW(db().exec(stock), DbError);
}

TEST(SchemaCreationTest, TwoProgramsStartingTogetherOnAnEmptyDatabaseBothOpenIt)
{
    const TestDb empty(TestDb::Content::Nothing);
    // Two connections run PrepareDatabase on the same empty database at once. Each failure message
    // is collected.
    const QStringList failures = oe::test::RunTogether(empty, 2, 400, [](Db& c, int) { PrepareDatabase(c); });
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    auto check = empty.connect();
    // Only one version row and one Admin row result, so neither the schema nor the seeds were made
    // twice.
    EXPECT_EQ(check->scalar("SELECT COUNT(*) FROM SchemaVersion").toInt(), 1);
    EXPECT_EQ(check->scalar("SELECT COUNT(*) FROM UserType WHERE Name = 'Admin'").toInt(), 1);
    EXPECT_EQ(CheckDatabase(*check), QStringList());
}

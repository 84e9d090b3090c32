/*
 * Tests the shared procedures against DbTest's database: name checks for the style option lists
 * and style names, category and UPC lookups, the rule that drops only catalogue work tables,
 * opening a style's PDF, and the file helpers. The PDF tests point MainMod::PictureFolder at a
 * temporary folder holding pdf/1234.pdf, a file in a sibling folder and one beside pdf. They swap
 * in a document opener that records each path, and restore the previous opener in TearDown.
 */
#include "runtime/Format.h"
#include "app/MainMod.h"
#include "runtime/SharedProcs.h"
#include "schema/Catalogue.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace oe;
using namespace oe::test;

namespace {

// Work tables of a test catalogue, for the table-dropping rule.
const char* const kWorkTables = R"(
table tmpLabelWork owner=reports kind=work-shared
  ID              id
  Label           text
table tmpPrivateWork owner=reports kind=work-private
  ID              id
  Label           text
)";

// The function-local static parses kWorkTables once, on the first call, and every later call
// returns that same catalogue.
const schema::Catalogue& workCatalogue()
{
    static const schema::Catalogue c = schema::Catalogue::parse(QString::fromUtf8(kWorkTables));
    return c;
}

} // namespace

class SharedProcsTest : public DbTest {
protected:
    // The table name is pasted into the SQL, so only fixed table names are passed. The returned
    // value is used as the new row's ID.
    qint64 add(const QString& table, const QString& name)
    {
        return db().insert("INSERT INTO " + table + " (Name) VALUES (:n)", {{":n", name}});
    }
};

TEST_F(SharedProcsTest, NameTestsOfTheStyleOptionLists)
{
    const qint64 velvet = add("ItemSize1", "Velvet");
    add("ItemSize2", "Plain");
    add("ItemColor", "Walnut");
    // This is an ID other than Velvet's row, for example "1001" when velvet is 1, so Velvet's row
    // still counts against the name.
    const QString other = QString::number(velvet + 1000);

    EXPECT_TRUE(IsSize1NameFree(db(), "", "Linen"));
    EXPECT_FALSE(IsSize1NameFree(db(), "", "Velvet"));      // a new row: any row with the name
    EXPECT_FALSE(IsSize1NameFree(db(), "", "VELVET"));      // the column ignores letter case
    // Passing the row's own ID leaves that row out, so a row may keep its own name.
    EXPECT_TRUE(IsSize1NameFree(db(), QString::number(velvet), "Velvet"));  // its own name
    EXPECT_FALSE(IsSize1NameFree(db(), other, "Velvet"));
    EXPECT_FALSE(IsSize2NameFree(db(), "", "plain"));
    EXPECT_TRUE(IsSize2NameFree(db(), "", "Velvet"));       // each list on its own table
    EXPECT_FALSE(IsColorNameFree(db(), other, "Walnut"));
    // Apostrophes are carried as data, not as SQL.
    add("ItemColor", "Baker's Oak");
    EXPECT_FALSE(IsColorNameFree(db(), "", "Baker's Oak"));
    // The quote-laden text is bound as a plain name that no row has, so it is free.
    EXPECT_TRUE(IsColorNameFree(db(), "", "x' OR '1'='1"));
    // The row ID must convert to a number; "abc" throws ConversionError.
    EXPECT_THROW(IsSize1NameFree(db(), "abc", "Velvet"), ConversionError);
}

TEST_F(SharedProcsTest, StyleNameTakenCountsOtherStyles)
{
    const qint64 sofa = add("Item", "Sofa");
    EXPECT_TRUE(IsItemNameTaken(db(), "", "Sofa"));       // a new style counts every style
    EXPECT_TRUE(IsItemNameTaken(db(), "", "sofa"));
    EXPECT_FALSE(IsItemNameTaken(db(), QString::number(sofa), "Sofa"));
    EXPECT_FALSE(IsItemNameTaken(db(), "", "Chair"));
    add("Item", "Sofa");                                  // a duplicate already stored
    // With two Sofa rows stored, leaving one out still finds the other, so the name is taken.
    EXPECT_TRUE(IsItemNameTaken(db(), QString::number(sofa), "Sofa"));
}

TEST_F(SharedProcsTest, CategoryAndUpcLookups)
{
    const qint64 cat = add("ItemCategory", "Sectionals");
    const qint64 sofa = db().insert("INSERT INTO Item (Name, CategoryID) VALUES ('Sofa', :c)", {{":c", cat}});
    const qint64 noCategory = db().insert("INSERT INTO Item (Name, CategoryID) VALUES ('Loose', NULL)");
    // This CategoryID (cat + 99) matches no category row, so the name lookup finds nothing.
    const qint64 lostCategory = db().insert("INSERT INTO Item (Name, CategoryID) VALUES ('Lost', :c)", {{":c", cat + 99}});

    EXPECT_EQ(GetItemCategoryID(db(), sofa), QString::number(cat));
    EXPECT_EQ(GetItemCategoryName(db(), sofa), "Sectionals");
    EXPECT_EQ(GetItemCategoryID(db(), noCategory), "");
    EXPECT_EQ(GetItemCategoryName(db(), noCategory), "");
    EXPECT_EQ(GetItemCategoryName(db(), lostCategory), "");
    // An item ID that no row has gives empty strings rather than an error.
    EXPECT_EQ(GetItemCategoryID(db(), sofa + 1000), "");
    EXPECT_EQ(GetItemCategoryName(db(), sofa + 1000), "");

    db().exec("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, UPC) VALUES (:i, 2, 3, 4, '012345678905')",
              {{":i", sofa}});
    db().exec("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, UPC) VALUES (:i, 2, 3, 5, NULL)",
              {{":i", sofa}});
    EXPECT_EQ(GetSkuUPC(db(), sofa, 2, 3, 4), "012345678905");
    // A SKU row whose UPC is NULL answers an empty string, the same as a missing SKU.
    EXPECT_EQ(GetSkuUPC(db(), sofa, 2, 3, 5), "");  // a SKU without a UPC
    EXPECT_EQ(GetSkuUPC(db(), sofa, 2, 3, 6), "");  // no such SKU
}

TEST_F(SharedProcsTest, DropTableDropsOnlyWorkTables)
{
    const schema::Catalogue& cat = workCatalogue();
    // Builds the shared work table from its catalogue entry, with the statements for this
    // connection's engine.
    for (const QString& s : cat.createStatements(*cat.table("tmpLabelWork"), db().engine()))
        db().exec(s);
    ASSERT_TRUE(db().tableExists("tmpLabelWork"));

    // The name matches the catalogue entry whatever its letter case.
    EXPECT_TRUE(DropTable(db(), "TMPLABELWORK", cat));
    EXPECT_FALSE(db().tableExists("tmpLabelWork"));
    EXPECT_TRUE(DropTable(db(), "tmpLabelWork", cat));  // already gone: no error

    // A private work table is this connection's own temporary table.
    for (const QString& s : cat.createStatements(*cat.table("tmpPrivateWork"), db().engine(), true))
        db().exec(s);
    db().exec("INSERT INTO tmpPrivateWork (Label) VALUES ('a')");
    EXPECT_TRUE(DropTable(db(), "tmpPrivateWork", cat));
    // Once the private table is dropped, writing to it fails with DbError.
    EXPECT_THROW(db().exec("INSERT INTO tmpPrivateWork (Label) VALUES ('a')"), DbError);

    // Anything else is refused before any SQL runs.
    for (const char* name : {"Item", "User", "Item; DROP TABLE Item", "NoSuchTable", ""})
        EXPECT_FALSE(DropTable(db(), name, cat)) << name;
    EXPECT_TRUE(db().tableExists("Item"));
    // Without a catalogue argument the program's own catalogue decides, and User is not a work
    // table there.
    EXPECT_FALSE(DropTable(db(), "User"));  // the program's own catalogue
    EXPECT_TRUE(db().tableExists("User"));
}

class OpenItemPdfTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        MainMod::PictureFolder = dir_.path();
        QDir(dir_.path()).mkpath("pdf");
        QDir(dir_.path()).mkpath("secret");
        touch(dir_.filePath("pdf/1234.pdf"));
        touch(dir_.filePath("secret/plans.pdf"));
        touch(dir_.filePath("outside.pdf"));
        // The opener answers opens_, so each test picks whether opening succeeds. The opener that
        // was set before is kept for TearDown.
        previous_ = SetDocumentOpener([this](const QString& p) {
            opened_ << p;
            return opens_;
        });
    }
    void TearDown() override
    {
        // Restoring the earlier opener keeps the recording lambda, which captures this fixture,
        // from outliving the test.
        SetDocumentOpener(previous_);
        DbTest::TearDown();
    }
    static void touch(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    QTemporaryDir dir_;
    QStringList opened_;
    bool opens_ = true;
    DocumentOpener previous_;
};

TEST_F(OpenItemPdfTest, OpensTheStylesDocument)
{
    EXPECT_TRUE(OpenItemPDF("1234"));
    ASSERT_EQ(opened_.size(), 1);
    // Paths are compared in canonical form, because the opener may receive a relative or
    // differently spelled path to the same file.
    EXPECT_EQ(QFileInfo(opened_[0]).canonicalFilePath(), QFileInfo(dir_.filePath("pdf/1234.pdf")).canonicalFilePath());
    EXPECT_TRUE(messages_->empty());

    opens_ = false;  // no program takes PDF files: nothing was opened
    // A failed open still reaches the opener, counted in opened_, but it shows no message.
    EXPECT_FALSE(OpenItemPDF("1234"));
    EXPECT_EQ(opened_.size(), 2);
    EXPECT_TRUE(messages_->empty());
}

TEST_F(OpenItemPdfTest, MissingDocumentAndEmptyName)
{
    // An empty name fails quietly, without the "No PDF Found" message.
    EXPECT_FALSE(OpenItemPDF(""));
    EXPECT_TRUE(messages_->empty());

    EXPECT_FALSE(OpenItemPDF("999"));
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "No PDF exist for this Item.");
    EXPECT_EQ(messages_->last().title, "No PDF Found");
    EXPECT_EQ(messages_->last().icon, MsgIcon::None);
    EXPECT_TRUE(opened_.isEmpty());
}

TEST_F(OpenItemPdfTest, NamesThatTryToLeaveTheFolder)
{
    // Each of these names gives one message and never reaches the opener.
    for (const char* name : {"../outside", "..\\outside", "../secret/plans", "..\\secret\\plans", "..", ".",
                             "/etc/passwd", "sub/../../outside"}) {
        messages_->clear();
        EXPECT_FALSE(OpenItemPDF(name)) << name;
        EXPECT_EQ(messages_->messages().size(), 1u) << name;
    }
    EXPECT_TRUE(opened_.isEmpty());
    // A path is reduced to its file name, inside the PDF folder.
    EXPECT_TRUE(OpenItemPDF("C:\\Pictures\\pdf\\1234"));
    EXPECT_TRUE(OpenItemPDF("../../1234"));
    ASSERT_EQ(opened_.size(), 2);
    for (const QString& p : opened_)
        EXPECT_EQ(QFileInfo(p).canonicalFilePath(), QFileInfo(dir_.filePath("pdf/1234.pdf")).canonicalFilePath());
}

TEST(SharedFiles, ExistsAndDelete)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    EXPECT_FALSE(FileExistsAt(path));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(FileExistsAt(path));
    // FileExistsAt answers false for a folder, even though the path exists.
    EXPECT_FALSE(FileExistsAt(dir.path()));  // a folder is no file
    DeleteFileAt(path);
    EXPECT_FALSE(FileExistsAt(path));
    // Deleting a file that is already gone throws Failure.
    EXPECT_THROW(DeleteFileAt(path), Failure);  // failures reach the caller
}

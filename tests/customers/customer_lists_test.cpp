// The customer lists beside the entry screen: the lookup's and the
// navigator's searches, customer groups with their serial counter, price
// levels and the rename.
#include "app/MainMod.h"
#include "customers/CustomerGroups.h"
#include "customers/CustomerRename.h"
#include "customers/CustomerSearch.h"
#include "customers/PriceLevels.h"
#include "runtime/Clock.h"
#include "schema/Catalogue.h"
#include "support/TestDb.h"

using namespace oe;
using namespace oe::test;

namespace {

// Fixture for the customer-list tests; each test starts from the database DbTest prepares, and the
// helpers below insert customers and read grid columns back as plain text.
class CustomerListsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The group-save test expects EnteredBy and EditedBy to read "clerk", so saves take the
        // user name from this setting.
        MainMod::CurrentUserName = "clerk";
    }
    // A customer with some columns set ("Col=value" pairs; "NULL" for null).
    qint64 customer(const QString& name, const QStringList& columns = {})
    {
        // The customer's name is always the first column, bound as :v0, so every insert has at
        // least one parameter.
        QStringList cols{"Name"}, params{":v0"};
        Params p{{":v0", name}};
        for (const QString& c : columns) {
            // Only the first '=' splits, so a value may itself contain '='; "Address1=" gives an
            // empty string, which is stored as such and not as null.
            const QString col = c.section('=', 0, 0), value = c.section('=', 1);
            // Keys number on from the parameters already held: customer("X", {"City=Macon",
            // "Zip=1"}) binds :v0, :v1 and :v2 and builds INSERT INTO Customer
            // (Name,City,Zip,InActive) VALUES (:v0,:v1,:v2,0).
            const QString key = QStringLiteral(":v%1").arg(p.size());
            cols << col;
            params << key;
            p.emplace_back(key, value == "NULL" ? QVariant() : QVariant(value));
        }
        // InActive defaults to a literal 0 unless the caller gives it, which lets tests store 1 or
        // a null instead.
        if (!cols.contains("InActive"))
            cols << "InActive", params << "0";
        // The value insert returns is what the tests use as the customer's ID.
        return db().insert(QStringLiteral("INSERT INTO Customer (%1) VALUES (%2)").arg(cols.join(","), params.join(",")),
                           p);
    }
    // Reads one column from the first row under the fixed header rows down to the last, so the
    // list holds only data rows in grid order.
    QStringList column(const Grid& g, int col)
    {
        QStringList out;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            out << g.TextMatrix(r, col);
        return out;
    }
};

} // namespace

TEST_F(CustomerListsTest, LookupMatchesTheTextInAnySearchedColumn)
{
    // Acme's notes name "Brown Sofa", so the search for "brown" finds Acme through its notes and
    // not through its name.
    customer("Acme Furniture", {"Address1=12 Main St", "Notes=Buys through Brown Sofa's office", "City=Macon",
                                "State=GA", "Zip=31201", "Phone1=555-0100"});
    customer("Brown Sofa", {"Contact=Ann O'Neil", "Email=ann@brown.example"});
    customer("Cole Interiors", {"InActive=NULL", "City=Brownsville"});  // NULL is not listed
    // Dover is inactive, so it is left out even though its city holds "brown".
    customer("Dover Home", {"InActive=1", "City=Brownsville"});
    // The fax holds a literal '%' and a backslash: "5_%" finds Eden through "50", and "\m" finds
    // it through "\main".
    customer("Eden Rooms", {"Fax=50% off\\main"});
    customer("Falls & Co", {"Cell=a_b", "Address2=Suite 5", "City=Zürich"});

    const struct {
        const char* text;
        QStringList names;
    } cases[] = {
        {"", {"Acme Furniture", "Brown Sofa", "Eden Rooms", "Falls & Co"}},
        {"brown", {"Acme Furniture", "Brown Sofa"}},  // any column, letter case aside
        {"O'Neil", {"Brown Sofa"}},                   // an apostrophe is plain text
        {"macon", {"Acme Furniture"}},
        {"%", {"Acme Furniture", "Brown Sofa", "Eden Rooms", "Falls & Co"}},
        {"5_%", {"Acme Furniture", "Eden Rooms"}},  // wildcards as typed: a 5 before any character
        {"a_b", {"Falls & Co"}},                      // "_" is any one character
        {"\\m", {"Eden Rooms"}},                                    // a backslash is a character
        {"Furniture|12", {}},  // spans two columns: no one column holds it
        {"e_1", {}},
        {"acme%main", {}},     // nor with a wildcard across the columns
        {"ACME fURNITURE", {"Acme Furniture"}},
        {"zürich", {"Falls & Co"}},  // an accented letter as stored
        {"zurich", {}},              // is not its plain letter
        {"brownsville", {}},   // only inactive customers hold it
    };
    // Each case fills a new grid, so no rows carry over from the case before.
    for (const auto& c : cases) {
        Grid g;
        // The return value is the number of customers listed, checked against the names found
        // below.
        const int n = FillCustomerLookupGrid(db(), g, QString::fromUtf8(c.text));
        EXPECT_EQ(column(g, LookupCol::Name), c.names) << c.text;
        EXPECT_EQ(n, c.names.size()) << c.text;
        // The header stays one fixed row even when nothing matches.
        EXPECT_EQ(g.FixedRows(), 1);
    }
}

TEST_F(CustomerListsTest, LookupListsByNameWhateverTheLetterCase)
{
    // Lowered, "[" and "_" come before the letters; raised, after them.
    // Letters beyond A to Z keep their case and come by their code points,
    // those beyond U+FFFF last.
    for (const char* name : {"beta", "\xC3\xA9mile", "_Stock", "\xF0\x9D\x94\xB8 Arts", "Alpha", "\xEF\xAC\x81ne", "[Old]",
                             "\xC3\x89mile", "CHARLIE", "Zed", "alpha two"})
        customer(QString::fromUtf8(name), {"Notes=on file"});
    // The expected order puts the A-to-Z names first, sorted without regard to letter case, and
    // the other names after them by code point.
    QStringList order{"[Old]", "_Stock", "Alpha", "alpha two", "beta", "CHARLIE", "Zed"};
    for (const char* name : {"\xC3\x89mile", "\xC3\xA9mile", "\xEF\xAC\x81ne", "\xF0\x9D\x94\xB8 Arts"})
        order << QString::fromUtf8(name);
    // All three texts match every customer, the last through "_" standing for the space, so the
    // order must not depend on the text searched.
    for (const char* text : {"", "on file", "on_file"}) {
        Grid g;
        FillCustomerLookupGrid(db(), g, QString::fromUtf8(text));
        EXPECT_EQ(column(g, LookupCol::Name), order) << text;
    }
}

TEST_F(CustomerListsTest, LookupGridShowsTheTwelveColumns)
{
    const qint64 id = customer("Acme", {"Address1=12 Main St", "City=Macon", "State=GA", "Zip=31201", "Phone2=555-2",
                                        "Email=a@b.example", "Notes=line one\tand\nline two"});
    customer("Bare");
    Grid g;
    FillCustomerLookupGrid(db(), g, {});
    // One header row plus the two customers.
    ASSERT_EQ(g.Rows(), 3);
    // Clip joins the header cells of row 0, columns 0 to 11, with tabs.
    EXPECT_EQ(g.Clip(0, 0, 0, 11), "ID\tName\tAddress 1\tAddress 2\tCity, State Zip\tPhone 1\tPhone 2\tCell\tFax\t"
                                   "Contact\tEmail\tNotes");
    EXPECT_EQ(g.TextMatrix(1, LookupCol::ID), QString::number(id));
    EXPECT_EQ(g.TextMatrix(1, LookupCol::CityStateZip), "Macon, GA 31201");
    EXPECT_EQ(g.TextMatrix(1, LookupCol::Phone2), "555-2");
    EXPECT_EQ(g.TextMatrix(1, LookupCol::Email), "a@b.example");
    EXPECT_EQ(g.TextMatrix(1, LookupCol::Notes), "line one\tand\nline two");  // one cell
    // The column is city, a comma and a space, state, a space, then zip, so Bare's empty parts
    // leave ",  ".
    EXPECT_EQ(g.TextMatrix(2, LookupCol::CityStateZip), ",  ");
    EXPECT_EQ(g.TextMatrix(2, LookupCol::Address1), "");
    // Notes are centred.
    EXPECT_EQ(g.ColAlignment(LookupCol::Notes), GridAlign::Center);
}

TEST_F(CustomerListsTest, LookupGridShowsEveryCellAsStoredWhateverItsLengthOrCharacters)
{
    // A note of 3005 characters must come back whole, not cut off.
    const QString longNote = QString(u'\u00e9').repeated(3000) + QStringLiteral(" end");
    const qint64 a = customer("Almhult Möbler", {"Address1=Straße 5", "City=Zürich", "State=ZH", "Zip=8001",
                                                 "Contact=José Núñez", "Notes=" + longNote});
    // Empty strings and nulls must both show as empty cells.
    const qint64 b = customer("Bamboo 竹 Living", {"Address1=", "Address2=NULL", "City=NULL", "State=",
                                                  "Zip=NULL", "Phone1=+1 555 0101", "Email=竹@bamboo.example"});
    const qint64 c = customer("Cedar 😀 Works", {"Cell=555-0199", "Fax=555-0198", "Notes=NULL"});
    // Joins one row's cells with tabs, so a whole row can be compared as one string.
    const auto row = [](std::initializer_list<QString> cells) { return QStringList(cells).join(u'\t'); };

    const struct {
        QString text;
        QStringList rows;
    } cases[] = {
        {QString(), {row({QString::number(a), "Almhult Möbler", "Straße 5", "", "Zürich, ZH 8001", "", "", "", "",
                          "José Núñez", "", longNote}),
                     row({QString::number(b), "Bamboo 竹 Living", "", "", ",  ", "+1 555 0101", "", "", "", "",
                          "竹@bamboo.example", ""}),
                     row({QString::number(c), "Cedar 😀 Works", "", "", ",  ", "", "", "555-0199", "555-0198", "", "",
                          ""})}},
        {"竹", {row({QString::number(b), "Bamboo 竹 Living", "", "", ",  ", "+1 555 0101", "", "", "", "",
                     "竹@bamboo.example", ""})}},
    };
    for (const auto& k : cases) {
        Grid g;
        // The returned count must equal the number of expected rows; ASSERT stops the case before
        // the rows are read.
        ASSERT_EQ(FillCustomerLookupGrid(db(), g, k.text), k.rows.size()) << k.text.toStdString();
        QStringList shown;
        // Starts at row 1 because the lookup grid has one fixed row.
        for (int r = 1; r < g.Rows(); ++r) {
            QStringList cells;
            // Reads every lookup column, so a shifted or missing column also fails.
            for (int col = 0; col < LookupCol::Count; ++col)
                cells << g.TextMatrix(r, col);
            shown << cells.join(u'\t');
        }
        EXPECT_EQ(shown, k.rows) << k.text.toStdString();
    }
}

TEST_F(CustomerListsTest, NavigatorShowsEffectiveHoldsAndPaintsHeldRows)
{
    // Groups with different holds: Big Box holds shipping, Quiet holds nothing, and Slow holds
    // production.
    db().exec("INSERT INTO CustomerGroupField (Name, ShipHold, ProductionHold) VALUES ('Big Box', 1, 0)");
    db().exec("INSERT INTO CustomerGroupField (Name, ShipHold, ProductionHold) VALUES ('Quiet', NULL, NULL)");
    db().exec("INSERT INTO CustomerGroupField (Name, ShipHold, ProductionHold) VALUES ('Slow', 0, 1)");
    // A belongs to Big Box, so it shows Ship True and Production False in spite of its own 0 and
    // 1: a named group's holds replace the customer's.
    customer("A Grouped", {"CustomerGroupField=Big Box", "ShipHold=0", "ProductionHold=1"});
    customer("B Quiet", {"CustomerGroupField=Quiet", "ShipHold=1", "ProductionHold=1"});
    // Ghost names no existing group, so it shows False and False, as Quiet's nulls do, and its own
    // holds are ignored.
    customer("C Ghost", {"CustomerGroupField=Ghost", "ShipHold=1", "ProductionHold=1"});
    customer("D Own Production", {"ProductionHold=1"});
    customer("E Both", {"ShipHold=1", "ProductionHold=1"});
    // An empty group name counts as no group, so F shows its own ship hold.
    customer("F Empty Group", {"CustomerGroupField=", "ShipHold=1"});
    // A null InActive is still listed, and G takes Production True from Slow.
    customer("G Null Active", {"InActive=NULL", "CustomerGroupField=Slow"});
    customer("H Inactive", {"InActive=1"});
    // Colours are passed in; yellow marks a ship hold and red a production hold.
    const VbColor yellow = 0xC0FFFF, red = 0xC0C0FF;

    Grid g;
    CustomerNavigatorFilters f;
    FillCustomerNavigatorGrid(db(), g, f, yellow, red);
    EXPECT_EQ(g.Clip(0, 0, 0, 4), "ID\tName\tGroup Field\tShip Hold\tProduction Hold");
    EXPECT_EQ(column(g, NavigatorCol::Name), (QStringList{"A Grouped", "B Quiet", "C Ghost", "D Own Production",
                                                          "E Both", "F Empty Group", "G Null Active"}));
    EXPECT_EQ(column(g, NavigatorCol::ShipHold),
              (QStringList{"True", "False", "False", "False", "True", "True", "False"}));
    EXPECT_EQ(column(g, NavigatorCol::ProductionHold),
              (QStringList{"False", "False", "False", "True", "True", "False", "True"}));
    // E holds both and is yellow: a ship hold comes before a production hold, and a row with
    // neither gets NoColor.
    const VbColor colours[] = {yellow, NoColor, NoColor, red, yellow, yellow, red};
    for (int i = 0; i < 7; ++i)
        for (int c : {0, 4})
            EXPECT_EQ(g.CellBackColor(i + 1, c), colours[i]) << i << " " << c;
    EXPECT_EQ(g.ColDataType(NavigatorCol::ShipHold), GridDataType::Boolean);
    EXPECT_EQ(g.ColAlignment(NavigatorCol::Name), GridAlign::Left);
    EXPECT_EQ(g.ColAlignment(NavigatorCol::ID), GridAlign::Center);

    // The filter fields are in order: name text, group, ship hold only, production hold only, and
    // leaving out inactive customers.
    const struct {
        CustomerNavigatorFilters f;
        QStringList names;
    } cases[] = {
        {{"", "", true, false, true}, {"A Grouped", "E Both", "F Empty Group"}},
        {{"", "", false, true, true}, {"D Own Production", "E Both", "G Null Active"}},
        {{"", "", true, true, true}, {"E Both"}},
        {{"", "Big", false, false, true}, {}},  // the group by its exact name
        {{"", "big box", false, false, true}, {"A Grouped"}},
        {{"o_n", "", false, false, true}, {"D Own Production"}},  // "_" is a wildcard
        {{"inactive", "", false, false, false}, {"H Inactive"}},
        {{"inactive", "", false, false, true}, {}},
    };
    for (const auto& c : cases) {
        // The same grid is filled again, so each fill must replace the rows of the one before.
        FillCustomerNavigatorGrid(db(), g, c.f, yellow, red);
        EXPECT_EQ(column(g, NavigatorCol::Name), c.names) << c.f.Name.toStdString() << "/" << c.f.Group.toStdString();
    }
}

TEST_F(CustomerListsTest, GroupSaveChecksTheNameAndMovesTheCustomersOfARenamedGroup)
{
    // A fixed clock makes EnteredDate comparable.
    Clock::set(QDateTime(QDate(2026, 3, 4), QTime(9, 30)));
    GroupInput in;
    in.Name = "  Big Box ";
    in.ShipHold = true;
    in.SNStart = "1000";
    in.SNEnd = "";
    // Blanks around the name are trimmed before it is saved and compared.
    const GroupSaveOutcome made = SaveGroup(db(), in);
    ASSERT_EQ(made.result, GroupSaveResult::Saved);
    const auto g = LoadGroup(db(), made.id);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Name, "Big Box");
    EXPECT_TRUE(g->ShipHold);
    EXPECT_EQ(g->SNStart, "1000");
    EXPECT_EQ(g->SNEnd, "0");  // an empty box saves as 0
    EXPECT_EQ(g->SNNext, "");  // never written without "Edit"
    EXPECT_TRUE(g->SNNextLoaded.isNull());
    const auto audit = db().one("SELECT EnteredBy, EnteredDate, EditedBy FROM CustomerGroupField WHERE ID = :id",
                                {{":id", made.id}});
    EXPECT_EQ(audit->value(0).toString(), "clerk");
    EXPECT_EQ(toDateTime(audit->value(1)), QDateTime(QDate(2026, 3, 4), QTime(9, 30)));
    EXPECT_EQ(audit->value(2).toString(), "clerk");

    GroupInput other;
    other.Name = "big box";
    // Names are compared without regard to letter case, so "big box" clashes with "Big Box".
    EXPECT_EQ(SaveGroup(db(), other).result, GroupSaveResult::NameInUse);
    other.Name = "";
    EXPECT_EQ(SaveGroup(db(), other).result, GroupSaveResult::NameRequired);
    // Neither refused save has inserted a row.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM CustomerGroupField").toInt(), 1);

    const qint64 a = customer("Acme", {"CustomerGroupField=Big Box"});
    const qint64 b = customer("Beta", {"CustomerGroupField=Other"});
    GroupInput edit;
    edit.ID = made.id;
    // NameOrig is the name as loaded; when the new name differs, customers whose
    // CustomerGroupField equals NameOrig move to the new name.
    edit.NameOrig = "Big Box";
    edit.Name = "Big Box  ";  // its own name, blanks aside: passes, renames nothing
    ASSERT_EQ(SaveGroup(db(), edit).result, GroupSaveResult::Saved);
    edit.Name = "Mega Box";
    // ShipHold is left false in this input, so the rename also writes the unticked hold.
    ASSERT_EQ(SaveGroup(db(), edit).result, GroupSaveResult::Saved);
    const auto group = [&](qint64 id) {
        return db().scalar("SELECT CustomerGroupField FROM Customer WHERE ID = :id", {{":id", id}}).toString();
    };
    EXPECT_EQ(group(a), "Mega Box");
    // Customers of other groups keep their group.
    EXPECT_EQ(group(b), "Other");
    EXPECT_FALSE(LoadGroup(db(), made.id)->ShipHold);  // the box as saved: unticked
}

TEST_F(CustomerListsTest, GroupCounterIsWrittenOnlyWhenChangedAndNeverSetBack)
{
    const qint64 id = db().insert("INSERT INTO CustomerGroupField (Name, SNNext) VALUES ('Big Box', 500)");
    // A second connection stands in for another workstation that moves the counter while this one
    // holds loaded values.
    auto other = tdb_->connect();  // the shipment screen of another workstation
    const auto save = [&](bool edit, const QString& next, const QVariant& loaded) {
        GroupInput in;
        in.ID = id;
        in.Name = in.NameOrig = "Big Box";
        in.EditSNNext = edit;
        in.SNNext = next;
        in.SNNextLoaded = loaded;
        // LabelData carries the typed counter, so the stored LabelData shows which save last wrote
        // the row.
        in.LabelData = "^XA" + next + "^XZ";
        return SaveGroup(db(), in).result;
    };
    // Reads the counter as stored, apart from what the saves return.
    const auto next = [&] { return db().scalar("SELECT SNNext FROM CustomerGroupField WHERE ID = :id", {{":id", id}}); };

    GroupFields loaded = *LoadGroup(db(), id);
    EXPECT_EQ(loaded.SNNext, "500");
    // Labels printed meanwhile move the counter on.
    other->exec("UPDATE CustomerGroupField SET SNNext = SNNext + 3 WHERE ID = :id", {{":id", id}});
    // Not ticked, or ticked and unchanged: the counter is left alone.
    EXPECT_EQ(save(false, "999", loaded.SNNextLoaded), GroupSaveResult::Saved);
    // Ticked with 500, the loaded value, the counter is not written, so the other workstation's
    // 503 stands.
    EXPECT_EQ(save(true, "500", loaded.SNNextLoaded), GroupSaveResult::Saved);
    EXPECT_EQ(next().toLongLong(), 503);
    // Changed from a counter that moved: refused, nothing written.
    EXPECT_EQ(save(true, "700", loaded.SNNextLoaded), GroupSaveResult::SNNextMoved);
    EXPECT_EQ(next().toLongLong(), 503);
    // LabelData is still the one from the "500" save: a refused save writes no field.
    EXPECT_EQ(db().scalar("SELECT LabelData FROM CustomerGroupField WHERE ID = :id", {{":id", id}}).toString(),
              "^XA500^XZ");
    // Loaded again, the change is written.
    loaded = *LoadGroup(db(), id);
    EXPECT_EQ(save(true, "700", loaded.SNNextLoaded), GroupSaveResult::Saved);
    EXPECT_EQ(next().toLongLong(), 700);

    // A counter never set: only a typed number writes it, and only while it
    // is still unset.
    const qint64 fresh = db().insert("INSERT INTO CustomerGroupField (Name) VALUES ('Fresh')");
    GroupInput in;
    in.ID = fresh;
    in.Name = in.NameOrig = "Fresh";
    in.EditSNNext = true;
    // Ticked with an empty counter, the unset counter stays null.
    EXPECT_EQ(SaveGroup(db(), in).result, GroupSaveResult::Saved);
    EXPECT_TRUE(LoadGroup(db(), fresh)->SNNextLoaded.isNull());
    // The other workstation sets the counter while this input still holds a null loaded value.
    other->exec("UPDATE CustomerGroupField SET SNNext = 1 WHERE ID = :id", {{":id", fresh}});
    in.SNNext = "10";
    // The loaded null no longer matches the stored 1, so the typed 10 is refused.
    EXPECT_EQ(SaveGroup(db(), in).result, GroupSaveResult::SNNextMoved);
    // Loaded value 1 now matches the stored value, so 10 is written.
    in.SNNextLoaded = 1;
    EXPECT_EQ(SaveGroup(db(), in).result, GroupSaveResult::Saved);
    EXPECT_EQ(LoadGroup(db(), fresh)->SNNext, "10");
}

TEST_F(CustomerListsTest, PriceLevelsSaveTheAmountAsTheBoxReadsIt)
{
    const struct {
        const char* amount;
        double stored;
        const char* shown;
    } cases[] = {{"12.5", 12.5, "12.50"},   {"-7", -7, "-7.00"}, {"", 0, "0.00"},          {"abc", 0, "0.00"},
                 {"$1,234.50", 1234.5, "1234.50"}, {"(5.00)", -5, "-5.00"}, {"2.3456", 2.3456, "2.35"}};
    for (const auto& c : cases) {
        qint64 id = 0;
        // An ID of 0 inserts a new level and returns its ID through the last argument; the name is
        // trimmed.
        ASSERT_EQ(SavePriceLevel(db(), 0, " Gold ", QString::fromUtf8(c.amount), &id), PriceLevelSaveResult::Saved);
        // The amount is stored as parsed: 2.3456 keeps every digit, while the loaded text is
        // rounded to two places, "2.35".
        EXPECT_DOUBLE_EQ(db().scalar("SELECT Amount FROM PriceLevel WHERE ID = :id", {{":id", id}}).toDouble(),
                         c.stored)
            << c.amount;
        const auto l = LoadPriceLevel(db(), id);
        EXPECT_EQ(l->Name, "Gold");
        EXPECT_EQ(l->Amount, c.shown) << c.amount;
    }
    // Names may repeat; an empty one is refused; a rename keeps the ID.
    EXPECT_EQ(PriceLevelList(db()).size(), std::size(cases));
    EXPECT_EQ(SavePriceLevel(db(), 0, "", "1"), PriceLevelSaveResult::NameRequired);
    const qint64 first = PriceLevelList(db()).front().ID;
    // A nonzero ID updates that row, and the count below shows no row was added.
    ASSERT_EQ(SavePriceLevel(db(), first, "Platinum", "3"), PriceLevelSaveResult::Saved);
    EXPECT_EQ(LoadPriceLevel(db(), first)->Name, "Platinum");
    EXPECT_EQ(PriceLevelList(db()).size(), std::size(cases));
}

TEST_F(CustomerListsTest, RenameWorksOnOneCustomerByItsID)
{
    const qint64 a = customer("Same Name");
    // Two customers share a name, so a rename by name could not tell them apart.
    const qint64 b = customer("Same Name");
    customer("Taken");
    // Each of the four tables gets one row per customer, holding both the customer's ID and a copy
    // of its name.
    for (const char* table : {"Invoice", "Orders", "Payments", "Shipment"})
        for (qint64 id : {a, b})
            db().exec(QStringLiteral("INSERT INTO %1 (CustomerID, Customer) VALUES (:id, 'Same Name')").arg(table),
                      {{":id", id}});
    // Gathers the customer's own name and the name copy in each of the four tables, five strings
    // in all.
    const auto names = [&](qint64 id) {
        QStringList out{db().scalar("SELECT Name FROM Customer WHERE ID = :id", {{":id", id}}).toString()};
        for (const char* table : {"Invoice", "Orders", "Payments", "Shipment"})
            out << db().scalar(QStringLiteral("SELECT Customer FROM %1 WHERE CustomerID = :id").arg(table),
                               {{":id", id}})
                       .toString();
        return out;
    };
    const QStringList untouched(5, "Same Name");

    const struct {
        const char* oldName;
        const char* newName;
        RenameResult result;
    } refusals[] = {
        {"Same Name", "", RenameResult::NewNameRequired},
        {"Same Name", "   ", RenameResult::NewNameRequired},
        {"", "New", RenameResult::OldNameRequired},
        {"Same Name", " taken ", RenameResult::NameExists},
        {"Same Name", "Same Name", RenameResult::NameExists},
        {"Other Name", "New", RenameResult::NotRenamed},  // the customer no longer has that name
    };
    for (const auto& r : refusals) {
        EXPECT_EQ(RenameCustomer(db(), a, r.oldName, r.newName), r.result) << r.oldName << "/" << r.newName;
        // Every refusal leaves the name and all four copies unchanged.
        EXPECT_EQ(names(a), untouched);
    }
    // An ID with no customer renames nothing.
    EXPECT_EQ(RenameCustomer(db(), 999999, "Same Name", "New"), RenameResult::NotRenamed);

    EXPECT_FALSE(CustomerNameTaken(db(), " Fresh Name "));
    // The new name is trimmed before it is written.
    ASSERT_EQ(RenameCustomer(db(), a, "Same Name", " Fresh Name "), RenameResult::Renamed);
    EXPECT_EQ(names(a), QStringList(5, "Fresh Name"));
    // Customer b has the same old name but a different ID, so none of its rows change.
    EXPECT_EQ(names(b), untouched);
    // The name check ignores letter case.
    EXPECT_TRUE(CustomerNameTaken(db(), "fresh name"));
}

TEST_F(CustomerListsTest, LookupIsServedByTheSearchIndex)
{
    customer("Acme");
    const bool pg = db().engine() == Engine::PostgreSQL;
    if (pg)
        db().exec("SET enable_seqscan = off");  // a few rows: make the planner show what it can use
    // EXPLAIN takes no parameters: the values stand in as literals.
    LookupStatement lookup = CustomerLookupStatement(db(), "acme");
    for (const auto& [name, value] : lookup.params)
        lookup.sql.replace(name, "'" + value.toString() + "'");
    Query q = db().prepare((pg ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + lookup.sql);
    q.exec();
    QString plan;
    while (q.next())
        for (int c = 0; c < q.columns().size(); ++c)
            plan += q.value(c).toString() + ' ';
    if (pg)
        db().exec("RESET enable_seqscan");
    // On PostgreSQL a bitmap scan of an ix_customer_ index is expected; on SQLite the plan must
    // read the search through a virtual table index.
    EXPECT_TRUE(plan.contains(pg ? "Bitmap Index Scan on ix_customer_" : "VIRTUAL TABLE INDEX", Qt::CaseInsensitive))
        << plan.toStdString();
}

// A list of most customers (the opening list, or a text they all hold) is
// read in the order of the index on Name, not sorted: a sort of all the
// customers' wide rows spills to disk on a large customer table.
TEST_F(CustomerListsTest, WideLookupReadsTheNameIndexInsteadOfSorting)
{
    // The test runs only on PostgreSQL.
    if (db().engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite reads its covering index in name order already";
    // Enough customers, with names in no particular order, that the planner
    // weighs the index against a sort.
    db().exec("INSERT INTO Customer (Name, InActive, Email, Address1) "
              "WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < :n) "
              "SELECT md5(CAST(n AS TEXT)), 0, 'buyer' || CAST(n AS TEXT) || '@store.example', "
              "CAST(n AS TEXT) || ' Main St' FROM g",
              {{":n", 2000}});
    // Fresh statistics let the planner weigh the index against a sort on the real row count.
    db().exec("ANALYZE Customer");
    for (const QString& text : {QString(), QStringLiteral("store.example")}) {
        SCOPED_TRACE(text.toStdString());
        LookupStatement lookup = CustomerLookupStatement(db(), text);
        for (const auto& [name, value] : lookup.params)
            lookup.sql.replace(name, "'" + value.toString() + "'");
        QString plan;
        // The statement's settings and the EXPLAIN run in one transaction, so the plan is made
        // under those settings.
        db().transact([&] {
            // The plan is cleared first so a retried transaction does not append to an earlier
            // plan.
            plan.clear();
            for (const QString& setting : lookup.settings)
                db().exec(setting);
            Query q = db().prepare("EXPLAIN " + lookup.sql);
            q.exec();
            while (q.next())
                plan += q.value(0).toString() + '\n';
        });
        // The trailing space makes ix_customer_1 match as a whole name and not as the start of
        // another name.
        EXPECT_TRUE(plan.contains("Index Scan using ix_customer_1 ", Qt::CaseInsensitive)) << plan.toStdString();
        EXPECT_FALSE(plan.contains("Sort")) << plan.toStdString();
        Grid g;
        EXPECT_EQ(FillCustomerLookupGrid(db(), g, text), 2000);
    }
    // The prepared statement is planned for each text: a generic plan, made
    // once for any text, would sort all the customers after narrow texts had
    // been searched.
    Grid g;
    // Narrow and wide texts alternate, 16 runs in all; after a few custom plans PostgreSQL may
    // choose a generic plan, and the test checks that it never does.
    for (int i = 0; i < 8; ++i) {
        FillCustomerLookupGrid(db(), g, QStringLiteral("buyer12@"));
        FillCustomerLookupGrid(db(), g, QStringLiteral("store.example"));
    }
    // The last fill was the wide text, so all 2000 customers are shown.
    EXPECT_EQ(g.Rows() - g.FixedRows(), 2000);
    const std::optional<Row> plans =
        db().one("SELECT COALESCE(SUM(generic_plans), 0), COALESCE(SUM(custom_plans), 0) FROM pg_prepared_statements "
                 "WHERE statement LIKE :s",
                 {{":s", "%FROM Customer WHERE InActive <> 1 AND%ORDER BY Name"}});
    ASSERT_TRUE(plans);
    EXPECT_EQ(plans->value(0).toLongLong(), 0);
    // (A transaction that fails at its commit prepares the statement anew.)
    EXPECT_GE(plans->value(1).toLongLong(), Db::failFirstCommit() ? 1 : 16);
}

TEST_F(CustomerListsTest, SearchIndexFollowsTheCustomersAndNarrowsByRunsOfThreeCharacters)
{
    const struct {
        const char* pattern;
        const char* sqlite;
    } values[] = {{"%ab%", ""}, {"%abc%", "\"abc\""}, {"%a_bcd%e\"fg%", "\"bcd\" AND \"e\"\"fg\""}, {"%%", ""}};
    for (const auto& v : values)
        EXPECT_EQ(schema::Catalogue::searchValue(v.pattern, Engine::SQLite), v.sqlite) << v.pattern;
    // For PostgreSQL the backslash is doubled, so it is searched for as a character.
    EXPECT_EQ(schema::Catalogue::searchValue("%a\\b%", Engine::PostgreSQL), "%a\\\\b%");

    const qint64 a = customer("Acme Upholstery");
    const qint64 b = customer("Brown Sofa");
    const auto found = [&](const QString& text) {
        Grid g;
        FillCustomerLookupGrid(db(), g, text);
        return column(g, LookupCol::Name);
    };
    EXPECT_EQ(found("upholst"), QStringList{"Acme Upholstery"});
    // The update must reach the index: the old name no longer matches, and the notes now do.
    db().exec("UPDATE Customer SET Name = 'Acme Leather', Notes = 'was upholstery' WHERE ID = :id", {{":id", a}});
    EXPECT_EQ(found("upholst"), QStringList{"Acme Leather"});  // through the notes now
    EXPECT_EQ(found("leath"), QStringList{"Acme Leather"});
    // A deleted customer must drop out of the index.
    db().exec("DELETE FROM Customer WHERE ID = :id", {{":id", b}});
    EXPECT_EQ(found("brown"), QStringList{});
    // A wildcard in the text still matches within one column, here the name.
    EXPECT_EQ(found("ac%her"), QStringList{"Acme Leather"});
}

// Pages of one row keep the order of one read (by name without regard to
// letter case, then by ID), and each row's colour and check boxes whichever
// page brought it.
TEST_F(CustomerListsTest, NavigatorPagesKeepTheNameOrderAndEachRowsColour)
{
    const VbColor yellow = 0xC0FFFF, red = 0xC0C0FF;
    // Three names differ only in letter case, and so do two more; insert order gives a < c < d and
    // b < e by ID.
    const qint64 a = customer("acme", {"ShipHold=1"});
    const qint64 b = customer("Bolt");
    const qint64 c = customer("ACME", {"ProductionHold=1"});
    const qint64 d = customer("Acme");
    const qint64 e = customer("bolt", {"ShipHold=1"});
    Grid g;
    // Empty filters list every active customer, painted with the same colours as the one-read
    // grid.
    auto feed = CustomerNavigatorSearchFeed(db(), {}, yellow, red);
    feed->start(g);
    int pages = 1;
    // Each call adds one row, so five customers need at least five pages.
    while (feed->more(g, 1))
        ++pages;
    EXPECT_GE(pages, 5);
    QStringList ids;
    // Expected order is by name ignoring case, then by ID: acme, ACME, Acme, then Bolt, bolt.
    for (qint64 id : {a, c, d, b, e})
        ids << QString::number(id);
    EXPECT_EQ(column(g, NavigatorCol::ID), ids);
    EXPECT_EQ(column(g, NavigatorCol::ShipHold), (QStringList{"True", "False", "False", "False", "True"}));
    // a and e hold shipping and are yellow, c holds production and is red, even though each came
    // on its own page.
    const VbColor colours[] = {yellow, red, NoColor, NoColor, yellow};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(g.CellBackColor(i + 1, NavigatorCol::ProductionHold), colours[i]) << i;
    EXPECT_EQ(g.ColDataType(NavigatorCol::ProductionHold), GridDataType::Boolean);
    EXPECT_EQ(g.FixedRows(), 1);
}

/*
 * Checks the customer rules behind SaveCustomer and its neighbours against a test database. The
 * rules covered are which columns an emptied box keeps or clears, trimming, refusals that write
 * nothing, hold stamps, holds taken from a customer group, who may hold an EDI address code within
 * a partner group, the guard on deleting, and surcharge updates by group. The fixture seeds one
 * term and one location so that minimal() passes the required fields, and save() expects every
 * such save to succeed. The concurrency tests run workers on their own connections through
 * RunTogether, and the test of a delete waiting on a row lock runs only on PostgreSQL.
 */
#include "app/MainMod.h"
#include "customers/Customers.h"
#include "runtime/Clock.h"
#include "support/HostileValues.h"
#include "support/TestDb.h"
#include "support/Transactions.h"

#include <atomic>
#include <thread>

using namespace oe;
using namespace oe::test;

namespace {

// Fixture holding the seeded term and location IDs and helpers to build, save and read back
// customers.
class CustomersTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // This user name is what EnteredBy and ShipHoldBy are expected to hold.
        MainMod::CurrentUserName = "clerk";
        termId = db().insert("INSERT INTO Term (Name) VALUES ('Net 30')");
        locationId = db().insert("INSERT INTO Location (Name) VALUES ('Main')");
    }
    // The fewest inputs a save takes.
    CustomerInput minimal(const QString& name = "Acme")
    {
        CustomerInput in;
        in.Name = name;
        in.Type = "Retail";
        in.TermsID = termId;
        in.LocationID = locationId;
        // The previous holds are the status strings the screen showed, and hold notes are stamped
        // from them.
        in.PreviousShipHold = in.PreviousProductionHold = "FALSE";
        return in;
    }
    // The check is an EXPECT, not an ASSERT, so the ID is returned even when the save was refused,
    // and the caller carries on.
    qint64 save(const CustomerInput& in)
    {
        const CustomerSaveOutcome out = SaveCustomer(db(), in);
        EXPECT_EQ(out.result, CustomerSaveResult::Saved);
        return out.id;
    }
    QVariant column(qint64 id, const QString& c)
    {
        // The column name is spliced into the SQL, so only names written in the tests are passed.
        return db().scalar(QStringLiteral("SELECT %1 FROM Customer WHERE ID = :id").arg(c), {{":id", id}});
    }
    qint64 termId = 0, locationId = 0;
};

// Every input filled, as a customer first saved with all boxes in use.
CustomerInput filled(CustomerInput in)
{
    // Every text field is set to "old", so that a later save with empty boxes shows which columns
    // keep their value and which are cleared.
    for (QString* t : {&in.Address1, &in.Address2, &in.City, &in.State, &in.Zip, &in.Contact, &in.Phone1, &in.Phone2,
                       &in.Cell, &in.Fax, &in.Email, &in.ShipTo, &in.ShipAddress1, &in.ShipAddress2, &in.ShipCity,
                       &in.ShipState, &in.ShipZip, &in.ShipContact, &in.ShipPhone1, &in.ShipPhone2, &in.ShipCell,
                       &in.ShipFax, &in.ShipEmail, &in.TaxID, &in.PickupDelivery, &in.Notes, &in.SalesAckEmail,
                       &in.InvoiceEmail, &in.ShippingEmail, &in.CITID, &in.ShipMethod, &in.FreightBilling,
                       &in.ShipZone, &in.ShipOption, &in.CCNotes, &in.APContact, &in.APEmail, &in.APPhone,
                       &in.APFax, &in.APNotes, &in.PlantTicketDefault, &in.ZORLID, &in.EDIPartnerGroup, &in.FB3Name,
                       &in.FB3Address1, &in.FB3Address2, &in.FB3City, &in.FB3Zip, &in.FB3State})
        *t = "old";
    // The date is month/day/year, which is read back as the 4th of March 2024.
    in.DateOfFirstSale = "3/4/2024";
    in.ShippingPercent = 0.05;
    in.ShippingSurcharge = 12.5;
    in.DiscountPercent = 0.02;
    in.SurchargePercent = 0.06;
    in.MaterialSurchargePercent = 0.03;
    in.SalesRepID = 7;
    in.PlantIDDefault = 3;
    in.PriceLevelID = 4;
    in.ShipLabelFormatID = 5;
    in.Taxable = in.Inactive = in.FMG = in.CustomerPickUp = true;
    return in;
}

} // namespace

TEST_F(CustomersTest, EmptiedBoxesKeepOrClearTheirColumnsByTheirRule)
{
    const qint64 id = save(filled(minimal()));
    ASSERT_GT(id, 0);
    // Saved again with every optional box empty and nothing selected.
    CustomerInput again = minimal();
    // The same ID makes this second save an update of the filled row.
    again.ID = id;
    save(again);

    enum Expect { Kept, EmptyText, Zero };
    const struct {
        const char* column;
        Expect expect;
    } cases[] = {
        {"Address1", Kept},        {"City", Kept},          {"State", Kept},          {"Zip", Kept},
        {"Contact", Kept},         {"Phone1", Kept},        {"Phone2", Kept},         {"Cell", Kept},
        {"Fax", Kept},             {"Email", Kept},         {"ShipTo", Kept},         {"ShipAddress1", Kept},
        {"ShipAddress2", Kept},    {"ShipCity", Kept},      {"ShipState", Kept},      {"ShipZip", Kept},
        {"ShipContact", Kept},     {"ShipPhone1", Kept},    {"ShipPhone2", Kept},     {"ShipCell", Kept},
        {"ShipFax", Kept},         {"ShipEmail", Kept},     {"TaxID", Kept},          {"PickupDelivery", Kept},
        {"ShipLabelFormatID", Kept}, {"DateOfFirstSale", Kept}, {"ShippingPercent", Kept},
        {"ShippingSurcharge", Kept},
        {"Address2", EmptyText},   {"Notes", EmptyText},    {"SalesAckEmail", EmptyText},
        {"InvoiceEmail", EmptyText}, {"ShippingEmail", EmptyText}, {"CITID", EmptyText},
        {"ShipMethod", EmptyText}, {"FreightBilling", EmptyText}, {"ShipZone", EmptyText},
        {"ShipOption", EmptyText}, {"CCNotes", EmptyText}, {"CustomerGroupField", EmptyText},
        {"APContact", EmptyText},  {"APEmail", EmptyText},  {"APPhone", EmptyText},   {"APFax", EmptyText},
        {"APNotes", EmptyText},    {"PlantTicketDefault", EmptyText}, {"ZORLID", EmptyText},
        {"EDIPartnerGroup", EmptyText}, {"FB3Name", EmptyText}, {"FB3Address1", EmptyText},
        {"FB3Address2", EmptyText}, {"FB3City", EmptyText}, {"FB3Zip", EmptyText}, {"FB3State", EmptyText},
        {"DiscountPercent", Zero}, {"SurchargePercent", Zero}, {"MaterialSurchargePercent", Zero},
        {"SalesRepID", Zero},      {"PlantIDDefault", Zero}, {"PriceLevelID", Zero},  {"Taxable", Zero},
        {"Inactive", Zero},        {"FMG", Zero},           {"CustomerPickUp", Zero},
    };
    const auto before = *LoadCustomerRow(db(), id);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const QVariant v = column(id, c.column);
        // No column goes NULL when its box is emptied: cleared text becomes "", and cleared
        // numbers and flags become 0.
        ASSERT_FALSE(v.isNull());
        switch (c.expect) {
        // Kept only checks that the value is not empty; a few exact values are checked after the
        // loop.
        case Kept: EXPECT_NE(v.toString(), "") << "kept"; break;
        case EmptyText: EXPECT_EQ(v.toString(), ""); break;
        case Zero: EXPECT_EQ(v.toDouble(), 0.0); break;
        }
    }
    EXPECT_EQ(column(id, "Address1").toString(), "old");
    EXPECT_EQ(toDate(column(id, "DateOfFirstSale")), QDate(2024, 3, 4));
    EXPECT_DOUBLE_EQ(column(id, "ShippingSurcharge").toDouble(), 12.5);
    EXPECT_EQ(column(id, "ShipLabelFormatID").toLongLong(), 5);
    (void)before;
}

TEST_F(CustomersTest, NewCustomerLeavesWhenFilledColumnsUnsetAndTrimsNames)
{
    CustomerInput in = minimal("  Acme Furniture  ");
    in.ShipTo = "  Dock 4 ";
    in.Address1 = "  12 Main St ";
    in.Address2 = "";
    const qint64 id = save(in);
    // Name and ShipTo are trimmed on save, while Address1 is stored exactly as typed.
    EXPECT_EQ(column(id, "Name").toString(), "Acme Furniture");
    EXPECT_EQ(column(id, "ShipTo").toString(), "Dock 4");
    EXPECT_EQ(column(id, "Address1").toString(), "  12 Main St ");
    EXPECT_EQ(column(id, "Address2").toString(), "");
    // On a new customer these columns stay NULL when left empty, unlike the "" an update leaves.
    for (const char* c : {"City", "State", "TaxID", "DateOfFirstSale", "ShippingPercent", "ShippingSurcharge",
                          "ShipLabelFormatID"})
        EXPECT_TRUE(column(id, c).isNull()) << c;
    EXPECT_EQ(column(id, "EnteredBy").toString(), "clerk");
    EXPECT_TRUE(toDateTime(column(id, "EnteredDate")).isValid());
}

TEST_F(CustomersTest, RefusalsWriteNothing)
{
    const struct {
        const char* what;
        void (*change)(CustomerInput&);
        CustomerSaveResult result;
    } cases[] = {
        {"no name", [](CustomerInput& i) { i.Name.clear(); }, CustomerSaveResult::RequiredFields},
        {"name of blanks", [](CustomerInput& i) { i.Name = "   "; }, CustomerSaveResult::RequiredFields},
        {"no type", [](CustomerInput& i) { i.Type.clear(); }, CustomerSaveResult::RequiredFields},
        {"no terms", [](CustomerInput& i) { i.TermsID = 0; }, CustomerSaveResult::RequiredFields},
        {"no location", [](CustomerInput& i) { i.LocationID = 0; }, CustomerSaveResult::RequiredFields},
        {"bad first sale date", [](CustomerInput& i) { i.DateOfFirstSale = "13/45/2024"; },
         CustomerSaveResult::InvalidDate},
        {"deleted meanwhile", [](CustomerInput& i) { i.ID = 999999; }, CustomerSaveResult::NotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CustomerInput in = minimal();
        c.change(in);
        EXPECT_EQ(SaveCustomer(db(), in).result, c.result);
    }
    // None of the refused inputs wrote a row, not even the case with an ID that does not exist.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Customer").toLongLong(), 0);
}

TEST_F(CustomersTest, HoldChangesAreStampedWithTheStatusBefore)
{
    // The clock is fixed so the hold date stamps can be compared exactly.
    Clock::set(QDateTime(QDate(2025, 6, 2), QTime(9, 30)));
    // A new customer without holds gets no stamps; one with a hold is
    // stamped as released before.
    const qint64 plain = save(minimal("Plain"));
    EXPECT_TRUE(column(plain, "ShipHoldDate").isNull());
    EXPECT_TRUE(column(plain, "ProdHoldNote").isNull());
    CustomerInput held = minimal("Held");
    held.PreviousShipHold = "TRUE";  // the customer shown before had a hold
    held.ShipHold = true;
    const qint64 heldId = save(held);
    // For a new customer the note reads FALSE even though PreviousShipHold says TRUE.
    EXPECT_EQ(column(heldId, "ShipHoldNote").toString(), "Prev. Status: FALSE");
    EXPECT_EQ(column(heldId, "ShipHoldBy").toString(), "clerk");
    EXPECT_TRUE(column(heldId, "ProdHoldDate").isNull());

    // An existing customer: ticking stamps, leaving it as shown does not.
    CustomerInput in = minimal("Plain");
    in.ID = plain;
    in.ShipHold = true;
    save(in);
    EXPECT_EQ(toFlag(column(plain, "ShipHold")), true);
    // Ticking the hold on an existing customer stamps the fixed clock time, and the note carries
    // the shown status FALSE.
    EXPECT_EQ(toDateTime(column(plain, "ShipHoldDate")), QDateTime(QDate(2025, 6, 2), QTime(9, 30)));
    EXPECT_EQ(column(plain, "ShipHoldNote").toString(), "Prev. Status: FALSE");
    EXPECT_TRUE(column(plain, "ProdHoldDate").isNull());
    Clock::set(QDateTime(QDate(2025, 6, 3), QTime(8, 0)));
    in.PreviousShipHold = "TRUE";
    save(in);
    // With the shown status now TRUE and the hold still ticked, nothing changed, so the date stays
    // at the 2nd of June even though the clock has moved on.
    EXPECT_EQ(toDateTime(column(plain, "ShipHoldDate")), QDateTime(QDate(2025, 6, 2), QTime(9, 30)));
    // Released.
    in.ShipHold = false;
    save(in);
    // Releasing the hold stamps the note from the shown status TRUE.
    EXPECT_EQ(column(plain, "ShipHoldNote").toString(), "Prev. Status: TRUE");
    EXPECT_EQ(toFlag(column(plain, "ShipHold")), false);
}

TEST_F(CustomersTest, AGroupedCustomerKeepsItsOwnHolds)
{
    db().exec("INSERT INTO CustomerGroupField (Name, ShipHold, ProductionHold) VALUES ('Big Box', 1, NULL)");
    const qint64 id = save(minimal());
    // Put in the group: the boxes show the group's holds (ship ticked).
    CustomerInput in = minimal();
    in.ID = id;
    in.CustomerGroupField = "Big Box";
    in.ShipHold = true;
    save(in);
    // While the customer is in a group, its own ShipHold is saved false and unstamped even though
    // the box was ticked.
    EXPECT_EQ(toFlag(column(id, "ShipHold")), false);
    EXPECT_TRUE(column(id, "ShipHoldDate").isNull());
    // The effective ship hold comes from the group's ShipHold 1, and its NULL ProductionHold
    // counts as no hold.
    EXPECT_EQ(EffectiveHolds(db(), id)->Ship, true);
    EXPECT_EQ(EffectiveHolds(db(), id)->Production, false);
    // Out of the group again: its own flags apply.
    in.CustomerGroupField.clear();
    in.ShipHold = false;
    save(in);
    EXPECT_EQ(EffectiveHolds(db(), id)->Ship, false);
}

TEST_F(CustomersTest, EffectiveHoldsFollowTheGroupOrTheOwnFlags)
{
    // A ProductionHold of -1 counts as a hold, like 1. The second group leaves both flags NULL.
    db().exec("INSERT INTO CustomerGroupField (Name, ShipHold, ProductionHold) VALUES ('Held', 1, -1)");
    db().exec("INSERT INTO CustomerGroupField (Name) VALUES ('Unflagged')");
    const struct {
        const char* group;  // nullptr: NULL
        QVariant ownShip, ownProduction;
        bool ship, production;
    } cases[] = {
        {"Held", 0, 0, true, true},
        {"Unflagged", 1, 1, false, false},
        {"No Such Group", 1, 1, false, false},
        {"", 1, QVariant(), true, false},
        {nullptr, QVariant(), -1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group ? c.group : "NULL");
        const qint64 id = db().insert(
            "INSERT INTO Customer (Name, CustomerGroupField, ShipHold, ProductionHold) VALUES ('C', :g, :s, :p)",
            {{":g", c.group ? QVariant(QString(c.group)) : QVariant()}, {":s", c.ownShip}, {":p", c.ownProduction}});
        const auto h = EffectiveHolds(db(), id);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->Ship, c.ship);
        EXPECT_EQ(h->Production, c.production);
    }
    EXPECT_FALSE(GroupHolds(db(), "No Such Group"));
    // The group name is matched regardless of case.
    EXPECT_TRUE(GroupHolds(db(), "held")->Production);
}

TEST_F(CustomersTest, AnAddressCodeBelongsToOneCustomerOfAPartnerGroup)
{
    CustomerInput a = minimal("A");
    a.EDIPartnerGroup = "P";
    const qint64 idA = save(a);
    CustomerInput b = minimal("B");
    b.EDIPartnerGroup = "Q";
    const qint64 idB = save(b);
    EXPECT_EQ(AddEDIAddressCode(db(), idA, "P", "X"), EDIAddResult::Added);
    // Adding a code the same customer already holds is reported, not duplicated.
    EXPECT_EQ(AddEDIAddressCode(db(), idA, "P", "X"), EDIAddResult::AlreadyHeld);
    // Another partner group may hold the same code.
    EXPECT_EQ(AddEDIAddressCode(db(), idB, "Q", "X"), EDIAddResult::Added);
    // The same code in A's partner group is refused; the group typed counts.
    EXPECT_EQ(AddEDIAddressCode(db(), idB, "P", "X"), EDIAddResult::UsedByAnother);
    EXPECT_EQ(AddEDIAddressCode(db(), 424242, "P", "Y"), EDIAddResult::NoCustomer);
    // A code with an apostrophe is plain data.
    EXPECT_EQ(AddEDIAddressCode(db(), idA, "P", "O'Brien"), EDIAddResult::Added);
    // The codes come back in sorted order, and the apostrophe is stored as given.
    EXPECT_EQ(EDIAddressCodes(db(), idA), QStringList({"O'Brien", "X"}));

    // Saving A into B's partner group would clash on X; in its own it does not.
    a.ID = idA;
    a.EDIPartnerGroup = "Q";
    // Moving A into Q would give two customers of Q the code X, so the save is refused and A stays
    // in P.
    EXPECT_EQ(SaveCustomer(db(), a).result, CustomerSaveResult::EDIClash);
    EXPECT_EQ(column(idA, "EDIPartnerGroup").toString(), "P");
    a.EDIPartnerGroup = "P";
    EXPECT_EQ(SaveCustomer(db(), a).result, CustomerSaveResult::Saved);
    // A new customer, a copy of B included, never clashes.
    b.ID = 0;
    // With ID 0 this is an insert, and an insert is not checked against address codes.
    EXPECT_EQ(SaveCustomer(db(), b).result, CustomerSaveResult::Saved);

    RemoveEDIAddressCode(db(), idA, "X");
    // Removing a code the customer does not hold does nothing and is not reported.
    RemoveEDIAddressCode(db(), idA, "not held");
    EXPECT_EQ(EDIAddressCodes(db(), idA), QStringList({"O'Brien"}));
}

TEST_F(CustomersTest, ACustomerWithOrdersIsNotDeleted)
{
    const qint64 used = save(minimal("Used"));
    const qint64 unused = save(minimal("Unused"));
    // Any order blocks the delete, a void one included.
    db().exec("INSERT INTO Orders (CustomerID, Status) VALUES (:c, 'Void')", {{":c", used}});
    AddEDIAddressCode(db(), unused, "P", "X");
    EXPECT_FALSE(DeleteCustomer(db(), used));
    EXPECT_TRUE(DeleteCustomer(db(), unused));
    EXPECT_TRUE(LoadCustomerRow(db(), used));
    EXPECT_FALSE(LoadCustomerRow(db(), unused));
    // Its address codes stay.
    EXPECT_EQ(EDIAddressCodes(db(), unused), QStringList({"X"}));
}

TEST_F(CustomersTest, SurchargeUpdateReachesTheSavedCustomersOfTheGroup)
{
    for (const char* g : {"West", "West", "East"}) {
        CustomerInput in = minimal(g);
        in.CustomerGroupField = g;
        in.SurchargePercent = 0.01;
        save(in);
    }
    // "west" matches West regardless of case, and the result is the number of customers updated.
    EXPECT_EQ(UpdateSurchargeForGroup(db(), Surcharge::Tariff, "west", 0.07), 2);
    EXPECT_EQ(UpdateSurchargeForGroup(db(), Surcharge::Material, "West", 0.02), 2);
    EXPECT_EQ(UpdateSurchargeForGroup(db(), Surcharge::Tariff, "Nobody's", 0.5), 0);
    // The tariff update leaves West at 0.07 twice and East at 0.01, which sums to 0.15.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(SurchargePercent) FROM Customer").toDouble(), 0.15);
    // The material update for West does not reach East.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT MAX(MaterialSurchargePercent) FROM Customer WHERE Name = 'East'").toDouble(),
                     0.0);
}

// Two workstations add the same code to two customers of one partner group
// at the same moment: one of them is refused.
TEST_F(CustomersTest, ConcurrentAddsOfOneCodeGiveItToOneCustomer)
{
    QList<qint64> ids;
    for (const char* n : {"A", "B"}) {
        CustomerInput in = minimal(n);
        in.EDIPartnerGroup = "P";
        ids << save(in);
    }
    std::atomic<int> added{0};
    // Each worker gets its own connection c, and its index i picks which customer it adds the code
    // to.
    const QStringList failures = RunTogether(*tdb_, 2, 300, [&](Db& c, int i) {
        if (AddEDIAddressCode(c, ids[i], "P", "X") == EDIAddResult::Added)
            ++added;
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_EQ(added, 1);
    // Exactly one worker's add went through, and one row holds X.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM CustomerEDIAddressCode WHERE EDIAddressCode = 'X'").toLongLong(), 1);
}

// Two customers move into one partner group at once, each holding the same
// code: only one save goes through.
TEST_F(CustomersTest, ConcurrentSavesIntoOnePartnerGroupClashOnce)
{
    QList<qint64> ids;
    for (const char* n : {"A", "B"}) {
        CustomerInput in = minimal(n);
        in.EDIPartnerGroup = QStringLiteral("Own") + n;
        const qint64 id = save(in);
        // Each customer holds X in a group of its own, so neither clashes until both move into
        // Shared.
        AddEDIAddressCode(db(), id, in.EDIPartnerGroup, "X");
        ids << id;
    }
    std::atomic<int> saved{0};
    const QStringList failures = RunTogether(*tdb_, 2, 300, [&](Db& c, int i) {
        CustomerInput in = minimal();
        in.ID = ids[i];
        in.EDIPartnerGroup = "Shared";
        if (SaveCustomer(c, in).result == CustomerSaveResult::Saved)
            ++saved;
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    // Exactly one move into Shared is saved, because the two customers would otherwise share X
    // there.
    EXPECT_EQ(saved, 1);
}

// A save, an address code and a delete whose first commit fails run again
// from the start and leave what one run leaves.
TEST_F(CustomersTest, RetriedActionsLeaveOneRunsResult)
{
    FailFirstAttempts failing(db());
    Clock::set(QDateTime(QDate(2025, 6, 2), QTime(9, 30)));
    CustomerInput in = minimal();
    in.ShipHold = true;
    in.EDIPartnerGroup = "P";
    const qint64 id = save(in);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Customer").toLongLong(), 1);
    // The retried save leaves one row and one hold stamp, as a single run would.
    EXPECT_EQ(column(id, "ShipHoldNote").toString(), "Prev. Status: FALSE");
    EXPECT_EQ(AddEDIAddressCode(db(), id, "P", "X"), EDIAddResult::Added);
    EXPECT_EQ(EDIAddressCodes(db(), id), QStringList({"X"}));
    EXPECT_TRUE(DeleteCustomer(db(), id));
    // The save, the add and the delete each hit a failed first attempt, so there are at least
    // three failures.
    EXPECT_GE(failing.failures(), 3);
}

// An order saved at another workstation while a delete runs: the delete
// waits for it and then refuses.
TEST_F(CustomersTest, DeleteWaitsForAnOrderBeingSavedAndRefuses)
{
    if (TestDb::engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "real concurrent connections run on PostgreSQL";
    const qint64 id = save(minimal());
    std::atomic<bool> locked{false};
    std::thread other([&] {
        auto conn = tdb_->connect();
        Transaction t(*conn);
        // The other connection locks the customer row and inserts an order, then holds its
        // transaction open.
        conn->all("SELECT ID FROM Customer WHERE ID = :id FOR UPDATE", {{":id", id}});
        conn->exec("INSERT INTO Orders (CustomerID) VALUES (:c)", {{":c", id}});
        locked = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        t.commit();
    });
    // Spins until the other thread holds the lock, so the delete starts while the order is still
    // uncommitted.
    while (!locked) {
    }
    // The delete waits for the locked row to commit, then sees the order and refuses.
    EXPECT_FALSE(DeleteCustomer(db(), id));
    other.join();
    EXPECT_TRUE(LoadCustomerRow(db(), id));
}

namespace {

TEST_F(CustomersTest, HostileValuesAreRefusedAlikeOnBothEnginesWithNothingWritten)
{
    using namespace hostile;
    using C = Case<CustomerInput>;
    // Each case gives the expected outcome text, where an empty text means the save must succeed.
    // The limits shown are 800 characters for the name and 50 for Address1. A 1e308 discount is
    // accepted while the same value as shipping surcharge is refused, and 2^31 is accepted as a
    // surcharge while 2^63 is refused.
    const C cases[] = {
        {"1 MB name", [](CustomerInput& in) { in.Name = Megabyte; }, "Customer Name is longer than 800 characters."},
        {"address past its box", [](CustomerInput& in) { in.Address1 = QString(51, u'a'); },
         "Address 1 is longer than 50 characters."},
        {"address filling its box", [](CustomerInput& in) { in.Address1 = QString(50, u'a'); }, ""},
        {"1 MB notes", [](CustomerInput& in) { in.Notes = Megabyte; }, ""},
        {"NUL in the notes", [](CustomerInput& in) { in.Notes = WithNul; }, NulRefusal},
        {"NaN discount", [](CustomerInput& in) { in.DiscountPercent = NaN; }, "Discount % is not a number."},
        {"infinite discount", [](CustomerInput& in) { in.DiscountPercent = Inf; }, "Discount % is too large."},
        {"1e308 discount", [](CustomerInput& in) { in.DiscountPercent = 1e308; }, ""},
        {"-inf shipping", [](CustomerInput& in) { in.ShippingPercent = -Inf; }, "Shipping % is too small."},
        {"1e308 surcharge", [](CustomerInput& in) { in.ShippingSurcharge = 1e308; },
         "Shipping Surcharge is too large."},
        {"2^63 surcharge", [](CustomerInput& in) { in.ShippingSurcharge = TwoTo63; }, "Shipping Surcharge is too large."},
        {"2^31 surcharge", [](CustomerInput& in) { in.ShippingSurcharge = TwoTo31; }, ""},
        {"invalid first sale", [](CustomerInput& in) { in.DateOfFirstSale = "2/30/2024"; }, "InvalidDate"},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.what);
        CustomerInput in = minimal();
        c.make(in);
        const qint64 before = db().scalar("SELECT COUNT(*) FROM Customer").toLongLong();
        // Outcome's text, built from the save result, must equal the expected refusal.
        EXPECT_EQ(Outcome([&] {
                      switch (SaveCustomer(db(), in).result) {
                      case CustomerSaveResult::Saved: return QString();
                      case CustomerSaveResult::RequiredFields: return QStringLiteral("RequiredFields");
                      case CustomerSaveResult::InvalidDate: return QStringLiteral("InvalidDate");
                      default: return QStringLiteral("refused otherwise");
                      }
                  }).toStdString(),
                  c.refusal.toStdString());
        // The row count grows by one only for the accepted cases, so a refusal writes nothing.
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Customer").toLongLong(), before + (c.refusal.isEmpty() ? 1 : 0));
    }
}

} // namespace

/*
 * Checks ship method and zone rate saving against a test database. SaveShipMethod runs through a
 * table of inputs whose results fix the order of its checks, then the stored rows are read back
 * through ShipMethodNames and LoadShipMethod. SaveZoneRate is checked for adding or updating the
 * row of one state and quantity bracket, with Entered and Edited stamps taken from
 * MainMod::CurrentUserName and Clock. Both savers also run from several connections at once
 * through RunTogether, which must report no failures and leave a single row.
 */
#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "shipping/ShipMethods.h"
#include "shipping/ShipZoneRates.h"
#include "support/TestDb.h"
#include "support/Transactions.h"

using namespace oe;
using namespace oe::test;
using namespace oe::shipping;

class ShipMethodsTest : public DbTest {};

TEST_F(ShipMethodsTest, SaveChecksInTheirOrderAndKeepsNamesUnique)
{
    // This one method is the selected row in the rename and update cases and the duplicate in the
    // add cases.
    db().exec("INSERT INTO ShipMethod (Name, SCAC, ShipMethodCode, InActive) VALUES ('Netco Express', 'NETX', 'NX', 0)");
    using R = ShipMethodSave;
    const struct {
        const char *selected, *name, *scac;
        R result;
    } cases[] = {
        {"", "", "", R::ScacLength},           // the SCAC message comes first
        {"", "Road Runner", "abc", R::ScacLength},
        {"", "Road Runner", "abcde", R::ScacLength},
        {"", "", "ABCD", R::NameRequired},
        {"", "   ", "ABCD", R::NameRequired},
        {"Netco Express", "Netco Express 2", "ABCD", R::NameChanged},
        {"", "Netco Express", "ABCD", R::AlreadyExists},
        {"", " Netco Express ", "ABCD", R::AlreadyExists},  // trimmed before the test
        {"", "NETCO EXPRESS", "ABCD", R::AlreadyExists},
        {"Gone Freight", "Gone Freight", "ABCD", R::NotFound},
        {"", " Road Runner", "rr12", R::Saved},
        {"Netco Express", "Netco Express", "ab12", R::Saved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.selected) + "|" + c.name + "|" + c.scac);
        ShipMethodInput in;
        in.selected = c.selected;
        in.name = c.name;
        in.scac = c.scac;
        // Every case uses code x1 and inactive set, so the read-back shows whether a successful
        // save stored them.
        in.code = "x1";
        in.inactive = true;
        EXPECT_EQ(SaveShipMethod(db(), in), c.result);
    }
    // Failed cases add nothing, and " Road Runner" was stored trimmed, so only two names remain.
    EXPECT_EQ(ShipMethodNames(db()), (QStringList{"Netco Express", "Road Runner"}));
    const auto added = LoadShipMethod(db(), "Road Runner");
    ASSERT_TRUE(added);
    // The SCAC is stored upper-cased: rr12 becomes RR12, as ab12 becomes AB12 below.
    EXPECT_EQ(added->SCAC, "RR12");
    EXPECT_EQ(added->ShipMethodCode, "x1");
    EXPECT_TRUE(added->InActive);
    const auto changed = LoadShipMethod(db(), "Netco Express");
    EXPECT_EQ(changed->SCAC, "AB12");
    EXPECT_EQ(changed->Name, "Netco Express");
    EXPECT_FALSE(LoadShipMethod(db(), "Gone Freight"));
}

TEST_F(ShipMethodsTest, TwoStationsAddingOneNameAddItOnce)
{
    // Every worker saves the same name; with no failures collected, a count of 1 shows the
    // concurrent saves added no duplicate.
    const QStringList failures = RunTogether(*tdb_, 4, 100, [](Db& d, int) {
        ShipMethodInput in;
        in.name = "Netco Freight";
        in.scac = "NETF";
        SaveShipMethod(d, in);
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ShipMethod").toLongLong(), 1);
}

class ShipZoneRatesTest : public DbTest {};

TEST_F(ShipZoneRatesTest, SaveAddsOrChangesTheStatesBracketRow)
{
    // The user name and the fixed clock make the Entered and Edited stamps exact.
    MainMod::CurrentUserName = "rater";
    Clock::set(QDateTime(QDate(2026, 3, 2), QTime(15, 5, 10)));
    ZoneRateInput in{"TX", 5, 17, {"12.5", "13", "", "14.25"}};
    const ZoneRateRow first = SaveZoneRate(db(), in);
    EXPECT_GT(first.ID, 0);
    // The stamp is the user, a dash, the date as M/D/YYYY and a 12-hour time, so 15:05:10 shows as
    // 3:05:10 PM.
    EXPECT_EQ(first.Entered, "rater - 3/2/2026 3:05:10 PM");
    EXPECT_EQ(first.Edited, first.Entered);
    // One minute later, so the second save's Edited stamp reads 3:06:10 PM.
    Clock::advance(60000);
    MainMod::CurrentUserName = "checker";
    in.zones = {"11", "13", "2", "14.25"};
    // Same state and bracket, so the row is updated: ID and Entered stay and only Edited changes.
    const ZoneRateRow second = SaveZoneRate(db(), in);
    EXPECT_EQ(second.ID, first.ID);
    EXPECT_EQ(second.Entered, first.Entered);
    EXPECT_EQ(second.Edited, "checker - 3/2/2026 3:06:10 PM");
    SaveZoneRate(db(), {"OK", 5, 17, {"1", "1", "1", "1"}});
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ShipZoneRates").toLongLong(), 2);

    const auto rows = LoadZoneRates(db(), "TX");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].MinQty, 5);
    EXPECT_EQ(rows[0].MaxQty, 17);
    EXPECT_EQ(rows[0].Zones, (std::array<QString, 4>{"11", "13", "2", "14.25"}));
    // A null amount shows empty.
    db().exec("UPDATE ShipZoneRates SET Zone4 = NULL WHERE State = 'TX'");
    EXPECT_EQ(LoadZoneRates(db(), "TX")[0].Zones[3], "");
    Clock::reset();
}

TEST_F(ShipZoneRatesTest, OneStateAndBracketHoldsOneRow)
{
    // The table itself refuses a second row for one state and bracket, raising DbError.
    EXPECT_THROW(db().exec("INSERT INTO ShipZoneRates (State, MinQty, MaxQty) VALUES ('TX', 0, 5), ('TX', 0, 5)"), DbError);
    const QStringList failures = RunTogether(*tdb_, 4, 100, [](Db& d, int i) {
        // Each worker writes its own index into the first zone, so all race on one key with
        // differing amounts.
        SaveZoneRate(d, {"TX", 0, 5, {QString::number(i), "", "", ""}});
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ShipZoneRates").toLongLong(), 1);
}

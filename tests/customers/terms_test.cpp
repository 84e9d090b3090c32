/*
 * Tests saving and loading payment terms through SaveTerm and LoadTerm against the database that
 * DbTest provides. The first test runs a table of box texts through SaveTerm, checks the result
 * each one gets, and checks that only the accepted ones reach Term. The second test saves a term,
 * loads it back, saves it again with changed boxes, and then reads a bare row inserted directly.
 */
#include "customers/Terms.h"
#include "support/TestDb.h"

using namespace oe;
using namespace oe::test;

class TermsTest : public DbTest {};

TEST_F(TermsTest, SaveChecksRequiredBoxesAndTheDiscountPairOnTheirTexts)
{
    // Each row holds the texts of the four boxes and the result SaveTerm should give. Name and due
    // days are required, and a discount needs both its days and its percent to be other than the
    // text "0".
    const struct {
        const char *name, *due, *discountDays, *discountPercent;
        TermSaveResult result;
    } cases[] = {
        {"", "30", "0", "0", TermSaveResult::RequiredFields},
        {"Net", "", "0", "0", TermSaveResult::RequiredFields},
        {"Net", "30", "0", "2", TermSaveResult::DiscountDaysRequired},
        {"Net", "30", "10", "0", TermSaveResult::DiscountPercentRequired},
        // Compared as text: 0.0 is a value.
        {"Net", "30", "0", "0.0", TermSaveResult::DiscountDaysRequired},
        {"Net", "30", "00", "0", TermSaveResult::DiscountPercentRequired},
        {"Net", "30", "0", "0", TermSaveResult::Saved},
        {"2/10 Net 30", "30", "10", "2", TermSaveResult::Saved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.due + "/" + c.discountDays + "/" + c.discountPercent);
        TermInput in;
        in.Name = c.name;
        in.DueDays = c.due;
        in.DiscountDays = c.discountDays;
        in.DiscountPercent = c.discountPercent;
        EXPECT_EQ(SaveTerm(db(), in), c.result);
    }
    // Only the last two cases return Saved, so exactly two rows exist and every refused case wrote
    // nothing.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Term").toLongLong(), 2);
}

TEST_F(TermsTest, SaveAndShowRoundTrip)
{
    TermInput in;
    // The blanks around the name are dropped on save, as the loaded Name shows.
    in.Name = "  2/10 Net 30 ";
    in.Description = "early pay";
    in.DueDays = "30";
    in.DiscountDays = "10";
    in.DiscountPercent = "2.5";
    in.QBARAcct = "1200";
    qint64 id = 0;
    ASSERT_EQ(SaveTerm(db(), in, &id), TermSaveResult::Saved);
    auto shown = LoadTerm(db(), id);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Name, "2/10 Net 30");
    EXPECT_EQ(shown->DueDays, "30");
    EXPECT_EQ(shown->DiscountDays, "10");
    EXPECT_EQ(shown->DiscountPercent, "2.5");
    EXPECT_EQ(shown->Description, "early pay");

    // An emptied description keeps the stored one; the account is written
    // as it stands; a box that holds no number counts 0.
    shown->Description.clear();
    shown->QBARAcct.clear();
    shown->DueDays = "abc";
    ASSERT_EQ(SaveTerm(db(), *shown), TermSaveResult::Saved);
    shown = LoadTerm(db(), id);
    EXPECT_EQ(shown->Description, "early pay");
    // The emptied account is stored as a non-NULL value, yet it loads back as empty text.
    EXPECT_FALSE(db().scalar("SELECT QBARAcct FROM Term WHERE ID = :id", {{":id", id}}).isNull());
    EXPECT_EQ(shown->QBARAcct, "");
    EXPECT_EQ(shown->DueDays, "0");

    // NULL columns: due days empty, discount boxes "0".
    const qint64 bare = db().insert("INSERT INTO Term (Name) VALUES ('Bare')");
    shown = LoadTerm(db(), bare);
    EXPECT_EQ(shown->DueDays, "");
    EXPECT_EQ(shown->DiscountDays, "0");
    EXPECT_EQ(shown->DiscountPercent, "0");
    EXPECT_FALSE(LoadTerm(db(), 999999));
}

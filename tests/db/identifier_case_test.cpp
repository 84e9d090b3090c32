#include "db/IdentifierCase.h"

#include <gtest/gtest.h>

using namespace oe;

// The catalogue's names are learned only when a result name needs them:
// one the statement spells out, or one the engine gave in its written case,
// never waits for them.
TEST(IdentifierCaseTest, KnownNamesAreLearnedWhenAResultNameFirstNeedsThem)
{
    int runs = 0;
    const std::function<void()> before = IdentifierCase::setSource([&runs] {
        ++runs;
        IdentifierCase::learn({"QxvStockedWidth", "QxvFabricRoll"});
    });
    struct Case {
        const char* result;
        const char* sql;
        const char* written;
        int runsAfter;
    } cases[] = {
        {"QxvName", "SELECT * FROM QxvRolls", "QxvName", 0},                   // written case kept
        {"qxvname", "SELECT QxvName FROM QxvRolls", "QxvName", 0},             // from the statement
        {"qxvstockedwidth", "SELECT * FROM QxvRolls", "QxvStockedWidth", 1},   // learned now
        {"qxvfabricroll", "SELECT * FROM QxvRolls", "QxvFabricRoll", 1},       // learned before
        {"qxvunknown", "SELECT * FROM QxvRolls", "qxvunknown", 1},             // the source runs once
        {"qxvid", "SELECT QXVID FROM QxvRolls", "QXVID", 1},                   // capitals in the statement
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(IdentifierCase::written(QString::fromLatin1(c.result), QString::fromLatin1(c.sql)),
                  QString::fromLatin1(c.written));
        EXPECT_EQ(runs, c.runsAfter);
    }
    // A source set again runs again at the next miss.
    IdentifierCase::setSource([&runs] { ++runs; });
    EXPECT_EQ(IdentifierCase::written("qxvother", "SELECT 1"), "qxvother");
    EXPECT_EQ(runs, 2);
    IdentifierCase::setSource(before);
}

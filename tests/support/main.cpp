// Runs a test program's tests with an offscreen application object, or on
// the X display scripts/with-display gives it.
#include "app/MainMod.h"
#include "app/Passwords.h"
#include "app/forms/Gui.h"
#include "db/Database.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace oe::test {
namespace {
Passwords::Strength g_programStrength = Passwords::DefaultStrength();
}
Passwords::Strength programPasswordStrength() { return g_programStrength; }

namespace {
// The cases of a program share its process: each starts from the state the
// program starts with (the module variables, the signed-in user among them,
// the clock, and no registered action) but for password hashes of the
// lowest cost (users are saved and signed in by the hundred here, and the
// cost of a hash is not what is tested), whatever the case before it changed
// and whether or not it got as far as putting it back.
class FreshState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        MainMod::ResetAll();
        Clock::reset();
        Actions::removeAll();
        Passwords::SetDefaultStrengthForTests(Passwords::Strength::Minimal);
    }
};
} // namespace
} // namespace oe::test

int main(int argc, char** argv)
{
    if (qEnvironmentVariable("OE_TEST_DISPLAY") != QLatin1String("1"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    oe::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new oe::test::FreshState);
    // Every outermost transaction fails once at its commit, so a body that
    // keeps a value from a rolled-back attempt shows in the tests.
    oe::Db::setFailFirstCommit(qEnvironmentVariable("OE_TEST_FAIL_FIRST_COMMIT") == QLatin1String("1"));
    return RUN_ALL_TESTS();
}

// Runs a test program's tests with an offscreen application object, or on
// the X display scripts/with-display gives it.
#include "app/forms/Gui.h"
#include "db/Database.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariable("OE_TEST_DISPLAY") != QLatin1String("1"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    oe::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Every outermost transaction fails once at its commit, so a body that
    // keeps a value from a rolled-back attempt shows in the tests.
    oe::Db::setFailFirstCommit(qEnvironmentVariable("OE_TEST_FAIL_FIRST_COMMIT") == QLatin1String("1"));
    return RUN_ALL_TESTS();
}

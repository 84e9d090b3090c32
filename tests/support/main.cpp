// Runs a test program's tests with an offscreen application object, or on
// the X display scripts/with-display gives it.
#include "app/forms/Gui.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariable("OE_TEST_DISPLAY") != QLatin1String("1"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    oe::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

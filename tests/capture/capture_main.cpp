// The capture tests need a real X server; without one (no DISPLAY) they run
// on the off-screen platform and skip themselves. On the minimal platform,
// which cannot read the screen, only the test of that failure runs.
#include "platform/application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM") != "minimal")
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    ::testing::InitGoogleTest(&argc, argv);
    TApplication app(argc, argv);
    Application::SetTitle("QuorrelShop");
    return RUN_ALL_TESTS();
}

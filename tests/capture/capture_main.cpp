// The capture tests need a real X server; without one (no DISPLAY) they run
// on the off-screen platform and skip themselves.
#include "platform/application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    ::testing::InitGoogleTest(&argc, argv);
    TApplication app(argc, argv);
    Application::SetTitle("QuorrelShop");
    return RUN_ALL_TESTS();
}

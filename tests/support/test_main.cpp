// Starts a headless application for the whole test program, with an empty
// configuration folder of its own in place of the user's.
#include "platform/application.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir configFolder;
    if (!configFolder.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder.path()));
    ::testing::InitGoogleTest(&argc, argv);
    TApplication app(argc, argv);
    Application::SetTitle("QuorrelShop");
    return RUN_ALL_TESTS();
}

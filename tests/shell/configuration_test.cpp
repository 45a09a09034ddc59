// The program keeps nothing between runs: Qt's file dialogs neither read nor
// write their settings file in the user's configuration folder.
#include "tests/shell/main_window_fixture.h"

#include "tests/support/real_dialogs.h"

#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Every entry below folder with its contents (empty for a folder).
QMap<QString, QByteArray> Contents(const QString& folder)
{
    QMap<QString, QByteArray> contents;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        QFile file(path);
        contents[path] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return contents;
}

// Chooses fileName in the file dialog about to appear, after checking that
// it did not take its history from the settings file.
void ChooseInNextFileDialog(const QString& fileName, const QString& storedFolder)
{
    OnNextModalWindow([=](QWidget& window) {
        auto& dialog = dynamic_cast<QFileDialog&>(window);
        EXPECT_FALSE(dialog.history().contains(storedFolder));
        dialog.selectFile(fileName);
        static_cast<QDialog&>(dialog).accept();
    });
}

}  // namespace

using Configuration = MainWindowFixture;

TEST_F(Configuration, OpeningSavingAndQuittingLeaveTheConfigurationFolderAsItWas)
{
    // The test programs run with a configuration folder of their own.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    ASSERT_EQ(config, qEnvironmentVariable("XDG_CONFIG_HOME"));
    // What Qt's dialogs would have stored on an earlier run.
    const QString storedFolder = PathOf("stored");
    ASSERT_TRUE(QDir().mkpath(storedFolder));
    const QByteArray storedUrl = QUrl::fromLocalFile(storedFolder).toEncoded();
    QFile stored(config + "/QtProject.conf");
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
    stored.write("[FileDialog]\nhistory=" + storedUrl + "\nlastVisited=" + storedUrl + "\nsidebarWidth=90\n");
    stored.close();
    const QMap<QString, QByteArray> before = Contents(config);

    RealFileDialogs realDialogs;
    NewCanvas("20", "10");
    ChooseInNextFileDialog(PathOf("saved.bmp"), storedFolder);
    Click("N17");
    ASSERT_TRUE(QFileInfo::exists(PathOf("saved.bmp")));
    ChooseInNextFileDialog(PathOf("saved.bmp"), storedFolder);
    Click("N3");
    EXPECT_EQ(DocumentWindowCount(), 2);
    ui_->BoxAnswers = {IDNO, IDNO};
    main_->close();
    ASSERT_FALSE(main_->isVisible());

    EXPECT_EQ(Contents(config), before);
}

// Message boxes, the error display and guarded commands.
#include "platform/application.h"
#include "raster/exceptions.h"
#include "raster/files.h"
#include "tests/support/real_dialogs.h"
#include "tests/support/scripted_ui.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

TEST(MessageBoxes, TheBoxIsShownThroughThePresenterAndReturnsItsAnswer)
{
    ScriptedUi ui;
    // Answers are scripted in order: the first box takes IDNO, and the second, an MB_OK box, is
    // expected to return IDOK.
    ui.BoxAnswers = {IDNO};
    EXPECT_EQ(MessageBoxA(nullptr, "是否保存图像", "Question?", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "保存成功", "OK", MB_OK), IDOK);
    ASSERT_EQ(ui.Boxes.size(), 2u);
    EXPECT_EQ(ui.Boxes[0].Text, "是否保存图像");
    EXPECT_EQ(ui.Boxes[0].Caption, "Question?");
    // Buttons() and Icon() split the recorded type into its button part and its icon part; a plain
    // MB_OK box has icon part 0.
    EXPECT_EQ(ui.Boxes[0].Buttons(), MB_YESNOCANCEL);
    EXPECT_EQ(ui.Boxes[0].Icon(), MB_ICONQUESTION);
    EXPECT_EQ(ui.Boxes[1].Icon(), 0u);
}

TEST(MessageBoxes, QtsOwnButtonsReadChinese)
{
    // With the hook cleared, boxes go to real Qt message boxes, which ShownMessageBoxes records.
    // The returned hook is put back afterwards so the scripted presenter handles later boxes.
    const MessageBoxHook scripted = SetMessageBoxHook({});
    ShownMessageBoxes shown;
    MessageBoxA(nullptr, "是否保存图像", "Question?", MB_YESNOCANCEL | MB_ICONQUESTION);
    MessageBoxA(nullptr, "保存成功", "OK", MB_OK);
    SetMessageBoxHook(scripted);
    EXPECT_EQ(shown.Texts, QStringList({"是否保存图像", "保存成功"}));
    QStringList buttons = shown.ButtonTexts;
    // Both lists are sorted because only which button texts appear matters, not their order.
    buttons.sort();
    QStringList chinese{"是(&Y)", "否(&N)", "取消", "确定"};
    chinese.sort();
    EXPECT_EQ(buttons, chinese);
}

TEST(ErrorDisplay, AddsAChineseFullStopUnlessTheSentenceEndsAndUsesTheApplicationTitle)
{
    ScriptedUi ui;
    // A Chinese full stop is added unless the text already ends in a sentence mark, full-width or
    // ASCII, such as "。", "？", "!" or "."; a closing bracket alone does not count.
    const std::pair<const char*, const char*> cases[] = {
        {"无法打开文件", "无法打开文件。"},
        {"无法读取JPEG图像（Premature end of JPEG file）", "无法读取JPEG图像（Premature end of JPEG file）。"},
        {"文件损坏。", "文件损坏。"},
        {"是否覆盖？", "是否覆盖？"},
        {"输入的灰度值错误!", "输入的灰度值错误!"},
        {"缓冲窗口队列已满,无法再打开新窗口.", "缓冲窗口队列已满,无法再打开新窗口."},
    };
    for (const auto& [raw, shown] : cases)
        Application::RunGuarded([raw = raw] { throw PlatformError(QString::fromUtf8(raw)); });
    // A thrown int is not an exception object, but it still produces one display with an empty
    // message, hence count + 1.
    Application::RunGuarded([] { throw 42; });
    const std::size_t count = std::size(cases);
    ASSERT_EQ(ui.Errors.size(), count + 1);
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(ui.Errors[i].Message, QString::fromUtf8(cases[i].second));
        EXPECT_EQ(ui.Errors[i].Title, "QuorrelShop");
    }
    EXPECT_EQ(ui.Errors[count].Message, "");   // not an exception object: empty message
}

TEST(ErrorDisplay, WithoutItsOwnPresenterItIsAnErrorBox)
{
    ScriptedUi ui;
    // With the error display hook cleared, the error goes to a message box of type MB_OK |
    // MB_ICONERROR with the application title, and it still gets the full stop.
    Application::SetErrorDisplayHook({});
    Application::RunGuarded([] { throw FileError("磁盘已满"); });
    ASSERT_EQ(ui.Boxes.size(), 1u);
    EXPECT_EQ(ui.Boxes[0].Text, "磁盘已满。");
    EXPECT_EQ(ui.Boxes[0].Caption, "QuorrelShop");
    EXPECT_EQ(ui.Boxes[0].Type, MB_OK | MB_ICONERROR);
}

TEST(ErrorDisplay, AnExceptionFromAnEventHandlerIsShownAndTheProgramGoesOn)
{
    ScriptedUi ui;
#if defined(__SANITIZE_ADDRESS__)
    // An exception that crosses Qt's own frames skips their clean-ups (Qt is
    // built without them): the event data and the button's guard pointer of
    // each crossing leak a few hundred bytes. Only this last-resort path lets
    // an exception cross; commands catch theirs first (RunGuarded).
    __lsan::ScopedDisabler qtFramesLeak;
#endif
    QPushButton failing, working;
    int worked = 0;
    QObject::connect(&failing, &QPushButton::clicked, [] { throw ConvertError("“x”不是有效的数值"); });
    QObject::connect(&working, &QPushButton::clicked, [&] { ++worked; });
    failing.show();
    working.show();
    // Sends the press and the release straight to the button at (2, 2), inside it, so the release
    // emits clicked as a real click would.
    const auto click = [](QPushButton& button) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, {});
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, {}, {});
        QApplication::sendEvent(&button, &press);
        QApplication::sendEvent(&button, &release);
    };
    // The exception leaves the slot through Qt's event delivery and the last-resort handler shows
    // it as one display; worked stays 0 because only the failing button was clicked.
    click(failing);
    ASSERT_EQ(ui.Errors.size(), 1u);
    EXPECT_EQ(ui.Errors[0].Message, "“x”不是有效的数值。");
    EXPECT_EQ(worked, 0);

    // After the failure, events are still delivered, to both buttons.
    click(working);
    EXPECT_EQ(worked, 1);
    // A second failure makes a second display, so the handler still works after its first use.
    click(failing);
    EXPECT_EQ(ui.Errors.size(), 2u);
}

TEST(Files, ExistenceAndReplaceability)
{
    QTemporaryDir folder;
    const QString plain = folder.filePath("a.bmp");
    const QString locked = folder.filePath("b.bmp");
    for (const QString& name : {plain, locked}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Leaving only the owner's read permission makes the file not replaceable while it still
    // exists.
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    EXPECT_TRUE(FileExists(plain));
    EXPECT_FALSE(FileExists(folder.filePath("none.bmp")));
    EXPECT_FALSE(FileExists(folder.path()));   // a folder is not a file
    EXPECT_TRUE(FileIsReplaceable(plain));
    EXPECT_FALSE(FileIsReplaceable(locked));
    // A folder is not replaceable, and neither is a path whose folder does not exist.
    EXPECT_FALSE(FileIsReplaceable(folder.path()));
    EXPECT_FALSE(FileIsReplaceable(folder.filePath("missing/x.bmp")));
}

}  // namespace

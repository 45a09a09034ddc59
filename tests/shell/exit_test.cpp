// Leaving the program asks about every open picture first.
#include "tests/shell/main_window_fixture.h"

#include "tests/support/pictures.h"

#include <QFileInfo>
#include <QMdiArea>

using Exit = MainWindowFixture;

TEST_F(Exit, NoToEveryDocumentEndsTheProgram)
{
    NewCanvas();
    NewCanvas();
    // One answer per question, used in order: No to each of the two canvases lets the exit go on
    // past both documents.
    ui_->BoxAnswers = {IDNO, IDNO};
    Click("N5");
    // Exactly two boxes appear, one per open document, and the main window asks nothing of its
    // own.
    EXPECT_EQ(ui_->Boxes.size(), 2u);
    for (const MessageBoxCall& box : ui_->Boxes) {
        EXPECT_EQ(box.Text, "是否保存图像");
        EXPECT_EQ(box.Type, MB_YESNOCANCEL | MB_ICONQUESTION);
    }
    EXPECT_FALSE(main_->isVisible());
    EXPECT_EQ(Shared().OpenDocumentCount(), 0);
}

TEST_F(Exit, EachDocumentIsBroughtToTheFrontAndActivatedBeforeItsQuestion)
{
    NewCanvas("30", "20");
    NewCanvas("40", "20");
    main_->activateWindow();   // the frame has the focus, as on a desktop
    // Delivers the pending activation events, so that what the hook records starts from the frame
    // holding the focus.
    QCoreApplication::processEvents();
    QMdiArea& area = *main_->ClientArea;
    struct Asked { QMdiSubWindow* active; QMdiSubWindow* front; int slot; };
    std::vector<Asked> asked;
    QMdiSubWindow* const windows[] = {WindowOf(0), WindowOf(1)};
    // For each question the hook records the area's active subwindow, the frontmost document frame
    // and the pool's active slot, then answers No; the hook it returns is put back after the
    // click.
    const MessageBoxHook scripted = SetMessageBoxHook([&](const MessageBoxCall&) {
        asked.push_back({area.activeSubWindow(), FrontDocumentWindow(), Shared().ActiveSlot});
        return IDNO;
    });
    Click("N5");
    SetMessageBoxHook(scripted);
    ASSERT_EQ(asked.size(), 2u);
    // Questions come in slot order, and each one comes while that slot's frame is both active and
    // in front.
    for (int slot : {0, 1}) {
        EXPECT_EQ(asked[slot].active, windows[slot]) << slot;
        EXPECT_EQ(asked[slot].front, windows[slot]) << slot;
        EXPECT_EQ(asked[slot].slot, slot);
    }
    EXPECT_FALSE(main_->isVisible());
}

TEST_F(Exit, CancelKeepsTheProgramAndTheRemainingDocuments)
{
    NewCanvas();
    NewCanvas();
    // No closes slot 0 and Cancel on slot 1 stops the exit, so slot 0 is free while slot 1 keeps
    // its document.
    ui_->BoxAnswers = {IDNO, IDCANCEL};
    Click("N5");
    EXPECT_TRUE(main_->isVisible());
    EXPECT_TRUE(Shared().SlotFree(0));
    EXPECT_FALSE(Shared().SlotFree(1));
    // The program goes on as before.
    NewCanvas();
    // The new canvas takes slot 0, the lowest free one.
    EXPECT_FALSE(Shared().SlotFree(0));
}

TEST_F(Exit, YesSavesBeforeLeavingAndACancelledSaveStays)
{
    NewCanvas("20", "10");
    ui_->BoxAnswers = {IDYES};
    ui_->FileAnswers = {""};   // the save dialog is cancelled
    // Closing the main window asks the same question as the menu item; Yes followed by a cancelled
    // save leaves the window and its document in place.
    main_->close();
    EXPECT_TRUE(main_->isVisible());
    EXPECT_FALSE(Shared().SlotFree(0));

    ui_->BoxAnswers = {IDYES};
    // With a real path the save succeeds, so the window closes and the file exists.
    ui_->FileAnswers = {PathOf("kept.bmp")};
    main_->close();
    EXPECT_FALSE(main_->isVisible());
    EXPECT_TRUE(QFileInfo::exists(PathOf("kept.bmp")));
}

// Running out of memory in the program: an operation, New, Open and a paste
// whose pixels cannot be had show the error display and change nothing, and
// the user goes on working.
#include "tests/shell/main_window_fixture.h"

#include "platform/screen.h"
#include "raster/pixel_buffer.h"
#include "tests/support/pictures.h"
#include "tools/tool_palette.h"

#include <QFile>
#include <QListWidget>
#include <QProgressBar>

namespace {

// Every out-of-memory case must show exactly this message.
const QString NoMemory = "内存不足，无法完成操作。";

// What the user sees of a document: its picture, its history, which undo
// and redo walk, and the palette's list of it (which undo and redo leave).
struct SeenDocument {
    std::vector<TColor> picture;
    QStringList history;
    // The palette list is kept separately because undo and redo move the marker in the history but
    // do not change this list.
    QStringList paletteList;
    bool operator==(const SeenDocument& other) const
    {
        return picture == other.picture && history == other.history && paletteList == other.paletteList;
    }
};

class OutOfMemory : public MainWindowFixture {
protected:
    void TearDown() override
    {
        // Failure injection is switched off even when a test stops early, so later tests allocate
        // normally.
        FailPixelAllocationAfter(-1);
        MainWindowFixture::TearDown();
    }
    // Runs a command whose first pixel allocation fails.
    void WithoutMemory(const std::function<void()>& command)
    {
        ui_->Errors.clear();
        // An argument of 0 makes the next pixel allocation fail, and -1 turns injection off again.
        FailPixelAllocationAfter(0);
        command();
        // The failure must have been used up, showing that the command did try to allocate pixels.
        EXPECT_FALSE(PixelAllocationFailurePending());
        FailPixelAllocationAfter(-1);
        ASSERT_EQ(ui_->Errors.size(), 1u);
        EXPECT_EQ(ui_->Errors[0].Message, NoMemory);
        ui_->Errors.clear();
    }
    SeenDocument Seen(const TForm2& document) const
    {
        QStringList paletteList;
        for (int i = 0; i < main_->Palette->ListBox1->count(); ++i)
            paletteList << main_->Palette->ListBox1->item(i)->text();
        return {PixelsOf(document.Document().ShownBitmap()), document.Document().History.ListLines(), paletteList};
    }
};

TEST_F(OutOfMemory, AnOperationChangesNothingAndUndoRedoSaveAndCloseStillWork)
{
    NewCanvas("300", "200");
    TForm2& document = *Shared().ActiveDocument();
    Click("N31");
    Click("N10");
    // Undoing leaves a state after the current one, so the failed operation is also checked not to
    // discard redo.
    Click("N15");   // an undone state now follows the current one
    const SeenDocument before = Seen(document);
    ASSERT_EQ(before.history, (QStringList{"打开", "→图像反相", "最大值灰化"}));
    const int cursor = Screen::Cursor();

    WithoutMemory([this] { Click("N11"); });
    EXPECT_EQ(Seen(document), before);
    // Both the cursor and the progress bar must be put back after the failure.
    EXPECT_EQ(Screen::Cursor(), cursor);
    EXPECT_EQ(main_->Palette->ProgressBar1->value(), 0);

    // Redo still reaches the undone state, so the failed command did not truncate the history.
    Click("N16");
    EXPECT_EQ(Seen(document).history, (QStringList{"打开", "图像反相", "→最大值灰化"}));
    Click("N15");
    EXPECT_EQ(Seen(document), before);
    ui_->FileAnswers.push_back(PathOf("saved.bmp"));
    // Saving writes the shown picture, which must equal the picture from before the failure.
    Click("N17");
    TBitmap saved;
    saved.LoadFromFile(PathOf("saved.bmp"));
    EXPECT_EQ(PixelsOf(saved), before.picture);
    ui_->BoxAnswers = {IDNO};
    EXPECT_TRUE(WindowOf(0)->close());
    EXPECT_EQ(DocumentWindowCount(), 0);
    EXPECT_TRUE(ui_->Errors.empty());
}

TEST_F(OutOfMemory, NewAndOpenOpenNoWindowAndTheNextTrySucceeds)
{
    TBitmap picture;
    MakeVariedPicture(picture, 30, 20);
    picture.SaveToFile(PathOf("photo.bmp"));
    NewCanvas("300", "200");
    TForm2* first = Shared().ActiveDocument();

    // A failed New must open no window and leave the first document active.
    WithoutMemory([this] { NewCanvas("400", "300"); });
    EXPECT_EQ(DocumentWindowCount(), 1);
    ui_->FileAnswers.push_back(PathOf("photo.bmp"));
    WithoutMemory([this] { Click("N3"); });
    EXPECT_EQ(DocumentWindowCount(), 1);
    EXPECT_EQ(Shared().ActiveDocument(), first);

    // The same file opens on the next try, so the failure left nothing behind.
    ui_->FileAnswers.push_back(PathOf("photo.bmp"));
    Click("N3");
    ASSERT_EQ(DocumentWindowCount(), 2);
    EXPECT_EQ(PixelsOf(Shared().ActiveDocument()->Document().ShownBitmap()), PixelsOf(picture));
    EXPECT_TRUE(ui_->Errors.empty());
}

TEST_F(OutOfMemory, AMergedPasteChangesNothingAndTheLayerStaysToBeMergedAgain)
{
    NewCanvas("40", "30");
    TForm2& document = *Shared().ActiveDocument();
    Click("N31");
    Click("N55");
    document.N4Click();
    Click("N49");
    // The pasted layer is moved so that the merge has a position of its own to apply.
    document.PasteLayerView().move(5, 4);
    const SeenDocument before = Seen(document);

    WithoutMemory([this] { Click("N59"); });
    EXPECT_EQ(Seen(document), before);
    // The layer stays visible after the failure, so the merge can run again.
    EXPECT_TRUE(document.PasteLayerView().isVisible());

    Click("N59");
    // After the merge succeeds, the paste becomes the current history state and the layer is
    // hidden.
    EXPECT_EQ(Seen(document).history, (QStringList{"打开", "图像反相", "→粘贴"}));
    EXPECT_FALSE(document.PasteLayerView().isVisible());
    EXPECT_TRUE(ui_->Errors.empty());
}

}  // namespace

// The selection, copy, paste, the layer and its merge.
#include "ops/operation_table.h"
#include "raster/bit_blt.h"
#include "tests/support/pictures.h"
#include "tests/tools/canvas_fixture.h"
#include "tools/clipboard.h"
#include "tools/tool_controller.h"
#include "tools/tool_table.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <QToolButton>

namespace {

class SelectionAndLayer : public CanvasFixture {
protected:
    TForm2& Varied(int width = 60, int height = 50)
    {
        // Varied pixels let a copy or a merge be checked against picture_ position by position.
        MakeVariedPicture(picture_, width, height);
        return OpenShown(picture_);
    }
    // Pastes the clipboard from the picture menu and puts the layer at (x, y).
    void PasteAt(TForm2& window, int x, int y)
    {
        window.N5Click();
        // Moves the layer's view straight to (x, y) in view pixels, without a drag.
        window.PasteLayerView().move(x, y);
    }
    TBitmap picture_;
};

TEST_F(SelectionAndLayer, ASelectionDraggedUpAndLeftIsPutInOrder)
{
    TForm2& window = Varied();
    UseTool(ToolSelect);
    // The stroke is pressed at (30,40) and released at (10,20), and the selection stores the
    // smaller values as left and top.
    Stroke(window, {30, 40}, {10, 20});
    EXPECT_EQ(Shared().Selection().SelLeft, 10);
    EXPECT_EQ(Shared().Selection().SelTop, 20);
    EXPECT_EQ(Shared().Selection().SelRight, 30);
    EXPECT_EQ(Shared().Selection().SelBottom, 40);
    EXPECT_TRUE(window.Marquee().Visible());
    EXPECT_EQ(Shared().CurrentTool(), ToolSelect);
}

TEST_F(SelectionAndLayer, ASelectionPastThePictureIsClampedToIt)
{
    TForm2& window = Varied(60, 50);
    UseTool(ToolSelect);
    Stroke(window, {50, 45}, {90, 80});
    // The selection is clamped to the last pixel of the 60 by 50 picture, 59 and 49, and not to
    // its size.
    EXPECT_EQ(Shared().Selection().SelRight, 59);
    EXPECT_EQ(Shared().Selection().SelBottom, 49);
    // Dragging to negative coordinates clamps left and top to 0.
    Stroke(window, {5, 5}, {-10, -20});
    EXPECT_EQ(Shared().Selection().SelLeft, 0);
    EXPECT_EQ(Shared().Selection().SelTop, 0);
}

TEST_F(SelectionAndLayer, APressInsideTheMarqueeStartsNoSelectionAndARightPressOpensItsMenu)
{
    TForm2& window = Varied();
    UseTool(ToolSelect);
    Stroke(window, {10, 10}, {40, 40});
    // This stroke starts inside the marquee, so the selection stays at 10 to 40.
    Stroke(window, {20, 20}, {30, 30});
    EXPECT_EQ(Shared().Selection().SelLeft, 10);
    EXPECT_EQ(Shared().Selection().SelRight, 40);
    // A right press inside the marquee opens its menu instead of resetting the picture to the
    // cursor tool.
    Press(window, 25, 25, Qt::RightButton);
    EXPECT_TRUE(window.MarqueeMenu().isVisible());
    EXPECT_EQ(Shared().CurrentTool(), ToolSelect);   // the picture's reset was not reached
    window.MarqueeMenu().close();
    Release(window, 25, 25, Qt::RightButton);
}

// Through the window system's delivery, where the marquee's menu takes the
// release of the press that opened it.
TEST_F(SelectionAndLayer, TheFirstClickAfterTheMarqueesMenuReachesThePicture)
{
    // Runs once for each menu item, cancel selection and then copy, with a fresh window each time.
    for (const char* item : {"取消选择", "复制"}) {
        SCOPED_TRACE(item);
        TForm2& window = Varied(200, 150);
        // The events pass through the window system, so the window must be exposed before they are
        // sent.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QWindow* screen = window.windowHandle();
        // Maps picture view pixels to window coordinates, which is where QTest delivers its
        // events.
        const auto at = [&](int x, int y) { return window.PictureView().mapTo(&window, QPoint(x, y)); };
        UseTool(ToolSelect);
        QTest::mousePress(screen, Qt::LeftButton, {}, at(30, 40));
        QTest::mouseMove(screen, at(110, 70));
        QTest::mouseRelease(screen, Qt::LeftButton, {}, at(110, 70));
        QTest::mousePress(screen, Qt::RightButton, {}, at(60, 50));
        QMenu& menu = window.MarqueeMenu();
        ASSERT_TRUE(menu.isVisible());
        // This release goes to the open menu and not to the picture.
        QTest::mouseRelease(screen, Qt::RightButton, {}, at(60, 50));
        for (QAction* action : menu.actions())
            if (action->text() == item)
                action->trigger();
        menu.close();
        palette_->SpeedButton1->click();   // 画点
        // The first left click after the menu closes must paint with the point tool at (150,120).
        QTest::mouseClick(screen, Qt::LeftButton, {}, at(150, 120));
        EXPECT_EQ(window.Document().ShownBitmap().Canvas()->Pixel(150, 120), clBlack);
        // Closing the documents leaves the next pass's window as the only one.
        documents_.clear();
    }
}

TEST_F(SelectionAndLayer, CopyTakesATwentyByTwentyBlockFromTheSelection)
{
    TForm2& window = Varied();
    UseTool(ToolSelect);
    // The drag selects 20 by 20 from (10,20), and the copy takes that block from the same offset
    // in the picture.
    Stroke(window, {30, 40}, {10, 20});
    window.N4Click();
    ASSERT_EQ(Shared().Clipboard.Picture.Width(), 20);
    ASSERT_EQ(Shared().Clipboard.Picture.Height(), 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(Shared().Clipboard.Picture.Canvas()->Pixel(x, y), picture_.Canvas()->Pixel(x + 10, y + 20));
    // Copy hides the marquee and enables paste, but keeps the select tool and the selection.
    EXPECT_FALSE(window.Marquee().Visible());
    EXPECT_TRUE(window.PasteItem().isEnabled());
    EXPECT_EQ(Shared().CurrentTool(), ToolSelect);
    EXPECT_EQ(Shared().Selection().SelRight, 30);
}

TEST_F(SelectionAndLayer, AfterSelectAllCopyTakesTheWholePicture)
{
    TForm2& window = Varied(33, 21);
    window.N2Click();
    EXPECT_EQ(Shared().CurrentTool(), ToolSelect);
    EXPECT_TRUE(palette_->SpeedButton6->isChecked());
    EXPECT_TRUE(window.Marquee().Visible());
    EXPECT_EQ(window.Marquee().Left(), 1);
    EXPECT_EQ(window.Marquee().Width(), 32);
    window.N4Click();
    EXPECT_EQ(PixelsOf(Shared().Clipboard.Picture), PixelsOf(picture_));
}

TEST_F(SelectionAndLayer, AWholeCopyAndItsLayerShareThePixelsUntilTheyAreWritten)
{
    TForm2& window = Varied(33, 21);
    window.N2Click();
    window.N4Click();
    const TBitmap& shown = window.Document().ShownBitmap();
    // A copy of the whole picture shares its pixel store with the shown bitmap, and the pasted
    // layer shares it too.
    EXPECT_TRUE(Shared().Clipboard.Picture.SharesPixelsWith(shown));
    PasteAt(window, 0, 0);
    EXPECT_TRUE(window.PasteLayer().Picture().SharesPixelsWith(shown));

    // A point drawn on the picture leaves the copy and the layer as copied,
    // so that merging the layer over it takes the point back.
    UseTool(ToolPoint);
    Press(window, 5, 5);
    Release(window, 5, 5);
    // The point splits the shown bitmap from the shared pixels: the picture changes, while the
    // clipboard keeps the pixels as copied.
    EXPECT_NE(PixelsOf(shown), PixelsOf(picture_));
    EXPECT_EQ(PixelsOf(Shared().Clipboard.Picture), PixelsOf(picture_));
    MergeLayer(Shared().Clipboard, window);
    EXPECT_EQ(PixelsOf(window.Document().ShownBitmap()), PixelsOf(picture_));
}

TEST_F(SelectionAndLayer, CancelSelectionGoesBackToTheCursorTool)
{
    TForm2& window = Varied(33, 21);
    window.N2Click();
    // Cancel selection goes back to the whole 33 by 21 picture and to the cursor tool.
    window.N3Click();
    EXPECT_EQ(Shared().CurrentTool(), ToolCursor);
    EXPECT_TRUE(palette_->SpeedButton4->isChecked());
    EXPECT_FALSE(window.Marquee().Visible());
    EXPECT_EQ(Shared().Selection().SelRight, 33);
    EXPECT_EQ(Shared().Selection().SelBottom, 21);
}

TEST_F(SelectionAndLayer, PastingAnEmptyClipboardFromThePictureMenuDoesNothing)
{
    TForm2& window = Varied();
    // The clipboard holds no picture yet, so paste shows no layer and cancel-paste stays disabled.
    window.N5Click();
    EXPECT_TRUE(window.PasteLayerView().isHidden());
    EXPECT_FALSE(window.CancelPasteItem().isEnabled());
}

TEST_F(SelectionAndLayer, TheLayerFollowsItsGrabPointAndCancelPasteHidesIt)
{
    TForm2& window = Varied();
    window.N2Click();
    window.N4Click();
    window.N5Click();
    EXPECT_TRUE(window.PasteLayerView().isVisible());
    EXPECT_EQ(window.PasteLayerView().pos(), QPoint(0, 0));
    EXPECT_EQ(window.PasteLayerView().size(), QSize(60, 50));
    EXPECT_TRUE(window.CancelPasteItem().isEnabled());
    window.Image2MouseDown(7, 9);
    window.Image2MouseMove(ssLeft, 17, 4);
    // Grabbed at (7,9) and moved to (17,4), the layer moves from (0,0) by the difference, (10,-5).
    EXPECT_EQ(window.PasteLayerView().pos(), QPoint(10, -5));
    window.Image2MouseMove(0, 40, 40);   // no button held
    EXPECT_EQ(window.PasteLayerView().pos(), QPoint(10, -5));
    // Cancel paste hides the layer and disables its own item.
    window.N6Click();
    EXPECT_TRUE(window.PasteLayerView().isHidden());
    EXPECT_FALSE(window.CancelPasteItem().isEnabled());
}

TEST_F(SelectionAndLayer, AtZoomLevelOneALayerAtFiftyOneLandsAtForty)
{
    TForm2& window = Varied(100, 100);
    Shared().Clipboard.Picture.SetSize(5, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            Shared().Clipboard.Picture.Canvas()->SetPixel(x, y, 0x0A0B0C);
    window.SetZoomLevel(1);
    PasteAt(window, 51, 51);
    MergeLayer(Shared().Clipboard, window);
    for (int y = 38; y < 47; ++y)
        for (int x = 38; x < 47; ++x) {
            // At zoom level 1 the layer's view position 51 lands on picture pixel 40, so the 5 by
            // 5 layer covers 40 to 44. The band from 38 to 46 around it checks that nothing
            // spilled.
            const bool merged = x >= 40 && x < 45 && y >= 40 && y < 45;
            EXPECT_EQ(window.Document().ShownBitmap().Canvas()->Pixel(x, y), merged ? 0x0A0B0Cu : picture_.Canvas()->Pixel(x, y))
                << x << "," << y;
        }
    EXPECT_TRUE(window.PasteLayerView().isHidden());
}

TEST_F(SelectionAndLayer, MergeOptionsCombineLayerAndPictureBitByBit)
{
    // Each mode is a bitwise raster operation of the layer (source) with the picture
    // (destination). SRCINVERT is XOR, so equal pixels give 0. NOTSRCERASE is NOT (src OR dst),
    // and OR with white is white, so the result is black. NOTSRCCOPY turns 0x102030 into 0xEFDFCF.
    // MERGEPAINT is NOT src OR dst, so 0x0F0F0F OR 0x010203 = 0x0F0F0F. SRCPAINT is OR. SRCERASE
    // is src AND NOT dst, so 0xFF00FF AND 0xF0FFF0 = 0xF000F0.
    const struct {
        std::uint32_t rop;
        TColor layer, picture, result;
    } cases[] = {
        {SRCINVERT, 0x3366CC, 0x3366CC, 0x000000},    // the same pixels give black
        {NOTSRCERASE, 0x102030, 0xFFFFFF, 0x000000},  // over white gives black
        {SRCCOPY, 0x102030, 0xFFFFFF, 0x102030},
        {NOTSRCCOPY, 0x102030, 0xFFFFFF, 0xEFDFCF},
        {MERGEPAINT, 0xF0F0F0, 0x010203, 0x0F0F0F},
        {SRCPAINT, 0xF00000, 0x000F00, 0xF00F00},
        {SRCERASE, 0xFF00FF, 0x0F000F, 0xF000F0},
    };
    for (const auto& c : cases) {
        MakePicture(picture_, 8, 8, [&](int, int) { return c.picture; });
        // Each case opens a new window on a picture of one colour, so all 64 pixels must equal the
        // result.
        TForm2& window = OpenShown(picture_);
        MakePicture(Shared().Clipboard.Picture, 8, 8, [&](int, int) { return c.layer; });
        Shared().Clipboard.MergeRop = c.rop;
        PasteAt(window, 0, 0);
        MergeLayer(Shared().Clipboard, window);
        EXPECT_EQ(PixelsOf(window.Document().ShownBitmap()), std::vector<TColor>(64, c.result)) << std::hex << c.rop;
    }
}

TEST_F(SelectionAndLayer, AMergeIsAHistoryStateThatUndoTakesBack)
{
    TForm2& window = Varied(20, 20);
    MakePicture(Shared().Clipboard.Picture, 6, 6, [](int, int) { return clBlack; });
    PasteAt(window, 3, 3);
    MergeLayer(Shared().Clipboard, window);
    // The merge is a history entry of its own, the paste, after the opening entry.
    EXPECT_EQ(HistoryLines(), QStringList({"打开", "→粘贴"}));
    EXPECT_EQ(window.Document().ShownBitmap().Canvas()->Pixel(3, 3), clBlack);
    window.Document().Undo();
    EXPECT_EQ(PixelsOf(window.Document().ShownBitmap()), PixelsOf(picture_));
    // Merging without a shown layer does nothing.
    MergeLayer(Shared().Clipboard, window);
    // After the undo, HistoryCurrent stays at 0.
    EXPECT_EQ(window.Document().History.HistoryCurrent, 0);
}

TEST_F(SelectionAndLayer, AMergeTakesTheStrokesOnThePicture)
{
    TForm2& window = Varied(20, 20);
    UseTool(ToolPoint);
    Press(window, 15, 15);
    Release(window, 15, 15);
    MakePicture(Shared().Clipboard.Picture, 2, 2, [](int, int) { return clWhite; });
    PasteAt(window, 0, 0);
    MergeLayer(Shared().Clipboard, window);
    // The point drawn before pasting, at (15,15) and outside the 2 by 2 layer, is in the history
    // state that the merge makes.
    EXPECT_EQ(window.Document().History.CurrentState().Canvas()->Pixel(15, 15), clBlack);
}

TEST_F(SelectionAndLayer, ActualSizeIsOfferedOnlyWhenZoomed)
{
    TForm2& window = Varied(40, 30);
    // The menu's popup handler decides whether actual size is offered: not at level 0, but at
    // level 2 it is.
    window.PopupMenu1Popup();
    EXPECT_FALSE(window.ActualSizeItem().isEnabled());
    window.SetZoomLevel(2);
    window.PopupMenu1Popup();
    EXPECT_TRUE(window.ActualSizeItem().isEnabled());
    // Actual size returns to level 0 and the panel to the picture's 40 by 30.
    window.N1Click();
    EXPECT_EQ(window.ZoomLevel, 0);
    EXPECT_EQ(window.PanelSize(), QSize(40, 30));
}

}  // namespace

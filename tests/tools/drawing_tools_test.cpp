// The drawing tools driven through the picture's mouse events.
#include "core/workspace.h"
#include "ops/operation_table.h"
#include "platform/screen.h"
#include "platform/shape.h"
#include "platform/status_bar.h"
#include "tests/support/pictures.h"
#include "tests/tools/canvas_fixture.h"
#include "tools/colour_picker.h"
#include "tools/tool_table.h"

#include <QToolButton>
#include <cstdlib>

namespace {

class DrawingTools : public CanvasFixture {
protected:
    // Every pixel is clWhite, so any pixel a tool paints stands out, and a picture no tool touched
    // compares equal to picture_.
    TForm2& White(int width = 60, int height = 50)
    {
        MakePicture(picture_, width, height, [](int, int) { return clWhite; });
        return OpenShown(picture_);
    }
    // Reads the shown bitmap, which the tools paint on; picture_ stays unchanged as the reference.
    TColor At(TForm2& window, int x, int y) { return window.Document().ShownBitmap().Canvas()->Pixel(x, y); }
    TBitmap picture_;
};

TEST_F(DrawingTools, ARightPressWithAnyToolOrALeftPressWithTheCursorToolResetsTheTool)
{
    TForm2& window = White();
    for (const int tool : {ToolLine, ToolEraser, ToolCursor}) {
        UseTool(tool);
        // The cursor tool resets on a left press, and every other tool needs the right button.
        const Qt::MouseButton button = tool == ToolCursor ? Qt::LeftButton : Qt::RightButton;
        // Each piece of state set here is one that the press must undo: the marquee, the inverted
        // pen mode, both settings groups and a checked line button.
        window.ShowMarquee(TShapeType::stRectangle, 1, 1, 5, 5);
        window.Document().ShownBitmap().Canvas()->Pen.Mode = TPenMode::pmNot;
        settings_->Panel3->show();
        settings_->Panel4->show();
        palette_->SpeedButton2->setChecked(true);
        tools_->SetSelection({1, 2, 3, 4});
        Press(window, 10, 10, button);
        EXPECT_EQ(Shared().CurrentTool(), ToolCursor) << tool;
        EXPECT_FALSE(window.Marquee().Visible());
        EXPECT_EQ(window.Document().ShownBitmap().Canvas()->Pen.Mode, TPenMode::pmCopy);
        EXPECT_TRUE(settings_->Panel3->isHidden());
        EXPECT_TRUE(settings_->Panel4->isHidden());
        EXPECT_TRUE(palette_->SpeedButton4->isChecked());
        EXPECT_EQ(window.PictureCursor(), Screen::crArrow);
        // The reset keeps the selection, so SelRight is still the 3 given to SetSelection.
        EXPECT_EQ(Shared().Selection().SelRight, 3);
        Release(window, 10, 10, button);
    }
    // None of the three presses painted anything.
    EXPECT_EQ(PixelsOf(window.Document().ShownBitmap()), PixelsOf(picture_));
}

TEST_F(DrawingTools, ALineIsDrawnFromPressToReleaseAndItsPreviewsLeaveNoTrace)
{
    TForm2& window = White();
    UseTool(ToolLine);
    Shared().Drawing.LineColor = 0x0000FF;
    // The two drags are previews only, so the line runs from the press at (5,5) to the release at
    // (30,5) and not through the drag points.
    Press(window, 5, 5);
    DragTo(window, 40, 30);
    DragTo(window, 20, 40);
    Release(window, 30, 5);
    TBitmap expected;
    expected.Assign(picture_);
    expected.Canvas()->Pen.Color = 0x0000FF;
    expected.Canvas()->MoveTo(5, 5);
    expected.Canvas()->LineTo(30, 5);
    EXPECT_EQ(PixelsOf(window.Document().ShownBitmap()), PixelsOf(expected));
    EXPECT_EQ(At(window, 29, 5), 0x0000FFu);
    EXPECT_EQ(At(window, 30, 5), clWhite);   // the end point is left out
}

TEST_F(DrawingTools, ALineReleasedWhereItWasPressedDrawsNothing)
{
    TForm2& window = White();
    UseTool(ToolLine);
    Shared().Drawing.PenWidth = 3;
    Press(window, 12, 9);
    DragTo(window, 30, 30);
    // Coming back to the press point before the release leaves the line with no length, so even
    // with pen width 3 nothing is painted.
    DragTo(window, 12, 9);
    Release(window, 12, 9);
    EXPECT_EQ(PixelsOf(window.Document().ShownBitmap()), PixelsOf(picture_));
}

TEST_F(DrawingTools, ARectangleDraggedUpAndLeftIsDrawnBetweenTheTwoCorners)
{
    TForm2& window = White();
    UseTool(ToolRectangle);
    Press(window, 40, 35);
    EXPECT_TRUE(window.Marquee().Visible());
    DragTo(window, 20, 20);
    DragTo(window, 10, 12);
    // The marquee keeps the press corner and can have a negative size: 10 - 40 = -30 and 12 - 35 =
    // -23.
    EXPECT_EQ(window.Marquee().Width(), -30);
    EXPECT_EQ(window.Marquee().Height(), -23);
    Release(window, 10, 12);
    EXPECT_FALSE(window.Marquee().Visible());
    TBitmap expected;
    expected.Assign(picture_);
    expected.Canvas()->Brush.Style = TBrushStyle::bsClear;
    // The finished rectangle is put in order as (10,12)-(40,35) and leaves out its right and
    // bottom edges, so (39,34) is black and (40,35) is white.
    expected.Canvas()->Rectangle(10, 12, 40, 35);
    EXPECT_EQ(PixelsOf(window.Document().ShownBitmap()), PixelsOf(expected));
    EXPECT_EQ(At(window, 10, 12), clBlack);
    EXPECT_EQ(At(window, 39, 34), clBlack);
    EXPECT_EQ(At(window, 40, 35), clWhite);
}

TEST_F(DrawingTools, AFilledEllipseUsesTheFillColourUnlessTransparent)
{
    TForm2& window = White();
    UseTool(ToolEllipse);
    // 0 means filled, so the fill colour shows at the centre (25,20).
    Shared().Drawing.FillTransparent = 0;
    Shared().Drawing.FillColor = 0x00FF00;
    Shared().Drawing.PenWidth = 2;
    Stroke(window, {5, 5}, {45, 35});
    TBitmap expected;
    expected.Assign(picture_);
    expected.Canvas()->Pen.Width = 2;
    expected.Canvas()->Brush.Color = 0x00FF00;
    expected.Canvas()->Ellipse(5, 5, 45, 35);
    EXPECT_EQ(PixelsOf(window.Document().ShownBitmap()), PixelsOf(expected));
    EXPECT_EQ(At(window, 25, 20), 0x00FF00u);
}

TEST_F(DrawingTools, TheEraserSquareIsClippedAtTheCorner)
{
    MakeVariedPicture(picture_, 20, 20);
    TForm2& window = OpenShown(picture_);
    UseTool(ToolEraser);
    Shared().Drawing.EraserRadius = 2;
    Shared().Drawing.BackgroundColor = 0x123456;
    // With radius 2 the square would reach from -2 to 2, but it is clipped at the corner to the 3
    // by 3 block where x and y are at most 2. Every other pixel keeps the varied picture.
    Press(window, 0, 0);
    Release(window, 0, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(At(window, x, y), x <= 2 && y <= 2 ? 0x123456u : picture_.Canvas()->Pixel(x, y)) << x << "," << y;
}

TEST_F(DrawingTools, TheEraserPaintsNothingOutsideThePicture)
{
    TForm2& window = White(20, 20);
    UseTool(ToolEraser);
    Shared().Drawing.EraserRadius = 2;
    Shared().Drawing.BackgroundColor = clBlack;
    // Both points lie just outside the 20-pixel picture, at 21 and -1. With radius 2 their squares
    // would overlap columns 19 and 0, yet the test expects no pixel at all to change.
    Press(window, 21, 5);
    DragTo(window, -1, 5);
    EXPECT_EQ(PixelsOf(window.Document().ShownBitmap()), PixelsOf(picture_));
}

TEST_F(DrawingTools, TheHistoryBrushAtTheFirstSlotReadsSlotNine)
{
    TForm2& window = White(20, 20);
    TBitmap slotNine;
    MakeVariedPicture(slotNine, 20, 20);
    window.Document().History.HistoryBitmaps[9].Assign(slotNine);
    // Right after the picture opens HistoryCurrent is 0, and the brush then copies from slot 9.
    ASSERT_EQ(window.Document().History.HistoryCurrent, 0);
    UseTool(ToolHistoryBrush);
    Shared().Drawing.EraserRadius = 1;
    Press(window, 10, 10);
    DragTo(window, 15, 4);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // Radius 1 paints a 3 by 3 square at the press (10,10) and another at the drag point
            // (15,4), so only those 18 pixels come from slot 9.
            const bool painted = (std::abs(x - 10) <= 1 && std::abs(y - 10) <= 1)
                                 || (std::abs(x - 15) <= 1 && std::abs(y - 4) <= 1);
            EXPECT_EQ(At(window, x, y), painted ? slotNine.Canvas()->Pixel(x, y) : clWhite) << x << "," << y;
        }
}

TEST_F(DrawingTools, FourZoomStepsReachTheLimitAndAFifthChangesNothing)
{
    MakeVariedPicture(picture_, 400, 300);
    TForm2& window = OpenShown(picture_);
    UseTool(ToolZoomIn);
    // These are the panel sizes of the 400 by 300 picture after each step, and the fourth step
    // shows the limit cursor.
    const QSize panels[] = {{500, 375}, {666, 500}, {1000, 750}, {2000, 1500}};
    const int cursors[] = {CursorZoomIn, CursorZoomIn, CursorZoomIn, CursorZoomLimit};
    for (int step = 0; step < 4; ++step) {
        Press(window, 3, 3);
        Release(window, 3, 3);
        EXPECT_EQ(window.ZoomLevel, step + 1);
        EXPECT_EQ(window.PanelSize(), panels[step]);
        EXPECT_EQ(window.PictureCursor(), cursors[step]);
    }
    // A fifth press leaves the level, the size and the cursor at the limit.
    Press(window, 3, 3);
    Release(window, 3, 3);
    EXPECT_EQ(window.ZoomLevel, 4);
    EXPECT_EQ(window.PanelSize(), QSize(2000, 1500));
    EXPECT_EQ(window.PictureCursor(), CursorZoomLimit);

    // One zoom-out from the limit drops a single level and brings back the zoom-out cursor.
    UseTool(ToolZoomOut);
    Press(window, 3, 3);
    Release(window, 3, 3);
    EXPECT_EQ(window.ZoomLevel, 3);
    EXPECT_EQ(window.PictureCursor(), CursorZoomOut);
}

TEST_F(DrawingTools, ScreenToImageFormsTheFactorFromTheDouble02)
{
    MakeVariedPicture(picture_, 40, 30);
    TForm2& window = OpenShown(picture_);
    const struct {
        int level, c, image;
    } cases[] = {{0, 5, 5}, {1, 5, 3}, {1, 10, 7}, {1, 4, 3}, {2, 5, 2}, {3, 5, 1}, {4, 5, 0}, {4, 10, 1}, {1, -5, -3}};
    for (const auto& c : cases) {
        window.ZoomLevel = c.level;
        EXPECT_EQ(window.ScreenToImage(c.c), c.image) << c.level << " " << c.c;
    }
}

TEST_F(DrawingTools, AtZoomLevelOneThePointerAtFiveShowsAndPaintsThree)
{
    TForm2& window = White();
    window.SetZoomLevel(1);
    UseTool(ToolPoint);
    Shared().Drawing.LineColor = 0xFF0000;
    // The status bar shows picture coordinates, so view (5,10) at level 1 is picture (3,7), as in
    // the ScreenToImage table. The press paints that pixel alone.
    Hover(window, 5, 10);
    EXPECT_EQ(statusBar_->PanelText(2), "X: 3");
    EXPECT_EQ(statusBar_->PanelText(3), "Y: 7");
    Press(window, 5, 10);
    Release(window, 5, 10);
    EXPECT_EQ(At(window, 3, 7), 0xFF0000u);
    EXPECT_EQ(At(window, 4, 7), clWhite);
}

TEST_F(DrawingTools, ThePointToolPaintsAtEveryReportedPositionOfADrag)
{
    TForm2& window = White();
    UseTool(ToolPoint);
    // The press, two drag points and a release on the last drag point give three distinct
    // positions, so exactly three pixels turn black and nothing joins them.
    Press(window, 1, 1);
    DragTo(window, 8, 3);
    DragTo(window, 20, 30);
    Release(window, 20, 30);
    int painted = 0;
    for (const TColor c : PixelsOf(window.Document().ShownBitmap()))
        painted += c == clBlack;
    EXPECT_EQ(painted, 3);
    EXPECT_EQ(At(window, 8, 3), clBlack);
}

TEST_F(DrawingTools, TheColourPickerOnPureRedShowsItsChannelsInOrder)
{
    // Only column 4 holds 0x0000FF. TColor keeps red in its low byte, so the status bar reads RGB
    // (255,0,0).
    MakePicture(picture_, 10, 10, [](int x, int) { return x == 4 ? TColor{0x0000FF} : clWhite; });
    TForm2& window = OpenShown(picture_);
    UseTool(ToolColorPicker);
    Press(window, 4, 6);
    Release(window, 4, 6);
    EXPECT_EQ(Shared().Drawing.PickedColor, 0x0000FFu);
    EXPECT_EQ(palette_->Shape1->BrushColor(), 0x0000FFu);
    EXPECT_EQ(statusBar_->PanelText(1), "RGB: (255,0,0)");
}

TEST_F(DrawingTools, StrokesDisappearOnUndoAndEnterTheNextOperation)
{
    TForm2& window = White(20, 20);
    UseTool(ToolPoint);
    Press(window, 3, 3);
    Release(window, 3, 3);
    // The operation comes after the stroke at (3,3), so the stroke is inverted with the rest:
    // (3,3) turns white and its white neighbour turns black.
    window.ApplyOperation(*FindOperation("N31"), {}, false);   // invert
    EXPECT_EQ(At(window, 3, 3), clWhite);
    EXPECT_EQ(At(window, 4, 3), clBlack);
    UseTool(ToolPoint);
    Press(window, 9, 9);
    Release(window, 9, 9);
    // Undo goes back to before the invert, to the picture as opened. So the first stroke had
    // entered that operation, and the stroke at (9,9) is dropped as well.
    window.Document().Undo();
    EXPECT_EQ(PixelsOf(window.Document().ShownBitmap()), PixelsOf(picture_));
}

TEST_F(DrawingTools, TheSmoothingToolDoesNothingOnThePicture)
{
    TForm2& window = White(20, 20);
    UseTool(ToolSmooth);
    // A full stroke with the smoothing tool changes no pixel and leaves no marquee.
    Stroke(window, {2, 2}, {15, 15});
    EXPECT_EQ(PixelsOf(window.Document().ShownBitmap()), PixelsOf(picture_));
    EXPECT_FALSE(window.Marquee().Visible());
}

}  // namespace

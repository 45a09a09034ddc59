// The tool palette's buttons and the drawing settings bar.
#include "core/workspace.h"
#include "ops/operation_table.h"
#include "platform/screen.h"
#include "platform/shape.h"
#include "platform/status_bar.h"
#include "platform/up_down.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_ui.h"
#include "tests/tools/canvas_fixture.h"
#include "tools/colour_dialog.h"
#include "tools/colour_picker.h"
#include "tools/tool_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>

namespace {

class Palette : public CanvasFixture {
protected:
    // A varied picture lets pixel comparisons against picture_ tell positions apart.
    TForm2& Open(int width = 40, int height = 30)
    {
        MakeVariedPicture(picture_, width, height);
        return OpenShown(picture_);
    }
    TBitmap picture_;
};

TEST_F(Palette, WithNoDocumentAToolButtonFallsBackToTheCursorButton)
{
    // The point tool stays current when the last document closes.
    const TForm2& window = Open();
    UseTool(ToolPoint);
    // Releasing the window's slot leaves no document open while the point tool is current.
    Shared().ReleaseSlot(window.SlotIndex);
    palette_->SpeedButton2->click();
    // With no document the line button leaves the tool as it was, and the cursor button ends up
    // checked.
    EXPECT_EQ(Shared().CurrentTool(), ToolPoint);
    EXPECT_TRUE(palette_->SpeedButton4->isChecked());
    // The magnifier button, unlike the line button, does change the tool, to the cursor tool.
    palette_->SpeedButton11->click();
    EXPECT_EQ(Shared().CurrentTool(), ToolCursor);
    EXPECT_TRUE(palette_->SpeedButton4->isChecked());
}

TEST_F(Palette, EachToolButtonChoosesItsToolAndCursor)
{
    TForm2& window = Open();
    const struct {
        QToolButton* button;
        int tool;
        int cursor;
    } buttons[] = {
        {palette_->SpeedButton1, ToolPoint, CursorPen},       {palette_->SpeedButton2, ToolLine, CursorPen},
        {palette_->SpeedButton5, ToolRectangle, Screen::crCross}, {palette_->SpeedButton3, ToolEllipse, Screen::crCross},
        {palette_->SpeedButton9, ToolColorPicker, CursorPicker},  {palette_->SpeedButton6, ToolSelect, Screen::crCross},
        {palette_->SpeedButton7, ToolHistoryBrush, Screen::crCross}, {palette_->SpeedButton8, ToolEraser, Screen::crCross},
        {palette_->SpeedButton11, ToolZoomIn, CursorZoomIn},    {palette_->SpeedButton4, ToolCursor, Screen::crArrow},
    };
    for (const auto& b : buttons) {
        b.button->click();
        EXPECT_EQ(Shared().CurrentTool(), b.tool);
        EXPECT_EQ(window.PictureCursor(), b.cursor) << b.tool;
        EXPECT_TRUE(b.button->isChecked());
    }
}

TEST_F(Palette, TheEraserShowsTheEraserSizeGroupAndThePointButtonHidesIt)
{
    Open();
    // Panel4 is the eraser size group.
    palette_->SpeedButton8->click();
    EXPECT_FALSE(settings_->Panel4->isHidden());
    palette_->SpeedButton1->click();
    EXPECT_TRUE(settings_->Panel4->isHidden());
}

TEST_F(Palette, TheMagnifierWithShrinkChosenTakesZoomOutWithTheEnlargingCursor)
{
    TForm2& window = Open();
    // setChecked sends no click, so this only decides which tool the magnifier button will take.
    settings_->RadioButton2->setChecked(true);
    palette_->SpeedButton11->click();
    EXPECT_EQ(Shared().CurrentTool(), ToolZoomOut);
    // The tool shrinks, yet the cursor is the enlarging one.
    EXPECT_EQ(window.PictureCursor(), CursorZoomIn);
    EXPECT_FALSE(settings_->Panel3->isHidden());
    // Choosing it again changes nothing; enlarging then switches.
    settings_->RadioButton1->click();
    EXPECT_EQ(Shared().CurrentTool(), ToolZoomIn);
    EXPECT_EQ(window.PictureCursor(), CursorZoomIn);
    settings_->RadioButton1->click();
    EXPECT_EQ(Shared().CurrentTool(), ToolZoomIn);
}

TEST_F(Palette, LeavingTheSelectToolEndsTheSelectionAndChoosingItAgainKeepsIt)
{
    TForm2& window = Open();
    palette_->SpeedButton6->click();
    Stroke(window, {5, 5}, {20, 15});
    // A second click on the select button keeps the marquee, and the selection's right edge stays
    // at 20.
    palette_->SpeedButton6->click();
    EXPECT_TRUE(window.Marquee().Visible());
    EXPECT_EQ(Shared().Selection().SelRight, 20);
    // Moving to the rectangle tool ends the selection, which goes back to the whole 40 by 30
    // picture.
    palette_->SpeedButton5->click();
    EXPECT_FALSE(window.Marquee().Visible());
    EXPECT_EQ(Shared().Selection().SelLeft, 0);
    EXPECT_EQ(Shared().Selection().SelRight, 40);
    EXPECT_EQ(Shared().Selection().SelBottom, 30);
}

TEST_F(Palette, SmoothingLeavesTheLineButtonPressedAndDragsDoNothing)
{
    TForm2& window = Open();
    palette_->SpeedButton2->click();
    palette_->SpeedButton10->click();
    EXPECT_EQ(Shared().CurrentTool(), ToolSmooth);
    EXPECT_TRUE(palette_->SpeedButton2->isChecked());
    // The smoothing button cannot be checked, so the line button stays checked while ToolSmooth is
    // current.
    EXPECT_FALSE(palette_->SpeedButton10->isCheckable());
    Stroke(window, {2, 2}, {30, 20});
    EXPECT_EQ(PixelsOf(window.Document().ShownBitmap()), PixelsOf(picture_));
}

TEST_F(Palette, DoubleClickingTheThirdEntryJumpsAcrossTheRingsEnd)
{
    TForm2& window = Open(6, 4);
    for (int i = 0; i < 16; ++i)
        window.ApplyOperation(*FindOperation("N31"), {}, false);
    // After sixteen operations the oldest kept state is in slot 8, and row 2 of the list lands on
    // slot 0, across the end of the ring.
    ASSERT_EQ(window.Document().History.HistoryOldest, 8);
    palette_->ListBox1->setCurrentRow(2);
    palette_->ListBox1DblClick();
    EXPECT_EQ(window.Document().History.HistoryCurrent, 0);
}

TEST_F(Palette, TransparencyChoosesOutlinesOrFilledFiguresAndTheirGlyphs)
{
    // Icons are compared by cache key, so each toggle of CheckBox1 must swap the rectangle
    // button's glyph.
    const qint64 before = palette_->SpeedButton5->icon().cacheKey();
    // Ticking turns transparency off (0, filled figures), and unticking turns it back on (1).
    settings_->CheckBox1->click();
    EXPECT_EQ(Shared().Drawing.FillTransparent, 0);
    const qint64 filled = palette_->SpeedButton5->icon().cacheKey();
    EXPECT_NE(filled, before);
    settings_->CheckBox1->click();
    EXPECT_EQ(Shared().Drawing.FillTransparent, 1);
    EXPECT_NE(palette_->SpeedButton5->icon().cacheKey(), filled);
}

TEST_F(Palette, TheLineWidthStopsAtTenAndAtOne)
{
    // Twelve clicks each way go past both ends, and the width stops at 10 and at 1.
    for (int i = 0; i < 12; ++i)
        settings_->UpDown1->ClickUp();
    EXPECT_EQ(settings_->Edit1->text(), "10");
    EXPECT_EQ(Shared().Drawing.PenWidth, 10);
    for (int i = 0; i < 12; ++i)
        settings_->UpDown1->ClickDown();
    EXPECT_EQ(Shared().Drawing.PenWidth, 1);
}

TEST_F(Palette, TheLargeEraserPaintsFiveByFiveAndThePointOne)
{
    TForm2& window = Open(30, 30);
    palette_->SpeedButton8->click();
    Shared().Drawing.BackgroundColor = clBlack;
    // Index 2 gives radius 2, a 5 by 5 square of 25 pixels. Index 0 then paints a single pixel, so
    // the count of 26 black pixels is 25 + 1.
    settings_->ComboBox1->setCurrentIndex(2);
    settings_->ComboBox1Change();
    EXPECT_EQ(Shared().Drawing.EraserRadius, 2);
    Press(window, 10, 10);
    Release(window, 10, 10);
    settings_->ComboBox1->setCurrentIndex(0);
    settings_->ComboBox1Change();
    Press(window, 20, 20);
    Release(window, 20, 20);
    int black = 0;
    for (const TColor c : PixelsOf(window.Document().ShownBitmap()))
        black += c == clBlack;
    EXPECT_EQ(black, 26);
}

TEST_F(Palette, ASwatchTakesTheAcceptedColourAndTheDialogRemembersIt)
{
    ScriptedUi ui;
    // The answers are used in order: the first colour dialog is accepted with 0x0000FF, and the
    // second is cancelled.
    ui.ColourAnswers = {TColor{0x0000FF}, std::nullopt};
    settings_->Shape2MouseUp();
    EXPECT_EQ(Shared().Drawing.FillColor, 0x0000FFu);
    EXPECT_EQ(settings_->Shape2->BrushColor(), 0x0000FFu);
    settings_->Shape1MouseUp();   // cancelled
    EXPECT_EQ(Shared().Drawing.LineColor, clBlack);
    // After the cancel, the dialog still holds the last colour that was accepted.
    EXPECT_EQ(settings_->ColorDialog1.Color, 0x0000FFu);
}

TEST_F(Palette, TheColourDialogShowsThePickedColourAndCopiesItWhereTicked)
{
    Shared().Drawing.PickedColor = 0x203040;
    TForm18 dialog(nullptr, *tools_);
    dialog.FormShow();
    // 0x203040 holds red 0x40 = 64, green 0x30 = 48 and blue 0x20 = 32, shown in that order.
    EXPECT_EQ(dialog.Edit1->text(), "64");
    EXPECT_EQ(dialog.Edit2->text(), "48");
    EXPECT_EQ(dialog.Edit3->text(), "32");
    // With no box ticked, OK copies the colour nowhere but still shows it on the status bar.
    dialog.BitBtn1Click();
    EXPECT_EQ(Shared().Drawing.LineColor, clBlack);
    EXPECT_EQ(statusBar_->PanelText(1), "RGB: (64,48,32)");

    TForm18 all(nullptr, *tools_);
    all.FormShow();
    // Ticking all three boxes copies the colour to the line, fill and background colours, and the
    // swatches follow.
    for (QCheckBox* box : {all.CheckBox1, all.CheckBox2, all.CheckBox3})
        box->setChecked(true);
    all.BitBtn1Click();
    EXPECT_EQ(Shared().Drawing.LineColor, 0x203040u);
    EXPECT_EQ(Shared().Drawing.FillColor, 0x203040u);
    EXPECT_EQ(Shared().Drawing.BackgroundColor, 0x203040u);
    EXPECT_EQ(settings_->Shape3->BrushColor(), 0x203040u);
    EXPECT_EQ(palette_->Shape1->BrushColor(), 0x203040u);
}

}  // namespace

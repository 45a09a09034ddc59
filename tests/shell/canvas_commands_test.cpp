// The main menu's canvas commands on the real main window.
#include "tests/shell/main_window_fixture.h"

#include "core/workspace.h"
#include "core/new_dialog.h"
#include "platform/shape.h"
#include "raster/bit_blt.h"
#include "tests/support/pictures.h"
#include "tools/clipboard.h"
#include "tools/drawing_settings_bar.h"
#include "tools/tool_controller.h"
#include "tools/tool_palette.h"
#include "tools/tool_table.h"

#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Each test builds its documents through the fixture's new-canvas path; States counts the undo
// history's listed states, which is 1 for a new document with nothing done.
class CanvasCommands : public MainWindowFixture {
protected:
    TForm2& Document()
    {
        NewCanvas("40", "30");
        return *Shared().ActiveDocument();
    }
    int States(TForm2& document) const { return document.Document().History.ListedStateCount(); }
};

TEST_F(CanvasCommands, DeleteDoesNothingUnlessTheSelectToolIsCurrent)
{
    TForm2& document = Document();
    Shared().Drawing.BackgroundColor = clBlack;
    Click("N50");
    // Clicked before the select tool was chosen, N50 must leave the history at its single opening
    // state.
    EXPECT_EQ(States(document), 1);
    Click("N55");   // select all makes the select tool current
    // The selection is left, top, right, bottom inclusive: x 2..5 by y 3..7 is 4 x 5 = 20 pixels,
    // which is why (2, 3) turns black and (6, 3) stays white.
    main_->Tools().SetSelection({2, 3, 5, 7});
    Click("N50");
    EXPECT_EQ(States(document), 2);
    EXPECT_EQ(document.Document().ShownBitmap().Canvas()->Pixel(2, 3), clBlack);
    EXPECT_EQ(document.Document().ShownBitmap().Canvas()->Pixel(6, 3), clWhite);
    // Unlike the clear in the next test, this command keeps the select tool current and the
    // marquee showing.
    EXPECT_EQ(Shared().CurrentTool(), ToolSelect);
    EXPECT_TRUE(document.Marquee().Visible());
}

TEST_F(CanvasCommands, AMenuOperationIsConfinedToTheSelectionOnlyWithTheSelectTool)
{
    const struct {
        int tool;
        int changed;
    } cases[] = {{ToolSelect, 4 * 5}, {ToolCursor, 40 * 30}, {ToolLine, 40 * 30}};
    for (const auto& c : cases) {
        // Each case gets a fresh document, so one case's inversion never shows up in the next
        // case's count.
        TForm2& document = Document();
        main_->Tools().Choose(c.tool);
        main_->Tools().SetSelection({2, 3, 5, 7});
        Click("N31");   // invert
        const std::vector<TColor> pixels = PixelsOf(document.Document().ShownBitmap());
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), clBlack), c.changed) << c.tool;
    }
}

TEST_F(CanvasCommands, ClearingTheWholePictureDropsTheSelectTool)
{
    TForm2& document = Document();
    Click("N55");
    main_->Tools().SetSelection({2, 3, 5, 7});
    Shared().Drawing.BackgroundColor = clBlack;
    Click("N52");
    EXPECT_EQ(PixelsOf(document.Document().ShownBitmap()), std::vector<TColor>(40 * 30, clBlack));
    // Clearing fills the whole picture, not just the selection, then falls back to the cursor
    // tool, hides the marquee and widens the selection to the full picture, right 39 and bottom
    // 29.
    EXPECT_EQ(Shared().CurrentTool(), ToolCursor);
    EXPECT_TRUE(main_->Palette->SpeedButton4->isChecked());
    EXPECT_FALSE(document.Marquee().Visible());
    EXPECT_EQ(Shared().Selection().SelRight, 39);
    EXPECT_EQ(Shared().Selection().SelBottom, 29);
    EXPECT_EQ(main_->Palette->ListBox1->item(1)->text(), "→清除图像");
    // With the select tool gone, N50 changes nothing and the history stays at the new state plus
    // the clear.
    Click("N50");
    EXPECT_EQ(States(document), 2);
}

TEST_F(CanvasCommands, FlipsAndTheRotationRunFromTheMenuAndUndo)
{
    TForm2& document = Document();
    // The single black pixel is followed from (0, 0) to (39, 0), then to (39, 29), and back to (0,
    // 0) after the half turn; each step adds a history line, the half turn being the fourth.
    document.Document().ShownBitmap().Canvas()->SetPixel(0, 0, clBlack);
    Click("N56");
    EXPECT_EQ(document.Document().ShownBitmap().Canvas()->Pixel(39, 0), clBlack);
    Click("N57");
    EXPECT_EQ(document.Document().ShownBitmap().Canvas()->Pixel(39, 29), clBlack);
    Click("N1801");
    EXPECT_EQ(document.Document().ShownBitmap().Canvas()->Pixel(0, 0), clBlack);
    EXPECT_EQ(main_->Palette->ListBox1->item(3)->text(), "→180°旋转");
}

TEST_F(CanvasCommands, CopyNeedsTheSelectToolAndPasteWaitsForTheMarqueeMenusCopy)
{
    TForm2& document = Document();
    // Without the select tool the copy leaves the clipboard picture empty (width 0); after select
    // all it holds all 40 columns, yet paste stays disabled until the marquee menu's copy has run.
    Click("N48");
    EXPECT_EQ(Shared().Clipboard.Picture.Width(), 0);
    EXPECT_FALSE(Item("N49")->isEnabled());
    Click("N55");
    Click("N48");
    EXPECT_EQ(Shared().Clipboard.Picture.Width(), 40);
    EXPECT_FALSE(Item("N49")->isEnabled());
    EXPECT_TRUE(document.Marquee().Visible());
    document.N4Click();
    EXPECT_TRUE(Item("N49")->isEnabled());
    Click("N49");
    EXPECT_TRUE(document.PasteLayerView().isVisible());
    // A paste shows the paste layer while its cancel item starts out disabled.
    EXPECT_FALSE(document.CancelPasteItem().isEnabled());
}

TEST_F(CanvasCommands, TheMergeOptionChosenInTheMenuIsUsedByTheMerge)
{
    TForm2& document = Document();
    // SRCCOPY is the starting merge mode with N65 checked; choosing XOR1 switches to SRCINVERT and
    // unchecks N65.
    EXPECT_EQ(Shared().Clipboard.MergeRop, SRCCOPY);
    EXPECT_TRUE(Item("N65")->isChecked());
    Click("XOR1");
    EXPECT_EQ(Shared().Clipboard.MergeRop, SRCINVERT);
    EXPECT_FALSE(Item("N65")->isChecked());
    Click("N55");
    document.N4Click();
    Click("N49");
    Click("N59");
    // The whole white picture is pasted onto itself with XOR, and equal bits XOR to zero, so every
    // pixel turns black; N15 then takes it back to white.
    EXPECT_EQ(PixelsOf(document.Document().ShownBitmap()), std::vector<TColor>(40 * 30, clBlack));
    EXPECT_EQ(main_->Palette->ListBox1->item(1)->text(), "→粘贴");
    Click("N15");
    EXPECT_EQ(PixelsOf(document.Document().ShownBitmap()), std::vector<TColor>(40 * 30, clWhite));
}

TEST_F(CanvasCommands, ThePaletteStaysAboveNewDocuments)
{
    NewCanvas("600", "500");
    QList<QMdiSubWindow*> order = main_->ClientArea->subWindowList(QMdiArea::StackingOrder);
    // The palette's subwindow stays last in stacking order, above the new 600 x 500 document, and
    // its right edge sits on the viewport's last column.
    EXPECT_EQ(order.last()->widget(), main_->Palette);
    EXPECT_EQ(main_->Palette->parentWidget()->geometry().right(), main_->ClientArea->viewport()->width() - 1);
}

TEST_F(CanvasCommands, NewShowsItsBackgroundColourOnTheToolBar)
{
    // The colour answer is what the colour request returns, and the dialog action presses both
    // buttons of the form; the chosen colour must reach both the shared background and the tool
    // bar swatch.
    ui_->ColourAnswers.push_back(TColor{0x00FF00});
    ui_->DialogActions.push_back([](QDialog& dialog) {
        auto& form = dynamic_cast<TForm15&>(dialog);
        form.Button1->click();
        form.Button2->click();
    });
    Click("N2");
    EXPECT_EQ(Shared().Drawing.BackgroundColor, 0x00FF00u);
    EXPECT_EQ(main_->DrawingSettings->Shape3->BrushColor(), 0x00FF00u);
}

TEST_F(CanvasCommands, ANewDocumentSetsTheEraserSizeBackInItsBox)
{
    Document();
    main_->Palette->SpeedButton8->click();
    // Index 2 gives eraser radius 2; the next new document must reset both the radius and the
    // combo box to 0.
    main_->DrawingSettings->ComboBox1->setCurrentIndex(2);
    main_->DrawingSettings->ComboBox1Change();
    ASSERT_EQ(Shared().Drawing.EraserRadius, 2);
    Document();
    EXPECT_EQ(Shared().Drawing.EraserRadius, 0);
    EXPECT_EQ(main_->DrawingSettings->ComboBox1->currentIndex(), 0);
}

TEST_F(CanvasCommands, ThePaletteLaysOutTheToolBarForTheGroupItShows)
{
    Document();
    main_->resize(420, 632);
    main_->Palette->SpeedButton8->click();
    // With the main window 420 wide, Panel2's x depends on the group the palette button shows: 93
    // + 124 and 149 + 124 for the two groups, and 120 after SpeedButton4.
    EXPECT_EQ(main_->Panel2->x(), 93 + 124);
    main_->Palette->SpeedButton11->click();
    EXPECT_EQ(main_->Panel2->x(), 149 + 124);
    main_->Palette->SpeedButton4->click();
    EXPECT_EQ(main_->Panel2->x(), 120);
}

TEST_F(CanvasCommands, ThePalettesSwatchOpensTheColourDialog)
{
    QTest::mouseClick(main_->Palette->Shape1, Qt::LeftButton);
    // A click on the swatch must open exactly one dialog, the one with this title.
    EXPECT_EQ(ui_->DialogTitles, std::vector<QString>{"获取颜色"});
}

}  // namespace

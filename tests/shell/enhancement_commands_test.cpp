// The pseudo-colour, exposure and binarisation commands from the main menu:
// each on the active document, the exposure through its dialog, and the
// binarisation's result dialog after its result is shown.
#include "tests/shell/main_window_fixture.h"

#include "dialogs/binarisation_result_dialog.h"
#include "dialogs/exposure_dialog.h"
#include "tests/support/pictures.h"
#include "tools/tool_palette.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

TEST_F(MainWindowFixture, PseudoColourCommandsRunOnTheActiveDocument)
{
    NewCanvas("4", "3");   // white
    TForm2& document = *Shared().DocumentWindows(Shared().ActiveSlot);
    ui_->DialogTitles.clear();
    const struct {
        const char* item;
        TColor colour;
        const char* label;
    } steps[] = {
        {"N27", 0x0000FE, "红色饱和化"}, {"N28", 0x00FE00, "绿色饱和化"}, {"N29", 0xFE0000, "蓝色饱和化"},
        {"N30", 0x00FEFE, "黄色饱和化"}, {"N33", 0xFEFE00, "青色饱和化"}, {"N32", 0xFE00FE, "紫色饱和化"},
        {"N34", 0xFFFFFF, "逆色彩系统变换"},
    };
    // Every step turns all 12 white pixels into its own colour and label; DialogTitles was emptied
    // after the new canvas, so the final check shows that none of the seven commands opened a
    // dialog.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.item);
        Click(step.item);
        EXPECT_EQ(PixelsOf(document.Document().ShownBitmap()), std::vector<TColor>(12, step.colour));
        EXPECT_EQ(main_->Palette->ListBox1->item(1)->text(), QString("→") + step.label);
        Click("N15");   // back to white for the next
    }
    EXPECT_TRUE(ui_->DialogTitles.empty());
}

TEST_F(MainWindowFixture, ExposureRunsWithTheDialogsLevel)
{
    NewCanvas("3", "1");
    TForm2& document = *Shared().DocumentWindows(Shared().ActiveSlot);
    ui_->DialogTitles.clear();
    struct {
        const char* level;
        std::vector<TColor> result;
    } const runs[] = {
        {"300", {PackColor(245, 200, 128), PackColor(128, 255, 255), clWhite}},   // as 128
        {"0", {PackColor(10, 200, 128), PackColor(127, 255, 255), clWhite}},      // as 1
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.level);
        // Drawn on the shown picture, so undone with each run.
        TColor* pixels = document.Document().ShownBitmap().MutableBits();
        pixels[0] = PackColor(10, 200, 128);
        pixels[1] = PackColor(127, 0, 255);
        // The action captures run by reference, which works because it runs inside the Click
        // below, while run is still alive.
        ui_->DialogActions.push_back([&](QDialog& dialog) {
            auto& exposure = dynamic_cast<TForm19&>(dialog);
            exposure.Edit1->setText(run.level);
            exposure.BitBtn1->click();
        });
        Click("N39");
        EXPECT_EQ(PixelsOf(document.Document().ShownBitmap()), run.result);
        EXPECT_EQ(document.Document().History.HistoryLabels[document.Document().History.HistoryCurrent], "曝光处理");
        Click("N15");
    }
    // Cancelled: nothing runs.
    const int current = document.Document().History.HistoryCurrent;
    ui_->DialogActions.push_back([](QDialog& dialog) { dynamic_cast<TForm19&>(dialog).BitBtn2->click(); });
    Click("N39");
    // Cancelling leaves HistoryCurrent where it was, though the dialog still opened, giving three
    // titles in all.
    EXPECT_EQ(document.Document().History.HistoryCurrent, current);
    EXPECT_EQ(ui_->DialogTitles, (std::vector<QString>{"曝光处理", "曝光处理", "曝光处理"}));
}

TEST_F(MainWindowFixture, BinarisationShowsItsThresholdAfterTheResultIsShown)
{
    NewCanvas("3", "1");
    TForm2& document = *Shared().DocumentWindows(Shared().ActiveSlot);
    ui_->DialogTitles.clear();
    TColor* pixels = document.Document().ShownBitmap().MutableBits();
    pixels[0] = 0;
    pixels[1] = 100 * 0x010101u;
    pixels[2] = 200 * 0x010101u;
    bool shown = false;
    // The action runs while the result dialog is open, so its checks show that the picture and
    // history line were already updated before the dialog appeared.
    ui_->DialogActions.push_back([&](QDialog& dialog) {
        shown = true;
        auto& result = dynamic_cast<TForm13&>(dialog);
        // Greys 0, 100 and 200 give a threshold of 100, and grey 100 turns black, so a value equal
        // to the threshold falls on the dark side.
        EXPECT_EQ(result.Label2->text(), "100");
        EXPECT_EQ(result.parentWidget(), nullptr);
        // Already committed, shown and listed.
        EXPECT_EQ(PixelsOf(document.Document().ShownBitmap()), (std::vector<TColor>{clBlack, clBlack, clWhite}));
        EXPECT_EQ(main_->Palette->ListBox1->item(1)->text(), "→图像二值化");
        result.BitBtn1->click();
    });
    Click("N43");
    EXPECT_TRUE(shown);
    EXPECT_EQ(ui_->DialogTitles, std::vector<QString>{"二值化计算结果"});
    // Two listed states: the new canvas and the binarisation.
    EXPECT_EQ(document.Document().History.ListedStateCount(), 2);
}

}  // namespace

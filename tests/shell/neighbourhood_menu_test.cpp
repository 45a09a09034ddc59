// The neighbourhood filters from the main menu: their dialogs, their labels,
// and the mosaic size items, whose setting every mosaic run takes.
#include "tests/shell/main_window_fixture.h"

#include "dialogs/emboss_dialog.h"
#include "dialogs/sharpening_template_dialog.h"
#include "dialogs/smoothing_template_dialog.h"
#include "tests/support/pictures.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using NeighbourhoodMenu = MainWindowFixture;

TEST_F(NeighbourhoodMenu, TheFiltersRunOnTheActiveDocumentThroughTheirDialogs)
{
    NewCanvas("5", "4");   // white
    TForm2& document = *Shared().DocumentWindows(Shared().ActiveSlot);
    const auto accept = [](QDialog& dialog) { dynamic_cast<TParameterDialog&>(dialog).BitBtn1->click(); };
    const struct {
        const char* item;
        std::function<void(QDialog&)> dialog;   // empty: the command has none
        QString title;
        const char* label;
        TColor corner;                           // pixel (0, 0) afterwards
    } steps[] = {
        {"N22", {}, "", "边界查找", clBlack},
        {"N37", accept, "浮雕效果", "浮雕效果", 0x808080},
        {"N20",
         [](QDialog& dialog) {
             auto& smoothing = dynamic_cast<TForm8&>(dialog);
             smoothing.RadioButton2->click();
             smoothing.BitBtn1->click();
         },
         "设置平滑模板", "邻域平滑", 0x808080},
        // 9 p less the 3 neighbours inside, clamped.
        {"N25",
         [](QDialog& dialog) {
             auto& sharpening = dynamic_cast<TForm10&>(dialog);
             sharpening.RadioButton2->click();
             sharpening.BitBtn1->click();
         },
         "锐化模板", "拉普拉斯锐化", clWhite},
        // Five white and four grey cells of 16.
        {"N42", {}, "", "柔化处理", 0x6F6F6F},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.item);
        ui_->DialogTitles.clear();
        if (step.dialog)
            ui_->DialogActions.push_back(step.dialog);
        Click(step.item);
        EXPECT_EQ(ui_->DialogTitles, step.dialog ? std::vector<QString>{step.title} : std::vector<QString>{});
        EXPECT_EQ(document.Document().History.HistoryLabels[document.Document().History.HistoryCurrent], step.label);
        EXPECT_EQ(document.Document().ShownBitmap().ScanLine(0)[0], step.corner);
    }
    EXPECT_TRUE(ui_->Boxes.empty());

    // A cancelled dialog runs nothing.
    const int current = document.Document().History.HistoryCurrent;
    for (const char* item : {"N20", "N25", "N37"}) {
        ui_->DialogActions.push_back([](QDialog& dialog) { dynamic_cast<TParameterDialog&>(dialog).BitBtn2->click(); });
        Click(item);
    }
    EXPECT_EQ(document.Document().History.HistoryCurrent, current);
}

TEST_F(NeighbourhoodMenu, TheMosaicTakesTheSizeTickedInTheMenu)
{
    EXPECT_EQ(Shared().MosaicSize, 3);
    EXPECT_TRUE(Item("N68")->isChecked());
    NewCanvas("8", "8");   // white
    TForm2& document = *Shared().DocumentWindows(Shared().ActiveSlot);
    // On 8 x 8 only blocks of 5 reach past the picture, where their windows
    // lose cells: 3 x 3 of 16 inside at the lower right.
    const struct {
        const char* item;
        int size;
        TColor lowerRight;
    } steps[] = {{"N70", 5, 0x8F8F8F}, {"N69", 4, clWhite}, {"N68", 3, clWhite}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.item);
        document.Document().JumpToState(0);
        Click(step.item);
        EXPECT_EQ(Shared().MosaicSize, step.size);
        for (const char* item : {"N68", "N69", "N70"})
            EXPECT_EQ(Item(item)->isChecked(), QString(item) == step.item) << item;
        Click("N38");
        EXPECT_EQ(document.Document().History.HistoryLabels[document.Document().History.HistoryCurrent], "马赛克处理");
        EXPECT_EQ(document.Document().ShownBitmap().ScanLine(7)[7], step.lowerRight);
        EXPECT_EQ(document.Document().ShownBitmap().ScanLine(0)[0], clWhite);
    }
    // The size items need no document.
    ui_->BoxAnswers.push_back(IDNO);
    document.close();
    Click("N70");
    EXPECT_EQ(Shared().MosaicSize, 5);
}

}  // namespace

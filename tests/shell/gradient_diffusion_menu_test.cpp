// Gradient sharpening, neon and diffusion started from their menu items on
// the active document, through their dialogs where they have one.
#include "tests/shell/main_window_fixture.h"

#include "dialogs/diffusion_dialog.h"
#include "dialogs/gradient_threshold_dialog.h"
#include "ops/random_number.h"
#include "tests/support/pictures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

TEST_F(MainWindowFixture, GradientNeonAndDiffusionRunFromTheirMenuItems)
{
    NewCanvas("4", "3");   // white
    ui_->DialogTitles.clear();
    TForm2& document = *Shared().DocumentWindows(Shared().ActiveSlot);
    const auto label = [&] { return document.Document().History.HistoryLabels[document.Document().History.HistoryCurrent]; };

    // Threshold 0 on white: every gradient is 0, white neighbours outside
    // included, so the picture goes black.
    ui_->DialogActions.push_back([](QDialog& dialog) {
        auto& threshold = dynamic_cast<TForm9&>(dialog);
        threshold.Edit1->setText("0");
        threshold.BitBtn1->click();
    });
    Click("N24");
    EXPECT_EQ(ui_->DialogTitles, std::vector<QString>{"设置阈值"});
    EXPECT_EQ(PixelsOf(document.Document().ShownBitmap()), std::vector<TColor>(12, clBlack));
    EXPECT_EQ(label(), "Robert梯度锐化");

    // Neon of black: white in the last column and row only.
    Click("N36");
    EXPECT_EQ(PixelsOf(document.Document().ShownBitmap()), (std::vector<TColor>{
        0, 0, 0, clWhite,
        0, 0, 0, clWhite,
        clWhite, clWhite, clWhite, clWhite,
    }));
    EXPECT_EQ(label(), "霓虹处理");

    // Diffusion with a typed degree, after a refused one.
    ui_->DialogTitles.clear();
    ui_->DialogActions.push_back([](QDialog& dialog) {
        auto& diffusion = dynamic_cast<TForm12&>(dialog);
        diffusion.ComboBox1->setCurrentText("21");
        diffusion.BitBtn1->click();
        EXPECT_TRUE(diffusion.isVisible());
        diffusion.ComboBox1->setCurrentText("3");
        diffusion.BitBtn1->click();
    });
    RestartRandomNumber();   // as the first diffusion after start-up
    Click("N40");
    EXPECT_EQ(ui_->DialogTitles, std::vector<QString>{"扩散处理"});
    ASSERT_EQ(ui_->Boxes.size(), 1u);
    EXPECT_EQ(ui_->Boxes[0].Text, "设置的扩散程度值错误");
    EXPECT_EQ(ui_->Boxes[0].Caption, "error!");
    EXPECT_EQ(label(), "扩散效果");
    // Degree 3, offsets in visiting order from (3, 2): (0, 1) below the
    // picture, (0, 0), (0, -1), (0, 0); (0, 0), (1, 0), (0, -1), (0, -1);
    // (-1, 1), (-1, 1), (0, 1), (1, 1).
    EXPECT_EQ(PixelsOf(document.Document().ShownBitmap()), (std::vector<TColor>{
        0, 0, 0, 0,
        0, 0, clWhite, clWhite,
        clWhite, 0, clWhite, clWhite,
    }));

    // A refused threshold, then Cancel: nothing runs.
    const int current = document.Document().History.HistoryCurrent;
    ui_->Boxes.clear();
    ui_->DialogActions.push_back([](QDialog& dialog) {
        auto& threshold = dynamic_cast<TForm9&>(dialog);
        threshold.Edit1->setText("201");
        threshold.BitBtn1->click();
        threshold.BitBtn2->click();
    });
    Click("N24");
    ASSERT_EQ(ui_->Boxes.size(), 1u);
    EXPECT_EQ(ui_->Boxes[0].Text, "阈值设置错误,请保持在0到200之间");
    EXPECT_EQ(ui_->Boxes[0].Caption, "error");
    EXPECT_EQ(document.Document().History.HistoryCurrent, current);
}

}  // namespace

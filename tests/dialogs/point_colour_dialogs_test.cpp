// The parameter dialogs of the point colour commands: texts, defaults,
// validation order, messages and the values they accept.
#include "dialogs/brightness_dialog.h"
#include "dialogs/contrast_dialog.h"
#include "dialogs/grey_comparison_dialog.h"
#include "dialogs/operation_dialogs.h"
#include "dialogs/weighted_grey_dialog.h"
#include "ops/point_colour.h"
#include "platform/up_down.h"
#include "tests/support/dialog_texts.h"
#include "tests/support/document_fixture.h"
#include "tests/support/operation_runs.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_ui.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

class PointColourDialogs : public DocumentFixture {
protected:
    // Records message boxes in ui_.Boxes and conversion errors in ui_.Errors. These are separate,
    // so a test can tell which path reported a problem.
    ScriptedUi ui_;
};

TEST_F(PointColourDialogs, EachDialogShowsItsCaptionAndTexts)
{
    struct Case {
        // A factory per case, because the comparison dialog TForm7 is built directly without an
        // operation while the others come from MakeOperationDialog.
        std::function<std::unique_ptr<QDialog>()> make;
        QString caption;
        QStringList texts;
    };
    const Case cases[] = {
        {[] { return MakeOperationDialog(Operation("N12"), nullptr); }, "设置加权平均法参数",
         {"请填入加权平均法的参数", "对R、G、B三值求加权平均值", "即R=G=B=（Wr×R+Wg×G+Wb×B）/3",
          "注意Wr,Wg,Wb都要在0和1之间，并且(Wr+Wb+Wb)=1", "Wr：", "Wg：", "Wb：", "0.30", "0.40", "确定", "取消"}},
        {[] { return MakeOperationDialog(Operation("N21"), nullptr); }, "调整图像的亮度",
         {"请填写图像的亮度的参数", "灰度变换函数：F(r)= a×r+b", "当a=1且b≠0时，像素点值水平移动", "请输入b的值",
          "b=", "0", "确定", "取消"}},
        {[] { return MakeOperationDialog(Operation("N14"), nullptr); }, "对比度",
         {"设置图像的对比度", "灰度变换函数 F(r)=a×r+b", "当a>1时各像素点的像素值按比例上升", "请设定a和b的值", "a:",
          "1.0", "b:", "0", "确定", "取消"}},
        {[] { return std::make_unique<TForm7>(nullptr); }, "三种图像灰化方法的比较",
         {"原画", "最大值法", "取每个像素点三色的最大值", "即：R=G=B=max（R，G，B）", "平均值法",
          "取每个像素点三色的平均值", "即：R=G=B=（R+G+B）/3", "色彩系统变换法", "利用YIQ色彩系统中处理颜色",
          "亮度的关系系数", "即：Y=0.299×R+0.587×G+0.114×B", "确定"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        const std::unique_ptr<QDialog> dialog = c.make();
        EXPECT_EQ(dialog->windowTitle(), c.caption);
        const QStringList shown = TextsOf(*dialog);
        for (const QString& text : c.texts)
            EXPECT_TRUE(shown.contains(text)) << text.toStdString();
        EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    }
    // Operations without parameters have no dialog.
    EXPECT_EQ(MakeOperationDialog(Operation("N31"), nullptr), nullptr);
}

TEST_F(PointColourDialogs, WeightedGreyAcceptsOnlyASumNearOne)
{
    struct Case {
        const char *wr, *wg, *wb;
        bool accepted;
    };
    // Only the sum is checked, and only to within a small tolerance. 0.30 + 0.30 + 0.40 and 0.99
    // pass, while 1.01 and 0.6 are refused. 1.5 + (-0.5) + 0.00 passes, so single weights outside
    // 0 to 1 are not refused.
    const Case cases[] = {
        {"0.30", "0.30", "0.40", true}, {"0.33", "0.33", "0.33", true}, {"0.34", "0.34", "0.33", false},
        {"0.5", "0.5", "0.00", true},   {"1.5", "-0.5", "0.00", true},  {"0.2", "0.2", "0.20", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wr << " " << c.wg << " " << c.wb);
        ui_.Boxes.clear();
        TForm4 dialog(nullptr, Operation("N12"));
        dialog.show();
        EXPECT_FALSE(Accepted(dialog));
        dialog.MaskEdit1->setText(c.wr);
        dialog.MaskEdit2->setText(c.wg);
        dialog.MaskEdit3->setText(c.wb);
        dialog.BitBtn1->click();
        EXPECT_EQ(Accepted(dialog), c.accepted);
        EXPECT_EQ(dialog.isVisible(), !c.accepted);
        // Neither acceptance nor refusal rewrites the entries.
        EXPECT_EQ(dialog.MaskEdit1->text(), c.wr);   // entries stay as typed
        if (c.accepted) {
            EXPECT_TRUE(ui_.Boxes.empty());
            // Stored weights must equal strtof of the typed text exactly, as floats.
            EXPECT_EQ(dialog.Arguments.GreyWeightR, std::strtof(c.wr, nullptr));
            EXPECT_EQ(dialog.Arguments.GreyWeightB, std::strtof(c.wb, nullptr));
        } else {
            ASSERT_EQ(ui_.Boxes.size(), 1u);
            EXPECT_EQ(ui_.Boxes[0].Text, "错误，应符合此要求：Wr+Wg+Wb=1");
            EXPECT_EQ(ui_.Boxes[0].Caption, "error!");
            EXPECT_EQ(ui_.Boxes[0].Type, MB_OK);
        }
    }
}

TEST_F(PointColourDialogs, WeightedGreyDefaultsAndMask)
{
    // The defaults are checked without showing the dialog, so they are set at construction.
    TForm4 dialog(nullptr, Operation("N12"));
    EXPECT_EQ(dialog.windowTitle(), "设置加权平均法参数");
    EXPECT_EQ(dialog.MaskEdit1->text(), "0.30");
    EXPECT_EQ(dialog.MaskEdit2->text(), "0.30");
    EXPECT_EQ(dialog.MaskEdit3->text(), "0.40");
    dialog.MaskEdit3->setText("12345");
    // The edit mask admits one digit, a point and two digits. "12345" is cut to four characters.
    EXPECT_EQ(dialog.MaskEdit3->text().size(), 4);   // one digit, a point, two digits
}

TEST_F(PointColourDialogs, ANonNumberRaisesTheConversionErrorAndKeepsTheDialogOpen)
{
    TForm4 dialog(nullptr, Operation("N12"));
    // GreyWeightG is preset to a sentinel. A value that survives proves the failing field was
    // never stored.
    dialog.Arguments.GreyWeightG = 0.125f;
    dialog.show();
    dialog.MaskEdit1->setText("0.3");
    dialog.MaskEdit2->setText("abc");
    dialog.BitBtn1->click();
    EXPECT_FALSE(Accepted(dialog));
    EXPECT_TRUE(dialog.isVisible());
    // Fields are read in order and the first failed conversion stops the read. Wr is already
    // stored; Wg keeps the sentinel.
    EXPECT_EQ(dialog.Arguments.GreyWeightR, 0.3f);     // read before the failing field
    EXPECT_EQ(dialog.Arguments.GreyWeightG, 0.125f);   // not stored
    // A non-number goes through the conversion error channel with the application's title and the
    // offending text, not through a message box.
    ASSERT_EQ(ui_.Errors.size(), 1u);
    EXPECT_EQ(ui_.Errors[0].Title, "QuorrelShop");
    EXPECT_EQ(ui_.Errors[0].Message, "“abc”不是有效的数值。");
    EXPECT_TRUE(ui_.Boxes.empty());

    TForm6 contrast(nullptr, Operation("N14"));
    contrast.show();
    // A decimal comma is refused like any other non-number, through the same conversion error.
    contrast.Edit1->setText("1,5");
    contrast.BitBtn1->click();
    EXPECT_FALSE(Accepted(dialog));
    EXPECT_TRUE(contrast.isVisible());
    ASSERT_EQ(ui_.Errors.size(), 2u);
    EXPECT_EQ(ui_.Errors[1].Message, "“1,5”不是有效的数值。");
}

TEST_F(PointColourDialogs, ContrastFactorRangeAndUpDownSteps)
{
    struct Case {
        const char* a;
        bool accepted;
    };
    // a is accepted from 0.1 to 10 inclusive. 0, 10.5 and -2 are refused with the same message.
    for (const Case& c : {Case{"10", true}, Case{"1.0", true}, Case{"0.1", true}, Case{"0", false},
                          Case{"10.5", false}, Case{"-2", false}}) {
        SCOPED_TRACE(c.a);
        ui_.Boxes.clear();
        TForm6 dialog(nullptr, Operation("N14"));
        dialog.show();
        dialog.Edit1->setText(c.a);
        // The track bar supplies b, so -40 must appear as LinearB whenever a is accepted.
        dialog.TrackBar1->setValue(-40);
        dialog.BitBtn1->click();
        EXPECT_EQ(Accepted(dialog), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(dialog.Arguments.LinearA, std::strtof(c.a, nullptr));
            EXPECT_EQ(dialog.Arguments.LinearB, -40);
        } else {
            ASSERT_EQ(ui_.Boxes.size(), 1u);
            EXPECT_EQ(ui_.Boxes[0].Text, "您设的a值不正确");
            EXPECT_EQ(ui_.Boxes[0].Caption, "error");
        }
    }

    TForm6 dialog(nullptr, Operation("N14"));
    EXPECT_EQ(dialog.Edit1->text(), "1.0");
    // Label6 mirrors the track bar's b, which starts at 0.
    EXPECT_EQ(dialog.Label6->text(), "0");
    // Each up-down click moves a by 0.1: 1.0 becomes 1.1, then two clicks down give 0.9.
    dialog.UpDown1->ClickUp();
    EXPECT_EQ(dialog.Edit1->text(), "1.1");
    dialog.UpDown1->ClickDown();
    dialog.UpDown1->ClickDown();
    EXPECT_EQ(dialog.Edit1->text(), "0.9");
    // The up-down keeps its own position, so the typed 7 is discarded. From 0.9, eight clicks
    // reach 0.1 and the remaining twelve stay there. From 0.1, 120 clicks up stop at "11", shown
    // without a decimal.
    dialog.Edit1->setText("7");   // a typed value is replaced at the next click
    for (int i = 0; i < 20; ++i)
        dialog.UpDown1->ClickDown();
    EXPECT_EQ(dialog.Edit1->text(), "0.1");
    for (int i = 0; i < 120; ++i)
        dialog.UpDown1->ClickUp();
    EXPECT_EQ(dialog.Edit1->text(), "11");
}

TEST_F(PointColourDialogs, BrightnessTakesTheTrackBarPosition)
{
    TForm5 dialog(nullptr, Operation("N21"));
    dialog.show();
    EXPECT_EQ(dialog.Label5->text(), "0");
    // The track bar spans -255 to 255, and Label5 follows its position.
    EXPECT_EQ(dialog.TrackBar1->minimum(), -255);
    EXPECT_EQ(dialog.TrackBar1->maximum(), 255);
    dialog.TrackBar1->setValue(37);
    EXPECT_EQ(dialog.Label5->text(), "37");
    dialog.BitBtn1->click();
    EXPECT_TRUE(Accepted(dialog));
    EXPECT_EQ(dialog.Arguments.LinearB, 37);
}

TEST_F(PointColourDialogs, ComparisonShowsTheSampleAndItsGreyVersions)
{
    TForm7 dialog(nullptr);
    const TBitmap& sample = dialog.Original->Picture();
    // The built-in sample is 150 by 113 pixels. More than half of them must have unequal channels,
    // so each grey version really changes the picture.
    ASSERT_EQ(sample.Width(), 150);
    ASSERT_EQ(sample.Height(), 113);
    int colourful = 0;
    for (TColor p : PixelsOf(sample)) {
        colourful += !(RedOf(p) == GreenOf(p) && GreenOf(p) == BlueOf(p));
    }
    EXPECT_GT(colourful, 150 * 113 / 2);

    // Applies formula to each sample pixel and requires the grey picture's pixel at the same index
    // to hold that value in all three channels. The average uses integer division, so (1 + 2 + 2)
    // / 3 gives 1.
    const auto expectGrey = [&](const TBitmap& grey, const std::function<int(int, int, int)>& formula) {
        const std::vector<TColor> in = PixelsOf(sample), out = PixelsOf(grey);
        ASSERT_EQ(out.size(), in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            const int v = formula(RedOf(in[i]), GreenOf(in[i]), BlueOf(in[i]));
            ASSERT_EQ(out[i], PackColor(v, v, v)) << i;
        }
    };
    expectGrey(dialog.MaxGreyPicture->Picture(), [](int r, int g, int b) { return std::max({r, g, b}); });
    expectGrey(dialog.AverageGreyPicture->Picture(), [](int r, int g, int b) { return (r + g + b) / 3; });
    expectGrey(dialog.YiqGreyPicture->Picture(), YiqLuminance);
    // The comparison dialog has only an OK button. BitBtn2 is null, and OK simply closes it.
    EXPECT_EQ(dialog.BitBtn2, nullptr);
    dialog.show();
    dialog.BitBtn1->click();
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace

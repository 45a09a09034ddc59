// The threshold dialog of gradient sharpening and the degree dialog of
// diffusion: texts, defaults, the values they accept and their refusals.
#include "dialogs/diffusion_dialog.h"
#include "dialogs/gradient_threshold_dialog.h"
#include "dialogs/operation_dialogs.h"
#include "tests/support/dialog_texts.h"
#include "tests/support/document_fixture.h"
#include "tests/support/operation_runs.h"
#include "tests/support/scripted_ui.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// This fixture holds the scripted UI and a Submit helper that both dialog types share.
class GradientDiffusionDialogs : public DocumentFixture {
protected:
    ScriptedUi ui_;

    // Types the text into the dialog's one field and presses OK; gives
    // whether the dialog accepted it.
    bool Submit(TParameterDialog& dialog, const QString& text)
    {
        // The dialog is shown first, so that its visibility after OK shows whether it closed.
        dialog.show();
        // An editable combo box has a QLineEdit child of its own, so a line edit is used only when
        // the dialog has no combo box; otherwise the text is typed through the combo box.
        if (auto* edit = dialog.findChild<QLineEdit*>(); edit && !dialog.findChild<QComboBox*>())
            edit->setText(text);
        else
            dialog.findChild<QComboBox*>()->setCurrentText(text);
        dialog.BitBtn1->click();
        // Each submission must either close the dialog and accept, or leave it open and
        // unaccepted.
        EXPECT_EQ(dialog.isVisible(), !Accepted(dialog));
        return Accepted(dialog);
    }
};

TEST_F(GradientDiffusionDialogs, TheThresholdDialogShowsItsTextsAndProposesTen)
{
    const std::unique_ptr<TParameterDialog> made = MakeOperationDialog(Operation("N24"), nullptr);
    // The cast gives null, stopping the test at the ASSERT, if "N24" does not build a TForm9.
    auto* dialog = dynamic_cast<TForm9*>(made.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "设置阈值");
    const QStringList labels = TextsOf(*dialog);
    EXPECT_TRUE(labels.contains("域值是梯度锐化中在图像变化缓慢时显示原来像素点的容差"));
    EXPECT_EQ(BuddyOf(*dialog, "阈值："), dialog->Edit1);
    EXPECT_EQ(dialog->Edit1->text(), "10");
    EXPECT_EQ(dialog->BitBtn1->text(), "确定");
    EXPECT_EQ(dialog->BitBtn2->text(), "取消");
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    // Neon has no dialog.
    EXPECT_EQ(MakeOperationDialog(Operation("N36"), nullptr), nullptr);
}

TEST_F(GradientDiffusionDialogs, TheThresholdDialogAcceptsZeroTo200AndRefusesTheRest)
{
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {{"10", true}, {"0", true}, {"200", true}, {"-1", false}, {"201", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Boxes is cleared for each case, so the size check counts only that case's box.
        ui_.Boxes.clear();
        TForm9 dialog(nullptr, Operation("N24"));
        EXPECT_EQ(Submit(dialog, c.text), c.accepted);
        EXPECT_EQ(dialog.Edit1->text(), c.text);   // the entry stays as typed
        if (c.accepted) {
            EXPECT_TRUE(ui_.Boxes.empty());
            // When accepted, GradientThreshold holds the typed number, for example 200 for "200".
            EXPECT_EQ(dialog.Arguments.GradientThreshold, QString(c.text).toInt());
        } else {
            // A refusal shows exactly one MB_OK box with the range message and the caption
            // "error".
            ASSERT_EQ(ui_.Boxes.size(), 1u);
            EXPECT_EQ(ui_.Boxes[0].Text, "阈值设置错误,请保持在0到200之间");
            EXPECT_EQ(ui_.Boxes[0].Caption, "error");
            EXPECT_EQ(ui_.Boxes[0].Type, MB_OK);
        }
    }
}

TEST_F(GradientDiffusionDialogs, TheDiffusionDialogOffersFourToNineShowingFive)
{
    const std::unique_ptr<TParameterDialog> made = MakeOperationDialog(Operation("N40"), nullptr);
    auto* dialog = dynamic_cast<TForm12*>(made.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "扩散处理");
    const QStringList labels = TextsOf(*dialog);
    EXPECT_TRUE(labels.contains("请选择扩散的程度"));
    EXPECT_EQ(BuddyOf(*dialog, "程度值："), dialog->ComboBox1);
    // The combo box is editable, so degrees not in its list can be typed; the next test relies on
    // this.
    EXPECT_TRUE(dialog->ComboBox1->isEditable());
    QStringList items;
    for (int i = 0; i < dialog->ComboBox1->count(); ++i)
        items << dialog->ComboBox1->itemText(i);
    EXPECT_EQ(items, (QStringList{"4", "5", "6", "7", "8", "9"}));
    // The list runs from 4 to 9, and 5 is preselected.
    EXPECT_EQ(dialog->ComboBox1->currentText(), "5");
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(GradientDiffusionDialogs, TheDiffusionDialogAcceptsTypedDegreesThreeToTwenty)
{
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {{"5", true}, {"9", true}, {"3", true}, {"20", true}, {"2", false}, {"21", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ui_.Boxes.clear();
        TForm12 dialog(nullptr, Operation("N40"));
        EXPECT_EQ(Submit(dialog, c.text), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(ui_.Boxes.empty());
            EXPECT_EQ(dialog.Arguments.DiffusionDegree, QString(c.text).toInt());
        } else {
            ASSERT_EQ(ui_.Boxes.size(), 1u);
            EXPECT_EQ(ui_.Boxes[0].Text, "设置的扩散程度值错误");
            // The refusal caption here is "error!", unlike the threshold dialog's "error".
            EXPECT_EQ(ui_.Boxes[0].Caption, "error!");
            EXPECT_EQ(ui_.Boxes[0].Type, MB_OK);
        }
    }
}

TEST_F(GradientDiffusionDialogs, TextThatIsNotANumberIsAConversionErrorAndAcceptsNothing)
{
    TForm9 threshold(nullptr, Operation("N24"));
    // "1O" ends in a letter O, not a zero, so it fails integer conversion just as "five" does.
    EXPECT_FALSE(Submit(threshold, "1O"));
    TForm12 diffusion(nullptr, Operation("N40"));
    EXPECT_FALSE(Submit(diffusion, "five"));
    // The errors are recorded in the order of submission, one for each dialog.
    ASSERT_EQ(ui_.Errors.size(), 2u);
    EXPECT_EQ(ui_.Errors[0].Title, "QuorrelShop");
    EXPECT_EQ(ui_.Errors[0].Message, "“1O”不是有效的整数。");
    EXPECT_EQ(ui_.Errors[1].Message, "“five”不是有效的整数。");
    // A conversion error goes only to Errors, so no range box is shown for it.
    EXPECT_TRUE(ui_.Boxes.empty());
}

}  // namespace

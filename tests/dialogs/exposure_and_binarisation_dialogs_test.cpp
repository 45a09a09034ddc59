// The exposure dialog and the binarisation result dialog: texts, defaults,
// the level they accept, and where the result dialog belongs.
#include "dialogs/binarisation_result_dialog.h"
#include "dialogs/exposure_dialog.h"
#include "dialogs/operation_dialogs.h"
#include "tests/support/dialog_texts.h"
#include "tests/support/document_fixture.h"
#include "tests/support/operation_runs.h"
#include "tests/support/scripted_ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The fixture adds a ScriptedUi whose lists the tests read back: Boxes for message boxes, Errors
// for conversion errors, DialogTitles for dialogs that were shown, and DialogActions for callbacks
// run on a shown dialog.
class ExposureAndBinarisationDialogs : public DocumentFixture {
protected:
    ScriptedUi ui_;
};

TEST_F(ExposureAndBinarisationDialogs, ExposureShowsItsTextsAndDefault)
{
    // MakeOperationDialog picks the dialog from the operation's handler; the reference
    // dynamic_cast throws std::bad_cast, failing the test, unless "N39" yields a TForm19.
    const std::unique_ptr<TParameterDialog> dialog = MakeOperationDialog(Operation("N39"), nullptr);
    auto& exposure = dynamic_cast<TForm19&>(*dialog);
    EXPECT_EQ(exposure.windowTitle(), "曝光处理");
    EXPECT_TRUE(exposure.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(exposure.Edit1->text(), "128");
    const QStringList texts = TextsOf(exposure);
    // Streaming the text into each expectation names any missing string in the failure output.
    for (const char* text : {"曝光参数设置", "曝光度：", "注意要在0到255之间", "曝光处理的效果基于照片技术,灰度值",
                             "小于此曝光度的像素将发生逆转,形成曝光", "结果像素分量值=255-原像素分量"})
        EXPECT_TRUE(texts.contains(text)) << text;
    // The field's label leads to it.
    EXPECT_EQ(BuddyOf(exposure, "曝光度："), exposure.Edit1);
    EXPECT_EQ(exposure.BitBtn1->text(), "确定");
    EXPECT_TRUE(exposure.BitBtn1->isDefault());
    EXPECT_EQ(exposure.BitBtn2->text(), "取消");
}

TEST_F(ExposureAndBinarisationDialogs, ExposureAcceptsAnyIntegerAndReplacesOutOfRangeSilently)
{
    struct Case {
        const char* text;
        int level;
    };
    // Values from 0 to 255 are stored as typed, while "300" and "-5" are still accepted but come
    // out as 128, the default shown in Edit1.
    for (const Case& c : {Case{"128", 128}, Case{"0", 0}, Case{"255", 255}, Case{"300", 128}, Case{"-5", 128},
                          Case{"64", 64}}) {
        SCOPED_TRACE(c.text);
        // Each case uses a new dialog, so an acceptance from an earlier case cannot carry over.
        TForm19 dialog(nullptr, Operation("N39"));
        dialog.show();
        EXPECT_FALSE(Accepted(dialog));
        dialog.Edit1->setText(c.text);
        dialog.BitBtn1->click();
        EXPECT_TRUE(Accepted(dialog));
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Arguments.ExposureLevel, c.level);
    }
    // No message box appears in any of the six cases, so an out-of-range level is replaced without
    // warning.
    EXPECT_TRUE(ui_.Boxes.empty());

    TForm19 dialog(nullptr, Operation("N39"));
    dialog.show();
    // "12x" is not an integer, so OK records one conversion error, and the dialog stays open and
    // unaccepted.
    dialog.Edit1->setText("12x");
    dialog.BitBtn1->click();
    EXPECT_FALSE(Accepted(dialog));
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(ui_.Errors.size(), 1u);
    EXPECT_EQ(ui_.Errors[0].Message, "“12x”不是有效的整数。");
    // Cancel after the refusal still leaves the dialog unaccepted.
    dialog.BitBtn2->click();
    EXPECT_FALSE(Accepted(dialog));
}

TEST_F(ExposureAndBinarisationDialogs, TheResultDialogShowsTheThresholdWithoutAnOwner)
{
    // The threshold comes in through the constructor, and no parent is passed, so the dialog has
    // no owner.
    TForm13 dialog(100);
    EXPECT_EQ(dialog.windowTitle(), "二值化计算结果");
    EXPECT_EQ(dialog.parentWidget(), nullptr);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dialog.Label2->text(), "100");
    const QStringList texts = TextsOf(dialog);
    EXPECT_TRUE(texts.contains("二值化过程中需要阈值，此计算结果是根据S.Watanabe的方法所得"));
    EXPECT_TRUE(texts.contains("求得的阈值是："));
    // The dialog has only an OK button; BitBtn2 is null.
    EXPECT_EQ(dialog.BitBtn2, nullptr);
    dialog.show();
    dialog.BitBtn1->click();
    EXPECT_FALSE(dialog.isVisible());

    // Label2 shows the threshold as plain decimal text for the edge values as well.
    EXPECT_EQ(TForm13(0).Label2->text(), "0");
    EXPECT_EQ(TForm13(254).Label2->text(), "254");
}

TEST_F(ExposureAndBinarisationDialogs, OnlyTheBinarisationHasAResultDialog)
{
    OperationResults results;
    results.BinaryThreshold = 37;
    QString shown;
    // This callback runs when a dialog opens and reads Label2; the dynamic_cast throws if the
    // dialog is not a TForm13.
    ui_.DialogActions.push_back([&](QDialog& dialog) { shown = dynamic_cast<TForm13&>(dialog).Label2->text(); });
    ShowResultDialog(Operation("N43"), results);
    EXPECT_EQ(shown, "37");
    // Every other operation is given the same results, so any further dialog would add a second
    // entry to DialogTitles.
    for (const ImageOperation& operation : ImageOperations())
        if (QString(operation.Handler) != "N43")
            ShowResultDialog(operation, results);
    EXPECT_EQ(ui_.DialogTitles, std::vector<QString>{"二值化计算结果"});
}

}  // namespace

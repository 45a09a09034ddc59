// The dialogs of the neighbourhood filters: texts, defaults, the smoothing
// grid's fourth row and column, the validation order and messages, the
// emboss direction buttons, and the values they accept.
#include "dialogs/emboss_dialog.h"
#include "dialogs/operation_dialogs.h"
#include "dialogs/sharpening_template_dialog.h"
#include "dialogs/smoothing_template_dialog.h"
#include "ops/neighbourhood.h"
#include "tests/support/dialog_texts.h"
#include "tests/support/document_fixture.h"
#include "tests/support/operation_runs.h"
#include "tests/support/scripted_ui.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

class NeighbourhoodDialogs : public DocumentFixture {
protected:
    // Collects each message box the dialogs raise in ui_.Boxes, with its text, caption and type.
    // Tests that open several dialogs clear it before each case so that a count of one belongs to
    // the current click.
    ScriptedUi ui_;
};

TEST_F(NeighbourhoodDialogs, EachDialogShowsItsCaptionAndTexts)
{
    // One dialog per case: the handler code it is made for, its expected window title, and texts
    // that must each appear somewhere among the texts the dialog shows. The check is containment,
    // so the order of the texts and any extra texts do not matter.
    struct Case {
        const char* handler;
        QString caption;
        QStringList texts;
    };
    const Case cases[] = {
        {"N20", "设置平滑模板",
         {"模板操作时把当前像素和与之向近的几个像素点求平均值", "模板宽度", "3", "4", "模板值", "1", "2", "确定",
          "取消"}},
        {"N25", "锐化模板",
         {"请选择锐化模板", "1", "2", "  0 -1  0\n -1  5 -1\n  0 -1  0", " -1 -1 -1\n -1  9 -1\n -1 -1 -1", "确定",
          "取消"}},
        {"N37", "浮雕效果", {"请选择浮雕时的光照方向", "浮雕平面的灰度值：", "128", "（]注意在0到255之间）", "确定", "取消"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        // MakeOperationDialog returns null for an operation that takes no parameters, so a null
        // result here ends the case through the ASSERT.
        const std::unique_ptr<TParameterDialog> dialog = MakeOperationDialog(Operation(c.handler), nullptr);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), c.caption);
        const QStringList shown = TextsOf(*dialog);
        for (const QString& text : c.texts)
            EXPECT_TRUE(shown.contains(text)) << text.toStdString();
        // Every parameter dialog must carry the stay-on-top flag. Testing the single bit leaves
        // the other window flags free.
        EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    }
    // Edge finding, softening and the mosaic ask nothing.
    for (const char* handler : {"N22", "N42", "N38"})
        EXPECT_EQ(MakeOperationDialog(Operation(handler), nullptr), nullptr) << handler;
}

TEST_F(NeighbourhoodDialogs, TheSmoothingGridShowsItsFourthRowAndColumnOnlyForWidthFour)
{
    TForm8 dialog(nullptr, Operation("N20"));
    dialog.show();
    // Accepted stays false until the OK button is clicked and validation passes.
    EXPECT_FALSE(Accepted(dialog));
    EXPECT_TRUE(dialog.RadioButton1->isChecked());
    // The sixteen edits are held in Edits in row-major order, Edit1 to Edit16. Each starts at "1"
    // and takes at most two characters.
    for (int n = 0; n < 16; ++n) {
        EXPECT_EQ(dialog.Edits[n]->objectName(), QString("Edit%1").arg(n + 1));
        EXPECT_EQ(dialog.Edits[n]->text(), "1");
        EXPECT_EQ(dialog.Edits[n]->maxLength(), 2);
    }
    const auto expectShown = [&](bool wide) {
        for (int n = 0; n < 16; ++n) {
            // In a 4-wide row-major grid, n % 4 == 3 is the fourth column and n >= 12 is the
            // fourth row. For example, n = 7 (Edit8) ends row 2 and n = 13 (Edit14) sits in row 4.
            // At width 3 those seven cells are hidden and nine remain.
            const bool inFourth = n % 4 == 3 || n >= 12;
            EXPECT_EQ(dialog.Edits[n]->isVisible(), wide || !inFourth) << n + 1;
        }
        int headingsFour = 0;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            headingsFour += label->text() == "4" && label->isVisible();
        EXPECT_EQ(headingsFour, wide ? 2 : 0);
    };
    expectShown(false);
    // RadioButton2 selects width 4 and RadioButton1 width 3. Toggling back checks that the extra
    // cells hide again.
    dialog.RadioButton2->click();
    expectShown(true);
    dialog.RadioButton1->click();
    expectShown(false);

    // Two characters: -9 is the smallest value that can be typed.
    dialog.Edits[0]->setText("-10");
    // maxLength 2 makes the line edit cut "-10" to its first two characters.
    EXPECT_EQ(dialog.Edits[0]->text(), "-1");
}

TEST_F(NeighbourhoodDialogs, TheSmoothingTemplateIsValidatedInOrderAndTaken)
{
    // cells gives one-based edit numbers with the text typed into each. message is the single box
    // expected, or empty when OK is expected to succeed.
    struct Case {
        bool wide;
        std::vector<std::pair<int, QString>> cells;   // edit number and text
        QString message;                                // empty: accepted
    };
    // Cells are checked in edit-number order and the first bad one stops the check. Messages give
    // (row, column): Edit6 is n = 5, so row 2, column 2, and Edit11 is never reported. In the
    // fourth case Edit12 (n = 11: row 3, column 4) is reported before Edit13, although Edit13 was
    // typed first. At width 3, Edit4 and Edit16 are hidden and their 99 is ignored. Values -9 and
    // 10 pass, while 11, 20 and 99 are refused.
    const Case cases[] = {
        {false, {{6, "11"}, {11, "20"}}, "模板值(2,2)设置错误，太大或者太小"},
        {false, {{16, "99"}, {4, "99"}}, ""},   // hidden cells are not looked at
        {true, {{16, "99"}, {4, "99"}}, "模板值(1,4)设置错误，太大或者太小"},
        {true, {{13, "11"}, {12, "99"}}, "模板值(3,4)设置错误，太大或者太小"},
        {true, {{1, "-9"}, {16, "10"}}, ""},
    };
    for (const Case& c : cases) {
        ui_.Boxes.clear();
        TForm8 dialog(nullptr, Operation("N20"));
        dialog.show();
        if (c.wide)
            dialog.RadioButton2->click();
        for (const auto& [number, text] : c.cells)
            dialog.Edits[number - 1]->setText(text);
        dialog.BitBtn1->click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(Accepted(dialog));
            EXPECT_TRUE(ui_.Boxes.empty());
            EXPECT_EQ(dialog.Arguments.TemplateWidth, c.wide ? 4 : 3);
        } else {
            EXPECT_FALSE(Accepted(dialog));
            // A refused template keeps the dialog open so the user can correct the cell.
            EXPECT_TRUE(dialog.isVisible());
            ASSERT_EQ(ui_.Boxes.size(), 1u);
            EXPECT_EQ(ui_.Boxes[0].Text, c.message);
            EXPECT_EQ(ui_.Boxes[0].Caption, "error");
            EXPECT_EQ(ui_.Boxes[0].Type, MB_OK);
        }
    }
    // A fresh dialog at width 4 checks that every cell is copied into the template, not only the
    // validated bounds. Edit1 maps to [0][0] and Edit16 to [3][3].
    TForm8 dialog(nullptr, Operation("N20"));
    dialog.show();
    dialog.RadioButton2->click();
    dialog.Edits[0]->setText("-9");
    dialog.Edits[15]->setText("10");
    dialog.BitBtn1->click();
    TemplateCells expected;
    for (auto& row : expected)
        row.fill(1);
    expected[0][0] = -9;
    expected[3][3] = 10;
    EXPECT_EQ(dialog.Arguments.FilterTemplate, expected);
}

TEST_F(NeighbourhoodDialogs, SharpeningTakesTheChosenLaplacian)
{
    for (const bool second : {false, true}) {
        TForm10 dialog(nullptr, Operation("N25"));
        dialog.show();
        EXPECT_TRUE(dialog.RadioButton1->isChecked());
        if (second)
            dialog.RadioButton2->click();
        // The two Laplacian choices are exclusive: exactly one radio button is checked in each
        // run.
        EXPECT_NE(dialog.RadioButton1->isChecked(), dialog.RadioButton2->isChecked());
        dialog.BitBtn1->click();
        EXPECT_TRUE(Accepted(dialog));
        // RadioButton1 yields LaplacianTemplate(1) and RadioButton2 yields LaplacianTemplate(2).
        // Either way the width is 3.
        EXPECT_EQ(dialog.Arguments.FilterTemplate, LaplacianTemplate(second ? 2 : 1));
        EXPECT_EQ(dialog.Arguments.TemplateWidth, 3);
    }
}

TEST_F(NeighbourhoodDialogs, EmbossDirectionButtonsAreExclusiveAndTheGreyLevelChecked)
{
    TForm11 dialog(nullptr, Operation("N37"));
    dialog.show();
    EXPECT_FALSE(Accepted(dialog));
    EXPECT_EQ(dialog.EmbossDirection, 1);
    EXPECT_EQ(dialog.Edit1->text(), "128");
    // The preview image must have a pixmap loaded.
    EXPECT_FALSE(dialog.Image1->pixmap().isNull());
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(dialog.SpeedButtons[n]->objectName(), QString("SpeedButton%1").arg(n + 1));
        EXPECT_FALSE(dialog.SpeedButtons[n]->icon().isNull());
        // SpeedButton5 starts checked. The table below maps it to direction 1, the dialog's
        // default EmbossDirection.
        EXPECT_EQ(dialog.SpeedButtons[n]->isChecked(), n == 4);   // the right-hand one
    }
    // Button n + 1 chooses this direction.
    const int directions[8] = {6, 7, 8, 5, 1, 4, 3, 2};
    for (int n = 0; n < 8; ++n) {
        dialog.SpeedButtons[n]->click();
        EXPECT_EQ(dialog.EmbossDirection, directions[n]);
        // Clicking any button unchecks all the others, so the eight behave as one exclusive group.
        for (int m = 0; m < 8; ++m)
            EXPECT_EQ(dialog.SpeedButtons[m]->isChecked(), m == n);
    }

    // SpeedButtons[1] selects direction 7, the value the final accepted arguments must carry. The
    // refused attempts in between must not change it.
    dialog.SpeedButtons[1]->click();
    // 256 and -1 lie just outside the accepted 0 to 255 range.
    for (const char* refused : {"256", "-1"}) {
        ui_.Boxes.clear();
        dialog.Edit1->setText(refused);
        dialog.BitBtn1->click();
        EXPECT_FALSE(Accepted(dialog));
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(ui_.Boxes.size(), 1u);
        EXPECT_EQ(ui_.Boxes[0].Text, "输入的灰度值错误!");
        EXPECT_EQ(ui_.Boxes[0].Caption, "error!");
    }
    // 255, the top of the range, is accepted. The grey level is read only at OK, after the refused
    // attempts.
    dialog.Edit1->setText("255");
    dialog.BitBtn1->click();
    EXPECT_TRUE(Accepted(dialog));
    EXPECT_EQ(dialog.Arguments.EmbossDirection, 7);
    EXPECT_EQ(dialog.Arguments.EmbossGreyLevel, 255);
}

}  // namespace

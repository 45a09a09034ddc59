/*
 * Builds the exposure dialog: one field for the level, preset to 128, followed by lines explaining
 * the inversion. OK passes the field's text to the operation's check.
 */
#include "dialogs/exposure_dialog.h"

#include <QFormLayout>
#include <QLineEdit>

TForm19::TForm19(QWidget* owner, const ImageOperation& operation) : TParameterDialog(owner, "曝光处理", &operation)
{
    AddHeader("曝光参数设置");
    auto* fields = new QFormLayout;
    Edit1 = new QLineEdit("128", this);
    fields->addRow("曝光度：", Edit1);
    Body()->addLayout(fields);
    AddLine("注意要在0到255之间");
    AddLine("曝光处理的效果基于照片技术,灰度值");
    AddLine("小于此曝光度的像素将发生逆转,形成曝光");
    AddLine("结果像素分量值=255-原像素分量");
    AddButtons();
}

QStringList TForm19::FieldTexts() const { return {Edit1->text()}; }

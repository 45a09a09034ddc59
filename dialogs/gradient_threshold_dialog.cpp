/*
 * Builds the gradient-threshold dialog, a single field preset to 10 whose text OK passes to the
 * check; refusals are titled "error".
 */
#include "dialogs/gradient_threshold_dialog.h"

#include <QFormLayout>
#include <QLineEdit>

TForm9::TForm9(QWidget* owner, const ImageOperation& operation)
    : TParameterDialog(owner, "设置阈值", &operation, "error")
{
    AddHeader("域值是梯度锐化中在图像变化缓慢时显示原来像素点的容差");
    auto* fields = new QFormLayout;
    Edit1 = new QLineEdit("10", this);
    fields->addRow("阈值：", Edit1);
    Body()->addLayout(fields);
    AddButtons();
}

QStringList TForm9::FieldTexts() const { return {Edit1->text()}; }

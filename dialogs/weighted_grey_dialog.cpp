/*
 * Asks for the three weights of the weighted-average grey conversion, Wr, Wg and Wb, which start
 * at 0.30, 0.30 and 0.40, and hands their texts over in that order.
 */
#include "dialogs/weighted_grey_dialog.h"

#include <QFormLayout>
#include <QLineEdit>

TForm4::TForm4(QWidget* owner, const ImageOperation& operation)
    : TParameterDialog(owner, "设置加权平均法参数", &operation, "error!")
{
    AddHeader("请填入加权平均法的参数");
    AddLine("对R、G、B三值求加权平均值");
    AddLine("即R=G=B=（Wr×R+Wg×G+Wb×B）/3");
    AddLine("注意Wr,Wg,Wb都要在0和1之间，并且(Wr+Wb+Wb)=1");
    auto* fields = new QFormLayout;
    MaskEdit1 = new QLineEdit("0.30", this);
    MaskEdit2 = new QLineEdit("0.30", this);
    MaskEdit3 = new QLineEdit(this);
    // Each '9' needs a digit and the point is fixed, so Wb must be entered as d.dd, while Wr and
    // Wg take free text.
    MaskEdit3->setInputMask("9.99;_");
    // The text is set after the mask so that it is laid into the mask's positions.
    MaskEdit3->setText("0.40");
    fields->addRow("Wr：", MaskEdit1);
    fields->addRow("Wg：", MaskEdit2);
    fields->addRow("Wb：", MaskEdit3);
    Body()->addLayout(fields);
    AddButtons();
}

QStringList TForm4::FieldTexts() const { return {MaskEdit1->text(), MaskEdit2->text(), MaskEdit3->text()}; }

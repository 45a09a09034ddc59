#include "dialogs/weighted_grey_dialog.h"

#include "ops/point_colour.h"
#include "raster/convert.h"
#include "platform/message_box.h"

#include <QFormLayout>
#include <QLineEdit>

TForm4::TForm4(QWidget* owner) : TParameterDialog(owner, "设置加权平均法参数")
{
    AddHeader("请填入加权平均法的参数");
    AddLine("对R、G、B三值求加权平均值");
    AddLine("即R=G=B=（Wr×R+Wg×G+Wb×B）/3");
    AddLine("注意Wr,Wg,Wb都要在0和1之间，并且(Wr+Wb+Wb)=1");
    auto* fields = new QFormLayout;
    MaskEdit1 = new QLineEdit("0.30", this);
    MaskEdit2 = new QLineEdit("0.30", this);
    MaskEdit3 = new QLineEdit(this);
    MaskEdit3->setInputMask("9.99;_");
    MaskEdit3->setText("0.40");
    fields->addRow("Wr：", MaskEdit1);
    fields->addRow("Wg：", MaskEdit2);
    fields->addRow("Wb：", MaskEdit3);
    Body()->addLayout(fields);
    AddButtons();
}

void TForm4::BitBtn1Click()
{
    GreyWeightR = StrToSingle(MaskEdit1->text());
    GreyWeightG = StrToSingle(MaskEdit2->text());
    GreyWeightB = StrToSingle(MaskEdit3->text());
    const long double sum = static_cast<long double>(GreyWeightR) + GreyWeightG + GreyWeightB;
    if (sum > 1.01 || sum < 0.99) {
        MessageBoxA(nullptr, "错误，应符合此要求：Wr+Wg+Wb=1", "error!", MB_OK);
        return;
    }
    AcceptInput();
}

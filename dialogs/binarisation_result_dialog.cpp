/*
 * Builds a show-only dialog with no owner window that prints the given threshold in decimal under
 * a bold header, with OK but no Cancel.
 */
#include "dialogs/binarisation_result_dialog.h"

#include <QHBoxLayout>
#include <QLabel>

TForm13::TForm13(int threshold) : TParameterDialog(nullptr, "二值化计算结果")
{
    AddHeader("二值化过程中需要阈值，此计算结果是根据S.Watanabe的方法所得");
    auto* row = new QHBoxLayout;
    Label2 = new QLabel(QString::number(threshold), this);
    row->addWidget(new QLabel("求得的阈值是：", this));
    row->addWidget(Label2);
    row->addStretch(1);
    Body()->addLayout(row);
    AddButtons(false);
}

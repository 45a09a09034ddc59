/*
 * Builds the diffusion dialog, an editable combo box offering 4 to 9 and preset to 5. Its current
 * text, typed or picked, is the one field that OK passes to the check, and refusals are titled
 * "error!".
 */
#include "dialogs/diffusion_dialog.h"

#include <QComboBox>
#include <QFormLayout>

TForm12::TForm12(QWidget* owner, const ImageOperation& operation)
    : TParameterDialog(owner, "扩散处理", &operation, "error!")
{
    AddHeader("请选择扩散的程度");
    auto* fields = new QFormLayout;
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    // Typed values are not added to the list.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({"4", "5", "6", "7", "8", "9"});
    ComboBox1->setCurrentText("5");
    fields->addRow("程度值：", ComboBox1);
    Body()->addLayout(fields);
    AddButtons();
}

QStringList TForm12::FieldTexts() const { return {ComboBox1->currentText()}; }

/*
 * Builds the sharpening dialog: two boxed radio buttons, each beside its Laplacian template
 * printed as a 3 x 3 block in a fixed-width font. A button group makes the two radios exclusive,
 * the first starts checked, and OK passes "1" or "2" to the operation's check.
 */
#include "dialogs/sharpening_template_dialog.h"

#include "ops/neighbourhood.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace {

// The template's three rows as lines of numbers, in columns.
QString TemplateLines(const TemplateCells& cells)
{
    QStringList lines;
    for (int i = 0; i < 3; ++i) {
        QString line;
        for (int j = 0; j < 3; ++j)
            line += QString::number(cells[i][j]).rightJustified(3);
        lines << line;
    }
    return lines.join('\n');
}

QRadioButton* AddTemplateGroup(QWidget* dialog, QLayout* body, const QString& name, int choice)
{
    auto* group = new QGroupBox(dialog);
    auto* row = new QHBoxLayout(group);
    auto* button = new QRadioButton(name, group);
    // choice picks which template's numbers appear beside this button.
    auto* numbers = new QLabel(TemplateLines(LaplacianTemplate(choice)), group);
    numbers->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    row->addWidget(button);
    row->addWidget(numbers);
    row->addStretch(1);
    body->addWidget(group);
    return button;
}

}  // namespace

TForm10::TForm10(QWidget* owner, const ImageOperation& operation)
    : TParameterDialog(owner, "锐化模板", &operation)
{
    AddHeader("请选择锐化模板");
    RadioButton1 = AddTemplateGroup(this, Body(), "1", 1);
    RadioButton2 = AddTemplateGroup(this, Body(), "2", 2);
    // The buttons sit in different groups, so they are made exclusive here.
    auto* choice = new QButtonGroup(this);
    choice->addButton(RadioButton1);
    choice->addButton(RadioButton2);
    RadioButton1->setChecked(true);
    AddButtons();
}

// Any state but the second button checked reads as "1".
QStringList TForm10::FieldTexts() const { return {RadioButton2->isChecked() ? "2" : "1"}; }

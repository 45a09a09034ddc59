/*
 * Builds a dialog that sets a smoothing template: a width of 3 or 4 and a 4 x 4 grid of edits,
 * each starting at "1". RadioButtonClick hides the fourth row and column, with their headings,
 * unless width 4 is chosen. The constructor calls it once the grid exists, so the dialog opens at
 * width 3. FieldTexts hands over the width, then only the width x width cells at the top left.
 */
#include "dialogs/smoothing_template_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

TForm8::TForm8(QWidget* owner, const ImageOperation& operation)
    : TParameterDialog(owner, "设置平滑模板", &operation, "error")
{
    AddHeader("模板操作时把当前像素和与之向近的几个像素点求平均值");

    auto* widthGroup = new QGroupBox("模板宽度", this);
    auto* widthRow = new QHBoxLayout(widthGroup);
    RadioButton1 = new QRadioButton("3", widthGroup);
    RadioButton2 = new QRadioButton("4", widthGroup);
    RadioButton1->setChecked(true);
    widthRow->addWidget(RadioButton1);
    widthRow->addWidget(RadioButton2);
    widthRow->addStretch(1);
    Body()->addWidget(widthGroup);
    // The two buttons share one parent, so they exclude each other: choosing either one toggles
    // RadioButton1, and this one connection covers both.
    connect(RadioButton1, &QRadioButton::toggled, this, [this] { RadioButtonClick(); });

    auto* valuesGroup = new QGroupBox("模板值", this);
    auto* grid = new QGridLayout(valuesGroup);
    for (int n = 0; n < 4; ++n) {
        const QString number = QString::number(n + 1);
        columnHeadings_[n] = new QLabel(number, valuesGroup);
        columnHeadings_[n]->setAlignment(Qt::AlignCenter);
        grid->addWidget(columnHeadings_[n], 0, n + 1);
        rowHeadings_[n] = new QLabel(number, valuesGroup);
        grid->addWidget(rowHeadings_[n], n + 1, 0);
    }
    for (int n = 0; n < 16; ++n) {
        const int row = n / 4 + 1;
        const int column = n % 4 + 1;
        QLineEdit* edit = new QLineEdit("1", valuesGroup);
        edit->setObjectName(QString("Edit%1").arg(n + 1));
        // The row and column count from 1, so n = 6 is named (2,3).
        edit->setAccessibleName(QString("模板值(%1,%2)").arg(row).arg(column));
        edit->setMaxLength(2);
        // The edit is wide enough for "-00", and setMaxLength allows two characters, such as "-1"
        // or "12".
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance("-00") + 12);
        grid->addWidget(edit, row, column);
        Edits[n] = edit;
    }
    for (int row = 0; row < 4; ++row)
        rowHeadings_[row]->setBuddy(Edits[row * 4]);
    grid->setColumnStretch(5, 1);   // the cells keep to the left, beside their row numbers
    Body()->addWidget(valuesGroup);
    AddButtons();
    // This must follow the grid's construction, because it hides the fourth row and column that
    // width 3 does not use.
    RadioButtonClick();
}

void TForm8::RadioButtonClick()
{
    const bool wide = RadioButton2->isChecked();
    for (int n = 0; n < 4; ++n) {
        // n * 4 + 3 is the last cell of row n + 1, and 12 + n is a cell of the last row, so cell
        // 15 is set twice to the same value.
        Edits[n * 4 + 3]->setVisible(wide);   // fourth column
        Edits[12 + n]->setVisible(wide);      // fourth row
    }
    columnHeadings_[3]->setVisible(wide);
    rowHeadings_[3]->setVisible(wide);
}

QStringList TForm8::FieldTexts() const
{
    // The width, then the shown cells row by row.
    const int width = RadioButton2->isChecked() ? 4 : 3;
    QStringList texts{QString::number(width)};
    // Width 3 reads cells 0-2, 4-6 and 8-10, giving 1 + 9 = 10 texts.
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < width; ++j)
            texts << Edits[i * 4 + j]->text();
    return texts;
}

#pragma once
// The smoothing template: its width, 3 or 4, and a 4 x 4 grid of weights
// whose fourth row and column show only with width 4.
#include "dialogs/parameter_dialog.h"

#include <array>

class QLabel;
class QLineEdit;
class QRadioButton;

class TForm8 : public TParameterDialog {
public:
    TForm8(QWidget* owner, const ImageOperation& operation);
    QRadioButton* RadioButton1;           // 3
    QRadioButton* RadioButton2;           // 4
    std::array<QLineEdit*, 16> Edits;     // Edit1..Edit16, row by row
    // Shows the fourth row and column of the grid, with their headings "4",
    // exactly while width 4 is chosen.
    void RadioButtonClick();

protected:
    // The width, then the sixteen cells row by row.
    QStringList FieldTexts() const override;

private:
    std::array<QLabel*, 4> columnHeadings_;
    std::array<QLabel*, 4> rowHeadings_;
};

#pragma once
// Weighted-average grey parameters.
#include "dialogs/parameter_dialog.h"

class QLineEdit;

class TForm4 : public TParameterDialog {
public:
    TForm4(QWidget* owner, const ImageOperation& operation);
    QLineEdit* MaskEdit1;   // Wr
    QLineEdit* MaskEdit2;   // Wg
    QLineEdit* MaskEdit3;   // Wb, one digit, a point, two digits

protected:
    QStringList FieldTexts() const override;
};

#pragma once
// Diffusion's degree.
#include "dialogs/parameter_dialog.h"

class QComboBox;

class TForm12 : public TParameterDialog {
public:
    TForm12(QWidget* owner, const ImageOperation& operation);
    QComboBox* ComboBox1;   // offers 4 to 9; any text can be typed

protected:
    QStringList FieldTexts() const override;
};

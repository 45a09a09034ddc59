#pragma once
// The sharpening template: one of the two Laplacian templates.
#include "dialogs/parameter_dialog.h"

class QRadioButton;

class TForm10 : public TParameterDialog {
public:
    TForm10(QWidget* owner, const ImageOperation& operation);
    QRadioButton* RadioButton1;   // Laplacian 1
    QRadioButton* RadioButton2;   // Laplacian 2

protected:
    // The chosen template, "1" or "2".
    QStringList FieldTexts() const override;
};

#pragma once
// Exposure parameter: the level below which channels are inverted.
#include "dialogs/parameter_dialog.h"

class QLineEdit;

class TForm19 : public TParameterDialog {
public:
    TForm19(QWidget* owner, const ImageOperation& operation);
    QLineEdit* Edit1;   // the level, 0..255

protected:
    QStringList FieldTexts() const override;
};

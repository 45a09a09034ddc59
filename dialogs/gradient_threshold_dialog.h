/*
 * The constructor makes the single edit, and FieldTexts returns its text as the check's only
 * field.
 */
#pragma once
// Gradient sharpening's threshold.
#include "dialogs/parameter_dialog.h"

class QLineEdit;

class TForm9 : public TParameterDialog {
public:
    TForm9(QWidget* owner, const ImageOperation& operation);
    QLineEdit* Edit1;   // the threshold, 0..200

protected:
    QStringList FieldTexts() const override;
};

#pragma once
// The emboss: the light's direction, chosen with eight exclusive buttons
// around a small picture, and the grey level of the relief plane.
#include "dialogs/parameter_dialog.h"

#include <array>

class QLabel;
class QLineEdit;
class QToolButton;

class TForm11 : public TParameterDialog {
public:
    TForm11(QWidget* owner, const ImageOperation& operation);
    // SpeedButton1..SpeedButton8: the outer ring of a 3 x 3 square, row by
    // row (1 top left, 4 left, 5 right, 8 bottom right).
    std::array<QToolButton*, 8> SpeedButtons;
    QLabel* Image1;       // the picture in the middle
    QLineEdit* Edit1;     // grey level, 0..255
    int EmbossDirection = 1;

    void SpeedButtonClick(int button);
    void FormShow() override;

protected:
    // The direction, then the grey level.
    QStringList FieldTexts() const override;
};

#pragma once
// Contrast parameters: the factor a and the offset b.
#include "dialogs/parameter_dialog.h"

class QLabel;
class QLineEdit;
class QSlider;
class TUpDown;

class TForm6 : public TParameterDialog {
public:
    TForm6(QWidget* owner, const ImageOperation& operation);
    QLineEdit* Edit1;     // a
    TUpDown* UpDown1;     // steps a by 0.1; never reads the edit
    QLabel* Label6;       // b in decimal
    QSlider* TrackBar1;   // -255..255
    void UpDown1Changing();
    void TrackBar1Change();

protected:
    QStringList FieldTexts() const override;
};

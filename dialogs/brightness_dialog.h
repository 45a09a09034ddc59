#pragma once
// Brightness parameter: the offset b chosen on a track bar.
#include "dialogs/parameter_dialog.h"

class QLabel;
class QSlider;

class TForm5 : public TParameterDialog {
public:
    TForm5(QWidget* owner, const ImageOperation& operation);
    QLabel* Label5;       // b in decimal
    QSlider* TrackBar1;   // -255..255
    void TrackBar1Change();

protected:
    QStringList FieldTexts() const override;
};

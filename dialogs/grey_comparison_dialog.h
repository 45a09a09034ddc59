#pragma once
// Shows a sample colour picture beside its maximum, average and colour-system
// grey versions. Runs no operation.
#include "dialogs/parameter_dialog.h"

class TImage;

class TForm7 : public TParameterDialog {
public:
    explicit TForm7(QWidget* owner);
    TImage* Original;
    TImage* MaxGreyPicture;
    TImage* AverageGreyPicture;
    TImage* YiqGreyPicture;
};

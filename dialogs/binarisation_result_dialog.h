#pragma once
// Shows the threshold that a binarisation found. Runs no operation.
#include "dialogs/parameter_dialog.h"

class QLabel;

class TForm13 : public TParameterDialog {
public:
    // Made with no owner window, as the program's own boxes are.
    explicit TForm13(int threshold);
    QLabel* Label2;   // the threshold in decimal
};

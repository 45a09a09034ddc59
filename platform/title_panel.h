#pragma once
// The raised title band at the top of a dialog: bold, centred text.
#include <QString>

class QLabel;
class QWidget;

// extraPoints enlarges the text beyond the dialog's font.
QLabel* MakeTitlePanel(const QString& text, QWidget* parent, int minimumHeight, int extraPoints = 0);

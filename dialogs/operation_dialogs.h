#pragma once
// The parameter dialog of each image operation that has one.
#include "dialogs/parameter_dialog.h"

#include <memory>

// A fresh dialog asking for the operation's parameters; null for an
// operation without parameters.
std::unique_ptr<TParameterDialog> MakeOperationDialog(const ImageOperation& operation, QWidget* owner);

// Shows the operation's results in its result dialog, modally, once its
// result is shown; nothing for an operation without one.
void ShowResultDialog(const ImageOperation& operation, const OperationResults& results);

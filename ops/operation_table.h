#pragma once
// Every image operation of the menus, in menu order. The menu connects each
// of its items to the operation of the same name.
#include "ops/operation.h"

#include <vector>

const std::vector<ImageOperation>& ImageOperations();
// The operation of a menu item's name, or null.
const ImageOperation* FindOperation(const QString& handler);
// The name of an operation's function in Python: its command-line name
// with underscores for hyphens.
QString PythonFunctionName(const ImageOperation& operation);

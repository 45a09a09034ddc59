#pragma once
// The screen cursor shown over the whole application, and the cursors the
// program loads from its resources and registers under its own numbers.
#include <memory>

class QCursor;
class QString;

// A cursor loaded from the resources; null when there was none.
using HCURSOR = std::shared_ptr<const QCursor>;

// Loads ":/cursors/<resourceName>.xpm" with the hot spot given in its values
// line (the centre when it gives none); null when there is no such cursor.
HCURSOR LoadCursorA(const QString& resourceName);

namespace Screen {

// Cursor numbers: negative ones are built in, positive ones registered.
constexpr int crDefault = 0;
constexpr int crArrow = -1;
constexpr int crCross = -2;
constexpr int crHourGlass = -3;
constexpr int crDrag = -4;
constexpr int crHandPoint = -5;

int Cursor();
// The built-in or registered cursor of a number, for a single control.
QCursor CursorOf(int cursor);
// Shows a built-in or registered cursor; an undefined number shows the arrow.
void SetCursor(int cursor);

// Registers a cursor under a positive number; a null handle leaves the number
// undefined. Built-in numbers cannot be replaced.
void RegisterCursor(int number, HCURSOR cursor);
bool CursorRegistered(int number);

}  // namespace Screen

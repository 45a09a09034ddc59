#pragma once
// The screen cursor shown over the whole application.
namespace Screen {

// Cursor numbers: negative ones are built in, positive ones registered.
constexpr int crDefault = 0;
constexpr int crArrow = -1;
constexpr int crCross = -2;
constexpr int crHourGlass = -3;
constexpr int crDrag = -4;
constexpr int crHandPoint = -5;

int Cursor();
void SetCursor(int cursor);

}  // namespace Screen

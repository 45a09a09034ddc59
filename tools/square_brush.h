#pragma once
// The square that the eraser and the history brush paint.
class TForm2;

// mode ToolHistoryBrush or ToolEraser; x, y in picture pixels. Nothing when
// the point lies outside the picture; the parts of the square outside it are
// left out.
void PaintSquare(TForm2& window, int mode, int x, int y);

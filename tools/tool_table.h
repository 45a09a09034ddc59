#pragma once
// The canvas tools as one table: per tool its number, its button on the
// palette with glyph and hint, how choosing it goes, the picture's cursor
// once chosen, and its strokes on a picture. Adding a tool is a file with
// its strokes and one row here.
#include "tools/tool_glyphs.h"

#include <limits>
#include <vector>

class QToolButton;
class TForm2;
class TForm3;
class ToolController;

// Tool numbers.
constexpr int ToolCursor = 0;
constexpr int ToolSelect = 1;
constexpr int ToolPoint = 2;
constexpr int ToolLine = 3;
constexpr int ToolRectangle = 4;
constexpr int ToolEllipse = 5;
constexpr int ToolHistoryBrush = 6;
constexpr int ToolEraser = 7;
constexpr int ToolColorPicker = 8;
constexpr int ToolSmooth = 9;
constexpr int ToolZoomIn = 100;
constexpr int ToolZoomOut = 101;

// Screen cursors the main window registers from the program's resources.
constexpr int CursorPen = 10;        // point and line tools
constexpr int CursorPicker = 11;     // colour picker
constexpr int CursorZoomIn = 12;
constexpr int CursorZoomOut = 13;
constexpr int CursorZoomLimit = 14;  // magnifier that can zoom no further

// A tool whose choice leaves the picture's cursor as it is.
constexpr int KeepCursor = std::numeric_limits<int>::min();

// What one tool does on a picture; positions in the picture view's pixels,
// mapped to picture pixels with the window's ScreenToImage where used.
struct ToolStrokes {
    void (*Press)(ToolController& tools, TForm2& window, double X, double Y) = nullptr;
    void (*Drag)(ToolController& tools, TForm2& window, double X, double Y) = nullptr;
    void (*Release)(ToolController& tools, TForm2& window, double X, double Y) = nullptr;
};

// How a click on the tool's button makes it current.
enum class ToolChoice {
    Cursor,        // back to the cursor tool, the selection ended
    Drawing,       // a tool with its cursor; none while no document is open
    SquareBrush,   // the eraser or history brush, with the eraser-size group
    Magnifier,     // enlarging or reducing as the direction group says
    Inert,         // a button that chooses nothing
};

struct CanvasTool {
    int Tool;                       // -1: no tool
    int Row, Column;                // its button's place in the palette's grid; row -1: no button
    QToolButton* TForm3::*Button;   // the palette's field that names the button, if any
    const char* Hint;               // null: no hint
    ToolGlyph Glyph;                // AB_RNULL: a blank button outside the tool group
    ToolChoice Choice;
    int Cursor;                     // the picture's cursor once chosen
    const ToolStrokes* Strokes;     // null: the picture ignores it
};

// Every row, in the palette's order.
const std::vector<CanvasTool>& CanvasToolTable();
// The row of a tool number; null for none.
const CanvasTool* FindCanvasTool(int tool);

// The strokes, each in the file of its tool.
extern const ToolStrokes SelectStrokes;        // selection.cpp
extern const ToolStrokes PointStrokes;         // point_tool.cpp
extern const ToolStrokes LineStrokes;          // line_tool.cpp
extern const ToolStrokes RectangleStrokes;     // figure_tools.cpp
extern const ToolStrokes EllipseStrokes;       // figure_tools.cpp
extern const ToolStrokes HistoryBrushStrokes;  // square_brush.cpp
extern const ToolStrokes EraserStrokes;        // square_brush.cpp
extern const ToolStrokes ColourPickerStrokes;  // colour_picker.cpp
extern const ToolStrokes ZoomInStrokes;        // magnifier.cpp
extern const ToolStrokes ZoomOutStrokes;       // magnifier.cpp

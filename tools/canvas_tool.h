#pragma once
// What one tool does on a picture. The picture's handlers (picture_mouse)
// call the strokes of the tool that CurrentTool names; each tool lives in a
// file of its own. Positions are in the picture view's pixels and are mapped
// to picture pixels with the window's ScreenToImage where they are used.
#include "core/document_window.h"
#include "raster/canvas.h"

struct ToolStrokes {
    void (*Press)(TForm2& window, int X, int Y) = nullptr;
    void (*Drag)(TForm2& window, int X, int Y) = nullptr;
    void (*Release)(TForm2& window, int X, int Y) = nullptr;
};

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

// The press point of the stroke in progress, in view pixels.
extern int PressX;
extern int PressY;

// Starts the marquee at the press point, with the given outline shape; the
// select, rectangle and ellipse tools share it.
void StartMarquee(TForm2& window, TShapeType shape, int X, int Y);
// Follows the pointer with the marquee's far corner.
void DragMarquee(TForm2& window, int X, int Y);

// The pen and brush of a finished line or figure: copy mode, PenWidth,
// LineColor, and FillColor unless FillTransparent.
void SetUpFigurePen(TCanvas& canvas);

// Undraws the inverted line preview, if one is on the window's picture.
void EraseLinePreview(TForm2& window);

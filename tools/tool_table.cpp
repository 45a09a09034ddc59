/*
 * Holds the canvas tools' table, built once on first call, and finds a row by its tool number.
 * Each row names its palette button as a member pointer into TForm3, so a caller applies it to a
 * particular palette object to reach the button.
 */
#include "tools/tool_table.h"

#include "platform/screen.h"
#include "tools/tool_palette.h"

const std::vector<CanvasTool>& CanvasToolTable()
{
    // Kept for the program's whole run. Row order is the palette's order, with the button-less
    // zoom-out row last.
    static const std::vector<CanvasTool> table = {
        {ToolCursor, 0, 0, &TForm3::SpeedButton4, "光标", ToolGlyph::Cursor, ToolChoice::Cursor, Screen::crArrow, nullptr},
        {ToolSelect, 0, 1, &TForm3::SpeedButton6, "选择", ToolGlyph::Select, ToolChoice::Drawing, Screen::crCross, &SelectStrokes},
        {ToolPoint, 1, 0, &TForm3::SpeedButton1, "画点", ToolGlyph::Point, ToolChoice::Drawing, CursorPen, &PointStrokes},
        {ToolLine, 1, 1, &TForm3::SpeedButton2, "画线", ToolGlyph::Line, ToolChoice::Drawing, CursorPen, &LineStrokes},
        {ToolRectangle, 2, 0, &TForm3::SpeedButton5, "矩形", ToolGlyph::Rectangle, ToolChoice::Drawing, Screen::crCross, &RectangleStrokes},
        {ToolEllipse, 2, 1, &TForm3::SpeedButton3, "椭圆", ToolGlyph::Ellipse, ToolChoice::Drawing, Screen::crCross, &EllipseStrokes},
        {ToolHistoryBrush, 3, 0, &TForm3::SpeedButton7, "历史", ToolGlyph::HistoryBrush, ToolChoice::SquareBrush, Screen::crCross, &HistoryBrushStrokes},
        {ToolEraser, 3, 1, &TForm3::SpeedButton8, "橡皮擦", ToolGlyph::Eraser, ToolChoice::SquareBrush, Screen::crCross, &EraserStrokes},
        {ToolZoomIn, 4, 0, &TForm3::SpeedButton11, "放大镜", ToolGlyph::Magnifier, ToolChoice::Magnifier, CursorZoomIn, &ZoomInStrokes},
        {ToolColorPicker, 4, 1, &TForm3::SpeedButton9, "吸管", ToolGlyph::Pipette, ToolChoice::Drawing, CursorPicker, &ColourPickerStrokes},
        {-1, 5, 0, &TForm3::SpeedButton12, nullptr, ToolGlyph::AB_RNULL, ToolChoice::Inert, Screen::crArrow, nullptr},
        // Smoothing is chosen like a drawing tool but keeps the cursor and
        // does nothing on the picture.
        {ToolSmooth, 5, 1, &TForm3::SpeedButton10, nullptr, ToolGlyph::AB_RNULL, ToolChoice::Drawing, KeepCursor, nullptr},
        // Reducing, chosen with the magnifier's direction, has no button.
        {ToolZoomOut, -1, 0, nullptr, nullptr, ToolGlyph::Magnifier, ToolChoice::Magnifier, CursorZoomOut, &ZoomOutStrokes},
    };
    return table;
}

const CanvasTool* FindCanvasTool(int tool)
{
    // A linear scan over the thirteen rows. Requiring a non-negative number means a lookup of -1
    // never returns the blank button's row.
    for (const CanvasTool& row : CanvasToolTable())
        if (row.Tool == tool && tool >= 0)
            return &row;
    // Numbers with no row, such as 10, give null, as does any negative number.
    return nullptr;
}

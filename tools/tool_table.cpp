#include "tools/tool_table.h"

#include "platform/screen.h"
#include "tools/tool_palette.h"

const std::vector<CanvasTool>& CanvasToolTable()
{
    static const std::vector<CanvasTool> table = {
        {ToolCursor, &TForm3::SpeedButton4, 0, 0, "光标", ToolGlyph::Cursor, ToolChoice::Cursor, Screen::crArrow, nullptr},
        {ToolSelect, &TForm3::SpeedButton6, 0, 1, "选择", ToolGlyph::Select, ToolChoice::Drawing, Screen::crCross, &SelectStrokes},
        {ToolPoint, &TForm3::SpeedButton1, 1, 0, "画点", ToolGlyph::Point, ToolChoice::Drawing, CursorPen, &PointStrokes},
        {ToolLine, &TForm3::SpeedButton2, 1, 1, "画线", ToolGlyph::Line, ToolChoice::Drawing, CursorPen, &LineStrokes},
        {ToolRectangle, &TForm3::SpeedButton5, 2, 0, "矩形", ToolGlyph::Rectangle, ToolChoice::Drawing, Screen::crCross, &RectangleStrokes},
        {ToolEllipse, &TForm3::SpeedButton3, 2, 1, "椭圆", ToolGlyph::Ellipse, ToolChoice::Drawing, Screen::crCross, &EllipseStrokes},
        {ToolHistoryBrush, &TForm3::SpeedButton7, 3, 0, "历史", ToolGlyph::HistoryBrush, ToolChoice::SquareBrush, Screen::crCross, &HistoryBrushStrokes},
        {ToolEraser, &TForm3::SpeedButton8, 3, 1, "橡皮擦", ToolGlyph::Eraser, ToolChoice::SquareBrush, Screen::crCross, &EraserStrokes},
        {ToolZoomIn, &TForm3::SpeedButton11, 4, 0, "放大镜", ToolGlyph::Magnifier, ToolChoice::Magnifier, CursorZoomIn, &ZoomInStrokes},
        {ToolColorPicker, &TForm3::SpeedButton9, 4, 1, "吸管", ToolGlyph::Pipette, ToolChoice::Drawing, CursorPicker, &ColourPickerStrokes},
        {-1, &TForm3::SpeedButton12, 5, 0, nullptr, ToolGlyph::AB_RNULL, ToolChoice::Inert, Screen::crArrow, nullptr},
        // Smoothing is chosen like a drawing tool but keeps the cursor and
        // does nothing on the picture.
        {ToolSmooth, &TForm3::SpeedButton10, 5, 1, nullptr, ToolGlyph::AB_RNULL, ToolChoice::Drawing, KeepCursor, nullptr},
        // Reducing, chosen with the magnifier's direction, has no button.
        {ToolZoomOut, nullptr, 0, 0, nullptr, ToolGlyph::Magnifier, ToolChoice::Magnifier, CursorZoomOut, &ZoomOutStrokes},
    };
    return table;
}

const CanvasTool* FindCanvasTool(int tool)
{
    for (const CanvasTool& row : CanvasToolTable())
        if (row.Tool == tool && tool >= 0)
            return &row;
    return nullptr;
}

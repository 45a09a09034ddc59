// The colour picker: the pixel under the press becomes PickedColor, shown on
// the palette's swatch and as numbers on the status bar.
#include "tools/colour_picker.h"

#include "platform/shape.h"
#include "platform/status_bar.h"
#include "tools/canvas_tool.h"
#include "tools/tool_palette.h"

TColor PickedColor = clWhite;

QString RgbStatusText(TColor c)
{
    return QString("RGB: (%1,%2,%3)").arg(RedOf(c)).arg(GreenOf(c)).arg(BlueOf(c));
}

namespace {

void Pick(TForm2& window, int X, int Y)
{
    const TColor c = window.ShownBitmap().Canvas()->Pixel(window.ScreenToImage(X), window.ScreenToImage(Y));
    PickedColor = c;
    if (TForm3* palette = Palette3())
        palette->Shape1->SetBrushColor(c);
    if (MainStatusBar)
        MainStatusBar->SetPanelText(1, RgbStatusText(c));
}

}  // namespace

const ToolStrokes ColourPickerStrokes{Pick, nullptr, nullptr};

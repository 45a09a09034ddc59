// The colour picker: the pixel under the press becomes the picked colour,
// shown on the palette's swatch and as numbers on the status bar.
#include "tools/colour_picker.h"

#include "core/document_window.h"
#include "core/workspace.h"
#include "platform/status_bar.h"
#include "raster/canvas.h"
#include "tools/tool_controller.h"
#include "tools/tool_table.h"

QString RgbStatusText(TColor c)
{
    return QString("RGB: (%1,%2,%3)").arg(RedOf(c)).arg(GreenOf(c)).arg(BlueOf(c));
}

void ToolController::PickColour(TColor colour)
{
    Shared().Drawing.PickedColor = colour;
    ShowColour(colour);
}

void ToolController::ShowColour(TColor colour)
{
    emit ColourShown(colour);
    if (TStatusBar* statusBar = Shared().StatusBar())
        statusBar->SetPanelText(1, RgbStatusText(colour));
}

namespace {

void Pick(ToolController& tools, TForm2& window, double X, double Y)
{
    tools.PickColour(
        window.Document().ShownBitmap().Canvas()->Pixel(window.ScreenToImage(X), window.ScreenToImage(Y)));
}

}  // namespace

const ToolStrokes ColourPickerStrokes{Pick, nullptr, nullptr};

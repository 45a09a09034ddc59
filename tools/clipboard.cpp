#include "tools/clipboard.h"

#include "core/document_window.h"
#include "core/workspace.h"
#include "raster/bit_blt.h"
#include "tools/tool_controller.h"

bool CopySelection(PasteClipboard& clipboard, TForm2& window, int x, int y, int w, int h)
{
    TBitmap block;
    block.SetSize(w, h);
    BitBlt(block, 0, 0, w, h, window.Document().ShownBitmap(), x, y, SRCCOPY);
    clipboard.Picture.Assign(block);
    return true;
}

void CopySelectedBlock(PasteClipboard& clipboard, const TSelection& selection, TForm2& window)
{
    const QSize size = CopiedSize(selection);
    CopySelection(clipboard, window, selection.SelLeft, selection.SelTop, size.width(), size.height());
}

void PasteIntoLayer(const PasteClipboard& clipboard, TForm2& window, bool fromPictureMenu)
{
    if (fromPictureMenu && clipboard.Picture.Width() < 1)
        return;
    window.ShowPasteLayer(clipboard.Picture);
    if (fromPictureMenu)
        window.EnableCancelPasteItem();
}

void MergeLayer(const PasteClipboard& clipboard, TForm2& window)
{
    const TImage& layer = window.PasteLayer();
    if (layer.isHidden())
        return;
    const TBitmap& block = layer.Picture();
    TBitmap merged;
    merged.Assign(window.Document().ShownBitmap());
    BitBlt(merged, window.ScreenToImage(layer.x()), window.ScreenToImage(layer.y()), block.Width(), block.Height(),
           block, 0, 0, clipboard.MergeRop);
    window.HidePasteLayer();
    window.CommitPicture("粘贴", merged);
}

// The marquee menu's copy: the selection into the clipboard, then the paste
// commands are enabled and the marquee hidden.
void ToolController::CopyFromMarquee(TForm2& window)
{
    CopySelectedBlock(Shared().Clipboard, Shared().Selection, window);
    window.EnablePasteItem();
    emit PasteAvailable();
    window.HideMarquee();
}

void ToolController::Paste(TForm2& window) { PasteIntoLayer(Shared().Clipboard, window, true); }

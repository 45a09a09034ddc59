/*
 * Copies a block of the shown picture into the program's clipboard and onto the desktop's, picks
 * what a paste shows, floats it as the window's paste layer, and blits that layer back into the
 * picture as one history step. PasteClipboard carries the state they share: the program's own
 * copy, a picture taken from the desktop, the desktop link and the merge's raster operation.
 */
#include "tools/clipboard.h"

#include "core/document_window.h"
#include "core/workspace.h"
#include "raster/bit_blt.h"
#include "tools/tool_controller.h"

bool CopySelection(PasteClipboard& clipboard, TForm2& window, int x, int y, int w, int h)
{
    const TBitmap& picture = window.Document().ShownBitmap();
    // The whole picture is shared, not copied, until one side is written.
    if (x == 0 && y == 0 && w == picture.Width() && h == picture.Height()) {
        clipboard.Picture.Assign(picture);
        return true;
    }
    // Any other block is copied out with SRCCOPY into a new w x h bitmap, and the function returns
    // true either way.
    TBitmap block;
    block.SetSize(w, h);
    BitBlt(block, 0, 0, w, h, picture, x, y, SRCCOPY);
    clipboard.Picture.Assign(block);
    return true;
}

void CopySelectedBlock(PasteClipboard& clipboard, const TSelection& selection, TForm2& window)
{
    const QSize size = CopiedSize(selection);
    CopySelection(clipboard, window, selection.SelLeft, selection.SelTop, size.width(), size.height());
    // It is published after the copy, so a later paste prefers this block until the desktop's
    // clipboard changes again.
    clipboard.Desktop.Publish(clipboard.Picture);
}

const TBitmap& PictureToPaste(PasteClipboard& clipboard)
{
    // Because of the short-circuit, TakePicture runs only when the desktop changed, and if it
    // fails the program's own copy is pasted.
    if (clipboard.Desktop.ChangedSincePublished() && clipboard.Desktop.TakePicture(clipboard.FromDesktop))
        return clipboard.FromDesktop;
    return clipboard.Picture;
}

void PasteIntoLayer(PasteClipboard& clipboard, TForm2& window, bool fromPictureMenu)
{
    const TBitmap& picture = PictureToPaste(clipboard);
    if (fromPictureMenu && picture.Width() < 1)
        return;
    window.ShowPasteLayer(picture);
    if (fromPictureMenu)
        window.EnableCancelPasteItem();
}

void MergeLayer(const PasteClipboard& clipboard, TForm2& window)
{
    const TImage& layer = window.PasteLayer();
    if (layer.isHidden())
        return;
    const TBitmap& block = layer.Picture();
    // The layer's screen position is turned into image coordinates, and the block is blitted there
    // with MergeRop inside one recorded edit.
    const int x = window.ScreenToImage(layer.x());
    const int y = window.ScreenToImage(layer.y());
    window.CommitEdit("粘贴", [&](TBitmap& picture) {
        BitBlt(picture, x, y, block.Width(), block.Height(), block, 0, 0, clipboard.MergeRop);
    });
    // The layer is hidden only after the commit, so a second merge finds it hidden and does
    // nothing.
    window.HidePasteLayer();
}

// The marquee menu's copy: the selection into the clipboard, then the paste
// commands are enabled and the marquee hidden.
void ToolController::CopyFromMarquee(TForm2& window)
{
    CopySelectedBlock(Shared().Clipboard, Shared().Selection(), window);
    window.EnablePasteItem();
    emit PasteAvailable();
    window.HideMarquee();
}

void ToolController::Paste(TForm2& window) { PasteIntoLayer(Shared().Clipboard, window, true); }

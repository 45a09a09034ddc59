#include "tools/clipboard.h"

#include "core/document_window.h"
#include "raster/bit_blt.h"

#include <QAction>

TBitmap ClipboardBitmap;
TBitmap ScratchBitmap;
std::uint32_t MergeRop = SRCCOPY;
std::function<void()> OnMarqueeCopy;

bool CopySelection(TForm2& window, int x, int y, int w, int h)
{
    ScratchBitmap.SetSize(w, h);
    BitBlt(ScratchBitmap, 0, 0, w, h, window.ShownBitmap(), x, y, SRCCOPY);
    ClipboardBitmap.Assign(ScratchBitmap);
    return true;
}

namespace {
void CopyCurrentSelection(TForm2& window)
{
    CopySelection(window, Selection.SelLeft, Selection.SelTop, Selection.SelRight - Selection.SelLeft,
                  Selection.SelBottom - Selection.SelTop);
}
}  // namespace

void CopyMarqueeSelection(TForm2& window)
{
    CopyCurrentSelection(window);
    window.N5->setEnabled(true);
    if (OnMarqueeCopy)
        OnMarqueeCopy();
    window.Shape1->Hide();
}

void CopyWithSelectTool(TForm2& window)
{
    if (CurrentTool == ToolSelect)
        CopyCurrentSelection(window);
}

void PasteIntoLayer(TForm2& window, bool fromPictureMenu)
{
    if (fromPictureMenu && ClipboardBitmap.Width() < 1)
        return;
    TImage& layer = *window.Image2;
    layer.Picture().Assign(ClipboardBitmap);
    layer.setGeometry(0, 0, ClipboardBitmap.Width(), ClipboardBitmap.Height());
    layer.update();
    layer.show();
    layer.raise();
    if (fromPictureMenu)
        window.N6->setEnabled(true);
}

void MergeLayer(TForm2& window)
{
    TImage& layer = *window.Image2;
    if (layer.isHidden())
        return;
    ScratchBitmap.Assign(layer.Picture());
    TBitmap merged;
    merged.Assign(window.ShownBitmap());
    BitBlt(merged, window.ScreenToImage(layer.x()), window.ScreenToImage(layer.y()), ScratchBitmap.Width(),
           ScratchBitmap.Height(), ScratchBitmap, 0, 0, MergeRop);
    layer.hide();
    window.CommitPicture("粘贴", merged);
    window.RefreshHistoryList();
}

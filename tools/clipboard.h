#pragma once
// The program's own clipboard: a copied block of a picture, pasted as a
// floating layer over a picture and merged into it with a raster operation.
#include "raster/bitmap.h"

#include <cstdint>
#include <functional>

class TForm2;

// The copied block; empty until the first copy.
extern TBitmap ClipboardBitmap;
// Work raster of copy and merge.
extern TBitmap ScratchBitmap;
// The raster-operation code of merges, SRCCOPY at start.
extern std::uint32_t MergeRop;
// Told after the first copy from the marquee's menu, so that the main menu's
// paste becomes available.
extern std::function<void()> OnMarqueeCopy;

// Copies the w x h block at (x, y) of the window's shown raster into the
// clipboard.
bool CopySelection(TForm2& window, int x, int y, int w, int h);
// The marquee menu's copy: the selection into the clipboard, then the paste
// commands are enabled and the marquee hidden.
void CopyMarqueeSelection(TForm2& window);
// The main menu's copy: only while the select tool is current.
void CopyWithSelectTool(TForm2& window);
// Shows the clipboard as the window's paste layer at the panel's top left.
// From the picture's menu (fromPictureMenu) an empty clipboard pastes
// nothing and cancel paste becomes available.
void PasteIntoLayer(TForm2& window, bool fromPictureMenu);
// Merges the shown layer into the picture as a new history state "粘贴".
void MergeLayer(TForm2& window);

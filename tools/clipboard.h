#pragma once
// The program's own clipboard: a copied block of a picture, pasted as a
// floating layer over a picture and merged into it with a raster operation.
class TBitmap;
class TForm2;
struct PasteClipboard;
struct TSelection;

// Copies the w x h block at (x, y) of the window's shown raster into the
// clipboard.
bool CopySelection(PasteClipboard& clipboard, TForm2& window, int x, int y, int w, int h);
// The copy of the selection that both copy commands make, for the caller to
// run only while the select tool is current: into the program's clipboard
// and onto the desktop's.
void CopySelectedBlock(PasteClipboard& clipboard, const TSelection& selection, TForm2& window);
// What a paste shows: a picture that another program put on the desktop's
// clipboard after the program's last copy, else the program's own copy.
const TBitmap& PictureToPaste(PasteClipboard& clipboard);
// Shows that picture as the window's paste layer at the panel's top left.
// From the picture's menu (fromPictureMenu) an empty picture pastes nothing
// and cancel paste becomes available.
void PasteIntoLayer(PasteClipboard& clipboard, TForm2& window, bool fromPictureMenu);
// Merges the shown layer into the picture as a new history state "粘贴".
void MergeLayer(const PasteClipboard& clipboard, TForm2& window);

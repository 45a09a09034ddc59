#pragma once
// The program's own clipboard: a copied block of a picture, pasted as a
// floating layer over a picture and merged into it with a raster operation.
class TForm2;
struct PasteClipboard;
struct TSelection;

// Copies the w x h block at (x, y) of the window's shown raster into the
// clipboard.
bool CopySelection(PasteClipboard& clipboard, TForm2& window, int x, int y, int w, int h);
// The main menu's copy of the selection, for the caller to run only while
// the select tool is current.
void CopySelectedBlock(PasteClipboard& clipboard, const TSelection& selection, TForm2& window);
// Shows the clipboard as the window's paste layer at the panel's top left.
// From the picture's menu (fromPictureMenu) an empty clipboard pastes
// nothing and cancel paste becomes available.
void PasteIntoLayer(const PasteClipboard& clipboard, TForm2& window, bool fromPictureMenu);
// Merges the shown layer into the picture as a new history state "粘贴".
void MergeLayer(const PasteClipboard& clipboard, TForm2& window);

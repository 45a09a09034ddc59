#pragma once
// What the windows of one main window share: the pool of document windows in
// its MDI area, the tool state, the drawing settings, the clipboard and the
// mosaic size. The main window owns it and hands it, by reference, to what it
// makes; everything runs on the user-interface thread.
#include "core/drawing_settings.h"
#include "document/operation_listener.h"
#include "ops/operation.h"
#include "platform/desktop_clipboard.h"
#include "raster/bit_blt.h"
#include "raster/bitmap.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <cstdint>

class CanvasToolHandlers;
class QMdiArea;
class QMdiSubWindow;
class QString;
class TForm2;
class TStatusBar;

constexpr int MaxDocuments = 50;

// The program's own clipboard: the copied block, pasted as a floating layer
// and merged with a raster operation. Each copy goes to the desktop's
// clipboard too, and a picture that another program put there after the
// last copy is what a paste takes, the program's own copy kept as it is.
struct PasteClipboard {
    TBitmap Picture;                    // empty until the first copy
    std::uint32_t MergeRop = SRCCOPY;   // the raster operation of merges
    DesktopClipboard Desktop;
    TBitmap FromDesktop;                // the desktop's picture last pasted
};

// The whole picture as select all and cancel selection make it: right and
// bottom are the width and height themselves, one past the last pixel. The
// operation frame clamps them, and a copy, which takes right minus left
// columns, then takes every column.
TSelection WholePictureSelection(int width, int height);
// The columns and rows a copy of the selection takes: right minus left and
// bottom minus top, so the right column and bottom row of a dragged
// selection stay out.
QSize CopiedSize(const TSelection& selection);

class Workspace {
public:
    // area: where document windows open (none in tests that make windows
    // themselves); statusBar: the main window's, whose panels show the
    // pointer position and the picked colour.
    explicit Workspace(QMdiArea* area = nullptr, TStatusBar* statusBar = nullptr);
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // The pool of document windows: a window's slot is in use from its
    // opening until it is released on closing.
    bool SlotFree(int slot) const { return slot < 0 || slot >= MaxDocuments || !documentWindows_[slot]; }
    // The window in a slot; nullptr while the slot is free.
    TForm2* DocumentWindows(int slot) const { return SlotFree(slot) ? nullptr : documentWindows_[slot]; }
    int OpenDocumentCount() const { return openDocumentCount_; }
    int ActiveSlot = 0;
    // The document in ActiveSlot, or nullptr when that slot is free.
    TForm2* ActiveDocument() const { return DocumentWindows(ActiveSlot); }
    // Takes the lowest free slot for a document window, or the one asked
    // for when it is free; -1 when there is none.
    int TakeSlot(TForm2& window, int slot = -1);
    void ReleaseSlot(int slot);

    // Opens a document window of the picture with the title in the lowest
    // free slot, placed inside the area, and makes it active. With every
    // slot in use, says so and gives nullptr.
    TForm2* OpenDocumentWindow(const TBitmap& picture, const QString& title);
    // Arranges the open document windows, restored: one below the other in
    // pool order as new windows are placed, or side by side in a grid over
    // the workspace beside the palette.
    void CascadeDocumentWindows();
    void TileDocumentWindows();

    // The current tool (the tools' own numbers) and the select tool's
    // rectangle in picture pixels, inclusive. Everything reads them here;
    // the tool controller alone changes them, and the others ask it.
    int CurrentTool() const { return currentTool_; }
    const TSelection& Selection() const { return selection_; }
    DrawingSettings Drawing;
    PasteClipboard Clipboard;
    // Edge of a mosaic block, 3, 4 or 5, handed to every mosaic run.
    int MosaicSize = 3;

    // The tool palette, which shows the active document's history and an
    // operation's progress; a listener that ignores everything while none
    // is set. The palette outlives every document window.
    OperationListener& Palette() { return palette_ ? *palette_ : silent_; }
    void SetPalette(OperationListener* palette) { palette_ = palette; }
    // The handler of the pictures' mouse events and canvas commands that
    // each new document window is given; none until the tools are made.
    CanvasToolHandlers* CanvasTools() const { return canvasTools_; }
    void SetCanvasTools(CanvasToolHandlers* tools) { canvasTools_ = tools; }
    TStatusBar* StatusBar() const { return statusBar_; }

private:
    friend class ToolController;

    TForm2* documentWindows_[MaxDocuments] = {};
    int openDocumentCount_ = 0;
    int currentTool_ = 0;
    TSelection selection_;
    QMdiArea* area_;
    TStatusBar* statusBar_;
    OperationListener* palette_ = nullptr;
    OperationListener silent_;
    CanvasToolHandlers* canvasTools_ = nullptr;
    // Moves a shown window to its place in the cascade among the other
    // windows' title bars.
    void PlaceInCascade(QMdiSubWindow& window, int titleBarHeight, const QList<QRect>& titleBars);
    QList<QMdiSubWindow*> RestoredDocumentWindows();

    int cascadeRow_ = -1;   // the cascade row of the last window placed
};
